/*
 * Decides whether an attribute holds a usable number and words the fault with the element's place.
 * NumberFault draws on the other helpers: strings go through IsNumberText, doubles need only be
 * finite, and ElementPlace supplies the prefix. No state is kept between calls.
 */
#include "platform/InputText.h"

#include "platform/zirev/zirev.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

namespace plat {

std::string ElementName(int element) {
    char name[256] = {};
    ZIREV_GetElementNamePN(element, name, sizeof name);
    return name;
}

bool IsNumberText(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    // from_chars accepts no leading '+', so one is dropped here; "+-5" keeps its '+' and fails.
    if (s.size() > 1 && s[0] == '+' && s[1] != '-' && s[1] != '+')
        s.remove_prefix(1);
    double value = 0.0;
    const auto res = std::from_chars(s.data(), s.data() + s.size(), value);
    // The end pointer check rejects trailing text ("5,4" stops at the comma); isfinite rejects
    // "inf" and "nan", which from_chars parses.
    return !s.empty() && res.ec == std::errc() && res.ptr == s.data() + s.size() && std::isfinite(value);
}

std::string ElementPlace(int element) {
    std::vector<int> chain;
    for (int e = element; e > 0; e = ZIREV_GetParentElement(e)) {
        chain.push_back(e);
        if (ElementName(e) == "input")
            break;
    }
    if (chain.size() < 2 || ElementName(chain.back()) != "input")
        return "Element " + ElementName(element);
    std::string place = "Kapitel " + ElementName(chain[chain.size() - 2]);
    // The chain runs upwards, so it is walked backwards: in {last, lasten, input} index 1 is the
    // chapter and the loop handles index 0.
    for (size_t i = chain.size() - 2; i-- > 0;) {
        const std::string name = ElementName(chain[i]);
        int number = 0, count = 0;
        for (int s = ZIREV_FindFirstChild(chain[i + 1], name.c_str()); s > 0;
             s = ZIREV_FindNextChild(s, name.c_str())) {
            ++count;
            if (s == chain[i])
                number = count;
        }
        place += ", " + name;
        if (count > 1)
            place += " " + std::to_string(number);
    }
    return place;
}

std::string NumberFault(int element, const char *attr) {
    const int type = element > 0 ? ZIREV_GetType(element, attr) : ZIREV_TYPE_NONE;
    if (type == ZIREV_TYPE_DOUBLE && !std::isfinite(ZIREV_GetDouble(element, attr)))
        return ElementPlace(element) + ": " + attr + " ist keine endliche Zahl";
    if (type != ZIREV_TYPE_STRING)
        return {};
    const char *raw = ZIREV_GetString(element, attr);
    // A null string counts as empty text, which is no number and so a fault.
    const std::string text = raw ? raw : "";
    if (IsNumberText(text))
        return {};
    return ElementPlace(element) + ": " + attr + " = \"" + text + "\" ist keine Zahl";
}

} // namespace plat
