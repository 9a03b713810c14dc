// The plot data: slots by the caller's numbers, hinges, labels, bedding, openings and the colours of kest.ini.
#include "plot/PlotFarben.h"
#include "plot/PlotTDaten.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

TEST(PlotDaten, SupportSlots) {
    TraegerAnsicht v;
    EXPECT_EQ(v.SetAufl(1, "A", 0.0, 1, 0, 1, 0, -3.0, 2.0, 0, 0, 0, 0, 0, 0), 1);
    EXPECT_DOUBLE_EQ(v.m_MaxWert2, 0.0); // a negative value 2 leaves the largest at 0
    EXPECT_DOUBLE_EQ(v.m_MaxWert3, 2.0);
    EXPECT_EQ(v.SetAufl(0, "X", 1.0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(v.SetAufl(100, "X", 1.0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(v.Aufl(1).name, "A");
    EXPECT_EQ(v.Aufl(1).horizontal, 1);
    // Out of range reads as an empty slot at 0.
    EXPECT_EQ(v.Aufl(120).vertikal, 0);
    EXPECT_DOUBLE_EQ(v.Aufl(120).x, 0.0);
    // Defaults of an unset slot.
    EXPECT_EQ(v.Aufl(5).vertikal, 1);
    EXPECT_DOUBLE_EQ(v.Aufl(5).wert1, 24.0);
}

TEST(PlotDaten, Hinges) {
    TraegerAnsicht v;
    EXPECT_EQ(v.AddGelenk(0.5), 0); // before any support the beam length is 0
    EXPECT_EQ(v.AddGelenk(0.0), 1);
    v.m_Laenge = 10.0;
    EXPECT_EQ(v.AddGelenk(10.0), 1);
    EXPECT_EQ(v.AddGelenk(10.001), 0);
    EXPECT_EQ(v.AddGelenk(-0.1), 0);
    EXPECT_EQ(v.m_nGelenk, 2);
    EXPECT_DOUBLE_EQ(v.Gelenk(2), 10.0);
    // Room for 99: a hundredth is refused.
    while (v.m_nGelenk < 99)
        EXPECT_EQ(v.AddGelenk(5.0), 1);
    EXPECT_EQ(v.AddGelenk(5.0), 0);
    EXPECT_EQ(v.m_nGelenk, 99);
}

TEST(PlotDaten, LabelsBeddingOpenings) {
    TraegerAnsicht v;
    EXPECT_EQ(v.SetText(0, 1, 1, 'g', "EG"), 1);
    EXPECT_EQ(v.SetText(100, 1, 1, 'g', "x"), 0);
    EXPECT_EQ(v.Text(0).text, "EG");
    v.m_Laenge = 10.0;
    EXPECT_EQ(v.SetBettung(0.0, 10.0, 5000.0), 1);
    EXPECT_EQ(v.SetBettung(2.0, 8.001, 5000.0), 0);
    EXPECT_EQ(v.SetBettung(-0.1, 1.0, 5000.0), 0);
    while (v.m_nBettung < 99)
        EXPECT_EQ(v.SetBettung(1.0, 1.0, 100.0), 1);
    EXPECT_EQ(v.SetBettung(1.0, 1.0, 100.0), 0);
    EXPECT_EQ(v.SetLoch(0, 1, 2.0, 30, 20, 10), 0);
    EXPECT_EQ(v.SetLoch(101, 1, 2.0, 30, 20, 10), 0);
    EXPECT_EQ(v.SetLoch(3, 3, 2.0, 30, 20, 10), 0);
    EXPECT_EQ(v.SetLoch(100, 2, 2.0, 30, 20, 10), 1);
    EXPECT_EQ(v.SetLoch(100, 1, 3.0, 40, 20, 10), 1);
    EXPECT_EQ(v.m_nLoch, 100);
    EXPECT_EQ(v.Loch(100).art, 1);
    EXPECT_DOUBLE_EQ(v.Loch(100).b, 40.0);
}

TEST(PlotDaten, ViewsByNumber) {
    PlotTDaten d(2, 4.0, 0.7, 0);
    EXPECT_EQ(d.Ansicht(0), nullptr);
    EXPECT_EQ(d.Ansicht(4), nullptr);
    EXPECT_EQ(d.Ansicht(3), &d.m_Ansicht[2]);
    EXPECT_EQ(d.m_Orientierung, 2);
}

TEST(PlotDaten, ColoursFromKestIni) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "plotcolours";
    std::filesystem::create_directories(dir);
    {
        std::ofstream ini(dir / "kest.ini");
        ini << "[start]\nFarbe1=255 0 0\nFarbe2=0 0 0 5\nFarbe4=10 20 30 7\n";
    }
    const char *old = std::getenv("KEST_INI_DIR");
    const std::string saved = old ? old : "";
    setenv("KEST_INI_DIR", dir.c_str(), 1);
    std::array<int, 16> fourth{};
    std::array<uint32_t, 16> colours{};
    plot_read_farben(fourth, colours);
    if (old)
        setenv("KEST_INI_DIR", saved.c_str(), 1);
    else
        unsetenv("KEST_INI_DIR");
    EXPECT_EQ(colours[0], 0x0000FFu);       // red
    EXPECT_EQ(fourth[0], 1);                // three numbers: the fourth value stays
    EXPECT_EQ(colours[1], 128u | 64u << 8); // 0 0 0 keeps the default
    EXPECT_EQ(fourth[1], 5);
    EXPECT_EQ(fourth[2], 0); // missing key: the default text's 0
    EXPECT_EQ(colours[3], 10u | 20u << 8 | 30u << 16);
    EXPECT_EQ(fourth[3], 7);
    EXPECT_EQ(colours[8], 233u | 233u << 8 | 233u << 16);
}

} // namespace
