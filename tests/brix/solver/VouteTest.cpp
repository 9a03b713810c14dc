// Haunched members: section values from stored profiles of the profile library, interpolated profiles along a
// haunch and the walk over a haunch. Oracles: the flexibility sums of a cantilever over its sub-fields (each of
// constant EI; tip deflection Σ ∫(L − x)²/EI dx, tip rotation Σ ∫dx/EI), checked to 1e-9, and the closed-form
// integrals of a linearly varying depth, which the 20 sub-fields of 11 profiles meet to 0.5 %; rectangles b·h and
// b·h³/12 for the profiles.
#include "brix/solver/dbm.h"
#include "brix/solver/zadi_knicklast.h"
#include "brix/solver/zadi_messages.h"
#include "platform/mirzel/mirzel.h"

#include "tests/brix/solver/ModelBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <vector>

// A namespace of its own: the test programs compile their sources in batches.
namespace voute_test {

using namespace solvertest;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kE = 30000.0; // N/mm²
constexpr double kB = 30.0;    // cm
constexpr double kL = 5.0;
constexpr double kGamma = 25.0; // kN/m³

// Rectangle kB × h as a profile, centred on the origin, or with its top edge on z = 0; turned by alpha.
int profil(double h, bool vonOben = false, double alpha = 0.0, int extraLinien = 0) {
    const double z0 = vonOben ? 0.0 : -h / 2;
    std::vector<std::pair<double, double>> p = {{-kB / 2, z0}, {kB / 2, z0}, {kB / 2, z0 + h}, {-kB / 2, z0 + h}};
    for (auto &[y, z] : p) {
        const double yy = y * std::cos(alpha) - z * std::sin(alpha);
        const double zz = y * std::sin(alpha) + z * std::cos(alpha);
        y = yy;
        z = zz;
    }
    const int handle = QSW_PRO_Create();
    QSW_PRO_Init(handle, 1);
    for (size_t i = 0; i < p.size(); ++i) {
        const auto &a = p[i];
        const auto &b = p[(i + 1) % p.size()];
        if (i == 0 && extraLinien > 0) {
            // The first side split into more lines.
            for (int k = 0; k <= extraLinien; ++k) {
                QSW_WLINE l{};
                l.y1 = a.first + (b.first - a.first) * k / (extraLinien + 1);
                l.z1 = a.second + (b.second - a.second) * k / (extraLinien + 1);
                l.y2 = a.first + (b.first - a.first) * (k + 1) / (extraLinien + 1);
                l.z2 = a.second + (b.second - a.second) * (k + 1) / (extraLinien + 1);
                QSW_PRO_AddWLine(handle, l);
            }
            continue;
        }
        QSW_WLINE l{};
        l.y1 = a.first;
        l.z1 = a.second;
        l.y2 = b.first;
        l.z2 = b.second;
        QSW_PRO_AddWLine(handle, l);
    }
    QSW_PRO_Calculate(handle);
    return handle;
}

// Depths of n profiles from h0 at the member start to h1 at its end.
std::vector<int> voute(int n, double h0, double h1) {
    std::vector<int> h;
    for (int i = 0; i < n; ++i)
        h.push_back(profil(h0 + (h1 - h0) * i / (n - 1)));
    return h;
}

QuerRec vouteQuer(int nr, const std::vector<int> &profile) {
    QSW_TQS r{};
    QSW_PRO_GetResultTqs(profile.front(), 0, &r);
    QuerRec q = makeQuer(nr, 1, r.a, r.iy_haupt, r.iz_haupt, 1000.0, kB, 60.0, 0.0, 0.0);
    q.nprofile = static_cast<int>(profile.size());
    for (size_t i = 0; i < profile.size(); ++i)
        q.profile[i] = profile[i];
    return q;
}

double iyProfil(int h) {
    QSW_TQS r{};
    QSW_PRO_GetResultTqs(h, 0, &r);
    return r.iy_haupt;
}

// EI (kNm²) of sub-field j of a haunch of n profiles: profile (j + 1)/2, end profiles blended 0.88 / 0.12.
double eiTeilfeld(const std::vector<int> &p, int j) {
    const int n = static_cast<int>(p.size());
    const int k = (j + 1) / 2;
    double iy = iyProfil(p[k]);
    if (k == 0)
        iy = 0.88 * iy + 0.12 * iyProfil(p[1]);
    else if (k == n - 1)
        iy = 0.88 * iy + 0.12 * iyProfil(p[n - 2]);
    return kE * iy * 1e-5;
}

// Cantilever along x, clamped at node 1 (x = 0); load case 1: 1 kN down at the tip, load case 2: 1 kNm about y.
struct Kragarm : ModelBuilder {
    explicit Kragarm(const QuerRec &q, bool umgekehrt = false) : ModelBuilder(ZADI_TYP_EBEN) {
        mate(1, kE, 12500.0, 1e-5, kGamma);
        dbm_put(KAP_QUER, 1, &q);
        gele(1, {RIGID, RIGID, RIGID, RIGID, RIGID, RIGID});
        knot(1, 0, 0, 0, 1);
        knot(2, kL, 0, 0);
        if (umgekehrt)
            stab(1, 2, 1, 1);
        else
            stab(1, 1, 2, 1);
        lastfall(1);
        lastfall(2);
        knotLast(1, 2, 5, 0.0, 0.0, 1.0);
        knotLast(2, 2, 6, 0.0, 1.0, 0.0);
    }
};

struct VouteTest : ::testing::Test {
    void TearDown() override {
        for (int h : profile)
            QSW_PRO_Delete(h);
    }
    std::vector<int> profile;
};

} // namespace

TEST_F(VouteTest, HaunchedCantileverMatchesItsSubFieldSums) {
    for (int n : {11, 2}) {
        const std::vector<int> p = voute(n, 60.0, 30.0);
        profile.insert(profile.end(), p.begin(), p.end());
        Kragarm m(vouteQuer(1, p));
        ASSERT_EQ(m.run(), 0) << zadi_state.last_text;
        ASSERT_EQ(m.zadi().status_linear, 0);
        const int teile = 2 * (n - 1);
        const double l = kL / teile;
        double durch = 0.0;
        double dreh = 0.0;
        for (int j = 0; j < teile; ++j) {
            const double xa = j * l;
            const double xb = xa + l;
            const double ei = eiTeilfeld(p, j);
            durch += (std::pow(kL - xa, 3) - std::pow(kL - xb, 3)) / 3.0 / ei;
            dreh += l / ei;
        }
        EXPECT_NEAR(m.knotErg(2, 1)[2], durch, 1e-9 * durch) << n;
        EXPECT_NEAR(std::fabs(m.knotErg(2, 2)[4]), dreh, 1e-9 * dreh) << n;
        if (n == 11) {
            // Linear depth 60 → 30 cm: ∫(L − x)²/EI dx and ∫dx/EI in closed form.
            EXPECT_NEAR(durch, 4.2066e-4, 0.005 * 4.2066e-4);
            EXPECT_NEAR(dreh, 9.2593e-5, 0.005 * 9.2593e-5);
        }
        dbm_free();
    }
}

TEST_F(VouteTest, HaunchDefinedFromTheTipIsTheMirror) {
    profile = voute(11, 60.0, 30.0);
    double w[2] = {};
    for (int richtung = 0; richtung < 2; ++richtung) {
        std::vector<int> p = profile;
        if (richtung == 1)
            std::reverse(p.begin(), p.end()); // member from the tip to the clamp
        Kragarm m(vouteQuer(1, p), richtung == 1);
        ASSERT_EQ(m.run(), 0) << zadi_state.last_text;
        w[richtung] = m.knotErg(2, 1)[2];
        dbm_free();
    }
    EXPECT_NEAR(w[1], w[0], 1e-12 * 1e3 * std::fabs(w[0]));
}

TEST_F(VouteTest, SelfWeightRunsLinearlyBetweenTheEndAreas) {
    profile = voute(11, 60.0, 30.0);
    Kragarm m(vouteQuer(1, profile));
    ZadiRec z = m.zadi();
    z.self_weight_lf = 1;
    m.setZadi(z);
    ASSERT_EQ(m.run(), 0) << zadi_state.last_text;
    const double soll = kGamma * (kB * 60.0 + kB * 30.0) / 2 * kL * 1e-4 + 1.0; // plus the 1 kN tip load
    EXPECT_NEAR(std::fabs(m.knotErg(1, 1, 3)[2]), soll, 1e-9 * soll);
    // Its moment about the clamp: the weight's centroid lies at L (A0 + 2 A1) / (3 (A0 + A1)).
    const double g0 = kGamma * kB * 60.0 * 1e-4;
    const double g1 = kGamma * kB * 30.0 * 1e-4;
    const double moment = (g0 + g1) / 2 * kL * kL * (g0 + 2 * g1) / (3 * (g0 + g1)) + kL;
    EXPECT_NEAR(std::fabs(m.knotErg(1, 1, 3)[4]), moment, 1e-9 * moment);
}

TEST_F(VouteTest, TurnedProfilesInAPlaneFrameUseTheSecondMomentAboutY) {
    const int p = profil(60.0, false, 30.0 * kPi / 180);
    profile = {p};
    QSW_TQS r{};
    QSW_PRO_GetResultTqs(p, 0, &r);
    EXPECT_NEAR(r.alpha, kPi / 6, 1e-9);
    double w[2] = {};
    {
        Kragarm m(vouteQuer(1, {p, p}));
        ASSERT_EQ(m.run(), 0) << zadi_state.last_text;
        w[0] = m.knotErg(2, 1)[2];
        dbm_free();
    }
    {
        Kragarm m(makeQuer(1, 1, 1800.0, 438750.0, 135000.0, 1000.0, 30.0, 60.0, 0.0, 0.0));
        ASSERT_EQ(m.run(), 0);
        w[1] = m.knotErg(2, 1)[2];
        dbm_free();
    }
    EXPECT_NEAR(w[0], w[1], 1e-9 * w[1]);
    EXPECT_NEAR(w[1], kL * kL * kL / (3 * kE * 438750.0 * 1e-5), 1e-6 * w[1]);
}

TEST_F(VouteTest, CriticalForceOfAHaunchOfEqualProfilesIsThePrismaticOne) {
    const int p = profil(60.0);
    profile = {p};
    double n[2] = {};
    for (int fall = 0; fall < 2; ++fall) {
        zadi_init(ZADI_TYP_EBEN);
        const MateRec m = makeMate(1, kE, 12500.0);
        dbm_put(KAP_MATE, 1, &m);
        const QuerRec q = fall == 0 ? vouteQuer(1, {p, p, p})
                                    : makeQuer(1, 1, 1800.0, 540000.0, 135000.0, 1000.0, 30.0, 60.0, 0.0, 0.0);
        dbm_put(KAP_QUER, 1, &q);
        dbm_get(KAP_ZADI, 1, &zadi_state.zadi);
        StabRec s = makeStab(1, 1, 2, {{1, static_cast<float>(kL)}});
        s.nparts = 1;
        s.length = kL;
        n[fall] = zadi_stab_knicklast(s);
        dbm_free();
    }
    EXPECT_NEAR(n[0], n[1], 1e-5 * std::fabs(n[1])); // the series' tolerance: the sub-fields differ in length
    // The weak axis governs: −4 π² E Iz / L².
    EXPECT_NEAR(n[1], -4 * kPi * kPi * kE * 135000.0 * 1e-5 / (kL * kL), 1e-5 * std::fabs(n[1]));
}

TEST_F(VouteTest, ProfileAtAPositionOfTheHaunch) {
    zadi_init(ZADI_TYP_EBEN);
    const std::vector<int> p = voute(2, 60.0, 30.0);
    profile = p;
    QuerRec q = vouteQuer(1, p);
    dbm_put(KAP_QUER, 1, &q);
    StabRec s = makeStab(1, 1, 2, {{1, static_cast<float>(kL)}});
    s.nparts = 1;
    s.length = kL;

    int created = -1;
    const int mitte = zadi_quer_polygon(kL / 2, s, &created);
    EXPECT_EQ(created, 1);
    ASSERT_GT(mitte, 0);
    QSW_TQS r{};
    ASSERT_EQ(QSW_PRO_GetResultTqs(mitte, 0, &r), 0);
    EXPECT_NEAR(r.a, 30.0 * 45.0, 1e-9);
    EXPECT_NEAR(r.iy_haupt, 30.0 * 45 * 45 * 45 / 12, 1e-6);
    QSW_PRO_Delete(mitte);
    // Within 1e-4 m of a stored position: the stored profile.
    EXPECT_EQ(zadi_quer_polygon(0.00005, s, &created), p[0]);
    EXPECT_EQ(created, 0);
    EXPECT_EQ(zadi_quer_polygon(kL - 0.00005, s, &created), p[1]);
    EXPECT_EQ(created, 0);

    // End profiles of different line counts cannot be interpolated.
    const int anders = profil(30.0, false, 0.0, 1);
    profile.push_back(anders);
    q.profile[1] = anders;
    dbm_put(KAP_QUER, 1, &q);
    EXPECT_EQ(zadi_quer_polygon(kL / 2, s, &created), -1);
    EXPECT_EQ(created, 0);

    // Outlines drawn from their top edge: the interpolated profile is moved onto its centroid.
    const int a = profil(60.0, true);
    const int b = profil(30.0, true);
    profile.push_back(a);
    profile.push_back(b);
    q.profile[0] = a;
    q.profile[1] = b;
    dbm_put(KAP_QUER, 1, &q);
    const int neu = zadi_quer_polygon(kL / 2, s, &created);
    ASSERT_GT(neu, 0);
    EXPECT_EQ(created, 1);
    ASSERT_EQ(QSW_PRO_GetResultTqs(neu, 0, &r), 0);
    EXPECT_NEAR(r.yc, 0.0, 1e-9);
    EXPECT_NEAR(r.zc, 0.0, 1e-9);
    EXPECT_NEAR(r.zmin, -22.5, 1e-9);
    EXPECT_NEAR(r.a, 1350.0, 1e-9);
    QSW_PRO_Delete(neu);
    dbm_free();
}

TEST_F(VouteTest, WalkReportsStoredProfilesAndReleasesTheProfilesItMade) {
    profile = voute(11, 60.0, 30.0);
    Kragarm m(vouteQuer(1, profile));
    ASSERT_EQ(m.run(), 0) << zadi_state.last_text;
    // Point mode 2: start, stored-profile positions every 0.5 m and the end; no sub-field ends (0.25, 0.75, …).
    std::vector<double> xs;
    std::vector<int> erzeugt;
    zadi_erg_stab(ZADI_WALK_LINEAR, ZADI_AUSGABE_KRAFT, 1, 1, ZADI_PUNKTE_PROFILE, 4, 0.0,
                  [&](int, int, int, int, const int *, const double *, const ZadiErgPunkt *pt) {
                      xs.push_back(pt->x);
                      if (std::find(profile.begin(), profile.end(), pt->profil) == profile.end())
                          erzeugt.push_back(pt->profil);
                      return 1;
                  });
    ASSERT_EQ(xs.size(), 11u);
    EXPECT_NEAR(xs[0], 1e-6, 1e-12);
    for (int i = 1; i <= 9; ++i)
        EXPECT_NEAR(xs[i], 0.5 * i, 1e-9) << i;
    EXPECT_NEAR(xs[10], kL, 1e-9);
    // At the stored positions the stored profiles are handed over; at the start, 1e-6 m in, a profile is made
    // and released after the callback.
    for (int h : erzeugt) {
        EXPECT_GT(h, 0);
        EXPECT_EQ(QSW_PRO_GetnWLine(h), QSW_ERR_HANDLE) << h;
    }
    // The profile made at a point lives while the callback runs.
    double flaeche = 0.0;
    zadi_erg_stab(ZADI_WALK_LINEAR, ZADI_AUSGABE_KRAFT, 1, 1, ZADI_PUNKTE_EINZELN, 0, 1.25,
                  [&](int, int, int, int, const int *, const double *, const ZadiErgPunkt *pt) {
                      QSW_TQS r{};
                      QSW_PRO_GetResultTqs(pt->profil, 0, &r);
                      flaeche = r.a;
                      erzeugt = {pt->profil};
                      return 1;
                  });
    EXPECT_NEAR(flaeche, kB * (60.0 - 30.0 * 1.25 / kL), 1e-9);
    EXPECT_EQ(QSW_PRO_GetnWLine(erzeugt[0]), QSW_ERR_HANDLE);
    dbm_free();
}

TEST_F(VouteTest, RunWithAStoredProfileWithoutValuesEnds) {
    for (int fall = 0; fall < 2; ++fall) {
        std::vector<int> p = voute(5, 60.0, 30.0);
        profile.insert(profile.end(), p.begin(), p.end());
        if (fall == 0) {
            QSW_PRO_Delete(p[3]);
        } else {
            p[3] = QSW_PRO_Create(); // never calculated
            profile.push_back(p[3]);
        }
        Kragarm m(vouteQuer(1, p));
        EXPECT_EQ(m.run(), -1);
        EXPECT_EQ(zadi_state.last_text, "Querschnitt 1: das Profil 4 der Voute hat keine Querschnittswerte!");
        dbm_free();
    }
}

} // namespace voute_test
