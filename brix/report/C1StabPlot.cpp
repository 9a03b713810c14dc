/*
 * Feeds the beam's supports, hinges, loads and result lines to the PlotT engine, places the
 * pictures it returns in the report and writes the same values as elements under the document's
 * result node. Construction opens the engine and hands it the system; destruction closes it.
 * FillKurven has to run before PlotZx, OhneSchubbewehrung and NullLinie, because these read the
 * member lines it fills. XmlKombinationen does not use those members: it draws the state lines the
 * model keeps per combination, through GezeichneteLinien and PlotZxRtf. The PlotT calls carry no
 * object handle, so the points set before a drawing call decide what it draws.
 */
#include "brix/report/C1StabPlot.h"

#include "brix/base/C1KEST.h"
#include "brix/base/C1StabInput.h"
#include "brix/model/C1Stab.h"
#include "brix/model/C1ZadiXX.h"
#include "brix/report/C1RTFX.h"
#include "brix/report/ErgebnisQuelle.h"
#include "brix/report/ReportLib.h"
#include "platform/Format.h"
#include "platform/zirev/zirev.h"
#include "plot/PlotT.h"
#include "statics/C1Exception.h"
#include "statics/NumericHelpers.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace {

// Caption key, element-title key and unit of a diagram kind.
struct Kurvenart {
    // A search key, not an index: the kinds 7 to 10 have no entry.
    int art;
    const char *titel;
    // Also the source of the element name in the document, so a changed text changes the name
    // under which PlotZxRtf replaces an earlier element.
    const char *element;
    const char *einheit;
};

// These numbers are not the ones PlotZx takes: 11 is the bottom bending steel here, but the
// redistributed My there.
constexpr Kurvenart kArten[] = {
    {0, "\\b Momentenverlauf Mx [kNm]", "Mx ", "kNm"},
    {1, "\\b Momentenverlauf My [kNm]", "My ", "kNm"},
    {2, "\\b Momentenverlauf Mz [kNm]", "Mz ", "kNm"},
    {3, "\\b Querkraftverlauf Qz [kN]", "Qz ", "kN"},
    {4, "\\b Querkraftverlauf Qy [kN]", "Qy ", "kN"},
    {5, "\\b Verformungsverlauf wz im Zustand I [mm]", "Verformungsverlauf fz (Zustand I)", "mm"},
    {6, "\\b Verformungsverlauf wy im Zustand I [mm]", "Verformungsverlauf fy (Zustand I)", "mm"},
    {11, "\\b Biegebewehrung unten [cm²]", "Biegebewehrung unten ", "cm²"},
    {12, "\\b Biegebewehrung oben [cm²]", "Biegebewehrung oben ", "cm²"},
    {13, "\\b Schubbewehrung in z-Richtung [cm²/m]", "Schubbewehrung in z-Richtung", "cm²/m"},
    {14, "\\b Schubbewehrung in y-Richtung [cm²/m]", "Schubbewehrung in y-Richtung", "cm²/m"},
    {15, "\\b Torsionslängsbewehrung [cm²]", "Torsionslängsbewehrung", "cm²"},
};

// Null for a kind without an entry, such as 7. PlotZxRtf then still draws the line but writes
// neither caption nor element.
const Kurvenart *Art(int art) {
    for (const Kurvenart &k : kArten)
        if (k.art == art)
            return &k;
    return nullptr;
}

// Support kinds for the plot engine: 1 rigid, 2 spring, 3 partial fixity (rotation only), 0 free.
int Vertikal(double c) {
    // The value -1 stands for rigid and is tested first. What is left, such as 0, 0.005 or -3,
    // counts as free.
    return is_equal_rel(c, -1.0) ? 1 : c > 0.01 ? 2 : 0;
}
int Drehung(double c) {
    // Unlike the vertical case, values from -2 downwards have a meaning of their own here. A value
    // between -2 and -1, such as -1.5, still gives 0.
    return is_equal_rel(c, -1.0) ? 1 : c > 0.01 ? 2 : c <= -2.0 ? 3 : 0;
}

} // namespace

// The argument checks come before PlotSystem opens the engine, so a refused argument leaves
// nothing to close. pStab may be null: the drawing then has no self-weight, and loads are drawn as
// variable.
C1StabPlot::C1StabPlot(C1KEST *pKEST, C1RTFX *pRTF, C1Stab *pStab, C1StabInput *pInput, int Art, double textHoehe,
                       double linienBreite) {
    if (!pKEST)
        throw C1Exception("C1StabPlot::ctor() pKEST=null", "debug");
    if (!pRTF)
        throw C1Exception("C1StabPlot::ctor() pRTF=null", "debug");
    if (!pInput)
        throw C1Exception("C1StabPlot::ctor() pInput=null", "debug");
    if (Art <= 0)
        throw C1Exception("C1StabPlot::ctor() Art", "debug");
    m_pKEST = pKEST;
    m_pRTF = pRTF;
    m_pStab = pStab;
    m_pInput = pInput;
    m_iArt = Art;
    m_dTextHoehe = textHoehe;
    m_dLinienBreite = linienBreite;
    // Has to come last, because it reads the input, the sizes and the kind stored just above.
    PlotSystem();
}

C1StabPlot::~C1StabPlot() {
    // Counterpart of PlotT_Init in PlotSystem, which the constructor runs.
    PlotT_Close();
}

C1ZadiX *C1StabPlot::Modell() const {
    // Null when the object was built without a calculation, so each caller tests the result before
    // using it.
    return m_pStab ? m_pStab->GetZadi() : nullptr;
}

// Builds the label of a torsion load: type 1 gives mt with one or two values, type 3 gives Mt with
// one value, and other types give an empty text.
std::string C1StabPlot::TorsionsText(int typ, double q1, double q2) {
    const double M = std::max(std::fabs(q1), std::fabs(q2));
    // The width follows the larger magnitude, so both numbers get the same format. It leaves one
    // place for a minus sign: 9.50 has four characters and gets width 5, 99.50 has five and gets
    // 6.
    const int breite = M < 10.0 ? 5 : M < 100.0 ? 6 : M < 1000.0 ? 7 : 8;
    const std::string f = "%" + std::to_string(breite) + ".2lf";
    if (typ == 1) {
        // Two values appear only when both exceed 0.1 in magnitude and differ. With 12.5 and 20
        // the label shows both, with 20 and 20 just one.
        if (std::fabs(q1) > 0.1 && std::fabs(q2) > 0.1 && !is_equal_rel(q1, q2))
            return plat::Format("mt=" + f + ", " + f, {q1, q2});
        return plat::Format("mt=" + f, {q1});
    }
    if (typ == 3)
        return plat::Format("Mt=" + f, {q1});
    return {};
}

int C1StabPlot::PlotSystem() {
    if (m_pKEST->m_bPlotGross) {
        // Scaling comes before PlotT_Init because the engine receives the sizes there; a text
        // height of 2 becomes 3. The members themselves are changed, so this must run once per
        // object. PlotSyst reads the flag again for its dimensioning.
        m_bGrossDruck = 1;
        m_dTextHoehe *= 1.5;
        m_dLinienBreite *= 1.5;
    }
    PlotT_Init(m_iArt, static_cast<float>(m_dTextHoehe), static_cast<float>(m_dLinienBreite), m_bGrossDruck);

    const C1StabInput &in = *m_pInput;
    int buchstabe = 0;
    // The support lists are read from index 1. A count larger than the lists makes at() throw
    // instead of reading past the end.
    for (int c = 1; c <= in.m_nAuflager; ++c) {
        const auto i = static_cast<size_t>(c);
        const double x = in.m_xAuflager.at(i), cz = in.cz.at(i), cmy = in.cmy.at(i), cy = in.cy.at(i),
                     cmz = in.cmz.at(i);
        std::string name;
        int horizontal = 0;
        // Only a support that carries in z or y gets a letter, counted from A. One that merely
        // restrains rotation stays unnamed and does not use up a letter.
        if (Vertikal(cz) != 0 || Vertikal(cy) != 0) {
            ++buchstabe;
            name = std::string(1, static_cast<char>(64 + buchstabe));
            // The first lettered support is the one passed as held horizontally; later ones get 0.
            horizontal = buchstabe == 1 ? 1 : 0;
        }
        // View 1 takes the stiffnesses cz and cmy, view 2 takes cy and cmz. Both get the same
        // letter, so a support has one name in both views even if it is free in one of them.
        PlotT_SetAufl(1, c, name.c_str(), static_cast<float>(x), Vertikal(cz), Drehung(cmy), horizontal, 0, 0, 0, 0, 0,
                      0, 0, static_cast<float>(cz), static_cast<float>(cmy));
        PlotT_SetAufl(2, c, name.c_str(), static_cast<float>(x), Vertikal(cy), Drehung(cmz), horizontal, 0, 0, 0, 0, 0,
                      0, 0, static_cast<float>(cy), static_cast<float>(cmz));
    }
    for (int g = 1; g <= in.m_nGelenke; ++g) {
        // A hinge has no direction in the input, so it is set in both views.
        const auto x = static_cast<float>(in.m_xGelenk.at(static_cast<size_t>(g)));
        PlotT_SetGele(1, x);
        PlotT_SetGele(2, x);
    }

    C1ZadiX *m = Modell();
    if (m)
        for (int j = 1; j <= m->m_nEG; ++j) {
            // The engine takes start and length, not start and end: a stretch from 2 to 5 is
            // passed as 2 and 3. Self-weight acts in view 1 and counts among its loads.
            const C1ZadiX::EGStrecke &eg = m->GetEGRec(j);
            ++m_nLastXZ;
            PlotT_SetLast(1, 1, 1, static_cast<float>(eg.xa), static_cast<float>(eg.xe - eg.xa),
                          static_cast<float>(eg.qa), static_cast<float>(eg.qe), 0, 1, "EG", "", 0);
        }

    for (int i = 1; i <= in.m_nLasten; ++i) {
        const C1StabInput::Last &last = in.m_Lasten.at(static_cast<size_t>(i));
        // A load of no known direction belongs to no view: it is not drawn and counts nowhere.
        if (last.richtung < 1 || last.richtung > 3)
            continue;
        Einwirkung e;
        // A load is permanent only if the model knows its action and the kind is g or G. Without a
        // model, or with an unknown action number, it is drawn as variable with the label q.
        const bool staendig = m && m->m_Komb.GetEinwirkung(last.einwirkung, e) && (e.cArt == 'g' || e.cArt == 'G');
        const char *label = staendig ? "g" : "q";
        const int variabel = staendig ? 0 : 1;
        const int slot = staendig ? 2 : 3;
        // Two lengths are codes: -1 means no length, and -2 means up to the end of the beam. With
        // a total length of 10 and a start of 2, -2 becomes 8. The total comes from the model if
        // there is one, otherwise from the input.
        double l = last.l;
        if (is_equal_rel(l, -1.0))
            l = 0.0;
        else if (is_equal_rel(l, -2.0))
            l = (m ? m->GetTL(1) : in.m_Gesamtlaenge) - last.a;
        // Direction 2 has its own view. Directions 1 and 3 share view 1, and only direction 3
        // carries the torsion text.
        const int ansicht = last.richtung == 2 ? 2 : 1;
        (ansicht == 1 ? m_nLastXZ : m_nLastXY)++;
        const std::string text = last.richtung == 3 ? TorsionsText(last.art, last.q1, last.q2) : std::string();
        // Captures view, label, slot and text of the current load, so the kinds below differ only
        // in shape, place and values.
        auto setze = [&](int art, double a, double b, double v1, double v2) {
            PlotT_SetLast(ansicht, art, last.feld, static_cast<float>(a), static_cast<float>(b), static_cast<float>(v1),
                          static_cast<float>(v2), variabel, slot, label, text.c_str(), 0);
        };
        switch (last.art) {
        case 1:
        case 2:
        case 3:
            setze(last.art, last.a, l, last.q1, last.q2);
            break;
        // Kind 5 passes its two values without place or length; a and l of the load are ignored.
        case 5:
            setze(5, 0.0, 0.0, last.q1, last.q2);
            break;
        // A trapezoid is drawn as rise, plateau and fall, with the lengths taken from teil instead
        // of l. With a = 1, lengths 2, 3 and 2, q1 = 0 and q2 = 10, the load rises from 1 to 3,
        // stays at 10 until 6 and falls to 0 at 8. It was counted above as one load, not three.
        case 4:
            setze(1, last.a, last.teil[0], last.q1, last.q2);
            setze(1, last.a + last.teil[0], last.teil[1], last.q2, last.q2);
            setze(1, last.a + last.teil[0] + last.teil[1], last.teil[2], last.q2, last.q1);
            break;
        default:
            break;
        }
    }
    return 1;
}

// Mode 1 places the picture by file name, every other mode by metafile handle, so the handle must
// still exist when this is called. Sizes are passed on at a tenth: 160 becomes 16.
void C1StabPlot::Platziere(int32_t handle, const std::string &datei, double breite, double hoehe, int modus) {
    if (modus == 1)
        Report().tp(datei.c_str(), 1, breite * 0.1, hoehe * 0.1);
    else
        Report().emf(handle, breite * 0.1, hoehe * 0.1);
}

int C1StabPlot::PlotSyst(int ansicht, const std::string &titel, const std::string &stamm, double breite, double hoehe,
                         int modus, int behalten) {
    const std::string datei = stamm + ".emf";
    // The CAD name is passed only when the caller wants the drawing kept; otherwise it stays
    // empty.
    const std::string cad = behalten ? stamm : std::string();
    // Large print passes -1 instead of 3. The flag was set by PlotSystem, so the value is fixed
    // once the object exists.
    const int bemassung = m_bGrossDruck == 1 ? -1 : 3;
    const HENHMETAFILE h = PlotT_Last(ansicht, titel.c_str(), static_cast<float>(breite), static_cast<float>(hoehe),
                                      modus, bemassung, 1, 1, datei.c_str(), cad.c_str(), nullptr);
    Platziere(h, datei, breite, hoehe, modus);
    // The handle is released only after Platziere, which may hand it to the report.
    PlotT_DeleteMetaFile(h);
    return 1;
}

// Draws one state line into the report, writes it as an element under hParent, or does both; the
// two outputs do not depend on each other. Returns 0 when the line has nothing to show, otherwise
// 1.
int C1StabPlot::PlotZxRtf(int bRtf, int32_t hParent, ZustandsLinie &linie, int art, const std::string &stamm,
                          double breite, double hoehe, int modus, int behalten) {
    if (linie.m_n <= 0)
        return 0;
    // One missing size replaces both, so a width of 120 with a height of 0 becomes 160 by 50.
    if (breite <= 0.0 || hoehe <= 0.0) {
        breite = 160.0;
        hoehe = 50.0;
    }
    // OhneBild repeats this limit and the test for an empty line. Change them together, or
    // GleicheBilder will compare other lines than those drawn here.
    if (std::fabs(linie.Zmax) < 0.001 && std::fabs(linie.Zmin) < 0.001)
        return 0;
    const Kurvenart *k = Art(art);
    if (bRtf) {
        PlotT_ClearZ();
        for (int i = 0; i < linie.m_n; ++i)
            PlotT_SetZ(1, static_cast<float>(linie.GetX(i)), static_cast<float>(linie.GetZ(i)));
        const std::string datei = stamm + ".emf";
        const std::string cad = behalten ? stamm : std::string();
        const HENHMETAFILE h =
            PlotT_ZLinie(1, 1, 0, 1, 0, 3, 0, 1, "", static_cast<float>(breite), static_cast<float>(hoehe), modus,
                         datei.c_str(), cad.c_str(), 0, nullptr, nullptr, 0);
        // The caption is built after the drawing call because it lists the labels the engine has
        // just set, and written before Platziere so that it stands above the picture.
        if (k) {
            std::string titel = m_pKEST->LOC_TranslateX(k->titel);
            // A combination's page designs with its own moments; the design tables print the design after the
            // redistribution of the support moments.
            if ((art == 11 || art == 12) && (m_pInput->umlagerungY || m_pInput->umlagerungZ))
                titel += "\\b0" + m_pKEST->LOC_TranslateX(", bemessen mit den Momenten vor der Umlagerung");
            // No table prints a combination's own lines: the caption names the values its diagram labels.
            titel += BeschriftungsText(PlotT_Beschriftungen());
            Report().absc(0, titel.c_str());
        }
        Platziere(h, datei, breite, hoehe, modus);
        m_pRTF->Absatz(1);
        PlotT_DeleteMetaFile(h);
    }
    // The element needs a parent, a known kind, an open document and the host channel. A parent of
    // 0 is the caller's way of asking for the report picture alone.
    if (hParent && k && m_pKEST->GetDoc() && m_pKEST->m_bHostKanal) {
        const std::string titel = m_pKEST->LOC_TranslateFile("Brix4", k->element, true);
        // A translated title may hold characters an element name cannot, so the name is derived
        // from it while the title attribute keeps the full text.
        const char *gueltig = ZIREV_MakeValidElementName(titel.c_str());
        const std::string name = gueltig ? gueltig : "";
        // Removing the element of the same name first keeps repeated output from piling up
        // duplicates.
        if (const int alt = ZIREV_FindFirstChild(hParent, name.c_str()))
            ZIREV_DeleteElement(alt);
        const int h = ZIREV_AddChildElement(hParent, name.c_str());
        ZIREV_SetString(h, "title", titel.c_str());
        ZIREV_SetString(h, "unit", k->einheit);
        ZIREV_SetInt(h, "type", 0);
        // Counts points, not numbers. The data holds x and value in turn, so 3 points give a
        // dataLength of 3 and 6 floats.
        ZIREV_SetInt(h, "dataLength", linie.m_n);
        std::vector<float> daten;
        for (int i = 0; i < linie.m_n; ++i) {
            daten.push_back(static_cast<float>(linie.GetX(i)));
            daten.push_back(static_cast<float>(linie.GetZ(i)));
        }
        ZIREV_SetBinData(h, "data", static_cast<int32_t>(daten.size() * sizeof(float)), daten.data(), 0);
    }
    return 1;
}

// Turns the diagram's labels into the end of its caption: labels 12.5 at x = 4 and 3.0 at x = 1
// come out as 3.0; 12.5 after a colon. Without labels the caption stays as it was.
std::string C1StabPlot::BeschriftungsText(const std::vector<PlotTBeschriftung> &werte) {
    if (werte.empty())
        return {};
    // Along the beam, as the diagram shows them; the diagram's ordinates give their places.
    std::vector<PlotTBeschriftung> folge = werte;
    // Sorts a copy, so the caller's list keeps its order. Labels at the same x stay in the order
    // the engine gave them.
    std::stable_sort(folge.begin(), folge.end(),
                     [](const PlotTBeschriftung &a, const PlotTBeschriftung &b) { return a.x < b.x; });
    std::string text = "\\b0 :";
    for (size_t i = 0; i < folge.size(); ++i)
        text += (i == 0 ? " " : "; ") + folge[i].text;
    return text;
}

// Writes one sentence per load case, naming its action and, where the kind allows it, where it
// acts. Without a model only the closing empty paragraph is written.
int C1StabPlot::GetLastfallText() {
    C1ZadiX *m = Modell();
    const int n = m ? m->m_Komb.mLfAnz : 0;
    const std::string T1 = m_pKEST->LOC_TranslateX("Lastfall");
    const std::string T2 = m_pKEST->LOC_TranslateX("gehört zur Einwirkung");
    const std::string T3 = m_pKEST->LOC_TranslateX("und wirkt im Feld");
    const std::string T4 = m_pKEST->LOC_TranslateX("und wirkt in allen Feldern gleichzeitig");
    for (int i = 1; i <= n; ++i) {
        const int e = m->m_Komb.GetLfEinwirkung(i);
        const int f = m->m_Komb.GetLfFeld(i);
        const char t = m->m_Komb.GetLfArt(i);
        std::string text;
        // A support's imposed displacement is a load case of its own, on no span.
        const bool setzung = m->m_Komb.GetLfAuflager(i) > 0;
        // Kind Q names its span and kind S says it acts in all spans at once. Other kinds and
        // support displacements name only the action, because a span number would mean nothing for
        // them.
        if (t == 'Q' && !setzung)
            text = plat::Format("%s %d %s %d %s %d", {T1, i, T2, e, T3, f});
        else if (t == 'S' && !setzung)
            text = plat::Format("%s %d %s %d %s", {T1, i, T2, e, T4});
        else
            text = plat::Format("%s %d %s %d", {T1, i, T2, e});
        Report().absc(0, text.c_str());
    }
    Report().absc(0, "");
    return 1;
}

// Finds the result node or creates it, so callers may come in any order. It returns 0 without a
// document, host channel or root, and callers take that as a request to write nothing.
int32_t C1StabPlot::ErgebnisElement() const {
    const int hDoc = m_pKEST->GetDoc();
    if (!hDoc || !m_pKEST->m_bHostKanal)
        return 0;
    const int hRoot = ZIREV_GetRootElement(hDoc);
    if (!hRoot)
        return 0;
    int h = ZIREV_FindFirstChild(hRoot, "result");
    if (!h)
        h = ZIREV_AddChildElement(hRoot, "result");
    return h;
}

// Writes the support reactions per action in use, followed by one group with the extremes. Each
// group holds five components, each with the minimum and maximum at every support.
int C1StabPlot::XmlAuflager() {
    const int32_t hResult = ErgebnisElement();
    C1ZadiX *m = Modell();
    if (!hResult || !m)
        return 0;
    // The whole node is rebuilt, so actions no longer in use do not survive from an earlier run.
    if (const int alt = ZIREV_FindFirstChild(hResult, "Auflager"))
        ZIREV_DeleteElement(alt);
    const int hAufl = ZIREV_AddChildElement(hResult, "Auflager");
    ZIREV_SetString(hAufl, "title", m_pKEST->LOC_TranslateX("Auflagerreaktionen").c_str());

    // A becomes the highest action number in use, not their count. With actions 1 and 4 in use the
    // loop below runs to 5: it skips 2 and 3 and takes 5 as the extremes. With none in use only
    // the extremes are written.
    int A = 0;
    for (int t = 1; t < C1Komb::kEinwirkungen; ++t) {
        const Einwirkung *e = m->m_Komb.GetEinwirkungPtr(t);
        if (e && e->use)
            A = t;
    }
    struct Komponente {
        int nummer;
        const char *name;
        const char *einheit;
    };
    // The numbers are the component numbers CalcAuflagerEinw expects, so they must not be
    // renumbered to suit this table.
    constexpr Komponente kKomponenten[] = {
        {8, "Ay", "kN"}, {9, "Az", "kN"}, {10, "Mx", "kNm"}, {11, "My", "kNm"}, {12, "Mz", "kNm"}};
    for (int t = 1; t <= A + 1; ++t) {
        std::string titel;
        int nrMax = t, nrMin = t;
        if (t <= A) {
            Einwirkung e;
            if (!m->m_Komb.GetEinwirkung(t, e) || !e.use)
                continue;
            titel = e.desc;
        } else {
            // The extra pass belongs to no action. The reaction query takes -1 for the overall
            // maximum and -2 for the overall minimum in place of an action number.
            titel = m_pKEST->LOC_TranslateX("extremal");
            nrMax = -1;
            nrMin = -2;
        }
        const int hEinw = ZIREV_AddChildElement(hAufl, "Einw");
        ZIREV_SetString(hEinw, "title", titel.c_str());
        std::vector<int> knoten;
        for (int p = 1; p <= m->m_iKnotMax; ++p)
            if (m->IsAuflager(p))
                knoten.push_back(p);
        // The values the report's table prints: its extremes are the sums of the actions' rows.
        const auto wert = [&](int nr, int p, int komponente, bool max) {
            // The finished results take precedence; the model calculates the value itself only if
            // no result source is set.
            return m_pErgebnis ? m_pErgebnis->CalcAuflagerEinw(p, nr, komponente, max)
                               : m->CalcAuflagerEinw(nr, max ? "max" : "min", p, 1, 1, komponente, nullptr);
        };
        for (const Komponente &k : kKomponenten) {
            std::vector<float> daten;
            for (int p : knoten) {
                // Each support adds x, minimum and maximum in this order. Two supports give six
                // floats, while dataLength below says 2.
                daten.push_back(static_cast<float>(m->GetKnotRec(p).x));
                daten.push_back(static_cast<float>(wert(nrMin, p, k.nummer, false)));
                daten.push_back(static_cast<float>(wert(nrMax, p, k.nummer, true)));
            }
            const int h = ZIREV_AddChildElement(hEinw, k.name);
            ZIREV_SetString(h, "title", k.name);
            ZIREV_SetString(h, "unit", k.einheit);
            ZIREV_SetInt(h, "type", 3);
            ZIREV_SetInt(h, "dataLength", static_cast<int32_t>(knoten.size()));
            if (!daten.empty())
                ZIREV_SetBinData(h, "data", static_cast<int32_t>(daten.size() * sizeof(float)), daten.data(), 0);
        }
    }
    return 1;
}

// Copies the finished results into the member lines that PlotZx, NullLinie and OhneSchubbewehrung
// read. Without a result source the lines are left empty and the return value is still 1.
int C1StabPlot::FillKurven() {
    // The order is a contract with the two value arrays below: entries 0 to 18 come from the
    // result places, 19 to 26 from the follow-up records. A new line must be added at the same
    // position in both lists.
    ZustandsLinie *linien[] = {&m_ZMxMax,  &m_ZMxMin,  &m_ZMyMax,  &m_ZMyMin,  &m_ZMzMax, &m_ZMzMin, &m_ZQzMax,
                               &m_ZQzMin,  &m_ZQyMax,  &m_ZQyMin,  &m_ZwzMax,  &m_ZwzMin, &m_ZwyMax, &m_ZwyMin,
                               &m_ZAs,     &m_ZAswz,   &m_ZAswy,   &m_ZAsu,    &m_ZAso,   &m_ZMuy,   &m_ZMuz,
                               &m_ZMuyMax, &m_ZMuzMax, &m_ZMuyMin, &m_ZMuzMin, &m_ZMMy,   &m_ZMMz};
    // A second filling starts from empty lines, so no point or extreme of the first one stays.
    for (ZustandsLinie *l : linien)
        *l = ZustandsLinie();
    if (!m_pErgebnis)
        return 1;
    const bool z = m_pInput->HatBiegungZ();
    const bool y = m_pInput->HatBiegungY();
    // Counts only the places taken, so the lines have no gaps where places off the beam are
    // skipped.
    int i = 0;
    for (const ErgebnisOrt &o : m_pErgebnis->Orte(m_iStabzug)) {
        if (!o.aufStab)
            continue;
        const Schnittkraefte &mx = o.ZustandEMax, &mn = o.ZustandEMin;
        // A direction without bending gets 0 instead of a stored value, so its lines stay at zero
        // and NullLinie can report them.
        auto wert = [](double v, bool gilt) { return gilt ? OhneStartwert(v) : 0.0; };
        // Torsion does not depend on a bending direction and is therefore taken without condition.
        // Deflections are multiplied by 1000 to match the unit mm, so 0.012 becomes 12. The top
        // steel is stored negative to lie on the other side of the axis from the bottom steel.
        const double werte[19] = {wert(mx.Mx, true),
                                  wert(mn.Mx, true),
                                  wert(mx.My, z),
                                  wert(mn.My, z),
                                  wert(mx.Mz, y),
                                  wert(mn.Mz, y),
                                  wert(mx.Qz, z),
                                  wert(mn.Qz, z),
                                  wert(mx.Qy, y),
                                  wert(mn.Qy, y),
                                  wert(o.VerformungMax.dz, z) * 1000.0,
                                  wert(o.VerformungMin.dz, z) * 1000.0,
                                  wert(o.VerformungMax.dy, y) * 1000.0,
                                  wert(o.VerformungMin.dy, y) * 1000.0,
                                  o.Bewe.AsGes,
                                  o.Bewe.aswz,
                                  o.Bewe.aswy,
                                  o.Bewe.Asu,
                                  -o.Bewe.Aso};
        for (size_t k = 0; k < 19; ++k)
            linien[k]->SetPunkt(i, o.x, werte[k]);
        ++i;
    }
    int j = 0;
    const std::vector<NachlaufSatz> nachlauf = m_pErgebnis->Nachlauf();
    for (const NachlaufSatz &n : nachlauf) {
        const double werte[8] = {n.MUy, n.MUz, n.MuyMax, n.MuzMax, n.MuyMin, n.MuzMin, n.MMy, n.MMz};
        // Continues behind the 19 lines filled above, so index 0 here is m_ZMuy.
        for (size_t k = 0; k < 8; ++k)
            linien[19 + k]->SetPunkt(j, n.x, werte[k]);
        ++j;
    }
    // The steel line by face where the design names the faces of one direction: the top (left) face above the
    // axis, the bottom (right) face below it, each with the area the distribution text prints (0.1 cm²).
    bool faecherY = false, faecherZ = false;
    for (const NachlaufSatz &n : nachlauf) {
        faecherY = faecherY || n.AsUnten > 0.0 || n.AsOben > 0.0;
        faecherZ = faecherZ || n.AsLinks > 0.0 || n.AsRechts > 0.0;
    }
    // Exactly one direction must name its faces: 1 means bottom and top, 2 means right and left.
    // If both or neither do, the value is 0 and PlotZx draws the total steel instead.
    m_iAsFlaechen = faecherY == faecherZ ? 0 : (faecherY ? 1 : 2);
    if (m_iAsFlaechen != 0) {
        m_ZAsu = ZustandsLinie();
        m_ZAso = ZustandsLinie();
        // Each design point with the record the bending table prints for it: the first of its place (0.1 mm).
        std::unordered_map<int, const NachlaufSatz *> ersterSatz;
        // emplace keeps the entry already there, so the first record at a place wins. Places are
        // compared as whole tenths of a millimetre: 1.23456 gives the key 12346. The pointers stay
        // valid because nachlauf is not changed afterwards.
        for (const NachlaufSatz &n : nachlauf)
            ersterSatz.emplace(round_to_int(n.x * 10000.0), &n);
        // Rounds to one decimal like the printed area, so 3.14 is drawn as 3.1.
        const auto gedruckt = [](double v) { return std::round(v * 10.0) / 10.0; };
        int i = 0;
        for (const ErgebnisOrt &o : m_pErgebnis->Orte(m_iStabzug)) {
            // A result place without a design record is passed over, and the separate counter
            // keeps the points consecutive.
            const auto it = ersterSatz.find(round_to_int(o.x * 10000.0));
            if (!o.aufStab || it == ersterSatz.end())
                continue;
            const NachlaufSatz &n = *it->second;
            m_ZAsu.SetPunkt(i, o.x, gedruckt(m_iAsFlaechen == 1 ? n.AsUnten : n.AsRechts));
            m_ZAso.SetPunkt(i, o.x, -gedruckt(m_iAsFlaechen == 1 ? n.AsOben : n.AsLinks));
            ++i;
        }
    }
    m_ZAsu.Dump(m_pKEST->GetDumpDatei(), "m_ZAsu");
    m_ZAso.Dump(m_pKEST->GetDumpDatei(), "m_ZAso");
    return 1;
}

// Uses the kind numbers of PlotZx, where 8 is shear steel in z and 9 in y. Other kinds answer
// false, whatever their lines hold.
bool C1StabPlot::OhneSchubbewehrung(int art) const {
    if (art != 8 && art != 9)
        return false;
    const ZustandsLinie &l = art == 8 ? m_ZAswz : m_ZAswy;
    return std::fabs(l.Zmax) <= 0.0001 && std::fabs(l.Zmin) <= 0.0001;
}

// Gives the sentence to print in place of a diagram that would come out blank. An empty return
// means there is something to draw or the kind has no such sentence; the index equals the kind
// number of PlotZx for 0 to 6.
std::string C1StabPlot::NullLinie(int art) const {
    const struct {
        const char *name;
        const ZustandsLinie *max, *min;
    } linien[7] = {{"Mx = 0 kNm", &m_ZMxMax, &m_ZMxMin}, {"My = 0 kNm", &m_ZMyMax, &m_ZMyMin},
                   {"Mz = 0 kNm", &m_ZMzMax, &m_ZMzMin}, {"Qz = 0 kN", &m_ZQzMax, &m_ZQzMin},
                   {"Qy = 0 kN", &m_ZQyMax, &m_ZQyMin},  {"wz = 0 mm", &m_ZwzMax, &m_ZwzMin},
                   {"wy = 0 mm", &m_ZwyMax, &m_ZwyMin}};
    if (art < 0 || art > 6)
        return "";
    const auto &l = linien[art];
    // What the plot engine draws: a line whose values reach 0.01.
    const auto null = [](const ZustandsLinie &z) {
        return z.m_n <= 0 || (std::fabs(z.Zmax) < 0.01 && std::fabs(z.Zmin) < 0.01);
    };
    // Both envelopes have to vanish. A maximum line within 0.008 together with a minimum line
    // reaching -5 still counts as a diagram.
    return null(*l.max) && null(*l.min) ? l.name : "";
}

// Draws one result curve or envelope from the member lines and saves it under the Extremals node.
// It returns 0 when the kind is out of range or belongs to an option that is switched off.
int C1StabPlot::PlotZx(int art, int iZusatzQuerschnitt, int ansicht, const std::string &titel, const std::string &stamm,
                       double breite, double hoehe, int bRtf, int modus, int behalten, int betrag) {
    C1Exception::ThrowIf(iZusatzQuerschnitt >= 20, "Parameter iZusatzQuerschnitt", "C1StabPLot::PlotZx");
    const C1StabInput &in = *m_pInput;
    // Redistributed moments exist only with redistribution about the axis concerned, minimum
    // moments only with that option on. The kinds tested here are positions in the table below.
    if (((art == 11 || art == 15) && !in.umlagerungY) || ((art == 12 || art == 16) && !in.umlagerungZ) ||
        ((art == 13 || art == 14) && !in.mindestM))
        return 0;
    // The default size depends on the layout given at construction: 160 by 60 for 1 and 75 by 100
    // for 2.
    if (breite <= 0.0 || hoehe <= 0.0) {
        if (m_iArt == 1) {
            breite = 160.0;
            hoehe = 60.0;
        } else if (m_iArt == 2) {
            breite = 75.0;
            hoehe = 100.0;
        }
    }
    struct Kurve {
        // Doubles as the element name under Extremals, so changing it changes what readers of the
        // document have to look for.
        const char *name;
        const char *titel;
        const char *einheit;
        ZustandsLinie *l1;
        ZustandsLinie *l2;
        // Written to the element as its type and decides the data layout: 0 stores x and value per
        // point, 2 stores x, minimum and maximum.
        int typ;
    };
    // The position in the table is the kind number callers pass, so entries may not be moved.
    // NullLinie and OhneSchubbewehrung rely on the same numbers.
    const Kurve kurven[17] = {
        {"Mx", "Mx", "kNm", &m_ZMxMax, &m_ZMxMin, 2},
        {"My", "My", "kNm", &m_ZMyMax, &m_ZMyMin, 2},
        {"Mz", "Mz", "kNm", &m_ZMzMax, &m_ZMzMin, 2},
        {"Qz", "Qz", "kN", &m_ZQzMax, &m_ZQzMin, 2},
        {"Qy", "Qy", "kN", &m_ZQyMax, &m_ZQyMin, 2},
        {"wz", "wz", "mm", &m_ZwzMax, &m_ZwzMin, 2},
        {"wy", "wy", "mm", &m_ZwyMax, &m_ZwyMin, 2},
        // The steel to place, as the bending table's As,ges (torsion, minimum and assembly steel included), about
        // one axis as about two: one line of one quantity in every report.
        {"Biegebemessung", "Gesamt-Biegebewehrung", "cm² ", &m_ZAs, nullptr, 0},
        {"Schubbemessungz", "Schubbewehrung in z-Richtung", "cm²/m", &m_ZAswz, nullptr, 0},
        {"Schubbemessungy", "Schubbewehrung in y-Richtung", "cm²/m", &m_ZAswy, nullptr, 0},
        {"Verformung", "Verformung 3D", "mm", nullptr, nullptr, 1},
        {"Muy", "My umgelagert", "kNm", &m_ZMuy, nullptr, 0},
        {"Muz", "Mz umgelagert", "kNm", &m_ZMuz, nullptr, 0},
        {"MMy", "My Mindestmoment", "kNm", &m_ZMMy, nullptr, 0},
        {"MMz", "Mz Mindestmoment", "kNm", &m_ZMMz, nullptr, 0},
        {"MuyE", "My umgelagert(Umhüllende)", "kNm", &m_ZMuyMax, &m_ZMuyMin, 2},
        {"MuzE", "Mz umgelagert(Umhüllende)", "kNm", &m_ZMuzMax, &m_ZMuzMin, 2},
    };
    if (art < 0 || art > 16)
        return 0;
    const Kurve &k = kurven[art];
    // A kind without a second line gets an empty one, so the loops below need no null test.
    ZustandsLinie l1 = k.l1 ? *k.l1 : ZustandsLinie();
    ZustandsLinie l2 = k.l2 ? *k.l2 : ZustandsLinie();
    // The steel of the two faces, each on its side, where the design names them.
    const bool flaechen = art == 7 && m_iAsFlaechen != 0;
    // Only the drawing switches to the two faces. The element saved below keeps using l1, so it
    // holds the total steel in either case.
    const ZustandsLinie &b1 = flaechen ? m_ZAsu : l1, &b2 = flaechen ? m_ZAso : l2;

    for (int i = 0; i < b1.m_n; ++i)
        PlotT_SetZ(1, static_cast<float>(b1.GetX(i)), static_cast<float>(b1.GetZ(i)));
    for (int i = 0; i < b2.m_n; ++i)
        PlotT_SetZ(2, static_cast<float>(b2.GetX(i)), static_cast<float>(b2.GetZ(i)));
    const std::string datei = stamm + ".emf";
    const std::string cad = behalten ? stamm : std::string();

    // The element is written only if a line has a value above 0.0001 in magnitude; the report
    // picture does not depend on this.
    auto ueber = [](const ZustandsLinie &l) { return std::fabs(l.Zmax) > 0.0001 || std::fabs(l.Zmin) > 0.0001; };
    const int32_t hResult = (ueber(l1) || ueber(l2)) ? ErgebnisElement() : 0;
    if (hResult) {
        int hExtr = ZIREV_FindFirstChild(hResult, "Extremals");
        if (!hExtr)
            hExtr = ZIREV_AddChildElement(hResult, "Extremals");
        ZIREV_SetString(hExtr, "title", "Extremalwerte");
        ZIREV_SetString(hExtr, "title", m_pKEST->LOC_TranslateX("Zustandslininen (extremal)").c_str());
        const std::string text = m_pKEST->LOC_TranslateFile("brix4", k.titel, true);
        if (const int alt = ZIREV_FindFirstChild(hExtr, k.name))
            ZIREV_DeleteElement(alt);
        const int h = ZIREV_AddChildElement(hExtr, k.name);
        std::vector<float> daten;
        int n = 0;
        if (k.typ == 1) {
            ZustandsLinie wzMax = m_ZwzMax, wzMin = m_ZwzMin, wyMax = m_ZwyMax, wyMin = m_ZwyMin;
            n = wzMax.m_n;
            for (int i = 0; i < n; ++i) {
                const double x = wzMax.GetX(i);
                const double wy = std::max(wyMax.GetZVonX(x), wyMin.GetZVonX(x));
                const double wz = std::max(wzMax.GetZ(i), wzMin.GetZVonX(x));
                for (double v : {x, 0.0, wy, wz, 0.0, 0.0, 0.0})
                    daten.push_back(static_cast<float>(v));
            }
        } else {
            // The first line sets the places and the second is looked up at the same x, so the two
            // need not share their points. For an envelope, minimum -20 and maximum 35 at x = 2
            // are stored as 2, -20, 35.
            n = l1.m_n;
            ZustandsLinie zweite = l2;
            for (int i = 0; i < n; ++i) {
                daten.push_back(static_cast<float>(l1.GetX(i)));
                if (k.typ == 2)
                    daten.push_back(static_cast<float>(zweite.GetZVonX(l1.GetX(i))));
                daten.push_back(static_cast<float>(l1.GetZ(i)));
            }
        }
        ZIREV_SetString(h, "title", text.c_str());
        ZIREV_SetString(h, "unit", k.einheit);
        ZIREV_SetInt(h, "type", k.typ);
        ZIREV_SetInt(h, "dataLength", n);
        if (!daten.empty())
            ZIREV_SetBinData(h, "data", static_cast<int32_t>(daten.size() * sizeof(float)), daten.data(), 0);
        // Marks the bending steel, and no other curve, as the default.
        if (art == 7)
            ZIREV_SetInt(h, "default", 1);
    }

    if (bRtf) {
        // The faces' areas are labelled as the table prints them, without sign.
        const HENHMETAFILE hMeta =
            PlotT_ZLinie(ansicht, b1.m_n > 0 ? 1 : 0, b2.m_n > 0 ? 1 : 0, 1, 1, 1, 2, flaechen ? 0 : betrag,
                         titel.c_str(), static_cast<float>(breite), static_cast<float>(hoehe), modus, datei.c_str(),
                         cad.c_str(), 0, nullptr, nullptr, 0);
        Platziere(hMeta, datei, breite, hoehe, modus);
        PlotT_DeleteMetaFile(hMeta);
    }
    return 1;
}

// Prepares the element of one combination inside its group and returns it as the parent for
// PlotZxRtf. The group is reused, but an element of the same name is replaced, which drops the
// curves of an earlier run. Returns 0 when there is no result node.
int32_t C1StabPlot::KombinationsElement(const char *gruppe, const std::string &gruppenTitel,
                                        const std::string &titel) const {
    const int32_t hResult = ErgebnisElement();
    if (!hResult)
        return 0;
    int hGruppe = ZIREV_FindFirstChild(hResult, gruppe);
    if (!hGruppe)
        hGruppe = ZIREV_AddChildElement(hResult, gruppe);
    ZIREV_SetString(hGruppe, "title", gruppenTitel.c_str());
    const char *gueltig = ZIREV_MakeValidElementName(titel.c_str());
    const std::string name = gueltig ? gueltig : "";
    if (const int alt = ZIREV_FindFirstChild(hGruppe, name.c_str()))
        ZIREV_DeleteElement(alt);
    const int h = ZIREV_AddChildElement(hGruppe, name.c_str());
    ZIREV_SetString(h, "title", titel.c_str());
    return h;
}

// Chooses which lines of a combination are drawn, in which order and as which kind. The result
// points into the array passed in, so that array must outlive the list and must not move. Lines
// out of order are sorted in place.
std::vector<std::pair<ZustandsLinie *, int>> C1StabPlot::GezeichneteLinien(std::array<ZustandsLinie, 19> &linien,
                                                                           int iKomb) {
    // Design points placed late (at the peaks of redistributed moments) stand at the end of the lines: a curve is
    // drawn and saved along the beam.
    for (ZustandsLinie &l : linien)
        for (int i = 1; i < l.m_n; ++i)
            if (l.GetX(i) < l.GetX(i - 1)) {
                // One step backwards is enough to sort the whole line, after which the check moves
                // on to the next line. Lines already in order are not touched.
                l.Sort();
                break;
            }
    const bool z = m_pInput->HatBiegungZ();
    const bool y = m_pInput->HatBiegungY();
    // Reinforcement belongs to the ultimate and accidental combinations: a serviceability combination's page
    // shows only its own forces and deflections.
    const C1ZadiX *m = Modell();
    // A number outside the model's combinations, or a missing model, gives 0, and with it no
    // reinforcement curves.
    const int art = m && iKomb >= 1 && iKomb <= m->m_Komb.mKombAnz && iKomb < 1500
                        ? m->m_Komb.m_Kombination.at(static_cast<size_t>(iKomb)).Art
                        : 0;
    const bool bewehrung = art == 1 || art == 2;
    // Line of the model's state-line record, curve kind, drawn when.
    const struct {
        // Position in the state-line record, which follows neither the kind numbers nor the
        // drawing order: record 3 is drawn as kind 0, the torsional moment.
        size_t linie;
        int art;
        bool gilt;
    } folge[] = {{1, 1, z},           {2, 2, y},           {3, 0, true},        {4, 3, z},
                 {5, 4, y},           {8, 5, z},           {7, 6, y},           {9, 11, bewehrung},
                 {10, 12, bewehrung}, {13, 15, bewehrung}, {11, 13, bewehrung}, {12, 14, bewehrung}};
    // The fixed order also serves GleicheBilder, which compares two such lists entry by entry.
    std::vector<std::pair<ZustandsLinie *, int>> gezeichnet;
    for (const auto &f : folge)
        if (f.gilt)
            gezeichnet.emplace_back(&linien[f.linie], f.art);
    return gezeichnet;
}

void C1StabPlot::ZustandsKurven(std::array<ZustandsLinie, 19> &linien, int bRtf, int32_t hParent, int iKomb) {
    // The list holds only lines that apply to this combination. PlotZxRtf still drops those
    // without visible values.
    for (const auto &[linie, art] : GezeichneteLinien(linien, iKomb))
        PlotZxRtf(bRtf, hParent, *linie, art, "", 160.0, 50.0, 0, 0);
}

namespace {

// Whether a line gives no diagram (PlotZxRtf passes it over).
bool OhneBild(const ZustandsLinie &l) {
    return l.m_n <= 0 || (std::fabs(l.Zmax) < 0.001 && std::fabs(l.Zmin) < 0.001);
}

// Whether two lists of drawn lines give the same diagrams: the same kinds, and every point the same in the single
// precision the diagrams are drawn and labelled with.
bool GleicheBilder(const std::vector<std::pair<ZustandsLinie *, int>> &a,
                   const std::vector<std::pair<ZustandsLinie *, int>> &b) {
    // Lines without a diagram are left out before comparing. A combination whose torsion stays at
    // 0.0005 therefore matches one without torsion, since neither shows it. Two combinations that
    // draw nothing at all count as equal.
    std::vector<std::pair<const ZustandsLinie *, int>> da, db;
    for (const auto &[l, art] : a)
        if (!OhneBild(*l))
            da.emplace_back(l, art);
    for (const auto &[l, art] : b)
        if (!OhneBild(*l))
            db.emplace_back(l, art);
    if (da.size() != db.size())
        return false;
    for (size_t i = 0; i < da.size(); ++i) {
        const ZustandsLinie &p = *da[i].first, &q = *db[i].first;
        // Point counts have to match before the values are read, because the loop below runs over
        // both lines with one index.
        if (da[i].second != db[i].second || p.m_n != q.m_n)
            return false;
        for (int k = 0; k < p.m_n; ++k)
            if (static_cast<float>(p.GetX(k)) != static_cast<float>(q.GetX(k)) ||
                static_cast<float>(p.GetZ(k)) != static_cast<float>(q.GetZ(k)))
                return false;
    }
    return true;
}

} // namespace

// Prints and saves the state lines of the governing combination and, if wanted, of every stored
// one. Equal pages are found first, because a printed page has to name the combinations it stands
// for, including later ones. Returns 0 when the model holds no state lines.
int C1StabPlot::XmlKombinationen() {
    C1ZadiX *m = Modell();
    if (!m || m->ZustandsL().empty())
        return 0;
    const AusgSchalter &s = m_pInput->m_Ausg;
    // The two helpers build the same kind of name for different readers: this one for report
    // headings, kombTitel for element titles.
    auto berichtText = [&](int k, const std::string &zustand) {
        return plat::Format("%s %d %s", {m_pKEST->LOC_TranslateX("Kombination:"), k,
                                         m->m_Komb.GetKombText(k, zustand, m_pKEST, "Brix4", true)});
    };
    auto kombTitel = [&](int k, const std::string &zustand) {
        return plat::Format("%s %d %s", {m_pKEST->LOC_TranslateFile("brix4", "Kombination", true), k,
                                         m->m_Komb.GetKombText(k, zustand, m_pKEST, "Brix4", false)});
    };

    const int k = m->m_iKombMaxAusn;
    const std::string zustand = m->m_KombStrMaxAusn;
    C1ZadiX::ZustandsLData relevant;
    const bool hatRelevant = m->GetZustandsL(1, k, 1, zustand, &relevant);
    std::vector<std::pair<ZustandsLinie *, int>> relevantBilder;
    // These entries point into relevant.linie, so relevant must stay in place as long as the list
    // is used.
    if (hatRelevant)
        relevantBilder = GezeichneteLinien(relevant.linie, k);

    // Every combination by number, then state text: the order an engineer looks combinations up in.
    const bool alle = s.plotZustandAlleRTF || s.plotZustandAlleXML;
    // When neither output asks for all combinations this is an empty container of the same type,
    // and the loops below do nothing.
    const auto eintraege = alle ? m->ZustandsLGeordnet() : decltype(m->ZustandsLGeordnet())();
    // Sized once and never grown, because the entries of bilder point into the lines held here and
    // would dangle after a reallocation.
    std::vector<C1ZadiX::ZustandsLData> daten(eintraege.size());
    std::vector<std::vector<std::pair<ZustandsLinie *, int>>> bilder(eintraege.size());
    // The page that stands for a combination: the first with the same diagrams, number for number; the governing
    // combination's page (kRelevant) stands for every combination that draws the same, so no page is printed twice.
    constexpr size_t kRelevant = static_cast<size_t>(-1);
    const bool relevantGedruckt = s.plotZustandRelevant && hatRelevant;
    // Holds for each combination the index of the page that shows it. If the first and third of
    // three draw the same and the governing page is not printed, the entries are 0, 1, 0.
    std::vector<size_t> vertreter(eintraege.size());
    for (size_t i = 0; i < eintraege.size(); ++i) {
        daten[i] = eintraege[i]->second->Daten();
        bilder[i] = GezeichneteLinien(daten[i].linie, eintraege[i]->first.k1);
        vertreter[i] = i;
        if (relevantGedruckt && GleicheBilder(relevantBilder, bilder[i])) {
            vertreter[i] = kRelevant;
            continue;
        }
        // Only entries that stand for themselves are compared, so a reference leads straight to a
        // printed page and never to another reference.
        for (size_t j = 0; j < i; ++j)
            if (vertreter[j] == j && GleicheBilder(bilder[j], bilder[i])) {
                vertreter[i] = j;
                break;
            }
    }
    // Lists the combinations a printed page also stands for, leaving out the one it was drawn
    // from. The governing page has no index in the list, so its own entry is recognised by its
    // name. Without the full report list there is nothing to refer to.
    auto auchFuer = [&](size_t vertretenVon) {
        if (!s.plotZustandAlleRTF)
            return;
        for (size_t j = 0; j < eintraege.size(); ++j) {
            const C1ZadiX::ZustandsLKey &key = eintraege[j]->first;
            const std::string name = berichtText(key.k1, key.text);
            if (vertreter[j] != vertretenVon || j == vertretenVon ||
                (vertretenVon == kRelevant && name == berichtText(k, zustand)))
                continue;
            Report().absc(0, plat::Format("%s %s", {m_pKEST->LOC_TranslateX("gilt auch für"), name}).c_str());
        }
    };

    // Heading and load cases are printed even if no lines are stored for the governing
    // combination; only the references need them.
    if (s.plotZustandRelevant) {
        Report().absc(2, m_pKEST->LOC_TranslateX("Zustandslinien infolge maßgeblicher Kombination").c_str());
        Report().absc(3, berichtText(k, zustand).c_str());
        if (hatRelevant)
            auchFuer(kRelevant);
        GetLastfallText();
    }
    if (hatRelevant) {
        auto ueber = [](const ZustandsLinie &l) { return std::fabs(l.Zmax) > 0.01 || std::fabs(l.Zmin) > 0.01; };
        int32_t hParent = 0;
        // Entries 1 and 2 are the bending moments My and Mz. If neither exceeds 0.01 the parent
        // stays 0, and PlotZxRtf serves the report without writing an element.
        if (ueber(relevant.linie[1]) || ueber(relevant.linie[2]))
            hParent = KombinationsElement(
                "relevant", m_pKEST->LOC_TranslateFile("Brix4", "Zustandslinien infolge maßgebende Kombination", true),
                kombTitel(k, zustand));
        ZustandsKurven(relevant.linie, s.plotZustandRelevant, hParent, k);
    }

    if (s.plotZustandAlleRTF) {
        Report().absc(2, m_pKEST->LOC_TranslateX("Zustandslinien kombinationsweise").c_str());
        if (relevantGedruckt)
            Report().absc(0, m_pKEST
                                 ->LOC_TranslateX("Die maßgebliche Kombination und die ihr gleichen stehen unter "
                                                  "\"Zustandslinien infolge maßgeblicher Kombination\".")
                                 .c_str());
        GetLastfallText();
    }
    for (size_t i = 0; i < eintraege.size(); ++i) {
        const C1ZadiX::ZustandsLKey &key = eintraege[i]->first;
        // A page equal to an earlier one is not printed again: the earlier names it.
        const int bRtf = vertreter[i] == i ? s.plotZustandAlleRTF : 0;
        // The heading and the references to equal combinations come before the diagrams, so the
        // reader sees first for whom the page holds.
        if (bRtf == 1) {
            Report().absc(3, berichtText(key.k1, key.text).c_str());
            auchFuer(i);
        }
        // Elements are written for every combination, even one whose page is replaced by a
        // reference: the sparing of equal pages concerns only the report.
        const int32_t hParent =
            s.plotZustandAlleXML == 1
                ? KombinationsElement("Kombinationen",
                                      m_pKEST->LOC_TranslateFile("Brix4", "Zustandslinien kombinationsweise", true),
                                      kombTitel(key.k1, key.text))
                : 0;
        // Uses the lists prepared above instead of ZustandsKurven, so exactly the lines that were
        // compared are the ones drawn.
        for (const auto &[linie, art] : bilder[i])
            PlotZxRtf(bRtf, hParent, *linie, art, "", 160.0, 50.0, 0, 0);
    }
    return 1;
}
