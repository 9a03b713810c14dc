/*
 * Reads curve points from an element's raw data, merges the upper and the lower curve into rows by
 * abscissa and writes these as an RTF table. An area missing from one curve stays absent through
 * the merge and becomes a dash only when printed. Reading, merging and printing share no state.
 */
#include "platform/dlgbrix/ProvidedCurves.h"

#include "platform/zirev/zirev.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace dlgbrix {

std::vector<CurvePoint> ReadCurve(int32_t element) {
    const int32_t n = ZIREV_GetInt(element, "dataLength");
    const int32_t bytes = ZIREV_GetBinDataLength(element, "data");
    // The smaller of the stated count and the whole pairs present: a stated 5 with 24 bytes gives
    // 3 points, a negative count none.
    const int32_t count = std::min<int32_t>(std::max<int32_t>(n, 0), bytes / int32_t(sizeof(CurvePoint)));
    std::vector<CurvePoint> points(static_cast<size_t>(count));
    if (count > 0)
        ZIREV_GetBinDataN(element, "data", points.data(), count * int32_t(sizeof(CurvePoint)));
    return points;
}

std::vector<TableRow> CurveTable(const std::vector<CurvePoint> &top, const std::vector<CurvePoint> &bottom) {
    std::vector<TableRow> rows;
    // Abscissas within 0.5 mm share a row, which keeps the x it was made with. The returned
    // reference holds only until the next call, since adding a row may move them all.
    auto rowAt = [&rows](float x) -> TableRow & {
        for (TableRow &r : rows)
            if (std::fabs(r.x - x) <= 0.0005f)
                return r;
        rows.push_back({x, {}, {}});
        return rows.back();
    };
    for (const CurvePoint &p : top)
        rowAt(p.x).top = p.as;
    for (const CurvePoint &p : bottom)
        rowAt(p.x).bottom = p.as;
    // Rows found only in the lower curve were appended after the upper ones, so the order is made
    // here.
    std::stable_sort(rows.begin(), rows.end(), [](const TableRow &a, const TableRow &b) { return a.x < b.x; });
    return rows;
}

namespace {

std::string Number(float value, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, double(value));
    return text;
}

std::string Cell(const std::optional<float> &value) {
    return value ? Number(*value, 2) : std::string("-");
}

// One table row of three cells, 3 cm each.
std::string RowRtf(const std::string &a, const std::string &b, const std::string &c, bool bold) {
    // Each \cellx is a cell's right edge in twips, not its width; 3 cm are about 1701 twips, so
    // the edges add up.
    std::string row = "\\trowd\\trgaph70\\cellx1701\\cellx3402\\cellx5103\n";
    for (const std::string *cell : {&a, &b, &c})
        row += "\\pard\\intbl\\qr" + std::string(bold ? "\\b " : " ") + *cell + (bold ? "\\b0" : "") + "\\cell\n";
    return row + "\\row\n";
}

} // namespace

std::string TableRtf(const std::vector<TableRow> &rows) {
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\n"
                      "\\pard\\plain\\f0\\fs24\\b Vorhandene Bewehrung\\b0\\par\n"
                      "\\pard\\plain\\f0\\fs20\n";
    rtf += RowRtf("x [m]", "As oben [cm\\'b2]", "As unten [cm\\'b2]", true);
    for (const TableRow &r : rows)
        rtf += RowRtf(Number(r.x, 3), Cell(r.top), Cell(r.bottom), false);
    return rtf + "\\pard\\plain\\par\n}\n";
}

} // namespace dlgbrix
