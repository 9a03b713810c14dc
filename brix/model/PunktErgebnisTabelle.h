#pragma once
// Answers of the governing-combination search at points, kept for one analysis run: a flat table with open
// addressing. A search is asked some ten thousand times per run from all over the beam, so each look-up must cost
// one or two cache lines: the slots hold a tag and an index, the entries are small and trivially copyable, and
// the texts of a key (the result type) and of an answer (the state text) are held once each in a text store and
// named by their number there.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class PunktErgebnisTabelle {
public:
    struct Schluessel {
        int mode = 0, selector = 0, iStab = 0, iX = 0, iErg = 0, aux1 = 0, aux2 = 0, iStufe = 0;
        // The result type's text as a number of the text store: equal texts, equal numbers (letter case counts).
        uint32_t typ = 0;
        bool operator==(const Schluessel &) const = default;
    };
    struct Eintrag {
        Schluessel key;
        int iKomb = 0;
        uint32_t state = 0;
        double wert = 0.0;
    };

    // The text's number in the store; a new text is added.
    uint32_t Text(std::string_view text);
    const std::string &Text(uint32_t nummer) const { return m_Texte[nummer]; }

    const Eintrag *Finde(const Schluessel &key) const;
    // Keeps an answer unless the key has one already (the first answer stays).
    void Merke(const Schluessel &key, double wert, int iKomb, std::string_view state);

    size_t size() const { return m_Eintraege.size(); }
    // Empties the table and the text store.
    void clear();
    // Room for n answers without growing.
    void reserve(size_t n);

private:
    static uint64_t Streuwert(const Schluessel &k);
    void Platz(size_t slots);
    void Einsetzen(uint64_t h, uint32_t index);

    // Per slot: the upper half of the key's hash and 1 + the entry's index; 0 is an empty slot.
    std::vector<uint64_t> m_Slots;
    std::vector<Eintrag> m_Eintraege;
    // Texts never move once stored, so the index may name them by view.
    std::deque<std::string> m_Texte;
    std::unordered_map<std::string_view, uint32_t> m_TextNummer;
};
