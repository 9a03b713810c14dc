#pragma once
// The beam model: nodes, members and chains of consecutive members with a running abscissa, the concrete and the
// sections of each chain, the loads placed on the chains and the combination generator. Everything is written
// into the frame solver through C1Zadi. One large object of fixed arrays: always create it on the heap.
//
// Units: abscissae and coordinates m; section dimensions cm; E, G N/mm²; loads kN, kN/m.
#include "brix/design/DesignPointModel.h"
#include "brix/design/Ort.h"
#include "brix/model/C1Komb.h"
#include "brix/model/C1Zadi.h"
#include "brix/model/PunktErgebnisTabelle.h"
#include "brix/model/ZustandsLSatz.h"
#include "brix/model/ZustandsSummen.h"
#include "platform/ResultCaches.h"
#include "statics/C1Quer.h"
#include "statics/ZustandsLinie.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

class C1Bemessung;

class C1ZadiX : public C1Zadi, public DesignPointModel {
public:
    static constexpr int MAXKNOT = 1000;
    static constexpr int MAXFELD = 1001;
    static constexpr int MAXSTABZUG = 10;
    static constexpr int MAXQUER = 100;
    static constexpr int MAXEINZEL = 500;
    static constexpr int MAXEG = 200;

    struct Knot {
        int use = 0;
        double x = 0.0, y = 0.0, z = 0.0;
        int iLager = 0;
    };

    struct Stab {
        int use = 0;
        int ika = 0, ike = 0;
        int iGelenkA = 0, iGelenkE = 0;
        double xa = 0.0, ya = 0.0, za = 0.0;
        double xe = 0.0, ye = 0.0, ze = 0.0;
        double dx = 0.0, dy = 0.0, dz = 0.0;
        double L = 0.0;
    };

    struct Stabzug {
        int use = 0;
        int anzStab = 0;
        int iArt = 0;
        int richtung = 1;
        std::array<int, MAXFELD> imStab{};
        std::array<double, MAXFELD> xa{};
        std::array<double, MAXFELD> xe{};
        double TL = 0.0;
        std::string name;
    };

    // A point load on a chain: action, key, chain abscissa after snapping, three values.
    struct EinzelLast {
        int iStabzug = 0;
        int iEinw = 0;
        std::string key;
        double x = 0.0;
        double px = 0.0, py = 0.0, pz = 0.0;
    };

    // A self-weight stretch [xa, xe] of a chain.
    struct EGStrecke {
        int iStabzug = 0;
        int iEinw = 1;
        double xa = 0.0, xe = 0.0;
        double qa = 0.0, qe = 0.0;
        std::string key;
    };

    C1ZadiX();
    ~C1ZadiX() override;

    // Hooks of a derived model; neutral here.
    void DreheYZ(int iKnot, double &y, double &z) override;
    virtual double KorrBemessWert1(double value, int i, const std::string &name, int j);
    virtual double KorrBemessWert2(double value, int i, const std::string &name, int j);
    virtual double KorrBemessWert3(double value, int i, const std::string &name, int j);
    virtual double KorrBemessWert4(double value, int i, const std::string &name, int j);
    virtual double KorrBemessWert5(double value, int i, const std::string &name, int j);
    virtual double KorrBemessWert6(double value, int i, const std::string &name, int j);
    virtual double KorrBemessWert7(double value, int i, const std::string &name, int j);
    virtual double KorrBemessWert8(double value, int i, const std::string &name, int j);
    virtual double KorrBemessWert9(double value, int i, const std::string &name, int j);
    virtual double KorrErgWert1(double value, int iStab, double x, int aux1, int aux2);
    virtual double KorrErgWert2(double value, int iStab, double x, int aux1, int aux2);
    virtual double KorrErgWert3(double value, int iStab, double x, int aux1, int aux2);
    virtual double KorrErgWert4(double value, int iStab, double x, int aux1, int aux2);
    virtual double KorrErgWert5(double value, int iStab, double x, int aux1, int aux2);
    virtual double KorrErgWert6(double value, int iStab, double x, int aux1, int aux2);
    virtual double KorrErgWert7(double value, int iStab, double x, int aux1, int aux2);
    virtual double KorrErgWert8(double value, int iStab, double x, int aux1, int aux2);
    virtual double KorrErgWert9(double value, int iStab, double x, int aux1, int aux2);
    virtual double KorrErgWert10(double value, int iStab, double x, int aux1, int aux2);
    virtual double KorrErgWert11(double value, int iStab, double x, int aux1, int aux2);
    virtual double KorrErgWert12(double value, int iStab, double x, int aux1, int aux2);
    virtual double KorrErgWert13(double value, int iStab, double x, int aux1, int aux2);
    virtual double KorrErgWert14(double value, int iStab, double x, int aux1, int aux2);
    virtual double KorrErgWert15(double value, int iStab, double x, int aux1, int aux2);
    virtual double KorrErgWert16(double value, int iStab, double x, int aux1, int aux2);
    virtual double KorrErgWert17(double value, int iStab, double x, int aux1, int aux2);
    virtual double KorrErgWert18(double value, int iStab, double x, int aux1, int aux2);
    virtual unsigned char GetBemessFlag(int i, const std::string &name);
    virtual bool IsInnenAuflager(int iKnot, int iRichtung);
    // The governing shear section near the left or the right end of member iFeld for the shear in direction
    // richtung (1 z, 2 y), chain abscissa; 0 here.
    virtual double GetXAnschnitt(int iStabzug, int iFeld, bool links, int richtung = 1);
    virtual double CalcZulF(int iStabzug, double x, int iDir, double nFeld, double nKrag, bool bDurchlauf);
    virtual double CalcFeldL(int iStabzug, double x, int iDir);
    virtual double CalcSkTraeger(int iStabzug, double x, int iDir);
    virtual int CalcFeldTyp(int iStabzug, double x, int iDir);
    virtual double GetLastfallTeiler(int kind, int iLastfall);
    // Creep factor of the deformations of load case lf in a combination: 1 for the concrete design types.
    double FaktorKdef(int, const Kombination &) const { return 1.0; }

    // Setters.
    int SetKnot(int iNr, double x, double y, double z, int iLager, int iKosy);
    int SetStab(int iNr, int ika, int ike, int iGelenkA, int iGelenkE, int iQuerNr);
    int SetStabzug(int iStabzug, int iVonFeld, int iBisFeld, int iArt, const std::string &name);
    int SetMate(int iNr, C1Bemessung *pBeme);
    int SetQuer(int iNr, const C1Quer &quer);
    int SetQuerStabzug(int iStabzug, int Nr, const C1Quer &quer);
    int SetQuerschnitte2Zadi(int iStabzug, int unbenutzt);

    // Member -> span map for hinges inside spans; a member never mapped is its own span.
    void SetFeldVonStab(int iStab, int iFeld);
    int GetFeldVonStab(int iStab) const;

    // A chain abscissa on member iFeld: 1 inside (xl from the member start), -node at a member end, 0 not on it.
    int EinzelAufStabzug(int iStabzug, int iFeld, double x, double &xl);

    // Loads (iEinw the action; load cases from m_Komb by action and span).
    int SetEinwirkung(int iEinw, char cArt, int Art, int KLED, const std::string &desc, int Ausschlussgruppe,
                      bool Brandlast, bool NichtBemessen);
    // Point load at chain abscissa x; key "FLS", "MLS", "FGS" or "MGS".
    int SetLastEinzel(int iEinw, int iStabzug, double x, double px, double py, double pz, const std::string &key);
    // Line load from xa over len (-1000: to the end of its member, -2000: to the end of the chain).
    int SetLastStrecke(int iEinw, int iStabzug, double xa, double len, double q1, double q2, const std::string &key);
    // Self-weight of the chain's sections, alpha the angle of the load from the member's z axis (degrees).
    int SetLastEG(int iStabzug, int iEinw, double alpha);
    int SetLastFLSMLSAufKnoten(int iLastfall, int iStabzug, int iKnot, double vx, double vy, double vz,
                               const std::string &key);
    int TrapezAufStabzug(int iStabzug, int iFeld, double xa, double len, double q1, double q2, double &xl, double &ll,
                         double &q1l, double &q2l);
    static void DrehMatrix(double a, double b, double c, double T[9]);
    // Each triple of v becomes its product with the transpose of T.
    static void DreheVektor(double *v, const double T[9], int count, int code);

    // Results (components 1 … 12 as C1Zadi numbers them; typ "STAB" a member point, else a node).
    int CalcTragwerk(int ArtKomb1, bool bCheckStatus, bool bDump);
    // Governing combination of a kind (selector) for a component: mode 1 maximum, 2 minimum, 0 largest magnitude.
    double CalcXZ(int mode, int selector, const std::string &typ, int iStab, double x, int iErg, int aux1, int aux2,
                  int *iKomb, std::string *state);
    // The same search without the cache, the value recomputed through CalcXKomb.
    double CalcXZ(int mode, int selector, int KLED, const std::string &typ, int iStab, double x, int iErg, int aux1,
                  int aux2, int *iKomb, std::string *state);
    // All twelve components of one combination: "max", "min", "extrem" or a load-case state text.
    void CalcXKomb(int iKomb, const std::string &modus, const std::string &typ, int iStab, double x, int aux1, int aux2,
                   double out[12]);
    // All twelve components of one combination's state text at member point (iStab, x) of aux 1, 1, the same
    // values CalcXKomb gives, without keeping them there (for a state asked once); false (nothing written) where the
    // point does not keep every load case of the combination yet.
    bool KombWerte(int iKomb, const std::string &state, int iStab, double x, double out[12]);
    // The two products (favourable, unfavourable) of each entry of one combination at a member point, made once: a
    // state given by its text's bits (bit lf set where the text holds '1', every other place '0') then sums to the
    // values KombWerte gives for its text, without the text. Not valid where the point does not keep every load case
    // of the combination or an entry's load case lies outside a text.
    class KombTafel {
    public:
        bool Gueltig() const { return m_gueltig; }
        int Komb() const { return m_iKomb; }
        void Summe(const std::array<uint64_t, 2> &bits, double out[12]) const;

    private:
        friend class C1ZadiX;
        bool m_gueltig = false;
        int m_iKomb = 0;
        std::vector<uint8_t> m_lf;                      // per entry its load case
        std::vector<std::array<double, 24>> m_produkte; // per entry the favourable products, then the unfavourable
    };
    // Makes t for combination iKomb at member point (iStab, x) of aux 1, 1.
    void KombTafelMachen(int iKomb, int iStab, double x, KombTafel &t);
    // Qz and Qy (components 9 and 8) of one combination's state text at n member points (iStab[i], x[i]), into z[i]
    // and y[i]: the same values CalcXKomb gives, summed in one pass over the entries. False (nothing written) where
    // a point is not kept with every load case of the combination yet, or n passes kMaxSchubPunkte.
    static constexpr size_t kMaxSchubPunkte = 32;
    bool KombSchub(int iKomb, const std::string &state, size_t n, const int *iStab, const double *x, double *z,
                   double *y);
    // Characteristic values of one action.
    void CalcXEinw(int iEinw, const std::string &modus, const std::string &typ, int iStab, double x, int aux1, int aux2,
                   double out[12]);
    // Support reaction of one action (iEinw >= 1) or of all actions (-1 max, -2 min, -3 extreme, -4 permanent).
    double CalcAuflagerEinw(int iEinw, const std::string &modus, int iKnot, int aux1, int aux2, int iErg,
                            const std::vector<int> *excluded);
    double CalcXKombStabzug(int iStabzug, double x, int iKomb, const std::string &state, int iDir) override;
    void CalcXKombStabzugZY(int iStabzug, double x, int iKomb, const std::string &state, double &z, double &y) override;
    double CalcXKombAuflagerbereich(int iStabzug, double x, int iKomb, const std::string &state, int iDir) override;
    // While on, CalcXKombAuflagerbereich keeps the support section it found for the last place and direction, and
    // the values of the last state it read there: the shear design of one location asks both directions of every
    // state in turn. IsXImAuflagerbereich keeps its answer for the last place likewise. Switching it on or off
    // forgets them; without the result caches nothing is kept.
    void MerkeAuflagerbereich(bool an);
    // Stress search and unit-stress table of steel and timber design: nothing for the concrete design types.
    double CalcXZBemessung(int mode, int selector, const std::string &typ, int iStab, double x, int aux1, int aux2,
                           double *out1, double *out2);
    void CalcXG();
    // Largest local maximum (iTyp 1) or smallest minimum (2) of a component along a member over the kind-1
    // combinations; x member-local.
    int ZustandsExtrema(int iTyp, int iErg, int iStab, int aux1, int aux2, double *x, double *wert, int *iKomb,
                        std::string *state);
    double ZustandsExtremaRek(int iTyp, int iErg, int iStab, double xa, double xe, int aux1, int aux2, int n,
                              int iStufe, int nStufen, double *wert, int *iKomb, std::string *state);

    // Design locations: one map per chain keyed by round(x·10000); locations at one key merge their flags.
    int SetOrt(int iStabzug, Ort &rec);
    int SetOrtAuflMitte(int iStabzug, double x, int iFeld);
    int SetOrtAuflRand(int iStabzug, double x, int iFeld);
    int SetOrtAuflSchubRand(int iStabzug, double x, int iFeld);
    int SetOrtEinzelLastL(int iStabzug, double x, int iFeld);
    int SetOrtEinzelLastR(int iStabzug, double x, int iFeld);
    int SetOrtMaxFeldM(int iStabzug, double x, int iFeld);
    int SetOrtX(int iStabzug, double x, int iFeld);
    int GetAnzOrt(int iStabzug);
    // mode "Begin", "Next", "Prev", "End" (any case); one cursor per chain of this model.
    int GetOrt(int iStabzug, const std::string &mode, Ort &out);
    // The same walk without a copy: the stored location, null at the end; valid until the next location is set.
    const Ort *GetOrtPtr(int iStabzug, const std::string &mode);
    int FindOrt(int iStabzug, double x, double dTol, Ort &out);
    // The stored location at x (same key), null when none: the design writes its results through it.
    Ort *GetOrtPtr(int iStabzug, double x);
    // Developer dump of the model: the solver database, every location's result part, the sections.
    int Dump(std::FILE *f, const std::string &titel);
    static void DumpOrtErgebnis(std::FILE *f, const OrtErgebnis &e, const std::string &titel);

    // State lines per (chain, combination, variant, state text). The stored text is the state text without blanks
    // at either end, padded with '0' and cut to 99 characters.
    struct ZustandsLKey {
        int k0 = 0;
        int k1 = 0;
        std::string text;
        int k3 = 0;
        bool operator==(const ZustandsLKey &) const = default;
    };
    // A key as asked for: the state text as the caller holds it, so that a look-up builds no text.
    struct ZustandsLFrage {
        int k0 = 0;
        int k1 = 0;
        std::string_view text;
        int k3 = 0;
    };
    // Hash and equality of stored and asked-for keys alike: every field counts, the text by the part before its
    // '0' padding (equal stored texts have equal such parts).
    struct ZustandsLKeyHash {
        using is_transparent = void;
        size_t operator()(const ZustandsLKey &k) const;
        size_t operator()(const ZustandsLFrage &k) const;
    };
    struct ZustandsLKeyGleich {
        using is_transparent = void;
        bool operator()(const ZustandsLKey &a, const ZustandsLKey &b) const { return a == b; }
        bool operator()(const ZustandsLKey &a, const ZustandsLFrage &b) const;
        bool operator()(const ZustandsLFrage &a, const ZustandsLKey &b) const { return (*this)(b, a); }
    };
    // The 19 lines of one state (ZustandsLSatz.h).
    using ZustandsLData = ::ZustandsLData;
    static ZustandsLKey MakeZustandsLKey(int iStabzug, int iKomb, int k3, std::string_view kombStr);
    void SetZustandsLinien(int iKomb, std::string_view kombStr, const OrtErgebnis *pErg, ZustandsLData *pData, double u,
                           double wy, double wz);
    bool GetZustandsL(int iStabzug, int iKomb, int k3, std::string_view kombStr, ZustandsLData *pData);
    // The stored lines themselves, null when none: changed in place as GetZustandsL, change, SetZustandsL would.
    ZustandsLSatz *FindeZustandsL(int iStabzug, int iKomb, int k3, std::string_view kombStr);
    void AddZustandsL(int iStabzug, int iKomb, int k3, std::string_view kombStr, const OrtErgebnis *pErg, double u,
                      double wy, double wz, bool bSpeichern);
    void SetZustandsL(int iStabzug, int iKomb, int k3, std::string_view kombStr, const ZustandsLData *pData, bool bNeu);
    // The lines live apart from the table, so that a look-up walks small nodes only.
    using ZustandsLMap = std::unordered_map<ZustandsLKey, ZustandsLSatz *, ZustandsLKeyHash, ZustandsLKeyGleich>;
    // The stored entries; their lines may be changed in place, entries come through AddZustandsL and SetZustandsL.
    const ZustandsLMap &ZustandsL() const { return m_ZustandsL; }
    // The entries in a fixed order for the report: combination number, state text, chain, variant.
    std::vector<ZustandsLMap::value_type *> ZustandsLGeordnet();

    // Load states: a combination with a '0'/'1' choice of partial factor per load case.
    struct Lastzustand {
        int iKomb = 0;
        std::string state;
        int iStufe = 0;
        std::array<double, 12> w{}; // components 1 … 12 of the state at the point
    };
    // What the consumer of a state list reads: for kinds 1, 2, 6 the values read together (vertices, at most three
    // components) and the values whose extremes it keeps; the same for the serviceability kinds 3 … 5.
    // A state list may leave out an ultimate state (kinds 1, 2, 6, designed) whose forces N … Mz lie within the
    // extremes of the states it keeps and whose (My, Mz) equals a point an earlier kept state of the same situation,
    // N (to 0.001 kN) and, with the free polygon, signs of the moments has, or lies inside their outline by a
    // millionth of the moments' size: such a state can govern neither the bending nor an extreme. The list says what
    // the walk needs of the states left out.
    struct InnenAuslassen {
        bool polygon = false; // states are grouped by the signs of My and Mz too
        // With polygon, the section resists (My, Mz) alike about both axes: a state is compared by the magnitudes of
        // its moments with the region every sign of the kept ones spans (never more steel; another state may be
        // named where it governs alike).
        bool gefaltet = false;
        // Out: the keys (ZustandsSchluessel) of the states left out, unordered.
        std::vector<std::array<uint64_t, 2>> schluessel;
        // Out: the last state of the full list that the walk designs or records was one left out.
        bool zuletzt = false;
        // Out: the number of states left out.
        int ausgelassen = 0;
        // Out: per state left out, in order, the number of states the list keeps before it.
        std::vector<uint32_t> stellen;
        // In: a combination's states may all be left out from the bounds of their sums, before they are summed.
        bool ganzeKombinationen = true;
        // Out: the combinations left out so.
        int ganzAusgelassen = 0;
        // In: a combination left out whole whose patterns come from its class (shared or made for it) writes no keys
        // into schluessel nor places into stellen; it is noted in klassen: its number and the range of its class's
        // patterns in the list's class patterns (KlassenMasken), from which KlasseHat tells its keys.
        bool nachKlasse = false;
        // Out: per such combination, in the order of the walk: number, first and end of the range.
        std::vector<std::array<uint64_t, 3>> klassen;
        // In and out: kept ultimate states of the list before, on its outline and at its extremes. The next list
        // takes their forces at its own location, drawn in slightly, as points its outline will reach before the
        // states that make it come; it checks at its end that its kept states reached them, and gives its own.
        struct Saat {
            int iKomb = 0;
            std::string state;
        };
        std::vector<Saat> saat;
    };
    struct ZustandsAuswahl {
        std::vector<int> ecken = {7, 11, 12};
        std::vector<int> extreme = {7, 8, 9, 10, 11, 12};
        std::vector<int> eckenGebrauch;
        std::vector<int> extremeGebrauch = {1, 2, 3};
        // Set: up to m_nExaktGrenze only the states that can govern, and those of the states for which it holds.
        std::function<bool(int iKomb, const std::string &state)> auchDiese;
        // Set: the states of the governing patterns carry only the components read above, the others are 0.
        bool nurGelesene = false;
        // Set: states may be left out as InnenAuslassen says (in the list above the exact bound only).
        InnenAuslassen *innen = nullptr;
    };
    // State text of sub-combination j (1 … 2^Anz): entry i unfavourable when bit (Anz − i) of j − 1 is 0.
    static std::string ZustandsText(const Kombination &k, int64_t j);
    // The same written into s (80 characters): only the combination's load cases are set.
    static void ZustandsTextIn(const Kombination &k, int64_t j, std::string &s);
    // Sub-combination n (from 1) over all combinations: 1 when n lies beyond the last, else 0 with *iKomb = 0 when
    // n yields no state; w receives the twelve components of the state at member iStab, member-local x.
    int NextSchnittgrKomb(int64_t n, int iStab, double x, int aux1, int aux2, int *iKomb, std::string *state,
                          double w[12]);
    // Number of sub-combinations that yield a state; saturates at the int64 range.
    int64_t GetAnzSchnittgrKomb();
    // The states in the running order of NextSchnittgrKomb: all of them up to m_nExaktGrenze (or those that can
    // govern and those auswahl.auchDiese asks for), above it per combination only those that can govern what the
    // consumer reads (zonotope vertices and single extremes).
    std::vector<Lastzustand> GetSchnittgrKombListe(int iStab, double x, int aux1, int aux2,
                                                   const ZustandsAuswahl &auswahl);
    // The twelve values of load case lf at member iStab, member-local x, as the combination sums read them.
    void LastfallWerteAmStab(int iStab, int lf, double x, double w[12]) { LastfallWerte(true, iStab, lf, x, 1, 1, w); }
    // Value iErg (1 … 12) of those alone, the point not kept: for searches that ask many places once each.
    double LastfallWertAmStab(int iStab, int lf, double x, int iErg) {
        return LastfallWert(true, iStab, lf, x, iErg, 1, 1);
    }
    // The load states the last BemessOrtX designed, in its order.
    const std::vector<Lastzustand> &BemessteZustaende() const { return m_BemessZustaende; }
    // The kinds of combinations 1 … the count (place 0 unused) while a KombinationenFest holds and the searches keep
    // the combinations' compact copy, else null.
    const std::vector<int> *FesteArten() {
        const SuchKombinationen *s = Suchkombinationen();
        return s ? &s->art : nullptr;
    }
    // While one lives, no combination changes: the state lists compare a combination with the copy they made their
    // tables from once, not at every location. (Without the caches they compare every time.)
    class KombinationenFest {
    public:
        explicit KombinationenFest(C1ZadiX &m) : m_m(m), m_vorher(m.m_KombinationenFest) {
            m.m_KombinationenFest = plat::ResultCachesEnabled() ? ++m.m_KombinationenFestZaehler : 0;
        }
        ~KombinationenFest() { m_m.m_KombinationenFest = m_vorher; }
        KombinationenFest(const KombinationenFest &) = delete;
        KombinationenFest &operator=(const KombinationenFest &) = delete;

    private:
        C1ZadiX &m_m;
        uint64_t m_vorher;
    };
    // The load cases a pattern's set bits name (bit p in word 1 below 64, in word 0 from 64 on; as load cases bit lf
    // of word lf / 64), four bits at a time from a table made once for a combination.
    class MusterLastfaelle {
    public:
        // The table for patterns of n bits (at most 128), lfVon(p) the load case bit p names (none outside 0 … 127).
        template <class LfVon> void Machen(int n, LfVon &&lfVon) {
            const size_t bits = static_cast<size_t>(std::clamp(n, 0, 128));
            m_vierer = (bits + 3) / 4;
            for (size_t q = 0; q < m_vierer; ++q) {
                std::array<std::array<uint64_t, 2>, 16> &t = m_tafel[q];
                t[0] = {};
                for (unsigned v = 1; v < 16; ++v) {
                    const size_t p = 4 * q + static_cast<size_t>(std::countr_zero(v));
                    t[v] = t[v & (v - 1)];
                    const int lf = p < bits ? lfVon(p) : -1;
                    if (lf >= 0 && lf < 128)
                        t[v][static_cast<size_t>(lf) / 64] |= uint64_t{1} << (lf % 64);
                }
            }
        }
        std::array<uint64_t, 2> Von(const std::array<uint64_t, 2> &muster) const {
            std::array<uint64_t, 2> m{};
            for (size_t q = 0; q < m_vierer; ++q) {
                const uint64_t wort = q < 16 ? muster[1] : muster[0];
                const std::array<uint64_t, 2> &t = m_tafel[q][(wort >> (4 * (q % 16))) & 15];
                m[0] |= t[0];
                m[1] |= t[1];
            }
            return m;
        }

    private:
        size_t m_vierer = 0;
        std::array<std::array<std::array<uint64_t, 2>, 16>, 32> m_tafel{};
    };
    // The states a location's walk met, as its post-run reads them: per state its combination and text, in the
    // walk's order, those the list left out among them. A text of one entry '0' or '1' per load case is kept as bits.
    class NachlaufListe {
    public:
        void Leeren() {
            m_Eintraege.clear();
            m_Ganz.clear();
            m_Tafel.von = nullptr;
        }
        void Dazu(int iKomb, std::string_view state);
        // A state of combination k left out of the list: its pattern (bit Anz − i set where entry i is favourable).
        void DazuMuster(int iKomb, const Kombination &k, const std::array<uint64_t, 2> &muster);
        size_t Anzahl() const { return m_Eintraege.size(); }
        // Gives back the room the list grew past its entries (a list kept for a later post-run).
        void Straffen() {
            m_Eintraege.shrink_to_fit();
            m_Ganz.shrink_to_fit();
        }
        int Komb(size_t i) const { return m_Eintraege[i].iKomb; }
        // The text of state i, into state.
        void Text(size_t i, std::string &state) const;
        // The bits of state i's text (bit lf set where it holds '1', every other place '0'); false for a text the
        // list keeps whole.
        bool Bits(size_t i, std::array<uint64_t, 2> &bits) const {
            const Eintrag &e = m_Eintraege[i];
            bits = e.bits;
            return e.ganz < 0;
        }

    private:
        static constexpr size_t kStellen = C1Komb::kLastfaelle; // a text holds one entry per load case
        struct Eintrag {
            int iKomb = 0;
            int ganz = -1; // index in m_Ganz, or -1 when bits holds the text
            std::array<uint64_t, 2> bits{};
        };
        static_assert(kStellen <= 128, "a text's entries fit the two words of bits");
        std::vector<Eintrag> m_Eintraege;
        std::vector<std::string> m_Ganz;
        // The combination DazuMuster took last: its load cases as bits, and per bit of a pattern the load case
        // whose text the entry writes (kKeiner where a later entry of the load case writes it).
        static constexpr uint8_t kKeiner = 0xFF;
        struct Tafel {
            const Kombination *von = nullptr;
            int iKomb = 0;
            int anz = 0;
            bool gilt = false; // false: the entries are taken one by one
            std::array<uint64_t, 2> lastfaelle{}, eintraege{};
            std::array<uint8_t, 128> lf{};
        } m_Tafel;
        // The load cases whose text the favourable bits of a pattern of m_Tafel's combination write.
        MusterLastfaelle m_Guenstig;
    };
    // Set by the caller for a location whose post-run reads the states of its walk: BemessOrtX then leaves them in
    // NachlaufZustaende, also those its list left out.
    bool m_bNachlaufZustaende = false;
    const NachlaufListe &NachlaufZustaende() const { return m_NachlaufZustaende; }
    // Takes that list over, for a post-run after other locations' walks, and gives it back.
    NachlaufListe NachlaufZustaendeNehmen() {
        m_NachlaufZustaende.Straffen();
        return std::exchange(m_NachlaufZustaende, {});
    }
    void NachlaufZustaendeSetzen(NachlaufListe liste) { m_NachlaufZustaende = std::move(liste); }
    // The same into liste, whose memory is used again (a caller asking at every point keeps one).
    void GetSchnittgrKombListe(int iStab, double x, int aux1, int aux2, const ZustandsAuswahl &auswahl,
                               std::vector<Lastzustand> &liste);
    // The forces here of the states a list before gave (InnenAuslassen::saat) that the walk would offer to be left
    // out, with whether each is of an accidental combination; only the components read (gelesen) are kept.
    std::vector<std::pair<bool, std::array<double, 12>>> SaatKraefte(int iStab, double x, int aux1, int aux2,
                                                                     const std::vector<InnenAuslassen::Saat> &saat,
                                                                     const std::array<bool, 12> &gelesen,
                                                                     bool alleBemessen);
    // The kept states of a list the next one takes as InnenAuslassen::saat: those furthest out by the magnitudes of
    // their moments and at the extremes of each force; none unless the states compare by magnitudes.
    void SaatWaehlen(const std::vector<Lastzustand> &liste, bool gefaltet, bool alleBemessen,
                     std::vector<InnenAuslassen::Saat> &saat) const;
    int64_t m_nExaktGrenze = 1024;
    // Up to this many patterns of a combination are kept in order as they come; more are sorted once at the end.
    size_t m_nMusterSortiert = 64;
    // The state patterns of the lists made above the exact bound, per location and selection: 1 keeps them, 2 takes
    // them where the combinations and the load-case values read at the point are the bits they were made from
    // (texts and sums are made afresh), 0 neither and drops them. A design's second pass asks the first's lists.
    void ZustandsMusterMerken(int modus);
    // Patterns taken over since the last ZustandsMusterMerken.
    int64_t ZustandsMusterUebernommen() const { return m_ZustandsMuster.uebernommen; }
    // Combinations (per stage) whose patterns an earlier combination of the same list made for its class.
    int64_t ZustandsMusterGeteilt() const { return m_nMusterGeteilt; }
    // Every state in the running order of NextSchnittgrKomb, in one walk over the combinations.
    void AlleZustaende(int iStab, double x, int aux1, int aux2, std::vector<Lastzustand> &liste);
    // The directions, one inside each region of the arrangement of the planes w·u = 0 of the unit generators u
    // (regionen), kept for the last arrangements met; w and grenzen are work lists.
    const std::vector<std::array<double, 3>> &Richtungen(const std::vector<std::array<double, 3>> &u,
                                                         std::vector<std::array<double, 3>> &w,
                                                         std::vector<std::array<double, 3>> &grenzen);
    // Merges into the governing states of liste (running order) the further states auchDiese asks for.
    void MitAuchDiesen(int iStab, double x, int aux1, int aux2,
                       const std::function<bool(int, const std::string &)> &auchDiese, std::vector<Lastzustand> &liste);

    // A governing state at one member point (state array).
    struct ZustandX {
        double Mx = 0.0, My = 0.0, Mz = 0.0, Qz = 0.0, Qy = 0.0, N = 0.0, wy = 0.0, wz = 0.0, Gx = 0.0, Tau = 0.0;
        int KombArt = 0;
        int KLED = 0;
        int KombNr = 0;
        std::string KombStr;
        int IndexDubi = 0;
    };
    std::vector<ZustandX> m_ZustandsArray;
    virtual int CalcZustandsArray(int iStab, double x, int aux1, int aux2, const OrtErgebnis &erg);

    // Design of one location over its load states (mode 0 governing combinations, 1 all states, 2 state array).
    int BemessOrtX(int iStabzug, int iModus, int aux1, int aux2, OrtErgebnis *pErg, int iPar, int iAuflagerTyp,
                   int *pbBemessen);
    // Which of KorrBemessWert1 … 9 (wert[1 … 9]) and GetBemessFlag this model keeps as C1ZadiX has them: those
    // return the value, the flag the one set.
    struct EigeneKorrekturen {
        std::array<bool, 10> wert{};
        bool flag = false;
    };
    EigeneKorrekturen KorrekturenDesModells();
    // Set: in mode 1 without shear the bending is designed only for the ultimate states this picks from all of the
    // location's (their My, Mz and N; 1 marks the accidental situation) as those that can govern the steel. The
    // others keep the location as it is; their state lines get every point, the faces Asu and Aso left open (NaN).
    std::function<std::vector<size_t>(const std::vector<OrtZustand> &, const std::vector<char> &)> m_BiegeAuswahl;
    // Set by the caller for a location whose post-run reads no state list but NachlaufZustaende (no redistribution):
    // with m_BiegeAuswahl and the lines noted, BemessOrtX lets its list leave out the ultimate states that cannot
    // govern (InnenAuslassen); m_bBiegePolygon says whether m_BiegeAuswahl groups by the moments' signs.
    bool m_bBiegeInnenAuslassen = false;
    bool m_bBiegePolygon = false;
    // The section at the location resists (My, Mz) alike about both axes; the states of the last list walked with
    // InnenAuslassen (a list past BendingExactUpTo has the next one compare magnitudes).
    bool m_bBiegeSymmetrisch = false;
    size_t m_nBiegeZustaende = 0;
    // Fills the open faces of the state lines of one state at each point by designing the state there.
    void OffeneFlaechenBemessen(int iStabzug, int iKomb, const std::string &state);
    // Set: BemessOrtX makes no lines for the ultimate states (kinds 1, 2, 6); it notes per location which states it
    // walked, and LinienNachtragen gives one state afterwards the points the walk would have given it, the faces
    // left open. Setting it forgets the notes.
    void LinienNurNachtragen(bool an);
    void LinienNachtragen(int iStabzug, int iKomb, const std::string &state);
    // Writes ascending state keys each as its difference to the one before (a location's notes); NotizHat says
    // whether key is among them. Marks, when asked for, hold every kNotizMarke-th key and where the key after it
    // begins: NotizHat then reads from the last mark not above key.
    struct NotizMarke {
        std::array<uint64_t, 2> key;
        uint32_t stelle;
    };
    static constexpr size_t kNotizMarke = 256;
    static void NotizSchreiben(const std::vector<std::array<uint64_t, 2>> &keys, std::vector<uint8_t> &aus,
                               std::vector<NotizMarke> *marken = nullptr);
    static bool NotizHat(const std::vector<uint8_t> &notiz, const std::array<uint64_t, 2> &key,
                         const std::vector<NotizMarke> *marken = nullptr);
    // Shares of the partial sections per force component (N, Qy, Qz, Mx, My, Mz).
    void CalcTeilSchnittgr(int iStabzug, double x, std::array<std::array<double, 3>, 6> &anteile, double *w1,
                           double *w2, double *w3, double *w4, double *w5);
    // The design step for one state; the one seam between the model and the design.
    virtual int BemessQuer(int iStabzug, OrtErgebnis &erg, int iPar, int iAuflagerTyp, int iKomb,
                           const std::string &kombStr, const std::array<std::array<double, 3>, 6> &anteile, double w1,
                           double w2, double w3, double w4, double w5, int &status);
    // Merges the working copy L of one state into the location's record.
    void MergeOrt(OrtErgebnis &p, const OrtErgebnis &L, int nBem, int iKomb, const std::string &kombStr);
    // Whether a state's utilisation (wert, of combination iKomb and state kombStr) takes over the governing one:
    // when larger, or when equal with a lower combination number, or the same combination and a state text that
    // sorts first. A total order, so the governing state does not depend on the order the states are designed in.
    static bool AusnutzungGilt(double wert, int iKomb, const std::string &kombStr, double maxWert, int maxKomb,
                               const std::string &maxStr);

    // Queries.
    int Stabzug2Stab(int iStabzug, double x, int &iStab, double &xl);
    int Stabzug2StabKnoten(int iStabzug, double x, int &iStab, double &xl);
    double GetTL(int iStabzug);
    void GetStabzugWinkelXZ(int iStabzug, double &a0, double &alpha, double &beta);
    int GetiKnotVonX(int iStabzug, double x, double tol);
    int GetiStabzugFromStab(int iStab);
    int NextKnotInStabzug(int iStabzug, int iKnot, int richtung);
    int GetAnzStabAnKnoten(int iKnot);
    double GetAuflFeder(int iKnot, int iRichtung);
    int GetAuflagerTyp(int iKnot, int iRichtung);
    bool IsAuflager(int iKnot);
    bool IsXImAuflagerbereich(int iStabzug, double x, double &xl, double &xr, int richtung = 1) override;
    int GetQuerStabzug(int iStabzug, double x, C1Quer &q1, C1Quer &q2, C1Quer &q3, int &i1, int &i2, int &i3) override;
    int GetQuerStabzugX(int iStabzug, double x, C1Quer &q1, C1Quer &q2, int &i1, int &i2) override;
    const C1Quer *GemerkterQuer(int iStabzug, double x, int &i1, uint64_t &stand) override;
    // What the design step reads besides the sections and the shear.
    int GetSystemBemetyp() const override { return m_iBemetyp; }
    C1BemessungBeton *GetBemessung() const override;
    bool IsTeilSchnittgr(int iTeil) const override { return iTeil >= 1 && iTeil <= 3 && m_bTeil[iTeil - 1]; }
    double GetSchubParameter() const override { return m_dSchubParameter; }
    C1Quer &GetQuer(C1Quer &out, int iStabzug, double x, int iQuerNr);
    // Depth of section iQuerNr at x, cm (as GetQuer(…).GetD()).
    double GetDStabzug(int iStabzug, double x, int iQuerNr);
    // Extent of the first partial section at x in the direction of the shear richtung, cm: the depth for z (1), the
    // width for y (2).
    double GetHoeheStabzug(int iStabzug, double x, int richtung);

    const Knot &GetKnotRec(int i) const { return m_Knot.at(static_cast<size_t>(i)); }
    const Stab &GetStabRec(int i) const { return m_Stab.at(static_cast<size_t>(i)); }
    const Stabzug &GetStabzugRec(int i) const { return m_Stabzug.at(static_cast<size_t>(i)); }
    const EinzelLast &GetEinzelRec(int i) const { return m_Einzel.at(static_cast<size_t>(i)); }
    const EGStrecke &GetEGRec(int i) const { return m_EG.at(static_cast<size_t>(i)); }

    std::array<std::map<int, Ort>, MAXSTABZUG> m_Orte;
    // Switches of the three partial sections, on from construction.
    std::array<bool, 3> m_bTeil = {true, true, true};
    // Working fields of the point results.
    std::array<int, 4> m_iErgArbeit{};
    // Switches of the partial-section forces.
    std::array<unsigned char, 9> m_bTeilSchnitgr = {0, 0, 1, 0, 1, 0, 1, 1, 1};
    // Governing utilisation of the design.
    int m_iKombMaxAusn = 0;
    std::string m_KombStrMaxAusn;
    double m_dSchubParameter = 0.0;
    C1Bemessung *m_pBeme1 = nullptr;
    C1BemessungBeton *m_pBetonBeme1 = nullptr; // m_pBeme1 when it is a concrete design object
    C1Bemessung *m_pBeme2 = nullptr;
    C1Bemessung *m_pBeme3 = nullptr;
    double m_dMaxAusn = 0.0;
    int m_iKnotMax = 0;
    int m_iStabMax = 0;
    int m_iStabzugMax = 0;
    int m_nQuerZadi = 0;
    int m_nEinzel = 0;
    int m_iQuerModus = 1;
    std::array<std::array<C1Quer, MAXQUER>, MAXSTABZUG> m_Quer;
    std::array<int, MAXSTABZUG> m_nQuer{};
    // GetDStabzug's interpolation per chain, point and chain length (the design asks it for every state of a
    // point): its return code, depth and width. Emptied when a section is set.
    struct Abmessung {
        int art = 0;
        double d = 0.0, b = 0.0;
    };
    std::map<std::tuple<int, double, double>, Abmessung> m_TiefeStabzug;
    // The interpolated section's depth and width at x, kept in m_TiefeStabzug.
    Abmessung AbmessungStabzug(int iStabzug, double x);
    // The section InterpolierterQuer gave last (the design asks one point for every state in a row), with its
    // chain, point and chain length; dropped when a section is set.
    struct QuerGemerkt {
        bool gueltig = false;
        int iStabzug = 0;
        double x = 0.0;
        double tl = 0.0;
        int art = 0;
        int i1 = 0;
        C1Quer q;
        // The same section with the values the design object set (GetQuerStabzug), and for which object.
        bool gesetzt = false;
        const C1Bemessung *beme = nullptr;
        const C1KEST *kest = nullptr;
        C1Quer qGesetzt;
        uint64_t stand = 0; // new with every qGesetzt
    };
    QuerGemerkt m_QuerGemerkt;
    // True when the kept section with the design object's values answers chain iStabzug at x.
    bool QuerGesetztGemerkt(int iStabzug, double x);
    struct AuflagerbereichGemerkt {
        bool an = false;
        struct Ort { // place -> support section (stab 0: none), one per direction
            bool gueltig = false;
            int iStabzug = 0;
            double x = 0.0;
            int stab = 0;
            double xStab = 0.0;
        };
        std::array<Ort, 2> ort;
        struct Bereich { // place -> whether it lies in a support zone and that zone's governing sections
            bool gueltig = false;
            int iStabzug = 0;
            double x = 0.0;
            bool aufStab = false; // the place lies on a member of the chain
            bool drin = false;
            double xl = 0.0;
            double xr = 0.0;
        };
        std::array<Bereich, 2> bereich; // per direction
        struct Werte {                  // support section, combination, state, stage -> values
            bool gueltig = false;
            int stab = 0;
            double xStab = 0.0;
            int iKomb = 0;
            int stufe = 0;
            std::string state;
            std::array<double, 12> w{};
        } werte;
        // Place, direction -> the point loads near its supports as NaheEinzellasten lists them (without their
        // values) and each one's half step either side.
        struct Nahe {
            bool gueltig = false;
            int iStabzug = 0;
            double x = 0.0;
            int n = 0;
            std::array<NaheLast, kMaxNaheLasten> lasten{};
            std::array<double, kMaxNaheLasten> eps{};
            // The member points either side of each load (2i before it, 2i + 1 after it); false where one lies on
            // no member.
            bool punkteDa = false;
            std::array<int, 2 * kMaxNaheLasten> stab{};
            std::array<double, 2 * kMaxNaheLasten> xStab{}, xPunkt{};
        };
        std::array<Nahe, 2> nahe;
        // Chain, combination, state -> the shear in z and y either side of the near loads asked for it.
        struct NaheWerte {
            bool gueltig = false;
            int iStabzug = 0;
            int iKomb = 0;
            std::string state;
            int n = 0;
            std::array<double, 4 * kMaxNaheLasten> x{}, z{}, y{};
        } naheWerte;
    };
    AuflagerbereichGemerkt m_AuflagerbereichGemerkt;
    int m_iBemetyp = 0;
    // Working fields of the span data and the member design.
    int m_iFeldArbeit1 = 0;
    int m_iFeldArbeit2 = 0;
    int m_iFeldArbeit3 = 1;
    double m_dFeldArbeit = 0.0;
    int m_bNegativFRelevant = 0;
    unsigned char m_bBemessFlag = 0;
    unsigned char m_bBemessungslauf = 0;
    std::array<Knot, MAXKNOT> m_Knot;
    std::array<Stab, MAXFELD> m_Stab;
    std::array<Stabzug, MAXSTABZUG> m_Stabzug;
    std::array<EinzelLast, MAXEINZEL> m_Einzel;
    int m_nEG = 0;
    std::array<EGStrecke, MAXEG> m_EG;
    int m_iStufe = 0;
    int m_nStufen = 1;
    std::array<int, 5> m_StufeKombArt{};
    std::array<std::array<unsigned char, 5>, 5> m_StufeSchalter{};
    std::FILE *m_LogFile = nullptr;

    C1Komb m_Komb;

    struct CalcXZData {
        double wert = 0.0;
        double d[3] = {};
        int iKomb = 0;
        std::string state;
    };
    // Point results of the governing-combination search; emptied by every analysis run.
    PunktErgebnisTabelle m_CalcXZ;
    // The other modes' answers of the last search, kept so that their texts keep their memory.
    CalcXZData m_CalcXZAlle[3];
    // Combination results: emptied and counted with the others, filled by no operation of this system.
    PunktErgebnisTabelle m_CalcXKomb;

    // Span-data caches, never emptied: geometry and supports stay once the model is filled.
    struct FeldKey {
        int iStabzug = 0;
        int iX = 0;
        int iDir = 0;
        bool operator==(const FeldKey &) const = default;
    };
    struct FeldKeyHash {
        size_t operator()(const FeldKey &k) const {
            return static_cast<size_t>(static_cast<unsigned>(k.iStabzug) + 10u * static_cast<unsigned>(k.iDir) +
                                       static_cast<unsigned>(k.iX));
        }
    };
    std::unordered_map<FeldKey, double, FeldKeyHash> m_CalcFeldL;
    // CalcXKombAuflagerbereich per chain, member (iX) and direction: the members at the start and the end of the
    // span between supports, and the span's ends on the chain.
    struct Auflagerbereich {
        int stabA = 0;
        int stabE = 0;
        double xs = 0.0;
        double xe = 0.0;
    };
    std::unordered_map<FeldKey, Auflagerbereich, FeldKeyHash> m_Auflagerbereich;
    std::unordered_map<FeldKey, int, FeldKeyHash> m_CalcFeldTyp;

protected:
    // Throws the chain-index message of an operation unless 0 <= iStabzug <= 9.
    static void PruefeStabzug(int iStabzug, const char *text);
    // Load case of action iEinw on the span of member iStab; an action never set throws.
    int Lastfall(int iEinw, int iStab, const char *operation);

    // The supports that enclose a member along the chain: left kL, right kR, their stiffness and the length.
    struct FeldSuche {
        int kL = 0;
        int kR = 0;
        double sL = 0.0;
        double sR = 0.0;
        double L = 0.0;
    };
    FeldSuche SucheFeld(int iStabzug, int iStab, int iDir);
    int SetOrtFlag(int iStabzug, double x, int iFeld, bool Ort::*flag);
    struct OrtCursor {
        int key = 0;
        bool gesetzt = false;
    };
    std::array<OrtCursor, MAXSTABZUG> m_OrtCursor{};
    bool NimmtKombination(int selector, int e, const Kombination &k) const { return NimmtArt(selector, e, k.Art); }
    bool NimmtArt(int selector, int e, int art) const;
    // The combinations' entries as a search over every combination sums them, made once while the combinations
    // stay as they are (KombinationenFest): per combination its kind and entries, each entry its load case and the
    // place of its four factors (ksi, unfavourable, favourable, creep) in a table of the distinct sets. About 50
    // bytes a combination against the 2 kB of its record, so that the searches read them from the caches. Not made
    // (gueltig false) where a load case lies outside 0 … 79 or more than 256 sets of factors differ.
    struct SuchKombinationen {
        uint64_t fest = 0;
        bool gueltig = false;
        std::vector<uint32_t> anfang; // per combination 1 … anz its first entry (anfang[e + 1]: past its last)
        std::vector<int> art;
        std::vector<uint8_t> lf, faktor;
        std::vector<double> tafel; // per set ksi, unfavourable, favourable and creep factor
    };
    const SuchKombinationen *Suchkombinationen();
    SuchKombinationen m_SuchKombinationen;
    double SucheKombination(int mode, int selector, const std::string &typ, int iStab, double x, int iErg, int aux1,
                            int aux2, int *iKomb, std::string *state, CalcXZData *alle = nullptr);
    double KorrErg(int iErg, bool stab, double value, int iStab, double x, int aux1, int aux2);
    // KorrErg of the twelve values of one load case in place (components 1 … 12 in turn), a value at or above
    // m_dKeinErgebnis becoming 0.
    void KorrErgZeile(bool stab, double w[12], int iStab, double x, int aux1, int aux2);
    // Whether the corrections of this model only turn "no result" into 0, and that turning itself.
    bool NurKeinErgebnisNull() const;
    void KeinErgebnisNull(double w[12]) const;
    // The same turning of von's values written to nach (von may be nach).
    void KeinErgebnisNull(const double von[12], double nach[12]) const;
    // One component of one load case through its hook, the no-value bound as 0; stab: a member point (type
    // "STAB"), else a node.
    double LastfallWert(bool stab, int iStab, int lf, double x, int iErg, int aux1, int aux2);
    void LastfallWerte(bool stab, int iStab, int lf, double x, int aux1, int aux2, double w[12]);
    // The section of the chain at x, interpolated between its neighbours, without the section values of the design
    // object: −1 when x lies in no stretch (q1 untouched), 0 when the neighbours differ in shape (q1 the first),
    // 1 interpolated (i1 the first neighbour's number).
    int InterpolierterQuer(int iStabzug, double x, C1Quer &q1, int &i1);
    // The interpolation itself, without the memory of the last point.
    int InterpoliereQuer(int iStabzug, double x, C1Quer &q1, int &i1);
    // The load-case values LastfallWerte gave at the last 32 member points (member, x, aux1, aux2), valid while
    // the member result cache keeps its generation: the design reads one point for many combinations.
    struct LastfallPunkt {
        int iStab = 0;
        double x = 0.0;
        int aux1 = 0;
        int aux2 = 0;
        uint64_t generation = UINT64_MAX;
        std::vector<std::array<double, 12>> werte; // by load case
        std::vector<unsigned char> da;
        // The sums CalcXKomb gave here (combination, mode or state text), dropped with every change above: a
        // location's design, its post-run and the redistribution ask many states again.
        // Texts of up to 80 characters (every state text) are kept.
        struct Summen {
            int iKomb = 0;
            size_t laenge = 0;
            std::array<char, 80> modus{};
            std::array<double, 12> w{};
        };
        static constexpr size_t kMerkGrenze = 64;
        mutable std::vector<uint64_t> summenSchluessel; // hash of combination and text, by entry of summen
        mutable std::vector<Summen> summen;
        // Open addressing over summenSchluessel once a point keeps many sums: 1 + the entry's index, 0 empty.
        mutable std::vector<uint32_t> summenPlatz;
        static uint64_t SummenSchluessel(int iKomb, const std::string &modus);
        const Summen *GemerkteSummen(uint64_t schluessel, int iKomb, const std::string &modus) const;
        // False when the point keeps no more sums.
        bool SummenMerken(uint64_t schluessel, int iKomb, const std::string &modus, const double w[12]) const;
    };
    std::array<LastfallPunkt, 32> m_LastfallPunkte;
    // The sums the points kept, beyond a point's stay in m_LastfallPunkte: the design passes, the post-run and the
    // redistribution come back to a location after its point has left. Keyed on the point (member, x, aux1, aux2),
    // the combination and the text; valid while the member result cache keeps its generation, and only where the
    // values of a load case are those of the analysis (the model itself and the module's model).
    struct OrtSumme {
        OrtSumme() {}        // written in full before use: no zeroing
        uint64_t schluessel; // LastfallPunkt::SummenSchluessel mixed with the point
        int iStab;
        uint64_t xBits;
        int aux1;
        int aux2;
        int iKomb;
        size_t laenge;
        std::array<char, 80> modus;
        std::array<double, 12> w;
    };
    struct OrtSummen {
        // Entries; past it no more are kept. A few thousand hold the sums a location asks again, and every page
        // beyond them is fresh memory the run pays to touch.
        static constexpr size_t kGrenze = size_t{1} << 12;
        uint64_t generation = UINT64_MAX;
        std::vector<OrtSumme> eintraege;
        std::vector<uint32_t> platz; // open addressing, at most half full: 1 + the entry's index, 0 free
        int tauglich = -1;           // the model's kind, found on first use
    };
    mutable OrtSummen m_OrtSummen;
    bool OrtSummenTauglich() const;
    static uint64_t OrtSchluessel(const LastfallPunkt &p, uint64_t schluessel);
    const double *OrtSummeSuchen(const LastfallPunkt &p, uint64_t schluessel, int iKomb,
                                 const std::string &modus) const;
    void OrtSummeMerken(const LastfallPunkt &p, uint64_t schluessel, int iKomb, const std::string &modus,
                        const double w[12]) const;
    // The load states BemessOrtX designed last: their memory serves the next location.
    std::vector<Lastzustand> m_BemessZustaende;
    NachlaufListe m_NachlaufZustaende;
    // The directions of the last arrangements of unit generators the state list met, keyed by the generators'
    // bits: locations and combinations whose generators point the same ways share them.
    struct Anordnung {
        std::vector<std::array<double, 3>> u;
        std::vector<std::array<double, 3>> w;
    };
    std::vector<Anordnung> m_Anordnungen;
    int64_t m_nMusterGeteilt = 0;
    // The values of load cases 0 … 127 at the point of the state list being made.
    std::vector<std::array<double, 12>> m_ListenWerte;
    size_t m_nAnordnungNaechste = 0;
    // The patterns of one location's list (ZustandsMusterMerken): the load-case values read there by load case,
    // and per combination and stage a head {combination << 32 | stage, count} followed by its patterns.
    struct MusterListe {
        std::vector<std::array<double, 12>> werte;
        std::vector<unsigned char> da;
        std::vector<std::array<uint64_t, 2>> muster;
        bool gueltig = true;
        // True when v is the value kept for load case lf; merken keeps v for a load case not read before.
        bool Werte(int lf, const double v[12], bool merken);
    };
    // Location: member, bits of x, aux1, aux2 and the selection's four lists.
    using MusterOrt = std::tuple<int, uint64_t, int, int, std::array<std::vector<int>, 4>>;
    struct ZustandsMusterSpeicher {
        int modus = 0;
        std::vector<uint64_t> kombinationen; // the combinations the lists were made from (KombinationsBild)
        std::map<MusterOrt, MusterListe> listen;
        int64_t uebernommen = 0;
    } m_ZustandsMuster;
    // Every input of the patterns the combinations give, as words: kinds, stages, entries and factors.
    template <class F> void KombinationsBild(F &&wort) const;
    // The forces BemessOrtX offers m_BiegeAuswahl: only N, My and Mz are written, so the entries keep their memory
    // from location to location.
    std::vector<OrtZustand> m_BiegeKraefte;
    // What BemessOrtX's list left out at the location; its memory kept from location to location.
    InnenAuslassen m_InnenAuslassen;
    // The patterns a state list shares between the combinations of a class; the memory kept from list to list.
    std::vector<std::array<uint64_t, 2>> m_KlassenMasken;
    // Work list of the notes of a location, its memory kept.
    std::vector<std::array<uint64_t, 2>> m_NotizMischung;
    // The ultimate states each location's walk gave lines, while LinienNurNachtragen is on: per location in walk
    // order its chain, abscissa and the keys of its states (ZustandsSchluessel), ascending, each written as its
    // difference to the one before (NotizSchreiben): a location meets some ten thousand states of a few bits each.
    struct LinienOrt {
        int iStabzug = 0;
        double x = 0.0;
        std::vector<uint8_t> zustaende;
        std::vector<NotizMarke> marken;
        // The combinations left out whole by their class (InnenAuslassen::klassen: number, first and end of the
        // range) and the class patterns they name, those alone: one word each (load cases 0 … 63), two where a
        // pattern takes a load case from 64 on (weit).
        std::vector<std::array<uint32_t, 3>> klassen;
        std::vector<uint64_t> masken;
        bool weit = false;
    };
    // Whether key (ZustandsSchluessel) is a state of a combination noted by its class: klassen and masken as
    // InnenAuslassen and the list gave them (a class pattern sets bit lf of word lf / 64 for each load case lf the
    // state takes favourable).
    bool KlasseHat(const std::vector<std::array<uint64_t, 3>> &klassen,
                   const std::vector<std::array<uint64_t, 2>> &masken, const std::array<uint64_t, 2> &key) const;
    // The same for a location's notes.
    bool KlasseHat(const LinienOrt &o, const std::array<uint64_t, 2> &key) const;
    // The classes of klassen (InnenAuslassen::klassen) into o with the class patterns they name.
    void KlassenNotieren(LinienOrt &o, const std::vector<std::array<uint64_t, 3>> &klassen) const;
    // The keys of the location being walked, before they are written, and their bytes.
    std::vector<std::array<uint64_t, 2>> m_NotizArbeit;
    std::vector<uint8_t> m_NotizBytes;
    bool m_bLinienNachtragen = false;
    std::vector<LinienOrt> m_LinienOrte;
    // The key of a state of combination k: its number and the bits of its pattern; false where they do not fit.
    static bool ZustandsSchluessel(int iKomb, const Kombination &k, std::string_view state,
                                   std::array<uint64_t, 2> &key);
    // The state list's sums of one combination at a point; its memory kept from list to list.
    ZustandsSummen m_ReihenSummen;
    // Per combination what its state lists take from it alone, with the combination it was made from: the load
    // cases (bit lf % 64 of word lf / 64), the text with every entry unfavourable and the place of each pattern
    // bit's entry in it, the creep factors and the pattern class (kind, load cases, senses of the factor
    // differences) with whether it may be shared, and per load case its bit in a pattern. schnell: every load case
    // lies within the text.
    struct ListenKombination {
        bool gemacht = false;
        uint64_t fest = 0; // the KombinationenFest under which it was last compared, 0: none
        Kombination kombination;
        bool schnell = false, einmal = false, kdefEins = false, teilbar = false;
        std::array<uint64_t, 2> lfBits{};
        std::array<uint64_t, 7> klasse{};
        std::string basis;
        std::array<unsigned char, 128> ort{};
        std::array<double, C1Komb::kLastfaelle> kdef{};
        std::array<std::array<uint64_t, 2>, C1Komb::kLastfaelle> bitVon{};
    };
    std::vector<ListenKombination> m_ListenKombinationen;
    // The live KombinationenFest's number (0: none) and the last number given.
    uint64_t m_KombinationenFest = 0, m_KombinationenFestZaehler = 0;
    // The twelve load-case values of nodes (node, load case, aux1, aux2) for the analysis KnotErgStand counts:
    // the report asks every support for every action and component.
    struct KnotenWerte {
        uint64_t stand = UINT64_MAX;
        std::unordered_map<uint64_t, std::array<double, 12>> werte;
    } m_KnotenWerte;
    // One component of every load case at a node (node, aux1, aux2, component) for the analysis KnotErgStand counts,
    // by load case: the support reactions add every load case for every action, component and mode.
    struct LastfallReihe {
        std::vector<double> wert;      // by load case
        std::vector<unsigned char> da; // 0 where the read failed: the caller reads that load case itself
    };
    struct KnotenKomponente {
        uint64_t stand = UINT64_MAX;
        std::unordered_map<uint64_t, LastfallReihe> werte;
    } m_KnotenKomponente;
    // The sums of the positive and of the negative values of one action at a node (action, node, aux1, aux2) for
    // the analysis KnotErgStand counts, with the action's kind and load cases they were added for: the report asks
    // them per component and mode.
    struct EinwirkungKnoten {
        uint64_t stand = UINT64_MAX;
        struct Summen {
            char art = ' ';
            int anz = 0;
            std::array<int, C1Komb::kLastfaelle> lf{};
            std::array<double, 12> pos{};
            std::array<double, 12> neg{};
        };
        std::unordered_map<uint64_t, Summen> werte;
    } m_EinwirkungKnoten;
    // The sums CalcXEinw chooses from: every load case of action e, permanent ones in both, variable ones by sign.
    void EinwirkungSummen(const Einwirkung &e, bool stab, int iStab, double x, int aux1, int aux2, double pos[12],
                          double neg[12]);
    // "max" the positive sums, "min" the negative ones, any other mode the larger in magnitude.
    static void EinwirkungWaehlen(const std::string &modus, const double pos[12], const double neg[12], double out[12]);
    // CalcKnot(iKnot, lf, iErg, aux1, aux2) for every load case 1 … mLfAnz, kept while the analysis stays; null when
    // the key does not fit or the caches are off.
    const LastfallReihe *KnotenLastfaelle(int iKnot, int iErg, int aux1, int aux2);
    // The sums over all actions at a node (max, min, permanent) as CalcAuflagerEinw adds them for iEinw < 1; iEinw
    // tells only which value an exclusion group gives.
    std::array<double, 3> AuflagerSummen(int iEinw, int iKnot, int aux1, int aux2, int iErg,
                                         const std::vector<int> *excluded);
    // Those sums kept per node, aux1, aux2, component, group variant and exclusion list while the analysis (count
    // and result kind) stays and what they read of the load-case and action tables stays: the report asks every
    // support for each of its components, extremes and modes in turn.
    struct AuflagerSummenSpeicher {
        uint64_t stand = UINT64_MAX;
        int ergebnisArt = 0;
        // What the sums read of the load-case and action tables: the count, whether groups count, the load cases
        // 0 … mLfAnz as they stand and (action, group, fire load) of every action they name.
        int nLf = 0;
        bool gruppen = false;
        std::vector<::Lastfall> lastfaelle;
        std::vector<std::array<int, 3>> einwirkungen;
        struct Liste {
            bool da = false; // a list was given
            std::vector<int> ausgeschlossen;
            std::unordered_map<uint64_t, std::array<double, 3>> werte;
        };
        std::vector<Liste> listen;
    } m_AuflagerSummen;
    void AuflagerTafelLesen();
    // True while the load-case and action tables give what the kept sums read.
    bool AuflagerTafelGleich() const;
    size_t m_nLastfallPunkt = 0;
    LastfallPunkt *SucheLastfallPunkt(int iStab, double x, int aux1, int aux2);
    // The points KombSchub found last, by place in its list: asked again first.
    std::array<const LastfallPunkt *, kMaxSchubPunkte> m_SchubPunkte{};
    // The twelve sums of CalcXKomb for combination k (art 1 max, 2 min, 3 extrem, 0 the state text modus) from the
    // values the point keeps; false, with out untouched, when it does not keep every load case of k.
    bool SummiereGemerkt(const Kombination &k, const LastfallPunkt &punkt, int art, const std::string &modus,
                         double out[12]) const;
    // The sums of the state text modus of combination k for the components komp[0 … nKomp) alone, each added as
    // CalcXKomb adds it, in the same order; the other components are 0. False, with out untouched, when the point
    // does not keep every load case of k.
    bool SummiereTeile(const Kombination &k, const LastfallPunkt &punkt, const std::string &modus, const size_t *komp,
                       size_t nKomp, double out[12]) const;
    // Support stiffness of a node for span direction 1 (z) or 2 (y); 0 for any other.
    double GetFeldSteifigkeit(int iKnot, int iDir);

private:
    std::array<int, MAXFELD> m_FeldVonStab{};

    // A chain's members in member order with their ends. When no end falls along the order, the first member
    // holding x is found by halving. Made again after SetStabzug (m_StabzugStand) or a new m_iStabMax.
    struct StabzugFolge {
        uint64_t stand = 0;
        int iStabMax = -1;
        bool geordnet = false;
        std::vector<int> stab;
        std::vector<double> xa, xe;
    };
    std::array<StabzugFolge, MAXSTABZUG> m_StabzugFolge;
    uint64_t m_StabzugStand = 1;
    const StabzugFolge &FolgeVonStabzug(int iStabzug) {
        const StabzugFolge &f = m_StabzugFolge[static_cast<size_t>(iStabzug)];
        return f.stand == m_StabzugStand && f.iStabMax == m_iStabMax ? f : NeueFolgeVonStabzug(iStabzug);
    }
    const StabzugFolge &NeueFolgeVonStabzug(int iStabzug);

    ZustandsLMap m_ZustandsL;
    // The sets the map points to, in blocks that never move.
    std::vector<std::unique_ptr<ZustandsLSatz[]>> m_ZustandsLSaetze;
    size_t m_nZustandsLSaetze = 0;
    ZustandsLSatz *NeuerZustandsLSatz();
    // A flat copy of the keys of m_ZustandsL whose state text holds '0' and '1' only (every text a design makes),
    // the text as bits, one small table per combination number: the states of one combination, which a walk asks
    // for one after another, lie together, and one probe answers a look-up without visiting the map's scattered
    // nodes. AddZustandsL and SetZustandsL keep it; it is made again when the map holds another number of entries
    // than it was kept for.
    struct ZustandsLPlatz {
        uint64_t bits[2] = {0, 0};
        int k0 = 0;
        int k3 = 0;
        ZustandsLSatz *daten = nullptr; // null: a free place
    };
    struct ZustandsLTabelle {
        std::vector<ZustandsLPlatz> plaetze;
        size_t belegt = 0;
    };
    std::vector<ZustandsLTabelle> m_ZustandsLIndex;
    size_t m_nZustandsLIndex = 0; // entries of m_ZustandsL the index stands for
    void ZustandsLIndexNeu();
    void ZustandsLIndexDazu(const ZustandsLKey &key, ZustandsLSatz *daten);
    void ZustandsLIndexEin(const ZustandsLKey &key, ZustandsLSatz *daten);
    static ZustandsLPlatz *ZustandsLIndexPlatz(std::vector<ZustandsLPlatz> &tabelle, int k0, int k3,
                                               const uint64_t bits[2]);
    // The answers of the last walks over the states, in their order: the walk at the next location asks for mostly
    // the same keys in the same order and finds each as the next answer of the walk before, or of the one before
    // that (a post-run asks in turn for every state and for the kept ones), by the text exactly as it was asked,
    // without cutting it or a probe into the index. A walk begins again where the combination number falls.
    // AddZustandsL keeps one, the other look-ups another.
    struct ZustandsLFolge {
        struct Eintrag {
            uint64_t bits[2] = {0, 0};
            int k0 = 0;
            int k1 = 0;
            int k3 = 0;
            uint32_t laenge = 0;            // of the text as asked
            size_t text = 0;                // where that text lies in texte
            ZustandsLSatz *daten = nullptr; // null: the map held no entry while it held stand entries
            size_t stand = 0;
        };
        struct Gang {
            std::vector<Eintrag> eintraege;
            size_t pos = 0; // where the next look-up is expected
        };
        Gang jetzt;
        std::array<Gang, 2> vorige; // the last walk and the one before it
        // The texts as asked, each once for the look-ups that found it where expected: they share it.
        std::string texte;
        size_t zuletzt = 0; // the one of vorige that answered last
        int letzteKomb = 0;
        bool letzteOhne = false; // the last look-up found nothing and its answer is the last of jetzt
    };
    ZustandsLFolge m_ZustandsLFolgeAdd;
    ZustandsLFolge m_ZustandsLFolgeFinde;
    ZustandsLSatz *FindeZustandsL(ZustandsLFolge &folge, int iStabzug, int iKomb, int k3, std::string_view kombStr);
    // The same when the answer is not the next one of the walk that answered last.
    ZustandsLSatz *FindeZustandsLSuche(ZustandsLFolge &folge, int iStabzug, int iKomb, int k3,
                                       std::string_view kombStr);
    // Asks the memory for the entries after the answer of walk g.
    void Vorladen(const ZustandsLFolge &folge, const ZustandsLFolge::Gang &g) const;
    // The answer of the last look-up of the walk, when it found nothing: the entry made for it.
    static void ZustandsLFolgeDazu(ZustandsLFolge &folge, ZustandsLSatz *daten);
};
