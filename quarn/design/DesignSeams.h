#pragma once
// What the design checks take from their neighbours through one replaceable table: the report's template lines
// and the analysis routines that combine load cases at a support. The defaults stop the run by name where the
// neighbour is not built into the module yet; tests put recorders and closed-form stand-ins there.
#include "platform/Format.h"

#include <functional>
#include <span>
#include <string_view>

namespace quarn {

struct DesignSeams {
    // Report: loads template block firstId with count lines; writes line id (the block's first id + line − 1)
    // formatted with the values and followed by lineFeeds paragraph ends; sets the footnote of field n of the next
    // line; sets the one-shot colour of field n of line id (6 bold); ends the table.
    std::function<void(int firstId, int count)> loadBlock;
    std::function<void(int id, std::span<const plat::FormatArg> values, int lineFeeds)> writeLine;
    std::function<void(int field, std::string_view text)> footnote;
    std::function<void(int id, int field, int colour)> fieldColour;
    std::function<void()> endTable;
    // Analysis: the support moment rounded over the support width (support's own combinations), and the support
    // reaction of support s under combination k with its rule text.
    std::function<float(float m, int support)> roundedSupportMoment;
    std::function<float(int support, std::string_view rule, int k)> combinedSupportReaction;
};

// The table in force; the reset puts the defaults back.
DesignSeams &Seams();
void ResetSeams();

// A report line of the loaded block through the table, while the report is on.
void DesignLine(int id, std::initializer_list<plat::FormatArg> values, int lineFeeds = 1);
void DesignLoadBlock(int firstId, int count);
void DesignFootnote(int field, std::string_view text);
void DesignFieldColour(int id, int field, int colour);
void DesignEndTable();
bool DesignReportOn();

} // namespace quarn
