#pragma once
// The plot data between PlotT_Init and PlotT_Close: three beam views and the settings of the set-up.
#include "plot/TraegerAnsicht.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class C1Plot;
class ZustandsLinie;

class PlotTDaten {
public:
    PlotTDaten(int orientierung, double textSize, double lineWidth, int sizeMode);

    // View 1, 2 or 3; null for any other number.
    TraegerAnsicht *Ansicht(int view);

    // The system picture of a view (supports, hinges, loads); 1 when drawn, 0 for a view without beam length (the
    // empty picture is drawn then) or without a place to draw. The engine is used when given, else one is set up on
    // the device context.
    int PlotSystem(int view, const std::string &title, double picW, double picH, int s1, int dimMode, int scaleFlag,
                   int groupFlag, int32_t dc, int cad, C1Plot *engine);
    // A result diagram of one or two state lines along the view's beam; with an element the curve is also stored
    // there as a curve element. 1 when a diagram was drawn.
    int PlotZLinie(int view, ZustandsLinie *line1, ZustandsLinie *line2, int fill1, int fill2, int labelKind1,
                   int labelKind2, int magnitude, const std::string &title, double picW, double picH, int s12,
                   int32_t dc, int cad, int32_t element, const std::string &elementTitle, const std::string &unit,
                   int defaultFlag);
    // The sections picture of a view; 0 (and the empty picture) for a view without sections or beam length.
    int PlotQuer(int view, const std::string &title, double picW, double picH, int s1, int s2, int s3, int s4,
                 int32_t dc, int cad, C1Plot *engine);
    // The empty picture of a view without beam length: 1 when the switch is 1.
    int PlotRahmen(double picW, double picH, int s1, int32_t dc, int cad);
    // Measures the title (it is not drawn); 1 for a title.
    int PlotTitel(C1Plot &engine, const std::string &title, int textHeight);

    // A new engine on the device context for a beam of length L (null when it cannot be set up).
    std::unique_ptr<C1Plot> NewEngine(int32_t dc, double L, double picW, double picH, int cad, int sizeMode) const;

    TraegerAnsicht m_Ansicht[3];
    int m_Orientierung = 1;
    int m_SizeMode = 0;
    double m_TextSize = 0.0;
    double m_LineWidth = 0.0;
    std::array<int, 16> m_Vierte{};
    std::array<uint32_t, 16> m_Farben{};
};
