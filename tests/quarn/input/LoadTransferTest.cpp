// The load-transfer layer: what the module receives of the loads of other positions under its switches, and the
// layer's behaviour without an object.
#include "frame/QuarnTestSupport.h"

#include "quarn/input/LoadTransfer.h"

#include <gtest/gtest.h>

using namespace quarn;
using quarntest::Document;
using quarntest::Position;
using quarntest::Workspace;

namespace {

struct Fetched {
    int kind = -7, direction = -7, action = -7;
    float v[8] = {9, 9, 9, 9, 9, 9, 9, 9}; // xa, xl, Px, Py, Pz, Mx, My, Mz
};

Fetched Get(int i) {
    Fetched f;
    ILU_GETLAST(i, f.kind, f.direction, f.action, f.v[0], f.v[1], f.v[2], f.v[3], f.v[4], f.v[5], f.v[6], f.v[7]);
    return f;
}

const std::string kSources =
    "<lastUebernahme>"
    "<lu position=\"P2\" aktiv=\"0\" xa=\"1\" xl=\"0\"><load lc=\"1\" ltype=\"10\" val2=\"99\"/></lu>"
    "<lu position=\"P1\" aktiv=\"1\" xa=\"2.5\" xl=\"1.5\">"
    "<load lc=\"3\" ltype=\"10\" direction=\"2\" val0=\"5\" val2=\"20\" val3=\"3\" val4=\"4\" val5=\"6\"/>"
    "<load lc=\"2\" ltype=\"13\" val1=\"1\" val2=\"7\" val3=\"2\" val4=\"8\"/>"
    "</lu></lastUebernahme>";

// The switches of the input reader; torsion only with torsion.
void UsualSwitches(bool torsion) {
    ILU_SETPZFUNZT();
    ILU_SETMYFUNZT();
    ILU_SETPZLFUNZT();
    if (torsion) {
        ILU_SETMXFUNZT();
        ILU_SETMXLFUNZT();
    }
}

} // namespace

TEST(LoadTransfer, KomponentenNachSchaltern) {
    for (const bool torsion : {false, true}) {
        Workspace ws;
        Document doc(Position(kSources));
        ILU_INIT(doc.Handle());
        UsualSwitches(torsion);
        ASSERT_EQ(ILU_GETANZLASTEN(), 2); // the inactive source gives nothing
        const Fetched point = Get(0);
        EXPECT_EQ(point.kind, 10);
        EXPECT_EQ(point.direction, 2);
        EXPECT_EQ(point.action, 3);
        const float pointExpected[8] = {2.5f, 1.5f, 0.0f, 0.0f, 20.0f, torsion ? 3.0f : 0.0f, 4.0f, 0.0f};
        for (int k = 0; k < 8; ++k)
            EXPECT_FLOAT_EQ(point.v[k], pointExpected[k]) << k;
        const Fetched line = Get(1);
        EXPECT_EQ(line.kind, 13);
        const float lineExpected[8] = {2.5f, 1.5f, 0.0f, 0.0f, 7.0f, torsion ? 2.0f : 0.0f, 0.0f, 0.0f};
        for (int k = 0; k < 8; ++k)
            EXPECT_FLOAT_EQ(line.v[k], lineExpected[k]) << k;
        EXPECT_EQ(ILU_CLOSE(), 1);
    }
}

TEST(LoadTransfer, IndexAmEndeGibtNullen) {
    Workspace ws;
    Document doc(Position(kSources));
    ILU_INIT(doc.Handle());
    ASSERT_EQ(ILU_GETANZLASTEN(), 2);
    for (const int i : {2, -1}) {
        const Fetched f = Get(i);
        EXPECT_EQ(f.kind, -7);
        EXPECT_EQ(f.direction, -7);
        EXPECT_EQ(f.action, -7);
        for (const float v : f.v)
            EXPECT_EQ(v, 0.0f);
    }
    ILU_CLOSE();
}

TEST(LoadTransfer, OhneQuellenUndOhneObjekt) {
    Workspace ws;
    Document leer(Position("<lastUebernahme/>"));
    ILU_INIT(leer.Handle());
    EXPECT_EQ(ILU_GETANZLASTEN(), 0);
    EXPECT_EQ(ILU_WRITERTF(), 1);
    ILU_CLOSE();

    // After the close there is no object: nothing counted, nothing fetched, nothing written.
    EXPECT_EQ(ILU_GETANZLASTEN(), 0);
    EXPECT_EQ(ILU_SETPXFUNZT(), 1);
    const Fetched f = Get(0);
    EXPECT_EQ(f.kind, -7);
    EXPECT_EQ(f.v[4], 9.0f);
    EXPECT_EQ(ILU_WRITERTF(), 1);
    EXPECT_EQ(ILU_CLOSE(), 1);
}

TEST(LoadTransfer, NeuesObjektErsetztDasAlte) {
    Workspace ws;
    Document doc(Position(kSources));
    ILU_INIT(doc.Handle());
    UsualSwitches(true);
    ASSERT_EQ(ILU_GETANZLASTEN(), 2);
    // A run that stopped left its object; the next run starts from a fresh one with every switch off.
    ILU_INIT(doc.Handle());
    ASSERT_EQ(ILU_GETANZLASTEN(), 2);
    EXPECT_EQ(Get(0).v[4], 0.0f);
    ILU_CLOSE();
}
