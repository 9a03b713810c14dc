#include "quarn/report/ShortInfo.h"

#include "quarn/base/Blocks.h"
#include "quarn/base/QuickOutput.h"
#include "quarn/base/TransferFile.h"
#include "quarn/base/LineWriter.h"
#include "quarn/base/ReportWriter.h"
#include "quarn/base/TemplateReader.h"

#include <algorithm>
#include <cmath>

namespace quarn {
namespace {

constexpr int kShortInfoBlock = 1101;

} // namespace

void SHORTTXT() {
    if (IQ_OPENTEXT("TEXT: KURZINFO") <= 0)
        return;
    LIESFORMAT(kShortInfoBlock, 30);
    LIESFORMAT(kShortInfoBlock, 30);
    FormatTemplateLine(1, {});
    WRILIN74(1, 1, 0);

    // All start at 0: a maximum is never negative, the minimum moment never positive.
    float maxM = 0.0f, minM = 0.0f, maxQ = 0.0f, maxAsu = 0.0f, maxAso = 0.0f, maxAsB = 0.0f;
    const auto &st = blk::STEUERUNG;
    for (int s = 1; s <= st.NFELD; ++s)
        for (int n = 1; n <= blk::SCHNITTWERTE.NPKT(s); ++n) {
            const DesignPointRecord r = ReadTransferRecord(st.IPKT1(s) + n - 1);
            maxM = std::max(maxM, r.mEdMax);
            minM = std::min(minM, r.mEdMin);
            maxQ = std::max({maxQ, std::fabs(r.vMax), std::fabs(r.vMin)});
            maxAso = std::max(maxAso, r.asOben);
            maxAsu = std::max(maxAsu, r.asUnten);
            maxAsB = std::max(maxAsB, r.asw);
        }
    const float values[] = {maxM, minM, maxQ, maxAsu, maxAso, maxAsB};
    for (int k = 2; k <= 7; ++k) {
        FormatTemplateLine(k, {values[k - 2]});
        WRILIN74(1, 1, 0);
    }
    RTF_ENDTABLE();
    IQ_CLOSETEXT();
}

} // namespace quarn
