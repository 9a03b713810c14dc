/*
 * Divides each sub-element of a member into smaller steps, keeps the deflections per load case in
 * a table with one slot per span, and later turns a kept line into envelope points. The table is
 * cleared first, filled while the analysis runs and read afterwards. A member that is turned away
 * leaves its slot as it was, so without the clearing an earlier line would stay there.
 */
#include "quarn/analysis/DeflectionLine.h"

#include "quarn/analysis/BeamAnalysis.h"
#include "quarn/analysis/Extremes.h"
#include "quarn/base/Blocks.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace quarn {

namespace {

constexpr int kSpans = 20;
constexpr int kCases = 42;

std::array<std::optional<SpanDeflectionLine>, kSpans + 1> &Lines() {
    static std::array<std::optional<SpanDeflectionLine>, kSpans + 1> lines;
    return lines;
}

// The deflections of the state D per load case as the analysis stores them: single precision, the new load cases
// added, load cases above 42 left out.
CaseDeflections Deflections(const Matrix6 &D, std::vector<std::array<float, 3>> &V) {
    const int nol = static_cast<int>(D.size());
    // V is reused from point to point; rows beyond nol would otherwise still hold the previous
    // point's values.
    std::fill(V.begin(), V.end(), std::array<float, 3>{});
    for (int lc = 1; lc <= nol; ++lc)
        for (size_t r = 0; r < 3; ++r)
            V[static_cast<size_t>(lc - 1)][r] = static_cast<float>(D[static_cast<size_t>(lc - 1)][r]);
    int n = nol;
    if (blk::SUSIMODELL.NNEU > 0)
        SUNELA(V, n);
    CaseDeflections w{};
    for (int lc = 1; lc <= std::min(n, kCases); ++lc)
        w[static_cast<size_t>(lc)] = V[static_cast<size_t>(lc - 1)][1];
    return w;
}

} // namespace

void ClearDeflectionLines() {
    for (auto &line : Lines())
        line.reset();
}

void RecordDeflectionLine(const SUSISTAB &rec, const MemberData &data, Matrix6 D) {
    const int span = rec.STAB;
    // The analysis puts its output points at the ends of the sub-elements only with one output division.
    if (span < 1 || span > kSpans || rec.NT != 1 || data.sub.empty() || !(rec.L > 0.0))
        return;
    SpanDeflectionLine line;
    std::vector<std::array<float, 3>> V(kBandLoadCases);
    MEMAMU_H(D, data.flex[0], data.flex[1], data.flex[2]);
    const auto &st = blk::STEUERUNG;
    const double beam = st.NFELD >= 1 && st.NFELD <= kSpans ? st.XAUFL(st.NFELD + 1) - st.XAUFL(1) : rec.L;
    // A 5 m span of a 100 m beam gives max(0.125, 0.25) = 0.25 m, so a 1 m sub-element takes 4
    // steps and adds 3 points in between.
    const double step = std::max(rec.L / kStepsPerSpan, beam / kStepsPerBeam);
    double x = 0.0;
    line.outputs.push_back(0.0f);
    for (const SubElement &s : data.sub) {
        // The small deduction keeps a ratio that rounding lifts just above a whole number from
        // costing an extra step.
        const int steps = std::clamp(static_cast<int>(std::ceil(s.length / step - 1e-3)), 1, kStepsPerSpan);
        const double start = x;
        for (int j = 1; j <= steps; ++j) {
            const double xPrev = x;
            // The last step lands on the sub-element's end itself, so its abscissa can be matched
            // with the design points later.
            x = j == steps ? start + s.length : start + s.length * j / steps;
            MemberStep(rec, data, s, D, xPrev, x, x - xPrev);
            if (j < steps)
                line.between.push_back({static_cast<float>(x), Deflections(D, V)});
        }
        line.outputs.push_back(static_cast<float>(x));
    }
    Lines()[static_cast<size_t>(span)] = std::move(line);
}

// The pointer leads into the table and holds only until the span is cleared or recorded again.
const SpanDeflectionLine *DeflectionLineOf(int i) {
    if (i < 1 || i > kSpans || !Lines()[static_cast<size_t>(i)])
        return nullptr;
    return &*Lines()[static_cast<size_t>(i)];
}

std::vector<DeflectionEnvelopePoint> DeflectionEnvelopeBetween(int i, const DeflectionReferenceLine &reference) {
    const SpanDeflectionLine *line = DeflectionLineOf(i);
    if (!line)
        return {};
    // Own points 1..K must be the output points: a line of another analysis or of other points is not used.
    const auto &sw = blk::SCHNITTWERTE;
    const int outputs = static_cast<int>(line->outputs.size());
    if (outputs > std::min<int>(sw.NPKT(i), 50))
        return {};
    for (int k = 1; k <= outputs; ++k)
        if (std::fabs(sw.XPKT(i, k) - line->outputs[static_cast<size_t>(k - 1)]) > 0.001f)
            return {};
    std::vector<DeflectionEnvelopePoint> out;
    out.reserve(line->between.size());
    for (const DeflectionSubPoint &p : line->between) {
        DeflectionEnvelopePoint e{p.x, 0.0f, 0.0f};
        // Works on a copy, as the kept line must stay absolute. The reference goes off before
        // combining because the sign of the relative value picks the factor: 0.004 against 0.005
        // counts as negative.
        CaseDeflections w = p.w;
        if (reference)
            for (int lf = 1; lf <= 42; ++lf)
                w[static_cast<size_t>(lf)] -= reference(lf, p.x);
        if (!DeflectionExtremes(w, e.max, e.min))
            return {};
        out.push_back(e);
    }
    return out;
}

} // namespace quarn
