/*
 * Designs the beam's longitudinal reinforcement for bending, span by span and point by point, and
 * hands the results on through the transfer records. For a point, the extreme moments and their
 * combinations give the design strengths, the design library gives steel for hogging, sagging or
 * both, and the larger of that and the assembly steel is kept. The same pass feeds the report
 * table, the failed checks, the export file, the listing and the span summary. The steel is
 * written back to the record the point was read from, so the records must exist beforehand and
 * later checks can read them afterwards.
 */
#include "quarn/design/BendingDesign.h"

#include "quarn/analysis/CombinationValues.h"
#include "quarn/analysis/Helpers.h"
#include "quarn/analysis/SectionValues.h"
#include "quarn/design/DesignCodes.h"
#include "quarn/design/DesignSeams.h"
#include "quarn/design/LibraryBinding.h"
#include "quarn/design/ReinforcementSummary.h"
#include "quarn/design/SupportMoments.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/FailedChecks.h"
#include "quarn/base/PrintedValues.h"
#include "quarn/input/Annotations.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/HostEnvironment.h"
#include "quarn/base/TransferFile.h"
#include "quarn/base/UserText.h"
#include "quarn/base/Utilities.h"
#include "platform/Format.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <cmath>
#include <cstdio>
#include <string>
#include <variant>
#include <vector>

namespace quarn {
namespace {

// Unit of the export file of the listed points.
constexpr int kExportUnit = 31;

constexpr int kHead = 301; // block 301: chapter head and table, 20 lines
constexpr int kSiaHead = 300;
constexpr int kEnHead = 298;

std::string Fmt(const char *format, double v) {
    return plat::Format(format, {v});
}

// One table row of a point: the template line and its values, kept until the point's rows are written.
class Row {
public:
    using Value = std::variant<long long, double, std::string>;

    // Filling a row drops its earlier footnote and printed values, so Set has to come before
    // Footnote and Printed.
    void Set(int id, std::vector<Value> values) {
        m_id = id;
        m_values = std::move(values);
        m_footnote.clear();
        m_printed.clear();
    }
    // A value of the row that the short summary may name.
    void Printed(PrintedQuantity quantity, float value) { m_printed.emplace_back(quantity, value); }
    void NotePrintedValues(const std::string &place) const {
        for (const auto &[quantity, value] : m_printed)
            NotePrinted(quantity, value, place);
    }
    void Clear() { m_id = 0; }
    bool Blank() const { return m_id == 0; }
    // The first value is the span text, except on the line of the other face's steel, which has no span field.
    void BlankSpan() {
        if (!m_values.empty() && m_id != 315)
            m_values.front() = std::string("  ");
    }
    void Footnote(std::string text) { m_footnote = std::move(text); }
    // The footnote is issued before its line. The text arguments are views into m_values, which
    // therefore must stay unchanged until writeLine returns.
    void Write() const {
        if (!m_footnote.empty())
            DesignFootnote(7, m_footnote);
        std::vector<plat::FormatArg> args;
        for (const Value &v : m_values) {
            if (const auto *i = std::get_if<long long>(&v))
                args.emplace_back(*i);
            else if (const auto *d = std::get_if<double>(&v))
                args.emplace_back(*d);
            else
                args.emplace_back(std::string_view(std::get<std::string>(v)));
        }
        if (DesignReportOn())
            Seams().writeLine(m_id, args, 1);
    }

private:
    // 0 marks a row that has not been filled; Blank tests for it.
    int m_id = 0;
    std::vector<Value> m_values;
    std::string m_footnote;
    std::vector<std::pair<PrintedQuantity, float>> m_printed;
};

// BEWE_IJ fills the values by reference, top before bottom; its remaining outputs are needed for
// the call only and are dropped.
RangeValues RangeFromInput(int span, int rank) {
    RangeValues r;
    int ranges = 0, angleIndex = 0;
    float zero1 = 0.0f, zero2 = 0.0f, angle = 0.0f;
    BEWE_IJ(span, rank, r.d2, r.d1, r.as2, r.as1, ranges, zero1, zero2, angleIndex, angle);
    return r;
}

// The nine places must be enough for the whole of querWerte, since the copy takes its full length;
// places beyond it stay 0.
float TotalDepth(const DesignPointRecord &rec) {
    std::array<float, 9> dims{};
    std::copy(std::begin(rec.querWerte), std::end(rec.querWerte), dims.begin());
    return DICKE_D(rec.querArt, dims);
}

// What both designs of a point have in common: the code number for the library and the limit of
// the relative compression zone depth, which stays 0 while the input does not switch the limit on.
struct Materials {
    int code = 3;
    float xdMax = 0.0f;
};

// The hogging and the sagging design both build their input here, so they differ only in the
// moment and the two strengths passed in.
BiegeCalcDaten BendingInput(const Materials &m, const DesignPointRecord &rec, float med, float fcd, float fyd) {
    return BendingRecord(rec, m.code, med, fcd, fyd, m.xdMax, blk::QUERMATE.EPSILON_C1U);
}

// Run state of the chapter: starts fresh with every run.
struct RunState {
    Array1<std::string, 3> statusText; // lines 316..318, 32 characters each
    bool saggingFailed = false, hoggingFailed = false;
    // Span of the last row written to the table, 0 before the first. The span number is shown only
    // where this changes.
    int lastListedSpan = 0;
};

void ChapterHead(const RunState &, int code) {
    const auto &st = blk::STEUERUNG;
    const auto &qm = blk::QUERMATE;
    // The heading names the code of the design: SIA 262, DIN EN 1992-1-1 or DIN 1045-1.
    if (code == 5 || blk::LASTSTEU.NORMVAR == 2) {
        // The code's own heading is a block of one line. Block 301 has to be loaded again after
        // it, because the lines from 302 on are taken from there.
        const int head = code == 5 ? kSiaHead : kEnHead;
        DesignLoadBlock(head, 1);
        DesignLine(head, {});
        DesignLoadBlock(kHead, 20);
    } else {
        DesignLine(301, {});
    }
    // The materials' names whole, wrapped in their cells.
    DesignLine(302, {WholeTextMark(qm.BETONNAME.View()), qm.FCK});
    DesignLine(303, {WholeTextMark(qm.STAHLNAME.View()), qm.FYK});
    DesignLine(304, {WholeTextMark(qm.STAHLNAME_S.View()), qm.FYK_S});
    DesignEndTable();

    const int count = blk::EXTREMWERTE.NBEWE;
    float printed = 0.0f;
    // Prints at most 20 ranges of given reinforcement. The running sum of the printed lengths
    // gives the remainder for the last one: on a beam of 10 m, ranges of 4, 3 and 5 m are printed
    // as 4, 3 and 3 m.
    for (int i = 1; i <= count && i <= 20; ++i) {
        const auto &b = blk::NACHWEISE.BEWE(i);
        float l = b.L;
        // The last range reaches to the end of the beam whatever its length; so does a range without length.
        if (i == count || l <= 0.001f)
            l = st.XAUFL(st.NFELD + 1) - printed;
        printed += l;
        DesignLine(i == 1 ? 305 : 306, {b.D2, b.D1, l});
    }
    if (count > 0)
        DesignEndTable();
}

void BendingTableHead() {
    const auto &st = blk::STEUERUNG;
    if (st.UMLDUKTIL < 1 && st.UMLNORMAL < 1 && st.BIEGEOPTA < 1 && st.BIEGEOPTB < 1) {
        DesignLine(307, {});
    } else {
        // The smallest factor over all supports is the largest reduction: factors 1.0, 0.85 and
        // 0.9 print 15 %. Starting from 1 keeps the percentage from going negative when every
        // factor is above 1.
        float m = 1.0f;
        for (int s = 1; s <= st.NFELD + 1; ++s)
            m = std::min(m, blk::SCHNITTWERTE.DELTAUML(s));
        DesignLine(308, {(1.0f - m) * 100.0f});
    }
    if (st.BIEGEOPTD == 1)
        DesignLine(319, {});
    DesignLine(309, {});
    DesignLine(310, {});
    DesignLine(311, {});
}

// Writes one tab-separated line: position, span, abscissa, concrete, three section values, depth,
// the two edge distances, flange position, shear and moment. The column order is the file's
// format, so a new value must not be put between the existing ones without changing its readers.
void ExportLine(int span, float x, const DesignPointRecord &rec, float mMax, float mMin) {
    std::string a, b, c, pos;
    float v1 = 0.0f, v2 = 0.0f, v3 = 0.0f;
    const float *q = rec.querWerte;
    // Kinds 3 to 5 have no flange values on this line.
    if (rec.querArt == 1) {
        v1 = 0.0f;
        v2 = q[0];
        v3 = q[1];
        pos = "keine";
    } else if (rec.querArt == 2) {
        // The wider of the two widths counts as the flange. With q[0] = 30 and q[2] = 80 the line
        // gets 80, 30, the total depth and "unten"; equal widths fall to the other branch and give
        // "oben".
        if (q[0] < q[2]) {
            v1 = q[2];
            v2 = q[0];
            v3 = rec.h;
            pos = "unten";
        } else {
            v1 = q[0];
            v2 = q[2];
            v3 = q[1];
            pos = "oben";
        }
    }
    // Shear and moment are the extremes of larger magnitude with their sign kept: 40 and -65 give
    // -65. On a tie the maximum is taken.
    const float v = std::fabs(rec.vMax) >= std::fabs(rec.vMin) ? rec.vMax : rec.vMin;
    const float m = std::fabs(mMax) >= std::fabs(mMin) ? mMax : mMin;
    const std::string tab = "\t";
    std::string line = Padded(blk::KESTMODUL.DATEI_F.Trimmed(), 20);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%5d", span);
    line += tab + buf;
    line += tab + Fmt("%6.2f", x);
    // The concrete's name whole, padded to its column of 20.
    const std::string concrete = blk::QUERMATE.BETONNAME.Trimmed();
    line += tab + Padded(concrete, std::max<int>(20, static_cast<int>(concrete.size())));
    for (float value : {v1, v2, v3, rec.h, rec.d2, rec.d1})
        line += tab + Fmt("%6.2f", value);
    line += tab + Padded(pos, 10);
    line += tab + Fmt("%10.2f", v);
    line += tab + Fmt("%10.2f", m);
    WriteUnitLine(kExportUnit, line);
}

} // namespace

// The function is returned by reference, so an assignment replaces the source for every later
// point until ResetRangeAtPoint restores the input's ranges.
std::function<RangeValues(int span, int point)> &RangeAtPoint() {
    static std::function<RangeValues(int, int)> f = RangeFromInput;
    return f;
}

void ResetRangeAtPoint() {
    RangeAtPoint() = RangeFromInput;
}

// Seven blanks keep the column's width in the table lines that carry this text.
std::string GEWAEHLT_AS(float, int) {
    // No input switches the bar choice on.
    return std::string(7, ' ');
}

// Runs the whole chapter and returns 0 even when points fail; failures are reported through
// NoteFailedCheck, the footnotes and the short texts. The calculation and the transfer records do
// not depend on the report switches, which govern only what is printed.
int TRAVMBEM() {
    const auto &st = blk::STEUERUNG;
    const auto &qm = blk::QUERMATE;
    auto &kurz = blk::SUSIAUSTAUSCH.KURZTEXT;

    Materials mat;
    mat.code = blk::LASTSTEU.NORMVAR == 3 ? 5 : 3;
    // Only the lowest bit switches the limit on, so other bits may be set beside it. A concrete
    // with FCK 50 still gets 0.45, one with 55 gets 0.35.
    if ((st.DRUCKZONENBEGRENZUNG & 1) != 0)
        mat.xdMax = qm.FCK <= 50.0f ? 0.45f : 0.35f;

    // The export file: a folder where it cannot be created costs the file, not the run.
    CloseUnit(kExportUnit, false);
    // The file takes the position's name with the extension "m". The unit is closed beforehand so
    // that a repeated run opens it anew.
    const std::string exportName = TrimRight(MKEST_GETPOSITIONNAMEWITHNEWEXTENSION("m"));
    const bool exporting = OpenUnit(kExportUnit, exportName, UnitAccess::Sequential);

    RunState run;
    for (int i = 1; i <= 3; ++i)
        run.statusText(i) = Padded(TrimRight(LoadModuleString(315 + i, 32)), 32);

    // The head with materials and ranges is also printed when only the shear report is wanted; the
    // bending table additionally needs PROTBIEGE.
    const bool chapter = DesignReportOn() && (st.PROTBIEGE != 0 || st.PROTSCHUB != 0);
    if (chapter) {
        DesignLoadBlock(kHead, 20);
        ANNOTATE_WRITE("BEWE", 1, 0);
        ANNOTATE_WRITE("TRAG", 0, 0);
        ChapterHead(run, mat.code);
        if (st.PROTBIEGE != 0)
            BendingTableHead();
    }
    const bool table = chapter && st.PROTBIEGE != 0;

    bool listingHead = false;
    for (int s = 1; s <= st.NFELD; ++s) {
        SpanBending spanValues;
        const int n = blk::SCHNITTWERTE.NPKT(s);
        for (int k = 1; k <= n; ++k) {
            // k is the point's rank along the span and p its own number. Moments, flags and
            // abscissa go by p, while the given ranges and the transfer records go by k; mixing
            // them up would attach steel to the wrong place.
            const int p = qm.IPERM(s, k);
            float mMax = 0.0f, mMin = 0.0f;
            int combMax = 0, combMin = 0;
            MBEMESS(s, p, mMax, mMin, combMax, combMin);

            // The largest and the smallest moment may come from different combinations with
            // different partial factors, so each gets its own pair of strengths: fcd and fyd for
            // mMax, fcd2 and fyd2 for mMin.
            float gc = 0.0f, gs = 0.0f, gc2 = 0.0f, gs2 = 0.0f;
            ERMITTLE_GAMMA(combMax, 1, gc, gs);
            ERMITTLE_GAMMA(combMin, 1, gc2, gs2);
            float fcd = 0.0f, fcd2 = 0.0f;
            BEME_FCD(mat.code, qm.FCK, gc, 0, fcd);
            BEME_FCD(mat.code, qm.FCK, gc2, 0, fcd2);
            const float fyd = qm.FYK / gs, fyd2 = qm.FYK / gs2;

            const FixedText<10> flags = blk::EXTREMWERTE.PKTART(s, p);
            float x = blk::SCHNITTWERTE.XPKT(s, p);
            RangeValues range = RangeAtPoint()(s, k);
            // Records are numbered from 1 through all spans: if a span starts at record 12, its
            // third point is record 14.
            const int record = st.IPKT1(s) + k - 1;
            DesignPointRecord rec = ReadTransferRecord(record);
            const float h = TotalDepth(rec);
            // Effective depths from the record's edge distances, top and bottom. They stand only
            // for a face that gets no design of its own; a design replaces them with the depth it
            // used.
            float dO = h - rec.d2, dU = h - rec.d1;

            // The record still holds what was there before, so the results are cleared first; a
            // face without a design then keeps 0 and no old lever arm or steel.
            rec.zetaUnten = rec.zetaOben = 0.0f;
            rec.mEdMax = 0.0f;
            rec.asOben = rec.asUnten = 0.0f;
            // A negative assembly reinforcement is per mille of the gross area.
            if (range.as2 < 0.0f)
                range.as2 = std::fabs(range.as2) * rec.ac * 0.001f;
            if (range.as1 < 0.0f)
                range.as1 = std::fabs(range.as1) * rec.ac * 0.001f;
            rec.asMontOben = range.as2;
            rec.asMontUnten = range.as1;

            // Case 1 needs both designs, case 2 hogging only, case 3 sagging only. The later tests
            // override the earlier ones, so the order matters: -80 and 0 first match case 1 and
            // end as case 2, while two zero moments pass through all and end as case 3, which
            // still gives the point a row.
            int pointCase = 0;
            if ((mMin <= 0.0f && 0.0f <= mMax) || (mMin >= 0.0f && 0.0f >= mMax))
                pointCase = 1;
            if (mMin <= 0.0f && mMax <= 0.0f)
                pointCase = 2;
            if (mMin >= 0.0f && mMax >= 0.0f)
                pointCase = 3;
            // Steel areas by face and design: o top and u bottom, h hogging and s sagging. A
            // design that is not run leaves its areas and its status at 0, so it neither adds
            // steel nor counts as failed.
            float aoh = 0.0f, auh = 0.0f, aos = 0.0f, aus = 0.0f;
            int sh = 0, ss = 0;
            float ecH = 0.0f, esH = 0.0f, ecS = 0.0f, esS = 0.0f;

            // Hogging design with the factors of the smaller moment's combination.
            if (pointCase == 1 || pointCase == 2) {
                BiegeCalcErgebnis out{};
                BEMEMBEMX(BendingInput(mat, rec, mMin, fcd2, fyd2), out);
                // Under hogging the top steel is in tension and the bottom steel is the
                // compression steel, so strains are taken from the bottom concrete and the top
                // steel. The sagging design below mirrors this.
                aoh = out.As_o;
                auh = out.As_u;
                sh = BendingStatus(out.status);
                ecH = out.eps_c_u;
                esH = out.eps_s_o;
                dO = out.d;
                rec.zetaOben = out.zeta;
            }
            // Sagging design with the factors of the larger moment's combination.
            if (pointCase == 1 || pointCase == 3) {
                BiegeCalcErgebnis out{};
                BEMEMBEMX(BendingInput(mat, rec, mMax, fcd, fyd), out);
                aus = out.As_u;
                aos = out.As_o;
                ss = BendingStatus(out.status);
                ecS = out.eps_c_o;
                esS = out.eps_s_u;
                dU = out.d;
                rec.zetaUnten = out.zeta;
            }

            std::string markTop = " ", markBottom = " ";
            // From here on x is the abscissa as shown, used alike for the table, the places of
            // failed checks, the export and the listing, so that they agree with each other.
            x = ShownAbscissa(flags.View(), x, SpanLength(s));
            const std::string xText = Fmt("%6.3f", x);
            char spanBuf[16];
            std::snprintf(spanBuf, sizeof spanBuf, "%2d", s);
            const std::string spanText = spanBuf;

            // Every point whose design the library refused is a failed check of its own place, said with its
            // values: the steel of both faces against the largest the section may hold, or the moment that found
            // no design.
            const auto failure = [&](int status, float m, float bottomSteel, float topSteel) {
                const std::string kind = "Biegebemessung: " + TrimRight(run.statusText(std::min(status, 3))) +
                                         FollowedCode(PositionCode().name);
                std::string detail = plat::Format("MEd = %.2f kNm, h = %.1f cm", {m, h});
                if (status == 3) {
                    // The library's limit for both faces together: DIN 1045-1, 13.1.1 (4); EN 1992-1-1 NA(DE),
                    // 9.2.1.1 (3).
                    const float asMax = 0.08f * rec.ac;
                    detail = plat::Format("MEd = %.2f kNm, As = %.2f + %.2f = %.2f cm² > As,max = 0.08·Ac = %.2f cm²",
                                          {m, bottomSteel, topSteel, bottomSteel + topSteel, asMax});
                }
                NoteFailedCheck(kind, SpanPlace(s, x), detail);
                return Padded(FailedCheckFootnote(kind, detail), 512);
            };
            std::string footnoteSagging, footnoteHogging;
            if (ss > 0)
                footnoteSagging = failure(ss, mMax, aus, aos);
            if (sh > 0)
                footnoteHogging = failure(sh, mMin, auh, aoh);
            // The short texts keep only the first failure of the run, sagging in place 1 and
            // hogging in place 2; later failures are still noted with their own places.
            if (ss > 0 && !run.saggingFailed) {
                kurz(1) = run.statusText(ss);
                run.saggingFailed = true;
            }
            if (sh > 0 && !run.hoggingFailed) {
                kurz(2) = run.statusText(sh);
                run.hoggingFailed = true;
            }

            Row rowA, rowB;
            float top = 0.0f, bottom = 0.0f;
            // Fills a main row for one face; sideNo 1 is the bottom with the sagging footnote, 2
            // the top with the hogging one. A refused design shows "siehe" instead of strains and
            // steel, and its steel is kept from the summary, but its moment is noted in either
            // case.
            auto bendingRow = [&](Row &row, const std::string &sp, const std::string &xt, float m, int comb, float d,
                                  float ec, float es, float as, const char *side, const std::string &mark, int status,
                                  int sideNo) {
                if (status >= 1) {
                    row.Set(311, {sp, xt, double(m), (long long)comb, double(h), double(d), std::string("siehe  ")});
                    row.Footnote(sideNo == 1 ? footnoteSagging : footnoteHogging);
                } else {
                    row.Set(312, {sp, xt, double(m), (long long)comb, double(h), double(d), double(ec), double(es),
                                  double(as), std::string(side), mark, GEWAEHLT_AS(as, sideNo)});
                    row.Printed(sideNo == 1 ? PrintedQuantity::SteelBottom : PrintedQuantity::SteelTop, as);
                }
                row.Printed(sideNo == 1 ? PrintedQuantity::MomentMax : PrintedQuantity::MomentMin, m);
            };
            if (pointCase == 1) {
                // Each face must serve both designs and the assembly steel at once, so the largest
                // of the three governs: 6.4 from hogging, 1.2 from sagging and 3.1 given make 6.4
                // cm² at the top.
                top = std::max(std::max(aos, aoh), range.as2);
                bottom = std::max(std::max(aus, auh), range.as1);
                // The mark shows that compression steel of the opposite design exceeds the tension
                // steel of the face's own: 5.0 against 2.0 cm² is marked. Assembly steel plays no
                // part in this, even where it is the larger.
                if (aos > 0.0001f && aoh < aos)
                    markTop = "'";
                if (auh > 0.0001f && aus < auh)
                    markBottom = "'";
                bendingRow(rowA, spanText, xText, mMin, combMin, dO, ecH, esH, top, "o", markTop, sh, 2);
                bendingRow(rowB, spanText, "      ", mMax, combMax, dU, ecS, esS, bottom, "u", markBottom, ss, 1);
            } else if (pointCase == 2) {
                // Without a sagging moment the maximum is set to 0, and this is what the record,
                // the export and the listing get: -12 and -80 become 0 and -80.
                mMax = 0.0f;
                if (auh > 0.0001f)
                    markBottom = "'";
                top = std::max(aoh, range.as2);
                bottom = std::max(auh, range.as1);
                bendingRow(rowA, spanText, xText, mMin, combMin, dO, ecH, esH, top, "o", markTop, sh, 2);
                // The other face gets a line of its own only if it has steel, be it compression
                // steel or assembly steel; otherwise the second row carries no values.
                if (bottom > 0.0f) {
                    rowB.Set(315, {double(bottom), std::string("u"), markBottom, GEWAEHLT_AS(bottom, 1)});
                    // Steel of a design the library refused is no result the summary may name.
                    if (sh == 0)
                        rowB.Printed(PrintedQuantity::SteelBottom, bottom);
                } else
                    rowB.Set(314, {spanText, std::string("      ")});
            } else {
                // The mirror of case 2: the minimum is set to 0, and the top face is now the
                // secondary one.
                mMin = 0.0f;
                if (aos > 0.0001f)
                    markTop = "'";
                top = std::max(aos, range.as2);
                bottom = std::max(aus, range.as1);
                if (top > 0.0f) {
                    rowB.Set(315, {double(top), std::string("o"), markTop, GEWAEHLT_AS(top, 2)});
                    if (ss == 0)
                        rowB.Printed(PrintedQuantity::SteelTop, top);
                } else
                    rowB.Set(314, {spanText, xText});
                bendingRow(rowA, spanText, xText, mMax, combMax, dU, ecS, esS, bottom, "u", markBottom, ss, 1);
            }

            rec.asOben = std::fabs(top);
            rec.asUnten = std::fabs(bottom);
            // Both faces together hold at most 0.08·Ac (DIN 1045-1, 13.1.1 (4); EN 1992-1-1 NA(DE), 9.2.1.1 (3)).
            // The library checks the steel of its design; the assembly steel of the input can take the point's
            // steel beyond it.
            const float asMax = 0.08f * rec.ac;
            // Tested only when no design was refused, so one point is not reported twice and the
            // footnote set below cannot displace that of a refusal. With Ac = 1000 cm² the limit
            // is 80 cm²; 50 and 35 cm² together exceed it.
            const bool overMax = ss == 0 && sh == 0 && rec.ac > 0.0f && rec.asOben + rec.asUnten > asMax;
            if (overMax) {
                const std::string kind = "Höchstbewehrung überschritten" + FollowedCode(PositionCode().name);
                const std::string detail =
                    plat::Format("As mit Montagebewehrung = %.2f + %.2f = %.2f cm² > As,max = 0.08·Ac = %.2f cm²",
                                 {rec.asUnten, rec.asOben, rec.asUnten + rec.asOben, asMax});
                NoteFailedCheck(kind, SpanPlace(s, x), detail);
                rowA.Footnote(Padded(FailedCheckFootnote(kind, detail), 512));
            }
            // The ten flag characters are copied without a terminating zero, so kenn must be read
            // by its length.
            std::copy_n(flags.chars.data(), 10, rec.kenn);
            rec.mEdMax = mMax;
            rec.mEdMin = mMin;
            // The span's governing sagging point: the strict comparison keeps the first of equal
            // moments. The steel kept is that of the sagging design alone, without compression
            // steel of the hogging design or assembly steel, and row is the rank, not the point's
            // own number.
            if (mMax > spanValues.mf) {
                spanValues.mf = mMax;
                spanValues.af = aus;
                spanValues.row = k;
            }
            // The end-support fixity is a persistent design (DIN 1045-1, 13.2.1 (1)): the persistent partial factors,
            // whatever combination governs this point.
            BEME_FCD(mat.code, qm.FCK, qm.GAMMA_CG, 0, spanValues.fcd);
            // A partial factor of 0 would divide by zero; the characteristic strength is used
            // instead.
            spanValues.fyd = qm.GAMMA_SG > 0.0f ? qm.FYK / qm.GAMMA_SG : qm.FYK;
            // The whole record goes back to where it was read, so fields not touched here keep
            // their values. The crack check takes its steel areas from it.
            WriteTransferRecord(record, rec);

            // A point whose design the library refused has its row, so that the refusal stands where it is said.
            const bool listed = flags(2) == '1' || ss > 0 || sh > 0 || overMax;
            // The summary names the row's values whether or not the report is written.
            if (st.PROTBIEGE != 0 && listed) {
                rowA.NotePrintedValues(SpanPlace(s, x));
                if (!rowB.Blank())
                    rowB.NotePrintedValues(SpanPlace(s, x));
            }
            if (table && listed) {
                if (run.lastListedSpan == s)
                    rowA.BlankSpan();
                rowB.BlankSpan();
                rowA.Write();
                if (!rowB.Blank())
                    rowB.Write();
                run.lastListedSpan = s;
            }
            // The export follows the flags only and takes points with the third flag too, so its
            // points can differ from those of the table.
            if (exporting && (flags(2) == '1' || flags(3) == '1'))
                ExportLine(s, x, rec, mMax, mMin);

            if (UnitKeepsLines(st.IULIST)) {
                // The heading waits for the first line, so a unit that keeps no lines gets
                // neither.
                if (!listingHead) {
                    WriteUnitLine(st.IULIST, " Biegebemessung: Feld, x, mMin, mMax, Querschnitt 1..4, dO, dU, h");
                    WriteUnitLine(st.IULIST, " ----------------------------------------------------------------");
                    listingHead = true;
                }
                char line[256];
                std::snprintf(line, sizeof line, "%3d %8.3f %10.2f %10.2f %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f", s,
                              x, mMin, mMax, rec.querWerte[0], rec.querWerte[1], rec.querWerte[2], rec.querWerte[3], dO,
                              dU, h);
                WriteUnitLine(st.IULIST, line);
            }
        }
        // Has to follow the loop over the points, since the governing moment and its steel are
        // known only after the span's last point.
        if (st.PROTERFAS != 0)
            SummariseSpan(s, spanValues);
    }
    if (table)
        DesignEndTable();
    if (exporting)
        CloseUnit(kExportUnit, false);
    // Runs once all spans are through and ahead of the reinforcement table, whether or not that
    // table is printed.
    BEREINIGEASLAGERMITTE();
    if (st.PROTERFAS > 0)
        ReinforcementTable();
    return 0;
}

} // namespace quarn
