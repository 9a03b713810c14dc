/*
 * Reads a translation file line by line into a map of sections, each a map of keys, and answers
 * lookups from these maps. Section names are trimmed and lower-cased both on loading and on
 * lookup, while keys must match byte for byte in Windows-1252. Entries ahead of the first section
 * line are stored under the empty section name. When a key repeats in a section, the later line
 * wins.
 */
#include "platform/wendal/Dictionary.h"

#include "platform/Cp1252.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace wendal {

namespace {

constexpr size_t kMaxTranslation = 511;

std::string Lower(std::string s) {
    // The unsigned char parameter keeps bytes above 127 from reaching std::tolower as negative
    // numbers, for which its behaviour is undefined.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string TrimBlanks(const std::string &s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos)
        return {};
    const size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

} // namespace

Dictionary Dictionary::Load(const std::string &path) {
    Dictionary d;
    std::ifstream in(plat::Cp1252ToUtf8(path), std::ios::binary);
    if (!in)
        return d;
    std::string line;
    std::string section;
    bool first = true;
    while (std::getline(in, line)) {
        // The file is opened in binary mode, so a Windows line end leaves its carriage return on
        // the line.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (first && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
            line.erase(0, 3);
        first = false;
        const std::string cp = plat::Utf8ToCp1252Lossy(line);
        const std::string t = TrimBlanks(cp);
        if (t.empty() || t[0] == '#')
            continue;
        // A bracketed line is a section only without a tab: "[kN/m]<TAB>[kN/m]" is an entry.
        if (t.front() == '[' && t.back() == ']' && t.find('\t') == std::string::npos) {
            section = Lower(TrimBlanks(t.substr(1, t.size() - 2)));
            continue;
        }
        // Splits the untrimmed line at its first tab: blanks beside the tab belong to the key or
        // the translation, and a second tab stays in the translation.
        const size_t tab = cp.find('\t');
        if (tab == std::string::npos)
            continue;
        // Callers copy a translation into buffers of 512 bytes: an over-long one is cut so it always fits.
        d.m_sections[section].insert_or_assign(cp.substr(0, tab), cp.substr(tab + 1, kMaxTranslation));
    }
    return d;
}

// The result points into the dictionary's own map, so it lives no longer than the dictionary.
const std::string *Dictionary::Find(const std::string &section, const std::string &key) const {
    const auto s = m_sections.find(Lower(TrimBlanks(section)));
    if (s == m_sections.end())
        return nullptr;
    const auto k = s->second.find(key);
    return k == s->second.end() ? nullptr : &k->second;
}

} // namespace wendal
