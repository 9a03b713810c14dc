#pragma once
// Member results at points: the stored start state of a member is carried along the member with the field
// matrices and load vectors of the member element, and each chosen point is handed to the result callback.
#include "brix/solver/zadi_ergebnis.h"
#include "brix/solver/zadi_records.h"

// Output modes of the member walk.
constexpr int ZADI_AUSGABE_VERF_LOKAL = 0;  // u … phiz in member axes
constexpr int ZADI_AUSGABE_VERF_GLOBAL = 1; // u … phiz in global axes
constexpr int ZADI_AUSGABE_KRAFT_VERF = 2;  // N … Mz referred to the deformed member axis (second order only)
constexpr int ZADI_AUSGABE_KRAFT = 3;       // N … Mz
// Both halves from one walk, twelve values a row: u … phiz in member axes, then N … Mz as mode 2 gives them.
constexpr int ZADI_AUSGABE_VERF_KRAFT_LOKAL = 4;
// Both halves from one walk, twelve values a row: u … phiz in global axes, then N … Mz.
constexpr int ZADI_AUSGABE_VERF_KRAFT_GLOBAL = 5;

// Point modes of the member walk.
constexpr int ZADI_PUNKTE_GLEICH = 0;    // start, end, equally spaced points
constexpr int ZADI_PUNKTE_LASTEN = 1;    // … and load boundaries
constexpr int ZADI_PUNKTE_PROFILE = 2;   // … stored profiles and part ends; spaced points only in prismatic parts
constexpr int ZADI_PUNKTE_EINZELN = 3;   // only the requested x
constexpr int ZADI_PUNKTE_TEILENDEN = 4; // start, end, load boundaries, spaced points, ends of prismatic parts

// Flags of a stop of the member walk.
constexpr int ZADI_HALT_LAST = 1;    // a load starts or ends
constexpr int ZADI_HALT_TEILUNG = 2; // an equally spaced point (and the point just behind a part change)
constexpr int ZADI_HALT_GEFRAGT = 4; // the requested x
constexpr int ZADI_HALT_PROFIL = 8;  // a stored profile position or a part end
constexpr int ZADI_HALT_RAND = 32;   // member start or end

// Where the results of a walk kind stand: their chapter, the index into an element's first-result fields and the
// rows per element. An unknown kind gives chapter 0.
struct ZadiErgebnisKapitel {
    int chap = 0;
    int slot = 0;
    int zeilen = 0;
};
ZadiErgebnisKapitel zadi_ergebnis_kapitel(int kind, const ZadiRec &zadi);

// Walks the member: kind 1 linear, 2 nonlinear, 3 dynamic, 4 nonlinear first iteration; output mode 0 … 3;
// lf the load case (collective, mode) or 0 for all rows; anzahl equally spaced points; point mode 0 … 4; x the
// requested position of point mode 3. Returns the last callback result (negative when the callback stopped the
// walk), 0 when nothing was delivered. A member the solver cannot walk ends it through a fatal message (ZadiAbort),
// which zadi_erg_stab turns into its result.
int zadi_stab_punkt(int kind, int ausgabe, int lf, int anzahl, int punktmodus, double x, const StabRec &stab,
                    const ZadiErgCallback &callback);

// A profile handle of the profile library, deleted with the object when it was made here (eigen).
struct ZadiProfil {
    ZadiProfil(int h, bool eigen) : handle(h), eigen_(eigen) {}
    ZadiProfil(const ZadiProfil &) = delete;
    ZadiProfil &operator=(const ZadiProfil &) = delete;
    ~ZadiProfil();
    // Hands the handle over: it is no longer deleted here.
    int freigeben() {
        eigen_ = false;
        return handle;
    }
    int handle;

private:
    bool eigen_;
};

// Profile handle of the section at x (m from the member start), or -1 when the part has no profile. created is
// set to 1 only when a new profile was made, which the caller releases after use.
int zadi_quer_polygon(double x, const StabRec &stab, int *created);
