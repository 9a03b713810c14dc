#pragma once
// The provided-reinforcement curves of the dialog's data: reading them from a curve element and the table of all
// curve points that the drawing shows.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dlgbrix {

inline constexpr const char *kTopCurve = "Biegebewehrung_oben_vorhanden";
inline constexpr const char *kBottomCurve = "Biegebewehrung_unten_vorhanden";

struct CurvePoint {
    float x = 0.0f;  // along the beam, m
    float as = 0.0f; // cm²
};

// The n pairs of the element's "data" (n = "dataLength", bounded by the bytes present); empty without data.
std::vector<CurvePoint> ReadCurve(int32_t element);

// One row per abscissa of either curve, ascending; an area is absent where its curve has no point there.
struct TableRow {
    float x = 0.0f;
    std::optional<float> top, bottom;
};
std::vector<TableRow> CurveTable(const std::vector<CurvePoint> &top, const std::vector<CurvePoint> &bottom);

// A complete RTF document (Windows-1252, \'hh escapes) with the title and the table.
std::string TableRtf(const std::vector<TableRow> &rows);

} // namespace dlgbrix
