#include "quarn/input/SystemSetup.h"

#include "quarn/analysis/Helpers.h"
#include "quarn/analysis/IntervalTools.h"
#include "quarn/analysis/ModelRecords.h"
#include "quarn/analysis/SectionValues.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/Messages.h"
#include "quarn/base/Stages.h"
#include "quarn/analysis/SectionRecords.h"
#include "platform/InputRanges.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace quarn {
namespace {

constexpr float kRigid = 1.0e10f;
// Design points a span holds, and the places collected before the coinciding ones are merged.
constexpr int kMaxPoints = 50;
constexpr int kMaxCandidates = 100;
// What places design points, as the messages on these limits say.
// The pieces the sections make; the table holds two more beside each support for its faces.
constexpr int kMaxSectionPieces = QUERMATE::kSectionPieces;
constexpr const char *kWhatCounts = "je Einzellast zwei, dazu die Teilung protSchnittgr, protBiege, protSchub, "
                                    "Querschnittswechsel, Auflagerränder, Lochmitten und je Lochrand zwei";

// One section record of the set-up: its stretch and values.
struct Stretch {
    QUERSATZ record;
    float x = 0.0f, e = 0.0f;
    float iy = 0.0f, h = 0.0f, hz = 0.0f;
};

struct Candidate {
    float x = 0.0f;
    int a = 0, b = 0, c = 0;
    int division = 0; // character 1..4 a division marks, 0 none
};

// A support of type 3 or 4 (indirect, rigid) has its face at the support and no shear section of its own.
bool MonolithicFace(int type) {
    return type == 1 || type == 2;
}

// Step 1 and 2: counters, spans, supports.
void SetUpSpansAndSupports() {
    auto &st = blk::STEUERUNG;
    auto &sm = blk::SUSIMODELL;
    const auto &in = blk::EINGABE;
    st.XAUFL.Fill(0.0f);
    st.ZAUFL.Fill(0.0f);
    st.KNOTDA.Fill(0);
    st.STABDA.Fill(0);
    st.IGEL1.Fill(0);
    st.IGEL2.Fill(0);
    st.IAUFL_L.Fill(0);
    st.IAUFL_R.Fill(0);
    st.NTSTAB.Fill(0);
    st.CZ.Fill(0.0f);
    st.CMY.Fill(0.0f);
    // Sides without a matching design point must not keep the points of another run.
    for (auto *table : {&st.IPKTAUF1, &st.IPKTAUF2, &st.IPKTAUF3, &st.IPKTAUF4, &st.IPKTAUF5, &st.IPKTAUF6})
        table->Fill(0);
    st.EMOD = blk::QUERMATE.ECM;
    st.DXPKT = 0.001f;

    st.NFELD = in.NAUFL - 1;
    st.NOM = sm.NSTL = st.NFELD;
    st.NOJ = sm.MMAT = sm.NAUF = st.NFELD + 1;
    st.NOL = st.NFELD + 1;
    sm.NMAT = 1;
    sm.NEXT = 3;
    sm.NGEL = sm.NKNL = sm.NAUV = sm.NNEU = 0;
    sm.MAUF = sm.NMAT + sm.MMAT;
    sm.MQUE = sm.NAUF + sm.MAUF;
    if (st.NFELD < 1)
        MELDSTOP1(18, "unzulässiges System");
    if (st.NFELD > 20)
        MELDSTOP1(5, "zuviele Felder");
    if (st.NOJ > 21)
        MELDSTOP1(6, "zuviele Knoten");

    for (int j = 1; j <= st.NFELD; ++j) {
        st.BHALBL(j) = std::max(in.AUFL(j).BREITE / 200.0f, 0.001f);
        st.IARTL(j) = in.AUFL(j).ART;
        st.BHALBR(j) = std::max(in.AUFL(j + 1).BREITE / 200.0f, 0.001f);
        st.IARTR(j) = in.AUFL(j + 1).ART;
    }
    for (int s = 1; s <= st.NOJ; ++s) {
        const auto &a = in.AUFL(s);
        st.KNOTDA(s) = 1;
        st.CZ(s) = a.CZART == 1 ? kRigid : (a.CZART == 2 ? a.CZ : 0.0f);
        st.CMY(s) = 0.0f;
        st.IAUFART(s) = st.CZ(s) <= 0.001f ? 0 : a.ART;
        if (s > 1) {
            const int j = s - 1;
            st.STABDA(j) = 1;
            st.IAUFL_L(j) = j;
            st.IAUFL_R(j) = j + 1;
            st.XAUFL(1) = 0.0f;
            st.XAUFL(j + 1) = st.XAUFL(j) + in.FELD(j).L;
        }
    }
}

// Steps 3 and 4: the section records, resolved and checked.
std::vector<Stretch> ReadStretches(float total) {
    const int first = blk::SUSIMODELL.IQUERA;
    const int count = blk::SUSIMODELL.IQUERE - first;
    // Without a section the beam has no stiffness.
    if (count < 1)
        MELDSTOP("Kein Querschnitt eingegeben");
    if (count == 1) {
        QUERSATZ r = ReadQuerRecord(first);
        if (r.R(20) < total) {
            r.SetR(20, total);
            WriteQuerRecord(first, r);
        }
    }
    const auto &st = blk::STEUERUNG;
    std::vector<Stretch> all;
    for (int k = 1; k <= count; ++k) {
        Stretch s;
        s.record = ReadQuerRecord(first + k - 1);
        s.x = all.empty() ? s.record.R(2) : std::max(s.record.R(2), all.back().e);
        const float l = s.record.R(20);
        if (CIRCA(l, -1000.0f)) {
            s.e = total;
            for (int j = 1; j <= st.NFELD; ++j)
                if (st.XAUFL(j) <= s.x && s.x < st.XAUFL(j + 1)) {
                    s.e = st.XAUFL(j + 1);
                    break;
                }
        } else if (CIRCA(l, -2000.0f)) {
            s.e = total;
        } else {
            s.e = s.x + l;
        }
        s.record.SetR(2, s.x);
        s.record.SetR(20, s.e - s.x);
        WriteQuerRecord(first + k - 1, s.record);
        const QuerWerte v = QWERTE(s.record, s.record, 0.0f);
        if (v.status != 0 || !(v.h > 0.0f) || !(v.a > 0.0f) || !(v.iy > 0.0f))
            MELDSTOP("Querschnitt " + std::to_string(k) + " ist unzulässig");
        s.iy = v.iy;
        s.h = v.h;
        s.hz = s.record.R(4);
        all.push_back(s);
    }
    blk::EINGABE.NQUER = static_cast<int>(all.size());
    blk::STEUERUNG.NQUERREC = static_cast<int>(all.size());
    return all;
}

bool OnSupportAxis(float x) {
    const auto &st = blk::STEUERUNG;
    for (int s = 1; s <= st.NFELD + 1; ++s)
        if (CIRCA(x, st.XAUFL(s)))
            return true;
    return false;
}

// Step 5: constant, varying and jump pieces; true when a jump lies inside a span. The pieces beyond the table are
// counted, not stored, so that the stop names how many the sections make.
bool BuildPieces(const std::vector<Stretch> &stretches) {
    auto &qm = blk::QUERMATE;
    qm.IVOUTE = 0;
    int p = 0;
    bool jumpInside = false;
    const auto next = [&]() {
        ++p;
        return p <= kMaxSectionPieces ? p : 0;
    };
    const auto setPiece = [&](int j, int kind, float xa, float xe, int k1, int k2) {
        if (j <= 0)
            return;
        const Stretch &s1 = stretches[static_cast<size_t>(k1 - 1)];
        const Stretch &s2 = stretches[static_cast<size_t>(k2 - 1)];
        qm.QTART(j) = kind;
        qm.QXA(j) = xa;
        qm.QXE(j) = xe;
        qm.QREC1(j) = k1;
        qm.QREC2(j) = k2;
        qm.QHZ1(j) = s1.hz;
        qm.QHZ2(j) = s2.hz;
        qm.QH1(j) = s1.h;
        qm.QH2(j) = s2.h;
        qm.QSPRUNG(j) = QSPRUNGSATZ{};
    };
    const int n = static_cast<int>(stretches.size());
    for (int k = 1; k <= n; ++k) {
        const Stretch &s = stretches[static_cast<size_t>(k - 1)];
        if (k > 1) {
            const Stretch &prev = stretches[static_cast<size_t>(k - 2)];
            if ((CIRCA(s.x, prev.x) || CIRCA(s.x, prev.e)) && s.iy != prev.iy) {
                const int j = next();
                setPiece(j, 3, s.x, s.x, k - 1, k);
                if (!OnSupportAxis(s.x))
                    jumpInside = true;
                // Edges: hz from above to the upper edge, hz + h to the lower edge.
                const float top1 = prev.hz + prev.h, top2 = s.hz + s.h;
                if (j > 0) {
                    QSPRUNGSATZ &q = qm.QSPRUNG(j);
                    q.KENN(1) = CIRCA(prev.hz, s.hz) ? " " : "1";
                    q.KENN(2) = CIRCA(top1, top2) ? " " : "1";
                    q.KENN(3) = s.hz <= prev.hz ? "r" : "l";
                    q.KENN(4) = top2 <= top1 ? "l" : "r";
                    q.WERT(1) = std::fabs(s.hz - prev.hz);
                    q.WERT(2) = std::fabs(top2 - top1);
                    q.WERT(3) = std::max(prev.hz, s.hz);
                    q.WERT(4) = std::min(top1, top2);
                }
            }
        }
        if (s.e - s.x > 0.0f)
            setPiece(next(), 1, s.x, s.e, k, k);
        if (k < n) {
            const Stretch &following = stretches[static_cast<size_t>(k)];
            if (std::fabs(following.x - s.e) >= 0.001f) {
                setPiece(next(), 2, s.e, following.x, k, k + 1);
                qm.IVOUTE = 1;
            }
        }
    }
    if (p > kMaxSectionPieces) {
        plat::InputFault f;
        f.chapter = "Querschnitte";
        f.word = "Anzahl der Querschnittsabschnitte";
        f.value = std::to_string(p);
        f.reason = "ist nicht vorgesehen";
        f.range = "höchstens " + std::to_string(kMaxSectionPieces) +
                  "; je Querschnitt ein Abschnitt, je Feld eines Plattenbalkens mit berechneter Plattenbreite einer, "
                  "dazu einer je Querschnittssprung und je Voute zwischen zwei Querschnitten";
        f.message = "zuviele Querschnitte";
        MELDSTOP(plat::FormatInputFault(f));
    }
    qm.NQTEIL = p;
    return jumpInside;
}

// The candidates of a span; the counting pass of the input check collects them all, the set-up stops at its limit.
struct Candidates {
    int span = 0;
    bool counting = false;
    std::vector<Candidate> list;
    void Add(Candidate c) {
        if (!counting)
            ANZORT(span, static_cast<int>(list.size()) + 1, kMaxCandidates);
        list.push_back(c);
    }
};

bool StrictlyInside(float x, float xl, float xr) {
    return x > xl && x < xr && !CIRCA(x, xl) && !CIRCA(x, xr);
}

void SupportCandidates(Candidates &c, int j, float length, bool left) {
    const auto &st = blk::STEUERUNG;
    const int type = left ? st.IARTL(j) : st.IARTR(j);
    if (type <= 0)
        return;
    const float half = left ? st.BHALBL(j) : st.BHALBR(j);
    const int s = left ? j : j + 1;
    char width[40];
    std::snprintf(width, sizeof width, "%g", blk::EINGABE.AUFL(s).BREITE);
    const std::string support = ": Auflager " + std::to_string(s) + ", breite = " + width + " cm";
    if (half <= 0.001f)
        MELDSTOP("Auflagerbreite muss größer 0 sein" + support);
    if (half >= 0.4999f * length)
        MELDSTOP("Auflagerbreite zu groß" + support);
    const int faceMark = MonolithicFace(type) ? 1 : 3;
    float shear = 0.0f;
    if (MonolithicFace(type)) {
        const float f = blk::LASTSTEU.NORMVAR == 3 ? 0.5f : 1.0f;
        const float faceX = st.XAUFL(j) + (left ? half : length - half);
        const float d = HOEHE(faceX) / 100.0f;
        shear = std::min(f * d + half, 0.45f * length);
    }
    if (left) {
        c.Add({0.0f, 0, 0, 2, 0});
        c.Add({half, 0, 0, faceMark, 0});
        if (MonolithicFace(type))
            c.Add({shear, 0, 0, 3, 0});
    } else {
        if (MonolithicFace(type))
            c.Add({length - shear, 0, 0, 3, 0});
        c.Add({length - half, 0, 0, faceMark, 0});
        c.Add({length, 0, 0, 2, 0});
    }
}

bool UpwardPointLoads() {
    const auto &in = blk::EINGABE;
    for (int k = 1; k <= in.NLAST; ++k) {
        const auto &l = in.LAST(k);
        if (l.ART == 5 && (l.Q(1, 1) < -0.1f || l.Q(2, 1) < -0.1f))
            return true;
    }
    return false;
}

void PointLoadCandidates(Candidates &c, int j, float length) {
    const auto &st = blk::STEUERUNG;
    const auto &in = blk::EINGABE;
    const float dx = st.DXPKT;
    for (int k = 1; k <= in.NLAST; ++k) {
        const auto &l = in.LAST(k);
        if (l.ART != 5 || l.FELD < 1 || l.FELD > st.NFELD)
            continue;
        const bool force = std::max(std::fabs(l.Q(1, 1)), std::fabs(l.Q(2, 1))) >= 0.001f;
        const bool moment = std::max(std::fabs(l.Q(1, 2)), std::fabs(l.Q(2, 2))) >= 0.001f;
        if (!force && !moment)
            continue;
        const int left = moment ? 4 : 2, right = moment ? 5 : 3;
        float xa = l.LA + st.XAUFL(st.IAUFL_L(l.FELD)), xe = xa, a = 0, e = 0;
        int flag = 0;
        ENTHAELT(j, xa, xe, a, e, flag);
        if (flag == 1 && dx < a && a + dx < length) {
            c.Add({a - dx, left, 0, 0, 0});
            c.Add({a + dx, right, 0, 0, 0});
        } else if (flag == 2 && a == 0.0f && j == 1 && KRAGARM(1)) {
            c.Add({dx, right, 0, 0, 0});
        } else if (flag == 2 && a > 0.0f && j == st.NFELD && KRAGARM(st.NFELD)) {
            c.Add({length - dx, left, 0, 0, 0});
        }
    }
}

// A point just left (B = 2) and just right (B = 3) of a change at the beam's abscissa x, where it lies inside span j
// with room for both; within a point's distance of a support the support's own points stand on either side.
void BothSides(Candidates &c, int j, float x) {
    const auto &st = blk::STEUERUNG;
    const float xl = st.XAUFL(j), xr = st.XAUFL(j + 1);
    const float inSpan = x - xl;
    if (StrictlyInside(x, xl, xr) && st.DXPKT < inSpan && inSpan + st.DXPKT < xr - xl) {
        c.Add({inSpan - st.DXPKT, 0, 2, 0, 0});
        c.Add({inSpan + st.DXPKT, 0, 3, 0, 0});
    }
}

// Section jumps, and both ends of a haunch: the slope of the section's edges changes there, and with it the share
// of the shear the inclined chords carry.
void PieceCandidates(Candidates &c, int j) {
    const auto &qm = blk::QUERMATE;
    for (int p = 1; p <= qm.NQTEIL; ++p) {
        if (qm.QTART(p) == 3)
            BothSides(c, j, qm.QXA(p));
        if (qm.QTART(p) == 2)
            for (const float end : {qm.QXA(p), qm.QXE(p)})
                BothSides(c, j, end);
    }
}

// Both sides of a change of the given reinforcement inside span j, as beside a section jump: each side takes the
// depths and the assembly steel of its own range (a point at the end of a range belongs to that range).
void RangeCandidates(Candidates &c, int j) {
    const int n = std::clamp(blk::EXTREMWERTE.NBEWE, 0, 20);
    float end = 0.0f;
    for (int r = 1; r < n; ++r) {
        const auto &a = blk::NACHWEISE.BEWE(r);
        const auto &b = blk::NACHWEISE.BEWE(r + 1);
        // A range without length reaches to the beam's end.
        if (a.L == 0.0f)
            break;
        end += a.L;
        if (a.D1 == b.D1 && a.D2 == b.D2 && a.AS1 == b.AS1 && a.AS2 == b.AS2 && a.INDEXTHETA == b.INDEXTHETA &&
            a.THETA == b.THETA)
            continue;
        BothSides(c, j, end);
    }
}

// Subdivisions of a varying piece inside the span, where they are finer than the regular division.
void VaryingSubdivisions(Candidates &c, int j, float length, int divisions) {
    const auto &st = blk::STEUERUNG;
    const auto &qm = blk::QUERMATE;
    const float xl = st.XAUFL(j), xr = st.XAUFL(j + 1);
    for (int p = 1; p <= qm.NQTEIL; ++p) {
        if (qm.QTART(p) != 2 || qm.QXA(p) < xl - 0.001f || qm.QXE(p) > xr + 0.001f)
            continue;
        const float a = qm.QXA(p), span = qm.QXE(p) - qm.QXA(p);
        const float mean = (qm.QH1(p) + qm.QH2(p)) / 200.0f;
        int k = mean > 0.0f ? std::min(2 * static_cast<int>(span / mean) + 1, 5) : 5;
        if (span < 0.5f)
            k = 2;
        if (span / static_cast<float>(k) < length / static_cast<float>(divisions))
            for (int i = 1; i <= k - 1; ++i)
                c.Add({a - xl + static_cast<float>(i) * span / static_cast<float>(k), 0, 0, 0, 0});
    }
}

void OpeningCandidates(Candidates &c, int j) {
    const auto &st = blk::STEUERUNG;
    for (int n = 1; n <= std::clamp(blk::EXTREMWERTE.NLOCH, 0, 50); ++n) {
        const auto &l = blk::NACHWEISE.LOCH(n);
        const int s = plat::TruncatedInt(l.AUFLAGER);
        if ((l.ART != 1 && l.ART != 2) || s <= 0 || s > st.NFELD + 1)
            continue;
        float xa = l.XA + st.XAUFL(s), xe = xa, a = 0, e = 0;
        int flag = 0;
        ENTHAELT(j, xa, xe, a, e, flag);
        if (flag > 0)
            c.Add({a, 0, 4, 0, 0});
        // Both edges: "xa" is the opening's centre line, "b" its width (a circle's diameter) in cm.
        const float half = l.B / 200.0f;
        if (half > 0.0f)
            for (const float edge : {l.XA + st.XAUFL(s) - half, l.XA + st.XAUFL(s) + half})
                BothSides(c, j, edge);
    }
}

void DivisionCandidates(Candidates &c, float length, const std::array<int, 3> &n, int base) {
    for (int d = 0; d < 3; ++d)
        if (n[static_cast<size_t>(d)] > 1)
            for (int i = 0; i <= n[static_cast<size_t>(d)]; ++i)
                c.Add({static_cast<float>(i) * (length / static_cast<float>(n[static_cast<size_t>(d)])) * 0.999999f, 0,
                       0, 0, d + 1});
    for (int i = 0; i <= base; ++i)
        c.Add({static_cast<float>(i) * (length / static_cast<float>(base)) * 0.999999f, 0, 0, 0, 4});
}

std::string KindText(const Candidate &c, bool upward) {
    std::string t = "000000";
    t += static_cast<char>('0' + c.a);
    t += static_cast<char>('0' + c.b);
    t += static_cast<char>('0' + c.c);
    t += '0';
    if (c.a > 1)
        t.replace(0, 4, upward && c.a == 2 ? "1110" : "1010");
    if (c.a > 3)
        t.replace(0, 3, "110");
    if (c.b > 0)
        t.replace(0, 3, "111");
    if (c.b == 4)
        t.replace(0, 3, "100");
    if (c.c > 0)
        t[0] = t[2] = '1';
    const auto &st = blk::STEUERUNG;
    const int switches[3] = {st.PROTSCHNITTGR, st.PROTBIEGE, st.PROTSCHUB};
    for (int k = 0; k < 3; ++k)
        if (switches[k] < 0)
            t[static_cast<size_t>(k)] = '0';
    if (c.division > 0)
        t[static_cast<size_t>(c.division - 1)] = '1';
    return t;
}

struct Point {
    float x = 0.0f;
    std::string text;
};

// Steps 6 and 7 for span j: every place the set-up marks, then those within 1 mm merged into one point whose kind
// text takes the marks of all of them.
std::vector<Point> PlacePoints(Candidates &c, bool upward) {
    const int j = c.span;
    const auto &st = blk::STEUERUNG;
    const float length = st.XAUFL(j + 1) - st.XAUFL(j);
    const std::array<int, 3> n = {std::max(std::abs(st.PROTSCHNITTGR), 1), std::max(std::abs(st.PROTBIEGE), 1),
                                  std::max(std::abs(st.PROTSCHUB), 1)};
    const int base = *std::max_element(n.begin(), n.end()) >= 10 ? 2 : 10;
    const int finest = std::max(base, *std::max_element(n.begin(), n.end()));

    c.Add({length / 4.0f, 0, 0, 0, 0});
    c.Add({3.0f * length / 4.0f, 0, 0, 0, 0});
    PointLoadCandidates(c, j, length);
    PieceCandidates(c, j);
    RangeCandidates(c, j);
    SupportCandidates(c, j, length, true);
    SupportCandidates(c, j, length, false);
    OpeningCandidates(c, j);
    DivisionCandidates(c, length, n, base);
    VaryingSubdivisions(c, j, length, finest);

    std::vector<float> x;
    for (const auto &k : c.list)
        x.push_back(k.x);
    std::vector<int> order(c.list.size());
    SORTREAL(x, order, static_cast<int>(order.size()), static_cast<int>(order.size()), 1);
    std::vector<Point> points;
    for (const int index : order) {
        const Candidate &k = c.list[static_cast<size_t>(index - 1)];
        const std::string text = KindText(k, upward);
        if (points.empty() || std::fabs(k.x - points.back().x) > 0.0010001f) {
            points.push_back({k.x, text});
        } else {
            std::string &last = points.back().text;
            for (size_t ch = 0; ch < 10; ++ch)
                if (text[ch] >= '1')
                    last[ch] = text[ch];
        }
    }
    return points;
}

// Steps 6 to 8 for span j.
void DesignPoints(int j, bool upward) {
    auto &sw = blk::SCHNITTWERTE;
    auto &ew = blk::EXTREMWERTE;
    const float length = blk::STEUERUNG.XAUFL(j + 1) - blk::STEUERUNG.XAUFL(j);
    Candidates c{j, false, {}};
    const std::vector<Point> points = PlacePoints(c, upward);
    ANZORT(j, static_cast<int>(points.size()), kMaxPoints);
    const int count = static_cast<int>(points.size());
    for (int p = 1; p <= count; ++p) {
        sw.XPKT(j, p) = points[static_cast<size_t>(p - 1)].x;
        ew.PKTART(j, p) = points[static_cast<size_t>(p - 1)].text;
    }
    sw.NPKT(j) = static_cast<int16_t>(count);

    // Shear design between the shear sections, at support axes and beside point forces.
    float xl = -9999.9f, xr = 9999.9f;
    for (int p = 1; p <= count; ++p) {
        if (ew.PKTART(j, p)(9) != '3')
            continue;
        if (sw.XPKT(j, p) < length / 2.0f)
            xl = sw.XPKT(j, p);
        else
            xr = sw.XPKT(j, p);
    }
    for (int p = 1; p <= count; ++p) {
        auto &t = ew.PKTART(j, p);
        const float xp = sw.XPKT(j, p);
        if (xp < xl || xp > xr)
            t(3) = '0';
        if (t(9) == '2' || t(7) == '2' || t(7) == '3')
            t(3) = '1';
    }
}

// Step 9.
void SupportPoints(int j) {
    auto &st = blk::STEUERUNG;
    const auto &sw = blk::SCHNITTWERTE;
    const float length = st.XAUFL(j + 1) - st.XAUFL(j);
    const char cl = st.IARTL(j) < 3 ? '1' : '3';
    const char cr = st.IARTR(j) < 3 ? '1' : '3';
    for (int p = 1; p <= sw.NPKT(j); ++p) {
        const char c = blk::EXTREMWERTE.PKTART(j, p)(9);
        const bool leftHalf = sw.XPKT(j, p) < length / 2.0f;
        if (leftHalf && c == '2')
            st.IPKTAUF3(j) = p;
        if (leftHalf && c == cl)
            st.IPKTAUF4(j) = p;
        if (!leftHalf && c == '2')
            st.IPKTAUF2(j) = p;
        if (!leftHalf && c == cr)
            st.IPKTAUF1(j) = p;
        if (leftHalf && c == '3')
            st.IPKTAUF5(j) = p;
        if (!leftHalf && c == '3')
            st.IPKTAUF6(j) = p;
    }
}

// Step 10: the section records of the analysis; I of the first and of the last span.
void AnalysisSections(bool jumpInside, int kpf, int massbl1, float &iFirst, float &iLast) {
    auto &st = blk::STEUERUNG;
    auto &sm = blk::SUSIMODELL;
    const auto &sw = blk::SCHNITTWERTE;
    const auto &nw = blk::NACHWEISE;
    const auto &qm = blk::QUERMATE;
    st.IQGLEICH =
        (std::max(nw.ZUSTANDI, nw.ZUSTANDII) == 0 && !jumpInside && qm.IVOUTE == 0 && (kpf == 0 || massbl1 == 0)) ? 1
                                                                                                                  : 0;
    int count = 0;
    // The section at x from the first constant or varying piece that holds it.
    const auto record = [&](float x) {
        QuerWerte v;
        for (int p = 1; p <= qm.NQTEIL; ++p) {
            if ((qm.QTART(p) != 1 && qm.QTART(p) != 2) || !(qm.QXA(p) <= x && x <= qm.QXE(p)))
                continue;
            const float length = qm.QXE(p) - qm.QXA(p);
            const float xi = length > 0.0f ? (x - qm.QXA(p)) / length : 0.0f;
            v = QWERTE(ReadQuerRecord(sm.IQUERA + qm.QREC1(p) - 1), ReadQuerRecord(sm.IQUERA + qm.QREC2(p) - 1), xi);
            break;
        }
        ++count;
        WriteModelRecord(sm.MQUE + count, NG7Querschnitt{v.iy * 1e-8f, v.a * 1e-4f, v.h * 0.01f, v.bw});
        return v.iy;
    };
    std::vector<float> spanI(static_cast<size_t>(st.NFELD) + 1, 0.0f);
    for (int j = 1; j <= st.NFELD; ++j) {
        const float x0 = st.XAUFL(j);
        const float length = st.XAUFL(j + 1) - x0;
        if (st.IQGLEICH == 1) {
            spanI[static_cast<size_t>(j)] = record(x0 + length / 2.0f);
            continue;
        }
        double weighted = 0.0, total = 0.0;
        for (int p = 1; p < sw.NPKT(j); ++p) {
            const float a = sw.XPKT(j, p), b = sw.XPKT(j, p + 1);
            const float iy = record(x0 + (a + b) / 2.0f);
            blk::SCHNITTWERTE.IQSTAB(j, p) = static_cast<int16_t>(count);
            weighted += static_cast<double>(iy) * (b - a);
            total += b - a;
        }
        spanI[static_cast<size_t>(j)] = total > 0.0 ? static_cast<float>(weighted / total) : 0.0f;
    }
    sm.NQUE = count;
    iFirst = spanI[1];
    iLast = spanI[static_cast<size_t>(st.NFELD)];
}

// Step 11.
void Springs(float iFirst, float iLast) {
    auto &st = blk::STEUERUNG;
    const auto &in = blk::EINGABE;
    const int last = st.NFELD + 1;
    for (int s = 1; s <= last; ++s) {
        const auto &a = in.AUFL(s);
        st.CMY(s) = a.CMY;
        switch (a.CMYART) {
        case 0:
            st.CMY(s) = 0.0f;
            break; // a free rotation never reaches the analysis as a spring
        case 1:
            st.CMY(s) = kRigid;
            [[fallthrough]];
        case 2:
            st.FAKOBEN(s) = 1.0f;
            st.FAKUNTEN(s) = 0.0f;
            break;
        case 3: {
            // Degree of fixity in percent: the spring that takes that share of a fixed end, c = 3 E I r / ((1 - r) L).
            // Only the end supports have one span of their own.
            const float r = a.CMY / 100.0f;
            st.CMY(s) = 0.0f;
            if (s == 1 || s == last) {
                const float iy = (s == 1 ? iFirst : iLast) * 1e-8f;
                const float length = s == 1 ? in.FELD(1).L : in.FELD(st.NFELD).L;
                st.CMY(s) = r >= 0.99f ? kRigid : st.EMOD * 3000.0f * iy * r / ((1.0f - r) * length);
            }
            st.FAKOBEN(s) = 1.0f;
            st.FAKUNTEN(s) = 0.0f;
            break;
        }
        case 4: {
            float co = 0.0f, cu = 0.0f;
            ColumnSprings(s, co, cu);
            if (co > 0.0f || cu > 0.0f) {
                st.FAKOBEN(s) = co / (co + cu);
                st.FAKUNTEN(s) = cu / (co + cu);
            }
            // Without a spring of its own the support takes the columns' (the report says which one it uses).
            if (st.CMY(s) <= 0.001f)
                st.CMY(s) = co + cu;
            break;
        }
        default:
            break;
        }
    }
}

} // namespace

void ColumnSprings(int s, float &above, float &below) {
    const auto &st = blk::STEUERUNG;
    const auto &a = blk::EINGABE.AUFL(s);
    float io = a.OIY * 1e-8f, iu = a.UIY * 1e-8f;
    if (a.OEMOD > 1.0f)
        io *= a.OEMOD / st.EMOD;
    if (a.UEMOD > 1.0f)
        iu *= a.UEMOD / st.EMOD;
    above = a.OH >= 0.001f ? (a.OGRAD / 100.0f + 3.0f) * 1000.0f * st.EMOD * io / a.OH : 0.0f;
    below = a.UH > 0.001f ? (a.UGRAD / 100.0f + 3.0f) * 1000.0f * st.EMOD * iu / a.UH : 0.0f;
}

// The design points of a span come from the divisions of the switches, the quarter points, two beside each point
// load, the section changes, the supports' faces and the openings; the span holds 50 of them (and 100 before the
// points that coincide are merged). Said with the span and the limit, before the analysis.
int ANZORT(int span, int n, int max) {
    if (n > max) {
        char text[64];
        std::snprintf(text, sizeof text, "zuviele Abschnitte in Stab %2d", span);
        MELDSTOP(std::string(text) + ": Kapitel System: Feld " + std::to_string(span) + ": Anzahl der " +
                 (max >= 100 ? "Stellen vor dem Zusammenfassen " : "Bemessungsstellen ") + std::to_string(n) +
                 " ist nicht vorgesehen (höchstens " + std::to_string(max) + "; " + kWhatCounts + ")");
    }
    return 0;
}

namespace {

// Steps 1 to 5; true when a section jump lies inside a span.
bool SetUpSpansAndPieces() {
    SetUpSpansAndSupports();
    const float total = blk::STEUERUNG.XAUFL(blk::STEUERUNG.NFELD + 1);
    return BuildPieces(ReadStretches(total));
}

// The blocks and section records the set-up's first steps write, as the reader left them.
class ReaderStateKept {
public:
    ReaderStateKept()
        : m_steuerung(blk::STEUERUNG), m_susimodell(blk::SUSIMODELL), m_quermate(blk::QUERMATE),
          m_nquer(blk::EINGABE.NQUER) {
        for (int n = blk::SUSIMODELL.IQUERA; n < blk::SUSIMODELL.IQUERE; ++n)
            m_records.push_back(ReadQuerRecord(n));
    }
    // A stop ends the run with its files closed: the state is put back only where the check passes.
    void Restore() const {
        blk::STEUERUNG = m_steuerung;
        blk::SUSIMODELL = m_susimodell;
        blk::QUERMATE = m_quermate;
        blk::EINGABE.NQUER = m_nquer;
        for (size_t k = 0; k < m_records.size(); ++k)
            WriteQuerRecord(blk::SUSIMODELL.IQUERA + static_cast<int>(k), m_records[k]);
    }

private:
    STEUERUNG m_steuerung;
    SUSIMODELL m_susimodell;
    QUERMATE m_quermate;
    int32_t m_nquer;
    std::vector<QUERSATZ> m_records;
};

} // namespace

void CHECKDESIGNPOINTS() {
    // The reader's blocks stay as read: the set-up runs on them afterwards.
    const ReaderStateKept kept;
    SetUpSpansAndPieces();
    const bool upward = UpwardPointLoads();
    for (int j = 1; j <= blk::STEUERUNG.NFELD; ++j) {
        Candidates c{j, true, {}};
        const std::vector<Point> placed = PlacePoints(c, upward);
        const int points = static_cast<int>(placed.size());
        const int candidates = static_cast<int>(c.list.size());
        const bool before = candidates > kMaxCandidates;
        if (!before && points <= kMaxPoints)
            continue;
        plat::InputFault f;
        f.chapter = "System";
        f.element = "Feld " + std::to_string(j);
        f.word = before ? "Anzahl der Stellen vor dem Zusammenfassen" : "Anzahl der Bemessungsstellen";
        f.value = std::to_string(before ? candidates : points);
        f.reason = "ist nicht vorgesehen";
        // The points beside the span's point loads (marks 2 to 5), which the loads' own limit does not bound.
        const auto beside = std::count_if(placed.begin(), placed.end(), [](const Point &p) {
            return p.text.size() > 6 && p.text[6] >= '2' && p.text[6] <= '5';
        });
        f.range = "höchstens " + std::to_string(before ? kMaxCandidates : kMaxPoints) + "; " + kWhatCounts +
                  (before || beside == 0 ? "" : "; hier " + std::to_string(beside) + " neben Einzellasten");
        MELDSTOP(plat::FormatInputFault(f));
    }
    kept.Restore();
}

int TRAVSYST(int, int kpf, int massbl1, int) {
    const bool jumpInside = SetUpSpansAndPieces();
    const auto &st = blk::STEUERUNG;
    const bool upward = UpwardPointLoads();
    for (int j = 1; j <= st.NFELD; ++j) {
        DesignPoints(j, upward);
        SupportPoints(j);
    }
    float iFirst = 0.0f, iLast = 0.0f;
    AnalysisSections(jumpInside, kpf, massbl1, iFirst, iLast);
    Springs(iFirst, iLast);
    auto &sm = blk::SUSIMODELL;
    sm.MGEL = sm.NQUE + sm.MQUE + 1;
    sm.MKNL = sm.NGEL + sm.MGEL;
    return 0;
}

} // namespace quarn
