/*
 * Keeps created pens, brushes and fonts in one locked map, while stock objects are built afresh
 * from their number on each request. Callers get copies, so an object they hold stays usable after
 * its token is removed.
 */
#include "platform/gdi/GdiObjects.h"

#include <map>
#include <mutex>

namespace kestgdi {

namespace {

// Splits the token range: everything below is left to stock objects, so the two kinds cannot
// collide.
constexpr int32_t kFirstCreated = 100;

struct Store {
    std::mutex lock;
    std::map<int32_t, GdiObject> objects;
    int32_t next = kFirstCreated;
};

Store &TheStore() {
    static Store store;
    return store;
}

std::optional<GdiObject> Stock(int32_t id) {
    GdiObject o;
    o.stockId = id;
    switch (id) {
    case kStockWhiteBrush:
    case kStockBlackBrush:
    case kStockNullBrush:
        o.kind = ObjectKind::Brush;
        o.color = id == kStockWhiteBrush ? 0xFFFFFFu : 0u;
        o.nullBrush = id == kStockNullBrush;
        return o;
    case kStockWhitePen:
    case kStockBlackPen:
    case kStockNullPen:
        o.kind = ObjectKind::Pen;
        o.color = id == kStockWhitePen ? 0xFFFFFFu : 0u;
        o.penStyle = id == kStockNullPen ? 5 : 0;
        return o;
    default:
        return std::nullopt;
    }
}

} // namespace

// The shift by one keeps 0 free for failure: the white brush, id 0, gets token 1, and the null
// pen, id 8, gets token 9.
int32_t StockToken(int32_t stockId) {
    return Stock(stockId) ? stockId + 1 : 0;
}

bool IsStockToken(int32_t token) {
    return token >= 1 && token < kFirstCreated && Stock(token - 1).has_value();
}

int32_t AddObject(const GdiObject &object) {
    Store &s = TheStore();
    std::lock_guard guard(s.lock);
    for (;;) {
        const int32_t token = s.next;
        // Wraps back to 100 instead of 1, which keeps out of the stock range; tokens still in use
        // after a wrap are skipped by the loop.
        s.next = s.next == INT32_MAX ? kFirstCreated : s.next + 1;
        if (!s.objects.count(token)) {
            s.objects.emplace(token, object);
            return token;
        }
    }
}

std::optional<GdiObject> FindObject(int32_t token) {
    if (token >= 1 && token < kFirstCreated)
        return Stock(token - 1);
    Store &s = TheStore();
    std::lock_guard guard(s.lock);
    const auto it = s.objects.find(token);
    if (it == s.objects.end())
        return std::nullopt;
    return it->second;
}

bool RemoveObject(int32_t token) {
    Store &s = TheStore();
    std::lock_guard guard(s.lock);
    // Stock tokens are never keys in this map, so they give false without a separate test.
    return s.objects.erase(token) > 0;
}

} // namespace kestgdi
