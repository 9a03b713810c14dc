#include "plot/PlotTDaten.h"

#include "plot/PlotFarben.h"

PlotTDaten::PlotTDaten(int orientierung, double textSize, double lineWidth, int sizeMode)
    : m_Orientierung(orientierung), m_SizeMode(sizeMode), m_TextSize(textSize), m_LineWidth(lineWidth) {
    plot_read_farben(m_Vierte, m_Farben);
}

TraegerAnsicht *PlotTDaten::Ansicht(int view) {
    if (view < 1 || view > 3)
        return nullptr;
    return &m_Ansicht[view - 1];
}
