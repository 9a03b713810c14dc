#pragma once
// One drawing into a new enhanced metafile over libEMF, in logical units of 0.01 mm (origin top left, y down).
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace kestgdi {

class MetafileDC {
public:
    // fileName (UTF-8) may be empty: the metafile is then kept in a temporary file only.
    MetafileDC(const std::string &fileName, int32_t widthMm100, int32_t heightMm100);
    ~MetafileDC();
    MetafileDC(const MetafileDC &) = delete;
    MetafileDC &operator=(const MetafileDC &) = delete;

    bool ok() const { return m_dc != 0; }
    bool MoveTo(int32_t x, int32_t y);
    bool LineTo(int32_t x, int32_t y);
    bool Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom);
    bool Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom);
    bool WriteText(int32_t x, int32_t y, int32_t heightMm100, const std::string &cp1252);

    // Ends the drawing and returns the metafile's bytes (empty on failure). The object can draw no more.
    std::vector<uint8_t> Close();

private:
    unsigned int m_dc = 0; // libEMF's device context
    FILE *m_file = nullptr;
    std::string m_fileName;
};

} // namespace kestgdi
