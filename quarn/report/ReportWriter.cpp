/*
 * Ends paragraphs and closes the report through the binding. RTF_NEWPARAGRAPH and RTF_CLOSE do
 * nothing while KEINERTF is 1; F_RTFNEWPARAGRAPH does not test that flag, so callers that must
 * respect it use RTF_NEWPARAGRAPH.
 */
#include "quarn/report/ReportWriter.h"

#include "quarn/frame/Blocks.h"
#include "quarn/report/ReportBinding.h"

namespace quarn {

namespace blk {
::quarn::RTFSTATUS RTFSTATUS;
} // namespace blk

bool ReportIsOpen() {
    return blk::RTFSTATUS.IOPEN > 0;
}

int F_RTFNEWPARAGRAPH() {
    IR_ABSC(0, " ");
    return 0;
}

int RTF_NEWPARAGRAPH(int count) {
    if (blk::KESTFLAGS.KEINERTF == 1)
        return 0;
    for (int i = 0; i < count; ++i)
        F_RTFNEWPARAGRAPH();
    return 0;
}

int RTF_CLOSE(int level) {
    if (blk::KESTFLAGS.KEINERTF == 1)
        return 0;
    int result = 0;
    IKX_INFO("Option/alt", 256, &result);
    IR_CLOSE(result == 1 ? 0 : level);
    return 0;
}

} // namespace quarn
