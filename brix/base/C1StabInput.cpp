/*
 * Reads the input element of the host's document into the data of one beam calculation, chapter by
 * chapter, and can write that data out as text. LiesRoot comes first, because the other readers
 * search below the m_hInput it finds. LiesInfo must precede LiesMate, LiesSystem must precede
 * LiesGelenke and LiesQuer, and LiesAusg and LiesLasten must precede LiesEinwirkungen, since the
 * later readers use what the earlier ones stored. Lists start at index 1 and have a count beside
 * them. Missing attributes mostly take the default of the input table through Wert and Ganz, and a
 * list that is too long ends the run through ThrowError.
 */
#include "brix/base/C1StabInput.h"

#include "brix/base/C1KEST.h"
#include "brix/base/Diagnose.h"
#include "brix/base/DokLesen.h"
#include "brix/base/InputCheck.h"
#include "platform/MessageBox.h"
#include "statics/C1LUData.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <type_traits>
#include <utility>

using brix::HatAttribut;
using brix::KindElement;
using brix::LiesDouble;
using brix::LiesInt;
using brix::LiesText;
using brix::NaechstesElement;

namespace {

// Fire durations [min] by "brandKlasse" 0..4.
constexpr double kBrandDauer[] = {30.0, 60.0, 90.0, 120.0, 180.0};

// An attribute as the document gives it; for one it leaves out (with its element, h 0) the value its row of the
// input table declares, which the input check has said. The readers keep no value of their own.
double Wert(int hInput, const char *pfad, int h, const char *attr) {
    // Presence is tested before the value, so an attribute given as 0 stays 0 and is not replaced
    // by the default.
    if (HatAttribut(h, attr))
        return LiesDouble(h, attr);
    // The path goes along with the handle because a missing element leaves h at 0, which cannot
    // tell which row of the table is meant. Where the table has no value either, the result is 0.
    return brix::EingabeTabelle().AbsentValueAt(hInput, pfad, h, attr).value_or(0.0);
}

// Integer counterpart of Wert. The table holds its defaults as floating-point numbers, so a
// default is converted here, while a value in the document is read as an integer directly.
int Ganz(int hInput, const char *pfad, int h, const char *attr) {
    if (HatAttribut(h, attr))
        return LiesInt(h, attr);
    return brix::AbschneidenInt(brix::EingabeTabelle().AbsentValueAt(hInput, pfad, h, attr).value_or(0.0));
}

} // namespace

// The environment cannot be copied and is held by reference, so it must outlive this object.
C1StabInput::C1StabInput(C1KEST &kest) : m_KEST(kest) {
    Init();
}

// Defined here, where C1LUData is a complete type, because destroying m_pLUData deletes the object
// it owns.
C1StabInput::~C1StabInput() = default;

// Sets the start state before a document is read; the return value is always 1. Materials, output
// switches, safety factors and fire data are not touched here. LiesInfo depends on this reset: it
// recognises an unknown code by Bemetyp still being 0.
int C1StabInput::Init() {
    m_hRoot = 0;
    m_hInput = 0;
    m_Gesamtlaenge = 0.0;
    m_iNormSatz = 2;
    Bemetyp = 0;
    nachweis = 1;
    // The lists are used from 1 up to their count, so a count of 0 is what makes a list empty.
    // Clearing the entries further down keeps old values from showing through where a reader sets
    // just some fields.
    m_nAuflager = 0;
    m_nGelenke = 0;
    m_nLasten = 0;
    m_nLastenDokument = 0;
    m_nQuer = 0;
    m_nBewehrung = 0;
    m_nEinwirkungen = 0;
    version = 0.0;
    m_bRichtung1 = m_bRichtung2 = m_bRichtung3 = false;
    m_bLastfallEG = 0;
    m_pLUData.reset();
    m_xAuflager.fill(0.0);
    cx.fill(0.0);
    cy.fill(0.0);
    cz.fill(0.0);
    cmx.fill(0.0);
    cmy.fill(0.0);
    cmz.fill(0.0);
    breite.fill(0.0);
    m_xGelenk.fill(0.0);
    for (auto &text : m_GelenkText)
        text.clear();
    for (auto &last : m_Lasten)
        last = Last{};
    for (auto &einw : m_Einwirkungen)
        einw = Einwirkung{};
    for (auto &bewe : m_Bewehrung)
        bewe = Bewehrung{};
    // LiesQuer later overwrites just some fields of section 1; the others keep the standard values
    // set here. Without a "quer" chapter the direction tests read the angle of this standard
    // section.
    m_Quer[0] = C1Quer(C1Quer::kStandardParameter);
    m_Quer[1] = C1Quer(C1Quer::kStandardParameter);
    freeText.clear();
    nPage = 1;
    dickeLinie = false;
    return 1;
}

// ---------------------------------------------------------------------------------------------------------------
// root, info, steu, ausg, norm, trag

int C1StabInput::LiesRoot() {
    const int hDoc = m_KEST.GetDoc();
    // ThrowError does not return, so the code after each of these checks can rely on a usable
    // handle.
    if (hDoc == 0)
        m_KEST.ThrowError("xml-Eingabedatei nicht vorhanden");
    m_hRoot = brix::RootElement(hDoc);
    if (m_hRoot <= 0)
        m_KEST.ThrowError("In xml-Eingabedatei root-Knoten nicht vorhanden");

    // The store reads its chapter only when the loads reader asks for its entries.
    m_pLUData = std::make_unique<C1LUData>(hDoc);

    // This is the version of the whole document. The readers of the actions and safety factors
    // branch on a separate "version" attribute of the lastUeberlagerung element.
    version = LiesDouble(m_hRoot, "version");
    m_hInput = KindElement(m_hRoot, "input");
    if (m_hInput <= 0)
        m_KEST.ThrowError("In xml-Eingabedatei input-Knoten nicht vorhanden");

    freeText = LiesText(m_hInput, "freeText");
    // A document without a first page number starts where the input table says (1, not 0).
    nPage = Ganz(m_hInput, "", m_hInput, "nPage");
    dickeLinie = brix::LiesKopfschalter(m_hInput, "dickeLinie") != 0;
    return 1;
}

// Needs the m_hInput found by LiesRoot. An error text ends the run before a hint is shown; hints
// appear one message box at a time and the run goes on. Several readers rely on this check having
// stopped bad input, for example LiesEinwirkungen for unknown group codes, so it belongs before
// them.
void C1StabInput::PruefeEingabe() {
    const std::string fehler = brix::EingabeFehler(m_hInput);
    if (!fehler.empty())
        m_KEST.ThrowError(fehler);
    for (const std::string &hinweis : brix::EingabeHinweise(m_hInput))
        plat::MessageBox(hinweis, "", plat::MB_ICONINFORMATION);
}

// Finds the design code and country on which LiesMate later bases its material values. Without a
// "steu" chapter it returns 0 and leaves Bemetyp and nachweis as they were, though the country has
// been set by then.
int C1StabInput::LiesInfo() {
    // The country index in the document counts from 0 and is stored one higher, so 0 becomes 1. A
    // code with a country of its own replaces this value below.
    laendercode = brix::PlusEins(Ganz(m_hInput, "info", KindElement(m_hInput, "info"), "laendercode"));

    const int hSteu = KindElement(m_hInput, "steu");
    if (hSteu <= 0)
        return 0;
    const std::string norm = LiesText(hSteu, "norm");
    nachweis = Ganz(m_hInput, "steu", hSteu, "nachweis");

    // The code text is compared without regard to case. The loop does not stop at a match, so if
    // two rows had the same text the later one would win.
    for (const brix::NormEintrag &eintrag : brix::kNormen) {
        if (!brix::GleichOhneFall(norm, eintrag.text))
            continue;
        Bemetyp = eintrag.bemetyp;
        // A negative country in the row means that the code does not fix one; the country from the
        // "info" chapter then stays.
        if (eintrag.laendercode >= 0)
            laendercode = eintrag.laendercode;
        m_iNormSatz = 2;
    }
    // Bemetyp is still 0 here if no row matched, which covers an empty text as well as an unknown
    // one.
    if (Bemetyp <= 0)
        m_KEST.ThrowError("Eingaben: keine gültige Norm definiert");

    // The set is chosen here so that LiesSicherheitsbeiwerte can afterwards write the document's
    // own values into the same object.
    m_Sicherheitsbeiwerte.SetNorm(m_iNormSatz);
    return 1;
}

// Returns 0 and leaves the switches as they were when the document has no "ausg" chapter. Must run
// before LiesEinwirkungen, which looks at protBrand to decide whether to add a fire action.
int C1StabInput::LiesAusg() {
    const int h = KindElement(m_hInput, "ausg");
    if (h <= 0)
        return 0;
    AusgSchalter &s = m_Ausg;
    const auto schalter = [this, h](const char *attr) { return Ganz(m_hInput, "ausg", h, attr); };
    s.protSyst = schalter("protSyst");
    s.protLast = schalter("protLast");
    s.protQuer = schalter("protQuer");
    s.plotSyst = schalter("plotSyst");
    s.protSchnittgr = schalter("protSchnittgr");
    s.protAuflExtr = schalter("protAuflExtr");
    s.protAuflEinw = schalter("protAuflEinw");
    s.protAuflDesign = schalter("protAuflDesign");
    s.protBemess = schalter("protBemess");
    s.protKomb = schalter("protKomb");
    s.plotMx = schalter("plotMx");
    s.plotMy = schalter("plotMy");
    s.plotMz = schalter("plotMz");
    s.plotQz = schalter("plotQz");
    s.plotQy = schalter("plotQy");
    s.plotwz = schalter("plotwz");
    s.plotwy = schalter("plotwy");
    s.plotBiege = schalter("plotBiege");
    // The document has one switch for the shear plots; it controls both directions.
    s.plotSchubZ = schalter("plotSchub");
    s.plotSchubY = schalter("plotSchub");
    s.protMNullPkt = schalter("protMNullPkt");
    s.protBrand = schalter("protBrand");
    s.plotZustandRelevant = schalter("plotZustandRelevant");
    s.plotZustandAlleXML = schalter("plotZustandAlleXML");
    s.plotZustandAlleRTF = schalter("plotZustandAlleRTF");
    // No attribute is read for this switch, so it is off after each successful read.
    s.plotQuer = 0;
    // The fire flag comes from the output switch and not from the "brand" chapter; LiesBrand fills
    // in the remaining fire data without touching it.
    m_Brand.bBrand = s.protBrand != 0;
    return 1;
}

int C1StabInput::LiesNormTrag() {
    // A chapter left out is read as one without attributes: each value is the one its row declares.
    const int hNorm = KindElement(m_hInput, "norm");
    const auto grenze = [this, hNorm](const char *attr) { return Wert(m_hInput, "norm", hNorm, attr); };
    zulF_Feld = grenze("zulF_Feld");
    zulF_Kragarm = grenze("zulF_Kragarm");
    negativF_relevant = Ganz(m_hInput, "norm", hNorm, "negativF_relevant");
    zulF_Feld0 = grenze("zulF_Feld0");
    zulF_Kragarm0 = grenze("zulF_Kragarm0");
    zulF_Feld1 = grenze("zulF_Feld1");
    zulF_Kragarm1 = grenze("zulF_Kragarm1");
    zulF_Feld2 = grenze("zulF_Feld2");
    zulF_Kragarm2 = grenze("zulF_Kragarm2");
    const int hTrag = KindElement(m_hInput, "trag");
    const auto option = [this, hTrag](const char *attr) { return Ganz(m_hInput, "trag", hTrag, attr); };
    // For the settings kept as bool a nonzero number counts as on. uFaktor and indexDubi keep
    // their number.
    einzelLast = option("einzelLast") != 0;
    umlagerungY = option("umlagerungY") != 0;
    umlagerungZ = option("umlagerungZ") != 0;
    uFaktor = option("uFaktor");
    uEingeschraenkt = option("uEingeschraenkt") != 0;
    mindestM = option("mindestM") != 0;
    nur1achsig = option("nur1achsig") != 0;
    indexDubi = option("indexDubi");
    return 1;
}

// ---------------------------------------------------------------------------------------------------------------
// system, gelenke, quer, mate, bewehrungsangaben

int C1StabInput::LiesSystem() {
    // Places the supports along the beam. The first lies at 0, and each later one lies the length
    // of its own "field" element beyond the support before it. Fields with lengths 0, 5 and 4,
    // each with a support, give positions 0, 5 and 9 and a total length of 9. LiesGelenke and
    // LiesQuer build on these results.
    const int hSystem = KindElement(m_hInput, "system");
    if (hSystem <= 0)
        return 0;
    int nFelder = 0;
    int k = 0;
    for (int hFeld = KindElement(hSystem, "field"); hFeld > 0; hFeld = NaechstesElement(hFeld, "field")) {
        // The limit counts the fields, and k can never exceed the number of fields, so the check
        // also keeps k within the support arrays written below.
        if (++nFelder > kMaxAuflager)
            m_KEST.ThrowError("zuviele Felder in XML-Datei");
        const double laenge = LiesDouble(hFeld, "length");
        const int hSupport = KindElement(hFeld, "support");
        if (hSupport <= 0)
            continue;
        ++k;
        // The length of the first supported field is not used, because its support is the origin
        // of the coordinate along the beam.
        m_xAuflager[k] = k == 1 ? 0.0 : m_xAuflager[k - 1] + laenge;
        const auto feder = [this, hSupport](const char *attr) {
            return Wert(m_hInput, "system/field/support", hSupport, attr);
        };
        cx[k] = feder("cx");
        cz[k] = feder("cz");
        cmy[k] = feder("cmy");
        cy[k] = feder("cy");
        cmz[k] = feder("cmz");
        cmx[k] = feder("cmx");
        breite[k] = feder("breite");
        // Overwritten at each support, so after the loop it holds the position of the last one.
        // LiesQuer uses it as the end of the cross-section's range.
        m_Gesamtlaenge = m_xAuflager[k];
        // A support that carries nothing across the beam has no width.
        if (std::fabs(cz[k]) < 0.01 && std::fabs(cy[k]) < 0.01)
            breite[k] = 0.0;
    }
    m_nAuflager = k;
    return k;
}

// Turns each hinge from "support plus offset" into a position along the beam, which is why
// LiesSystem has to run first. Returns the number of hinges, 0 without a chapter.
int C1StabInput::LiesGelenke() {
    const int hGelenke = KindElement(m_hInput, "gelenke");
    if (hGelenke <= 0)
        return 0;
    int m = 0;
    for (int h = KindElement(hGelenke, "gelenk"); h > 0; h = NaechstesElement(h, "gelenk")) {
        // Counted and checked before anything is stored, so m stays a valid index; the first hinge
        // takes slot 1.
        if (++m > kMaxGelenke)
            m_KEST.ThrowError("zuviele Gelenke in xml-Datei");
        const int node = Ganz(m_hInput, "gelenke/gelenk", h, "node");
        const double offset = Wert(m_hInput, "gelenke/gelenk", h, "offset");
        // "node" counts the supports from 0; without any support the chapter check reports the missing system.
        const int auflager = node < 0 || m_nAuflager < 1 ? 0 : std::min(brix::PlusEins(node), m_nAuflager);
        // With supports at 0, 5 and 9, node 1 and offset 0.5 give support 2 and x = 5.5. Node 7 is
        // held at the last support and gives 9.5. A negative node makes the offset count from the
        // start of the beam.
        m_xGelenk[m] = auflager < 1 ? offset : m_xAuflager[auflager] + offset;
        m_GelenkText[m] = LiesText(h, "desc");
    }
    m_nGelenke = m;
    return m;
}

// Describes one cross-section that reaches over the whole beam, so m_Gesamtlaenge must already be
// set by LiesSystem. Returns 0 and leaves section 1 unchanged when the chapter is missing.
int C1StabInput::LiesQuer() {
    const int h = KindElement(m_hInput, "quer");
    if (h <= 0)
        return 0;
    m_nQuer = 1;
    C1Quer &q = m_Quer[1];
    q.xa = 0.0;
    q.xe = m_Gesamtlaenge;
    q.iQuer = LiesInt(h, "art");
    q.Name.clear();
    q.iProf = 0;
    q.ProfAchse = 0;
    // This is the section's own field and is separate from the class member Bemetyp that LiesInfo
    // sets.
    q.Bemetyp = 3;
    q.e = Wert(m_hInput, "quer", h, "e");
    const double alpha = Wert(m_hInput, "quer", h, "alpha");
    q.al = alpha; // the sign turns the section one way or the other
    // Width and depth of a rectangle are dimensions 1 and 2, where every reader of the section looks.
    q.Quer.at(1) = LiesDouble(h, "b");
    q.Quer.at(2) = LiesDouble(h, "d");
    return 1;
}

namespace {

// Works in three steps whose order matters: take the properties in the document, fill those it
// leaves out, then compare with the strength class. The class is looked up by fck, so fck must be
// final before the last step.
void LiesBeton(int hObjekt, int bemetyp, int laendercode, BetonMate &beton) {
    beton.Name = LiesText(hObjekt, "Name");
    for (int h = KindElement(hObjekt, "Eigenschaft"); h > 0; h = NaechstesElement(h, "Eigenschaft")) {
        // A property is recognised by its short name, whatever its order or case, and its number
        // stands in "Wert01".
        const std::string kurz = LiesText(h, "Kurzname");
        const auto ist = [&kurz](const char *name) { return brix::GleichOhneFall(kurz, name); };
        const double wert = LiesDouble(h, "Wert01");
        // tau_cm and tau_cd share the field Trd, and tau_cd counts only under bemetyp 21. Where
        // both count, the later element wins. Names that are not in this chain are passed over.
        if (ist("fck"))
            beton.fck = wert;
        else if (ist("fctm"))
            beton.fctm = wert;
        else if (ist("tau_cm"))
            beton.Trd = wert;
        else if (ist("tau_cd") && bemetyp == 21)
            beton.Trd = wert;
        else if (ist("epsilon_c1u"))
            beton.epsc_zul = wert;
        else if (ist("Ecm"))
            beton.EModul = wert;
        else if (ist("gamma_cg"))
            beton.gamma_cg = wert;
        else if (ist("gamma_ca"))
            beton.gamma_ca = wert;
        else if (ist("alpha_t"))
            beton.alphaT = wert;
    }
    // What the document leaves out takes the value of its class or of the code; the input check has said so, or
    // stopped where nothing fixes the value.
    const plat::quantity::CodeValues norm = brix::NormWerte(bemetyp, laendercode);
    // Writes only when the value is needed under this code and a default exists; otherwise the
    // field keeps what it has. The sign factor serves values that are stored with the opposite
    // sign.
    const auto vorgabe = [&](const char *kurz, double &wert, double vorzeichen = 1.0) {
        if (!brix::StoffwertNoetig(bemetyp, hObjekt, kurz))
            return;
        if (const auto v = plat::quantity::AbsentPropertyValue(hObjekt, "beton", kurz, norm))
            wert = vorzeichen * *v;
    };
    vorgabe("fck", beton.fck);
    vorgabe("fctm", beton.fctm);
    vorgabe("tau_cm", beton.Trd);
    vorgabe("tau_cd", beton.Trd);
    // The concrete strain limit is stored as a negative number, so a default of 3.5 would be kept
    // as -3.5. The comparison with the class further down also writes it negative.
    vorgabe("epsilon_c1u", beton.epsc_zul, -1.0);
    vorgabe("Ecm", beton.EModul);
    vorgabe("gamma_cg", beton.gamma_cg);
    vorgabe("gamma_ca", beton.gamma_ca);
    vorgabe("alpha_t", beton.alphaT);
    // fctm and Ecm far from their class give way to the class's values; the input check has said so.
    beton.fctm = plat::quantity::CheckedConcreteValue(hObjekt, "fctm", beton.fctm, norm);
    // Runs after the defaults are filled in, so the value compared with the class is the one the
    // calculation would use, whether it came from the document or from the table.
    beton.EModul = plat::quantity::CheckedConcreteValue(hObjekt, "Ecm", beton.EModul, norm);
    // The parabola-rectangle law of the class (EN 1992-1-1, Table 3.1; DIN 1045-1, Table 9; SIA 262, 4.2.1.2). A
    // larger ultimate strain than the class's would overrate the compression zone: the class's holds, the input
    // check has said so.
    const plat::concrete::ClassValues klasse = plat::concrete::Of(plat::quantity::ConcreteCodeOf(norm), beton.fck);
    // The class gives its strains as positive amounts, while the material keeps compression
    // negative.
    beton.epsc_1 = -klasse.epsC2;
    beton.n = klasse.n;
    // Compares amounts because the stored strain is negative. With a class limit of 3.5, a strain
    // of -4.0 becomes -3.5 and one of -3.0 stays. Under bemetyp 21 the strain is left as it is.
    if (bemetyp != 21 && std::fabs(beton.epsc_zul) > klasse.epsCu2)
        beton.epsc_zul = -klasse.epsCu2;
}

// Serves both bending and shear steel; stoff names the material chapter under which the defaults
// are looked up, so it must fit the element handed in. As with the concrete, the document's values
// are read first and the gaps filled afterwards, but there is no comparison with a class.
void LiesStahl(int hObjekt, const char *stoff, const plat::quantity::CodeValues &norm, StahlMate &stahl) {
    stahl.Name = LiesText(hObjekt, "Name");
    for (int h = KindElement(hObjekt, "Eigenschaft"); h > 0; h = NaechstesElement(h, "Eigenschaft")) {
        const std::string kurz = LiesText(h, "Kurzname");
        const auto ist = [&kurz](const char *name) { return brix::GleichOhneFall(kurz, name); };
        const double wert = LiesDouble(h, "Wert01");
        // The ductility is kept as an integer although the document gives its number in the same
        // field as the other properties.
        if (ist("duk"))
            stahl.Dukt = brix::AbschneidenInt(wert);
        else if (ist("fyk"))
            stahl.fyk = wert;
        else if (ist("ftk"))
            stahl.ftk = wert;
        else if (ist("epsilon_yd"))
            stahl.eyd = wert;
        else if (ist("epsilon_szul"))
            stahl.epss_zul = wert;
        else if (ist("E"))
            stahl.E = wert;
        else if (ist("gamma_sg"))
            stahl.gamma_sg = wert;
        else if (ist("gamma_sa"))
            stahl.gamma_sa = wert;
    }
    // The target is an integer for Dukt and a floating-point number for the rest, so the default
    // is cast to whatever type the target has.
    const auto vorgabe = [&](const char *kurz, auto &wert) {
        if (const auto v = plat::quantity::AbsentPropertyValue(hObjekt, stoff, kurz, norm))
            wert = static_cast<std::remove_reference_t<decltype(wert)>>(*v);
    };
    vorgabe("duk", stahl.Dukt);
    vorgabe("fyk", stahl.fyk);
    vorgabe("ftk", stahl.ftk);
    vorgabe("epsilon_yd", stahl.eyd);
    vorgabe("epsilon_szul", stahl.epss_zul);
    vorgabe("E", stahl.E);
    vorgabe("gamma_sg", stahl.gamma_sg);
    vorgabe("gamma_sa", stahl.gamma_sa);
}

} // namespace

// Reads concrete, bending steel and shear steel in that order. The first one missing ends the
// method with 0, and the materials after it keep their former values. LiesInfo must have set
// Bemetyp and laendercode, because they decide the defaults.
int C1StabInput::LiesMate() {
    const int hMate = KindElement(m_hInput, "mate");
    if (hMate <= 0)
        return 0;
    // The nested call relies on KindElement finding no child below a missing parent, so one check
    // covers a missing "beton" as well as a missing "Objekt".
    const int hBeton = KindElement(KindElement(hMate, "beton"), "Objekt");
    if (hBeton <= 0)
        return 0;
    LiesBeton(hBeton, Bemetyp, laendercode, m_Beton);
    const int hBiege = KindElement(KindElement(hMate, "stahl_biegebewehrung"), "Objekt");
    if (hBiege <= 0)
        return 0;
    LiesStahl(hBiege, "stahl_biegebewehrung", brix::NormWerte(Bemetyp, laendercode), m_StahlBiege);
    const int hSchub = KindElement(KindElement(hMate, "stahl_schubbewehrung"), "Objekt");
    if (hSchub <= 0)
        return 0;
    LiesStahl(hSchub, "stahl_schubbewehrung", brix::NormWerte(Bemetyp, laendercode), m_StahlSchub);
    return 1;
}

// Turns a sequence of lengths into regions with a start and an end; GetBewehrung searches them
// later. Returns the number of regions, 0 without a chapter.
int C1StabInput::LiesBewehrungsangaben() {
    const int hBew = KindElement(m_hInput, "bewehrungsangaben");
    if (hBew <= 0)
        return 0;
    int r = 0;
    double xa = 0.0;
    for (int h = KindElement(hBew, "bewe"); h > 0; h = NaechstesElement(h, "bewe")) {
        // The limit is checked before the region is built, so r is a valid index when it is
        // stored; slot 0 stays unused.
        if (++r > kMaxBewehrung)
            m_KEST.ThrowError("zuviele Bewehrungsangaben in xml-Datei");
        Bewehrung b;
        const auto wert = [this, h](const char *attr) { return Wert(m_hInput, "bewehrungsangaben/bewe", h, attr); };
        const double l = wert("l");
        b.d1 = wert("d1");
        b.d2 = wert("d2");
        b.dl = wert("dl");
        b.dr = wert("dr");
        // The document counts the forms from 0 and the stored form counts from 1, so 0 becomes 1.
        b.form = brix::AbschneidenInt(wert("form") + 1.0);
        b.asmin = wert("asmin");
        b.sform = LiesText(h, "sform");
        const int indextheta = brix::AbschneidenInt(wert("indextheta"));
        const double theta = wert("theta");
        // The selector and the angle are merged into one field. Selector 2 with theta 30 stores
        // 30, selector 1 stores -1 whatever theta says, and other selectors store 0. Code that
        // reads b.theta must therefore test for -1 and 0 before using it as an angle.
        b.theta = indextheta == 1 ? -1.0 : indextheta == 2 ? theta : 0.0;
        // The regions follow each other along the beam, each over its length "l".
        b.xa = xa;
        // Lengths 3 and 4 give the regions 0 to 3 and 3 to 7. Neighbours share their border, which
        // GetBewehrung has to settle.
        b.xe = xa + l;
        xa = b.xe;
        m_Bewehrung[r] = std::move(b);
    }
    m_nBewehrung = r;
    return r;
}

// Returns a pointer into m_Bewehrung, which the caller must not delete and whose contents change
// when Init or the reader runs again. It is null when there are no regions or, with several, when
// x lies in none of them, so callers have to test it.
const C1StabInput::Bewehrung *C1StabInput::GetBewehrung(double x) const {
    if (m_nBewehrung < 1)
        return nullptr;
    // A single region holds for the whole beam, even where x lies outside its own start and end.
    if (m_nBewehrung == 1)
        return &m_Bewehrung[1];
    for (int i = 1; i <= m_nBewehrung; ++i) {
        const Bewehrung &b = m_Bewehrung[i];
        // Both ends belong to the region, so at a shared border the earlier one wins: with 0 to 3
        // and 3 to 7, x = 3 gives the first.
        if (b.xa <= x && x <= b.xe)
            return &b;
    }
    return nullptr;
}

// ---------------------------------------------------------------------------------------------------------------
// lasten, einwirkungen, sicherheitsbeiwerte

void C1StabInput::SetzeRichtung(int richtung) {
    // Marks a load direction as present for the tests IstBelastetY, IstBelastetZ and IstTorsion.
    // Flags are only set here; Init clears them. Other numbers have no effect.
    if (richtung == 1)
        m_bRichtung1 = true;
    else if (richtung == 2)
        m_bRichtung2 = true;
    else if (richtung == 3)
        m_bRichtung3 = true;
}

// Stores a copy in the next free slot and returns its index, the first being 1. The check before
// the increment keeps the index within kMaxLasten. The limit is also written out in the message,
// so changing the constant means changing the text.
int C1StabInput::SpeichereLast(const Last &last) {
    if (m_nLasten >= kMaxLasten)
        m_KEST.ThrowError("zuviele Lasten: höchstens 299 Lasten möglich");
    m_Lasten[++m_nLasten] = last;
    return m_nLasten;
}

int C1StabInput::LiesLasten() {
    // Loads come from two sources, first the document's "last" elements and then the store of
    // taken-over loads. Both end up in m_Lasten through SpeichereLast and share its limit.
    const int hLasten = KindElement(m_hInput, "lasten");
    // The loop below reads one chapter, so the loads of a second would be lost without notice; the
    // run stops instead.
    if (hLasten > 0 && NaechstesElement(hLasten, "lasten") > 0)
        m_KEST.ThrowError("Kapitel Lasten ist mehrfach vorhanden");

    for (int h = KindElement(hLasten, "last"); h > 0; h = NaechstesElement(h, "last")) {
        Last last;
        const auto wert = [this, h](const char *attr) { return Wert(m_hInput, "lasten/last", h, attr); };
        const auto ganz = [this, h](const char *attr) { return Ganz(m_hInput, "lasten/last", h, attr); };
        last.feld = ganz("feld");
        last.richtung = ganz("richtung");
        const int art = ganz("art");
        last.einwirkung = ganz("einwirkung");
        const double qa = wert("qa");
        const double qe = wert("qe");
        const double la = wert("la");
        const double ll = wert("ll");
        last.text = LiesText(h, "Text");
        // Tested before SetzeRichtung and SpeichereLast, so such an element adds no load and marks
        // no direction. IstBelastetZ looks at m_bLastfallEG itself.
        if (ganz("lastfallEG") != 0) {
            // The element only asks for the self-weight load case.
            m_bLastfallEG = 1;
            continue;
        }
        // The direction is marked even if the load's values are 0, unlike in AddLast, which drops
        // tiny loads first.
        SetzeRichtung(last.richtung);

        bool momentDahinter = false;
        // Translates the document's load kinds into the stored ones. Kinds 1 and 2 both become
        // line loads of kind 1: qa = 4 gives 4 at both ends for kind 1, while kind 2 with qe = 6
        // gives 4 and 6. Kind 3 becomes a point force (2) or, for direction 3, a moment (3). An
        // unknown kind is still stored, as 0.
        switch (art) {
        case 1:
            last.art = 1;
            last.q1 = last.q2 = qa;
            last.a = la;
            last.l = ll;
            break;
        case 2:
            last.art = 1;
            last.q1 = qa;
            last.q2 = qe;
            last.a = la;
            last.l = ll;
            break;
        case 3:
            last.art = last.richtung == 3 ? 3 : 2;
            last.q1 = qa;
            last.a = la;
            // Outside direction 3 a second value of more than 0.01 in amount becomes a load of its
            // own. Direction 1 with qa = 10, qe = 5 and la = 2 stores a force of 10 at 2, then a
            // moment of 5 at 2.
            momentDahinter = last.richtung != 3 && std::fabs(qe) > 0.01;
            break;
        case 5:
            last.art = 5;
            last.q1 = qa;
            break;
        default:
            last.art = 0;
            break;
        }
        SpeichereLast(last);
        if (momentDahinter) {
            // The second value of a point force is a point moment at the same place.
            Last moment;
            // Field, direction and action have to match the force, so that both act at the same
            // place and are combined together. The moment takes a slot of its own, so one element
            // can count twice towards the limit; its text is not copied.
            moment.feld = last.feld;
            moment.richtung = last.richtung;
            moment.einwirkung = last.einwirkung;
            moment.bFaktor = last.bFaktor;
            moment.art = 3;
            moment.q1 = qe;
            moment.a = la;
            SpeichereLast(moment);
        }
    }
    // Marks the border between the document's loads and those added later: loads above this index
    // come from the store or are the fire load. It must be taken before either is added.
    m_nLastenDokument = m_nLasten;

    // LiesRoot creates the store; without it the document's loads are the whole result.
    if (!m_pLUData)
        return m_nLasten;
    // Components the beam model can place: a point moment Mz acts about z like one entered with "richtung" 2.
    // The report of the taken-over loads warns about the others.
    C1LUData &lu = *m_pLUData;
    // These flags tell the store's report which components are placed below, so they must be kept
    // in step with the two direction tables.
    lu.m_bPyFunzt = lu.m_bPzFunzt = lu.m_bMxFunzt = lu.m_bMyFunzt = lu.m_bMzFunzt = true;
    lu.m_bPyLFunzt = lu.m_bPzLFunzt = lu.m_bMxLFunzt = true;
    const int n = lu.GetAnzahl();
    for (int i = 0; i < n; ++i) {
        // The store counts from 0, unlike the lists of this class, and an index may yield no
        // entry.
        const C1LUData::LoadDef *def = lu.GetLoadDef(i);
        if (!def)
            continue;
        const double val[6] = {def->val0, def->val1, def->val2, def->val3, def->val4, def->val5};
        // Entries whose six values are all below 0.01 in amount are skipped as empty.
        bool leer = true;
        for (double v : val)
            leer = leer && std::fabs(v) < 0.01;
        if (leer)
            continue;
        // Positions of loads taken over run from the beam's start.
        if (def->ltype == 13) {
            // Type 13 is placed as a uniform line load of kind 1, with the same value at both
            // ends. Component 1 goes to direction 2 and component 2 to direction 1, so the order
            // is crossed. Index 0 is a filler, since the loop starts at 1.
            constexpr int kRichtung[4] = {0, 2, 1, 3};
            for (int c = 1; c <= 3; ++c)
                if (std::fabs(val[c]) > 0.01)
                    AddLast(0, 1, def->lc, kRichtung[c], def->xa, def->xl, val[c], val[c], def->desc);
        } else {
            // Components 1 and 2 become point forces and 3 to 5 point moments. For example, a
            // value of 8 in val5 is stored as kind 3 in direction 2, which is the Mz case. The two
            // tables must be changed together, as they are read with the same index.
            constexpr int kArt[6] = {0, 2, 2, 3, 3, 3};
            constexpr int kRichtung[6] = {0, 2, 1, 3, 1, 2};
            for (int c = 1; c <= 5; ++c)
                if (std::fabs(val[c]) > 0.01)
                    AddLast(0, kArt[c], def->lc, kRichtung[c], def->xa, def->xl, val[c], 0.0, def->desc);
        }
    }
    return m_nLasten;
}

// Adds one taken-over load and returns its slot, or 0 when both values are below 0.001 in amount.
// The first parameter is ignored: the load is always booked on field 1, so that a counts from the
// start of the beam.
int C1StabInput::AddLast(int, int art, int einwirkung, int richtung, double a, double l, double q1, double q2,
                         const std::string &text) {
    if (std::fabs(q1) < 0.001 && std::fabs(q2) < 0.001)
        return 0;
    // Comes after the zero test so that a dropped load does not mark its direction as loaded.
    SetzeRichtung(richtung);
    Last last;
    last.feld = 1;
    last.art = art;
    last.einwirkung = einwirkung;
    last.richtung = richtung;
    last.a = a;
    last.l = l;
    last.q1 = q1;
    last.q2 = q2;
    last.text = text;
    return SpeichereLast(last);
}

// Reads the actions and, when the fire report is on, appends one for fire together with its load.
// Without an "einwirkungen" element it returns 0 and adds no fire action either.
int C1StabInput::LiesEinwirkungen() {
    const int hUeb = KindElement(m_hInput, "lastUeberlagerung");
    const int hEinw = KindElement(hUeb, "einwirkungen");
    const int ver = LiesInt(hUeb, "version");
    if (hEinw <= 0)
        return 0;
    int a = 0;
    for (int h = KindElement(hEinw, "einwirkung"); h > 0; h = NaechstesElement(h, "einwirkung")) {
        if (++a > kMaxEinwirkungen)
            m_KEST.ThrowError("zuviele Einwirkungs-Definitionen in xml-Datei");
        Einwirkung e;
        const auto ganz = [this, h](const char *attr) {
            return Ganz(m_hInput, "lastUeberlagerung/einwirkungen/einwirkung", h, attr);
        };
        e.einw = ganz("einw");
        e.indexKLED = brix::PlusEins(ganz("indexKLED"));
        e.indexKategorie = ganz("indexKategorie");
        e.desc = LiesText(h, "desc");
        // From version 1 on the category counts from 0 and is raised by one, so 2 becomes 3; below
        // version 1 it is stored as given. The alternative group is read only in the newer layout.
        if (ver >= 1) {
            e.indexKategorie = brix::PlusEins(e.indexKategorie);
            e.alternativgruppe = ganz("alternativgruppe");
        }
        const int g = ganz("indexGruppeHHHH");
        e.einwNichtAufteilen = ganz("einwNichtAufteilen");
        const bool nichtAufteilen = e.einwNichtAufteilen != 0;
        // The input check has stopped on alternative groups and codes outside these.
        if (ver >= 1) {
            // Newer layout: groups 0 and 4 give type 1, group 3 gives type 4, and group 1 gives
            // type 2, or 3 when the action must not be split.
            if (g == 0 || g == 4)
                e.typ = 1;
            else if (g == 1)
                e.typ = nichtAufteilen ? 3 : 2;
            else if (g == 3)
                e.typ = 4;
            // Types 1 and 4 carry no category. This has to follow both the choice of the type and
            // the raising of the index, which would otherwise leave a category behind.
            if (e.typ == 1 || e.typ == 4)
                e.indexKategorie = 0;
        } else {
            // Older layout: 0 gives type 1, 1 to 5 give type 2 and 13 gives type 4. With the flag
            // against splitting, group 3 first becomes 2 and then 3, while group 0 stays 1.
            if (g == 0)
                e.typ = 1;
            else if (g >= 1 && g <= 5)
                e.typ = 2;
            else if (g == 13)
                e.typ = 4;
            // Only a variable action can be split over spans; a permanent or accidental one keeps its kind.
            if (nichtAufteilen && e.typ == 2)
                e.typ = 3;
        }
        m_Einwirkungen[a] = std::move(e);
    }
    m_nEinwirkungen = a;

    if (m_Ausg.protBrand != 0) {
        // The loop above may have filled the list to its last slot, so the room for one more is
        // checked separately.
        if (a >= kMaxEinwirkungen)
            m_KEST.ThrowError("zuviele Einwirkungs-Definitionen in xml-Datei: kein Platz für die Einwirkung "
                              "infolge Brandschutz");
        ++a;
        Einwirkung brand;
        // The fire action is numbered by its slot, and its load refers to the same number: after
        // three actions of the document both carry 4.
        brand.einw = a;
        brand.typ = 4;
        brand.bGeneriert = true;
        // Named as the document's actions are, by its text alone: the report gives no action a number prefix.
        brand.desc = "infolge Brandschutz";
        m_Einwirkungen[a] = std::move(brand);
        m_nEinwirkungen = a;
        // The fire action needs a load of its own; it sets no direction flag.
        Last last;
        // Stored through SpeichereLast directly, because AddLast would mark direction 1 and make
        // IstBelastetZ true for a beam that has no other load there.
        last.feld = 1;
        last.richtung = 1;
        last.art = 1;
        last.einwirkung = a;
        last.q1 = 0.01;
        last.l = 0.01;
        SpeichereLast(last);
    }
    return m_nEinwirkungen;
}

// Lays the document's combination factors over the rows of the current set, then sets the five
// partial factors. Returns 1 if the chapter exists, but the partial factors are written in either
// case.
int C1StabInput::LiesSicherheitsbeiwerte() {
    const int hUeb = KindElement(m_hInput, "lastUeberlagerung");
    const int hSich = KindElement(hUeb, "sicherheitsbeiwerte");
    const int ver = LiesInt(hUeb, "version");
    Sicherheitsbeiwerte &s = m_Sicherheitsbeiwerte;
    int j = 0;
    for (int h = KindElement(hSich, "kombinationsbeiwerte"); h > 0; h = NaechstesElement(h, "kombinationsbeiwerte")) {
        ++j;
        // From version 1 on the first element belongs to row 1. In the older layout it belongs to
        // row 0 and is skipped, so the third element fills row 3 in the new layout and row 2 in
        // the old.
        const int zeile = ver >= 1 ? j : j - 1;
        // Rows outside the table are passed over without a message; the test protects the writes
        // to m_Werte below.
        if (zeile < 1 || zeile >= Sicherheitsbeiwerte::kZeilen)
            continue;
        // Values the element does not give stay as they are.
        if (HatAttribut(h, "name"))
            s.SetName(zeile, LiesText(h, "name"));
        const char *psi[3] = {"psi0", "psi1", "psi2"};
        // psi0, psi1 and psi2 go to columns 1, 2 and 3 of the row; column 0 is not written here.
        for (int k = 0; k < 3; ++k)
            if (HatAttribut(h, psi[k]))
                s.m_Werte[zeile][k + 1] = LiesDouble(h, psi[k]);
    }
    // A factor the chapter does not give, or the chapter left out, takes the input table's value.
    const std::pair<const char *, double *> faktoren[] = {
        {"gamma_g_guenstig", &s.gamma_g_guenstig},
        {"gamma_g_unguenstig", &s.gamma_g_unguenstig},
        {"gamma_q_guenstig", &s.gamma_q_guenstig},
        {"gamma_q_unguenstig", &s.gamma_q_unguenstig},
        {"gamma_a", &s.gamma_a},
    };
    // Unlike the psi values, these factors are overwritten even when the document does not give
    // them, so what the set held before does not survive.
    for (const auto &[name, ziel] : faktoren)
        *ziel = Wert(m_hInput, "lastUeberlagerung/sicherheitsbeiwerte", hSich, name);
    return hSich > 0 ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------------------------
// brand, expositionsKlassen

int C1StabInput::LiesBrand() {
    // A chapter left out reads as one without attributes; the run takes its values only where the fire report is
    // on, and the input check has stopped a document whose fire report lacks them.
    const int h = KindElement(m_hInput, "brand");
    const int klasse = Ganz(m_hInput, "brand", h, "brandKlasse");
    m_Brand.beta = Wert(m_hInput, "brand", h, "beta");
    m_Brand.brandSeiten = Ganz(m_hInput, "brand", h, "brandSeiten");
    const std::string desc = LiesText(h, "brandseitenDesc");
    // The description in the document serves as a key; the text kept for the report is its
    // translation from the "common" localisation file.
    m_Brand.brandseitenDesc = m_KEST.LOC_TranslateFile("common", desc, false);
    // The test keeps the index within the table of durations; class 2 gives 90 minutes. A class
    // outside 0 to 4 leaves the duration as it was.
    if (klasse >= 0 && klasse <= 4)
        m_Brand.dauer = kBrandDauer[klasse];
    return h > 0 ? 1 : 0;
}

// Works on the handle passed in and not on m_hInput, so it does not depend on LiesRoot. Without
// the chapter it returns false and the stored classes stay as they were.
bool C1StabInput::LiesExpositionsklassen(int hInput) {
    const int h = KindElement(hInput, "expositionsKlassen");
    if (h <= 0)
        return false;
    Expositionsklassen &x = m_Expositionsklassen;
    const auto klasse = [hInput, h](const char *attr) { return Ganz(hInput, "expositionsKlassen", h, attr); };
    x.X0 = klasse("X0");
    x.XD = klasse("XD");
    x.XC = klasse("XC");
    x.XS = klasse("XS");
    x.XF = klasse("XF");
    x.XA = klasse("XA");
    x.XM = klasse("XM");
    x.W = klasse("W");
    x.X0_String = LiesText(h, "X0_String");
    x.XD_String = LiesText(h, "XD_String");
    x.XC_String = LiesText(h, "XC_String");
    x.XS_String = LiesText(h, "XS_String");
    x.XF_String = LiesText(h, "XF_String");
    x.XA_String = LiesText(h, "XA_String");
    x.XM_String = LiesText(h, "XM_String");
    x.W_String = LiesText(h, "W_String");
    x.klasse1 = klasse("klasse1");
    x.klasse2 = klasse("klasse2");
    x.klasse3 = klasse("klasse3");
    x.klasse4 = klasse("klasse4");
    x.klasse5 = klasse("klasse5");
    x.klasse1_String = LiesText(h, "klasse1_String");
    x.klasse2_String = LiesText(h, "klasse2_String");
    x.klasse3_String = LiesText(h, "klasse3_String");
    x.klasse4_String = LiesText(h, "klasse4_String");
    x.klasse5_String = LiesText(h, "klasse5_String");
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// direction tests and dump

bool C1StabInput::IstBelastetY() const {
    // A turned section takes part of a vertical load along its y axis, so an angle of more than
    // 0.01 in amount counts as loaded in y even without a load in direction 2.
    return std::fabs(m_Quer[1].al) > 0.01 || m_bRichtung2;
}

// The self-weight load case stores no load and marks no direction, so it has to be asked for
// separately here.
bool C1StabInput::IstBelastetZ() const {
    return std::fabs(m_Quer[1].al) > 0.01 || m_bRichtung1 || m_bLastfallEG != 0;
}

bool C1StabInput::IstTorsion() const {
    return m_bRichtung3;
}

// Writes to the file given or, if that is null, to the environment's dump file. With neither open
// it writes nothing and still returns 1, so the result does not show whether a dump was made. The
// file is left open for its owner to close.
int C1StabInput::Dump(std::FILE *f) const {
    if (!f)
        f = m_KEST.GetDumpDatei();
    if (!f)
        return 1;
    Schreibe(f, "\nC1Stab-Input (Dump)\n");
    Schreibe(f, "-------------------\n");
    for (int k = 1; k <= m_nAuflager; ++k)
        Schreibe(f, "xx=%lf, Cx=%lf, Cy=%lf, Cz=%lf, CMy=%lf, CMz=%lf\n", m_xAuflager[k], cx[k], cy[k], cz[k], cmy[k],
                 cmz[k]);

    // The rest of the input, so that a dump shows everything a run works with.
    Schreibe(f, "version=%lf, nPage=%d, dickeLinie=%d, freeText=%s\n", version, nPage, dickeLinie ? 1 : 0,
             freeText.c_str());
    Schreibe(f, "Bemetyp=%d, NormSatz=%d, laendercode=%d, nachweis=%d\n", Bemetyp, m_iNormSatz, laendercode, nachweis);
    const AusgSchalter &s = m_Ausg;
    Schreibe(f,
             "prot: Syst=%d Quer=%d Last=%d Komb=%d AuflEinw=%d AuflExtr=%d AuflDesign=%d Schnittgr=%d Bemess=%d "
             "MNullPkt=%d Brand=%d\n",
             s.protSyst, s.protQuer, s.protLast, s.protKomb, s.protAuflEinw, s.protAuflExtr, s.protAuflDesign,
             s.protSchnittgr, s.protBemess, s.protMNullPkt, s.protBrand);
    Schreibe(f,
             "plot: Syst=%d Quer=%d Mx=%d My=%d Mz=%d Qz=%d Qy=%d wz=%d wy=%d Biege=%d SchubZ=%d SchubY=%d "
             "ZustandRelevant=%d ZustandAlleXML=%d ZustandAlleRTF=%d\n",
             s.plotSyst, s.plotQuer, s.plotMx, s.plotMy, s.plotMz, s.plotQz, s.plotQy, s.plotwz, s.plotwy, s.plotBiege,
             s.plotSchubZ, s.plotSchubY, s.plotZustandRelevant, s.plotZustandAlleXML, s.plotZustandAlleRTF);
    Schreibe(f,
             "zulF: Feld=%lf Kragarm=%lf Feld0=%lf Kragarm0=%lf Feld1=%lf Kragarm1=%lf Feld2=%lf Kragarm2=%lf "
             "negativF_relevant=%d\n",
             zulF_Feld, zulF_Kragarm, zulF_Feld0, zulF_Kragarm0, zulF_Feld1, zulF_Kragarm1, zulF_Feld2, zulF_Kragarm2,
             negativF_relevant);
    Schreibe(f,
             "trag: einzelLast=%d uEingeschraenkt=%d umlagerungY=%d umlagerungZ=%d mindestM=%d nur1achsig=%d "
             "uFaktor=%d indexDubi=%d\n",
             einzelLast, uEingeschraenkt, umlagerungY, umlagerungZ, mindestM, nur1achsig, uFaktor, indexDubi);
    Schreibe(f, "Gesamtlaenge=%lf, Auflager=%d\n", m_Gesamtlaenge, m_nAuflager);
    for (int k = 1; k <= m_nAuflager; ++k)
        Schreibe(f, "Auflager %d: CMx=%lf, breite=%lf\n", k, cmx[k], breite[k]);
    Schreibe(f, "Gelenke=%d\n", m_nGelenke);
    for (int m = 1; m <= m_nGelenke; ++m)
        Schreibe(f, "Gelenk %d: x=%lf, desc=%s\n", m, m_xGelenk[m], m_GelenkText[m].c_str());
    Schreibe(f, "Lasten=%d, aus Dokument=%d, Richtung1=%d, Richtung2=%d, Richtung3=%d, LastfallEG=%d\n", m_nLasten,
             m_nLastenDokument, m_bRichtung1, m_bRichtung2, m_bRichtung3, m_bLastfallEG);
    // Covers the taken-over loads and the fire load too; those are the ones numbered above the
    // document count printed just before.
    for (int i = 1; i <= m_nLasten; ++i) {
        const Last &l = m_Lasten[i];
        Schreibe(f, "Last %d: feld=%d, richtung=%d, einwirkung=%d, art=%d, a=%lf, l=%lf, q1=%lf, q2=%lf, text=%s\n", i,
                 l.feld, l.richtung, l.einwirkung, l.art, l.a, l.l, l.q1, l.q2, l.text.c_str());
    }
    Schreibe(f, "Einwirkungen=%d\n", m_nEinwirkungen);
    for (int i = 1; i <= m_nEinwirkungen; ++i) {
        const Einwirkung &e = m_Einwirkungen[i];
        Schreibe(f,
                 "Einwirkung %d: einw=%d, typ=%d, kategorie=%d, alternativgruppe=%d, KLED=%d, nichtAufteilen=%d, "
                 "generiert=%d, desc=%s\n",
                 i, e.einw, e.typ, e.indexKategorie, e.alternativgruppe, e.indexKLED, e.einwNichtAufteilen,
                 e.bGeneriert, e.desc.c_str());
    }
    const Sicherheitsbeiwerte &sb = m_Sicherheitsbeiwerte;
    Schreibe(f, "gamma: g_unguenstig=%lf, g_guenstig=%lf, q_unguenstig=%lf, q_guenstig=%lf, a=%lf\n",
             sb.gamma_g_unguenstig, sb.gamma_g_guenstig, sb.gamma_q_unguenstig, sb.gamma_q_guenstig, sb.gamma_a);
    // A row is left out when it has no name and its three psi values are 0, which keeps unused
    // rows from filling the dump.
    for (int r = 1; r < Sicherheitsbeiwerte::kZeilen; ++r)
        if (!sb.GetName(r).empty() || sb.GetPsi(r, 1) != 0.0 || sb.GetPsi(r, 2) != 0.0 || sb.GetPsi(r, 3) != 0.0)
            Schreibe(f, "Kategorie %d: %s, psi0=%lf, psi1=%lf, psi2=%lf\n", r, sb.GetName(r).c_str(), sb.GetPsi(r, 1),
                     sb.GetPsi(r, 2), sb.GetPsi(r, 3));
    Schreibe(f,
             "Beton: %s, fck=%lf, fctm=%lf, Trd=%lf, epsc_zul=%lf, EModul=%lf, gamma_cg=%lf, gamma_ca=%lf, "
             "alphaT=%lf\n",
             m_Beton.Name.c_str(), m_Beton.fck, m_Beton.fctm, m_Beton.Trd, m_Beton.epsc_zul, m_Beton.EModul,
             m_Beton.gamma_cg, m_Beton.gamma_ca, m_Beton.alphaT);
    const std::pair<const char *, const StahlMate *> staehle[] = {{"Biegebewehrung", &m_StahlBiege},
                                                                  {"Schubbewehrung", &m_StahlSchub}};
    for (const auto &[titel, st] : staehle)
        Schreibe(f, "%s: %s, Dukt=%d, fyk=%lf, ftk=%lf, eyd=%lf, epss_zul=%lf, E=%lf, gamma_sg=%lf, gamma_sa=%lf\n",
                 titel, st->Name.c_str(), st->Dukt, st->fyk, st->ftk, st->eyd, st->epss_zul, st->E, st->gamma_sg,
                 st->gamma_sa);
    Schreibe(f, "Querschnitte=%d\n", m_nQuer);
    // Without a "quer" chapter the count is 0 and no section is printed, although section 1 still
    // holds its standard values.
    for (int i = 1; i <= m_nQuer; ++i) {
        const C1Quer &q = m_Quer[i];
        Schreibe(f, "Quer %d: iQuer=%d, b=%lf, d=%lf, e=%lf, al=%lf, xa=%lf, xe=%lf\n", i, q.iQuer, q.Quer.at(1),
                 q.Quer.at(2), q.e, q.al, q.xa, q.xe);
    }
    Schreibe(f, "Bewehrungsangaben=%d\n", m_nBewehrung);
    for (int i = 1; i <= m_nBewehrung; ++i) {
        const Bewehrung &b = m_Bewehrung[i];
        Schreibe(f,
                 "Bewehrung %d: xa=%lf, xe=%lf, form=%d, sform=%s, d1=%lf, d2=%lf, dl=%lf, dr=%lf, asmin=%lf, "
                 "theta=%lf\n",
                 i, b.xa, b.xe, b.form, b.sform.c_str(), b.d1, b.d2, b.dl, b.dr, b.asmin, b.theta);
    }
    Schreibe(f, "Brand: %d, dauer=%lf, beta=%lf, seiten=%d, desc=%s\n", m_Brand.bBrand, m_Brand.dauer, m_Brand.beta,
             m_Brand.brandSeiten, m_Brand.brandseitenDesc.c_str());
    return 1;
}
