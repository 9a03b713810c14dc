// Small shared helpers: tolerant comparison (ratio band 0.9999 .. 1/0.9999, absolute band 1e-4 at 0), rounding
// by hand, support letters, material factors of a combination and the support design points.
#include "quarn/analysis/Helpers.h"
#include "quarn/base/Blocks.h"

#include <gtest/gtest.h>

using namespace quarn;

namespace {

class Helpers : public ::testing::Test {
protected:
    Helpers() { ResetAllBlocks(); }
    ~Helpers() override { ResetAllBlocks(); }
};

} // namespace

TEST_F(Helpers, Circa) {
    struct Case {
        float a, b;
        bool equal;
    } cases[] = {{100.0f, 100.009f, true}, {100.0f, 100.02f, false}, {0.0f, 0.00005f, true}, {0.00005f, 0.0f, true},
                 {0.0f, 0.0002f, false},   {-1.0f, 1.0f, false},     {0.0f, 0.0f, true},     {-5.0f, -5.0004f, true}};
    for (const auto &c : cases)
        EXPECT_EQ(CIRCA(c.a, c.b), c.equal) << c.a << " " << c.b;
    EXPECT_TRUE(CIRCA1(100.0f, 101.0f, 1.0f / 0.98f)); // a tolerance above 1 is the same band
    EXPECT_TRUE(CIRCA2(1.0f, 1.5f, -0.5f));
}

TEST_F(Helpers, Runden) {
    EXPECT_NEAR(RUNDEN(2.345f, 2), 2.35f, 1e-6);
    EXPECT_NEAR(RUNDEN(-2.345f, 2), -2.35f, 1e-6);
    EXPECT_NEAR(RUNDEN(7.5f, 0), 8.0f, 1e-6);
    EXPECT_NEAR(AB_RUNDEN(-2.349f, 2), -2.34f, 1e-6);
    EXPECT_NEAR(AB_RUNDEN(2.349f, 1), 2.3f, 1e-6);
}

// A point 1 mm beside a change shows the change's abscissa: an opening's edge at 1.925 m is listed as 1.925 on both
// sides (rounded to 2 decimals the two sides would read 1.92 and 1.93); other points show their own. A point load
// at a cantilever's tip lies on the span's end point, which shows itself (0, not -0.001; 1.8, not 1.801).
TEST_F(Helpers, GezeigteAbszisse) {
    blk::STEUERUNG.DXPKT = 0.001f;
    struct Case {
        const char *flags;
        float x, shown, length = 5.0f;
    } cases[] = {{"1110000200", 1.924f, 1.925f}, {"1110000300", 1.926f, 1.925f},  {"1010002000", 2.999f, 3.0f},
                 {"1100005000", 3.001f, 3.0f},   {"1110000000", 1.924f, 1.924f},  {"1110000100", 3.2f, 3.2f},
                 {"1010003000", 0.0f, 0.0f},     {"1010002000", 1.8f, 1.8f, 1.8f}};
    for (const auto &c : cases)
        EXPECT_NEAR(ShownAbscissa(c.flags, c.x, c.length), c.shown, 1e-6) << c.flags << " " << c.x;
}

TEST_F(Helpers, Auflagerbuchstabe) {
    blk::STEUERUNG.IAUFART(1) = 1;
    EXPECT_EQ(AUFLNAME(1), 'A');
    EXPECT_EQ(AUFLNAME(3), 'C');
    blk::STEUERUNG.IAUFART(1) = 0; // the beam starts with a cantilever: support 2 is "A"
    EXPECT_EQ(AUFLNAME(1), '@');
    EXPECT_EQ(AUFLNAME(2), 'A');
}

TEST_F(Helpers, Kragarm) {
    auto &st = blk::STEUERUNG;
    st.NFELD = 3;
    for (int s = 1; s <= 4; ++s)
        st.IAUFART(s) = 2;
    st.IAUFART(4) = 0;
    EXPECT_FALSE(KRAGARM(1));
    EXPECT_FALSE(KRAGARM(2));
    EXPECT_TRUE(KRAGARM(3));
    st.NFELD = 1;
    st.IAUFART(1) = 2;
    st.IAUFART(2) = 0;
    EXPECT_TRUE(KRAGARM(1));
}

TEST_F(Helpers, TeilsicherheitsbeiwerteDerKombination) {
    auto &qm = blk::QUERMATE;
    qm.GAMMA_CG = 1.5f;
    qm.GAMMA_CA = 1.3f;
    qm.GAMMA_CGU = 1.8f;
    qm.GAMMA_CAU = 1.55f;
    qm.GAMMA_SG = 1.15f;
    qm.GAMMA_SA = 1.0f;
    qm.GAMMA_SG_S = 1.2f;
    qm.GAMMA_SA_S = 1.05f;
    blk::KOMBTAB.ART(1) = 1;
    blk::KOMBTAB.ART(7) = 2;
    struct Case {
        int k, mode, kAfter;
        float gc, gs;
    } cases[] = {{0, 1, 1, 1.5f, 1.15f}, {1001, 2, 1, 1.5f, 1.2f}, {7, 1, 7, 1.3f, 1.0f}, {7, 2, 7, 1.3f, 1.05f}};
    for (const auto &c : cases) {
        int k = c.k;
        float gc = 0, gs = 0;
        ERMITTLE_GAMMA(k, c.mode, gc, gs);
        EXPECT_EQ(k, c.kAfter) << c.k;
        EXPECT_FLOAT_EQ(gc, c.gc) << c.k;
        EXPECT_FLOAT_EQ(gs, c.gs) << c.k;
    }
    int k = 7;
    float gc = 0, gs = 0;
    ERMITTLE_GAMMA_UNBEWEHRT(k, 1, gc, gs);
    EXPECT_FLOAT_EQ(gc, 1.55f);
    EXPECT_FLOAT_EQ(gs, 1.0f);
}

TEST_F(Helpers, Stuetzstellen) {
    auto &st = blk::STEUERUNG;
    st.NFELD = 2;
    for (int j = 1; j <= 2; ++j) {
        st.IPKTAUF1(j) = 10 * j + 1;
        st.IPKTAUF2(j) = 10 * j + 2;
        st.IPKTAUF3(j) = 10 * j + 3;
        st.IPKTAUF4(j) = 10 * j + 4;
        st.IPKTAUF5(j) = 10 * j + 5;
        st.IPKTAUF6(j) = 10 * j + 6;
    }
    st.IPKTAUF3(3) = 99; // behind the last span: never read
    struct Case {
        int s, kind, j, p;
    } cases[] = {{1, 1, 0, 0},  {1, 3, 1, 13}, {1, 4, 1, 14}, {1, 5, 1, 15}, {2, 1, 1, 11}, {2, 2, 1, 12},
                 {2, 6, 1, 16}, {2, 3, 2, 23}, {3, 2, 2, 22}, {3, 3, 3, 0},  {3, 5, 3, 0}};
    for (const auto &c : cases) {
        int j = -1, p = -1;
        GETSTUETZSTELLEN(c.s, c.kind, j, p);
        EXPECT_EQ(j, c.j) << c.s << " " << c.kind;
        EXPECT_EQ(p, c.p) << c.s << " " << c.kind;
    }
    int j = -5, p = -5;
    GETSTUETZSTELLEN(1, 7, j, p);
    EXPECT_EQ(j, -5);
    EXPECT_EQ(p, 0);
}
