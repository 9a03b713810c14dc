#pragma once
// Report templates: a block of consecutive string-table entries, one per report line, loaded, translated and
// parsed into TEXTZEILEN: per line its prepared format (items of FormatEdits) and its layout record ("#V" kind,
// style and column widths, styled segments, "@" fields). A chapter formats line k with its values into the
// output line (FormatTemplateLine) and hands it to the line writer.
#include "platform/Format.h"
#include "quarn/base/FixedStorage.h"
#include "quarn/base/FormatEdits.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace plat {
struct StringTable;
}

namespace quarn {

constexpr int kTemplateLines = 40;
constexpr int kTemplateFields = 30;
constexpr int kTemplateSegments = 30;

struct SegmentCode {
    int16_t code = 0;
    Array1<int16_t, 3> args;
    bool operator==(const SegmentCode &) const = default;
};

struct TemplateSegment {
    int16_t start = 0;  // column where the segment's text begins
    int16_t ncodes = 0; // 0..3
    Array1<SegmentCode, 3> codes;
    bool operator==(const TemplateSegment &) const = default;
};

struct TemplateField {
    int16_t first = 0;  // column of the "@"
    int16_t last = 0;   // last column of the field
    int16_t colour = 0; // one-shot colour code a chapter sets; 6 is bold
    int16_t type = 0;   // 1 integer, 2 fixed-point, 3 text
    bool operator==(const TemplateField &) const = default;
};

struct TemplateLayout {
    int16_t KIND = 0;        // the kind after "#V"; 0 without "#V"
    Array1<int16_t, 30> ARG; // 1: style code; 2..30: column widths in mm (negative: left-aligned)
    int16_t NSEG = 0;        // styled segments
    int16_t IVCOL = 0;       // column of "#V"; 0 without
    int16_t NFELD = 0;       // "@" fields
    Array1<TemplateSegment, kTemplateSegments> SEG;
    Array1<TemplateField, kTemplateFields> FELD;
    bool operator==(const TemplateLayout &) const = default;
};

struct TEXTZEILEN {
    Array1<std::string, kTemplateLines> FORMAT;            // the prepared format as text, 512 columns
    Array1<std::vector<FormatItem>, kTemplateLines> ITEMS; // the prepared format's items
    Array1<TemplateLayout, kTemplateLines> LAYOUT;
    int32_t NZEILEN = 0; // lines of the block loaded last
};

namespace blk {
extern ::quarn::TEXTZEILEN TEXTZEILEN;
} // namespace blk

// Loads lines 1..count of the block that starts at string id firstId (translated while the report is on) and
// parses them; every footnote slot and every field colour is cleared first. More than 40 lines and faulty
// layout tails stop the run (F_RTFSTOP1 / F_RTFSTOP). Result 0.
int LIESFORMAT(int firstId, int count);

// Formats line k of the loaded block with the values into the output line (STEUERUNG.AUSGABEZEILE).
void FormatTemplateLine(int k, std::span<const plat::FormatArg> values);
inline void FormatTemplateLine(int k, std::initializer_list<plat::FormatArg> values) {
    FormatTemplateLine(k, std::span<const plat::FormatArg>(values.begin(), values.size()));
}

// First column from start on (counted from 1) that does not continue the run of letter ("." continues "F"), or
// last + 1.
int SUCHE_ANDERES_ZEICHEN(std::string_view text, char letter, int start, int last);

// The string table a module instance token reads; the module's own for its token. Tests register others.
void RegisterTemplateTable(int instance, const plat::StringTable *table);

} // namespace quarn
