// Support symbol numbers and placement, spring and fixity labels, and the rules of the load symbols.
#include "plot/PlotTDaten.h"
#include "tests/plot/PlotFixture.h"

#include <gtest/gtest.h>

using namespace emftest;
using plottest::Engine;

namespace {

struct SymbolCase {
    int level, vertikal, rotation, horizontal, support, orientation;
    int number;
};

TEST(SupportSymbols, NumbersOfEveryLevelKindAndPosition) {
    // Three supports: 1 first, 2 inside, 3 last.
    const SymbolCase cases[] = {
        {2, 1, 0, 1, 2, 1, 101}, {2, 1, 0, 0, 2, 1, 102}, {2, 1, 1, 1, 1, 1, 103}, {2, 1, 1, 1, 3, 1, 104},
        {2, 1, 1, 1, 2, 1, 107}, {2, 1, 1, 0, 1, 1, 105}, {2, 1, 1, 0, 3, 1, 106}, {2, 1, 1, 0, 2, 1, 108},
        {2, 1, 2, 1, 2, 1, 107}, {2, 1, 3, 0, 2, 1, 108}, {2, 2, 0, 1, 2, 1, 151}, {2, 2, 0, 0, 2, 1, 152},
        {2, 2, 1, 1, 1, 1, 153}, {2, 2, 1, 1, 3, 1, 154}, {2, 2, 1, 0, 1, 1, 155}, {2, 2, 1, 0, 3, 1, 156},
        {2, 2, 1, 1, 2, 1, 157}, {2, 2, 3, 0, 2, 1, 158}, {2, 0, 0, 0, 2, 1, 100}, {2, 1, 4, 0, 2, 1, 100},
        {1, 0, 0, 1, 2, 1, 202}, {1, 1, 0, 1, 2, 1, 101}, {1, 1, 0, 0, 2, 1, 102}, {1, 1, 1, 0, 1, 1, 103},
        {1, 2, 1, 1, 3, 1, 104}, {1, 1, 2, 1, 2, 1, 101}, {1, 0, 0, 0, 2, 1, 100}, {2, 1, 0, 1, 2, 2, 101},
        {2, 1, 0, 0, 2, 2, 202}, {2, 0, 0, 1, 2, 2, 102}, {2, 0, 1, 1, 2, 2, 112}, {2, 2, 0, 1, 2, 2, 101},
        {2, 1, 1, 1, 1, 2, 203},
    };
    for (const SymbolCase &c : cases) {
        TraegerAnsicht v;
        v.m_nAufl = 3;
        v.m_AuflLevel = c.level;
        v.m_Orientierung = c.orientation;
        v.SetAufl(c.support, "", c.support * 1.0, c.vertikal, c.rotation, c.horizontal, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        EXPECT_EQ(v.SymbolNummer(c.support), c.number)
            << "level " << c.level << " kinds " << c.vertikal << c.rotation << c.horizontal << " support " << c.support
            << " orientation " << c.orientation;
    }
    TraegerAnsicht single;
    single.m_nAufl = 1;
    single.m_AuflLevel = 2;
    single.SetAufl(1, "", 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(single.SymbolNummer(1), 104); // the last wins over the first
    single.m_AuflLevel = 0;
    EXPECT_EQ(single.SymbolNummer(1), 0);
}

TEST(SupportSymbols, PlacementByNumber) {
    Engine e;
    TraegerAnsicht v;
    v.m_pPlot = e.plot.get();
    v.m_nAufl = 3;
    v.m_AuflLevel = 2;
    v.SetAufl(1, "", 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0); // 103: right edge middle at the point
    v.SetAufl(2, "", 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0); // 101: top centre
    v.SetAufl(3, "", 2, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0); // 106: left edge middle
    EXPECT_EQ(v.DrawAuflSymbol(1, 100, 500, 60, 60, 40, 1), 1);
    EXPECT_EQ(v.DrawAuflSymbol(2, 400, 500, 60, 60, 40, 1), 1);
    EXPECT_EQ(v.DrawAuflSymbol(3, 700, 500, 60, 60, 40, 1), 1);
    EXPECT_EQ(v.DrawAuflSymbol(100, 700, 500, 60, 60, 40, 1), 0);
    EXPECT_EQ(e.plot->ObjektAnzahl(), 3);
    const std::vector<Drawn> d = e.Finish().Play();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].v, (std::vector<int32_t>{40, 470, 60, 60}));
    EXPECT_EQ(d[1].v, (std::vector<int32_t>{370, 500, 60, 60}));
    EXPECT_EQ(d[2].v, (std::vector<int32_t>{700, 470, 60, 60}));
}

struct LoadEngine : Engine {
    LagenListe layers{20};
    LoadEngine() : Engine(10.0, 10.0, 1000, 1000, 40.0) {}
};

TEST(LoadSymbols, TenPercentRuleWithoutMaximum) {
    LoadEngine e;
    // Values 10 and 0.5 at maximum 0: the end (0.5 <= 10 % of 10) loses its height and its label.
    e.plot->PlotLast(1, 1, 0, 50000, 100000, 50000, 10.0, "10.0", "0.50", 10.0, 0.5, 2.0, 4.0, 0, 1000, 4000, 0.0, 3200,
                     e.layers, 1, 1, 1);
    const C1Rect &r = e.plot->m_LastLastRect;
    // Corners c1, c2, c4, c3: the end height (c3 -> c4) is 0.
    EXPECT_EQ(r.Y(2), r.Y(3));
    EXPECT_LT(r.Y(1), r.Y(0));
    const std::vector<plottest::TextBox> texts = plottest::TextBoxes(e.Finish());
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "10.0");
}

TEST(LoadSymbols, SmallPointLoadsKeepThirtyPercent) {
    LoadEngine e;
    // 5 % of the maximum: drawn at 30 % of the full height 4000 (1200).
    e.plot->PlotLast(1, 11, 0, 50000, 100000, 50000, 10.0, "1.00", "", 1.0, 0.0, 5.0, 0.0, 0, 1000, 4000, 20.0, 3200,
                     e.layers, 1, 1, 1);
    const C1Rect &r = e.plot->m_LastLastRect;
    EXPECT_EQ(r.Y(0) - r.Y(1), 12); // corners are logical × 0.01
}

TEST(LoadSymbols, AdjoiningTrapezoidsShowTheJointValueOnce) {
    LoadEngine e;
    e.plot->PlotLast(1, 1, 0, 50000, 100000, 50000, 10.0, "5.00", "8.00", 5.0, 8.0, 0.0, 4.0, 1000, 1000, 4000, 10.0,
                     3200, e.layers, 1, 1, 1);
    e.plot->PlotLast(2, 1, 0, 50000, 100000, 50000, 10.0, "8.00", "6.00", 8.0, 6.0, 4.0, 4.0, 1000, 1000, 4000, 10.0,
                     3200, e.layers, 1, 1, 1);
    int eights = 0;
    for (const plottest::TextBox &t : plottest::TextBoxes(e.Finish()))
        eights += t.text == "8.00";
    EXPECT_EQ(eights, 1);
}

TEST(LoadSymbols, OutsideTheBeamAndSettlementLevel) {
    LoadEngine e;
    EXPECT_EQ(e.plot->PlotLast(1, 1, 0, 50000, 100000, 50000, 10.0, "5.00", "", 5.0, 5.0, 10.002, 1.0, 777, 1000, 4000,
                               0.0, 3200, e.layers, 1, 1, 1),
              777);
    EXPECT_EQ(e.plot->PlotLast(0, 31, 0, 50000, 100000, 50000, 10.0, "ds=1.00cm", "", 0.0, 0.0, 5.0, 0.0, 0, 1500, 6000,
                               0.0, 3200, e.layers, 1, 1, 0),
              1);
    const EmfFile emf = e.Finish();
    EXPECT_EQ(emf.Count(EMR_STRETCHDIBITS), 1u); // the settlement bitmap
    EXPECT_EQ(emf.Count(EMR_POLYGON), 0u);       // the load beyond the beam drew nothing
}

TEST(SpringLabels, FixityAndSpringTexts) {
    const struct {
        int rotation;
        double cM;
        int vertikal;
        double cZ;
        const char *text;
    } cases[] = {{3, 75.0, 1, 0.0, "Einspanngrad=75 %"}, {3, 1.0, 1, 0.0, nullptr},
                 {2, 300.0, 1, 0.0, "CM=300"},           {1, 300.0, 1, 0.0, nullptr},
                 {0, 0.0, 2, 5000.0, "CZ=5000"},         {0, 0.0, 2, 0.05, nullptr}};
    for (const auto &c : cases) {
        Engine e(10.0, 0.0, 160, 100, 4.0);
        TraegerAnsicht v;
        v.m_pPlot = e.plot.get();
        v.m_AuflLevel = 2;
        v.SetAufl(1, "", 0.0, c.vertikal, c.rotation, 1, 0, 0, 0, 0, 0, 0, 0, c.cZ, c.cM);
        v.SetAufl(2, "", 10.0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
        v.m_nAufl = 2;
        v.m_Laenge = 10.0;
        PlotPunkt P1, P2;
        v.DrawAuflager(1, 1, 0.7, 0.3, e.plot->TextHeight(), e.plot->LineWidth(), P1, P2);
        bool found = false;
        size_t labels = 0;
        for (const plottest::TextBox &t : plottest::TextBoxes(e.Finish())) {
            found = found || (c.text && t.text == c.text);
            labels += t.text.find('=') != std::string::npos;
        }
        EXPECT_EQ(found, c.text != nullptr) << (c.text ? c.text : "none");
        EXPECT_EQ(labels, c.text ? 1u : 0u);
    }
}

} // namespace
