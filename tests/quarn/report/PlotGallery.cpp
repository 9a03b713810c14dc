#include "PlotGallery.h"

#include "platform/gdi/kestgdi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace quarntest {

bool PlotPicture::Has(const std::string &text) const {
    return std::any_of(texts.begin(), texts.end(), [&](const plottest::TextBox &b) { return b.text == text; });
}

PlotPicture Picture(std::vector<uint8_t> bytes, const std::string &galleryName) {
    PlotPicture p;
    p.bytes = std::move(bytes);
    const emftest::EmfFile emf(p.bytes);
    p.texts = plottest::TextBoxes(emf);
    p.outside = plottest::TextsOutside(emf, p.texts);
    if (emftest::ConvertersAvailable()) {
        const std::string folder = emftest::GalleryDir() + "/quarn";
        std::filesystem::create_directories(folder);
        emftest::EmfToPng(p.bytes, folder + "/" + galleryName);
    }
    return p;
}

std::string Boxes(const PlotPicture &p) {
    std::string s;
    for (const plottest::TextBox &b : p.texts) {
        s += "\n" + b.text + ":";
        for (const int32_t c : b.corners)
            s += " " + std::to_string(c);
    }
    return s;
}

// Overlapping text boxes, leaving out one named case: a dimension chain shared by two load groups (g and q over the
// same stretches) gets its number once per group, the same text on the same spot. A person sees one number.
std::vector<std::string> Overlapping(const PlotPicture &p) {
    std::vector<std::string> out;
    for (size_t i = 0; i < p.texts.size(); ++i)
        for (size_t j = i + 1; j < p.texts.size(); ++j) {
            const plottest::TextBox &a = p.texts[i], &b = p.texts[j];
            if (a.text == b.text && std::equal(std::begin(a.corners), std::end(a.corners), std::begin(b.corners)))
                continue;
            if (GDI_PolygonsOverlap(a.corners, b.corners))
                out.push_back(a.text + " / " + b.text);
        }
    return out;
}

void ExpectReadable(const PlotPicture &p, const std::string &name) {
    EXPECT_TRUE(Overlapping(p).empty()) << name << ": " << ::testing::PrintToString(Overlapping(p)) << Boxes(p);
    EXPECT_TRUE(p.outside.empty()) << name << ": " << ::testing::PrintToString(p.outside);
}

} // namespace quarntest
