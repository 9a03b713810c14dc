#pragma once
// Values kept under a key of N 64-bit words, compared bit for bit. The slots (open addressing, a power of two of
// them) hold each entry's hash and place, so that a look-up reads one compact slot run and one entry; the entries
// stay in the order they came. Emptying keeps the memory for the next round. A caller may name up to `Stellen` call
// sites whose next key is often their last one: the entry each found or laid last is tried first, without a hash.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <size_t N, class Wert, size_t Stellen = 0> class WorteMerker {
public:
    using Schluessel = std::array<uint64_t, N>;

    // Four lanes side by side, so that the products need not wait for each other; then every bit of the lanes is
    // mixed into the low bits the slots take.
    static uint64_t Hash(const Schluessel &w) {
        uint64_t lane[4] = {0x9e3779b97f4a7c15ull, 0xc2b2ae3d27d4eb4full, 0x165667b19e3779f9ull, 0x27d4eb2f165667c5ull};
        // Each product brings the word's high bits back down, so that no bit of a word is lost to the next one.
        const auto mische = [](uint64_t &h, uint64_t x) {
            h = (h ^ x) * 0xff51afd7ed558ccdull;
            h ^= h >> 32;
        };
        size_t i = 0;
        for (; i + 4 <= N; i += 4) {
            mische(lane[0], w[i]);
            mische(lane[1], w[i + 1]);
            mische(lane[2], w[i + 2]);
            mische(lane[3], w[i + 3]);
        }
        for (size_t j = 0; i + j < N; ++j)
            mische(lane[j], w[i + j]);
        uint64_t r = lane[0] ^ (lane[1] << 16 | lane[1] >> 48) ^ (lane[2] << 32 | lane[2] >> 32) ^
                     (lane[3] << 48 | lane[3] >> 16);
        r = (r ^ (r >> 33)) * 0xc4ceb9fe1a85ec53ull;
        return r ^ (r >> 29);
    }

    // The value kept under key (hash: Hash(key)), null when none; valid until the next Lege or clear.
    const Wert *Finde(const Schluessel &key, uint64_t hash) const {
        const uint32_t nummer = FindeNummer(key, hash);
        return nummer == 0 ? nullptr : &m_Eintraege[nummer - 1].second;
    }

    // Keeps value under key, which Finde did not find.
    void Lege(const Schluessel &key, uint64_t hash, const Wert &wert) {
        if (2 * (m_Eintraege.size() + 1) > m_Plaetze.size())
            Wachse();
        m_Eintraege.emplace_back(key, wert);
        Setze(hash, static_cast<uint32_t>(m_Eintraege.size()));
    }

    // The value kept under key when key is the last one call site `stelle` found or laid; null otherwise.
    const Wert *FindeWieZuletzt(size_t stelle, const Schluessel &key) const {
        const uint32_t nummer = m_Zuletzt.at(stelle);
        if (nummer == 0)
            return nullptr;
        const auto &e = m_Eintraege[nummer - 1];
        return e.first == key ? &e.second : nullptr;
    }

    // Finde and Lege for call site `stelle`, which then remembers the entry.
    const Wert *Finde(size_t stelle, const Schluessel &key, uint64_t hash) {
        const uint32_t nummer = FindeNummer(key, hash);
        if (nummer == 0)
            return nullptr;
        m_Zuletzt.at(stelle) = nummer;
        return &m_Eintraege[nummer - 1].second;
    }
    void Lege(size_t stelle, const Schluessel &key, uint64_t hash, const Wert &wert) {
        Lege(key, hash, wert);
        m_Zuletzt.at(stelle) = static_cast<uint32_t>(m_Eintraege.size());
    }

    void clear() {
        for (const size_t i : m_Belegt)
            m_Plaetze[i] = Platz{};
        m_Belegt.clear();
        m_Eintraege.clear();
        m_Zuletzt.fill(0);
    }

    size_t size() const { return m_Eintraege.size(); }
    bool empty() const { return m_Eintraege.empty(); }

private:
    // The entry number + 1 of key, 0 when none.
    uint32_t FindeNummer(const Schluessel &key, uint64_t hash) const {
        if (m_Plaetze.empty())
            return 0;
        const size_t maske = m_Plaetze.size() - 1;
        for (size_t i = hash & maske;; i = (i + 1) & maske) {
            const Platz &p = m_Plaetze[i];
            if (p.nummer == 0)
                return 0;
            if (p.hash == hash && m_Eintraege[p.nummer - 1].first == key)
                return p.nummer;
        }
    }

    struct Platz {
        uint64_t hash = 0;
        uint32_t nummer = 0; // entry + 1; 0 free
    };

    void Setze(uint64_t hash, uint32_t nummer) {
        const size_t maske = m_Plaetze.size() - 1;
        size_t i = hash & maske;
        while (m_Plaetze[i].nummer != 0)
            i = (i + 1) & maske;
        m_Plaetze[i] = {hash, nummer};
        m_Belegt.push_back(i);
    }

    void Wachse() {
        std::vector<Platz> alt(std::max<size_t>(64, 2 * m_Plaetze.size()));
        std::swap(alt, m_Plaetze);
        m_Belegt.clear();
        for (const Platz &p : alt)
            if (p.nummer != 0)
                Setze(p.hash, p.nummer);
    }

    std::vector<Platz> m_Plaetze;
    std::vector<size_t> m_Belegt;
    using Eintrag = std::pair<Schluessel, Wert>;
    std::vector<Eintrag> m_Eintraege;
    std::array<uint32_t, Stellen> m_Zuletzt{}; // per call site the entry number + 1 found or laid last, 0 none
};
