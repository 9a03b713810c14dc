#pragma once
// One dictionary file: its sections, each a map from German key to translation (Windows-1252).
#include <string>
#include <unordered_map>

namespace wendal {

class Dictionary {
public:
    // Reads the UTF-8 file ("[section]" lines, "key<TAB>text" entries, '#' comments). A missing file gives an
    // empty dictionary.
    static Dictionary Load(const std::string &path);

    // The translation, or null when the section (compared without case) or the key is missing.
    const std::string *Find(const std::string &section, const std::string &key) const;

private:
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> m_sections; // lower-case names
};

} // namespace wendal
