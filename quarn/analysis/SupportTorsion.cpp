#include "quarn/analysis/SupportTorsion.h"

#include "quarn/analysis/CombinationValues.h"
#include "quarn/analysis/GirderInterface.h"
#include "quarn/analysis/IntervalTools.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/Stages.h"
#include "quarn/analysis/LoadCases.h"

#include <cmath>
#include <string>

namespace quarn {

namespace {

float SpanStart(int i) {
    return blk::STEUERUNG.XAUFL(blk::STEUERUNG.IAUFL_L(i));
}

char LoadCaseLetter(int lf) {
    return static_cast<char>(blk::EINWIRKUNG.LFART(lf) & 0xFF);
}

// Restraint of a support for the girder: a spring counts as a support.
int GirderSupport(int s) {
    const int kind = blk::EINGABE.AUFL(s).CZART;
    return kind == 2 ? 1 : kind;
}

// One line-load part (permanent or variable) of a torsion load spread over the spans it touches.
void LineLoadPart(const LoadCaseOf &loadCaseOf, char letter, int action, float xa, float xe, float q1, float q2) {
    for (int j = 1; j <= blk::STEUERUNG.NFELD; ++j) {
        float qa = 0.0f, qe = 0.0f;
        int flag = 0;
        TRAPEZ1(j, xa, xe, q1, q2, qa, qe, flag);
        float x1 = xa, x2 = xe, a = 0.0f, e = 0.0f;
        int inSpan = 0;
        ENTHAELT(j, x1, x2, a, e, inSpan);
        if (flag != 1 || inSpan != 1 || e - a <= 0.001f)
            continue;
        const int lf = loadCaseOf(letter, j, action);
        ITR_SETLAST(1, j, a, e - a, qa, qe, lf);
    }
}

// A concentrated torque on every span that holds its position.
void PointLoadPart(const LoadCaseOf &loadCaseOf, char letter, int action, float x, float t) {
    if (t == 0.0f)
        return;
    for (int j = 1; j <= blk::STEUERUNG.NFELD; ++j) {
        float x1 = x, x2 = x, a = 0.0f, e = 0.0f;
        int flag = 0;
        ENTHAELT(j, x1, x2, a, e, flag);
        if (flag == 0)
            continue;
        const int lf = loadCaseOf(letter, j, action);
        ITR_SETLAST(2, j, a, 0.0f, t, 0.0f, lf);
    }
}

} // namespace

void SetTorsionGirder(const LoadCaseOf &loadCaseOf) {
    const auto &st = blk::STEUERUNG;
    const int n = st.NFELD;
    ITR_INIT();
    ITR_SETNFELD(n);
    ITR_SETEMODUL(blk::QUERMATE.ECM);
    for (int i = 1; i <= n; ++i) {
        ITR_SETFELDL(i, SpanLength(i));
        ITR_SETIY(i, 1000.0f);
        ITR_SETAUFL_L(i, GirderSupport(i));
        ITR_SETAUFL_R(i, GirderSupport(i + 1));
    }
    // Each span twists between its supports as a bar of constant GIt held at both ends: a torque T at a takes
    // T·b/l and T·a/l to the supports, whatever its place in the span.
    ITR_SETTORSIONSSTAB(1);

    const auto &in = blk::EINGABE;
    for (int l = 1; l <= in.NLAST; ++l) {
        const LASTSATZ &last = in.LAST(l);
        if (last.TORS != 1 || last.FELD < 1 || last.FELD > n)
            continue;
        const float xa = last.LA + SpanStart(last.FELD);
        const float xe = xa + last.LL;
        int g = last.EINWG;
        int q = last.EINWQ;
        if (last.ART == 1 || last.ART == 2) {
            // A uniform load carries its start ordinate to both ends.
            const int end = last.ART == 1 ? 1 : 3;
            if (g > 0)
                LineLoadPart(loadCaseOf, 'G', g, xa, xe, last.Q(1, 1), last.Q(1, end));
            if (q > 0)
                LineLoadPart(loadCaseOf, 'Q', q, xa, xe, last.Q(2, 1), last.Q(2, end));
        } else if (last.ART == 5) {
            if (g > 0)
                PointLoadPart(loadCaseOf, 'G', g, xa, last.Q(1, 1));
            if (q > 0)
                PointLoadPart(loadCaseOf, 'Q', q, xa, last.Q(2, 1));
        }
    }
    ITR_CALC();
}

int SETSYSTEMANDLASTEN4TORSION() {
    SetTorsionGirder([](char letter, int span, int &action) { return SUCHE_LF(letter, span, action); });
    return 0;
}

int CALC_TORSIONAUFLAGERMOMENTE() {
    auto &sw = blk::SCHNITTWERTE;
    auto &ew = blk::EINWIRKUNG;
    const int nSupports = blk::STEUERUNG.NFELD + 1;
    for (int s = 1; s <= nSupports; ++s) {
        for (int e = 1; e <= 17; ++e) {
            if (ew.ART(e).IsBlank())
                continue;
            float plus = 0.0f, minus = 0.0f;
            for (int m = 1; m <= ew.ANZLF(e); ++m) {
                const int lf = ew.LF(m, e);
                if (lf < 1 || lf > 64)
                    continue;
                const float a = DTR_CALCA(lf, s);
                if (LoadCaseLetter(lf) == 'G') {
                    plus += a;
                    minus += a;
                } else if (a >= 0.0f) {
                    plus += a;
                } else {
                    minus += a;
                }
            }
            sw.TAUFEINW(s, e) = std::fabs(minus) < std::fabs(plus) ? plus : minus;
        }
        for (int lf = 1; lf <= 64; ++lf) {
            const float a = DTR_CALCA(lf, s);
            const char letter = LoadCaseLetter(lf);
            if (letter == 'G') {
                sw.TAUFEINW(s, 18) += a;
                sw.TAUFEINW(s, 19) += a;
                sw.TAUFEINW(s, 20) += a;
            } else if (letter == 'Q') {
                if (a > 0.0f)
                    sw.TAUFEINW(s, 19) += a;
                else if (a < 0.0f)
                    sw.TAUFEINW(s, 20) += a;
            }
        }
    }
    ew.ART(18) = "0";
    ew.ART(19) = "1";
    ew.ART(20) = "2";
    sw.NEINWAUF = 0;
    for (int e = 1; e <= 17; ++e)
        if (!ew.ART(e).IsBlank())
            ++sw.NEINWAUF;
    return 0;
}

// Both read the torsion girder in span i itself: the global abscissa of a support belongs to two spans.
float KOMBMTX(int i, int n, std::string_view text, int k) {
    return CombineAtPoint(1, i, n, text, k);
}

float MTX_LFK(int i, float x, int kind, int mode, FixedText<64> &text, int &k) {
    FixedText<64> t;
    int c = 0;
    const float v = ExtremeOverKind(kind, mode, t, c, [i, x](int lf) { return DTR_CALCQXFELD(lf, i, x); });
    if (c == 0)
        return 0.0f;
    text = t;
    k = c;
    return v;
}

} // namespace quarn
