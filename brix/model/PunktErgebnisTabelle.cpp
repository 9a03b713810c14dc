#include "brix/model/PunktErgebnisTabelle.h"

#include <algorithm>

uint64_t PunktErgebnisTabelle::Streuwert(const Schluessel &k) {
    // Every field mixed in by multiplication, so that neighbouring points and members spread over the table.
    uint64_t h = static_cast<uint32_t>(k.iX);
    for (const uint32_t f :
         {static_cast<uint32_t>(k.iStab), static_cast<uint32_t>(k.mode), static_cast<uint32_t>(k.selector),
          static_cast<uint32_t>(k.iErg), static_cast<uint32_t>(k.aux1), static_cast<uint32_t>(k.aux2),
          static_cast<uint32_t>(k.iStufe), k.typ})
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
    m_TextNummer.emplace(m_Texte.back(), nummer);
    return nummer;
}

const PunktErgebnisTabelle::Eintrag *PunktErgebnisTabelle::Finde(const Schluessel &key) const {
    if (m_Slots.empty())
        return nullptr;
    const uint64_t h = Streuwert(key);
    const uint64_t tag = h >> 32;
    const size_t maske = m_Slots.size() - 1;
    for (size_t i = static_cast<size_t>(h) & maske;; i = (i + 1) & maske) {
        const uint64_t s = m_Slots[i];
        if (s == 0)
            return nullptr;
        if (s >> 32 == tag) {
            const Eintrag &e = m_Eintraege[static_cast<uint32_t>(s) - 1];
            if (e.key == key)
                return &e;
        }
    }
}

void PunktErgebnisTabelle::Einsetzen(uint64_t h, uint32_t index) {
    const size_t maske = m_Slots.size() - 1;
    size_t i = static_cast<size_t>(h) & maske;
    while (m_Slots[i] != 0)
        i = (i + 1) & maske;
    m_Slots[i] = (h >> 32 << 32) | (static_cast<uint64_t>(index) + 1);
}

void PunktErgebnisTabelle::Platz(size_t slots) {
    m_Slots.assign(slots, 0);
    for (size_t i = 0; i < m_Eintraege.size(); ++i)
        Einsetzen(Streuwert(m_Eintraege[i].key), static_cast<uint32_t>(i));
}

void PunktErgebnisTabelle::Merke(const Schluessel &key, double wert, int iKomb, std::string_view state) {
    if (Finde(key))
        return;
    // At most half the slots in use: a miss ends after a short run.
    if (2 * (m_Eintraege.size() + 1) > m_Slots.size())
        Platz(std::max<size_t>(64, 2 * m_Slots.size()));
    const auto index = static_cast<uint32_t>(m_Eintraege.size());
    m_Eintraege.push_back({key, iKomb, Text(state), wert});
    Einsetzen(Streuwert(key), index);
}

void PunktErgebnisTabelle::clear() {
    std::fill(m_Slots.begin(), m_Slots.end(), 0);
    m_Eintraege.clear();
    m_TextNummer.clear();
    m_Texte.clear();
}

void PunktErgebnisTabelle::reserve(size_t n) {
    m_Eintraege.reserve(n);
    size_t slots = 64;
    while (slots < 2 * n)
        slots *= 2;
    if (slots > m_Slots.size())
        Platz(slots);
}
