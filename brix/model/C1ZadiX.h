#pragma once
// The beam model: nodes, members and chains of consecutive members with a running abscissa, the concrete and the
// sections of each chain, the loads placed on the chains and the combination generator. Everything is written
// into the frame solver through C1Zadi. One large object of fixed arrays: always create it on the heap.
//
// Units: abscissae and coordinates m; section dimensions cm; E, G N/mm²; loads kN, kN/m.
#include "brix/model/C1Komb.h"
#include "brix/model/C1Zadi.h"
#include "statics/C1Quer.h"

#include <array>
#include <cstdio>
#include <string>
#include <unordered_map>

class C1Bemessung;

class C1ZadiX : public C1Zadi {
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
    virtual double GetXAnschnitt(int iStabzug, int iFeld, bool links);
    virtual double CalcZulF(int iStabzug, double x, int iDir, double nFeld, double nKrag, bool bDurchlauf);
    virtual double CalcFeldL(int iStabzug, double x, int iDir);
    virtual double CalcSkTraeger(int iStabzug, double x, int iDir);
    virtual int CalcFeldTyp(int iStabzug, double x, int iDir);
    virtual double GetLastfallTeiler(int kind, int iLastfall);
    // Creep factor of the deformations of load case lf in a combination: 1 for the concrete design types.
    double FaktorKdef(int lf, const Kombination &komb);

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
    bool IsXImAuflagerbereich(int iStabzug, double x, double &xl, double &xr);
    int GetQuerStabzug(int iStabzug, double x, C1Quer &q1, C1Quer &q2, C1Quer &q3, int &i1, int &i2, int &i3);
    int GetQuerStabzugX(int iStabzug, double x, C1Quer &q1, C1Quer &q2, int &i1, int &i2);
    C1Quer &GetQuer(C1Quer &out, int iStabzug, double x, int iQuerNr);
    double GetDStabzug(int iStabzug, double x, int iQuerNr);

    const Knot &GetKnotRec(int i) const { return m_Knot.at(static_cast<size_t>(i)); }
    const Stab &GetStabRec(int i) const { return m_Stab.at(static_cast<size_t>(i)); }
    const Stabzug &GetStabzugRec(int i) const { return m_Stabzug.at(static_cast<size_t>(i)); }
    const EinzelLast &GetEinzelRec(int i) const { return m_Einzel.at(static_cast<size_t>(i)); }
    const EGStrecke &GetEGRec(int i) const { return m_EG.at(static_cast<size_t>(i)); }

    // Working fields of the point results.
    std::array<int, 4> m_iErgArbeit{};
    // Switches of the partial-section forces.
    std::array<unsigned char, 9> m_bTeilSchnitgr = {0, 0, 1, 0, 1, 0, 1, 1, 1};
    // Governing utilisation of the design.
    int m_iKombMaxAusn = 0;
    std::string m_KombStrMaxAusn;
    double m_dSchubParameter = 0.0;
    C1Bemessung *m_pBeme1 = nullptr;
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
    // Support stiffness of a node for span direction 1 (z) or 2 (y); 0 for any other.
    double GetFeldSteifigkeit(int iKnot, int iDir);

private:
    std::array<int, MAXFELD> m_FeldVonStab{};
};
