// The result diagram of a view and the curve element it leaves in the document.
#include "platform/zirev/zirev.h"
#include "plot/C1Plot.h"
#include "plot/PlotFormat.h"
#include "plot/PlotTDaten.h"
#include "plot/ZLinieDiagramm.h"
#include "statics/ZustandsLinie.h"

#include <algorithm>
#include <memory>

namespace {

// "type", "dataLength", "unit", "title", "data" (little-endian float32 records) and the optional flags.
void WriteCurve(int32_t element, ZustandsLinie *line1, ZustandsLinie *line2, bool d1, bool d2, int magnitude,
                const std::string &title, const std::string &unit, int defaultFlag) {
    if (element == 0 || (!d1 && !d2))
        return;
    std::vector<float> data;
    int type = 0, n = 0;
    if (d1 && d2) {
        type = 2;
        // The drawing has thinned each line on its own (a repeated point goes), so the two may differ in their
        // points: walk both together, and where x comes twice in either (both sides of a support) keep each side.
        line1->Sort();
        line2->Sort();
        const int n1 = line1->m_n, n2 = line2->m_n;
        int i = 0, j = 0;
        while (i < n1 || j < n2) {
            const double x = i < n1 && (j >= n2 || line1->GetX(i) <= line2->GetX(j)) ? line1->GetX(i) : line2->GetX(j);
            int a = i, b = j;
            while (a < n1 && line1->GetX(a) == x)
                ++a;
            while (b < n2 && line2->GetX(b) == x)
                ++b;
            if (a == i && b == j) { // an abscissa that is not a number: taken alone
                a = i < n1 ? i + 1 : i;
                b = a == i ? j + 1 : j;
            }
            const int runs = std::max(a - i, b - j);
            for (int k = 0; k < runs; ++k) {
                const double z1 = a > i ? line1->GetZ(std::min(i + k, a - 1)) : line1->GetZVonX(x);
                const double z2 = b > j ? line2->GetZ(std::min(j + k, b - 1)) : line2->GetZVonX(x);
                data.push_back(static_cast<float>(x));
                data.push_back(static_cast<float>(z2));
                data.push_back(static_cast<float>(z1));
                ++n;
            }
            i = a;
            j = b;
        }
    } else {
        ZustandsLinie *line = d1 ? line1 : line2;
        n = line->m_n;
        for (int i = 0; i < n; ++i) {
            data.push_back(static_cast<float>(line->GetX(i)));
            data.push_back(static_cast<float>(line->GetZ(i)));
        }
    }
    if (magnitude == 0)
        ZIREV_SetInt(element, "bAbsolut", 1);
    ZIREV_SetInt(element, "type", type);
    ZIREV_SetInt(element, "dataLength", n);
    ZIREV_SetString(element, "unit", unit.c_str());
    ZIREV_SetString(element, "title", title.c_str());
    static_assert(sizeof(float) == 4, "curve data are float32");
    ZIREV_SetBinData(element, "data", static_cast<int32_t>(data.size() * sizeof(float)), data.data(), 1);
    if (defaultFlag == 1)
        ZIREV_SetInt(element, "default", 1);
}

// The report places a diagram at the width and height it was drawn for. Invisible marks give its extents that
// shape around what is drawn (labels reach up to two text heights beyond the lines), so that the placement
// scales both directions alike: texts and symbols keep their proportions whatever the lines' range.
void FrameToPlacement(C1Plot &p, int T) {
    const int W = p.LogicalWidth(), H = p.LogicalHeight();
    if (W <= 0 || H <= 0 || p.MinX() > p.MaxX() || p.MinY() > p.MaxY())
        return;
    const double top = p.MinY() - 2.0 * T, bottom = p.MaxY() + 2.0 * T;
    const double left = p.MinX(), right = p.MaxX();
    double width = right - left, height = bottom - top;
    if (height * W < width * H)
        height = width * H / W;
    else
        width = height * W / H;
    const double xm = 0.5 * (left + right), ym = 0.5 * (top + bottom);
    p.SelectStockPen2(PLOT_NULL_PEN);
    p.Punkt(plot_trunc(xm - 0.5 * width), plot_trunc(ym - 0.5 * height));
    p.Punkt(plot_trunc(xm + 0.5 * width) - 1, plot_trunc(ym + 0.5 * height) - 1);
    p.PopPen();
}

} // namespace

int PlotTDaten::PlotZLinie(int view, ZustandsLinie *line1, ZustandsLinie *line2, int fill1, int fill2, int labelKind1,
                           int labelKind2, int magnitude, const std::string &title, double picW, double picH, int s12,
                           int32_t dc, int cad, int32_t element, const std::string &elementTitle,
                           const std::string &unit, int defaultFlag) {
    if (picH == 0)
        picH = picW;
    zlinie_beschriftungen().clear();
    TraegerAnsicht *v = Ansicht(view);
    if (!v)
        return 0;
    const double L = v->m_Laenge;
    if (L <= 0.0001 || (!line1 && !line2)) {
        PlotRahmen(picW, picH, s12, dc, cad);
        return 0;
    }
    const bool d1 = zlinie_drawable(line1), d2 = zlinie_drawable(line2);
    double maximum = std::max(line1 ? line1->Zmax : 0.0, line2 ? line2->Zmax : 0.0);
    double minimum = std::min(line1 ? line1->Zmin : 0.0, line2 ? line2->Zmin : 0.0);
    if (m_Orientierung == 2)
        maximum = minimum = 0.5;
    const std::unique_ptr<C1Plot> own = NewEngine(dc, L, picW, picH, cad, m_SizeMode);
    if (!own)
        return 0;
    C1Plot &engine = *own;
    struct Current {
        TraegerAnsicht &view;
        ~Current() { view.m_pPlot = nullptr; }
    } current{*v};
    v->m_pPlot = &engine;
    v->m_AuflLevel = 1;
    PlotTitel(engine, title, engine.TextHeight());
    PlotPunkt P1, P2;
    const int hasTitle = title.empty() ? 0 : 1;
    v->DrawAuflager(1, hasTitle, minimum, maximum, engine.TextHeight(), engine.LineWidth(), P1, P2);
    engine.SelectPen(1, 0, 0, 1);
    engine.SelectBrushTyp(1);
    const int T = engine.TextHeight();
    // The symbols are drawn again over the lines; the labels keep clear of them.
    const std::vector<PlotBox> symbols = v->AuflSymbolBoxes(P1, P2, engine.LineWidth());
    if (d1 && d2 && !line1->IsGleich(*line2)) {
        zlinie_plot(*line1, engine, m_Orientierung, T, P1, P2, L, *line2, fill1, fill2, labelKind1, labelKind2,
                    magnitude, symbols);
    } else {
        std::vector<PlotPunkt> buffer;
        int last = 0;
        if (d1)
            zlinie_plot_linie(*line1, engine, m_Orientierung, labelKind1, T, P1, P2, L, fill1, magnitude, 0.0, 0.0,
                              buffer, last, 1, symbols);
        if (d2)
            zlinie_plot_linie(*line2, engine, m_Orientierung, labelKind2, T, P1, P2, L, fill2, magnitude, 0.0, 0.0,
                              buffer, last, 1, symbols);
    }
    v->DrawAuflSymbole(P1, P2, T, engine.LineWidth());
    v->m_AuflLevel = 0;
    v->DrawAuflager(1, hasTitle, minimum, maximum, T, engine.LineWidth(), P1, P2);
    if (m_Orientierung == 1)
        FrameToPlacement(engine, T);
    WriteCurve(element, line1, line2, d1, d2, magnitude, elementTitle, unit, defaultFlag);
    return 1;
}
