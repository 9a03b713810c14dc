#include "quarn/report/InputChapters.h"

#include "quarn/analysis/Helpers.h"
#include "quarn/analysis/SectionValues.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/Utilities.h"
#include "quarn/input/Annotations.h"
#include "quarn/input/SystemSetup.h"
#include "quarn/analysis/SectionRecords.h"
#include "quarn/base/LineWriter.h"
#include "quarn/base/ReportWriter.h"
#include "quarn/base/TemplateReader.h"
#include "quarn/base/UserText.h"
#include "platform/Format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace quarn {

namespace {

constexpr float kRigidSpring = 1.0e10f;

// Report switches as the sequence opened them.
int g_protSyst = 0;
int g_protQuer = 0;

void InputLine(int k, std::initializer_list<plat::FormatArg> values, int lineFeeds = 1) {
    FormatTemplateLine(k, values);
    WRILIN74(lineFeeds);
}

// The text of a template line without fields, its first `length` columns.
std::string LineText(int k, int length) {
    FormatTemplateLine(k, {});
    return Padded(blk::STEUERUNG.AUSGABEZEILE.View().substr(0, static_cast<size_t>(length)), length);
}

std::string SpringText(float c, bool percent) {
    std::string text;
    if (c < kRigidSpring) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%10.0f", static_cast<double>(c));
        text = buffer;
    }
    if (c >= kRigidSpring)
        text = LineText(12, 10);
    if (c <= 0.001f)
        text = "         -"; // no spring: a dash where whole numbers end
    if (percent && c < -1.01f)
        text = FixedPoint(-c, 5, 1) + " %";
    return Padded(text, 10);
}

// Dimensions of a T-section record in report order: b0 and h0 the flange, bm the web width, h the total depth.
// The record holds the part at the top first: flange (b0, h0) then web (bm, its height) for a flange on top, web
// then flange for a flange at the bottom; the haunch hs in slot 9.
struct TeeValues {
    float b0 = 0, h0 = 0, bm = 0, h = 0, hs = 0, ex = 0;
    bool flangeBottom = false;
};

TeeValues Tee(const QUERSATZ &r) {
    TeeValues t;
    t.flangeBottom = !(r.I(13) < 2); // the record holds the flange position as an integer
    const int flange = t.flangeBottom ? 7 : 5, web = t.flangeBottom ? 5 : 7;
    t.b0 = r.R(flange);
    t.h0 = r.R(flange + 1);
    t.bm = r.R(web);
    t.h = r.R(6) + r.R(8) + r.R(9);
    t.hs = r.R(9);
    t.ex = r.R(10);
    return t;
}

void OneSection(const QUERSATZ &r) {
    switch (r.I(3)) {
    case 1:
        InputLine(1, {});
        InputLine(2, {});
        if (r.R(7) < 2.0f)
            InputLine(3, {r.R(5), r.R(6)});
        else if (r.R(7) == 2.0f)
            InputLine(4, {r.R(5), r.R(6)});
        break;
    case 2:
    case 3: {
        const TeeValues t = Tee(r);
        InputLine(6, {});
        InputLine(7, {});
        InputLine(t.flangeBottom ? 8 : 9, {t.b0, t.h0, t.bm, t.h, t.hs, t.ex});
        break;
    }
    case 5:
        InputLine(11, {});
        InputLine(12, {});
        InputLine(13, {r.R(5), r.R(6), r.R(7), r.R(8), r.R(9), r.R(10), r.R(11)});
        break;
    case 6:
        InputLine(15, {});
        InputLine(16, {});
        InputLine(17, {r.R(5), r.R(6), r.R(7), r.R(8), r.R(9), r.R(10), r.R(11), r.R(12)});
        break;
    case 7:
        InputLine(19, {});
        InputLine(20, {});
        InputLine(21, {r.R(5), r.R(6), r.R(7), r.R(8), r.R(9)});
        break;
    default:
        break;
    }
    RTF_ENDTABLE();
}

struct SectionEntry {
    QUERSATZ record;
    float xa = 0, length = 0, hz = 0, area = 0, iy = 0;
    int kind = 0, type = 0;
};

void SectionRow(const SectionEntry &s, bool firstOfKind) {
    const QUERSATZ &r = s.record;
    switch (s.kind) {
    case 1:
        if (firstOfKind)
            InputLine(5, {});
        InputLine(r.R(7) < 2.0f ? 6 : 7, {s.type, r.R(4), r.R(5), r.R(6)});
        break;
    case 2:
    case 3: {
        if (firstOfKind)
            InputLine(s.kind == 2 ? 10 : 8, {});
        const TeeValues t = Tee(r);
        InputLine(r.I(13) == 2 ? 11 : 12, {s.type, r.R(4), t.b0, t.h0, t.bm, t.h, t.hs});
        if (std::fabs(t.ex) > 0.001f)
            InputLine(13, {t.ex});
        break;
    }
    case 5:
        if (firstOfKind) {
            InputLine(14, {});
            InputLine(15, {});
        }
        InputLine(16, {s.type, r.R(4), r.R(5), r.R(6), r.R(7)});
        InputLine(17, {r.R(8), r.R(9), r.R(10), r.R(11)});
        break;
    case 6:
        if (firstOfKind) {
            InputLine(18, {});
            InputLine(19, {});
        }
        InputLine(20, {s.type, r.R(4), r.R(5), r.R(6), r.R(7), r.R(8), r.R(9)});
        InputLine(21, {r.R(10), r.R(11), r.R(12)});
        break;
    case 7:
        if (firstOfKind)
            InputLine(22, {});
        InputLine(23, {s.type, r.R(4), r.R(5), r.R(6), r.R(7), r.R(8), r.R(9)});
        break;
    default:
        break;
    }
}

void SeveralSections() {
    LIESFORMAT(91, 30);
    const int first = blk::SUSIMODELL.IQUERA;
    std::vector<SectionEntry> sections;
    for (int n = 0; n < blk::EINGABE.NQUER; ++n) {
        SectionEntry s;
        // A record that cannot be read throws: the run ends as an internal fault instead of printing old values.
        s.record = ReadQuerRecord(first + n);
        s.xa = s.record.R(2);
        s.kind = s.record.I(3);
        if (s.kind == 2 && std::fabs(s.record.R(10)) > 0.001f)
            s.kind = 3; // a flange on one side: listed under its own head
        s.length = s.record.R(20);
        s.hz = s.record.R(4);
        const QuerWerte w = QWERTE(s.record, s.record, 0.0f);
        s.area = w.a;
        s.iy = w.iy;
        sections.push_back(s);
    }
    blk::EINGABE.NQUER = static_cast<int32_t>(sections.size());

    ANNOTATE_WRITE("QUER", 1, 0);
    InputLine(1, {});
    InputLine(3, {}, 2);
    int type = 0;
    for (const int kind : {1, 2, 3, 5, 6, 7}) {
        bool firstOfKind = true;
        for (SectionEntry &s : sections) {
            if (s.kind != kind)
                continue;
            s.type = ++type;
            SectionRow(s, firstOfKind);
            firstOfKind = false;
        }
    }
    RTF_ENDTABLE();
    RTF_NEWPARAGRAPH(1);
    InputLine(25, {});
    InputLine(26, {});
    InputLine(27, {});
    for (const SectionEntry &s : sections)
        InputLine(29, {s.xa, s.length, s.type, s.area, s.iy});
    RTF_ENDTABLE();
}

// A material's name, whole in its cell.
std::string MaterialName(const WholeText &name) {
    return WholeTextMark(name.View());
}

} // namespace

std::string FixedPoint(double value, int width, int decimals) {
    return plat::Format("%" + std::to_string(width) + "." + std::to_string(decimals) + "f", {value});
}

int AUSGANF() {
    g_protSyst = blk::STEUERUNG.PROTSYST;
    g_protQuer = blk::STEUERUNG.PROTQUER;
    return 0;
}

SupportColumns WRITEAUF(int span, char side) {
    const auto &st = blk::STEUERUNG;
    const int node = side == 'L' ? span : span + 1;
    const int kind = side == 'L' ? st.IARTL(span) : st.IARTR(span);
    SupportColumns c;
    c.width = FixedPoint(blk::EINGABE.AUFL(node).BREITE, 6, 2);
    c.name = std::string(1, AUFLNAME(node));
    if (kind == 0) {
        c.name = " ";
        c.width = "      ";
    }
    c.kind = kind >= 0 && kind <= 3 ? LineText(8 + kind, 15) : std::string(15, ' ');
    c.cz = SpringText(st.CZ(node), false);
    c.cmy = SpringText(st.CMY(node), true);
    return c;
}

int AUSGFELD() {
    const auto &st = blk::STEUERUNG;
    if (st.PROTSYST == 0)
        return 0;
    ANNOTATE_WRITE("SYST", 1, 0);
    LIESFORMAT(31, 15);
    for (int k = 1; k <= 5; ++k)
        InputLine(k, {});
    float total = 0.0f;
    for (int i = 1; i <= st.NFELD; ++i) {
        const float l = st.XAUFL(i + 1) - st.XAUFL(i);
        total += l;
        if (i == 1) {
            const SupportColumns c = WRITEAUF(1, 'L');
            InputLine(7, {c.name, c.width, c.kind, c.cz, c.cmy});
        }
        const SupportColumns c = WRITEAUF(i, 'R');
        InputLine(6, {i, l, total, c.name, c.width, c.kind, c.cz, c.cmy});
    }
    RTF_ENDTABLE();
    return 0;
}

int AUSGEISP() {
    const auto &in = blk::EINGABE;
    bool rows = false;
    for (int k = 1; k <= in.NAUFL; ++k)
        rows = rows || in.AUFL(k).CMYART == 3 || in.AUFL(k).CMYART == 4;
    LIESFORMAT(51, 7);
    if (rows)
        for (int k = 1; k <= 5; ++k)
            InputLine(k, {});
    for (int k = 1; k <= in.NAUFL; ++k) {
        const AUFLAGERSATZ &a = in.AUFL(k);
        if (a.CMYART <= 2)
            continue;
        const std::string name(1, AUFLNAME(k));
        if (a.CMYART == 3) {
            // The degree of fixity in percent; a value no int holds is never converted.
            const float degree = std::isfinite(a.CMY) ? std::clamp(a.CMY, -1.0e6f, 1.0e6f) : 0.0f;
            InputLine(6, {name, static_cast<int>(std::trunc(degree)), 0.0f, 0.0f, 0, 0.0f, 0.0f, 0});
        } else
            InputLine(6, {name, 0, a.OH, a.OIY, static_cast<int>(a.OGRAD), a.UH, a.UIY, static_cast<int>(a.UGRAD)});
    }
    RTF_ENDTABLE();
    // Which rotational spring the analysis takes where columns are given: the entered one or the columns'.
    for (int k = 1; k <= in.NAUFL; ++k) {
        const AUFLAGERSATZ &a = in.AUFL(k);
        if (a.CMYART != 4)
            continue;
        float above = 0.0f, below = 0.0f;
        ColumnSprings(k, above, below);
        const float columns = above + below;
        const float used = blk::STEUERUNG.CMY(k);
        const std::string name(1, AUFLNAME(k));
        if (a.CMY > 0.001f && std::fabs(used - columns) > 0.01f * columns)
            InputLine(7, {plat::Format("Auflager %s: cmy %.0f kNm/rad statt %.0f kNm/rad aus den Stützen",
                                       {name, static_cast<double>(used), static_cast<double>(columns)})});
        else if (a.CMY <= 0.001f && columns > 0.0f)
            InputLine(
                7, {plat::Format("Auflager %s: cmy %.0f kNm/rad aus den Stützen", {name, static_cast<double>(used)})});
    }
    return 0;
}

int AUSGEXPO_DIN() {
    const auto &e = blk::EXPOBRAND;
    const std::array<std::pair<int, const WholeText *>, 8> classes = {{{e.X0, &e.X0TEXT},
                                                                       {e.XC, &e.XCTEXT},
                                                                       {e.XD, &e.XDTEXT},
                                                                       {e.XS, &e.XSTEXT},
                                                                       {e.XF, &e.XFTEXT},
                                                                       {e.XA, &e.XATEXT},
                                                                       {e.XM, &e.XMTEXT},
                                                                       {e.W, &e.WTEXT}}};
    int sum = 0;
    for (const auto &c : classes)
        sum += c.first;
    if (sum <= 0 || blk::LASTSTEU.NORMVAR == 3)
        return 0;
    LIESFORMAT(511, 2);
    InputLine(1, {});
    for (const auto &c : classes) {
        if (c.first <= 0)
            continue;
        InputLine(2, {WholeTextMark(c.second->View())});
    }
    return 0;
}

int AUSGQUER() {
    if (blk::STEUERUNG.PROTQUER != 1)
        return 0;
    if (blk::EINGABE.NQUER == 1) {
        LIESFORMAT(61, 22);
        const QUERSATZ record = ReadQuerRecord(blk::SUSIMODELL.IQUERA);
        RTF_NEWPARAGRAPH(1);
        ANNOTATE_WRITE("QUER", 0, 0);
        OneSection(record);
        return 0;
    }
    SeveralSections();
    return 0;
}

int AUSGMATE() {
    if (blk::STEUERUNG.PROTMATE != 1)
        return 0;
    const auto &m = blk::QUERMATE;
    LIESFORMAT(1421, 30);
    ANNOTATE_WRITE("MATE", 1, 0);
    InputLine(1, {});
    if (blk::LASTSTEU.FERTIGTEIL == 1)
        InputLine(2, {});
    InputLine(3, {});
    InputLine(4, {MaterialName(m.BETONNAME), m.FCK, m.FCTM, m.ECM, m.EPSILON_C1U, m.GAMMA_CG, m.GAMMA_CA});
    RTF_ENDTABLE();
    RTF_NEWPARAGRAPH(1);
    InputLine(11, {});
    InputLine(12, {MaterialName(m.STAHLNAME), m.FYK, m.FTK, m.ES, m.EPSILON_YD, m.GAMMA_SG, m.GAMMA_SA});
    RTF_ENDTABLE();
    RTF_NEWPARAGRAPH(1);
    InputLine(15, {});
    InputLine(16, {MaterialName(m.STAHLNAME_S), m.FYK_S, m.FTK_S, m.ES_S, m.EPSILON_YD_S, m.GAMMA_SG_S, m.GAMMA_SA_S});
    RTF_ENDTABLE();
    return 0;
}

int AUSGLOCH() {
    if (blk::STEUERUNG.PROTSYST == 1)
        return 0;
    LIESFORMAT(121, 6);
    bool titled = false;
    for (int n = 1; n <= std::clamp(blk::EXTREMWERTE.NLOCH, 0, 50); ++n) {
        const LOCHSATZ &l = blk::NACHWEISE.LOCH(n);
        if (l.ART != 1 && l.ART != 2)
            continue;
        if (!titled)
            for (int k = 1; k <= 4; ++k)
                InputLine(k, {});
        titled = true;
        InputLine(l.ART == 1 ? 5 : 6, {static_cast<int>(l.AUFLAGER), l.XA, l.Z, l.B, l.H});
    }
    RTF_ENDTABLE();
    return 0;
}

} // namespace quarn
