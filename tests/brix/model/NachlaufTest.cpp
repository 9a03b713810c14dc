// Girders, minimum support moment, redistribution and the design post-run on two equal spans L = 5 m, supports
// 24 cm wide, 30/60 (Iy = 540000 cm⁴, EI = 33000·10³ kN/m² · 0.0054 m⁴ = 178200 kNm²), g = 20, q = 10 kN/m:
// - support moments per load case (three-moment equation): −gL²/8 under g, −qL²/16 under q on one span;
// - minimum support moment 0.65·(1.35g + 1.5q)·(−L′²/12), L′ = L − 0.005·(24 + 24) = 4.76 m: −51.55 kNm;
// - redistributed moment with δ = 0.85: M0(x) + δ·(x/L)·M_B of the state (M0 the simple-beam moment).
#include "brix/frame/C1StabInput.h"
#include "statics/C1Traeger.h"
#include "tests/brix/model/StabRechnung.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace modeltest;

namespace {

constexpr double L = 5.0;
constexpr double g = 20.0;
constexpr double q = 10.0;

std::string zweiFelder() {
    return dokument({L, L}, gleichlast(1, 1, g) + gleichlast(2, 1, g) + gleichlast(1, 2, q) + gleichlast(2, 2, q));
}

std::string zustand(std::initializer_list<int> einsen) {
    std::string s(80, '0');
    for (int i : einsen)
        s[static_cast<size_t>(i)] = '1';
    return s;
}

// Reads the document; the switches of redistribution and minimum moment and the concrete C30/37 are set here.
struct Nachlauf : Rechnung {
    explicit Nachlauf(const std::string &xml, bool umlagern = false, bool eingeschraenkt = true, int uFaktor = 15)
        : Rechnung(xml) {
        C1StabInput &in = *lauf.input;
        in.umlagerungY = umlagern;
        in.umlagerungZ = false;
        in.uEingeschraenkt = eingeschraenkt;
        in.uFaktor = uFaktor;
        in.mindestM = true;
        in.m_Beton.fctm = 2.9;
        in.m_StahlBiege.fyk = 500.0;
    }
};

} // namespace

TEST(Nachlauf, TraegerStuetzmomente) {
    Nachlauf r(zweiFelder());
    r.fuellen();
    C1Traeger &y = *r.stab->m_pTraegerY;
    ASSERT_EQ(y.GetnFeld(), 2);
    EXPECT_NEAR(y.GetFeld(1).GetMB(1, 2), -g * L * L / 8, 1e-6);
    EXPECT_NEAR(y.GetFeld(1).GetMB(2, 2), -q * L * L / 16, 1e-6);
    EXPECT_NEAR(y.GetFeld(2).GetMB(3, 1), -q * L * L / 16, 1e-6);
    // The solver's member-end moments agree (its support is a penalty spring, its point 0.1 mm inside).
    EXPECT_NEAR(r.zadi->CalcStab(1, 1, L, 11, 1, 1), -g * L * L / 8, 2e-4 * g * L * L / 8);
    EXPECT_NEAR(r.zadi->CalcStab(1, 2, L, 11, 1, 1), -q * L * L / 16, 2e-4 * q * L * L / 8);
    EXPECT_TRUE(r.stab->m_bFeldPositivY);
    EXPECT_FALSE(r.stab->m_bFeldPositivZ);
    EXPECT_NEAR(y.m_E, 3300.0, 1e-9) << "kN/cm² from N/mm²";
}

TEST(Nachlauf, TraegerMitDrehfederUndEinspannung) {
    // A 5 m span whose end is restrained by c = 5000 kNm/rad: −(gL²/8)/(1 + 3EI/(cL)).
    Nachlauf r(dokument({L}, gleichlast(1, 1, g)));
    r.lauf.input->cmy[2] = 5000.0;
    r.fuellen();
    const double EI = 33000.0e3 * 0.0054;
    C1Traeger &y = *r.stab->m_pTraegerY;
    EXPECT_NEAR(y.Aufln_cM, 5000.0, 1e-9);
    EXPECT_NEAR(y.GetFeld(1).GetMB(1, 2), -(g * L * L / 8) / (1 + 3 * EI / (5000.0 * L)), 1e-3);

    // A rigid start clamps: the propped cantilever's −gL²/8 at the clamp.
    Nachlauf e(dokument({L}, gleichlast(1, 1, g), "", "", "norm=\"EC2\"", "cmy=\"-1.0\""));
    e.fuellen();
    EXPECT_EQ(e.stab->m_pTraegerY->Aufl_1, 1);
    EXPECT_NEAR(e.stab->m_pTraegerY->GetFeld(1).GetMB(1, 1), -g * L * L / 8, 1e-6);
}

TEST(Nachlauf, MindestMoment) {
    Nachlauf r(zweiFelder());
    r.fuellen();
    ASSERT_EQ(r.zadi->m_Komb.m_Kombination[1].Art, 1);
    Ort o;
    o.x = 4.999;
    o.AuflMitte = true;
    const double Ls = L - 0.005 * (24 + 24);
    // The fill's placeholder load (0.01 kN/m on the first 0.1 m) adds a few 1e-6 kNm.
    EXPECT_NEAR(r.stab->MindestMoment(1, o, 1, zustand({1, 2, 3})), 0.65 * (1.35 * g + 1.5 * q) * (-Ls * Ls / 12),
                1e-4);
    EXPECT_NEAR(r.stab->MindestMoment(1, o, 1, zustand({1, 2, 3})), -51.55, 0.005);
    // The first half of a hinged first span, a location that is no support, and z: 0.
    Ort a;
    a.x = 0.12;
    a.AuflRand = true;
    EXPECT_EQ(r.stab->MindestMoment(1, a, 1, zustand({1, 2, 3})), 0.0);
    Ort feld;
    feld.x = 4.999;
    EXPECT_EQ(r.stab->MindestMoment(1, feld, 1, zustand({1, 2, 3})), 0.0);
    EXPECT_EQ(r.stab->MindestMoment(2, o, 1, zustand({1, 2, 3})), 0.0);
    EXPECT_EQ(r.stab->MindestMoment(1, o, 0, zustand({1, 2, 3})), 0.0);
}

TEST(Nachlauf, Umlagerung) {
    Nachlauf r(zweiFelder(), true, false, 15);
    r.fuellen();
    ASSERT_TRUE(r.stab->m_bUmgelagert);
    const double w = 1.35 * g + 1.5 * q;
    // At the support centre line under the full state: M_B = −wL²/8.
    Ort o;
    o.x = 4.999;
    o.AuflMitte = true;
    const double mB = -w * L * L / 8;
    EXPECT_NEAR(r.stab->UmlagerungsMoment(1, o, 1, zustand({1, 2, 3})), w * o.x * (L - o.x) / 2 + 0.85 * (o.x / L) * mB,
                1e-6);
    EXPECT_NEAR(r.stab->UmlagerungsMoment(1, o, 1, zustand({1, 2, 3})), -111.44, 0.005);
    // At the elastic span maximum under q on span 1 only: 89.3 instead of 82.9.
    const double rA = 1.35 * g * 3 * L / 8 + 1.5 * q * 7 * L / 16;
    Ort f;
    f.x = rA / w;
    const double mB1 = -(1.35 * g + 1.5 * q / 2) * L * L / 8;
    const double soll = w * f.x * (L - f.x) / 2 + 0.85 * (f.x / L) * mB1;
    EXPECT_NEAR(r.stab->UmlagerungsMoment(1, f, 1, zustand({1, 2})), soll, 1e-6);
    EXPECT_NEAR(soll, 89.3, 0.05);
    EXPECT_NEAR(rA * rA / (2 * w), 82.9, 0.05);

    // The post-run keeps the larger span moment with uEingeschraenkt off.
    bool gefunden = false;
    for (const C1Stab::bemeNachlaufDef &n : r.stab->m_arrNachlauf) {
        if (std::fabs(n.x - rA / w) > L / 250 || n.MyU <= 0.0)
            continue;
        gefunden = true;
        EXPECT_NEAR(n.MyU, w * n.x * (L - n.x) / 2 + 0.85 * (n.x / L) * mB1, 1e-6);
        EXPECT_NEAR(n.My, n.MyU, 1e-9);
    }
    EXPECT_TRUE(gefunden);

    // With uEingeschraenkt on a positive span moment stays elastic.
    Nachlauf e(zweiFelder(), true, true, 15);
    e.fuellen();
    for (const C1Stab::bemeNachlaufDef &n : e.stab->m_arrNachlauf) {
        if (std::fabs(n.x - rA / w) <= L / 250) {
            EXPECT_NEAR(n.My, rA * n.x - w * n.x * n.x / 2, 0.05) << n.x;
        }
    }
}

TEST(Nachlauf, ZulaessigeUmlagerungNachBezogenemMoment) {
    // uFaktor 0, ductility class 0: μ = |M|·0.001/(b·h²·fck/γ) = 0.265 gives δ = 0.85 + (0.265 − 0.23)·15/7 = 0.925.
    Nachlauf r(zweiFelder(), true, false, 0);
    r.lauf.input->m_StahlBiege.Dukt = 0;
    r.fuellen();
    const double fck = 20.0; // the document's concrete keeps the record default
    const double M = 0.265 * 0.30 * 0.60 * 0.60 * fck / 1.5 / 0.001;
    Ort *o = r.zadi->GetOrtPtr(1, 4.999);
    ASSERT_NE(o, nullptr);
    o->Erg.Bewe.SchnittgrBiege.My = -M;
    o->Erg.Bewe.SchnittgrBiege.KombNr = 1;
    r.lauf.input->uFaktor = 0;
    std::vector<double> dy, dz;
    r.stab->ZulUmlagerung(dy, dz);
    ASSERT_GE(dy.size(), 4u);
    EXPECT_NEAR(dy[2], 0.925, 1e-9);
    EXPECT_EQ(r.lauf.input->uFaktor, 7) << "the largest whole reduction written back";
}

TEST(Nachlauf, NachlaufsaetzeUndMindestbewehrung) {
    Nachlauf r(zweiFelder());
    r.fuellen();
    const auto &n = r.stab->m_arrNachlauf;
    ASSERT_EQ(static_cast<int>(n.size()), r.zadi->GetAnzOrt(1)) << "one record per location, pass 2 only";
    const double w = 1.35 * g + 1.5 * q;
    const double rA = 1.35 * g * 3 * L / 8 + 1.5 * q * 7 * L / 16;
    bool stuetze = false;
    bool feld = false;
    for (const C1Stab::bemeNachlaufDef &s : n) {
        if (std::fabs(s.x - 4.999) < 1e-9) {
            stuetze = true;
            EXPECT_NEAR(s.My, -w * L * L / 8 + w * 5 * L / 8 * 0.001, 0.02);
            EXPECT_NEAR(s.My, -131.12, 0.02);
            EXPECT_NEAR(s.MMy, -51.55, 0.005);
        }
        if (std::fabs(s.x - rA / w) <= L / 250) {
            feld = true;
            EXPECT_NEAR(s.My, 82.88, 0.02);
            // Minimum reinforcement fctm·Wy/(0.9·z·fyk) with Wy = Iy/(h/2) = 18000 cm³, z = 55 cm.
            EXPECT_NEAR(s.AsMin, 2.9 * 18000.0 / (0.9 * 55.0 * 500.0), 1e-6);
            EXPECT_NEAR(s.AsGes, s.AsT + std::max({s.AsBiege, s.asmin, s.AsMin}), 1e-9);
        }
    }
    EXPECT_TRUE(stuetze);
    EXPECT_TRUE(feld);
}

TEST(Nachlauf, ZweiteBemessungErstUeberZehntel) {
    // The rule itself: a change of exactly 0.1 kNm (exactly representable differences) keeps the design.
    const struct {
        double My, Mz, resMy, resMz;
        bool neu;
    } faelle[] = {
        {0.0, 0.0, 0.1, 0.0, false},    {0.0, 0.0, -0.1, 0.0, false},     {-0.05, 0.0, 0.05, 0.0, false},
        {0.0, 0.0, 0.1, -0.1, false},   {0.0, 0.0, 0.1000001, 0.0, true}, {0.0, 0.0, 0.0, -0.1000001, true},
        {-51.0, 3.0, -51.2, 3.0, true}, {-51.0, 3.0, -51.0, 3.0, false},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(C1Stab::MomentsChanged(f.My, f.Mz, f.resMy, f.resMz), f.neu)
            << f.My << " " << f.Mz << " " << f.resMy << " " << f.resMz;

    // Through the post-run at the interior support (x = 4.999): the minimum moment MMy = −51.55 replaces a
    // smaller |My|. Just inside 0.1 of it the state keeps its My and its design; just beyond, My becomes MMy and
    // the location is designed again for it.
    Nachlauf r(zweiFelder());
    r.fuellen();
    const Ort *stuetze = r.zadi->GetOrtPtr(1, 4.999);
    ASSERT_NE(stuetze, nullptr);
    ASSERT_FALSE(r.stab->m_arrNachlauf.empty());
    r.stab->m_arrNachlauf.clear();
    const auto nachlauf = [&](double dMy) {
        Ort o = *stuetze;
        const double MM = r.stab->MindestMoment(1, o, o.Erg.ZustandT.KombNr, o.Erg.ZustandT.KombStr);
        o.Erg.ZustandT.My = MM + dMy;
        r.stab->BemessungsNachlauf(o, 0);
        return std::make_pair(MM, r.stab->m_arrNachlauf.back());
    };
    const auto [MM1, innen] = nachlauf(0.1 - 1e-7);
    EXPECT_NEAR(MM1, -51.55, 0.005);
    EXPECT_EQ(innen.My, MM1 + (0.1 - 1e-7)) << "no second design";
    const auto [MM2, aussen] = nachlauf(0.1 + 1e-7);
    EXPECT_EQ(aussen.My, MM2) << "designed again for the minimum moment";
    // The first state was designed for My = −131.12 (the location's own state), the second one again for −51.55.
    EXPECT_GT(innen.AsBiege, aussen.AsBiege);
    EXPECT_GT(aussen.AsBiege, 0.0);
}

TEST(Nachlauf, GleichesAswzGiltMitGroesseremQzOderMx) {
    // (asw, Q, Mx) of the new state against the governing one; equal asw means within 0.1 % (is_equal_rel).
    const struct {
        double asw, Q, Mx, aswMax, QMax, MxMax;
        bool neu;
    } faelle[] = {
        {5.0, 100.0, 0.0, 5.0, 90.0, 0.0, true},   // equal, larger |Q|: the later state governs
        {5.0, -100.0, 0.0, 5.0, 90.0, 0.0, true},  // by magnitude
        {5.0, 80.0, 0.0, 5.0, 90.0, 0.0, false},   // equal, smaller |Q|
        {5.0, 90.0, 0.0, 5.0, 90.0, 0.0, false},   // the same values: the earlier one stays
        {5.0, 80.0, -2.0, 5.0, 90.0, 1.0, true},   // equal, larger |Mx|
        {5.004, 100.0, 0.0, 5.0, 90.0, 0.0, true}, // within 0.1 %
        {4.996, 100.0, 0.0, 5.0, 90.0, 0.0, true}, // within 0.1 % below as well
        {4.99, 100.0, 0.0, 5.0, 90.0, 0.0, false}, // smaller beyond 0.1 %
        {5.01, 10.0, 0.0, 5.0, 90.0, 0.0, true},   // larger
        {0.0, 10.0, 0.0, 0.0, 0.0, 0.0, true},     // the first state against the empty record
    };
    for (const auto &f : faelle)
        EXPECT_EQ(C1Stab::ShearStateGoverns(f.asw, f.Q, f.Mx, f.aswMax, f.QMax, f.MxMax), f.neu)
            << f.asw << " " << f.Q << " " << f.Mx;
}

TEST(Nachlauf, Verlegetext) {
    C1Stab s(nullptr, nullptr, nullptr);
    struct Fall {
        double bs, hs;
        int f;
        double AsT, AsB;
        const char *text;
    };
    // Small below 35 cm in both directions; large: nb = trunc((b′ + 0.01)/35), nh alike, n = 2·(nb + nh),
    // a = AsT/(n + 4) for f = 1, else AsT/(n + 2).
    const Fall faelle[] = {
        {34.99, 20.0, 1, 0.0, 8.0, "pro Ecke  2.0 cm²"},
        {34.99, 20.0, 2, 1.0, 8.0, "Gesamtquerschnitt  9.0 cm²"},
        {34.99, 20.0, 3, 2.0, 8.0, "oben, unten jeweils  5.0 cm²"},
        {34.99, 20.0, 4, 2.0, 8.0, "links, rechts jeweils  5.0 cm²"},
        {34.99, 20.0, 7, 2.0, 8.0, ""},
        {35.0, 20.0, 1, 4.0, 8.0, "pro Ecke  2.7 cm²+2*  0.7 cm²"},
        {70.0, 40.0, 1, 10.0, 8.0, "pro Ecke  3.0 cm²+6*  1.0 cm²"},
        {70.0, 40.0, 1, 0.0, 8.0, "pro Ecke  2.0 cm²"},
        {70.0, 20.0, 3, 4.0, 8.0, "oben, unten jeweils  6.0 cm²"},
        {70.0, 40.0, 3, 8.0, 8.0, "oben, unten jeweils  7.0 cm²+2*1*  1.0 cm²"},
        {20.0, 70.0, 4, 8.0, 8.0, "links, rechts jeweils  8.0 cm²"},
        {70.0, 20.0, 4, 6.0, 8.0, "links, rechts jeweils  5.0 cm²+2*2*  1.0 cm²"},
    };
    for (const Fall &f : faelle) {
        C1Stab::bemeNachlaufDef rec;
        s.Verlegetext(f.bs, f.hs, f.f, f.AsT, f.AsB, 0.0, 0.0, rec);
        EXPECT_EQ(rec.Text, f.text) << f.bs << " " << f.hs << " " << f.f;
        EXPECT_EQ(rec.AsOben, 0.0);
    }
    // One-axis: bottom and top with their shares of the torsion reinforcement.
    s.m_bNur1achsig = true;
    C1Stab::bemeNachlaufDef klein;
    s.Verlegetext(30.0, 20.0, 1, 2.0, 8.0, 5.0, 3.0, klein);
    EXPECT_EQ(klein.Text, "unten  6.0, oben  4.0 cm²");
    C1Stab::bemeNachlaufDef gross;
    s.Verlegetext(70.0, 40.0, 1, 10.0, 8.0, 5.0, 3.0, gross);
    // nb = 2, nh = 1, a = 1: bottom (nb + 1)·a + 5 = 8, top 6.
    EXPECT_EQ(gross.Text, "unten: 8.0 cm², oben: 6.0 cm²+2*1*  1.0 cm²");
    EXPECT_DOUBLE_EQ(gross.AsOben, 1.0 + 6.0);
    EXPECT_DOUBLE_EQ(gross.AsUnten, 1.0 + 8.0);
}

TEST(Nachlauf, TraegerAuflagerUndLasten) {
    // Middle support: a vertical spring of exactly 0.9 (no y support) and a rigid y support; a point load of 8 kN
    // 1 m into member 2, one of 0.005 kN, a node load at the middle support.
    Nachlauf r(dokument({4.0, 4.0},
                        gleichlast(1, 1, 10.0) +
                            "<last feld=\"2\" richtung=\"1\" art=\"3\" einwirkung=\"1\" qa=\"8.0\" la=\"1.0\"/>\n"
                            "<last feld=\"2\" richtung=\"1\" art=\"3\" einwirkung=\"1\" qa=\"0.005\" la=\"2.0\"/>\n"
                            "<last feld=\"2\" richtung=\"1\" art=\"5\" einwirkung=\"1\" qa=\"100.0\"/>\n"));
    r.lauf.input->cz[2] = 0.9;
    r.fuellen();
    C1Traeger &y = *r.stab->m_pTraegerY;
    C1Traeger &z = *r.stab->m_pTraegerZ;
    ASSERT_EQ(y.GetnFeld(), 1) << "|Cz| = 0.9 is no support of the y girder";
    EXPECT_NEAR(y.GetFeldLaenge(1), 8.0, 1e-12);
    EXPECT_EQ(z.GetnFeld(), 2) << "the support holds y";
    // The point load of member 2 sits 4 + 1 m into the y girder's only span; 0.005 kN and the node load are left
    // out.
    int anzahl = 0;
    for (int i = 1; i <= y.m_Lasten.GetMaxAnz(); ++i) {
        int lf = 0, feld = 0, art = 0;
        double c = 0.0, P = 0.0;
        std::string text;
        if (!y.m_Lasten.GetEinzelLast(i, lf, feld, c, P, text, art))
            continue;
        ++anzahl;
        EXPECT_EQ(feld, 1);
        EXPECT_NEAR(c, 5.0, 1e-9);
        EXPECT_NEAR(P, 8.0, 1e-9);
    }
    EXPECT_EQ(anzahl, 1);
}
