#include "quarn/analysis/MinimumMoments.h"

#include "quarn/analysis/CombinationValues.h"
#include "quarn/analysis/Helpers.h"
#include "quarn/analysis/SpanValues.h"
#include "quarn/base/Blocks.h"

#include <algorithm>
#include <string>

namespace quarn {

namespace {

constexpr float kFactor = 0.65f;
constexpr float kRigid = 1.0e10f; // a rotational spring this stiff clamps

// Combined fixed-end moments of span i over the length l under combination k with its text.
void CombinedFixedEnd(int i, float l, int fixLeft, int fixRight, int k, std::string_view text, float &left,
                      float &right) {
    left = CombineBySelection(k, text, [&](int lf) {
        float ml = 0.0f, mr = 0.0f;
        EINSPMOM(i, lf, l, fixLeft, fixRight, ml, mr);
        return ml;
    });
    right = CombineBySelection(k, text, [&](int lf) {
        float ml = 0.0f, mr = 0.0f;
        EINSPMOM(i, lf, l, fixLeft, fixRight, ml, mr);
        return mr;
    });
}

void Store(int i, int point, float value) {
    if (point > 0)
        blk::SCHNITTWERTE.MMINDEST(i, point) = value;
}

float Stored(int i, int point) {
    return point > 0 ? blk::SCHNITTWERTE.MMINDEST(i, point) : 0.0f;
}

} // namespace

int MINDESTM() {
    const auto &st = blk::STEUERUNG;
    auto &sw = blk::SCHNITTWERTE;
    if (st.MINDESTSTUETZMOMENT == 0)
        return 0;
    const int n = st.NFELD;
    // Every load case of the combination with its unfavourable factor: the span under its full design load.
    const std::string fullLoad(64, '1');

    for (int i = 1; i <= n; ++i) {
        if (KRAGARM(i))
            continue;
        const bool restrainedLeft = st.IARTL(i) > 1 || st.CMY(i) >= 0.01f;
        const bool restrainedRight = st.IARTR(i) > 1 || st.CMY(i + 1) >= 0.01f;
        float bL = st.BHALBL(i), bR = st.BHALBR(i);
        if (i == 1 && !restrainedLeft)
            bL *= 0.6666f;
        if (i == n && !restrainedRight)
            bR *= 0.6666f;
        const float ln = SpanLength(i) - (bL + bR);

        // The span's fixed-end moment as it is held: fixed where the beam goes on (an interior support, a
        // cantilever's support) or is clamped, free at an end support that may turn (DIN 1045-1, 7.3.2 (3);
        // EN 1992-1-1, 5.3.2.2 (3)).
        const int fixLeft = i > 1 || st.CMY(1) >= kRigid ? 1 : 0;
        const int fixRight = i < n || st.CMY(n + 1) >= kRigid ? 1 : 0;
        float SL = 0.0f, SR = 0.0f, unused = 0.0f;
        CombinedFixedEnd(i, ln, fixLeft, fixRight, sw.KMSRMIN(i), fullLoad, SL, unused);
        CombinedFixedEnd(i, ln, fixLeft, fixRight, sw.KMSLMIN(i + 1), fullLoad, unused, SR);
        // A minimum support moment is a hogging one.
        if (restrainedLeft && fixLeft == 1)
            Store(i, st.IPKTAUF4(i), std::min(kFactor * SL, 0.0f));
        if (restrainedRight && fixRight == 1)
            Store(i, st.IPKTAUF1(i), std::min(kFactor * SR, 0.0f));
    }

    for (int s = 1; s <= n + 1; ++s) {
        float mL = 0.0f, mR = 0.0f;
        if (s >= 2 && !(s == n + 1 && KRAGARM(n)))
            mL = Stored(s - 1, st.IPKTAUF1(s - 1));
        if (s <= n && !(s == 1 && KRAGARM(1)))
            mR = Stored(s, st.IPKTAUF4(s));
        const float m = std::min(mL, mR);
        if (s >= 2)
            Store(s - 1, st.IPKTAUF2(s - 1), m);
        if (s <= n)
            Store(s, st.IPKTAUF3(s), m);
        sw.MMINDESTAUF(s) = m;
    }
    return 0;
}

} // namespace quarn
