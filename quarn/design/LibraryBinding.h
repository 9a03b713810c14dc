#pragma once
// Binding of the design checks to the concrete-design library libpetroxg.so: bending, shear, the section polygon,
// the parts of a section and the design concrete strength. One table holds the library's functions (tests put
// recording fakes there); the routines convert the design code's 4-byte reals to the library's doubles and back and
// pass the records unchanged. The table of the library's functions is Petroxg() of DesignLibrary.h.
#include "platform/petroxg/petroxg.h"
#include "quarn/base/DesignLibrary.h"
#include "quarn/base/TransferFile.h"

#include <array>

namespace quarn {

// The records of the library calls, with the names the design checks use.
using BiegeCalcDaten = PXG_BiegeIn;
using BiegeCalcErgebnis = PXG_BiegeOut;
using SchubCalcDaten = PXG_SchubIn;
using SchubCalcErgebnis = PXG_SchubOut;
using MasqueDaten = PXG_MasqueIn;
using MasqueErgebnis = PXG_MasqueOut;

static_assert(sizeof(BiegeCalcDaten) == 108 && sizeof(BiegeCalcErgebnis) == 44);
static_assert(sizeof(SchubCalcDaten) == 240 && sizeof(SchubCalcErgebnis) == 116);
static_assert(sizeof(MasqueDaten) == 296 && sizeof(MasqueErgebnis) == 76);

// Bending with axial force in the law of the position's concrete class (the record's plateau and exponent where
// it gives them, its ultimate strain up to the class's). The result is the library's status, which the record
// holds as well.
int BEMEMBEMX(const BiegeCalcDaten &in, BiegeCalcErgebnis &out);
// Shear and torsion.
int BEMEQBEMX(const SchubCalcDaten &in, SchubCalcErgebnis &out);
// Biaxial bending of the section polygon, in the law of the position's class like BEMEMBEMX; the opening chords
// pass n = 10, m = 0.
int BEMEMASQUE(int n, int m, const MasqueDaten &in, MasqueErgebnis &out);
// Parts of a section of kind 1..5 from its first eight dimensions (cm): 1 web area, 2 bottom-flange area, 3
// top-flange area, 4 and 5 the web's two dimensions, 6 top-flange, 7 bottom-flange thickness.
int QUER_FLAECHEN(int kind, const std::array<float, 8> &dims, std::array<float, 7> &results);
// Design concrete strength (MN/m²) of the code from fck and gamma_c; switch 0 takes the position's concrete kind
// (lightweight concrete its alpha_lcc), 1 lightweight concrete.
int BEME_FCD(int code, float fck, float gammaC, int sw, float &fcd);
// Factor eta1 of lightweight concrete (DIN 1045-1, 9.1.6): 1.0 for normal concrete (flag 0); a negative density
// is taken as 1000 kg/m³, in the caller's variable too.
float BEME_ETA1(int flag, float &rho);

// The bending record of a design point's section: code, moment (no axial force), strengths, the bending steel of
// the materials, the record's kind, dimensions and covers, nParam 20. eps_cu only where the caller passes it.
BiegeCalcDaten BendingRecord(const DesignPointRecord &rec, int code, float med, float fcd, float fyd, float xdMax,
                             float epsCu = 0.0f);

// A bending status as the design checks read it: above 3 counts as 1.
inline int BendingStatus(int status) {
    return status > 3 ? 1 : status;
}

} // namespace quarn
