#include "quarn/design/WebOpenings.h"

#include "platform/Format.h"
#include "quarn/analysis/Helpers.h"
#include "quarn/analysis/SectionValues.h"
#include "quarn/design/AnalysisServices.h"
#include "quarn/design/DesignCodes.h"
#include "quarn/design/DesignSeams.h"
#include "quarn/design/LibraryBinding.h"
#include "quarn/design/SectionParts.h"
#include "quarn/design/SupportMoments.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/Stages.h"
#include "quarn/base/TransferFile.h"
#include "quarn/base/Utilities.h"
#include "quarn/input/Annotations.h"
#include "quarn/base/ReportWriter.h"
#include "quarn/base/TemplateReader.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace quarn {

namespace {

constexpr int kOpeningBlock = 461;

// Code of the library for the chords: 3 DIN 1045-1, 2 DIN EN 1992-1-1 with the German annex, 5 SIA 262,
// 6 EN 1992-1-1.
int ChordCode() {
    const int variant = blk::LASTSTEU.NORMVAR;
    return variant == 3 ? 5 : (variant == 6 ? 6 : (variant == 2 ? 2 : 3));
}

float BendingFyd() {
    return blk::QUERMATE.FYK / blk::QUERMATE.GAMMA_SG;
}

// Text of template line n of the loaded block (a raw line without its leading SOH), or the given text.
std::string BlockText(int n, const char *fallback) {
    std::string line = blk::RTFSTATUS.IANF == kOpeningBlock ? blk::TEXTZEILEN.FORMAT(n) : std::string();
    if (!line.empty() && line[0] == '\x01')
        line.erase(0, 1);
    // A text line without fields is kept as the edit list of one literal, "('Rechteck   ' )": its text is the
    // literal's.
    if (line.compare(0, 2, "('") == 0) {
        std::string text;
        for (size_t i = 2; i < line.size() && line[i] != '\0'; ++i) {
            if (line[i] == '\'') {
                if (i + 1 < line.size() && line[i + 1] == '\'') {
                    text += '\'';
                    ++i;
                    continue;
                }
                break;
            }
            text += line[i];
        }
        line = text;
    }
    line = TrimRight(line);
    return line.empty() ? std::string(fallback) : line;
}

// Bending record of a section with the materials of the design checks.
BiegeCalcDaten BendingRecord(int code, float m, float n, int kind, const std::array<float, 9> &dims, float d1,
                             float d2) {
    const auto &mat = blk::QUERMATE;
    BiegeCalcDaten in{};
    in.iNorm = code;
    in.Med = m;
    in.Ned = n;
    float fcd = 0.0f;
    BEME_FCD(code, mat.FCK, mat.GAMMA_CG, 0, fcd);
    in.fcd = fcd;
    in.fyd = BendingFyd();
    in.Es = mat.ES;
    in.eps_yd = mat.EPSILON_YD;
    in.eps_su = mat.EPSILON_SZUL;
    in.typ = kind;
    std::copy(dims.begin(), dims.end(), in.quer);
    in.nParam = 10;
    in.d1 = d1;
    in.d2 = d2;
    return in;
}

// Total reinforcement of a chord in compression (or whose bending design failed) from the section polygon, at least
// 0.15·|N|/fyd in compression and the whole N/fyd in tension (a tie carries its force by its steel alone); the library
// leaves the record's compression flag at 1, so the total goes half to each face.
int CompressedChord(int code, float n, float mc, int kind, const std::array<float, 9> &dims, float bottomCover,
                    float topCover, float &bottom, float &top) {
    const auto &mat = blk::QUERMATE;
    const float fyd = BendingFyd();
    MasqueDaten in{};
    in.iNorm = code;
    in.iBiegeModus = 1;
    in.retry = 1.001f;
    float fcd = 0.0f;
    BEME_FCD(code, mat.FCK, mat.GAMMA_CG, 0, fcd);
    in.fcd = fcd;
    // The plateau and the exponent of the class (0: BEMEMASQUE takes them), the ultimate strain up to the class's.
    in.eps_c2 = 0.0f;
    in.eps_cu2 = mat.EPSILON_C1U;
    in.n_parabola = 0.0f;
    in.fyd = fyd;
    in.neg_eps_yd = -mat.EPSILON_YD;
    in.eps_su = mat.EPSILON_SZUL;
    in.eps_yd = mat.EPSILON_YD;
    in.steel_n = 1.0f;
    in.N = n;
    in.My = mc;
    in.typ = kind;
    in.p1 = 1;
    std::copy(dims.begin(), dims.end(), in.quer);
    in.d_top = topCover;
    in.d_bottom = bottomCover;
    in.d_left = in.d_right = 3.0f;
    in.rho0 = 0.2f;
    in.rho_max = 8.0f;
    MasqueErgebnis out{};
    BEMEMASQUE(10, 0, in, out);
    const float least = std::fabs(n) * (n > 0.0f ? 1.0f : 0.15f) / (fyd * 0.1f);
    float total = out.As;
    if (out.status == 3)
        total = out.Ac * in.rho_max * 100.0f;
    else if (out.status == 6)
        total = least;
    total = std::max(total, least);
    if (in.p1 == 1) {
        bottom = top = total / 2.0f;
    } else if (mc < 0.0f) {
        top = total;
        bottom = 0.0f;
    } else {
        bottom = total;
        top = 0.0f;
    }
    return out.status;
}

} // namespace

float ChordMinimumLinkRatio(int code, float fck, float fywk, float fctm, int country) {
    if (code == 6) // EN 1992-1-1, 9.2.2 (5); German annex: 0.16 fctm / fyk
        return country == 1 ? 0.16f * fctm / fywk : 0.08f * std::sqrt(fck) / fywk;
    if (code == 2) // EN 1992-1-1 NA(DE), 9.2.2 (5)
        return 0.16f * fctm / fywk;
    if (code == 5) // SIA 262, 5.5.2.2
        return 0.001f * std::sqrt(fck / 30.0f) * 500.0f / fywk;
    // DIN 1045-1, 13.2.3 Table 29 (per mille)
    struct Row {
        float fck, rho;
    };
    static constexpr Row rows[] = {{12, 0.51f}, {16, 0.61f}, {20, 0.71f}, {25, 0.83f}, {30, 0.93f},
                                   {35, 1.02f}, {40, 1.12f}, {45, 1.21f}, {50, 1.31f}, {55, 1.34f},
                                   {60, 1.41f}, {70, 1.47f}, {80, 1.54f}};
    for (const Row &r : rows)
        if (fck <= r.fck)
            return r.rho * 0.001f;
    return 1.66f * 0.001f;
}

void CALCRESTQUERSCHNITT(int, int chord, float, float, float ho, float hu, int kind, const std::array<float, 9> &d,
                         int &outKind, std::array<float, 9> &out) {
    DesignPointRecord rec;
    rec.querArt = static_cast<int16_t>(kind);
    std::copy(d.begin(), d.end(), rec.querWerte);
    const float bw = WebWidth(rec);
    float topWidth = 0.0f, topThickness = 0.0f, bottomWidth = 0.0f, bottomThickness = 0.0f;
    if (kind == 2 || kind == 4) {
        topWidth = d[0];
        topThickness = d[1];
    }
    if (kind == 2) {
        bottomWidth = d[2];
        bottomThickness = d[3];
    } else if (kind == 3) {
        bottomWidth = d[0] + d[3] + d[5];
        bottomThickness = std::min(d[4], d[6]);
    } else if (kind == 4) {
        bottomWidth = d[5];
        bottomThickness = d[6];
    }
    // A T-beam has one flange: the wider part is it.
    if (kind == 2) {
        if (topWidth > bottomWidth)
            bottomWidth = bottomThickness = 0.0f;
        else if (topWidth < bottomWidth)
            topWidth = topThickness = 0.0f;
    }
    if (chord == 1) {
        if (topWidth >= 1.0f && topThickness < ho) {
            outKind = 2;
            out[0] = topWidth, out[1] = topThickness, out[2] = bw, out[3] = ho - topThickness, out[4] = 0.0f;
        } else {
            outKind = 1;
            out[0] = topWidth >= 1.0f ? topWidth : bw, out[1] = ho, out[2] = 0.0f;
        }
    } else {
        if (bottomWidth >= 1.0f && bottomThickness < hu) {
            outKind = 2;
            out[0] = bw, out[1] = hu - bottomThickness, out[2] = bottomWidth, out[3] = bottomThickness, out[4] = 0.0f;
        } else {
            outKind = 1;
            out[0] = bottomWidth >= 1.0f ? bottomWidth : bw, out[1] = hu, out[2] = 0.0f;
        }
    }
}

void CALCLOCHGURT(int opening, int chord, const std::array<float, 4> &m, const std::array<float, 4> &v, float length,
                  const std::array<float, 4> &z, int kind, const std::array<float, 9> &dims, float bottomCover,
                  float topCover, float &alpha, float, ChordResult &result, float ho, float hu) {
    const auto &mat = blk::QUERMATE;
    const auto &hole = blk::NACHWEISE.LOCH(opening);
    const int code = ChordCode();
    const int country = blk::LASTSTEU.LAND;
    const float rhoMin = ChordMinimumLinkRatio(code, mat.FCK, mat.FYK, mat.FCTM, country);
    const bool upper = chord == 1;
    result.bendingFlag = result.shearFlag = 0;
    for (int i = 0; i < 4; ++i) {
        if (hole.IMODUS == 1)
            alpha = (upper ? m[i] >= 0.0f : m[i] < 0.0f) ? 0.8f : 0.2f;
        const float vc = v[i] * alpha;
        const float n = (upper ? -m[i] : m[i]) * 100.0f / z[i];
        // In model 1 a chord in tension carries its force at the beam's outer reinforcement.
        float e = 0.0f;
        if (hole.IMODUS == 1 && n > 0.0f)
            e = upper ? ho / 2.0f - topCover : hu / 2.0f - bottomCover;
        const float a = 0.15f / 2.0f + length * 0.01f / 2.0f;
        float mc = 0.0f, bottom = 0.0f, top = 0.0f;
        int status = 0;
        for (int end = 1; end <= 2; ++end) {
            mc = n * 0.01f * e + (end == 1 ? -a * vc : a * vc);
            status = 0;
            if (n >= 0.0f) {
                BiegeCalcErgebnis res{};
                BiegeCalcDaten in = BendingRecord(code, mc, n, kind, dims, bottomCover, topCover);
                in.iLand = country;
                BEMEMBEMX(in, res);
                bottom = res.As_u;
                top = res.As_o;
                status = res.status;
            }
            if (n < 0.0f || status > 0)
                status = CompressedChord(code, n, mc, kind, dims, bottomCover, topCover, bottom, top);
            top = std::max(top, upper ? hole.AS2OMIN : hole.AS2UMIN);
            bottom = std::max(bottom, upper ? hole.AS1OMIN : hole.AS1UMIN);
            if (bottom > result.as1) {
                result.as1 = bottom;
                result.m1 = mc;
                result.n1 = n;
            }
            if (top > result.as2) {
                result.as2 = top;
                result.m2 = mc;
                result.n2 = n;
            }
            WriteListing(
                plat::Format("   Gurt %d Fall %d Ende %d z=%8.2f M=%9.2f V=%9.2f Mc=%9.2f N=%9.2f As1=%7.2f As2=%7.2f",
                             {chord, i + 1, end, z[i], m[i], v[i], mc, n, bottom, top}));
        }
        // Shear of the chord with the forces and reinforcement of end 2.
        SchubCalcDaten sin{};
        sin.iNorm = code;
        sin.iLand = country;
        sin.Ved = std::fabs(vc);
        sin.Ned = n;
        sin.Med = mc;
        sin.art = 'N';
        sin.rhow_min = rhoMin;
        sin.fck = mat.FCK;
        sin.fywk = mat.FYK;
        sin.gamma_c = mat.GAMMA_CG;
        sin.gamma_s = mat.GAMMA_SG_S;
        sin.typ = kind;
        std::copy(dims.begin(), dims.end(), sin.quer);
        sin.d1 = bottomCover;
        sin.d2 = topCover;
        sin.Asl_u = bottom;
        sin.Asl_o = top;
        sin.opt216 = 1;
        sin.alpha = 90.0f;
        sin.theta = 39.8f;
        SchubCalcErgebnis sout{};
        BEMEQBEMX(sin, sout);
        const float asw = std::max(sout.asw, sout.asw_min);
        if (asw > result.asw) {
            result.asw = asw;
            result.mw = mc;
            result.nw = n;
            result.vw = vc;
        }
        WriteListing(plat::Format("   Vc=%9.2f As1=%7.2f As2=%7.2f asw=%7.2f aswmin=%7.2f",
                                  {vc, bottom, top, sout.asw, sout.asw_min}));
        if ((status == 1 || status == 3 || status == 4 || status == 5) &&
            (result.bendingFlag == 0 || std::fabs(n) > std::fabs(result.failedN))) {
            result.bendingFlag = 1;
            result.failedN = n;
            result.failedM = mc;
            result.failedTie = n > 0.0f ? n / (BendingFyd() * 0.1f) : 0.0f;
        }
        const int ib = sout.status, ic = sout.sec_status;
        if ((ib == 2 || ib == 4 || ib == 5 || ib == 6 || ic == 1 || ic == 2) &&
            (result.shearFlag == 0 || std::fabs(vc) > std::fabs(result.failedV))) {
            result.shearFlag = 1;
            result.failedV = vc;
            result.failedShearN = n;
        }
    }
}

HangerResult CALCAUFHAENGEBEWEHRUNG(int opening, int span, float x, const std::array<float, 4> &v, float alphaU) {
    HangerResult r;
    const float fyd = BendingFyd();
    float vmax = 0.0f;
    for (float vi : v)
        vmax = std::max(vmax, std::fabs(vi));
    if (blk::NACHWEISE.LOCH(opening).IMODUS == 0) {
        r.q1 = 1.3f * vmax;
        r.q2 = std::max(alphaU * r.q1, 0.3f * r.q1);
        r.asw1 = r.q1 / (fyd * 0.1f);
        r.asw2 = r.q2 / (fyd * 0.1f);
        return r;
    }
    const auto &st = blk::STEUERUNG;
    const float l = st.XAUFL(st.IAUFL_R(span)) - st.XAUFL(st.IAUFL_L(span));
    float left = 0.5f, right = 0.5f;
    if (x < 0.33f * l) {
        left = 0.25f;
        right = 0.75f;
    } else if (x > 0.66f * l) {
        left = 0.75f;
        right = 0.25f;
    }
    r.qLeft = left * vmax;
    r.qRight = right * vmax;
    r.aswLeft = r.qLeft / (fyd * 0.1f);
    r.aswRight = r.qRight / (fyd * 0.1f);
    return r;
}

namespace {

// The governing design point of an opening: the largest design shear among the points at its abscissa (within
// 1 %), the later one on a tie.
struct Governing {
    int span = 0, rank = 0, point = 0;
    float x = 0.0f;
};
Governing GoverningPoint(float xg) {
    const auto &st = blk::STEUERUNG;
    Governing g;
    float largest = -1.0f;
    for (int i = 1; i <= st.NFELD; ++i)
        for (int j = 1; j <= blk::SCHNITTWERTE.NPKT(i); ++j) {
            const DesignPointRecord rec = ReadTransferRecord(st.IPKT1(i) + j - 1);
            if (!CIRCA1(rec.x + st.XAUFL(st.IAUFL_L(i)), xg, 0.99f))
                continue;
            std::string pattern;
            int k = 0;
            const float va = std::fabs(Analysis().qxLfk(i, rec.x, 1, 1, pattern, k));
            const float vb = std::fabs(Analysis().qxLfk(i, rec.x, 1, 2, pattern, k));
            if (std::max(va, vb) >= largest) {
                largest = std::max(va, vb);
                g = {i, j, blk::QUERMATE.IPERM(i, j), rec.x};
            }
        }
    return g;
}

// A chord's failed design is a failed check of the opening's chord: "Biegebemessung unzulässig" or
// "Schubbemessung unzulässig" of the template block, with the code, at "Aussparung 1, x = 5.00 m, Untergurt".
std::string ChordKind(int line, const char *fallback) {
    std::string text = BlockText(line, fallback);
    text.erase(0, text.find_first_not_of(' '));
    return "Gurt an einer Aussparung: " + text + FollowedCode(PositionCode().name);
}

std::string ChordPlace(int opening, float xg, int chord) {
    return plat::Format("Aussparung %d, x = %.2f m, %s", {opening, xg, chord == 1 ? "Obergurt" : "Untergurt"});
}

void ChordLines(const ChordResult &c, const std::string &place) {
    DesignFieldColour(kOpeningBlock + 6, 1, 6);
    DesignLine(kOpeningBlock + 6, {c.as1, c.m1, c.n1});
    DesignFieldColour(kOpeningBlock + 7, 1, 6);
    if (c.bendingFlag == 1) {
        std::string detail = plat::Format("N = %.2f kN, Mc = %.2f kNm", {c.failedN, c.failedM});
        if (c.failedTie > 0.0f)
            detail += plat::Format(", As,erf = N/fyd = %.2f cm²", {c.failedTie});
        DesignFailedCheck(1, ChordKind(15, " Biegebemessung unzulässig"), place, detail);
    }
    DesignLine(kOpeningBlock + 7, {c.as2, c.m2, c.n2});
    DesignFieldColour(kOpeningBlock + 11, 1, 6);
    if (c.shearFlag == 1)
        DesignFailedCheck(1, ChordKind(16, " Schubbemessung unzulässig"), place,
                          plat::Format("Vc = %.2f kN, N = %.2f kN", {std::fabs(c.failedV), c.failedShearN}));
    DesignLine(kOpeningBlock + 11, {c.asw, c.vw});
}

// In place of the results of a chord that cannot be designed: the opening leaves it no depth, or the full section
// found no lever arm.
void UndesignedChord(const std::string &place, const std::string &detail) {
    DesignFailedCheck(1, ChordKind(15, " Biegebemessung unzulässig"), place, detail);
    DesignLine(kOpeningBlock + 7, {0.0f, 0.0f, 0.0f});
}

} // namespace

int TRAVLOCH(int) {
    const auto &st = blk::STEUERUNG;
    const auto &nw = blk::NACHWEISE;
    DesignLoadBlock(kOpeningBlock, 24);
    WriteListing(" AUSPPARUNGEN");
    WriteListing(" ------------");
    int count = 0;
    const int openings = std::clamp(blk::EXTREMWERTE.NLOCH, 0, 50);
    for (int o = 1; o <= openings; ++o) {
        const LOCHSATZ &hole = nw.LOCH(o);
        ChordResult upper, lower;
        const float height = hole.ART == 2 ? hole.B : hole.H;
        const int support = static_cast<int>(hole.AUFLAGER);
        if (support <= 0 || support > st.NFELD + 1 || (hole.ART != 1 && hole.ART != 2))
            continue;
        WriteListing(plat::Format(" Aussparung %d xa=%8.3f z=%8.3f", {o, hole.XA, hole.Z * 0.01f}));
        const float xg = hole.XA + st.XAUFL(support);
        ++count;
        if (count == 1) {
            ANNOTATE_WRITE("LOCH", 1, 0);
            RTF_NEWPARAGRAPH(1);
            DesignLine(kOpeningBlock, {});
            if (hole.IMODUS == 1)
                DesignLine(kOpeningBlock + 1, {});
        }
        DesignEndTable();
        if (count > 1)
            RTF_NEWPARAGRAPH(1);
        DesignLine(kOpeningBlock + 2, {count});
        const std::string form = BlockText(hole.ART == 2 ? 10 : 9, hole.ART == 2 ? "Kreis" : "Rechteck") + "        ";
        DesignLine(kOpeningBlock + 3, {xg, hole.Z, form.substr(0, 8), hole.B, height, hole.D1O, hole.D2U});
        DesignEndTable();
        DesignLine(kOpeningBlock + 4, {});
        DesignLine(kOpeningBlock + 5, {});

        const Governing g = GoverningPoint(xg);
        if (g.span == 0)
            continue;
        // Four cases: the extreme moments with their shear, the extreme shears with their moment.
        std::array<float, 4> m{}, v{}, z{};
        auto &a = Analysis();
        for (int mode = 1; mode <= 2; ++mode) {
            std::string pattern;
            int k = 0;
            m[mode - 1] = a.mxLfk(g.span, g.x, 1, mode, pattern, k);
            v[mode - 1] = a.kombQx(g.span, g.point, pattern, k);
            v[mode + 1] = a.qxLfk(g.span, g.x, 1, mode, pattern, k);
            m[mode + 1] = a.kombMx(g.span, g.point, pattern, k);
        }
        float d2 = 0, d1 = 0, as2 = 0, as1 = 0, z1 = 0, z2 = 0, angle = 0;
        int ranges = 0, angleIndex = 0;
        BEWE(xg, d2, d1, as2, as1, ranges, z1, z2, angleIndex, angle);
        const DesignPointRecord rec = ReadTransferRecord(st.IPKT1(g.span) + g.rank - 1);
        std::array<float, 9> dims{};
        std::copy(std::begin(rec.querWerte), std::end(rec.querWerte), dims.begin());
        const int code = blk::LASTSTEU.NORMVAR == 3 ? 5 : 3;
        for (int i = 0; i < 4; ++i) {
            BiegeCalcDaten in = BendingRecord(code, m[i], 0.0f, rec.querArt, dims, d1, d2);
            in.eps_cu = blk::QUERMATE.EPSILON_C1U;
            BiegeCalcErgebnis res{};
            BEMEMBEMX(in, res);
            // The bending's lever arm, at most the point's lever arm of the shear truss (DIN 1045-1, 10.3.4 (2)).
            z[i] = std::min(res.d * res.zeta, PointLeverArm(rec, m[i] < 0.0f));
        }
        const float ho = hole.Z;
        const float hu = rec.h - (height + ho);
        const float zs = height + (hu + ho) / 2.0f;
        const float bw = WebWidth(rec);
        const float io = bw * ho * ho * ho / 12.0f, iu = bw * hu * hu * hu / 12.0f;
        float alphaO = io / (io + iu), alphaU = iu / (io + iu);
        if (hole.IMODUS == 0)
            z.fill(zs);
        // An opening reaching an edge of the section, or a failed full-section design, leaves no chord to design.
        const bool designable = ho > 0.0f && hu > 0.0f && std::all_of(z.begin(), z.end(), [](float zi) {
                                    return std::isfinite(zi) && zi > 0.0f;
                                });
        if (!designable) {
            const std::string detail = ho > 0.0f && hu > 0.0f
                                           ? std::string("kein Hebelarm des Querschnitts")
                                           : plat::Format("Gurthöhe oben %.1f cm, unten %.1f cm", {ho, hu});
            UndesignedChord(ChordPlace(o, xg, 1), detail);
            DesignEndTable();
            DesignLine(kOpeningBlock + 10, {});
            UndesignedChord(ChordPlace(o, xg, 2), detail);
            DesignEndTable();
            continue;
        }
        int kindO = 0, kindU = 0;
        std::array<float, 9> dimsO{}, dimsU{};
        CALCRESTQUERSCHNITT(o, 1, height, rec.h, ho, hu, rec.querArt, dims, kindO, dimsO);
        CALCRESTQUERSCHNITT(o, 2, height, rec.h, ho, hu, rec.querArt, dims, kindU, dimsU);
        CALCLOCHGURT(o, 1, m, v, hole.B, z, kindO, dimsO, hole.D1O, rec.d2, alphaO, 0.0f, upper, ho, hu);
        CALCLOCHGURT(o, 2, m, v, hole.B, z, kindU, dimsU, rec.d1, hole.D2U, alphaU, 0.0f, lower, ho, hu);
        const HangerResult hanger = CALCAUFHAENGEBEWEHRUNG(o, g.span, g.x, v, alphaU);

        // Each chord's rows are a table of their own, which a page break does not part.
        ChordLines(upper, ChordPlace(o, xg, 1));
        DesignEndTable();
        DesignLine(kOpeningBlock + 10, {});
        ChordLines(lower, ChordPlace(o, xg, 2));
        DesignEndTable();
        if (hole.IMODUS == 0) {
            DesignLine(kOpeningBlock + 20, {0.9f * rec.h, hanger.q1, hanger.asw1});
            DesignLine(kOpeningBlock + 21, {15.0f, hanger.q2, hanger.asw2});
        } else {
            DesignLine(kOpeningBlock + 22, {hanger.qLeft, hanger.aswLeft});
            DesignLine(kOpeningBlock + 23, {hanger.qRight, hanger.aswRight});
        }
        DesignEndTable();
    }
    if (count > 0)
        DesignEndTable();
    return 0;
}

} // namespace quarn
