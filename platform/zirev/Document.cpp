/*
 * Builds a document around its root and keeps the two spellings of its file name in step. The
 * constructor also goes through SetFileName, the one place that writes them.
 */
#include "platform/zirev/Document.h"

#include "platform/Cp1252.h"

namespace zirev {

Document::Document(std::string fileName, std::unique_ptr<Element> rootElement) : root(std::move(rootElement)) {
    SetFileName(std::move(fileName));
}

void Document::SetFileName(std::string fileName) {
    m_fileName = std::move(fileName);
    m_path = plat::Cp1252ToUtf8(m_fileName);
}

} // namespace zirev
