// Results per combination through the real solver. Two equal spans L = 5 m, g = 20 kN/m (action 1, load case 1),
// q = 10 kN/m span by span (action 2, load cases 2 and 3), kind 1 with 1.35/1.0 and 1.5/0:
// - support moment −(1.35g + 1.5q)·L²/8 = −131.25 kNm (three-moment equation);
// - span 1 maximum with q on span 1 only: R_A = 1.35g·3L/8 + 1.5q·7L/16, M = R_A²/(2w), w = 1.35g + 1.5q: 82.88 kNm
//   at x0 = R_A/w;
// - reactions per load case: 3/8, 10/8, 3/8 gL under g; 7/16, 5/8, −1/16 qL for q on span 1 alone.
// Supports are penalty springs and member points sit 0.1 mm inside, which moves a support moment by V·0.0001:
// 2e-4 relative.
#include "brix/base/Diagnose.h"
#include "platform/ResultCaches.h"
#include "statics/C1Exception.h"
#include "tests/brix/base/Testumgebung.h"
#include "tests/brix/model/ModellBalken.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <tuple>
#include <vector>

using namespace modeltest;
using brixtest::Fehlertext;

namespace {

#define EXPECT_REL(actual, expected) EXPECT_NEAR((actual), (expected), 2e-4 * std::max(1.0, std::fabs(expected)))

constexpr double L = 5.0;
constexpr int MY = 11;
constexpr int QZ = 9;

// Spans of L on supports; action 1 permanent with g, action 2 variable span by span with q.
struct Traeger : ModellBalken {
    explicit Traeger(double g, double q, int felder = 2)
        : ModellBalken(abszissen(felder), std::vector<int>(static_cast<size_t>(felder + 1), LAGER_ROLLE)) {
        modell->SetGele(LAGER_ROLLE, -1, -1, -1, -1, 0, -1);
        querschnitt();
        if (g != 0.0) {
            modell->SetEinwirkung(1, 'G', 0, 1, "g", 0, false, false);
            modell->SetLastStrecke(1, 1, 0.0, -2000.0, g, g, "SLZ");
        }
        if (q != 0.0) {
            modell->SetEinwirkung(2, 'Q', 1, 2, "q", 0, false, false);
            for (int f = 1; f <= felder; ++f)
                modell->SetLastStrecke(2, 1, (f - 1) * L, L, q, q, "SLZ");
        }
    }
    static std::vector<double> abszissen(int felder) {
        std::vector<double> x;
        for (int f = 0; f <= felder; ++f)
            x.push_back(f * L);
        return x;
    }
    void rechnen() { modell->CalcTragwerk(2, false, false); }
};

std::string text(std::initializer_list<int> einsen) {
    std::string s(80, '0');
    for (int i : einsen)
        s[static_cast<size_t>(i)] = '1';
    return s;
}

} // namespace

TEST(Ergebnisse, MassgebendeKombinationenDesZweifeldtraegers) {
    const double g = 20.0, q = 10.0;
    Traeger t(g, q);
    t.rechnen();
    C1ZadiX &m = *t;
    ASSERT_GE(m.m_Komb.mKombAnz, 1);
    ASSERT_EQ(m.m_Komb.m_Kombination[1].Art, 1);
    int komb = 0;
    std::string state;
    EXPECT_REL(m.CalcXZ(2, 1, "Stab", 1, L, MY, 1, 1, &komb, &state), -(1.35 * g + 1.5 * q) * L * L / 8);
    EXPECT_EQ(komb, 1);
    EXPECT_EQ(state, text({1, 2, 3}));

    const double w = 1.35 * g + 1.5 * q;
    const double rA = 1.35 * g * 3 * L / 8 + 1.5 * q * 7 * L / 16;
    EXPECT_REL(m.CalcXZ(1, 1, "Stab", 1, rA / w, MY, 1, 1, &komb, &state), rA * rA / (2 * w));
    EXPECT_NEAR(rA * rA / (2 * w), 82.88, 0.005);
    EXPECT_EQ(state, text({1, 2}));

    // The overload without cache gives the value through the combination's state.
    EXPECT_REL(m.CalcXZ(1, 1, 0, "Stab", 1, rA / w, MY, 1, 1, &komb, &state), rA * rA / (2 * w));

    Traeger nurQ(0.0, q);
    nurQ.rechnen();
    const double x0 = 7.0 * L / 16;
    EXPECT_REL(nurQ->CalcXZ(1, 1, "Stab", 1, x0, MY, 1, 1, &komb, &state), 49.0 / 512 * 1.5 * q * L * L);
}

TEST(Ergebnisse, ZustandstextJeSeiteUndVorzeichen) {
    // The state text of the governing combination: '1' where the load case moves the sum the searched way (up for
    // the maximum, down for the minimum), '1' on both sides where its value is 0, '0' elsewhere. In span 1 at
    // x = 2 m, g and q on span 1 give a positive moment, q on span 2 a negative one; the axial force is 0 for all.
    const double g = 20.0, q = 10.0;
    Traeger t(g, q);
    t.rechnen();
    C1ZadiX &m = *t;
    struct Fall {
        int modus, c;
        double x;
        std::string text;
    };
    const Fall faelle[] = {
        {1, MY, 2.0, text({1, 2})},  {2, MY, 2.0, text({3})},      {3, MY, 2.0, text({1, 2})},
        {2, MY, L, text({1, 2, 3})}, {1, 7, 2.0, text({1, 2, 3})}, {2, 7, 2.0, text({1, 2, 3})},
        {1, QZ, 0.5, text({1, 2})},  {2, QZ, 0.5, text({3})},      {2, QZ, 1.5 * L, text({1, 2, 3})},
    };
    for (const Fall &f : faelle) {
        int komb = 0;
        std::string state = "vorher";
        m.m_CalcXZ.clear();
        m.CalcXZ(f.modus, 1, "Stab", 1, f.x, f.c, 1, 1, &komb, &state);
        EXPECT_GT(komb, 0) << f.modus << " c=" << f.c << " x=" << f.x;
        EXPECT_EQ(state, f.text) << f.modus << " c=" << f.c << " x=" << f.x;
    }
}

TEST(Ergebnisse, SucheAnEinemPunktMitEinemTeilDerLastfaelle) {
    // A point can keep only some load cases (without the caches it keeps exactly those read so far): a search there
    // reads the others in its turn and answers what it answers at a fresh point, bit for bit. Combination 1 is cut
    // to the entry of its highest load case and searched alone first.
    for (const bool merken : {false, true}) {
        plat::SetResultCachesEnabled(merken);
        for (const int c : {MY, QZ})
            for (const int modus : {1, 2, 3}) {
                Traeger vorher(20.0, 10.0, 3), frisch(20.0, 10.0, 3);
                vorher.rechnen();
                frisch.rechnen();
                for (Traeger *t : {&vorher, &frisch}) {
                    Kombination &k = (*t)->m_Komb.m_Kombination[1];
                    ASSERT_GE(k.Anz, 2);
                    // The entry of the highest load case first: the point keeps it, and a gap below.
                    const size_t j = static_cast<size_t>(std::max_element(k.Lf.begin() + 1, k.Lf.begin() + 1 + k.Anz) -
                                                         k.Lf.begin());
                    std::swap(k.Lf[1], k.Lf[j]);
                    std::swap(k.ksi[1], k.ksi[j]);
                    std::swap(k.ga_o[1], k.ga_o[j]);
                    std::swap(k.ga_u[1], k.ga_u[j]);
                    k.Anz = 1;
                }
                const double x = c == MY ? 2.0 : 0.5;
                const std::string fall =
                    "merken=" + std::to_string(merken) + " c=" + std::to_string(c) + " modus=" + std::to_string(modus);
                int k = 0;
                std::string s;
                vorher->CalcXZ(1, -1, "Stab", 1, x, c, 1, 1, &k, &s);
                EXPECT_EQ(k, 1) << fall;
                int kV = 0, kF = 0;
                std::string sV, sF;
                const double wV = vorher->CalcXZ(modus, 0, "Stab", 1, x, c, 1, 1, &kV, &sV);
                const double wF = frisch->CalcXZ(modus, 0, "Stab", 1, x, c, 1, 1, &kF, &sF);
                EXPECT_EQ(std::bit_cast<uint64_t>(wV), std::bit_cast<uint64_t>(wF)) << fall;
                EXPECT_EQ(kV, kF) << fall;
                EXPECT_EQ(sV, sF) << fall;
                EXPECT_GT(kF, 0) << fall;
                if (modus !=
                    2) { // the cut combination's least sum is 0: its one variable entry counts 0 when favourable
                    EXPECT_GT(std::fabs(wF), 1.0) << fall;
                }
            }
    }
    plat::SetResultCachesEnabled(true);
}

TEST(Ergebnisse, KombinationEinwirkungUndAuflager) {
    const double g = 20.0, q = 10.0;
    Traeger t(g, q);
    t.rechnen();
    C1ZadiX &m = *t;
    double w[12];
    // "max" adds the positive values with ga_o, "min" the negative ones: at the support only negative moments.
    m.CalcXKomb(1, "max", "Stab", 1, L, 1, 1, w);
    EXPECT_NEAR(w[10], 0.0, 1e-9);
    m.CalcXKomb(1, "min", "Stab", 1, L, 1, 1, w);
    EXPECT_REL(w[10], -(1.35 * g + 1.5 * q) * L * L / 8);
    m.CalcXKomb(1, "extrem", "Stab", 1, L, 1, 1, w);
    EXPECT_REL(w[10], -(1.35 * g + 1.5 * q) * L * L / 8);
    // State text: load case 3 favourable (ga_u = 0).
    m.CalcXKomb(1, text({1, 2}), "Stab", 1, L, 1, 1, w);
    EXPECT_REL(w[10], -(1.35 * g + 1.5 * q / 2) * L * L / 8);
    EXPECT_THROW(m.CalcXKomb(1, "01", "Stab", 1, L, 1, 1, w), std::out_of_range);
    m.CalcXKomb(0, "max", "Stab", 1, L, 1, 1, w);
    EXPECT_EQ(w[10], 0.0);

    m.CalcXEinw(1, "max", "Stab", 1, L, 1, 1, w);
    EXPECT_REL(w[10], -g * L * L / 8) << "permanent values count in both sums";
    m.CalcXEinw(2, "max", "Stab", 1, L / 2, 1, 1, w);
    EXPECT_REL(w[10], q * (7 * L / 16 * L / 2 - L * L / 8));
    m.CalcXEinw(2, "min", "Stab", 1, L, 1, 1, w);
    EXPECT_REL(w[10], -q * L * L / 8);

    EXPECT_REL(m.CalcAuflagerEinw(-1, "", 2, 1, 1, 9, nullptr), 1.25 * g * L + 1.25 * q * L);
    EXPECT_REL(m.CalcAuflagerEinw(-4, "", 2, 1, 1, 9, nullptr), 1.25 * g * L);
    EXPECT_REL(m.CalcAuflagerEinw(-1, "", 1, 1, 1, 9, nullptr), 3 * g * L / 8 + 7 * q * L / 16);
    EXPECT_REL(m.CalcAuflagerEinw(-2, "", 1, 1, 1, 9, nullptr), 3 * g * L / 8 - q * L / 16);
    EXPECT_REL(m.CalcAuflagerEinw(2, "max", 1, 1, 1, 9, nullptr), 7 * q * L / 16);
    EXPECT_REL(m.CalcAuflagerEinw(2, "min", 1, 1, 1, 9, nullptr), -q * L / 16);
    EXPECT_REL(m.CalcAuflagerEinw(2, "extrem", 1, 1, 1, 9, nullptr), 7 * q * L / 16);
    EXPECT_EQ(m.CalcAuflagerEinw(-5, "", 1, 1, 1, 9, nullptr), 0.0);
    // Excluding action 2 (index outside the list: not excluded).
    const std::vector<int> ohneQ = {0, 0, 1};
    EXPECT_REL(m.CalcAuflagerEinw(-1, "", 2, 1, 1, 9, &ohneQ), 1.25 * g * L);
    const std::vector<int> kurz = {0};
    EXPECT_REL(m.CalcAuflagerEinw(-1, "", 2, 1, 1, 9, &kurz), 1.25 * g * L + 1.25 * q * L);

    EXPECT_EQ(Fehlertext([&] { m.CalcXKomb(1, "max", "Stab", 1001, L, 1, 1, w); }),
              "C1ZadiX::CalcXKomb, unzul. Parameter iStab");
    EXPECT_EQ(Fehlertext([&] { m.CalcXEinw(1, "max", "Stab", 1001, L, 1, 1, w); }),
              "C1ZadiX::CalcXEinw, unzul. Parameter iStab");
    int k;
    std::string s;
    EXPECT_EQ(Fehlertext([&] { m.CalcXZ(1, 1, "Stab", 1001, L, MY, 1, 1, &k, &s); }),
              "C1ZadiX::CalcXZ, unzul. Parameter iStab");
    EXPECT_EQ(Fehlertext([&] { m.CalcXZ(1, 1, "Stab", -1, L, MY, 1, 1, &k, &s); }),
              "C1ZadiX::CalcXZ, unzul. Parameter iStab");
}

TEST(Ergebnisse, ExtremerAuflagerwert) {
    // Reaction at the end support: 7/16·q1·L from span 1, −1/16·q2·L from span 2: max 5 and min −5.
    const double q1 = 16.0 / 7.0 * 5.0 / L, q2 = 16.0 * 5.0 / L;
    Traeger t(0.0, 0.0);
    t->SetEinwirkung(2, 'Q', 1, 2, "q", 0, false, false);
    t->SetLastStrecke(2, 1, 0.0, L, q1, q1, "SLZ");
    t->SetLastStrecke(2, 1, L, L, q2, q2, "SLZ");
    t.rechnen();
    const double max = t->CalcAuflagerEinw(-1, "", 1, 1, 1, 9, nullptr);
    const double min = t->CalcAuflagerEinw(-2, "", 1, 1, 1, 9, nullptr);
    EXPECT_REL(max, 5.0);
    EXPECT_REL(min, -5.0);
    // The larger magnitude; the minimum unless the maximum is strictly larger (the solver decides the last digits).
    EXPECT_EQ(t->CalcAuflagerEinw(-3, "", 1, 1, 1, 9, nullptr), std::fabs(min) < std::fabs(max) ? max : min);
}

TEST(Ergebnisse, AusschlussgruppeZaehltEinmal) {
    const double g = 20.0;
    Traeger t(g, 0.0);
    C1ZadiX &m = *t;
    m.SetEinwirkung(2, 'S', 1, 2, "Schnee", 1, false, false);
    m.SetEinwirkung(3, 'S', 1, 2, "Wind", 1, false, false);
    m.SetLastStrecke(2, 1, 0.0, -2000.0, 10.0, 10.0, "SLZ");
    m.SetLastStrecke(3, 1, 0.0, -2000.0, 20.0, 20.0, "SLZ");
    t.rechnen();
    ASSERT_TRUE(m.m_Komb.HatAusschlussgruppen());
    EXPECT_REL(m.CalcAuflagerEinw(-1, "", 2, 1, 1, 9, nullptr), 1.25 * g * L + 1.25 * 20.0 * L);
    EXPECT_REL(m.CalcAuflagerEinw(-2, "", 2, 1, 1, 9, nullptr), 1.25 * g * L);
}

// The support sums over all actions are kept per node, component, exclusion list and, with exclusion groups, per
// extreme; each answer, asked in changing orders and asked again, must be the sum the caches-off path gives, bit
// for bit, also after the action table changes and after a new analysis. Two spans L: g = 20 (action 1), q = 10
// span by span (action 2), 10 and 20 kN/m on both spans in one exclusion group (actions 3, 4) and a fire load
// (action 5) that no sum takes. Middle support: max 10/8 (g + q + 20) L, min and permanent 10/8 gL.
TEST(Ergebnisse, AuflagerSummenWieOhneZwischenspeicher) {
    const double g = 20.0, q = 10.0;
    Traeger t(g, q);
    C1ZadiX &m = *t;
    m.SetEinwirkung(3, 'S', 1, 2, "Schnee", 1, false, false);
    m.SetEinwirkung(4, 'S', 1, 2, "Wind", 1, false, false);
    m.SetEinwirkung(5, 'Q', 1, 2, "Brand", 0, true, false);
    m.SetLastStrecke(3, 1, 0.0, -2000.0, 10.0, 10.0, "SLZ");
    m.SetLastStrecke(4, 1, 0.0, -2000.0, 20.0, 20.0, "SLZ");
    m.SetLastStrecke(5, 1, 0.0, -2000.0, 7.0, 7.0, "SLZ");
    t.rechnen();
    ASSERT_TRUE(m.m_Komb.HatAusschlussgruppen());
    const std::vector<int> ohneQ = {0, 0, 1};
    const std::vector<int> ohneQLang = {0, 0, 1, 0, 0, 0};
    const std::vector<int> ohneSchnee = {0, 0, 0, 1};
    const std::vector<const std::vector<int> *> listen = {nullptr, &ohneQ, &ohneQLang, &ohneSchnee};
    const auto frisch = [&](int code, int knot, int komp, const std::vector<int> *liste) {
        plat::SetResultCachesEnabled(false);
        const double v = m.CalcAuflagerEinw(code, "", knot, 1, 1, komp, liste);
        plat::SetResultCachesEnabled(true);
        return v;
    };
    // Every node, list, code and component, in orders that change from node to node.
    const auto alle = [&](const char *stand) {
        const int codes[] = {-1, -2, -3, -4, -5};
        const int komponenten[] = {9, 7, 8, 10, 11, 12};
        int n = 0;
        for (int runde = 0; runde < 2; ++runde)
            for (int knot = 1; knot <= 3; ++knot)
                for (size_t l = 0; l < listen.size(); ++l)
                    for (int i = 0; i < 5; ++i)
                        for (int j = 0; j < 6; ++j) {
                            const int code = codes[(i + knot + runde) % 5];
                            const int komp = komponenten[(j + knot * static_cast<int>(l)) % 6];
                            const std::vector<int> *liste = listen[(l + static_cast<size_t>(runde)) % listen.size()];
                            const double v = m.CalcAuflagerEinw(code, "", knot, 1, 1, komp, liste);
                            EXPECT_EQ(std::bit_cast<uint64_t>(v),
                                      std::bit_cast<uint64_t>(frisch(code, knot, komp, liste)))
                                << stand << " code " << code << " node " << knot << " component " << komp << " list "
                                << l;
                            n += v != 0.0;
                        }
        EXPECT_GT(n, 80) << stand;
    };
    alle("first analysis");
    EXPECT_REL(m.CalcAuflagerEinw(-1, "", 2, 1, 1, QZ, nullptr), 1.25 * (g + q + 20.0) * L);
    EXPECT_REL(m.CalcAuflagerEinw(-2, "", 2, 1, 1, QZ, nullptr), 1.25 * g * L);
    EXPECT_REL(m.CalcAuflagerEinw(-4, "", 2, 1, 1, QZ, nullptr), 1.25 * g * L);
    EXPECT_REL(m.CalcAuflagerEinw(-1, "", 1, 1, 1, QZ, nullptr), (3.0 / 8 * (g + 20.0) + 7.0 / 16 * q) * L);
    EXPECT_REL(m.CalcAuflagerEinw(-2, "", 1, 1, 1, QZ, nullptr), (3.0 / 8 * g - q / 16) * L);
    EXPECT_REL(m.CalcAuflagerEinw(-1, "", 2, 1, 1, QZ, &ohneQ), 1.25 * (g + 20.0) * L);
    EXPECT_REL(m.CalcAuflagerEinw(-1, "", 2, 1, 1, QZ, &ohneSchnee), 1.25 * (g + q + 20.0) * L);

    // The action table changes without a new analysis: q becomes a fire load, the 20 kN/m leave the group.
    m.m_Komb.GetEinwirkungPtr(2)->Brandlast = true;
    alle("q a fire load");
    EXPECT_REL(m.CalcAuflagerEinw(-1, "", 2, 1, 1, QZ, nullptr), 1.25 * (g + 20.0) * L);
    m.m_Komb.GetEinwirkungPtr(2)->Brandlast = false;
    m.m_Komb.GetEinwirkungPtr(4)->Ausschlussgruppe = 0;
    alle("no group for the 20 kN/m");
    EXPECT_REL(m.CalcAuflagerEinw(-1, "", 2, 1, 1, QZ, nullptr), 1.25 * (g + q + 30.0) * L);
    m.m_Komb.GetEinwirkungPtr(4)->Ausschlussgruppe = 2;
    m.m_Komb.GetEinwirkungPtr(3)->Ausschlussgruppe = 2;
    EXPECT_REL(m.CalcAuflagerEinw(-1, "", 2, 1, 1, QZ, nullptr), 1.25 * (g + q + 20.0) * L);
    m.m_Komb.GetEinwirkungPtr(4)->Ausschlussgruppe = 0;
    EXPECT_REL(m.CalcAuflagerEinw(-1, "", 2, 1, 1, QZ, nullptr), 1.25 * (g + q + 30.0) * L);
    m.m_Komb.GetEinwirkungPtr(3)->Ausschlussgruppe = 1;
    m.m_Komb.GetEinwirkungPtr(4)->Ausschlussgruppe = 1;

    // Twice the permanent load and a new analysis.
    m.SetLastStrecke(1, 1, 0.0, -2000.0, g, g, "SLZ");
    t.rechnen();
    alle("second analysis");
    EXPECT_REL(m.CalcAuflagerEinw(-4, "", 2, 1, 1, QZ, nullptr), 2.5 * g * L);
    // A further g and the solver alone: the load-case and action tables stay as they were.
    m.SetLastStrecke(1, 1, 0.0, -2000.0, g, g, "SLZ");
    m.RunZadi(0);
    alle("third analysis");
    EXPECT_REL(m.CalcAuflagerEinw(-4, "", 2, 1, 1, QZ, nullptr), 3.75 * g * L);
}

// One action's support sums are summed once for all modes: every mode, node and component must answer as the
// caches-off path, bit for bit, also when the action's kind or load cases change without a new analysis. Two spans
// L, q = 10 span by span (action 2): end support max 7/16 qL, min -1/16 qL; as a permanent action both are 3/8 qL.
TEST(Ergebnisse, EinwirkungsSummenJeModusWieOhneZwischenspeicher) {
    const double g = 20.0, q = 10.0;
    Traeger t(g, q);
    C1ZadiX &m = *t;
    t.rechnen();
    const auto alle = [&](const char *stand) {
        for (int runde = 0; runde < 2; ++runde)
            for (const char *modus : {"max", "MIN", "extrem", ""})
                for (int knot = 1; knot <= 3; ++knot)
                    for (int einw = 1; einw <= 3; ++einw)
                        for (int komp : {9, 7, 11, 13}) {
                            const double v = m.CalcAuflagerEinw(einw, modus, knot, 1, 1, komp, nullptr);
                            plat::SetResultCachesEnabled(false);
                            const double f = m.CalcAuflagerEinw(einw, modus, knot, 1, 1, komp, nullptr);
                            plat::SetResultCachesEnabled(true);
                            EXPECT_EQ(std::bit_cast<uint64_t>(v), std::bit_cast<uint64_t>(f))
                                << stand << " " << modus << " node " << knot << " action " << einw << " component "
                                << komp;
                        }
    };
    alle("first");
    EXPECT_REL(m.CalcAuflagerEinw(2, "max", 1, 1, 1, QZ, nullptr), 7 * q * L / 16);
    EXPECT_REL(m.CalcAuflagerEinw(2, "min", 1, 1, 1, QZ, nullptr), -q * L / 16);
    Einwirkung &e = *m.m_Komb.GetEinwirkungPtr(2);
    e.cArt = 'G';
    alle("permanent");
    EXPECT_REL(m.CalcAuflagerEinw(2, "max", 1, 1, 1, QZ, nullptr), 3 * q * L / 8);
    EXPECT_REL(m.CalcAuflagerEinw(2, "min", 1, 1, 1, QZ, nullptr), 3 * q * L / 8);
    e.cArt = 'Q';
    ASSERT_EQ(e.AnzLf, 2);
    e.AnzLf = 1; // the load on span 1 alone
    alle("one load case");
    EXPECT_REL(m.CalcAuflagerEinw(2, "max", 1, 1, 1, QZ, nullptr), 7 * q * L / 16);
    EXPECT_EQ(m.CalcAuflagerEinw(2, "min", 1, 1, 1, QZ, nullptr), 0.0);
    std::swap(e.Lf[1], e.Lf[2]); // the load on span 2 alone
    alle("the other load case");
    EXPECT_REL(m.CalcAuflagerEinw(2, "min", 1, 1, 1, QZ, nullptr), -q * L / 16);
    EXPECT_EQ(m.CalcAuflagerEinw(2, "", 1, 1, 1, QZ, nullptr), 0.0);
}

TEST(Ergebnisse, GleichstandUndBrandUndLeereKombination) {
    Traeger t(20.0, 10.0);
    C1ZadiX &m = *t;
    t.rechnen();
    // Axial force: every value 0, every sum 0. Mode 0 keeps the last combination taken; '1' in both texts.
    int komb = 0;
    std::string state;
    EXPECT_EQ(m.CalcXZ(0, 0, "Stab", 1, 2.0, 7, 1, 1, &komb, &state), 0.0);
    int letzte = 0;
    for (int i = 1; i <= m.m_Komb.mKombAnz; ++i)
        if (m.m_Komb.m_Kombination[static_cast<size_t>(i)].Art != 0)
            letzte = i;
    EXPECT_EQ(komb, letzte);
    std::string alleEins(80, '0');
    const Kombination &k = m.m_Komb.m_Kombination[static_cast<size_t>(letzte)];
    for (int i = 1; i <= k.Anz; ++i)
        alleEins[static_cast<size_t>(k.Lf[static_cast<size_t>(i)])] = '1';
    EXPECT_EQ(state, alleEins);
    EXPECT_EQ(m.CalcXZ(1, 6, "Stab", 1, 2.0, MY, 1, 1, &komb, &state), 0.0) << "no fire action";
    EXPECT_EQ(komb, 0);

    // A blanked combination never wins, although its 0 beats every negative sum.
    ASSERT_GE(m.m_Komb.mKombAnz, 2);
    m.m_Komb.GetKombinationPtr(2)->Art = 0;
    m.m_CalcXZ.clear();
    EXPECT_LT(m.CalcXZ(1, 0, "Stab", 1, L, MY, 1, 1, &komb, &state), -1.0);
    EXPECT_NE(komb, 2);
    EXPECT_EQ(m.CalcXZ(1, -2, "Stab", 1, L, MY, 1, 1, &komb, &state), 0.0);
    EXPECT_EQ(komb, 0);
}

TEST(Ergebnisse, StuetzkraefteJeEinwirkungGemerktWieGerechnet) {
    // The report asks each component of one action's support sums in turn: every answer equals the first
    // reading, and a new analysis gives new sums. Hand values: permanent g counts in both sums (3/8 and 10/8 gL);
    // q span by span gives 7/16 and -1/16 qL at an end support, 5/8 qL per span at the middle one.
    Traeger t(20.0, 10.0);
    C1ZadiX &m = *t;
    t.rechnen();
    struct Fall {
        int einw;
        const char *modus;
        int knot;
        double rz;
    };
    const Fall faelle[] = {
        {1, "max", 1, 3 * 20.0 * L / 8},     {1, "min", 2, 1.25 * 20.0 * L}, {2, "max", 1, 7 * 10.0 * L / 16},
        {2, "min", 1, -10.0 * L / 16},       {2, "max", 2, 1.25 * 10.0 * L}, {2, "min", 3, -10.0 * L / 16},
        {2, "extrem", 3, 7 * 10.0 * L / 16},
    };
    for (const Fall &f : faelle) {
        double erste[12];
        for (int c = 1; c <= 12; ++c)
            erste[c - 1] = m.CalcAuflagerEinw(f.einw, f.modus, f.knot, 1, 1, c, nullptr);
        EXPECT_REL(erste[8], f.rz) << f.einw << f.modus << f.knot;
        for (int c = 12; c >= 1; --c)
            EXPECT_EQ(m.CalcAuflagerEinw(f.einw, f.modus, f.knot, 1, 1, c, nullptr), erste[c - 1])
                << f.einw << f.modus << f.knot << " c=" << c;
        EXPECT_EQ(m.CalcAuflagerEinw(f.einw, f.modus, f.knot, 1, 1, 13, nullptr), 0.0);
    }
    // Twice the permanent load: the next analysis doubles the permanent sums.
    m.SetLastStrecke(1, 1, 0.0, -2000.0, 20.0, 20.0, "SLZ");
    t.rechnen();
    EXPECT_REL(m.CalcAuflagerEinw(1, "min", 2, 1, 1, 9, nullptr), 2.5 * 20.0 * L);
    EXPECT_REL(m.CalcAuflagerEinw(2, "max", 2, 1, 1, 9, nullptr), 1.25 * 10.0 * L);
}

TEST(Ergebnisse, AntwortenDerAnderenModiGleichenIhrenEigenenSuchen) {
    // A search keeps the answers of the other two modes from the same sums: each must be what that mode's own
    // search gives, value, combination and state text, also where sums tie (the axial force is 0 everywhere).
    Traeger t(20.0, 10.0, 3);
    C1ZadiX &m = *t;
    t.rechnen();
    for (const double x : {0.3, 1.7, 2.5, L - 0.2})
        for (const int c : {MY, QZ, 7})
            for (const int selector : {0, 1})
                for (const int zuerst : {1, 2, 3}) {
                    m.m_CalcXZ.clear();
                    int k0 = 0;
                    std::string s0 = "vorher";
                    m.CalcXZ(zuerst, selector, "Stab", 1, x, c, 1, 1, &k0, &s0);
                    for (int modus = 1; modus <= 3; ++modus) {
                        int kGemerkt = 0, kEigen = 0;
                        std::string sGemerkt = "vorher", sEigen = "vorher";
                        const double gemerkt = m.CalcXZ(modus, selector, "Stab", 1, x, c, 1, 1, &kGemerkt, &sGemerkt);
                        m.m_CalcXZ.clear();
                        const double eigen = m.CalcXZ(modus, selector, "Stab", 1, x, c, 1, 1, &kEigen, &sEigen);
                        m.m_CalcXZ.clear();
                        m.CalcXZ(zuerst, selector, "Stab", 1, x, c, 1, 1, &k0, &s0);
                        const std::string fall = "x=" + std::to_string(x) + " c=" + std::to_string(c) +
                                                 " sel=" + std::to_string(selector) + " " + std::to_string(zuerst) +
                                                 "->" + std::to_string(modus);
                        EXPECT_EQ(gemerkt, eigen) << fall;
                        EXPECT_EQ(kGemerkt, kEigen) << fall;
                        EXPECT_EQ(sGemerkt, sEigen) << fall;
                        EXPECT_GT(kEigen, 0) << fall;
                    }
                }
}

TEST(Ergebnisse, BrandkombinationNurMitBrandlast) {
    Traeger t(20.0, 10.0);
    C1ZadiX &m = *t;
    m.SetEinwirkung(3, 'Q', 1, 2, "Brand", 0, true, false);
    m.SetLastStrecke(3, 1, 0.0, -2000.0, 1.0, 1.0, "SLZ");
    t.rechnen();
    int komb = 0;
    std::string state;
    m.CalcXZ(2, 6, "Stab", 1, L, MY, 1, 1, &komb, &state);
    ASSERT_GT(komb, 0);
    EXPECT_TRUE(m.m_Komb.IsBrandKomb(komb));
}

TEST(Ergebnisse, KombinationNachNeuerBerechnungAusNeuenWerten) {
    // The load-case values read at a point are taken again for the next combination at that point, but never
    // across an analysis run: after a further g load and a new run the values are those of a second beam that
    // went through the same steps without the query in between.
    Traeger t(20.0, 10.0);
    C1ZadiX &m = *t;
    t.rechnen();
    double vorher[12];
    m.CalcXKomb(1, "max", "Stab", 1, 2.0, 1, 1, vorher);
    double nochmal[12];
    m.CalcXKomb(1, "max", "Stab", 1, 2.0, 1, 1, nochmal);
    EXPECT_EQ(nochmal[10], vorher[10]);
    m.SetLastStrecke(1, 1, 0.0, -2000.0, 20.0, 20.0, "SLZ");
    t.rechnen();
    double nachher[12];
    m.CalcXKomb(1, "max", "Stab", 1, 2.0, 1, 1, nachher);
    Traeger frisch(20.0, 10.0);
    frisch.rechnen();
    frisch->SetLastStrecke(1, 1, 0.0, -2000.0, 20.0, 20.0, "SLZ");
    frisch.rechnen();
    double soll[12];
    frisch->CalcXKomb(1, "max", "Stab", 1, 2.0, 1, 1, soll);
    EXPECT_GT(nachher[10], vorher[10] + 1.0);
    for (int c = 6; c < 12; ++c)
        EXPECT_NEAR(nachher[c], soll[c], 1e-9 * std::max(1.0, std::fabs(soll[c]))) << c;
}

// Support values per action are kept per node, but never across an analysis run: the end support of the two-span
// beam carries 3gL/8 of the permanent action, and after a further g load and a new run the value of a second beam
// that went through the same steps without the query in between.
TEST(Ergebnisse, AuflagerwertNachNeuerBerechnungAusNeuenWerten) {
    Traeger t(20.0, 10.0);
    C1ZadiX &m = *t;
    t.rechnen();
    const double vorher = m.CalcAuflagerEinw(1, "max", 1, 1, 1, 9, nullptr);
    EXPECT_REL(vorher, 3 * 20.0 * L / 8);
    EXPECT_EQ(m.CalcAuflagerEinw(1, "max", 1, 1, 1, 9, nullptr), vorher);
    m.SetLastStrecke(1, 1, 0.0, -2000.0, 20.0, 20.0, "SLZ");
    t.rechnen();
    const double nachher = m.CalcAuflagerEinw(1, "max", 1, 1, 1, 9, nullptr);
    Traeger frisch(20.0, 10.0);
    frisch.rechnen();
    frisch->SetLastStrecke(1, 1, 0.0, -2000.0, 20.0, 20.0, "SLZ");
    frisch.rechnen();
    EXPECT_GT(nachher, vorher + 1.0);
    EXPECT_NEAR(nachher, frisch->CalcAuflagerEinw(1, "max", 1, 1, 1, 9, nullptr), 1e-9 * std::fabs(nachher));
}

TEST(Ergebnisse, ZwischenspeicherBisZurNaechstenBerechnung) {
    std::FILE *dump = std::tmpfile();
    g_DumpDatei = dump;
    Traeger t(20.0, 10.0);
    C1ZadiX &m = *t;
    t.rechnen();
    int komb = 0;
    std::string state;
    const double a = m.CalcXZ(1, 1, "Stab", 1, 2.0, MY, 1, 1, &komb, &state);
    const int neu = m.m_nCalcStabNeu;
    int komb2 = 0;
    std::string state2;
    EXPECT_EQ(m.CalcXZ(1, 1, "Stab", 1, 2.00001, MY, 1, 1, &komb2, &state2), a);
    EXPECT_EQ(m.m_nCalcStabNeu, neu);
    EXPECT_EQ(komb2, komb);
    EXPECT_EQ(state2, state);
    const size_t xz = m.m_CalcXZ.size();
    const size_t stab = m.m_StabErg.size();
    m.CalcTragwerk(0, false, false);
    EXPECT_EQ(m.m_CalcXZ.size(), 0u);
    EXPECT_EQ(m.CalcXZ(1, 1, "Stab", 1, 2.0, MY, 1, 1, &komb, &state), a);
    EXPECT_GT(m.m_nCalcStabNeu, neu);
    g_DumpDatei = nullptr;
    std::rewind(dump);
    std::string zeilen;
    char puffer[256];
    while (std::fgets(puffer, sizeof puffer, dump))
        zeilen += puffer;
    std::fclose(dump);
    EXPECT_NE(zeilen.find("ClearMaps: Anzahl Elemente map m_StabErg   = " + std::to_string(stab) + "\n"),
              std::string::npos);
    EXPECT_NE(zeilen.find("ClearMaps: Anzahl Elemente map m_CalcXZ    = " + std::to_string(xz) + "\n"),
              std::string::npos);
    EXPECT_NE(zeilen.find("ClearMaps: Anzahl Elemente map m_CalcXKomb = 0\n"), std::string::npos);
}

TEST(Ergebnisse, GemerkteSummenJeZustandstext) {
    // A point keeps the sums it gave per combination and text: texts that differ in one load case, the same mode
    // in other letters and a repeated text must each give the bits a model that never summed there gives.
    const double g = 20.0, q = 10.0;
    const std::string modi[] = {text({1, 2, 3, 4}), text({1, 2, 3}), text({1, 2, 4}), text({2, 3, 4}), text({}),
                                text({1}),          "max",           "MAX",           "min",           "extrem",
                                text({1, 2, 3})};
    struct Ort {
        int stab;
        double x;
    };
    for (const Ort o : {Ort{1, L}, Ort{2, 1.3}}) {
        Traeger t(g, q, 3);
        t.rechnen();
        for (int runde = 0; runde < 2; ++runde)
            for (size_t n = 0; n < std::size(modi); ++n) {
                const std::string &modus = modi[runde == 0 ? n : std::size(modi) - 1 - n];
                Traeger frisch(g, q, 3);
                frisch.rechnen();
                double soll[12], ist[12];
                frisch->CalcXKomb(1, modus, "Stab", o.stab, o.x, 1, 1, soll);
                t->CalcXKomb(1, modus, "Stab", o.stab, o.x, 1, 1, ist);
                for (int c = 0; c < 12; ++c)
                    EXPECT_EQ(std::memcmp(&soll[c], &ist[c], sizeof(double)), 0)
                        << "Stab " << o.stab << " x " << o.x << " Runde " << runde << " " << modus.substr(0, 6)
                        << " Komponente " << c + 1;
            }
    }
    // Hand values at the first interior support, one after the other at the same point: g with q on spans 1 and
    // 2 (−0.1·gL² − 7/60·qL²), then with q on span 3 alone (+1/60·qL²).
    Traeger t(g, q, 3);
    t.rechnen();
    double w[12];
    t->CalcXKomb(1, text({1, 2, 3}), "Stab", 1, L, 1, 1, w);
    EXPECT_REL(w[MY - 1], -1.35 * g * L * L * 0.1 - 1.5 * q * L * L * (7.0 / 60.0));
    t->CalcXKomb(1, text({1, 4}), "Stab", 1, L, 1, 1, w);
    EXPECT_REL(w[MY - 1], -1.35 * g * L * L * 0.1 + 1.5 * q * L * L / 60.0);
    t->CalcXKomb(1, text({1, 2, 3}), "Stab", 1, L, 1, 1, w);
    EXPECT_REL(w[MY - 1], -1.35 * g * L * L * 0.1 - 1.5 * q * L * L * (7.0 / 60.0));
}

TEST(Ergebnisse, VieleGemerkteSummenAnEinemPunkt) {
    // Every subset of the four load cases and the four modes at one point: past a few texts the point finds its
    // sums through a table, past kMerkGrenze it keeps no more, and each answer must still be the one a model that
    // never summed there gives. Marks at places no load case has make further texts with the sums of their subset.
    const double g = 20.0, q = 10.0;
    std::vector<std::string> modi = {"max", "min", "extrem", "MAX"};
    std::vector<size_t> basis = {0, 1, 2, 3};
    for (int marken = 0; marken < 8; ++marken)
        for (int maske = 0; maske < 16; ++maske) {
            std::string s = text({});
            for (int i = 0; i < 4; ++i)
                if (maske & (1 << i))
                    s[static_cast<size_t>(i + 1)] = '1';
            for (int i = 0; i < 3; ++i)
                if (marken & (1 << i))
                    s[static_cast<size_t>(40 + i)] = '1';
            modi.push_back(s);
            basis.push_back(4 + static_cast<size_t>(maske));
        }
    ASSERT_GT(modi.size(), 128u); // well past what a point keeps
    // Each answer from a model of its own, before the model under test: the analysis data belong to one model at a
    // time.
    std::vector<std::array<double, 12>> soll(modi.size());
    for (size_t n = 0; n < modi.size(); ++n) {
        if (basis[n] != n) {
            soll[n] = soll[basis[n]];
            continue;
        }
        Traeger einmal(g, q, 3);
        einmal.rechnen();
        einmal->CalcXKomb(1, modi[n], "Stab", 1, L, 1, 1, soll[n].data());
    }
    Traeger t(g, q, 3);
    t.rechnen();
    for (int runde = 0; runde < 3; ++runde)
        for (size_t i = 0; i < modi.size(); ++i) {
            const size_t n = runde == 1 ? modi.size() - 1 - i : i;
            double ist[12];
            t->CalcXKomb(1, modi[n], "Stab", 1, L, 1, 1, ist);
            for (int c = 0; c < 12; ++c)
                EXPECT_EQ(std::memcmp(&soll[n][c], &ist[c], sizeof(double)), 0)
                    << "Runde " << runde << " " << modi[n].substr(0, 6) << " Komponente " << c + 1;
        }
}

TEST(Ergebnisse, GemerkteSummenNachDemPunkt) {
    // More member points than the model keeps load-case values for, three texts at each, three rounds: the sums
    // come back after a point has left, and each must be the bits the same point's values give when summed afresh
    // (caches off). The members share their places along them, and a new analysis under more load must give new
    // sums.
    const double g = 20.0, q = 10.0;
    Traeger t(g, q, 3);
    t.rechnen();
    const std::string modi[] = {text({1, 2, 3}), text({1, 4}), "max"};
    const double xs[] = {0.0, 0.4, 0.8, 1.25, 1.7, 2.1, 2.5, 2.9, 3.3, 3.75, 4.4, L};
    static_assert(3 * std::size(xs) > 32); // more points than the model keeps values for
    const auto vergleiche = [&](const char *stand) {
        for (int runde = 0; runde < 3; ++runde)
            for (int stab = 1; stab <= 3; ++stab)
                for (double x : xs)
                    for (const std::string &modus : modi) {
                        double ist[12], soll[12];
                        t->CalcXKomb(1, modus, "Stab", stab, x, 1, 1, ist);
                        plat::SetResultCachesEnabled(false);
                        t->CalcXKomb(1, modus, "Stab", stab, x, 1, 1, soll);
                        plat::SetResultCachesEnabled(true);
                        EXPECT_EQ(std::memcmp(ist, soll, sizeof ist), 0)
                            << stand << " Runde " << runde << " Stab " << stab << " x " << x << " "
                            << modus.substr(0, 6);
                    }
    };
    vergleiche("erste Rechnung");
    // Hand value at the first interior support under g and q on spans 1 and 2: −0.1·gL² − 7/60·qL².
    double w[12];
    t->CalcXKomb(1, modi[0], "Stab", 1, L, 1, 1, w);
    EXPECT_REL(w[MY - 1], -1.35 * g * L * L * 0.1 - 1.5 * q * L * L * (7.0 / 60.0));
    const double vorher = w[MY - 1];
    t->SetLastStrecke(1, 1, 0.0, -2000.0, g, g, "SLZ");
    t.rechnen();
    t->CalcXKomb(1, modi[0], "Stab", 1, L, 1, 1, w);
    EXPECT_LT(w[MY - 1], vorher - 10.0);
    vergleiche("zweite Rechnung");
}

TEST(Ergebnisse, WerteEinesZustandsOhneMerkenWieCalcXKomb) {
    // A state's twelve sums without keeping them at the point: the bits CalcXKomb gives, and nothing where the point
    // is not kept with the combination's load cases or the mode is not a state text.
    const double g = 20.0, q = 10.0;
    Traeger t(g, q, 3);
    t.rechnen();
    double w[12], soll[12];
    EXPECT_FALSE(t->KombWerte(1, text({1, 2}), 1, L, w));
    std::string auslassen = text({1, 3});
    auslassen[2] = 'x';
    for (const std::string &modus : {text({1, 2, 3, 4}), text({1, 4}), text({}), auslassen}) {
        t->CalcXKomb(1, modus, "Stab", 1, L, 1, 1, soll);
        ASSERT_TRUE(t->KombWerte(1, modus, 1, L, w));
        EXPECT_EQ(std::memcmp(w, soll, sizeof w), 0) << modus.substr(0, 6);
    }
    // Hand value at the first interior support under g and q on spans 1 and 2: −0.1·gL² − 7/60·qL².
    ASSERT_TRUE(t->KombWerte(1, text({1, 2, 3}), 1, L, w));
    EXPECT_REL(w[MY - 1], -1.35 * g * L * L * 0.1 - 1.5 * q * L * L * (7.0 / 60.0));
    for (const char *modus : {"max", "MIN", "extrem", ""})
        EXPECT_FALSE(t->KombWerte(1, modus, 1, L, w)) << modus;
    EXPECT_FALSE(t->KombWerte(0, text({1}), 1, L, w));
    EXPECT_FALSE(t->KombWerte(1, text({1}), 1001, L, w));
    // A point that keeps one load case only (without the caches a new point takes no other).
    plat::SetResultCachesEnabled(false);
    t->LastfallWerteAmStab(2, 1, 0.7, w);
    plat::SetResultCachesEnabled(true);
    EXPECT_FALSE(t->KombWerte(1, text({1, 2}), 2, 0.7, w));
}

TEST(Ergebnisse, ZustandAusBitsWieCalcXKomb) {
    // A combination's products made once at a point: a state given by its text's bits sums to the bits CalcXKomb
    // gives for the text; no table where the point does not keep the combination's load cases.
    Traeger t(20.0, 10.0, 3);
    t.rechnen();
    double w[12], soll[12];
    C1ZadiX::KombTafel tafel;
    t->KombTafelMachen(1, 1, L, tafel);
    EXPECT_FALSE(tafel.Gueltig()); // no point kept yet
    t->CalcXKomb(1, text({1}), "Stab", 1, L, 1, 1, soll);
    t->KombTafelMachen(1, 1, L, tafel);
    ASSERT_TRUE(tafel.Gueltig());
    EXPECT_EQ(tafel.Komb(), 1);
    for (const std::string &modus : {text({1, 2, 3, 4}), text({1, 4}), text({2}), text({})}) {
        std::array<uint64_t, 2> bits{};
        for (size_t lf = 0; lf < modus.size(); ++lf)
            if (modus[lf] == '1')
                bits[lf / 64] |= uint64_t{1} << (lf % 64);
        t->CalcXKomb(1, modus, "Stab", 1, L, 1, 1, soll);
        tafel.Summe(bits, w);
        EXPECT_EQ(std::memcmp(w, soll, sizeof w), 0) << modus.substr(0, 6);
    }
    t->KombTafelMachen(0, 1, L, tafel);
    EXPECT_FALSE(tafel.Gueltig());
    // A point that keeps one load case only (without the caches a new point takes no other).
    plat::SetResultCachesEnabled(false);
    t->LastfallWerteAmStab(2, 1, 0.7, w);
    plat::SetResultCachesEnabled(true);
    t->KombTafelMachen(1, 2, 0.7, tafel);
    EXPECT_FALSE(tafel.Gueltig());
}

TEST(Ergebnisse, SchubAnPunktenWieJePunkt) {
    // The shears of a state text at many points in one pass must be the bits CalcXKomb gives at each point, and
    // nothing where a point is not kept (yet, or any more, or from an analysis before).
    const double g = 20.0, q = 10.0;
    Traeger t(g, q, 3);
    t.rechnen();
    const int stab[] = {1, 1, 2, 2, 3, 3};
    const double x[] = {1.2999, 1.3001, 0.0, 4.999, 2.5, 5.0};
    constexpr size_t n = std::size(x);
    double z[n], y[n];
    EXPECT_FALSE(t->KombSchub(1, text({1, 2}), n, stab, x, z, y)); // no point kept yet
    const auto jeder = [&](const std::string &modus, double(&soll)[n][12]) {
        for (size_t i = 0; i < n; ++i)
            t->CalcXKomb(1, modus, "Stab", stab[i], x[i], 1, 1, soll[i]);
    };
    // Texts that take a load case favourable, leave one out ('x') and mark a place no entry reads.
    std::string auslassen = text({1, 3});
    auslassen[2] = 'x';
    std::string weiter = text({1, 2, 4});
    weiter[60] = '1';
    const std::string texte[] = {text({1, 2, 3, 4}), text({1}), text({}), auslassen, weiter};
    for (const std::string &modus : texte) {
        double soll[n][12];
        jeder(modus, soll);
        ASSERT_TRUE(t->KombSchub(1, modus, n, stab, x, z, y)) << modus.substr(0, 6);
        for (size_t i = 0; i < n; ++i) {
            EXPECT_EQ(std::bit_cast<uint64_t>(z[i]), std::bit_cast<uint64_t>(soll[i][QZ - 1])) << i;
            EXPECT_EQ(std::bit_cast<uint64_t>(y[i]), std::bit_cast<uint64_t>(soll[i][7])) << i;
        }
    }
    // Hand value: three equal spans under w = 1.35g + 1.5q on every span carry 0.6·wL at the end span's side of the
    // first interior support; 1 mm before it, 0.6·wL − 0.001·w in magnitude.
    {
        const int s1[] = {1};
        const double x1[] = {4.999};
        double z1[1], y1[1], w[12];
        t->CalcXKomb(1, text({1, 2, 3, 4}), "Stab", 1, 4.999, 1, 1, w);
        ASSERT_TRUE(t->KombSchub(1, text({1, 2, 3, 4}), 1, s1, x1, z1, y1));
        EXPECT_NEAR(std::fabs(z1[0]), 0.6 * (1.35 * g + 1.5 * q) * L - 0.001 * (1.35 * g + 1.5 * q), 0.05);
    }
    // The extreme modes and more points than one pass takes are CalcXKomb's.
    EXPECT_FALSE(t->KombSchub(1, "max", n, stab, x, z, y));
    EXPECT_FALSE(t->KombSchub(1, "extrem", n, stab, x, z, y));
    std::vector<int> vieleStaebe(C1ZadiX::kMaxSchubPunkte + 1, 1);
    std::vector<double> vieleX(vieleStaebe.size(), 1.2999), vieleZ(vieleX.size()), vieleY(vieleX.size());
    EXPECT_FALSE(
        t->KombSchub(1, text({1}), vieleX.size(), vieleStaebe.data(), vieleX.data(), vieleZ.data(), vieleY.data()));
    // Points that left the model's list are not read from their old places.
    for (int i = 0; i < 40; ++i) {
        double w[12];
        t->CalcXKomb(1, text({1}), "Stab", 3, 0.1 * (i + 1), 1, 1, w);
    }
    EXPECT_FALSE(t->KombSchub(1, text({1, 2}), n, stab, x, z, y));
    {
        // A point that keeps one of the combination's load cases only (without the caches a new point takes no
        // other), in a place of the list that held a point with all of them.
        const int s1[] = {2};
        const double x1[] = {0.7};
        double w[12], z1[1], y1[1];
        plat::SetResultCachesEnabled(false);
        t->LastfallWerteAmStab(2, 1, 0.7, w);
        plat::SetResultCachesEnabled(true);
        EXPECT_FALSE(t->KombSchub(1, text({1, 2}), 1, s1, x1, z1, y1));
    }
    // A new analysis under more load: the points' old values are not read either.
    double vorher[n][12];
    jeder(text({1, 2}), vorher);
    ASSERT_TRUE(t->KombSchub(1, text({1, 2}), n, stab, x, z, y));
    t->SetLastStrecke(1, 1, 0.0, -2000.0, g, g, "SLZ");
    t.rechnen();
    EXPECT_FALSE(t->KombSchub(1, text({1, 2}), n, stab, x, z, y));
    double nachher[n][12];
    jeder(text({1, 2}), nachher);
    ASSERT_TRUE(t->KombSchub(1, text({1, 2}), n, stab, x, z, y));
    EXPECT_EQ(std::bit_cast<uint64_t>(z[0]), std::bit_cast<uint64_t>(nachher[0][QZ - 1]));
    EXPECT_GT(std::fabs(z[0]), std::fabs(vorher[0][QZ - 1]) + 1.0);
}

namespace {

// A model whose hook doubles every member moment My of a load case.
class MyDoppelt : public C1ZadiX {
public:
    double KorrErgWert8(double value, int, double, int, int) override { return 2.0 * value; }
};

} // namespace

TEST(Ergebnisse, HakenEinerAbleitungWirkenAufJedenLastfall) {
    // Two spans under g alone: support moment −1.35·gL²/8 = −84.375 kNm, doubled by the hook: in the combination
    // sums and in the governing search alike.
    const double g = 20.0;
    ModellBalkenT<MyDoppelt> b({0.0, L, 2 * L}, {LAGER_ROLLE, LAGER_ROLLE, LAGER_ROLLE});
    b->SetGele(LAGER_ROLLE, -1, -1, -1, -1, 0, -1);
    b.querschnitt();
    b->SetEinwirkung(1, 'G', 0, 1, "g", 0, false, false);
    b->SetLastStrecke(1, 1, 0.0, -2000.0, g, g, "SLZ");
    b->CalcTragwerk(2, false, false);
    double w[12];
    b->CalcXKomb(1, text({1}), "Stab", 1, L, 1, 1, w);
    EXPECT_REL(w[MY - 1], -2.0 * 1.35 * g * L * L / 8);
    int komb = 0;
    std::string state;
    EXPECT_REL(b->CalcXZ(2, 1, "Stab", 1, L, MY, 1, 1, &komb, &state), -2.0 * 1.35 * g * L * L / 8);
}

namespace {

// Governing sections 0.5 m inside each member end.
class Anschnitt : public C1ZadiX {
public:
    double GetXAnschnitt(int iStabzug, int iFeld, bool links, int = 1) override {
        const Stabzug &z = GetStabzugRec(iStabzug);
        return links ? z.xa[static_cast<size_t>(iFeld)] + 0.5 : z.xe[static_cast<size_t>(iFeld)] - 0.5;
    }
};

} // namespace

TEST(Ergebnisse, QuerkraftImAuflagerbereich) {
    // Three equal spans under 1.35·g: the middle span carries equal end moments, so its end shears are ±wL/2.
    const double g = 20.0;
    ModellBalkenT<Anschnitt> b({0.0, L, 2 * L, 3 * L}, {LAGER_GELENKIG, LAGER_ROLLE, LAGER_ROLLE, LAGER_ROLLE});
    b.querschnitt();
    b->SetEinwirkung(1, 'G', 0, 1, "g", 0, false, false);
    b->SetLastStrecke(1, 1, 0.0, -2000.0, g, g, "SLZ");
    b->CalcTragwerk(2, false, false);
    const std::string s = text({1});
    EXPECT_REL(b->CalcXKombAuflagerbereich(1, 9.8, 1, s, 1), -1.35 * g * L / 2);
    EXPECT_REL(b->CalcXKombAuflagerbereich(1, 5.2, 1, s, 1), 1.35 * g * L / 2);
    EXPECT_EQ(b->CalcXKombAuflagerbereich(1, 7.0, 1, s, 1), 0.0);
    EXPECT_EQ(b->CalcXKombAuflagerbereich(1, 16.0, 1, s, 1), 0.0);
    // End span: R_A = 0.4·wL (three-moment equation, support moments −wL²/10).
    EXPECT_REL(b->CalcXKombAuflagerbereich(1, 0.2, 1, s, 1), 0.4 * 1.35 * g * L);
    EXPECT_NEAR(b->CalcXKombStabzug(1, 7.5, 1, s, 1), 0.0, 1e-5 * 1.35 * g * L) << "midspan of the symmetric span";
    EXPECT_EQ(b->CalcXKombStabzug(1, 16.0, 1, s, 1), 0.0);
}

TEST(Ergebnisse, AuflagerbereichGemerktNurFuerDenselbenOrt) {
    // Governing sections 0.5 m inside each member end of three 5 m spans; 16 m lies beyond the chain. Asked in
    // turn, with the answers kept and without, each place gives its own: the hand table.
    ModellBalkenT<Anschnitt> b({0.0, L, 2 * L, 3 * L}, {LAGER_GELENKIG, LAGER_ROLLE, LAGER_ROLLE, LAGER_ROLLE});
    b.querschnitt();
    b->SetEinwirkung(1, 'G', 0, 1, "g", 0, false, false);
    b->SetLastStrecke(1, 1, 0.0, -2000.0, 20.0, 20.0, "SLZ");
    b->CalcTragwerk(2, false, false);
    struct Fall {
        double x;
        bool drin;
        double xl, xr; // -1: left as they were
    };
    const Fall faelle[] = {{9.8, true, 5.5, 9.5},  {9.8, true, 5.5, 9.5},    {7.0, false, 5.5, 9.5},
                           {0.2, true, 0.5, 4.5},  {16.0, false, -1, -1},    {16.0, false, -1, -1},
                           {7.0, false, 5.5, 9.5}, {14.6, true, 10.5, 14.5}, {5.2, true, 5.5, 9.5}};
    for (const bool merken : {false, true}) {
        b->MerkeAuflagerbereich(merken);
        for (const Fall &f : faelle) {
            double xl = -1.0, xr = -1.0;
            EXPECT_EQ(b->IsXImAuflagerbereich(1, f.x, xl, xr), f.drin) << f.x << (merken ? " kept" : "");
            EXPECT_NEAR(xl, f.xl, 1e-9) << f.x;
            EXPECT_NEAR(xr, f.xr, 1e-9) << f.x;
        }
        b->MerkeAuflagerbereich(false);
    }
}

TEST(Ergebnisse, MinPositiv) {
    EXPECT_EQ(min_positiv(0.005, 3.0), 3.0);
    EXPECT_EQ(min_positiv(2.0, 3.0), 2.0);
    EXPECT_EQ(min_positiv(3.0, 2.0), 2.0);
    EXPECT_EQ(min_positiv(0.0, 0.0), 0.0);
    EXPECT_EQ(min_positiv(-4.0, 0.01), 0.0);
}

TEST(Ergebnisse, ExtremeEntlangDesStabes) {
    const double g = 20.0;
    ModellBalken b({0.0, L}, {LAGER_GELENKIG, LAGER_ROLLE});
    b.querschnitt();
    b->SetEinwirkung(1, 'G', 0, 1, "g", 0, false, false);
    b->SetLastStrecke(1, 1, 0.0, -2000.0, g, g, "SLZ");
    b->CalcTragwerk(2, false, false);
    double x = 0.0, wert = 0.0;
    int komb = 0;
    std::string state;
    EXPECT_EQ(b->ZustandsExtrema(1, MY, 1, 1, 1, &x, &wert, &komb, &state), 1);
    EXPECT_NEAR(x, L / 2, L / 250);
    EXPECT_NEAR(wert, 1.35 * g * L * L / 8, 1.35 * g * L * L / 8 * 1e-3);
    EXPECT_EQ(komb, 1);
    // A plateau of zeros (axial force) has no strict extreme.
    EXPECT_EQ(b->ZustandsExtrema(1, 7, 1, 1, 1, &x, &wert, &komb, &state), 0);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(wert, -9999999.0);
    EXPECT_EQ(komb, 0);
    EXPECT_TRUE(state.empty());
    EXPECT_EQ(b->ZustandsExtrema(2, 7, 1, 1, 1, &x, &wert, &komb, &state), 0);
    EXPECT_EQ(wert, 9999999.0);
    EXPECT_EQ(b->ZustandsExtrema(1, MY, 2, 1, 1, &x, &wert, &komb, &state), 0);
    EXPECT_EQ(wert, 0.0);

    Traeger t(20.0, 10.0);
    t.rechnen();
    const double w = 1.35 * 20.0 + 1.5 * 10.0;
    const double rA = 1.35 * 20.0 * 3 * L / 8 + 1.5 * 10.0 * 7 * L / 16;
    EXPECT_EQ(t->ZustandsExtrema(1, MY, 1, 1, 1, &x, &wert, &komb, &state), 1);
    EXPECT_NEAR(x, rA / w, L / 250);
    EXPECT_NEAR(wert, rA * rA / (2 * w), 0.01);
}

TEST(Ergebnisse, ExtremeMonotonUndZweiMaxima) {
    // Cantilever: My rises monotonically towards the free end.
    ModellBalken krag({0.0, 3.0}, {LAGER_EINGESPANNT, 0});
    krag.querschnitt();
    krag->SetEinwirkung(1, 'G', 0, 1, "g", 0, false, false);
    krag->SetLastStrecke(1, 1, 0.0, -2000.0, 10.0, 10.0, "SLZ");
    krag->CalcTragwerk(2, false, false);
    double x = 1.0, wert = 0.0;
    int komb = 0;
    std::string state;
    EXPECT_EQ(krag->ZustandsExtrema(1, MY, 1, 1, 1, &x, &wert, &komb, &state), 0);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(wert, -9999999.0);

    // Simply supported 10 m: 10 kN down at 2.5, 10 kN up at 5, 8 kN down at 7.5: R_A = 4.5 kN, maxima
    // 4.5·2.5 = 11.25 and 3.5·2.5 = 8.75 kNm around a dip of −2.5 kNm. The higher one wins.
    ModellBalken b({0.0, 10.0}, {LAGER_GELENKIG, LAGER_ROLLE});
    b.querschnitt();
    b->SetEinwirkung(1, 'G', 0, 1, "g", 0, false, false);
    b->SetLastEinzel(1, 1, 2.5, 0.0, 0.0, 10.0, "FLS");
    b->SetLastEinzel(1, 1, 5.0, 0.0, 0.0, -10.0, "FLS");
    b->SetLastEinzel(1, 1, 7.5, 0.0, 0.0, 8.0, "FLS");
    b->CalcTragwerk(2, false, false);
    EXPECT_EQ(b->ZustandsExtrema(1, MY, 1, 1, 1, &x, &wert, &komb, &state), 1);
    EXPECT_NEAR(x, 2.5, 10.0 / 250);
    EXPECT_NEAR(wert, 1.35 * 11.25, 1.35 * 4.5 * 10.0 / 250);
    // The minimum between them.
    EXPECT_EQ(b->ZustandsExtrema(2, MY, 1, 1, 1, &x, &wert, &komb, &state), 1);
    EXPECT_NEAR(x, 5.0, 10.0 / 250);
}

TEST(Ergebnisse, SummenAusBehaltenenWertenGleichDerErstenLesung) {
    // The first sum at a point reads the load cases from the analysis, a later one sums the values the point keeps:
    // both give the same bits in every mode (three spans: load cases 1 to 4, q on each span alone).
    const double g = 20.0, q = 10.0;
    struct Ort {
        int stab;
        double x;
    };
    const Ort orte[] = {{1, 0.5}, {1, 2.1}, {1, L}, {2, 1.3}, {3, 4.9}};
    const std::string modi[] = {"max", "min", "extrem", text({1, 2, 3, 4}), text({1, 3}), text({2, 4}), text({})};
    for (const Ort &o : orte)
        for (const std::string &modus : modi) {
            Traeger t(g, q, 3);
            t.rechnen();
            C1ZadiX &m = *t;
            double erste[12], zweite[12];
            m.CalcXKomb(1, modus, "Stab", o.stab, o.x, 1, 1, erste);
            m.CalcXKomb(1, modus, "Stab", o.stab, o.x, 1, 1, zweite);
            for (int c = 0; c < 12; ++c)
                EXPECT_EQ(std::memcmp(&erste[c], &zweite[c], sizeof(double)), 0)
                    << "Stab " << o.stab << " x " << o.x << " " << modus.substr(0, 6) << " Komponente " << c + 1;
        }
    // A hand value through the kept values: the support moment of g and q on both neighbouring spans.
    Traeger t(g, q, 3);
    t.rechnen();
    double w[12];
    t->CalcXKomb(1, "min", "Stab", 1, L, 1, 1, w);
    t->CalcXKomb(1, text({1, 2, 3}), "Stab", 1, L, 1, 1, w);
    // Three equal spans: support moment -0.1·gL² under g, -0.1167·qL² (spans 1, 2), +0.0167·qL² (span 3).
    EXPECT_REL(w[MY - 1], -1.35 * g * L * L * 0.1 - 1.5 * q * L * L * (7.0 / 60.0));
}

TEST(Ergebnisse, SucheSummiertJedenEintragInSeinerFolge) {
    // The search sums a combination's entries in their order, up and down: combination 1 is rewritten with long
    // runs of entries (load cases repeated, factors of 1e17 that cancel, so that any other order of additions gives
    // other bits), and every sum must equal the one summed here entry by entry from the load cases' own values. An
    // entry whose value is 0 adds nothing, not even an infinite factor's NaN.
    struct Fall {
        const char *name;
        std::vector<int> lf;
        std::vector<double> ksi, o, u;
    };
    const auto lang = [](int n) {
        Fall f{"lang", {}, {}, {}, {}};
        for (int i = 0; i < n; ++i) {
            f.lf.push_back(1 + (i * 7) % 4);
            f.ksi.push_back(i % 5 == 0 ? 1e17 : (i % 5 == 3 ? -1e17 : 0.1 * i));
            f.o.push_back(i % 3 == 0 ? 1.35 : 1.5);
            f.u.push_back(i % 4 == 0 ? 1.0 : (i % 4 == 1 ? 0.0 : -0.7));
        }
        return f;
    };
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<Fall> faelle = {
        {"eins", {3}, {1.0}, {1.5}, {0.0}},
        {"drei", {4, 1, 2}, {1e17, 1.0, -1e17}, {1.35, 1.5, 1.35}, {1.0, 0.0, 1.0}},
        {"vier", {1, 2, 1, 3}, {1e17, 0.3, -1e17, 0.7}, {1.35, 1.5, 1.35, 1.5}, {1.0, 0.0, 1.0, 0.0}},
        {"fuenf", {2, 2, 4, 4, 1}, {1e17, 3.0, -1e17, 0.5, 1.0}, {1.5, 1.5, 1.5, 1.5, 1.35}, {0, 0, 0, 0, 1}},
        {"unendlich",
         {1, 2, 3, 4, 1, 2, 3, 4},
         {1, inf, 1, -inf, 1, 1, 1, 1},
         {1, 1, 1, 1, 1, 1, 1, 1},
         {0, 1, 0, 1, 0, 1, 0, 1}},
    };
    for (const int n : {7, 8, 9, 13, 42, 79})
        faelle.push_back(lang(n));
    // Component 7 (axial force) is 0 everywhere; component 3 takes the creep factor.
    const struct {
        int stab;
        double x;
        int c;
    } orte[] = {{1, 2.0, MY}, {2, 0.7, QZ}, {3, 4.1, 3}, {1, 1.1, 7}, {3, L, MY}};
    // Values at or above the no-result bound count 0: the bound lowered to 1 turns many of them.
    for (const bool merken : {true, false})
        for (const bool vorher : {false, true})
            for (const double grenze : {0.0, 1.0}) {
                plat::SetResultCachesEnabled(merken);
                Traeger t(20.0, 10.0, 3);
                t.rechnen();
                C1ZadiX &m = *t;
                if (grenze != 0.0)
                    m.m_dKeinErgebnis = grenze;
                for (size_t fi = 0; fi < faelle.size(); ++fi)
                    for (const auto &o : orte) {
                        const Fall &f = faelle[fi];
                        // Each case at a point of its own: fresh, or (vorher) keeping some load cases already, without
                        // the caches only those read.
                        const double x = o.x - 0.01 * static_cast<double>(fi);
                        int k = 0;
                        std::string s;
                        if (vorher)
                            m.CalcXZ(1, -1, "Stab", o.stab, x, o.c, 1, 1, &k, &s);
                        Kombination &kb = m.m_Komb.m_Kombination[1];
                        kb.Anz = static_cast<int>(f.lf.size());
                        double werte[5];
                        for (int lf = 1; lf <= 4; ++lf) {
                            const double v = m.CalcStab(o.stab, lf, x, o.c, 1, 1);
                            werte[lf] = v >= m.m_dKeinErgebnis ? 0.0 : v;
                        }
                        double auf = 0.0, ab = 0.0;
                        for (size_t i = 0; i < f.lf.size(); ++i) {
                            kb.Lf[i + 1] = f.lf[i];
                            kb.ksi[i + 1] = f.ksi[i];
                            kb.ga_o[i + 1] = f.o[i];
                            kb.ga_u[i + 1] = f.u[i];
                            const double v = werte[f.lf[i]];
                            if (v == 0.0)
                                continue;
                            const double tv = v * f.ksi[i];
                            auf += tv * (v > 0.0 ? f.o[i] : f.u[i]);
                            ab += tv * (v > 0.0 ? f.u[i] : f.o[i]);
                        }
                        const std::string fall = std::string(f.name) + " n=" + std::to_string(f.lf.size()) +
                                                 " merken=" + std::to_string(merken) +
                                                 " vorher=" + std::to_string(vorher) + " c=" + std::to_string(o.c) +
                                                 " x=" + std::to_string(x) +
                                                 " grenze=" + std::to_string(m.m_dKeinErgebnis);
                        // A maximum below −9999999 (a minimum above 9999999, a magnitude of NaN) is no answer: 0
                        // without a combination.
                        const bool mitAuf = auf >= -9999999.0, mitAb = ab <= 9999999.0;
                        const bool mitExtrem = std::fabs(auf) >= 0.0 || std::fabs(ab) >= 0.0;
                        m.m_CalcXZ.clear();
                        EXPECT_EQ(std::bit_cast<uint64_t>(m.CalcXZ(1, -1, "Stab", o.stab, x, o.c, 1, 1, &k, &s)),
                                  std::bit_cast<uint64_t>(mitAuf ? auf : 0.0))
                            << fall << " " << auf;
                        EXPECT_EQ(k, mitAuf ? 1 : 0) << fall;
                        // The maximum's state text: '0' only where the value pulls the sum down.
                        std::string textA(80, '0');
                        for (const int lf : f.lf)
                            textA[static_cast<size_t>(lf)] = werte[lf] < 0.0 ? '0' : '1';
                        if (mitAuf) {
                            EXPECT_EQ(s, textA) << fall;
                        }
                        EXPECT_EQ(std::bit_cast<uint64_t>(m.CalcXZ(2, -1, "Stab", o.stab, x, o.c, 1, 1, &k, &s)),
                                  std::bit_cast<uint64_t>(mitAb ? ab : 0.0))
                            << fall << " " << ab;
                        EXPECT_EQ(k, mitAb ? 1 : 0) << fall;
                        m.m_CalcXZ.clear();
                        const double extrem = m.CalcXZ(3, -1, "Stab", o.stab, x, o.c, 1, 1, &k, &s);
                        EXPECT_EQ(std::bit_cast<uint64_t>(extrem),
                                  std::bit_cast<uint64_t>(!mitExtrem                       ? 0.0
                                                          : std::fabs(auf) > std::fabs(ab) ? auf
                                                                                           : ab))
                            << fall;
                    }
            }
    plat::SetResultCachesEnabled(true);
    // A hand value: combination 1 cut to g alone, 1.35·g at the middle support, −0.1·gL² there.
    Traeger t(20.0, 10.0, 3);
    t.rechnen();
    Kombination &kb = t->m_Komb.m_Kombination[1];
    kb.Anz = 1;
    kb.Lf[1] = 1;
    kb.ksi[1] = 1.0;
    kb.ga_o[1] = 1.35;
    kb.ga_u[1] = 1.0;
    int k = 0;
    std::string s;
    EXPECT_REL(t->CalcXZ(2, -1, "Stab", 1, L, MY, 1, 1, &k, &s), -1.35 * 20.0 * L * L * 0.1);
    // An entry outside the load cases a state text holds ends the search, wherever it stands among the others.
    for (const int lf : {80, -1, 1000})
        for (const int stelle : {1, 4, 6}) {
            Traeger u(20.0, 10.0, 3);
            u.rechnen();
            Kombination &kc = u->m_Komb.m_Kombination[1];
            kc.Anz = 8;
            for (size_t i = 1; i <= 8; ++i) {
                kc.Lf[i] = 1 + static_cast<int>(i) % 4;
                kc.ksi[i] = kc.ga_o[i] = kc.ga_u[i] = 1.0;
            }
            kc.Lf[static_cast<size_t>(stelle)] = lf;
            EXPECT_THROW(u->CalcXZ(1, -1, "Stab", 1, 2.0, MY, 1, 1, &k, &s), std::out_of_range) << lf << " " << stelle;
        }
}

namespace {

// The span search asking all three points of every step, as a plain reading of the refinement: ten steps, three
// levels, passes after each find.
double rekursiv(C1ZadiX &m, int typ, int erg, int stab, double xa, double xe, int stufe, double *wert, int *komb,
                std::string *state) {
    const int n = 10;
    const double h = (xe - xa) / n;
    double f1 = 0.0, x1 = xa;
    for (int i = 0; i <= n - 2; ++i) {
        const double x0 = xa + i * h;
        x1 = xa + (i + 1) * h;
        const double x2 = xa + (i + 2) * h;
        const double f0 = m.CalcXZ(typ, 1, "Stab", stab, x0, erg, 1, 1, komb, state);
        f1 = m.CalcXZ(typ, 1, "Stab", stab, x1, erg, 1, 1, komb, state);
        const double f2 = m.CalcXZ(typ, 1, "Stab", stab, x2, erg, 1, 1, komb, state);
        if (typ == 1 ? (f1 > 1.0000001 * f0 && f1 > 1.0000001 * f2) : (1.0000001 * f0 > f1 && 1.0000001 * f2 > f1)) {
            if (stufe + 1 < 3)
                return rekursiv(m, typ, erg, stab, x0, x2, stufe + 1, wert, komb, state);
            *wert = f1;
            return x1;
        }
    }
    if (stufe == 0) {
        *wert = 0.0;
        return -1.0;
    }
    *wert = f1;
    return x1;
}

int extrema(C1ZadiX &m, int typ, int erg, int stab, double *x, double *wert, int *komb, std::string *state) {
    // Passes from 0, each starting 0.9 L/10 past the last find; after three finds a pass that does not beat the
    // best ends the search.
    const double L = m.GetStabRec(stab).L;
    double best = typ == 1 ? -9999999.0 : 9999999.0;
    double xBest = 0.0;
    *komb = 0;
    state->clear();
    int funde = 0;
    for (double xs = 0.0;;) {
        double v = 0.0;
        int k = 0;
        std::string s;
        const double xf = rekursiv(m, typ, erg, stab, xs, L, 0, &v, &k, &s);
        if (xf < 0.0 || xf > L)
            break;
        const bool besser = typ == 1 ? v > best : v < best;
        if (besser) {
            std::tie(best, *komb, *state, xBest) = std::make_tuple(v, k, s, xf);
        }
        ++funde;
        xs = xf + 0.9 * (L / 10.0);
        if (xs > 0.999 * L || (!besser && funde > 3))
            break;
    }
    *wert = best;
    *x = xBest;
    return funde > 0 ? 1 : 0;
}

} // namespace

TEST(Ergebnisse, ExtremeWieBeiDreiFragenJeSchritt) {
    // A step of the span search takes its first two points' answers from the step before: every extreme (place,
    // value, combination, text) equals the one of a search that asks all three points of every step, bit for bit,
    // on twin beams asked in the same order, maxima then minima as the design asks them, and after the table was
    // emptied. Four spans with q span by span give several extremes per member and turning components.
    Traeger a(20.0, 10.0, 4), b(20.0, 10.0, 4);
    a.rechnen();
    b.rechnen();
    for (const bool leeren : {false, true})
        for (int stab = 1; stab <= 4; ++stab)
            for (const int erg : {MY, QZ, 3, 2, 7})
                for (const int typ : {1, 2}) {
                    if (leeren) {
                        a->m_CalcXZ.clear();
                        b->m_CalcXZ.clear();
                    }
                    double xA = 0.0, wA = 0.0, xB = 0.0, wB = 0.0;
                    int kA = 0, kB = 0;
                    std::string sA, sB;
                    const int rA = a->ZustandsExtrema(typ, erg, stab, 1, 1, &xA, &wA, &kA, &sA);
                    const int rB = extrema(*b, typ, erg, stab, &xB, &wB, &kB, &sB);
                    const std::string fall = "stab " + std::to_string(stab) + " erg " + std::to_string(erg) + " typ " +
                                             std::to_string(typ) + " leeren " + std::to_string(leeren);
                    EXPECT_EQ(rA, rB) << fall;
                    EXPECT_EQ(std::bit_cast<uint64_t>(xA), std::bit_cast<uint64_t>(xB)) << fall;
                    EXPECT_EQ(std::bit_cast<uint64_t>(wA), std::bit_cast<uint64_t>(wB)) << fall;
                    EXPECT_EQ(kA, kB) << fall;
                    EXPECT_EQ(sA, sB) << fall;
                }
    // A hand value: end span of four equal spans, 1.35 g everywhere and 1.5 q on spans 1 and 3. Reactions at A:
    // 0.393 gL and 0.446 qL, moments at 0.4 L: 0.0772 gL² and 0.0984 qL², together 89.0 kNm; the two maxima
    // (0.0772 at 0.393 L, 0.0996 at 0.446 L) bound the sum by 89.4 kNm.
    double x = 0.0, w = 0.0;
    int k = 0;
    std::string s;
    ASSERT_EQ(a->ZustandsExtrema(1, MY, 1, 1, 1, &x, &w, &k, &s), 1);
    EXPECT_NEAR(x, 0.42 * L, 0.03 * L);
    EXPECT_GT(w, 89.0 * (1 - 2e-4));
    EXPECT_LT(w, 89.45 * (1 + 2e-4));
    EXPECT_EQ(s, text({1, 2, 4})) << "g, q on spans 1 and 3";
}
#undef EXPECT_REL
