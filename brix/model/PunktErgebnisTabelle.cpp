/*
 * Stores search answers in two levels: a key's location fields are hashed to a point, and within
 * that point the remaining fields pick the answer. Finde and Merke both go through SuchePunkt and
 * then SucheIn, so storing and looking up agree on what counts as the same key. Points, answers
 * and texts refer to one another by position in their vectors, points and answers by 1 + index so
 * that 0 can mean none. Nothing is removed singly, so probe runs stay unbroken; clear drops
 * everything at once.
 */
#include "brix/model/PunktErgebnisTabelle.h"

#include <algorithm>
#include <bit>

uint64_t PunktErgebnisTabelle::Streuwert(int iStab, int iX, int aux1, int aux2, int iStufe, uint32_t typ) {
    // Every field mixed in by multiplication, so that neighbouring points and members spread over the table.
    uint64_t h = static_cast<uint32_t>(iX);
    for (const uint32_t f : {static_cast<uint32_t>(iStab), static_cast<uint32_t>(aux1), static_cast<uint32_t>(aux2),
                             static_cast<uint32_t>(iStufe), typ})
        h = (h ^ f) * 0x9E3779B97F4A7C15ull;
    // A product carries low bits only upwards: the slot comes from the low bits, so the high bits are folded
    // down twice.
    h = (h ^ (h >> 33)) * 0xFF51AFD7ED558CCDull;
    return h ^ (h >> 33);
}

uint32_t PunktErgebnisTabelle::Text(std::string_view text) {
    if (const auto it = m_TextNummer.find(text); it != m_TextNummer.end())
        return it->second;
    const auto nummer = static_cast<uint32_t>(m_Texte.size());
    m_Texte.emplace_back(text);
    // The map's key views the stored copy, not the caller's text, which may be gone by the next
    // call.
    m_TextNummer.emplace(m_Texte.back(), nummer);
    return nummer;
}

uint32_t PunktErgebnisTabelle::SuchePunkt(const Schluessel &key) const {
    if (m_LetzterPunkt != 0 && m_Punkte[m_LetzterPunkt - 1].Gleich(key))
        return m_LetzterPunkt;
    if (m_Slots.empty())
        return 0;
    const uint64_t h = Streuwert(key);
    const uint64_t tag = h >> 32;
    const size_t maske = m_Slots.size() - 1;
    // The mask needs a power of two as table size, and the loop ends on a miss only because Merke
    // keeps empty slots.
    for (size_t i = static_cast<size_t>(h) & maske;; i = (i + 1) & maske) {
        const uint64_t s = m_Slots[i];
        if (s == 0)
            return 0;
        const auto nr = static_cast<uint32_t>(s);
        if (s >> 32 == tag && m_Punkte[nr - 1].Gleich(key))
            return m_LetzterPunkt = nr;
    }
}

uint64_t PunktErgebnisTabelle::AntwortStreuwert(uint32_t punkt, const Schluessel &k) {
    uint64_t h = punkt;
    for (const uint32_t f :
         {static_cast<uint32_t>(k.mode), static_cast<uint32_t>(k.selector), static_cast<uint32_t>(k.iErg)})
        h = (h ^ f) * 0x9E3779B97F4A7C15ull;
    h = (h ^ (h >> 33)) * 0xFF51AFD7ED558CCDull;
    return h ^ (h >> 33);
}

void PunktErgebnisTabelle::AntwortEinsetzen(uint64_t h, uint32_t eintrag) {
    InSlots(m_AntwortSlots, h, eintrag);
}

const PunktErgebnisTabelle::Eintrag *PunktErgebnisTabelle::SucheIn(uint32_t punkt, const Schluessel &key) const {
    const Punkt &p = m_Punkte[punkt - 1];
    // Up to eight answers are found by following the list; the full key comparison below makes a
    // shared hash harmless.
    if (p.anzahl > 8 && !m_AntwortSlots.empty()) {
        const uint64_t h = AntwortStreuwert(punkt, key);
        const uint64_t tag = h >> 32;
        const size_t maske = m_AntwortSlots.size() - 1;
        for (size_t i = static_cast<size_t>(h) & maske;; i = (i + 1) & maske) {
            const uint64_t s = m_AntwortSlots[i];
            if (s == 0)
                return nullptr;
            const Eintrag &e = m_Eintraege[static_cast<uint32_t>(s) - 1];
            if (s >> 32 == tag && e.key == key)
                return &e;
        }
    }
    for (uint32_t i = p.erster; i != 0;) {
        const Eintrag &e = m_Eintraege[i - 1];
        if (e.key == key)
            return &e;
        i = e.naechster;
    }
    return nullptr;
}

// The pointer goes into m_Eintraege, so a later Merke that grows the vector, or clear, invalidates
// it.
const PunktErgebnisTabelle::Eintrag *PunktErgebnisTabelle::Finde(const Schluessel &key) const {
    const uint32_t p = SuchePunkt(key);
    return p != 0 ? SucheIn(p, key) : nullptr;
}

void PunktErgebnisTabelle::InSlots(std::vector<uint64_t> &slots, uint64_t h, uint32_t nummer) {
    const size_t maske = slots.size() - 1;
    size_t i = static_cast<size_t>(h) & maske;
    while (slots[i] != 0)
        i = (i + 1) & maske;
    // With 64 slots, hash 0xABCD123400000045 and number 7 start at slot 5 and store
    // 0xABCD123400000007. Numbers start at 1, so an occupied slot is never 0.
    slots[i] = (h >> 32 << 32) | nummer;
}

void PunktErgebnisTabelle::Einsetzen(uint64_t h, uint32_t punkt) {
    InSlots(m_Slots, h, punkt);
}

void PunktErgebnisTabelle::Platz(size_t slots) {
    m_Slots.assign(slots, 0);
    for (size_t i = 0; i < m_Punkte.size(); ++i) {
        const Punkt &p = m_Punkte[i];
        Einsetzen(Streuwert(p.iStab, p.iX, p.aux1, p.aux2, p.iStufe, p.typ), static_cast<uint32_t>(i + 1));
    }
}

void PunktErgebnisTabelle::Merke(const Schluessel &key, double wert, int iKomb, std::string_view state) {
    uint32_t p = SuchePunkt(key);
    if (p == 0) {
        // At most half the slots in use: a miss ends after a short run.
        if (2 * (m_Punkte.size() + 1) > m_Slots.size())
            Platz(std::max<size_t>(64, 2 * m_Slots.size()));
        // Appended only after Platz, which reinserts every point in m_Punkte; the other way round
        // this one would be entered twice.
        m_Punkte.push_back({key.iStab, key.iX, key.aux1, key.aux2, key.iStufe, key.typ, 0});
        p = static_cast<uint32_t>(m_Punkte.size());
        Einsetzen(Streuwert(key), p);
        m_LetzterPunkt = p;
    } else if (SucheIn(p, key)) {
        return;
    }
    Punkt &punkt = m_Punkte[p - 1];
    // The new answer takes over the old list head as its successor before erster is moved to it.
    m_Eintraege.push_back({key, iKomb, Text(state), punkt.erster, wert});
    punkt.erster = static_cast<uint32_t>(m_Eintraege.size());
    ++punkt.anzahl;
    // Every answer goes into the answers' table too, at most half full.
    if (2 * m_Eintraege.size() > m_AntwortSlots.size()) {
        // The 33rd answer outgrows 64 slots and gives bit_ceil(132) = 256. The loop enters the new
        // answer too, as it is already in m_Eintraege.
        m_AntwortSlots.assign(std::bit_ceil(std::max<size_t>(64, 4 * m_Eintraege.size())), 0);
        for (size_t i = 0; i < m_Eintraege.size(); ++i) {
            const Schluessel &k = m_Eintraege[i].key;
            AntwortEinsetzen(AntwortStreuwert(SuchePunkt(k), k), static_cast<uint32_t>(i + 1));
        }
    } else {
        AntwortEinsetzen(AntwortStreuwert(p, key), static_cast<uint32_t>(m_Eintraege.size()));
    }
}

void PunktErgebnisTabelle::clear() {
    std::fill(m_Slots.begin(), m_Slots.end(), 0);
    std::fill(m_AntwortSlots.begin(), m_AntwortSlots.end(), 0);
    m_Punkte.clear();
    m_Eintraege.clear();
    // SuchePunkt indexes m_Punkte with this before it looks at any slot, so it must not outlive
    // the points.
    m_LetzterPunkt = 0;
    // Emptied before the texts its keys view.
    m_TextNummer.clear();
    m_Texte.clear();
}

void PunktErgebnisTabelle::reserve(size_t n) {
    // A point mostly holds some ten answers.
    m_Eintraege.reserve(n);
    // For n = 1000 this gives 125 points and 256 slots, enough for 128 points at half load.
    m_Punkte.reserve(n / 8);
    size_t slots = 64;
    while (slots < n / 4)
        slots *= 2;
    if (slots > m_Slots.size())
        Platz(slots);
}
