/*
 * Routes the analysis functions through one table of callables, so that callers can be given
 * substitutes. Defaults binds each entry to the real function or to the moment arrays in
 * SCHNITTWERTE, Analysis hands out the single shared table, and ResetAnalysis puts the defaults
 * back.
 */
#include "quarn/design/AnalysisServices.h"

#include "quarn/analysis/CombinationValues.h"
#include "quarn/analysis/SectionValues.h"
#include "quarn/analysis/SpanValues.h"
#include "quarn/base/Blocks.h"

namespace quarn {

namespace {

float Envelope(float (*f)(int, float, int, int, FixedText<64> &, int &), int span, float x, int kind, int mode,
               std::string &pattern, int &k) {
    // The analysis functions take a fixed 64-character text, the table a std::string. The pattern
    // is input and output: it goes in through selection and is overwritten with what the call
    // leaves there.
    FixedText<64> selection(pattern);
    const float value = f(span, x, kind, mode, selection, k);
    pattern = selection.Str();
    return value;
}

AnalysisServices Defaults() {
    AnalysisServices a;
    a.kombMx = [](int span, int point, std::string_view pattern, int k) { return KOMBMX(span, point, pattern, k); };
    a.kombQx = [](int span, int point, std::string_view pattern, int k) { return KOMBQX(span, point, pattern, k); };
    a.kombMg = [](int span, int point) { return KOMBMG(span, point); };
    a.mxLfk = [](int span, float x, int kind, int mode, std::string &pattern, int &k) {
        return Envelope(&MX_LFK, span, x, kind, mode, pattern, k);
    };
    a.qxLfk = [](int span, float x, int kind, int mode, std::string &pattern, int &k) {
        return Envelope(&QX_LFK, span, x, kind, mode, pattern, k);
    };
    a.feldMx = [](int span, int lc, float mLeft, float mRight, float l, float x) {
        return FELDMX(span, lc, mLeft, mRight, l, x);
    };
    // The unit-load cases 42 + s keep their end moments apart from the load cases of the input.
    a.endMoments = [](int span, int lc, float &mLeft, float &mRight) {
        const auto &sw = blk::SCHNITTWERTE;
        // Load case 43 reads column 1 of MLFA2, while 42 still reads MLFA.
        mLeft = lc > 42 ? sw.MLFA2(span, lc - 42) : sw.MLFA(span, lc);
        mRight = lc > 42 ? sw.MLFE2(span, lc - 42) : sw.MLFE(span, lc);
    };
    a.depthAt = [](float x) { return DICKE(x); };
    return a;
}

} // namespace

AnalysisServices &Analysis() {
    // Built on the first call. The returned reference is writable, so a replaced entry takes
    // effect for every later call through the table.
    static AnalysisServices table = Defaults();
    return table;
}

void ResetAnalysis() {
    // Assigns into the existing table, so references obtained from Analysis earlier stay valid and
    // see the defaults.
    Analysis() = Defaults();
}

} // namespace quarn
