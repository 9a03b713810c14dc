/*
 * Stores the bytes of enhanced metafiles in one map shared by the whole process and hands out
 * positive int32 tokens for them. Add admits a buffer only after the header check, and later calls
 * look it up by token under the same mutex. FrameOf works on raw bytes and touches neither the map
 * nor the lock.
 */
#include "platform/gdi/MetafileRegistry.h"

#include <cstring>

namespace kestgdi {

namespace {

// The header record: type 1, its size, bounds, frame (0.01 mm) and the signature " EMF" at offset 40.
constexpr size_t kHeaderMinSize = 88;
constexpr uint32_t kSignature = 0x464D4520;

uint32_t U32(const uint8_t *p) {
    // Assembled byte by byte, low byte first, so the pointer needs no alignment and the host's
    // byte order does not matter.
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

} // namespace

MetafileRegistry &MetafileRegistry::Instance() {
    static MetafileRegistry registry;
    return registry;
}

bool MetafileRegistry::IsEnhancedMetafile(const uint8_t *bytes, size_t size) {
    // The size test must come before the reads at 0 and 40; it also covers FrameOf's reads up to
    // offset 39.
    return bytes && size >= kHeaderMinSize && U32(bytes) == 1 && U32(bytes + 40) == kSignature;
}

std::optional<MetafileFrame> MetafileRegistry::FrameOf(const uint8_t *bytes, size_t size) {
    if (!IsEnhancedMetafile(bytes, size))
        return std::nullopt;
    return MetafileFrame{static_cast<int32_t>(U32(bytes + 24)), static_cast<int32_t>(U32(bytes + 28)),
                         static_cast<int32_t>(U32(bytes + 32)), static_cast<int32_t>(U32(bytes + 36))};
}

int32_t MetafileRegistry::Add(std::vector<uint8_t> bytes) {
    if (!IsEnhancedMetafile(bytes.data(), bytes.size()))
        return 0;
    std::lock_guard lock(m_lock);
    // Tokens count up and skip those in use, so a deleted token is not handed out again soon.
    for (;;) {
        const int32_t token = m_next;
        // Wrapping to 1 keeps 0 free as the failure value.
        m_next = m_next == INT32_MAX ? 1 : m_next + 1;
        if (!m_files.count(token)) {
            m_files.emplace(token, std::move(bytes));
            return token;
        }
    }
}

std::optional<std::vector<uint8_t>> MetafileRegistry::Get(int32_t token) const {
    std::lock_guard lock(m_lock);
    const auto it = m_files.find(token);
    if (it == m_files.end())
        return std::nullopt;
    return it->second;
}

size_t MetafileRegistry::Copy(int32_t token, void *buffer, size_t capacity) const {
    std::lock_guard lock(m_lock);
    const auto it = m_files.find(token);
    if (it == m_files.end())
        return 0;
    if (buffer && capacity > 0)
        std::memcpy(buffer, it->second.data(), std::min(capacity, it->second.size()));
    // The full size is returned even when less was copied, so a call with a null buffer asks for
    // the size.
    return it->second.size();
}

bool MetafileRegistry::Remove(int32_t token) {
    std::lock_guard lock(m_lock);
    return m_files.erase(token) > 0;
}

} // namespace kestgdi
