#pragma once
// Process-wide store of enhanced metafiles by token.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace kestgdi {

struct MetafileFrame {
    int32_t left, top, right, bottom; // 0.01 mm
};

class MetafileRegistry {
public:
    static MetafileRegistry &Instance();

    // Token of a copy of the bytes; 0 when they do not start with an enhanced-metafile header.
    int32_t Add(std::vector<uint8_t> bytes);
    std::optional<std::vector<uint8_t>> Get(int32_t token) const;
    size_t Copy(int32_t token, void *buffer, size_t capacity) const;
    bool Remove(int32_t token);

    static bool IsEnhancedMetafile(const uint8_t *bytes, size_t size);
    static std::optional<MetafileFrame> FrameOf(const uint8_t *bytes, size_t size);

private:
    mutable std::mutex m_lock;
    std::map<int32_t, std::vector<uint8_t>> m_files;
    int32_t m_next = 1;
};

} // namespace kestgdi
