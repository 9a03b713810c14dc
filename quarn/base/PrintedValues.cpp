/*
 * Keeps the noted values in one list for the whole module, in the order of noting and with
 * repeats, until it is cleared.
 */
#include "quarn/base/PrintedValues.h"

namespace quarn {
namespace {

std::vector<PrintedValue> &Store() {
    static std::vector<PrintedValue> values;
    return values;
}

} // namespace

void NotePrinted(PrintedQuantity quantity, float value, std::string_view place) {
    Store().push_back({quantity, value, std::string(place)});
}

const std::vector<PrintedValue> &PrintedValues() {
    return Store();
}

void ClearPrintedValues() {
    Store().clear();
}

} // namespace quarn
