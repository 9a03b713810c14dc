#pragma once
// Limiting bar diameters for crack control without direct calculation: DIN 1045-1, Table 20; EN 1992-1-1,
// Table 7.2N, and its German annex.

namespace pxg {

// Rows of one crack-width class: steel stresses (N/mm²) and bar diameters (mm); a diameter of 0 is an empty cell.
class LimitingDiameters {
public:
    static constexpr int kRows = 8;

    // False for an unknown code, crack-width class (2, 3, 4 = 0.2, 0.3, 0.4 mm) or country (code 6: 0..3).
    bool select(int code, int wk, int country);

    // Diameter for a stress: linear between rows; beyond the ends and in an empty cell the nearest value times
    // (sigma_row / sigma)².
    double diameter(double sigma) const;
    // The stress of a diameter on the same curve.
    double stress(double diameter) const;

private:
    double sigma_[kRows] = {};
    double ds_[kRows] = {};
    int rows_ = 0; // rows with a value
};

} // namespace pxg
