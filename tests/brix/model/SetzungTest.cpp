// A settlement is a displacement imposed on a support: a load case of its own within its action, taken unfavourable
// or favourable by itself (EN 1990, 6.4.3.2; EN 1992-1-1, 5.1.3), never scaled by the beams' spacing, never part of a
// span's load case. Hand values by the three-moment equation with settlements; relations over beams with
// settlements: the mirror image, the spacing against loads times the spacing, a settlement of 0 against none.
// Beside them the deflection envelope of several permanent actions and a point load at either end of the beam.
#include "brix/base/C1StabInput.h"
#include "statics/C1Traeger.h"
#include "tests/brix/model/StabRechnung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

// A namespace of its own: the test programs compile their sources in batches.
namespace setzung_test {

using namespace modeltest;

namespace {

// The analysis keeps its member results in single precision and takes the shear deformation: 0.05 kNm and a part
// in 5000 of the moments.
double toleranz(double M) {
    return 0.05 + 2e-4 * std::fabs(M);
}

// 30/60 of C20/25 with Ecm 33000 MN/m²: EI = 33000e3 · 0.3 · 0.6³/12 kNm² = 178200 kNm².
constexpr double kEI = 33000e3 * 0.3 * 0.6 * 0.6 * 0.6 / 12;

// Support moments (sagging positive) of a beam on rigid supports, hinged at both ends, under uniform loads w per span
// and settlements s [m] per support (three-moment equation: l_i·M_i-1 + 2(l_i + l_i+1)·M_i + l_i+1·M_i+1 =
// −(w_i·l_i³ + w_i+1·l_i+1³)/4 + 6EI·((s_i − s_i-1)/l_i + (s_i − s_i+1)/l_i+1)), solved by elimination.
std::vector<double> stuetzmomente(const std::vector<double> &l, const std::vector<double> &w,
                                  const std::vector<double> &s) {
    const size_t n = l.size(); // spans; unknowns M_1 .. M_n-1 (interior supports)
    std::vector<double> M(n + 1, 0.0);
    if (n < 2)
        return M;
    const size_t m = n - 1;
    std::vector<std::vector<double>> A(m, std::vector<double>(m + 1, 0.0));
    for (size_t i = 0; i < m; ++i) {
        const double la = l[i], lb = l[i + 1];
        if (i > 0)
            A[i][i - 1] = la;
        A[i][i] = 2 * (la + lb);
        if (i + 1 < m)
            A[i][i + 1] = lb;
        A[i][m] = -(w[i] * la * la * la + w[i + 1] * lb * lb * lb) / 4 +
                  6 * kEI * ((s[i + 1] - s[i]) / la + (s[i + 1] - s[i + 2]) / lb);
    }
    for (size_t i = 0; i < m; ++i)
        for (size_t j = i + 1; j < m; ++j) {
            const double f = A[j][i] / A[i][i];
            for (size_t k = i; k <= m; ++k)
                A[j][k] -= f * A[i][k];
        }
    for (size_t i = m; i-- > 0;) {
        double r = A[i][m];
        for (size_t k = i + 1; k < m; ++k)
            r -= A[i][k] * M[k + 1];
        M[i + 1] = r / A[i][i];
    }
    return M;
}

// The largest (mode 1) or least (mode 2) My over the combinations of a kind (0 all) just beside x.
double huelle(Rechnung &r, double x, int mode, int kind = 0) {
    int iStab = 0;
    double xs = 0.0;
    EXPECT_TRUE(r.zadi->Stabzug2Stab(1, x, iStab, xs)) << "x = " << x;
    int k = 0;
    std::string st;
    return r.zadi->CalcXZ(mode, kind, "STAB", iStab, xs, 11, 1, 1, &k, &st);
}

// A settlement of support k (1 from the first) by s cm in action a.
std::string setzung(int k, int a, double s) {
    return last(k, 1, 5, a, s, 0.0, 0.0);
}

std::string gleichlasten(const std::vector<double> &felder, double g, double q) {
    std::string s;
    for (int f = 1; f <= static_cast<int>(felder.size()); ++f)
        s += last(f, 1, 1, 1, g, g, 0.0, -1.0) + (q != 0.0 ? last(f, 1, 1, 2, q, q, 0.0, -1.0) : "");
    return s;
}

// A document of dokument() with the beams' spacing e.
std::string mitAbstand(std::string xml, double e) {
    xml.replace(xml.find("b=\"30.0\""), 8, "b=\"30.0\" e=\"" + std::to_string(e) + "\"");
    return xml;
}

// Redistribution by 15 %, unrestricted; no minimum support moment.
void umlagern(Rechnung &r, int prozent = 15) {
    C1StabInput &in = *r.lauf.input;
    in.umlagerungY = true;
    in.umlagerungZ = false;
    in.uEingeschraenkt = false;
    in.uFaktor = prozent;
    in.mindestM = false;
}

const C1Stab::bemeNachlaufDef *satz(const Rechnung &r, double x) {
    for (const C1Stab::bemeNachlaufDef &n : r.stab->m_arrNachlauf)
        if (std::fabs(n.x - x) < 0.002)
            return &n;
    ADD_FAILURE() << "no design point at x = " << x;
    return nullptr;
}

} // namespace

TEST(SetzungHand, EigenerLastfallInSeinerEinwirkung) {
    // Spans 5 / 6 / 5 m, g 5 kN/m (G), q 3 kN/m span by span (Q), C settles by 1.0 cm in Q. One ultimate
    // combination: each load case on its own at 1.35 or 1.0 (g), 1.5 or 0 (q on each span, the settlement). At C:
    // the largest moment takes every positive part, the least every negative one; the settlement's part
    // (+216.39 kNm) is not tied to the load on span 3 (−9.2 kNm).
    const std::vector<double> l = {5.0, 6.0, 5.0};
    Rechnung r(dokument(l, gleichlasten(l, 5.0, 3.0) + setzung(3, 2, 1.0)));
    r.fuellen();
    const std::vector<double> null(4, 0.0);
    const double MG = stuetzmomente(l, {5.0, 5.0, 5.0}, null)[2];
    const double MS = stuetzmomente(l, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.01, 0.0})[2];
    EXPECT_NEAR(MS, 216.39, 0.01);
    double hoch = std::max(1.35 * MG, MG) + std::max(0.0, 1.5 * MS), tief = std::min(1.35 * MG, MG);
    for (size_t f = 0; f < 3; ++f) {
        std::vector<double> w(3, 0.0);
        w[f] = 3.0;
        const double Mq = 1.5 * stuetzmomente(l, w, null)[2];
        hoch += std::max(0.0, Mq);
        tief += std::min(0.0, Mq);
    }
    for (const double x : {10.999, 11.001}) {
        EXPECT_NEAR(huelle(r, x, 1, 1), hoch, toleranz(hoch)) << "x = " << x;
        EXPECT_NEAR(huelle(r, x, 2, 1), tief, toleranz(tief)) << "x = " << x;
    }
    // Its load case carries the settlement alone, in action 2.
    const C1Komb &k = r.zadi->m_Komb;
    int n = 0;
    for (int lf = 1; lf <= k.mLfAnz; ++lf)
        if (k.GetLfAuflager(lf) > 0) {
            ++n;
            EXPECT_EQ(k.GetLfAuflager(lf), 3);
            EXPECT_EQ(k.GetLfEinwirkung(lf), 2);
        }
    EXPECT_EQ(n, 1);
}

TEST(SetzungHand, AbstandSkaliertDieVerschiebungNicht) {
    // e = 2.5 m: loads per m² times 2.5, the settlement of B (0.2 cm, permanent) as entered. With g 2 and q 1.2 kN/m²
    // the beam carries 5 and 3 kN/m. The quasi-permanent states at B hold g and the 2 mm settlement at 1.0, and
    // q at psi2 = 0.3 on each span or not.
    const std::vector<double> l = {5.0, 6.0, 5.0};
    Rechnung r(mitAbstand(dokument(l, gleichlasten(l, 2.0, 1.2) + setzung(2, 1, 0.2)), 2.5));
    r.fuellen();
    const std::vector<double> null(4, 0.0);
    double hoch = stuetzmomente(l, {5.0, 5.0, 5.0}, {0.0, 0.002, 0.0, 0.0})[1], tief = hoch;
    for (size_t f = 0; f < 3; ++f) {
        std::vector<double> w(3, 0.0);
        w[f] = 0.3 * 3.0;
        const double Mq = stuetzmomente(l, w, null)[1];
        hoch += std::max(0.0, Mq);
        tief += std::min(0.0, Mq);
    }
    for (const double x : {4.999, 5.001}) {
        EXPECT_NEAR(huelle(r, x, 1, 5), hoch, toleranz(hoch)) << "x = " << x;
        EXPECT_NEAR(huelle(r, x, 2, 5), tief, toleranz(tief)) << "x = " << x;
    }
}

TEST(SetzungHand, SenkendesAuflagerWirdNichtUmgelagert) {
    // Spans 5.2 / 4.6 / 5.8 m, 35/60, g 10 and q 5 kN/m, B settles by 1.2 cm in the permanent action: B sags in
    // every state and more than any span, C hogs in every state. 15 %, unrestricted: C is redistributed, B keeps
    // its elastic moment (factor 1, with its note), and the span moments keep the loads' sign.
    const std::vector<double> l = {5.2, 4.6, 5.8};
    std::string xml = dokument(l, gleichlasten(l, 10.0, 5.0) + setzung(2, 1, 1.2));
    xml.replace(xml.find("b=\"30.0\""), 8, "b=\"35.0\"");
    Rechnung r(xml);
    umlagern(r);
    r.fuellen();
    EXPECT_TRUE(r.stab->m_bFeldPositivY);
    const double bMin = huelle(r, 5.201, 2), bMax = huelle(r, 5.201, 1);
    EXPECT_GT(bMin, 50.0) << "B sags in every state";
    EXPECT_LT(huelle(r, 9.801, 1), -50.0) << "C hogs in every state";
    EXPECT_EQ(r.stab->UmlagerungsFaktor(1, 2), 1.0);
    // C within the limit its section's x/d sets (EN 1992-1-1, 5.5 (4)), with its own note.
    const double fC = r.stab->UmlagerungsFaktor(1, 3);
    EXPECT_LT(fC, 0.99);
    EXPECT_GE(fC, 0.85 - 1e-9);
    const std::vector<std::string> &h = r.stab->m_UmlagerungsHinweise;
    ASSERT_FALSE(h.empty());
    EXPECT_EQ(h[0], "Hinweis: Momentenumlagerung an Auflager B auf 0.0 % statt 15 % begrenzt (Stützmoment mit dem "
                    "Vorzeichen der Feldmomente)");
    for (size_t i = 1; i < h.size(); ++i)
        EXPECT_EQ(h[i].find("Vorzeichen"), std::string::npos) << h[i];
    // B is designed for its largest elastic moment; C for at most its elastic one and at least fC times it.
    if (const C1Stab::bemeNachlaufDef *n = satz(r, 5.2)) {
        EXPECT_NEAR(n->My, bMax, toleranz(bMax));
    }
    if (const C1Stab::bemeNachlaufDef *n = satz(r, 9.8)) {
        const double cMin = huelle(r, n->x, 2);
        // The design sums a state's moment from its load cases' single-precision results: a part in 2000.
        EXPECT_GE(n->My, cMin - 5e-4 * std::fabs(cMin));
        EXPECT_LE(n->My, fC * cMin + 5e-4 * std::fabs(cMin));
    }
}

TEST(SetzungHand, DurchbiegungMitAllenStaendigenEinwirkungen) {
    // One span of 5 m, two permanent actions of 4 and 3 kN/m: every quasi-permanent state holds both, midspan
    // deflection 5·7·5⁴/(384·EI) in either envelope. A second beam of two spans, whose middle support settles by
    // 3 mm in the second permanent action: the support's deflection is 3 mm in either envelope.
    const std::string einw = "<einwirkung einw=\"1\" indexKLED=\"0\" indexKategorie=\"0\" desc=\"G1\" "
                             "alternativgruppe=\"0\" einwNichtAufteilen=\"0\"/>\n"
                             "<einwirkung einw=\"3\" indexKLED=\"0\" indexKategorie=\"0\" desc=\"G2\" "
                             "alternativgruppe=\"0\" einwNichtAufteilen=\"0\"/>\n";
    {
        Rechnung r(
            dokument({5.0}, last(1, 1, 1, 1, 4.0, 4.0, 0.0, -1.0) + last(1, 1, 1, 3, 3.0, 3.0, 0.0, -1.0), "", einw));
        r.fuellen();
        const double w = 5.0 * 7.0 * std::pow(5.0, 4) / (384.0 * kEI);
        Ort o;
        ASSERT_TRUE(r.zadi->FindOrt(1, 2.5, 0.05, o));
        EXPECT_NEAR(std::fabs(o.Erg.VerformungMin.dz), w, 0.01 * w);
        EXPECT_NEAR(std::fabs(o.Erg.VerformungMax.dz), w, 0.01 * w);
    }
    {
        Rechnung r(dokument({5.0, 5.0}, last(1, 1, 1, 1, 4.0, 4.0, 0.0, -2.0) + setzung(2, 3, 0.3), "", einw));
        r.fuellen();
        Ort o;
        ASSERT_TRUE(r.zadi->FindOrt(1, 5.0, 0.002, o));
        EXPECT_NEAR(std::fabs(o.Erg.VerformungMin.dz), 0.003, 1e-5);
        EXPECT_NEAR(std::fabs(o.Erg.VerformungMax.dz), 0.003, 1e-5);
    }
}

TEST(SetzungHand, EinzellastAmTraegerendeStehtAufDemAuflager) {
    // A point load of 100 kN at x = 0 of span 1, and the same load at the end of the last span: each stands on its
    // support, so that no member near the support carries it as shear.
    const std::vector<double> l = {4.0, 5.0};
    for (const bool amEnde : {false, true}) {
        SCOPED_TRACE(amEnde ? "at the end" : "at the start");
        const std::string p = amEnde ? last(2, 1, 3, 2, 100.0, 0.0, 5.0) : last(1, 1, 3, 2, 100.0, 0.0, 0.0);
        Rechnung r(dokument(l, last(1, 1, 1, 1, 1.0, 1.0, 0.0, -2.0) + p));
        r.fuellen();
        const C1Komb &k = r.zadi->m_Komb;
        int lf = 0;
        for (int i = 1; i <= k.mLfAnz; ++i)
            if (k.GetLfEinwirkung(i) == 2)
                lf = i;
        ASSERT_GT(lf, 0);
        int iStab = 0;
        double xs = 0.0;
        ASSERT_TRUE(r.zadi->Stabzug2Stab(1, amEnde ? 8.99 : 0.01, iStab, xs));
        double w[12] = {};
        r.zadi->LastfallWerteAmStab(iStab, lf, xs, w);
        EXPECT_NEAR(w[8], 0.0, 0.01) << "shear beside the support";
        EXPECT_NEAR(w[10], 0.0, 0.01) << "moment beside the support";
    }
}

namespace {

// A beam of spans l with g and q span by span, settlements (support, action, cm), its mirror image, and what a
// run gives at every support: the envelope of My of all combinations and the design moment.
struct Beam {
    std::vector<double> l;
    double g = 0.0, q = 0.0;
    std::vector<std::array<double, 3>> setzungen;
    double e = 0.0;  // spacing; 0 none
    int prozent = 0; // redistribution; 0 none
    int frei = 0;    // a free end: 1 at the start, 2 at the end; 0 none

    std::string xml() const {
        std::string s = gleichlasten(l, g, q);
        for (const std::array<double, 3> &z : setzungen)
            s += setzung(static_cast<int>(z[0]), static_cast<int>(z[1]), z[2]);
        std::string d = dokument(l, s);
        if (frei != 0)
            d = auflager(d, frei == 1 ? 0 : l.size(), "cx=\"0.0\" cz=\"0.0\" cy=\"0.0\" cmx=\"0.0\"");
        return e > 0.0 ? mitAbstand(d, e) : d;
    }
    Beam gespiegelt() const {
        Beam b = *this;
        std::reverse(b.l.begin(), b.l.end());
        for (std::array<double, 3> &z : b.setzungen)
            z[0] = static_cast<double>(l.size() + 2) - z[0];
        b.frei = frei == 0 ? 0 : 3 - frei;
        return b;
    }
};

struct Werte {
    std::vector<double> x, hoch, tief, entwurf;
};

Werte rechne(const Beam &b) {
    Rechnung r(b.xml());
    if (b.prozent > 0)
        umlagern(r, b.prozent);
    r.fuellen();
    Werte w;
    double x = 0.0;
    for (size_t k = 0; k <= b.l.size(); ++k) {
        if (k > 0)
            x += b.l[k - 1];
        w.x.push_back(x);
        // Beside the support on both sides (only one at an end): the envelope of the two.
        double hoch = -1e30, tief = 1e30;
        for (const double xs : {x - 0.001, x + 0.001})
            if (xs > 0.0 && xs < x + (k == b.l.size() ? 0.0 : 1.0)) {
                hoch = std::max(hoch, huelle(r, xs, 1));
                tief = std::min(tief, huelle(r, xs, 2));
            }
        w.hoch.push_back(hoch);
        w.tief.push_back(tief);
        const C1Stab::bemeNachlaufDef *n = satz(r, x);
        w.entwurf.push_back(n ? n->My : 0.0);
    }
    return w;
}

// Generated beams: 2 to 4 spans of 3.5 to 7 m, g 10 to 30, q 0 to 20 kN/m, one or two settlements of 0.2 to
// 1.5 cm at supports in the permanent or the variable action, with and without redistribution; and four spans with
// a cantilever.
std::vector<Beam> balken() {
    std::mt19937 zufall(156);
    std::uniform_real_distribution<double> laenge(3.5, 7.0), last(0.0, 1.0);
    std::vector<Beam> v;
    for (int i = 0; i < 4; ++i) {
        Beam b;
        const int n = 2 + i % 3;
        for (int f = 0; f < n; ++f)
            b.l.push_back(std::round(laenge(zufall) * 10.0) / 10.0);
        b.g = std::round(10.0 + 20.0 * last(zufall));
        b.q = std::round(20.0 * last(zufall));
        const int anz = 1 + i % 2;
        for (int s = 0; s < anz; ++s)
            b.setzungen.push_back({static_cast<double>(1 + (i + 2 * s) % (n + 1)), s == 0 ? 1.0 : 2.0,
                                   std::round((0.2 + 1.3 * last(zufall)) * 10.0) / 10.0});
        b.prozent = i % 2 == 0 ? 15 : 0;
        v.push_back(b);
    }
    // Four spans and a cantilever, C settling in the variable action.
    Beam k;
    k.l = {4.8, 5.6, 5.0, 4.4, 1.8};
    k.g = 20.0;
    k.q = 10.0;
    k.setzungen = {{3.0, 2.0, 0.5}};
    k.frei = 2;
    v.push_back(k);
    return v;
}

} // namespace

namespace {

// The values of two runs at every support alike: support k of the first against support k (or, mirrored, the
// support in its place) of the second.
void gleich(const Werte &a, const Werte &b, bool gespiegelt = false) {
    ASSERT_EQ(a.x.size(), b.x.size());
    const size_t n = a.x.size();
    for (size_t k = 0; k < n; ++k) {
        const size_t j = gespiegelt ? n - 1 - k : k;
        EXPECT_NEAR(a.hoch[k], b.hoch[j], toleranz(a.hoch[k])) << "support " << k + 1;
        EXPECT_NEAR(a.tief[k], b.tief[j], toleranz(a.tief[k])) << "support " << k + 1;
        EXPECT_NEAR(a.entwurf[k], b.entwurf[j], 0.2 + 1e-3 * std::fabs(a.entwurf[k])) << "support " << k + 1;
    }
}

} // namespace

TEST(Setzung, SpiegelbildGibtDasGespiegelteErgebnis) {
    for (const Beam &b : balken()) {
        SCOPED_TRACE(testing::Message() << b.l.size() << " spans");
        gleich(rechne(b), rechne(b.gespiegelt()), true);
    }
}

TEST(Setzung, AbstandGleichLastenMalAbstand) {
    for (Beam b : balken()) {
        SCOPED_TRACE(testing::Message() << b.l.size() << " spans");
        b.e = 2.5;
        Beam ohne = b;
        ohne.e = 0.0;
        ohne.g *= 2.5;
        ohne.q *= 2.5;
        gleich(rechne(b), rechne(ohne));
    }
}

TEST(Setzung, NullGleichKeine) {
    for (Beam b : balken()) {
        SCOPED_TRACE(testing::Message() << b.l.size() << " spans");
        Beam ohne = b;
        ohne.setzungen.clear();
        for (std::array<double, 3> &z : b.setzungen)
            z[2] = 0.0;
        gleich(rechne(b), rechne(ohne));
    }
}

} // namespace setzung_test
