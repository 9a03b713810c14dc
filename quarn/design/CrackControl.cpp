#include "quarn/design/CrackControl.h"

#include "platform/Format.h"
#include "quarn/analysis/Helpers.h"
#include "quarn/analysis/SupportMoment.h"
#include "quarn/design/AnalysisServices.h"
#include "quarn/design/CrackLibrary.h"
#include "quarn/design/DesignCodes.h"
#include "quarn/design/DesignPoints.h"
#include "quarn/design/DesignSeams.h"
#include "quarn/design/LibraryBinding.h"
#include "quarn/design/SectionParts.h"
#include "quarn/design/SupportMoments.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/FailedChecks.h"
#include "quarn/base/Localisation.h"
#include "quarn/base/Stages.h"
#include "quarn/base/TransferFile.h"
#include "quarn/base/Utilities.h"
#include "quarn/base/ReportWriter.h"
#include "quarn/base/TemplateReader.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace quarn {

namespace {

constexpr int kCrackBlock = 391;

// Effective tensile strength of the chapter, MN/m².
float EffectiveTensileStrength() {
    return blk::NACHWEISE.FCTEFF > 0.01f ? blk::NACHWEISE.FCTEFF : blk::QUERMATE.FCTM;
}

DesignPointRecord RecordAt(int span, int point) {
    return ReadTransferRecord(blk::STEUERUNG.IPKT1(span) + IPTR_UM(span, point) - 1);
}

std::array<float, 8> FirstEight(const DesignPointRecord &r) {
    std::array<float, 8> d{};
    std::copy(r.querWerte, r.querWerte + 8, d.begin());
    return d;
}

// Quasi-permanent moment at the point (largest for p 1, smallest for p 2), rounded over the support width.
float QuasiPermanentMoment(int span, int point, int p) {
    std::string pattern;
    int comb = 0;
    const float m = Analysis().mxLfk(span, blk::SCHNITTWERTE.XPKT(span, point), 5, p, pattern, comb);
    return MB_AUSGERUNDET1(span, point, m, comb, pattern);
}

// Size factor k for a part of thickness t (cm); DIN 1045-1, 11.2.2 (5).
float SizeFactor(float t) {
    if (blk::NACHWEISE.WK <= 0.2f)
        return 1.0f;
    if (t <= 30.0f)
        return 0.8f;
    if (t >= 80.0f)
        return 0.5f;
    return 0.8f - 0.3f * (t - 30.0f) / 50.0f;
}

// Ten characters: the area, or the first ten of block line 14 ("irrelevant").
std::string AreaText(float area) {
    if (area > 0.01f)
        return plat::Format("%8.2f  ", {area});
    std::string line = blk::RTFSTATUS.IANF == kCrackBlock ? blk::TEXTZEILEN.FORMAT(14) : std::string();
    if (!line.empty() && line[0] == '\x01')
        line.erase(0, 1);
    std::string text = line.empty() ? std::string("irrelevant") : line.substr(0, 10);
    text.resize(10, ' ');
    return text;
}

// Crack-kind text of a part: its restraint kind, translated, with " infolge Hydratation" for hydration.
std::string CrackKindText(const char *part, int kcMode, int hydration) {
    const std::string kind = std::string(part) + (kcMode == 2 ? ": zentrischer Zwang" : ": Biegezwang");
    std::string text = TrimRight(SD_LOCTRANLATE("statik_o_brix", kind, 64));
    if (hydration == 1)
        text += TrimRight(SD_LOCTRANLATE("statik_o_brix", " infolge Hydratation", 64));
    text.resize(64, ' ');
    return text;
}

} // namespace

namespace {

// Steel stress (MN/m²) of the cracked section under M (kNm) with the tension steel As (cm²) at depth d (cm):
// σs = M / (z As), the compression zone following the section's outline (CrackedSection); αe = Es / Ec,eff with the
// creep of the stress check. 0 when the section gives no number.
float CrackedSteelStress(const DesignPointRecord &rec, float m, float as, float d) {
    const auto &mat = blk::QUERMATE;
    const float ecEff = mat.ECM / (1.0f + blk::NACHWEISE.PHI);
    const CrackedState cracked = CrackedSection(rec, m, mat.ES / ecEff, as * 1e-4f, d * 0.01f);
    const float sigma = cracked.SteelStress(std::fabs(m) * 1e-3f, as * 1e-4f);
    return cracked.valid && std::isfinite(sigma) && sigma > 0.0f ? sigma : 0.0f;
}

// The limiting diameter for the quasi-permanent moment M at the point.
LimitingDiameter LimitForMoment(const DesignPointRecord &rec, float m) {
    LimitingDiameter out;
    const auto &mat = blk::QUERMATE;
    const auto &nw = blk::NACHWEISE;
    int comb = 1;
    float gammaC = 0.0f, gammaS = 0.0f, fcd = 0.0f;
    ERMITTLE_GAMMA(comb, 1, gammaC, gammaS);
    fcd = DesignStrengthOfCode(PositionMethodCode(), mat.FCK, gammaC);
    const float fyd = mat.FYK / gammaS;
    out.mSd = m;

    // The design runs with fyk in place of fyd: its tension force As_design · fyk is the force of the moment.
    BiegeCalcDaten in{};
    in.iNorm = 3;
    in.Med = out.mSd;
    in.fcd = fcd;
    in.fyd = mat.FYK;
    in.Es = mat.ES;
    in.eps_yd = mat.EPSILON_YD;
    in.eps_su = mat.EPSILON_SZUL;
    in.typ = rec.querArt;
    std::copy(std::begin(rec.querWerte), std::end(rec.querWerte), in.quer);
    in.nParam = 20;
    in.d1 = rec.d1;
    in.d2 = rec.d2;
    in.xd_max = (blk::STEUERUNG.DRUCKZONENBEGRENZUNG & 1) == 0 ? 0.0f : (mat.FCK <= 35.0f ? 0.45f : 0.35f);
    BiegeCalcErgebnis res{};
    BEMEMBEMX(in, res);
    const float d = res.d > 0.0f ? res.d : rec.h - rec.d1;
    const bool top = out.mSd < 0.0f;
    const float asReq = top ? rec.asOben : rec.asUnten;
    const float asDesign = top ? res.As_o : res.As_u;
    const float strain = top ? res.eps_s_o : res.eps_s_u;
    // Steel stress under the quasi-permanent moment in the provided (or required) reinforcement, cracked elastic
    // (DIN 1045-1, 11.2.4); the force of the design at fyk only where the section gives no stress.
    float sigma = STAHL_SPANNUNG_DIN1045_1(strain, fyd, mat.EPSILON_YD);
    if (asReq > 0.01f) {
        const float cracked = CrackedSteelStress(rec, out.mSd, asReq, d);
        sigma = cracked > 0.0f ? cracked : asDesign * mat.FYK / asReq;
    }
    sigma = std::clamp(sigma, 1.0f, std::max(fyd, 1.0f));
    out.sigmaS = sigma;
    // DIN 1045-1, 11.2.3 (Table 20, (133)); EN 1992-1-1 NA(DE), (7.7.1DE), (7.7.2DE) (Table 7.2DE): ds* from the
    // code's table, times σs·As / (4(h − d)·b·fct,0) for the tension zone of width b at the tension edge (the flange
    // at a hogging support of a T-beam), at least times fct,eff / fct,0 with the code's fct,0 (3.0 or 2.9 MN/m²);
    // both ways, so a concrete of low tensile strength lowers the limit.
    const DesignCode &code = PositionMethodCode();
    float dsStar = 0.0f;
    LimitingDiameterTable(code.crackTableCode, code.crackTableCountry, 1, nw.RISSKLASSE, sigma, dsStar);
    const float b = CompressionWidth(rec, -out.mSd);
    const float fct0 = code.fct0;
    const float f = std::max(EffectiveTensileStrength() / fct0,
                             sigma * asReq * 1e-4f / (4.0f * (rec.h - d) * 0.01f * b * 0.01f * fct0));
    dsStar *= f;
    // A vanishing tension zone raises the limit without bound; the report's field holds three digits.
    out.limDs = static_cast<int>(std::isfinite(dsStar) ? std::clamp(dsStar, 0.0f, 999.0f) : 999.0f);
    return out;
}

// A limiting diameter below the chosen bar diameter: the cell in bold with a footnote, and the failed check noted
// with the place.
void MarkLimitBelowChosen(int id, const LimitingDiameter &limit, const std::string &where) {
    const int chosen = blk::NACHWEISE.STABDURCHMESSERGESCHAETZT;
    if (blk::NACHWEISE.RISSLAST == 0 || chosen <= 0 || limit.limDs >= chosen)
        return;
    const std::string kind =
        "Grenzdurchmesser lim ds kleiner als der gewählte Stabdurchmesser" + FollowedCode(PositionMethodCode().name);
    DesignFieldColour(id, 4, 6);
    DesignFailedCheck(4, kind, where, plat::Format("lim ds = %d mm < ds = %d mm", {limit.limDs, chosen}));
}

} // namespace

LimitingDiameter ERMITTLE_MIN_DS(int span, int point, int p) {
    const auto &nw = blk::NACHWEISE;
    if (nw.RISSLAST == 0 || span <= 0 || point <= 0)
        return {};
    const DesignPointRecord rec = RecordAt(span, point);
    LimitingDiameter out = LimitForMoment(rec, QuasiPermanentMoment(span, point, p));
    if (p == 1) {
        // A span point checks the tension of either side: the smallest moment governs where it gives the smaller
        // diameter (a span hogging throughout).
        const LimitingDiameter low = LimitForMoment(rec, QuasiPermanentMoment(span, point, 2));
        if (low.limDs < out.limDs || (low.limDs == out.limDs && std::fabs(low.mSd) > std::fabs(out.mSd)))
            out = low;
    }
    return out;
}

RestraintAreas ERMITTLE_MIN_AS(int span, int point, int p) {
    RestraintAreas out;
    const auto &nw = blk::NACHWEISE;
    const auto &st = blk::STEUERUNG;
    if (nw.ZWANG == 0 || span <= 0 || point <= 0)
        return out;
    const DesignPointRecord rec = RecordAt(span, point);
    const float x = blk::SCHNITTWERTE.XPKT(span, point);
    const float hd = Analysis().depthAt(st.XAUFL(st.IAUFL_L(span)) + x);
    const std::array<float, 8> dims = FirstEight(rec);
    std::array<float, 7> parts{};
    QUER_FLAECHEN(rec.querArt, dims, parts);
    std::string pattern;
    int comb = 0;
    const float m = Analysis().mxLfk(span, x, 5, p, pattern, comb);

    struct Part {
        int number, kcMode, hydration;
        float area = 0.0f, height = 0.0f, relDepth = 0.0f, strainRatio = 0.0f;
    };
    Part top{1, nw.KCOBERGURT, nw.OBERGURTHYDRATATION}, bottom{2, nw.KCUNTERGURT, nw.UNTERGURTHYDRATATION},
        web{3, nw.KCSTEG, nw.STEGHYDRATATION};
    top.area = parts[2];
    bottom.area = parts[1];
    web.area = parts[0];
    for (Part *part : {&top, &bottom, &web}) {
        ZUGFLAECHE_I_DIN1045_1(rec.querArt, dims, m, part->number, part->kcMode, part->area, part->height,
                               part->relDepth);
        part->strainRatio =
            DEHNUNGSCHWERACHSE_DIN1045_1(rec.querArt, part->relDepth, dims, m, part->number, part->kcMode);
    }
    const float ds = static_cast<float>(nw.STABDURCHMESSERGESCHAETZT);
    if (ds <= 0.0f || blk::QUERMATE.FCTM <= 0.0f)
        return out;
    const float fctEff = EffectiveTensileStrength() * 0.1f; // kN/cm²

    // Minimum reinforcement As = kc · k · fct,eff · Act / sigma_s (DIN 1045-1, 11.2.2 (5); EN 1992-1-1, (7.1)) with
    // the stress for the diameter ds* = ds · fct,0 / fct,eff of the code's table, raised for a thin part
    // (DIN 1045-1, 11.2.2 (6); EN 1992-1-1 NA(DE), (7.6DE)).
    const DesignCode &code = PositionMethodCode();
    const float fct0 = code.fct0 * 0.1f; // kN/cm²
    auto area = [&](const Part &part, float t, float kc, float cover) {
        if (part.area <= 0.0f || cover <= 0.0f)
            return 0.0f;
        const float k = SizeFactor(t);
        const float f = (part.hydration == 1 && part.kcMode == 2) ? 0.05f * blk::QUERMATE.FCTM : fctEff;
        const float r = k * kc * part.height / (4.0f * cover);
        const float fr = r >= 1.0f ? f * r : f;
        float dsTable = ds * fct0 / fr;
        float sigma = 0.0f;
        LimitingDiameterTable(code.crackTableCode, code.crackTableCountry, 2, nw.RISSKLASSE, sigma, dsTable);
        sigma *= 0.1f;
        return sigma > 0.0f ? k * kc * f * part.area / sigma : 0.0f;
    };
    auto partStrength = [&](const Part &part) {
        return (part.hydration == 1 && part.kcMode == 2) ? 0.05f * blk::QUERMATE.FCTM : fctEff;
    };

    // Web: kc = 0.4 · (1 + sigma_c / (k1 · fct,eff)) (DIN 1045-1, (128)), the centroid's strain as sigma_c.
    {
        const float f = partStrength(web);
        const float k1 = hd < 100.0f ? 1.5f : 0.015f * hd;
        float kc = std::clamp(0.4f * (1.0f + web.strainRatio * f / (k1 * f)), 0.0f, 1.0f);
        if (web.kcMode == 2)
            kc = 1.0f;
        out.web = area(web, std::min(parts[3], parts[4]), kc, rec.d2);
    }
    // Flanges: kc = 0.9 · Fcr / (Act · fct,eff) ≥ 0.5 (DIN 1045-1, (129)); each with the tension height of its own
    // part.
    auto flangeKc = [](const Part &part) {
        if (part.kcMode == 2)
            return 1.0f;
        return std::max(0.9f * part.strainRatio, 0.5f);
    };
    out.top = area(top, parts[5], flangeKc(top), rec.d2);
    out.bottom = area(bottom, parts[6], flangeKc(bottom), rec.d1);
    return out;
}

int TRAVRISS() {
    const auto &nw = blk::NACHWEISE;
    const auto &st = blk::STEUERUNG;
    const auto &sw = blk::SCHNITTWERTE;
    if (st.PROTRISSENACHWEIS == 0 || (nw.RISSLAST == 0 && nw.ZWANG == 0))
        return 0;
    DesignLoadBlock(kCrackBlock, 15);
    DesignLine(kCrackBlock, {std::string(PositionMethodCode().name)});
    DesignLine(kCrackBlock + 1, {EffectiveTensileStrength()});
    DesignLine(kCrackBlock + 2, {nw.STABDURCHMESSERGESCHAETZT});
    DesignLine(kCrackBlock + 4, {nw.WK});
    DesignLine(kCrackBlock + 3, {CrackKindText("Steg", nw.KCSTEG, nw.STEGHYDRATATION)});
    DesignLine(kCrackBlock + 3, {CrackKindText("Obergurt", nw.KCOBERGURT, nw.OBERGURTHYDRATATION)});
    DesignLine(kCrackBlock + 3, {CrackKindText("Untergurt", nw.KCUNTERGURT, nw.UNTERGURTHYDRATATION)});
    for (int k = 6; k <= 8; ++k)
        DesignLine(kCrackBlock + k - 1, {});

    const int n = st.NFELD;
    for (int k = 1; k <= n + 1; ++k) {
        // End supports without rotational restraint carry no moment from loads.
        if ((k == 1 || k == n + 1) && st.CMY(k) < 0.01f)
            continue;
        LimitingDiameter best{999.0f, 0.0f, 999};
        RestraintAreas largest{-99999.9f, -99999.9f, -99999.9f};
        bool any = false;
        for (int m = 1; m <= 4; ++m) {
            int span = 0, point = 0;
            GETSTUETZSTELLEN(k, m, span, point);
            // The support's own design point: its face when monolithic, else its axis.
            if (point <= 0 || !GoverningSupportPoint(k, m))
                continue;
            any = true;
            const LimitingDiameter c = ERMITTLE_MIN_DS(span, point, 2);
            if (c.limDs < best.limDs || (c.limDs == best.limDs && c.mSd < best.mSd))
                best = c;
            const RestraintAreas a = ERMITTLE_MIN_AS(span, point, 2);
            largest.web = std::max(largest.web, a.web);
            largest.top = std::max(largest.top, a.top);
            largest.bottom = std::max(largest.bottom, a.bottom);
        }
        // A support without a design point has nothing to show.
        if (!any)
            continue;
        MarkLimitBelowChosen(kCrackBlock + 8, best, SupportPlace(AUFLNAME(k)));
        DesignLine(kCrackBlock + 8, {std::string(1, AUFLNAME(k)), best.mSd, best.sigmaS, best.limDs,
                                     AreaText(largest.web), AreaText(largest.top), AreaText(largest.bottom)});
    }
    for (int i = 1; i <= n; ++i)
        for (const std::vector<int> &points : SpanRowPoints(i)) {
            // Both sides of a moment jump: the smaller diameter (on a tie the larger moment), the larger areas.
            LimitingDiameter c{999.0f, 0.0f, 999};
            RestraintAreas a{-99999.9f, -99999.9f, -99999.9f};
            for (const int q : points) {
                const LimitingDiameter cq = ERMITTLE_MIN_DS(i, q, 1);
                if (cq.limDs < c.limDs || (cq.limDs == c.limDs && std::fabs(cq.mSd) >= std::fabs(c.mSd)))
                    c = cq;
                const RestraintAreas aq = ERMITTLE_MIN_AS(i, q, 1);
                a.web = std::max(a.web, aq.web);
                a.top = std::max(a.top, aq.top);
                a.bottom = std::max(a.bottom, aq.bottom);
            }
            MarkLimitBelowChosen(kCrackBlock + 9, c, SpanPlace(i, sw.XPKT(i, points.front())));
            DesignLine(kCrackBlock + 9,
                       {i, c.mSd, c.sigmaS, c.limDs, AreaText(a.web), AreaText(a.top), AreaText(a.bottom)});
        }
    DesignEndTable();
    return 0;
}

} // namespace quarn
