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

// A diagram labels the peaks of its lines wherever they stand; each table lists the points that hold them, so that
// every label is a value of a row. The steel line of the three-span example: minimum steel 2.49 cm² on both faces
// (4.98) at the division points 3.50 and 4.00 m between 2.80 and 2.56, points of no other kind; the uplift of a span
// beside a loaded one, the deflection's minimum envelope at a division point (−0.11 mm); the links' peak. Neither a
// plateau's inner points, nor a peak below a twentieth of the line's largest value, nor a line below 0.01 lists a
// point.
TEST(ReportRows, DiePunkteGezeichneterSpitzenHabenIhreZeile) {
    const auto punkte = [](size_t n) {
        std::vector<ErgebnisOrt> orte;
        for (size_t i = 0; i < n; ++i)
            orte.push_back(ort(0.5 * static_cast<double>(i)));
        orte.front().AuflMitte = orte.back().AuflMitte = true;
        return orte;
    };
    const auto xe = [](const std::vector<const ErgebnisOrt *> &rows) {
        std::vector<double> x;
        for (const ErgebnisOrt *o : rows)
            x.push_back(o->xFeld);
        return x;
    };

    std::vector<ErgebnisOrt> stahl = punkte(9);
    const double as[] = {2.49, 2.80, 4.98, 4.98, 2.56, 2.56, 2.56, 5.98, 5.98};
    for (size_t i = 0; i < stahl.size(); ++i)
        stahl[i].Bewe.AsGes = as[i];
    EXPECT_EQ(xe(TableRows(stahl, ResultTable::Bending)), (std::vector<double>{0.0, 1.0, 1.5, 3.5, 4.0}));

    std::vector<ErgebnisOrt> w = punkte(7);
    const double wMin[] = {0.0, 0.3, -0.11, -0.05, -0.08, -0.001, 0.0};
    for (size_t i = 0; i < w.size(); ++i) {
        w[i].VerformungMin.dz = wMin[i] / 1000.0;
        w[i].VerformungMax.dz = 1.05e-3;
        w[i].ZustandEMax.Mx = 0.004 * static_cast<double>(i % 2); // below 0.01 throughout: no diagram
    }
    // the minimum's minima −0.11 (1.0) and −0.08 (2.0); −0.001 is below a twentieth of 0.3
    EXPECT_EQ(xe(TableRows(w, ResultTable::Forces)), (std::vector<double>{0.0, 1.0, 2.0, 3.0}));

    std::vector<ErgebnisOrt> buegel = punkte(5);
    const double asw[] = {2.63, 2.63, 3.10, 2.63, 2.63};
    for (size_t i = 0; i < buegel.size(); ++i)
        buegel[i].Bewe.aswy = asw[i];
    EXPECT_EQ(xe(TableRows(buegel, ResultTable::Shear)), (std::vector<double>{0.0, 1.0, 2.0}));
}
