#pragma once
// A string table of test templates, registered under its own module instance token while it lives; the report
// writer reads its templates from it (RTF_INIT2 with TemplateTable::kInstance).
#include "platform/StringTable.h"

#include <map>
#include <string>
#include <vector>

namespace quarntest {

class TemplateTable {
public:
    static constexpr int kInstance = 77;
    // Texts by id, Windows-1252.
    explicit TemplateTable(const std::map<unsigned, std::string> &texts);
    ~TemplateTable();
    TemplateTable(const TemplateTable &) = delete;
    TemplateTable &operator=(const TemplateTable &) = delete;

private:
    std::vector<std::string> m_texts;
    std::vector<plat::StringTableEntry> m_entries;
    plat::StringTable m_table{};
};

} // namespace quarntest
