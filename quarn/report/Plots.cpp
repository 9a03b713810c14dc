/*
 * Draws the report's pictures and stores their curves as float arrays in the result document.
 * PLOTAUSG1 passes a kind to Plot, which finds the document element, formats the caption, prepares
 * the shared plot data, hands over loads, sections or curve points and calls the matching IPT
 * output routine. The numbers come from the global blocks in blk and from the transfer file, so
 * the analysis must have filled those first. Supports, spans and points count from 1; abscissae
 * kept per span become beam abscissae by adding the span's left node. PLOTAUFLAGER and
 * PLOTXSTELLEN draw nothing and replace the element an earlier call left.
 */
#include "quarn/report/Plots.h"

#include "quarn/analysis/Helpers.h"
#include "quarn/analysis/SectionValues.h"
#include "quarn/analysis/SupportTorsion.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/DocumentWrappers.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/Localisation.h"
#include "quarn/base/TransferFile.h"
#include "quarn/base/Utilities.h"
#include "quarn/analysis/SectionRecords.h"
#include "quarn/base/FormatEdits.h"
#include "quarn/base/LineWriter.h"
#include "quarn/report/DeflectionDiagram.h"
#include "quarn/report/PlotBinding.h"
#include "quarn/base/ReportWriter.h"
#include "quarn/base/TemplateReader.h"
#include "quarn/design/ReinforcementSummary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace quarn {
namespace {

constexpr int kCaptionBlock = 901;

// Width of every plot in the report, cm.
constexpr float kPlotWidth = 16.0f;

// The lookup works with a field of the given length; the trailing blanks are cut so that they do
// not reach the document.
std::string Tr(std::string_view text, int length) {
    return TrimRight(SD_LOCTRANLATEINPUT("statik_i_brix", text, length));
}

// An id of 0 or less counts as not found. Plots of different kinds thus share one parent element
// instead of each adding its own.
int FindOrAdd(int parent, std::string_view name) {
    const int found = ID_FINDFIRSTCHILD(parent, name);
    return found > 0 ? found : ID_ADDCHILDELEMENT(parent, name);
}

// Deletes the child of that name when there is one and adds it afresh.
int Replaced(int parent, std::string_view name) {
    // Only the first child of that name is deleted. Going through this routine on every call keeps
    // it at one, and its old children do not mix with the new ones.
    if (const int old = ID_FINDFIRSTCHILD(parent, name); old > 0)
        ID_DELETEELEMENT(old);
    return ID_ADDCHILDELEMENT(parent, name);
}

// The size is given in bytes: 6 floats are 24 bytes. The array carries no count of its own, which
// is why callers set "dataLength" beside it.
void SetFloats(int element, std::string_view name, const std::vector<float> &values) {
    ID_SETBINDATA(element, name, static_cast<int>(values.size() * sizeof(float)), values.data(), -1);
}

// The report switch of a plot kind (kind 10 has none).
int Switch(int kind) {
    // The value goes to the IPT routines unchanged. Above 0 asks for a picture, but Caption writes
    // its line for exactly 1. Kind 10 falls to 0 and is therefore stored without being printed.
    const auto &nw = blk::NACHWEISE;
    switch (kind) {
    case 1:
        return nw.PLOTSYST;
    case 2:
        return nw.PLOTQUER;
    case 3:
        return nw.PLOTMY;
    case 4:
        return nw.PLOTQZ;
    case 5:
        return nw.PLOTWZ;
    case 6:
        return nw.PLOTBIEGE;
    case 7:
        return nw.PLOTSCHUB;
    case 8:
        return nw.PLOTFLANSCHSCHUB;
    case 9:
        return nw.PLOTMX;
    default:
        return 0;
    }
}

// What sets one state line apart from another: its document element, title and unit, the picture
// height in cm and the drawing options. CurveOf fills it by position, so the order of the fields
// matters.
struct Curve {
    const char *element = "";
    const char *title = "";
    const char *unit = "";
    float height = 7.0f;
    int line2 = 1;
    DiagramOptions options;
    int defaultFlag = 0;
};

// The default branch serves kind 10. Kinds 1, 2 and other values land there too, but Plot returns
// for 1 and 2 before it uses the curve.
Curve CurveOf(int kind) {
    const DiagramOptions forces{1, 1, 1, 2, 1}, steel{1, 1, 1, 2, 0};
    switch (kind) {
    case 3:
        return {"My", "My", "kNm", 7.0f, 1, forces, 0};
    case 4:
        return {"Qz", "Qz", "kN", 7.0f, 1, forces, 0};
    case 5:
        return {"wz", "wz Zustand I", "mm", 7.0f, 1, forces, 0};
    case 6:
        return {"Biegebewehrung", "erf. Biegebewehrung", "cm²", 7.0f, 1, steel, 1};
    case 7:
        return {"Schubbewehrung",
                "erf. Schubbewehrung, inkl. evtl. Schubfugennachweis",
                "cm²/m",
                4.0f,
                0,
                DiagramOptions{1, 0, 1, 0, 0},
                0};
    case 8:
        return {"Flanschschubbewehrung", "erf. Flanschschubbewehrung", "cm²/m", 4.0f, 1, steel, 0};
    case 9:
        return {"Mx", "Mx", "kNm", 7.0f, 1, forces, 0};
    default:
        return {"Versatzmasz", "Versatzmaß", "cm", 7.0f, 1, steel, 0};
    }
}

// Supports into view 1: the first supporting one holds the beam horizontally.
void HandOverSupports() {
    // At most 21 supports are read, the ends of 20 spans. Plot calls this right after IPT_INIT, so
    // the supports are handed over once and not with every picture.
    const auto &in = blk::EINGABE;
    const auto &st = blk::STEUERUNG;
    bool firstGiven = false;
    for (int s = 1; s <= std::min(in.NAUFL, 21); ++s) {
        const AUFLAGERSATZ &a = in.AUFL(s);
        int first = 0;
        // With CZART 0, 1, 1 the supports get first = 0, 1, 0: the free one is passed over and the
        // next one takes the flag for good.
        if (a.CZART > 0 && !firstGiven) {
            first = 1;
            firstGiven = true;
        }
        IPT_SETAUFL(1, s, std::string(1, AUFLNAME(s)), st.XAUFL(s), a.CZART, a.CMYART, first, 0.0f, a.OH, a.UH, 0.0f,
                    0.0f, a.OGRAD, a.UGRAD, a.CZ, a.CMY);
    }
}

// Add this to an abscissa measured from the start of a span to get the one along the beam.
float LeftNode(int span) {
    const auto &st = blk::STEUERUNG;
    return st.XAUFL(st.IAUFL_L(span));
}

// One part of an input load: its values and how it is labelled.
struct LoadPart {
    // HandOverLoads fills these from Q(.,1), Q(.,3) and Q(.,2) in that order, so the moment is the
    // middle column of the input and not the last.
    float left = 0.0f, right = 0.0f, moment = 0.0f;
    int variable = 0, slot = 2;
    const char *label = "Einw g";
};

// Splits one load into straight pieces, since a single IPT_SETLAST call takes just a start, a
// length and two end values. ART 6 and 7 are not handled here; HandOverLoads deals with them.
void LoadPieces(const LASTSATZ &l, const LoadPart &p) {
    const bool torsion = l.TORS == 1;
    std::string text(64, ' ');
    // The text stays blank for loads that are no torsion loads. For torsion it is rewritten before
    // each piece, so every piece is labelled with its own end values.
    auto line = [&](float a, float length, float q1, float q2, int torsionKind) {
        if (torsion)
            LASTTEXTTORSION(torsionKind, q1, q2, text);
        IPT_SETLAST(1, 1, l.FELD, a, length, q1, q2, p.variable, p.slot, p.label, text);
    };
    switch (l.ART) {
    case 1:
        line(l.LA, l.LL, p.left, p.left, 1);
        break;
    case 2:
        line(l.LA, l.LL, p.left, p.right, 2);
        break;
    case 3:
        // A triangle: with LA = 1, A = 2, C = 3 and value 10 it rises from 0 at 1 to 10 at 3 and
        // falls to 0 at 6.
        line(l.LA, l.A, 0.0f, p.left, 2);
        line(l.LA + l.A, l.C, p.left, 0.0f, 2);
        break;
    case 4:
        // A trapezoid in three pieces: with LA = 1, A = 1, B = 2, C = 1 they start at 1, 2 and 4,
        // and the last ends at 5.
        line(l.LA, l.A, 0.0f, p.left, 2);
        line(l.LA + l.A, l.B, p.left, p.left, 1);
        line(l.LA + l.A + l.B, l.C, p.left, 0.0f, 2);
        break;
    case 5:
        // A point load below 0.01 in magnitude is left out, so a load that has only a moment draws
        // no empty arrow.
        if (std::fabs(p.left) >= 0.01f) {
            if (torsion)
                LASTTEXTTORSION(3, p.left, 0.0f, text);
            // A point torque is a moment about the axis: drawn as a curved arrow with its "Mt=" label.
            IPT_SETLAST(1, torsion ? 3 : 2, l.FELD, l.LA, 0.0f, p.left, 0.0f, p.variable, p.slot, p.label, text);
        }
        break;
    default:
        break;
    }
}

// The load plot's loads: self-weight pieces, then the loads of the input in input order, settlements last. The
// picture stacks loads of one action that meet along the beam in rows of their own.
void HandOverLoads() {
    // Each input load is handed over twice, once with its g values (variable 0, slot 2) and once
    // with its q values (variable 1, slot 3). Self-weight uses slot 1.
    const auto &st = blk::STEUERUNG;
    for (int i = 1; i <= std::min(st.NFELD, 20); ++i)
        for (int j = 1; j <= 60; ++j) {
            // Only trapezoids flagged 1 are self-weight pieces. Their A and B are start and end
            // within the span, so the length handed over is B - A.
            if (blk::LASTFALL.TRAPEG(i, j) != 1)
                continue;
            const TRAPLASTSATZ &t = blk::FELDLAST.TRAPLAST(i, j);
            IPT_SETLAST(1, 1, i, t.A, t.B - t.A, t.QA, t.QB, 0, 1, "EG", "");
        }
    const auto &in = blk::EINGABE;
    const int count = std::clamp(in.NLASTEIN, 0, 210);
    for (int k = 1; k <= count; ++k) {
        const LASTSATZ &l = in.LAST(k);
        const LoadPart g{l.Q(1, 1), l.Q(1, 3), l.Q(1, 2), 0, 2, "Einw g"};
        const LoadPart q{l.Q(2, 1), l.Q(2, 3), l.Q(2, 2), 1, 3, "Einw q"};
        if (l.ART >= 1 && l.ART <= 5) {
            LoadPieces(l, g);
            LoadPieces(l, q);
        }
        // The force of an ART 5 load already went out through LoadPieces; its moment follows as a
        // separate entry of type 3.
        if (l.ART == 5) {
            IPT_SETLAST(1, 3, l.FELD, l.LA, 0.0f, g.moment, 0.0f, g.variable, g.slot, g.label, "");
            IPT_SETLAST(1, 3, l.FELD, l.LA, 0.0f, q.moment, 0.0f, q.variable, q.slot, q.label, "");
        } else if (l.ART == 6) {
            // The load is reduced to one magnitude, the larger end-to-end difference of g and q.
            // Values 5 and 15 in g with none in q give 10, and the sign is lost.
            const float dt = std::max(std::fabs(g.right - g.left), std::fabs(q.right - q.left));
            IPT_SETLAST(1, 4, l.FELD, l.LA, l.LL, dt, dt, 1, 3, "Einw q", "");
        }
    }
    // A second pass over the same loads is what puts ART 7 behind all the others, whatever its
    // place in the input.
    for (int k = 1; k <= count; ++k) {
        const LASTSATZ &l = in.LAST(k);
        if (l.ART == 7)
            IPT_SETLAST(1, 5, l.FELD, 0.0f, 0.0f, l.Q(1, 1), l.Q(1, 1), 1, 3, "Einw q", "");
    }
}

// End of a section piece whose length runs to the end of its span (-1000) or of the beam (-2000 and other lengths
// of 0 or less).
float PieceEnd(float x1, float length) {
    // Without spans the beam end falls back to x1, which gives a piece of length 0 instead of
    // reading a node that does not exist.
    const auto &st = blk::STEUERUNG;
    const int spans = std::clamp(st.NFELD, 0, 20);
    const float beamEnd = spans > 0 ? st.XAUFL(spans + 1) : x1;
    if (length > 0.0f)
        return x1 + length;
    // With nodes at 0, 5 and 11, a piece starting at 6 ends at 11. A start exactly on node 5
    // belongs to the span on its right and also ends at 11. A start on the last node lies in no
    // span and gets the beam end.
    if (CIRCA(length, -1000.0f))
        for (int j = 1; j <= spans; ++j)
            if (st.XAUFL(j) <= x1 && x1 < st.XAUFL(j + 1))
                return st.XAUFL(j + 1);
    return beamEnd;
}

void HandOverSections() {
    const auto &sm = blk::SUSIMODELL;
    int n = 0;
    // IQUERE is one past the last section record. The drawing numbers the sections from 1 through
    // n, independent of the record number.
    for (int r = sm.IQUERA; r < sm.IQUERE; ++r) {
        const QUERSATZ rec = ReadQuerRecord(r);
        ++n;
        const float x1 = rec.R(2);
        const int s = rec.I(3);
        std::array<float, kPlotDimensions> dims{};
        // Record values 5 to 13 go to dims[0] to dims[8]; dimension k of the comments here is
        // dims[k - 1].
        for (int k = 1; k <= 9; ++k)
            dims[static_cast<size_t>(k - 1)] = rec.R(4 + k);
        // A T-section keeps its flange position (dimension 9) as an integer.
        if (s == 2 || s == 3)
            dims[8] = static_cast<float>(rec.I(13));
        // Section kinds 1, 2, 5, 6 and 7 become shapes 1 to 5, kind 3 shares shape 2, and a kind
        // not listed keeps shape 0.
        int shape = 0;
        switch (s) {
        case 1:
            shape = 1;
            break;
        case 2:
        case 3:
            shape = 2;
            // The flange position (dimension 6) moves to dimension 7 before dimension 6 tells one- from two-sided.
            dims[6] = dims[5];
            dims[5] = static_cast<float>(s - 2);
            break;
        case 5:
            shape = 3;
            break;
        case 6:
            shape = 4;
            break;
        case 7:
            shape = 5;
            break;
        default:
            break;
        }
        float d2 = 0, d1 = 0, as2 = 0, as1 = 0, zero1 = 0, zero2 = 0, angle = 0;
        int ranges = 0, angleIndex = 0;
        // BEWE is asked at the start of the piece. Of its results only d2 and d1 go into the
        // drawing; the others just fill its parameter list.
        BEWE(x1, d2, d1, as2, as1, ranges, zero1, zero2, angleIndex, angle);
        IPT_SETQUER(n, x1, PieceEnd(x1, rec.R(20)), " ", 4, shape, 0, 1, dims, rec.R(4), d2, d1, 0.0f, 0.0f);
    }
}

void HandOverOpenings() {
    const auto &st = blk::STEUERUNG;
    // n spans have n + 1 nodes. The check below keeps XAUFL within these nodes.
    const int nodes = std::clamp(st.NFELD, 0, 20) + 1;
    for (int i = 1; i <= std::clamp(blk::EXTREMWERTE.NLOCH, 0, 50); ++i) {
        const LOCHSATZ &o = blk::NACHWEISE.LOCH(i);
        const int k = static_cast<int>(o.AUFLAGER);
        // An opening without a node of the beam has no place in the drawing.
        if (k <= 0 || k > nodes)
            continue;
        // XA is measured from the opening's node. The section is read at the resulting beam
        // abscissa, so Z is shifted by the hz that holds there. A skipped opening leaves its
        // number i unused.
        const float x = o.XA + st.XAUFL(k);
        IPT_SETLOCH(i, o.ART, x, o.B, o.H, o.Z + QUER_WERT(x).hz);
    }
}

// Gives both lines the same abscissa. Kind 7 has one line only and therefore calls IPT_SETZ
// directly.
void Point(float x, float v1, float v2) {
    IPT_SETZ(1, x, v1);
    IPT_SETZ(2, x, v2);
}

// The state lines of kinds 3, 4, 6, 7, 9 and 10, design point by design point in ascending abscissa. The steel line
// (kind 6) takes its points where the table of its extremes takes them.
void CurvePoints(int kind) {
    const auto &st = blk::STEUERUNG;
    const auto &sw = blk::SCHNITTWERTE;
    // The top steel is negated so that bottom and top steel lie on opposite sides of the axis.
    // Kind 10 does the same with its two shift values.
    if (kind == 6) {
        for (const SteelLinePoint &p : SteelLinePoints())
            Point(p.x, p.bottom, -p.top);
        return;
    }
    for (int i = 1; i <= std::min(st.NFELD, 20); ++i) {
        const float x0 = LeftNode(i);
        for (int p = 1; p <= std::min<int>(sw.NPKT(i), 50); ++p) {
            if (kind == 7 || kind == 10) {
                // The records of a span follow one another from IPKT1: with IPKT1 = 10, point 3 is
                // record 12.
                const DesignPointRecord r = ReadTransferRecord(st.IPKT1(i) + p - 1);
                const float x = r.x + x0;
                if (kind == 7)
                    IPT_SETZ(1, x, r.asw);
                else
                    Point(x, r.alUnten, -r.alOben);
                continue;
            }
            // The block arrays are not read by p itself: IPERM gives the index of the p-th point
            // along the span. Reading by p could make the line run back on itself.
            const int own = blk::QUERMATE.IPERM(i, p);
            const float xs = sw.XPKT(i, own);
            const float x = xs + x0;
            if (kind == 3) {
                Point(x, sw.MMAXP(i, own), sw.MMINP(i, own));
            } else if (kind == 4) {
                const float v1 = sw.QMAXP(i, own), v2 = sw.QMINP(i, own);
                Point(x, std::max(v1, v2), std::min(v1, v2));
            } else if (kind == 9) {
                FixedText<64> text;
                int k = 0;
                const float t11 = MTX_LFK(i, xs, 1, 1, text, k), t21 = MTX_LFK(i, xs, 2, 1, text, k);
                const float t12 = MTX_LFK(i, xs, 1, 2, text, k), t22 = MTX_LFK(i, xs, 2, 2, text, k);
                const float a = std::max(t11, t21), b = std::min(t12, t22);
                Point(x, std::max(a, b), std::min(a, b));
            }
        }
    }
}

// Kind 8: 200 equal steps over the beam, the largest flange reinforcement of the bottom (value 1) and of the top
// flange (value 2, negative) whose range holds the step.
void FlangePoints() {
    const auto &st = blk::STEUERUNG;
    const float length = st.XAUFL(st.IAUFL_R(st.NFELD));
    const auto &rows = blk::SCHNITTWERTE.FLANSCH;
    for (int k = 1; k <= 200; ++k) {
        // For a beam of length 10 the abscissae are 0, 0.05, 0.10 and so on up to 9.95.
        const float x = static_cast<float>(k - 1) * length / 200.0f;
        float bottom = 0.0f, top = 0.0f;
        for (int r = 1; r <= 200; ++r) {
            const FLANSCHSATZ &row = rows(r);
            // Both ends of a range count. Where two ranges meet, both hold the step and the larger
            // value wins.
            if (!(row.xa <= x && x <= row.xe))
                continue;
            if (row.iGurt == 2)
                bottom = std::max(bottom, row.asw);
            else if (row.iGurt == 1)
                top = std::max(top, row.asw);
        }
        Point(x, bottom, -top);
    }
}

void Points(const std::vector<DeflectionDiagramPoint> &points) {
    for (const DeflectionDiagramPoint &p : points)
        Point(p.x, p.upper, p.lower);
}

// Kind 5: the document keeps the deflections at the design points; the picture adds the points of the deflection
// line between them, so it shows the elastic line and not a polyline through the design points.
void DeflectionPlot(const Curve &curve, int reportSwitch, int element) {
    const std::vector<DeflectionDiagramPoint> stored = DeflectionDiagramPoints(false);
    const std::vector<DeflectionDiagramPoint> drawn = DeflectionDiagramPoints(true);
    // More points than stored means that intermediate points exist. The picture then needs a
    // second pass with the drawn points.
    const bool finer = drawn.size() > stored.size();
    Points(stored);
    // When a finer picture follows, this call gets report switch 0, so it stores the curve without
    // printing it. Otherwise it does both.
    IPT_ZLINIEXML(1, 1, curve.line2, curve.options, "", "", kPlotWidth, curve.height, 0, finer ? 0 : reportSwitch, 0,
                  100, element, Tr(curve.title, 64), curve.unit, curve.defaultFlag);
    if (!finer || reportSwitch <= 0)
        return;
    Points(drawn);
    IPT_ZLINIE(1, 1, curve.line2, curve.options, "", "", kPlotWidth, curve.height, 0, reportSwitch, 0);
}

// Writes the line that Plot has formatted before, so it must run after FormatTemplateLine and
// before the picture for the caption to stand above it.
void Caption(int reportSwitch) {
    if (reportSwitch != 1)
        return;
    RTF_NEWPARAGRAPH(1);
    WRILIN74(1);
}

// Kinds 1, 2 and 5 end in their own output calls; the others collect their points and share the
// call at the bottom.
void Plot(int kind, int root) {
    const int reportSwitch = Switch(kind);
    int parent = 0;
    if (kind < 10) {
        parent = FindOrAdd(root, "Extremals");
        ID_SETSTRING(parent, "title", Tr("Zustandslinien (extremal)", 64));
    } else {
        parent = FindOrAdd(root, "Bewehrung");
        ID_SETSTRING(parent, "title", Tr("Bewehrungsangaben", 64));
    }
    const Curve curve = CurveOf(kind);
    // The system and section plots have no curve to store, so no element is made for them.
    const int element = kind >= 3 ? FindOrAdd(parent, curve.element) : 0;

    LIESFORMAT(kCaptionBlock, 11);
    // The steel line's caption says which steel it draws: without "protErfAs" the minimum and assembly steel are
    // not designed; the shear line draws the shear joint's steel where the joint needs more than the links.
    if (kind == 6 && blk::STEUERUNG.PROTERFAS == 0)
        FormatTemplateLine(10, {});
    else if (kind == 7 && blk::STEUERUNG.PROTFUGENSCHUB != 0 && blk::QUERMATE.BETONKAT(1) == 'N')
        FormatTemplateLine(11, {});
    else if (kind <= 9)
        FormatTemplateLine(kind, {});

    // A result other than 1 leaves the mark unset, so the next plot tries the initialisation
    // again.
    if (blk::LASTSTEU.IPLOTINIT != 1) {
        blk::LASTSTEU.IPLOTINIT = IPT_INIT(1, 0.0f, 0.0f);
        HandOverSupports();
    }

    if (kind == 1) {
        Caption(reportSwitch);
        HandOverLoads();
        IPT_LAST(1, "", "", kPlotWidth, 0.0f, 0, 3, 0, 1, reportSwitch, 0, 100);
        return;
    }
    if (kind == 2) {
        Caption(reportSwitch);
        HandOverSections();
        HandOverOpenings();
        IPT_QUER(1, "", "", kPlotWidth, 0.0f, 0, 3, 3, 1, reportSwitch, 0, 100);
        return;
    }
    if (kind == 8) {
        const int spans = blk::STEUERUNG.NFELD;
        // Without a design point in the last span there is no flange design to show.
        if (spans < 1 || spans > 20 || blk::SCHNITTWERTE.NPKT(spans) < 1) {
            IPT_INITZ();
            return;
        }
        Caption(reportSwitch);
        FlangePoints();
    } else if (kind == 5) {
        Caption(reportSwitch);
        DeflectionPlot(curve, reportSwitch, element);
        return;
    } else {
        Caption(reportSwitch);
        CurvePoints(kind);
    }
    IPT_ZLINIEXML(1, 1, curve.line2, curve.options, "", "", kPlotWidth, curve.height, 0, reportSwitch, 0, 100, element,
                  Tr(curve.title, 64), curve.unit, curve.defaultFlag);
}

std::string Fixed2(float value, int width) {
    return FormatEdits(std::array{EditF(width, 2)}, {value});
}

// The supports that carry the beam (support flag not 0), in order.
std::vector<int> CarryingSupports() {
    // Returns support numbers, not abscissae, so callers can use them as index for XAUFL and for
    // the reaction tables alike.
    std::vector<int> nodes;
    for (int s = 1; s <= std::min(blk::EINGABE.NAUFL, 21); ++s)
        if (blk::STEUERUNG.IAUFART(s) != 0)
            nodes.push_back(s);
    return nodes;
}

} // namespace

int PLOTAUSG1(int kind) {
    // Tested before anything else, so a kind out of range leaves the document and the output line
    // untouched.
    if (kind < 1 || kind > 10)
        return 0;
    const int root = FindOrAdd(blk::KESTMODUL.IHROOT, "result");
    Plot(kind, root);
    blk::STEUERUNG.AUSGABEZEILE = "";
    return 0;
}

void LASTTEXTTORSION(int kind, float q1, float q2, std::string &text) {
    const float m = std::max(std::fabs(q1), std::fabs(q2));
    // The width leaves room for a sign, the point and two decimals, and both values share it. With
    // q1 = -12.5 and q2 = 3 the larger magnitude is 12.5, so each takes 6 columns: "mt=-12.50,
    // 3.00".
    const int w = m < 10.0f ? 5 : m < 100.0f ? 6 : m < 1000.0f ? 7 : 8;
    std::string label;
    if (kind == 1)
        label = "mt=" + Fixed2(q1, w);
    else if (kind == 2)
        label = "mt=" + Fixed2(q1, w) + "," + Fixed2(q2, w);
    else if (kind == 3)
        label = "Mt=" + Fixed2(q1, w);
    else
        return;
    text = Padded(label, 64);
}

int PLOTAUFLAGER() {
    const int root = FindOrAdd(blk::KESTMODUL.IHROOT, "result");
    const int supports = Replaced(root, "Auflager");
    ID_SETSTRING(supports, "title", Tr("Auflagerreaktionen", 48));
    const auto &ew = blk::EINWIRKUNG;
    const auto &sw = blk::SCHNITTWERTE;
    const std::vector<int> nodes = CarryingSupports();
    // Passes 1 to 17 are the single actions; pass 18 stands for the extremes over all of them and
    // has no row in the type table to test.
    for (int a = 1; a <= 18; ++a) {
        // Rows of actions the input does not use hold no type letter.
        if (a <= 17 && static_cast<unsigned char>(ew.ART(a).View()[0]) <= ' ')
            continue;
        const int einw = ID_ADDCHILDELEMENT(supports, "Einw");
        ID_SETSTRING(einw, "title", a <= 17 ? ew.DESC(a).Str() : Tr("extremal", 48));
        // A single action puts the same row into both values of its triple. The extremal pass
        // takes row 19 as value 2 and row 18 as value 1.
        const int row1 = a, row2 = a <= 17 ? a : 19;
        for (const int q : {1, 2}) {
            const auto &values = q == 1 ? sw.EINW_AUFZ : sw.EINW_AUFM;
            std::vector<float> data;
            for (const int s : nodes) {
                data.push_back(blk::STEUERUNG.XAUFL(s));
                data.push_back(values(s, row2));
                data.push_back(values(s, row1));
            }
            const int e = ID_ADDCHILDELEMENT(einw, q == 1 ? "Az" : "My");
            ID_SETSTRING(e, "title", q == 1 ? "Az" : "My");
            ID_SETSTRING(e, "unit", q == 1 ? "kN" : "kNm");
            ID_SETINT(e, "type", 3);
            // Counts supports, not floats: three supports give nine floats in "data" and a length
            // of 3.
            ID_SETINT(e, "dataLength", static_cast<int>(nodes.size()));
            SetFloats(e, "data", data);
        }
    }
    char line[96];
    std::snprintf(line, sizeof line, " PlotAuflager: result %d Auflager %d", root, supports);
    WriteUnitLine(blk::STEUERUNG.IULIST, line);
    return 0;
}

int PLOTXSTELLEN() {
    const int root = FindOrAdd(blk::KESTMODUL.IHROOT, "result");
    const int e = Replaced(root, "signifikante_x");
    const std::string title = Tr("signifikante x-Stellen", 48);
    ID_SETSTRING(e, "title", title);
    std::vector<float> data;
    for (const int s : CarryingSupports())
        data.push_back(blk::STEUERUNG.XAUFL(s));
    ID_SETSTRING(e, "title", title);
    ID_SETSTRING(e, "unit", "");
    ID_SETINT(e, "type", -1);
    // Here each support has a single float, so the length equals the number of values.
    ID_SETINT(e, "dataLength", static_cast<int>(data.size()));
    SetFloats(e, "data", data);
    return 0;
}

int WRITEZLINIENINTOXML() {
    return 0;
}

} // namespace quarn
