#include "quarn/report/ForceChapters.h"

#include "quarn/analysis/CombinationValues.h"
#include "quarn/analysis/Extremes.h"
#include "quarn/analysis/Helpers.h"
#include "quarn/analysis/SectionValues.h"
#include "quarn/base/FailedChecks.h"
#include "quarn/base/PrintedValues.h"
#include "quarn/base/Blocks.h"
#include "quarn/report/InputChapters.h"
#include "quarn/base/LineWriter.h"
#include "quarn/base/ReportWriter.h"
#include "quarn/base/TemplateReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <vector>

namespace quarn {

namespace {

constexpr int kColumns = 7;
constexpr int kListLength = 30;

// The values of one template line; texts are kept here, since a format argument only refers to its text.
class Args {
public:
    Args() = default;
    Args(std::initializer_list<plat::FormatArg> values) : m_args(values) {}
    explicit Args(const std::string &text) { emplace_back(text); }
    void emplace_back(const std::string &text) {
        m_texts.push_back(text);
        m_args.emplace_back(m_texts.back());
    }
    void emplace_back(float value) { m_args.emplace_back(value); }
    void emplace_back(int value) { m_args.emplace_back(value); }
    void erase_first() { m_args.erase(m_args.begin()); }
    std::span<const plat::FormatArg> span() const { return m_args; }

private:
    std::deque<std::string> m_texts;
    std::vector<plat::FormatArg> m_args;
};

void ForceLine(int k, const Args &values) {
    FormatTemplateLine(k, values.span());
    WRILIN74(1);
}

void ForceLine(int k) {
    ForceLine(k, Args{});
}

int Spans() {
    return std::clamp(blk::STEUERUNG.NFELD, 0, 20);
}

bool HasSupport(int node) {
    return node >= 1 && node <= 21 && blk::STEUERUNG.IAUFART(node) > 0;
}

// The nodes that carry a support, in order, then filler entries (0: no node, every value 0).
std::array<int, kListLength + 1> SupportList() {
    std::array<int, kListLength + 1> list{};
    const int nodes = Spans() + 1;
    int count = 0;
    for (int i = 1; i <= nodes; ++i)
        if (HasSupport(i))
            list.at(static_cast<size_t>(++count)) = i;
    return list;
}

int ListNode(const std::array<int, kListLength + 1> &list, int entry) {
    return entry >= 1 && entry <= kListLength ? list.at(static_cast<size_t>(entry)) : 0;
}

// Supports shown by the reaction tables: the nodes with a vertical support, wherever along the beam.
int SupportCount() {
    const auto list = SupportList();
    return static_cast<int>(std::count_if(list.begin() + 1, list.end(), [](int node) { return node > 0; }));
}

// Spans between listed supports (a single cantilever counts as one).
int InnerSpans() {
    const int n = Spans();
    if (n == 1 && KRAGARM(1))
        return 1;
    return SupportCount() - 1;
}

char RowLetter(int r) {
    const char c = blk::EINWIRKUNG.ART(r).View()[0];
    return static_cast<unsigned char>(c) > ' ' ? c : '\0';
}

// The six-character name of action row r.
std::string RowName(int r) {
    char buffer[16];
    switch (RowLetter(r)) {
    case 'G':
    case 'Q':
    case 'A':
        std::snprintf(buffer, sizeof buffer, "%2d %c  ", r, RowLetter(r));
        return buffer;
    case '0':
        return " g    ";
    case '1':
        return " max  ";
    case '2':
        return " min  ";
    default:
        return "      ";
    }
}

// The name of action row r in a field of the given width that the template follows with "links", "oben", …: the
// name, then a tab at the field's end, so that the words after it stand in line whatever the name's letters.
std::string TabbedRowName(int r, size_t width) {
    std::string name = RowName(r).substr(0, width - 1);
    name.resize(width - 1, ' ');
    return name + '\t';
}

float NodeValue(const Array2<float, 21, 20> &values, int node, int r) {
    return node >= 1 && node <= Spans() + 1 ? values(node, r) : 0.0f;
}

// A moment of a listed support, blank for a filler entry: no support stands there.
std::string MomentCell(int node, float value) {
    return node > 0 ? FixedPoint(value, 9, 2) : std::string(9, ' ');
}

// Column heads ("MsA", "MA", …) of list entries first..first+6, blank for fillers.
Args MomentHeads(const std::array<int, kListLength + 1> &list, int first, const std::string &quantity) {
    Args heads;
    for (int c = 0; c < kColumns; ++c) {
        const int node = ListNode(list, first + c);
        heads.emplace_back(node > 0 ? quantity + std::string(1, AUFLNAME(node)) : std::string());
    }
    return heads;
}

// Support moments of list entries first..first+6 for every action row.
void SupportMomentRows(const std::array<int, kListLength + 1> &list, int first, bool twoRows) {
    const auto &sw = blk::SCHNITTWERTE;
    for (int r = 1; r <= 20; ++r) {
        if (!RowLetter(r))
            continue;
        Args left(TabbedRowName(r, 6)), right(TabbedRowName(r, 6)), single(RowName(r));
        for (int c = 0; c < kColumns; ++c) {
            const int node = ListNode(list, first + c);
            left.emplace_back(MomentCell(node, NodeValue(sw.EINW_MBL, node, r)));
            right.emplace_back(MomentCell(node, NodeValue(sw.EINW_MBR, node, r)));
            single.emplace_back(
                MomentCell(node, c == 0 ? NodeValue(sw.EINW_MBR, node, r) : NodeValue(sw.EINW_MBL, node, r)));
        }
        if (twoRows) {
            ForceLine(6, left);
            ForceLine(7, right);
        } else {
            ForceLine(5, single);
        }
    }
}

// Restraint moments of list entries first..first+6, split by the column shares where columns restrain the node.
void RestraintRows(const std::array<int, kListLength + 1> &list, int first, bool twoRows) {
    const auto &st = blk::STEUERUNG;
    const auto &in = blk::EINGABE;
    for (int r = 1; r <= 20; ++r) {
        if (!RowLetter(r))
            continue;
        Args top(TabbedRowName(r, 5)), bottom(TabbedRowName(r, 5));
        for (int c = 0; c < kColumns; ++c) {
            const int s = ListNode(list, first + c);
            const float m = NodeValue(blk::SCHNITTWERTE.EINW_AUFM, s, r);
            const bool columns = s >= 1 && s <= 21 && s <= in.NAUFL && in.AUFL(s).CMYART == 4;
            top.emplace_back(MomentCell(s, columns ? st.FAKOBEN(s) * m : m));
            bottom.emplace_back(MomentCell(s, columns ? st.FAKUNTEN(s) * m : 0.0f));
        }
        ForceLine(5, top);
        if (twoRows)
            ForceLine(6, bottom);
    }
}

std::string Cell(float value) {
    return FixedPoint(value, 8, 2);
}

// The support letters of list entries first..first+6 (blank for fillers).
Args Letters(const std::array<int, kListLength + 1> &list, int first) {
    Args letters;
    for (int c = 0; c < kColumns; ++c) {
        const int node = ListNode(list, first + c);
        letters.emplace_back(std::string(1, node > 0 ? AUFLNAME(node) : ' '));
    }
    return letters;
}

// Cells of one table row: quantity of list entries first..first+6, blank beyond the m-th support.
template <typename F> Args ValueCells(const std::string &name, int first, int m, const F &value) {
    Args cells(name);
    for (int c = 0; c < kColumns; ++c)
        cells.emplace_back(first + c <= m ? value(first + c) : std::string(8, ' '));
    return cells;
}

std::string Named(const char *format, int r) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, format, r);
    return buffer;
}

void ReactionBlock(const std::array<int, kListLength + 1> &list, int first, int m, const Args &letters) {
    const auto &st = blk::STEUERUNG;
    ForceLine(3, letters);
    const int r0 = st.PROTAUFLEINW != 0 ? 1 : 18;
    const auto extreme = [&](int r, bool max) {
        return [&, r, max](int entry) {
            float mx = 0.0f, mn = 0.0f;
            AUFLMAXMINPROEINW(ListNode(list, entry), r, 1, mx, mn);
            return Cell(max ? mx : mn);
        };
    };
    for (int r = r0; r <= 21; ++r) {
        if (r >= 18 && r <= 20 && st.PROTAUFLEXTR == 0)
            continue;
        if (r == 21 && st.PROTAUFLDESIGN == 0)
            continue;
        if (r <= 20 && !RowLetter(r))
            continue;
        const char letter = r <= 20 ? RowLetter(r) : 'D';
        std::string name, second;
        switch (letter) {
        case 'G':
            name = Named("%2d G  ", r);
            break;
        case 'Q':
        case 'A':
            // Every block names the maxima as such: its second row holds the minima.
            name = Named(letter == 'Q' ? "%2d Q\tmax" : "%2d A\tmax", r);
            second = Named(letter == 'Q' ? "%2d Q\tmin" : "%2d A\tmin", r);
            break;
        case '1':
            name = " max (charakt) ";
            break;
        case '2':
            name = " min (charakt) ";
            break;
        case '0':
            name = " g    ";
            break;
        default:
            name = "max (design)";
            second = "min (design)";
            break;
        }
        ForceLine(5, ValueCells(name, first, m, extreme(r, true)));
        if (!second.empty())
            ForceLine(5, ValueCells(second, first, m, extreme(r, false)));
    }
    // The pressure row has no name field.
    Args pressures = ValueCells("", first, m, [&](int entry) { return PressureText(ListNode(list, entry)); });
    pressures.erase_first();
    ForceLine(6, pressures);
    RTF_ENDTABLE();
}

void EnvelopeRows(const std::array<int, kListLength + 1> &list, int first, int m, const Array2<float, 21, 20> &values,
                  int line, bool blankBeyond) {
    const auto &st = blk::STEUERUNG;
    const int r0 = st.PROTAUFLEINW != 0 ? 1 : 18;
    const int r1 = st.PROTAUFLEXTR != 0 ? 20 : 17;
    for (int r = r0; r <= r1; ++r) {
        if (!RowLetter(r))
            continue;
        const std::string name = RowName(r);
        Args cells(name);
        for (int c = 0; c < kColumns; ++c) {
            const int node = ListNode(list, first + c);
            if (blankBeyond && first + c > m)
                cells.emplace_back(std::string(8, ' '));
            else
                cells.emplace_back(Cell(NodeValue(values, node, r)));
        }
        ForceLine(line, cells);
    }
}

// The two-character mark of a design point in the table, from its ten-character kind text: later rules
// override earlier ones (division point, support, jumps of shear and moment, stiffness jumps, extreme moment).
std::string PointMark(const std::string &mark) {
    struct Rule {
        size_t position;
        char value;
        const char *text;
    };
    static constexpr Rule kRules[] = {
        {4, '1', "n "}, {8, '1', "Ar"}, {8, '2', "A "}, {8, '3', "Sb"}, {6, '2', "Ql"}, {6, '4', "Ml"}, {6, '3', "Qr"},
        {6, '5', "Mr"}, {7, '1', "S "}, {7, '2', "Sl"}, {7, '3', "Sr"}, {7, '4', "  "}, {5, '1', "eM"},
    };
    std::string kz = "n ";
    for (const Rule &r : kRules)
        if (r.position < mark.size() && mark[r.position] == r.value)
            kz = r.text;
    return kz;
}

// The blocks of the supports after the 7th and after the 14th (c inner spans): a paragraph, the header of line
// 8 or 9 with the supports' heads, the rows from list entry 8 or 15, the table end.
void FurtherBlocks(int c, const std::array<int, kListLength + 1> &list, const std::string &quantity,
                   const std::function<void(int first)> &rows) {
    for (const auto &[limit, line, first] : {std::array<int, 3>{6, 8, 8}, std::array<int, 3>{13, 9, 15}}) {
        if (c <= limit)
            break;
        RTF_NEWPARAGRAPH(1);
        ForceLine(line, MomentHeads(list, first, quantity));
        rows(first);
        RTF_ENDTABLE();
    }
}

} // namespace

std::string PressureText(int s) {
    const auto &st = blk::STEUERUNG;
    const int n = Spans();
    if (s < 1 || s > n + 1)
        return std::string(8, ' ');
    const float reaction = blk::SCHNITTWERTE.EINW_AUFZ(s, 19);
    const float half = s <= n ? st.BHALBL(s) : st.BHALBR(n);
    const float b = 200.0f * half;
    const float x = s <= n ? st.XAUFL(st.IAUFL_L(s)) : st.XAUFL(st.IAUFL_R(n));
    const QuerAnStelle q = QUER_WERT(x);
    float w = -1.0f;
    if (q.kind == 1)
        w = q.dims[0];
    else if (q.kind == 2)
        w = q.dims[2] < q.dims[0] ? q.dims[2] : -1.0f;
    else if (q.kind == 5)
        w = q.dims[2] + q.dims[3];
    // A width of zero has no pressure either.
    if (reaction < 0.0f || w <= 0.0f || b <= 0.0f)
        return "   -    ";
    return FixedPoint(reaction * 10.0f / (b * w), 8, 3);
}

int MBAUSG() {
    const auto &st = blk::STEUERUNG;
    if (st.PROTAUFLEXTR == 0 && st.PROTAUFLEINW == 0 && st.PROTSCHNITTGR == 0 && st.PROTSTUETZMOMENTE == 0)
        return 0;
    LIESFORMAT(131, 2);
    ForceLine(1);
    ForceLine(2);
    if (st.PROTSTUETZMOMENTE == 0)
        return 0;
    const int n = Spans();
    const auto list = SupportList();
    bool springs = false, columns = false;
    for (int s = 2; s <= n + 1; ++s)
        springs = springs || st.CMY(s) > 0.0001f;
    for (int k = 1; k <= std::min(blk::EINGABE.NAUFL, 21); ++k)
        columns = columns || blk::EINGABE.AUFL(k).CMYART == 4;
    const int c = InnerSpans();

    LIESFORMAT(136, 9);
    ForceLine(1);
    ForceLine(2);
    ForceLine(3, MomentHeads(list, 1, "Ms"));
    SupportMomentRows(list, 1, springs);
    RTF_ENDTABLE();
    // Supports after the 7th and after the 14th in further blocks.
    FurtherBlocks(c, list, "Ms", [&](int first) { SupportMomentRows(list, first, springs); });

    if (!springs && !columns)
        return 0;
    LIESFORMAT(151, 9);
    ForceLine(1);
    ForceLine(2);
    ForceLine(3, MomentHeads(list, 1, "Ms"));
    RestraintRows(list, 1, columns);
    RTF_ENDTABLE();
    FurtherBlocks(c, list, "Ms", [&](int first) { RestraintRows(list, first, columns); });
    return 0;
}

int MFAUSG() {
    const auto &st = blk::STEUERUNG;
    const auto &sw = blk::SCHNITTWERTE;
    if (st.PROTSCHNITTGR == 0)
        return 0;
    const bool minimum = blk::LASTSTEU.IMINDM != 0;
    const bool redistributed = blk::LASTSTEU.IUMLAG != 0;
    const int header = minimum ? (redistributed ? 7 : 12) : (redistributed ? 17 : 22);
    const int row = header + 3;
    LIESFORMAT(191, 25);
    for (int k = 1; k <= 6; ++k)
        ForceLine(k);
    RTF_ENDTABLE();
    RTF_NEWPARAGRAPH(1);
    for (int k = header; k <= header + 2; ++k)
        ForceLine(k);

    const int n = Spans();
    for (int f = 1; f <= n; ++f) {
        char label[16];
        std::snprintf(label, sizeof label, "%2d", f);
        std::string spanLabel = label;
        // The point at the inner support of a cantilever keeps its redistributed and minimum moments.
        int inner = 0;
        if (KRAGARM(f)) {
            int j = f, p = 0;
            if (f == 1)
                GETSTUETZSTELLEN(2, 2, j, p);
            else
                GETSTUETZSTELLEN(n, 3, j, p);
            inner = j == f ? p : 0;
        }
        for (int rank = 1; rank <= std::clamp<int>(sw.NPKT(f), 0, 50); ++rank) {
            const int own = blk::QUERMATE.IPERM(f, rank);
            const int p = own >= 1 && own <= 50 ? own : rank;
            const std::string mark = blk::EXTREMWERTE.PKTART(f, p).Str();
            if (mark[0] != '1')
                continue;
            const std::string kz = PointMark(mark);
            float x = sw.XPKT(f, p);
            x = ShownAbscissa(mark, x, SpanLength(f));
            const float minMe = std::min(sw.MMAXP(f, p), sw.MMINP(f, p));
            const float maxMe = std::max(sw.MMAXP(f, p), sw.MMINP(f, p));
            const bool keep = !KRAGARM(f) || p == inner;
            const auto text8 = [keep](float v, bool blankZero) {
                if (!keep || (blankZero && v == 0.0f))
                    return std::string(8, ' ');
                return FixedPoint(v, 7, 1) + " ";
            };
            const std::string minMu = text8(std::min(sw.MMAXU(f, p), sw.MMINU(f, p)), false);
            const std::string maxMu = text8(std::max(sw.MMAXU(f, p), sw.MMINU(f, p)), false);
            const std::string mindM = text8(sw.MMINDEST(f, p), true);
            Args values{spanLabel,
                        x,
                        kz,
                        sw.QMINP(f, p),
                        sw.KQMINP(f, p),
                        sw.QMAXP(f, p),
                        sw.KQMAXP(f, p),
                        minMe,
                        sw.KMMINP(f, p),
                        maxMe,
                        sw.KMMAXP(f, p)};
            if (redistributed) {
                values.emplace_back(minMu);
                values.emplace_back(maxMu);
            }
            if (minimum)
                values.emplace_back(mindM);
            auto &fields = blk::TEXTZEILEN.LAYOUT(row).FELD;
            if (std::fabs(maxMe) > 0.01f && mark[5] == '1')
                fields(10).colour = 6;
            if (std::fabs(minMe) > 0.01f && mark[8] == '2')
                fields(8).colour = 6;
            ForceLine(row, values);
            NotePrinted(PrintedQuantity::Shear, sw.QMINP(f, p), SpanPlace(f, x));
            NotePrinted(PrintedQuantity::Shear, sw.QMAXP(f, p), SpanPlace(f, x));
            spanLabel = "  ";
        }
    }
    RTF_ENDTABLE();
    return 0;
}

int AUFLAUSG() {
    const auto &st = blk::STEUERUNG;
    const auto list = SupportList();
    const int m = SupportCount();
    if (st.PROTAUFLDESIGN != 0 || st.PROTAUFLEXTR != 0 || st.PROTAUFLEINW != 0) {
        LIESFORMAT(221, 9);
        ForceLine(1);
        ForceLine(2);
        for (const int first : {1, 8, 15}) {
            if (first > 1 && m < first)
                break;
            if (first > 1)
                RTF_NEWPARAGRAPH(1);
            ReactionBlock(list, first, m, Letters(list, first));
        }
    }

    bool restrained = false;
    for (int k = 1; k <= std::min(blk::EINGABE.NAUFL, 21); ++k)
        restrained = restrained || (blk::EINGABE.AUFL(k).CMYART >= 1 && blk::EINGABE.AUFL(k).CMYART <= 4);
    if (!restrained)
        return 0;
    const int c = InnerSpans();
    LIESFORMAT(233, 12);
    ForceLine(1);
    ForceLine(2);
    ForceLine(3, MomentHeads(list, 1, "M"));
    // Columns beyond the last support stay empty.
    EnvelopeRows(list, 1, m, blk::SCHNITTWERTE.EINW_AUFM, 5, true);
    RTF_ENDTABLE();
    FurtherBlocks(c, list, "M", [&](int first) { EnvelopeRows(list, first, m, blk::SCHNITTWERTE.EINW_AUFM, 5, true); });
    return 0;
}

int AUFLAUSGTORSION() {
    const auto &st = blk::STEUERUNG;
    if ((st.PROTAUFLEXTR == 0 && st.PROTAUFLEINW == 0) || blk::KOMBREGEL.ITORSION != 1)
        return 0;
    const auto list = SupportList();
    const int m = SupportCount();
    LIESFORMAT(221, 22);
    ForceLine(22);
    ForceLine(2);
    for (const int first : {1, 8, 15}) {
        if (first > 1 && m < first)
            break;
        if (first > 1)
            RTF_NEWPARAGRAPH(1);
        ForceLine(3, Letters(list, first));
        EnvelopeRows(list, first, m, blk::SCHNITTWERTE.TAUFEINW, 5, true);
        RTF_ENDTABLE();
    }
    return 0;
}

} // namespace quarn
