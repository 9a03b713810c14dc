/*
 * Answers small questions about the beam and the load combinations from the shared blk blocks, and
 * supplies tolerant comparison and decimal rounding for floats. The block readers change nothing
 * in the blocks, so their answers follow whatever the set-up last stored there.
 */
#include "quarn/analysis/Helpers.h"

#include "quarn/base/Blocks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace quarn {
namespace {

// k is a reference down to the outermost caller, so a corrected combination number stays corrected
// there. The correction also keeps the table index within 1..1000.
bool IsAccidental(int &k) {
    if (k < 1 || k > 1000)
        k = 1;
    return blk::KOMBTAB.ART(k) == 2;
}

} // namespace

bool KRAGARM(int i) {
    const auto &st = blk::STEUERUNG;
    const int n = st.NFELD;
    if (n < 1 || n > 20)
        return false;
    if (n == 1 && i == 1)
        return st.IAUFART(1) == 0 || st.IAUFART(2) == 0;
    if (i == 1 && st.IAUFART(1) == 0)
        return true;
    return i == n && st.IAUFART(n + 1) == 0;
}

char AUFLNAME(int s) {
    // Offset 64 makes support 1 the character 65, "A"; with a cantilever at the start, offset 63
    // makes support 2 "A" and support 3 "B".
    const int offset = blk::STEUERUNG.IAUFART(1) == 0 ? 63 : 64;
    return static_cast<char>(s + offset);
}

void ERMITTLE_GAMMA(int &k, int mode, float &gammaC, float &gammaS) {
    const auto &qm = blk::QUERMATE;
    const bool accidental = IsAccidental(k);
    gammaC = accidental ? qm.GAMMA_CA : qm.GAMMA_CG;
    if (mode == 1)
        gammaS = accidental ? qm.GAMMA_SA : qm.GAMMA_SG;
    else
        gammaS = accidental ? qm.GAMMA_SA_S : qm.GAMMA_SG_S;
}

void ERMITTLE_GAMMA_UNBEWEHRT(int &k, int mode, float &gammaC, float &gammaS) {
    ERMITTLE_GAMMA(k, mode, gammaC, gammaS);
    // This must follow the call above, which brings k into range before it indexes ART. Only the
    // concrete factor is replaced; gammaS stays as found.
    gammaC = blk::KOMBTAB.ART(k) == 2 ? blk::QUERMATE.GAMMA_CAU : blk::QUERMATE.GAMMA_CGU;
}

void GETSTUETZSTELLEN(int s, int kind, int &j, int &p) {
    const auto &st = blk::STEUERUNG;
    p = 0;
    if (kind < 1 || kind > 6)
        return;
    // Kinds at a right end look at the span before the support: s = 3 with kind 1 gives j = 2. j
    // is written even when it fails the range test, so s = 1 with kind 1 leaves j = 0 and p = 0.
    j = (kind == 1 || kind == 2 || kind == 6) ? s - 1 : s;
    if (j < 1 || j > st.NFELD || j > 20)
        return;
    switch (kind) {
    case 1:
        p = st.IPKTAUF1(j);
        break;
    case 2:
        p = st.IPKTAUF2(j);
        break;
    case 3:
        p = st.IPKTAUF3(j);
        break;
    case 4:
        p = st.IPKTAUF4(j);
        break;
    case 5:
        p = st.IPKTAUF5(j);
        break;
    default:
        p = st.IPKTAUF6(j);
        break;
    }
}

void SWAP(float &a, float &b) {
    std::swap(a, b);
}

void SWAPINT(int &a, int &b) {
    std::swap(a, b);
}

bool CIRCA1(float a, float b, float t) {
    const double da = a, db = b, dt = t;
    // A t above 1 is inverted so that lo stays the smaller bound. For t = 0.9999 the ratio may run
    // from 0.9999 to about 1.0001. The zero cases come first because a ratio would divide by zero
    // or say nothing about closeness.
    const double lo = dt <= 1.0 ? dt : 1.0 / dt;
    const double hi = dt <= 1.0 ? 1.0 / dt : dt;
    if (da == 0.0 && db == 0.0)
        return true;
    if (da == 0.0)
        return 1.0 - hi <= db && db <= 1.0 - lo;
    if (db == 0.0)
        return 1.0 - hi <= da && da <= 1.0 - lo;
    const double ratio = da / db;
    return lo <= ratio && ratio <= hi;
}

bool CIRCA(float a, float b) {
    return CIRCA1(a, b, 0.9999f);
}

bool CIRCA2(float a, float b, float t) {
    return std::fabs(static_cast<double>(a) - b) <= std::fabs(static_cast<double>(t));
}

float RUNDEN(float x, int d) {
    char field[64];
    // Rounding through text gives the very number a listing with d decimals prints. The largest
    // float needs 46 characters with sign and 5 decimals, so the buffer holds it.
    std::snprintf(field, sizeof field, "%20.*f", std::clamp(d, 0, 5), static_cast<double>(x));
    return static_cast<float>(std::strtod(field, nullptr));
}

float AB_RUNDEN(float x, int n) {
    const double scale = std::pow(10.0, n);
    // Truncation works toward zero on both sides: with n = 1, 2.79 becomes 2.7 and -2.79 becomes
    // -2.7.
    return static_cast<float>(std::trunc(static_cast<double>(x) * scale) / scale);
}

float ShownAbscissa(std::string_view flags, float x, float length) {
    // A jump mark of '2' or '3' outranks the load mark, so left and right are never both true. A
    // point left of the change moves up by DXPKT, one on the right moves down: with DXPKT = 0.01,
    // a left point at 2.49 shows 2.5.
    const char jump = flags.size() > 7 ? flags[7] : '0', load = flags.size() > 6 ? flags[6] : '0';
    const bool left = jump == '2' || (jump != '3' && (load == '2' || load == '4'));
    const bool right = jump == '3' || (jump != '2' && (load == '3' || load == '5'));
    if (!left && !right)
        return x;
    // A change at a span's end (a point load at a cantilever's tip) lies on the end point itself.
    return std::clamp(RUNDEN(x + (left ? 1.0f : -1.0f) * blk::STEUERUNG.DXPKT, 3), 0.0f, std::max(length, 0.0f));
}

} // namespace quarn
