/*
 * Supplies the plot colours, either read afresh on each call or from a copy kept for the run. The
 * copy is filled by the first read after keeping is switched on, so later edits of the file show
 * up only after the next switch.
 */
#include "plot/PlotFarben.h"

#include "platform/Format.h"
#include "platform/Profile.h"

#include <cstdio>

namespace {

constexpr unsigned char kDefaults[16][3] = {{0, 0, 0},       {128, 64, 0},  {0, 128, 0},     {128, 128, 0},
                                            {0, 0, 128},     {128, 0, 128}, {0, 128, 128},   {128, 128, 128},
                                            {233, 233, 233}, {255, 0, 0},   {0, 255, 0},     {255, 255, 0},
                                            {0, 0, 255},     {255, 0, 255}, {248, 248, 248}, {255, 255, 255}};

struct Kept {
    bool on = false;
    bool read = false;
    std::array<int, 16> fourth{};
    std::array<uint32_t, 16> colours{};
};

Kept &KeptColours() {
    static Kept kept;
    return kept;
}

int ReadFromProfile(std::array<int, 16> &fourth, std::array<uint32_t, 16> &colours);

} // namespace

void plot_farben_je_lauf(bool keep) {
    KeptColours() = Kept{};
    KeptColours().on = keep;
}

int plot_read_farben(std::array<int, 16> &fourth, std::array<uint32_t, 16> &colours) {
    Kept &kept = KeptColours();
    // With keeping off, the caller's arrays are filled directly and the kept copy stays untouched.
    if (!kept.on)
        return ReadFromProfile(fourth, colours);
    if (!kept.read) {
        ReadFromProfile(kept.fourth, kept.colours);
        kept.read = true;
    }
    fourth = kept.fourth;
    colours = kept.colours;
    return 1;
}

namespace {

int ReadFromProfile(std::array<int, 16> &fourth, std::array<uint32_t, 16> &colours) {
    for (size_t i = 0; i < 16; ++i) {
        fourth[i] = 1;
        // Red goes into the lowest byte: {128, 64, 0} becomes 0x00004080.
        colours[i] = kDefaults[i][0] | kDefaults[i][1] << 8 | static_cast<uint32_t>(kDefaults[i][2]) << 16;
    }
    for (unsigned i = 1; i <= 16; ++i) {
        char text[256] = {0};
        // A missing key yields the default text, whose four numbers parse: the default colour
        // stays because the sum is 0, but the fourth value becomes 0, not 1.
        plat::GetPrivateProfileString("start", plat::Format("Farbe%u", {i}), "000 000 000 0", text, sizeof text,
                                      "kest.ini");
        unsigned r = 0, g = 0, b = 0, v = 0;
        // With three numbers, as in "255 0 0", the colour is taken and the fourth value stays 1.
        const int n = std::sscanf(text, "%u %u %u %u", &r, &g, &b, &v);
        if (n == 4)
            fourth[i - 1] = static_cast<int>(v);
        // The sum is taken signed, as the values were read.
        if (static_cast<int>(r) + static_cast<int>(g) + static_cast<int>(b) > 0)
            colours[i - 1] = (r & 0xFFu) | (g & 0xFFu) << 8 | (b & 0xFFu) << 16;
    }
    return 1;
}

} // namespace
