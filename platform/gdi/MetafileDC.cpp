/*
 * Draws through libEMF into a metafile kept in a file, with coordinates in 0.01 mm. The
 * constructor opens the file, creates the context on it and sets the mapping, and the drawing
 * calls answer false when there is no context. Close ends the recording and reads the finished
 * file back as bytes; the destructor releases whatever Close has not.
 */
#include "platform/gdi/MetafileDC.h"

#include "platform/Cp1252.h"

#include <libEMF/emf.h>

namespace kestgdi {

namespace {

// UTF-16 of a Windows-1252 text, for the wide text records that every reader understands.
std::vector<WCHAR> Utf16(const std::string &cp1252) {
    const std::string utf8 = plat::Cp1252ToUtf8(cp1252);
    std::vector<WCHAR> out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        unsigned cp = c;
        size_t n = 1;
        // Decodes three-byte and two-byte sequences; the euro sign, E2 82 AC, becomes 0x20AC. The
        // length checks keep a sequence cut off at the end from being read past the string.
        // Windows-1252 characters all fit into one UTF-16 unit, so no surrogates are needed.
        if (c >= 0xE0 && i + 2 < utf8.size()) {
            cp = (c & 0x0Fu) << 12 | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu) << 6 |
                 (static_cast<unsigned char>(utf8[i + 2]) & 0x3Fu);
            n = 3;
        } else if (c >= 0xC0 && i + 1 < utf8.size()) {
            cp = (c & 0x1Fu) << 6 | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu);
            n = 2;
        }
        out.push_back(static_cast<WCHAR>(cp));
        i += n;
    }
    return out;
}

} // namespace

MetafileDC::MetafileDC(const std::string &fileName, int32_t widthMm100, int32_t heightMm100) : m_fileName(fileName) {
    if (widthMm100 <= 0 || heightMm100 <= 0)
        return;
    // Opened for reading as well as writing, because Close reads the result back through the same
    // stream. Without a name a temporary file is used, which disappears when it is closed.
    m_file = fileName.empty() ? std::tmpfile() : std::fopen(fileName.c_str(), "w+b");
    if (!m_file)
        return;
    const RECT frame{0, 0, widthMm100, heightMm100};
    m_dc = CreateEnhMetaFileWithFILEA(0, m_file, &frame, nullptr);
    if (!m_dc)
        return;
    // Logical units of 0.01 mm on the reference device of the metafile.
    const long horzRes = GetDeviceCaps(m_dc, HORZRES);
    const long vertRes = GetDeviceCaps(m_dc, VERTRES);
    const long horzSize = GetDeviceCaps(m_dc, HORZSIZE);
    const long vertSize = GetDeviceCaps(m_dc, VERTSIZE);
    SetMapMode(m_dc, MM_ANISOTROPIC);
    SetWindowExtEx(m_dc, widthMm100, heightMm100, nullptr);
    // Scales the window to its true size in device pixels: on a device of 1600 pixels over 400 mm,
    // a width of 10000 (100 mm) gets 400 pixels. The test avoids a division by zero.
    if (horzSize > 0 && vertSize > 0)
        SetViewportExtEx(m_dc, static_cast<INT>(widthMm100 * horzRes / (horzSize * 100)),
                         static_cast<INT>(heightMm100 * vertRes / (vertSize * 100)), nullptr);
    SetBkMode(m_dc, TRANSPARENT);
}

// Also runs after a constructor that gave up halfway, so context and file are tested separately.
// The context goes first, since it still writes to the file.
MetafileDC::~MetafileDC() {
    if (m_dc) {
        if (HENHMETAFILE mf = CloseEnhMetaFileWithFILE(m_dc))
            DeleteEnhMetaFile(mf);
    }
    if (m_file)
        std::fclose(m_file);
}

bool MetafileDC::MoveTo(int32_t x, int32_t y) {
    return m_dc && MoveToEx(m_dc, x, y, nullptr);
}

bool MetafileDC::LineTo(int32_t x, int32_t y) {
    return m_dc && ::LineTo(m_dc, x, y);
}

bool MetafileDC::Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return m_dc && ::Rectangle(m_dc, left, top, right, bottom);
}

bool MetafileDC::Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return m_dc && ::Ellipse(m_dc, left, top, right, bottom);
}

bool MetafileDC::WriteText(int32_t x, int32_t y, int32_t heightMm100, const std::string &cp1252) {
    if (!m_dc || cp1252.empty())
        return false;
    // The negative height asks for the character height instead of the cell height, in the logical
    // units of 0.01 mm.
    HFONT font = CreateFontA(-heightMm100, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Arial");
    if (!font)
        return false;
    HGDIOBJ old = SelectObject(m_dc, font);
    SetTextAlign(m_dc, TA_TOP | TA_LEFT);
    const std::vector<WCHAR> text = Utf16(cp1252);
    const bool ok = TextOutW(m_dc, x, y, text.data(), static_cast<INT>(text.size()));
    // The old font goes back in first, because a font must not be deleted while it is selected.
    SelectObject(m_dc, old);
    DeleteObject(font);
    return ok;
}

std::vector<uint8_t> MetafileDC::Close() {
    std::vector<uint8_t> bytes;
    if (!m_dc)
        return bytes;
    HENHMETAFILE mf = CloseEnhMetaFileWithFILE(m_dc);
    // Cleared so that later drawing calls fail and the destructor does not close the context a
    // second time.
    m_dc = 0;
    if (mf)
        DeleteEnhMetaFile(mf);
    // Every failure on the way gives an empty vector; a short read discards what was read, so the
    // caller never gets part of a metafile.
    if (m_file && std::fflush(m_file) == 0 && std::fseek(m_file, 0, SEEK_END) == 0) {
        const long size = std::ftell(m_file);
        if (size > 0 && std::fseek(m_file, 0, SEEK_SET) == 0) {
            bytes.resize(static_cast<size_t>(size));
            if (std::fread(bytes.data(), 1, bytes.size(), m_file) != bytes.size())
                bytes.clear();
        }
    }
    if (m_file) {
        std::fclose(m_file);
        m_file = nullptr;
    }
    return bytes;
}

} // namespace kestgdi
