#pragma once
// Loads taken over from other positions: the document chapter "input"/"lastUebernahme" read once into a list of
// load definitions, and the report chapter that lists them with a warning for every component the program cannot
// process.
#include <string>
#include <vector>

class C1LUData {
public:
    // One taken-over load with the values of its source element.
    struct LoadDef {
        LoadDef() { Reset(); }
        void Reset();

        int ltype; // 10 point forces and moments, 13 line loads and line moments, 0 a line load q
        int direction;
        int lc; // action the load belongs to
        double xa;
        double xl;
        double val0, val1, val2, val3, val4, val5; // Px, Py, Pz, Mx, My, Mz
        double ey;
        double ez;
        std::string desc;
        std::string position;
        std::string auflager;
        std::string progModul;
    };

    explicit C1LUData(int hDokument);

    // Clears the read mark and the twelve component flags, so the next question reads the chapter again.
    void ResetFlags();
    // Reads the chapter when that has not happened yet; the number of load definitions.
    int GetAnzahl();
    // Definition i counted from 0; null outside 0 .. count - 1.
    const LoadDef *GetLoadDef(int i) const;
    // Copies the numbers of definition i (counted from 0) and returns 1; 0 and nothing written outside the list.
    int GetLast(int i, int &ltype, int &direction, int &lc, double &xa, double &xl, double &val0, double &val1,
                double &val2, double &val3, double &val4, double &val5) const;
    // Fills the list from the document, replacing what an earlier reading left; nothing once the chapter is read.
    void LiesXML();
    // Writes the report chapter "Lastübernahmen" from the document.
    void AusgabeRTF();
    // The report's warnings (untranslated) for the components that active loads of the document carry above
    // 0.001 and that the program does not process, concentrated ones first.
    std::vector<std::string> Warnungen() const;

    int m_hDokument;
    bool m_bGelesen = false;
    bool m_bPxFunzt = false, m_bPyFunzt = false, m_bPzFunzt = false;
    bool m_bMxFunzt = false, m_bMyFunzt = false, m_bMzFunzt = false;
    bool m_bPxLFunzt = false, m_bPyLFunzt = false, m_bPzLFunzt = false;
    bool m_bMxLFunzt = false, m_bMyLFunzt = false, m_bMzLFunzt = false;
    std::vector<LoadDef> m_LoadDefs;

private:
    // The warnings for the components seen, [0] concentrated, [1] line.
    std::vector<std::string> Warnungen(const bool vorhanden[2][6]) const;
};
