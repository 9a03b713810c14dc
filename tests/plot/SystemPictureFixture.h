#pragma once
// Pictures through the plot entries: PlotT_Init, the setters and PlotT_Last, read back with the EMF reader and
// converted to PNG into the gallery.
#include "plot/PlotT.h"
#include "tests/plot/PlotFixture.h"

#include <string>
#include <vector>

namespace plottest {

struct Picture {
    HENHMETAFILE token = 0;
    std::vector<uint8_t> bytes;
    emftest::EmfFile emf;
    std::vector<TextBox> texts;
    std::vector<std::string> TextList() const;
    bool HasText(const std::string &t) const;
    const TextBox *Find(const std::string &t) const;
};

// PlotT_Last of a view into a file under the test's temporary folder; the picture is read back and, when the
// converters exist, written to plot-gallery/<name>.png.
Picture DrawSystem(const std::string &name, int view, float picW, float picH, int s1, int s2, int s3, int s4);

// Beams of the tests, handed over as the Brix report does.
void TwoSpanBeam(); // examples/brix/zweifeldtraeger.xml with self-weight 4.5 kN/m

} // namespace plottest
