#pragma once
// Load bookkeeping of one calculation: the actions of the input, the load cases their loads create and the
// combination rules of the design code built from both (EN 1990, 6.4.3 and 6.5.3).
#include "brix/base/InputCheck.h"
#include "brix/base/Sicherheitsbeiwerte.h"

#include <array>
#include <cstdio>
#include <span>
#include <string>
#include <vector>

class C1KEST;

// One action: permanent ('G'), variable span by span ('Q'), variable on all spans at once ('S'), accidental ('A').
struct Einwirkung {
    void Init(); // back to the initial values below

    char cArt = ' ';
    int Ausschlussgruppe = 0; // exclusion group 1..49; 0 = none
    int Art = 0;              // load category, row of Sicherheitsbeiwerte; 0 for 'G'
    int AnzLf = 0;
    std::array<int, 80> Lf{}; // load cases 1..AnzLf
    int use = 0;
    int KLED = 1;
    std::string desc;
    bool Brandlast = false;
    bool Tempeaturlast = false;
    bool NichtBemessen = false;
};

struct Lastfall {
    char cArt = 0;
    int bBelegt = 0;
    int Einw = 0;
    int Feld = 0;
    int KLED = 0;
    int Auflager = 0; // the support whose imposed displacement the load case carries; 0 for loads
};

// One combination rule: entries 1..Anz of (load case, ga_o, ga_u, ksi).
struct Kombination {
    void Init(); // back to the initial values below

    int Art = 0; // kind 1..6; 0 = empty or removed as a duplicate
    int KLED = 1;
    int Anz = 0;
    std::array<int, 80> Lf{};
    std::array<double, 80> ga_o{};
    std::array<double, 80> ga_u{};
    std::array<double, 80> ksi{};

    // Entry i's factor in a state text whose character there is s: '1' unfavourable, any other favourable. Both
    // factors are read and the character picks one without a branch: a text's characters follow no pattern.
    double TextFaktor(int i, char s) const {
        const size_t e = static_cast<size_t>(i);
        const double gamma[2] = {ga_u[e], ga_o[e]};
        return ksi[e] * gamma[s == '1'];
    }
};

// Alternative-group work table: row g holds its size in column 0 and its actions in columns 1..size.
using GruppenTabelle = std::array<std::array<int, 50>, 50>;

class C1Komb {
public:
    static constexpr int kEinwirkungen = 50;                           // actions 1..49
    static constexpr int kLastfaelle = 80;                             // load cases 1..79
    static constexpr int kKombinationen = brix::kMaxKombinationen + 1; // combinations 1..1499

    C1Komb();
    void Init();

    bool SetEinwirkung(int iEinw, char cArt, int Art, int KLED, const std::string &desc, int Ausschlussgruppe,
                       bool Brandlast, bool NichtBemessen, bool Tempeaturlast);
    // Load case of a load of action iEinw on span iFeld, created on first use; 0 for an action that is not set.
    int LastfallZuordnen(int iEinw, int iFeld);
    // Load case of the imposed displacement of support iAuflager in action iEinw, created on first use; 0 for an
    // action that is not set.
    int SetzungsLastfall(int iEinw, int iAuflager);
    bool SetLastKomb(int iKomb, int iEinw, double ksi, double ga_o, double ga_u);

    bool GetEinwirkung(int a, Einwirkung &out) const;
    Einwirkung *GetEinwirkungPtr(int a);
    bool GetKombination(int i, Kombination &out) const;
    Kombination *GetKombinationPtr(int i);
    char GetLfArt(int lf) const;
    int GetLfEinwirkung(int lf) const;
    int GetLfFeld(int lf) const;
    int GetLfKLED(int lf) const;
    // The support whose imposed displacement load case lf carries; 0 for a load case of loads.
    int GetLfAuflager(int lf) const;
    // First action slot 0..49 of exclusion group g.
    bool FindEinwirkung(int g, int &index) const;
    bool HatAusschlussgruppen() const { return VorhandeneAusschlussEinwirkungen > 1; }
    bool IsArtAktiv(int k) const;
    bool IsKLEDVorhanden(int k) const;
    bool IsBrandKomb(int i) const;
    bool IsNichtBemessenKomb(int i) const;
    bool IsAussergewoehnlich(int i) const;
    bool IsAVorhanden() const;
    bool IsWindLastfall(int lf) const;
    // Load-duration class of combination i under a load-case state text ('1' at n: load case n unfavourable).
    int GetKLED(int i, const std::string &state) const;
    bool IsWindKurz(int i, const std::string &state) const;
    bool IsLfInKLED(int lf, int k) const;

    int Dump(FILE *f) const;
    std::string GetKombText(int i, const std::string &state, const C1KEST *kest, const std::string &stamm,
                            bool bAusgabe) const;
    static std::string GetAlternativgruppeText(const C1KEST *kest, int g);
    static std::string GetGruppeText(const C1KEST *kest, const std::string &t);

    // Combination generation.
    int Calc(int ArtKomb1);
    void GetKsiGamma(int kind, int iEinw, int leading, double *ksi, double *ga_o, double *ga_u) const;
    bool CalcArt(int kind, int iA, int start, int *last);
    int CalcAlternativen(int start, int kind);
    int SetAlternativen(int lead, int iA);
    bool IsAusgewaehlt(int t, int lead, int q) const;

    std::vector<Einwirkung> m_Einwirkung;
    std::vector<Kombination> m_Kombination;
    Sicherheitsbeiwerte m_Sicherheitsbeiwerte;
    int ArtKomb1 = 0;
    int mKombAnz = 0;
    int mEinwAnz = 0;
    int mGEinwAnz = 0;
    int mQEinwAnz = 0;
    int mAEinwAnz = 0;
    int mLfAnz = 0;
    std::array<bool, 6> mArtAktiv{};
    std::string mKLEDModus;
    std::vector<Lastfall> m_Lastfall;
    std::array<int, 50> mGEinw{};
    std::array<int, 50> mQEinw{};
    std::array<int, 50> mAEinw{};
    int VorhandeneAusschlussEinwirkungen = 0;
    int MaxAusschlussGruppe = 0;
    GruppenTabelle mGruppe{};
    std::array<std::array<int, 80>, 7> mKLEDTabelle{};

private:
    const Einwirkung *Aktion(int iEinw) const;
    int Gruppe(int iEinw) const;
    void AlleG(int kind, int komb);
    void Hinzu(int kind, int komb, int iEinw, bool leading);
    int NeueKombination(int nr, int kind);
    void Kompaktieren();
    int FreierLastfall(int ab) const;
    int Belegen(int lf, int iEinw, int iFeld, int iAuflager);
    void DuplikateLoeschen();
    // With vorab, a combination of many entries first asks whether any action passes at all.
    template <class Test> bool KombHatAktion(int i, Test test, bool vorab = false) const;
};

// Chosen member of every non-empty row 1..rows of a group table for selection t (mixed radix, row 1 lowest);
// false, and chosen unchanged, when t is not below the product of the row sizes.
bool ZerlegeIndex(int t, int rows, int cols, const GruppenTabelle &table, int *chosen);
// First index 0..count-1 holding key, else -1.
int SucheInt(const int *values, int count, int key);
// The a-th of the 2^n patterns of unfavourable (1) / favourable (0) marks in values[1..n], from all 1 (a = 1) to
// all 0 (a = 2^n); values needs n + 1 entries.
int BinaerMuster(int n, int a, std::span<int> values);
