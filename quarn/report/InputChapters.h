#pragma once
// The report chapters that repeat the input before any result: spans and supports, end restraints by columns,
// exposure classes, cross-sections with the stiffness profile, materials and web openings. Each reads the shared
// blocks the input reader filled and writes through the template reader and the line writer; each returns 0.
#include <string>

namespace quarn {

int AUSGANF();
int AUSGFELD();
int AUSGEISP();
int AUSGEXPO_DIN();
int AUSGQUER();
int AUSGMATE();
int AUSGLOCH();

// The support columns of span i on side 'L' (its left node) or 'R' (its right node): name (1), width (6), kind
// text (15), vertical and rotational spring texts (10 each). A kind outside 0..3 gives 15 blanks.
struct SupportColumns {
    std::string name, width, kind, cz, cmy;
};
SupportColumns WRITEAUF(int span, char side);

// Fixed-point text of value with the given decimals in width columns, right-aligned; a value that does not fit
// widens the field instead of filling it with asterisks.
std::string FixedPoint(double value, int width, int decimals);

} // namespace quarn
