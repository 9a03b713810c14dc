#pragma once
// The beam model the module uses: a C1ZadiX that reads the input to turn design values by the section angle, to
// class supports as end or interior supports and to place the governing support sections.
#include "brix/model/C1ZadiX.h"

#include <array>
#include <vector>

class C1StabInput;

class C1ZadiXX : public C1ZadiX {
public:
    C1ZadiXX() = default;

    void DreheYZ(int iKnot, double &y, double &z) override;
    bool IsInnenAuflager(int iKnot, int iRichtung) override;
    // The support face plus d (EC2, DIN 1045-1) or d/2 (SIA 262) of the direction's own section: d = h − d1 or
    // h − d2 for z, b − dr or b − dl for y.
    double GetXAnschnitt(int iStabzug, int iFeld, bool links, int richtung = 1) override;
    // The bars in tension at the face of the member's support (left or right end) for the shear in direction
    // richtung: those of the hogging moment (the top ones, d2, for z; those of a positive Mz, dl, for y, whose
    // sagging moments under loads in +y are negative) where the support carries one. The governing shear section
    // lies d of these bars from the face (EN 1992-1-1, 6.2.1 (8)), and the shear design of the support zone takes
    // their d.
    bool AnschnittZugOben(int iStabzug, int iFeld, bool links, int richtung = 1);
    int NaheEinzellasten(int iStabzug, double x, int iKomb, const std::string &kombStr, int richtung,
                         NaheLast (&lasten)[kMaxNaheLasten]) override;

    // Groups the point loads by position with their factored positive z and y components.
    void SammleEinzellasten();
    // Width (cm) of the input's support at the node's x; 0 without one.
    double GetAuflagerBreite(int iKnot);

    bool m_bEinzelLast = true;
    bool m_bSchalter2 = true;
    C1StabInput *m_pInput = nullptr;
    int m_iBemessLauf = 0;
    int m_nEinzelGruppen = 0;
    std::array<double, MAXEINZEL> m_EinzelGruppeFz{};
    std::array<double, MAXEINZEL> m_EinzelGruppeX{};
    std::array<double, MAXEINZEL> m_EinzelGruppeFy{};
    std::array<double, MAXEINZEL> m_EinzelGruppeX2{};

private:
    const C1StabInput &Input(const char *ort) const;
    // The point loads near the supports of chain iStabzug at x for the direction (1: z, 2: y) as NaheEinzellasten
    // lists them, their values left at 0, and each one's half step either side (where the shear's jump is read);
    // their count.
    int NaheEinzellastenOrte(int iStabzug, double x, int richtung, std::array<NaheLast, kMaxNaheLasten> &lasten,
                             std::array<double, kMaxNaheLasten> &eps);
    // GetAuflagerBreite per node: the input and the node's x it was read for, and the width (every design point
    // asks the supports of its member).
    struct Auflagerbreite {
        const C1StabInput *in = nullptr;
        double x = 0.0;
        double breite = 0.0;
    };
    std::vector<Auflagerbreite> m_Auflagerbreite;
};
