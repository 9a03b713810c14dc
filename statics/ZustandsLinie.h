#pragma once
// State line: the course of one quantity along a member as points (x, Z), with its extremes. A value type.
#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

class ZustandsLinie {
public:
    struct Punkt {
        double x = 0.0;
        double Z = 0.0;
    };

    ZustandsLinie();

    // Stores point i (i >= 0; 0 for a negative index), growing the capacity in steps of 10 until it holds it, and
    // widens the extremes and the x range. An overwritten point does not withdraw an extreme it held. Returns 1.
    int SetPunkt(int i, double x, double Z);
    // Overwrites the point within tol of x when replace is set and one exists, else appends.
    int AddPunkt(double x, double Z, bool replace, double tol);
    // AddPunkt(x, Z, true, tol) that gives the index of the point set, -1 when none was.
    int SetzeNahe(double x, double Z, double tol);
    // First index with |x_i - x| <= tol; -1 when none.
    int FindX(double x, double tol) const;
    double GetX(int i) const;
    double GetZ(int i) const;
    // Z at x: the end values outside the x range, linear in between (the value before a jump at a jump);
    // 0 for a line without points. Sorts the line.
    double GetZVonX(double x);
    // 1 when every point of this line lies within 0.1 % of the other line at its x; the other line gets sorted.
    int IsGleich(ZustandsLinie &other);
    int Reset();
    // Sorts by x (points with equal x keep their order) and finds the extremes again. Returns 1.
    int Sort();
    // Removes repeated points and zero points that only open or close a jump at an end; returns the new count.
    int EntferneDubletten();
    // Index of the next local maximum (kind 1) or minimum (kind 2) from i in direction dir (1 forward,
    // 2 backward); kind 4 is NextPunkt. -1 when none.
    int NextExtremum(int i, int kind, int dir, int mode);
    // Index of the next point whose Z steps by more than 3 % of the larger extreme; -1 when none.
    int NextPunkt(int i, int dir);
    // Widens extremes by point i (x, Z) as SetPunkt does: a NaN reaches none, an equal value moves them to the later
    // point.
    template <class I>
    static void WeiteExtreme(int i, double x, double Z, double &zmax, double &xzmax, I &izmax, double &zmin,
                             double &xzmin, I &izmin) {
        if (Z >= zmax) {
            zmax = Z;
            xzmax = x;
            izmax = i;
        }
        if (Z <= zmin) {
            zmin = Z;
            xzmin = x;
            izmin = i;
        }
    }
    // Orders points by x alone, so that a stable sort keeps the order of points at a jump.
    static int ComparePunkt(const Punkt &p, const Punkt &q);
    // Orders two records by their second double; p and q point to each record's first double.
    static int CompareX(const double *p, const double *q);
    int Dump(std::FILE *file, const std::string &title) const;

    int m_n = 0;     // points in use
    int m_nMax = 50; // capacity the line grows by, in steps of 10
    double Zmax = -999999.0;
    double Zmin = 999999.0;
    double xZmax = -999999.9;
    double xZmin = 999999.9;
    double m_xMax = -999999.9;
    double m_xMin = 999999.9;
    int iZmax = -1;
    int iZmin = -1;
    std::vector<double> m_X;
    std::vector<double> m_Z;

private:
    void FindExtremes();
    // SetPunkt's steps for a point i the arrays hold: its x and Z, the order, the extremes and the x range.
    void Setze(int i, double x, double Z);
    // Widens the range that holds every point's x (the search range of FindX; a NaN x leaves it).
    void ErweitereBereich(double x) {
        m_xVon = std::min(m_xVon, x);
        m_xBis = std::max(m_xBis, x);
    }
    // Whether the points are in ascending x (FindX then searches by halving).
    bool m_bAufsteigend = true;
    // Whether the extremes are those FindExtremes finds for the points as they stand.
    bool m_bExtremaAktuell = false;
    // Indices of the points by ascending (x, index), for FindX on a line out of x order; made on first need and
    // kept up to date while valid (never with a NaN x).
    mutable std::vector<int> m_Ordnung;
    mutable bool m_bOrdnungGueltig = false;
    // Builds m_Ordnung; false when a point's x is NaN.
    bool OrdneIndizes() const;
    // Keeps m_Ordnung for point i moving to x (i == m_n: a new point).
    void OrdnePunkt(int i, double x);
    // The point last set or found: FindX on an ascending line tries it first, then the one after it.
    mutable int m_iZuletzt = -1;
    // The same for a line out of x order: the place in m_Ordnung where the last search began.
    mutable size_t m_iOrdnungZuletzt = 0;
    double m_xVon = std::numeric_limits<double>::infinity();
    double m_xBis = -std::numeric_limits<double>::infinity();
    // Removes the marked points, shifting later points down; the arrays keep their capacity.
    void RemoveMarked(const std::vector<bool> &marked);
    bool InRange(long long k) const { return k >= 0 && k < m_n; }
    double XAt(long long k) const { return InRange(k) ? m_X[static_cast<size_t>(k)] : 0.0; }
    double ZAt(long long k) const { return InRange(k) ? m_Z[static_cast<size_t>(k)] : 0.0; }
};
