// The reinforcement the user laid out in the host's dialog: its drawing into the report and its curves in place
// of the required top and bottom reinforcement of the design points.
#include "platform/Files.h"
#include "platform/Format.h"
#include "quarn/design/DesignSeams.h"
#include "quarn/design/DialogLibrary.h"
#include "quarn/base/FailedChecks.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/DocumentWrappers.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/Stages.h"
#include "quarn/base/TransferFile.h"
#include "quarn/base/Utilities.h"
#include "quarn/base/ReportBinding.h"
#include "quarn/base/ReportWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace quarn {

namespace {

struct CurvePoint {
    float x = 0.0f;  // along the beam, m
    float as = 0.0f; // cm²
};
static_assert(sizeof(CurvePoint) == 8);

// Largest top or bottom area of all design points.
float LargestArea() {
    float largest = 0.0f;
    for (int i = 1; i <= blk::STEUERUNG.NFELD; ++i)
        for (int j = 1; j <= blk::SCHNITTWERTE.NPKT(i); ++j) {
            const DesignPointRecord r = ReadTransferRecord(blk::STEUERUNG.IPKT1(i) + j - 1);
            largest = std::max({largest, r.asOben, r.asUnten});
        }
    return largest;
}

// The dialog's drawing, restored into the run's folder, included at the current place and deleted again.
void IncludeDrawing() {
    const int files = ID_FINDFIRSTCHILD(blk::KESTMODUL.IHROOT, "rtfFiles");
    if (files <= 0 || ID_GETBINDATALENGTH(files, "RFData") <= 0)
        return;
    char name[256];
    std::memset(name, ' ', sizeof name);
    std::memcpy(name, "RFDataXX.tmp", 12);
    ID_LOADFILEFROMATTR(files, "RFData", name, sizeof name);
    const std::string restored = TrimRight(std::string_view(name, sizeof name));
    if (restored.empty())
        return;
    IR_RTFINCEX(restored, "", 10, 0);
    plat::DeleteFile(restored);
}

// The curve's pairs: n = "dataLength" from the first of the element's first ten attributes whose name begins with
// "data" and is not "dataLe…".
std::vector<CurvePoint> ReadCurve(int element) {
    std::vector<CurvePoint> points;
    const int n = ID_GETINT(element, "dataLength");
    int attr = ID_GETFIRSTATTRHANDLE(element);
    for (int k = 1; k <= 10 && attr > 0; ++k, attr = ID_GETNEXTATTRHANDLE(attr)) {
        char name[64];
        ID_GETATTRNAMEBYHANDLE(attr, name, sizeof name);
        if (std::strncmp(name, "data", 4) != 0 || std::strncmp(name, "dataLe", 6) == 0)
            continue;
        const int present = ID_GETBINDATALENGTHBYHANDLE(attr) / static_cast<int>(sizeof(CurvePoint));
        points.resize(static_cast<size_t>(std::clamp(n, 0, present)));
        if (!points.empty())
            ID_GETBINDATABYHANDLE(attr, static_cast<int>(points.size() * sizeof(CurvePoint)), points.data());
        break;
    }
    return points;
}

// The area of the first curve point within 1 cm of the abscissa, when there is one.
bool Match(const std::vector<CurvePoint> &curve, float x, float &as) {
    for (const CurvePoint &p : curve)
        if (std::fabs(x - p.x) <= 0.01f) {
            as = p.as;
            return true;
        }
    return false;
}

constexpr int kProvidedBlock = 2311; // line n is 2310 + n

// A point where the bars laid out hold less than the design requires.
struct Shortfall {
    int span = 0;
    float x = 0.0f;
    bool top = false;
    float required = 0.0f, provided = 0.0f;
};

// Provided reinforcement below the required steel is a failed check: a row of its own under the drawing with the
// check on the provided area's footnote, noted for the closing chapter, the summary and the host's warning. A
// shortfall smaller than the reports' last digit is none.
void SayShortfalls(const std::vector<Shortfall> &shortfalls) {
    if (shortfalls.empty())
        return;
    const bool report = DesignReportOn();
    if (report) {
        DesignLoadBlock(kProvidedBlock, 4);
        DesignLine(kProvidedBlock, {});
        DesignLine(kProvidedBlock + 1, {});
        DesignLine(kProvidedBlock + 2, {});
    }
    int lastSpan = 0;
    for (const Shortfall &s : shortfalls) {
        const char *side = s.top ? "oben" : "unten";
        const std::string detail =
            plat::Format("%s: vorh. As = %.2f cm² < erf. As = %.2f cm²", {side, s.provided, s.required});
        DesignFailedCheck(5, "Vorhandene Bewehrung kleiner als erforderlich", SpanPlace(s.span, s.x), detail, report);
        if (!report)
            continue;
        const std::string spanText = s.span != lastSpan ? plat::Format("%2d", {s.span}) : std::string("  ");
        lastSpan = s.span;
        DesignFieldColour(kProvidedBlock + 3, 5, 6);
        DesignLine(kProvidedBlock + 3, {spanText, s.x, side, s.required, s.provided});
    }
    if (report)
        DesignEndTable();
}

} // namespace

int BEWEHRUNG(int mode) {
    const auto &km = blk::KESTMODUL;
    auto &st = blk::STEUERUNG;
    if (st.CALCBEWEHRUNG == 0)
        return 0;
    const int rfData = ID_FINDFIRSTCHILD(km.IHINPUT, "rfData");
    const int separate = ID_GETINT(ID_FINDFIRSTCHILD(rfData, "settingsrfData"), "bSeparateFile");
    const int include = (separate == 0 && mode == 1) ? 1 : 0;
    if (LargestArea() <= 0.001f)
        return 0;

    if (rfData > 0) {
        if (include == 1)
            RTF_CLOSE(0);
        RF_CREATERTFF("dlgBrix ", rfData, include);
        if (include == 1)
            blk::RTFSTATUS.IOPEN = IR_OPEN(km.DATEI_F.Trimmed() + ".rtf", 1, km.IOPENVALUE, st.IPAGE, "");
    }
    if (include == 1)
        IncludeDrawing();

    const int curves = ID_FINDFIRSTCHILD(ID_FINDFIRSTCHILD(km.IHROOT, "result"), "Bewehrung");
    const int topElement = ID_FINDFIRSTCHILD(curves, "Biegebewehrung_oben_vorhanden");
    const int bottomElement = ID_FINDFIRSTCHILD(curves, "Biegebewehrung_unten_vorhanden");
    const std::vector<CurvePoint> top = topElement > 0 ? ReadCurve(topElement) : std::vector<CurvePoint>{};
    const std::vector<CurvePoint> bottom = bottomElement > 0 ? ReadCurve(bottomElement) : std::vector<CurvePoint>{};

    WriteUnitLine(st.IULIST, " Feld    x        asUnten   asOben   (vorhandene Bewehrung)");
    std::vector<Shortfall> shortfalls;
    for (int i = 1; i <= st.NFELD; ++i)
        for (int j = 1; j <= blk::SCHNITTWERTE.NPKT(i); ++j) {
            const int record = st.IPKT1(i) + j - 1;
            DesignPointRecord r = ReadTransferRecord(record);
            const float xg = r.x + st.XAUFL(st.IAUFL_L(i));
            const DesignPointRecord required = r;
            if (Match(top, xg, r.asOben) && r.asOben < required.asOben - 0.005f)
                shortfalls.push_back({i, r.x, true, required.asOben, r.asOben});
            if (Match(bottom, xg, r.asUnten) && r.asUnten < required.asUnten - 0.005f)
                shortfalls.push_back({i, r.x, false, required.asUnten, r.asUnten});
            WriteTransferRecord(record, r);
            WriteUnitLine(st.IULIST, plat::Format("%4d %8.3f %9.2f %9.2f", {i, r.x, r.asUnten, r.asOben}));
        }
    SayShortfalls(shortfalls);
    return 0;
}

} // namespace quarn
