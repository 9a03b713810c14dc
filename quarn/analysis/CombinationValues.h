#pragma once
// Values of a load combination formed from the load-case results: support moments and forces, moment and shear at
// a design point, extremes at an abscissa over the combinations of one kind, and the permanent moment. A selection
// text holds per load case (position = load case) "1" for the upper and "0" for the lower partial factor.
#include "quarn/base/FixedStorage.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

namespace quarn {

// Sum over the entries of combination k of factor · value(load case) · ψ, the factor by the selection text.
float CombineBySelection(int k, std::string_view text, const std::function<float(int lf)> &value);
// The extreme over the combinations of one kind (mode 1 largest, 2 smallest): per combination the largest sum A
// and the smallest B with their texts; ties go to the later combination, within one to A (mode 1) or B (mode 2).
// No combination of the kind: the start value ∓9999990, text and k unchanged.
float ExtremeOverKind(int kind, int mode, FixedText<64> &text, int &k, const std::function<float(int lf)> &value);

// While one lives, the extremes over a combination kind keep per kind the sum of every combination for the
// load-case values last asked: the other extreme (largest or smallest) at the same place sums nothing again. The
// combination table must stay as it is meanwhile. Nothing is kept with the result caches off.
class CombinationSumsKept {
public:
    CombinationSumsKept();
    ~CombinationSumsKept();
    CombinationSumsKept(const CombinationSumsKept &) = delete;
    CombinationSumsKept &operator=(const CombinationSumsKept &) = delete;
};

// While one lives, the load-case values of moment, shear and torsion at the design points (the sign variants of
// IFINDNEXTSCHNITTGRKOMB, KOMBMX, KOMBQX, KOMBMTX) are computed once per point and load case. The load-case results
// and loads must stay as they are meanwhile; nothing is kept with the result caches off.
class VariantValuesKept {
public:
    VariantValuesKept();
    ~VariantValuesKept();
    VariantValuesKept(const VariantValuesKept &) = delete;
    VariantValuesKept &operator=(const VariantValuesKept &) = delete;
};

// The moment (quantity 0), torsion (1) or shear (2) of load case lf at design point n of span i.
float LoadCaseValueAtPoint(int quantity, int i, int n, int lf);
// Their sum under combination k with the factors by the selection text (CombineBySelection).
float CombineAtPoint(int quantity, int i, int n, std::string_view text, int k);
// Moment just left / right of support s and the support force under combination k.
float KOMBMBL(int s, std::string_view text, int k);
float KOMBMBR(int s, std::string_view text, int k);
float KOMBAUFZ(int s, std::string_view text, int k);
// Moment and shear at design point n of span i under combination k; the text may also be "max" or "min".
float KOMBMX(int i, int n, std::string_view text, int k);
float KOMBQX(int i, int n, std::string_view text, int k);
// Extreme moment / shear at the abscissa x of span i over the combinations of one kind (mode 1 largest, 2
// smallest), with the selection text and the combination; no combination of the kind: the start value ∓9999990
// with text and k unchanged.
float MX_LFK(int i, float x, int kind, int mode, FixedText<64> &text, int &k);
float QX_LFK(int i, float x, int kind, int mode, FixedText<64> &text, int &k);
// Factor pattern j (from 1) of m entries: entry p is 1 (upper factor) when binary digit p of j − 1, written with
// m digits and the most significant first, is 0; so pattern 1 is all upper and pattern 2^m all lower.
void FINDE_KOMB_I1(int m, int64_t j, std::span<uint8_t> pattern);
// Variant v (from 1) over every factor pattern of every combination of kind <= highestKind, in table order: the
// moment, shear and torsion at design point n of span i under it, its combination k and selection text (the text's
// other positions keep what the caller held). flag 1: the moment is the larger in magnitude of the redistributed
// pair. Result 0, or 1 with M, V, T 0 when there is no such variant. Counts are 64-bit (up to 42 entries).
int IFINDNEXTSCHNITTGRKOMB(int64_t v, int i, int n, int flag, int highestKind, float &M, float &V, float &zero,
                           float &T, int &k, FixedText<64> &text);
// The largest (largest true) or smallest sum of combination k over its factor patterns, without walking the 2^n
// patterns: each entry takes the factor whose term is the larger (smaller), as a pattern text can choose it only
// when the entries' load cases are distinct and lie in 1 … 64; otherwise, or with no combination k, nullopt.
std::optional<float> ExtremeOfCombination(int k, bool largest, const std::function<float(int lf)> &value);
// γG,sup times the moment of the permanent load cases at design point n of span i.
float KOMBMG(int i, int n);
// Axis length of span i.
float SpanLength(int i);

} // namespace quarn
