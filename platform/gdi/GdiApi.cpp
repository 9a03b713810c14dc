// The exported metafile calls: the registry and the drawing contexts behind their tokens.
#include "platform/gdi/kestgdi.h"

#include "platform/Cp1252.h"
#include "platform/gdi/DeviceDC.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/MetafileDC.h"
#include "platform/gdi/MetafileRegistry.h"
#include "platform/gdi/PolygonOverlap.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>

using kestgdi::DeviceDC;
using kestgdi::MetafileDC;
using kestgdi::MetafileRegistry;

namespace {

// Guards both context maps and the token counter. It is held during the drawing calls too, so a
// context cannot be closed while another thread draws into it.
std::mutex g_lock;
std::map<int32_t, std::unique_ptr<MetafileDC>> g_dcs;
std::map<int32_t, std::unique_ptr<DeviceDC>> g_deviceDcs;
int32_t g_nextDc = 1;

MetafileDC *FindDc(int32_t dc) {
    const auto it = g_dcs.find(dc);
    return it == g_dcs.end() ? nullptr : it->second.get();
}

DeviceDC *FindDeviceDc(int32_t dc) {
    const auto it = g_deviceDcs.find(dc);
    return it == g_deviceDcs.end() ? nullptr : it->second.get();
}

// A free context token; both kinds of context share them. Called under g_lock.
int32_t NextDcToken() {
    // Checks both maps, so a token names one context of one kind and the drawing calls can look it
    // up in either map without confusion. Zero and negative values are skipped because 0 reports
    // failure to the caller.
    while (g_dcs.count(g_nextDc) || g_deviceDcs.count(g_nextDc) || g_nextDc <= 0)
        g_nextDc = g_nextDc == INT32_MAX ? 1 : g_nextDc + 1;
    return g_nextDc++;
}

} // namespace

extern "C" {

// The bytes are copied into a vector before they reach the registry, so the caller may free its
// buffer afterwards. A null pointer gives 0.
int32_t GDI_RegisterMetafile(const void *bytes, size_t size) {
    if (!bytes)
        return 0;
    const auto *p = static_cast<const uint8_t *>(bytes);
    return MetafileRegistry::Instance().Add(std::vector<uint8_t>(p, p + size));
}

int32_t GDI_LoadMetafileFile(const char *fileName) {
    if (!fileName || !*fileName)
        return 0;
    // The name arrives as Windows-1252 and is opened as UTF-8, as in the two calls that create
    // contexts.
    std::ifstream in(plat::Cp1252ToUtf8(fileName), std::ios::binary);
    if (!in)
        return 0;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return MetafileRegistry::Instance().Add(std::move(bytes));
}

size_t GDI_GetMetafileBits(int32_t metafile, void *buffer, size_t capacity) {
    return MetafileRegistry::Instance().Copy(metafile, buffer, capacity);
}

// Each output pointer may be null and is then skipped. When the token is unknown or no frame can
// be read, the answer is 0 and the outputs keep their old values.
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

// The context is built, file included, before the lock is taken, so slow file work does not hold
// up other threads. A context that did not come up is dropped here and never gets a token.
int32_t GDI_CreateMetafileDC(const char *fileName, int32_t widthMm100, int32_t heightMm100) {
    auto dc = std::make_unique<MetafileDC>(plat::Cp1252ToUtf8(fileName ? fileName : ""), widthMm100, heightMm100);
    if (!dc->ok())
        return 0;
    std::lock_guard lock(g_lock);
    const int32_t token = NextDcToken();
    g_dcs.emplace(token, std::move(dc));
    return token;
}

// Serves both kinds of context and tries the device contexts first. Their drawing method returns
// nothing, so finding one counts as success, while a MetafileDC reports its own result. LineTo,
// Rectangle and Ellipse follow the same pattern.
int GDI_MoveTo(int32_t dc, int32_t x, int32_t y) {
    std::lock_guard lock(g_lock);
    if (DeviceDC *e = FindDeviceDc(dc)) {
        e->MoveTo(x, y);
        return 1;
    }
    MetafileDC *d = FindDc(dc);
    return d && d->MoveTo(x, y) ? 1 : 0;
}

int GDI_LineTo(int32_t dc, int32_t x, int32_t y) {
    std::lock_guard lock(g_lock);
    if (DeviceDC *e = FindDeviceDc(dc)) {
        e->LineTo(x, y);
        return 1;
    }
    MetafileDC *d = FindDc(dc);
    return d && d->LineTo(x, y) ? 1 : 0;
}

int GDI_Rectangle(int32_t dc, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    std::lock_guard lock(g_lock);
    if (DeviceDC *e = FindDeviceDc(dc)) {
        e->Rectangle(left, top, right, bottom);
        return 1;
    }
    MetafileDC *d = FindDc(dc);
    return d && d->Rectangle(left, top, right, bottom) ? 1 : 0;
}

int GDI_Ellipse(int32_t dc, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    std::lock_guard lock(g_lock);
    if (DeviceDC *e = FindDeviceDc(dc)) {
        e->Ellipse(left, top, right, bottom);
        return 1;
    }
    MetafileDC *d = FindDc(dc);
    return d && d->Ellipse(left, top, right, bottom) ? 1 : 0;
}

// Looks only among the MetafileDC contexts, since the height comes with the call; a device
// context's token gives 0 here. Texts for those go through GDI_TextOutA, which takes no height.
int GDI_TextOut(int32_t dc, int32_t x, int32_t y, int32_t heightMm100, const char *text) {
    std::lock_guard lock(g_lock);
    MetafileDC *d = FindDc(dc);
    return d && text && d->WriteText(x, y, heightMm100, text) ? 1 : 0;
}

// The context leaves the map under the lock and is closed after the lock is released. From then on
// its token is unknown, so a second close gives 0, and reading the file back does not block other
// contexts.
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

int32_t GDI_CreateEnhMetaFile(const char *fileName) {
    auto dc = std::make_unique<DeviceDC>(plat::Cp1252ToUtf8(fileName ? fileName : ""));
    std::lock_guard lock(g_lock);
    const int32_t token = NextDcToken();
    g_deviceDcs.emplace(token, std::move(dc));
    return token;
}

// Takes the context out of the map as GDI_CloseMetafileDC does, but here the file is written from
// the finished bytes. The bytes are registered whether or not the file could be written.
int32_t GDI_CloseEnhMetaFile(int32_t dc) {
    std::unique_ptr<DeviceDC> d;
    {
        std::lock_guard lock(g_lock);
        const auto it = g_deviceDcs.find(dc);
        if (it == g_deviceDcs.end())
            return 0;
        d = std::move(it->second);
        g_deviceDcs.erase(it);
    }
    std::vector<uint8_t> bytes = d->Close();
    if (!d->FileName().empty()) {
        if (FILE *f = std::fopen(d->FileName().c_str(), "wb")) {
            const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
            // The result of fclose counts as well, because buffered data may reach the disk only
            // then. After a failure the partial file is removed, so no truncated metafile stays
            // behind.
            if (std::fclose(f) != 0 || !written)
                std::remove(d->FileName().c_str());
        }
    }
    return MetafileRegistry::Instance().Add(std::move(bytes));
}

// A style other than GDI_PS_DASH becomes solid, and a negative width becomes 0. The mask keeps the
// low 24 bits of the colour, so 0x12FF8000 is stored as 0xFF8000.
int32_t GDI_CreatePen(int32_t style, int32_t width, uint32_t color) {
    kestgdi::GdiObject o;
    o.kind = kestgdi::ObjectKind::Pen;
    o.penStyle = style == GDI_PS_DASH ? 1 : 0;
    o.penWidth = width < 0 ? 0 : width;
    o.color = color & 0xFFFFFFu;
    return kestgdi::AddObject(o);
}

int32_t GDI_CreateSolidBrush(uint32_t color) {
    kestgdi::GdiObject o;
    o.kind = kestgdi::ObjectKind::Brush;
    o.color = color & 0xFFFFFFu;
    return kestgdi::AddObject(o);
}

int32_t GDI_CreateFont(int32_t height, int32_t escapement, int32_t weight, int32_t underline, const char *face) {
    kestgdi::GdiObject o;
    o.kind = kestgdi::ObjectKind::Font;
    o.height = height;
    o.escapement = escapement;
    // Zero or a negative weight means no particular weight and becomes 400, the normal one.
    o.weight = weight <= 0 ? 400 : weight;
    o.underline = underline != 0;
    // A face name in a logical font has room for 32 characters including the terminator, hence the
    // cut at 31. A null or empty name falls back to Arial.
    o.face = face && *face ? std::string(face).substr(0, 31) : "Arial";
    return kestgdi::AddObject(o);
}

int32_t GDI_GetStockObject(int32_t id) {
    return kestgdi::StockToken(id);
}

// Works on device contexts only. The answer 0 covers both an unknown context and an unknown
// object.
int32_t GDI_SelectObject(int32_t dc, int32_t object) {
    std::lock_guard lock(g_lock);
    DeviceDC *d = FindDeviceDc(dc);
    return d ? d->Select(object) : 0;
}

// Stock objects are shared and stay, so deleting one succeeds without doing anything. For others
// the order matters: every open device context is told first, while the object can still be found,
// and then it leaves the store. Holding g_lock throughout keeps GDI_SelectObject from selecting it
// in between. The store's own lock is taken inside g_lock, so code holding the store's lock must
// not ask for g_lock.
int GDI_DeleteObject(int32_t object) {
    if (kestgdi::IsStockToken(object))
        return 1;
    std::lock_guard lock(g_lock);
    if (!kestgdi::FindObject(object))
        return 0;
    for (auto &[token, dc] : g_deviceDcs)
        dc->Forget(object);
    return kestgdi::RemoveObject(object) ? 1 : 0;
}

int GDI_Arc(int32_t dc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xStart, int32_t yStart,
            int32_t xEnd, int32_t yEnd) {
    std::lock_guard lock(g_lock);
    DeviceDC *d = FindDeviceDc(dc);
    if (!d)
        return 0;
    d->Arc(left, top, right, bottom, xStart, yStart, xEnd, yEnd);
    return 1;
}

int GDI_Polygon(int32_t dc, const int32_t *points, int32_t count) {
    std::lock_guard lock(g_lock);
    DeviceDC *d = FindDeviceDc(dc);
    return d && d->Polygon(points, count) ? 1 : 0;
}

int GDI_TextOutA(int32_t dc, int32_t x, int32_t y, const char *text) {
    std::lock_guard lock(g_lock);
    DeviceDC *d = FindDeviceDc(dc);
    return d && text && d->TextOut(x, y, text) ? 1 : 0;
}

// Hands back the context's answer, or 0 when the token is not a device context; GDI_SetROP2 and
// GDI_GetROP2 do the same.
int GDI_SetBkMode(int32_t dc, int mode) {
    std::lock_guard lock(g_lock);
    DeviceDC *d = FindDeviceDc(dc);
    return d ? d->SetBkMode(mode) : 0;
}

int GDI_SetROP2(int32_t dc, int mode) {
    std::lock_guard lock(g_lock);
    DeviceDC *d = FindDeviceDc(dc);
    return d ? d->SetROP2(mode) : 0;
}

int GDI_GetROP2(int32_t dc) {
    std::lock_guard lock(g_lock);
    DeviceDC *d = FindDeviceDc(dc);
    return d ? d->GetROP2() : 0;
}

// A null text is measured as an empty one, while a null rect gives 0 before the lock is taken. For
// an unknown context rect stays unchanged.
int GDI_DrawTextCalcRect(int32_t dc, const char *text, int32_t rect[4], uint32_t format) {
    if (!rect)
        return 0;
    std::lock_guard lock(g_lock);
    DeviceDC *d = FindDeviceDc(dc);
    return d ? d->CalcTextRect(text ? text : "", rect, format) : 0;
}

int GDI_StretchDIBits(int32_t dc, int32_t x, int32_t y, int32_t width, int32_t height, int32_t srcWidth,
                      int32_t srcHeight, int32_t depth, const void *rows, size_t size) {
    std::lock_guard lock(g_lock);
    DeviceDC *d = FindDeviceDc(dc);
    return d && d->StretchDib(x, y, width, height, srcWidth, srcHeight, depth, static_cast<const uint8_t *>(rows), size)
               ? 1
               : 0;
}

// Touches no context and so needs no lock. Each array must hold eight values; a null array counts
// as no overlap.
int GDI_PolygonsOverlap(const int32_t a[8], const int32_t b[8]) {
    return a && b && kestgdi::PolygonsOverlap(a, b) ? 1 : 0;
}

} // extern "C"
