#pragma once
// The results the report reads, taken from the beam model after its calculation.
#include "brix/report/ErgebnisQuelle.h"

class C1Stab;
class C1ZadiX;

class ModellErgebnis : public ErgebnisQuelle {
public:
    // With the calculation, spans are numbered by its span table; without, by the model's member-to-span map.
    // The post-run list is taken from the calculation.
    explicit ModellErgebnis(C1ZadiX &modell, const C1Stab *stab = nullptr);

    int AnzahlKnoten() const override;
    bool IsAuflager(int iKnot) const override;
    // The highest action number in use.
    int AnzahlEinwirkungen() const override;
    bool EinwirkungBenutzt(int k) const override;
    std::string EinwirkungBeschreibung(int k) const override;
    double CalcAuflagerEinw(int iKnot, int code, int komponente, bool max) const override;
    std::vector<ErgebnisOrt> Orte(int iStabzug) const override;
    double KnotenX(int iKnot) const override;
    double QuerschnittBreite(double x) const override;
    double AuflagerDesign(int iKnot, int zustand, int komponente) const override;
    std::vector<NachlaufSatz> Nachlauf() const override { return m_Nachlauf; }
    std::string QuerschnittName(double x) const override;

    // The post-run list of the calculation's design run.
    std::vector<NachlaufSatz> m_Nachlauf;

private:
    C1ZadiX *m_pModell;
    const C1Stab *m_pStab;
};
