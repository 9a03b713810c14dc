/*
 * Copies a member record into or out of the shared block; only the mode's first character decides,
 * and an empty mode returns early.
 */
#include "quarn/analysis/MemberRecords.h"

#include "quarn/base/Blocks.h"

namespace quarn {

void DNG1(int /*unit*/, int record, std::string_view mode, SUSISTAB &rec) {
    if (mode.empty())
        return;
    const char m = mode.front();
    if (m == 'W' || m == 'w')
        blk::SUSIAUSTAUSCH.SUSISTAB(record) = rec;
    else if (m == 'R' || m == 'r')
        rec = blk::SUSIAUSTAUSCH.SUSISTAB(record);
}

} // namespace quarn
