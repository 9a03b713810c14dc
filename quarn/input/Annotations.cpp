/*
 * Puts the user's own text for one section into the report. The child element is looked up first;
 * without it, or with a text too short to print, nothing is written, not even the paragraph
 * breaks.
 */
#include "quarn/input/Annotations.h"

#include "quarn/base/Blocks.h"
#include "quarn/base/DocumentWrappers.h"
#include "quarn/base/HostEnvironment.h"
#include "quarn/base/ReportBinding.h"
#include "quarn/base/ReportWriter.h"

#include <string>

namespace quarn {

int ANNOTATE_WRITE_2005(int element, std::string_view section, int before, int after) {
    if (blk::KESTFLAGS.KEINEAUSGABE == 1)
        return 0;
    // The annotation whole, however long.
    const int annotations = ID_FINDFIRSTCHILD(element, "annotations");
    const std::string text = annotations > 0 ? SD_GETTEXT(annotations, section) : std::string();
    if (MKEST_LEN(text) <= 1)
        return 0;
    RTF_NEWPARAGRAPH(before);
    IR_ABSC(5, text);
    RTF_NEWPARAGRAPH(after);
    return 0;
}

int ANNOTATE_WRITE(std::string_view, int, int) {
    return 0;
}

} // namespace quarn
