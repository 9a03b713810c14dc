#include "quarn/input/Annotations.h"

#include "quarn/base/Blocks.h"
#include "quarn/base/DocumentWrappers.h"
#include "quarn/base/HostEnvironment.h"
#include "quarn/base/ReportBinding.h"
#include "quarn/base/ReportWriter.h"

#include <algorithm>
#include <array>
#include <string>

namespace quarn {

int ANNOTATE_WRITE_2005(int element, std::string_view section, int before, int after) {
    if (blk::KESTFLAGS.KEINEAUSGABE == 1)
        return 0;
    constexpr int kCapacity = 1024;
    std::array<char, kCapacity + 1> buffer{};
    const int annotations = ID_FINDFIRSTCHILD(element, "annotations");
    int n = 0;
    if (annotations > 0)
        n = std::clamp(ID_GETSTRING(annotations, section, buffer.data(), static_cast<int>(buffer.size())), 0,
                       kCapacity);
    const std::string text(buffer.data(), static_cast<size_t>(n));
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
