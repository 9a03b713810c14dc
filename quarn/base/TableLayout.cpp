/*
 * Keeps one process-wide layout; a reset overwrites it, so references stay valid.
 */
#include "quarn/base/TableLayout.h"

namespace quarn {

TableLayout &TableLayoutInForce() {
    static TableLayout layout;
    return layout;
}

void ResetTableLayout() {
    TableLayoutInForce() = TableLayout();
}

} // namespace quarn
