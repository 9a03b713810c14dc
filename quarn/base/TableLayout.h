#pragma once
// The table layout in force: the columns of the last table line that gave widths. Row lines without widths take
// it; RTF_INIT2 clears it for every run.
#include "quarn/base/FixedStorage.h"

namespace quarn {

struct TableLayout {
    int columns = 0;
    Array1<double, 29> widths;  // cm
    Array1<int, 29> alignments; // 11 the library's default, 10 left
};

TableLayout &TableLayoutInForce();
void ResetTableLayout();

} // namespace quarn
