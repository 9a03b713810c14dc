// The rows of the result tables: points that print the same x share a row, except the two sides of a change of the
// reinforcement region, which are designed with different depths and keep a row each.
#include "brix/report/ReportRows.h"

#include <gtest/gtest.h>

namespace {

ErgebnisOrt ort(double xFeld) {
    ErgebnisOrt o;
    o.feld = 1;
    o.x = o.xFeld = xFeld;
    return o;
}

} // namespace

TEST(ReportRows, BeideSeitenEinesBereichswechselsBehaltenIhreZeile) {
    std::vector<ErgebnisOrt> orte = {ort(2.999), ort(3.0), ort(3.001), ort(3.002)};
    orte[0].QuerSprungL = true;
    orte[1].MaxFeldM = true;
    orte[2].QuerSprungR = true;
    orte[3].EinzelLastL = true; // prints 3.00 as well, on the same side as 3.001
    for (ResultTable t : {ResultTable::Forces, ResultTable::Bending}) {
        const std::vector<const ErgebnisOrt *> rows = TableRows(orte, t);
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0], &orte[0]);
        EXPECT_EQ(rows[1], &orte[2]);
    }
}
