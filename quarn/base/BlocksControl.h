#pragma once
// Shared data blocks of the environment and the run control: KESTMODUL, KESTFLAGS, SYSTGEOM, STEUERUNG,
// SUSIMODELL, LASTSTEU, SUSIAUSTAUSCH. One instance of each lives in quarn::blk for the whole module; every run
// starts from value-initialised blocks (ResetAllBlocks in Blocks.h).
// Units: lengths in m (section dimensions and support widths in cm), forces in kN, moments in kNm.
#include "quarn/base/FixedStorage.h"

#include <cstdint>

namespace quarn {

using logical4 = int32_t; // true: all bits set (-1), false: 0
constexpr logical4 kTrue = -1;

struct KESTMODUL {
    int32_t IMODUL = 0;    // 1 once MKEST_INIT was entered
    int32_t IHDOC = 0;     // document handle of the run
    int32_t IHROOT = 0;    // root element
    int32_t IHINPUT = 0;   // element "input" below the root
    int32_t HINSTANCE = 0; // module instance token (string table)
    FixedText<256> PROGID;
    FixedText<256> MODULNAME;
    FixedText<256> DATEI_DPF;     // drive, folder and file name of the position without extension
    FixedText<256> DATEI_F;       // the position's file name without folder and extension
    FixedText<256> VARDEFDATEI;   // report header file restored from the document, or blank
    FixedText<256> DOCMODULENAME; // root attribute "modulename"
    int32_t IOPENVALUE = 0;       // passed unchanged to the report library's open call
    bool operator==(const KESTMODUL &) const = default;
};

struct KESTFLAGS {
    int32_t KEINEAUSGABE = 0; // no-report flag of the quick-output mode
    int32_t KEINERTF = 0;     // 0: the call asked for the report (mode 1), else 1
    bool operator==(const KESTFLAGS &) const = default;
};

struct SYSTGEOM {
    int32_t IMELDBASIS = 0; // string-table base of the stop messages (560)
    int32_t ISCRBASIS = 0;  // string-table base of the progress texts (530)
    bool operator==(const SYSTGEOM &) const = default;
};

struct STEUERUNG {
    FixedText<256> AUSGABEZEILE;  // output line: a chapter formats a report line into it, WRILIN74 writes it
    Array2<int32_t, 4, 10> SUOUT; // output switches of the analysis
    WholeText FREETEXT;           // the position's text, whole
    int32_t NOM = 0;              // members of the analysis model
    int32_t NOJ = 0;              // nodes of the analysis model
    int32_t NOL = 0;              // load cases of the analysis, at most 64
    int32_t IPAGE = 0;
    // File units (see Defaults.h).
    int32_t IUNG1 = 0, IUNG5 = 0, IUNG7 = 0, IUNG8 = 0, IUPLAT = 0, IU4 = 0, IUNUL = 0, IULAST = 0, IULIST = 0,
            IU11 = 0, IU13 = 0, IUUND = 0, IU15 = 0;
    Array1<int16_t, 20> IPKT1; // transfer-file record of the first design point of span i
    Array1<int16_t, 20> IPKT2; // first transfer-file record behind all design-point records
    Array1<int32_t, 21> KNOTDA;
    Array1<int32_t, 20> STABDA;
    Array1<int32_t, 20> IGEL1, IGEL2;
    Array1<int32_t, 20> IAUFL_L, IAUFL_R;
    Array1<float, 21> XAUFL; // support abscissae, support 1 at 0
    Array1<float, 21> ZAUFL;
    Array1<int32_t, 20> NTSTAB;
    int32_t NFELD = 0;
    Array1<float, 21> CZ;  // kN/m, 0 free, 1.0E10 rigid
    Array1<float, 21> CMY; // kNm/rad
    float EMOD = 0.0f;
    float DXPKT = 0.0f;
    Array1<int32_t, 21> IAUFART;
    Array1<float, 20> BHALBL, BHALBR;
    Array1<int32_t, 20> IARTL, IARTR;
    Array1<int32_t, 21> IPKTAUF3, IPKTAUF4, IPKTAUF2, IPKTAUF1, IPKTAUF5, IPKTAUF6;
    int32_t IQGLEICH = 0;
    Array1<float, 21> FAKOBEN, FAKUNTEN;
    int32_t NQUERREC = 0;
    int32_t SCHUBOPTA = 0, FELDBEWEHRUNGSTAFFELN = 0, SCHUBOPTB = 0, VERAENDERLICHEHOEHE = 0,
            AUFLAGERNAHEEINZELLASTEN = 0, SCHUBOPTC = 0;
    int32_t IFUGENRAUHIGKEIT = 0;
    float SCHUBWINKEL = 0.0f; // degrees
    float FUGENBREITE = 0.0f, FUGENWINKEL = 0.0f;
    int32_t FUGENZUG = 0;
    int32_t BIEGEOPTD = 0;
    int32_t MINDESTSTUETZMOMENT = 0;
    int32_t UMLDUKTIL = 0, UMLNORMAL = 0;
    int32_t BIEGEOPTA = 0, BIEGEOPTB = 0;
    int32_t UMLEINGABE = 0;
    int32_t BIEGEOPTC = 0;
    int32_t DRUCKZONENBEGRENZUNG = 0;
    int32_t BIEGEOPTE = 0;
    int32_t PROTOPT0 = 0, PROTSYST = 0, PROTMATE = 0, PROTQUER = 0, PROTSCHNITTGR = 0, PROTLAST = 0, PROTKOMB = 0,
            PROTSTUETZMOMENTE = 0, PROTAUFLEINW = 0, PROTAUFLEXTR = 0, PROTAUFLDESIGN = 0, PROTBIEGE = 0, PROTSCHUB = 0,
            PROTFLANSCHSCHUB = 0, PROTFUGENSCHUB = 0, PROTERFAS = 0, PROTVERFORMUNG = 0, PROTRISSENACHWEIS = 0,
            PROTSPANNUNGSNACHWEIS = 0, PROTMOMENTENNULLPUNKTE = 0, PROTBRANDNACHWEIS = 0, CALCBEWEHRUNG = 0,
            PROTERMUEDUNG = 0;
    Array1<float, 30> PSI0, PSI1, PSI2; // combination factors per category row
    bool operator==(const STEUERUNG &) const = default;
};

struct SUSIMODELL {
    int32_t IEGEW = 0;
    int32_t IQUERA = 0, IQUERE = 0;
    int32_t NPAGE = 0;
    float QNEIGUNG = 0.0f;
    int32_t MKNL = 0, NKNL = 0, MAUV = 0, NAUV = 0, MNEU = 0, NNEU = 0, NSTL = 0, NEXT = 0, MMAT = 0, NMAT = 0,
            MAUF = 0, NAUF = 0, MQUE = 0, NQUE = 0, MGEL = 0, NGEL = 0;
    Array1<FixedText<2>, 100> LFKENN;
    Array1<int32_t, 20> ISTABNR;
    Array1<int32_t, 21> IKNOT;
    bool operator==(const SUSIMODELL &) const = default;
};

struct LASTSTEU {
    int32_t IUMLAG = 0;
    int32_t IMINDM = 0;
    int32_t NORMVAR = 0; // 1 DIN 1045-1, 2 DIN EN 1992-1-1, 3 SIA 262, 4 and 5 further variants
    int32_t LAND = 0;
    int32_t IPLOTINIT = 0;
    int32_t FERTIGTEIL = 0;
    bool operator==(const LASTSTEU &) const = default;
};

// Member record of the analysis, held in memory (one per span). Sub-elements at most 50, member loads at most
// 60; the start forces have a row for every load, so no load of a member loses its forces.
struct SUSISTAB {
    int16_t STAB = 0;
    Array1<int16_t, 2> KNOTEN; // support lines at the start and at the end
    Array1<int16_t, 2> GELE;   // end-spring record index at the start and at the end (0 rigid)
    int16_t MATE = 0;
    int16_t NT = 0; // output division
    int16_t NE = 0; // sub-elements
    int16_t NL = 0; // member loads
    double SIN = 0.0, COS = 0.0, L = 0.0;
    Array1<double, 7> K;       // condensed end-stiffness terms K1..K7
    Array1<int16_t, 50> IQUER; // section record index per sub-element
    Array1<float, 50> QL;      // length per sub-element, m
    // Member loads: room for what a span can carry, 60 line loads, 60 loads taken over, 30 point loads and 10
    // moments.
    Array1<int16_t, 160> LF;   // load case per member load
    Array1<int16_t, 160> LART; // kind per member load
    Array2<float, 6, 160> P;   // P1..P6 per member load
    Array2<float, 3, 160> ANF; // axial force, shear force and moment at the start with both ends held, per load
    bool operator==(const SUSISTAB &) const = default;
};

struct SUSIAUSTAUSCH {
    Array1<FixedText<128>, 10> KURZTEXT; // result lines of the design checks for the short summary
    Array1<::quarn::SUSISTAB, 20> SUSISTAB;
    logical4 LSTABMEM = 0; // the member records stay in memory
    bool operator==(const SUSIAUSTAUSCH &) const = default;
};

namespace blk {
extern ::quarn::KESTMODUL KESTMODUL;
extern ::quarn::KESTFLAGS KESTFLAGS;
extern ::quarn::SYSTGEOM SYSTGEOM;
extern ::quarn::STEUERUNG STEUERUNG;
extern ::quarn::SUSIMODELL SUSIMODELL;
extern ::quarn::LASTSTEU LASTSTEU;
extern ::quarn::SUSIAUSTAUSCH SUSIAUSTAUSCH;
} // namespace blk

} // namespace quarn
