// The C API of the profile library over a registry of profiles.
#include "platform/mirzel/Querschnitt.h"
#include "platform/mirzel/mirzel.h"

#include <array>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace {

// The entries of linien and gruppen belong together by index, so both must grow in step. The
// values in werte count only while berechnet is true, and whatever changes the lines has to reset
// it.
struct Profil {
    int typ = 0;
    int rechenart = -1;
    std::array<unsigned char, QSW_CALC_BLOCK> block1{};
    std::array<unsigned char, QSW_CALC_BLOCK> block2{};
    std::vector<QSW_WLINE> linien;
    // An empty optional marks a line that has no group yet.
    std::vector<std::optional<std::array<unsigned char, QSW_GROUP_BLOCK>>> gruppen;
    bool berechnet = false;
    QSW_TQS werte{};
};

struct Registry {
    std::mutex mutex;
    std::unordered_map<int, Profil> profile;
    int naechster = 1;
};

Registry &registry() {
    static Registry r;
    return r;
}

// Runs f on the profile of a handle under the lock, or returns QSW_ERR_HANDLE.
template <class F> int mit_profil(int handle, F f) {
    Registry &r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    const auto it = r.profile.find(handle);
    if (it == r.profile.end())
        return QSW_ERR_HANDLE;
    // The callback runs with the mutex held, and the mutex is not recursive, so it must not call
    // another function of this API. Its return value goes to the caller unchanged.
    return f(it->second);
}

} // namespace

extern "C" {

MIRZEL_API int QSW_PRO_Create(void) {
    Registry &r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    if (r.naechster <= 0)
        return -1; // every handle of the process has been issued
    const int h = r.naechster++;
    r.profile.emplace(h, Profil{});
    return h;
}

MIRZEL_API int QSW_PRO_Init(int handle, int type) {
    return mit_profil(handle, [&](Profil &p) {
        // Replaces the whole profile: lines, groups, calculation blocks and results are dropped,
        // while the handle stays valid.
        p = Profil{};
        p.typ = type;
        return 0;
    });
}

MIRZEL_API int QSW_PRO_GetType(int handle) {
    return mit_profil(handle, [](Profil &p) { return p.typ; });
}

MIRZEL_API int QSW_PRO_GetnWLine(int handle) {
    return mit_profil(handle, [](Profil &p) { return static_cast<int>(p.linien.size()); });
}

MIRZEL_API int QSW_PRO_GetCalcType(int handle, void *block1, void *block2) {
    // Cleared before the lookup, so the caller's blocks hold zeros rather than old data even when
    // the handle is unknown.
    if (block1)
        std::memset(block1, 0, QSW_CALC_BLOCK);
    if (block2)
        std::memset(block2, 0, QSW_CALC_BLOCK);
    return mit_profil(handle, [&](Profil &p) {
        if (block1)
            std::memcpy(block1, p.block1.data(), QSW_CALC_BLOCK);
        if (block2)
            std::memcpy(block2, p.block2.data(), QSW_CALC_BLOCK);
        return p.rechenart;
    });
}

MIRZEL_API int QSW_PRO_SetCalcType(int handle, int calcType, const void *block1, const void *block2) {
    return mit_profil(handle, [&](Profil &p) {
        p.rechenart = calcType;
        // A null block is stored as zeros instead of keeping the previous one. Results stay valid,
        // since the calculation works from the lines alone.
        p.block1.fill(0);
        p.block2.fill(0);
        if (block1)
            std::memcpy(p.block1.data(), block1, QSW_CALC_BLOCK);
        if (block2)
            std::memcpy(p.block2.data(), block2, QSW_CALC_BLOCK);
        return 0;
    });
}

MIRZEL_API int QSW_PRO_GetWLine(int handle, int index, QSW_WLINE *line) {
    if (line)
        *line = QSW_WLINE{};
    return mit_profil(handle, [&](Profil &p) {
        if (line == nullptr || index < 0 || index >= static_cast<int>(p.linien.size()))
            return QSW_ERR_ARGUMENT;
        *line = p.linien[static_cast<size_t>(index)];
        return 0;
    });
}

MIRZEL_API int QSW_PRO_AddWLine(int handle, QSW_WLINE line) {
    return mit_profil(handle, [&](Profil &p) {
        p.linien.push_back(line);
        // Adds the empty group slot that keeps gruppen as long as linien; the index returned below
        // is valid for both.
        p.gruppen.emplace_back();
        p.berechnet = false;
        return static_cast<int>(p.linien.size()) - 1;
    });
}

MIRZEL_API int QSW_PRO_GetWLineGroup(int handle, int index, void *group) {
    if (group)
        std::memset(group, 0, QSW_GROUP_BLOCK);
    const int r = mit_profil(handle, [&](Profil &p) {
        if (index < 0 || index >= static_cast<int>(p.gruppen.size()))
            return QSW_ERR_ARGUMENT;
        const auto &g = p.gruppen[static_cast<size_t>(index)];
        // A line without a group answers -1 and leaves the caller's block zeroed by the memset
        // above.
        if (!g)
            return -1;
        if (group)
            std::memcpy(group, g->data(), QSW_GROUP_BLOCK);
        return 0;
    });
    return r;
}

MIRZEL_API int QSW_PRO_SetWLineGroup(int handle, int first, int last, const void *group) {
    return mit_profil(handle, [&](Profil &p) {
        const int n = static_cast<int>(p.gruppen.size());
        // The whole range is checked before anything is written, so a bad range changes no line.
        // Both ends are included: with three lines, first 1 and last 2 set the last two, while
        // last 3 is refused.
        if (group == nullptr || first < 0 || last < first || last >= n)
            return QSW_ERR_ARGUMENT;
        std::array<unsigned char, QSW_GROUP_BLOCK> b{};
        std::memcpy(b.data(), group, QSW_GROUP_BLOCK);
        for (int i = first; i <= last; ++i)
            p.gruppen[static_cast<size_t>(i)] = b;
        return 0;
    });
}

MIRZEL_API int QSW_PRO_Calculate(int handle) {
    // The lines are copied out so that the torsion solution runs without the lock.
    std::vector<QSW_WLINE> linien;
    const int r = mit_profil(handle, [&](Profil &p) {
        linien = p.linien;
        return 0;
    });
    if (r != 0)
        return r;
    QSW_TQS werte{};
    const int st = mirzel::Berechne(linien, werte);
    // The handle is looked up a second time because the lock was released during the calculation;
    // a profile deleted in between yields QSW_ERR_HANDLE and the result is dropped.
    return mit_profil(handle, [&](Profil &p) {
        // Lines added meanwhile make this result stale.
        if (p.linien.size() != linien.size())
            return QSW_ERR_ARGUMENT;
        // A failed calculation also wipes an earlier result, so QSW_PRO_GetResultTqs then reports
        // QSW_ERR_NOT_CALCULATED instead of old values.
        p.berechnet = st == 0;
        p.werte = st == 0 ? werte : QSW_TQS{};
        return st;
    });
}

MIRZEL_API int QSW_PRO_GetResultTqs(int handle, int which, QSW_TQS *result) {
    if (result)
        *result = QSW_TQS{};
    return mit_profil(handle, [&](Profil &p) {
        // Only result set 0 exists. This is tested before berechnet, so a wrong argument is
        // reported as such even on a profile that was never calculated.
        if (result == nullptr || which != 0)
            return QSW_ERR_ARGUMENT;
        if (!p.berechnet)
            return QSW_ERR_NOT_CALCULATED;
        *result = p.werte;
        return 0;
    });
}

MIRZEL_API int QSW_PRO_Move(int handle, double dy, double dz) {
    return mit_profil(handle, [&](Profil &p) {
        for (QSW_WLINE &l : p.linien) {
            l.y1 += dy;
            l.y2 += dy;
            l.z1 += dz;
            l.z2 += dz;
        }
        // The centroid and the extents are absolute coordinates, so a shift makes the stored
        // result out of date and QSW_PRO_Calculate has to run again.
        p.berechnet = false;
        return 0;
    });
}

MIRZEL_API int QSW_PRO_Delete(int handle) {
    Registry &r = registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    // Handles come from a counter that only rises, so a deleted handle is not given to a later
    // profile and keeps answering QSW_ERR_HANDLE.
    return r.profile.erase(handle) == 1 ? 0 : QSW_ERR_HANDLE;
}

} // extern "C"
