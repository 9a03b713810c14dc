/*
 * Loads the x.emf that TEMP_ locates and hands its bytes to Picture under the gallery name.
 */
#include "PlotGallery.h"

#include "quarn/base/Utilities.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace quarntest {

PlotPicture LastPlot(const std::string &galleryName) {
    PlotPicture p;
    const std::string file = quarn::TrimRight(quarn::TEMP_("x.emf"));
    std::ifstream in(file, std::ios::binary);
    EXPECT_TRUE(in.good()) << file;
    p.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // EXPECT_TRUE doesn't return, so an unopened file also ends here, giving an empty picture.
    if (p.bytes.empty()) {
        ADD_FAILURE() << "no picture in " << file;
        return p;
    }
    return Picture(std::move(p.bytes), galleryName);
}

} // namespace quarntest
