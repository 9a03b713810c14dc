#include "quarn/design/DesignSeams.h"

#include "quarn/frame/Blocks.h"
#include "quarn/frame/Messages.h"

#include <string>

namespace quarn {
namespace {

[[noreturn]] void NotYetAvailable(std::string_view routine) {
    MELDSTOP("Noch nicht verfügbar: " + std::string(routine));
}

DesignSeams Defaults() {
    DesignSeams s;
    s.loadBlock = [](int, int) { NotYetAvailable("LIESFORMAT"); };
    s.writeLine = [](int, std::span<const plat::FormatArg>, int) { NotYetAvailable("WRILIN74"); };
    s.footnote = [](int, std::string_view) { NotYetAvailable("WRILIN74"); };
    s.fieldColour = [](int, int, int) { NotYetAvailable("WRILIN74"); };
    s.endTable = [] { NotYetAvailable("RTF_ENDTABLE"); };
    s.roundedSupportMoment = [](float, int) -> float { NotYetAvailable("MB_AUSGERUNDET"); };
    s.combinedSupportReaction = [](int, std::string_view, int) -> float { NotYetAvailable("KOMBAUFZ"); };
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
