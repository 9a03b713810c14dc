/*
 * Draws the system picture and the sections picture of one beam view, on an engine the caller
 * passes in or on one set up here for the device context. Both pictures follow the same path: look
 * up the view, fall back to the empty picture when there is nothing to draw, attach the engine to
 * the view, measure the title, then let the supports fix the axis points P1 and P2 from which the
 * rest is drawn. The views keep their data between pictures, but hold the engine only during one.
 */
#include "plot/PlotTDaten.h"

#include "plot/C1Plot.h"
#include "plot/PlotFarben.h"

#include <memory>

namespace {

// The view refers to the engine only while it is drawn.
struct CurrentEngine {
    TraegerAnsicht &view;
    CurrentEngine(TraegerAnsicht &v, C1Plot *engine) : view(v) { view.m_pPlot = engine; }
    ~CurrentEngine() { view.m_pPlot = nullptr; }
    // A copy would clear the view's engine pointer as soon as it went out of scope, while the
    // first guard's drawing is still running.
    CurrentEngine(const CurrentEngine &) = delete;
    CurrentEngine &operator=(const CurrentEngine &) = delete;
};

} // namespace

std::unique_ptr<C1Plot> PlotTDaten::NewEngine(int32_t dc, double L, double picW, double picH, int cad,
                                              int sizeMode) const {
    if (dc == 0)
        return nullptr;
    // The beam length goes to the axis the member runs along: (L, 0) for orientation 1, (0, L) for
    // 2, and (L, L) for any other code.
    auto engine =
        std::make_unique<C1Plot>(dc, m_Orientierung == 2 ? 0.0 : L, m_Orientierung == 1 ? 0.0 : L, plot_trunc(picW),
                                 plot_trunc(picH), 100.0, m_TextSize, m_LineWidth, 1, cad, sizeMode, -1);
    if (!engine->IsSetUp())
        return nullptr;
    return engine;
}

PlotTDaten::PlotTDaten(int orientierung, double textSize, double lineWidth, int sizeMode)
    : m_Orientierung(orientierung), m_SizeMode(sizeMode), m_TextSize(textSize), m_LineWidth(lineWidth) {
    plot_read_farben(m_Vierte, m_Farben);
}

TraegerAnsicht *PlotTDaten::Ansicht(int view) {
    if (view < 1 || view > 3)
        return nullptr;
    return &m_Ansicht[view - 1];
}

int PlotTDaten::PlotRahmen(double picW, double picH, int s1, int32_t dc, int cad) {
    if (picH == 0)
        picH = picW;
    if (dc == 0)
        return 0;
    // The size 10 x 6 stands in for a beam length, which this picture has none of; the single
    // point drawn with the null pen leaves no visible mark.
    C1Plot engine(dc, 10.0, 6.0, plot_trunc(picW), plot_trunc(picH), 100.0, m_TextSize, m_LineWidth, 1, 0, 0, -1);
    (void)cad;
    if (engine.IsSetUp()) {
        engine.SelectStockPen2(PLOT_NULL_PEN);
        engine.Punkt(0, 0);
        engine.PopPen();
    }
    // The result echoes the switch alone: it is the same whether or not the engine could be set
    // up.
    return s1 == 1 ? 1 : 0;
}

int PlotTDaten::PlotTitel(C1Plot &engine, const std::string &title, int textHeight) {
    if (title.empty())
        return 0;
    engine.SelectFont(textHeight, 0.0, 1, 0);
    // The measuring call gets a copy, so the caller's title stays as it is.
    std::string t = title;
    PlotBox box{0, 0, 1000, 1000};
    engine.TextRect(t, box, PLOT_DT_CALCRECT);
    engine.PopFont();
    return 1;
}

int PlotTDaten::PlotSystem(int view, const std::string &title, double picW, double picH, int s1, int dimMode,
                           int scaleFlag, int groupFlag, int32_t dc, int cad, C1Plot *engine) {
    TraegerAnsicht *v = Ansicht(view);
    if (!v)
        return 0;
    if (picH == 0)
        picH = picW;
    const double L = v->m_Laenge;
    if (L <= 0.0001) {
        PlotRahmen(picW, picH, s1, dc, cad);
        return 0;
    }
    // Orientation 2 puts the larger part on the right of a vertical member; other codes draw as 1 (our choice).
    const double upper = m_Orientierung == 2 ? 0.3 : 0.7, lower = m_Orientierung == 2 ? 0.7 : 0.3;
    std::unique_ptr<C1Plot> own = engine ? nullptr : NewEngine(dc, L, picW, picH, cad, m_SizeMode);
    C1Plot *p = engine ? engine : own.get();
    if (!p)
        return 0;
    // Declared after the owned engine and so destroyed before it: the view drops its pointer while
    // the engine still exists, on every way out.
    const CurrentEngine current(*v, p);
    v->m_AuflLevel = view == 3 || dimMode == -1 ? 1 : 2;
    PlotTitel(*p, title, p->TextHeight());
    PlotPunkt P1, P2;
    v->DrawAuflager(1, 1, upper, lower, p->TextHeight(), p->LineWidth(), P1, P2);
    v->DrawSystem(p->TextHeight(), P1, P2, view == 3 ? 3 : 1, dimMode, scaleFlag, groupFlag);
    return 1;
}

int PlotTDaten::PlotQuer(int view, const std::string &title, double picW, double picH, int s1, int s2, int s3, int s4,
                         int32_t dc, int cad, C1Plot *engine) {
    TraegerAnsicht *v = Ansicht(view);
    if (!v)
        return 0;
    if (picH == 0)
        picH = picW;
    const double L = v->m_Laenge;
    // Without sections, or with sections on a beam without length, the empty picture (no division by the length).
    if (v->m_nQuer < 1 || L <= 0.0001) {
        PlotRahmen(picW, picH, s1, dc, cad);
        return 0;
    }
    std::unique_ptr<C1Plot> own = engine ? nullptr : NewEngine(dc, L, picW, picH, cad, 0);
    C1Plot *p = engine ? engine : own.get();
    if (!p)
        return 0;
    const CurrentEngine current(*v, p);
    v->m_AuflLevel = -1;
    PlotTitel(*p, title, p->TextHeight());
    PlotPunkt P1, P2;
    // On a passed engine with s2 equal to 2 the supports are left out, and the axis ends at the
    // full logical width instead of at a point found by DrawAuflager.
    if (engine && s2 == 2)
        P2 = {p->LogicalWidth(), 0};
    else
        v->DrawAuflager(1, 1, 0.5, 0.5, p->TextHeight(), p->LineWidth(), P1, P2);
    v->DrawQuer(p->TextHeight(), p->LineWidth(), P1, P2, s2, s3, s4);
    return 1;
}
