#pragma once
// How tall RTF text comes out in an Arial-compatible font: lines wrapped at blanks within a width, as a word
// processor sets them. The report uses it to know where its pages end.
#include <string_view>

namespace ruv {

// One line of text at the font size in half points, in twips (the font's ascent, descent and line gap).
long LineHeightTwips(int halfPoints);

// Height in twips of the text (RTF: control words, \'hh, groups) set within widthTwips, starting at the given
// font size and weight; \par, \line and \row start new lines, the cells of a row stand side by side, \fs changes
// the size, destinations are skipped.
long RtfTextHeightTwips(std::string_view rtf, long widthTwips, int halfPoints, bool bold);

} // namespace ruv
