#pragma once
// The pictures of the quarnDINr plot tests as a person sees them: the metafile a plot left in "x.emf" of the run's
// temporary folder, read back with the EMF reader, its texts as boxes, and when the converters exist a PNG in
// plot-gallery/quarn/<name>.png under the build folder.
#include "tests/plot/PlotFixture.h"

#include <string>
#include <vector>

namespace quarntest {

struct PlotPicture {
    std::vector<uint8_t> bytes;
    std::vector<plottest::TextBox> texts;
    std::vector<std::string> outside; // texts that reach beyond the picture's bounds
    bool Has(const std::string &text) const;
};

// A metafile read back: its texts as boxes; with the converters also plot-gallery/quarn/<galleryName>.png.
PlotPicture Picture(std::vector<uint8_t> bytes, const std::string &galleryName);
// The picture the last plot drew into the run's "x.emf"; a missing or broken file fails the test.
PlotPicture LastPlot(const std::string &galleryName);

// The texts with their boxes, for a failure message.
std::string Boxes(const PlotPicture &p);
// Pairs of overlapping texts, leaving out the one named case (see the definition).
std::vector<std::string> Overlapping(const PlotPicture &p);
// No two texts overlap and every text lies inside the picture.
void ExpectReadable(const PlotPicture &p, const std::string &name);

} // namespace quarntest
