#pragma once
// One complete calculation of the beam: the design object for the design code, the beam model filled from the
// input, the analysis and the design locations along the beam.
#include "brix/design/DesignStep.h"
#include "brix/design/Ort.h"
#include "brix/model/C1ZadiX.h"
#include "brix/model/SchubMuster.h"
#include "platform/Format.h"
#include "statics/ZustandsLinie.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class C1Bemessung;
class C1Feld;
class C1KEST;
class C1Traeger;
class C1StabInput;
class C1ZadiXX;

class C1Stab {
public:
    // Record of the design post-run, one per location in pass 2, for the report.
    struct bemeNachlaufDef {
        double x = 0.0;
        double My = 0.0, Mz = 0.0;
        double MyU = 0.0, MzU = 0.0;
        double MuyMax = 0.0, MuzMax = 0.0, MuyMin = 0.0, MuzMin = 0.0;
        double MMy = 0.0, MMz = 0.0;
        double AsBiege = 0.0, asmin = 0.0, AsMin = 0.0, AsT = 0.0, AsGes = 0.0, AsOben = 0.0, AsUnten = 0.0;
        // One-axis design about z: the totals of the left and right faces.
        double AsLinks = 0.0, AsRechts = 0.0;
        // One-axis design: each face's area as the distribution text prints it (without the bars between the
        // faces it names), 0 where the text names no faces.
        double TextUnten = 0.0, TextOben = 0.0, TextLinks = 0.0, TextRechts = 0.0;
        std::string Text;
        // One-axis design with steel on both faces: the moment of the face that My (Mz) does not name, 0 none.
        double MyGegen = 0.0, MzGegen = 0.0;
    };

    // The environment, the model and the base design object belong to the caller.
    C1Stab(C1KEST *kest, C1ZadiXX *zadi, C1Bemessung *bemessung);
    ~C1Stab();
    C1Stab(const C1Stab &) = delete;
    C1Stab &operator=(const C1Stab &) = delete;

    // The whole calculation; failures are thrown as C1Exception. Returns 1.
    int Calc(C1StabInput *input);
    // Trace of the fire-combination forces (design types other than 1 and 21 with protBrand): 1 when it ran.
    int CalcBrand();

    // Model fill from the input.
    int FillZadiX();
    // Where the last analysis failed, in the input's words (degree of freedom, support or hinge, and a hinge beside
    // it); empty when the solver named no place.
    std::string ZadiFehlerOrt() const;
    // Rotational spring (kNm/rad) of an end support for a degree of fixity in percent: 0 below 1 % and at other
    // supports, -1 (rigid) above 99 %; direction 1 bends about y, 2 about z.
    int EinspannFeder(int iRichtung, int iStabzug, double x, int iProzent, int bModellQuerschnitt);

    // Span starts from the model's nodes: supports, and nodes that are no hinge.
    void SetFeldAnfaenge();
    // Span number and abscissa within the span of a member point; unchanged beyond the last support.
    void GetFeldNrUndX(int iStab, double x, int &iFeld, double &xFeld) const;
    // Whether a member point lies within 0.01 m of a point load.
    bool IstBeiEinzelLast(int iStab, double x) const;
    // Number of the point load within 0.01 m of member-local x of member iStab (of chain abscissa xg), 0 none.
    int EinzelLastBei(int iStab, double x) const;
    int EinzelLastBeiX(double xg) const;
    int DumpOrte(std::FILE *f) const;

    // Both continuous girders from the solver database, solved per load case; the sign of the span moments.
    void CalcTraeger();
    // One design pass over the locations of chain 1.
    int Bemessung(int unbenutzt);
    void BemessungsNachlauf(Ort &L, int iAuflagerTyp);
    // The post-run designs a location again only when the corrected My or Mz differs from the state's by more
    // than 0.1 kNm; a change of exactly 0.1 keeps the design.
    static bool MomentsChanged(double My, double Mz, double resMy, double resMz);
    // Of states with their forces z (situation 1 accidental), the indices, ascending, of those whose design can need
    // the most steel on a face: about each axis apart, or as a free polygon. For a polygon symmetric about both axes
    // (symmetrisch), of the states on the outline only those that no earlier one of them matches or exceeds in
    // both moments' magnitudes at the same N.
    static std::vector<size_t> MassgebendeZustaende(const std::vector<OrtZustand> &z,
                                                    const std::vector<char> &situation, bool polygon,
                                                    bool symmetrisch = false);
    // Whether the section the design reads at chain abscissa x is one rectangle with the bars of each axis at equal
    // distances from both faces: its resistance to (My, Mz) at one N is then symmetric about both axes.
    bool DoppeltSymmetrisch(double x) const;
    // Whether chain abscissa x lies on a cantilever of the girder of direction iDir (1 bending about y, 2 about z):
    // a free end at the beam's start or end.
    bool ImKragarm(double x, int iDir = 1) const;
    // A state's shear design in one direction as the choice of the governing state reads it: its links, the shear
    // force in that direction and the torsional moment of its force set.
    struct SchubWahl {
        double asw = 0.0, Q = 0.0, Mx = 0.0;
    };
    // Of states given in their running order, the one whose links govern a direction: of the states whose links
    // equal the largest (is_equal_rel) the one of the largest |Q|, of those the one of the largest |Mx|, of those
    // the first. The choice depends on the states alone, not on the order they were designed in, and a subset
    // that holds the chosen state and the largest links chooses it too. A state with no links, Q and Mx never
    // governs. Returns the state's index, or the number of states when none governs.
    static size_t GoverningShearState(const std::vector<SchubWahl> &states);
    // What a shear design of the post-run reads that differs between the states of one location, bit for bit: both
    // force sets of W, the fields of W's design block the design in y alone carries on (smaxl, SchubT8, Versatz),
    // the state's shear at the other place the design reads for z and y (anders, 0 for a direction not designed),
    // the shear parameter and the load level.
    using SchubSchluessel = std::array<uint64_t, 19>;
    static SchubSchluessel SchubEingaben(const OrtErgebnis &W, const double anders[2], double parameter, int stufe);
    struct SchubSchluesselHash {
        size_t operator()(const SchubSchluessel &s) const;
    };
    // Minimum support moment for direction 1 (about y) or 2 (about z); 0 when none applies.
    double MindestMoment(int iDir, const Ort &L, int iKomb, const std::string &state);
    // Whether a minimum support moment can apply at the location (switched on, a support, a loaded direction).
    bool MindestMomentMoeglich(const Ort &L) const;
    // Whether x lies at a support of the girder of direction iDir (its centre line or within its width), with no
    // hinge there.
    bool AmTraegerAuflager(int iDir, double x) const;
    // A state's moment M, or the minimum support moment MM of its combination where that is the larger.
    static double MitMindestMoment(double M, double MM) {
        return std::fabs(MM) > 0.01 && std::fabs(MM) > std::fabs(M) ? MM : M;
    }
    // Whether a combination's minimum support moments (y, z) can replace a moment of its states.
    static bool HatMindestMoment(double MMy, double MMz) { return std::fabs(MMy) > 0.01 || std::fabs(MMz) > 0.01; }
    void Umlagerung();
    // Permissible factors per support (index 1 … n + 1) of the directions taking part: the input's percentage or
    // the program's own limit, raised to the code's ductility limit of the section as designed there, and 1 where
    // statics alone gives the moment (the support of a cantilever).
    void ZulUmlagerung(std::vector<double> &dy, std::vector<double> &dz);
    // The factor of support k (1 … n + 1) of the girder of direction iDir (1 y, 2 z) that the design uses; 1 before
    // the redistribution and for a direction that takes no part.
    double UmlagerungsFaktor(int iDir, int k) const;
    // Whether the beam's continuity or a restraint gives support k (1 … n + 1) of the girder of direction iDir a
    // moment: not a free or a hinged end.
    bool Stuetzmoment(int iDir, int k) const;
    // The rotational spring (kNm/rad) at support k of the girder of direction iDir: 0 none, -1 rigid.
    double DrehfederAmAuflager(int iDir, int k) const;
    // x of a hinge inside a span beside support k of the girder of direction iDir; NaN when there is none.
    double GelenkNebenAuflager(int iDir, int k) const;
    // x/d of the section at x designed for the state's moment about the axis of direction iDir alone, and whether
    // that design needs compression steel.
    double DruckzonenHoehe(int iDir, double x, const OrtZustand &z, bool *druckbewehrung = nullptr);
    // Per direction (y, z) and support: the factor the design uses (index 0 unused).
    std::array<std::vector<double>, 2> m_UmlagerungsFaktoren;
    // The largest reduction in percent that the design uses per direction (y, z).
    std::array<double, 2> m_UmlagerungsProzent{};
    // One note per support whose reduction stays below the entered percentage, with the reason.
    std::vector<std::string> m_UmlagerungsHinweise;
    // The percentage the input entered (0 or less: the program's own limit) and, per direction (y, z) and support,
    // why the permissible factor lies above the entered one (empty: it does not).
    int m_UmlagerungEingabe = 0;
    std::array<std::vector<std::string>, 2> m_UmlagerungsGruende;
    // The notes and the largest reduction used per direction, from the factors f (y, z) the design uses.
    void UmlagerungsHinweise(const std::vector<double> (&f)[2]);
    double UmlagerungsMoment(int iDir, const Ort &L, int iKomb, const std::string &state);
    // The redistributed moment of each load case at one location and direction, kept while many states of that
    // location are summed.
    struct UmlagerungsLastfaelle {
        double x = std::numeric_limits<double>::quiet_NaN();
        int iDir = 0;
        const C1Feld *F = nullptr;
        int feld = 0;
        double g = 0.0, h = 0.0, xl = 0.0;
        int iStab = 0; // the member point of the place, where the analysis gives its moments
        double xs = 0.0;
        // A search that asks many places once each: the analysis' point store is not filled.
        bool suche = false;
        std::vector<double> mm;     // by load case, NaN until computed
        std::vector<double> ma, me; // by load case, its moments at the span's ends once mm holds its moment
        // The combination and state text asked last and, once asked again, its entries (load case, ξ·γ of its side):
        // kept from point to point while the combinations stay.
        int kombNr = 0;
        const Kombination *komb = nullptr;
        std::array<char, 80> kombText{};
        size_t kombLaenge = 0;
        std::vector<std::pair<int, double>> faktoren;
        size_t mmBis = 0; // room mm needs for the entries
        // The entries for the span and end factors the combination was asked at last: load case, ξ·γ and, for a
        // load case without load on the span, the pieces of its line.
        struct Glied {
            size_t lf = 0;
            double fak = 0.0;
            bool linie = false;
            double P = 0.0, D = 0.0;
        };
        std::vector<Glied> glieder;
        const C1Feld *gliederFeld = nullptr;
        double gliederG = 0.0, gliederH = 0.0;
        double gliederSA = 0.0, gliederSB = 0.0; // the state's moments at the span's ends
    };
    double UmlagerungsMoment(int iDir, const Ort &L, int iKomb, const std::string &state,
                             UmlagerungsLastfaelle &speicher);
    // Placement text of the longitudinal reinforcement (cm, cm²): b′ = B − dl − dr and h′ = D − d1 − d2, the
    // lengths along the faces between the corner bars; form code f. A one-axis design places the faces of the
    // directions the beam is bent in (achsen: 1 about y with Asu and Aso, 2 about z with Asl and Asr, 3 both) and
    // fills rec.AsUnten, rec.AsOben, rec.AsLinks and rec.AsRechts with what each face holds.
    void Verlegetext(double bs, double hs, int f, double AsT, double AsB, double Asu, double Aso, bemeNachlaufDef &rec,
                     double Asl = 0.0, double Asr = 0.0, int achsen = 1) const;

    C1Bemessung *GetBemessung() const { return m_pBemessung; }
    C1ZadiXX *GetZadi() const { return m_pZadi; }

    // Characteristic points in ascending x: (index, kind) with kind 1 support, 2 hinge, 3 support with hinge.
    std::multimap<double, std::pair<int, int>> m_Punkte;
    C1Bemessung *m_pBemessung = nullptr;
    C1StabInput *m_pInput = nullptr;
    C1KEST *m_pKEST = nullptr;
    C1ZadiXX *m_pZadi = nullptr;
    double m_TL = 0.0;
    std::array<double, 41> m_xKnotExt{};
    int m_nKNotExt = 0;
    std::string m_strArbeitsPfad;
    std::vector<bemeNachlaufDef> m_arrNachlauf;
    // The post-run's states at the point; kept so that its memory serves every point.
    std::vector<C1ZadiX::Lastzustand> m_Zustaende;
    // The work lists of the post-run's Pareto walks over the factor patterns.
    schubmuster::Arbeit m_SchubMuster;
    // What the post-run reads of one of its shear designs: the design block's shear values and, of each force set
    // the block names (shear in z, in y, torsion), where it came from and the forces that vary from state to state.
    struct SchubEntwurf {
        struct Satz {
            int quelle = -2; // 0 the basic set, 1 the accidental set, -1 the location's own block's, -2 none
            double Qz = 0.0, Qy = 0.0, Mx = 0.0;
        };
        double aswz = 0.0, aswy = 0.0, AsT = 0.0, SchubAusnutzung = 0.0, SchubT13 = 0.0;
        double Druckstrebenwinkel = 0.0, DruckstrebenwinkelFlach = 0.0;
        double smaxl = 0.0, SchubT8 = 0.0, Versatz = 0.0;
        double VersatzZ = 0.0, VersatzY = 0.0, HebelarmZ = 0.0, HebelarmY = 0.0;
        double SchubT0Z = 0.0, SchubT0Y = 0.0, VRdmaxZ = 0.0, VRdmaxY = 0.0, SchubT14Z = 0.0, SchubT14Y = 0.0;
        int iMeldSchub = 0;
        std::string sMeldSchub;
        Satz schubZ, schubY, torsion;
    };
    // The post-run's shear designs of one location, kept so that their texts keep their memory; the inputs of
    // each, and a table of them by hash (number + 1, 0 free).
    std::vector<SchubEntwurf> m_SchubEntwuerfe;
    std::vector<SchubSchluessel> m_SchubSchluessel;
    std::vector<uint32_t> m_SchubPlaetze;
    // The number of the first design of each state under torsion.
    std::vector<size_t> m_ErsteBewehrung;
    // The design of each ultimate and accidental state of the walk, in its order, and what the choice of the
    // governing state in one direction reads of them.
    std::vector<size_t> m_SchubNummern;
    std::vector<SchubWahl> m_SchubWahl;
    // The five forces of each state of the post-run's walk where its list holds only the states to design.
    std::vector<schubmuster::Kraefte> m_SchubKraefte;
    // Per state of the post-run's list its shear at the other section in z and y, once asked (flag 1).
    std::vector<std::array<double, 2>> m_SchubAndersVon;
    std::vector<char> m_SchubAndersGefragt;
    // What the governing state's links need of each location walked: the location's design block before the walk,
    // whether it carries torsion, its strut angle and the shear parameter before it. Kept where they are put: a
    // design block is kilobytes, and a long beam has hundreds of locations.
    struct SchubOrt {
        double x = 0.0;
        int iStab = 0;
        double xs = 0.0;
        int t = 0;
        OrtErgebnis W0;
        bool torsion = false;
        double theta = 0.0, parameter = 0.0;
    };
    std::deque<SchubOrt> m_SchubOrte;
    // Whether the report reads no state's lines but the governing state's.
    bool NurMassgebendeLinie() const;
    // The governing state's links, its torsion steel and their points at every location the walk left out.
    void MassgebendeSchubLinie();
    std::unique_ptr<C1Traeger> m_pTraegerY;
    std::unique_ptr<C1Traeger> m_pTraegerZ;
    ZustandsLinie m_dMByl, m_dMByr, m_dMBzl, m_dMBzr;
    // Per girder (y, z) and span, by load case: whether the load case loads the span itself (its moment there is
    // then no straight line between its end moments) and the analysis' moments at the span's start and end, the
    // moments the force tables print; built on first use by UmlagerungsMoment, the girders' rebuild empties them.
    struct FeldLastfall {
        char mitLast = 1;
        double mbA = 0.0;
        double mbE = 0.0;
    };
    std::array<std::vector<std::vector<FeldLastfall>>, 2> m_FeldLastfaelle;
    FeldLastfall FeldLastfallVon(int iDir, int feld, int lf);
    // The member point at the start (ende false) or the end of span feld of the girder of direction iDir, seen from
    // inside the span.
    bool FeldRand(int iDir, int feld, bool ende, int &iStab, double &xs);
    // Per girder (y, z) and span (from 1), by load case: 1 where a load of the load case lies on the span or on a
    // node inside it, or a spring inside the span takes part in every load case; made by CalcTraeger.
    std::array<std::vector<std::vector<char>>, 2> m_FeldBelastet;
    // Per girder (y, z), by load case: 1 where a node load of it lies inside a span; made by CalcTraeger.
    std::array<std::vector<char>, 2> m_KnotenlastImFeld;
    // Per girder (y, z), by support from 0: the rotational spring of its node (0 none, -1 rigid); made by CalcTraeger.
    std::array<std::vector<double>, 2> m_AuflagerDrehfedern;
    // The load cases' redistributed moments at the place asked last, per girder (y, z), for asks without a store of
    // their own; emptied by CalcTraeger and Umlagerung.
    std::array<UmlagerungsLastfaelle, 2> m_UmlagerungsOrt;
    // Per girder (y, z), by load case: 1 where the load case bends about the girder's axis (a load on a span or a
    // moment at a span's end); made on first ask after Umlagerung.
    std::array<std::vector<char>, 2> m_TraegerLastfaelle;
    const std::vector<char> &TraegerLastfaelle(int iDir);
    // Per girder (y, z): the spans' starts and ends, and whether they follow one another (FeldBei halves them);
    // built on first use, emptied by CalcTraeger.
    struct FeldGrenzen {
        bool gebaut = false, geordnet = false;
        std::vector<double> anf, end;
        size_t zuletzt = 0; // the span found last, from 0
    };
    std::array<FeldGrenzen, 2> m_FeldGrenzen;
    // The span of the girder (1 y, else z) that holds x, as C1Traeger::FeldVon answers.
    int FeldBei(int iDir, double x);
    // Whether the redistribution about direction iDir lowers support moments at L: a support of its span has a
    // factor below 1 and a state of L is in tension on the support face.
    bool UmlagertHier(int iDir, const Ort &L);
    // Whether unrestricted redistribution about direction iDir lifts the span moments at L: a support of its span has
    // a factor below 1 and a state of L is in tension on the span face.
    bool HebtFeld(int iDir, const Ort &L);
    // Per girder (y, z) and span, for the minimum support moment: the full length, the support flags and each load
    // case's fixed-end moments at the start and the end of the clear span; built on first use, the girders'
    // rebuild empties them.
    struct MindestFeld {
        bool gebaut = false;
        int fA = 0, fE = 0;
        double Lg = 0.0;
        std::vector<double> MA, MB;
    };
    std::array<std::vector<MindestFeld>, 2> m_MindestFelder;
    bool m_bUmgelagert = false;
    bool m_bFeldPositivY = true;
    bool m_bFeldPositivZ = false;
    bool m_bNur1achsig = false;
    int m_iDurchlauf = 0;
    // Design passes the last Calc ran: 2, or 1 when nothing was redistributed.
    int m_nDurchlaeufe = 0;
    // Seconds of the last Calc: analysis, locations, pass 1 with the girders, redistribution, pass 2.
    std::array<double, 5> m_Zeiten{};

private:
    void PlatziereOrte();
    // The post-run of a location; at a point load or torque also of its copy just right of the load, whose shear
    // and torsion design it takes where that needs more (the shear and the torsional moment jump at the load).
    void NachlaufBeiderSeiten(Ort &L, int iAuflagerTyp);
    // The design block of a location takes the shear and torsion design of the other side of its load where that
    // needs more.
    static void BeideSeitenVereinen(OrtBewehrung &b, const OrtBewehrung &r);
    // While the copy right of a load is designed: its post-run adds nothing to the state lines.
    bool m_bRechtsDerLast = false;
    // The design routine of the design type on one result part at erg.x; 0 for other types. umfeld: what the
    // caller asked for this state's shear design already.
    int DesignRoutine(OrtErgebnis &erg, int iAuflagerTyp, int iKomb, const std::string &state,
                      const DesignStep::SchubUmfeld *umfeld = nullptr);
    // Designs the location again with the corrected moments of its state (My0, Mz0 before the correction); the
    // steel of the location's other states stays. Where a minimum support moment can apply, the states of the
    // location take the ones of their own combinations, even when the state itself did not change.
    void ErneuteBemessung(Ort &L, int iAuflagerTyp, double My0, double Mz0);
    // The faces neu (Asu, Aso, Asl, Asr; all for the free polygon) designed again for every state of the location
    // with its own redistributed moments and the minimum support moments of its own combination; each face takes
    // the larger steel, the state that raises it governs. With no face neu, the states that take a minimum moment.
    // Takes (nimm) the states of each redistributed combination that can govern its redistributed moments at L,
    // each with the raise of its moments (My, MUy, Mz, MUz, signed) that a thinned front asks for (else 0).
    using UmlagerungsNimm = std::function<bool(int, const std::string &, const schubmuster::Vektor4 &)>;
    void UmlagerungsMuster(const Ort &L, int iStab, double xs, bool polygon, UmlagerungsLastfaelle &umlY,
                           UmlagerungsLastfaelle &umlZ, const std::function<bool(int)> &bemessen,
                           const UmlagerungsNimm &nimm);
    // The states of each redistributed combination on the Pareto fronts of the load cases' moments wert (My, MUy,
    // Mz, MUz per unit factor), taken by nimm. A front thinned on a raster holds each state it drops within the
    // raster below a state it keeps: those are taken with their moments raised by it, towards the front's signs.
    void UmlagerungsFronten(const std::array<schubmuster::Vektor4, C1Komb::kLastfaelle> &wert, bool polygon,
                            const std::function<const Kombination *(int)> &umgelagert, const UmlagerungsNimm &nimm);
    // feld: the faces take the redistributed states of every combination too (unrestricted redistribution lifts
    // the span moments at L), even where no face is neu.
    void UmgelagerteZustaende(Ort &L, int iAuflagerTyp, const bool neu[4], bool polygon, bool feld = false);
    // The states of combination iKomb that differ from state only in load cases without load on the girder of
    // direction iDir (they bend about the other axis alone): each has the redistributed moment about iDir of state.
    // Returns state and, where they differ from it, the two of them with the largest and the smallest moment about
    // the other axis as the design takes it, at member point iStab/xs of L.
    std::vector<std::string> AndereAnordnungen(const Ort &L, int iStab, double xs, int iDir, int iKomb,
                                               const std::string &state);
    // Design points at the span maxima of the combinations that give the extreme support moments, with the
    // support moments redistributed: the span moment those combinations need is designed where it peaks.
    void UmlagerungsOrte();
    // The combinations and state texts of the extreme support moments about direction iDir at the start and the end
    // of span s of its girder (combination 0 where a point cannot be mapped).
    std::vector<std::pair<int, std::string>> StuetzKombinationen(int iDir, int s);

public:
    // The place of the largest moment(x) > 0.01 between xa and xe for a moment with one peak (50 steps, then golden
    // sections to 1e-5); NaN when no moment exceeds 0.01. With merken, a place asked again takes its value again.
    static double FeldMaximum(double xa, double xe, const std::function<double(double)> &moment, bool merken = true);

private:
    // Design about each axis apart: the span face designed for a redistributed span moment M of combination iKomb
    // when it needs more steel than the face has; returns the moment the face is designed for.
    double FeldseiteBemessen(Ort &L, int iAuflagerTyp, double M, int iKomb, const std::string &state);
    // Biaxial design: the whole state of combination iKomb, its moments redistributed, designed at the location;
    // when it needs more steel, the location takes its steel and it becomes the location's state.
    void ZustandBemessen(Ort &L, int iAuflagerTyp, int iKomb, const std::string &state);
    // A report text: the translation when it keeps the template's conversions, filled by the checked formatter.
    std::string Text(const std::string &vorlage, std::initializer_list<plat::FormatArg> werte) const;
    bool NimmtTeil(int iDir) const;
    // Span i of the girder of direction iDir as the minimum support moment reads it.
    const MindestFeld &MindestFeldVon(int iDir, int i);
    // Span (1-based) whose supports enclose a chain abscissa; 0 when none.
    int FeldVonX(double x) const;

    // The design object made for the design code; the caller's base object is never freed here.
    std::unique_ptr<C1Bemessung> m_pEigeneBemessung;
};
