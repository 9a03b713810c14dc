// Moment redistribution at each support: statically determinate supports keep their moment, the code's ductility
// limit caps an entered percentage, one factor holds on both sides of a support, and the span moments stay in
// equilibrium with the redistributed support moments in every state.
#include "brix/base/C1StabInput.h"
#include "statics/C1Traeger.h"
#include "tests/brix/model/StabRechnung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace modeltest;

namespace {

// A calculation with redistribution about y and no minimum support moment.
struct Umlagerung : Rechnung {
    Umlagerung(const std::string &xml, bool eingeschraenkt, int uFaktor, int dukt = 1) : Rechnung(xml) {
        C1StabInput &in = *lauf.input;
        in.umlagerungY = true;
        in.umlagerungZ = false;
        in.uEingeschraenkt = eingeschraenkt;
        in.uFaktor = uFaktor;
        in.mindestM = false;
        in.m_Beton.fctm = 2.9;
        in.m_StahlBiege.fyk = 500.0;
        in.m_StahlBiege.Dukt = dukt;
        fuellen();
    }
    // The post-run record nearest to x.
    const C1Stab::bemeNachlaufDef &satz(double x) const {
        return *std::min_element(stab->m_arrNachlauf.begin(), stab->m_arrNachlauf.end(),
                                 [x](const C1Stab::bemeNachlaufDef &a, const C1Stab::bemeNachlaufDef &b) {
                                     return std::fabs(a.x - x) < std::fabs(b.x - x);
                                 });
    }
};

// The free end of a cantilever: the support at index i (0 the first) of the document holds nothing.
std::string freiesEnde(std::string xml, size_t i) {
    const std::string fest = "<support cx=\"0.0\" cz=\"-1.0\" cy=\"-1.0\"";
    size_t p = 0;
    for (size_t k = 0; k <= i; ++k)
        p = xml.find(fest, k == 0 ? 0 : p + 1);
    xml.replace(p, fest.size(), "<support cx=\"0.0\" cz=\"0.0\" cy=\"0.0\"");
    return xml;
}

std::string gleichlasten(size_t n, double g, double q) {
    std::string s;
    for (size_t f = 1; f <= n; ++f)
        s += gleichlast(static_cast<int>(f), 1, g) + gleichlast(static_cast<int>(f), 2, q);
    return s;
}

} // namespace

TEST(Umlagerung, KragarmUndSeinAuflagerBehaltenIhrMoment) {
    // A cantilever's moment follows from statics alone: −w·a²/2 at a from its free end, w = 1.35·22 + 1.5·18 =
    // 56.7 kN/m, −113.4 kNm at its support for a = 2.0 m. No redistribution lowers it, neither at the support nor
    // along the cantilever, whether restricted or not; the interior supports still redistribute by 20 %.
    const double w = 1.35 * 22.0 + 1.5 * 18.0;
    EXPECT_NEAR(w * 2.0 * 2.0 / 2, 113.4, 1e-9);
    const struct {
        std::vector<double> felder;
        std::vector<size_t> frei;       // supports that hold nothing
        std::vector<double> kragarme;   // x of each cantilever's support
        std::vector<double> kragEnden;  // x of each free end
        bool umgelagert;                // an interior support redistributes
        std::vector<std::string> lager; // the bearings of the cantilevers, as the report names them
    } faelle[] = {
        {{2.0, 6.0, 7.0, 5.5}, {0}, {2.0}, {0.0}, true, {"A"}},
        {{5.5, 7.0, 6.0, 2.0}, {4}, {18.5}, {20.5}, true, {"D"}},
        // Cantilevers at both ends: no support is left to redistribute.
        {{2.0, 6.0, 2.0}, {0, 3}, {2.0, 8.0}, {0.0, 10.0}, false, {"A", "B"}},
    };
    for (const auto &f : faelle) {
        std::string xml = dokument(f.felder, gleichlasten(f.felder.size(), 22.0, 18.0));
        for (auto i = f.frei.rbegin(); i != f.frei.rend(); ++i)
            xml = freiesEnde(xml, *i);
        for (const bool eingeschraenkt : {true, false}) {
            SCOPED_TRACE(testing::Message() << "cantilever at " << f.kragEnden.front() << ", "
                                            << (eingeschraenkt ? "restricted" : "unrestricted"));
            Umlagerung r(xml, eingeschraenkt, 20);
            ASSERT_TRUE(r.stab->m_bUmgelagert);
            const C1Traeger &G = *r.stab->m_pTraegerY;
            bool innen = false;
            for (int k = 1; k <= G.GetnFeld() + 1; ++k) {
                const double x = G.GetXAufl(k);
                const bool krag = std::any_of(f.kragarme.begin(), f.kragarme.end(),
                                              [x](double a) { return std::fabs(a - x) < 1e-6; }) ||
                                  std::any_of(f.kragEnden.begin(), f.kragEnden.end(),
                                              [x](double a) { return std::fabs(a - x) < 1e-6; });
                if (krag) {
                    EXPECT_EQ(r.stab->UmlagerungsFaktor(1, k), 1.0) << "support at x = " << x;
                } else if (k > 1 && k <= G.GetnFeld()) {
                    innen = innen || r.stab->UmlagerungsFaktor(1, k) < 0.999;
                }
            }
            EXPECT_EQ(innen, f.umgelagert);
            // The report's line gives the largest reduction used, a note each cantilever's support.
            EXPECT_NEAR(r.stab->m_UmlagerungsProzent[0], f.umgelagert ? 20.0 : 0.0, 1e-9);
            std::vector<std::string> hinweise;
            for (const std::string &l : f.lager)
                hinweise.push_back("Hinweis: Momentenumlagerung an Auflager " + l +
                                   " auf 0.0 % statt 20 % begrenzt (Kragarm: Stützmoment statisch bestimmt)");
            // Unrestricted, an interior support also keeps at least its moment under the combinations of the largest
            // span moments beside it, and says so.
            std::vector<std::string> kragarmHinweise;
            for (const std::string &n : r.stab->m_UmlagerungsHinweise)
                if (eingeschraenkt ||
                    n.find("(Stützmoment der Kombination des größten Feldmoments)") == std::string::npos)
                    kragarmHinweise.push_back(n);
            EXPECT_EQ(kragarmHinweise, hinweise);
            for (size_t c = 0; c < f.kragarme.size(); ++c) {
                const double xa = f.kragarme[c], xe = f.kragEnden[c];
                EXPECT_NEAR(r.satz(xa).My, -w * (xa - xe) * (xa - xe) / 2, 0.005 * 113.4) << "at the support";
                for (const C1Stab::bemeNachlaufDef &n : r.stab->m_arrNachlauf) {
                    if (std::fabs(n.x - xe) >= std::fabs(xa - xe) - 1e-3 || (n.x - xe) * (xa - xe) < 0.0)
                        continue;
                    const double a = std::fabs(n.x - xe);
                    EXPECT_NEAR(n.My, -w * a * a / 2, 0.005 * 113.4 + 0.01) << "x = " << n.x;
                    EXPECT_LE(n.MyU, 0.01) << "x = " << n.x << ": no sagging moment on a cantilever";
                    EXPECT_LE(n.MyGegen, 0.01) << "x = " << n.x << ": no sagging moment on a cantilever";
                }
            }
        }
    }
}

TEST(Umlagerung, DuktilitaetBegrenztDenEingegebenenProzentsatz) {
    // Two spans of 5 m, restricted, the full load governs support B: M_B = −w·L²/8, designed for δ·M_B. The factor
    // is never below the code's limit for the section as designed there (DIN 1045-1, 8.3 (3); EN 1992-1-1, 5.5 (4)
    // with its annexes): a floor by the steel's ductility (normal ductility / class A: DIN and German annex 0.85,
    // recommended 0.8) and k1 + k2·x/d. Light load (g 10, q 5 kN/m): M_B = −65.63 kNm, x/d about 0.1, so
    // 0.64 + 0.8·x/d and 0.44 + 1.25·x/d stay below 0.75 and 0.7. Heavy load (g = q = 60): M_B = −534.4 kNm needs
    // compression steel, x/d = 3.5/(3.5 + 2.17) = 0.62 and every code asks for δ = 1.
    const struct {
        const char *norm;
        int dukt;
        double g, q;
        int uFaktor;
        double delta;
        std::string hinweis;
    } faelle[] = {
        {"DIN 1045-I", 1, 10.0, 5.0, 25, 0.75, ""},
        {"DIN 1045-I", 0, 10.0, 5.0, 25, 0.85,
         "Hinweis: Momentenumlagerung an Auflager B auf 15.0 % statt 25 % begrenzt (normalduktiler Betonstahl nach "
         "DIN 1045-1, 8.3 (3))"},
        {"DIN 1045-I", 1, 60.0, 60.0, 25, 1.0,
         "Hinweis: Momentenumlagerung an Auflager B auf 0.0 % statt 25 % begrenzt (xd/d = 0.62 nach DIN 1045-1, "
         "8.3 (3))"},
        {"EC2", 1, 10.0, 5.0, 30, 0.7, ""},
        {"EC2", 0, 10.0, 5.0, 30, 0.8,
         "Hinweis: Momentenumlagerung an Auflager B auf 20.0 % statt 30 % begrenzt (Betonstahl der Klasse A nach "
         "EN 1992-1-1, 5.5 (4))"},
        {"EC2", 1, 60.0, 60.0, 30, 1.0,
         "Hinweis: Momentenumlagerung an Auflager B auf 0.0 % statt 30 % begrenzt (xu/d = 0.62 nach EN 1992-1-1, "
         "5.5 (4))"},
        {"EC2 NA (DE)", 0, 10.0, 5.0, 30, 0.85,
         "Hinweis: Momentenumlagerung an Auflager B auf 15.0 % statt 30 % begrenzt (Betonstahl der Klasse A nach "
         "EN 1992-1-1 NA (DE), 5.5 (4))"},
        {"EC2 NA (DE)", 1, 60.0, 60.0, 15, 1.0,
         "Hinweis: Momentenumlagerung an Auflager B auf 0.0 % statt 15 % begrenzt (xu/d = 0.62 nach EN 1992-1-1 NA "
         "(DE), 5.5 (4))"},
    };
    constexpr double L = 5.0;
    for (const auto &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.norm << ", ductility " << f.dukt << ", g " << f.g << ", " << f.uFaktor
                                        << " %");
        std::string xml = dokument({L, L}, gleichlasten(2, f.g, f.q), "", "", std::string("norm=\"") + f.norm + "\"");
        Umlagerung r(xml, true, f.uFaktor, f.dukt);
        EXPECT_NEAR(r.stab->UmlagerungsFaktor(1, 2), f.delta, 1e-3);
        const double MB = -(1.35 * f.g + 1.5 * f.q) * L * L / 8;
        EXPECT_NEAR(r.satz(L).My, f.delta * MB, 0.005 * std::fabs(MB)) << "the support designed for delta times M_B";
        const std::vector<std::string> soll =
            f.hinweis.empty() ? std::vector<std::string>{} : std::vector<std::string>{f.hinweis};
        EXPECT_EQ(r.stab->m_UmlagerungsHinweise, soll);
    }
}

TEST(Umlagerung, EinFaktorJeAuflagerAufBeidenSeiten) {
    // Spans 5, 5, 8 m, DIN 1045-1, g 18 + q 22 kN/m (w = 1.35·18 + 1.5·22 = 57.3, g alone 24.3 kN/m), 15 %
    // restricted. The extreme moment at B (q on spans 1 + 2; three-moment equation): 20·MB + 5·MC = −57.3·250/4,
    // 5·MB + 26·MC = −(57.3·125 + 24.3·512)/4: MB = −138.60 kNm. Both rows of B (the ends of spans 1 and 2) are
    // designed for 0.85·MB = −117.81 kNm with the same top steel, whichever state governs each of them.
    const double MC = (-(57.3 * 125 + 24.3 * 512) / 4 - 5.0 * (-57.3 * 250 / 4) / 20.0) / (26.0 - 25.0 / 20.0);
    const double MB = (-57.3 * 250 / 4 - 5.0 * MC) / 20.0;
    EXPECT_NEAR(MB, -138.60, 0.005);
    for (const bool eingeschraenkt : {true, false}) {
        SCOPED_TRACE(eingeschraenkt ? "restricted" : "unrestricted");
        Umlagerung r(dokument({5.0, 5.0, 8.0}, gleichlasten(3, 18.0, 22.0), "", "", "norm=\"DIN 1045-I\""),
                     eingeschraenkt, 15);
        ASSERT_NEAR(r.stab->UmlagerungsFaktor(1, 2), 0.85, 1e-9);
        const C1Stab::bemeNachlaufDef &links = r.satz(4.999), &rechts = r.satz(5.001);
        ASSERT_NEAR(links.x, 4.999, 1e-6);
        ASSERT_NEAR(rechts.x, 5.001, 1e-6);
        EXPECT_NEAR(links.My, 0.85 * MB, 0.005 * 117.8);
        EXPECT_NEAR(rechts.My, 0.85 * MB, 0.005 * 117.8);
        const Ort *ol = r.zadi->GetOrtPtr(1, 4.999), *orr = r.zadi->GetOrtPtr(1, 5.001);
        ASSERT_TRUE(ol && orr);
        EXPECT_GT(ol->Erg.Bewe.Aso, 1.0);
        EXPECT_NEAR(ol->Erg.Bewe.Aso, orr->Erg.Bewe.Aso, 0.02) << "one bar over B";
    }
}

namespace {

// The records of the post-run within 2 mm of x.
std::vector<C1Stab::bemeNachlaufDef> saetzeBei(const Umlagerung &r, double x) {
    std::vector<C1Stab::bemeNachlaufDef> v;
    for (const C1Stab::bemeNachlaufDef &n : r.stab->m_arrNachlauf)
        if (std::fabs(n.x - x) < 0.002)
            v.push_back(n);
    return v;
}

// The least steel a moment M [kNm] can take at d = 55 cm with B500 (fyd = 43.48 kN/cm²): the lever arm is at
// most 0.95·d.
double stahlMindestens(double M) {
    return std::fabs(M) / (0.95 * 0.55 * 50.0 / 1.15);
}

// The design location nearest to x.
Ort ortBei(Umlagerung &r, double x) {
    const std::vector<Ort> orte = r.orte();
    return *std::min_element(orte.begin(), orte.end(),
                             [x](const Ort &a, const Ort &b) { return std::fabs(a.x - x) < std::fabs(b.x - x); });
}

std::string einzellast(int feld, int einw, double P, double M, double la) {
    return "<last feld=\"" + std::to_string(feld) + "\" richtung=\"1\" art=\"3\" einwirkung=\"" + std::to_string(einw) +
           "\" qa=\"" + std::to_string(P) + "\" qe=\"" + std::to_string(M) + "\" la=\"" + std::to_string(la) + "\"/>\n";
}

} // namespace

TEST(Umlagerung, LastAmFreienEndeBleibtImStuetzmoment) {
    // A cantilever of a = 2.2 m beside spans of 4.5 and 6.0 m, EC2 NA (DE), g 24 + q 14 kN/m everywhere
    // (w = 1.35·24 + 1.5·14 = 53.4 kN/m) and at its free end G 30 + Q 10 kN (P = 1.35·30 + 1.5·10 = 55.5 kN), or
    // the same as moments in kNm. At its support: M = −w·a²/2 − P·a = −129.23 − 122.10 = −251.33 kNm, or with the
    // moments −129.23 − 55.50 = −184.73 kNm. Statics alone gives it: no redistribution lowers it, restricted or not,
    // and the support is designed for it.
    const double w = 1.35 * 24.0 + 1.5 * 14.0, P = 1.35 * 30.0 + 1.5 * 10.0, a = 2.2;
    EXPECT_NEAR(-w * a * a / 2 - P * a, -251.33, 0.005);
    for (const bool rechts : {true, false})
        for (const bool alsMoment : {false, true})
            for (const bool eingeschraenkt : {true, false}) {
                SCOPED_TRACE(testing::Message() << (rechts ? "right" : "left") << " cantilever, "
                                                << (alsMoment ? "tip moment" : "tip force") << ", "
                                                << (eingeschraenkt ? "restricted" : "unrestricted"));
                const std::vector<double> felder =
                    rechts ? std::vector<double>{6.0, 4.5, a} : std::vector<double>{a, 4.5, 6.0};
                const int kragFeld = rechts ? 3 : 1;
                const double la = rechts ? a : 0.0;
                // A moment at the free end that hogs the cantilever turns the other way at a left end.
                const double sM = rechts ? 1.0 : -1.0;
                std::string lasten = gleichlasten(3, 24.0, 14.0);
                lasten += alsMoment ? einzellast(kragFeld, 1, 0.0, sM * 30.0, la) +
                                          einzellast(kragFeld, 2, 0.0, sM * 10.0, la)
                                    : einzellast(kragFeld, 1, 30.0, 0.0, la) + einzellast(kragFeld, 2, 10.0, 0.0, la);
                const std::string xml =
                    freiesEnde(dokument(felder, lasten, "", "", "norm=\"EC2 NA (DE)\""), rechts ? 3 : 0);
                Umlagerung r(xml, eingeschraenkt, 20);
                ASSERT_TRUE(r.stab->m_bUmgelagert);
                const double soll = -w * a * a / 2 - (alsMoment ? P : P * a);
                const double xC = rechts ? 10.5 : a;
                const std::vector<C1Stab::bemeNachlaufDef> saetze = saetzeBei(r, xC);
                ASSERT_FALSE(saetze.empty());
                for (const C1Stab::bemeNachlaufDef &n : saetze)
                    EXPECT_NEAR(n.My, soll, 0.005 * std::fabs(soll)) << "x = " << n.x;
                EXPECT_GE(ortBei(r, xC).Erg.Bewe.Aso, stahlMindestens(soll))
                    << "top steel over the cantilever's support";
            }
}

TEST(Umlagerung, SetzungBleibtImBemessungsmoment) {
    // Two spans of 6 m, EC2, g 5 + q 3 kN/m, support B settles by 2 cm with the permanent action. EI = 33000 MPa ·
    // 0.3·0.6³/12 m⁴ = 178200 kNm²: the settlement alone gives M_B = 3·EI·w/L² = 297.0 kNm, the load −5·36/8 =
    // −22.5: M_B(G) = +274.5 kNm, the largest moment of the beam. The settlement is a load case of its own,
    // unfavourable or favourable by itself: every state sags at B, the largest 1.35·297.0 − 22.5 = 378.45 kNm, the
    // least 297.0 − 1.35·22.5 − 1.5·3·36/8 = 246.38 kNm. B is designed for the largest with bottom steel, however
    // much is redistributed.
    const double EI = 33000e3 * 0.3 * 0.6 * 0.6 * 0.6 / 12;
    const double MS = 3 * EI * 0.02 / 36.0, Mg = -5.0 * 36.0 / 8;
    EXPECT_NEAR(MS + Mg, 274.5, 0.01);
    const double MG = (1.35 * MS + Mg) / 1.35;
    const std::string setzung = "<last feld=\"2\" richtung=\"1\" art=\"5\" einwirkung=\"1\" qa=\"2.0\"/>\n";
    for (const bool eingeschraenkt : {true, false})
        for (const int prozent : {0, 15}) {
            SCOPED_TRACE(testing::Message()
                         << (eingeschraenkt ? "restricted" : "unrestricted") << ", " << prozent << " %");
            Umlagerung r(dokument({6.0, 6.0}, gleichlasten(2, 5.0, 3.0) + setzung), eingeschraenkt, prozent);
            const std::vector<C1Stab::bemeNachlaufDef> saetze = saetzeBei(r, 6.0);
            ASSERT_FALSE(saetze.empty());
            for (const C1Stab::bemeNachlaufDef &n : saetze)
                EXPECT_NEAR(n.My, 1.35 * MG, 0.005 * 1.35 * MG) << "x = " << n.x;
            EXPECT_GE(ortBei(r, 6.0).Erg.Bewe.Asu, stahlMindestens(1.35 * MG))
                << "bottom steel over the settled support";
        }
}

TEST(Umlagerung, NurZwischenFeldernVonHalberBisDoppelterLaenge) {
    // EN 1992-1-1, 5.5 (4) and DIN 1045-1, 8.3 (3) redistribute only between spans whose lengths lie within 0.5 …
    // 2 of each other. Spans 2.4, 6.5, 6.5 m (B: 2.4/6.5 = 0.37) and 6.5, 2.4, 6.5 m (B: 2.71, C: 0.37), g 24 +
    // q 14 kN/m, 20 %: those supports keep the elastic moment; C of the first beam (6.5/6.5) is redistributed.
    // Elastic M_B of the first beam, q on spans 1 and 2 (w = 53.4, g alone 32.4 kN/m), by the three-moment
    // equations 2(l1 + l2)·MB + l2·MC = −(w1·l1³ + w2·l2³)/4, l2·MB + 2(l2 + l3)·MC = −(w2·l2³ + w3·l3³)/4.
    const double l1 = 2.4, l2 = 6.5, l3 = 6.5, wq = 53.4, wg = 32.4;
    const double a11 = 2 * (l1 + l2), a12 = l2, a22 = 2 * (l2 + l3);
    const double b1 = -(wq * l1 * l1 * l1 + wq * l2 * l2 * l2) / 4, b2 = -(wq * l2 * l2 * l2 + wg * l3 * l3 * l3) / 4;
    const double MB = (b1 * a22 - a12 * b2) / (a11 * a22 - a12 * a12);
    const struct {
        const char *norm;
        std::vector<double> felder;
        std::vector<int> fest; // supports (1 … n + 1) that keep their moment
        std::string hinweis;   // the note of the first
    } faelle[] = {
        {"EC2",
         {l1, l2, l3},
         {2},
         "Hinweis: Momentenumlagerung an Auflager B auf 0.0 % statt 20 % begrenzt (Stützweitenverhältnis 2.40 m / "
         "6.50 m = 0.37 außerhalb 0.5 bis 2 nach EN 1992-1-1, 5.5 (4))"},
        {"DIN 1045-I",
         {l2, l1, l3},
         {2, 3},
         "Hinweis: Momentenumlagerung an Auflager B auf 0.0 % statt 20 % begrenzt (Stützweitenverhältnis 6.50 m / "
         "2.40 m = 2.71 außerhalb 0.5 bis 2 nach DIN 1045-1, 8.3 (3))"},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.norm);
        Umlagerung r(dokument(f.felder, gleichlasten(3, 24.0, 14.0), "", "", std::string("norm=\"") + f.norm + "\""),
                     true, 20);
        for (int k = 2; k <= 3; ++k) {
            const bool fest = std::find(f.fest.begin(), f.fest.end(), k) != f.fest.end();
            // Restricted, a factor takes the ratio of the support's extremes from both sides where that is larger.
            const double f = r.stab->UmlagerungsFaktor(1, k);
            if (fest) {
                EXPECT_NEAR(f, 1.0, 1e-3) << "support " << k;
            } else {
                EXPECT_GE(f, 0.8) << "support " << k;
                EXPECT_LT(f, 0.9) << "support " << k;
            }
        }
        ASSERT_FALSE(r.stab->m_UmlagerungsHinweise.empty());
        EXPECT_EQ(r.stab->m_UmlagerungsHinweise.front(), f.hinweis);
        if (f.felder.front() == l1) {
            for (const C1Stab::bemeNachlaufDef &n : saetzeBei(r, l1))
                EXPECT_NEAR(n.My, MB, 0.005 * std::fabs(MB)) << "B keeps its elastic moment, x = " << n.x;
        }
    }
}

TEST(Umlagerung, HochfesterBetonMitNormalduktilemStahl) {
    // DIN 1045-1, 8.3 (3) and the German annex to EN 1992-1-1, 5.5 (4): from C55/67 on, steel of normal ductility
    // (class A) allows no redistribution. Two spans of 6.5 m, g 25 + q 20 kN/m, 15 %: B keeps
    // M_B = −(1.35·25 + 1.5·20)·6.5²/8 = −336.68 kNm. High-ductility steel redistributes there.
    const double MB = -(1.35 * 25.0 + 1.5 * 20.0) * 6.5 * 6.5 / 8;
    const struct {
        const char *norm;
        const char *beton;
        int dukt;
        double delta;
        std::string hinweis;
    } faelle[] = {
        {"EC2 NA (DE)", "C55/67", 0, 1.0,
         "Hinweis: Momentenumlagerung an Auflager B auf 0.0 % statt 15 % begrenzt (Betonstahl der Klasse A ab C55/67 "
         "nach EN 1992-1-1 NA (DE), 5.5 (4))"},
        {"DIN 1045-I", "C60/75", 0, 1.0,
         "Hinweis: Momentenumlagerung an Auflager B auf 0.0 % statt 15 % begrenzt (normalduktiler Betonstahl ab "
         "C55/67 nach DIN 1045-1, 8.3 (3))"},
        // High-ductility steel redistributes, up to the limit of 5.5 (4) from C55/67 on, delta >= 0.72 + 0.8 xu/d:
        // in the law of C55/67 (eps_c2 2.2 ‰, eps_cu2 3.1 ‰, n 1.75) with fcd = 0.85·55/(1.5/0.99) = 30.86 the
        // parabola-rectangle block (alpha 0.7419, ka 0.3919) gives the section at B (30/60, d 55 cm) under |M_B|
        // xu/d = 0.1739.
        {"EC2 NA (DE)", "C55/67", 1, 0.72 + 0.8 * 0.1739,
         "Hinweis: Momentenumlagerung an Auflager B auf 14.1 % statt 15 % begrenzt (xu/d = 0.17 nach EN 1992-1-1 NA "
         "(DE), 5.5 (4))"},
        {"EC2 NA (DE)", "C50/60", 0, 0.85, ""},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.norm << ", " << f.beton << ", ductility " << f.dukt);
        std::string xml =
            dokument({6.5, 6.5}, gleichlasten(2, 25.0, 20.0), "", "", std::string("norm=\"") + f.norm + "\"");
        const std::string fck = std::string(f.beton).substr(1, 2);
        xml.replace(xml.find("C20/25\">"), 8,
                    std::string(f.beton) + "\"><Eigenschaft Kurzname=\"fck\" Wert01=\"" + fck + ".0\"/>");
        Umlagerung r(xml, true, 15, f.dukt);
        EXPECT_NEAR(r.stab->UmlagerungsFaktor(1, 2), f.delta, 1e-3);
        const std::vector<std::string> soll =
            f.hinweis.empty() ? std::vector<std::string>{} : std::vector<std::string>{f.hinweis};
        EXPECT_EQ(r.stab->m_UmlagerungsHinweise, soll);
        for (const C1Stab::bemeNachlaufDef &n : saetzeBei(r, 6.5))
            EXPECT_NEAR(n.My, f.delta * MB, 0.005 * std::fabs(MB)) << "x = " << n.x;
    }
}

TEST(Umlagerung, SiaMitDerGrenzeNachDin) {
    // SIA 262 gives no limit at hand here: DIN 1045-1, 8.3 (3) stands in, and the note says so. Two spans of 5 m,
    // 30 %. Light load (g 10, q 5): x/d about 0.1 gives 0.64 + 0.8·x/d, above 0.7: a little less than 30 %. Heavy
    // load (g = q = 60, M_B = −(1.35 + 1.5)·60·25/8 = −534.4 kNm): the section needs compression steel and keeps its
    // moment.
    const struct {
        double g, q;
        double deltaMin, deltaMax;
    } faelle[] = {{10.0, 5.0, 0.7 + 1e-6, 0.8}, {60.0, 60.0, 1.0, 1.0}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(testing::Message() << "g " << f.g);
        Umlagerung r(dokument({5.0, 5.0}, gleichlasten(2, f.g, f.q), "", "", "norm=\"SIA 262:2003\""), true, 30);
        const double delta = r.stab->UmlagerungsFaktor(1, 2);
        EXPECT_GE(delta, f.deltaMin);
        EXPECT_LE(delta, f.deltaMax);
        ASSERT_EQ(r.stab->m_UmlagerungsHinweise.size(), 1u);
        const std::string &h = r.stab->m_UmlagerungsHinweise.front();
        EXPECT_EQ(h.rfind("Hinweis: Momentenumlagerung an Auflager B auf ", 0), 0u) << h;
        if (f.g < 20.0) {
            EXPECT_NE(h.find("nach DIN 1045-1, 8.3 (3), für SIA 262 angesetzt)"), std::string::npos) << h;
        }
        const double MB = -(1.35 * f.g + 1.5 * f.q) * 25.0 / 8;
        for (const C1Stab::bemeNachlaufDef &n : saetzeBei(r, 5.0))
            EXPECT_NEAR(n.My, delta * MB, 0.005 * std::fabs(MB)) << "x = " << n.x;
    }
}
