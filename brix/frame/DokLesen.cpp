/*
 * Reads elements and attributes of an input document through the ZIREV library and adds small
 * number and text helpers. A handle of zero or less counts as "no element" and yields 0, false or
 * empty text, so the calls can be chained without tests in between. Both numeric readers go
 * through one check, which throws C1Exception with the place of the element; the text reader hands
 * out the attribute unchecked.
 */
#include "brix/frame/DokLesen.h"

#include "platform/zirev/zirev.h"
#include "statics/C1Exception.h"

#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

namespace brix {
namespace {

std::string ElementName(int h) {
    char name[256] = {};
    ZIREV_GetElementNamePN(h, name, sizeof name);
    return name;
}

// Where an element lies, for a message: the chapter below "input" and, for a repeated element, its name and place
// among its namesakes ("Kapitel lasten, last 3").
std::string OrtDesElements(int h) {
    // Runs from the element up to "input", so the chapter is the last but one entry and kette[i +
    // 1] is the parent of kette[i].
    std::vector<int> kette;
    for (int e = h; e > 0; e = ZIREV_GetParentElement(e)) {
        kette.push_back(e);
        if (ElementName(e) == "input")
            break;
    }
    // An element outside "input", or "input" itself, has no chapter and is reported by its name
    // alone.
    if (kette.size() < 2 || ElementName(kette.back()) != "input")
        return "Element " + ElementName(h);
    std::string ort = "Kapitel " + ElementName(kette[kette.size() - 2]);
    for (size_t i = kette.size() - 2; i-- > 0;) {
        const std::string name = ElementName(kette[i]);
        int nr = 0, anzahl = 0;
        for (int s = ZIREV_FindFirstChild(kette[i + 1], name.c_str()); s > 0;
             s = ZIREV_FindNextChild(s, name.c_str())) {
            ++anzahl;
            if (s == kette[i])
                nr = anzahl;
        }
        ort += ", " + name;
        if (anzahl > 1)
            ort += " " + std::to_string(nr);
    }
    return ort;
}

// A number held as text must be a number as a whole (blanks around it and a leading '+' allowed); the document
// library would otherwise read "5.4x" as 5.4 and "abc" as 0.
void PruefeZahlText(int hElement, const char *attr) {
    // A missing attribute or an invalid handle passes this check; the caller then returns what the
    // library gives, or 0.
    const int typ = hElement > 0 ? ZIREV_GetType(hElement, attr) : ZIREV_TYPE_NONE;
    if (typ == ZIREV_TYPE_DOUBLE && !std::isfinite(ZIREV_GetDouble(hElement, attr)))
        throw C1Exception("falsche Eingabe im " + OrtDesElements(hElement) + ": " + attr + " ist keine endliche Zahl");
    if (typ != ZIREV_TYPE_STRING)
        return;
    const char *roh = ZIREV_GetString(hElement, attr);
    const std::string text = roh ? roh : "";
    std::string_view s = text;
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    // std::from_chars does not accept a leading '+', so one is removed; "+-5" and "++5" keep
    // theirs and fail.
    if (s.size() > 1 && s[0] == '+' && s[1] != '-' && s[1] != '+')
        s.remove_prefix(1);
    double wert = 0.0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), wert);
    // Parsing has to reach the last character: "5,4" stops at the comma and is refused.
    if (!s.empty() && res.ec == std::errc() && res.ptr == s.data() + s.size() && std::isfinite(wert))
        return;
    throw C1Exception("falsche Eingabe im " + OrtDesElements(hElement) + ": " + attr + " = \"" + text +
                      "\" ist keine Zahl");
}

} // namespace

int RootElement(int hDoc) {
    return hDoc > 0 ? ZIREV_GetRootElement(hDoc) : 0;
}

int KindElement(int hElement, const char *name) {
    return hElement > 0 ? ZIREV_FindFirstChild(hElement, name) : 0;
}

int NaechstesElement(int hElement, const char *name) {
    return hElement > 0 ? ZIREV_FindNextChild(hElement, name) : 0;
}

bool HatAttribut(int hElement, const char *attr) {
    return hElement > 0 && ZIREV_GetType(hElement, attr) != ZIREV_TYPE_NONE;
}

int LiesInt(int hElement, const char *attr) {
    PruefeZahlText(hElement, attr);
    return hElement > 0 ? ZIREV_GetInt(hElement, attr) : 0;
}

double LiesDouble(int hElement, const char *attr) {
    PruefeZahlText(hElement, attr);
    return hElement > 0 ? ZIREV_GetDouble(hElement, attr) : 0.0;
}

std::string LiesText(int hElement, const char *attr) {
    if (hElement <= 0)
        return {};
    const char *text = ZIREV_GetString(hElement, attr);
    return text ? std::string(text) : std::string();
}

// Stays at INT_MAX, since signed overflow is undefined.
int PlusEins(int wert) {
    return wert < INT_MAX ? wert + 1 : wert;
}

// Cuts towards zero, 2.9 to 2 and -2.9 to -2. The limits are tested first because converting a
// double outside the int range is undefined.
int AbschneidenInt(double wert) {
    if (std::isnan(wert))
        return 0;
    if (wert >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (wert <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(wert);
}

// Ignores case for ASCII letters only; bytes from 0x80 on must match exactly, so "Ä" and "ä"
// differ.
bool GleichOhneFall(const std::string &a, const std::string &b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const unsigned char x = static_cast<unsigned char>(a[i]);
        const unsigned char y = static_cast<unsigned char>(b[i]);
        if (x != y && (x >= 0x80 || y >= 0x80 || std::tolower(x) != std::tolower(y)))
            return false;
    }
    return true;
}

} // namespace brix
