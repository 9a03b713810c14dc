/*
 * Builds small structural models in the dbm store and checks how the ZADI plausibility stage
 * cleans, completes or rejects them. Most tests write records through ModelBuilder, copy the ZADI
 * record into zadi_state with loadZadi, run a single zadi_plausi step and read the changed records
 * back. The others run zadi_calc as a whole and look at its return code and zadi_state.last_text.
 * Store and zadi_state are shared by all these calls, so the model has to be written before
 * loadZadi, and loadZadi has to come before the single step. Warnings are found in the trace kept
 * by the base fixture.
 */
#include "brix/solver/dbm.h"
#include "brix/solver/zadi_calc.h"
#include "brix/solver/zadi_matrix.h"
#include "brix/solver/zadi_messages.h"
#include "brix/solver/zadi_plausi.h"
#include "brix/solver/zadi_records.h"

#include "tests/brix/solver/ModelBuilder.h"
#include "tests/brix/solver/SolverTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

// A namespace of its own: the test programs compile their sources in batches.
namespace plausi_test {

using solvertest::ModelBuilder;
using solvertest::Six;

namespace {

constexpr double PI = 3.14159265358979323846;
// A negative spring value is turned into a rigid one by the joint type check, so six times -1
// holds every degree of freedom. Used as a full support and as a starting point for hinges.
const Six kRigidAll{-1, -1, -1, -1, -1, -1};

class PlausiTest : public solvertest::TraceTest {
protected:
    // The base class finishes first, while the store still exists; dbm_free then drops the records
    // so that the next test does not meet them.
    void TearDown() override {
        TraceTest::TearDown();
        dbm_free();
    }

    // Loads the ZADI record into memory, as the driver does before a run.
    static void loadZadi() { dbm_get(KAP_ZADI, 1, &zadi_state.zadi); }

    // A valid two-member beam along x: nodes 1, 2, 3 at 0, 5, 10 m, supported at both ends, a node load.
    static void beam(ModelBuilder &m) {
        // Joint type 1 and the section have to exist because the nodes and members refer to them
        // by number. Only nodes 1 and 3 name the joint type, as the last argument; node 2 is
        // unsupported. Tests that spoil or extend the beam rely on these numbers.
        m.gele(1, kRigidAll);
        m.stahlIpe360();
        m.knot(1, 0, 0, 0, 1);
        m.knot(2, 5, 0, 0);
        m.knot(3, 10, 0, 0, 1);
        m.stab(1, 1, 2, 1);
        m.stab(2, 2, 3, 1);
        m.knotLast(1, 2, 5, 0, 0, -10);
    }

    // Compares the whole trace line including its prefix, so a message that merely contains the
    // text does not count.
    bool warned(const std::string &text) const {
        for (const std::string &line : trace)
            if (line == "ZADI w: " + text)
                return true;
        return false;
    }
};

// Flexibility is the reciprocal of the spring: 4.0 gives 0.25. Rotations (dof 3 to 5) are capped
// at 1e10, so 1e-12 gives 1e10 and not 1e12, while a free translation gets 1e15. Rigid is stored
// as spring -1e15 with flexibility 0, and so is a degree of freedom the system type does not have,
// whatever value was entered.
TEST_F(PlausiTest, SpringValuesBecomeFlexibilities) {
    struct Case {
        int typ;
        int dof; // 0-based
        double spring;
        double springAfter;
        double flex;
    };
    const Case cases[] = {
        {3, 0, 2e15, -1e15, 0.0},   // above the range: rigid
        {3, 0, -3.0, -1e15, 0.0},   // negative: rigid
        {3, 1, 0.0, 0.0, 1e15},     // free
        {3, 2, 4.0, 4.0, 0.25},     // spring
        {3, 3, 1e-12, 1e-12, 1e10}, // soft rotational spring: flexibility capped
        {3, 5, 0.0, 0.0, 1e10},     // free rotation: capped as well
        {3, 2, 1e15, 1e15, 1e-15},  // the upper end of the range is still a spring
        {1, 1, 0.0, -1e15, 0.0},    // uy is not a DOF of the plane frame
        {2, 0, 5.0, -1e15, 0.0},    // ux is not a DOF of the grillage
        {2, 3, 5.0, 5.0, 0.2},      // phix is one
    };
    for (const Case &c : cases) {
        ModelBuilder m(c.typ);
        // The other five springs stay 0, and only the degree of freedom under test is compared
        // afterwards.
        Six springs{};
        springs[c.dof] = c.spring;
        m.gele(4, springs);
        loadZadi();
        EXPECT_EQ(zadi_plausi_gele(), 1);
        GeleRec g{};
        // dbm_get returns the record number when the record exists and 0 when it does not, hence
        // the comparison with 4.
        ASSERT_EQ(dbm_get(KAP_GELE, 4, &g), 4);
        // The spring is compared exactly because it is either left alone or replaced by a fixed
        // marker; the flexibility comes from a division and gets a tolerance of a few units in the
        // last place.
        EXPECT_EQ(g.spring[c.dof], c.springAfter) << "typ " << c.typ << " dof " << c.dof << " c " << c.spring;
        EXPECT_DOUBLE_EQ(g.flex[c.dof], c.flex) << "typ " << c.typ << " dof " << c.dof << " c " << c.spring;
        EXPECT_EQ(dbm_nsrt(KAP_GELE), 1);
    }
}

// Whole turns are removed and the sign is kept: 725 becomes 5, -750 becomes -30, and -370 becomes
// -10 rather than 350. Angles about axes the system type does not use become 0.
TEST_F(PlausiTest, CoordinateSystemAnglesAreFoldedAndGiveTheDirectionCosines) {
    struct Case {
        int typ;
        double in[3];
        double out[3];
    };
    const Case cases[] = {
        {3, {0, 0, 370}, {0, 0, 10}},      {3, {0, 0, -370}, {0, 0, -10}},
        {3, {725, -30, 90}, {5, -30, 90}}, {1, {20, 400, 30}, {0, 40, 0}}, // plane frame keeps only the angle about y
        {2, {20, 30, -750}, {0, 0, -30}},                                  // grillage keeps only the angle about z
    };
    for (const Case &c : cases) {
        ModelBuilder m(c.typ);
        m.kosy(3, c.in[0], c.in[1], c.in[2]);
        loadZadi();
        zadi_plausi_kosy();
        KosyRec k{};
        ASSERT_EQ(dbm_get(KAP_KOSY, 3, &k), 3);
        double rotation[9];
        // The record holds degrees, the function takes radians. The expected matrix is built from
        // the folded angles, so a wrong fold shows up here as well.
        zadi_rot_winkel(c.out[0] * PI / 180, c.out[1] * PI / 180, c.out[2] * PI / 180, rotation);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(k.angle[i], c.out[i], 1e-9) << c.in[i];
        // The stored matrix is the transpose of what zadi_rot_winkel delivers: k.m[1] has to equal
        // rotation[3].
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 3; ++col)
                EXPECT_NEAR(k.m[3 * r + col], rotation[3 * col + r], 1e-12);
    }
}

// The comparison is exact on purpose. The cosine of 90 degrees computed in radians leaves about
// 6e-17, which would fail against the expected 0.
TEST_F(PlausiTest, QuarterTurnAboutZGivesExactAxes) {
    ModelBuilder m(3);
    m.kosy(1, 0, 0, 90);
    loadZadi();
    zadi_plausi_kosy();
    KosyRec k{};
    dbm_get(KAP_KOSY, 1, &k);
    // Columns are the system's axes in global components: x' = global y, y' = −global x, z' = z.
    const double expected[9] = {0, -1, 0, 1, 0, 0, 0, 0, 1};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(k.m[i], expected[i]) << i;
}

TEST_F(PlausiTest, OneSidedCodeKeepsItsLastDigitAndSign) {
    // The results follow the C++ remainder by 10, which takes the sign of the dividend: -13 gives
    // -3, and 30 gives 0.
    const int codes[][2] = {{0, 0}, {1, 1}, {25, 5}, {-13, -3}, {-1, -1}, {30, 0}};
    ModelBuilder m(3);
    m.mate(1);
    for (int i = 0; i < 6; ++i) {
        m.quer(i + 1, 1, 10, 10);
        // The code is not among the arguments given to the builder, so the section is read back,
        // patched and written again under the same number.
        QuerRec q{};
        dbm_get(KAP_QUER, i + 1, &q);
        q.one_sided = codes[i][0];
        dbm_put(KAP_QUER, i + 1, &q);
    }
    loadZadi();
    zadi_plausi_quer();
    for (int i = 0; i < 6; ++i) {
        QuerRec q{};
        dbm_get(KAP_QUER, i + 1, &q);
        EXPECT_EQ(q.one_sided, codes[i][1]) << codes[i][0];
    }
}

TEST_F(PlausiTest, NodesLoseUndefinedReferencesWithAWarning) {
    ModelBuilder m(1);
    m.gele(1, kRigidAll);
    m.kosy(1, 0, 10, 0);
    m.knot(1, 0, 3.0, 0, 1, 1);
    // Support type 7 and coordinate system 9 do not exist, whereas node 1 names only defined ones.
    // Node 2 has to lose both references but stay in the store.
    m.knot(2, 4, 3.0, 1, 7, 9);
    KnotRec k{};
    dbm_get(KAP_KNOT, 2, &k);
    // These three fields hold leftovers as if from an earlier run; the check has to set them to 0
    // even though the node itself is valid.
    k.first_eq = 12;
    k.nlast = 3;
    k.first_last = 4;
    dbm_put(KAP_KNOT, 2, &k);
    loadZadi();
    zadi_plausi_knot();

    dbm_get(KAP_KNOT, 1, &k);
    EXPECT_EQ(k.kosy, 1);
    EXPECT_EQ(k.gele, 1);
    EXPECT_EQ(k.y, 0.0); // plane frame: moved into the x-z plane
    dbm_get(KAP_KNOT, 2, &k);
    EXPECT_EQ(k.kosy, 0);
    EXPECT_EQ(k.gele, 0);
    EXPECT_EQ(k.y, 0.0);
    EXPECT_EQ(k.z, 1.0);
    EXPECT_EQ(k.first_eq, 0);
    EXPECT_EQ(k.nlast, 0);
    EXPECT_EQ(k.first_last, 0);
    EXPECT_TRUE(warned("Nicht definierte Koordinatensysteme wurden aus den Knoten entfernt!"));
    EXPECT_TRUE(warned("Nicht definierte Lagertypen wurden aus den Knoten entfernt!"));
    EXPECT_EQ(dbm_nsrt(KAP_KNOT), 2);
}

// Counterpart to the plane frame case above: here z is dropped and y survives, so (1, 2, 3)
// becomes (1, 2, 0).
TEST_F(PlausiTest, GrillageNodesAreMovedIntoTheXYPlane) {
    ModelBuilder m(2);
    m.gele(1, kRigidAll);
    m.knot(1, 1, 2, 3, 1);
    loadZadi();
    zadi_plausi_knot();
    KnotRec k{};
    dbm_get(KAP_KNOT, 1, &k);
    EXPECT_EQ(k.x, 1.0);
    EXPECT_EQ(k.y, 2.0);
    EXPECT_EQ(k.z, 0.0);
}

TEST_F(PlausiTest, CouplingsAreCheckedAndGetLengthAndAxes) {
    ModelBuilder m(3);
    m.gele(1, kRigidAll);
    m.knot(1, 0, 0, 0);
    m.knot(2, 3, 0, 4);
    m.knot(3, 0, 2, 0);
    // Puts ξ ahead of the two optional references; the builder expects the joint type before ξ and
    // the coordinate system last.
    auto kopp = [&m](int nr, int a, int b, double xi, int kosy = 0, int gele = 0) { m.kopp(nr, a, b, gele, xi, kosy); };
    kopp(1, 1, 2, 2.5, 0, 1);  // ξ capped at 1
    kopp(2, 1, 1, 0.5);        // same node: deleted
    kopp(3, 1, 8, 0.5);        // missing node: deleted
    kopp(4, 1, 3, -0.5, 6, 9); // ξ < 0: no length; undefined references removed
    loadZadi();
    zadi_plausi_kopp();

    // With a null buffer dbm_get serves as a mere existence test. The surviving couplings keep
    // their numbers 1 and 4; nothing is renumbered.
    EXPECT_EQ(dbm_get(KAP_KOPP, 2, nullptr), 0);
    EXPECT_EQ(dbm_get(KAP_KOPP, 3, nullptr), 0);
    EXPECT_EQ(dbm_nsrt(KAP_KOPP), 2);

    KoppRec c{};
    dbm_get(KAP_KOPP, 1, &c);
    EXPECT_EQ(c.xi, 1.0);
    // From (0, 0, 0) to (3, 0, 4) the length is 5, which also gives the axis 3/5, 0, 4/5 checked
    // below. The matrix is stored by rows, so its first column sits at 0, 3 and 6.
    EXPECT_DOUBLE_EQ(c.length, 5.0);
    EXPECT_EQ(c.gele, 1);
    // First axis along A→B: (0.6, 0, 0.8) as the first column.
    EXPECT_NEAR(c.rot[0], 0.6, 1e-12);
    EXPECT_NEAR(c.rot[3], 0.0, 1e-12);
    EXPECT_NEAR(c.rot[6], 0.8, 1e-12);

    dbm_get(KAP_KOPP, 4, &c);
    // The nodes are 2 m apart, yet a negative ξ leaves the length at 0, and the axes fall back to
    // the global ones.
    EXPECT_EQ(c.length, 0.0);
    EXPECT_EQ(c.kosy, 0);
    EXPECT_EQ(c.gele, 0);
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(c.rot[i], identity[i]);
    EXPECT_TRUE(warned("Nicht definierte Koordinatensysteme wurden aus den Kopplungen entfernt!"));
    EXPECT_TRUE(warned("Nicht definierte Gelenktypen wurden aus den Kopplungen entfernt!"));
}

TEST_F(PlausiTest, DegenerateMembersAreDeletedSilently) {
    ModelBuilder m(3);
    m.stahlIpe360();
    m.knot(1, 0, 0, 0);
    m.knot(2, 0.0005, 0, 0); // coincides with node 1 within 1 mm
    m.knot(3, 4, 0, 0);
    m.stab(1, 1, 2, 1); // too short
    m.stab(2, 3, 3, 1); // both ends on one node
    m.stab(3, 1, 9, 1); // missing node
    m.stab(4, 1, 3, 1);
    loadZadi();
    zadi_plausi_stab();
    for (int d = 1; d <= 3; ++d)
        EXPECT_EQ(dbm_get(KAP_STAB, d, nullptr), 0) << d;
    EXPECT_EQ(dbm_get(KAP_STAB, 4, nullptr), 4);
    EXPECT_EQ(dbm_nsrt(KAP_STAB), 1);
    // The base fixture's trace must not hold a single warning line, unlike the removal of
    // undefined references, which is reported.
    for (const std::string &line : trace)
        EXPECT_EQ(line.find("ZADI w"), std::string::npos) << line;
}

// Node 1 lies at the origin, so b is the member vector. In space the inclination is -asin(dz /
// length) and the direction atan2(dy, dx). The plane frame uses -atan2(dz, dx) and direction 0, so
// a member pointing to negative x gets an inclination beyond a quarter turn.
TEST_F(PlausiTest, MemberLengthAnglesAndLoadFields) {
    struct Case {
        int typ;
        double b[3];
        double inclination;
        double direction;
        double tol;
    };
    // The two nearly vertical rows straddle the limit: a horizontal offset of 0.0003·√2 = 0.00042
    // m counts as vertical, 0.0004·√2 = 0.00057 m already has a direction. Their inclination may
    // miss -PI/2 by about 0.00057 / 5 = 1.1e-4, hence the wider tolerance.
    const Case cases[] = {
        {3, {3, 0, 4}, -std::asin(0.8), 0.0, 1e-12},         {3, {0, 3, -4}, std::asin(0.8), PI / 2, 1e-12},
        {3, {-2, -2, 0}, 0.0, -3 * PI / 4, 1e-12},           {3, {0, 0, 5}, -PI / 2, 0.0, 1e-12},
        {3, {0.0003, 0.0003, 5}, -PI / 2, 0.0, 2e-4}, // vertical within 0.5 mm: no direction
        {3, {0.0004, 0.0004, 5}, -PI / 2, PI / 4, 2e-4},     {1, {3, 0, 4}, -std::atan2(4.0, 3.0), 0.0, 1e-12},
        {1, {-3, 0, 4}, -std::atan2(4.0, -3.0), 0.0, 1e-12},
    };
    for (const Case &c : cases) {
        ModelBuilder m(c.typ);
        m.stahlIpe360();
        m.knot(1, 0, 0, 0);
        m.knot(2, c.b[0], c.b[1], c.b[2]);
        m.stab(1, 1, 2, 1);
        StabRec s{};
        dbm_get(KAP_STAB, 1, &s);
        // The load fields are stale values that have to be reset, while angle[0] is user input,
        // the roll angle, and has to come through unchanged.
        s.nlast = 5;
        s.first_last = 7;
        s.angle[0] = 0.25;
        dbm_put(KAP_STAB, 1, &s);
        loadZadi();
        zadi_plausi_stab();
        dbm_get(KAP_STAB, 1, &s);
        const double len = std::sqrt(c.b[0] * c.b[0] + c.b[1] * c.b[1] + c.b[2] * c.b[2]);
        EXPECT_DOUBLE_EQ(s.length, len);
        EXPECT_EQ(s.angle[0], 0.25);
        EXPECT_NEAR(s.angle[1], c.inclination, c.tol);
        EXPECT_NEAR(s.angle[2], c.direction, 1e-12);
        EXPECT_EQ(s.nlast, 0);
        EXPECT_EQ(s.first_last, 0);
        EXPECT_EQ(s.nparts, 1);
        EXPECT_FLOAT_EQ(s.part_len[0], static_cast<float>(len));
    }
}

// Each pair is a section number and a length on a 5 m member. The last part kept is fitted to the
// member end: 1.0 + 1.5 leaves 2.5 for the third, and 6.0 is cut to 5.0 with the next part
// dropped. A part with section 0 ends the list. If less than 1 mm remains, the following parts go
// and the length stays as entered.
TEST_F(PlausiTest, PartsAreCutToTheMemberLength) {
    struct Case {
        std::vector<std::pair<int, float>> parts;
        int count;
        std::vector<float> lengths;
    };
    const std::vector<Case> cases = {
        {{{1, 2.0f}, {2, 10.0f}}, 2, {2.0f, 3.0f}},
        {{{1, 2.0f}, {0, 1.0f}}, 1, {5.0f}},
        {{{1, 0.0f}}, 1, {5.0f}}, // written with a count of 0: one part over the whole length
        {{{1, 1.0f}, {2, 1.5f}, {1, 1.0f}}, 3, {1.0f, 1.5f, 2.5f}},
        {{{1, 6.0f}, {2, 1.0f}}, 1, {5.0f}},       // the first part already covers the member
        {{{1, 4.9995f}, {2, 1.0f}}, 1, {4.9995f}}, // the rest is below 1 mm
    };
    for (const Case &c : cases) {
        ModelBuilder m(3);
        m.stahlIpe360();
        // The part lists refer to section 2, so it has to exist next to section 1.
        m.quer(2, 1, 50.0, 8000.0);
        m.knot(1, 0, 0, 0);
        m.knot(2, 5, 0, 0);
        m.stabTeile(1, 1, 2, c.parts);
        loadZadi();
        zadi_plausi_stab();
        StabRec s{};
        dbm_get(KAP_STAB, 1, &s);
        EXPECT_EQ(s.nparts, c.count);
        for (int i = 0; i < c.count && i < static_cast<int>(c.lengths.size()); ++i)
            EXPECT_FLOAT_EQ(s.part_len[i], c.lengths[i]) << "part " << i;
    }
}

// Uses all ZADI_MABS slots of the part table. The parts add up to 20 m of 50 m, so the last one is
// stretched to 50 - 39 · 0.5 = 30.5 m. The literal 39 ties the test to a limit of 40.
TEST_F(PlausiTest, FortyPartsEndAtTheMemberEnd) {
    ModelBuilder m(3);
    m.stahlIpe360();
    m.knot(1, 0, 0, 0);
    m.knot(2, 50, 0, 0);
    std::vector<std::pair<int, float>> parts(ZADI_MABS, {1, 0.5f});
    m.stabTeile(1, 1, 2, parts);
    loadZadi();
    zadi_plausi_stab();
    StabRec s{};
    dbm_get(KAP_STAB, 1, &s);
    EXPECT_EQ(s.nparts, ZADI_MABS);
    EXPECT_FLOAT_EQ(s.part_len[ZADI_MABS - 2], 0.5f);
    EXPECT_FLOAT_EQ(s.part_len[ZADI_MABS - 1], 50.0f - 39 * 0.5f);
}

TEST_F(PlausiTest, UndefinedReleaseIsRemovedWithAWarning) {
    ModelBuilder m(3);
    m.stahlIpe360();
    m.gele(1, kRigidAll);
    m.knot(1, 0, 0, 0);
    m.knot(2, 5, 0, 0);
    // The last two arguments are the releases at start and end. Type 1 exists and stays, type 4
    // does not and is set to 0; the member itself is kept.
    m.stab(1, 1, 2, 1, 1, 4);
    loadZadi();
    zadi_plausi_stab();
    StabRec s{};
    dbm_get(KAP_STAB, 1, &s);
    EXPECT_EQ(s.release_a, 1);
    EXPECT_EQ(s.release_b, 0);
    EXPECT_TRUE(warned("Nicht definierte Gelenktypen wurden aus den Stäben entfernt!"));
}

TEST_F(PlausiTest, ReleasesAtBothEnds) {
    const char *text = "Beidseitige Normalkraft-, Querkraft- oder\nTorsionsgelenke können zu Instabilitäten "
                       "führen!\n\nIn der 3D-Ansicht sind die betroffenen Stäbe markiert.";
    struct Case {
        int dof; // released at both ends
        bool fatal;
    };
    // Releasing any displacement or the torsion at both ends ends the run; the two bending
    // rotations may be released at both ends.
    const Case cases[] = {{0, true}, {1, true}, {2, true}, {3, true}, {4, false}, {5, false}};
    for (const Case &c : cases) {
        ModelBuilder m(3);
        beam(m);
        Six hinge = kRigidAll;
        // A spring of 0 means free, so this type is rigid except for one degree of freedom. Member
        // 1 is then written again with the type at both ends, while member 2 keeps the beam's
        // rigid ends.
        hinge[c.dof] = 0.0;
        m.gele(2, hinge);
        m.stab(1, 1, 2, 1, 2, 2);
        zadi_messages_reset();
        const int result = zadi_calc(ZADI_MODUS_RESET);
        StabRec s{};
        dbm_get(KAP_STAB, 1, &s);
        if (c.fatal) {
            EXPECT_EQ(result, -1) << c.dof;
            EXPECT_EQ(zadi_state.last_text, text);
            // The message tells the user that the affected members are marked, and first_erg[0] =
            // -1 is that mark. After a successful check it is 0.
            EXPECT_EQ(s.first_erg[0], -1);
        } else {
            EXPECT_EQ(result, 0) << c.dof;
            EXPECT_EQ(s.first_erg[0], 0);
        }
    }
}

// Each case spoils the valid beam in one way; the run ends with the message named.
TEST_F(PlausiTest, FatalMessages) {
    struct Case {
        const char *name;
        // A plain function pointer, so the lambdas in the table cannot capture anything; whatever
        // they need comes through the builder or the dbm store.
        void (*spoil)(ModelBuilder &);
        const char *text;
    };
    const Case cases[] = {
        {"no material", [](ModelBuilder &) { dbm_del(KAP_MATE, 1); }, "Nicht definiertes Material 1 in Querschnitt 1!"},
        {"no section at all", [](ModelBuilder &) { dbm_clear(KAP_QUER); }, "Es ist kein Querschnitt definiert!"},
        {"section with material 3", [](ModelBuilder &m) { m.quer(2, 3, 1, 1); },
         "Nicht definiertes Material 3 in Querschnitt 2!"},
        {"no nodes", [](ModelBuilder &) { dbm_clear(KAP_KNOT); }, "Es ist kein Knoten definiert!"},
        {"no support",
         [](ModelBuilder &m) {
             m.knot(1, 0, 0, 0);
             // Joint type 5 is undefined. Its reference is removed from node 3 first, which leaves
             // the beam without any support, as node 1 has lost its own.
             m.knot(3, 10, 0, 0, 5);
         },
         "Es ist kein Auflager definiert!"},
        {"no member", [](ModelBuilder &) { dbm_clear(KAP_STAB); }, "Es ist kein Stab definiert!"},
        {"only a degenerate member",
         [](ModelBuilder &) {
             // Member 2 now starts and ends on the same node and is deleted by the check. No
             // member is left, so the message is the one for an empty chapter.
             dbm_del(KAP_STAB, 1);
             StabRec s{};
             dbm_get(KAP_STAB, 2, &s);
             s.node_a = s.node_b;
             dbm_put(KAP_STAB, 2, &s);
         },
         "Es ist kein Stab definiert!"},
        {"undefined section", [](ModelBuilder &m) { m.stab(2, 2, 3, 7); },
         "Nicht definierter Querschnitt 7 in Stab 2!"},
        {"unequal one-sided codes",
         [](ModelBuilder &m) {
             m.quer(2, 1, 50.0, 8000.0);
             QuerRec q{};
             dbm_get(KAP_QUER, 2, &q);
             // The codes are compared after reduction to the last digit, so 11 counts as 1 and
             // differs from section 1 in the same member.
             q.one_sided = 11; // last digit 1
             dbm_put(KAP_QUER, 2, &q);
             m.stabTeile(2, 2, 3, {{1, 2.0f}, {2, 3.0f}});
         },
         "Die Eigenschaften (zugsteif/drucksteif) aller\nQuerschnitte in Stab 2 müssen gleich sein!"},
        {"no load", [](ModelBuilder &) { dbm_clear(KAP_LAST); }, "Es ist keine Last definiert!"},
        {"node without member", [](ModelBuilder &m) { m.knot(4, 20, 0, 0); },
         "Das System ist nicht zusammenhängend!\nIn der 3D-Ansicht sind die betroffenen Knoten markiert."},
    };
    for (const Case &c : cases) {
        // Builder and beam are set up anew for each case, because the previous one has damaged its
        // model and each message must come from a single defect.
        ModelBuilder m(3);
        beam(m);
        c.spoil(m);
        zadi_messages_reset();
        EXPECT_EQ(zadi_calc(ZADI_MODUS_RESET), -1) << c.name;
        EXPECT_EQ(zadi_state.last_text, c.text) << c.name;
    }
}

// The same beam without loads is rejected among the fatal cases above; naming a load case for
// self-weight is enough to make it acceptable.
TEST_F(PlausiTest, SelfWeightLoadCaseAcceptsAnEmptyLoadChapter) {
    ModelBuilder m(3);
    beam(m);
    dbm_clear(KAP_LAST);
    ZadiRec z = m.zadi();
    z.self_weight_lf = 1;
    m.setZadi(z);
    EXPECT_EQ(zadi_calc(ZADI_MODUS_RESET), 0);
}

TEST_F(PlausiTest, GravityLosesTheComponentsOutsideThePlane) {
    struct Case {
        int typ;
        double expected[3];
    };
    // The plane frame loses y, the grillage keeps z alone, and the space frame keeps all three
    // components.
    const Case cases[] = {{1, {0.3, 0.0, 1.0}}, {2, {0.0, 0.0, 1.0}}, {3, {0.3, 0.4, 1.0}}};
    for (const Case &c : cases) {
        ModelBuilder m(c.typ);
        beam(m);
        ZadiRec z = m.zadi();
        z.gravity[0] = 0.3;
        z.gravity[1] = 0.4;
        m.setZadi(z);
        ASSERT_EQ(zadi_calc(ZADI_MODUS_RESET), 0) << zadi_state.last_text;
        // The record is read again because the run writes the corrected gravity back to the store.
        z = m.zadi();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(z.gravity[i], c.expected[i]) << "typ " << c.typ << " component " << i;
    }
}

// The rows fit one offset per 50 nodes, at least 1 and at most 100, with a step of nodes / 100 but
// not below 50. So 99 nodes give one start and 100 give two; 6000 nodes give 100 starts 60 apart,
// the last at 99 · 60 = 5940. Without multi there is a single start at 0.
TEST_F(PlausiTest, BandWidthStartOffsets) {
    struct Case {
        int nodes;
        bool multi;
        int count;
        int step;
    };
    const Case cases[] = {
        {120, true, 2, 50}, {6000, true, 100, 60}, {30, true, 1, 50}, {99, true, 1, 50},
        {100, true, 2, 50}, {6000, false, 1, 60},  {0, true, 1, 50},
    };
    for (const Case &c : cases) {
        const std::vector<int> offsets = bandwidthStartOffsets(c.nodes, c.multi);
        ASSERT_EQ(static_cast<int>(offsets.size()), c.count) << c.nodes;
        for (int i = 0; i < c.count; ++i)
            EXPECT_EQ(offsets[i], i * c.step) << c.nodes;
    }
    EXPECT_EQ(bandwidthStartOffsets(6000, true).back(), 5940);
}

// Infinity and NaN end the run with different texts: infinity is reported as an overflow, NaN only
// as an abort. Writing node 2 again replaces the first bad value before the second run.
TEST_F(PlausiTest, NonFiniteCoordinateEndsTheRunWithAFaultText) {
    ModelBuilder m(3);
    beam(m);
    m.knot(2, INFINITY, 0, 0);
    EXPECT_EQ(zadi_calc(ZADI_MODUS_RESET), -1);
    EXPECT_EQ(zadi_state.last_text, "Gleitkommafehler: größter positiver Exponent überschritten");
    m.knot(2, NAN, 0, 0);
    EXPECT_EQ(zadi_calc(ZADI_MODUS_RESET), -1);
    EXPECT_EQ(zadi_state.last_text, "Abbruch");
}

TEST_F(PlausiTest, NonFiniteSectionMaterialRollAndGravityEndTheRun) {
    // Each of these values reaches the element; NaN in any of them would be stored as a result of a solved run.
    struct Case {
        const char *name;
        // Patches one stored field directly through dbm. It takes the value as an argument so that
        // the same case serves for NaN and for infinity.
        void (*verderben)(double v);
    };
    const Case cases[] = {
        {"depth",
         [](double v) {
             QuerRec q{};
             dbm_get(KAP_QUER, 1, &q);
             q.h = v;
             dbm_put(KAP_QUER, 1, &q);
         }},
        {"Iz",
         [](double v) {
             QuerRec q{};
             dbm_get(KAP_QUER, 1, &q);
             q.iz = v;
             dbm_put(KAP_QUER, 1, &q);
         }},
        {"thermal coefficient",
         [](double v) {
             MateRec mt{};
             dbm_get(KAP_MATE, 1, &mt);
             mt.alpha_t = v;
             dbm_put(KAP_MATE, 1, &mt);
         }},
        {"roll angle",
         [](double v) {
             StabRec st{};
             dbm_get(KAP_STAB, 2, &st);
             st.angle[0] = v;
             dbm_put(KAP_STAB, 2, &st);
         }},
        {"gravity",
         [](double v) {
             ZadiRec z{};
             dbm_get(KAP_ZADI, 1, &z);
             z.gravity[2] = v;
             dbm_put(KAP_ZADI, 1, &z);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The unspoiled model runs first, in a scope of its own so that its builder is gone
            // before the next one is made. A later failure can then only come from the spoiled
            // value.
            ModelBuilder m(3);
            beam(m);
            m.lastfall(1);
            ASSERT_EQ(zadi_calc(ZADI_MODUS_LINEAR), 0); // the model as built runs
        }
        ModelBuilder m(3);
        beam(m);
        m.lastfall(1);
        c.verderben(NAN);
        EXPECT_EQ(zadi_calc(ZADI_MODUS_LINEAR), -1);
        EXPECT_EQ(zadi_state.last_text, "Abbruch");
        // The aborted linear run must leave no records in KAP_EVLB.
        EXPECT_EQ(dbm_nrec(KAP_EVLB), 0);
        // Overwrites the NaN in the same field, so the model need not be rebuilt. The reset mode
        // is enough here, as the value is already rejected there.
        c.verderben(INFINITY);
        EXPECT_EQ(zadi_calc(ZADI_MODUS_RESET), -1);
        EXPECT_EQ(zadi_state.last_text, "Gleitkommafehler: größter positiver Exponent überschritten");
    }
}

TEST_F(PlausiTest, TinyTranslationalSpringOverflowsItsFlexibility) {
    ModelBuilder m(3);
    beam(m);
    // 1e-320 is positive and thus a real spring, neither free nor rigid. Its reciprocal, 1e320,
    // exceeds the largest double of about 1.8e308 and becomes infinite; the cap at 1e10 applies to
    // rotations and does not catch it.
    m.gele(1, {1e-320, -1, -1, -1, -1, -1});
    EXPECT_EQ(zadi_calc(ZADI_MODUS_RESET), -1);
    EXPECT_EQ(zadi_state.last_text, "Gleitkommafehler: größter positiver Exponent überschritten");
}

} // namespace

} // namespace plausi_test
