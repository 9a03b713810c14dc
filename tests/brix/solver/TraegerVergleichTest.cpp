// The frame solver against the statics library's continuous beam (three-moment equation): support moments of
// multi-span beams under span-wise loads.

#include "statics/C1Traeger.h"
#include "tests/brix/solver/ModelBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace solvertest;

namespace {

struct Feld {
    double l;
    double q;
};

// Support moments of a continuous beam on hinged supports from the three-moment equation.
std::vector<double> traegerMomente(const std::vector<Feld> &felder) {
    C1Traeger t;
    const int n = static_cast<int>(felder.size());
    t.SetnFeld(n);
    t.m_E = 21000.0;
    for (int i = 1; i <= n; ++i) {
        C1Feld &f = t.GetFeld(i);
        f.SetLaenge(felder[i - 1].l);
        f.SetIy(16270.0);
        f.SetE(21000.0);
    }
    t.CalcLaengen();
    for (int i = 1; i <= n; ++i)
        t.m_Lasten.AddTrapezLast(1, i, 0.0, felder[i - 1].l, felder[i - 1].q, felder[i - 1].q);
    t.Calc();
    std::vector<double> mom;
    for (int i = 1; i < n; ++i)
        mom.push_back(t.GetFeld(i).GetMB(1, 2));
    return mom;
}

// The same beam through the frame solver: the moment just before each inner support.
std::vector<double> zadiMomente(const std::vector<Feld> &felder) {
    ModelBuilder m(ZADI_TYP_EBEN);
    m.mate(1);
    m.quer(1, 1, 72.7, 16270.0);
    m.gele(1, {RIGID, RIGID, RIGID, RIGID, FREE, RIGID});
    m.gele(2, {FREE, RIGID, RIGID, RIGID, FREE, RIGID});
    double x = 0.0;
    const int n = static_cast<int>(felder.size());
    m.knot(1, 0.0, 0.0, 0.0, 1);
    for (int i = 1; i <= n; ++i) {
        x += felder[i - 1].l;
        m.knot(i + 1, x, 0.0, 0.0, 2);
        m.stab(i, i, i + 1, 1);
    }
    m.lastfall(1);
    for (int i = 1; i <= n; ++i)
        m.stabLast(1, i, 15, 0.0, 0.0, felder[i - 1].q, felder[i - 1].q);
    EXPECT_EQ(m.run(), 0);
    std::vector<double> mom;
    for (int i = 1; i < n; ++i) {
        // Moment at the member end, taken 0.1 mm before the support and carried to it with the end shear.
        const double l = felder[i - 1].l;
        const Six f = m.forces(i, 1, l);
        mom.push_back(f[4] + f[2] * 0.0001 - felder[i - 1].q * 0.0001 * 0.0001 / 2);
    }
    return mom;
}

} // namespace

TEST(TraegerVergleich, SupportMomentsAgreeWithTheThreeMomentEquation) {
    const std::vector<std::vector<Feld>> cases = {
        {{5.0, 10.0}, {5.0, 10.0}},
        {{4.0, 8.0}, {6.0, 12.0}, {5.0, 0.0}},
        {{3.0, 5.0}, {7.5, 20.0}, {4.0, 5.0}, {6.0, 15.0}},
    };
    for (const auto &felder : cases) {
        const std::vector<double> soll = traegerMomente(felder);
        const std::vector<double> ist = zadiMomente(felder);
        ASSERT_EQ(soll.size(), ist.size());
        for (size_t i = 0; i < soll.size(); ++i)
            EXPECT_NEAR(ist[i], soll[i], 1e-5 * std::max(1.0, std::fabs(soll[i]))) << "support " << i + 2;
    }
    // The classic case: two equal spans, -qL²/8 over the middle support.
    EXPECT_NEAR(traegerMomente({{5.0, 10.0}, {5.0, 10.0}})[0], -31.25, 1e-9);
}
