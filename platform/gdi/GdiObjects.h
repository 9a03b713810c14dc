#pragma once
// Pens, brushes and fonts behind their tokens. Stock objects have fixed tokens (id + 1); created objects count up
// from 100. A device context writes an object's creation record when the object is first selected into it.
#include <cstdint>
#include <optional>
#include <string>

namespace kestgdi {

enum class ObjectKind { Pen, Brush, Font };

struct GdiObject {
    ObjectKind kind = ObjectKind::Pen;
    int32_t stockId = -1; // the stock object's number, -1 for a created object
    // pens
    int32_t penStyle = 0; // 0 solid, 1 dashed, 5 null
    int32_t penWidth = 1;
    // pens and brushes
    uint32_t color = 0;
    bool nullBrush = false;
    // fonts
    int32_t height = 0;
    int32_t escapement = 0; // tenths of a degree
    int32_t weight = 400;
    bool underline = false;
    std::string face = "Arial";
};

inline constexpr int32_t kStockWhiteBrush = 0;
inline constexpr int32_t kStockBlackBrush = 4;
inline constexpr int32_t kStockNullBrush = 5;
inline constexpr int32_t kStockWhitePen = 6;
inline constexpr int32_t kStockBlackPen = 7;
inline constexpr int32_t kStockNullPen = 8;

int32_t StockToken(int32_t stockId);        // 0 for an id without stock object
int32_t AddObject(const GdiObject &object); // token
std::optional<GdiObject> FindObject(int32_t token);
bool RemoveObject(int32_t token); // false for stock objects and unknown tokens
bool IsStockToken(int32_t token);

} // namespace kestgdi
