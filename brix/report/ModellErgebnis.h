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
    double UmlagerungProzent(int iDir) const override { return m_UmlagerungProzent[iDir == 1 ? 0 : 1]; }
    std::vector<std::string> UmlagerungsHinweise() const override { return m_UmlagerungsHinweise; }

    // The post-run list of the calculation's design run.
    std::vector<NachlaufSatz> m_Nachlauf;
    // What the calculation's redistribution used (percent about y and z, negative: none) and its notes.
    double m_UmlagerungProzent[2] = {-1.0, -1.0};
    std::vector<std::string> m_UmlagerungsHinweise;

private:
    C1ZadiX *m_pModell;
    const C1Stab *m_pStab;
};
