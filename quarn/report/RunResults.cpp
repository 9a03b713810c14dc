#include "quarn/report/RunResults.h"

#include "quarn/analysis/Extremes.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/DocumentWrappers.h"
#include "quarn/base/ExportValues.h"
#include "quarn/base/Localisation.h"
#include "quarn/base/TransferFile.h"
#include "quarn/base/Utilities.h"
#include "quarn/report/InputChapters.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace quarn {

namespace {

constexpr int kMessageLength = 2048;

// Extremes over the design-point records; a quantity that no record reached stays 0.
struct SummaryValues {
    float mMax = 0, mMin = 0, vMax = 0, vMin = 0, asBottom = 0, asTop = 0, asw = 0;
};

SummaryValues ReadExtremes() {
    const auto &st = blk::STEUERUNG;
    constexpr float kLow = -std::numeric_limits<float>::max();
    constexpr float kHigh = std::numeric_limits<float>::max();
    float mMax = kLow, mMin = kHigh, vMax = kLow, vMin = kHigh, bottom = kLow, top = kLow, asw = kLow;
    bool any = false;
    for (int f = 1; f <= std::clamp(st.NFELD, 0, 20); ++f) {
        for (int p = 1; p <= std::clamp<int>(blk::SCHNITTWERTE.NPKT(f), 0, 50); ++p) {
            const DesignPointRecord r = ReadTransferRecord(st.IPKT1(f) + p - 1);
            any = true;
            mMax = std::max(mMax, r.mEdMax);
            mMin = std::min(mMin, r.mEdMin);
            vMax = std::max(vMax, r.vMax);
            vMin = std::min(vMin, r.vMin);
            bottom = std::max({bottom, r.asUnten, r.asResUnten});
            top = std::max({top, r.asOben, r.asResOben});
            asw = std::max(asw, r.asw);
        }
    }
    if (!any)
        return {};
    return {mMax, mMin, vMax, vMin, bottom, top, asw};
}

std::string Label(std::string_view key) {
    return Padded(SD_LOCTRANLATEINPUT("statik_i_brix", key, 48), 32).substr(0, 32);
}

std::string Message(int k) {
    return std::string(blk::SUSIAUSTAUSCH.KURZTEXT(k).View().substr(0, 48));
}

// The largest deflections in states I and II of all spans, mm, as the deflection check keeps them.
void LargestDeflections(float &stateI, float &stateII) {
    stateI = blk::NACHWEISE.FMAXZUSTANDI;
    stateII = blk::NACHWEISE.FMAXZUSTANDII;
}

} // namespace

std::string ShortSummaryText() {
    const SummaryValues v = ReadExtremes();
    const bool chosen = blk::STEUERUNG.CALCBEWEHRUNG == 1;
    float fI = 0, fII = 0;
    LargestDeflections(fI, fII);
    const std::vector<std::string> lines = {
        Label("max Bemessungsmoment") + FixedPoint(v.mMax, 10, 2) + " kNm",
        Label("min Bemessungsmoment") + FixedPoint(v.mMin, 10, 2) + " kNm",
        Label("max Bemessungsquerkraft") + FixedPoint(std::max(std::fabs(v.vMin), std::fabs(v.vMax)), 10, 2) + " kN",
        Label(chosen ? "gew. max Biegebewehrung unten" : "erf. max Biegebewehrung unten") +
            FixedPoint(v.asBottom, 10, 2) + " cm², " + Message(1),
        Label(chosen ? "gew. max Biegebewehrung oben" : "erf. max Biegebewehrung oben") + FixedPoint(v.asTop, 10, 2) +
            " cm², " + Message(2),
        Label("erf. Schubbewehrung") + FixedPoint(v.asw, 10, 2) + " cm²/m, " + Message(3),
        Label("Verformungen im Zustand I, II") + FixedPoint(fI, 7, 2) + " mm, " + FixedPoint(fII, 7, 2) + " mm",
    };
    std::string text;
    for (const std::string &line : lines)
        text += (text.empty() ? "" : "\n") + TrimRight(line);
    for (int k = 4; k <= 10; ++k)
        if (!blk::SUSIAUSTAUSCH.KURZTEXT(k).IsBlank())
            text += "\n" + blk::SUSIAUSTAUSCH.KURZTEXT(k).Trimmed();
    return TrimRight(text.substr(0, kMessageLength));
}

int KURZINFO() {
    const int root = blk::KESTMODUL.IHROOT;
    int result = ID_FINDFIRSTCHILD(root, "result");
    if (result <= 0)
        result = ID_ADDCHILDELEMENT(root, "result");
    ID_SETSTRING(result, "message", ShortSummaryText());
    return 0;
}

int EXPORTWERTE(int exports, int a, char letter, const std::array<float, 15> &values) {
    const auto trimmed = [](std::string s) {
        s = TrimRight(s);
        s.erase(0, std::min(s.find_first_not_of(' '), s.size()));
        return s;
    };
    const std::string action = a > 0 ? trimmed(blk::EINWIRKUNG.DESC(a).Str()) : std::string("extremal");
    // Rows 10 to 17 are marked ":" … "A", as positions taking these values read them.
    const std::string mark = a > 0 ? std::string(1, static_cast<char>('0' + a)) : std::string("extr");
    const std::string L(1, letter);
    const std::vector<std::string> folders = {"Auflager " + L, action};
    struct Row {
        const char *desc;
        std::string varName;
        const char *unit;
    };
    const Row rows[15] = {
        {"max Az", "max" + L + "z_" + mark, "kN"},       {"min Az", "min" + L + "z_" + mark, "kN"},
        {"Az (g)", "g" + L + "z_" + mark, "kN"},         {"Az (max-g)", "maxg" + L + "z_" + mark, "kN"},
        {"Az (min-g)", "ming" + L + "z_" + mark, "kN"},  {"max My", "maxM" + L + "y" + mark, "kNm"},
        {"min My", "minM" + L + "y" + mark, "kNm"},      {"My (g)", "gM" + L + "y" + mark, "kNm"},
        {"My (max-g)", "maxgM" + L + "y" + mark, "kNm"}, {"My (min-g)", "mingM" + L + "y" + mark, "kNm"},
        {"max Mx", "maxM" + L + "x" + mark, "kNm"},      {"min Mx", "minM" + L + "x" + mark, "kNm"},
        {"Mx (g)", "gM" + L + "x" + mark, "kNm"},        {"Mx (max-g)", "maxgM" + L + "x" + mark, "kNm"},
        {"Mx (min-g)", "mingM" + L + "x" + mark, "kNm"},
    };
    // Values are added in the last folder only, so the folders found once stay the ones each value would find.
    int folder = 0;
    if (!ExportFolder(exports, folders, folder))
        return 0;
    for (int k = 0; k < 15; ++k)
        ExportValueIn(folder, rows[k].desc, rows[k].varName, values.at(static_cast<size_t>(k)), rows[k].unit);
    return 0;
}

int LUDATRAV() {
    const auto &st = blk::STEUERUNG;
    const auto &sw = blk::SCHNITTWERTE;
    const int root = blk::KESTMODUL.IHROOT;
    if (const int old = ID_FINDFIRSTCHILD(root, "exports"); old > 0)
        ID_DELETEELEMENT(old);
    const int exports = ID_ADDCHILDELEMENT(root, "exports");
    int k = 0;
    for (int s = 1; s <= std::clamp(st.NFELD, 0, 20) + 1; ++s) {
        if (st.IAUFART(s) <= 0)
            continue;
        const char letter = static_cast<char>(64 + ++k);
        for (int a = 1; a <= 20; ++a) {
            const char type = blk::EINWIRKUNG.ART(a).View()[0];
            if (static_cast<unsigned char>(type) <= ' ')
                continue;
            if (a <= 17) {
                std::array<float, 15> v{};
                AUFLMAXMINPROEINW(s, a, 1, v[0], v[1]);
                AUFLMAXMINPROEINW(s, a, 2, v[5], v[6]);
                AUFLMAXMINPROEINW(s, a, 3, v[10], v[11]);
                EXPORTWERTE(exports, a, letter, v);
            } else if (a == 19) {
                std::array<float, 15> v{};
                const Array2<float, 21, 20> *quantities[3] = {&sw.EINW_AUFZ, &sw.EINW_AUFM, &sw.TAUFEINW};
                for (int q = 0; q < 3; ++q) {
                    const auto &rows = *quantities[q];
                    const float mx = rows(s, 19), mn = rows(s, 20), g = rows(s, 18);
                    const size_t o = static_cast<size_t>(5 * q);
                    v[o] = mx;
                    v[o + 1] = mn;
                    v[o + 2] = g;
                    v[o + 3] = mx - g;
                    v[o + 4] = mn - g;
                }
                EXPORTWERTE(exports, 0, letter, v);
            }
        }
    }
    return 0;
}

} // namespace quarn
