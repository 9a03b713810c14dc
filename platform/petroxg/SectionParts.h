#pragma once
// Web and flanges of a section for crack control: horizontal slices of its outline. The top flange is the upper
// block of a T-beam with its flange on top or of an I-section; the bottom flange the lower block of a T-beam with
// its flange at the bottom, of an I-section, or the ledges of kind 3 with the web strip between them up to the
// taller ledge; the web is the rest, haunches included.
#include "platform/petroxg/Outline.h"

namespace pxg {

struct SectionParts {
    double webArea = 0.0;
    double bottomFlangeArea = 0.0;
    double topFlangeArea = 0.0;
    double webWidth = 0.0;  // the smaller width of the web
    double webHeight = 0.0; // between the flanges
    double topFlangeThickness = 0.0;
    double bottomFlangeThickness = 0.0;
};

// The parts of a valid outline.
SectionParts sectionParts(const Outline &outline);

} // namespace pxg
