#pragma once
// One entry of the engine's table of pens, brushes and fonts; equal entries are reused.
#include <cstdint>

struct GdiEintrag {
    int kind = 0;     // -1 stock pen, -2 stock brush, 1 pen, 2 brush, 3 font
    int stockId = 0;  // stock kinds
    int penWidth = 0; // device units
    uint32_t colour = 0;
    int bitmap = 0;     // pattern of a brush; no caller gives one, so always 0
    int fontHeight = 0; // device units
    double angle = 0.0; // font escapement, degrees
    int bold = 0;
    unsigned char underline = 0;
    int solid = 0;
    int32_t object = 0; // the token of the created object (kestgdi)

    bool IsEqual(const GdiEintrag &other) const;
};
