#include "quarn/analysis/MinimumMoments.h"

#include "quarn/analysis/CombinationValues.h"
#include "quarn/analysis/Helpers.h"
#include "quarn/analysis/SpanValues.h"
#include "quarn/base/Blocks.h"

#include <algorithm>

namespace quarn {

namespace {

constexpr float kFactor = 0.65f;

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
    const auto &ex = blk::EXTREMWERTE;
    if (st.MINDESTSTUETZMOMENT == 0)
        return 0;
    const int n = st.NFELD;

    for (int i = 1; i <= n; ++i) {
        const bool restrainedLeft = st.IARTL(i) > 1 || st.CMY(i) >= 0.01f;
        const bool restrainedRight = st.IARTR(i) > 1 || st.CMY(i + 1) >= 0.01f;
        float bL = st.BHALBL(i), bR = st.BHALBR(i);
        if (i == 1 && !restrainedLeft)
            bL *= 0.6666f;
        if (i == n && !restrainedRight)
            bR *= 0.6666f;
        const float ln = SpanLength(i) - (bL + bR);

        const bool CL = i == 2 && KRAGARM(1);
        const bool CR = i == n - 1 && n > 1 && KRAGARM(n);
        const float MKL = CL ? KOMBMBL(2, ex.TMSLMIN(2).View(), sw.KMSLMIN(2)) : 0.0f;
        // The cantilever's own support, as on the left.
        const float MKR = CR ? KOMBMBR(n, ex.TMSRMIN(n).View(), sw.KMSRMIN(n)) : 0.0f;
        float FL = 0.0f, FR = 0.0f;
        if (CL || CR) {
            const int fixL = i == 1 ? 0 : 1, fixR = i == n ? 0 : 1;
            if (i == 2 && CL)
                CombinedFixedEnd(i, ln, fixL, fixR, sw.KMSRMIN(2), ex.TMSRMIN(2).View(), FL, FR);
            else
                CombinedFixedEnd(i, ln, fixL, fixR, sw.KMSLMIN(n), ex.TMSLMIN(n).View(), FL, FR);
        }
        if (KRAGARM(i))
            continue;

        int fixLeft = 0, fixRight = 0;
        if (n == 1) {
        } else if (i == 1) {
            fixRight = 1;
        } else if (i == n) {
            fixLeft = 1;
        } else {
            fixRight = CR ? 0 : 1;
            fixLeft = CL ? 0 : 1;
        }
        float SL = 0.0f, SR = 0.0f, unused = 0.0f;
        CombinedFixedEnd(i, ln, fixLeft, fixRight, sw.KMSRMIN(i), ex.TMSRMIN(i).View(), SL, unused);
        CombinedFixedEnd(i, ln, fixLeft, fixRight, sw.KMSLMIN(i + 1), ex.TMSLMIN(i + 1).View(), unused, SR);
        const float left = !CR ? kFactor * SL : (MKR >= FR ? kFactor * FL : kFactor * (SL - 0.5f * MKR));
        const float right = !CL ? kFactor * SR : (MKL >= FL ? kFactor * FR : kFactor * (SR - 0.5f * MKL));
        if (restrainedLeft)
            Store(i, st.IPKTAUF4(i), left);
        if (restrainedRight)
            Store(i, st.IPKTAUF1(i), right);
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
