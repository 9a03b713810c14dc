#pragma once
// One open document: its root element and the absolute file name it is saved under.
#include "platform/zirev/Element.h"

#include <cstdint>
#include <memory>
#include <string>

namespace zirev {

class Document {
public:
    Document(std::string fileName, std::unique_ptr<Element> root);

    // Windows-1252, absolute.
    const std::string &FileName() const { return m_fileName; }
    // The same name as the file system spells it (UTF-8).
    const std::string &Path() const { return m_path; }
    void SetFileName(std::string fileName);

    int32_t handle = 0;
    std::unique_ptr<Element> root;

private:
    std::string m_fileName;
    std::string m_path;
};

} // namespace zirev
