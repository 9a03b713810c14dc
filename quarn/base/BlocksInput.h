#pragma once
// Shared data blocks of the input: QUERMATE (materials, section pieces, transfer-file name, design-point order),
// EINGABE (supports, spans and loads as read), NACHWEISE (design-check options, given reinforcement, openings) and
// EXPOBRAND (exposure classes, fire and fatigue). Strengths and moduli in MN/m², strains in per mille.
#include "quarn/base/FixedStorage.h"

#include <cstdint>

namespace quarn {

// Jump record of a section piece: four one-character marks, then six values.
struct QSPRUNGSATZ {
    Array1<FixedText<1>, 4> KENN;
    Array1<float, 6> WERT;
    bool operator==(const QSPRUNGSATZ &) const = default;
};

struct QUERMATE {
    WholeText BETONNAME; // the materials' names, whole
    FixedText<1> BETONKAT;
    float FCK = 0.0f, FCTM = 0.0f, TAU = 0.0f, EPSILON_C1U = 0.0f, ECM = 0.0f;
    float GAMMA_CG = 0.0f, GAMMA_CA = 0.0f, GAMMA_CGU = 0.0f, GAMMA_CAU = 0.0f;
    // γc of concrete cast in place (fundamental, accidental): a precast part's own factors replace GAMMA_CG and
    // GAMMA_CA, while its joint's topping keeps these.
    float GAMMA_CG_ORTBETON = 0.0f, GAMMA_CA_ORTBETON = 0.0f;
    float ALPHA_T = 0.0f;
    float GAMMA = 0.0f; // kN/m³
    float RHO = 0.0f;   // kg/m³
    WholeText STAHLNAME;
    float FYK = 0.0f, FTK = 0.0f, ES = 0.0f, EPSILON_YD = 0.0f, EPSILON_SZUL = 0.0f;
    int16_t DUK = 0;
    float GAMMA_SG = 0.0f, GAMMA_SA = 0.0f;
    WholeText STAHLNAME_S;
    float FYK_S = 0.0f, FTK_S = 0.0f, ES_S = 0.0f, EPSILON_YD_S = 0.0f, EPSILON_SZUL_S = 0.0f;
    int16_t DUK_S = 0;
    float GAMMA_SG_S = 0.0f, GAMMA_SA_S = 0.0f;
    // The section pieces: up to 50 the sections make (constant, varying, jumps), then two beside each of the 21
    // supports for the faces of a monolithic one.
    static constexpr int kSectionPieces = 50;
    static constexpr int kPieces = kSectionPieces + 2 * 21;
    Array1<float, kPieces> QXA, QXE;
    Array1<int32_t, kPieces> QTART; // 1 constant, 2 varying, 3 jump, 4 support-face jump
    Array1<int32_t, kPieces> QREC1, QREC2;
    int32_t NQTEIL = 0;
    int32_t IVOUTE = 0;
    int32_t NQTEIL2 = 0;
    Array1<float, kPieces> QH1, QH2;   // cm
    Array1<float, kPieces> QHZ1, QHZ2; // cm
    Array1<QSPRUNGSATZ, kPieces> QSPRUNG;
    FixedText<256> UEBERGABEDATEI; // name of the transfer file
    Array2<int32_t, 20, 50> IPERM; // own index of the point at place n of span i in ascending abscissa
    bool operator==(const QUERMATE &) const = default;
};

struct AUFLAGERSATZ {
    int32_t ART = 0;
    float BREITE = 0.0f; // cm
    int32_t CZART = 0;   // 0 free, 1 rigid, 2 spring
    float CZ = 0.0f;
    int32_t CMYART = 0;
    float CMY = 0.0f;
    float OIY = 0.0f, UIY = 0.0f, OH = 0.0f, UH = 0.0f;
    int16_t OGRAD = 0, UGRAD = 0;
    float OEMOD = 0.0f, UEMOD = 0.0f;
    bool operator==(const AUFLAGERSATZ &) const = default;
};

struct FELDSATZ {
    float L = 0.0f;  // span length, m
    float XA = 0.0f; // abscissa of the span start, m
    bool operator==(const FELDSATZ &) const = default;
};

struct LASTSATZ {
    int16_t FELD = 0;
    int16_t ART = 0; // load kind 1..7
    int16_t TORS = 0;
    Array2<float, 2, 3> Q; // (1, k) permanent part, (2, k) variable part
    float LA = 0.0f, LL = 0.0f;
    float A = 0.0f, B = 0.0f, C = 0.0f;
    Array1<FixedText<8>, 6> LUMARKE;
    int16_t EINWG = 0, EINWQ = 0;
    WholeText TEXT; // the load's text, whole
    bool operator==(const LASTSATZ &) const = default;
};

struct EINGABE {
    int32_t NLAST = 0;
    int32_t NQUER = 0;
    int32_t NAUFL = 0;
    int32_t NLASTEIN = 0;
    float VERSION = 0.0f;
    Array1<AUFLAGERSATZ, 21> AUFL;
    Array1<FELDSATZ, 20> FELD;
    Array1<LASTSATZ, 210> LAST;
    bool operator==(const EINGABE &) const = default;
};

struct BEWESATZ {
    float L = 0.0f;             // m
    float D1 = 0.0f, D2 = 0.0f; // cm
    float AS1 = 0.0f, AS2 = 0.0f;
    int32_t INDEXTHETA = 0;
    float THETA = 0.0f;
    int32_t BEREICHE = 0;
    bool operator==(const BEWESATZ &) const = default;
};

struct LOCHSATZ {
    int32_t ART = 0;
    float AUFLAGER = 0.0f;
    float XA = 0.0f, Z = 0.0f, B = 0.0f, H = 0.0f, D1O = 0.0f, D2U = 0.0f;
    float AS1OMIN = 0.0f, AS2OMIN = 0.0f, AS1UMIN = 0.0f, AS2UMIN = 0.0f;
    int32_t IMODUS = 0;
    bool operator==(const LOCHSATZ &) const = default;
};

struct NACHWEISE {
    float GAMMA_G_UNGUENSTIG = 0.0f, GAMMA_G_GUENSTIG = 0.0f, GAMMA_Q_UNGUENSTIG = 0.0f, GAMMA_Q_GUENSTIG = 0.0f;
    float GAMMA_P_UNGUENSTIG = 0.0f, GAMMA_P_GUENSTIG = 0.0f;
    float GAMMA_A = 0.0f;
    float GAMMA_G_SUP = 0.0f, GAMMA_G_INF = 0.0f;
    int32_t ZUSTANDI = 0, ZUSTANDII = 0;
    float PHI = 0.0f, EPS = 0.0f;
    int32_t LASTKOMB = 0;
    int32_t RISSLAST = 0, ZWANG = 0;
    int32_t RISSKLASSE = 0;
    float FCTEFF = 0.0f;
    float WK = 0.0f; // mm
    int32_t STABDURCHMESSERGESCHAETZT = 0, STABBUENDEL = 0;
    int32_t KCSTEG = 0, KCOBERGURT = 0, KCUNTERGURT = 0;
    int32_t STEGHYDRATATION = 0, OBERGURTHYDRATATION = 0, UNTERGURTHYDRATATION = 0;
    int32_t DRUCKSPANNUNG = 0, ZUGSPANNUNG = 0;
    int32_t KOMBINATIONSART = 0;
    float FAKTORDRUCKSELTEN = 0.0f, FAKTORDRUCKQUASI = 0.0f, FAKTORZUG = 0.0f;
    float FAKTORZUG2 = 0.0f;
    int32_t PLOTSYST = 0, PLOTQUER = 0, PLOTMY = 0, PLOTQZ = 0, PLOTWZ = 0, PLOTBIEGE = 0, PLOTSCHUB = 0,
            PLOTFLANSCHSCHUB = 0, PLOTMX = 0;
    Array1<BEWESATZ, 20> BEWE;
    Array1<LOCHSATZ, 50> LOCH;
    float FMAXZUSTANDI = 0.0f, FMAXZUSTANDII = 0.0f; // largest deflection of all spans, states I and II, mm
    int32_t FMAXFELDI = 0, FMAXFELDII = 0;           // their spans, 0 before the check
    bool operator==(const NACHWEISE &) const = default;
};

struct EXPOBRAND {
    int32_t X0 = 0, XD = 0, XC = 0, XS = 0, XF = 0, XA = 0, XM = 0, W = 0;
    WholeText X0TEXT, XDTEXT, XCTEXT, XSTEXT, XFTEXT, XATEXT, XMTEXT, WTEXT; // whole, as the report prints them
    Array1<int32_t, 5> KLASSE;
    Array1<WholeText, 5> KLASSETEXT;
    int32_t BRANDKLASSE = 0;
    int32_t BRANDSEITEN = 0;
    int32_t INDEXPUTZ = 0;
    float DPUTZ = 0.0f;
    WholeText PUTZNAME;
    int32_t NEINWERM = 0;
    Array1<int32_t, 20> EINWERM;
    float DGS = 0.0f;
    int32_t T0 = 0;
    bool operator==(const EXPOBRAND &) const = default;
};

namespace blk {
extern ::quarn::QUERMATE QUERMATE;
extern ::quarn::EINGABE EINGABE;
extern ::quarn::NACHWEISE NACHWEISE;
extern ::quarn::EXPOBRAND EXPOBRAND;
} // namespace blk

} // namespace quarn
