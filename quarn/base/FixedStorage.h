#pragma once
// Storage of the shared data blocks: arrays indexed from 1 with checked bounds, and blank-padded texts of fixed
// length (Windows-1252 bytes). An index outside its bounds throws std::out_of_range, which ends the run in order
// at the export; it never touches memory outside the array.
#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quarn {

[[noreturn]] void ThrowIndexOutOfRange(int index, int low, int high);

inline void CheckIndex(int index, int high) {
    if (index < 1 || index > high)
        ThrowIndexOutOfRange(index, 1, high);
}

// One dimension, indices 1..N.
template <class T, int N> struct Array1 {
    static_assert(N > 0);
    std::array<T, N> data{};

    T &operator()(int i) {
        CheckIndex(i, N);
        return data[static_cast<size_t>(i - 1)];
    }
    const T &operator()(int i) const {
        CheckIndex(i, N);
        return data[static_cast<size_t>(i - 1)];
    }
    void Fill(const T &value) { data.fill(value); }
    static constexpr int Size() { return N; }
    bool operator==(const Array1 &) const = default;
};

// Two dimensions, indices (1..N1, 1..N2); the first index runs fastest in memory.
template <class T, int N1, int N2> struct Array2 {
    static_assert(N1 > 0 && N2 > 0);
    std::array<T, static_cast<size_t>(N1) * N2> data{};

    T &operator()(int i, int j) { return data[Offset(i, j)]; }
    const T &operator()(int i, int j) const { return data[Offset(i, j)]; }
    void Fill(const T &value) { data.fill(value); }
    bool operator==(const Array2 &) const = default;

private:
    static size_t Offset(int i, int j) {
        CheckIndex(i, N1);
        CheckIndex(j, N2);
        return static_cast<size_t>(i - 1) + static_cast<size_t>(N1) * static_cast<size_t>(j - 1);
    }
};

// Three dimensions, indices (1..N1, 1..N2, 1..N3); the first index runs fastest in memory.
template <class T, int N1, int N2, int N3> struct Array3 {
    static_assert(N1 > 0 && N2 > 0 && N3 > 0);
    std::array<T, static_cast<size_t>(N1) * N2 * N3> data{};

    T &operator()(int i, int j, int k) { return data[Offset(i, j, k)]; }
    const T &operator()(int i, int j, int k) const { return data[Offset(i, j, k)]; }
    void Fill(const T &value) { data.fill(value); }
    bool operator==(const Array3 &) const = default;

private:
    static size_t Offset(int i, int j, int k) {
        CheckIndex(i, N1);
        CheckIndex(j, N2);
        CheckIndex(k, N3);
        return static_cast<size_t>(i - 1) +
               static_cast<size_t>(N1) * (static_cast<size_t>(j - 1) + static_cast<size_t>(N2) * (k - 1));
    }
};

// A text of exactly N bytes, blank-padded; a new one is all blanks.
template <int N> struct FixedText {
    static_assert(N > 0);
    std::array<char, N> chars = Blanks();

    FixedText() = default;
    FixedText(std::string_view text) { Set(text); }

    // The text cut to N bytes or padded with blanks.
    void Set(std::string_view text) {
        const size_t n = std::min(text.size(), static_cast<size_t>(N));
        std::copy_n(text.data(), n, chars.data());
        std::fill(chars.begin() + static_cast<std::ptrdiff_t>(n), chars.end(), ' ');
    }
    FixedText &operator=(std::string_view text) {
        Set(text);
        return *this;
    }
    std::string_view View() const { return std::string_view(chars.data(), N); }
    std::string Str() const { return std::string(chars.data(), N); }
    // Without the trailing blanks.
    std::string Trimmed() const {
        size_t n = N;
        while (n > 0 && chars[n - 1] == ' ')
            --n;
        return std::string(chars.data(), n);
    }
    bool IsBlank() const {
        static constexpr std::array<char, N> blanks = Blanks();
        return chars == blanks;
    }
    // Character i, counted from 1.
    char &operator()(int i) {
        CheckIndex(i, N);
        return chars[static_cast<size_t>(i - 1)];
    }
    char operator()(int i) const {
        CheckIndex(i, N);
        return chars[static_cast<size_t>(i - 1)];
    }
    static constexpr int Size() { return N; }
    bool operator==(const FixedText &) const = default;

private:
    static constexpr std::array<char, N> Blanks() {
        std::array<char, N> b{};
        b.fill(' ');
        return b;
    }
};

// A text the document carries, kept whole (Windows-1252 bytes, trailing blanks removed): the same reads as a
// FixedText without its length, for texts the report prints in full.
struct WholeText {
    std::string text;

    WholeText() = default;
    WholeText(std::string_view t) { Set(t); }
    void Set(std::string_view t) {
        const size_t n = t.find_last_not_of(' ');
        text.assign(n == std::string_view::npos ? std::string_view() : t.substr(0, n + 1));
    }
    WholeText &operator=(std::string_view t) {
        Set(t);
        return *this;
    }
    std::string_view View() const { return text; }
    std::string Str() const { return text; }
    std::string Trimmed() const { return text; }
    bool IsBlank() const { return text.empty(); }
    bool operator==(const WholeText &) const = default;
};

} // namespace quarn
