/*
 * Condenses a finished run into two parts of the document: a short text under "result" and the
 * support reactions under "exports". KURZINFO stores the text that ShortSummaryText builds from
 * the extremes, the short messages and the failed checks. LUDATRAV walks through supports and
 * actions, gathers 15 values for each pair and lets EXPORTWERTE write them under fixed names. The
 * extremes come first from the values the tables printed, so the tables must have been written
 * before the summary is asked for.
 */
#include "quarn/report/RunResults.h"

#include "platform/Format.h"

#include "quarn/analysis/Extremes.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/DocumentWrappers.h"
#include "quarn/base/ExportValues.h"
#include "quarn/base/FailedChecks.h"
#include "quarn/base/Localisation.h"
#include "quarn/base/PrintedValues.h"
#include "quarn/base/TransferFile.h"
#include "quarn/base/Utilities.h"
#include "quarn/report/InputChapters.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace quarn {

namespace {

constexpr int kMessageLength = 2048;

// One extreme of the summary and the place of the row that prints it (empty: none).
struct Extreme {
    float value = 0.0f;
    std::string place;
    bool found = false;
    // The first value is taken whatever better says, so the initial 0 never competes: of -5 and -3
    // the maximum is -3, not 0. On a tie the earlier place stays.
    void Take(float v, bool better, std::string_view where) {
        if (!found || better) {
            value = v;
            place = std::string(where);
            found = true;
        }
    }
};

struct SummaryValues {
    Extreme mMax, mMin, vMax, vMin, asBottom, asTop, asw;
};

// Extremes of the values the tables print, each with its row's place. A quantity whose table is switched off takes
// the extreme of the design-point records and names no place.
SummaryValues ReadExtremes() {
    SummaryValues v;
    // Scans all printed values for one quantity. Shear is scanned twice, once for its largest and
    // once for its smallest value.
    auto extremeOf = [](Extreme &e, PrintedQuantity q, bool largest) {
        for (const PrintedValue &p : PrintedValues())
            if (p.quantity == q)
                e.Take(p.value, largest ? p.value > e.value : p.value < e.value, p.place);
    };
    extremeOf(v.mMax, PrintedQuantity::MomentMax, true);
    extremeOf(v.mMin, PrintedQuantity::MomentMin, false);
    extremeOf(v.vMax, PrintedQuantity::Shear, true);
    extremeOf(v.vMin, PrintedQuantity::Shear, false);
    extremeOf(v.asBottom, PrintedQuantity::SteelBottom, true);
    extremeOf(v.asTop, PrintedQuantity::SteelTop, true);
    extremeOf(v.asw, PrintedQuantity::ShearSteel, true);

    const auto &st = blk::STEUERUNG;
    SummaryValues records;
    // The records are always read, since it is open here which quantities the tables left out. The
    // limits 20 and 50 bound spans and points even if the counts are larger.
    for (int f = 1; f <= std::clamp(st.NFELD, 0, 20); ++f)
        for (int p = 1; p <= std::clamp<int>(blk::SCHNITTWERTE.NPKT(f), 0, 50); ++p) {
            const DesignPointRecord r = ReadTransferRecord(st.IPKT1(f) + p - 1);
            records.mMax.Take(r.mEdMax, r.mEdMax > records.mMax.value, {});
            records.mMin.Take(r.mEdMin, r.mEdMin < records.mMin.value, {});
            records.vMax.Take(r.vMax, r.vMax > records.vMax.value, {});
            records.vMin.Take(r.vMin, r.vMin < records.vMin.value, {});
            // Each side counts with the larger of its two steel values in the record, point by
            // point, before the extreme is formed.
            const float bottom = std::max(r.asUnten, r.asResUnten), top = std::max(r.asOben, r.asResOben);
            records.asBottom.Take(bottom, bottom > records.asBottom.value, {});
            records.asTop.Take(top, top > records.asTop.value, {});
            records.asw.Take(r.asw, r.asw > records.asw.value, {});
        }
    // Quantities are replaced one by one, so printed and record values can stand side by side in
    // one summary. With neither, the value stays 0 and prints as 0.00.
    for (auto [printed, record] :
         {std::pair{&v.mMax, &records.mMax}, std::pair{&v.mMin, &records.mMin}, std::pair{&v.vMax, &records.vMax},
          std::pair{&v.vMin, &records.vMin}, std::pair{&v.asBottom, &records.asBottom},
          std::pair{&v.asTop, &records.asTop}, std::pair{&v.asw, &records.asw}})
        if (!printed->found)
            *printed = {record->value, std::string(), record->found};
    return v;
}

// " (Feld 2, x = 3.40 m)" or " (Stütze B)" of an extreme that a row prints; nothing for a value that prints as 0.
std::string Where(const Extreme &e) {
    // The limit matches the two decimals of the summary: 0.004 prints as 0.00 and gets no place.
    return !e.place.empty() && std::fabs(e.value) >= 0.005f ? " (" + e.place + ")" : std::string();
}

std::string Label(std::string_view key) {
    // Padded and cut to exactly 32 characters, so the numbers behind the labels start in the same
    // column in any language.
    return Padded(SD_LOCTRANLATEINPUT("statik_i_brix", key, 48), 32).substr(0, 32);
}

std::string Message(int k) {
    // Messages 1 to 3 are appended to the steel lines. Blanks left at the end go when the line is
    // trimmed.
    return std::string(blk::SUSIAUSTAUSCH.KURZTEXT(k).View().substr(0, 48));
}

} // namespace

std::string ShortSummaryText() {
    const SummaryValues v = ReadExtremes();
    // Changes only the wording of the two bending steel labels; the values are the same either
    // way.
    const bool chosen = blk::STEUERUNG.CALCBEWEHRUNG == 1;
    const auto &nw = blk::NACHWEISE;
    // The shear of larger magnitude is shown without its sign but with its own place: 80 and -95
    // give 95.00 at the place of -95. Equal magnitudes take the maximum.
    const Extreme &v1 = std::fabs(v.vMin.value) > std::fabs(v.vMax.value) ? v.vMin : v.vMax;
    // A span number of 0 or less means there is none to name, so nothing is appended.
    const auto spanOf = [](int span) { return span > 0 ? plat::Format(" (Feld %d)", {span}) : std::string(); };
    const std::vector<std::string> lines = {
        Label("max Bemessungsmoment") + FixedPoint(v.mMax.value, 10, 2) + " kNm" + Where(v.mMax),
        Label("min Bemessungsmoment") + FixedPoint(v.mMin.value, 10, 2) + " kNm" + Where(v.mMin),
        Label("max Bemessungsquerkraft") + FixedPoint(std::fabs(v1.value), 10, 2) + " kN" + Where(v1),
        Label(chosen ? "gew. max Biegebewehrung unten" : "erf. max Biegebewehrung unten") +
            FixedPoint(v.asBottom.value, 10, 2) + " cm²" + Where(v.asBottom) + ", " + Message(1),
        Label(chosen ? "gew. max Biegebewehrung oben" : "erf. max Biegebewehrung oben") +
            FixedPoint(v.asTop.value, 10, 2) + " cm²" + Where(v.asTop) + ", " + Message(2),
        Label("erf. Schubbewehrung") + FixedPoint(v.asw.value, 10, 2) + " cm²/m" + Where(v.asw) + ", " + Message(3),
        Label("Verformungen im Zustand I, II") + FixedPoint(nw.FMAXZUSTANDI, 7, 2) + " mm" + spanOf(nw.FMAXFELDI) +
            ", " + FixedPoint(nw.FMAXZUSTANDII, 7, 2) + " mm" + spanOf(nw.FMAXFELDII),
    };
    std::string text;
    for (const std::string &line : lines)
        text += (text.empty() ? "" : "\n") + TrimRight(line);
    // Messages 4 to 10 get a line each, and blank ones leave no empty line.
    for (int k = 4; k <= 10; ++k)
        if (!blk::SUSIAUSTAUSCH.KURZTEXT(k).IsBlank())
            text += "\n" + blk::SUSIAUSTAUSCH.KURZTEXT(k).Trimmed();
    for (const FailedCheck &c : FailedChecks())
        text += "\n" + FailedCheckLine(c);
    // The text is cut at the end, so if it is too long the failed checks, which come last, are the
    // first to go.
    return TrimRight(text.substr(0, kMessageLength));
}

int KURZINFO() {
    const int root = blk::KESTMODUL.IHROOT;
    // The element is reused and not replaced, because the curves and reactions of the plots are
    // stored under the same one.
    int result = ID_FINDFIRSTCHILD(root, "result");
    if (result <= 0)
        result = ID_ADDCHILDELEMENT(root, "result");
    ID_SETSTRING(result, "message", ShortSummaryText());
    return 0;
}

// The 15 values are three groups of five, for Az, My and Mx, each as max, min, g, max-g, min-g. An
// action number of 0 stands for the extremes.
int EXPORTWERTE(int exports, int a, char letter, const std::array<float, 15> &values) {
    const auto trimmed = [](std::string s) {
        s = TrimRight(s);
        // For a text of blanks nothing is left after the right trim; the search then finds no
        // character and min limits the erase to 0.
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
    // The order must match that of values, since both are read with the same index. For letter B
    // and action 3 the first name is "maxBz_3" and the sixth "maxMBy3".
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

// Builds "exports" anew on each call, so values of supports or actions that no longer exist do not
// remain.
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
        // Only carrying supports use up a letter: with support flags 0, 1, 1 the second node is A
        // and the third is B.
        const char letter = static_cast<char>(64 + ++k);
        for (int a = 1; a <= 20; ++a) {
            const char type = blk::EINWIRKUNG.ART(a).View()[0];
            if (static_cast<unsigned char>(type) <= ' ')
                continue;
            if (a <= 17) {
                // Only max and min of each quantity are determined for a single action; the g
                // value and the two differences are exported as 0.
                std::array<float, 15> v{};
                AUFLMAXMINPROEINW(s, a, 1, v[0], v[1]);
                AUFLMAXMINPROEINW(s, a, 2, v[5], v[6]);
                AUFLMAXMINPROEINW(s, a, 3, v[10], v[11]);
                EXPORTWERTE(exports, a, letter, v);
            } else if (a == 19) {
                // Row 19 stands for the extremes and draws on rows 18 and 20 as well, which is why
                // those two export nothing of their own.
                std::array<float, 15> v{};
                const Array2<float, 21, 20> *quantities[3] = {&sw.EINW_AUFZ, &sw.EINW_AUFM, &sw.TAUFEINW};
                for (int q = 0; q < 3; ++q) {
                    const auto &rows = *quantities[q];
                    const float mx = rows(s, 19), mn = rows(s, 20), g = rows(s, 18);
                    // The groups start at 0, 5 and 10. With max 120, min 70 and g 90 a group reads
                    // 120, 70, 90, 30, -20.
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
