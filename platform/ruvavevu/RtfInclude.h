#pragma once
// Reading another RTF document for inclusion: its font and colour tables, and its body with font and colour
// numbers rewritten to those of the including document. Document and section formatting, style sheet, page
// headers and footers of the included document are left out.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ruv {

struct IncludedTables {
    std::map<int, std::string> fonts; // font number -> definition without "\fN" ("\fswiss\fcharset0 Arial;")
    int defaultFont = 0;
    std::vector<std::string> colors; // entry i of the colour table: "\red..\green..\blue.."; "" = automatic
};

bool LooksLikeRtf(std::string_view text);

IncludedTables ReadIncludedTables(std::string_view rtf);

// The body, balanced in its groups and ending with a paragraph end when it holds text. Fonts and colours without
// an entry in the maps keep their numbers.
std::string IncludedBody(std::string_view rtf, const std::map<int, int> &fontMap, const std::map<int, int> &colorMap,
                         int mappedDefaultFont);

} // namespace ruv
