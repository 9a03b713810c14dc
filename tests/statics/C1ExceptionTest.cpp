/*
 * Checks how a C1Exception derives its mode from the flag text, builds its report text and is
 * thrown by Assert and ThrowIf. The fixture routes message boxes into m_shown, so Report can be
 * observed without a window. Mode 1 shows the text, while mode -1 keeps it out of the box though
 * GetReportText still returns it.
 */
#include "statics/C1Exception.h"

#include "platform/ruvavevu/ruvavevu_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the message boxes shown through the host's seam for the lifetime of the fixture.
class C1ExceptionTest : public ::testing::Test {
protected:
    void SetUp() override { RUV_HostSetMessageBoxCallback(&Record, &m_shown); }
    // The callback holds a pointer to m_shown, which dies with the fixture, so it must be taken
    // out first.
    void TearDown() override { RUV_HostSetMessageBoxCallback(nullptr, nullptr); }

    static int Record(void *user, const char *text, const char *, unsigned int) {
        static_cast<std::vector<std::string> *>(user)->push_back(text);
        return 1;
    }
    std::vector<std::string> m_shown;
};

} // namespace

TEST_F(C1ExceptionTest, ModeFollowsTheFlagText) {
    struct Case {
        const char *flag;
        int modus;
    };
    // The word debug counts anywhere in the flag and in either case: xxDeBuGxx gives -1.
    const Case cases[] = {{"debug", -1}, {"DEBUG", -1}, {"xxDeBuGxx", -1}, {"", 1}, {"C1Plot::PlotLast", 1}};
    for (const Case &c : cases) {
        const C1Exception e("iLast>=MAX_RECT-1", "C1Plot::PlotLast", c.flag);
        EXPECT_EQ(e.m_Modus, c.modus) << c.flag;
        EXPECT_EQ(e.m_Text, "iLast>=MAX_RECT-1");
        EXPECT_EQ(e.m_Modul, "C1Plot::PlotLast");
        EXPECT_TRUE(e.m_Zusatz.empty());
    }
    EXPECT_EQ(C1Exception("a").m_Modus, 1);
    EXPECT_EQ(C1Exception("a", "b").m_Modus, 1);
}

TEST_F(C1ExceptionTest, ReportShowsTheTextOnlyInModeOne) {
    const C1Exception plain("C1Feld::EinspM,  Feldlänge <= 0");
    EXPECT_EQ(plain.Report(), 0);
    const C1Exception located("Dimensionierung", "C1ZadiX::GetStabzugWinkelXZ");
    located.Report();
    const C1Exception hidden("intern", "C1Plot", "debug");
    EXPECT_EQ(hidden.GetReportText(), "intern\nim Modul: C1Plot\n\n");
    hidden.Report();

    ASSERT_EQ(m_shown.size(), 2u);
    // The box text is expected in Windows-1252, where ä is the one byte E4; no module was given,
    // so the module line is absent.
    EXPECT_EQ(m_shown[0], "C1Feld::EinspM,  Feldl\xE4nge <= 0\n\n");
    EXPECT_EQ(m_shown[1], "Dimensionierung\nim Modul: C1ZadiX::GetStabzugWinkelXZ\n\n");
}

TEST_F(C1ExceptionTest, AssertAndThrowIfAreOpposites) {
    EXPECT_NO_THROW(C1Exception::Assert(true, "t", "m"));
    EXPECT_NO_THROW(C1Exception::ThrowIf(false, "t", "m"));
    try {
        C1Exception::Assert(false, "Assert-Text", "Ort::A");
        FAIL() << "no throw";
    } catch (C1Exception e) {
        EXPECT_EQ(e.m_Text, "Assert-Text");
        EXPECT_EQ(e.m_Modul, "Ort::A");
        EXPECT_EQ(e.m_Modus, 1);
    }
    EXPECT_THROW(C1Exception::ThrowIf(true, "t", "m"), C1Exception);
}
