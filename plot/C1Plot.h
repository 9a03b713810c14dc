#pragma once
// The drawing engine: one picture onto one device context (a kestgdi metafile context token). It maps the world
// (metres, centimetres) to integer logical units and those to device units, owns every pen, brush and font in a
// table that reuses equal objects, keeps selection stacks, records the extents of what it draws, measures texts on
// a private memory metafile and stretches bitmaps of the bitmap library into the picture. It also places texts so
// that they avoid each other (PlotText, TextAnLinie, TextUnterWinkel, PlotZahl).
#include "plot/C1Rect.h"
#include "plot/C1ZeichenObj.h"
#include "plot/GdiEintrag.h"
#include "plot/LagenListe.h"
#include "plot/PlotGeometrie.h"
#include "plot/RectListe.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

inline constexpr int MAX_GDI = 1000;
inline constexpr int MAX_WORK_RECT = 100; // work rectangles of the load drawing
inline constexpr int LABEL_SLOTS = 100;

// Measuring formats of TextRect.
inline constexpr uint32_t PLOT_DT_CALCRECT = 0x400;
inline constexpr uint32_t PLOT_DT_CENTER = 0x1;
inline constexpr uint32_t PLOT_DT_RIGHT = 0x2;

// Stock objects.
inline constexpr int PLOT_NULL_BRUSH = 5;
inline constexpr int PLOT_WHITE_PEN = 6;
inline constexpr int PLOT_NULL_PEN = 8;

struct PlotBitmap {
    int width = 0, height = 0, depth = 0;
    std::vector<uint8_t> rows;
};

// A stretch along a beam, in beam units.
struct PlotStretch {
    double from = 0.0, to = 0.0;
};

class C1Plot {
public:
    C1Plot(int32_t target, double worldW, double worldH, int picW, int picH, double factor, double textSize,
           double lineWidth, int draw, int cad, int sizeMode, int mapMode);
    ~C1Plot();
    C1Plot(const C1Plot &) = delete;
    C1Plot &operator=(const C1Plot &) = delete;

    // 0 when the target is 0 (no device handle) or the sizes stay without extent after completion: the engine then
    // stays without set-up. Else 1.
    int Init(int32_t target, double worldW, double worldH, int picW, int picH, double factor, double textSize,
             double lineWidth, int draw, int cad, int sizeMode, int mapMode);
    int InitGDI();
    bool IsSetUp() const { return m_setUp; }

    // Selection; each answers the selected object's token.
    int32_t SelectPen(int width, int index, uint32_t colour, int solid);
    int32_t SelectBrush(int index, uint32_t colour, int bitmap = 0);
    int32_t SelectFont(int height, double angle, int bold, int underline);
    int32_t SelectStockBrush(int stockId);
    int32_t SelectStockPen2(int stockId);
    int32_t SelectBrushTyp(int type);
    int32_t PopPen();
    int32_t PopBrush();
    int32_t PopFont();

    // Primitives in logical units.
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Punkt(int x, int y);
    void Linie(int x1, int y1, int x2, int y2, int width, int index, uint32_t colour);
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void Ellipse(int x1, int y1, int x2, int y2, int cadFill = 0);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Polygon(const std::vector<PlotPunkt> &points);
    void Kreis(int x, int y, int diameter, int width, int index, uint32_t colour);
    int TextOut(int x, int y, const std::string &text);

    // Texts and bitmaps.
    int TextRect(std::string &text, PlotBox &rect, uint32_t format);
    int TextBreite(const std::string &text, int height);
    // The width of a text as TextBreite measures it, with a font of its own that it deletes again: the picture
    // records nothing and the engine's table of pens, brushes and fonts stays as it was, so a drawing can look
    // ahead at its labels. 0 when nothing is drawn.
    int ScratchWidth(const std::string &text, int height);
    std::shared_ptr<PlotBitmap> LoadBitmap(const std::string &name);
    bool DrawBitmap(const std::string &name, int x1, int y1, int x2, int y2);
    int DrawAuflBitmap(int kind, int x1, int y1, int x2, int y2);
    PlotBox ToDevice(int x1, int y1, int x2, int y2) const;

    // Placement.
    int PlotText(int slot, int x, int y, std::string text, int step, int alignment, double margin);
    bool TextAnLinie(int x1, int y1, int x2, int y2, std::string text, int height, int mode, int alignment, int bold,
                     int along, int across);
    bool TextUnterWinkel(int x, int y, double angle, std::string text, int height, int mode, int alignment, int bold,
                         int offset, int across);
    // Where a dimension label stands: over the middle of its stretch; for a stretch shorter than its label beside
    // the tick at the stretch's start or end, outside the stretch; or lifted clear of the ticks over the middle.
    enum LabelPlace { LabelMiddle = 0, LabelBeforeStart = 1, LabelAfterEnd = 2, LabelLifted = 3 };
    struct ChainDimension {
        PlotPunkt a, b;
        double value = 0;
    };
    // The place of each label of a dimension chain (stretches in order, touching where they follow each other):
    // a short stretch at the chain's end takes the outside, one between others the room a neighbour leaves beside
    // its own label, and one without such room is lifted.
    std::vector<LabelPlace> ChainLabelPlaces(const std::vector<ChainDimension> &chain, int height);
    PlotPunkt PlotZahl(int x1, int y1, int x2, int y2, double value, int height, int offset, std::string text,
                       LabelPlace place = LabelMiddle);
    int AddZeichenObj(int kind, int number, int value, const C1Rect &rect);
    // Dimension across the axis P1P2 between A and the point at A's position along the axis and B's across it;
    // side 1 from A, side 2 towards A. (0, 0) when nothing is drawn.
    PlotPunkt PlotZahlQuer(int x1, int y1, int x2, int y2, PlotPunkt A, PlotPunkt B, double value, int height,
                           int offset, int side, const std::string &label);

    // Load symbols beside a beam axis (see C1PlotLast.cpp).
    int PlotLast(int index, int kind, int x1, int y1, int x2, int y2, double L, std::string label, std::string label2,
                 double v1, double v2, double x, double len, int level, int step, int height, double maximum,
                 int textHeight, LagenListe &layers, int klass, int side, int automatic);
    // The stretch along the axis, in beam units, that PlotLast gives the symbol of a load and its labels: a load
    // whose stretch does not overlap another's stands beside it on one level without touching it or its labels.
    // s is the picture's units per beam unit; the values as PlotLast takes them.
    PlotStretch LoadStretch(int kind, double s, double x, double len, const std::string &label,
                            const std::string &label2, double v1, double v2, int height, int textHeight);
    int PlotNormalKraft(int index, int x1, int y1, int x2, int y2, double L, const std::string &label, double N,
                        double x, int length, double scale, int textHeight, int klass);
    void PlotLinienLast(PlotPunkt c1, PlotPunkt c2, PlotPunkt c4, PlotPunkt c3, double v1, double v2,
                        const std::string &label, const std::string &label2, int textHeight, int klass, int pointMode);
    void PlotTempLast(PlotPunkt c1, PlotPunkt c2, PlotPunkt c4, PlotPunkt c3, const std::string &label, int textHeight,
                      int klass);
    void PlotMomentLast(PlotPunkt c1, PlotPunkt c2, double M, const std::string &label, int textHeight, int klass,
                        double axisAngle);
    void PlotStsLast(PlotPunkt c1, PlotPunkt c2, double v, const std::string &label, int textHeight, int klass,
                     double axisAngle);
    void Pfeil(PlotPunkt A, PlotPunkt B, char style, int width, int klass);
    void BlockPfeil(PlotPunkt A, PlotPunkt B, char style, int width, int klass);

    // State, read by the drawings and the tests.
    int32_t Target() const { return m_target; }
    int LogicalWidth() const { return m_logW; }
    int LogicalHeight() const { return m_logH; }
    int TextHeight() const { return m_textHeight; }
    int LineWidth() const { return m_lineWidth; }
    double Scale() const { return m_scale; }
    double Factor() const { return m_factor; }
    int SizeMode() const { return m_sizeMode; }
    int DrawSwitch() const { return m_draw; }
    int CadSwitch() const { return m_cad; }
    int MinX() const { return m_extents[0]; }
    int MaxX() const { return m_extents[1]; }
    int MinY() const { return m_extents[2]; }
    int MaxY() const { return m_extents[3]; }
    uint32_t Palette(int i) const { return m_palette.at(static_cast<size_t>(i)); }
    int LastTableIndex() const { return m_lastIndex; }
    const GdiEintrag &Eintrag(int i) const { return m_table.at(static_cast<size_t>(i)); }
    int PenTop() const { return m_penTop; }
    int BrushTop() const { return m_brushTop; }
    int FontTop() const { return m_fontTop; }
    bool HasBitmapLibrary() const { return m_bitmapLib != nullptr; }
    RectListe &Platziert() { return m_placed; }
    const PlotBox &LabelBox(int slot) const { return m_labelBoxes.at(static_cast<size_t>(slot)); }
    C1Rect &WorkRect(int i) { return m_work.at(static_cast<size_t>(i)); }
    const std::vector<C1ZeichenObj> &Objekte() const { return m_objects; }
    int ObjektAnzahl() const { return static_cast<int>(m_objects.size()); }

    C1Rect m_LastZahlRect;   // box of the last dimension label
    C1Rect m_LastLastRect;   // box of the last load label (the load drawing)
    C1Rect m_LastBitmapRect; // box of the last bitmap
    C1Rect m_LastTextRect;   // box of the last placed text

private:
    enum class Stack { Pen, Brush, Font };
    int32_t Select(const GdiEintrag &wanted, Stack stack, const char *tableFull, const char *stackFull,
                   const char *where);
    void Push(Stack stack, int index, const char *stackFull, const char *where);
    int32_t Pop(Stack stack);
    void MakeCurrent(int index, Stack stack);
    int32_t CreateGDI(const GdiEintrag &e) const;
    // Index of the table entry equal to the wanted one, created when there is none.
    int Entry(const GdiEintrag &wanted, const char *tableFull, const char *where);
    GdiEintrag FontEntry(int height, double angle, int bold, int underline) const;
    // The width of a text as TextBreite measures it, on the measuring context alone: the picture records nothing,
    // so a drawing can look ahead at where its labels will go. 0 for an empty text.
    int QuietWidth(const std::string &text, int height);
    // Width of text in font on the measuring context; the current font is selected again afterwards.
    int MeasureWithFont(std::string &text, int32_t font);
    void Widen(int x, int y);
    int Dev(double v) const { return plot_trunc(v * m_scale); }
    int Measure(std::string &text, int alignment, int &w, int &h, bool calcInZero);
    void FreeResources();

    int32_t m_target = 0;
    int32_t m_measure = 0;
    int m_logW = 10000, m_logH = 10000;
    int m_textHeight = 0, m_lineWidth = 0;
    double m_factor = 100.0;
    double m_scale = 1.0;
    int m_extents[4] = {100000, -100000, 100000, -100000};
    int m_sizeMode = 0;
    int m_draw = 1;
    int m_cad = 0;
    int m_setUpCount = -1;
    bool m_setUp = false;
    std::array<uint32_t, 16> m_palette{};
    std::vector<C1Rect> m_work = std::vector<C1Rect>(MAX_WORK_RECT);
    std::vector<PlotBox> m_labelBoxes = std::vector<PlotBox>(LABEL_SLOTS);
    std::vector<GdiEintrag> m_table = std::vector<GdiEintrag>(MAX_GDI);
    int m_lastIndex = -1;
    int32_t m_curPen = 0, m_curBrush = 0, m_curFont = 0;
    std::vector<int> m_penStack = std::vector<int>(MAX_GDI), m_brushStack = std::vector<int>(MAX_GDI),
                     m_fontStack = std::vector<int>(MAX_GDI);
    int m_penTop = -1, m_brushTop = -1, m_fontTop = -1;
    void *m_bitmapLib = nullptr;
    RectListe m_placed;
    std::vector<C1ZeichenObj> m_objects;
    uint32_t m_fill1 = 0, m_fill2 = 0;
    // End of the last band or arrow symbol, for labels of adjoining trapezoids.
    PlotPunkt m_lastLoadEnd{};
    double m_lastLoadEndValue = 0.0;
    bool m_hasLastLoadEnd = false;
};
