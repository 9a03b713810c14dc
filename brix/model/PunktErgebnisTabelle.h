#pragma once
// Answers of the governing-combination search at points, kept for one analysis run. A search is asked some ten
// thousand times per run from all over the beam, mostly several times in a row at one point (other modes,
// components and selectors). So the answers are grouped by point: a flat table with open addressing finds the
// point (the point asked last without a look-up), and the point's answers are a short list through an array in
// the order they came, newest first, so that a point's answers share cache lines. A point with many answers (a
// selector per combination) finds them through a second flat table keyed on the point and the answer's own fields.
// Entries are small and trivially copyable; the texts of a key (the result type) and of an answer (the state text) are
// held once each in a text store and named by their number there.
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
        uint32_t naechster = 0; // 1 + the index of the point's next older answer, 0 at the end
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
    struct Punkt {
        int iStab = 0, iX = 0, aux1 = 0, aux2 = 0, iStufe = 0;
        uint32_t typ = 0;
        uint32_t erster = 0; // 1 + the index of the point's newest answer
        uint32_t anzahl = 0; // answers kept at the point
        bool Gleich(const Schluessel &k) const {
            return iX == k.iX && iStab == k.iStab && aux1 == k.aux1 && aux2 == k.aux2 && iStufe == k.iStufe &&
                   typ == k.typ;
        }
    };
    static uint64_t Streuwert(int iStab, int iX, int aux1, int aux2, int iStufe, uint32_t typ);
    static uint64_t Streuwert(const Schluessel &k) { return Streuwert(k.iStab, k.iX, k.aux1, k.aux2, k.iStufe, k.typ); }
    // 1 + the index of the key's point, 0 when it has none.
    uint32_t SuchePunkt(const Schluessel &key) const;
    const Eintrag *SucheIn(uint32_t punkt, const Schluessel &key) const;
    static uint64_t AntwortStreuwert(uint32_t punkt, const Schluessel &k);
    void AntwortEinsetzen(uint64_t h, uint32_t eintrag);
    // Puts 1 + an index under the hash's slot (linear probing; the upper half of the hash kept as a tag).
    static void InSlots(std::vector<uint64_t> &slots, uint64_t h, uint32_t nummer);
    void Platz(size_t slots);
    void Einsetzen(uint64_t h, uint32_t punkt);

    // Per slot: the upper half of the point's hash and 1 + the point's index; 0 is an empty slot.
    std::vector<uint64_t> m_Slots;
    std::vector<Punkt> m_Punkte;
    std::vector<Eintrag> m_Eintraege;
    // Per slot: the upper half of the answer's hash (point, mode, selector, component) and 1 + its index.
    std::vector<uint64_t> m_AntwortSlots;
    mutable uint32_t m_LetzterPunkt = 0; // 1 + the index of the point found last
    // Texts never move once stored, so the index may name them by view.
    std::deque<std::string> m_Texte;
    std::unordered_map<std::string_view, uint32_t> m_TextNummer;
};
