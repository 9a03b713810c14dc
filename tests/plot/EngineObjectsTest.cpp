// The table of pens, brushes and fonts with its stacks, read back from the metafile of an engine of scale 1.
#include "statics/C1Exception.h"
#include "tests/plot/PlotFixture.h"

#include <gtest/gtest.h>

using namespace emftest;
using plottest::Engine;

namespace {

TEST(EngineObjects, SamePenTwiceIsOneEntryAndTwoPopsReturnToThePenBefore) {
    Engine e;
    const int32_t before = e.plot->SelectPen(3, 0, 0, 1);
    const int32_t red = e.plot->SelectPen(5, 9, 0, 1);
    EXPECT_EQ(e.plot->SelectPen(5, 9, 0, 1), red);
    // Indices count from 0, so 1 means two table entries. The repeated selection adds no entry but
    // is still pushed: three pushes put the stack top at 2, and each needs its own pop.
    EXPECT_EQ(e.plot->LastTableIndex(), 1);
    EXPECT_EQ(e.plot->PenTop(), 2);
    e.plot->PopPen();
    // The stack holds before, red, red. The first pop uncovers the other red, the second uncovers
    // the first pen and returns its handle.
    EXPECT_EQ(e.plot->PopPen(), before);
    e.plot->MoveTo(0, 0);
    e.plot->LineTo(100, 0);
    // A pop with one entry on the stack keeps it.
    EXPECT_EQ(e.plot->PopPen(), 0);
    const EmfFile emf = e.Finish();
    size_t pens = 0;
    // Either record type counts as a creation, so a total of 2 shows that the repeated selection
    // wrote no new pen.
    for (const Record &r : emf.records)
        pens += r.type == EMR_EXTCREATEPEN || r.type == EMR_CREATEPEN;
    EXPECT_EQ(pens, 2u);
    const std::vector<Drawn> d = emf.Play();
    ASSERT_FALSE(d.empty());
    // Width 3 and colour 0 prove that the pops also reselected the first pen for drawing, not just
    // returned its handle.
    EXPECT_EQ(d.back().pen.width, 3);
    EXPECT_EQ(d.back().pen.color, 0u);
}

TEST(EngineObjects, FontAnglesNear180AreUpright) {
    Engine e;
    struct Case {
        double angle;
        // Escapement is in tenths of a degree, so 30.0 becomes 300. 179.9 would give 1799 but is
        // snapped to 0, while 179.0 is far enough from 180 to keep its 1790.
        int escapement;
    } cases[] = {{180.0, 0}, {179.9, 0}, {179.0, 1790}, {30.0, 300}, {-90.0, -900}};
    for (const Case &c : cases) {
        e.plot->SelectFont(100, c.angle, 0, 0);
        e.plot->TextOut(0, 0, "x");
    }
    const EmfFile emf = e.Finish();
    const std::vector<Drawn> texts = emf.Texts();
    ASSERT_EQ(texts.size(), std::size(cases));
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].font.escapement, cases[i].escapement) << cases[i].angle;
        // 204800 / 2288 is 89.51, rounded to 90. A negative height asks GDI for the character
        // height without internal leading.
        EXPECT_EQ(texts[i].font.height, -90); // -round(100 * 2048 / 2288)
    }
}

TEST(EngineObjects, NullStockPenDrawsWhite) {
    Engine e;
    e.plot->SelectStockPen2(PLOT_NULL_PEN);
    e.plot->MoveTo(0, 0);
    e.plot->LineTo(10, 10);
    const std::vector<Drawn> d = e.Finish().Play();
    ASSERT_FALSE(d.empty());
    EXPECT_EQ(d.back().pen.stockId, PLOT_WHITE_PEN);
}

TEST(EngineObjects, KreisDiscOutlineOrNothing) {
    Engine e;
    const int penTop = e.plot->PenTop(), brushTop = e.plot->BrushTop();
    e.plot->Kreis(100, 100, 50, 0, 9, 0);    // red disc
    e.plot->Kreis(300, 100, 50, 1, 0, 0);    // black outline
    e.plot->Kreis(500, 100, 50, -1, 0, 0);   // nothing
    // The stacks start empty at -1. The first circle's entry survives its pop as the bottom one;
    // later pushes and pops balance, so the top rises by one, not once per circle.
    EXPECT_EQ(e.plot->PenTop(), penTop + 1); // bottom entries stay: pops never empty the stack
    EXPECT_EQ(e.plot->BrushTop(), brushTop + 1);
    const std::vector<Drawn> d = e.Finish().Play();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].type, EMR_ELLIPSE);
    // The third argument is a diameter: 100 - 25 = 75 and 100 + 25 = 125.
    EXPECT_EQ(d[0].v, (std::vector<int32_t>{75, 75, 125, 125}));
    // Colours keep red in the low byte, so 0x0000FF is pure red.
    EXPECT_EQ(d[0].brush.color, 0x0000FFu);
    EXPECT_EQ(d[0].pen.color, 0x0000FFu);
    // The full outline (an arc from and to the same direction) is written as a hollow ellipse.
    EXPECT_EQ(d[1].type, EMR_ELLIPSE);
    EXPECT_EQ(d[1].v, (std::vector<int32_t>{275, 75, 325, 125}));
    EXPECT_EQ(d[1].brush.style, 1u);
}

TEST(EngineObjects, FullTableThrowsTheEngineError) {
    Engine e;
    // The third argument makes each pen different, so every call takes a new table entry.
    for (int i = 0; i < MAX_GDI; ++i)
        e.plot->SelectPen(1, -1, static_cast<uint32_t>(i), 1);
    EXPECT_EQ(e.plot->LastTableIndex(), MAX_GDI - 1);
    try {
        // 5000 lies outside the values used in the loop, so this pen needs a new entry and meets
        // the table limit.
        e.plot->SelectPen(1, -1, 5000, 1);
        FAIL() << "no exception";
    } catch (const C1Exception &ex) {
        EXPECT_EQ(ex.m_Text, "nGDI>=MAX_GDI-1");
        EXPECT_EQ(ex.m_Modul, "C1Plot::SelectPen");
        EXPECT_EQ(ex.m_Modus, -1); // "debug": internal, never shown
    }
    // An existing pen still selects until the stack is full (1000 pushes made).
    try {
        // Value 7 is already in the table, so the search succeeds and the stack limit is what
        // stops the call.
        e.plot->SelectPen(1, -1, 7, 1);
        FAIL() << "no exception";
    } catch (const C1Exception &ex) {
        EXPECT_EQ(ex.m_Text, "iPenStack>=MAX_GDI");
    }
    // Fonts share the table with pens, so pens alone can use up the room for a font.
    EXPECT_THROW(e.plot->SelectFont(10, 0, 0, 0), C1Exception);
}

TEST(EngineObjects, BitmapsGoExactlyIntoTheirRectangle) {
    Engine e;
    EXPECT_EQ(e.plot->DrawAuflBitmap(101, 100, 200, 160, 260), 1);
    EXPECT_EQ(e.plot->DrawAuflBitmap(0, 100, 200, 160, 260), 0);
    // No such bitmap: nothing drawn, no failure.
    EXPECT_EQ(e.plot->DrawAuflBitmap(100, 0, 0, 10, 10), 1);
    EXPECT_FALSE(e.plot->DrawBitmap("BITMAP_NONE", 0, 0, 10, 10));
    EXPECT_FALSE(e.plot->DrawBitmap("", 0, 0, 10, 10));
    // Leading blanks in the name do not prevent the bitmap from being found.
    EXPECT_TRUE(e.plot->DrawBitmap("  BITMAP_GELE", 0, 0, 10, 10));
    const std::vector<Drawn> d = e.Finish().Play();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].type, EMR_STRETCHDIBITS);
    // The call takes two corners, but the record holds origin and size: 160 - 100 = 60 and 260 -
    // 200 = 60.
    EXPECT_EQ(d[0].v, (std::vector<int32_t>{100, 200, 60, 60}));
    EXPECT_EQ(d[0].srcWidth, 33);
}

TEST(EngineObjects, BrushTypesFollowTheSizeMode) {
    Engine plain;
    plain.plot->SelectBrushTyp(1);
    plain.plot->Rectangle(0, 0, 10, 10);
    plain.plot->SelectBrushTyp(2);
    plain.plot->Rectangle(0, 0, 10, 10);
    const std::vector<Drawn> a = plain.Finish().Play();
    EXPECT_EQ(a[0].brush.color, 233u | 233u << 8 | 233u << 16);
    EXPECT_EQ(a[1].brush.color, 248u | 248u << 8 | 248u << 16);
    // The last argument is the size mode; 1 turns type 1 from grey into light blue.
    Engine coloured(0.1, 0.1, 1000, 1000, 40.0, 1.0, 1, 1);
    coloured.plot->SelectBrushTyp(1);
    coloured.plot->Rectangle(0, 0, 10, 10);
    // A value that is not one of the small type numbers is taken directly as the colour.
    coloured.plot->SelectBrushTyp(0x123456);
    coloured.plot->Rectangle(0, 0, 10, 10);
    const std::vector<Drawn> b = coloured.Finish().Play();
    EXPECT_EQ(b[0].brush.color, 181u | 218u << 8 | 255u << 16);
    EXPECT_EQ(b[1].brush.color, 0x123456u);
}

} // namespace
