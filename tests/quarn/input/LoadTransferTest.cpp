// The load-transfer layer: what the module receives of the loads of other positions under its switches, and the
// layer's behaviour without an object.
#include "InputRun.h"

#include "quarn/base/Blocks.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/HostEnvironment.h"
#include "quarn/base/RunFolder.h"
#include "quarn/input/LoadTransfer.h"
#include "quarn/base/ReportBinding.h"
#include "quarn/base/ReportWriter.h"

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

namespace {

// The report chapter of the loads taken over, written into a report of its own.
std::string ChapterOf(const std::string &sources, bool torsion) {
    return quarntest::ReportOf(sources, [&](int doc) {
        ILU_INIT(doc);
        UsualSwitches(torsion);
        ILU_GETANZLASTEN();
        ILU_WRITERTF();
        ILU_CLOSE();
    });
}

bool Warns(const std::string &rtf, const std::string &component) {
    return rtf.find("Achtung: " + component + " kann vom Programm NICHT verarbeitet werden") != std::string::npos;
}

} // namespace

TEST(LoadTransfer, WarnungenImBericht) {
    // Point load Px 5, Pz 20, Mx 3, My 4, Mz 6; line load Py 1, Pz 7, Mx 2, My 8.
    for (const bool torsion : {false, true}) {
        const std::string rtf = ChapterOf(kSources, torsion);
        EXPECT_NE(rtf.find("bernahmen"), std::string::npos); // the chapter title
        EXPECT_TRUE(Warns(rtf, "Px"));
        EXPECT_FALSE(Warns(rtf, "Pz"));
        EXPECT_EQ(Warns(rtf, "Mx"), !torsion);
        EXPECT_FALSE(Warns(rtf, "My"));
        EXPECT_TRUE(Warns(rtf, "Mz"));
        EXPECT_TRUE(Warns(rtf, "Py (Linienlast)"));
        EXPECT_EQ(Warns(rtf, "Mx (Linienmoment)"), !torsion);
        EXPECT_TRUE(Warns(rtf, "My (Linienmoment)"));
        EXPECT_FALSE(Warns(rtf, "Pz (Linienlast)"));
    }
    // A component of 0.001 or less is no warning; without sources nothing is written.
    const std::string small = ChapterOf("<lastUebernahme><lu position=\"P1\" aktiv=\"1\" xa=\"1\" xl=\"0\">"
                                        "<load lc=\"2\" ltype=\"10\" val0=\"0.001\" val2=\"5\"/></lu></lastUebernahme>",
                                        false);
    EXPECT_FALSE(Warns(small, "Px"));
    EXPECT_NE(small.find("bernahmen"), std::string::npos);
    EXPECT_EQ(ChapterOf("<lastUebernahme/>", false).find("bernahmen"), std::string::npos);
}
