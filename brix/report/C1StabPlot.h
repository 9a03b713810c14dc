#pragma once
// The drawings of the report: the beam handed to the plot engine once (supports, hinges, self-weight, input loads
// in the x-z and x-y views), the system pictures, the diagram of one state line with its curve element in the
// document, and the load-case paragraphs. The plot engine's data are global: one object at a time.
#include "plot/PlotT.h"
#include "statics/ZustandsLinie.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class C1KEST;
class C1RTFX;
class C1Stab;
class C1StabInput;
class C1ZadiX;
class ErgebnisQuelle;

class C1StabPlot {
public:
    // Throws C1Exception for a missing environment, writer or input and for Art <= 0.
    C1StabPlot(C1KEST *pKEST, C1RTFX *pRTF, C1Stab *pStab, C1StabInput *pInput, int Art, double textHoehe,
               double linienBreite);
    ~C1StabPlot();
    C1StabPlot(const C1StabPlot &) = delete;
    C1StabPlot &operator=(const C1StabPlot &) = delete;

    int PlotSystem();
    int PlotSyst(int ansicht, const std::string &titel, const std::string &stamm, double breite, double hoehe,
                 int modus, int behalten);
    // 1 when the line was used; 0 for an empty line or one whose values all lie within 0.001 of zero.
    int PlotZxRtf(int bRtf, int32_t hParent, ZustandsLinie &linie, int art, const std::string &stamm, double breite,
                  double hoehe, int modus, int behalten);
    int GetLastfallText();
    // Fills the 27 result state lines afresh from the design points and the post-run list.
    int FillKurven();
    // One result curve: its element under root/"result"/"Extremals" and, with bRtf, its diagram. 0 when the
    // kind's switch is off.
    int PlotZx(int art, int iZusatzQuerschnitt, int ansicht, const std::string &titel, const std::string &stamm,
               double breite, double hoehe, int bRtf, int modus, int behalten, int betrag);
    // Support reactions per action in use and over all actions under root/"result"/"Auflager"; 0 without a
    // document or host channel.
    int XmlAuflager();
    // True when the links of a direction (kind 8: z, 9: y) are nil along the whole beam: no diagram is drawn for them.
    bool OhneSchubbewehrung(int art) const;
    // For the diagrams of the forces and deflections (kinds 0 … 6): the name and unit of the quantity when its
    // lines lie within 0.01 of zero along the whole beam (the diagram would be an empty frame), else empty.
    std::string NullLinie(int art) const;
    // State lines of the governing combination under root/"result"/"relevant" and of every cached combination
    // under "Kombinationen", with their report output as the switches ask; 0 when the model cached none.
    int XmlKombinationen();

    // The text of a torsional load (direction 3) of the given type; empty for other types.
    static std::string TorsionsText(int typ, double q1, double q2);

    int m_nLastXZ = 0;
    int m_nLastXY = 0;
    int m_iArt = 1;
    int m_iStabzug = 1;
    double m_dTextHoehe = 4.0;
    double m_dLinienBreite = 0.7;
    C1KEST *m_pKEST = nullptr;
    C1RTFX *m_pRTF = nullptr;
    C1Stab *m_pStab = nullptr;
    C1StabInput *m_pInput = nullptr;
    int m_bGrossDruck = 0;
    // Faces of the steel line: 0 the total (the design names no faces of one direction), 1 bottom and top, 2 the
    // right and left sides.
    int m_iAsFlaechen = 0;
    // What the result curves are filled from; none before the calculation has results.
    const ErgebnisQuelle *m_pErgebnis = nullptr;
    ZustandsLinie m_ZMxMax, m_ZMxMin, m_ZMyMax, m_ZMyMin, m_ZMzMax, m_ZMzMin, m_ZQzMax, m_ZQzMin, m_ZQyMax, m_ZQyMin,
        m_ZwzMax, m_ZwzMin, m_ZwyMax, m_ZwyMin, m_ZAs, m_ZAswz, m_ZAswy, m_ZAsu, m_ZAso, m_ZMuy, m_ZMuz, m_ZMuyMax,
        m_ZMuzMax, m_ZMuyMin, m_ZMuzMin, m_ZMMy, m_ZMMz;

private:
    C1ZadiX *Modell() const;
    // root/"result", added when there is none; 0 without a document or host channel.
    int32_t ErgebnisElement() const;
    // The child of a combination under root/"result"/gruppe (found or added, its title set), replaced when a
    // child of that title exists; 0 without a document or host channel.
    int32_t KombinationsElement(const char *gruppe, const std::string &gruppenTitel, const std::string &titel) const;
    // The curves of one combination iKomb; its reinforcement only for an ultimate or accidental combination.
    void ZustandsKurven(std::array<ZustandsLinie, 19> &linien, int bRtf, int32_t hParent, int iKomb);
    // The lines of combination iKomb that its page draws, sorted along the beam, each with its curve kind.
    std::vector<std::pair<ZustandsLinie *, int>> GezeichneteLinien(std::array<ZustandsLinie, 19> &linien, int iKomb);
    // Places the picture into the report (from its file in mode 1, else by its handle) and gives the handle back.
    void Platziere(int32_t handle, const std::string &datei, double breite, double hoehe, int modus);
    // The values a diagram labelled, along the beam, for its caption.
    std::string BeschriftungsText(const std::vector<PlotTBeschriftung> &werte);
};
