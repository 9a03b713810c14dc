// Girders, minimum support moment, redistribution and the design post-run on two equal spans L = 5 m, supports
// 24 cm wide, 30/60 (Iy = 540000 cm⁴, EI = 33000·10³ kN/m² · 0.0054 m⁴ = 178200 kNm²), g = 20, q = 10 kN/m:
// - support moments per load case (three-moment equation): −gL²/8 under g, −qL²/16 under q on one span;
// - minimum support moment 0.65·(1.35g + 1.5q)·(−L′²/12), L′ = L − 0.005·(24 + 24) = 4.76 m: −51.55 kNm;
// - redistributed moment with δ = 0.85: M0(x) + δ·(x/L)·M_B of the state (M0 the simple-beam moment).
#include "brix/base/C1StabInput.h"
#include "brix/base/Diagnose.h"
#include "platform/ResultCaches.h"
#include "statics/C1Traeger.h"
#include "tests/brix/model/StabRechnung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// A namespace of its own: the test programs compile their sources in batches.
namespace nachlauf_test {

using namespace modeltest;

namespace {

constexpr double L = 5.0;
constexpr double g = 20.0;
constexpr double q = 10.0;

// Designed with the German annex: its minimum reinforcement is fctm·W/(0.9·d·fyk).
std::string zweiFelder(const std::string &steu = "norm=\"EC2 NA (DE)\"") {
    return dokument({L, L}, gleichlast(1, 1, g) + gleichlast(2, 1, g) + gleichlast(1, 2, q) + gleichlast(2, 2, q), "",
                    "", steu);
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

// The redistributed moment about y at x summed here entry by entry: ξ·γ of each entry times its load case's moment.
// A load case that loads the span: the analysis' moment at the point and the line between the changes the factors
// of the span's two supports make to its end moments; any other: the line between its redistributed end moments.
// 0 outside the girder.
double frischUmgelagert(Nachlauf &r, double x, int komb, const std::string &s) {
    const C1Traeger &G = *r.stab->m_pTraegerY;
    const int i = G.FeldVon(x);
    int iStab = 0;
    double xs = 0.0;
    if (i < 1 || !r.zadi->Stabzug2Stab(1, x, iStab, xs))
        return 0.0;
    const C1Feld &F = G.GetFeld(i);
    const double ga = r.stab->UmlagerungsFaktor(1, i), gb = r.stab->UmlagerungsFaktor(1, i + 1);
    const double xl = x - G.GetXAnf(i), xi = xl / F.GetLaenge();
    const Kombination &k = *r.zadi->m_Komb.GetKombinationPtr(komb);
    double summe = 0.0;
    for (int j = 1; j <= k.Anz; ++j) {
        const size_t e = static_cast<size_t>(j);
        const int lf = k.Lf[e];
        const double fak = k.ksi[e] * (s[static_cast<size_t>(lf)] == '1' ? k.ga_o[e] : k.ga_u[e]);
        const C1Stab::FeldLastfall f = r.stab->FeldLastfallVon(1, i, lf);
        double w[12] = {};
        r.zadi->LastfallWerteAmStab(iStab, lf, xs, w);
        summe += fak * (f.mitLast ? w[10] + (ga - 1.0) * f.mbA * (1.0 - xi) + (gb - 1.0) * f.mbE * xi
                                  : F.MxOhneLast(f.mbA * ga, f.mbE * gb, xl));
    }
    return summe;
}

// The analysis holds its supports by stiff springs and keeps its member results in single precision: its moments
// meet the closed forms to a few parts in 1e5.
double toleranz(double M) {
    return 1e-4 * std::fabs(M);
}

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
    // An end span is held at the interior support only: its fixed-end moment is −w·L′²/8 (DIN 1045-1, 7.3.2 (3);
    // EN 1992-1-1, 5.3.2.2 (3)). The fill's placeholder load (0.01 kN/m on the first 0.1 m) adds a few 1e-6 kNm.
    EXPECT_NEAR(r.stab->MindestMoment(1, o, 1, zustand({1, 2, 3})), 0.65 * (1.35 * g + 1.5 * q) * (-Ls * Ls / 8), 1e-4);
    EXPECT_NEAR(r.stab->MindestMoment(1, o, 1, zustand({1, 2, 3})), -77.32, 0.005);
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

TEST(Nachlauf, MindestMomentAnJederStuetze) {
    // Spans 5, 4 and 5 m: each side of each interior support takes the clear span of its own span, L′ = L − 0.24 m,
    // held as it is: 0.65·w·(−L′²/12) in the middle span, fixed at both ends, 0.65·w·(−L′²/8) in an end span,
    // fixed at one; w = 1.35·g + 1.5·q; places off the girder, places inside a span whatever their flags and places
    // that are no support none. A place on a support belongs to the span before it.
    const std::string lasten = gleichlast(1, 1, g) + gleichlast(2, 1, g) + gleichlast(3, 1, g) + gleichlast(1, 2, q) +
                               gleichlast(2, 2, q) + gleichlast(3, 2, q);
    Nachlauf r(dokument({L, 4.0, L}, lasten));
    r.fuellen();
    ASSERT_EQ(r.zadi->m_Komb.m_Kombination[1].Art, 1);
    const double w = 1.35 * g + 1.5 * q;
    const auto hand = [w](double Lf, double teiler) { return 0.65 * w * (-(Lf - 0.24) * (Lf - 0.24) / teiler); };
    const struct {
        double x;
        double soll;
    } faelle[] = {{4.999, hand(L, 8)}, {5.001, hand(4.0, 12)}, {8.999, hand(4.0, 12)}, {9.001, hand(L, 8)},
                  {7.0, 0.0},          {5.0, hand(L, 8)},      {9.0, hand(4.0, 12)},   {-0.5, 0.0},
                  {14.5, 0.0}};
    const std::string s = zustand({1, 2, 3, 4});
    for (const auto &f : faelle) {
        Ort o;
        o.x = f.x;
        o.AuflMitte = true;
        EXPECT_NEAR(r.stab->MindestMoment(1, o, 1, s), f.soll, 1e-4) << f.x;
        EXPECT_EQ(r.stab->MindestMoment(1, o, r.zadi->m_Komb.mKombAnz + 1, s), 0.0) << f.x;
        o.AuflMitte = false;
        EXPECT_EQ(r.stab->MindestMoment(1, o, 1, s), 0.0) << f.x;
    }
    EXPECT_NEAR(hand(4.0, 12), -32.16, 0.005);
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
                toleranz(mB));
    EXPECT_NEAR(r.stab->UmlagerungsMoment(1, o, 1, zustand({1, 2, 3})), -111.44, 0.01);
    // At the elastic span maximum under q on span 1 only: 89.3 instead of 82.9.
    const double rA = 1.35 * g * 3 * L / 8 + 1.5 * q * 7 * L / 16;
    Ort f;
    f.x = rA / w;
    const double mB1 = -(1.35 * g + 1.5 * q / 2) * L * L / 8;
    const double soll = w * f.x * (L - f.x) / 2 + 0.85 * (f.x / L) * mB1;
    EXPECT_NEAR(r.stab->UmlagerungsMoment(1, f, 1, zustand({1, 2})), soll, toleranz(soll));
    EXPECT_NEAR(soll, 89.3, 0.05);
    EXPECT_NEAR(rA * rA / (2 * w), 82.9, 0.05);

    // The post-run keeps the larger span moment with uEingeschraenkt off.
    bool gefunden = false;
    for (const C1Stab::bemeNachlaufDef &n : r.stab->m_arrNachlauf) {
        if (std::fabs(n.x - rA / w) > L / 250 || n.MyU <= 0.0)
            continue;
        gefunden = true;
        EXPECT_NEAR(n.MyU, w * n.x * (L - n.x) / 2 + 0.85 * (n.x / L) * mB1, toleranz(mB1));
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

TEST(Nachlauf, UmlagerungsMomentMitSpeicherWieEinzeln) {
    // One store over a run of asks (a span searched place by place, states at one place): every answer is the one a
    // fresh store gives, bit for bit, whichever of place, combination and state text changed since the last ask.
    Nachlauf r(zweiFelder(), true, false, 15);
    r.fuellen();
    ASSERT_TRUE(r.stab->m_bUmgelagert);
    ASSERT_GE(r.zadi->m_Komb.mKombAnz, 2);
    struct Frage {
        double x;
        int komb;
        std::string state;
    };
    const std::string voll = zustand({1, 2, 3}), feld1 = zustand({1, 2}), feld2 = zustand({1, 3});
    const std::vector<Frage> fragen = {
        {4.999, 1, voll}, {4.999, 1, voll}, {4.999, 1, feld1}, {4.999, 1, feld1}, {4.999, 1, voll},
        {2.0, 1, voll},   {2.5, 1, voll},   {2.5, 1, feld1},   {2.5, 1, feld1},   {2.5, 1, feld2},
        {2.5, 2, feld2},  {2.5, 2, feld2},  {3.0, 2, feld2},   {3.0, 1, feld2},   {3.0, 1, feld2},
        {7.5, 1, feld2},  {7.5, 1, feld1},  {7.5, 1, feld1},   {7.6, 1, feld1},   {4.999, 1, voll},
    };
    C1Stab::UmlagerungsLastfaelle speicher;
    for (size_t i = 0; i < fragen.size(); ++i) {
        const Frage &f = fragen[i];
        Ort o;
        o.x = f.x;
        const double einzeln = r.stab->UmlagerungsMoment(1, o, f.komb, f.state);
        const double gemerkt = r.stab->UmlagerungsMoment(1, o, f.komb, f.state, speicher);
        EXPECT_EQ(std::bit_cast<uint64_t>(gemerkt), std::bit_cast<uint64_t>(einzeln)) << "ask " << i;
    }
    // The first ask's value by hand: M0(x) + 0.85·(x/L)·(−wL²/8), w = 1.35·g + 1.5·q.
    Ort o;
    o.x = 4.999;
    const double w = 1.35 * g + 1.5 * q;
    EXPECT_NEAR(r.stab->UmlagerungsMoment(1, o, 1, voll, speicher),
                w * o.x * (L - o.x) / 2 + 0.85 * (o.x / L) * (-w * L * L / 8), toleranz(w * L * L / 8));
}

TEST(Nachlauf, EingeschraenkteUmlagerungDecktDasUmgelagerteFeldmoment) {
    // g = 30, q = 5 kN/m on both spans, w = 1.35·30 + 1.5·5 = 48 kN/m, δ = 0.85. Full load: M_B = −wL²/8 = −150,
    // redistributed −127.5: A = wL/2 − 127.5/L = 94.5 kN, span moment 94.5·x − 24·x² (max 93.02 at x = 1.969).
    // Elastic envelope (q on span 1 only): A = 120 − (40.5·25/8 + 7.5·25/16)/5 = 92.34 kN, max 88.83. The
    // restricted redistribution keeps the span at least at the redistributed full-load moment.
    const std::string xml = dokument(
        {L, L}, gleichlast(1, 1, 30.0) + gleichlast(2, 1, 30.0) + gleichlast(1, 2, 5.0) + gleichlast(2, 2, 5.0), "", "",
        "norm=\"EC2 NA (DE)\"");
    Nachlauf e(xml, true, true, 15);
    e.fuellen();
    bool gefunden = false;
    for (const C1Stab::bemeNachlaufDef &n : e.stab->m_arrNachlauf) {
        if (std::fabs(n.x - 94.5 / 48.0) > L / 100)
            continue;
        gefunden = true;
        EXPECT_NEAR(n.My, 94.5 * n.x - 24.0 * n.x * n.x, 0.05) << n.x;
        EXPECT_GT(n.My, 92.34 * n.x - 24.0 * n.x * n.x + 4.0) << "above the elastic envelope";
    }
    EXPECT_TRUE(gefunden);
}

namespace {

// Three spans of 5.5 m, g = 20, q = 25 kN/m (w = 1.35·20 + 1.5·25 = 64.5 and 27 kN/m) and further loads. q on spans
// 1 + 2 gives (three-moment equation) 4·MB + MC = −L²/4·(64.5 + 64.5), MB + 4·MC = −L²/4·(64.5 + 27): MB = −214.02,
// MC = −119.49 kNm; with δ = 0.8 span 2 has VB = wL/2 + δ·(MC − MB)/L = 191.12 kN from the support B.
struct DreiFelder {
    static constexpr double l = 5.5, wq = 64.5, wg = 27.0;
    const double MB = (4.0 * (-l * l / 4 * (wq + wq)) - (-l * l / 4 * (wq + wg))) / 15.0;
    const double MC = (-l * l / 4 * (wq + wg) - MB) / 4.0;
    const double VB = wq * l / 2 + 0.8 * (MC - MB) / l;
    static std::string xml(const std::string &weitere = "") {
        return dokument({l, l, l},
                        gleichlast(1, 1, 20.0) + gleichlast(2, 1, 20.0) + gleichlast(3, 1, 20.0) +
                            gleichlast(1, 2, 25.0) + gleichlast(2, 2, 25.0) + gleichlast(3, 2, 25.0) + weitere,
                        "", "", "norm=\"EC2 NA (DE)\"");
    }
};

} // namespace

TEST(Nachlauf, EingeschraenkteUmlagerungHebtJedesFeldNebenDerUmgelagertenStuetze) {
    // Three spans of 5.5 m, g = 20, q = 25 kN/m, δ = 0.8, restricted. q on spans 1 + 2 gives the support moments
    // (three-moment equation, w = 1.35·20 + 1.5·25 = 64.5 and 27 kN/m): 4·MB + MC = −L²/4·(64.5 + 64.5),
    // MB + 4·MC = −L²/4·(64.5 + 27): MB = −214.02, MC = −119.49 kNm; redistributed −171.21 and −95.59 kNm. In
    // equilibrium with them span 2 has VB = wL/2 + (MC − MB)/L = 191.12 kN and its maximum
    // MB + VB²/(2w) = 111.96 kNm; elastic envelope (q on span 2 only): 105.5 kNm. Likewise span 1 under the same
    // combination: A = wL/2 + MB/L = 146.25 kN, max A²/(2w) = 165.81 kNm.
    // Unrestricted: the combinations of the span maxima (q on spans 1 + 3, q on span 2) give MB = MC =
    // −L²/4·91.5/5 = −138.40 kNm, a ratio of 0.647 to −214.02, so δ = 0.8 holds; q on span 2 alone then peaks at
    // 0.8·(−138.40) + wL²/8 = 133.18 kNm. Every code designs the span for it.
    const DreiFelder f;
    const double l = f.l, wq = f.wq, MB = f.MB, MC = f.MC, VB = f.VB;
    const double feld2 = 0.8 * MB + VB * VB / (2 * wq);
    EXPECT_NEAR(feld2, 111.95, 0.02);
    EXPECT_NEAR(0.8 * MC, -95.59, 0.005);
    const double frei2 = 0.8 * (-l * l / 4 * (f.wq + f.wg) / 5.0) + wq * l * l / 8;
    EXPECT_NEAR(frei2, 133.18, 0.005);
    // Designed about y only; the biaxial design of every code takes the free polygon, whose rows name the
    // governing state's moments.
    const struct {
        const char *norm;
        bool nur1achsig;
    } faelle[] = {{"EC2 NA (DE)", true}, {"DIN 1045-I", true}, {"SIA 262:2003", true}};
    for (const auto &fall : faelle) {
        for (const bool eingeschraenkt : {true, false}) {
            SCOPED_TRACE(testing::Message() << fall.norm << (fall.nur1achsig ? "" : ", both axes")
                                            << (eingeschraenkt ? ", restricted" : ", unrestricted"));
            std::string xml = DreiFelder::xml();
            xml.replace(xml.find("EC2 NA (DE)"), 11, fall.norm);
            Nachlauf e(xml, true, eingeschraenkt, 20);
            e.lauf.input->nur1achsig = fall.nur1achsig;
            // C50/60: x/d at B stays near 0.12, so the codes' ductility limits (0.64 + 0.8·x/d) allow δ = 0.8.
            e.lauf.input->m_Beton.fck = 50.0;
            e.fuellen();
            double max2 = 0.0, stuetzeB = 0.0;
            for (const C1Stab::bemeNachlaufDef &n : e.stab->m_arrNachlauf) {
                if (n.x > l && n.x < 2 * l)
                    max2 = std::max(max2, n.My);
                if (std::fabs(n.x - l) < 0.002)
                    stuetzeB = std::min(stuetzeB, n.My);
            }
            if (eingeschraenkt) {
                EXPECT_NEAR(stuetzeB, 0.8 * MB, 0.01 * 171.0) << "the redistributed support moment";
            }
            const double soll = eingeschraenkt ? feld2 : frei2;
            EXPECT_NEAR(max2, soll, 0.01 * soll) << "span 2 in equilibrium with the redistributed support moments";
        }
    }
}

TEST(Nachlauf, DieZeileNenntDasMomentIhrerBewehrung) {
    // Two spans of 5 m, g = 20, q = 30 kN/m, at x = 3.5 in span 1. Largest moment (q on span 1, w = 72 kN/m):
    // MB = −(27·25/8 + 45·25/16) = −154.69, A = 180 − 30.94 = 149.06 kN, M = 149.06·3.5 − 36·3.5² = 80.72 kNm.
    // Smallest (g alone with γ = 1.0, q on span 2): MB = −(20·25/8 + 45·25/16) = −132.81, A = 50 − 26.56 =
    // 23.44 kN, M = 23.44·3.5 − 10·3.5² = −40.47 kNm. The bottom steel is the larger: the row names its +80.72
    // and the top's −40.47 beside it.
    const std::string xml = dokument(
        {L, L}, gleichlast(1, 1, 20.0) + gleichlast(2, 1, 20.0) + gleichlast(1, 2, 30.0) + gleichlast(2, 2, 30.0), "",
        "", "norm=\"EC2 NA (DE)\"");
    Nachlauf r(xml);
    r.fuellen();
    const auto satz = std::find_if(r.stab->m_arrNachlauf.begin(), r.stab->m_arrNachlauf.end(),
                                   [](const C1Stab::bemeNachlaufDef &n) { return std::fabs(n.x - 3.5) < 1e-6; });
    ASSERT_NE(satz, r.stab->m_arrNachlauf.end());
    EXPECT_NEAR(satz->My, 80.72, 0.01 * 80.72) << satz->Text;
    EXPECT_NEAR(satz->MyGegen, -40.47, 0.01 * 40.47) << satz->Text;
}

TEST(Nachlauf, EinDruckstrebenwinkelUnterTorsion) {
    // 5 m span, g = 20 kN/m and a line torsion of 12 kNm/m, both permanent: one ultimate combination; German
    // annex, where the links' angle θ follows from the wall's combined shear. The box of the 30/60 section:
    // tef = max(A/u, 2·d1) = max(1800/180, 10) = 10 cm, Ak = 20·50 = 1000 cm², uk = 140 cm, fyd = 434.78 N/mm².
    // With the links' angle (cot θ) at every shear row: AsT = TEd·uk·cot θ/(2·Ak·fyd) (EN 1992-1-1, 6.3.2 (3)),
    // TRd,max = 2·ν·fcd·Ak·tef·sin θ·cos θ with ν = 0.7·0.75 = 0.525, fcd = 0.85·fck/1.5 (German annex,
    // 6.3.2 (4)), and the utilisation √((TEd/TRd,max)² + (VEd/VRd,max)²) of that one combination, with the shear
    // the row prints: at the support its own, at d from the face the lower one there.
    const std::string xml =
        dokument({L},
                 gleichlast(1, 1, 20.0) + "<last feld=\"1\" richtung=\"3\" art=\"1\" einwirkung=\"1\" "
                                          "qa=\"12.0\" qe=\"12.0\" la=\"0.0\" ll=\"-1.0\"/>\n",
                 "", "", "norm=\"EC2 NA (DE)\"");
    Nachlauf r(xml);
    r.fuellen();
    int geprueft = 0;
    for (const Ort &o : r.orte()) {
        const OrtBewehrung &b = o.Erg.Bewe;
        if (!(o.AuflMitte || o.AuflSchubRand) || !(b.SchubT13 > 0.0))
            continue;
        ++geprueft;
        const double T = std::fabs(b.SchnittgrSchubZ.Mx);
        const double cot = 1.0 / std::tan(b.SchubT14Z * M_PI / 180.0);
        const double fyd = 500.0 / 1.15;
        EXPECT_NEAR(b.AsT, T * 140.0 * cot * 1e3 / (2.0 * 1000.0 * fyd), 0.005 * b.AsT) << o.x;
        const double fcd = 0.85 * r.lauf.input->m_Beton.fck / 1.5;
        const double tRd = 2.0 * 0.525 * fcd * 1000.0 * 10.0 * cot / (1.0 + cot * cot) * 1e-3;
        EXPECT_NEAR(b.SchubT13, tRd, 0.005 * tRd) << o.x;
        EXPECT_NEAR(b.SchubAusnutzung, std::hypot(T / tRd, std::fabs(b.SchnittgrSchubZ.Qz) / b.VRdmaxZ), 0.01) << o.x;
    }
    // Torsion designs shear in z and in y: each has its shear sections, d of its own bars from the faces.
    EXPECT_EQ(geprueft, 6) << "the supports and the shear sections at d_z and d_y from their faces";
}

TEST(Nachlauf, ZulaessigeUmlagerungNachBezogenemMoment) {
    // uFaktor 0: μ = |M|·0.001/(b·h²·fck/γ) gives the program's own factor, ductility class 0: 0.85 up to μ = 0.23,
    // then 0.85 + (μ − 0.23)·15/7; other classes: 0.7 up to μ = 0.07, then 0.7 + (μ − 0.07)·30/23. The code's limit
    // for the section designed for M stands above it where it is larger: μ = 0.1 is μEd = 0.1·(60/55)²/0.85 = 0.14
    // about d = 55 cm with fcd = 0.85·fck/1.5, x/d about 0.2, 0.44 + 1.25·x/d = 0.69 below 0.739 (EN 1992-1-1,
    // 5.5 (4), recommended values); μ = 0.265 is μEd = 0.371 beyond the single reinforced section, x/d =
    // 3.5/(3.5 + 2.17) = 0.62, and 0.64 + 0.8·0.62 > 1 (German annex): no redistribution, where the program's own
    // factor would be 0.925. The largest whole reduction is written back to uFaktor.
    const struct {
        const char *norm;
        int dukt;
        double mu, delta;
        int uFaktor;
    } faelle[] = {
        {"EC2", 0, 0.1, 0.85, 15},
        {"EC2", 1, 0.1, 0.7 + 0.03 * 30.0 / 23.0, 26},
        {"EC2 NA (DE)", 0, 0.265, 1.0, 0},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.norm << ", class " << f.dukt << ", mu " << f.mu);
        Nachlauf r(zweiFelder(std::string("norm=\"") + f.norm + "\""), true, false, 0);
        r.lauf.input->m_StahlBiege.Dukt = f.dukt;
        r.fuellen();
        const double fck = 20.0; // the document's concrete C20/25
        const double M = f.mu * 0.30 * 0.60 * 0.60 * fck / 1.5 / 0.001;
        Ort *o = r.zadi->GetOrtPtr(1, 4.999);
        ASSERT_NE(o, nullptr);
        o->Erg.Bewe.SchnittgrBiege.My = -M;
        o->Erg.Bewe.SchnittgrBiege.N = 0.0;
        o->Erg.Bewe.SchnittgrBiege.KombNr = 1;
        r.lauf.input->uFaktor = 0;
        std::vector<double> dy, dz;
        r.stab->ZulUmlagerung(dy, dz);
        ASSERT_GE(dy.size(), 4u);
        EXPECT_NEAR(dy[2], f.delta, 1e-9);
        EXPECT_EQ(r.lauf.input->uFaktor, f.uFaktor) << "the largest whole reduction written back";
    }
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
            EXPECT_NEAR(s.MMy, -77.32, 0.005);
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

    // Through the post-run at the interior support (x = 4.999): the minimum moment MMy = −77.32 of the end span
    // replaces a smaller |My|. Just beyond 0.1 of it My becomes MMy and the location is designed again for it. The
    // location's own states (−131.12) are taken to need no steel; its state under g alone (−62.5 kNm) takes the
    // minimum moment too, so either way the location ends with the design of the minimum moment and prints it.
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
        o.Erg.Bewe = OrtBewehrung();
        r.stab->BemessungsNachlauf(o, 0);
        return std::make_pair(MM, r.stab->m_arrNachlauf.back());
    };
    const auto [MM1, innen] = nachlauf(0.1 - 1e-7);
    EXPECT_NEAR(MM1, -77.32, 0.005);
    EXPECT_EQ(innen.My, MM1);
    const auto [MM2, aussen] = nachlauf(0.1 + 1e-7);
    EXPECT_EQ(aussen.My, MM2) << "designed again for the minimum moment";
    // Steel of −77.32 kNm: between M/(d·fyd) = 3.233 and M/(0.9·d·fyd) = 3.593 cm² (d = 55 cm).
    for (const double as : {innen.AsBiege, aussen.AsBiege}) {
        EXPECT_GE(as, 3.233);
        EXPECT_LE(as, 3.593);
    }

    // With the location's own steel for −131.12 the second design for the smaller minimum moment keeps it, and the
    // row names the moment that steel is designed for.
    Ort o = *stuetze;
    const double vorher = o.Erg.Bewe.Aso;
    EXPECT_GT(vorher, 5.0);
    o.Erg.ZustandT.My = MM2 + 1.0;
    r.stab->BemessungsNachlauf(o, 0);
    EXPECT_NEAR(r.stab->m_arrNachlauf.back().My, -131.12, 0.01);
    EXPECT_NEAR(o.Erg.Bewe.Aso, vorher, 1e-9);
}

TEST(Nachlauf, SiaBemisstDasGedruckteMoment) {
    // SIA 262: the minimum moment −77.32 kNm that replaces the state's moment is designed, not printed beside the
    // steel of −131.12: As lies between M/(d·fsd) = 3.233 and M/(0.9·d·fsd) = 3.593 cm² (fsd = 434.8 MN/m²).
    Nachlauf r(zweiFelder("norm=\"SIA 262:2003\""));
    r.fuellen();
    const Ort *stuetze = r.zadi->GetOrtPtr(1, 4.999);
    ASSERT_NE(stuetze, nullptr);
    Ort o = *stuetze;
    const double MM = r.stab->MindestMoment(1, o, o.Erg.ZustandT.KombNr, o.Erg.ZustandT.KombStr);
    ASSERT_NEAR(MM, -77.32, 0.005);
    // The location's own states are taken to need no steel: what it gets is the design of the minimum moment.
    o.Erg.ZustandT.My = MM + 1.0;
    o.Erg.Bewe = OrtBewehrung();
    r.stab->BemessungsNachlauf(o, 0);
    const C1Stab::bemeNachlaufDef &s = r.stab->m_arrNachlauf.back();
    EXPECT_EQ(s.My, MM);
    const double fsd = 500.0 / 1.15;
    EXPECT_GE(s.AsBiege, 77.32 / (55.0 * fsd) * 1000.0);
    EXPECT_LE(s.AsBiege, 77.32 / (0.9 * 55.0 * fsd) * 1000.0);
}

TEST(Nachlauf, VorzeichenDesQuerschnittswinkels) {
    // One span L = 5 m, g = 20 kN/m vertical and 10 kN/m horizontal (both action 1, γ 1.35), section turned by ±10°:
    // load across the principal axis qz = g·cos α − h·sin α = 17.96 (+10°) and 21.43 kN/m (−10°);
    // My at mid-span 1.35·qz·L²/8 = 75.77 and 90.42 kNm.
    const std::string lasten = gleichlast(1, 1, 20.0) +
                               R"(<last feld="1" richtung="2" art="1" einwirkung="1" qa="10.0" la="0.0" ll="-1.0"/>)" +
                               "\n";
    for (const double alpha : {10.0, -10.0}) {
        SCOPED_TRACE(alpha);
        Rechnung r(dokument({L}, lasten, "", "", "norm=\"EC2 NA (DE)\"", "", alpha));
        EXPECT_EQ(r.lauf.input->m_Quer[1].al, alpha);
        r.fuellen();
        const double a = alpha * 3.14 / 180.0;
        const double qz = 20.0 * std::cos(a) - 10.0 * std::sin(a);
        EXPECT_NEAR(qz, alpha > 0.0 ? 17.96 : 21.43, 0.005);
        double myMax = 0.0;
        for (const Ort &o : r.orte())
            myMax = std::max(myMax, o.Erg.ZustandEMax.My);
        EXPECT_NEAR(myMax, 1.35 * qz * L * L / 8.0, 0.01 * 1.35 * qz * L * L / 8.0);
    }
}

TEST(Nachlauf, GleichesAswzGiltMitGroesseremQzDannMx) {
    // States (asw, Q, Mx) in their running order and the one that governs; equal asw means within 0.1 % of the
    // largest (is_equal_rel). Of equal links the larger |Q| wins before the larger |Mx|, of equal values the first.
    using W = C1Stab::SchubWahl;
    const struct {
        std::vector<W> states;
        size_t gilt;
    } faelle[] = {
        {{{5.0, 90.0, 0.0}, {5.0, 100.0, 0.0}}, 1},                     // equal links, larger |Q|: the later state
        {{{5.0, 90.0, 0.0}, {5.0, -100.0, 0.0}}, 1},                    // by magnitude
        {{{5.0, 90.0, 0.0}, {5.0, 80.0, 0.0}}, 0},                      // equal links, smaller |Q|
        {{{5.0, 90.0, 0.0}, {5.0, 90.0, 0.0}}, 0},                      // the same values: the first
        {{{5.0, 90.0, 1.0}, {5.0, -90.0, -2.0}}, 1},                    // equal |Q|, larger |Mx|
        {{{5.0, 90.0, 1.0}, {5.0, 80.0, -2.0}}, 0},                     // a larger |Q| goes before a larger |Mx|
        {{{5.0, 90.0, 0.0}, {5.004, 80.0, 0.0}, {5.0, 100.0, 0.0}}, 2}, // within 0.1 % of the largest links
        {{{4.996, 100.0, 0.0}, {5.0, 90.0, 0.0}}, 0},                   // within 0.1 % below as well
        {{{5.0, 90.0, 0.0}, {4.99, 100.0, 0.0}}, 0},                    // smaller beyond 0.1 %
        {{{5.0, 90.0, 0.0}, {5.01, 10.0, 0.0}}, 1},                     // larger
        // 5.0 lies within 0.1 % of 5.004 but not of 5.008, the largest: it does not take part.
        {{{5.0, 100.0, 0.0}, {5.004, 90.0, 0.0}, {5.008, 80.0, 0.0}}, 1},
        {{{0.0, 10.0, 0.0}}, 0},                 // a state with a force against none
        {{{0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}}, 2}, // no links and no forces: none governs
        {{}, 0},
    };
    for (const auto &f : faelle) {
        EXPECT_EQ(C1Stab::GoverningShearState(f.states), f.gilt) << f.states.size() << " states";
        // In any other order of the states the same one governs, unless an equal one now comes before it.
        std::vector<size_t> ordnung(f.states.size());
        std::iota(ordnung.begin(), ordnung.end(), size_t{0});
        while (std::next_permutation(ordnung.begin(), ordnung.end())) {
            std::vector<W> anders;
            for (const size_t i : ordnung)
                anders.push_back(f.states[i]);
            const size_t g = C1Stab::GoverningShearState(anders);
            if (f.gilt == f.states.size()) {
                EXPECT_EQ(g, anders.size());
                continue;
            }
            ASSERT_LT(g, anders.size());
            const W &a = anders[g], &e = f.states[f.gilt];
            EXPECT_TRUE(a.asw == e.asw && std::fabs(a.Q) == std::fabs(e.Q) && std::fabs(a.Mx) == std::fabs(e.Mx))
                << "order-dependent choice among " << f.states.size() << " states";
        }
    }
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
        {34.99, 20.0, 1, 0.0, 8.0, "pro Ecke 2.0 cm²"},
        {34.99, 20.0, 2, 1.0, 8.0, "Gesamtquerschnitt 9.0 cm²"},
        {34.99, 20.0, 3, 2.0, 8.0, "oben, unten jeweils 5.0 cm²"},
        {34.99, 20.0, 4, 2.0, 8.0, "links, rechts jeweils 5.0 cm²"},
        {34.99, 20.0, 7, 2.0, 8.0, ""},
        {35.0, 20.0, 1, 4.0, 8.0, "pro Ecke 2.7 cm²+2*0.7 cm²"},
        {70.0, 40.0, 1, 10.0, 8.0, "pro Ecke 3.0 cm²+6*1.0 cm²"},
        {70.0, 40.0, 1, 0.0, 8.0, "pro Ecke 2.0 cm²"},
        {70.0, 20.0, 3, 4.0, 8.0, "oben, unten jeweils 6.0 cm²"},
        {70.0, 40.0, 3, 8.0, 8.0, "oben, unten jeweils 7.0 cm²+2*1*1.0 cm²"},
        {20.0, 70.0, 4, 8.0, 8.0, "links, rechts jeweils 8.0 cm²"},
        {70.0, 20.0, 4, 6.0, 8.0, "links, rechts jeweils 5.0 cm²+2*2*1.0 cm²"},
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
    EXPECT_EQ(klein.Text, "unten: 6.0 cm², oben: 4.0 cm²") << "one format for every section";
    // A two-digit area follows its word with one blank like any other, the bars' count and area stand together.
    C1Stab::bemeNachlaufDef zweistellig;
    s.Verlegetext(30.0, 20.0, 1, 2.0, 8.0, 11.0, 3.0, zweistellig);
    EXPECT_EQ(zweistellig.Text, "unten: 12.0 cm², oben: 4.0 cm²");
    C1Stab::bemeNachlaufDef gross;
    s.Verlegetext(70.0, 40.0, 1, 10.0, 8.0, 5.0, 3.0, gross);
    // nb = 2, nh = 1, n = 6, a = 10/(n + 4) = 1: bottom with both corners (nb + 2)·a + 5 = 9, top 7, sides 2·1·a:
    // 9 + 7 + 2 = 18 = AsT + Asu + Aso.
    EXPECT_EQ(gross.Text, "unten: 9.0 cm², oben: 7.0 cm²+2*1*1.0 cm²");
    EXPECT_DOUBLE_EQ(gross.AsOben, 1.0 + 7.0);
    EXPECT_DOUBLE_EQ(gross.AsUnten, 1.0 + 9.0);
}

TEST(Nachlauf, VerlegetextEinachsigVerteiltAlleTorsionsbewehrung) {
    // bottom + top + 2·nh·a = AsT + Asu + Aso for every form code and size: 20/50 (nb 0, nh 1) with 14.95 cm²
    // torsion reinforcement, 70/40, 105/105.
    C1Stab s(nullptr, nullptr, nullptr);
    s.m_bNur1achsig = true;
    const struct { double bs, hs; } groessen[] = {{20.0, 50.0}, {70.0, 40.0}, {105.0, 105.0}, {20.0, 20.0}};
    for (const auto &g : groessen)
        for (int f = 0; f <= 4; ++f) {
            C1Stab::bemeNachlaufDef rec;
            s.Verlegetext(g.bs, g.hs, f, 14.95, 4.37, 4.0, 0.37, rec);
            EXPECT_NEAR(rec.AsOben + rec.AsUnten, 14.95 + 4.37, 1e-9) << g.bs << " " << g.hs << " " << f;
        }
}

// About z the sides take the place of bottom and top: the 40/70 section about z places what the 70/40 one places
// about y (nb = 1, nh = 2, n = 6, a = 10/(n + 4) = 1: the sides (nh + 2)·a + 5 = 9 and 7, top and bottom 2·1·a).
// About both axes every face is named; bottom and top take the corners, the sides their bars between them.
TEST(Nachlauf, VerlegetextEinachsigNenntDieFlaechenJederRichtung) {
    C1Stab s(nullptr, nullptr, nullptr);
    s.m_bNur1achsig = true;
    C1Stab::bemeNachlaufDef klein, gross, beide, beideGross;
    s.Verlegetext(30.0, 20.0, 1, 2.0, 8.0, 0.0, 0.0, klein, 5.0, 3.0, 2);
    EXPECT_EQ(klein.Text, "links: 6.0 cm², rechts: 4.0 cm²");
    s.Verlegetext(40.0, 70.0, 1, 10.0, 8.0, 0.0, 0.0, gross, 5.0, 3.0, 2);
    EXPECT_EQ(gross.Text, "links: 9.0 cm², rechts: 7.0 cm²+2*1*1.0 cm²");
    EXPECT_DOUBLE_EQ(gross.AsLinks, 1.0 + 9.0);
    EXPECT_DOUBLE_EQ(gross.AsRechts, 1.0 + 7.0);
    s.Verlegetext(30.0, 20.0, 1, 4.0, 8.0, 5.0, 3.0, beide, 2.0, 1.0, 3);
    EXPECT_EQ(beide.Text, "unten: 6.0 cm², oben: 4.0 cm², links: 3.0 cm², rechts: 2.0 cm²");
    s.Verlegetext(70.0, 40.0, 1, 10.0, 8.0, 5.0, 3.0, beideGross, 2.0, 1.0, 3);
    EXPECT_EQ(beideGross.Text, "unten: 9.0 cm², oben: 7.0 cm², links: 3.0 cm², rechts: 2.0 cm²");
    // Every face together holds all of AsT and the faces' steel, for every form code and size.
    const struct { double bs, hs; } groessen[] = {{20.0, 50.0}, {70.0, 40.0}, {105.0, 105.0}, {20.0, 20.0}};
    for (const int achsen : {2, 3})
        for (const auto &g : groessen)
            for (int f = 0; f <= 4; ++f) {
                C1Stab::bemeNachlaufDef rec;
                s.Verlegetext(g.bs, g.hs, f, 14.95, 4.37, 4.0, 0.37, rec, 2.5, 0.5, achsen);
                const double faces = achsen == 3 ? 4.0 + 0.37 + 2.5 + 0.5 : 2.5 + 0.5;
                EXPECT_NEAR(rec.AsOben + rec.AsUnten + rec.AsLinks + rec.AsRechts, 14.95 + faces, 1e-9)
                    << achsen << " " << g.bs << " " << g.hs << " " << f;
            }
}

TEST(Nachlauf, VerlegetextOhneZahlOderUebergrossBleibtEndlich) {
    // A cover that is not a number, or a section beyond any beam, must not reach an int conversion.
    C1Stab s(nullptr, nullptr, nullptr);
    for (bool einachsig : {false, true}) {
        s.m_bNur1achsig = einachsig;
        for (double l : {std::nan(""), 1e300, -1e300, -std::numeric_limits<double>::infinity(),
                         std::numeric_limits<double>::infinity()})
            for (int f = 1; f <= 4; ++f) {
                C1Stab::bemeNachlaufDef rec;
                s.Verlegetext(l, l, f, 4.0, 8.0, 5.0, 3.0, rec);
                s.Verlegetext(l, 50.0, f, 4.0, 8.0, 5.0, 3.0, rec);
                s.Verlegetext(50.0, l, f, 4.0, 8.0, 5.0, 3.0, rec);
            }
    }
}

TEST(Nachlauf, MindestbewehrungAufJederGezogenenSeite) {
    // 30/60, d1 = d2 = 5: As,min = fctm·Wy/(0.9·d·fyk) = 2.9·18000/(0.9·55·500) = 2.109 cm² on every face that is
    // in tension under some combination. The location near the end support gets an envelope −24.33 … +19.26 kNm
    // (as in a beam whose next span is loaded alone): both faces are in tension.
    const double asMin = 2.9 * 18000.0 / (0.9 * 55.0 * 500.0);
    Nachlauf r(zweiFelder());
    r.fuellen();
    const std::vector<Ort> orte = r.orte();
    const auto rand = std::find_if(orte.begin(), orte.end(), [](const Ort &o) { return o.x > 0.3 && o.x < 1.5; });
    ASSERT_NE(rand, orte.end());
    Ort o = *rand;
    o.Erg.ZustandEMax.My = 19.26;
    o.Erg.ZustandEMin.My = -24.33;
    o.Erg.Bewe.AsGes = o.Erg.Bewe.AsBiegeY + o.Erg.Bewe.AsBiegeZ; // as the design left it, before the post-run
    r.stab->BemessungsNachlauf(o, 0);
    const C1Stab::bemeNachlaufDef &s = r.stab->m_arrNachlauf.back();
    EXPECT_NEAR(s.AsMin, asMin, 1e-6);
    EXPECT_GE(s.AsUnten, asMin - 1e-9) << s.Text;
    EXPECT_NEAR(s.AsOben, asMin, 1e-6) << s.Text;
    EXPECT_NEAR(s.AsGes, s.AsUnten + s.AsOben, 1e-9) << "As ges is what the text places";

    // Biaxial design: the bars lie at the four corners, each face holds half the total, so the total is at least
    // 2·As,min = 4.22 cm² (pro Ecke 1.05 cm²).
    Nachlauf z(zweiFelder());
    z.lauf.input->nur1achsig = false;
    z.fuellen();
    const Ort *feld = z.zadi->GetOrtPtr(1, rand->x);
    ASSERT_NE(feld, nullptr);
    Ort oz = *feld;
    oz.Erg.ZustandEMax.My = 19.26;
    oz.Erg.ZustandEMin.My = -24.33;
    z.stab->BemessungsNachlauf(oz, 0);
    const C1Stab::bemeNachlaufDef &sz = z.stab->m_arrNachlauf.back();
    EXPECT_NEAR(sz.AsMin, asMin, 1e-6);
    EXPECT_GE(sz.AsGes - sz.AsT, 2.0 * asMin - 1e-9) << sz.Text;
}

TEST(Nachlauf, MindestbewehrungAmFreienKragarmendeOben) {
    // Span 4 m and a cantilever of 2 m: at its free end no face is in tension, but the cantilever hogs over its
    // length: the minimum steel As,min = 2.9·18000/(0.9·55·500) = 2.109 cm² lies on top, none at the bottom.
    const double asMin = 2.9 * 18000.0 / (0.9 * 55.0 * 500.0);
    Nachlauf r(dokument({4.0, 2.0}, gleichlast(1, 1, 10.0) + gleichlast(2, 1, 10.0), "", "", "norm=\"EC2 NA (DE)\""));
    r.lauf.input->cy[3] = r.lauf.input->cz[3] = r.lauf.input->cmx[3] = 0.0;
    r.fuellen();
    bool gefunden = false;
    for (const C1Stab::bemeNachlaufDef &n : r.stab->m_arrNachlauf) {
        if (n.x < 5.99)
            continue;
        gefunden = true;
        EXPECT_NEAR(n.AsOben, asMin, 1e-6) << n.x << " " << n.Text;
        EXPECT_NEAR(n.AsUnten, 0.0, 1e-9) << n.x << " " << n.Text;
    }
    EXPECT_TRUE(gefunden);
}

TEST(Nachlauf, MindestbewehrungNachAnhang) {
    // EN 1992-1-1, 9.2.1.1 (1) with the recommended values, the French and the UK annex:
    // As,min = 0.26·fctm/fyk·bt·d = 0.26·2.9/500·30·55 = 2.488 cm² (≥ 0.0013·30·55 = 2.145); German annex 2.109.
    // Minimum links where the concrete carries the shear (V ≈ 62 kN < VRd,c), with the document's concrete fck 20
    // (C20/25): ρw,min·bw = 0.08·√20/500·30·100 = 2.147 cm²/m (EN 1992-1-1, 9.2.2 (5)), German annex
    // 0.16·fctm/fyk·bw with the material's own fctm 2.9 (as the bending minimum): 0.16·2.9/500·3000 = 2.784,
    // not 0.16·0.30·20^⅔/500·3000 = 2.122 from fck.
    const struct {
        const char *norm;
        double asMin, aswMin;
    } faelle[] = {{"EC2", 2.488, 2.147},
                  {"EC2 NA (F)", 2.488, 2.147},
                  {"EC2 NA (GB)", 2.488, 2.147},
                  {"EC2 NA (DE)", 2.109, 2.784}};
    for (const auto &f : faelle) {
        Nachlauf r(zweiFelder("norm=\"" + std::string(f.norm) + "\""));
        r.fuellen();
        const std::vector<Ort> orte = r.orte();
        const auto rand = std::find_if(orte.begin(), orte.end(), [](const Ort &o) { return o.x > 0.3 && o.x < 1.5; });
        ASSERT_NE(rand, orte.end());
        Ort o = *rand;
        r.stab->BemessungsNachlauf(o, 0);
        EXPECT_NEAR(r.stab->m_arrNachlauf.back().AsMin, f.asMin, 0.001) << f.norm;
        EXPECT_NEAR(o.Erg.Bewe.aswz, f.aswMin, 0.005) << f.norm << " x = " << o.x;
    }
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

// The biaxial design of the three spans of 5.5 m above with δ = 0.8 (bars in the four corners, d1 = d2 = dl = dr =
// 5 cm, fck 50 so that x/d at B stays near 0.12 and the ductility limit 0.64 + 0.8·x/d allows δ = 0.8). A horizontal
// load of 40 kN/m on span 1 belongs to the variable action of span 1, so the combinations with q on span 1 carry Mz
// into span 2: 1.5·40 = 60 kN/m on span 1 of three equal spans gives MBz = −60·L²/15 = −121.0 and MCz = 60·L²/60
// = 30.25 kNm, linear across span 2 (a hogging Mz prints positive). Steel of My alone: the two bottom corners carry M =
// 0.8x·b·fcd·(d − 0.4x), fcd = 0.85·50/1.5, d = 55 cm, b = 30 cm, fyd = 500/1.15; As = 2·0.8x·b·fcd/fyd.
TEST(Nachlauf, ZweiachsigeUmlagerungBemisstDenZustandDerUmlagerndenKombination) {
    const DreiFelder drei;
    const double l = drei.l, wq = drei.wq, wg = drei.wg, MB = drei.MB, VB = drei.VB;
    // q on spans 1 + 2, redistributed by 0.8; span 2 from B.
    const auto my12 = [&](double xl) { return 0.8 * MB + VB * xl - wq * xl * xl / 2; };
    const auto mz12 = [&](double xl) { return -(-121.0 + (30.25 + 121.0) * xl / l); };
    const double xl = VB / wq; // its peak, 111.95 kNm at x = 8.463; q on spans 2 + 3 peaks at the mirror x = 8.037
    EXPECT_NEAR(my12(xl), 111.95, 0.005);
    EXPECT_NEAR(mz12(xl), 39.51, 0.005);
    EXPECT_NEAR(my12(l - xl), 106.09, 0.005);
    EXPECT_NEAR(mz12(l - xl), 51.24, 0.005);
    // Unrestricted: the span maxima's combinations give MB = MC = −L²/4·91.5/5 = −138.40 (q on spans 1 + 3 and q on
    // span 2 alike), a ratio of 0.647 to −214.02, so δ = 0.8 holds; q on span 2 alone at x = 8.037:
    // 0.8·(−138.40) + w·xl·(L − xl)/2 = 131.71 kNm without Mz.
    const double mg2 = 0.8 * (-l * l / 4 * (wq + wg) / 5.0) + wq * (l - xl) * xl / 2;
    EXPECT_NEAR(mg2, 131.71, 0.005);
    const auto stahl = [](double M) {
        const double fcd = 0.85 * 50.0 / 1.5, b = 0.30, d = 0.55, fyd = 500.0 / 1.15;
        const double p = 0.8 * b * fcd * d, a = 0.32 * b * fcd;
        const double x = (p - std::sqrt(p * p - 4 * a * M * 1e-3)) / (2 * a);
        return 2.0 * 0.8 * x * b * fcd / fyd * 1e4;
    };
    EXPECT_NEAR(stahl(my12(xl)), 9.58, 0.005);
    EXPECT_NEAR(stahl(mg2), 11.31, 0.005);

    const struct {
        bool eingeschraenkt;
        double x, My, Mz, AsMin; // AsMin: the steel is above this
        double As;               // hand value of the steel, 0 when My and Mz act together
    } faelle[] = {
        // Restricted, the peak of q on spans 1 + 2: its My with its own Mz; the elastic governing state (q on span
        // 2 alone) has no Mz.
        {true, l + xl, my12(xl), mz12(xl), stahl(my12(xl)) + 0.3, 0.0},
        // Restricted at the mirror point: q on spans 1 + 2 with its Mz needs more steel than q on spans 2 + 3
        // (111.95 kNm alone); the printed My is that combination's own, not the other one's.
        {true, 2 * l - xl, my12(l - xl), mz12(l - xl), stahl(my12(xl)), 0.0},
        // Unrestricted: the span maximum's combination (q on span 2) governs over the elastic state with Mz.
        {false, 2 * l - xl, mg2, 0.0, 0.0, stahl(mg2)},
    };
    for (const bool eingeschraenkt : {true, false}) {
        std::string xml =
            DreiFelder::xml(R"(<last feld="1" richtung="2" art="1" einwirkung="2" qa="40.0" la="0.0" ll="-1.0"/>)"
                            "\n");
        xml.replace(xml.find("d2=\"5.0\""), 8, "d2=\"5.0\" dl=\"5.0\" dr=\"5.0\"");
        Nachlauf e(xml, true, eingeschraenkt, 20);
        e.lauf.input->nur1achsig = false;
        e.lauf.input->m_Beton.fck = 50.0;
        e.fuellen();
        for (const auto &f : faelle) {
            if (f.eingeschraenkt != eingeschraenkt)
                continue;
            SCOPED_TRACE(testing::Message() << "eingeschraenkt " << eingeschraenkt << ", x = " << f.x);
            const auto satz =
                std::min_element(e.stab->m_arrNachlauf.begin(), e.stab->m_arrNachlauf.end(),
                                 [&f](const C1Stab::bemeNachlaufDef &u, const C1Stab::bemeNachlaufDef &v) {
                                     return std::fabs(u.x - f.x) < std::fabs(v.x - f.x);
                                 });
            ASSERT_NE(satz, e.stab->m_arrNachlauf.end());
            ASSERT_NEAR(satz->x, f.x, 0.002);
            EXPECT_NEAR(satz->My, f.My, 0.01 * f.My);
            EXPECT_NEAR(satz->Mz, f.Mz, std::max(0.01, 0.01 * f.Mz));
            EXPECT_GT(satz->AsBiege, f.AsMin);
            if (f.eingeschraenkt) {
                EXPECT_NEAR(satz->MyU, my12(xl), 0.01 * my12(xl)) << "My umgelagert: the larger of the two peaks";
            }
            if (f.As > 0.0) {
                EXPECT_NEAR(satz->AsBiege, f.As, 0.01 * f.As);
            }
            if (!f.eingeschraenkt) {
                // The record's redistributed moment of the largest My's combination is that combination's own
                // (q on span 2); z takes no part in the redistribution, so its moments are none.
                EXPECT_NEAR(satz->MuyMax, mg2, 0.01 * mg2);
                EXPECT_EQ(satz->MuzMax, 0.0);
                EXPECT_EQ(satz->MuzMin, 0.0);
            }
        }
    }
}

TEST(Nachlauf, SchubEingabenUnterscheidenJedesFeld) {
    // Each input a shear design of the post-run reads and that varies between the states of one location: a
    // change of any one of them, by the smallest step, gives another key; the same inputs give the same key.
    OrtErgebnis W;
    W.ZustandT = {.My = 10.0, .Qz = 20.0, .Mz = 3.0, .Qy = 4.0, .N = -5.0, .Mx = 6.0, .KombNr = 2, .KombStr = "10"};
    W.ZustandA = {.My = 7.0, .Qz = 8.0, .Mz = 9.0, .Qy = 1.5, .N = 2.5, .Mx = 3.5, .KombNr = 3, .KombStr = "01"};
    W.Bewe.smaxl = 30.0;
    W.Bewe.SchubT8 = 25.0;
    W.Bewe.Versatz = 0.4;
    W.bSchubZ = 0; // a design in y alone, which reads every field below
    const double anders[2] = {18.0, 2.0};
    const auto schluessel = [](const OrtErgebnis &w, const double(&a)[2], double p, int stufe) {
        return C1Stab::SchubEingaben(w, a, p, stufe);
    };
    const C1Stab::SchubSchluessel basis = schluessel(W, anders, 45.0, 0);
    EXPECT_EQ(basis, schluessel(W, anders, 45.0, 0));
    const auto naechste = [](double &v) { v = std::nextafter(v, 1e300); };
    const std::function<void(OrtErgebnis &, double(&)[2], double &, int &)> aenderungen[] = {
        [&](OrtErgebnis &w, auto &, auto &, auto &) { naechste(w.ZustandT.My); },
        [&](OrtErgebnis &w, auto &, auto &, auto &) { naechste(w.ZustandT.Qz); },
        [&](OrtErgebnis &w, auto &, auto &, auto &) { naechste(w.ZustandT.Mz); },
        [&](OrtErgebnis &w, auto &, auto &, auto &) { naechste(w.ZustandT.Qy); },
        [&](OrtErgebnis &w, auto &, auto &, auto &) { naechste(w.ZustandT.N); },
        [&](OrtErgebnis &w, auto &, auto &, auto &) { naechste(w.ZustandT.Mx); },
        [&](OrtErgebnis &w, auto &, auto &, auto &) { naechste(w.ZustandA.My); },
        [&](OrtErgebnis &w, auto &, auto &, auto &) { naechste(w.ZustandA.Qz); },
        [&](OrtErgebnis &w, auto &, auto &, auto &) { naechste(w.ZustandA.Mz); },
        [&](OrtErgebnis &w, auto &, auto &, auto &) { naechste(w.ZustandA.Qy); },
        [&](OrtErgebnis &w, auto &, auto &, auto &) { naechste(w.ZustandA.N); },
        [&](OrtErgebnis &w, auto &, auto &, auto &) { naechste(w.ZustandA.Mx); },
        [&](OrtErgebnis &w, auto &, auto &, auto &) { naechste(w.Bewe.smaxl); },
        [&](OrtErgebnis &w, auto &, auto &, auto &) { naechste(w.Bewe.SchubT8); },
        [&](OrtErgebnis &w, auto &, auto &, auto &) { naechste(w.Bewe.Versatz); },
        [&](OrtErgebnis &, auto &a, auto &, auto &) { naechste(a[0]); },
        [&](OrtErgebnis &, auto &a, auto &, auto &) { naechste(a[1]); },
        [&](OrtErgebnis &, auto &, auto &p, auto &) { naechste(p); },
        [&](OrtErgebnis &, auto &, auto &, auto &s) { s = 1; },
    };
    // The hash tells each of these keys from the first one, and their low bits (which pick the slot of the
    // location's table) scatter: keys that differ in one last bit do not crowd into a few slots.
    const C1Stab::SchubSchluesselHash hash;
    std::set<size_t> plaetze = {hash(basis) & 63};
    for (size_t i = 0; i < std::size(aenderungen); ++i) {
        OrtErgebnis w = W;
        double a[2] = {anders[0], anders[1]};
        double p = 45.0;
        int stufe = 0;
        aenderungen[i](w, a, p, stufe);
        const C1Stab::SchubSchluessel k = schluessel(w, a, p, stufe);
        EXPECT_NE(k, basis) << "change " << i;
        EXPECT_NE(hash(k), hash(basis)) << "change " << i;
        plaetze.insert(hash(k) & 63);
    }
    EXPECT_GE(plaetze.size(), 12u) << "20 keys in 64 slots";
    // Bit for bit: −0 is not 0.
    const double null[2] = {0.0, 0.0}, minusNull[2] = {0.0, -0.0};
    EXPECT_NE(schluessel(W, null, 45.0, 0), schluessel(W, minusNull, 45.0, 0));
}

TEST(Nachlauf, SchubEingabenOhneWasDieBemessungInZSelbstSchreibt) {
    // The design in y alone carries smaxl, SchubT8 and Versatz of W's design block on: they are inputs. With a
    // design in z, it writes them before the design in y reads them: they are no input, the rest still are.
    OrtErgebnis W;
    W.ZustandT = {.My = 10.0, .Qz = 20.0, .Mz = 3.0, .Qy = 4.0, .N = -5.0, .Mx = 6.0, .KombNr = 2, .KombStr = "10"};
    W.Bewe.smaxl = 30.0;
    W.Bewe.SchubT8 = 25.0;
    W.Bewe.Versatz = 0.4;
    const double anders[2] = {18.0, 2.0};
    const auto anders3 = [](OrtErgebnis w) {
        w.Bewe.smaxl = 12.0;
        w.Bewe.SchubT8 = 0.0;
        w.Bewe.Versatz = -1.0;
        return w;
    };
    struct Fall {
        int z, y;
        bool eingabe;
    };
    for (const Fall f : {Fall{0, 1, true}, Fall{0, 0, true}, Fall{1, 1, false}, Fall{1, 0, false}}) {
        W.bSchubZ = f.z;
        W.bSchubY = f.y;
        const C1Stab::SchubSchluessel k = C1Stab::SchubEingaben(W, anders, 45.0, 0);
        EXPECT_EQ(k != C1Stab::SchubEingaben(anders3(W), anders, 45.0, 0), f.eingabe) << f.z << f.y;
        OrtErgebnis w = W;
        w.ZustandT.Qz = 21.0;
        EXPECT_NE(k, C1Stab::SchubEingaben(w, anders, 45.0, 0)) << f.z << f.y;
    }
}

TEST(Nachlauf, SchubUndTorsionMitGemerktenEntwuerfenWieOhne) {
    // Two spans under g and q in z, a lateral wind load in y and a line torsion on span 1: every location's shear
    // and torsion steel, governing force sets, messages and records are the same, bit for bit, whether equal
    // inputs are designed once or every state is designed.
    const auto lauf = [](bool merken) {
        plat::SetResultCachesEnabled(merken);
        std::string xml = seitlicheLast({L, L}, 2, 6.0, "EC2 NA (DE)");
        xml.replace(xml.find("<last "), 0,
                    "<last feld=\"1\" richtung=\"3\" art=\"1\" einwirkung=\"2\" qa=\"8.0\" qe=\"8.0\" la=\"0.0\" "
                    "ll=\"-1.0\"/>\n");
        auto r = std::make_unique<Nachlauf>(xml, true);
        r->fuellen();
        plat::SetResultCachesEnabled(true);
        return r;
    };
    const auto mit = lauf(true);
    const auto ohne = lauf(false);
    const std::vector<Ort> a = mit->orte(), b = ohne->orte();
    ASSERT_EQ(a.size(), b.size());
    const auto gleich = [](double u, double v) { return std::bit_cast<uint64_t>(u) == std::bit_cast<uint64_t>(v); };
    const auto zustandGleich = [&](const OrtZustand &u, const OrtZustand &v) {
        return gleich(u.Qz, v.Qz) && gleich(u.Qy, v.Qy) && gleich(u.Mx, v.Mx) && u.KombNr == v.KombNr &&
               u.KombStr == v.KombStr;
    };
    int mitTorsion = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const OrtBewehrung &u = a[i].Erg.Bewe, &v = b[i].Erg.Bewe;
        mitTorsion += u.AsT > 0.0;
        for (double OrtBewehrung::*f :
             {&OrtBewehrung::aswz, &OrtBewehrung::aswy, &OrtBewehrung::AsT, &OrtBewehrung::SchubAusnutzung,
              &OrtBewehrung::SchubT13, &OrtBewehrung::smaxl, &OrtBewehrung::SchubT8, &OrtBewehrung::Versatz,
              &OrtBewehrung::VRdmaxZ, &OrtBewehrung::VRdmaxY, &OrtBewehrung::Druckstrebenwinkel, &OrtBewehrung::AsGes})
            EXPECT_TRUE(gleich(u.*f, v.*f)) << a[i].x;
        EXPECT_TRUE(zustandGleich(u.SchnittgrSchubZ, v.SchnittgrSchubZ)) << a[i].x;
        EXPECT_TRUE(zustandGleich(u.SchnittgrSchubY, v.SchnittgrSchubY)) << a[i].x;
        EXPECT_TRUE(zustandGleich(u.SchnittgrTorsion, v.SchnittgrTorsion)) << a[i].x;
        EXPECT_EQ(u.iMeldSchub, v.iMeldSchub) << a[i].x;
        EXPECT_EQ(u.sMeldSchub, v.sMeldSchub) << a[i].x;
    }
    EXPECT_GT(mitTorsion, 0);
    ASSERT_EQ(mit->stab->m_arrNachlauf.size(), ohne->stab->m_arrNachlauf.size());
    for (size_t i = 0; i < mit->stab->m_arrNachlauf.size(); ++i) {
        const C1Stab::bemeNachlaufDef &u = mit->stab->m_arrNachlauf[i], &v = ohne->stab->m_arrNachlauf[i];
        EXPECT_TRUE(gleich(u.AsT, v.AsT) && gleich(u.AsGes, v.AsGes) && u.Text == v.Text) << u.x;
    }
}

TEST(Nachlauf, SchubSaetzeTragenDenZustandstextIhrerKombination) {
    // The force sets of the shear and torsion results name the combination and the state text of the location's
    // basic set they came from, also where the post-run's designs carried a stand-in for the text.
    std::string xml = seitlicheLast({L, L}, 2, 6.0, "EC2 NA (DE)");
    xml.replace(xml.find("<last "), 0,
                "<last feld=\"1\" richtung=\"3\" art=\"1\" einwirkung=\"2\" qa=\"8.0\" qe=\"8.0\" la=\"0.0\" "
                "ll=\"-1.0\"/>\n");
    Nachlauf r(xml, true);
    r.fuellen();
    int gesehen = 0;
    for (const Ort &o : r.orte()) {
        const OrtErgebnis &e = o.Erg;
        for (const OrtZustand *z : {&e.Bewe.SchnittgrSchubZ, &e.Bewe.SchnittgrSchubY, &e.Bewe.SchnittgrTorsion}) {
            if (z->KombNr == 0)
                continue;
            gesehen += !e.ZustandT.KombStr.empty();
            ASSERT_EQ(z->KombNr, e.ZustandT.KombNr) << o.x;
            EXPECT_EQ(z->KombStr, e.ZustandT.KombStr) << o.x;
        }
    }
    EXPECT_GT(gesehen, 0);
}

TEST(Nachlauf, UmlagerungsMomentWieFrischGerechnet) {
    // Every answer equals, bit for bit, the sum over the combination's entries of ξ·γ times the span moment of the
    // load case between its redistributed end moments, computed here from the span's own values: at places of both
    // spans (each span carries load cases without load on it), for every combination and state text, from a fresh
    // store and from one store kept over all asks.
    Nachlauf r(zweiFelder(), true, false, 15);
    r.fuellen();
    ASSERT_TRUE(r.stab->m_bUmgelagert);
    const auto frisch = [&r](double x, int komb, const std::string &s) { return frischUmgelagert(r, x, komb, s); };
    const std::string texte[] = {zustand({1, 2, 3}), zustand({1, 2}), zustand({1, 3}), zustand({2})};
    const int nKomb = std::min(r.zadi->m_Komb.mKombAnz, 4);
    ASSERT_GE(nKomb, 2);
    C1Stab::UmlagerungsLastfaelle speicher;
    int gefragt = 0;
    for (double x : {0.3, 1.0, 2.5, 2.5, 4.2, 4.999, 5.3, 6.0, 7.5, 7.5, 9.9})
        for (int komb = 1; komb <= nKomb; ++komb)
            for (const std::string &s : texte)
                for (int mal = 0; mal < 2; ++mal) {
                    Ort o;
                    o.x = x;
                    const double soll = frisch(x, komb, s);
                    const double einzeln = r.stab->UmlagerungsMoment(1, o, komb, s);
                    const double gemerkt = r.stab->UmlagerungsMoment(1, o, komb, s, speicher);
                    EXPECT_EQ(std::bit_cast<uint64_t>(einzeln), std::bit_cast<uint64_t>(soll)) << x << " " << komb;
                    EXPECT_EQ(std::bit_cast<uint64_t>(gemerkt), std::bit_cast<uint64_t>(soll)) << x << " " << komb;
                    ++gefragt;
                }
    EXPECT_EQ(gefragt, 11 * nKomb * 4 * 2);
    // A value by hand: the first span at x = 2.5 under g and q on both spans, M0 + 0.85·(x/L)·(−wL²/8).
    Ort o;
    o.x = 2.5;
    const double w = 1.35 * g + 1.5 * q;
    EXPECT_NEAR(r.stab->UmlagerungsMoment(1, o, 1, texte[0]), w * 2.5 * 2.5 / 2 + 0.85 * 0.5 * (-w * L * L / 8),
                toleranz(w * L * L / 8));
}

TEST(Nachlauf, UmlagerungsMomentOrtFuerOrtWieFrisch) {
    // A span searched place by place (one combination and state text asked again and again, only x moving) keeps the
    // pieces of the lines of the load cases without load on the span: every answer equals the sum computed here, bit
    // for bit, also where the walk crosses into the other span (its own end moments and factors) and where the
    // combination or the state text changes in the middle of a span (other entries).
    Nachlauf r(zweiFelder(), true, false, 15);
    r.fuellen();
    ASSERT_TRUE(r.stab->m_bUmgelagert);
    const int nKomb = std::min(r.zadi->m_Komb.mKombAnz, 4);
    ASSERT_GE(nKomb, 2);
    const std::string texte[] = {zustand({1, 2, 3}), zustand({1, 2}), zustand({1, 3}), zustand({2})};
    struct Abschnitt {
        int komb;
        int text;
        double von, bis; // walked in steps of 0.1 m
    };
    const std::vector<Abschnitt> wege = {
        {1, 0, 0.1, 9.9}, {1, 1, 9.9, 0.1}, {2, 2, 0.2, 3.0}, {1, 2, 3.1, 7.0},
        {2, 2, 7.1, 9.9}, {2, 3, 9.8, 4.0}, {1, 3, 3.9, 0.1},
    };
    C1Stab::UmlagerungsLastfaelle speicher;
    int gefragt = 0, ungleichNull = 0;
    for (const Abschnitt &a : wege) {
        const int n = static_cast<int>(std::lround(std::fabs(a.bis - a.von) / 0.1));
        const double schritt = a.bis > a.von ? 0.1 : -0.1;
        const int komb = std::min(a.komb, nKomb);
        const std::string &s = texte[a.text];
        for (int i = 0; i <= n; ++i) {
            Ort o;
            o.x = a.von + i * schritt;
            const double soll = frischUmgelagert(r, o.x, komb, s);
            const double gemerkt = r.stab->UmlagerungsMoment(1, o, komb, s, speicher);
            EXPECT_EQ(std::bit_cast<uint64_t>(gemerkt), std::bit_cast<uint64_t>(soll))
                << o.x << " " << komb << " " << a.text;
            ++gefragt;
            ungleichNull += soll != 0.0;
        }
    }
    EXPECT_GT(gefragt, 300);
    EXPECT_GT(ungleichNull, gefragt / 2);
    // The second span's value under g and q on both spans by hand at x = 7.5: M0 + 0.85·(1 − x′/L)·(−wL²/8).
    Ort o;
    o.x = 7.5;
    const double w = 1.35 * g + 1.5 * q;
    EXPECT_NEAR(r.stab->UmlagerungsMoment(1, o, 1, texte[0], speicher),
                w * 2.5 * 2.5 / 2 + 0.85 * 0.5 * (-w * L * L / 8), toleranz(w * L * L / 8));
}

TEST(Nachlauf, UmlagerungsMomentOhneEigenenSpeicherWieFrisch) {
    // Asks without a store of their own keep the load cases' moments of the last place: places a bit apart, on the
    // support between the spans, off the girder and again, each combination and text in turn, every answer the sum
    // computed here bit for bit. New girders and new factor lines empty the kept moments.
    Nachlauf r(zweiFelder(), true, false, 15);
    r.fuellen();
    ASSERT_TRUE(r.stab->m_bUmgelagert);
    const int nKomb = std::min(r.zadi->m_Komb.mKombAnz, 3);
    ASSERT_GE(nKomb, 2);
    const std::string texte[] = {zustand({1, 2, 3}), zustand({1, 3}), zustand({2})};
    const double x0 = 2.5;
    const double orte[] = {
        x0, std::nextafter(x0, 10.0), std::nextafter(x0, 0.0), x0, 5.0, 5.0, 7.5, -0.1, 10.1, 7.5, 0.0, 10.0, 5.0, 2.5};
    const auto alleGleich = [&](const char *wann) {
        int ungleichNull = 0;
        for (double x : orte)
            for (int komb = 1; komb <= nKomb; ++komb)
                for (const std::string &s : texte) {
                    Ort o;
                    o.x = x;
                    const double soll = frischUmgelagert(r, x, komb, s);
                    EXPECT_EQ(std::bit_cast<uint64_t>(r.stab->UmlagerungsMoment(1, o, komb, s)),
                              std::bit_cast<uint64_t>(soll))
                        << wann << " " << x << " " << komb;
                    ungleichNull += soll != 0.0;
                }
        EXPECT_GT(ungleichNull, 40) << wann;
    };
    alleGleich("first");
    // Hand value at x = 2.5 under g and q on both spans: M0 + 0.85·(x/L)·(−wL²/8).
    Ort o;
    o.x = x0;
    const double w = 1.35 * g + 1.5 * q;
    EXPECT_NEAR(r.stab->UmlagerungsMoment(1, o, 1, texte[0]), w * 2.5 * 2.5 / 2 + 0.85 * 0.5 * (-w * L * L / 8),
                toleranz(w * L * L / 8));
    // Places a bit apart differ: a store keyed coarser than the place would answer the neighbour's value.
    Ort a, b;
    a.x = 1.0;
    b.x = 1.0 + 1e-6;
    EXPECT_NE(r.stab->UmlagerungsMoment(1, a, 1, texte[0]), r.stab->UmlagerungsMoment(1, b, 1, texte[0]));
    // The girders built again: the kept span belongs to the girder that went (ASan finds a read of it).
    r.stab->UmlagerungsMoment(1, o, 1, texte[0]);
    r.stab->CalcTraeger();
    alleGleich("new girders");
    // Factor lines of another redistribution: the kept moments of the old factors go.
    r.stab->UmlagerungsMoment(1, o, 1, texte[0]);
    const double vorher = frischUmgelagert(r, x0, 1, texte[0]);
    r.lauf.input->uFaktor = 30;
    r.stab->m_bUmgelagert = false;
    r.stab->Umlagerung();
    ASSERT_NE(frischUmgelagert(r, x0, 1, texte[0]), vorher);
    alleGleich("new factors");
    EXPECT_NE(r.stab->UmlagerungsMoment(1, o, 1, texte[0]), vorher);
}

TEST(Nachlauf, FeldBeiWieFeldVon) {
    // The span that holds x, found by halving, is the one the girder's own scan finds: every span's ends and their
    // neighbours, the middles, off the girder, NaN and −0. A place on the support between two spans is in the first.
    Nachlauf r(dokument({L, 3.0, 0.5, L, 2.0, 4.0}, gleichlast(1, 1, g) + gleichlast(4, 1, g)), true, false, 15);
    r.fuellen();
    const C1Traeger &G = *r.stab->m_pTraegerY;
    ASSERT_EQ(G.GetnFeld(), 6);
    std::vector<double> xs = {-1.0, -0.0, std::numeric_limits<double>::quiet_NaN(), 1e9};
    for (int s = 1; s <= G.GetnFeld(); ++s)
        for (double x : {G.GetXAnf(s), G.GetXEnd(s), 0.5 * (G.GetXAnf(s) + G.GetXEnd(s))})
            for (double d : {-1.0, 0.0, 1.0})
                xs.push_back(d == 0.0 ? x : std::nextafter(x, d * 1e9));
    // Forwards and backwards: the span asked last is tried first, also where x is its start and the span before holds
    // x.
    for (double x : xs)
        EXPECT_EQ(r.stab->FeldBei(1, x), G.FeldVon(x)) << x;
    for (auto it = xs.rbegin(); it != xs.rend(); ++it)
        EXPECT_EQ(r.stab->FeldBei(1, *it), G.FeldVon(*it)) << *it;
    EXPECT_EQ(r.stab->FeldBei(1, 5.0), 1);
    EXPECT_EQ(r.stab->FeldBei(1, 6.5), 2);
    EXPECT_EQ(r.stab->FeldBei(1, 8.25), 3);
    EXPECT_EQ(r.stab->FeldBei(1, 8.5), 3);
    EXPECT_EQ(r.stab->FeldBei(1, 13.5), 4);
    EXPECT_EQ(r.stab->FeldBei(1, 13.6), 5);
    EXPECT_EQ(r.stab->FeldBei(1, 19.5), 6);
    EXPECT_EQ(r.stab->FeldBei(1, 19.6), 0);
}

TEST(Nachlauf, FeldMaximumWieOhneWiederholteOrte) {
    // The peak search takes a value again only where the place is the same to the bit: its place equals, bit for
    // bit, the one of a search that asks every place, for peaks anywhere in the span, kinks and flat tops. A peak at
    // 3.2 by hand; none above 0.01 gives NaN.
    struct Fall {
        double xa, xe, peak;
        int form; // 0 parabola, 1 kink, 2 flat top of width 0.3, 3 parabola with noise of the place's last bits
    };
    std::vector<Fall> faelle = {{0, 5, 3.2, 0},    {0, 5, 0.01, 0}, {5, 9.2, 9.19, 1}, {12.4, 17.8, 15.0, 2},
                                {0, 0.5, 0.25, 1}, {3, 4, 3.5, 0},  {4, 9.4, 6.1, 3}};
    // Noise at peaks all over a span: the places of the sections meet the last ones again, some to the bit, many only
    // to a few bits, where the noise tells them apart.
    for (int t = 0; t < 200; ++t)
        faelle.push_back({0, 5, 0.3 + t * 0.023, 3});
    int alleZusammen = 0, gemerktZusammen = 0;
    for (const Fall &f : faelle) {
        int fragen = 0;
        const auto M = [&](double x) {
            ++fragen;
            const double d = std::fabs(x - f.peak);
            const double rauschen = 1e-6 * static_cast<double>(std::bit_cast<uint64_t>(x) % 1000);
            return f.form == 0   ? 100.0 - 7.0 * d * d
                   : f.form == 1 ? 50.0 - 3.0 * d
                   : f.form == 2 ? 20.0 - std::max(d - 0.15, 0.0)
                                 : 100.0 - 7.0 * d * d + rauschen;
        };
        const double soll = C1Stab::FeldMaximum(f.xa, f.xe, M, false);
        const int alle = fragen;
        fragen = 0;
        const double x = C1Stab::FeldMaximum(f.xa, f.xe, M);
        EXPECT_EQ(std::bit_cast<uint64_t>(x), std::bit_cast<uint64_t>(soll)) << f.peak;
        EXPECT_LE(fragen, alle) << f.peak;
        alleZusammen += alle;
        gemerktZusammen += fragen;
    }
    EXPECT_LT(gemerktZusammen, alleZusammen);
    EXPECT_NEAR(C1Stab::FeldMaximum(0, 5, [](double x) { return 100.0 - 7.0 * (x - 3.2) * (x - 3.2); }), 3.2, 1e-5);
    EXPECT_TRUE(std::isnan(C1Stab::FeldMaximum(0, 5, [](double x) { return 0.01 - x * x; })));
}

TEST(Nachlauf, OhneUmlagerungEinDurchlaufWieZwei) {
    // Without redistribution one design pass gives every location's steel, force sets, messages and records, the
    // governing combination and each of its state lines point for point, bit for bit as the two passes do: two
    // spans under g and q in z, wind in y and a line torsion on span 1; and the three spans with a cantilever of
    // the examples, whose governing state first appears past the first locations. With redistribution both passes
    // are designed.
    std::string torsion = seitlicheLast({L, L}, 2, 6.0, "EC2 NA (DE)");
    torsion.replace(torsion.find("<last "), 0,
                    "<last feld=\"1\" richtung=\"3\" art=\"1\" einwirkung=\"2\" qa=\"8.0\" qe=\"8.0\" la=\"0.0\" "
                    "ll=\"-1.0\"/>\n");
    std::ifstream datei(std::filesystem::path(BRIX_EXAMPLES) / "dreifeldtraeger_kragarm.xml", std::ios::binary);
    std::stringstream kragarm;
    kragarm << datei.rdbuf();
    ASSERT_FALSE(kragarm.str().empty());

    // Spans of 2 and 8 m, the far end clamped: the last location's states carry larger moments than those of the
    // inner support, whose minimum moment designs every state of its own list again.
    const std::string eingespannt =
        dokument({2.0, 8.0}, gleichlast(1, 1, g) + gleichlast(2, 1, g) + gleichlast(1, 2, q) + gleichlast(2, 2, q), "",
                 "", "norm=\"EC2 NA (DE)\"");
    // Both passes run for the developer listing.
    // A document and the support (from 1) whose rotation it clamps, 0 for none.
    struct Fall {
        const std::string &xml;
        int einspannung;
    };
    const auto lauf = [](const Fall &f, bool liste, bool umlagern) {
        std::FILE *const vorher = g_DumpDatei;
        std::FILE *const datei = liste ? std::tmpfile() : nullptr;
        g_DumpDatei = datei;
        auto r = std::make_unique<Nachlauf>(f.xml, umlagern);
        if (f.einspannung > 0)
            r->lauf.input->cmy[static_cast<size_t>(f.einspannung)] = -1.0;
        r->fuellen();
        g_DumpDatei = vorher;
        if (datei)
            std::fclose(datei);
        return r;
    };
    EXPECT_EQ(lauf({torsion, 0}, false, true)->stab->m_nDurchlaeufe, 2);
    const auto gleich = [](double u, double v) { return std::bit_cast<uint64_t>(u) == std::bit_cast<uint64_t>(v); };
    const auto zustandGleich = [&](const OrtZustand &u, const OrtZustand &v) {
        return gleich(u.N, v.N) && gleich(u.Qz, v.Qz) && gleich(u.Qy, v.Qy) && gleich(u.Mx, v.Mx) &&
               gleich(u.My, v.My) && gleich(u.Mz, v.Mz) && u.KombNr == v.KombNr && u.KombStr == v.KombStr;
    };
    const std::string beispiel = kragarm.str();
    for (const Fall &f : {Fall{torsion, 0}, Fall{beispiel, 0}, Fall{eingespannt, 3}}) {
        const auto einer = lauf(f, false, false);
        const auto zwei = lauf(f, true, false);
        EXPECT_EQ(einer->stab->m_nDurchlaeufe, 1);
        EXPECT_EQ(zwei->stab->m_nDurchlaeufe, 2);
        const std::vector<Ort> a = einer->orte(), b = zwei->orte();
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            const OrtErgebnis &u = a[i].Erg, &v = b[i].Erg;
            for (double OrtBewehrung::*f :
                 {&OrtBewehrung::Asu, &OrtBewehrung::Aso, &OrtBewehrung::Asl, &OrtBewehrung::Asr, &OrtBewehrung::AsGes,
                  &OrtBewehrung::aswz, &OrtBewehrung::aswy, &OrtBewehrung::AsT, &OrtBewehrung::SchubAusnutzung,
                  &OrtBewehrung::Druckstrebenwinkel})
                EXPECT_TRUE(gleich(u.Bewe.*f, v.Bewe.*f)) << a[i].x;
            for (OrtZustand OrtErgebnis::*z :
                 {&OrtErgebnis::ZustandT, &OrtErgebnis::ZustandA, &OrtErgebnis::ZustandEMax, &OrtErgebnis::ZustandEMin})
                EXPECT_TRUE(zustandGleich(u.*z, v.*z)) << a[i].x;
            EXPECT_TRUE(zustandGleich(u.Bewe.SchnittgrBiege, v.Bewe.SchnittgrBiege)) << a[i].x;
            EXPECT_TRUE(zustandGleich(u.Bewe.SchnittgrSchubZ, v.Bewe.SchnittgrSchubZ)) << a[i].x;
            EXPECT_EQ(u.Bewe.sMeldBiege, v.Bewe.sMeldBiege) << a[i].x;
            EXPECT_EQ(u.Bewe.sMeldSchub, v.Bewe.sMeldSchub) << a[i].x;
        }
        ASSERT_EQ(einer->stab->m_arrNachlauf.size(), zwei->stab->m_arrNachlauf.size());
        for (size_t i = 0; i < einer->stab->m_arrNachlauf.size(); ++i) {
            const C1Stab::bemeNachlaufDef &u = einer->stab->m_arrNachlauf[i], &v = zwei->stab->m_arrNachlauf[i];
            EXPECT_TRUE(gleich(u.AsT, v.AsT) && gleich(u.AsGes, v.AsGes) && u.Text == v.Text) << u.x;
        }

        // The governing combination and its lines, the links and torsion steel (lines 11 … 13) included.
        const int k = zwei->zadi->m_iKombMaxAusn;
        const std::string &s = zwei->zadi->m_KombStrMaxAusn;
        ASSERT_GT(k, 0);
        EXPECT_EQ(einer->zadi->m_iKombMaxAusn, k);
        EXPECT_EQ(einer->zadi->m_KombStrMaxAusn, s);
        C1ZadiX::ZustandsLData la, lb;
        ASSERT_TRUE(einer->zadi->GetZustandsL(1, k, 1, s, &la));
        ASSERT_TRUE(zwei->zadi->GetZustandsL(1, k, 1, s, &lb));
        for (size_t j = 0; j < la.linie.size(); ++j) {
            const ZustandsLinie &u = la.linie[j], &v = lb.linie[j];
            ASSERT_EQ(u.m_n, v.m_n) << j;
            for (int i = 0; i < u.m_n; ++i)
                EXPECT_TRUE(gleich(u.GetX(i), v.GetX(i)) && gleich(u.GetZ(i), v.GetZ(i))) << j << " " << i;
            EXPECT_TRUE(gleich(u.Zmax, v.Zmax) && gleich(u.Zmin, v.Zmin) && u.iZmax == v.iZmax) << j;
        }
        EXPECT_GT(la.linie[11].m_n, 0);
        // The one pass keeps of the lines of the two only those the report reads.
        for (const auto &[key, d] : einer->zadi->ZustandsL())
            EXPECT_TRUE(zwei->zadi->ZustandsL().contains(key)) << key.k1 << " " << key.text;
    }
}

} // namespace nachlauf_test
