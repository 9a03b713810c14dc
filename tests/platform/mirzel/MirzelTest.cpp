// Profile library against hand formulas: rectangles b·h, b·h³/12, h·b³/12; the principal axes of a turned section;
// Saint-Venant torsion of rectangles from the series β·b·t³ (β 0.14058 for a square, 0.22868 for 2:1, 0.31233 for
// 10:1) and of a circle πr⁴/2, to 1 % (a finite-difference solution on a grid of 48 cells across); hollow sections
// as the difference of two rectangles.
#include "platform/mirzel/mirzel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

// Sections are built as lists of directed lines, passed to the profile library and compared with
// values worked out by hand. The helpers form a chain: rechteck makes corner points, polygon joins
// them into a closed outline, profil loads the lines into a new handle, and werte calculates,
// fetches the results and deletes the handle. Tests of the values go through werte, while those of
// states, errors and stored data keep the handle from profil and call the library step by step. A
// calculation has to come before the results are fetched, and a change to the section makes it
// necessary again.
constexpr double kPi = 3.14159265358979323846;

QSW_WLINE linie(double y1, double z1, double y2, double z2) {
    QSW_WLINE l{};
    l.y1 = y1;
    l.z1 = z1;
    l.y2 = y2;
    l.z2 = z2;
    return l;
}

// Closed polygon through the points, counter-clockwise as given.
std::vector<QSW_WLINE> polygon(const std::vector<std::pair<double, double>> &p) {
    std::vector<QSW_WLINE> l;
    for (size_t i = 0; i < p.size(); ++i) {
        const auto &a = p[i];
        // The modulo leads the last point back to the first, so four points give four lines and
        // the outline is closed.
        const auto &b = p[(i + 1) % p.size()];
        l.push_back(linie(a.first, a.second, b.first, b.second));
    }
    return l;
}

// Rectangle b (y) × h (z) centred on (yc, zc), optionally turned by alpha about its centre.
std::vector<QSW_WLINE> rechteck(double b, double h, double yc = 0, double zc = 0, double alpha = 0) {
    std::vector<std::pair<double, double>> p = {{-b / 2, -h / 2}, {b / 2, -h / 2}, {b / 2, h / 2}, {-b / 2, h / 2}};
    for (auto &[y, z] : p) {
        // Both new coordinates need the old y and z, so they are computed before either is
        // overwritten; y and z refer into p.
        const double yy = y * std::cos(alpha) - z * std::sin(alpha);
        const double zz = y * std::sin(alpha) + z * std::cos(alpha);
        y = yy + yc;
        z = zz + zc;
    }
    return polygon(p);
}

// Swaps the ends of each line and also the order of the lines, so that neighbours still join: a-b,
// b-c becomes c-b, b-a.
std::vector<QSW_WLINE> umgekehrt(std::vector<QSW_WLINE> l) {
    for (QSW_WLINE &x : l) {
        std::swap(x.y1, x.y2);
        std::swap(x.z1, x.z2);
    }
    std::reverse(l.begin(), l.end());
    return l;
}

// Returns a handle the caller has to delete. The 7 is the type that QSW_PRO_GetType is expected to
// give back further down.
int profil(const std::vector<QSW_WLINE> &linien) {
    const int h = QSW_PRO_Create();
    EXPECT_GT(h, 0);
    EXPECT_EQ(QSW_PRO_Init(h, 7), 0);
    for (const QSW_WLINE &l : linien)
        QSW_PRO_AddWLine(h, l);
    return h;
}

// A failed calculation is reported only through status; without that pointer the caller sees it
// just by the values in r.
QSW_TQS werte(const std::vector<QSW_WLINE> &linien, int *status = nullptr) {
    const int h = profil(linien);
    const int st = QSW_PRO_Calculate(h);
    if (status)
        *status = st;
    QSW_TQS r{};
    QSW_PRO_GetResultTqs(h, 0, &r);
    QSW_PRO_Delete(h);
    return r;
}

} // namespace

TEST(Mirzel, RectangleValues) {
    const QSW_TQS r = werte(rechteck(30, 60, 5, -10));
    EXPECT_NEAR(r.a, 1800.0, 1e-9);
    // 30 * 60³ / 12 = 540000 about the y axis and 60 * 30³ / 12 = 135000 about z. The offset of
    // the centre must not enter, as the values refer to the centroid.
    EXPECT_NEAR(r.iy_haupt, 30.0 * 60 * 60 * 60 / 12, 1e-6);
    EXPECT_NEAR(r.iz_haupt, 60.0 * 30 * 30 * 30 / 12, 1e-6);
    EXPECT_NEAR(r.yc, 5.0, 1e-12);
    EXPECT_NEAR(r.zc, -10.0, 1e-12);
    // The extents are measured from the origin, not from the centroid: 5 ± 15 in y and -10 ± 30 in
    // z.
    EXPECT_NEAR(r.ymin, -10.0, 1e-12);
    EXPECT_NEAR(r.ymax, 20.0, 1e-12);
    EXPECT_NEAR(r.zmin, -40.0, 1e-12);
    EXPECT_NEAR(r.zmax, 20.0, 1e-12);
    EXPECT_EQ(r.alpha, 0.0);
    EXPECT_EQ(r.it2, 0.0);
}

TEST(Mirzel, TurnedSectionReportsItsAngle) {
    for (double grad : {30.0, -30.0, 60.0}) {
        const double alpha = grad * kPi / 180;
        const QSW_TQS r = werte(rechteck(30, 60, 0, 0, alpha));
        // The axis nearest to y: +30° and −30° themselves; for 60° the minor axis at −30°.
        const double soll = grad == 60.0 ? alpha - kPi / 2 : alpha;
        EXPECT_NEAR(r.alpha, soll, 1e-9) << grad;
        // At 60° the reported axis is the other principal one, so the two moments change places.
        EXPECT_NEAR(r.iy_haupt, grad == 60.0 ? 135000.0 : 540000.0, 1e-6) << grad;
        EXPECT_NEAR(r.iz_haupt, grad == 60.0 ? 540000.0 : 135000.0, 1e-6) << grad;
    }
}

TEST(Mirzel, TorsionConstantsAgainstTheSeries) {
    struct Fall {
        double b, h, soll;
    };
    // For 100 x 10 the series gives 0.31233 * 100 * 10³ = 31233. The same rectangle standing
    // upright must give the same constant.
    for (const Fall &f : {Fall{30, 30, 113867}, Fall{60, 30, 370464}, Fall{100, 10, 31233}, Fall{10, 100, 31233}}) {
        const QSW_TQS r = werte(rechteck(f.b, f.h));
        EXPECT_NEAR(r.it, f.soll, 0.01 * f.soll) << f.b << " x " << f.h;
    }
    // A polygon of 64 corners on radius 20; its area is about 0.16 % below the circle's, well
    // within the 1 % allowed.
    std::vector<std::pair<double, double>> kreis;
    for (int i = 0; i < 64; ++i)
        kreis.emplace_back(20 * std::cos(2 * kPi * i / 64), 20 * std::sin(2 * kPi * i / 64));
    const double soll = kPi * std::pow(20.0, 4) / 2;
    EXPECT_NEAR(soll, 251327, 1);
    EXPECT_NEAR(werte(polygon(kreis)).it, soll, 0.01 * soll);
}

TEST(Mirzel, HollowSectionIsTheDifference) {
    std::vector<QSW_WLINE> l = rechteck(40, 60);
    // The hole runs in the opposite sense to the outer outline, so its contribution is subtracted:
    // 2400 - 600 = 1800 for the area.
    const std::vector<QSW_WLINE> loch = umgekehrt(rechteck(20, 30));
    l.insert(l.end(), loch.begin(), loch.end());
    const QSW_TQS r = werte(l);
    EXPECT_NEAR(r.a, 40.0 * 60 - 20.0 * 30, 1e-9);
    EXPECT_NEAR(r.iy_haupt, 40.0 * 216000 / 12 - 20.0 * 27000 / 12, 1e-6);
    EXPECT_NEAR(r.iz_haupt, 60.0 * 64000 / 12 - 30.0 * 8000 / 12, 1e-6);
    // For this section with a hole the torsion constant is expected to be exactly 0, not an
    // approximation.
    EXPECT_EQ(r.it, 0.0);
}

TEST(Mirzel, ShuffledLinesAndEitherSenseGiveTheSameValues) {
    std::vector<std::pair<double, double>> p = {{0, 0}, {40, 0}, {40, 10}, {10, 10}, {10, 50}, {0, 50}}; // an L
    const std::vector<QSW_WLINE> l = polygon(p);
    const QSW_TQS a = werte(l);
    std::vector<QSW_WLINE> gemischt = l;
    // A fixed seed, so repeated runs shuffle alike. Each line keeps its own direction; only the
    // order is lost, and the outline has to be found again from matching end points.
    std::mt19937 rng(7);
    std::shuffle(gemischt.begin(), gemischt.end(), rng);
    for (const auto &v : {gemischt, umgekehrt(l)}) {
        const QSW_TQS b = werte(v);
        EXPECT_NEAR(b.a, a.a, 1e-9);
        EXPECT_NEAR(b.yc, a.yc, 1e-9);
        EXPECT_NEAR(b.zc, a.zc, 1e-9);
        EXPECT_NEAR(b.iy_haupt, a.iy_haupt, 1e-6);
        EXPECT_NEAR(b.iz_haupt, a.iz_haupt, 1e-6);
        EXPECT_NEAR(b.alpha, a.alpha, 1e-12);
        EXPECT_NEAR(b.it, a.it, 1e-6 * a.it);
    }
    // The comparisons above only show that the variants agree with each other; this one ties them
    // to the true area, 800.
    EXPECT_NEAR(a.a, 40 * 10 + 10 * 40, 1e-9);
}

TEST(Mirzel, FailuresGiveZeroedOutputs) {
    // Open outline: three sides of a rectangle.
    std::vector<QSW_WLINE> offen = rechteck(30, 60);
    // Removes the line from the last corner back to the first, so the left side is missing.
    offen.pop_back();
    int status = 0;
    QSW_TQS r = werte(offen, &status);
    EXPECT_EQ(status, QSW_ERR_OPEN);
    EXPECT_EQ(r.a, 0.0);
    // Results before a calculation, after adding a line, of a deleted and of an unknown handle.
    const int h = profil(rechteck(30, 60));
    // A value other than zero, so that the 0 checked afterwards shows the failing call cleared the
    // output.
    r.a = 5;
    EXPECT_EQ(QSW_PRO_GetResultTqs(h, 0, &r), QSW_ERR_NOT_CALCULATED);
    EXPECT_EQ(r.a, 0.0);
    ASSERT_EQ(QSW_PRO_Calculate(h), 0);
    EXPECT_EQ(QSW_PRO_GetResultTqs(h, 0, &r), 0);
    // Moving the section discards the results, so the fetch that succeeded one line earlier now
    // fails until the next calculation.
    EXPECT_EQ(QSW_PRO_Move(h, 1, 1), 0);
    EXPECT_EQ(QSW_PRO_GetResultTqs(h, 0, &r), QSW_ERR_NOT_CALCULATED);
    EXPECT_EQ(QSW_PRO_Delete(h), 0);
    r.a = 5;
    EXPECT_EQ(QSW_PRO_GetResultTqs(h, 0, &r), QSW_ERR_HANDLE);
    EXPECT_EQ(r.a, 0.0);
    EXPECT_EQ(QSW_PRO_Delete(h), QSW_ERR_HANDLE);
    EXPECT_EQ(QSW_PRO_Calculate(987654321), QSW_ERR_HANDLE);
    EXPECT_EQ(QSW_PRO_GetnWLine(-1), QSW_ERR_HANDLE);
    QSW_WLINE l{};
    EXPECT_EQ(QSW_PRO_GetWLine(987654321, 0, &l), QSW_ERR_HANDLE);
    // A new handle is never one issued before.
    EXPECT_GT(QSW_PRO_Create(), h);
}

TEST(Mirzel, TypeCalculationTypeGroupsAndLinesAreKept) {
    const int h = profil(rechteck(30, 60));
    EXPECT_EQ(QSW_PRO_GetType(h), 7);
    EXPECT_EQ(QSW_PRO_GetnWLine(h), 4);
    unsigned char b1[QSW_CALC_BLOCK] = {1, 2, 3};
    unsigned char b2[QSW_CALC_BLOCK] = {4, 5};
    unsigned char a1[QSW_CALC_BLOCK];
    unsigned char a2[QSW_CALC_BLOCK];
    // -1 means no calculation type has been set yet; afterwards the call returns the type, here 3,
    // and fills both blocks.
    EXPECT_EQ(QSW_PRO_GetCalcType(h, a1, a2), -1);
    EXPECT_EQ(QSW_PRO_SetCalcType(h, 3, b1, b2), 0);
    EXPECT_EQ(QSW_PRO_GetCalcType(h, a1, a2), 3);
    EXPECT_EQ(a1[2], 3);
    EXPECT_EQ(a2[1], 5);
    unsigned char g[QSW_GROUP_BLOCK] = {9};
    unsigned char out[QSW_GROUP_BLOCK];
    EXPECT_EQ(QSW_PRO_GetWLineGroup(h, 1, out), -1);
    EXPECT_EQ(QSW_PRO_SetWLineGroup(h, 1, 2, g), 0);
    EXPECT_EQ(QSW_PRO_GetWLineGroup(h, 2, out), 0);
    EXPECT_EQ(out[0], 9);
    // The section has four lines, numbered 0 to 3, so a range ending at 9 is refused.
    EXPECT_EQ(QSW_PRO_SetWLineGroup(h, 2, 9, g), QSW_ERR_ARGUMENT);
    QSW_WLINE l{};
    l.nr = 42;
    l.reserve[5] = 2.5;
    QSW_PRO_AddWLine(h, l);
    QSW_WLINE zurueck{};
    // The added line is the fifth and has index 4; index 5 is the first one past the end.
    EXPECT_EQ(QSW_PRO_GetWLine(h, 4, &zurueck), 0);
    EXPECT_EQ(zurueck.nr, 42);
    EXPECT_EQ(zurueck.reserve[5], 2.5);
    EXPECT_EQ(QSW_PRO_GetWLine(h, 5, &zurueck), QSW_ERR_ARGUMENT);
    QSW_PRO_Delete(h);
}
