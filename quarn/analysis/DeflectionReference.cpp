#include "quarn/analysis/DeflectionReference.h"

#include "quarn/analysis/DeflectionLine.h"
#include "quarn/analysis/Extremes.h"
#include "quarn/base/Blocks.h"

#include <algorithm>
#include <cmath>

namespace quarn {

namespace {

int Points(int span) {
    return std::min<int>(blk::SCHNITTWERTE.NPKT(span), 50);
}

// The design points of the span with the smallest and the largest abscissa.
void EndPoints(int span, int &left, int &right) {
    const auto &sw = blk::SCHNITTWERTE;
    left = right = 1;
    for (int q = 2; q <= Points(span); ++q) {
        if (sw.XPKT(span, q) < sw.XPKT(span, left))
            left = q;
        if (sw.XPKT(span, q) > sw.XPKT(span, right))
            right = q;
    }
}

float SpanStart(int span) {
    return blk::STEUERUNG.XAUFL(blk::STEUERUNG.IAUFL_L(span));
}

} // namespace

bool FreeSupport(int support) {
    return blk::STEUERUNG.CZ(support) <= 0.0f;
}

DeflectionReference::DeflectionReference(int span) {
    const auto &st = blk::STEUERUNG;
    const auto &sw = blk::SCHNITTWERTE;
    const auto &ex = blk::EXTREMWERTE;
    if (span < 1 || span > std::min(st.NFELD, 20) || Points(span) < 1)
        return;
    x0_ = SpanStart(span);
    const auto node = [&](int i, int q) { return Node{i, q, SpanStart(i) + sw.XPKT(i, q)}; };
    int qL = 1, qR = 1;
    EndPoints(span, qL, qR);
    const bool freeL = FreeSupport(st.IAUFL_L(span)), freeR = FreeSupport(st.IAUFL_R(span));
    if (!freeL && !freeR) {
        kind_ = Kind::Chord;
        a_ = node(span, qL);
        b_ = node(span, qR);
        return;
    }
    if (freeL && freeR)
        return;

    // A cantilever: its support node, and the adjacent span beyond it when that span rests on its far support.
    a_ = node(span, freeL ? qR : qL);
    const int j = freeL ? span + 1 : span - 1;
    if (j >= 1 && j <= std::min(st.NFELD, 20) && Points(j) >= 2 &&
        !FreeSupport(freeL ? st.IAUFL_R(j) : st.IAUFL_L(j))) {
        int jL = 1, jR = 1;
        EndPoints(j, jL, jR);
        b_ = node(j, freeL ? jR : jL);
        if (std::fabs(b_.x - a_.x) > 1e-4f) {
            kind_ = Kind::Extension;
            return;
        }
    }

    // The tangent at the support: the derivative there of the polynomial through the support point and the (up to)
    // three nearest points of the cantilever, exact for the cubic line of a tip load. Points of an extreme span
    // moment carry no deflection of their own.
    kind_ = Kind::Tangent;
    const int qS = a_.point;
    const float xS = sw.XPKT(span, qS);
    std::vector<int> order;
    for (int q = 1; q <= Points(span); ++q)
        if (ex.PKTART(span, q).View()[5] < '1' || q == qS)
            order.push_back(q);
    std::stable_sort(order.begin(), order.end(),
                     [&](int p, int q) { return std::fabs(sw.XPKT(span, p) - xS) < std::fabs(sw.XPKT(span, q) - xS); });
    nodes_.push_back(a_);
    for (const int q : order) {
        if (nodes_.size() >= 4)
            break;
        const bool repeated = std::any_of(nodes_.begin(), nodes_.end(), [&](const Node &o) {
            return std::fabs(sw.XPKT(span, o.point) - sw.XPKT(span, q)) < 1e-4f;
        });
        if (!repeated)
            nodes_.push_back(node(span, q));
    }
    const size_t m = nodes_.size();
    slope_.assign(m, 0.0);
    for (size_t k = 1; k < m; ++k)
        slope_[0] += 1.0 / (a_.x - nodes_[k].x);
    for (size_t j2 = 1; j2 < m; ++j2) {
        double w = 1.0 / (nodes_[j2].x - a_.x);
        for (size_t k = 1; k < m; ++k)
            if (k != j2)
                w *= (a_.x - nodes_[k].x) / (nodes_[j2].x - nodes_[k].x);
        slope_[j2] = w;
    }
}

float DeflectionReference::W(const Node &n, int lf) const {
    return blk::EXTREMWERTE.WLF(n.span, n.point, lf);
}

float DeflectionReference::At(int lf, float x) const {
    if (lf < 1 || lf > 42)
        return 0.0f;
    const float xg = x0_ + x;
    switch (kind_) {
    case Kind::Chord:
        return b_.x > a_.x ? W(a_, lf) + (W(b_, lf) - W(a_, lf)) * (xg - a_.x) / (b_.x - a_.x) : W(a_, lf);
    case Kind::Extension:
        return W(a_, lf) + (W(a_, lf) - W(b_, lf)) * (xg - a_.x) / (a_.x - b_.x);
    case Kind::Tangent: {
        double theta = 0.0;
        for (size_t j = 0; j < nodes_.size(); ++j)
            theta += slope_[j] * W(nodes_[j], lf);
        return W(a_, lf) + static_cast<float>(theta * (xg - a_.x));
    }
    case Kind::None:
        break;
    }
    return 0.0f;
}

namespace {

// The envelope at own point q of span i relative to the span's reference line; the absolute envelope when there is
// no deflection combination.
RelativeDeflectionPoint RelativeAtPoint(int i, int q, const DeflectionReference &reference) {
    const auto &sw = blk::SCHNITTWERTE;
    const float x = sw.XPKT(i, q);
    CaseDeflections w{};
    for (int lf = 1; lf <= 42; ++lf)
        w[static_cast<size_t>(lf)] = blk::EXTREMWERTE.WLF(i, q, lf) - reference.At(lf, x);
    float max = 0.0f, min = 0.0f;
    if (!DeflectionExtremes(w, max, min)) {
        max = sw.WMAXP(i, q);
        min = sw.WMINP(i, q);
    }
    return {x, std::max(max, min), std::min(max, min)};
}

} // namespace

std::vector<RelativeDeflectionPoint> SpanDeflectionEnvelope(int i, bool withLine, bool *lineUsed) {
    const auto &sw = blk::SCHNITTWERTE;
    // Relative to the supports, as the deflection table measures: support movements are not drawn.
    const DeflectionReference reference(i);
    const std::vector<DeflectionEnvelopePoint> between =
        withLine ? DeflectionEnvelopeBetween(i, [&](int lf, float x) { return reference.At(lf, x); })
                 : std::vector<DeflectionEnvelopePoint>{};
    // With the line the analysis' output points (own points 1..K) are taken; without it the points of an extreme
    // span moment are left out, as they may lie between the output points.
    const int outputs = between.empty() ? 0 : static_cast<int>(DeflectionLineOf(i)->outputs.size());
    if (lineUsed != nullptr)
        *lineUsed = outputs > 0;
    std::vector<RelativeDeflectionPoint> span;
    for (int p = 1; p <= std::min<int>(sw.NPKT(i), 50); ++p) {
        const int own = blk::QUERMATE.IPERM(i, p);
        if (outputs > 0 ? own > outputs : blk::EXTREMWERTE.PKTART(i, own).View()[5] >= '1')
            continue;
        span.push_back(RelativeAtPoint(i, own, reference));
    }
    for (const DeflectionEnvelopePoint &e : between)
        span.push_back({e.x, std::max(e.max, e.min), std::min(e.max, e.min)});
    // The points between lie strictly between two output points.
    std::stable_sort(span.begin(), span.end(),
                     [](const RelativeDeflectionPoint &a, const RelativeDeflectionPoint &b) { return a.x < b.x; });
    return span;
}

} // namespace quarn
