#include "quarn/report/FailedChecksChapter.h"

#include "platform/MessageBox.h"
#include "quarn/base/FailedChecks.h"
#include "quarn/base/LineWriter.h"
#include "quarn/base/TemplateReader.h"
#include "quarn/base/Utilities.h"

#include <string>
#include <vector>

namespace quarn {
namespace {

constexpr int kFailedBlock = 2301;
constexpr int kLineField = 250; // the text field of line 2 ("@" and 249 "A"), which right-aligns a shorter text

// A line longer than the field goes on in the next line, broken at a blank.
std::vector<std::string> FieldLines(std::string text) {
    std::vector<std::string> lines;
    while (text.size() > static_cast<size_t>(kLineField)) {
        size_t cut = text.rfind(' ', kLineField);
        if (cut == std::string::npos || cut == 0)
            cut = kLineField;
        lines.push_back(text.substr(0, cut));
        text.erase(0, text.find_first_not_of(' ', cut) == std::string::npos ? text.size()
                                                                            : text.find_first_not_of(' ', cut));
    }
    lines.push_back(text);
    return lines;
}

} // namespace

void WriteFailedChecksChapter() {
    if (FailedChecks().empty())
        return;
    LIESFORMAT(kFailedBlock, 2);
    FormatTemplateLine(1, {});
    WRILIN74(1);
    for (const FailedCheck &c : FailedChecks()) {
        for (const std::string &line : FieldLines(FailedCheckLine(c))) {
            FormatTemplateLine(2, {Padded(line, kLineField)});
            WRILIN74(1);
        }
    }
}

void WarnHostOfFailedChecks() {
    for (const FailedCheck &c : FailedChecks())
        plat::MessageBox("Warnung: " + FailedCheckLine(c), "", plat::MB_ICONWARNING);
}

} // namespace quarn
