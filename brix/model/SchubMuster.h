#pragma once
// The factor patterns of a location's combinations that can govern its shear and torsion design.
//
// The design of a state in one direction reads three of its forces: the shear at the point, the shear at the other
// section of the support zone and the torsional moment. The links, the longitudinal torsion steel, the strut's
// utilisation and the steepest strut angle never fall when the magnitude of any of the three grows, but the design
// is not quasi-convex in them (the chosen strut angle and the shear at the other section bend its level sets), so
// the vertices of the patterns' hull need not hold the largest design. Every pattern is matched or exceeded in all
// three magnitudes by a pattern of the Pareto front of its sign quadrant: those fronts hold a state of every largest
// design.
#include "brix/model/C1ZadiX.h"

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace schubmuster {

// A force vector of a load case or a pattern sum: shear at the point, shear at the other section, torsion.
using Vektor = std::array<double, 3>;
// A set of up to 128 generators or load cases, a bit each.
using Bits = std::array<uint64_t, 2>;

// The patterns whose forces basis + (sum of the generators taken) lie in the sign quadrant s (+1/−1 per component,
// 0: the component is not compared) and are not matched or exceeded in magnitude by another such pattern; each as
// the set of the generators taken (g: the change of the three forces when a load case turns unfavourable; at most
// 128). A pattern counts as inside the quadrant up to tol per component (rounding of the forces). Generators that
// add in every compared component are always taken, those that take away in every one never. A front of more than
// grenze points is thinned on a raster of a thousandth of the patterns' span or more, so that each point dropped has
// one kept within a raster step below it.
void ParetoMuster(const std::vector<Vektor> &g, const Vektor &basis, const Vektor &s, const Vektor &tol,
                  std::vector<Bits> &muster, size_t grenze);

// A family member's own load cases for FamilienMuster: their changes g (unfavourable less favourable) with the load
// case of each, its part of the base (the favourable sums) and the load cases that move none of the forces.
struct FamilienGlied {
    std::vector<Vektor> g;
    std::vector<size_t> lf;
    Vektor basis{};
    std::array<uint64_t, 2> ohne{};
};

// A shared load case of a compound's walk (VerbundMuster): its change x (unfavourable less favourable) in the
// combinations it does not lead and, where it leads (fuehrt: its place among the leading ones, else -1), its change y
// there. A place may hold several load cases (an action split over spans): its combination takes each with y.
struct LeitGenerator {
    Vektor x{}, y{};
    size_t lf = 0;
    int fuehrt = -1;
};

// A part of a compound (VerbundMuster): the own load cases of its combinations, as a family member's, and with which
// of the compound's shared leading load cases they come: each of them, each or none, or none (they lead with one of
// their own).
struct VerbundTeil {
    FamilienGlied glied;
    enum class Fuehrung { Alle, AlleOderKeiner, Keiner } fuehrung = Fuehrung::Alle;
    // The anchors hold every state of the part's combinations in the quadrant: it is not walked.
    bool gehalten = false;
};

// A pattern of a compound: its part, the place of its shared leading load case (-1: none), the load cases taken.
struct VerbundPunkt {
    size_t teil;
    int platz;
    Bits bits;
};

// An alternative group of a compound whose parts each take one load case of every group (WahlMuster), each favourable
// with no part of the forces: per choice its load case, its change x when unfavourable with the factor of the actions
// that do not lead, and where it may lead (fuehrt: its place among the group's leading choices, else -1) its change y
// there.
struct WahlGruppe {
    std::vector<size_t> lf;
    std::vector<Vektor> x, y;
    std::vector<int> fuehrt;
};

// A pattern of WahlMuster: the load case that leads its combination (leitet: p < the shared places, the shared
// place p; from there on the groups' leading choices, group by group) and its load cases taken unfavourable.
struct WahlPunkt {
    int leitet;
    Bits bits;
};

// The steps that thin a walk's front in the sign quadrant s: the generators that both add and take away there (the
// others are taken from the start or never), of g the first 128.
size_t GemischteSchritte(const std::vector<Vektor> &g, const Vektor &s);
// The same for the shared load cases of a compound's walk: a leading one that can add with either factor, another
// that both adds and takes away.
size_t GemischteSchritte(const std::vector<LeitGenerator> &kern, const Vektor &s);

// Four forces of a load case or a pattern sum (the elastic and the redistributed moment about each axis).
using Vektor4 = std::array<double, 4>;

// The same as ParetoMuster over four components: the patterns inside the sign orthant s (0: the component is not
// compared) that no other such pattern matches or exceeds in every magnitude. A front past grenze points is thinned
// on a raster: mehr then gets, per component, how far below a kept pattern a dropped one may lie.
void ParetoMuster4(const std::vector<Vektor4> &g, const Vektor4 &basis, const Vektor4 &s, const Vektor4 &tol,
                   std::vector<Bits> &muster, size_t grenze, Vektor4 *mehr = nullptr);

// A pattern's sum under the signs of a quadrant and the generators it takes.
struct Punkt {
    Vektor v;
    Bits bits;
};

using Punkte = std::vector<Punkt>;

// A step of the staircase the thinning sweeps keep: a point's second and third component.
struct Stufe {
    double a, b;
};

// The work lists of the walks, their memory kept from one call to the next.
struct Arbeit {
    // Per combination of the location its kind where it is ultimate or accidental, else 0.
    std::vector<int> tragendeArt;
    // Per direction and combination of the location its base (the favourable sums) and the range of its changes in
    // gegenAenderungen, made when the anchors' staircases first ask for them; da false where not yet made.
    struct GegenGlieder {
        bool da = false;
        Vektor basis{};
        size_t von = 0, bis = 0;
    };
    std::array<std::vector<GegenGlieder>, 2> gegenGlieder;
    std::array<std::vector<Vektor>, 2> gegenAenderungen;
    std::vector<Vektor> gs, rest, g;
    std::vector<size_t> gemischt, lfVon;
    Punkte front, neu, bleibt;
    std::vector<char> zweite;
    std::vector<std::pair<Vektor, size_t>> sortiert, eins, zwei;
    std::vector<Stufe> treppe;
    std::vector<size_t> oben;
    std::vector<Bits> muster, kandidaten, da;
    // Per combination number its distinct load cases with the sums of their entries' factor differences
    // (unfavourable less favourable), favourable and unfavourable factors; made when first asked in a design pass,
    // emptied when the next pass begins (the combinations stay while a pass runs).
    struct Glieder {
        std::vector<size_t> lf;
        std::vector<double> d, u, o;
        std::vector<uint32_t> term; // per load case its place in terme
    };
    std::vector<Glieder> glieder;
    // Made with glieder: every distinct term of the combinations (a load case with its favourable and unfavourable
    // factor), which many combinations share; and per term its part of each sum of Summen at the location, in
    // Summen's order (lo, hi, rand, plus, minus, five forces each).
    struct Term {
        size_t lf;
        double fg, fu;
    };
    std::vector<Term> terme;
    std::vector<std::array<double, 25>> termSummen;
    // Made with glieder (valid while glieder is): each load case of an ultimate combination once, with the first
    // combination that holds it with a factor other than 0, which of its factors that is (0: unfavourable, 1:
    // favourable) and its value; and per load case the largest magnitude of a factor it takes in any of them.
    struct Erster {
        size_t lf;
        int k, c;
        double f;
    };
    std::vector<Erster> erste;
    std::vector<double> faktor;
    bool ersteDa = false;
    // Per combination number at the location: the least and largest sum of each force over its states, the sums of
    // its terms' larger magnitudes and of their positive and negative parts (made in one pass over its entries).
    struct Summen {
        std::array<double, 5> lo, hi, rand, plus, minus; // Qz, Qy, Mx, and Qz, Qy at the other section
    };
    std::vector<Summen> summen;
    // Combinations of one kind whose load cases outside the alternative groups, with their factors, are the same
    // (a family: the choices of the groups' actions and of the leading one set them apart). Made with glieder:
    // per combination number its family (-1: one of its own), per family its members ascending.
    std::vector<int> familieVon;
    std::vector<std::vector<int>> familien;
    // Per combination number the front patterns its family gave at the location (load cases unfavourable).
    std::vector<std::vector<Bits>> familienMuster;
    Punkte mitgliederPunkte; // every member's front together
    std::vector<Vektor> eigene, eigenRest;
    std::vector<size_t> eigenGemischt;
    std::vector<double> eigenSumme;
    std::vector<char> eigenZweite;
    // A family walk's anchors sorted for its questions, and per prefix the largest second and third components.
    std::vector<Vektor> ankerTafel;
    std::vector<std::array<double, 2>> ankerMax;
    // Compounds (VerbundMuster) for the walk with slack, made like the families: the ultimate and accidental
    // combinations of one kind with the same load cases outside the alternative groups and the same favourable
    // factors, whose factor differences there agree but for the leading action's load cases. Per combination number
    // its compound (-1: none), per compound its shared load cases with their favourable factors and factor
    // differences where they do not lead, the leading places (each the load cases a combination takes with other
    // differences, as a split action's one per span: per place its first in lf, per load case its place or -1 and its
    // difference where it leads), and its parts: the load cases in groups with their factors, how they come with the
    // leading places, and per leading place (0: none, p + 1: place p) the combination (0: none).
    struct Verbund {
        std::vector<size_t> lf, fuehrtPlatz;
        std::vector<double> u, d, fuehrtD;
        std::vector<int> platzVon;
        std::vector<double> dFuehrt;
        struct Teil {
            std::vector<size_t> lf;
            std::vector<double> u, d;
            VerbundTeil::Fuehrung fuehrung = VerbundTeil::Fuehrung::Alle;
            std::vector<int> komb;
        };
        std::vector<Teil> teile;
        // Where every part takes one load case of each alternative group, the parts without a leading one of their
        // own are every choice of every group and come with every shared leading load case, and those that lead with
        // one of their own are every leading choice of each group with every choice of the others: per group its
        // choices (load case, factor difference, the difference where it leads or NaN), and per
        // leader (as WahlPunkt::leitet) and choice of each group (that of a group the leader belongs to: -1) the
        // combination. Every choice is taken favourable with the factor 0. Empty groups: the parts are walked as
        // parts.
        struct Wahl {
            std::vector<size_t> lf;
            std::vector<double> d, dFuehrt;
        };
        std::vector<Wahl> wahlen;
        std::map<std::vector<int>, int> wahlKomb;
    };
    std::vector<int> verbundVon;
    std::vector<Verbund> verbuende;
    std::vector<std::vector<Bits>> verbundMuster; // per combination number the patterns its compound gave
    // Per compound of member verbundStab: the locations it still sits out (its combinations walk as families or
    // alone) and how many of its walks failed in a row. A compound that passes its bound at one location mostly does
    // at the next ones of a support zone too, after most of its work: it sits out 1, 3, then 7 locations.
    int verbundStab = -1;
    std::vector<unsigned char> verbundPause, verbundFehlschlaege;
    // The states (combination, load cases unfavourable) the last location of member saatStab walked with the slack
    // listed, and those of the location at hand. The next location holds its walks' points against them from its
    // start, with their forces there, and lists those no kept state matches.
    int saatStab = -1;
    std::vector<std::pair<int, Bits>> saat, saatNeu;
    std::array<std::array<double, 5>, C1Komb::kLastfaelle> saatWert{}; // each load case's forces there
    Punkte schichtA0, schichtA1, schichtB;        // a compound walk's points by layer
    std::vector<Vektor> frueher;                  // the magnitudes of the states a compound's earlier quadrants gave
    Punkte gegenAnker;                            // a compound walk's anchors as it thins
    std::vector<Stufe> treppeB, treppeA0;
    // Between a compound walk's steps, its front's A0 and B points (front holds A1's).
    Punkte frontA0, frontB;
    // Within the steps of a leading place of several load cases: the layers' points that left one of them (A1, A0)
    // or took one with its leading factor (B), and the points that hold them.
    Punkte blockA1, blockA0, blockB, blockGegen, blockLeer;
    Punkte bleibtB, bleibtA0;
    std::vector<std::pair<Vektor, uint64_t>> gegen;
    std::vector<std::pair<uint64_t, uint64_t>> gegenGepackt;
    std::vector<uint64_t> gegenKurz, gegenPuffer;
    std::vector<std::pair<double, size_t>> folge;
    // Whether the last walk of SchubMusterErgaenzen that listed the states to design used the slack (kept states
    // with raised forces), and then each listed state's own forces, lowered by the doubt of their sums (never above
    // the exact ones).
    bool grob = false;
    std::vector<std::array<double, 5>> genau;
    // Set once a walk needed the slack: the later walks start with it.
    bool grobWeiter = false;
    // 0: the slack, 1: a quarter of it, 2 and more: none.
    int schlupfStufe = 0;
    // Whether the last walk of SchubMusterErgaenzen was exact and its fronts passed their bound: its states then
    // carry the raise of that thinning.
    bool ueberGrenze = false;
    // The points the exact walks' fronts of the location have passed through, summed over their steps.
    size_t frontPunkte = 0;
    // The last location of a member walked with the full slack from its start: each load case's five forces there
    // and, per combination number, the patterns its walks gave. A later location whose states' forces differ from
    // those there by little takes the patterns over instead of walking (the difference raises its designs).
    struct Vorlage {
        bool gueltig = false;
        int iStab = 0;
        bool z = false, y = false;
        std::array<std::array<double, 5>, C1Komb::kLastfaelle> wert{};
        std::vector<std::vector<Bits>> kandidaten;
    };
    Vorlage vorlage;
    // Frees the walks' scratch lists that a large front left above bytes: kept from call to call, each list would
    // hold the largest front it ever met, and together they would hold far more than any one walk needs.
    void Entlasten(size_t bytes);
};

// The five forces a state's shear design reads: shear in z and y at the point, torsion, shear in z and y at the
// other section of the support zone.
using Kraefte = std::array<double, 5>;

// The states a walk keeps because no earlier kept state of their kind matches or exceeds them in every force's
// magnitude, of either sign (the shear design reads magnitudes; a force of 0 is matched by any): the design of such
// an earlier state is at least as large in everything the walk keeps, and reaches it first. Kept per kind and the
// forces that are 0, by falling sum of magnitudes.
class Gehaltene {
public:
    // Whether a kept state of kind art matches or exceeds every force that lies within lo … hi (per force): lo and
    // hi bound the forces of a state not yet worked out exactly (equal for exact forces). A force whose bounds have
    // two signs, or that is not finite, is matched by none.
    bool Uebertroffen(int art, const Kraefte &lo, const Kraefte &hi) const;
    // What the kept states of kind art say of every state whose forces lie within lo … hi: a kept one matches or
    // exceeds them all (Uebertroffen), none matches or exceeds any of them (Keiner), or it depends on where within
    // the bounds the state lies (Unklar; also where a force's bounds have two signs or are not finite).
    enum class Befund { Keiner, Uebertroffen, Unklar };
    Befund Pruefe(int art, const Kraefte &lo, const Kraefte &hi) const;
    // Keeps a state of kind art with the forces f (one with a force that is not finite matches nothing).
    void Dazu(int art, const Kraefte &f);
    // From now on a kept state also matches a state whose magnitudes exceed its own by up to schlupf per force: the
    // walk then designs the kept states with their magnitudes raised by at least schlupf.
    void Schlupf(const Kraefte &schlupf) { m_schlupf = schlupf; }

private:
    // Whether a kept state of kind art that is not 0 where zeichen is 1 (0: the force is 0, matched by any) matches
    // or exceeds the magnitudes betrag (of the sum summe) in every force.
    bool Trifft(int art, const std::array<int, 5> &zeichen, const Kraefte &betrag, double summe) const;
    // The kept states of a kind and pattern of zeros lie in cells: per force kZellen of the range its kept states
    // reach (cells of the width breite, 0: one cell), so that a query looks only at the cells that can hold a match.
    // The cell of the magnitudes betrag.
    static constexpr int kZellen = 8;
    static size_t Zelle(const Kraefte &betrag, const Kraefte &breite);
    // The kept states of one cell, by falling sum of magnitudes: per force its magnitudes (spalte[0 … 4]) and the
    // sums (spalte[5]), side by side; per force the largest and smallest magnitude the cell has held.
    struct Eimer {
        std::array<std::vector<double>, 6> spalte;
        Kraefte hoechst{}, tiefst{};
    };
    struct Fach {
        int art;
        std::array<int, 5> zeichen;
        // The cells that hold states, and per cell of the range that does its place among them.
        std::vector<Eimer> eimer;
        std::unordered_map<size_t, int> platz;
        // The cells' widths; the number of kept states, and the number at which the cells are made anew for the
        // range the kept states then reach.
        Kraefte breite{};
        size_t anzahl = 0, neuOrdnen = 256;
        // The kept states that matched the last queries, per force their magnitudes side by side (−1 where none is
        // set yet: it matches nothing), and the place of the next.
        static constexpr size_t kZuletzt = 4;
        static_assert(kZuletzt % 2 == 0, "the matches are tried two at a time");
        mutable std::array<std::array<double, kZuletzt>, 5> zuletzt = [] {
            std::array<std::array<double, kZuletzt>, 5> z;
            for (auto &spalteZ : z)
                spalteZ.fill(-1.0);
            return z;
        }();
        mutable size_t naechster = 0;
    };
    // Makes the cells of b anew for the range of its kept states and of the magnitudes betrag.
    static void NeuOrdnen(Fach &b, const Kraefte &betrag);
    std::vector<Fach> m_faecher;
    Kraefte m_schlupf{};
    // The magnitudes of a query less the slack, kept above 0 so that a force of one sign stays one.
    void OhneSchlupf(const std::array<int, 5> &zeichen, Kraefte &betrag) const;
};

// The states kept as Gehaltene keeps them, per direction of the design: the design in z reads a state's shear in z
// at the point and at the other section and its torsion, the design in y the same in y, and what a location keeps
// of its designs is per direction or the larger of the two directions'. A state is kept unless in each direction
// designed (z, y) an earlier kept state matches or exceeds the three forces that direction reads; it is then kept in
// the directions where none does.
class GehalteneJeRichtung {
public:
    explicit GehalteneJeRichtung(bool z = true, bool y = true) : m_aktiv{z, y} {}
    // Whether every state within lo … hi is matched or exceeded in each direction designed.
    bool Uebertroffen(int art, const Kraefte &lo, const Kraefte &hi) const;
    // Gehaltene::Pruefe per direction (Uebertroffen for a direction not designed).
    std::array<Gehaltene::Befund, 2> Pruefe(int art, const Kraefte &lo, const Kraefte &hi) const;
    // Per direction whether a kept state matches or exceeds the forces f there (true for a direction not designed).
    std::array<bool, 2> UebertroffenJe(int art, const Kraefte &f) const;
    // Keeps a state of kind art with the forces f in the directions offen names.
    void Dazu(int art, const Kraefte &f, const std::array<bool, 2> &offen);
    void Schlupf(const Kraefte &schlupf);
    // The forces the design in direction r (0: z, 1: y) reads, the others 0.
    static Kraefte Teil(const Kraefte &f, size_t r) {
        Kraefte p{};
        p[r] = f[r];
        p[2] = f[2];
        p[3 + r] = f[3 + r];
        return p;
    }

private:
    std::array<bool, 2> m_aktiv;
    std::array<Gehaltene, 2> m_je;
};

// Makes a's tables of the combinations (glieder and terme) where they are not made for m's combinations.
void KombinationsTafeln(const C1ZadiX &m, Arbeit &a);
// The load cases and factor sums of combination k (1 … the number of combinations) from a's table.
const Arbeit::Glieder &KombinationsGlieder(const C1ZadiX &m, int k, Arbeit &a);

// The same with the work lists given.
// raster: where not 0, each step of the walk thins the front on that raster, so that every pattern of the exact
// front has one given that falls short of it by less than raster per component and step. anker: points (signed by
// the quadrant, s · forces) that stand for every pattern they match or exceed in each compared component: a pattern
// an anchor holds is not given. A front past grenze points is thinned on a coarser raster: mehr then gets, per
// component, what the walk's thinnings took beyond raster per step (summed), by which a given pattern may fall short
// of one not given besides; 0 where no front passed grenze.
void ParetoMuster(const std::vector<Vektor> &g, const Vektor &basis, const Vektor &s, const Vektor &tol,
                  std::vector<Bits> &muster, size_t grenze, Arbeit &a, const Vektor &raster = {},
                  const std::vector<Vektor> *anker = nullptr, Vektor *mehr = nullptr);

// The patterns of every member of a family on the Pareto front of quadrant s, as ParetoMuster gives them for one
// combination, but over all members at once: the load cases they share (kern, with their load cases kernLf and base
// kernBasis) are walked once over the members' own fronts. A state of a member that is not on it is matched or
// exceeded in all three magnitudes by one that is (of equal ones the lowest member's stays). Each pattern as its
// member (place in glieder) and its load cases taken unfavourable (bits lf < 80). Load cases 80 and above are not
// allowed. False, with no patterns, when a front passes grenze points: the caller then walks each member alone.
// raster as for ParetoMuster, per thinning of a front. anker as for ParetoMuster: a point leaves once an anchor holds
// every state it can still reach in the quadrant (in a quadrant of opposite shears each shear's reach also bounded by
// what the sum of the two can reach). After the call a.front holds the given patterns' points (signed by the
// quadrant) in muster's order.
bool FamilienMuster(const std::vector<Vektor> &kern, const std::vector<size_t> &kernLf, const Vektor &kernBasis,
                    const std::vector<FamilienGlied> &glieder, const Vektor &s, const Vektor &tol, size_t grenze,
                    std::vector<std::pair<size_t, Bits>> &muster, Arbeit &a, const Vektor &raster = {},
                    const std::vector<Vektor> *anker = nullptr);

// Sorts k upwards, a byte at a time from the lowest (each pass keeps the order of the last), passing over the bytes
// every key shares; puffer is the second list. Far faster than comparing for the thousands of keys of a front. Where
// the keys come ascending in their lowest geordnet bytes already, those bytes take no pass; else keys equal in the
// higher bytes keep their order (fewer than 256 keys are sorted whole).
void Ordnen(std::vector<uint64_t> &k, std::vector<uint64_t> &puffer, size_t geordnet = 0);

// Keeps of v only the vectors no other matches or exceeds in every component (of equal ones one), in falling order.
void NurMaximale(std::vector<Vektor> &v, Arbeit &a);

// What the anchors hold in a quadrant (tol: how far below 0 a component of a state in it may lie; zu: what an anchor
// holds beyond its own magnitudes, per component), asked of the hull of a combination's states in planes where an
// anchor's hold is a staircase. Where the two shears take opposite signs (s[0]·s[1] < 0) their magnitudes sum to
// D = s[0]·x[0] + s[1]·x[1], each at most D and the other's tolerance: an anchor a holds every state of the quadrant
// with D ≤ min(a[0] − tol[1], a[1] − tol[0]) and, where the torsion is compared (s[2] ≠ 0), s[2]·x[2] ≤ a[2]: one
// staircase in (D, torsion). Where one shear alone is compared (the other's sign 0), D is its magnitude. Where both
// are compared with equal signs and the torsion too, the anchors are first thinned to a chain whose shears rise as
// the torsion falls (by torsion falling, one kept where both its shears reach the last kept one's): the one of least
// torsion that reaches a state's holds both its shears wherever one does, so a staircase per shear in (its
// magnitude, torsion) holds the state where both do. With equal signs and no torsion compared: one staircase in the
// two shears.
class SchubTreppe {
public:
    // anker stays while the staircase is asked.
    SchubTreppe(const std::vector<Vektor> &anker, const Vektor &s, const Vektor &tol, const Vektor &zu = {});
    // Whether any shear is compared (else it holds nothing).
    bool Gueltig() const { return m_gueltig; }
    // Whether an anchor holds every state basis + a sum of some of g that lies in the quadrant: in each plane the
    // upper right edge of their hull lies under the staircase.
    bool Haelt(const Vektor &basis, std::span<const Vektor> g) const;
    // Whether one anchor holds every state of the quadrant whose magnitudes are at most kasten's.
    bool HaeltKasten(const Vektor &kasten) const;

private:
    // A plane: its two coordinates as linear forms of the forces (the second 0 where it has none), and per anchor
    // its step (the largest of each coordinate it holds).
    struct Ebene {
        Vektor d{}, t{};
        bool mitT = false;
        // The largest of each coordinate of any step: a hull that reaches past either is not held (asked before the
        // steps are made).
        double dMax = -std::numeric_limits<double>::infinity(), tMax = -std::numeric_limits<double>::infinity();
        // The steps, D falling and the second rising: no step holds another. Made when first needed.
        std::vector<std::array<double, 2>> stufen;
    };
    const std::vector<Vektor> &m_anker;
    Vektor m_s{}, m_tol{}, m_zu{};
    bool m_mitT = false, m_gueltig = false, m_gegen = false, m_kette = false;
    mutable std::array<Ebene, 2> m_ebenen;
    size_t m_nEbenen = 0;
    mutable bool m_gemacht = false;
    mutable std::vector<std::array<double, 2>> m_zuege; // the edge's moves of the hull last asked
    mutable std::vector<Vektor> m_kettenAnker;
    void Machen() const;
    // An anchor (raised by zu) if it holds any state of the quadrant.
    bool Nimmt(const Vektor &an, Vektor &a) const;
    // An anchor's step in plane e.
    std::array<double, 2> Stufe(size_t e, const Vektor &a) const;
    bool EbeneHaelt(const Ebene &e, const Vektor &basis, std::span<const Vektor> g) const;
};

// The patterns on the Pareto front of quadrant s of every combination of a compound: combinations of one kind that
// share load cases (kern, with the base kernBasis: the favourable sums) with the same factors but for at most one
// place each, the leading one (its generators' change y there, with their place fuehrt among the leading ones; x where
// it does not lead; a place holds one load case or several, as a split action), and that fall into parts by their own
// load cases (teile, as FamilienMuster's members). A part's combinations come with every leading place, with every one
// and with none, or with none. The shared load cases are walked once over all parts' fronts, a place's one after
// another, in layers by the leading place taken. A state of a combination
// that is not given is matched or exceeded in all three magnitudes by a given state of one (within raster per
// component and step of the walk). Each pattern as its part, the place of its shared leading load case (-1: none)
// and its load cases taken unfavourable (bits lf < 80); load cases 80 and above are not allowed. False, with no
// patterns, when a front passes grenze points: the caller then walks each combination otherwise. anker as for
// ParetoMuster, held as the layers are thinned (so within raster per step too). After the call a.front holds the
// given patterns' points (signed by the quadrant) in muster's order.
bool VerbundMuster(const std::vector<LeitGenerator> &kern, const Vektor &kernBasis,
                   const std::vector<VerbundTeil> &teile, const Vektor &s, const Vektor &tol, size_t grenze,
                   std::vector<VerbundPunkt> &muster, Arbeit &a, const Vektor &raster = {},
                   const std::vector<Vektor> *anker = nullptr);

// The same for a compound whose parts each take one load case of every alternative group (gruppen, walked as one
// step each: a group's load cases favourable, one of them unfavourable, or one of them leading), without walking its
// parts one by one: the walk's fronts hold the patterns of every choice at once. The shared load cases as for
// VerbundMuster. A combination's state that is not given is matched or exceeded in all three magnitudes by a given
// state of one (within raster per component and step). Each pattern as the load case that leads its combination and
// its load cases taken unfavourable (bits lf < 80; a group's choice taken favourable is not among them). False, with
// no patterns, when a front passes grenze points or there are more than 255 leading load cases. After the call
// a.front holds the given patterns' points (signed by the quadrant) in muster's order.
bool WahlMuster(const std::vector<LeitGenerator> &kern, const Vektor &kernBasis, const std::vector<WahlGruppe> &gruppen,
                const Vektor &s, const Vektor &tol, size_t grenze, std::vector<WahlPunkt> &muster, Arbeit &a,
                const Vektor &raster = {}, const std::vector<Vektor> *anker = nullptr);

} // namespace schubmuster

// Adds to liste (the states of member point iStab/xs, in the running order of the sub-combinations) the states of
// every ultimate and accidental combination that lie on the Pareto front of a sign quadrant of the forces the shear
// design in z (z set) or y (y set) reads, and the state auch (combination, state text), where the list lacks them;
// the list keeps its running order. anders gives a state's shear at the other section in z and y (0 where there is
// none). Returns the number of states added. With kraefte the list is made anew of the fronts' states and auch
// alone, in the running order, only those that in a direction designed no earlier one of them of the same kind
// matches or exceeds in the three forces that direction reads (GehalteneJeRichtung): the states a walk that designs
// only those designs; kraefte gets each one's five forces. Where a location keeps more than plat::ShearExactUpTo() of
// them (or its fronts grow large), it is walked again with a slack (arbeit.grob): kraefte and the list's forces are
// then raised, arbeit.genau holds each state's own forces; arbeit.schlupfStufe asks for a quarter of the slack (1) or
// none (2).
size_t SchubMusterErgaenzen(C1ZadiX &m, int iStab, double xs, bool z, bool y,
                            const std::function<void(int iKomb, const std::string &state, double anders[2])> &anders,
                            const std::pair<int, std::string> &auch, std::vector<C1ZadiX::Lastzustand> &liste,
                            schubmuster::Arbeit &arbeit, std::vector<schubmuster::Kraefte> *kraefte = nullptr);
