// Beams that are the same member must give the same design: the beam turned by 90° about its axis (width and depth,
// covers, loads and fixities in z and y exchanged) designs in y what the upright one designs in z, for every code;
// the beam mirrored about a plane across its axis designs each place as its mirror image; the biaxial design with a
// negligible moment about the other axis never gives the tension face less steel than the design about one axis, and
// its corner bars carry the moment. Beside them the hand values of the y direction's own support section and of the
// minimum reinforcement for bending about z.
#include "Balkenposition.h"
#include "BerichtRechnung.h"
#include "brix/report/ReportRows.h"
#include "platform/Format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

using brixtest::Balkenposition;

namespace {

// The results of one calculation as the report reads them.
struct Bemessen {
    std::vector<ErgebnisOrt> orte;
    std::vector<NachlaufSatz> nachlauf;
    const NachlaufSatz *Satz(double x) const {
        for (const NachlaufSatz &s : nachlauf)
            if (std::fabs(s.x - x) < 1e-6)
                return &s;
        return nullptr;
    }
    const ErgebnisOrt *Ort(double x) const {
        for (const ErgebnisOrt &o : orte)
            if (std::fabs(o.x - x) < 1e-6)
                return &o;
        return nullptr;
    }
};

Bemessen Rechne(const Balkenposition &p) {
    brixtest::BerichtRechnung r(p.Xml());
    return {r.ergebnis->Orte(1), r.ergebnis->Nachlauf()};
}

// The same quantity of two designs: both come from one library on the same numbers, which the solver's penalty
// supports and the single-precision library leave equal to a few parts in ten thousand.
#define EXPECT_GLEICH(a, b, was) EXPECT_NEAR((a), (b), 0.005 + 1e-3 * std::fabs(b)) << (was)

// The four codes (and annexes) whose rules differ in the shear design.
const char *const kNormen[] = {"EC2", "EC2 NA (DE)", "DIN 1045-I", "SIA 262:2003"};

// One span of 5 m under g 30 and q 20 kN/m in the loaded direction and a torque of 15 kNm at 1.5 m.
Balkenposition MitTorsion(const char *norm, int richtung, double breite, double fixiert) {
    Balkenposition p;
    p.norm = norm;
    p.felder = {5.0};
    p.d1 = 6.0;
    p.d2 = 4.0;
    p.dl = 3.0;
    p.dr = 5.0;
    p.breite = breite;
    (richtung == 1 ? p.cmy : p.cmz) = fixiert;
    p.linienlasten = {{richtung, 1, 30.0}, {richtung, 2, 20.0}};
    p.einzellasten = {{1, 3, 1, 1.5, 15.0}};
    return p;
}

// The design of direction r (1 z, 2 y) of a shear row.
struct Schub {
    double asw, VRdmax, al, z, Q;
};
Schub SchubIn(const ErgebnisOrt &o, int r) {
    const BemessungOrt &b = o.Bewe;
    return r == 1 ? Schub{b.aswz, b.VRdmaxZ, b.VersatzZ, b.HebelarmZ, b.Qz}
                  : Schub{b.aswy, b.VRdmaxY, b.VersatzY, b.HebelarmY, b.Qy};
}

// Every table of a beam and of the same beam turned: direction r of the one is direction 3 − r of the other.
void ErwarteGedreht(const Bemessen &a, const Bemessen &g, const std::string &fall) {
    const std::vector<const ErgebnisOrt *> sa = TableRows(a.orte, ResultTable::Shear),
                                           sg = TableRows(g.orte, ResultTable::Shear);
    ASSERT_EQ(sa.size(), sg.size()) << fall;
    for (size_t i = 0; i < sa.size(); ++i) {
        const ErgebnisOrt &oa = *sa[i], &og = *sg[i];
        const std::string was = fall + " Schub x = " + std::to_string(oa.x);
        ASSERT_NEAR(oa.x, og.x, 1e-6) << was;
        for (int r : {1, 2}) {
            const Schub s = SchubIn(oa, r), t = SchubIn(og, 3 - r);
            const std::string w = was + " Richtung " + std::to_string(r);
            EXPECT_GLEICH(t.asw, s.asw, w + " asw");
            EXPECT_GLEICH(t.VRdmax, s.VRdmax, w + " VRd,max");
            EXPECT_GLEICH(t.al, s.al, w + " al");
            EXPECT_GLEICH(t.z, s.z, w + " z");
            EXPECT_GLEICH(t.Q, s.Q, w + " V");
        }
        EXPECT_GLEICH(og.Bewe.AsT, oa.Bewe.AsT, was + " AsT");
        EXPECT_GLEICH(og.Bewe.smaxl, oa.Bewe.smaxl, was + " smaxl");
        EXPECT_GLEICH(og.Bewe.Versatz, oa.Bewe.Versatz, was + " Versatz");
        EXPECT_GLEICH(og.Bewe.TRdmax, oa.Bewe.TRdmax, was + " TRd,max");
        EXPECT_GLEICH(og.Bewe.AusnutzungVT, oa.Bewe.AusnutzungVT, was + " Ausnutzung");
        // The row's torque is that of the state its links are designed for.
        EXPECT_GLEICH(og.Bewe.Mx, oa.Bewe.Mx, was + " Mx");
    }
    const std::vector<const ErgebnisOrt *> ba = TableRows(a.orte, ResultTable::Bending),
                                           bg = TableRows(g.orte, ResultTable::Bending);
    ASSERT_EQ(ba.size(), bg.size()) << fall;
    for (size_t i = 0; i < ba.size(); ++i) {
        const std::string was = fall + " Biegung x = " + std::to_string(ba[i]->x);
        ASSERT_NEAR(ba[i]->x, bg[i]->x, 1e-6) << was;
        const NachlaufSatz *na = a.Satz(ba[i]->x), *ng = g.Satz(bg[i]->x);
        ASSERT_TRUE(na && ng) << was;
        EXPECT_GLEICH(ng->AsErf, na->AsErf, was + " As,erf");
        EXPECT_GLEICH(ng->AsMin, na->AsMin, was + " As,min");
        EXPECT_GLEICH(ng->AsT, na->AsT, was + " AsT");
        EXPECT_GLEICH(ng->AsGes, na->AsGes, was + " As,ges");
        // The row names the moment its steel is designed for, the turned beam's about the other axis: a load in
        // +z sags with a positive My, one in +y with a negative Mz.
        EXPECT_GLEICH(-ng->Mz, na->My, was + " My gedreht Mz");
        EXPECT_GLEICH(-ng->My, na->Mz, was + " Mz gedreht My");
        EXPECT_GLEICH(-ng->MzGegen, na->MyGegen, was + " Gegenseite My gedreht Mz");
        EXPECT_GLEICH(-ng->MyGegen, na->MzGegen, was + " Gegenseite Mz gedreht My");
        // The stored redistributed moments and their envelopes about the other axis.
        EXPECT_GLEICH(-ng->MUz, na->MUy, was + " MUy gedreht MUz");
        EXPECT_GLEICH(-ng->MUy, na->MUz, was + " MUz gedreht MUy");
        EXPECT_GLEICH(-ng->MuzMin, na->MuyMax, was + " MUy,max gedreht MUz,min");
        EXPECT_GLEICH(-ng->MuzMax, na->MuyMin, was + " MUy,min gedreht MUz,max");
        EXPECT_GLEICH(-ng->MMz, na->MMy, was + " MMy gedreht MMz");
    }
    const std::vector<const ErgebnisOrt *> fa = TableRows(a.orte, ResultTable::Forces),
                                           fg = TableRows(g.orte, ResultTable::Forces);
    ASSERT_EQ(fa.size(), fg.size()) << fall;
    for (size_t i = 0; i < fa.size(); ++i)
        EXPECT_NEAR(fa[i]->x, fg[i]->x, 1e-6) << fall << " Schnittgrößen";
}

} // namespace

class GleicheBemessung : public ::testing::Test {
protected:
    brixtest::Arbeitsordner ordner;
};

// A beam b × h loaded in z and the beam h × b loaded in y, and the other way round, with torsion, for every code,
// on narrow free and on wide fixed supports: the same links, strut resistance, shift, lever arm and support
// sections in the loaded direction, the same torsion box in both, the same steel in every row.
TEST_F(GleicheBemessung, GedrehterTraegerBemisstDasselbe) {
    struct Lager {
        double breite, fixiert;
    } lager[] = {{24.0, 0.0}, {40.0, -1.0}};
    for (const char *norm : kNormen)
        for (const Lager &l : lager)
            for (int richtung : {1, 2}) {
                const Balkenposition p = MitTorsion(norm, richtung, l.breite, l.fixiert);
                const std::string fall = std::string(norm) + " Lager " + std::to_string(l.breite) +
                                         (l.fixiert < 0.0 ? " eingespannt" : " frei") + " Last in " +
                                         (richtung == 1 ? "z" : "y");
                ErwarteGedreht(Rechne(p), Rechne(p.Gedreht(richtung == 2)), fall);
            }
}

namespace {

// Two spans of 6 m on 30/60 under g 30 and q 20 kN/m in z, the support moment redistributed about y by 15 %.
Balkenposition ZweiFelderUmgelagert(const char *norm) {
    Balkenposition p;
    p.norm = norm;
    p.felder = {6.0, 6.0};
    p.linienlasten = {{1, 1, 30.0}, {1, 2, 20.0}};
    p.umlagerungY = 15;
    return p;
}

} // namespace

// Two spans of 6 m under g 30 and q 20 kN/m with the support moment redistributed by 15 %, about y and, turned,
// about z, for every code: the same steel, and every row names the same moments.
TEST_F(GleicheBemessung, GedrehterTraegerMitUmlagerungDruecktDasselbe) {
    for (const char *norm : kNormen) {
        const Balkenposition p = ZweiFelderUmgelagert(norm);
        const Bemessen a = Rechne(p), g = Rechne(p.Gedreht());
        // The support moment is redistributed in both.
        EXPECT_TRUE(std::any_of(a.nachlauf.begin(), a.nachlauf.end(),
                                [](const NachlaufSatz &n) { return std::fabs(n.MUy) > 1.0; }));
        EXPECT_TRUE(std::any_of(g.nachlauf.begin(), g.nachlauf.end(),
                                [](const NachlaufSatz &n) { return std::fabs(n.MUz) > 1.0; }));
        ErwarteGedreht(a, g, std::string(norm) + " Umlagerung");
    }
}

namespace {

// A 6 m span under g 20 kN/m with a point load of 50 kN and a torque of 20 kNm at 2 m.
Balkenposition MitEinzellast(const char *norm) {
    Balkenposition p;
    p.norm = norm;
    p.felder = {6.0};
    p.linienlasten = {{1, 1, 20.0}};
    p.einzellasten = {{1, 1, 2, 2.0, 50.0}, {1, 3, 2, 2.0, 20.0}};
    return p;
}

} // namespace

namespace {

// Every row of the shear and bending tables of a beam of length L and of its mirror image s: the same links, strut
// resistance, shift, torsion steel and bending steel, the same moments, shear forces and torques with the other
// sign.
void ErwarteGespiegelt(const Bemessen &a, const Bemessen &s, double L, const std::string &fall) {
    const std::vector<const ErgebnisOrt *> sa = TableRows(a.orte, ResultTable::Shear),
                                           ss = TableRows(s.orte, ResultTable::Shear);
    ASSERT_EQ(sa.size(), ss.size()) << fall;
    for (size_t i = 0; i < sa.size(); ++i) {
        const ErgebnisOrt &o = *sa[i], &m = *ss[ss.size() - 1 - i];
        const std::string was = fall + " Schub x = " + std::to_string(o.x);
        ASSERT_NEAR(o.x, L - m.x, 1e-6) << was;
        EXPECT_GLEICH(m.Bewe.aswz, o.Bewe.aswz, was + " asw,z");
        EXPECT_GLEICH(m.Bewe.aswy, o.Bewe.aswy, was + " asw,y");
        EXPECT_GLEICH(m.Bewe.AsT, o.Bewe.AsT, was + " AsT");
        EXPECT_GLEICH(m.Bewe.VRdmaxZ, o.Bewe.VRdmaxZ, was + " VRd,max");
        EXPECT_GLEICH(m.Bewe.Versatz, o.Bewe.Versatz, was + " Versatz");
        EXPECT_GLEICH(-m.Bewe.Qz, o.Bewe.Qz, was + " Qz");
        EXPECT_GLEICH(-m.Bewe.Qy, o.Bewe.Qy, was + " Qy");
        EXPECT_GLEICH(std::fabs(m.Bewe.Mx), std::fabs(o.Bewe.Mx), was + " Mx");
        EXPECT_GLEICH(m.Bewe.TRdmax, o.Bewe.TRdmax, was + " TRd,max");
        EXPECT_GLEICH(m.Bewe.AusnutzungVT, o.Bewe.AusnutzungVT, was + " Ausnutzung");
    }
    const std::vector<const ErgebnisOrt *> ba = TableRows(a.orte, ResultTable::Bending),
                                           bs = TableRows(s.orte, ResultTable::Bending);
    ASSERT_EQ(ba.size(), bs.size()) << fall;
    for (size_t i = 0; i < ba.size(); ++i) {
        const NachlaufSatz *na = a.Satz(ba[i]->x), *ns = s.Satz(bs[bs.size() - 1 - i]->x);
        ASSERT_TRUE(na && ns) << fall;
        const std::string was = fall + " Biegung x = " + std::to_string(na->x);
        EXPECT_NEAR(na->x, L - ns->x, 1e-6) << was;
        EXPECT_GLEICH(ns->My, na->My, was + " My");
        EXPECT_GLEICH(ns->Mz, na->Mz, was + " Mz");
        EXPECT_GLEICH(ns->AsGes, na->AsGes, was + " As,ges");
        EXPECT_GLEICH(ns->AsT, na->AsT, was + " AsT");
    }
}

} // namespace

// The beam with a point load and a torque and its mirror image: every row of the shear and bending tables equals
// its mirror's, the row at the load included, which takes the larger values of both sides of the load (the shear
// and the torsion jump there).
TEST_F(GleicheBemessung, GespiegelterTraegerMitEinzellastBemisstDasselbe) {
    for (const char *norm : {"EC2", "DIN 1045-I"}) {
        const Balkenposition p = MitEinzellast(norm);
        const double L = p.felder[0];
        const Bemessen a = Rechne(p), s = Rechne(p.Gespiegelt());
        ErwarteGespiegelt(a, s, L, norm);
        for (const ErgebnisOrt &o : a.orte) {
            if (!o.EinzelLastL)
                continue;
            const std::vector<ErgebnisOrt>::const_iterator bei =
                std::find_if(a.orte.begin(), a.orte.end(), [&](const ErgebnisOrt &e) { return e.EinzelLast; });
            ASSERT_NE(bei, a.orte.end());
            const ErgebnisOrt *rechts = a.Ort(bei->x + 0.01);
            ASSERT_TRUE(rechts) << norm;
            for (const ErgebnisOrt *seite : {&o, rechts}) {
                EXPECT_GE(bei->Bewe.aswz, seite->Bewe.aswz - 0.01) << norm << " x = " << seite->x;
                EXPECT_GE(bei->Bewe.AsT, seite->Bewe.AsT - 0.01) << norm << " x = " << seite->x;
            }
        }
    }
}

// A beam clamped at both ends under g 20 kN/m in z, with a point load of 30 kN in y and a torque of 15 kNm at 2 m
// of its 6 m span, and its mirror image, for every code: each row prints the moments, forces and steel of its
// mirror's row (moments alike, shear forces and torques with the other sign), the clamped ends and the point
// load's row included.
TEST_F(GleicheBemessung, GespiegelterEingespannterTraegerDruecktDasselbe) {
    for (const char *norm : kNormen) {
        Balkenposition p;
        p.norm = norm;
        p.felder = {6.0};
        p.cmy = p.cmz = -1.0;
        p.linienlasten = {{1, 1, 20.0}};
        p.einzellasten = {{1, 2, 2, 2.0, 30.0}, {1, 3, 2, 2.0, 15.0}};
        const double L = p.felder[0];
        ErwarteGespiegelt(Rechne(p), Rechne(p.Gespiegelt()), L, norm);
    }
}

namespace {

// Design strengths and strain limits of C30/37 and B500B by the code (MN/m², ‰): fcd = αcc·fck/γc with αcc 1.0
// for the recommended values (EN 1992-1-1, 3.1.6 (1)) and 0.85 for the German rules (DIN 1045-1, 9.1.6 (2)), SIA
// 262: ηfc·fck/γc with ηfc = 1 at fck 30 (4.2.1.2); εcu 3.5 ‰ (EN 1992-1-1, table 3.1; DIN 1045-1, 9.1.7), 3.0 ‰
// for SIA 262 (4.2.1.4); parabola to εc2 = 2 ‰; steel bilinear without hardening, fyd = 500/1.15, to 25 ‰.
struct Baustoffe {
    double fcd, epsCu;
    double epsC2 = 2.0, fyd = 500.0 / 1.15, Es = 200000.0, epsSu = 25.0;
};
Baustoffe BaustoffeVon(const std::string &norm) {
    if (norm == "EC2")
        return {20.0, 3.5};
    if (norm.rfind("SIA", 0) == 0)
        return {20.0, 3.0};
    return {17.0, 3.5};
}

// The moment resistance about the first axis of a b × h rectangle (cm) with two bars of area aUnten (cm²) in the
// bottom corners, d1 from the bottom, and two of aOben in the top corners, d2 from the top, without axial force
// (kNm): the ultimate strain plane (the bottom bars at εsu or the top fibre at εcu) in equilibrium, the concrete
// integrated in thin layers.
double MRdEckstaebe(double b, double h, double d1, double d2, double aUnten, double aOben, const Baustoffe &m) {
    const double d = h - d1;
    const auto sigmaC = [&m](double eps) { // compression positive, MN/m²
        if (eps <= 0.0)
            return 0.0;
        if (eps >= m.epsC2)
            return m.fcd;
        const double u = 1.0 - eps / m.epsC2;
        return m.fcd * (1.0 - u * u);
    };
    const auto sigmaS = [&m](double eps) { return std::clamp(eps * 1e-3 * m.Es, -m.fyd, m.fyd); };
    // Normal force (compression positive, kN) and moment about the mid-depth (kNm) of the plane with the top fibre
    // at epsC (compression) and the bottom bars at epsS (tension).
    const auto schnitt = [&](double epsC, double epsS, double &N, double &M) {
        const auto eps = [&](double y) { return epsC - (epsC + epsS) * y / d; }; // y from the top, cm
        N = M = 0.0;
        constexpr int n = 2000;
        for (int i = 0; i < n; ++i) {
            const double y = (i + 0.5) * h / n;
            const double F = sigmaC(eps(y)) * 0.1 * b * h / n;
            N += F;
            M += F * (0.5 * h - y) / 100.0;
        }
        for (const auto &[y, a] : {std::pair{d2, aOben}, std::pair{d, aUnten}}) {
            const double F = 2.0 * a * sigmaS(eps(y)) * 0.1;
            N += F;
            M += F * (0.5 * h - y) / 100.0;
        }
    };
    // Along the ultimate planes the normal force grows: t in [0, 1] turns the top fibre from 0 to εcu with the bars
    // at εsu, t in [1, 2] the bars from εsu to 0 with the top at εcu.
    const auto ebene = [&](double t, double &N, double &M) {
        if (t <= 1.0)
            schnitt(t * m.epsCu, m.epsSu, N, M);
        else
            schnitt(m.epsCu, (2.0 - t) * m.epsSu, N, M);
    };
    double lo = 0.0, hi = 2.0, N = 0.0, M = 0.0;
    for (int i = 0; i < 60; ++i) {
        const double t = 0.5 * (lo + hi);
        ebene(t, N, M);
        (N < 0.0 ? lo : hi) = t;
    }
    return M;
}

// A 6 m span on 30/60 under g 40 and q 30 kN/m and a small load in y, bars 5 cm from every face.
Balkenposition Zweiachsig(const char *norm, bool nur1achsig) {
    Balkenposition p;
    p.norm = norm;
    p.nur1achsig = nur1achsig;
    p.linienlasten = {{1, 1, 40.0}, {1, 2, 30.0}, {2, 3, 0.5}};
    return p;
}

} // namespace

// The fibre analysis against the closed form of the parabola-rectangle: 30/60 with 2 × 5 cm² at the bottom, d =
// 55 cm, EC2 materials. 0.8095·b·x·fcd = As·fyd gives x = 434.78/(0.8095·30·2.0) = 8.95 cm; the steel strains
// 3.5·(55 − 8.95)/8.95 = 18 ‰ and yields; MRd = As·fyd·(d − 0.416·x) = 434.78·(0.55 − 0.0372) = 222.9 kNm.
TEST(FaserOrakel, ParabelRechteckMitZugstaeben) {
    EXPECT_NEAR(MRdEckstaebe(30.0, 60.0, 5.0, 5.0, 5.0, 0.0, BaustoffeVon("EC2")), 222.9, 0.3);
}

// Biaxial design with a negligible moment about z: the corner bars it prints carry the design moment about y by
// a fibre analysis with the code's materials, for every code (SIA 262 with the same corner layout as EC2 and DIN
// 1045-1), and their total is never below the uniaxial design's tension steel.
TEST_F(GleicheBemessung, ZweiachsigeEckstaebeTragenDasMoment) {
    for (const char *norm : kNormen) {
        const Bemessen zwei = Rechne(Zweiachsig(norm, false)), ein = Rechne(Zweiachsig(norm, true));
        int geprueft = 0;
        for (const ErgebnisOrt *o : TableRows(zwei.orte, ResultTable::Bending)) {
            const NachlaufSatz *s = zwei.Satz(o->x);
            const ErgebnisOrt *e = ein.Ort(o->x);
            ASSERT_TRUE(s && e) << norm << " x = " << o->x;
            const std::string was = std::string(norm) + " x = " + std::to_string(o->x);
            EXPECT_GE(s->AsGes, std::max(e->Bewe.Asu, e->Bewe.Aso) - 0.01) << was;
            const double MEd = std::fabs(o->Bewe.My);
            if (MEd < 1.0)
                continue;
            const double ecke = s->AsGes / 4.0;
            const double MRd = MRdEckstaebe(30.0, 60.0, 5.0, 5.0, ecke, ecke, BaustoffeVon(norm));
            EXPECT_GE(MRd, 0.99 * MEd) << was << " As,ges = " << s->AsGes;
            ++geprueft;
        }
        EXPECT_GE(geprueft, 3) << norm;
    }
}

// The y direction designed at its own support section, d_y = b − dl = 25 cm from the face (d_y/2 for SIA 262),
// where the shear is larger than at the section d_z = 55 cm away. One span of 2.5 m, 30/60, support 24 cm, loads
// in y: g 60 and q 80 kN/m, 1.35·60 + 1.5·80 = 201 kN/m. fywd = 434.8 MN/m², C30/37. EC2: z = 0.9·25 = 22.5 cm;
// German annex (6.2.3 (1)) and DIN 1045-1 (10.3.4 (2)) bound it by the compression bars, 5 cm from the face:
// z = max(25 − 5 − 3, 25 − 2·5) = 17 cm, and so does the SIA 262 design, as quarnDINr's.
// EC2 (6.2.3 (3), (8)): VEd = 176.88 kN at 0.37 m, cot θ = 2.5: asw = 176.88/(0.225·43.48·2.5) = 7.23 cm²/m.
// German annex (6.7aDE) and DIN 1045-1 (10.3.4 (3)): VRd,cc = 0.5·0.48·30^⅓·0.60·0.17 = 76.06 kN, cot θ =
// 1.2/(1 − 76.06/176.88) = 2.105: asw = 176.88/(0.17·43.48·2.105) = 11.37 cm²/m. SIA 262 (4.3.3.2): VEd =
// 201.8 kN at 0.245 m, θ = 25°: asw = 201.8/(0.17·43.48·2.145) = 12.73 cm²/m.
TEST_F(GleicheBemessung, QuerkraftInYAmEigenenAuflagerschnitt) {
    struct Fall {
        const char *norm;
        double x, VEd, asw, z;
    } faelle[] = {{"EC2", 0.37, 176.88, 7.23, 22.5},
                  {"EC2 NA (DE)", 0.37, 176.88, 11.37, 17.0},
                  {"DIN 1045-I", 0.37, 176.88, 11.37, 17.0},
                  {"SIA 262:2003", 0.245, 201.8, 12.73, 17.0}};
    for (const Fall &f : faelle) {
        Balkenposition p;
        p.norm = f.norm;
        p.felder = {2.5};
        p.linienlasten = {{2, 1, 60.0}, {2, 2, 80.0}};
        const Bemessen e = Rechne(p);
        const std::vector<const ErgebnisOrt *> zeilen = TableRows(e.orte, ResultTable::Shear);
        ASSERT_FALSE(zeilen.empty());
        // The support's row designs with the section's shear.
        EXPECT_NEAR(zeilen.front()->Bewe.aswy, f.asw, 0.02) << f.norm;
        EXPECT_NEAR(zeilen.front()->Bewe.HebelarmY, f.z, 0.01) << f.norm;
        // The section has a row of its own that prints its shear.
        const auto schnitt = std::find_if(zeilen.begin(), zeilen.end(),
                                          [](const ErgebnisOrt *o) { return o->AuflSchubRand && o->x < 1.25; });
        ASSERT_NE(schnitt, zeilen.end()) << f.norm;
        EXPECT_NEAR((*schnitt)->x, f.x, 1e-6) << f.norm;
        EXPECT_NEAR((*schnitt)->Bewe.Qy, f.VEd, 0.3) << f.norm;
        EXPECT_NEAR((*schnitt)->Bewe.aswy, f.asw, 0.02) << f.norm;
        EXPECT_EQ(std::count_if(zeilen.begin(), zeilen.end(), [](const ErgebnisOrt *o) { return o->AuflSchubRand; }), 2)
            << f.norm;
    }
}

// Bending about z takes the minimum reinforcement of its own section: the 60/30 beam loaded in y, designed about
// one axis, needs at the support face EN 1992-1-1, 9.2.1.1 (1): 0.26·fctm/fyk·bt·d = 0.26·2.9/500·30·55 = 2.49 cm²
// (bt the depth 30 cm, d = b − dr = 55 cm) on the face in tension, as the 30/60 beam loaded in z does; the German
// rule fctm·W/(0.9·d·fyk) = 2.9·18000/(0.9·55·500) = 2.11 cm² (W = 30·60²/6). The placement text names the faces
// about z.
TEST_F(GleicheBemessung, MindestbewehrungFuerBiegungUmZ) {
    struct Fall {
        const char *norm;
        double AsMin;
    } faelle[] = {{"EC2", 2.49},         {"EC2 NA (F)", 2.49}, {"EC2 NA (GB)", 2.49},
                  {"EC2 NA (DE)", 2.11}, {"DIN 1045-I", 2.11}, {"SIA 262:2003", 2.11}};
    for (const Fall &f : faelle) {
        Balkenposition p;
        p.norm = f.norm;
        p.felder = {2.5};
        p.b = 60.0;
        p.h = 30.0;
        p.linienlasten = {{2, 1, 60.0}, {2, 2, 80.0}};
        const Bemessen e = Rechne(p);
        const NachlaufSatz *s = e.Satz(0.12);
        ASSERT_TRUE(s) << f.norm;
        EXPECT_NEAR(s->AsMin, f.AsMin, 0.01) << f.norm;
        EXPECT_NEAR(s->AsGes, f.AsMin, 0.01) << f.norm;
        EXPECT_EQ(s->text, plat::Format("links: 0.0 cm², rechts: %.1lf cm²", {f.AsMin})) << f.norm;
    }
}

// Two spans of 6 m on 30/60 under g 30 and q 20 kN/m with the support moment redistributed by 15 %: where a span
// place's record names the moment of the other face (the note of its row), that face's bars carry it (their
// resistance by the fibre analysis, within the 3 % that the design's own stress block and the compression bars it
// leaves out make): the redistributed moment, never the larger elastic one the bars were not designed for.
TEST_F(GleicheBemessung, GegenseiteNenntDasUmgelagerteMoment) {
    for (const char *norm : kNormen) {
        const Balkenposition p = ZweiFelderUmgelagert(norm);
        const Bemessen a = Rechne(p);
        int genannt = 0;
        for (const NachlaufSatz &satz : a.nachlauf) {
            const NachlaufSatz *n = &satz;
            const ErgebnisOrt *o = a.Ort(n->x);
            ASSERT_TRUE(o);
            if (std::fabs(n->MyGegen) < 0.01)
                continue;
            ++genannt;
            // The bars of the face in tension under the named moment: the top ones under a hogging moment.
            const Baustoffe m = BaustoffeVon(norm);
            const double MRd = n->MyGegen < 0.0
                                   ? MRdEckstaebe(p.b, p.h, p.d2, p.d1, 0.5 * o->Bewe.Aso, 0.5 * o->Bewe.Asu, m)
                                   : MRdEckstaebe(p.b, p.h, p.d1, p.d2, 0.5 * o->Bewe.Asu, 0.5 * o->Bewe.Aso, m);
            EXPECT_LE(std::fabs(n->MyGegen), 0.5 + 1.03 * MRd) << norm << " x = " << o->x;
        }
        EXPECT_GT(genannt, 0) << norm;
    }
}

// More cover on the top and bottom faces of a biaxially designed 30/60 beam (a 5 m span, a small load in y): the
// corner bars of either design carry the moment by the fibre analysis, within 1 %. Under a large moment the deeper
// cover asks for more steel; under a small one (x ≈ 1.6 cm) the top corner bars lie below the neutral axis in
// tension, and moved down they gain lever arm: there less steel with more cover is right, not a fault of either.
TEST_F(GleicheBemessung, MehrRandabstandTraegtDasMomentMitDenEckstaeben) {
    for (const char *norm : kNormen) {
        double vorher[2] = {0.0, 0.0};
        for (const double rand : {5.0, 7.0}) {
            for (const double q : {10.0, 40.0}) {
                Balkenposition p;
                p.norm = norm;
                p.nur1achsig = false;
                p.felder = {5.0};
                p.linienlasten = {{1, 1, q}, {2, 3, 0.5}};
                p.d1 = p.d2 = rand;
                const Bemessen a = Rechne(p);
                const NachlaufSatz *n = a.Satz(2.5);
                const ErgebnisOrt *o = a.Ort(2.5);
                ASSERT_TRUE(n && o) << norm;
                const std::string was =
                    std::string(norm) + " d1 = d2 = " + std::to_string(rand) + " q = " + std::to_string(q);
                const double ecke = n->AsErf / 4.0;
                const double MRd = MRdEckstaebe(p.b, p.h, p.d1, p.d2, ecke, ecke, BaustoffeVon(norm));
                EXPECT_NEAR(MRd / o->Bewe.My, 1.0, 0.01) << was;
                const size_t k = q > 20.0 ? 1 : 0;
                if (k == 1 && vorher[k] > 0.0) {
                    EXPECT_GT(n->AsErf, vorher[k]) << was;
                }
                vorher[k] = n->AsErf;
            }
        }
    }
}

namespace {

// Beams designed about each axis apart that print a row's moment beside steel from another state: a clamped end
// under loads in z and a small one in y or a torque (every state designed, the one that raises a face last), two
// spans with the support moment redistributed, freely and restricted, and with the minimum support moment, under
// loads in z with a small one in y and a torque.
std::vector<std::pair<std::string, Balkenposition>> EinachsigeTraeger(const char *norm) {
    std::vector<std::pair<std::string, Balkenposition>> traeger;
    Balkenposition p;
    p.norm = norm;
    p.felder = {6.0};
    p.einspannung = {{-1.0, -1.0}};
    p.linienlasten = {{1, 1, 20.0}, {1, 2, 15.0}, {2, 3, 5.0}};
    traeger.emplace_back("links eingespannt, Last in y", p);
    p.linienlasten = {{1, 1, 20.0}, {1, 2, 15.0}};
    p.einzellasten = {{1, 3, 3, 4.0, 10.0}};
    traeger.emplace_back("links eingespannt", p);
    p.einspannung.clear();
    p.felder = {5.0, 6.0};
    p.linienlasten = {{1, 1, 30.0}, {1, 2, 20.0}, {2, 3, 3.0}};
    p.einzellasten = {{2, 3, 2, 2.0, 10.0}};
    p.umlagerungY = 15;
    traeger.emplace_back("umgelagert", p);
    p.uEingeschraenkt = true;
    p.umlagerungY = 20;
    traeger.emplace_back("eingeschraenkt umgelagert", p);
    p.uEingeschraenkt = false;
    p.umlagerungY = 0;
    p.mindestM = true;
    p.breite = 50.0;
    traeger.emplace_back("Mindestmoment", p);
    return traeger;
}

} // namespace

// Every row of the bending table designed about one axis names the moment its steel is designed for: the bars
// of the face with the larger steel carry it by the fibre analysis (within 2 %, the design's own stress block),
// with the support moments redistributed or raised to the minimum too; where neither applies, the moment is the
// force table's extreme at the row's own place (axis or face of a clamped end). The turned beams print the same.
TEST_F(GleicheBemessung, ZeileNenntDasMomentIhrerBewehrung) {
    for (const char *norm : kNormen)
        for (const auto &[name, p] : EinachsigeTraeger(norm)) {
            const std::string fall = std::string(norm) + " " + name;
            const Bemessen a = Rechne(p);
            const Baustoffe m = BaustoffeVon(norm);
            int geprueft = 0;
            for (const ErgebnisOrt *o : TableRows(a.orte, ResultTable::Bending)) {
                const NachlaufSatz *n = a.Satz(o->x);
                ASSERT_TRUE(n) << fall;
                const std::string was = fall + " x = " + std::to_string(o->x) + " My = " + std::to_string(n->My);
                const bool oben = n->My < 0.0;
                const double As = oben ? o->Bewe.Aso : o->Bewe.Asu;
                if (std::fabs(n->My) < 5.0 || As < 0.3)
                    continue;
                const double MRd = oben ? MRdEckstaebe(p.b, p.h, p.d2, p.d1, 0.5 * As, 0.0, m)
                                        : MRdEckstaebe(p.b, p.h, p.d1, p.d2, 0.5 * As, 0.0, m);
                EXPECT_NEAR(MRd / std::fabs(n->My), 1.0, 0.02) << was << " As = " << As;
                if (p.umlagerungY == 0 && !p.mindestM) {
                    EXPECT_GLEICH(n->My, oben ? o->ZustandEMin.My : o->ZustandEMax.My, was + " Schnittgrößen");
                }
                ++geprueft;
            }
            EXPECT_GE(geprueft, 3) << fall;
            // Turned, the small load's flat span extreme is found at another point of the search's grid (a row
            // more): the beam with line loads in both directions is not compared row by row.
            if (name.find("Last in y") == std::string::npos)
                ErwarteGedreht(a, Rechne(p.Gedreht()), fall + " gedreht");
        }
}

// A beam clamped at one end only, under g in z with a point load in y and a torque, and its mirror image, for
// every code and one and two spans: each row prints its mirror's moments, forces and steel.
TEST_F(GleicheBemessung, GespiegelterEinseitigEingespannterTraegerDruecktDasselbe) {
    for (const char *norm : kNormen)
        for (const std::vector<double> &felder : {std::vector<double>{6.0}, std::vector<double>{5.0, 6.0}}) {
            Balkenposition p;
            p.norm = norm;
            p.felder = felder;
            p.einspannung = {{-1.0, -1.0}};
            p.linienlasten = {{1, 1, 20.0}, {1, 2, 10.0}};
            p.einzellasten = {{1, 2, 2, 2.0, 30.0}, {1, 3, 2, 2.0, 15.0}};
            double L = 0.0;
            for (const double l : felder)
                L += l;
            ErwarteGespiegelt(Rechne(p), Rechne(p.Gespiegelt()), L,
                              std::string(norm) + " " + std::to_string(felder.size()) + " Felder");
        }
}

// Two free spans under g and q in z with a small line load in y, a point load in y in the second span and one in
// z beside it, and their mirror image, for every code: the row at the load in y takes the governing side of the
// jump, the larger |Qy| of the rows 1 cm either side, alike in both.
TEST_F(GleicheBemessung, GespiegelterTraegerMitEinzellastInYDruecktDasselbe) {
    for (const char *norm : kNormen) {
        Balkenposition p;
        p.norm = norm;
        p.felder = {4.0, 5.0};
        p.linienlasten = {{1, 1, 25.0}, {1, 2, 10.0}, {2, 3, 2.0}};
        p.einzellasten = {{2, 2, 2, 1.5, 30.0}, {2, 1, 3, 3.0, 40.0}};
        const Bemessen a = Rechne(p);
        ErwarteGespiegelt(a, Rechne(p.Gespiegelt()), 9.0, norm);
        const ErgebnisOrt *last = a.Ort(5.5), *links = a.Ort(5.49), *rechts = a.Ort(5.51);
        ASSERT_TRUE(last && links && rechts) << norm;
        EXPECT_GT(std::fabs(std::fabs(links->Bewe.Qy) - std::fabs(rechts->Bewe.Qy)), 10.0) << norm << ": a jump";
        EXPECT_GLEICH(std::fabs(last->Bewe.Qy), std::max(std::fabs(links->Bewe.Qy), std::fabs(rechts->Bewe.Qy)),
                      std::string(norm) + " Qy an der Last");
    }
}

// Under torsion the links of both directions and the longitudinal steel are one truss with one strut angle θ, which
// the point's design keeps: the shift of each direction is al = z/2·cot θ with that direction's own lever arm (EN
// 1992-1-1, 9.2.1.3 (2); DIN 1045-1, 13.2.2 (3); vertical links), for beams loaded in z and in y with a torque,
// with covers that differ on every face, upright and turned.
TEST_F(GleicheBemessung, VersatzJederRichtungAusDemWinkelIhrerBuegel) {
    for (const char *norm : {"EC2", "EC2 NA (DE)", "DIN 1045-I"})
        for (const bool gedreht : {false, true}) {
            Balkenposition p;
            p.norm = norm;
            p.b = 25.0;
            p.h = 55.0;
            p.d1 = 6.0;
            p.d2 = 4.0;
            p.dl = 3.5;
            p.dr = 5.0;
            p.felder = {5.0};
            p.linienlasten = {{2, 1, 30.0}, {2, 2, 20.0}, {1, 1, 10.0}};
            p.einzellasten = {{1, 3, 2, 1.5, 15.0}, {1, 2, 2, 3.0, 30.0}};
            const Balkenposition q = gedreht ? p.Gedreht(true) : p;
            brixtest::BerichtRechnung r(q.Xml());
            int geprueft = 0;
            const std::vector<ErgebnisOrt> orte = r.ergebnis->Orte(1);
            for (const ErgebnisOrt *o : TableRows(orte, ResultTable::Shear)) {
                const Ort *ort = r.zadi->GetOrtPtr(1, o->x);
                ASSERT_TRUE(ort);
                // A point load's row takes the designs of both its sides; the sides have rows of their own.
                if (o->EinzelLast)
                    continue;
                const double theta = ort->Erg.Bewe.Druckstrebenwinkel;
                ASSERT_GT(theta, 0.0);
                const double cot = 1.0 / std::tan(theta * M_PI / 180.0);
                const std::string was = std::string(norm) + (gedreht ? " gedreht" : "") +
                                        " x = " + std::to_string(o->x) + " cot theta = " + std::to_string(cot);
                EXPECT_NEAR(o->Bewe.VersatzZ, o->Bewe.HebelarmZ / 2.0 * cot, 0.02) << was << " z";
                EXPECT_NEAR(o->Bewe.VersatzY, o->Bewe.HebelarmY / 2.0 * cot, 0.02) << was << " y";
                ++geprueft;
            }
            EXPECT_GE(geprueft, 6) << norm;
        }
}
