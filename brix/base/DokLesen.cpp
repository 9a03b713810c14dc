/*
 * Wraps the ZIREV calls so that lookups can be chained: a handle of 0 or below yields 0 again
 * instead of reaching ZIREV. Number reads first have plat::NumberFault judge the text and convert
 * only when it finds no fault; LiesInt and LiesDouble throw otherwise, while LiesKopfschalter
 * shows a note and goes on. The remaining helpers work on plain numbers and text.
 */
#include "brix/base/DokLesen.h"

#include "platform/InputRanges.h"
#include "platform/InputText.h"
#include "platform/MessageBox.h"
#include "platform/zirev/zirev.h"
#include "statics/C1Exception.h"

#include <cctype>
#include <climits>
#include <cmath>

namespace brix {
namespace {

// A number field that holds no number stops the run instead of reading as 0 or as its leading digits.
void PruefeZahlText(int hElement, const char *attr) {
    const std::string fehler = plat::NumberFault(hElement, attr);
    if (!fehler.empty())
        throw C1Exception("falsche Eingabe im " + fehler);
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

int LiesKopfschalter(int hElement, const char *attr) {
    // Asks NumberFault directly, since PruefeZahlText would throw and end the run.
    const std::string fehler = plat::NumberFault(hElement, attr);
    if (fehler.empty())
        return hElement > 0 ? ZIREV_GetInt(hElement, attr) : 0;
    plat::MessageBox("Hinweis: " + fehler + "; es gilt 0 (aus), kein Ergebnis hängt davon ab", "",
                     plat::MB_ICONINFORMATION);
    return 0;
}

double LiesDouble(int hElement, const char *attr) {
    PruefeZahlText(hElement, attr);
    return hElement > 0 ? ZIREV_GetDouble(hElement, attr) : 0.0;
}

std::string LiesText(int hElement, const char *attr) {
    if (hElement <= 0)
        return {};
    const char *text = ZIREV_GetString(hElement, attr);
    // Building a std::string from a null pointer is undefined, hence the test.
    return text ? std::string(text) : std::string();
}

int PlusEins(int wert) {
    return wert < INT_MAX ? wert + 1 : wert;
}

int AbschneidenInt(double wert) {
    return plat::TruncatedInt(wert);
}

bool GleichOhneFall(const std::string &a, const std::string &b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // std::tolower needs a value in the unsigned char range; a plain char may be negative.
        const unsigned char x = static_cast<unsigned char>(a[i]);
        const unsigned char y = static_cast<unsigned char>(b[i]);
        // Bytes from 0x80 up must match exactly: "ec2" equals "EC2", but "ä" and "Ä" in UTF-8
        // differ.
        if (x != y && (x >= 0x80 || y >= 0x80 || std::tolower(x) != std::tolower(y)))
            return false;
    }
    return true;
}

std::string OhneRandLeerraum(const std::string &text) {
    const char *leer = " \t\n\v\f\r";
    const size_t anfang = text.find_first_not_of(leer);
    if (anfang == std::string::npos)
        return {};
    // A non-blank character exists here, so the second search succeeds: " a b " has anfang 1 and
    // last 3, giving length 3.
    return text.substr(anfang, text.find_last_not_of(leer) - anfang + 1);
}

} // namespace brix
