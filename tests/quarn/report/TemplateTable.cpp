/*
 * Copies the texts, builds entries that point into the copies and registers them as a string table
 * until destruction.
 */
#include "TemplateTable.h"

#include "quarn/base/TemplateReader.h"

namespace quarntest {

TemplateTable::TemplateTable(const std::map<unsigned, std::string> &texts) {
    m_texts.reserve(texts.size());
    for (const auto &[id, text] : texts)
        m_texts.push_back(text);
    // Entries keep pointers into m_texts, so they are filled only after its last push_back.
    size_t i = 0;
    for (const auto &[id, text] : texts) {
        m_entries.push_back({id, static_cast<uint32_t>(m_texts[i].size()), m_texts[i].c_str()});
        ++i;
    }
    m_table = {m_entries.data(), m_entries.size()};
    quarn::RegisterTemplateTable(kInstance, &m_table);
}

TemplateTable::~TemplateTable() {
    quarn::RegisterTemplateTable(kInstance, nullptr);
}

} // namespace quarntest
