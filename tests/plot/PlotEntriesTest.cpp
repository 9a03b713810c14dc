// The flat plot entries: what they store, what they refuse, and how they fail.
#include "plot/PlotT.h"
#include "plot/PlotTDaten.h"
#include "statics/ZustandsLinie.h"
#include "tests/plot/SystemPictureFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace plottest;

namespace {

class PlotEntries : public testing::Test {
protected:
    void SetUp() override {
        setenv("KEST_NO_SLEEP", "1", 1);
        PlotT_Init(1, 4.0f, 0.7f, 0);
    }
    void TearDown() override { PlotT_Close(); }
    static TraegerAnsicht &View(int v) { return *PlotT_Daten()->Ansicht(v); }
};

TEST_F(PlotEntries, EmptyLoadsAreRefused) {
    EXPECT_EQ(PlotT_SetLast(1, 1, 1, 0.0f, 2.0f, 0.00005f, 0.0f, 0, 4, "x", "", 0), 0);
    EXPECT_EQ(View(1).m_Lasten.CountTrapezLast(), 0);
    EXPECT_EQ(View(1).Text(4).benutzt, 0);
    EXPECT_EQ(PlotT_SetLast(1, 1, 1, 0.0f, 2.0f, 0.00005f, 0.001f, 0, 4, "x", "", 0), 1);
    EXPECT_EQ(View(1).m_Lasten.CountTrapezLast(), 1);
    // The zero test looks at both values; a point load uses only the first.
    EXPECT_EQ(PlotT_SetLast(1, 2, 1, 1.0f, 0.0f, 0.0f, 1.0f, 0, 4, "x", "", 0), 1);
    EXPECT_EQ(View(1).m_Lasten.CountEinzelLast(), 1);
}

TEST_F(PlotEntries, LabelSlotsOutsideTheTableBecomeSlot2) {
    for (int slot : {0, 150}) {
        PlotT_SetLast(1, 2, 1, 1.0f, 0.0f, 5.0f, 0.0f, 1, slot, "Q", "", 0);
        int Lf = 0, Feld = 0, art = 0;
        double c = 0, P = 0;
        std::string text;
        View(1).m_Lasten.GetEinzelLast(View(1).m_Lasten.CountEinzelLast(), Lf, Feld, c, P, text, art);
        EXPECT_EQ(Lf, 2) << slot;
        EXPECT_EQ(View(1).Text(2).text, "Q");
        EXPECT_EQ(View(1).Text(2).buchstabe, 'q');
    }
}

TEST_F(PlotEntries, SupportNumbersBeyondTheTable) {
    EXPECT_EQ(PlotT_SetAufl(1, 1, "A", 0.0f, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, -1, 0), 1);
    EXPECT_EQ(PlotT_SetAufl(1, 120, "Z", 7.5f, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, 0), 1);
    EXPECT_EQ(View(1).m_nAufl, 120);
    EXPECT_DOUBLE_EQ(View(1).m_Laenge, 7.5);
    EXPECT_EQ(View(1).Aufl(120).name, "");
    // A picture is drawn all the same; slots above 99 read as empty and draw no symbol.
    PlotT_SetLast(1, 1, 1, 0.0f, 7.5f, 5.0f, 5.0f, 0, 2, "g", "", 0);
    const Picture p = DrawSystem("entries_support_120", 1, 160, 0, 0, 3, 1, 1);
    EXPECT_TRUE(p.HasText("A"));
    EXPECT_FALSE(p.HasText("Z"));
}

TEST_F(PlotEntries, HingesAndViews) {
    EXPECT_EQ(PlotT_SetGele(1, 1.0f), 1); // before any support: refused
    EXPECT_EQ(View(1).m_nGelenk, 0);
    EXPECT_EQ(PlotT_SetGele(4, 1.0f), 1);
    PlotT_SetAufl(2, 1, "A", 4.0f, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, -1, 0);
    EXPECT_EQ(PlotT_SetGele(2, 4.0f), 1);
    EXPECT_EQ(View(2).m_nGelenk, 1);
    // Unknown views store nothing; the setters answer 1, the drawings 0.
    EXPECT_EQ(PlotT_SetAufl(0, 1, "A", 1.0f, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, -1, 0), 1);
    EXPECT_EQ(PlotT_SetLast(7, 1, 1, 0.0f, 1.0f, 5.0f, 5.0f, 0, 2, "g", "", 0), 1);
    EXPECT_EQ(PlotT_Last(5, "", 160, 0, 0, 3, 1, 1, (testing::TempDir() + "v5.emf").c_str(), "", nullptr), 0);
}

TEST_F(PlotEntries, WithoutPlotData) {
    PlotT_Close();
    EXPECT_EQ(PlotT_Daten(), nullptr);
    EXPECT_EQ(PlotT_SetAufl(1, 1, "A", 1.0f, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, -1, 0), 1);
    EXPECT_EQ(PlotT_SetGele(1, 0.0f), 1);
    EXPECT_EQ(PlotT_SetLast(1, 1, 1, 0.0f, 1.0f, 5.0f, 5.0f, 0, 2, "g", "", 0), 1);
    EXPECT_EQ(PlotT_SetLast(1, 1, 1, 0.0f, 1.0f, 0.0f, 0.0f, 0, 2, "g", "", 0), 0);
    EXPECT_EQ(PlotT_SetZ(1, 1.0f, 2.0f), 1);
    EXPECT_EQ(PlotT_ClearZ(), 1);
    EXPECT_EQ(PlotT_Last(1, "", 160, 0, 0, 3, 1, 1, (testing::TempDir() + "none.emf").c_str(), "", nullptr), 0);
    EXPECT_EQ(PlotT_Close(), 1);
}

TEST_F(PlotEntries, ASecondInitReplacesTheOpenPlotData) {
    PlotT_SetAufl(1, 1, "A", 3.0f, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, -1, 0);
    PlotT_SetZ(1, 1.0f, 2.0f);
    PlotT_Init(2, 5.0f, 1.0f, 0);
    EXPECT_DOUBLE_EQ(View(1).m_Laenge, 0.0);
    EXPECT_EQ(View(3).m_Orientierung, 2);
    EXPECT_EQ(PlotT_Linie(1)->m_n, 0);
}

TEST_F(PlotEntries, StateLinesAndMetafiles) {
    PlotT_SetZ(1, 0.0f, 1.0f);
    PlotT_SetZ(1, 1.0f, 3.0f);
    PlotT_SetZ(2, 0.5f, -2.0f);
    PlotT_SetZ(3, 0.5f, -2.0f);
    EXPECT_EQ(PlotT_Linie(1)->m_n, 2);
    EXPECT_EQ(PlotT_Linie(2)->m_n, 1);
    PlotT_ClearZ();
    EXPECT_EQ(PlotT_Linie(1)->m_n, 0);
    EXPECT_EQ(PlotT_DeleteMetaFile(0), 0);
    // No file name and no engine: nothing drawn, null.
    PlotT_SetAufl(1, 1, "A", 3.0f, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, -1, 0);
    EXPECT_EQ(PlotT_Last(1, "", 160, 0, 0, 3, 1, 1, "", "", nullptr), 0);
}

TEST_F(PlotEntries, FailingDrawingReturnsNullKeepsTheDataAndTraces) {
    TwoSpanBeam();
    const int32_t dc = GDI_CreateEnhMetaFile(nullptr);
    C1Plot full(dc, 9.6, 0.0, 160, 100, 100.0, 4.0, 0.7, 1, 0, 0, -1);
    for (int i = 0; i < MAX_GDI; ++i)
        full.SelectPen(1, -1, static_cast<uint32_t>(i), 1);
    setenv("KEST_TRACE", "1", 1);
    testing::internal::CaptureStderr();
    const HENHMETAFILE h = PlotT_Last(1, "", 160, 0, 0, 3, 1, 1, "", "", &full);
    const std::string trace = testing::internal::GetCapturedStderr();
    unsetenv("KEST_TRACE");
    EXPECT_EQ(h, 0);
    EXPECT_NE(trace.find("Fehler in PlotT_Last"), std::string::npos) << trace;
    EXPECT_EQ(View(1).m_Lasten.CountTrapezLast(), 5);
    EXPECT_EQ(View(1).m_nAufl, 3);
    EXPECT_EQ(View(1).m_pPlot, nullptr);
    GDI_DeleteMetafile(GDI_CloseEnhMetaFile(dc));
    // The same beam still draws.
    EXPECT_FALSE(DrawSystem("entries_after_failure", 1, 160, 0, 0, 3, 1, 1).texts.empty());
}

TEST_F(PlotEntries, ErrorReporterWritesTheTraceOnly) {
    setenv("KEST_TRACE", "1", 1);
    testing::internal::CaptureStderr();
    EXPECT_EQ(plot_meldung(0, "Fehler in PlotT_SetAufl", 0), 1);
    const std::string trace = testing::internal::GetCapturedStderr();
    unsetenv("KEST_TRACE");
    EXPECT_NE(trace.find("Fehler in PlotT_SetAufl"), std::string::npos);
}

} // namespace
