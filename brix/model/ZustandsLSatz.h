#pragma once
// The 19 state lines of one state as the model keeps them while the design fills them.
//
// A design location writes one point into each line, at the location's x: every line but the links and the
// torsion steel (11 … 13) gets each point, so these 16 lines have the same abscissae point for point. One line
// (N, line 0) keeps the abscissae and finds the place of a new point; the other 15 keep their values point by point
// in one row per point, and the extremes each line has seen. Each line reads exactly as if it had been filled on
// its own. A change that would give the 16 lines different abscissae keeps all 19 lines apart from then on.
// The links and the torsion steel (11 … 13) mostly take their points together, at the designed locations: line 11
// keeps their abscissae and lines 12 and 13 ride along in the same way, until a point for some of them alone keeps
// the three apart.
#include "statics/ZustandsLinie.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// 0 N, 1 My, 2 Mz, 3 Mx, 4 Qz, 5 Qy, 6 u, 7 wy, 8 wz (mm), 9 Asu, 10 Aso, 11 aswz, 12 aswy, 13 AsT, 14 … 18
// utilisations.
struct ZustandsLData {
    std::array<ZustandsLinie, 19> linie;
};

class ZustandsLSatz {
public:
    static constexpr size_t kLinien = 19;

    ZustandsLSatz() = default;
    // The lines as given, kept apart.
    explicit ZustandsLSatz(const ZustandsLData &d);

    // One location's point of every line: AddPunkt(x, werte[i], true, 0.001) on each line i, on lines 11 … 13
    // only where mit[i] is set (the others take every point).
    void AddOrt(double x, const double werte[kLinien], const bool mit[kLinien]);
    // One location's point of lines 11 … 13: AddPunkt(x, z[k], true, 0.001) on line 11 + k, one search for all three.
    void AddSchub(double x, const double z[3]);
    // ZustandsLinie::AddPunkt and SetPunkt on line j.
    void AddPunkt(size_t j, double x, double Z, bool replace, double tol);
    void SetPunkt(size_t j, int i, double x, double Z);

    // Asks the memory for what the next AddOrt (schub: the next points of lines 11 … 13) reads: the set itself, or
    // (once it is near) its points.
    void VorladenSatz(bool schub) const;
    void VorladenPunkte(bool schub) const;

    // Line j as a line of its own.
    ZustandsLinie Linie(size_t j) const;
    ZustandsLData Daten() const;
    // Points of line j and point i of it (ZustandsLinie::m_n, GetX, GetZ).
    int Punkte(size_t j) const;
    double GetX(size_t j, int i) const;
    double GetZ(size_t j, int i) const;

private:
    // The 15 lines besides N that share its abscissae, as columns of a row: 1 … 10 and 14 … 18.
    static constexpr size_t kSpalten = 15;
    // The extremes of a column are kept in 16 places, four side by side (the last place is none).
    static constexpr size_t kPlaetze = 16;
    // The column of line j, kSpalten for N and for lines 11 … 13.
    static size_t Spalte(size_t j);
    // Widens the extremes of column c by point i (x, Z) as ZustandsLinie::SetPunkt does.
    void Extreme(size_t c, int i, double x, double Z);
    // The same for every column at once, by a row of kPlaetze values.
    void ExtremeZeile(int i, double x, const double *zeile);
    // Keeps all 19 lines apart from now on.
    void Trenne();

    // Set once the lines are kept apart; then nothing else below holds.
    std::unique_ptr<ZustandsLData> m_pGetrennt;
    // Line N with the shared abscissae.
    ZustandsLinie m_N;
    // The kSpalten values of each point of m_N as a row of kPlaetze, its last place 0.
    std::vector<double> m_Werte;
    // Extremes of each column as ZustandsLinie keeps them: the largest and smallest value ever set, with the x and
    // the index of the last point that reached it.
    template <class T> static constexpr std::array<T, kPlaetze> Alle(T v) {
        std::array<T, kPlaetze> a{};
        a.fill(v);
        return a;
    }
    // (the values of a new ZustandsLinie)
    std::array<double, kPlaetze> m_Zmax = Alle(-999999.0);
    std::array<double, kPlaetze> m_Zmin = Alle(999999.0);
    std::array<double, kPlaetze> m_xZmax = Alle(-999999.9);
    std::array<double, kPlaetze> m_xZmin = Alle(999999.9);
    std::array<int64_t, kPlaetze> m_iZmax = Alle(int64_t{-1});
    std::array<int64_t, kPlaetze> m_iZmin = Alle(int64_t{-1});
    // The largest and smallest value a line has seen, with the x and the index of the last point that reached it.
    struct Extrem {
        double Zmax = -999999.0, Zmin = 999999.0, xZmax = -999999.9, xZmin = 999999.9;
        int iZmax = -1, iZmin = -1;
        void Mit(int i, double x, double Z);
    };
    // Line 11, with the abscissae of lines 12 and 13 while the three go together.
    ZustandsLinie m_Schub;
    // Lines 12 and 13 then: two values per point of m_Schub, and their extremes.
    std::vector<double> m_SchubWerte;
    std::array<Extrem, 2> m_SchubExtrem;
    // Set once lines 11 … 13 are kept apart; then m_Schub and the two above hold nothing.
    std::unique_ptr<std::array<ZustandsLinie, 3>> m_pSchubGetrennt;
    // Line l with the values of column c of werte (breite values per point) and the extremes e.
    static ZustandsLinie MitSpalte(ZustandsLinie l, const std::vector<double> &werte, size_t breite, size_t c,
                                   const Extrem &e);
    // Line 11 + k as a line of its own, and the keeping apart.
    ZustandsLinie SchubLinie(size_t k) const;
    ZustandsLinie &SchubGetrennt(size_t k);

public:
    ZustandsLSatz(const ZustandsLSatz &o);
    ZustandsLSatz &operator=(const ZustandsLSatz &o);
    ZustandsLSatz(ZustandsLSatz &&) noexcept = default;
    ZustandsLSatz &operator=(ZustandsLSatz &&) noexcept = default;
};
