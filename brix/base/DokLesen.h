#pragma once
// Reading the host document: the first child or next sibling of a name, and typed attribute reads. A missing
// element (handle 0) or attribute reads as 0, 0.0 or an empty text, never as a failure. A number read from a text
// that is no number as a whole ("5.4x", "abc") stops with a C1Exception that names chapter, element and value.
#include <string>

namespace brix {

int RootElement(int hDoc);
int KindElement(int hElement, const char *name);
int NaechstesElement(int hElement, const char *name);
bool HatAttribut(int hElement, const char *attr);
int LiesInt(int hElement, const char *attr);
// A switch of the document's header that no result depends on (print and layout switches): a value that is no
// number is not taken, a note says so, and the switch is off (0).
int LiesKopfschalter(int hElement, const char *attr);
double LiesDouble(int hElement, const char *attr);
std::string LiesText(int hElement, const char *attr);

// The value plus 1 for indexes the document counts from 0; the largest int stays as it is instead of overflowing.
int PlusEins(int wert);

// Truncation toward zero that never overflows: NaN gives 0, values beyond the int range give its limits.
int AbschneidenInt(double wert);

// Letters compared without regard to case (ASCII letters only, as the keys and code texts are).
bool GleichOhneFall(const std::string &a, const std::string &b);

// The text without the white space (blank, tab, line and page breaks) at its two ends.
std::string OhneRandLeerraum(const std::string &text);

} // namespace brix
