#include "quarn/report/FailedChecksChapter.h"

#include "platform/MessageBox.h"
#include "quarn/base/FailedChecks.h"
#include "quarn/base/LineWriter.h"
#include "quarn/base/TemplateReader.h"
#include "quarn/base/Utilities.h"

namespace quarn {
namespace {

constexpr int kBlock = 2301;
constexpr int kLineField = 160; // the text field of line 2 ("@" and 159 "A"), which right-aligns a shorter text

} // namespace

void WriteFailedChecksChapter() {
    if (FailedChecks().empty())
        return;
    LIESFORMAT(kBlock, 2);
    FormatTemplateLine(1, {});
    WRILIN74(1);
    for (const FailedCheck &c : FailedChecks()) {
        FormatTemplateLine(2, {Padded(FailedCheckLine(c), kLineField)});
        WRILIN74(1);
    }
}

void WarnHostOfFailedChecks() {
    for (const FailedCheck &c : FailedChecks())
        plat::MessageBox("Warnung: " + FailedCheckLine(c), "", plat::MB_ICONWARNING);
}

} // namespace quarn
