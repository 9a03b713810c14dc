#include "quarn/design/DesignSeams.h"

#include "quarn/analysis/CombinationValues.h"
#include "quarn/analysis/SectionValues.h"
#include "quarn/analysis/SpanValues.h"
#include "quarn/analysis/SupportTorsion.h"
#include "quarn/analysis/SupportMoment.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/FailedChecks.h"
#include "quarn/base/Messages.h"
#include "quarn/base/Stages.h"
#include "quarn/analysis/SectionRecords.h"
#include "quarn/base/LineWriter.h"
#include "quarn/base/ReportWriter.h"
#include "quarn/base/TemplateReader.h"

#include <algorithm>
#include <string>

namespace quarn {
namespace {

// Line k of the block loaded last for the template id.
int LineOfBlock(int id) {
    return id - blk::RTFSTATUS.IANF + 1;
}

DesignSeams Defaults() {
    DesignSeams s;
    s.loadBlock = [](int firstId, int count) { LIESFORMAT(firstId, count); };
    s.writeLine = [](int id, std::span<const plat::FormatArg> values, int lineFeeds) {
        FormatTemplateLine(LineOfBlock(id), values);
        WRILIN74(lineFeeds);
    };
    s.footnote = [](int field, std::string_view text) { blk::RTFSTATUS.FUSSNOTE(field) = text; };
    s.fieldColour = [](int id, int field, int colour) {
        blk::TEXTZEILEN.LAYOUT(LineOfBlock(id)).FELD(field).colour = static_cast<int16_t>(colour);
    };
    s.endTable = [] { RTF_ENDTABLE(); };
    s.roundedSupportMoment = [](float m, int support) { return MB_AUSGERUNDET(m, support); };
    s.combinedSupportReaction = [](int support, std::string_view rule, int k) { return KOMBAUFZ(support, rule, k); };
    s.combinationMoment = [](int span, int point, std::string_view form, int k) {
        return KOMBMX(span, point, form, k);
    };
    s.combinationShear = [](int span, int point, std::string_view form, int k) { return KOMBQX(span, point, form, k); };
    s.combinationTorsion = [](int span, int point, std::string_view form, int k) {
        return KOMBMTX(span, point, form, k);
    };
    s.nextVariant = [](int n, int span, int point, int redistribution, int maxKind, float &m, float &v, float &t,
                       int &k, std::string &text) {
        FixedText<64> selection(text);
        float zero = 0.0f;
        const int r = IFINDNEXTSCHNITTGRKOMB(n, span, point, redistribution, maxKind, m, v, zero, t, k, selection);
        text = selection.Str();
        return r;
    };
    s.variantExtremes = [](int span, int point, int k, float &mMax, float &mMin, float &vMax, float &vMin) {
        const auto &sw = blk::SCHNITTWERTE;
        const float l = SpanLength(span), x = sw.XPKT(span, point);
        const auto moment = [&](int lf) { return FELDMX(span, lf, sw.MLFA(span, lf), sw.MLFE(span, lf), l, x); };
        const auto shear = [&](int lf) { return FELDQX(span, lf, sw.QLFA(span, lf), sw.QLFE(span, lf), l, x); };
        const auto a = ExtremeOfCombination(k, true, moment), b = ExtremeOfCombination(k, false, moment);
        const auto c = ExtremeOfCombination(k, true, shear), d = ExtremeOfCombination(k, false, shear);
        if (!a || !b || !c || !d)
            return false;
        mMax = *a, mMin = *b, vMax = *c, vMin = *d;
        return true;
    };
    s.shearEnvelope = [](int span, float x, int kind, int mode, std::string &text, int &k) {
        FixedText<64> selection(text);
        const float v = QX_LFK(span, x, kind, mode, selection, k);
        text = selection.Str();
        return v;
    };
    s.torsionEnvelope = [](int span, float x, int kind, int mode, std::string &text, int &k) {
        FixedText<64> selection(text);
        const float t = MTX_LFK(span, x, kind, mode, selection, k);
        text = selection.Str();
        return t;
    };
    s.momentEnvelope = [](int span, float x, int kind, int mode) {
        FixedText<64> selection;
        int k = 0;
        return MX_LFK(span, x, kind, mode, selection, k);
    };
    s.flangedSection = [] {
        const auto &qm = blk::QUERMATE;
        for (int j = 1; j <= std::min(qm.NQTEIL, QUERMATE::kPieces); ++j) {
            if (qm.QTART(j) != 1 && qm.QTART(j) != 2)
                continue;
            const int shape = ReadQuerRecord(blk::SUSIMODELL.IQUERA + qm.QREC1(j) - 1).I(3);
            if (shape == 2 || shape == 3 || shape == 5 || shape == 6)
                return true;
        }
        return false;
    };
    s.plot = [](int kind) { PLOTAUSG1(kind); };
    s.totalDepthAt = [](float x) { return DICKE(x); };
    s.effectiveDepthAt = [](float x) { return HOEHE(x); };
    s.sectionAt = [](float x) { return QUER_WERT(x); };
    s.sectionAtPoint = [](int span, int point) {
        QuerAnStelle q;
        Array1<float, 9> dims;
        HBEMESS(span, point, q.kind, dims, q.h, q.a, q.slab, q.hz);
        for (int m = 1; m <= 9; ++m)
            q.dims[static_cast<size_t>(m - 1)] = dims(m);
        return q;
    };
    return s;
}

} // namespace

DesignSeams &Seams() {
    static DesignSeams table = Defaults();
    return table;
}

void ResetSeams() {
    Seams() = Defaults();
}

bool DesignReportOn() {
    return blk::KESTFLAGS.KEINERTF == 0;
}

void DesignLine(int id, std::initializer_list<plat::FormatArg> values, int lineFeeds) {
    if (DesignReportOn())
        Seams().writeLine(id, std::span<const plat::FormatArg>(values.begin(), values.size()), lineFeeds);
}

void DesignLoadBlock(int firstId, int count) {
    Seams().loadBlock(firstId, count);
}

void DesignFootnote(int field, std::string_view text) {
    if (DesignReportOn())
        Seams().footnote(field, text);
}

std::string FailedCheckFootnote(std::string_view kind, std::string_view detail) {
    std::string text = " " + std::string(kind);
    if (!detail.empty())
        text += ": " + std::string(detail);
    return text;
}

void DesignFailedCheck(int field, std::string_view kind, std::string_view place, std::string_view detail, bool row) {
    if (row)
        DesignFootnote(field, FailedCheckFootnote(kind, detail));
    NoteFailedCheck(kind, place, detail);
}

void DesignFieldColour(int id, int field, int colour) {
    if (DesignReportOn())
        Seams().fieldColour(id, field, colour);
}

void DesignEndTable() {
    if (DesignReportOn())
        Seams().endTable();
}

} // namespace quarn
