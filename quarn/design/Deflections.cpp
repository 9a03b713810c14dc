#include "quarn/design/Deflections.h"

#include "platform/Format.h"
#include "quarn/analysis/CombinationValues.h"
#include "quarn/analysis/DeflectionReference.h"
#include "quarn/analysis/Helpers.h"
#include "quarn/design/AnalysisServices.h"
#include "quarn/design/DesignCodes.h"
#include "quarn/design/DesignSeams.h"
#include "quarn/design/LibraryBinding.h"
#include "quarn/design/SectionParts.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/FailedChecks.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/Stages.h"
#include "quarn/input/Annotations.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace quarn {

namespace {

constexpr int kHeadBlock = 370;
constexpr int kTableBlock = 373;

bool Usable(float v) {
    return std::isfinite(v) && v > 0.0f;
}

std::array<float, 9> Dimensions(const DesignPointRecord &r) {
    std::array<float, 9> d{};
    std::copy(std::begin(r.querWerte), std::end(r.querWerte), d.begin());
    return d;
}

int RecordOf(int span, int rank) {
    return blk::STEUERUNG.IPKT1(span) + rank - 1;
}

// The combinations of the serviceability kind: rare for "lastkomb" 1, quasi-permanent otherwise.
void CombinationRange(int &first, int &last) {
    const int kind = blk::NACHWEISE.LASTKOMB == 1 ? 3 : 5;
    first = 0;
    last = -1;
    for (int k = 1; k <= 1000; ++k)
        if (blk::KOMBTAB.ART(k) == kind) {
            if (first == 0)
                first = k;
            last = k;
        }
}

// The selection text of the governing deflection at point p of span s, completed for combination c: a load case
// the governing combination does not hold (another member of an alternative group) takes the factor that
// increases the deflection there, as the governing text does.
std::string PatternFor(std::string pattern, int c, int s, int p) {
    const auto &kt = blk::KOMBTAB;
    pattern.resize(64, ' ');
    for (int m = 1; m <= kt.ANZ(c); ++m) {
        const int lf = kt.LF(m, c);
        if (lf < 1 || lf > 42)
            continue;
        char &f = pattern[static_cast<size_t>(lf - 1)];
        if (f != '0' && f != '1')
            f = blk::EXTREMWERTE.WLF(s, p, lf) >= 0.0f ? '1' : '0';
    }
    return pattern;
}

// The unit load of span s on a statically determinate system: on the simple span at mid-span; on a cantilever at
// the free end, with the adjacent span simply supported beyond the cantilever's support (or the support clamped
// where there is no adjacent span). Its deflection by the unit-load method is then the one relative to the chord
// between the span's supports, or to the extension of the adjacent span's chord: movements of the supports do not
// enter, the rotation of a cantilever's support from the adjacent span's bending does.
struct UnitLoad {
    float a = 0.0f;   // local abscissa of the load, m
    int kind = 0;     // 0 simple span, 1 free left end, 2 free right end
    int adjacent = 0; // the adjacent span carrying the cantilever's support moment, or 0
};

UnitLoad UnitLoadOf(int s) {
    const auto &st = blk::STEUERUNG;
    const float l = SpanLength(s);
    const bool freeL = FreeSupport(st.IAUFL_L(s)), freeR = FreeSupport(st.IAUFL_R(s));
    // The adjacent span j, when it rests on its far support.
    const auto resting = [&](int j, bool right) {
        if (j < 1 || j > std::min(st.NFELD, 20) || SpanLength(j) <= 0.0f)
            return 0;
        return FreeSupport(right ? st.IAUFL_R(j) : st.IAUFL_L(j)) ? 0 : j;
    };
    if (freeL && !freeR)
        return {0.0f, 1, resting(s + 1, true)};
    if (freeR && !freeL)
        return {l, 2, resting(s - 1, false)};
    return {0.5f * l, 0, 0};
}

// The unit load's moment in span s itself (lever arm from the free end), or in the adjacent span of length
// lAdjacent: from the cantilever's support moment −l to 0 at the adjacent span's far support.
float UnitMoment(const UnitLoad &u, float l, float x) {
    switch (u.kind) {
    case 1:
        return -std::max(x - u.a, 0.0f);
    case 2:
        return -std::max(u.a - x, 0.0f);
    default:
        return l > 0.0f ? (x <= u.a ? x * (l - u.a) / l : u.a * (l - x) / l) : 0.0f;
    }
}

float AdjacentUnitMoment(const UnitLoad &u, float lCantilever, float lAdjacent, float x) {
    if (lAdjacent <= 0.0f)
        return 0.0f;
    return u.kind == 1 ? -lCantilever * (lAdjacent - x) / lAdjacent : -lCantilever * x / lAdjacent;
}

} // namespace

float EffectiveModulus(float phi) {
    const auto &mat = blk::QUERMATE;
    if (std::string_view(PositionMethodCode().name) == CodeOfVariant(2).name)
        return mat.ECM / (1.0f + phi); // EN 1992-1-1, 7.4.3 (5), (7.20)
    // DIN 1045-1 refers φ to the tangent modulus Ec0m = Ecm/αi, αi = 0.8 + 0.2·fcm/88 ≤ 1 (9.1.3 (2), 9.1.4):
    // ε = σ/Ecm + φ·σ/Ec0m.
    const float alphaI = std::min(0.8f + 0.2f * (mat.FCK + 8.0f) / 88.0f, 1.0f);
    return mat.ECM / (1.0f + alphaI * phi);
}

float KEHRWERT_K(float &r, float alphaRho) {
    if (!(r >= 0.0f)) // also a ratio that is not a number
        r = 0.0f;
    r = std::min(r, 1.0f);
    const double a = std::min(alphaRho, 0.3f);
    const double ka = 8.029036 - 181.33775 * a + 1938.0553 * a * a - 10382.568 * std::pow(a, 3) +
                      27136.98 * std::pow(a, 4) - 27506.104 * std::pow(a, 5);
    const double kb = 8.802088 - 225.71992 * a + 2619.2104 * a * a - 14915.536 * std::pow(a, 3) +
                      40865.086 * std::pow(a, 4) - 42999.13 * std::pow(a, 5);
    return static_cast<float>((ka - kb) * r + kb);
}

namespace {

// The second moment of the uncracked section with its reinforcement, from that of the concrete section ic (cm⁴).
float UncrackedInertia(const DesignPointRecord &rec, float alphaE, float m, float ic) {
    if (std::fabs(m) <= 0.01f)
        return ic;
    const float h = rec.h;
    const float d = m >= 0.0f ? h - rec.d1 : h - rec.d2;
    const float du = h - rec.d1;
    const bool sagging = m > 0.01f;
    const float ast = sagging ? rec.asResUnten : rec.asResOben;
    const float asc = sagging ? rec.asResOben : rec.asResUnten;
    const float ct = sagging ? rec.d1 : rec.d2;
    if (ast < 1e-5f)
        return ic;
    const float b = CompressionWidth(rec, m);
    // Transformed uncracked section: neutral axis xi·h and the steel's share of the second moment.
    const float delta = d / h;
    const float rho = ast / (h * b);
    const float A = alphaE * rho * delta * (1.0f + ct * asc / (du * ast));
    const float B = alphaE * rho * (1.0f + asc / ast);
    const float xi = (A + 0.5f) / (B + 1.0f);
    float f = 1.0f + 12.0f * (0.5f - xi) * (0.5f - xi) + 12.0f * alphaE * rho * (delta - xi) * (delta - xi) +
              12.0f * alphaE * rho * (asc / ast) * (xi - ct / h) * (xi - ct / h);
    f = std::max(f, 1.0f);
    return ic * f;
}

// One design point's record and the section values its curvatures need, per sign of the moment: those of the
// concrete section at the effective depth and those of the section cut at the tension reinforcement. They depend
// on the record and the sign alone, so the combinations of one span share them.
class PointSection {
public:
    explicit PointSection(int record) : record_(record) {}

    const DesignPointRecord &Record() {
        if (!read_) {
            rec_ = ReadTransferRecord(record_);
            read_ = true;
        }
        return rec_;
    }
    float EffectiveDepth(float m) {
        const DesignPointRecord &rec = Record();
        return m >= 0.0f ? rec.h - rec.d1 : rec.h - rec.d2;
    }
    const std::array<float, 9> &Whole(float m) {
        Side &side = Values(m);
        return side.whole;
    }
    const std::array<float, 9> &Cut(float m) {
        Side &side = Values(m);
        return side.cut;
    }

private:
    struct Side {
        bool known = false;
        std::array<float, 9> whole{}, cut{};
    };

    Side &Values(float m) {
        Side &side = sides_[m >= 0.0f ? 0 : 1];
        if (side.known)
            return side;
        const DesignPointRecord &rec = Record();
        const float dCm = EffectiveDepth(m);
        BEMEQUER(rec.querArt, dCm, Dimensions(rec), side.whole);
        std::array<float, 9> cut = Dimensions(rec);
        switch (rec.querArt) {
        case 1:
        case 3:
            cut[1] = dCm;
            break;
        case 2:
            if (m >= 0.0f)
                cut[1] -= rec.d1;
            else
                cut[3] -= rec.d2;
            break;
        case 4:
            if (m >= 0.0f)
                cut[1] -= rec.d1;
            else
                cut[6] -= rec.d2;
            break;
        case 5:
            cut[4] = dCm;
            break;
        default:
            break;
        }
        BEMEQUER(rec.querArt, dCm, cut, side.cut);
        side.known = true;
        return side;
    }

    int record_ = 0;
    bool read_ = false;
    DesignPointRecord rec_;
    std::array<Side, 2> sides_;
};

// The curvatures at the point for the moment m; the developer listing's line goes to line when one is given.
Curvature CurvatureAt(PointSection &point, float m, float eps, float phi, std::string *line) {
    Curvature out;
    const auto &mat = blk::QUERMATE;
    const float ecEff = EffectiveModulus(phi) * 1000.0f;
    const float es = mat.ES * 1000.0f;
    const float alphaE = es / ecEff;

    const DesignPointRecord &rec = point.Record();
    const float hCm = rec.h;
    const float dCm = point.EffectiveDepth(m);
    const std::array<float, 9> &sv = point.Whole(m);
    const float zCm = sv[1];
    const float icCm = sv[3];
    const float w = (m >= 0.0f ? icCm / zCm : icCm / (hCm - zCm)) * 1e-6f;
    const float mcr = w * blk::QUERMATE.FCTM * 1000.0f;

    const float iI = UncrackedInertia(rec, alphaE, m, icCm) * 1e-8f;
    const float kappaI = m / (ecEff * iI);

    float as = (m < 0.0f ? rec.asOben : rec.asUnten) * 1e-4f;
    float r = m < 0.0f ? rec.asUnten / rec.asOben : rec.asOben / rec.asUnten;
    as = std::max(as, 1e-4f);

    const float h = hCm * 0.01f, d = dCm * 0.01f, z = zCm * 0.01f;
    // The cracked section, its compression zone following the section's outline (a T-beam's web below the flange).
    const CrackedState cracked = CrackedSection(rec, m, alphaE, as, d);
    const float x = cracked.x;
    const float zII = cracked.valid ? cracked.z : 0.0f;
    const float sigmaS = m / (zII * as);
    const float kappaII = sigmaS / es / (d - x);
    // Distribution coefficient ζ = 1 − β (σsr/σs)² with σsr/σs = Mcr/M and β = 0.5 for sustained loads
    // (EN 1992-1-1, 7.4.3 (3), (7.19)); uncracked below the cracking moment.
    float zeta = 1.0f - 0.5f * (mcr / m) * (mcr / m);
    if (std::fabs(mcr) > std::fabs(m))
        zeta = 0.0f;
    const float kappaLoad = (1.0f - zeta) * kappaI + zeta * kappaII;

    // Shrinkage curvature, uncracked and cracked: alpha_e · eps_cs · S / I.
    const float sI = m >= 0.0f ? as * (d - (h - z)) : as * (z - d);
    const float kappaShI = alphaE * eps * sI / iI;
    const float sII = m >= 0.0f ? as * (d - x) : as * (x - d);
    const std::array<float, 9> &cv = point.Cut(m);
    const float rho = as * 1e4f / cv[4];
    const float k = KEHRWERT_K(r, alphaE * rho);
    const float iII = cv[3] * 1e-8f / k;
    const float kappaShII = alphaE * eps * sII / iII;
    float kappaSh = (1.0f - zeta) * kappaShI + zeta * kappaShII;
    // All curvatures carry the sign of M.
    kappaSh = std::copysign(std::fabs(kappaSh), m);

    out.as = as * 1e4f;
    // A section without stiffness or lever arm gives no curvature rather than a number that is none.
    const bool sound = Usable(iI) && Usable(zII) && Usable(d - x) && Usable(iII) && Usable(zCm) &&
                       std::isfinite(kappaLoad) && std::isfinite(kappaSh);
    if (!sound)
        return out;
    out.load = kappaLoad;
    out.shrinkage = kappaSh;
    out.total = kappaLoad + kappaSh;
    if (line)
        *line = plat::Format(
            "   I_I=%12.5e As=%9.3f Mcr=%9.3f kI=%12.5e kII=%12.5e zeta=%7.4f kLast=%12.5e kS=%12.5e 1/K=%9.5f",
            {iI, out.as, mcr, kappaI, kappaII, zeta, kappaLoad, kappaShI, 1.0f / k});
    return out;
}

// Whether the developer listing keeps its lines; outside developer mode they go nowhere and are not formatted.
bool ListingKept() {
    return UnitKeepsLines(blk::STEUERUNG.IULIST);
}

} // namespace

float IYIMZUSTANDI(const DesignPointRecord &rec, float alphaE, float m) {
    const float h = rec.h;
    const float d = m >= 0.0f ? h - rec.d1 : h - rec.d2;
    std::array<float, 9> r{};
    BEMEQUER(rec.querArt, d, Dimensions(rec), r);
    return UncrackedInertia(rec, alphaE, m, r[3]);
}

Curvature BERECHNE_KRUEMMUNG(int span, int rank, float m, float &eps, float phi) {
    eps = std::fabs(eps);
    if (rank <= 0 || std::fabs(m) <= 1e-4f)
        return {};
    PointSection point(RecordOf(span, rank));
    std::string line;
    const Curvature out = CurvatureAt(point, m, eps, phi, ListingKept() ? &line : nullptr);
    if (!line.empty())
        WriteListing(line);
    return out;
}

float BERECHNE_MOMENT_1(int s, int span, int, float x) {
    float mLeft = 0.0f, mRight = 0.0f;
    Analysis().endMoments(span, 42 + s, mLeft, mRight);
    return Analysis().feldMx(span, 42 + s, mLeft, mRight, SpanLength(span), x);
}

void BERECHNE_DUBII(int s, int p, float eps, float phi, float &f, float &fg) {
    const auto &sw = blk::SCHNITTWERTE;
    const std::string pattern(blk::EXTREMWERTE.TWMAXP(s, p).View());
    const float gammaG = blk::NACHWEISE.GAMMA_G_UNGUENSTIG;
    const bool listing = ListingKept();
    int first = 0, last = 0;
    CombinationRange(first, last);
    if (listing)
        WriteListing(plat::Format(" Feld %d  Kombinationen %d bis %d  %s", {s, first, last, pattern}));
    f = 0.0f;
    fg = 0.0f;
    struct Entry {
        float x = 0.0f, mBar = 0.0f, kappa = 0.0f, kappaG = 0.0f;
        float m = 0.0f, mg = 0.0f; // the moments at the point
        int j = 0;                 // the point's rank in its span
    };
    const UnitLoad unit = UnitLoadOf(s);
    const float l = SpanLength(s);
    // Per point what no combination changes: its record and section values, and the curvature of the permanent
    // loads with its listing line.
    struct Permanent {
        bool known = false;
        float mg = 0.0f;
        Curvature kg;
        std::string line;
    };
    // The spans the unit load bends: span s, and the adjacent span of a cantilever.
    struct Part {
        int span = 0;
        std::vector<PointSection> sections;
        std::vector<Permanent> permanent;
    };
    std::vector<Part> parts;
    for (const int span : {s, unit.adjacent}) {
        if (span < 1)
            continue;
        Part &part = parts.emplace_back();
        part.span = span;
        const int points = sw.NPKT(span);
        part.permanent.resize(static_cast<size_t>(std::max(points, 0)));
        for (int j = 1; j <= points; ++j)
            part.sections.emplace_back(RecordOf(span, j));
    }
    const auto curvature = [&](Part &part, int j, float m, float e, float ph, std::string *line) {
        if (std::fabs(m) <= 1e-4f)
            return Curvature{};
        return CurvatureAt(part.sections[static_cast<size_t>(j - 1)], m, std::fabs(e), ph, line);
    };
    std::vector<Entry> entries;
    for (int c = first; c <= last; ++c) {
        const std::string text = PatternFor(pattern, c, s, p);
        // Exact integral of the product of two linear functions over each piece (unit-load method).
        double fc = 0.0, fgc = 0.0;
        const auto piece = [&](const Entry &a, const Entry &b) {
            const double d = b.x - a.x;
            fc += d / 6.0 * ((2.0 * a.kappa + b.kappa) * a.mBar + (2.0 * b.kappa + a.kappa) * b.mBar);
            fgc += d / 6.0 * ((2.0 * a.kappaG + b.kappaG) * a.mBar + (2.0 * b.kappaG + a.kappaG) * b.mBar);
        };
        // Between two design points the curvature is no straight line: it jumps where the moment passes the
        // cracking moment and bends with ζ and the cracked section. The stretch is cut into steps of at most a
        // hundredth of the span (and at the unit load); at each cut the moments are the parabolas through the
        // stretch's points and a neighbour on either side (their mean; a straight line without a neighbour), and
        // the curvature is that of both points' sections, weighted by the distance, so the deflection does not
        // depend on how many design points a stretch holds (the ends of a haunch).
        const auto stretch = [&](Part &part, const Entry *before, const Entry &a, const Entry &b, const Entry *after,
                                 float lSpan, bool own) {
            // A neighbour just beside the point (the other side of a point load or of a section jump) would bend
            // the parabola over the kink.
            const float gap = std::max(0.005f * lSpan, 1e-4f);
            const auto distinct = [gap](const Entry *p, const Entry &q) { return p && std::fabs(p->x - q.x) > gap; };
            const Entry *left = distinct(before, a) ? before : nullptr;
            const Entry *right = after && distinct(after, b) ? after : nullptr;
            const auto moment = [&](float x, float Entry::*value) {
                const auto parabola = [&](const Entry &p, const Entry &q, const Entry &r) {
                    return p.*value * (x - q.x) * (x - r.x) / ((p.x - q.x) * (p.x - r.x)) +
                           q.*value * (x - p.x) * (x - r.x) / ((q.x - p.x) * (q.x - r.x)) +
                           r.*value * (x - p.x) * (x - q.x) / ((r.x - p.x) * (r.x - q.x));
                };
                if (left && right)
                    return 0.5f * (parabola(*left, a, b) + parabola(a, b, *right));
                if (left)
                    return parabola(*left, a, b);
                if (right)
                    return parabola(a, b, *right);
                return a.*value + (x - a.x) / (b.x - a.x) * (b.*value - a.*value);
            };
            const float length = b.x - a.x;
            std::vector<float> cuts;
            const int steps = lSpan > 0.0f && length > 0.0f
                                  ? std::clamp(static_cast<int>(std::ceil(length / (0.01f * lSpan) - 1e-3f)), 1, 100)
                                  : 1;
            for (int n = 1; n < steps; ++n)
                cuts.push_back(a.x + length * static_cast<float>(n) / static_cast<float>(steps));
            if (own && a.x < unit.a && unit.a < b.x) {
                cuts.push_back(unit.a);
                std::sort(cuts.begin(), cuts.end());
            }
            Entry from = a;
            for (const float x : cuts) {
                const float t = (x - a.x) / length;
                Entry at;
                at.x = x;
                at.mBar = own ? UnitMoment(unit, l, x) : AdjacentUnitMoment(unit, l, lSpan, x);
                const float m = moment(x, &Entry::m), mg = moment(x, &Entry::mg);
                const float ka = curvature(part, a.j, m, eps, phi, nullptr).total;
                const float kb = curvature(part, b.j, m, eps, phi, nullptr).total;
                const float ga = curvature(part, a.j, mg, 0.0f, 0.0f, nullptr).total;
                const float gb = curvature(part, b.j, mg, 0.0f, 0.0f, nullptr).total;
                at.kappa = (1.0f - t) * ka + t * kb;
                at.kappaG = (1.0f - t) * ga + t * gb;
                piece(from, at);
                from = at;
            }
            piece(from, b);
        };
        for (Part &part : parts) {
            const int span = part.span;
            const bool own = span == s;
            const float lSpan = SpanLength(span);
            entries.clear();
            for (int j = 1; j <= sw.NPKT(span); ++j) {
                const int q = blk::QUERMATE.IPERM(span, j);
                const float x = sw.XPKT(span, q);
                const float m = Analysis().kombMx(span, q, text, c);
                std::string line;
                const Curvature k = curvature(part, j, m, eps, phi, listing ? &line : nullptr);
                if (!line.empty())
                    WriteListing(line);
                Permanent &g = part.permanent[static_cast<size_t>(j - 1)];
                if (!g.known) {
                    g.mg = Analysis().kombMg(span, q) / gammaG;
                    g.kg = curvature(part, j, g.mg, 0.0f, 0.0f, listing ? &g.line : nullptr);
                    g.known = true;
                }
                if (!g.line.empty())
                    WriteListing(g.line);
                const Curvature &kg = g.kg;
                const float mBar = own ? UnitMoment(unit, l, x) : AdjacentUnitMoment(unit, l, lSpan, x);
                entries.push_back({x, mBar, k.total, kg.total, m, g.mg, j});
                if (listing)
                    WriteListing(plat::Format("%3d %3d %8.3f %8.2f %10.3f %8.4f %10.5f %10.5f %10.5f %10.5f",
                                              {span, q, x, k.as, m, mBar, k.load * 1000.0f, k.shrinkage * 1000.0f,
                                               k.total * 1000.0f, kg.total * 1000.0f}));
            }
            for (size_t n = 1; n < entries.size(); ++n)
                stretch(part, n >= 2 ? &entries[n - 2] : nullptr, entries[n - 1], entries[n],
                        n + 1 < entries.size() ? &entries[n + 1] : nullptr, lSpan, own);
        }
        if (listing)
            WriteListing(plat::Format("   Kombination %d  f=%10.4f  fg=%10.4f", {c, fc * 1000.0, fgc * 1000.0}));
        if (std::fabs(f) <= std::fabs(static_cast<float>(fc)))
            f = static_cast<float>(fc);
        fg = static_cast<float>(fgc);
    }
}

float UnitLoadPosition(int s) {
    return UnitLoadOf(s).a;
}

namespace {

std::string DeflectionText(bool computed, float f) {
    return computed ? plat::Format("%8.2f", {f * 1000.0f}) : std::string("   -    ");
}

// The ratio fills its whole text field ("= l/@AAAAAAAA", nine characters): a shorter text would be set to the
// field's right and stand apart from "l/".
std::string RatioText(bool computed, float l, float f) {
    if (!computed || std::fabs(f) < 1e-5f)
        return " -       ";
    const long long ratio = static_cast<long long>(l / std::fabs(f));
    return plat::Format("%-9lld", {ratio}).substr(0, 9);
}

// The final deflection in state II under the quasi-permanent combinations against l/250 (DIN 1045-1, 11.3.1 (8);
// EN 1992-1-1, 7.4.1 (4)), a cantilever with the reference length 2.5 lk (EN 1992-1-1, 7.4.2, Table 7.4N, K = 0.4):
// over it the cell is bold with a footnote and the failed check is noted with the span.
void MarkDeflectionOverLimit(int span, float l, float fII, float xII, bool table) {
    if (blk::NACHWEISE.ZUSTANDII <= 0 || blk::NACHWEISE.LASTKOMB != 0)
        return;
    const float limit = (KRAGARM(span) ? 2.5f * l : l) / 250.0f;
    if (std::fabs(fII) <= limit)
        return;
    const std::string kind = "Durchbiegung im Zustand II über l/250" + FollowedCode(PositionMethodCode().name);
    if (table)
        DesignFieldColour(kTableBlock + 6, 5, 6);
    DesignFailedCheck(5, kind, SpanPlace(span, xII),
                      plat::Format("%.2f mm > %.2f mm", {std::fabs(fII) * 1000.0f, limit * 1000.0f}), table);
}

void WriteHead() {
    const auto &nw = blk::NACHWEISE;
    const auto &st = blk::STEUERUNG;
    if (std::max({st.PROTVERFORMUNG, st.PROTRISSENACHWEIS, st.PROTSPANNUNGSNACHWEIS}) <= 0)
        return;
    ANNOTATE_WRITE("GEBR", 1, 0);
    DesignLoadBlock(kHeadBlock, 3);
    DesignLine(kHeadBlock, {});
    DesignLine(kHeadBlock + 1, {nw.PHI});
    DesignLine(kHeadBlock + 2, {nw.EPS});
    DesignEndTable();
}

// The table's head; with the legend of a span's second row when one has a deflection of the other sign.
void WriteTableHead(bool opposite) {
    DesignLoadBlock(kTableBlock, 20);
    DesignLine(kTableBlock, {std::string(PositionMethodCode().name)});
    DesignLine(blk::NACHWEISE.LASTKOMB == 1 ? kTableBlock + 8 : kTableBlock + 7, {});
    for (int k = 2; k <= 4; ++k)
        DesignLine(kTableBlock + k - 1, {});
    if (opposite)
        DesignLine(kTableBlock + 9, {});
    DesignEndTable();
    DesignLine(kTableBlock + 4, {});
    DesignLine(kTableBlock + 5, {});
}

// The state-I deflection of span i relative to its supports (DeflectionReference); the extreme of either sign over
// the deflection combinations, with its abscissa. Where the analysis kept the span's deflection line, the points the
// deflection diagram draws count too (its output points and the line between them), so that table, summary and
// picture name one largest deflection.
struct SpanDeflection {
    bool set = false;
    float value = 0.0f, x = 0.0f;
};

SpanDeflection RelativeDeflection(int i) {
    const auto &sw = blk::SCHNITTWERTE;
    const auto &ex = blk::EXTREMWERTE;
    SpanDeflection best;
    int first = 0, last = 0;
    CombinationRange(first, last);
    const int n = std::min<int>(sw.NPKT(i), 50);
    if (first == 0 || n < 1)
        return best;
    const int kind = blk::KOMBTAB.ART(first);
    const DeflectionReference reference(i);
    for (int q = 1; q <= n; ++q) {
        // Points of an extreme span moment lie between the division points and carry no deflection.
        if (ex.PKTART(i, q).View()[5] >= '1')
            continue;
        const float x = sw.XPKT(i, q);
        const auto relative = [&](int lf) {
            if (lf < 1 || lf > 42)
                return 0.0f;
            return ex.WLF(i, q, lf) - reference.At(lf, x);
        };
        for (const int mode : {1, 2}) {
            FixedText<64> text;
            int k = 0;
            const float v = ExtremeOverKind(kind, mode, text, k, relative);
            if (k > 0 && (!best.set || std::fabs(v) > std::fabs(best.value))) {
                best = {true, v, x};
            }
        }
    }
    bool mitLinie = false;
    const std::vector<RelativeDeflectionPoint> gezeichnet = SpanDeflectionEnvelope(i, true, &mitLinie);
    for (const RelativeDeflectionPoint &p : gezeichnet)
        for (const float v : {p.max, p.min})
            if (mitLinie && (!best.set || std::fabs(v) > std::fabs(best.value)))
                best = {true, v, p.x};
    return best;
}

// Per span the state-I deflections of the other sign than the span's largest (an upward one beside a downward one)
// on the points the deflection diagram draws: each peak of that sign along the span that the diagram labels, from a
// twentieth of the diagram's largest value (a little less here, so that rounding never leaves a label without its
// row).
std::vector<std::vector<SpanDeflection>> OppositeDeflections() {
    const auto &st = blk::STEUERUNG;
    std::vector<std::vector<RelativeDeflectionPoint>> spans;
    float largest = 0.0f;
    for (int i = 1; i <= std::min(st.NFELD, 20); ++i) {
        spans.push_back(SpanDeflectionEnvelope(i, true));
        for (const RelativeDeflectionPoint &p : spans.back())
            largest = std::max({largest, std::fabs(p.max), std::fabs(p.min)});
    }
    std::vector<std::vector<SpanDeflection>> opposite(static_cast<size_t>(std::max(st.NFELD, 0)) + 1);
    for (size_t i = 1; i <= spans.size(); ++i) {
        const auto &points = spans[i - 1];
        float main = 0.0f;
        for (const RelativeDeflectionPoint &p : points)
            for (const float v : {p.max, p.min})
                main = std::fabs(v) > std::fabs(main) ? v : main;
        // The envelope of the other sign as a magnitude: its peaks are above the point before and not below the
        // point after.
        std::vector<float> other;
        for (const RelativeDeflectionPoint &p : points)
            other.push_back(main >= 0.0f ? -p.min : p.max);
        for (size_t k = 0; k < other.size(); ++k) {
            const bool peak =
                (k == 0 || other[k] > other[k - 1]) && (k + 1 == other.size() || other[k] >= other[k + 1]);
            if (peak && other[k] >= 0.04f * largest && other[k] * 1000.0f >= 0.005f)
                opposite[i].push_back({true, main >= 0.0f ? -other[k] : other[k], points[k].x});
        }
    }
    return opposite;
}

} // namespace

int TRAVDUBI() {
    auto &nw = blk::NACHWEISE;
    const auto &st = blk::STEUERUNG;
    const auto &sw = blk::SCHNITTWERTE;
    WriteHead();
    if (nw.ZUSTANDII == 0 && st.PROTVERFORMUNG == 0 && nw.ZUSTANDI == 0)
        return 0;
    const bool table = st.PROTVERFORMUNG == 1;
    const bool stateI = nw.ZUSTANDI > 0, stateII = nw.ZUSTANDII > 0;
    const auto opposite = stateI ? OppositeDeflections() : std::vector<std::vector<SpanDeflection>>{};
    if (table)
        WriteTableHead(std::any_of(opposite.begin(), opposite.end(), [](const auto &rows) { return !rows.empty(); }));
    // Every combination's moments at a point are formed from the same load-case values: each once.
    const VariantValuesKept kept;
    nw.FMAXZUSTANDI = 0.0f;
    nw.FMAXZUSTANDII = 0.0f;
    nw.FMAXFELDI = nw.FMAXFELDII = 0;
    for (int i = 1; i <= st.NFELD; ++i) {
        const float l = SpanLength(i);
        float best = -99999.9f, fI = 0.0f, x = 0.0f;
        int p = 0;
        for (int q = 1; q <= sw.NPKT(i); ++q)
            if (std::fabs(sw.WMAXP(i, q)) > best) {
                best = std::fabs(sw.WMAXP(i, q));
                fI = sw.WMAXP(i, q);
                x = sw.XPKT(i, q);
                p = q;
            }
        if (const SpanDeflection relative = RelativeDeflection(i); relative.set) {
            fI = relative.value;
            x = relative.x;
        }
        float fII = 0.0f, fIIg = 0.0f;
        if (stateII && p > 0)
            BERECHNE_DUBII(i, p, nw.EPS, nw.PHI, fII, fIIg);
        const float df = std::fabs(fII - fIIg);
        // f_II lies at its unit load, in general not where f_I lies: its own position.
        const std::string xII = stateII ? plat::Format("%6.3f", {UnitLoadPosition(i)}) : std::string("   -  ");
        if (stateII && p > 0)
            MarkDeflectionOverLimit(i, l, fII, UnitLoadPosition(i), table);
        if (table)
            DesignLine(kTableBlock + 6,
                       {i, x, DeflectionText(stateI, fI), xII, DeflectionText(stateII, fII), RatioText(stateII, l, fII),
                        DeflectionText(stateII, fIIg), DeflectionText(stateII, df), RatioText(stateII, l, df)});
        // The deflections of the other sign in the span, which the diagram labels too, in rows of their own.
        if (table && static_cast<size_t>(i) < opposite.size())
            for (const SpanDeflection &o : opposite[static_cast<size_t>(i)])
                DesignLine(kTableBlock + 10, {i, o.x, DeflectionText(true, o.value)});
        // The largest of the spans with its span, for the short summary.
        if (const float f = stateI ? std::fabs(fI) * 1000.0f : 0.0f; f > std::fabs(nw.FMAXZUSTANDI)) {
            nw.FMAXZUSTANDI = f;
            nw.FMAXFELDI = i;
        }
        if (const float f = std::fabs(fII) * 1000.0f; f > std::fabs(nw.FMAXZUSTANDII)) {
            nw.FMAXZUSTANDII = f;
            nw.FMAXFELDII = i;
        }
    }
    if (table)
        DesignEndTable();
    return 0;
}

} // namespace quarn
