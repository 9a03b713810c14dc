#pragma once
// The values of the report's tables that the short summary names, each with the place its row prints: the design
// moments, the shear forces, the longitudinal steel of the bending, required-steel, fire and fatigue tables and the
// shear steel. The chapters note them as they write their rows, and as they would write them when the report is
// off, so the summary names the same values either way. Emptied with the blocks at the start of every run.
#include <string>
#include <string_view>
#include <vector>

namespace quarn {

enum class PrintedQuantity { MomentMax, MomentMin, Shear, SteelBottom, SteelTop, ShearSteel };

struct PrintedValue {
    PrintedQuantity quantity = PrintedQuantity::MomentMax;
    float value = 0.0f;
    std::string place; // "Feld 2, x = 0.12 m" or "Stütze B"
};

void NotePrinted(PrintedQuantity quantity, float value, std::string_view place);
const std::vector<PrintedValue> &PrintedValues();
void ClearPrintedValues();

} // namespace quarn
