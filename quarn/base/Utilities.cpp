/*
 * Helpers for blank-padded texts, single-byte character codes, straight lines, file units and time
 * stamps. The text routines build on TrimRight and Padded: names lose their padding before use,
 * and results are padded again to the fixed length callers expect. Character tests work on
 * unsigned codes, because umlauts lie above 127.
 */
#include "quarn/base/Utilities.h"

#include "platform/DateTime.h"
#include "platform/Environment.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/RunFolder.h"

#include <cfenv>
#include <cmath>
#include <cstdio>

namespace quarn {

std::string TrimRight(std::string_view text) {
    size_t n = text.size();
    while (n > 0 && text[n - 1] == ' ')
        --n;
    return std::string(text.substr(0, n));
}

std::string Padded(std::string_view text, int length) {
    // A negative length counts as 0 and gives an empty text; without the clamp the cast to size_t
    // would turn it into a huge size.
    std::string out(text.substr(0, std::min(text.size(), static_cast<size_t>(std::max(length, 0)))));
    out.resize(static_cast<size_t>(std::max(length, 0)), ' ');
    return out;
}

std::string F_GETENV(std::string_view name, int length) {
    const std::string value = plat::GetEnvOrEmpty(GROSS(TrimRight(name)));
    return GROSS(Padded(value, length));
}

std::string TEMP_(std::string_view fileName) {
    return Padded(RunTempFolder() + TrimRight(fileName), 256);
}

int ICHAR_LEN(std::string_view text) {
    for (size_t i = text.size(); i > 0; --i) {
        const auto c = static_cast<unsigned char>(text[i - 1]);
        if (c >= 33 && c <= 128)
            return static_cast<int>(i);
    }
    return 0;
}

std::string CHAR_TRIM(std::string_view text) {
    return Padded(text.substr(0, static_cast<size_t>(ICHAR_LEN(text))), static_cast<int>(text.size()));
}

int LEN_TRIM1(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos || static_cast<unsigned char>(text[first]) < 32)
        return 0;
    // The result counts from 1 and includes leading blanks: "  ab " gives 4.
    for (size_t i = text.size(); i > 0; --i) {
        const auto c = static_cast<unsigned char>(text[i - 1]);
        if (c >= 33 && c <= 254)
            return static_cast<int>(i);
    }
    return 0;
}

void SCHNITTPUNKT(float x1, float x2, float y1, float y2, float m1, float c1, float m2, float c2, int &found, float &xs,
                  float &ys) {
    found = 0;
    xs = 0.0f;
    ys = 0.0f;
    if (m2 >= 99999.9f || m1 >= 99999.9f) {
        const float t = m1 * x1 + c1;
        // y1 and y2 may come in either order, and a hit exactly on an end counts.
        if ((t > y1 && t > y2) || (t < y1 && t < y2))
            return;
        found = 1;
        xs = x1;
        ys = t;
        return;
    }
    if (std::fabs(m2 - m1) <= 0.001f)
        return;
    // For y = x and y = -x + 4 this gives xs = (0 - 4) / (-1 - 1) = 2 and ys = 2. Both are set
    // even if xs lies outside x1..x2; then only found stays 0. The ends themselves do not count
    // here.
    xs = (c1 - c2) / (m2 - m1);
    ys = (c1 * m2 - c2 * m1) / (m2 - m1);
    found = (x1 < xs && xs < x2) ? 1 : 0;
}

float XNULLDURCHGANG(float y1, float y2, float dx) {
    if (dx <= 0.0001f)
        return 0.0f;
    const float slope = (y2 - y1) / dx;
    if (std::fabs(slope) <= 0.00001f)
        return 0.0f;
    // Not limited to 0..dx: y1 = -4, y2 = 6, dx = 5 gives 2, but y1 = 2, y2 = 4, dx = 1 gives -1.
    return -y1 / slope;
}

float RMAXABS(float a, float b) {
    return std::fabs(b) > std::fabs(a) ? b : a;
}

int IGROSS(unsigned char c) {
    if (c >= 97 && c <= 122)
        return c - 32;
    // The umlauts have no constant distance between lower and upper case, so each pair is listed.
    switch (c) {
    case 132: // ä
        return 142;
    case 148: // ö
        return 153;
    case 129: // ü
        return 154;
    default:
        return c;
    }
}

std::string GROSS(std::string_view text) {
    std::string out(text);
    for (char &c : out)
        c = static_cast<char>(IGROSS(static_cast<unsigned char>(c)));
    return out;
}

int IBUCHSTABE(unsigned char c) {
    if ((c >= 65 && c <= 90) || (c >= 97 && c <= 122))
        return 1;
    switch (c) {
    case 129:
    case 132:
    case 142:
    case 148:
    case 153:
    case 154:
        return 1;
    default:
        return 0;
    }
}

int ZIFFER(unsigned char c) {
    return (c >= 48 && c <= 57) ? -1 : 0;
}

short FREIERKANAL() {
    // The number is not reserved: a second call before the unit is opened returns the same one.
    int unit = 101;
    while (UnitIsOpen(unit))
        ++unit;
    return static_cast<short>(unit);
}

int IFREIERKANAL() {
    return FREIERKANAL();
}

std::string GETDATUMZEIT(int length) {
    const plat::LocalTime t = plat::GetLocalTime();
    char text[64];
    std::snprintf(text, sizeof text, "%2d.%2d.%4d um %2d.%2d.%2d:%4d", t.day, t.month, t.year, t.hour, t.minute,
                  t.second, t.millisecond);
    return Padded(text, length);
}

int WRITEDATUMZEIT(int unit, std::string_view text) {
    // The date text itself has 27 characters, so it survives whole after a text of up to 101
    // characters; a longer text pushes its end past column 128.
    WriteUnitLine(unit, Padded(std::string(text) + GETDATUMZEIT(64), 128));
    return 0;
}

int SET_RUNTIMEEXCEPTION() {
#if defined(__GLIBC__)
    fedisableexcept(FE_UNDERFLOW);
#endif
    return 0;
}

} // namespace quarn
