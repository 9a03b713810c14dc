#pragma once
// Small routines of the common library: environment values, the temporary folder, lengths and trimming of
// blank-padded texts, upper case and letters of the DOS code page 850, line intersections, the larger value by
// magnitude, the free file unit, the date-and-time text and the floating-point underflow mask.
#include <cstdio>
#include <string>
#include <string_view>

namespace quarn {

// printf-style text of at most 255 characters.
template <class... A> std::string Printf(const char *format, A... values) {
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

// The value of the environment variable of the upper-cased name, upper-cased and blank-padded to length; blank
// when it is not set.
std::string F_GETENV(std::string_view name, int length = 256);

// The run's temporary folder followed by the file name, blank-padded to 256 characters. The folder is made for
// the run (only its owner may enter it); when it cannot be made the run stops with the work-file message.
std::string TEMP_(std::string_view fileName);

// Position of the last character with a code from 33 to 128; 0 when there is none.
int ICHAR_LEN(std::string_view text);
// The first ICHAR_LEN(text) characters, blank-padded to the text's length.
std::string CHAR_TRIM(std::string_view text);
// 0 for a blank text or one whose first non-blank character is below 32; else the position of the last
// character with a code from 33 to 254.
int LEN_TRIM1(std::string_view text);

// Intersection of y = m1·x + c1 and y = m2·x + c2; a slope of 99999.9 or more marks a vertical line at x1 from y1
// to y2.
void SCHNITTPUNKT(float x1, float x2, float y1, float y2, float m1, float c1, float m2, float c2, int &found, float &xs,
                  float &ys);
// Zero crossing of the line through (0, y1) and (dx, y2); 0.0 when there is none.
float XNULLDURCHGANG(float y1, float y2, float dx);
// b when |b| > |a|, else a.
float RMAXABS(float a, float b);

// Upper case of a character code (a-z and the code-page-850 letters ä ö ü); other codes unchanged.
int IGROSS(unsigned char c);
std::string GROSS(std::string_view text);
// 1 for the letters A-Z, a-z and the code-page-850 umlauts; else 0.
int IBUCHSTABE(unsigned char c);
// -1 for the digits, else 0.
int ZIFFER(unsigned char c);

// The first file unit from 101 upwards that is not open.
short FREIERKANAL();
int IFREIERKANAL();

// The current local date and time as " 5. 3.2007 um  9. 7. 3:  45", blank-padded to length.
std::string GETDATUMZEIT(int length = 64);
// One line to the unit: the text followed by the 64-character date text, cut or padded to 128 characters.
int WRITEDATUMZEIT(int unit, std::string_view text);

// Masks the floating-point underflow exception of the calling thread.
int SET_RUNTIMEEXCEPTION();

// The text without its trailing blanks (blanks only; other characters stay).
std::string TrimRight(std::string_view text);
// The text cut or blank-padded to length.
std::string Padded(std::string_view text, int length);

} // namespace quarn
