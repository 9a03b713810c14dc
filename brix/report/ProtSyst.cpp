// The input chapters of the report: the system's supports and hinges, and the exposure classes.
#include "brix/base/C1KEST.h"
#include "brix/base/C1StabInput.h"
#include "brix/report/C1RTFX.h"
#include "brix/report/C1StabAusgabe.h"
#include "brix/report/ReportLib.h"
#include "platform/Format.h"
#include "statics/NumericHelpers.h"

#include <array>

int C1StabAusgabe::RtfOpen() { return pRTF->rtf_open(pInput->nPage, pInput->freeText); }

int C1StabAusgabe::ProtSyst() {
    C1RTFX &rtf = *pRTF;
    const C1StabInput &in = *pInput;
    rtf.LiesFormat(21, 16);
    rtf.SchreibeZeile(1, {});
    rtf.SchreibeZeile(2, {});
    // The texts for the special values -1 and 0 belong to the format just loaded, so they can be
    // read only after LiesFormat.
    const std::string fest = rtf.m_Zeilen[11].substr(0, 20);
    const std::string ohne = rtf.m_Zeilen[12].substr(0, 20);
    for (int i = 1; i <= in.m_nAuflager; ++i) {
        const auto idx = static_cast<size_t>(i);
        // cz, cy, cMy, cMz, cMx
        const std::array<double, 5> werte = {in.cz[idx], in.cy[idx], in.cmy[idx], in.cmz[idx], in.cmx[idx]};
        std::array<std::string, 5> texte;
        // Every stiffness is first formatted as a number, the first two per metre and the others
        // per radian; the two loops that follow overwrite the special values. Stiffnesses of -1, 0
        // and 250 end as fest, ohne and 250.0 with its unit.
        for (size_t k = 0; k < werte.size(); ++k)
            texte[k] = plat::Format(k < 2 ? "%10.1lf kN/m" : "%10.1lf kNm/rad", {werte[k]});
        for (size_t k = 0; k < werte.size(); ++k)
            if (is_equal_rel(werte[k], -1.0))
                texte[k] = fest;
        for (size_t k = 0; k < werte.size(); ++k)
            if (is_equal_rel(werte[k], 0.0))
                texte[k] = ohne;
        std::string breite = plat::Format("%5.2lf  cm", {in.breite[idx]});
        // A support rigid in cz and without a width leaves the cell empty; with a spring in cz, a
        // width of 0 still prints as 0.00 cm.
        if (in.breite[idx] <= 0.001 && is_equal_rel(in.cz[idx], -1.0))
            breite.clear();
        auto cut = [](const std::string &s, size_t n) { return s.substr(0, n); };
        // The cells do not follow the order of werte: cMy (index 2) comes before cy (index 1), so
        // a change to the array must be carried over here.
        rtf.SchreibeZeile(3, {i, in.m_xAuflager[idx], cut(texte[0], 20), cut(texte[2], 20), cut(texte[1], 20),
                              cut(texte[3], 20), cut(texte[4], 20), cut(breite, 10)});
    }
    rtf.TableEnd();
    rtf.Annotation("gele", 1, 1);

    // Without hinges the second format is not loaded, so no empty table appears.
    if (in.m_nGelenke > 0) {
        rtf.LiesFormat(41, 10);
        rtf.SchreibeZeile(1, {});
        rtf.SchreibeZeile(2, {});
        for (int n = 1; n <= in.m_nGelenke; ++n) {
            const auto idx = static_cast<size_t>(n);
            rtf.SchreibeZeile(3, {n, in.m_xGelenk[idx], EscapeForReport(in.m_GelenkText[idx])});
        }
        rtf.TableEnd();
    }
    return 1;
}

// Returns 0 and writes nothing when no class is set, so the heading cannot stand alone; otherwise
// returns 1.
int C1StabInput::AusgabeExpositionsklassen(C1KEST *kest) {
    const Expositionsklassen &e = m_Expositionsklassen;
    // The pairs point at the strings in m_Expositionsklassen instead of copying them, and their
    // order here is the order in the report.
    const std::array<std::pair<int, const std::string *>, 13> klassen = {{{e.X0, &e.X0_String},
                                                                         {e.XD, &e.XD_String},
                                                                         {e.XC, &e.XC_String},
                                                                         {e.XS, &e.XS_String},
                                                                         {e.XF, &e.XF_String},
                                                                         {e.XA, &e.XA_String},
                                                                         {e.XM, &e.XM_String},
                                                                         {e.W, &e.W_String},
                                                                         {e.klasse1, &e.klasse1_String},
                                                                         {e.klasse2, &e.klasse2_String},
                                                                         {e.klasse3, &e.klasse3_String},
                                                                         {e.klasse4, &e.klasse4_String},
                                                                         {e.klasse5, &e.klasse5_String}}};
    bool gesetzt = false;
    for (const auto &[flag, text] : klassen)
        gesetzt = gesetzt || flag != 0;
    if (!gesetzt)
        return 0;
    Report().absc(2, kest->LOC_TranslateFile("common", "Expositionsklassen", false).c_str());
    // Each text is translated before it is escaped, so the lookup sees the key as stored.
    for (const auto &[flag, text] : klassen)
        if (flag != 0)
            Report().absc(0, EscapeForReport(kest->LOC_TranslateFile("common", *text, false)).c_str());
    return 1;
}
