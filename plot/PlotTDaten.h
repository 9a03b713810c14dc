#pragma once
// The plot data between PlotT_Init and PlotT_Close: three beam views and the settings of the set-up.
#include "plot/TraegerAnsicht.h"

#include <array>
#include <cstdint>

class PlotTDaten {
public:
    PlotTDaten(int orientierung, double textSize, double lineWidth, int sizeMode);

    // View 1, 2 or 3; null for any other number.
    TraegerAnsicht *Ansicht(int view);

    TraegerAnsicht m_Ansicht[3];
    int m_Orientierung = 1;
    int m_SizeMode = 0;
    double m_TextSize = 0.0;
    double m_LineWidth = 0.0;
    std::array<int, 16> m_Vierte{};
    std::array<uint32_t, 16> m_Farben{};
};
