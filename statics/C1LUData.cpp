/*
 * Turns the "lu" elements of a document and their "load" children into a list of load definitions,
 * and writes the same elements as a report chapter. LiesXML fills m_LoadDefs once per read mark,
 * and GetAnzahl triggers it, while GetLoadDef and GetLast look into the list as it stands.
 * AusgabeRTF and Warnungen walk the document again on every call and do not use the list. The
 * twelve component flags steer both paths, so they must be set after ResetFlags and before
 * GetAnzahl: the reading drops components whose flag is unset.
 */
#include "statics/C1LUData.h"

#include "platform/ruvavevu/ruvavevu.h"
#include "platform/wendal/wendal.h"
#include "platform/zirev/zirev.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace {

// Report texts of this chapter come from the common output dictionary.
std::string T(const char *key) {
    return LOC_Translate("KEST Ausgabe", "statik_o_allg", "rtf", key);
}

std::string Text(int element, const char *name) {
    // Handles of 0 or below mean no element here. A null result becomes an empty string, since
    // building a std::string from a null pointer is undefined.
    const char *text = element > 0 ? ZIREV_GetString(element, name) : nullptr;
    return text ? std::string(text) : std::string();
}

// Texts from the document are plain text: the report library would take a backslash or a brace as RTF.
std::string RtfSicher(const std::string &text) {
    std::string out;
    out.reserve(text.size());
    // A single pass over the input keeps the added backslashes from being escaped again: "a{b"
    // grows by one character, to "a\{b".
    for (char c : text) {
        if (c == '\\' || c == '{' || c == '}')
            out += '\\';
        out += c;
    }
    return out;
}

// A value near the double limit has over 300 digits in fixed notation; the cell gets all of them, never a cut.
std::string Zahl(const char *format, double wert) {
    // With a null buffer and size 0 snprintf only reports the length needed. For "%7.2lf" and 3.5
    // that is 7, so the buffer takes 8 characters with the terminating zero and is then cut back
    // to 7.
    const int laenge = std::snprintf(nullptr, 0, format, wert);
    if (laenge <= 0)
        return {};
    std::string text(static_cast<size_t>(laenge) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, wert);
    text.resize(static_cast<size_t>(laenge));
    return text;
}

// "KX-" with the first four characters of the upper-cased module name, "/" and its last two characters.
std::string ProgrammKennung(const std::string &modul) {
    std::string upper = modul;
    // The cast to unsigned char is needed because toupper is undefined for the negative values
    // that umlauts can have in a signed char.
    for (char &c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string anfang = upper.substr(0, 4);
    // "traeger" gives "KX-TRAE/ER". The size test keeps size() - 2 from wrapping around for names
    // under two characters: "a" gives "KX-A/A", and an empty name gives "KX-/".
    const std::string ende = upper.size() >= 2 ? upper.substr(upper.size() - 2) : upper;
    return "KX-" + anfang + "/" + ende;
}

// Each step passes a missing level on as 0, so the result is the first "lu" or 0 for a document
// without the chapter, and callers need a single test.
int ErstesLu(int hDokument) {
    const int root = hDokument > 0 ? ZIREV_GetRootElement(hDokument) : 0;
    const int input = root > 0 ? ZIREV_FindFirstChild(root, "input") : 0;
    const int chapter = input > 0 ? ZIREV_FindFirstChild(input, "lastUebernahme") : 0;
    return chapter > 0 ? ZIREV_FindFirstChild(chapter, "lu") : 0;
}

} // namespace

// The constructor relies on this: the numbers of LoadDef have no initialisers of their own and
// would otherwise be indeterminate.
void C1LUData::LoadDef::Reset() {
    ltype = direction = lc = 0;
    xa = xl = 0.0;
    val0 = val1 = val2 = val3 = val4 = val5 = 0.0;
    ey = ez = 0.0;
    desc.clear();
    position.clear();
    auflager.clear();
    progModul.clear();
}

C1LUData::C1LUData(int hDokument) : m_hDokument(hDokument) {}

// The list itself stays until LiesXML replaces it, so GetLoadDef still shows the old definitions
// up to the next GetAnzahl. Flags that are not set again by then count as "cannot be processed".
void C1LUData::ResetFlags() {
    m_bGelesen = false;
    m_bPxFunzt = m_bPyFunzt = m_bPzFunzt = m_bMxFunzt = m_bMyFunzt = m_bMzFunzt = false;
    m_bPxLFunzt = m_bPyLFunzt = m_bPzLFunzt = m_bMxLFunzt = m_bMyLFunzt = m_bMzLFunzt = false;
}

// Call this before GetLoadDef or GetLast; those are const and never start the reading themselves.
int C1LUData::GetAnzahl() {
    LiesXML();
    return static_cast<int>(m_LoadDefs.size());
}

const C1LUData::LoadDef *C1LUData::GetLoadDef(int i) const {
    if (i < 0 || i >= static_cast<int>(m_LoadDefs.size()))
        return nullptr;
    // The pointer refers into the vector and becomes invalid when a new reading refills the list.
    return &m_LoadDefs[static_cast<size_t>(i)];
}

// ey, ez and the four texts are not handed out here; callers who need them go through GetLoadDef.
int C1LUData::GetLast(int i, int &ltype, int &direction, int &lc, double &xa, double &xl, double &val0, double &val1,
                      double &val2, double &val3, double &val4, double &val5) const {
    const LoadDef *def = GetLoadDef(i);
    if (!def)
        return 0;
    ltype = def->ltype;
    direction = def->direction;
    lc = def->lc;
    xa = def->xa;
    xl = def->xl;
    val0 = def->val0;
    val1 = def->val1;
    val2 = def->val2;
    val3 = def->val3;
    val4 = def->val4;
    val5 = def->val5;
    return 1;
}

void C1LUData::LiesXML() {
    int lu = ErstesLu(m_hDokument);
    // Without an "lu" the read mark stays unset, so a later call looks into the document again.
    if (lu <= 0 || m_bGelesen)
        return;
    // Set even if all "lu" turn out to be inactive, so an empty result is not read a second time.
    m_bGelesen = true;
    // A new reading replaces the list, so reading twice never doubles the loads.
    m_LoadDefs.clear();

    for (; lu > 0; lu = ZIREV_FindNextChild(lu, "lu")) {
        // These values belong to the "lu" and are copied into each of its loads below.
        const double xa = ZIREV_GetDouble(lu, "xa");
        const double xl = ZIREV_GetDouble(lu, "xl");
        const std::string position = Text(lu, "position");
        const std::string auflager = Text(lu, "auflager");
        const std::string progModul = Text(lu, "progModul");
        if (ZIREV_GetInt(lu, "aktiv") == 0)
            continue;
        for (int load = ZIREV_FindFirstChild(lu, "load"); load > 0; load = ZIREV_FindNextChild(load, "load")) {
            LoadDef def;
            def.lc = ZIREV_GetInt(load, "lc");
            def.ltype = ZIREV_GetInt(load, "ltype");
            def.direction = ZIREV_GetInt(load, "direction");
            // Index k ties val0 to val5 to Px, Py, Pz, Mx, My, Mz. The names here and both flag
            // arrays below must keep this order.
            double *const werte[6] = {&def.val0, &def.val1, &def.val2, &def.val3, &def.val4, &def.val5};
            static const char *const namen[6] = {"val0", "val1", "val2", "val3", "val4", "val5"};
            for (int k = 0; k < 6; ++k)
                *werte[k] = ZIREV_GetDouble(load, namen[k]);
            def.ey = ZIREV_GetDouble(load, "ey");
            def.ez = ZIREV_GetDouble(load, "ez");
            def.desc = Text(load, "desc");

            // Components the program cannot process are dropped here; the report warns about them.
            const bool punkt[6] = {m_bPxFunzt, m_bPyFunzt, m_bPzFunzt, m_bMxFunzt, m_bMyFunzt, m_bMzFunzt};
            const bool linie[6] = {m_bPxLFunzt, m_bPyLFunzt, m_bPzLFunzt, m_bMxLFunzt, m_bMyLFunzt, m_bMzLFunzt};
            // Other load types keep their values whatever the flags say. With only m_bPzLFunzt
            // set, a line load (13) keeps its val2, while a point load (10) loses it. A load whose
            // components are all zeroed is still appended, so the count follows the "load"
            // elements of the active "lu".
            if (def.ltype == 10 || def.ltype == 13)
                for (int k = 0; k < 6; ++k)
                    if (!(def.ltype == 10 ? punkt[k] : linie[k]))
                        *werte[k] = 0.0;

            def.xa = xa;
            def.xl = xl;
            def.position = position;
            def.auflager = auflager;
            def.progModul = progModul;
            m_LoadDefs.push_back(std::move(def));
        }
    }
}

// Values come straight from the document, so components that LiesXML sets to zero still appear in
// the table with their full value.
void C1LUData::AusgabeRTF() {
    int lu = ErstesLu(m_hDokument);
    if (lu <= 0)
        return;
    RUV_7_Absc(3, T("Lastübernahmen").c_str());

    // Components seen anywhere in the chapter: [0] concentrated, [1] line.
    bool vorhanden[2][6] = {};
    for (; lu > 0; lu = ZIREV_FindNextChild(lu, "lu")) {
        const std::string position = Text(lu, "position");
        const std::string auflager = Text(lu, "auflager");
        const std::string progModul = Text(lu, "progModul");
        const double xa = ZIREV_GetDouble(lu, "xa");
        const double xl = ZIREV_GetDouble(lu, "xl");
        const bool aktiv = ZIREV_GetInt(lu, "aktiv") != 0;
        // Just the document texts are escaped; the dictionary texts pass unchanged because, as in
        // the table heads, they may carry RTF commands such as "\qc".
        const std::string titel = T("Infolge Position: ") + RtfSicher(position) + ",   " + RtfSicher(auflager) +
                                  ",   " + T("Programm: ") + RtfSicher(ProgrammKennung(progModul));

        if (aktiv) {
            int nr = 0;
            for (int load = ZIREV_FindFirstChild(lu, "load"); load > 0; load = ZIREV_FindNextChild(load, "load")) {
                ++nr;
                const std::string desc = Text(load, "desc");
                const int lc = ZIREV_GetInt(load, "lc");
                const int ltype = ZIREV_GetInt(load, "ltype");
                double val[6];
                static const char *const namen[6] = {"val0", "val1", "val2", "val3", "val4", "val5"};
                for (int k = 0; k < 6; ++k) {
                    val[k] = ZIREV_GetDouble(load, namen[k]);
                    // This limit is lower than the 0.01 for bold print: a value of 0.004 prints as
                    // 0.00 in normal type but still counts for the warnings. Warnungen() uses the
                    // same limit, and the two must stay equal for both to report the same
                    // components.
                    if (std::fabs(val[k]) > 0.001)
                        vorhanden[ltype == 10 ? 0 : 1][k] = true;
                }

                // Title and head rows are written at the first load, so an "lu" without loads gets
                // no title. The type of this first load chooses the headings and units for the
                // whole table.
                if (nr == 1) {
                    RUV_7_Absc(0, titel.c_str());
                    // Ten widths for ten cells per row: four leading columns and six components.
                    // The head for type 0 therefore fills up its single "q" with five blanks.
                    static const double breiten[10] = {5.2, 1.0, 1.0, 1.0, 1.2, 1.2, 1.2, 1.4, 1.4, 1.4};
                    RUV_11_TDef(10, breiten);
                    RUV_12_TFrm(1);
                    for (const char *kopf : {"\\qc Einwirkung Quellposition", "\\qc Einw", "\\qc xa", "\\qc xl"})
                        RUV_18_TT(T(kopf).c_str());
                    if (ltype == 0) {
                        RUV_18_TT(T("\\qc q").c_str());
                        for (int k = 0; k < 5; ++k)
                            RUV_18_TT(T(" ").c_str());
                    } else {
                        for (const char *kopf : {"\\qc Px", "\\qc Py", "\\qc Pz", "\\qc Mx", "\\qc My", "\\qc Mz"})
                            RUV_18_TT(T(kopf).c_str());
                    }
                    RUV_13_TRow();
                    for (const char *einheit : {" ", " ", "[m]", "[m]"})
                        RUV_18_TT(einheit);
                    for (int k = 0; k < 3; ++k)
                        RUV_18_TT(ltype == 13 ? "[kN/m]" : "[kN] ");
                    for (int k = 0; k < 3; ++k)
                        RUV_18_TT(ltype == 13 ? "[kNm/m]" : "[kNm]");
                    RUV_13_TRow();
                }

                RUV_12_TFrm(0);
                RUV_18_TT(("\\ql " + RtfSicher(desc)).c_str());
                RUV_18_TT(("\\qc " + std::to_string(lc)).c_str());
                RUV_18_TT(Zahl("%5.2lf", xa).c_str());
                RUV_18_TT(Zahl("%5.2lf", xl).c_str());
                for (int k = 0; k < 6; ++k)
                    RUV_18_TT(Zahl(std::fabs(val[k]) > 0.01 ? "\\b %7.2lf" : "%7.2lf", val[k]).c_str());
                RUV_13_TRow();
            }
            RUV_14_TEnd();
        }
        RUV_7_Absc(0, " ");
    }

    // The warnings come back untranslated and go through the dictionary here.
    for (const std::string &w : Warnungen(vorhanden))
        RUV_7_Absc(0, T(w.c_str()).c_str());
}

// Gives at most one warning per component and row, however many loads carry it. With
// vorhanden[0][2] set and m_bPzFunzt unset, the result contains the Pz text for concentrated
// loads.
std::vector<std::string> C1LUData::Warnungen(const bool vorhanden[2][6]) const {
    const bool punkt[6] = {m_bPxFunzt, m_bPyFunzt, m_bPzFunzt, m_bMxFunzt, m_bMyFunzt, m_bMzFunzt};
    const bool linie[6] = {m_bPxLFunzt, m_bPyLFunzt, m_bPzLFunzt, m_bMxLFunzt, m_bMyLFunzt, m_bMzLFunzt};
    // AusgabeRTF passes these texts to T as dictionary keys, so a changed wording needs a matching
    // entry there.
    static const char *const punktWarnung[6] = {
        "Achtung: Px kann vom Programm NICHT verarbeitet werden",
        "Achtung: Py kann vom Programm NICHT verarbeitet werden",
        "Achtung: Pz kann vom Programm NICHT verarbeitet werden",
        "Achtung: Mx kann vom Programm NICHT verarbeitet werden",
        "Achtung: My kann vom Programm NICHT verarbeitet werden",
        "Achtung: Mz kann vom Programm NICHT verarbeitet werden",
    };
    static const char *const linienWarnung[6] = {
        "Achtung: Px (Linienlast) kann vom Programm NICHT verarbeitet werden",
        "Achtung: Py (Linienlast) kann vom Programm NICHT verarbeitet werden",
        "Achtung: Pz (Linienlast) kann vom Programm NICHT verarbeitet werden",
        "Achtung: Mx (Linienmoment) kann vom Programm NICHT verarbeitet werden",
        "Achtung: My (Linienmoment) kann vom Programm NICHT verarbeitet werden",
        "Achtung: Mz (Linienmoment) kann vom Programm NICHT verarbeitet werden",
    };
    std::vector<std::string> w;
    for (int k = 0; k < 6; ++k)
        if (!punkt[k] && vorhanden[0][k])
            w.emplace_back(punktWarnung[k]);
    for (int k = 0; k < 6; ++k)
        if (!linie[k] && vorhanden[1][k])
            w.emplace_back(linienWarnung[k]);
    return w;
}

// Collects the components as AusgabeRTF does but writes nothing and needs no earlier LiesXML. The
// result depends on the flags at the time of the call.
std::vector<std::string> C1LUData::Warnungen() const {
    bool vorhanden[2][6] = {};
    for (int lu = ErstesLu(m_hDokument); lu > 0; lu = ZIREV_FindNextChild(lu, "lu")) {
        if (ZIREV_GetInt(lu, "aktiv") == 0)
            continue;
        for (int load = ZIREV_FindFirstChild(lu, "load"); load > 0; load = ZIREV_FindNextChild(load, "load")) {
            const int ltype = ZIREV_GetInt(load, "ltype");
            static const char *const namen[6] = {"val0", "val1", "val2", "val3", "val4", "val5"};
            for (int k = 0; k < 6; ++k)
                if (std::fabs(ZIREV_GetDouble(load, namen[k])) > 0.001)
                    vorhanden[ltype == 10 ? 0 : 1][k] = true;
        }
    }
    return Warnungen(vorhanden);
}
