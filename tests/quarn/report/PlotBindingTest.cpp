// The plot binding against the plot engine: what reaches the plot data, which file a drawing goes to, where and
// at which size it is placed in the report, and the release of the plot data when a run ends.
#include "PlotGallery.h"
#include "ReportRecorder.h"
#include "ReportTestSupport.h"

#include "platform/gdi/kestgdi.h"
#include "plot/PlotT.h"
#include "plot/PlotTDaten.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/DocumentWrappers.h"
#include "quarn/run/MainRoutine.h"
#include "quarn/base/Messages.h"
#include "quarn/base/Utilities.h"
#include "quarn/report/PlotBinding.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace quarn;
using quarntest::ReportRecorder;

namespace {

class PlotBinding : public quarntest::StartedRun {
protected:
    PlotBinding() {
        ReportRecorder::Calls().clear();
        EXPECT_EQ(IPT_INIT(1, 0.0f, 0.0f), 1);
        // A beam of 10 m on two supports.
        IPT_SETAUFL(1, 1, "A   ", 0.0f, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, -1.0f, 0.0f);
        IPT_SETAUFL(1, 2, "B   ", 10.0f, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1.0f, 0.0f);
    }
    ~PlotBinding() override { IPT_CLOSE(); }

    static TraegerAnsicht &View() { return PlotT_Daten()->m_Ansicht[0]; }
    static int Loads() {
        const C1LastTr &l = View().m_Lasten;
        return l.CountTrapezLast() + l.CountEinzelLast() + l.CountMomentLast() + l.CountTempLast() + l.CountStsLast();
    }
    static std::string Emf() { return TrimRight(TEMP_("x.emf")); }
    static void TwoPoints() {
        IPT_SETZ(1, 0.0f, 10.0f);
        IPT_SETZ(2, 0.0f, -5.0f);
        IPT_SETZ(1, 10.0f, 20.0f);
        IPT_SETZ(2, 10.0f, -15.0f);
    }
    ReportRecorder recorder;
};

} // namespace

TEST_F(PlotBinding, KleineUndKurzeLastenErreichenDiePlotdatenNicht) {
    struct Case {
        int kind;
        float l, q1, q2;
        int stored;
    };
    const Case cases[] = {
        {1, 2.0f, 0.0009f, -0.0009f, 0},                           // both below 0.001
        {1, 2.0f, 0.001f, 0.0f, 1},                                // one at 0.001
        {1, 0.0099f, 5.0f, 5.0f, 0},                               // line load shorter than 0.01 m
        {1, -1.0f, 5.0f, 5.0f, 0},                                 // a negative length is shorter as well
        {1, 0.01f, 5.0f, 5.0f, 1},       {2, 0.0f, 5.0f, 0.0f, 1}, // point loads have no length
        {3, 0.0f, 0.0005f, 0.0f, 0},     {4, 3.0f, -12.0f, -12.0f, 1},
    };
    for (const Case &c : cases) {
        const int before = Loads();
        const int result = IPT_SETLAST(1, c.kind, 1, 1.0f, c.l, c.q1, c.q2, 0, 2, "Einw g", "");
        EXPECT_EQ(Loads() - before, c.stored) << c.kind << " " << c.l << " " << c.q1;
        EXPECT_EQ(result, c.stored) << c.kind << " " << c.l << " " << c.q1;
    }
    // The g/q flag becomes the label letter of the slot.
    IPT_SETLAST(1, 1, 1, 0.0f, 10.0f, 3.0f, 3.0f, 1, 3, "Einw q   ", "");
    EXPECT_EQ(View().Text(3).buchstabe, 'q');
    EXPECT_EQ(View().Text(3).text, "Einw q");
    EXPECT_EQ(View().Text(2).buchstabe, 'g');
}

TEST_F(PlotBinding, OhneBerichtKeinBildImBericht) {
    std::filesystem::remove(Emf());
    IPT_SETLAST(1, 1, 1, 0.0f, 10.0f, 3.0f, 3.0f, 0, 2, "Einw g", "");
    // The system drawing is not drawn at all: no file, nothing placed.
    EXPECT_EQ(IPT_LAST(1, "", "", 16.0f, 0.0f, 0, 3, 0, 1, 0, 0, 100), 0);
    EXPECT_FALSE(std::filesystem::exists(Emf()));
    // The curve is drawn into the file and stored all the same; its handle is gone afterwards.
    const int element = ID_ADDCHILDELEMENT(ID_GETROOTELEMENT(doc.Handle()), "My");
    TwoPoints();
    const int32_t handle =
        IPT_ZLINIEXML(1, 1, 1, DiagramOptions{}, "", "", 16.0f, 7.0f, 0, 0, 0, 100, element, "My  ", "kNm ", 0);
    EXPECT_NE(handle, 0);
    EXPECT_EQ(GDI_GetMetafileBits(handle, nullptr, 0), 0u);
    EXPECT_TRUE(std::filesystem::exists(Emf()));
    quarntest::ExpectReadable(quarntest::LastPlot("bindung_zustandslinie"), "Zustandslinie");
    EXPECT_EQ(ID_GETINT(element, "type"), 2);
    EXPECT_EQ(ID_GETINT(element, "dataLength"), 2);
    EXPECT_EQ(SD_GETSTRING(element, "unit", 3), "kNm");
    EXPECT_TRUE(ReportRecorder::Calls().empty());
}

TEST_F(PlotBinding, BildInDerGroesseDesAufrufers) {
    TwoPoints();
    const int32_t curve = IPT_ZLINIEXML(1, 1, 1, DiagramOptions{}, "", "", 16.0f, 7.0f, 0, 1, 0, 100, 0, "", "", 0);
    TwoPoints();
    IPT_ZLINIEXML(1, 1, 1, DiagramOptions{}, "", "", 16.0f, 4.0f, 1, 2, 0, 100, 0, "", "", 0);
    IPT_SETLAST(1, 1, 1, 0.0f, 10.0f, 3.0f, 3.0f, 0, 2, "Einw g", "");
    const int32_t system = IPT_LAST(1, "", "", 16.0f, 0.0f, 0, 3, 0, 1, 1, 0, 100);
    EXPECT_NE(system, 0);
    quarntest::ExpectReadable(quarntest::LastPlot("bindung_system"), "System");
    // A flag above 1 places the picture as well; placement 1 places the file in a frame.
    EXPECT_EQ(ReportRecorder::Calls(),
              (std::vector<std::string>{"EMF " + std::to_string(curve) + " 16 7", "TP " + Emf() + " 1 16 4",
                                        "EMF " + std::to_string(system) + " 16 0"}));
    // The placed drawings are deleted after placing.
    EXPECT_EQ(GDI_GetMetafileBits(curve, nullptr, 0), 0u);
    EXPECT_EQ(GDI_GetMetafileBits(system, nullptr, 0), 0u);
}

TEST_F(PlotBinding, GescheiterteZeichnungWirdNichtPlatziert) {
    IPT_CLOSE();
    EXPECT_EQ(IPT_LAST(1, "", "", 16.0f, 0.0f, 0, 3, 0, 1, 1, 0, 100), 0);
    EXPECT_EQ(IPT_QUER(1, "", "", 16.0f, 0.0f, 0, 3, 3, 1, 1, 0, 100), 0);
    EXPECT_EQ(IPT_RTF(0, Emf(), 160.0f, 70.0f, 1), 0);
    EXPECT_TRUE(ReportRecorder::Calls().empty());
}

TEST_F(PlotBinding, BettungNurAufDemTraeger) {
    struct Case {
        int view;
        float x, l, c;
        int stored;
    };
    const Case cases[] = {
        {1, 0.0f, 10.0f, 5000.0f, 1}, {1, 2.0f, 8.001f, 5000.0f, 0}, // beyond the beam end
        {1, -0.1f, 1.0f, 5000.0f, 0},                                // before 0
        {1, 1.0f, 1.0f, 0.0009f, 0},                                 // no bedding worth drawing
        {4, 1.0f, 1.0f, 5000.0f, 0},                                 // no such view
    };
    for (const Case &c : cases) {
        const int before = View().m_nBettung;
        IPT_SETBETTUNG(c.view, c.x, c.l, c.c);
        EXPECT_EQ(View().m_nBettung - before, c.stored) << c.x << " " << c.l << " " << c.c;
    }
    while (View().m_nBettung < 99)
        IPT_SETBETTUNG(1, 1.0f, 1.0f, 100.0f);
    EXPECT_EQ(IPT_SETBETTUNG(1, 1.0f, 1.0f, 100.0f), 1); // the engine answers 1, the record is not stored
    EXPECT_EQ(View().m_nBettung, 99);
    EXPECT_DOUBLE_EQ(View().BettungAt(1).c, 5000.0);
}

TEST_F(PlotBinding, OeffnungenNachNummer) {
    EXPECT_EQ(IPT_SETLOCH(0, 1, 2.0f, 30.0f, 20.0f, 10.0f), 1);
    IPT_SETLOCH(101, 1, 2.0f, 30.0f, 20.0f, 10.0f);
    IPT_SETLOCH(3, 3, 2.0f, 30.0f, 20.0f, 10.0f);
    EXPECT_EQ(View().m_nLoch, 0);
    IPT_SETLOCH(5, 1, 2.0f, 30.0f, 20.0f, 10.0f);
    IPT_SETLOCH(5, 2, 3.5f, 25.0f, 25.0f, 12.0f);
    EXPECT_EQ(View().m_nLoch, 5);
    const Oeffnung &o = View().Loch(5);
    EXPECT_EQ(o.art, 2);
    EXPECT_DOUBLE_EQ(o.x, 3.5);
    EXPECT_DOUBLE_EQ(o.b, 25.0);
    EXPECT_DOUBLE_EQ(o.oben, 12.0);
}

TEST_F(PlotBinding, QuerschnittAusKopien) {
    std::array<float, kPlotDimensions> dims{};
    dims[0] = 30.0f; // b
    dims[1] = 60.0f; // h
    const std::string name = "Riegel    ";
    EXPECT_EQ(IPT_SETQUER(1, 0.0f, 10.0f, name, 2, 1, 0, 0, dims, 0, 0, 0, 0, 0), 1);
    EXPECT_EQ(IPT_SETQUER(2, 0.0f, 10.0f, "", 3, 7, 0, 1, dims, 0, 0, 0, 0, 0), 1);
    EXPECT_EQ(IPT_SETQUER(3, 0.0f, 10.0f, "", 4, 0, 0, 1, dims, 0, 0, 0, 0, 0), 0); // no shape: not stored
    // The caller's values stay; the engine's dimension k (counted from 1) is the caller's dimension k: b, h and
    // for material group 2 dimensions 12 = 10 h and 15 = 10 b.
    EXPECT_EQ(dims[11], 0.0f);
    EXPECT_EQ(name, "Riegel    ");
    const C1Quer &q = View().Quer(1);
    EXPECT_EQ(q.Name, "Riegel");
    EXPECT_EQ(q.iProf, 81);
    EXPECT_EQ(q.ProfAchse, 1);
    EXPECT_FLOAT_EQ(static_cast<float>(q.Quer[1]), 30.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(q.Quer[2]), 60.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(q.Quer[12]), 600.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(q.Quer[15]), 300.0f);
    EXPECT_EQ(View().Quer(2).iQuer, 2);
}

TEST(PlotDaten, AmEndeJedesLaufsFreigegeben) {
    struct Case {
        const char *name;
        std::function<void()> end;
    };
    const Case cases[] = {
        {"Ende", [] {}},
        {"Stopp", [] { MELDSTOP("Test"); }},
        {"Fehler", [] { throw std::runtime_error("Test"); }},
    };
    quarntest::Workspace ws;
    for (const Case &c : cases) {
        GuardedRun([&] {
            IPT_INIT(1, 0.0f, 0.0f);
            EXPECT_NE(PlotT_Daten(), nullptr);
            c.end();
            return 0;
        });
        EXPECT_EQ(PlotT_Daten(), nullptr) << c.name;
        EXPECT_EQ(PlotT_Linie(1), nullptr) << c.name;
    }
}
