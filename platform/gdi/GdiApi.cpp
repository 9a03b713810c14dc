// The exported metafile calls: the registry and the drawing contexts behind their tokens.
#include "platform/gdi/kestgdi.h"

#include "platform/Cp1252.h"
#include "platform/gdi/MetafileDC.h"
#include "platform/gdi/MetafileRegistry.h"

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>

using kestgdi::MetafileDC;
using kestgdi::MetafileRegistry;

namespace {

std::mutex g_lock;
std::map<int32_t, std::unique_ptr<MetafileDC>> g_dcs;
int32_t g_nextDc = 1;

MetafileDC *FindDc(int32_t dc) {
    const auto it = g_dcs.find(dc);
    return it == g_dcs.end() ? nullptr : it->second.get();
}

} // namespace

extern "C" {

int32_t GDI_RegisterMetafile(const void *bytes, size_t size) {
    if (!bytes)
        return 0;
    const auto *p = static_cast<const uint8_t *>(bytes);
    return MetafileRegistry::Instance().Add(std::vector<uint8_t>(p, p + size));
}

int32_t GDI_LoadMetafileFile(const char *fileName) {
    if (!fileName || !*fileName)
        return 0;
    std::ifstream in(plat::Cp1252ToUtf8(fileName), std::ios::binary);
    if (!in)
        return 0;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return MetafileRegistry::Instance().Add(std::move(bytes));
}

size_t GDI_GetMetafileBits(int32_t metafile, void *buffer, size_t capacity) {
    return MetafileRegistry::Instance().Copy(metafile, buffer, capacity);
}

int GDI_GetMetafileFrame(int32_t metafile, int32_t *left, int32_t *top, int32_t *right, int32_t *bottom) {
    const auto bytes = MetafileRegistry::Instance().Get(metafile);
    if (!bytes)
        return 0;
    const auto frame = MetafileRegistry::FrameOf(bytes->data(), bytes->size());
    if (!frame)
        return 0;
    if (left)
        *left = frame->left;
    if (top)
        *top = frame->top;
    if (right)
        *right = frame->right;
    if (bottom)
        *bottom = frame->bottom;
    return 1;
}

int GDI_DeleteMetafile(int32_t metafile) {
    return MetafileRegistry::Instance().Remove(metafile) ? 1 : 0;
}

int32_t GDI_CreateMetafileDC(const char *fileName, int32_t widthMm100, int32_t heightMm100) {
    auto dc = std::make_unique<MetafileDC>(plat::Cp1252ToUtf8(fileName ? fileName : ""), widthMm100, heightMm100);
    if (!dc->ok())
        return 0;
    std::lock_guard lock(g_lock);
    while (g_dcs.count(g_nextDc) || g_nextDc <= 0)
        g_nextDc = g_nextDc == INT32_MAX ? 1 : g_nextDc + 1;
    const int32_t token = g_nextDc++;
    g_dcs.emplace(token, std::move(dc));
    return token;
}

int GDI_MoveTo(int32_t dc, int32_t x, int32_t y) {
    std::lock_guard lock(g_lock);
    MetafileDC *d = FindDc(dc);
    return d && d->MoveTo(x, y) ? 1 : 0;
}

int GDI_LineTo(int32_t dc, int32_t x, int32_t y) {
    std::lock_guard lock(g_lock);
    MetafileDC *d = FindDc(dc);
    return d && d->LineTo(x, y) ? 1 : 0;
}

int GDI_Rectangle(int32_t dc, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    std::lock_guard lock(g_lock);
    MetafileDC *d = FindDc(dc);
    return d && d->Rectangle(left, top, right, bottom) ? 1 : 0;
}

int GDI_Ellipse(int32_t dc, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    std::lock_guard lock(g_lock);
    MetafileDC *d = FindDc(dc);
    return d && d->Ellipse(left, top, right, bottom) ? 1 : 0;
}

int GDI_TextOut(int32_t dc, int32_t x, int32_t y, int32_t heightMm100, const char *text) {
    std::lock_guard lock(g_lock);
    MetafileDC *d = FindDc(dc);
    return d && text && d->WriteText(x, y, heightMm100, text) ? 1 : 0;
}

int32_t GDI_CloseMetafileDC(int32_t dc) {
    std::unique_ptr<MetafileDC> d;
    {
        std::lock_guard lock(g_lock);
        const auto it = g_dcs.find(dc);
        if (it == g_dcs.end())
            return 0;
        d = std::move(it->second);
        g_dcs.erase(it);
    }
    return MetafileRegistry::Instance().Add(d->Close());
}

} // extern "C"
