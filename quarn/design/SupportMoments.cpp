#include "quarn/design/SupportMoments.h"

#include "quarn/design/DesignSeams.h"
#include "quarn/analysis/Helpers.h"
#include "quarn/analysis/SupportMoment.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/Messages.h"
#include "quarn/base/TransferFile.h"

#include <algorithm>
#include <string>
#include <utility>

namespace quarn {
namespace {

// The support rounding applies to masonry and direct concrete supports only (DIN 1045-1, 7.3.2 (2)).
float RoundedOverWidth(float m, int support, float reaction) {
    const int kind = blk::EINGABE.AUFL(support).ART;
    if ((kind == 1 || kind == 2) && m < 0.0f) {
        const float b = blk::EINGABE.AUFL(support).BREITE * 0.01f;
        const float r = m + reaction * b / 8.0f;
        return r >= 0.0f ? 0.0f : r;
    }
    return m;
}

} // namespace

void MBEMESS(int span, int point, float &mMax, float &mMin, int &combMax, int &combMin) {
    const auto &st = blk::STEUERUNG;
    const auto &sw = blk::SCHNITTWERTE;
    auto &flags = blk::EXTREMWERTE.PKTART(span, point);
    mMax = 0.0f;
    mMin = 0.0f;

    const float l = st.XAUFL(span + 1) - st.XAUFL(span);
    const float x = sw.XPKT(span, point);
    const bool right = x >= 0.5f * l;
    const int support = right ? span + 1 : span;
    const bool interior = support > 1 && support < st.NFELD + 1;
    const bool restrained = st.CMY(support) > 0.1f;
    const int endType = right ? st.IARTR(span) : st.IARTL(span);

    // The bending table lists the one point of each side of a support that carries its design moment: the face of
    // a monolithic support, the axis of any other.
    const char kind = flags(9);
    const bool atFace = RuleOfKind(endType) == SupportMomentRule::Face;
    if ((kind == '1' && atFace) || (kind == '2' && !atFace)) {
        if (restrained || interior)
            flags(2) = '1';
    }
    // The axis of a monolithic support, and every point between it and the face (both sides of a section jump
    // inside the support), is designed for the moments of its face, so that the support has one design moment.
    if (atFace && kind != '1') {
        const int face = right ? st.IPKTAUF1(span) : st.IPKTAUF4(span);
        if (face > 0 && face != point && blk::EXTREMWERTE.PKTART(span, face)(9) == '1') {
            const float xFace = sw.XPKT(span, face);
            if (kind == '2' || (right ? x > xFace : x < xFace)) {
                MBEMESS(span, face, mMax, mMin, combMax, combMin);
                return;
            }
        }
    }

    float largest = sw.MMAXP(span, point), smallest = sw.MMINP(span, point);
    float largestU = sw.MMAXU(span, point), smallestU = sw.MMINU(span, point);
    const float limit = sw.MMINDEST(span, point);
    combMax = sw.KMMAXP(span, point);
    combMin = sw.KMMINP(span, point);
    // An exchanged pair keeps the combination that gives each moment.
    if (smallest > largest) {
        std::swap(largest, smallest);
        std::swap(largestU, smallestU);
        std::swap(combMax, combMin);
    }
    const int r = blk::LASTSTEU.IUMLAG;
    if (r == 1) {
        mMin = smallestU;
        mMax = largestU;
    } else if (r == 0) {
        mMin = smallest;
        mMax = largest;
    }

    if (kind == '1' || kind == '3') {
        mMax = std::max(mMax, 0.0f);
        mMin = std::min(mMin, limit);
    } else if (kind == '2') {
        mMax = std::max(mMax, 0.0f);
        mMin = Seams().roundedSupportMoment(mMin, support);
        mMin = std::min(mMin, limit);
    }
    if (mMax < mMin) {
        std::swap(mMax, mMin);
        std::swap(combMax, combMin);
    }
}

float MB_AUSGERUNDET1(int span, int point, float m, int comb, std::string_view rule) {
    // The crack and stress checks follow DIN 1045-1's method for every code, a SIA 262 position too, and so take
    // its moment at the support.
    // The span's support axis points: left end (kind 3 of support span), right end (kind 2 of support span + 1).
    int j = 0, left = 0, right = 0;
    GETSTUETZSTELLEN(span, 3, j, left);
    GETSTUETZSTELLEN(span + 1, 2, j, right);
    int support = 0;
    if (point > 0 && point == left)
        support = span;
    else if (point > 0 && point == right)
        support = span + 1;
    if (support == 0)
        return m;
    return RoundedOverWidth(m, support, Seams().combinedSupportReaction(support, rule, comb));
}

void FINDE_KSI(int comb, int loadCase, float &ksi) {
    ksi = 0.0f;
    if (loadCase < 1 || loadCase > 64 || comb < 1 || comb > 1000)
        return;
    const auto &kt = blk::KOMBTAB;
    const int n = std::min(kt.ANZ(comb), 42);
    for (int e = 1; e <= n; ++e) {
        if (kt.LF(e, comb) == loadCase) {
            ksi = kt.KSI(e, comb);
            return;
        }
    }
}

void FINDE_GAMMA(int action, float &gammaSup, float &gammaInf) {
    if (action < 1 || action > 20)
        return;
    const auto &nw = blk::NACHWEISE;
    switch (blk::EINWIRKUNG.ART(action)(1)) {
    case 'G':
        gammaSup = nw.GAMMA_G_UNGUENSTIG;
        gammaInf = nw.GAMMA_G_GUENSTIG;
        break;
    case 'Q':
        gammaSup = nw.GAMMA_Q_UNGUENSTIG;
        gammaInf = nw.GAMMA_Q_GUENSTIG;
        break;
    case 'P':
        gammaSup = nw.GAMMA_P_UNGUENSTIG;
        gammaInf = nw.GAMMA_P_GUENSTIG;
        break;
    case 'A':
        gammaSup = nw.GAMMA_A;
        gammaInf = nw.GAMMA_A;
        break;
    default:
        break;
    }
}

int IPTR_UM(int span, int point) {
    const int n = blk::SCHNITTWERTE.NPKT(span);
    for (int k = 1; k <= n && k <= 50; ++k) {
        if (blk::QUERMATE.IPERM(span, k) == point)
            return k;
    }
    // Callers pass points of the span only: anything else is a fault of the program, never another point's record.
    MELDSTOP("Interner Fehler: Stelle " + std::to_string(point) + " fehlt in Feld " + std::to_string(span));
}

float WebWidth(const DesignPointRecord &rec) {
    const float *q = rec.querWerte;
    switch (rec.querArt) {
    case 1:
    case 3:
        return q[0];
    case 2:
        return std::min(q[0], q[2]);
    case 4:
        return q[3];
    case 5:
        return std::min(q[0] + q[1], q[2] + q[3]);
    default:
        return 0.0f;
    }
}

int SupportPointInSpan(int s, int kind, int span) {
    int j = 0, p = 0;
    GETSTUETZSTELLEN(s, kind, j, p);
    return j == span && p > 0 ? p : 0;
}

int BEREINIGEASLAGERMITTE() {
    const auto &st = blk::STEUERUNG;
    const int n = st.NFELD;
    Array1<float, 20> al, ar;
    Array1<int, 20> il, ir;
    for (int s = 1; s <= n; ++s) {
        const float l = st.XAUFL(s + 1) - st.XAUFL(s);
        for (int k = 1; k <= blk::SCHNITTWERTE.NPKT(s); ++k) {
            const DesignPointRecord rec = ReadTransferRecord(st.IPKT1(s) + k - 1);
            const char c = rec.kenn[8];
            const bool left = rec.x<l / 2.0f, right = rec.x> l / 2.0f;
            if (c == '1' && left)
                al(s) = rec.asOben;
            else if (c == '1' && right)
                ar(s) = rec.asOben;
            else if (c == '2' && left) {
                if (al(s) <= 0.001f)
                    al(s) = rec.asOben;
                il(s) = k;
            } else if (c == '2' && right) {
                if (ar(s) <= 0.001f)
                    ar(s) = rec.asOben;
                ir(s) = k;
            }
        }
    }
    for (int s = 1; s <= n; ++s) {
        if (il(s) > 0) {
            const int r = st.IPKT1(s) + il(s) - 1;
            DesignPointRecord rec = ReadTransferRecord(r);
            if (rec.kenn[1] != '1') {
                rec.asOben = s == 1 ? al(1) : std::max(al(s), ar(s - 1));
                WriteTransferRecord(r, rec);
            }
        }
        if (ir(s) > 0) {
            const int r = st.IPKT1(s) + ir(s) - 1;
            DesignPointRecord rec = ReadTransferRecord(r);
            if (rec.kenn[1] != '1') {
                rec.asOben = s == n ? ar(n) : std::max(ar(s), al(s + 1));
                WriteTransferRecord(r, rec);
            }
        }
    }
    return 0;
}

} // namespace quarn
