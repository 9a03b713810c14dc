#pragma once
// Reinforced-concrete design object: concrete and the two reinforcing steels, the library options, the bending
// mode, and the operations that design the own section through the concrete-design library.
#include "brix/design/C1Bemessung.h"
#include "brix/design/SectionDesignRecords.h"
#include "brix/design/WorteMerker.h"
#include "brix/base/BetonMate.h"
#include "brix/base/StahlMate.h"
#include "platform/ResultCaches.h"

#include <array>
#include <bit>
#include <cstdint>
#include <deque>

struct PXG_BiegeOut;

class C1BemessungBeton : public C1Bemessung {
public:
    C1BemessungBeton() = default;

    double GetE() const override { return m_Beton.EModul; }
    int SetQuer(C1Quer &q) override;
    int CalcQuer() override { return CalcQuerschnittswerte(); }

    double GetFck() const { return m_Beton.fck; }
    double GetGammaCG() const { return m_Beton.gamma_cg; }
    double GetGammaCA() const { return m_Beton.gamma_ca; }
    double GetEModul() const { return m_Beton.EModul; }
    // Ductility class of the bending reinforcement.
    int GetBiege_Dukt() const;
    // Design compressive strength, MN/m², for the basic or the accidental design situation.
    double GetFcd(bool aussergewoehnlich) const;
    int GetMaterial(BetonMate &beton, StahlMate &biege, StahlMate &schub) const;

    int SetOptionen(int i1, int i2, int i3, double d4, double d5);
    int SetBiegeModus(int modus) {
        iBiegeModus = modus;
        return 1;
    }
    int GetBiegeModus() const { return iBiegeModus; }
    // Whether bending about the axis (1 y, 2 z) is that of a continuous beam analysed linearly without
    // redistribution: its compression zone is then limited.
    void SetDurchlaufOhneUmlagerung(int achse, bool ja) { m_bDurchlaufOhneUmlagerung[achse == 2 ? 1 : 0] = ja; }
    // The limit of x/d of such a bending design; 0 where the code sets none.
    double DruckzonenGrenze(int achse) const;
    int GetNorm() const { return iNorm; }
    int GetLaenderCode() const { return m_iLaenderCode; }

    // Makes q the own section; its values are recomputed only when the shape code or a dimension slot changed
    // (a NaN slot always counts as changed). Returns 1.
    int UpdateQuer(const C1Quer &q);
    // The same for a section a model keeps under the stamp stand (0: none): while the own section is still the
    // one the last call made of the same stamp, nothing is compared or copied.
    int UpdateQuer(const C1Quer &q, uint64_t stand);
    // Area and second moment of area from the library, the other values of rectangles, T-beams, hexagons and
    // circles from closed formulas, lower bounds for degenerate values, self-weight and the description text.
    int CalcQuerschnittswerte();

    // One-axis bending of the own section (bending mode 0); returns the library status. While MerkeMasque is on,
    // the result is kept per library input record, for later locations too (up to kBiegeBehalten records).
    int CalcBiege(const BendingAction &action, BendingResult &result, bool flag);
    static constexpr size_t kBiegeBehalten = 16384;
    // Biaxial bending of the own section as a free polygon, with retries, cached library answers and the minimum
    // and maximum reinforcement rules (bending mode 1); returns the status.
    int CalcMasque(const PolygonAction &action, PolygonResult &result, bool mindestbewehrung);
    // While on, CalcMasque and CalcSchub keep their results per action for the own section: the design of one
    // location asks the same forces for many states. A new section, and switching on or off, forgets them.
    void MerkeMasque(bool an);
    // Hands the longitudinal reinforcement of the bending design on to the shear design.
    void GetSchubInputFromBiegung(const BendingResult &biege, const PolygonResult &masque, ShearAction &schub) const;
    // Factor β on the share of a point load at av from the face of a direct support (av and d alike in length):
    // av/2d within [0.25, 1] (EN 1992-1-1, 6.2.2 (6), 6.2.3 (8), the German annex alike), av/2.5d up to 1
    // (DIN 1045-1, 10.3.2 (1)); SIA 262 keeps the whole load.
    double NaheLastBeiwert(double av, double d) const;
    // Shear and torsion design of the own section; circles and hexagons through an equivalent rectangle. The
    // free-polygon action, when given, finds the compression zone of such a section. Returns the status
    // (1 designed without failure).
    int CalcSchub(const ShearAction &action, ShearResult &result, const PolygonAction *masque = nullptr);
    // CalcSchub's result without a copy: it stays valid until the next call for the same axis and situation, a
    // CalcSchub of them, a new section or MerkeMasque. While MerkeMasque is on, an action equal bit for bit to the
    // last one of its axis and situation is answered by that result at once.
    const ShearResult &SchubErgebnis(const ShearAction &action) {
        SchubStelle &s = m_MasqueMerker.schub.stellen[(action.axis == 2 ? 2 : 0) + (action.situation == 2 ? 1 : 0)];
        if (s.gueltig && GleicheAktion(s.aktion, action))
            return *s.ergebnis;
        return NeuesSchubErgebnis(action, s);
    }
    // Bit for bit (−0 is not 0, a NaN equals only the same NaN).
    static bool GleicheAktion(const ShearAction &a, const ShearAction &b) {
        const auto w = [](double v) { return std::bit_cast<uint64_t>(v); };
        // The forces first: they are what differs from state to state.
        return w(a.s0) == w(b.s0) && w(a.s1) == w(b.s1) && w(a.s3) == w(b.s3) && w(a.s5) == w(b.s5) &&
               w(a.s6) == w(b.s6) && w(a.s17) == w(b.s17) && w(a.tef) == w(b.tef) && w(a.s2) == w(b.s2) &&
               w(a.s4) == w(b.s4) && w(a.s7) == w(b.s7) && w(a.s8) == w(b.s8) && w(a.As1) == w(b.As1) &&
               w(a.As2) == w(b.As2) && w(a.s12) == w(b.s12) && w(a.s13) == w(b.s13) && w(a.s14) == w(b.s14) &&
               w(a.s15) == w(b.s15) && a.situation == b.situation && a.plate == b.plate && a.axis == b.axis;
    }
    // A hash of key words: word by word into one odd product, each step one to one, so that keys differing in one
    // word differ here; the last steps bring the high bits down to the low ones that pick a slot.
    template <size_t N> static uint64_t KettenHash(const std::array<uint64_t, N> &worte) {
        uint64_t h = 0;
#pragma GCC unroll 20
        for (const uint64_t w : worte)
            h = (h ^ w) * 0x9e3779b97f4a7c15ull;
        h ^= h >> 32;
        h *= 0xbf58476d1ce4e5b9ull;
        h ^= h >> 29;
        return h;
    }

protected:
    // Design yield strength of the bending reinforcement, MN/m².
    double GetFyd(bool aussergewoehnlich) const;
    std::string Uebersetzt(const std::string &text) const;

    C1BemessungBeton(int bemetyp, int norm, int laenderCode, const BetonMate &beton, const StahlMate &biege,
                     const StahlMate &schub);

    // Throws for the codes and materials the design routines do not serve.
    void PruefeNormUndMaterial(const char *ort) const;

    BetonMate m_Beton;
    StahlMate m_Biege;
    StahlMate m_Schub;

    // Library options; the third is the integer option of the one-axis bending input.
    int m_iOption1 = 0, m_iOption2 = 2, m_iOption3 = 20;
    double m_dOption4 = 1.0, m_dOption5 = 10.0;
    // Options of the shear design, passed to the library input.
    int m_iSchubOption1 = 1, m_iSchubOption2 = 1;
    double m_dSchubOption3 = 90.0;
    int m_iSchubOption4 = 1;

    // The last section SetQuer computed, before and after, with the translation it used.
    struct LetzterQuer {
        bool gueltig = false;
        C1KEST *kest = nullptr;
        C1Quer ein;
        C1Quer aus;
        int ergebnis = 0;
    } m_LetzterQuer;
    // Stamp of the kept section the own section equals; 0 once anything else wrote the own section.
    uint64_t m_QuerStand = 0;

    // The last shear design of each axis and situation (SchubErgebnis): its action, valid only while its result is
    // kept in the shear cache, and the result, there or (no cache) in the place's own.
    struct SchubStelle {
        bool gueltig = false;
        ShearAction aktion;
        const ShearResult *ergebnis = nullptr;
        ShearResult eigenes;
    };
    // The shear results kept in place (the first `belegt` of ergebnisse; emptying keeps the others' memory for the
    // next round), the entries that name them by action and the last design of each axis and situation. They name
    // results in place: a copy starts empty.
    struct SchubMerker {
        WorteMerker<20, const ShearResult *> eintraege;
        std::deque<ShearResult> ergebnisse;
        size_t belegt = 0;
        std::array<SchubStelle, 4> stellen;
        SchubMerker() = default;
        SchubMerker(const SchubMerker &) {}
        SchubMerker &operator=(const SchubMerker &) {
            clear();
            return *this;
        }
        void clear() {
            eintraege.clear();
            belegt = 0;
            for (SchubStelle &s : stellen)
                s.gueltig = false;
        }
    };
    // CalcMasque's results while MerkeMasque is on: key the action's values bit for bit and the minimum switch;
    // CalcSchub's likewise, keyed by every value of its action (both forgotten with the section and when switched
    // on or off); CalcBiege's by the library's input record word for word. The states of a location often repeat
    // the action of the state before: each situation (and for bending each axis) tries its last entry first; the
    // shear designs keep the last action and result of each axis and situation beside the entries.
    struct MasqueMerker {
        bool an = false;
        WorteMerker<9, PolygonResult, 2> werte;
        SchubMerker schub;
        WorteMerker<14, BendingResult, 4> biege; // the words of the library's bending record
    } m_MasqueMerker;
    // SchubErgebnis for an action that is not the last one of its place s.
    const ShearResult &NeuesSchubErgebnis(const ShearAction &action, SchubStelle &s);
    int BerechneSchub(const ShearAction &action, ShearResult &result, const PolygonAction *masque);
    // z/d of the links for the section designed (its dimensions as the library gets them and its bar distances).
    double Hebelarmverhaeltnis(const ShearAction &action, const C1Quer &q, const float *abmessungen, double d1,
                               double d2) const;
    // The bending result of the library's answer; returns its status.
    int Biegeergebnis(const PXG_BiegeOut &out, BendingResult &result) const;
    // Largest ratio of the total longitudinal steel of a beam to Ac: 0.04 by the recommended values of
    // EN 1992-1-1, 9.2.1.1 (3), 0.08 by its German annex and by DIN 1045-1, 13.1.1 (4).
    double HoechstbewehrungsGrad() const;
    // The values of a status "maximum exceeded": ": As = … cm² > As,max = 0.04·Ac = … cm²".
    static std::string HoechstbewehrungsWerte(double as, double grad, double ac);
    int BerechneMasque(const PolygonAction &action, PolygonResult &result, bool mindestbewehrung);

    bool m_bMauerwerk = false; // never set here; the guards test it
    int iBiegeModus = 0;       // 0 one-axis bending, 1 free polygon
    int iNorm = 0;             // 3 DIN 1045-1, 5 SIA 262, 6 EC2
    int m_iLaenderCode = 0;
    bool m_bDurchlaufOhneUmlagerung[2] = {false, false};
};

// Keeps the results of CalcMasque and CalcSchub while it lives (nothing without a design object, nothing while
// the result caches are off).
class MasqueMerken {
public:
    explicit MasqueMerken(C1BemessungBeton *bemessung) : m_b(plat::ResultCachesEnabled() ? bemessung : nullptr) {
        if (m_b)
            m_b->MerkeMasque(true);
    }
    ~MasqueMerken() {
        if (m_b)
            m_b->MerkeMasque(false);
    }
    MasqueMerken(const MasqueMerken &) = delete;
    MasqueMerken &operator=(const MasqueMerken &) = delete;

private:
    C1BemessungBeton *m_b;
};
