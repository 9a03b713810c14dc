#include "PlotGallery.h"

#include "quarn/frame/Utilities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace quarntest {

bool PlotPicture::Has(const std::string &text) const {
    return std::any_of(texts.begin(), texts.end(), [&](const plottest::TextBox &b) { return b.text == text; });
}

PlotPicture LastPlot(const std::string &galleryName) {
    PlotPicture p;
    const std::string file = quarn::TrimRight(quarn::TEMP_("x.emf"));
    std::ifstream in(file, std::ios::binary);
    EXPECT_TRUE(in.good()) << file;
    p.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (p.bytes.empty()) {
        ADD_FAILURE() << "no picture in " << file;
        return p;
    }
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

} // namespace quarntest
