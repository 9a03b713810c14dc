#include "quarn/design/DesignSeams.h"

#include "quarn/analysis/SectionValues.h"
#include "quarn/frame/Blocks.h"
#include "quarn/frame/Messages.h"
#include "quarn/frame/Stages.h"
#include "quarn/input/SectionRecords.h"
#include "quarn/report/LineWriter.h"
#include "quarn/report/ReportWriter.h"
#include "quarn/report/TemplateReader.h"

#include <algorithm>
#include <string>

namespace quarn {
namespace {

[[noreturn]] void NotYetAvailable(std::string_view routine) {
    MELDSTOP("Noch nicht verfügbar: " + std::string(routine));
}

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
    s.roundedSupportMoment = [](float, int) -> float { NotYetAvailable("MB_AUSGERUNDET"); };
    s.combinedSupportReaction = [](int, std::string_view, int) -> float { NotYetAvailable("KOMBAUFZ"); };
    s.combinationMoment = [](int, int, std::string_view, int) -> float { NotYetAvailable("KOMBMX"); };
    s.combinationShear = [](int, int, std::string_view, int) -> float { NotYetAvailable("KOMBQX"); };
    s.combinationTorsion = [](int, int, std::string_view, int) -> float { NotYetAvailable("KOMBMTX"); };
    s.nextVariant = [](int, int, int, int, int, float &, float &, float &, int &, std::string &) -> int {
        NotYetAvailable("IFINDNEXTSCHNITTGRKOMB");
    };
    s.shearEnvelope = [](int, float, int, int, std::string &, int &) -> float { NotYetAvailable("QX_LFK"); };
    s.momentEnvelope = [](int, float, int, int) -> float { NotYetAvailable("MX_LFK"); };
    s.flangedSection = [] {
        const auto &qm = blk::QUERMATE;
        for (int j = 1; j <= std::min(qm.NQTEIL, 50); ++j) {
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

void DesignFieldColour(int id, int field, int colour) {
    if (DesignReportOn())
        Seams().fieldColour(id, field, colour);
}

void DesignEndTable() {
    if (DesignReportOn())
        Seams().endTable();
}

} // namespace quarn
