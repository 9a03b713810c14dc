// Redistribution lowers hogging support moments only (EN 1992-1-1, 5.5; DIN 1045-1, 8.3): a support moment is
// reduced by its factor only in a state where it hogs, with the span moments in equilibrium; a sagging support
// moment (a spring, a settlement, uplift) keeps its elastic value and its span line. No factor exceeds 1, and each
// support that the entered percentage does not reach has its note.
#include "brix/base/C1StabInput.h"
#include "brix/design/C1BemessungBeton.h"
#include "statics/C1Traeger.h"
#include "tests/brix/model/StabRechnung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

// A namespace of its own: the test programs compile their sources in batches.
namespace umlagerung_vorzeichen_test {

using namespace modeltest;

namespace {

// The analysis keeps its member results in single precision: a few parts in 1e5 of the moments, 0.005 kNm printed.
double toleranz(double M) {
    return 5e-3 + 2e-4 * std::fabs(M);
}

// Redistribution by 15 % about y or z, restricted or not; no minimum support moment.
struct Umgelagert : Rechnung {
    Umgelagert(const std::string &xml, bool eingeschraenkt, int iDir = 1) : Rechnung(xml) {
        C1StabInput &in = *lauf.input;
        in.umlagerungY = iDir == 1;
        in.umlagerungZ = iDir == 2;
        in.uEingeschraenkt = eingeschraenkt;
        in.uFaktor = 15;
        in.mindestM = false;
        fuellen();
    }
    // The post-run record at x (within 2 mm); fails the test when there is none.
    C1Stab::bemeNachlaufDef satz(double x) const {
        for (const C1Stab::bemeNachlaufDef &n : stab->m_arrNachlauf)
            if (std::fabs(n.x - x) < 0.002)
                return n;
        ADD_FAILURE() << "no design point at x = " << x;
        return {};
    }
};

// A document of dokument() with a section b/h and a concrete of strength class fck with its modulus Ecm.
std::string querschnitt(std::string xml, double b, double h, double fck, double Ecm) {
    xml.replace(xml.find("b=\"30.0\" d=\"60.0\""), 17,
                "b=\"" + std::to_string(b) + "\" d=\"" + std::to_string(h) + "\"");
    const std::string alt = "C20/25\"><Eigenschaft Kurzname=\"Ecm\" Wert01=\"33000.0\"/>";
    const int k = static_cast<int>(fck);
    xml.replace(xml.find(alt), alt.size(),
                "C" + std::to_string(k) + "/" + std::to_string(k + 10) + "\"><Eigenschaft Kurzname=\"fck\" Wert01=\"" +
                    std::to_string(fck) + "\"/><Eigenschaft Kurzname=\"Ecm\" Wert01=\"" + std::to_string(Ecm) + "\"/>");
    return xml;
}

std::string gleichlasten(const std::vector<double> &felder, double g, double q, int richtung = 1) {
    std::string s;
    for (int f = 1; f <= static_cast<int>(felder.size()); ++f)
        s += last(f, richtung, 1, 1, g, g, 0.0, -1.0) + last(f, richtung, 1, 2, q, q, 0.0, -1.0);
    return s;
}

// NA(DE), spans 5.5 / 5.0 / 4.5 m, 35/65, C35/45, g 18 + q 9 kN/m, Q 120 kN on B, G 90 kN at 4.60 m in span 2,
// B a spring of 30,000 kN/m.
std::string federB() {
    const std::vector<double> felder = {5.5, 5.0, 4.5};
    const std::string lasten =
        gleichlasten(felder, 18.0, 9.0) + last(2, 1, 3, 2, 120.0, 0.0, 0.0) + last(2, 1, 3, 1, 90.0, 0.0, 4.6);
    std::string xml = dokument(felder, lasten, "", "", "norm=\"EC2 NA (DE)\"");
    xml = auflager(xml, 1, "cx=\"0.0\" cz=\"30000.0\" cy=\"-1.0\" cmx=\"-1.0\"");
    return querschnitt(xml, 35.0, 65.0, 35.0, 34000.0);
}

// EC2, spans 5 / 6 / 5 m, 30/60 (EI = 33000 MN/m² · 0.3 · 0.6³/12 m⁴ = 178200 kNm²), g 5 + q 3 kN/m, C settles by
// 1.0 cm with the permanent action.
constexpr double kEI = 33000e3 * 0.3 * 0.6 * 0.6 * 0.6 / 12;
const std::vector<double> kFelder = {5.0, 6.0, 5.0};
std::string setzungC(double g = 5.0, double q = 3.0) {
    return dokument(kFelder, gleichlasten(kFelder, g, q) + last(3, 1, 5, 1, 1.0, 0.0, 0.0));
}

// Support moments B, C of the three spans under span loads w and a settlement s [m] of C (three-moment equation
// with settlements, sagging positive: l_i·M_i-1 + 2(l_i + l_i+1)·M_i + l_i+1·M_i+1 = −(w_i·l_i³ + w_i+1·l_i+1³)/4 +
// 6EI·((s_i − s_i-1)/l_i + (s_i − s_i+1)/l_i+1)).
std::array<double, 2> stuetzmomente(const std::array<double, 3> &w, double s) {
    const double l1 = kFelder[0], l2 = kFelder[1], l3 = kFelder[2];
    const double a11 = 2 * (l1 + l2), a12 = l2, a22 = 2 * (l2 + l3);
    const double b1 = -(w[0] * l1 * l1 * l1 + w[1] * l2 * l2 * l2) / 4 - 6 * kEI * s / l2;
    const double b2 = -(w[1] * l2 * l2 * l2 + w[2] * l3 * l3 * l3) / 4 + 6 * kEI * (s / l2 + s / l3);
    const double det = a11 * a22 - a12 * a12;
    return {(b1 * a22 - a12 * b2) / det, (a11 * b2 - a12 * b1) / det};
}

} // namespace

TEST(UmlagerungVorzeichenHand, FederAuflagerMitPositivemMomentBleibtElastisch) {
    // B's elastic moment sags in every state (+24.91 … +184.86 kNm, by an independent analysis). Its factor is 1 and
    // its note says why; C (hogging, −323.5 kNm) is redistributed by 15 %. At x 4.60 in span 2, 0.40 m before C, the
    // state of the largest hogging moment: −203.52 kNm elastic, −158.86 kNm with δC = 0.85 alone; B and span 1 keep
    // their elastic moments (at most 184.86 and about 250 kNm).
    Umgelagert r(federB(), false);
    Ort o;
    ASSERT_TRUE(r.zadi->FindOrt(1, 5.5, 0.002, o));
    int iStab = 0;
    double xs = 0.0;
    ASSERT_TRUE(r.zadi->Stabzug2Stab(1, 5.501, iStab, xs));
    int k = 0;
    std::string st;
    EXPECT_NEAR(r.zadi->CalcXZ(2, 0, "STAB", iStab, xs, 11, 1, 1, &k, &st), 24.91, 0.1);
    EXPECT_NEAR(r.zadi->CalcXZ(1, 0, "STAB", iStab, xs, 11, 1, 1, &k, &st), 184.86, 0.1);
    EXPECT_EQ(r.stab->UmlagerungsFaktor(1, 2), 1.0);
    EXPECT_NEAR(r.stab->UmlagerungsFaktor(1, 3), 0.85, 1e-9);
    EXPECT_EQ(r.stab->m_UmlagerungsHinweise,
              std::vector<std::string>{"Hinweis: Momentenumlagerung an Auflager B auf 0.0 % statt 15 % begrenzt "
                                       "(Stützmoment mit dem Vorzeichen der Feldmomente)"});
    ASSERT_TRUE(r.zadi->Stabzug2Stab(1, 10.1, iStab, xs));
    EXPECT_NEAR(r.zadi->CalcXZ(2, 0, "STAB", iStab, xs, 11, 1, 1, &k, &st), -203.52, 0.3);
    EXPECT_NEAR(r.satz(10.1).My, -158.86, 0.3);
    EXPECT_GE(r.zadi->GetOrtPtr(1, 10.1)->Erg.Bewe.Aso, 6.0);
    for (const C1Stab::bemeNachlaufDef &n : r.stab->m_arrNachlauf)
        if (n.x < 5.6) {
            EXPECT_LE(n.My, 255.0) << "x = " << n.x;
        }
    EXPECT_NEAR(r.satz(5.5).My, 184.86, 0.2);
}

TEST(UmlagerungVorzeichenHand, SetzungMitPositivemStuetzmomentBleibtElastisch) {
    // C settles by 1.0 cm: with g alone (three-moment equation) M_C = +216.39 − 15.23 kNm, sagging in every state, and
    // B hogs in every state. 15 %, unrestricted. C keeps its factor 1 and is designed for its largest elastic
    // moment, 1.35 on the settlement (a load case of its own) and 1.0 on g, q on span 1 only: its span line beside
    // B is elastic at C's end. B and the face of span 2 beside it (x 0.12) take 0.85 of B's moment in each state:
    // the least of M(x) + (0.85 − 1)·M_B·(1 − x/l) over the states (1.0 or 1.35 on g and on the settlement, each
    // by itself, 0 or 1.5 on q in each span).
    const std::array<double, 2> MG = stuetzmomente({5.0, 5.0, 5.0}, 0.01);
    EXPECT_NEAR(MG[1], 201.16, 0.01);
    Umgelagert r(setzungC(), false);
    EXPECT_NEAR(r.stab->UmlagerungsFaktor(1, 2), 0.85, 1e-9);
    EXPECT_EQ(r.stab->UmlagerungsFaktor(1, 3), 1.0);
    // The design moment at x: over the states, the largest (C sags) or the least (B hogs) of the elastic moment with
    // B's part times 0.85 where B hogs.
    const auto entwurf = [](double x, bool groesstes) {
        const double l1 = kFelder[0], l2 = kFelder[1], l3 = kFelder[2];
        double e = groesstes ? -1e30 : 1e30;
        // The settlement is a load case of its own: its factor goes apart from that of g.
        for (const double gG : {1.0, 1.35})
            for (const double gS : {1.0, 1.35})
                for (int muster = 0; muster < 8; ++muster) {
                    std::array<double, 3> w{};
                    for (size_t f = 0; f < 3; ++f)
                        w[f] = gG * 5.0 + ((muster >> f) & 1 ? 1.5 * 3.0 : 0.0);
                    const std::array<double, 2> M = stuetzmomente(w, gS * 0.01);
                    const double dB = M[0] < 0.0 ? 0.85 - 1.0 : 0.0;
                    double Mx = 0.0;
                    if (x <= l1) {
                        Mx = w[0] * x * (l1 - x) / 2 + (1 + dB) * M[0] * x / l1;
                    } else if (x <= l1 + l2) {
                        const double xi = (x - l1) / l2;
                        Mx = w[1] * (x - l1) * (l1 + l2 - x) / 2 + (1 + dB) * M[0] * (1 - xi) + M[1] * xi;
                    } else {
                        const double u = x - l1 - l2;
                        Mx = w[2] * u * (l3 - u) / 2 + M[1] * (1 - u / l3);
                    }
                    e = groesstes ? std::max(e, Mx) : std::min(e, Mx);
                }
        return e;
    };
    EXPECT_GT(entwurf(11.0, true), 270.0);
    for (const double x : {10.999, 11.001}) {
        const double soll = entwurf(x, true);
        EXPECT_NEAR(r.satz(x).My, soll, toleranz(soll)) << "x = " << x;
    }
    for (const double x : {4.999, 5.12}) {
        const double soll = entwurf(x, false);
        EXPECT_NEAR(r.satz(x).My, soll, toleranz(soll)) << "x = " << x;
    }
    EXPECT_EQ(r.stab->m_UmlagerungsHinweise,
              std::vector<std::string>{"Hinweis: Momentenumlagerung an Auflager C auf 0.0 % statt 15 % begrenzt "
                                       "(Stützmoment mit dem Vorzeichen der Feldmomente)"});
}

namespace {

struct Balken {
    const char *name;
    std::string xml;
    int iDir;                   // 1 about y (loads in z), 2 about z (loads in y)
    std::vector<bool> regeln{}; // restricted or not; empty both
};

// Beams whose support moments sag in some or all states, in each code, about both axes.
std::vector<Balken> balken() {
    std::vector<Balken> b;
    b.push_back({"spring B, NA(DE)", federB(), 1});
    b.push_back({"settlement of C, EC2", setzungC(12.0, 8.0), 1, {true}});
    {
        // B settles in the permanent action and sags in every state, more than any span; C settles in the variable
        // action, a load case of its own.
        const std::vector<double> felder = {5.2, 4.6, 5.8};
        b.push_back({"settlements of B (G) and C (Q), EC2",
                     dokument(felder, gleichlasten(felder, 10.0, 5.0) + last(2, 1, 5, 1, 1.2, 0.0, 0.0) +
                                          last(3, 1, 5, 2, 0.5, 0.0, 0.0)),
                     1,
                     {false}});
    }
    {
        // Uplift: a variable upward load of its own on span 1 sags B where it leads.
        const std::string einw = "<einwirkung einw=\"1\" indexKLED=\"0\" indexKategorie=\"0\" desc=\"G\" "
                                 "alternativgruppe=\"0\" einwNichtAufteilen=\"0\"/>\n"
                                 "<einwirkung einw=\"2\" indexKLED=\"1\" indexKategorie=\"0\" desc=\"Q\" "
                                 "alternativgruppe=\"0\" indexGruppeHHHH=\"1\" einwNichtAufteilen=\"0\"/>\n"
                                 "<einwirkung einw=\"3\" indexKLED=\"3\" indexKategorie=\"5\" desc=\"W\" "
                                 "alternativgruppe=\"0\" indexGruppeHHHH=\"1\" einwNichtAufteilen=\"1\"/>\n";
        const std::vector<double> felder = {6.0, 6.0, 4.0};
        b.push_back({"uplift on span 1, DIN 1045-1",
                     dokument(felder, gleichlasten(felder, 10.0, 8.0) + last(1, 1, 1, 3, -30.0, -30.0, 0.0, -1.0), "",
                              einw, "norm=\"DIN 1045-I\""),
                     1});
    }
    {
        // A hinge 1.5 m into span 3, a rotational spring at the first support: B redistributes.
        std::string xml = dokument(kFelder, gleichlasten(kFelder, 20.0, 10.0), "<gelenk node=\"2\" offset=\"1.5\"/>",
                                   "", "norm=\"SIA 262:2003\"");
        b.push_back({"hinge and rotational spring, SIA 262",
                     auflager(xml, 0, "cx=\"0.0\" cz=\"-1.0\" cy=\"-1.0\" cmx=\"-1.0\" cmy=\"20000.0\""),
                     1,
                     {true}});
    }
    {
        // A cantilever with a tip load, a spring support at C.
        const std::vector<double> felder = {2.0, 6.0, 5.0, 5.0};
        std::string xml = dokument(felder, gleichlasten(felder, 15.0, 10.0) + last(1, 1, 3, 2, 40.0, 0.0, 0.0));
        xml = auflager(xml, 2, "cx=\"0.0\" cz=\"15000.0\" cy=\"-1.0\" cmx=\"-1.0\"");
        b.push_back({"cantilever and spring C, EC2",
                     auflager(xml, 0, "cx=\"0.0\" cz=\"0.0\" cy=\"0.0\" cmx=\"0.0\""),
                     1,
                     {false}});
    }
    // About z: the same kinds of supports in y.
    const auto quer = [](std::string xml) {
        xml.replace(xml.find("d2=\"5.0\""), 8, "d2=\"5.0\" dl=\"5.0\" dr=\"5.0\"");
        xml.replace(xml.find("nur1achsig=\"1\""), 14, "nur1achsig=\"0\"");
        return xml;
    };
    {
        std::string xml = dokument(kFelder, gleichlasten(kFelder, 8.0, 6.0, 2) + last(2, 2, 3, 2, 30.0, 0.0, 3.0));
        b.push_back(
            {"spring C in y, EC2", quer(auflager(xml, 2, "cx=\"0.0\" cz=\"-1.0\" cy=\"6000.0\" cmx=\"-1.0\"")), 2});
    }
    {
        const std::vector<double> felder = {5.0, 6.0, 1.8};
        std::string xml = dokument(felder, gleichlasten(felder, 8.0, 6.0, 2) + last(3, 2, 3, 2, -25.0, 0.0, 1.8), "",
                                   "", "norm=\"DIN 1045-I\"");
        b.push_back({"cantilever with an uplifting tip load in y, DIN 1045-1",
                     quer(auflager(xml, 3, "cx=\"0.0\" cz=\"0.0\" cy=\"0.0\" cmx=\"0.0\"")),
                     2,
                     {true}});
    }
    return b;
}

} // namespace

// Every state at every design point: its redistributed moment lies between its elastic moment and the elastic
// moment with each hogging support moment of the state times its factor, joined by a straight line over the span;
// at a support it keeps its sign and never grows. The design moment of every point lies within the envelope of the
// states' elastic and redistributed moments, and at a support within the elastic one.
TEST(UmlagerungVorzeichen, NurNegativeStuetzmomenteWerdenGemindert) {
    for (const Balken &b : balken())
        for (const bool eingeschraenkt : b.regeln.empty() ? std::vector<bool>{true, false} : b.regeln) {
            SCOPED_TRACE(testing::Message() << b.name << (eingeschraenkt ? ", restricted" : ", unrestricted"));
            Umgelagert r(b.xml, eingeschraenkt, b.iDir);
            C1Stab &s = *r.stab;
            C1ZadiXX &m = *r.zadi;
            ASSERT_TRUE(s.m_bUmgelagert);
            const C1Traeger &G = *(b.iDir == 1 ? s.m_pTraegerY : s.m_pTraegerZ);
            const double sF = (b.iDir == 1 ? s.m_bFeldPositivY : s.m_bFeldPositivZ) ? 1.0 : -1.0;
            const int c = b.iDir == 1 ? 10 : 11;
            C1BemessungBeton &bem = *m.GetBemessung();
            bool gemindert = false;
            for (int k = 1; k <= G.GetnFeld() + 1; ++k) {
                const double f = s.UmlagerungsFaktor(b.iDir, k);
                EXPECT_LE(f, 1.0) << "support " << k;
                EXPECT_GE(f, 0.85 - 1e-9) << "support " << k;
                gemindert = gemindert || f < 1.0;
            }
            EXPECT_TRUE(gemindert) << "some support redistributes";
            int zustaende = 0;
            for (const Ort &o : r.orte()) {
                int iStab = 0;
                double xs = 0.0;
                ASSERT_TRUE(m.Stabzug2Stab(1, o.x, iStab, xs));
                C1Quer q1, q2;
                int i1 = 0, i2 = 0;
                m.GetQuerStabzugX(1, o.x, q1, q2, i1, i2);
                bem.UpdateQuer(q1);
                const int i = G.FeldVon(o.x);
                ASSERT_GE(i, 1);
                const double xi = (o.x - G.GetXAnf(i)) / (G.GetXEnd(i) - G.GetXAnf(i));
                const double dA = 1.0 - s.UmlagerungsFaktor(b.iDir, i), dB = 1.0 - s.UmlagerungsFaktor(b.iDir, i + 1);
                int stabA = 0, stabE = 0;
                double xsA = 0.0, xsE = 0.0;
                ASSERT_TRUE(s.FeldRand(b.iDir, i, false, stabA, xsA) && s.FeldRand(b.iDir, i, true, stabE, xsE));
                // At a support's centre line with a moment (not a free or a hinged end).
                const int nF = G.GetnFeld();
                bool amAuflager = false;
                for (int k = 1; k <= nF + 1; ++k) {
                    const bool ende = (k == 1 && (G.GetAufl(1) == 0 || (G.Aufl_1 == 0 && !(G.Aufl1_cM > 0.0)))) ||
                                      (k == nF + 1 && (G.GetAufl(k) == 0 || (G.Aufl_n == 0 && !(G.Aufln_cM > 0.0))));
                    amAuflager = amAuflager || (std::fabs(o.x - G.GetXAufl(k)) < 0.0015 && !ende);
                }
                double lo = 1e30, hi = -1e30, loEl = 1e30, hiEl = -1e30;
                for (int64_t n = 1;; ++n) {
                    int k = 0;
                    std::string st;
                    double w[12] = {};
                    if (m.NextSchnittgrKomb(n, iStab, xs, 1, 1, &k, &st, w))
                        break;
                    if (k < 1 || k > m.m_Komb.mKombAnz)
                        continue;
                    const int art = m.m_Komb.m_Kombination.at(static_cast<size_t>(k)).Art;
                    if (art != 1 && art != 2)
                        continue;
                    const double M = w[c];
                    loEl = std::min(loEl, M);
                    hiEl = std::max(hiEl, M);
                    lo = std::min(lo, M);
                    hi = std::max(hi, M);
                    if (art != 1)
                        continue;
                    ++zustaende;
                    const double MU = s.UmlagerungsMoment(b.iDir, o, k, st);
                    lo = std::min(lo, MU);
                    hi = std::max(hi, MU);
                    double wA[12] = {}, wE[12] = {};
                    m.CalcXKomb(k, st, "STAB", stabA, xsA, 1, 1, wA);
                    m.CalcXKomb(k, st, "STAB", stabE, xsE, 1, 1, wE);
                    const double hogA = std::max(0.0, -sF * wA[c]), hogB = std::max(0.0, -sF * wE[c]);
                    const double hebt = sF * (MU - M);
                    const double tol = toleranz(M) + toleranz(wA[c]) + toleranz(wE[c]);
                    EXPECT_GE(hebt, -tol)
                        << "x = " << o.x << ", combination " << k << ", state " << st << ": more hogging than elastic";
                    EXPECT_LE(hebt, dA * hogA * (1 - xi) + dB * hogB * xi + tol)
                        << "x = " << o.x << ", combination " << k << ", state " << st << ": M " << M << ", MU " << MU
                        << ", ends " << wA[c] << " / " << wE[c];
                    // The state's moment by the redistribution rule, designed by the design library directly: the
                    // location has the steel it needs on each face (about y, designed about each axis apart).
                    if (b.iDir == 1) {
                        double Mr = M;
                        if (std::fabs(MU) > 0.01 && !(eingeschraenkt && sF * M >= 0.0))
                            Mr = sF > 0.0 ? std::max(M, MU) : std::min(M, MU);
                        BendingAction a;
                        a.N = w[6];
                        a.M = Mr;
                        a.situation = 1;
                        a.axis = 1;
                        BendingResult br;
                        bem.CalcBiege(a, br, true);
                        EXPECT_LE(br.As1, o.Erg.Bewe.Asu + 0.01)
                            << "x = " << o.x << ", combination " << k << ", " << Mr;
                        EXPECT_LE(br.As2, o.Erg.Bewe.Aso + 0.01)
                            << "x = " << o.x << ", combination " << k << ", " << Mr;
                    }
                    if (amAuflager) {
                        EXPECT_LE(std::fabs(MU), std::fabs(M) + tol) << "x = " << o.x << ", combination " << k;
                        if (std::fabs(M) > tol) {
                            EXPECT_GE(MU * M, 0.0) << "x = " << o.x << ", combination " << k << ": sign changed";
                        }
                    }
                }
                // The design sums a state's moment from its load cases' single-precision results in its own order:
                // 0.2 kNm (at a hinge, where they cancel) and a part in 2000 of the moments.
                const C1Stab::bemeNachlaufDef n = r.satz(o.x);
                const double Md = b.iDir == 1 ? n.My : n.Mz;
                const double tol = 0.2 + 5e-4 * std::max(std::fabs(lo), std::fabs(hi));
                if (amAuflager) {
                    EXPECT_GE(Md, loEl - tol) << "x = " << o.x;
                    EXPECT_LE(Md, hiEl + tol) << "x = " << o.x;
                } else {
                    EXPECT_GE(Md, lo - tol) << "x = " << o.x;
                    EXPECT_LE(Md, hi + tol) << "x = " << o.x;
                }
            }
            EXPECT_GT(zustaende, 100);
        }
}

// Each support the entered percentage does not reach has its note, with the percentage used and the reason: a
// hinge in a span beside it, a rotational spring (frame action), a cantilever, a moment of the spans' sign.
TEST(UmlagerungVorzeichen, JedesNichtErreichteAuflagerSagtWarum) {
    const std::string h = "Hinweis: Momentenumlagerung an Auflager ";
    const std::string statt = " auf 0.0 % statt 15 % begrenzt (";
    {
        // Hinge 1.2 m into span 2 (x = 6.20 m): B and C hold the span with the hinge; D's rotational spring.
        std::string xml =
            dokument(kFelder, gleichlasten(kFelder, 20.0, 10.0), "<gelenk node=\"1\" offset=\"1.2\"/>", "");
        xml = auflager(xml, 3, "cx=\"0.0\" cz=\"-1.0\" cy=\"-1.0\" cmx=\"-1.0\" cmy=\"20000.0\"");
        Umgelagert r(xml, false);
        EXPECT_EQ(r.stab->m_UmlagerungsHinweise,
                  (std::vector<std::string>{h + "B" + statt + "Gelenk bei x = 6.20 m im Feld neben dem Auflager)",
                                            h + "C" + statt + "Gelenk bei x = 6.20 m im Feld neben dem Auflager)",
                                            h + "D" + statt + "Drehfeder am Auflager)"}));
        for (int k = 2; k <= 4; ++k)
            EXPECT_EQ(r.stab->UmlagerungsFaktor(1, k), 1.0) << "support " << k;
    }
    {
        // A rotational spring at the first support, a cantilever at the end: B redistributes.
        const std::vector<double> felder = {5.0, 6.0, 2.0};
        std::string xml = dokument(felder, gleichlasten(felder, 20.0, 10.0));
        xml = auflager(xml, 3, "cx=\"0.0\" cz=\"0.0\" cy=\"0.0\" cmx=\"0.0\"");
        xml = auflager(xml, 0, "cx=\"0.0\" cz=\"-1.0\" cy=\"-1.0\" cmx=\"-1.0\" cmy=\"20000.0\"");
        Umgelagert r(xml, true);
        EXPECT_EQ(r.stab->m_UmlagerungsHinweise,
                  (std::vector<std::string>{h + "A" + statt + "Drehfeder am Auflager)",
                                            h + "C" + statt + "Kragarm: Stützmoment statisch bestimmt)"}));
        EXPECT_NEAR(r.stab->UmlagerungsFaktor(1, 2), 0.85, 1e-9);
        EXPECT_NEAR(r.stab->m_UmlagerungsProzent[0], 15.0, 1e-9);
    }
}

} // namespace umlagerung_vorzeichen_test
