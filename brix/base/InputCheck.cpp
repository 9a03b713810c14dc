#include "brix/base/InputCheck.h"

#include "brix/base/C1StabInput.h"
#include "brix/base/DokLesen.h"
#include "platform/InputQuantities.h"
#include "platform/zirev/zirev.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace brix {
namespace {

using plat::AnyText;
using plat::Between;
using plat::Codes;
using plat::InputFault;
using plat::InputKind;
using plat::InputRow;
using plat::InputTable;
using plat::InputValues;
using Fehler = std::optional<InputFault>;
namespace menge = plat::quantity;

constexpr InputKind kZahl = InputKind::Number;
constexpr InputKind kGanz = InputKind::Whole;
constexpr InputKind kCode = InputKind::Code;
constexpr InputKind kText = InputKind::Text;

// Positions along the beam compare with a tolerance of 1 mm.
constexpr double kToleranz = 0.001;
// A span of a continuous beam in a building; section dimensions up to 10 m.
constexpr double kMaxSpannweite = 200.0;
constexpr double kMaxAbmessung = 1000.0;
// Springs stiffer than this are rigid supports for every beam the program takes.
constexpr double kMaxFeder = 1.0e15;
// Actions the combination table numbers.
constexpr int kMaxEinwNummer = 49;

// ---- reading the document inside the rules (the rows have checked the values' form) ----

int Kind(int e, const char *name) {
    return e > 0 ? ZIREV_FindFirstChild(e, name) : 0;
}
int Int(int e, const char *attr) {
    return e > 0 ? ZIREV_GetInt(e, attr) : 0;
}
double Dbl(int e, const char *attr) {
    return e > 0 ? ZIREV_GetDouble(e, attr) : 0.0;
}
std::string Txt(int e, const char *attr) {
    const char *t = e > 0 ? ZIREV_GetString(e, attr) : nullptr;
    return t ? t : "";
}

std::string Zahl(double wert) {
    return plat::NumberText(wert);
}

// The numbers 1 .. n as a range.
std::string BisN(int n) {
    return n == 1 ? "1" : "1 bis " + std::to_string(n);
}

std::string Liste(const std::vector<int> &werte) {
    if (werte.empty())
        return "keine";
    std::string text;
    for (size_t i = 0; i < werte.size(); ++i)
        text += (i ? ", " : "") + std::to_string(werte[i]);
    return text;
}

// The supports as the system reader counts them: fields with a "support" child, each at the previous one plus
// its field's length; the first field's length is never used.
struct Traeger {
    std::vector<double> x;
    std::vector<int> auflager;
    double Laenge() const { return x.empty() ? 0.0 : x.back(); }
    int Felder() const { return std::max(static_cast<int>(x.size()) - 1, 0); }
    double Feldlaenge(int feld) const { return x.at(static_cast<size_t>(feld)) - x.at(static_cast<size_t>(feld - 1)); }
};

Traeger TraegerAus(int root) {
    Traeger t;
    for (int f = Kind(Kind(root, "system"), "field"); f > 0; f = ZIREV_FindNextChild(f, "field")) {
        const int s = Kind(f, "support");
        if (s <= 0)
            continue;
        t.x.push_back(t.x.empty() ? 0.0 : t.x.back() + Dbl(f, "length"));
        t.auflager.push_back(s);
    }
    return t;
}

// A field whose length counts: it has a support and a supported field comes before it.
bool IstSpaeteresFeld(int field) {
    if (Kind(field, "support") <= 0)
        return false;
    for (int f = ZIREV_FindFirstChild(ZIREV_GetParentElement(field), "field"); f > 0 && f != field;
         f = ZIREV_FindNextChild(f, "field"))
        if (Kind(f, "support") > 0)
            return true;
    return false;
}

int Bemetyp(int root) {
    const int steu = Kind(root, "steu");
    int typ = 0;
    for (const NormEintrag &n : kNormen)
        if (GleichOhneFall(Txt(steu, "norm"), n.text))
            typ = n.bemetyp;
    return typ;
}

// The annex the code text gives (1 German), or for a text without one the "info" value plus 1.
int Laendercode(int root) {
    const int steu = Kind(root, "steu");
    int land = Int(Kind(root, "info"), "laendercode") + 1;
    for (const NormEintrag &n : kNormen)
        if (GleichOhneFall(Txt(steu, "norm"), n.text) && n.laendercode >= 0)
            land = n.laendercode;
    return land;
}

int Version(int root) {
    return Int(Kind(root, "lastUeberlagerung"), "version");
}

// The version of the chapter an action or a coefficient row belongs to.
int VersionUeber(int element, int stufen) {
    int e = element;
    for (int i = 0; i < stufen; ++i)
        e = ZIREV_GetParentElement(e);
    return Int(e, "version");
}

int Nummer(int element) {
    char name[256] = {};
    ZIREV_GetElementNamePN(element, name, sizeof name);
    int n = 0;
    for (int s = ZIREV_FindFirstChild(ZIREV_GetParentElement(element), name); s > 0; s = ZIREV_FindNextChild(s, name)) {
        ++n;
        if (s == element)
            break;
    }
    return n;
}

// Action type from the group code and the no-split flag: 1 permanent, 2 variable, 3 variable not split over
// spans, 4 accidental; 0 for the codes the reader stops on.
int EinwirkungsTyp(int einwirkung, int version) {
    const int g = Int(einwirkung, "indexGruppeHHHH");
    const bool nichtAufteilen = Int(einwirkung, "einwNichtAufteilen") != 0;
    if (version >= 1) {
        switch (g) {
        case 0:
        case 4:
            return 1;
        case 1:
            return nichtAufteilen ? 3 : 2;
        case 3:
            return 4;
        default:
            return 0;
        }
    }
    const int typ = g == 0 ? 1 : g >= 1 && g <= 5 ? 2 : g == 13 ? 4 : 0;
    // Only a variable action can be split over spans; a permanent or accidental one keeps its kind.
    return typ == 2 && nichtAufteilen ? 3 : typ;
}

std::vector<int> Einwirkungen(int root) {
    return plat::ElementsAt(root, "lastUeberlagerung/einwirkungen/einwirkung");
}

// The action numbers a load may name: the document's and the one of the fire action the fire switch adds.
std::vector<int> DefinierteEinwirkungen(int root) {
    std::vector<int> nummern;
    for (int e : Einwirkungen(root))
        nummern.push_back(Int(e, "einw"));
    if (Kind(Kind(root, "lastUeberlagerung"), "einwirkungen") > 0 && Int(Kind(root, "ausg"), "protBrand") != 0)
        nummern.push_back(static_cast<int>(nummern.size()) + 1);
    return nummern;
}

bool Enthaelt(const std::vector<int> &werte, int wert) {
    return std::find(werte.begin(), werte.end(), wert) != werte.end();
}

bool IstEigengewichtsanforderung(int last) {
    return Int(last, "lastfallEG") != 0;
}

// A load taken over that the loads reader turns into loads: its source is active and one value is not 0.
bool IstUebernommeneLast(int load) {
    if (Int(ZIREV_GetParentElement(load), "aktiv") == 0)
        return false;
    for (const char *v : {"val0", "val1", "val2", "val3", "val4", "val5"})
        if (std::fabs(Dbl(load, v)) >= 0.01)
            return true;
    return false;
}

// The last "Eigenschaft" of a material object with that short name; 0 when there is none.
int Eigenschaft(int objekt, const char *kurzname) {
    int gefunden = 0;
    for (int h = Kind(objekt, "Eigenschaft"); h > 0; h = ZIREV_FindNextChild(h, "Eigenschaft"))
        if (GleichOhneFall(Txt(h, "Kurzname"), kurzname))
            gefunden = h;
    return gefunden;
}

// Rows the reader takes: 1 .. 49, below version 1 the first element is a header and rows 2 .. 50 count.
bool KombinationsbeiwerteGelesen(int e) {
    const int j = Nummer(e);
    return VersionUeber(e, 2) >= 1 ? j <= 49 : j >= 2 && j <= 50;
}

// ---- the table ----

InputRow Zeile(std::string pfad, std::string attr, InputKind art, std::string wort, std::string einheit,
               InputValues werte) {
    return InputRow(std::move(pfad), std::move(attr), art, std::move(wort), std::move(einheit), std::move(werte));
}

InputRow Bedingt(InputRow zeile, std::function<bool(int)> wenn) {
    zeile.when = std::move(wenn);
    return zeile;
}

InputRow MitMeldung(InputRow zeile, std::string meldung) {
    zeile.message = std::move(meldung);
    return zeile;
}

// A property of a material object: "Wert01" of the "Eigenschaft" whose "Kurzname" names it.
InputRow Stoffwert(const std::string &objekt, const char *kurzname, std::string wort, std::string einheit,
                   InputValues werte, InputKind art = kZahl) {
    return InputRow(objekt + "/Objekt/Eigenschaft", "Wert01", art, std::move(wort), std::move(einheit),
                    std::move(werte), "Kurzname", kurzname);
}

InputValues Schalter() {
    return Codes({0, 1});
}

// A translational spring: 0 free, -1 rigid, else its stiffness.
InputValues Feder(const char *einheit) {
    return plat::Also(plat::InUnit(plat::Above(0.0, kMaxFeder), einheit), {-1.0, 0.0});
}

// A rotational spring: as a translational one, or a degree of fixity in percent coded as -2 .. -100.
InputValues Drehfeder() {
    return plat::Or(Feder("kNm/rad"), plat::InUnit(Between(-100.0, -2.0), "% Einspanngrad"));
}

bool BrandAn(int root) {
    return Int(Kind(root, "ausg"), "protBrand") != 0;
}

// The chapters and elements the messages name. An element left out reads as one without attributes where its
// values have defaults; a chapter whose values have none (the code, the system, the loads, the section and its
// covers, the materials, the actions; the fire requirement where the fire report is on) must be there.
std::vector<plat::InputPlace> Orte() {
    using plat::MustExist;
    using plat::ReadAsEmpty;
    return {
        {"", "Eingabe", "", -1},
        ReadAsEmpty({"info", "Info", "", -1}),
        MustExist({"steu", "Steu", "", -1}, "Kapitel STEU fehlt: keine Norm definiert"),
        MustExist({"ausg", "Ausg", "", -1}, "Kapitel Ausg fehlt"),
        ReadAsEmpty({"norm", "Norm", "", -1}),
        ReadAsEmpty({"trag", "Trag", "", -1}),
        MustExist({"system", "System", "", -1}, "Kapitel SYST fehlt"),
        // field k + 1 holds span k and support k + 1; a field without a support adds none, a system needs one
        {"system/field", "System", "Feld", 1, -1},
        MustExist({"system/field/support", "System", "Auflager", 1}, "Kapitel SYST fehlt"),
        {"gelenke", "Gelenke", "", -1},
        {"gelenke/gelenk", "Gelenke", "Gelenk", 1},
        MustExist({"lasten", "Lasten", "", -1}),
        {"lasten/last", "Lasten", "Last", 1},
        {"lastUebernahme/lu", "Lastübernahme", "Übernahme", 1},
        {"lastUebernahme/lu/load", "Lastübernahme", "Last", 2},
        MustExist({"quer", "Quer", "", -1}, "Kapitel QUER fehlt"),
        MustExist({"mate", "Mate", "", -1}, "Kapitel MATE fehlt"),
        // each material as an object with its class name
        {"mate/beton", "Mate", "Beton", -1},
        {"mate/stahl_biegebewehrung", "Mate", "Biegebewehrung", -1},
        {"mate/stahl_schubbewehrung", "Mate", "Schubbewehrung", -1},
        MustExist({"mate/beton/Objekt", "Mate", "Beton", -1}, "Kapitel MATE fehlt"),
        MustExist({"mate/stahl_biegebewehrung/Objekt", "Mate", "Biegebewehrung", -1}, "Kapitel MATE fehlt"),
        MustExist({"mate/stahl_schubbewehrung/Objekt", "Mate", "Schubbewehrung", -1}, "Kapitel MATE fehlt"),
        MustExist({"bewehrungsangaben", "Bewehrungsangaben", "", -1}),
        {"bewehrungsangaben/bewe", "Bewehrungsangaben", "Bereich", 1},
        MustExist({"lastUeberlagerung", "Lastüberlagerung", "", -1}),
        MustExist({"lastUeberlagerung/einwirkungen", "Einwirkungen", "", -1}),
        {"lastUeberlagerung/einwirkungen/einwirkung", "Einwirkungen", "Einwirkung", 2},
        ReadAsEmpty({"lastUeberlagerung/sicherheitsbeiwerte", "Sicherheitsbeiwerte", "", -1}),
        {"lastUeberlagerung/sicherheitsbeiwerte/kombinationsbeiwerte", "Sicherheitsbeiwerte", "Kategorie", 2},
        MustExist({"brand", "Brand", "", -1}, "", BrandAn),
        ReadAsEmpty({"expositionsKlassen", "Expositionsklassen", "", -1}),
    };
}

std::vector<InputRow> Zeilen() {
    std::vector<InputRow> z;
    const auto add = [&z](InputRow zeile) { z.push_back(std::move(zeile)); };

    // input, info, steu
    add(Zeile("", "freeText", kText, "Freitext", "", AnyText()));
    // A first page number of 0 starts at 1.
    add(plat::Summarised(Zeile("", "nPage", kGanz, "erste Seitennummer", "", Between(0, 99999)), 1));
    // A layout switch: any text passes here, the reader takes what is no number as off and says so.
    add(plat::Unused(Zeile("", "dickeLinie", kText, "dicke Linie", "", plat::AnyText())));
    // Every code text of "steu" that has an annex names it; no design reads the annex of DIN 1045-1 or SIA 262. A
    // value the run does not take stops no document.
    add(plat::Unused(Zeile("info", "laendercode", kGanz, "Ländercode", "", InputValues{})));
    std::vector<std::string> normen;
    for (const NormEintrag &n : kNormen)
        normen.emplace_back(n.text);
    add(plat::Required(MitMeldung(Zeile("steu", "norm", kText, "Norm", "", plat::Texts(normen)),
                                  "Eingaben: keine gültige Norm definiert")));
    add(plat::Summarised(Zeile("steu", "nachweis", kGanz, "Nachweis", "", InputValues{})));

    // ausg: report switches, 0 off and 1 on
    for (const char *s : {"protSyst",
                          "protLast",
                          "protQuer",
                          "plotSyst",
                          "protSchnittgr",
                          "protAuflExtr",
                          "protAuflEinw",
                          "protAuflDesign",
                          "protBemess",
                          "protKomb",
                          "plotMx",
                          "plotMy",
                          "plotMz",
                          "plotQz",
                          "plotQy",
                          "plotwz",
                          "plotwy",
                          "plotBiege",
                          "plotSchub",
                          "protMNullPkt",
                          "plotZustandRelevant",
                          "plotZustandAlleXML",
                          "plotZustandAlleRTF"})
        add(plat::Summarised(Zeile("ausg", s, kCode, s, "", Schalter()), 0, "0 (aus)"));
    add(plat::Summarised(Zeile("ausg", "protBrand", kCode, "protBrand", "", Codes({0, 1, 2})), 0, "0 (aus)"));

    // norm: deflection limits as the denominator of l/..., trag: structural options
    // The report names the limits of spans and cantilevers beside the state-I deflections it does not compare with
    // them; absent, the codes' l/250 (EN 1992-1-1, 7.4.1 (4); DIN 1045-1, 11.3.1 (8)), for a cantilever of its
    // doubled length. The limits per combination are read and not used.
    add(plat::Default(Zeile("norm", "zulF_Feld", kZahl, "Durchbiegungsgrenze l/... im Feld", "", Between(10, 10000)),
                      250.0));
    add(plat::Default(
        Zeile("norm", "zulF_Kragarm", kZahl, "Durchbiegungsgrenze l/... am Kragarm", "", Between(10, 10000)), 125.0));
    const std::pair<const char *, const char *> grenzen[] = {
        {"zulF_Feld0", "Durchbiegungsgrenze l/... im Feld (Kombination 0)"},
        {"zulF_Kragarm0", "Durchbiegungsgrenze l/... am Kragarm (Kombination 0)"},
        {"zulF_Feld1", "Durchbiegungsgrenze l/... im Feld (Kombination 1)"},
        {"zulF_Kragarm1", "Durchbiegungsgrenze l/... am Kragarm (Kombination 1)"},
        {"zulF_Feld2", "Durchbiegungsgrenze l/... im Feld (Kombination 2)"},
        {"zulF_Kragarm2", "Durchbiegungsgrenze l/... am Kragarm (Kombination 2)"},
    };
    for (const auto &[attr, wort] : grenzen)
        add(plat::Unused(Zeile("norm", attr, kZahl, wort, "", InputValues{})));
    add(plat::Default(Zeile("norm", "negativF_relevant", kCode, "negative Durchbiegung maßgebend", "", Schalter()), 0,
                      "0 (nein)"));
    const std::pair<const char *, const char *> optionen[] = {
        {"einzelLast", "Einzellasten"},
        {"umlagerungY", "Momentenumlagerung um y"},
        {"umlagerungZ", "Momentenumlagerung um z"},
        {"uEingeschraenkt", "eingeschränkte Umlagerung"},
        {"mindestM", "Mindestmoment"},
        {"nur1achsig", "nur einachsige Bemessung"},
    };
    for (const auto &[attr, wort] : optionen)
        add(plat::Default(Zeile("trag", attr, kCode, wort, "", Schalter()), 0, "0 (aus)"));
    // Redistribution of support moments: delta >= 0.7, EN 1992-1-1, 5.5 (4); DIN 1045-1, 8.3 (3).
    add(Zeile("trag", "uFaktor", kGanz, "Momentenumlagerung", "%", Between(0, 30)));
    add(Zeile("trag", "indexDubi", kCode, "Kombination der Durchbiegung", "", Codes({0, 1, 2})));

    // system: a later field's length is its span; the first field's length is not used
    add(Bedingt(Zeile("system/field", "length", kZahl, "Länge", "m", menge::SpanLength()), IstSpaeteresFeld));
    add(plat::Unused(Bedingt(Zeile("system/field", "length", kZahl, "Länge", "m", InputValues{}),
                             [](int f) { return !IstSpaeteresFeld(f); })));
    const std::pair<const char *, const char *> federn[] = {{"cx", "Lagerung in x (cx)"},
                                                            {"cy", "Lagerung in y (cy)"},
                                                            {"cz", "Lagerung in z (cz)"},
                                                            {"cmx", "Torsionslagerung (cmx)"}};
    for (const auto &[attr, wort] : federn)
        add(plat::Default(
            Zeile("system/field/support", attr, kZahl, wort, "", Feder(attr[1] == 'm' ? "kNm/rad" : "kN/m")), 0,
            "0 (frei)"));
    add(plat::Default(Zeile("system/field/support", "cmy", kZahl, "Einspannung um y (cmy)", "", Drehfeder()), 0,
                      "0 (frei)"));
    add(plat::Default(Zeile("system/field/support", "cmz", kZahl, "Einspannung um z (cmz)", "", Drehfeder()), 0,
                      "0 (frei)"));
    add(Zeile("system/field/support", "breite", kZahl, "Breite", "cm", Between(0, kMaxAbmessung)));

    // gelenke: "node" counts the supports from 0; -1 places the hinge at "offset" from the beam's start
    add(Zeile("gelenke/gelenk", "node", kGanz, "Auflager (node)", "", Between(-1, 39)));
    add(Zeile("gelenke/gelenk", "offset", kZahl, "Abstand (offset)", "m", Between(-kMaxSpannweite, kMaxSpannweite)));
    add(Zeile("gelenke/gelenk", "desc", kText, "Text", "", AnyText()));

    // lasten: an element that only asks for the self-weight load case holds no load
    const auto last = [](InputRow zeile) {
        return Bedingt(std::move(zeile), [](int e) { return !IstEigengewichtsanforderung(e); });
    };
    add(plat::Summarised(Zeile("lasten/last", "lastfallEG", kCode, "Eigengewichtslastfall", "", Schalter()), 0,
                         "0 (eine Last)"));
    // A load without its span, direction, form or action has no place on the beam.
    add(last(plat::Required(MitMeldung(Zeile("lasten/last", "feld", kGanz, "Feld", "", plat::AtLeast(1)),
                                       "falsche Eingabe im Kapitel Last: Feld"))));
    add(last(plat::Required(MitMeldung(Zeile("lasten/last", "richtung", kCode, "Richtung", "", Codes({1, 2, 3})),
                                       "falsche Eingabe im Kapitel Last: Richtung"))));
    add(last(plat::Required(Zeile("lasten/last", "art", kCode, "Lastart", "", Codes({1, 2, 3, 5})))));
    add(last(plat::Required(
        MitMeldung(Zeile("lasten/last", "einwirkung", kGanz, "Einwirkung", "", Between(1, kMaxEinwNummer)),
                   "falsche Eingabe im Kapitel Last: EinwirkungsNr"))));
    // A load without its value is no load anyone means; the second value ends a trapezoid (art 2), puts a moment
    // beside a point force (art 3, none where absent) and is not used otherwise.
    add(last(plat::Required(Zeile("lasten/last", "qa", kZahl, "Lastwert qa", "", menge::LoadValue()))));
    const auto artIst = [](std::vector<int> arten) {
        return [arten](int e) { return !IstEigengewichtsanforderung(e) && Enthaelt(arten, Int(e, "art")); };
    };
    add(plat::Required(Bedingt(Zeile("lasten/last", "qe", kZahl, "Lastwert qe", "", menge::LoadValue()), artIst({2}))));
    add(Bedingt(Zeile("lasten/last", "qe", kZahl, "Lastwert qe", "", menge::LoadValue()), artIst({3})));
    add(plat::Unused(Bedingt(Zeile("lasten/last", "qe", kZahl, "Lastwert qe", "", menge::LoadValue()), [](int e) {
        return IstEigengewichtsanforderung(e) || (Int(e, "art") != 2 && Int(e, "art") != 3);
    })));
    add(last(Zeile("lasten/last", "la", kZahl, "Lastbeginn la", "m", Between(0, kMaxSpannweite))));
    // A line load has a length; -1 and -2 run to the end of the span and to the end of the beam. Point loads and
    // support loads leave it unused, and the strut angle counts only where the user chose it.
    const auto streckenlast = [](int e) { return !IstEigengewichtsanforderung(e) && Int(e, "art") <= 2; };
    add(Bedingt(Zeile("lasten/last", "ll", kZahl, "Lastlänge ll", "m",
                      plat::Also(plat::Above(0, kMaxSpannweite), {-1.0, -2.0})),
                streckenlast));

    add(Zeile("lasten/last", "Text", kText, "Text", "", AnyText()));

    // lastUebernahme: loads taken over from other positions
    add(plat::Default(Zeile("lastUebernahme/lu", "aktiv", kCode, "aktiv", "", Schalter()), 0,
                      "0 (die Lasten werden nicht übernommen)"));
    add(Zeile("lastUebernahme/lu", "xa", kZahl, "Lastort xa", "m", menge::BeamLength()));
    add(Zeile("lastUebernahme/lu", "xl", kZahl, "Lastlänge xl", "m", menge::BeamLength()));
    for (const char *t : {"position", "auflager", "progModul"})
        add(Zeile("lastUebernahme/lu", t, kText, t, "", AnyText()));
    const auto uebernommen = [](InputRow zeile) {
        return Bedingt(std::move(zeile), [](int e) { return Int(ZIREV_GetParentElement(e), "aktiv") != 0; });
    };
    add(uebernommen(Zeile("lastUebernahme/lu/load", "lc", kGanz, "Einwirkung (lc)", "", Between(1, kMaxEinwNummer))));
    // 10 forces and moments at a point, 13 line loads; the beam places no other kind
    add(uebernommen(Zeile("lastUebernahme/lu/load", "ltype", kCode, "Lasttyp", "", Codes({10, 13}))));
    // 1 z, 2 y, 3 about x (0: not given); eccentricities within the largest section.
    add(uebernommen(Zeile("lastUebernahme/lu/load", "direction", kCode, "Richtung", "", Codes({0, 1, 2, 3}))));
    const std::pair<const char *, const char *> komponenten[] = {{"val0", "Px"}, {"val1", "Py"}, {"val2", "Pz"},
                                                                 {"val3", "Mx"}, {"val4", "My"}, {"val5", "Mz"}};
    for (const auto &[attr, wort] : komponenten)
        add(uebernommen(Zeile("lastUebernahme/lu/load", attr, kZahl, wort, "", menge::LoadValue())));
    for (const char *attr : {"ey", "ez"})
        add(uebernommen(Zeile("lastUebernahme/lu/load", attr, kZahl, std::string("Ausmitte ") + attr, "m",
                              Between(-kMaxAbmessung / 100.0, kMaxAbmessung / 100.0))));
    add(Zeile("lastUebernahme/lu/load", "desc", kText, "Text", "", AnyText()));

    // mate: strengths cover the codes' tables; the rule below narrows them to the chosen code
    for (const char *objekt : {"mate/beton", "mate/stahl_biegebewehrung", "mate/stahl_schubbewehrung"})
        add(Zeile(std::string(objekt) + "/Objekt", "Name", kText, "Name", "", AnyText()));
    const std::string beton = "mate/beton";
    add(Stoffwert(beton, "fck", "Druckfestigkeit fck", "MN/m²", menge::ConcreteStrength()));
    add(Stoffwert(beton, "fctm", "Zugfestigkeit fctm", "MN/m²", menge::ConcreteTensileStrength()));
    add(Stoffwert(beton, "tau_cm", "Schubspannung tau_cm", "MN/m²", plat::Above(0.0, 5.0)));
    add(Stoffwert(beton, "tau_cd", "Schubspannung tau_cd", "MN/m²", plat::Above(0.0, 5.0)));
    add(Stoffwert(beton, "epsilon_c1u", "Bruchstauchung epsilon_c1u", "‰", Between(-4.0, -2.0)));
    add(Stoffwert(beton, "Ecm", "Elastizitätsmodul Ecm", "MN/m²", menge::ConcreteModulus()));
    add(Stoffwert(beton, "gamma_cg", "Teilsicherheitsbeiwert gamma_c", "", menge::MaterialFactor()));
    add(Stoffwert(beton, "gamma_ca", "Teilsicherheitsbeiwert gamma_c (außergewöhnlich)", "", menge::MaterialFactor()));
    add(Stoffwert(beton, "alpha_t", "Wärmedehnzahl alpha_t", "1/K", menge::ThermalExpansion()));
    for (const char *stahl : {"mate/stahl_biegebewehrung", "mate/stahl_schubbewehrung"}) {
        add(Stoffwert(stahl, "duk", "Duktilität", "", Codes({0, 1, 2}), kCode));
        add(Stoffwert(stahl, "fyk", "Streckgrenze fyk", "MN/m²", menge::SteelYieldStrength()));
        add(Stoffwert(stahl, "ftk", "Zugfestigkeit ftk", "MN/m²", menge::SteelTensileStrength()));
        add(Stoffwert(stahl, "epsilon_yd", "Fließdehnung epsilon_yd", "‰", menge::SteelYieldStrain()));
        add(Stoffwert(stahl, "epsilon_szul", "Grenzdehnung epsilon_szul", "‰", menge::SteelLimitStrain()));
        add(Stoffwert(stahl, "E", "Elastizitätsmodul Es", "MN/m²", menge::SteelModulus()));
        add(Stoffwert(stahl, "gamma_sg", "Teilsicherheitsbeiwert gamma_s", "", menge::MaterialFactor()));
        add(Stoffwert(stahl, "gamma_sa", "Teilsicherheitsbeiwert gamma_s (außergewöhnlich)", "",
                      menge::MaterialFactor()));
    }

    // quer: the rectangle is the only shape the chapter describes
    add(Zeile("quer", "art", kCode, "Querschnittsart", "", Codes({1})));
    // The loads act per metre of width and are taken times the beams' spacing e where e exceeds 0.01; a spacing
    // below 0.1 m is no beam of a floor.
    add(Zeile("quer", "e", kZahl, "Trägerabstand e", "m", plat::Or(Between(0, 0.01), Between(0.1, 20))));
    add(Zeile("quer", "alpha", kZahl, "Drehwinkel alpha", "°", Between(-90, 90)));
    add(Zeile("quer", "b", kZahl, "Breite b", "cm", menge::SectionDimension()));
    add(Zeile("quer", "d", kZahl, "Höhe d", "cm", menge::SectionDimension()));

    // bewehrungsangaben: regions laid end to end along the beam
    const std::string bewe = "bewehrungsangaben/bewe";
    add(Zeile(bewe, "l", kZahl, "Länge l", "m", plat::Above(0.0, menge::BeamLength().high)));
    add(Zeile(bewe, "d1", kZahl, "Randabstand d1", "cm", menge::Cover()));
    add(Zeile(bewe, "d2", kZahl, "Randabstand d2", "cm", menge::Cover()));
    add(Zeile(bewe, "dl", kZahl, "Randabstand dl", "cm", Between(0, 100)));
    add(Zeile(bewe, "dr", kZahl, "Randabstand dr", "cm", Between(0, 100)));
    add(Zeile(bewe, "form", kCode, "Bewehrungsform", "", Codes({0, 1, 2})));
    add(Zeile(bewe, "asmin", kZahl, "Mindestbewehrung asmin", "cm²", Between(0, 1000)));
    add(Zeile(bewe, "sform", kText, "Form", "", AnyText()));
    add(Zeile(bewe, "indextheta", kCode, "Wahl des Druckstrebenwinkels", "", Codes({0, 1, 2})));
    add(Bedingt(Zeile(bewe, "theta", kZahl, "Druckstrebenwinkel theta", "°", menge::StrutAngle()),
                [](int e) { return Int(e, "indextheta") == 2; }));

    // lastUeberlagerung: actions
    const std::string einw = "lastUeberlagerung/einwirkungen/einwirkung";
    const auto abVersion1 = [](int e) { return VersionUeber(e, 2) >= 1; };
    // The format of the actions and their categories: absent, the rows of coefficients would be read shifted.
    add(plat::Required(Zeile("lastUeberlagerung", "version", kGanz, "Version", "", plat::AtLeast(0))));
    add(Zeile(einw, "einw", kGanz, "Einwirkungsnummer", "", Between(1, kMaxEinwNummer)));
    add(Zeile(einw, "indexKLED", kGanz, "Lasteinwirkungsdauer (indexKLED)", "", Between(0, 4)));
    add(Zeile(einw, "indexKategorie", kGanz, "Kategorie (indexKategorie)", "", Between(0, 49)));
    add(Zeile(einw, "desc", kText, "Text", "", AnyText()));
    add(Bedingt(Zeile(einw, "alternativgruppe", kGanz, "Alternativgruppe", "", Between(0, 24)), abVersion1));
    add(plat::Default(Bedingt(Zeile(einw, "indexGruppeHHHH", kCode, "Einwirkungsgruppe (indexGruppeHHHH)", "",
                                    Codes({0, 1, 2, 3, 4})),
                              abVersion1),
                      0, "0 (ständig)"));
    add(plat::Default(
        Bedingt(Zeile(einw, "indexGruppeHHHH", kGanz, "Einwirkungsgruppe (indexGruppeHHHH)", "", Between(0, 13)),
                [](int e) { return VersionUeber(e, 2) < 1; }),
        0, "0 (ständig)"));
    add(Zeile(einw, "einwNichtAufteilen", kCode, "nicht feldweise aufteilen", "", Schalter()));

    // sicherheitsbeiwerte: partial factors, unfavourable >= 1, favourable 0 .. 1 (EN 1990, Table A1.2(B))
    const std::string sich = "lastUeberlagerung/sicherheitsbeiwerte";
    // Absent, the factors of EN 1990, Tables A1.2(B) and A1.3; the reader takes them from here.
    const struct {
        const char *attr, *wort;
        InputValues werte;
        double fehlend;
    } faktoren[] = {
        {"gamma_g_unguenstig", "Teilsicherheitsbeiwert ständig ungünstig", menge::UnfavourableFactor(), 1.35},
        {"gamma_g_guenstig", "Teilsicherheitsbeiwert ständig günstig", menge::FavourablePermanentFactor(), 1.0},
        {"gamma_q_unguenstig", "Teilsicherheitsbeiwert veränderlich ungünstig", menge::UnfavourableFactor(), 1.5},
        {"gamma_q_guenstig", "Teilsicherheitsbeiwert veränderlich günstig", menge::FavourableFactor(), 0.0},
        {"gamma_a", "Teilsicherheitsbeiwert außergewöhnlich", menge::AccidentalFactor(), 1.0},
    };
    for (const auto &f : faktoren)
        add(plat::Default(Zeile(sich, f.attr, kZahl, f.wort, "", f.werte), f.fehlend));
    // Rows the reader takes: 1 .. 49, below version 1 the first element is a header and rows 2 .. 50 count.
    const auto gelesen = KombinationsbeiwerteGelesen;
    // A row without a name keeps its category's; a row of coefficients needs all three.
    add(plat::Summarised(Bedingt(Zeile(sich + "/kombinationsbeiwerte", "name", kText, "Name", "", AnyText()), gelesen),
                         0, "der Name der Kategorie"));
    for (const char *psi : {"psi0", "psi1", "psi2"})
        add(plat::Required(Bedingt(Zeile(sich + "/kombinationsbeiwerte", psi, kZahl,
                                         std::string("Kombinationsbeiwert ") + psi, "", menge::CombinationFactor()),
                                   gelesen)));

    // brand: the requirement the fire report names, R30 .. R180 and the sides exposed, where it is on; the run
    // designs nothing for fire and takes no reduction factor
    const auto beiBrand = [](InputRow zeile) {
        zeile.whenRoot = BrandAn;
        return zeile;
    };
    add(beiBrand(
        plat::Required(Zeile("brand", "brandKlasse", kCode, "Feuerwiderstandsklasse", "", Codes({0, 1, 2, 3, 4})))));
    add(plat::Unused(Zeile("brand", "beta", kZahl, "Beiwert beta", "", InputValues{})));
    add(beiBrand(
        plat::Required(Zeile("brand", "brandSeiten", kCode, "brandbeanspruchte Seiten", "", Codes({1, 2, 3, 4})))));
    add(beiBrand(Zeile("brand", "brandseitenDesc", kText, "Text", "", AnyText())));

    // expositionsKlassen: the class number of each attack (XC1 .. XC4 and so on), 0 for none
    const std::pair<const char *, int> angriffe[] = {{"X0", 1}, {"XD", 3}, {"XC", 4}, {"XS", 3},
                                                     {"XF", 4}, {"XA", 3}, {"XM", 3}, {"W", 4}};
    for (const auto &[attr, hoechste] : angriffe) {
        add(plat::Summarised(Zeile("expositionsKlassen", attr, kGanz, attr, "", Between(0, hoechste))));
        add(Zeile("expositionsKlassen", std::string(attr) + "_String", kText, std::string(attr) + "_String", "",
                  AnyText()));
    }
    for (int k = 1; k <= 5; ++k) {
        const std::string klasse = "klasse" + std::to_string(k);
        add(plat::Summarised(Zeile("expositionsKlassen", klasse, kGanz, klasse, "", Between(0, 99))));
        add(Zeile("expositionsKlassen", klasse + "_String", kText, klasse + "_String", "", AnyText()));
    }
    return z;
}

// ---- the rules ----

// The chapters a calculation cannot do without, in the order the run reports them missing: the places name them.
Fehler KapitelVorhanden(const InputTable &t, int root) {
    return t.MissingElement(root);
}

Fehler AuflagerBreiten(const InputTable &t, int root) {
    const Traeger tr = TraegerAus(root);
    const int n = static_cast<int>(tr.x.size());
    for (int i = 0; i < n; ++i) {
        const int s = tr.auflager[static_cast<size_t>(i)];
        // A support that carries nothing across the beam has no width.
        if (std::fabs(Dbl(s, "cz")) < 0.01 && std::fabs(Dbl(s, "cy")) < 0.01)
            continue;
        const double breite = Dbl(s, "breite");
        for (int j : {i - 1, i + 1}) {
            if (j < 0 || j >= n)
                continue;
            const double feld = std::fabs(tr.x[static_cast<size_t>(j)] - tr.x[static_cast<size_t>(i)]);
            if (breite / 100.0 >= feld)
                return t.FaultAt(root, s, "Breite", Zahl(breite) + " cm",
                                 "ist nicht kleiner als die angrenzende Stützweite", Zahl(feld) + " m");
        }
    }
    return std::nullopt;
}

Fehler GelenkeAufDemTraeger(const InputTable &t, int root) {
    const Traeger tr = TraegerAus(root);
    if (tr.x.empty())
        return std::nullopt; // the chapter check reports the missing system
    const int n = static_cast<int>(tr.x.size());
    for (int g : plat::ElementsAt(root, "gelenke/gelenk")) {
        const int node = Int(g, "node");
        if (node >= n)
            return t.FaultAt(root, g, "Auflager (node)", std::to_string(node), "ist nicht vorhanden",
                             "-1 bis " + std::to_string(n - 1));
        const double x = (node < 0 ? 0.0 : tr.x[static_cast<size_t>(node)]) + Dbl(g, "offset");
        if (x < -kToleranz || x > tr.Laenge() + kToleranz)
            return t.FaultAt(root, g, "Lage x", Zahl(x) + " m", "liegt außerhalb des Trägers",
                             "0 bis " + Zahl(tr.Laenge()) + " m");
    }
    return std::nullopt;
}

Fehler EinwirkungsnummernEinmalig(const InputTable &t, int root) {
    std::vector<int> gesehen;
    for (int e : Einwirkungen(root)) {
        const int nr = Int(e, "einw");
        const auto frueher = std::find(gesehen.begin(), gesehen.end(), nr);
        if (frueher != gesehen.end())
            return t.FaultAt(root, e, "Einwirkungsnummer", std::to_string(nr), "ist schon vergeben",
                             "an Einwirkung " + std::to_string(frueher - gesehen.begin() + 1));
        gesehen.push_back(nr);
    }
    return std::nullopt;
}

Fehler KeineAlternativlasten(const InputTable &t, int root) {
    const int version = Version(root);
    for (int e : Einwirkungen(root)) {
        const int g = Int(e, "indexGruppeHHHH");
        if (version >= 1 ? g == 2 : g >= 6 && g <= 12) {
            InputFault f = t.FaultAt(root, e, "Einwirkungsgruppe (indexGruppeHHHH)", std::to_string(g),
                                     "ist eine Alternativlast", "");
            f.message = "keine Alternativlasten möglich";
            return f;
        }
    }
    return std::nullopt;
}

// The category rows the document gives: below version 1 the first element is a header.
int GegebeneKategorien(int root) {
    const int zeilen =
        static_cast<int>(plat::ElementsAt(root, "lastUeberlagerung/sicherheitsbeiwerte/kombinationsbeiwerte").size());
    return std::clamp(Version(root) >= 1 ? zeilen : zeilen - 1, 0, Sicherheitsbeiwerte::kZeilen - 1);
}

// The variable actions with the category each names and the row it reads; the combination rules read category 0
// as row 1.
std::vector<std::pair<int, menge::CategoryUse>> GenutzteKategorien(int root) {
    const int version = Version(root);
    std::vector<std::pair<int, menge::CategoryUse>> genutzt;
    for (int e : Einwirkungen(root)) {
        const int typ = EinwirkungsTyp(e, version);
        if (typ != 2 && typ != 3)
            continue;
        const int index = Int(e, "indexKategorie");
        genutzt.push_back({e, {index, std::max(version >= 1 ? index + 1 : index, 1)}});
    }
    return genutzt;
}

// A variable action takes its combination coefficients from its category row: one the document gives, or one of
// the rows with defaults.
Fehler KategorieVorhanden(const InputTable &t, int root) {
    const int gegeben = GegebeneKategorien(root);
    const int vorhanden = menge::CategoryRowsHeld(gegeben);
    const int erster = Version(root) >= 1 ? 0 : 1;
    for (const auto &[e, k] : GenutzteKategorien(root))
        if (k.row > vorhanden)
            return t.FaultAt(root, e, "Kategorie (indexKategorie)", std::to_string(k.index),
                             "hat keine Kombinationsbeiwerte",
                             std::to_string(erster) + " bis " + std::to_string(erster + vorhanden - 1));
    return std::nullopt;
}

// The categories whose rows the document leaves to the defaults, said once.
void KategorienMitVorgabewerten(const InputTable &t, int root, std::vector<InputFault> &hinweise) {
    std::vector<menge::CategoryUse> genutzt;
    for (const auto &[e, k] : GenutzteKategorien(root))
        genutzt.push_back(k);
    menge::DefaultCategoryNote(t, root, "lastUeberlagerung/sicherheitsbeiwerte", "Kategorie (indexKategorie)",
                               GegebeneKategorien(root), genutzt, hinweise);
}

// Self-weight and the program's own small load at the beam's start belong to action 1.
Fehler EinwirkungEins(const InputTable &t, int root) {
    const std::vector<int> nummern = DefinierteEinwirkungen(root);
    if (Enthaelt(nummern, 1))
        return std::nullopt;
    int ort = Kind(Kind(root, "lastUeberlagerung"), "einwirkungen");
    if (ort <= 0)
        ort = root;
    InputFault f = t.FaultAt(root, ort, "Einwirkung", "1", "fehlt", "definiert: " + Liste(nummern));
    f.message = "Die Einwirkung 1 ist nicht definiert worden";
    return f;
}

// Every load names an action of the document (or the fire action the fire switch adds).
Fehler LastenHabenIhreEinwirkung(const InputTable &t, int root) {
    const std::vector<int> definiert = DefinierteEinwirkungen(root);
    const auto fehlt = [&](int element, const char *wort, int nummer) {
        InputFault f = t.FaultAt(root, element, wort, std::to_string(nummer), "ist nicht definiert",
                                 "definiert: " + Liste(definiert));
        f.message = "Eine bei den Lasten vorgegebene Einwirkung ist nicht definiert worden";
        return f;
    };
    for (int l : plat::ElementsAt(root, "lasten/last"))
        if (!IstEigengewichtsanforderung(l) && !Enthaelt(definiert, Int(l, "einwirkung")))
            return fehlt(l, "Einwirkung", Int(l, "einwirkung"));
    for (int load : plat::ElementsAt(root, "lastUebernahme/lu/load"))
        if (IstUebernommeneLast(load) && !Enthaelt(definiert, Int(load, "lc")))
            return fehlt(load, "Einwirkung (lc)", Int(load, "lc"));
    return std::nullopt;
}

// A load's span (a node load's support) exists and the load lies in that span, within 1 mm.
// Every field ends at its support: a field without one would drop its span, and the beam would run shorter.
Fehler FelderMitAuflager(const InputTable &t, int root) {
    const std::vector<int> felder = plat::ElementsAt(root, "system/field");
    // A system without any support is reported as the missing system.
    if (plat::ElementsAt(root, "system/field/support").empty())
        return std::nullopt;
    for (int f : felder)
        if (Kind(f, "support") <= 0)
            return t.FaultAt(root, f, "Auflager (support)", "", "fehlt",
                             f != felder.front()
                                 ? "jedes Feld endet an seinem Auflager; Länge " + Zahl(Dbl(f, "length")) + " m"
                                 : "das erste Feld hält das Auflager am Trägeranfang");
    return std::nullopt;
}

Fehler LastenImFeld(const InputTable &t, int root) {
    const Traeger tr = TraegerAus(root);
    if (tr.x.empty())
        return std::nullopt; // the chapter check reports the missing system
    for (int l : plat::ElementsAt(root, "lasten/last")) {
        if (IstEigengewichtsanforderung(l))
            continue;
        const int feld = Int(l, "feld");
        const int art = Int(l, "art");
        if (art == 5) {
            if (feld > static_cast<int>(tr.x.size()))
                return t.FaultAt(root, l, "Auflager (feld)", std::to_string(feld), "ist nicht vorhanden",
                                 BisN(static_cast<int>(tr.x.size())));
            continue;
        }
        if (feld > tr.Felder())
            return t.FaultAt(root, l, "Feld", std::to_string(feld), "ist nicht vorhanden",
                             tr.Felder() < 1 ? "das System hat kein Feld" : BisN(tr.Felder()));
        const double laenge = tr.Feldlaenge(feld);
        const std::string bereich = "Feld " + std::to_string(feld) + ": 0 bis " + Zahl(laenge) + " m";
        const double la = Dbl(l, "la");
        if (la > laenge + kToleranz)
            return t.FaultAt(root, l, "Lastbeginn la", Zahl(la) + " m", "liegt nicht im Feld", bereich);
        const double ll = Dbl(l, "ll");
        // A point load has no length; -1 and -2 run to the end of the span and of the beam.
        if (art == 3 || ll == -1.0 || ll == -2.0)
            continue;
        if (la + ll > laenge + kToleranz)
            return t.FaultAt(root, l, "Lastende la + ll", Zahl(la + ll) + " m", "liegt nicht im Feld", bereich);
    }
    return std::nullopt;
}

// Loads taken over lie on the beam; their positions run from the beam's start.
Fehler UebernommeneLasten(const InputTable &t, int root) {
    const Traeger tr = TraegerAus(root);
    if (tr.x.empty())
        return std::nullopt;
    const std::string bereich = "0 bis " + Zahl(tr.Laenge()) + " m";
    for (int load : plat::ElementsAt(root, "lastUebernahme/lu/load")) {
        if (!IstUebernommeneLast(load))
            continue;
        const int lu = ZIREV_GetParentElement(load);
        const double xa = Dbl(lu, "xa");
        if (xa > tr.Laenge() + kToleranz)
            return t.FaultAt(root, lu, "Lastort xa", Zahl(xa) + " m", "liegt nicht auf dem Träger", bereich);
        if (Int(load, "ltype") == 13 && xa + Dbl(lu, "xl") > tr.Laenge() + kToleranz)
            return t.FaultAt(root, lu, "Lastende xa + xl", Zahl(xa + Dbl(lu, "xl")) + " m",
                             "liegt nicht auf dem Träger", bereich);
    }
    return std::nullopt;
}

// Strengths the design codes tabulate [MN/m²]: concrete C12/15 .. C90/105 (EN 1992-1-1, Table 3.1) or
// .. C100/115 (DIN 1045-1, Table 9; SIA 262, Table 3); reinforcing steel 400 .. 600 (EN 1992-1-1, 3.2.2 (3)),
// BSt 500 (DIN 1045-1, Table 11), B450 .. B700 with room for 400 (SIA 262, Table 8).
struct Festigkeiten {
    const char *norm;
    double fckMin, fckMax, fykMin, fykMax;
};

Festigkeiten FestigkeitenDerNorm(int bemetyp) {
    switch (bemetyp) {
    case 7:
        return {"DIN 1045-1", 12.0, 100.0, 500.0, 500.0};
    case 21:
        return {"SIA 262", 12.0, 100.0, 400.0, 700.0};
    default:
        return {"EC2", 12.0, 90.0, 400.0, 600.0};
    }
}

std::string Bereich(const char *norm, double min, double max) {
    return std::string(norm) + ": " + (min == max ? Zahl(min) : Zahl(min) + " bis " + Zahl(max)) + " MN/m²";
}

Fehler FestigkeitenPassenZurNorm(const InputTable &t, int root) {
    const int bemetyp = Bemetyp(root);
    if (bemetyp <= 0)
        return std::nullopt; // the code reader stops on it
    const Festigkeiten f = FestigkeitenDerNorm(bemetyp);
    const int mate = Kind(root, "mate");
    // The beam's concrete is normal-weight concrete: the document carries no kind and no density, and the design
    // knows no other law. A lightweight class ("LC30/33") is refused rather than designed as normal concrete.
    const int betonObjekt = Kind(Kind(mate, "beton"), "Objekt");
    const std::string name = Txt(betonObjekt, "Name");
    if (name.size() > 2 && (name[0] == 'L' || name[0] == 'l') && (name[1] == 'C' || name[1] == 'c'))
        return t.FaultAt(root, betonObjekt, "Festigkeitsklasse", name, "ist Leichtbeton und wird nicht bemessen",
                         "Normalbeton");
    if (const int fck = Eigenschaft(Kind(Kind(mate, "beton"), "Objekt"), "fck")) {
        const double wert = Dbl(fck, "Wert01");
        if (wert < f.fckMin || wert > f.fckMax)
            return t.FaultAt(root, fck, "Druckfestigkeit fck", Zahl(wert) + " MN/m²", "ist nicht vorgesehen",
                             Bereich(f.norm, f.fckMin, f.fckMax));
    }
    for (const char *stahl : {"stahl_biegebewehrung", "stahl_schubbewehrung"}) {
        const int objekt = Kind(Kind(mate, stahl), "Objekt");
        const int fyk = Eigenschaft(objekt, "fyk");
        if (fyk > 0 && (Dbl(fyk, "Wert01") < f.fykMin || Dbl(fyk, "Wert01") > f.fykMax))
            return t.FaultAt(root, fyk, "Streckgrenze fyk", Zahl(Dbl(fyk, "Wert01")) + " MN/m²", "ist nicht vorgesehen",
                             Bereich(f.norm, f.fykMin, f.fykMax));
    }
    if (Fehler ordnung = menge::SteelStrengthOrder(t, root, "mate"))
        return ordnung;
    // SIA 262's bending takes its own 3.0 ‰, and its shear design computes τcd: the material's tau_cm and tau_cd
    // are said where they differ from it, never refused.
    if (bemetyp != 21)
        if (Fehler stauchung = menge::ConcreteStrainOfCode(t, root, "mate", -1.0, f.norm))
            return stauchung;
    // The reader takes an absent ductility as high.
    return menge::SteelDuctility(t, root, "mate", 1, f.norm);
}

// A strut angle the user chose lies in the range of the code's shear rules; EC2 with the French and the British
// annex keeps the recommended range.
Fehler DruckstrebenwinkelDerNorm(const InputTable &t, int root) {
    const NormEintrag *norm = nullptr;
    for (const NormEintrag &n : kNormen)
        if (GleichOhneFall(Txt(Kind(root, "steu"), "norm"), n.text))
            norm = &n;
    if (norm == nullptr)
        return std::nullopt; // the code reader stops on it
    auto regeln = menge::ShearRules::Ec2Recommended;
    std::string name = norm->text;
    if (norm->bemetyp == 7) {
        regeln = menge::ShearRules::Din1045;
        name = "DIN 1045-1";
    } else if (norm->bemetyp == 21) {
        regeln = menge::ShearRules::Sia262;
        name = "SIA 262";
    } else if (norm->laendercode == 1) {
        regeln = menge::ShearRules::Ec2Germany;
    }
    for (int b : plat::ElementsAt(root, "bewehrungsangaben/bewe"))
        if (Int(b, "indextheta") == 2)
            if (Fehler f =
                    menge::StrutAngleOfCode(t, root, b, "theta", "Druckstrebenwinkel theta", regeln, false, name))
                return f;
    return std::nullopt;
}

Fehler KombinationsbeiwerteGeordnet(const InputTable &t, int root) {
    return menge::CombinationFactorOrder(t, root, "lastUeberlagerung/sicherheitsbeiwerte/kombinationsbeiwerte",
                                         KombinationsbeiwerteGelesen);
}

menge::MaterialNeed Noetig(int root) {
    const int bemetyp = Bemetyp(root);
    const int mate = Kind(root, "mate");
    return [bemetyp, mate](const std::string &stoff, const std::string &kurz) {
        return StoffwertNoetig(bemetyp, Kind(Kind(mate, stoff.c_str()), "Objekt"), kurz);
    };
}

// A material value the document leaves out that neither its class nor the code fixes.
Fehler StoffwerteVorhanden(const InputTable &t, int root) {
    if (Bemetyp(root) <= 0)
        return std::nullopt; // the code reader stops on it
    return menge::AbsentMaterialValues(t, root, "mate", NormWerte(Bemetyp(root), Laendercode(root)), Noetig(root));
}

// The values of the chosen code the notes on unusual input compare with, and the material values the document
// leaves out.
void Hinweise(const InputTable &t, int root, std::vector<InputFault> &hinweise) {
    if (Bemetyp(root) <= 0)
        return; // the code reader stops on it
    const menge::CodeValues norm = NormWerte(Bemetyp(root), Laendercode(root));
    menge::AbsentMaterialNotes(t, root, "mate", norm, Noetig(root), hinweise);
    menge::MaterialNotes(t, root, "mate", "lastUeberlagerung/sicherheitsbeiwerte", norm, hinweise);
    if (Bemetyp(root) == 21)
        menge::SiaShearStressNotes(t, root, "mate", hinweise);
    KategorienMitVorgabewerten(t, root, hinweise);
}

// A beam spacing that multiplies the loads but is narrower than the beam itself: beams closer than their own width
// overlap, so the value is most likely given in another unit or meant for another beam.
void TraegerabstandUnterBreite(const InputTable &t, int root, std::vector<InputFault> &hinweise) {
    const int quer = Kind(root, "quer");
    const double e = Dbl(quer, "e");
    const double b = Dbl(quer, "b");
    if (quer <= 0 || e <= 0.01 || !(e < b / 100.0))
        return;
    hinweise.push_back(
        t.FaultAt(root, quer, "Trägerabstand e", Zahl(e) + " m",
                  "ist kleiner als die Breite des Trägers; jede Last außer einer Setzung wird mit e multipliziert",
                  "Breite b = " + Zahl(b) + " cm; e bis 0.01 m: Lasten ohne Faktor"));
}

// The no-split flag on an action that is not variable: its kind stays as declared, the flag is not taken.
void AufteilungNurVeraenderlich(const InputTable &t, int root, std::vector<InputFault> &hinweise) {
    const int version = Version(root);
    for (int e : Einwirkungen(root)) {
        const int typ = EinwirkungsTyp(e, version);
        if (Int(e, "einwNichtAufteilen") == 0 || (typ != 1 && typ != 4))
            continue;
        hinweise.push_back(t.FaultAt(root, e, "nicht feldweise aufteilen", std::to_string(Int(e, "einwNichtAufteilen")),
                                     "gilt nur für veränderliche Einwirkungen",
                                     typ == 1 ? "eine ständige Einwirkung wirkt in allen Feldern, sie wird nicht "
                                                "aufgeteilt"
                                              : "eine außergewöhnliche Einwirkung bildet immer einen Lastfall"));
    }
}

// The bars lie inside the section. The biaxial design (every code unless the beam is designed about one axis only)
// places a bar in each corner, dl and dr from the sides: those distances must be above 0.
Fehler BewehrungImQuerschnitt(const InputTable &t, int root) {
    const int quer = Kind(root, "quer");
    const bool zweiachsig = Bemetyp(root) > 0 && Int(Kind(root, "trag"), "nur1achsig") == 0;
    const std::vector<int> bereiche = plat::ElementsAt(root, "bewehrungsangaben/bewe");
    // Without a region the design would take the bars at the faces.
    if (bereiche.empty())
        return t.FaultAt(root, Kind(root, "bewehrungsangaben"), "Bereich (bewe)", "", "fehlt",
                         "die Randabstände d1, d2, dl und dr der Bemessung");
    // Regions laid end to end must reach the beam's end: a point beyond them has no covers. One region holds for
    // the whole beam.
    double ende = 0.0;
    for (int b : bereiche)
        ende += Dbl(b, "l");
    const double laenge = TraegerAus(root).Laenge();
    if (bereiche.size() > 1 && ende < laenge - kToleranz)
        return t.FaultAt(root, bereiche.back(), "Ende der Bereiche (Summe der Längen l)", Zahl(ende) + " m",
                         "lässt das Trägerende ohne Randabstände", "Trägerlänge " + Zahl(laenge) + " m");
    // Where the biaxial design comes from trag left out, the message says so.
    const std::string sonst = HatAttribut(Kind(root, "trag"), "nur1achsig")
                                  ? "sonst trag nur1achsig = 1"
                                  : "sonst Kapitel Trag: nur1achsig = 1 (fehlt, es gilt 0: zweiachsig)";
    for (int b : bereiche) {
        if (quer > 0) {
            const double hoehe = Dbl(quer, "d");
            const double breite = Dbl(quer, "b");
            if (Dbl(b, "d1") + Dbl(b, "d2") >= hoehe)
                return t.FaultAt(root, b, "d1 + d2", Zahl(Dbl(b, "d1") + Dbl(b, "d2")) + " cm",
                                 "ist nicht kleiner als die Querschnittshöhe", "d = " + Zahl(hoehe) + " cm");
            if (Dbl(b, "dl") + Dbl(b, "dr") >= breite)
                return t.FaultAt(root, b, "dl + dr", Zahl(Dbl(b, "dl") + Dbl(b, "dr")) + " cm",
                                 "ist nicht kleiner als die Querschnittsbreite", "b = " + Zahl(breite) + " cm");
            // As,max = 0.04 Ac away from laps, EN 1992-1-1, 9.2.1.1 (3); DIN 1045-1, 13.1.1 (4).
            const double asmax = 0.04 * breite * hoehe;
            if (Dbl(b, "asmin") > asmax)
                return t.FaultAt(root, b, "Mindestbewehrung asmin", Zahl(Dbl(b, "asmin")) + " cm²",
                                 "ist größer als die Höchstbewehrung",
                                 "As,max = 0.04 Ac = " + Zahl(std::round(asmax * 100.0) / 100.0) + " cm²");
        }
        if (!zweiachsig)
            continue;
        for (const char *seite : {"dl", "dr"})
            if (!(Dbl(b, seite) > 0.0))
                return t.FaultAt(root, b, std::string("Randabstand ") + seite, Zahl(Dbl(b, seite)) + " cm",
                                 "legt die Eckstäbe der zweiachsigen Bemessung auf den Rand",
                                 "größer als 0 cm; " + sonst);
    }
    return std::nullopt;
}

// A count over the actions that the analysis cannot hold; its place is the chapter of the actions.
InputFault ZuGross(int root, const char *meldung, const char *wort, long long anzahl, std::string grenze) {
    InputFault f;
    f.handle = root;
    f.message = meldung;
    f.chapter = "Einwirkungen";
    f.word = wort;
    f.value = std::to_string(anzahl);
    f.reason = "ist zu groß";
    f.range = std::move(grenze);
    return f;
}

// The spans a load acts in, 1-based, as the beam model assigns its load cases.
void BelasteteFelder(const Traeger &tr, double von, double bis, std::set<int> &felder) {
    for (int f = 1; f <= tr.Felder(); ++f) {
        const double a = tr.x[static_cast<size_t>(f - 1)];
        const double e = tr.x[static_cast<size_t>(f)];
        const bool punkt = bis <= von;
        if (punkt ? (von >= a - kToleranz && von < e - kToleranz) || (f == tr.Felder() && von >= a)
                  : von < e - kToleranz && bis > a + kToleranz)
            felder.insert(f);
    }
}

// Permanent actions share load case 1 (each has its own when there are several), a variable action split over
// spans takes one per loaded span, every other action one.
Fehler NichtZuVieleLastfaelle(const InputTable &, int root) {
    const Traeger tr = TraegerAus(root);
    if (tr.Felder() < 1)
        return std::nullopt;
    const int version = Version(root);
    std::vector<std::pair<int, int>> aktionen; // number, type
    for (int e : Einwirkungen(root))
        aktionen.emplace_back(Int(e, "einw"), EinwirkungsTyp(e, version));
    std::vector<std::set<int>> felder(aktionen.size());
    const auto belaste = [&](int nummer, double von, double bis) {
        for (size_t i = 0; i < aktionen.size(); ++i)
            if (aktionen[i].first == nummer)
                BelasteteFelder(tr, von, bis, felder[i]);
    };
    for (int l : plat::ElementsAt(root, "lasten/last")) {
        const int feld = Int(l, "feld");
        if (IstEigengewichtsanforderung(l) || feld < 1 || feld > static_cast<int>(tr.x.size()))
            continue;
        const int art = Int(l, "art");
        if (art == 5) {
            const int f = std::min(feld, tr.Felder());
            belaste(Int(l, "einwirkung"), tr.x[static_cast<size_t>(f - 1)], tr.x[static_cast<size_t>(f - 1)]);
            continue;
        }
        if (feld > tr.Felder())
            continue;
        const double von = tr.x[static_cast<size_t>(feld - 1)] + Dbl(l, "la");
        const double ll = Dbl(l, "ll");
        const double bis = art == 3     ? von
                           : ll == -1.0 ? tr.x[static_cast<size_t>(feld)]
                           : ll == -2.0 ? tr.Laenge()
                                        : von + ll;
        belaste(Int(l, "einwirkung"), von, bis);
    }
    for (int load : plat::ElementsAt(root, "lastUebernahme/lu/load")) {
        if (!IstUebernommeneLast(load))
            continue;
        const int lu = ZIREV_GetParentElement(load);
        const double xa = Dbl(lu, "xa");
        belaste(Int(load, "lc"), xa, Int(load, "ltype") == 13 ? xa + Dbl(lu, "xl") : xa);
    }
    int staendig = 0, veraenderlich = 0, feldweise = 0, uebrige = 0;
    for (size_t i = 0; i < aktionen.size(); ++i) {
        if (aktionen[i].second == 1) {
            ++staendig;
        } else if (aktionen[i].second == 2) {
            ++veraenderlich;
            feldweise += static_cast<int>(felder[i].size());
        } else {
            ++uebrige;
        }
    }
    if (Int(Kind(root, "ausg"), "protBrand") != 0)
        ++uebrige;
    const int anzahl = std::max(staendig, 1) + feldweise + uebrige;
    if (anzahl <= kMaxLastfaelle)
        return std::nullopt;
    return ZuGross(root, "zu viele Lastfälle", "Anzahl der Lastfälle", anzahl,
                   "höchstens " + std::to_string(kMaxLastfaelle) +
                       "; jede veränderliche Einwirkung braucht einen Lastfall " +
                       "je belastetem Feld: " + std::to_string(veraenderlich) + " Einwirkungen bei " +
                       std::to_string(tr.Felder()) + " Feldern ergeben " + std::to_string(feldweise) + ", dazu " +
                       std::to_string(anzahl - feldweise) + " für die übrigen Einwirkungen");
}

// The tables of the input object hold 40 supports (so 40 "field" elements, 39 spans), 40 hinges, 40
// reinforcement regions, 24 actions with the fire action and 299 loads with the fire action's and those taken
// over.
Fehler NichtZuVieleElemente(const InputTable &t, int root) {
    const auto zuviele = [&](int ort, const char *meldung, std::string wort, int anzahl, std::string grenze) {
        InputFault f =
            t.FaultAt(root, ort, std::move(wort), std::to_string(anzahl), "ist nicht vorgesehen", std::move(grenze));
        f.message = meldung;
        return f;
    };
    const int felder = static_cast<int>(plat::ElementsAt(root, "system/field").size());
    if (felder > C1StabInput::kMaxAuflager)
        return zuviele(Kind(root, "system"), "zuviele Felder in XML-Datei", "Anzahl der Elemente field", felder,
                       "höchstens " + std::to_string(C1StabInput::kMaxAuflager) + ", also " +
                           std::to_string(C1StabInput::kMaxAuflager - 1) + " Felder");
    const int gelenke = static_cast<int>(plat::ElementsAt(root, "gelenke/gelenk").size());
    if (gelenke > C1StabInput::kMaxGelenke)
        return zuviele(Kind(root, "gelenke"), "zuviele Gelenke in xml-Datei", "Anzahl der Gelenke", gelenke,
                       "höchstens " + std::to_string(C1StabInput::kMaxGelenke));
    const int bereiche = static_cast<int>(plat::ElementsAt(root, "bewehrungsangaben/bewe").size());
    if (bereiche > C1StabInput::kMaxBewehrung)
        return zuviele(Kind(root, "bewehrungsangaben"), "zuviele Bewehrungsangaben in xml-Datei",
                       "Anzahl der Bewehrungsbereiche", bereiche,
                       "höchstens " + std::to_string(C1StabInput::kMaxBewehrung));
    // The category table holds 49 rows; below version 1 the first element is a header.
    const int sich = Kind(Kind(root, "lastUeberlagerung"), "sicherheitsbeiwerte");
    const int kategorien = static_cast<int>(plat::ElementsAt(sich, "kombinationsbeiwerte").size());
    const int kopf = Version(root) >= 1 ? 0 : 1;
    if (kategorien - kopf > Sicherheitsbeiwerte::kZeilen - 1)
        return zuviele(sich, "zuviele Kategorien", "Anzahl der Kategorien (kombinationsbeiwerte)", kategorien - kopf,
                       "höchstens " + std::to_string(Sicherheitsbeiwerte::kZeilen - 1) +
                           (kopf ? " nach der Kopfzeile" : ""));
    const int ueberlagerung = Kind(Kind(root, "lastUeberlagerung"), "einwirkungen");
    const bool brand = ueberlagerung > 0 && Int(Kind(root, "ausg"), "protBrand") != 0;
    const int einwirkungen = static_cast<int>(Einwirkungen(root).size());
    const int hoechstens = C1StabInput::kMaxEinwirkungen - (brand ? 1 : 0);
    if (einwirkungen > hoechstens)
        return zuviele(ueberlagerung, "zuviele Einwirkungs-Definitionen in xml-Datei", "Anzahl der Einwirkungen",
                       einwirkungen,
                       "höchstens " + std::to_string(hoechstens) +
                           (brand ? ", eine weitere nimmt die Einwirkung infolge Brandschutz" : ""));
    // The loads as the reader stores them: a point load in z or y with a moment qe is two loads, a taken-over
    // entry one per component.
    int lasten = brand ? 1 : 0;
    for (int l : plat::ElementsAt(root, "lasten/last"))
        if (!IstEigengewichtsanforderung(l))
            lasten += Int(l, "art") == 3 && Int(l, "richtung") != 3 && std::fabs(Dbl(l, "qe")) > 0.01 ? 2 : 1;
    for (int load : plat::ElementsAt(root, "lastUebernahme/lu/load")) {
        if (!IstUebernommeneLast(load))
            continue;
        const std::vector<const char *> werte = Int(load, "ltype") == 13
                                                    ? std::vector<const char *>{"val1", "val2", "val3"}
                                                    : std::vector<const char *>{"val1", "val2", "val3", "val4", "val5"};
        for (const char *v : werte)
            lasten += std::fabs(Dbl(load, v)) > 0.01 ? 1 : 0;
    }
    if (plat::ElementsAt(root, "lasten").size() == 1 && lasten > C1StabInput::kMaxLasten)
        return zuviele(Kind(root, "lasten"), "zuviele Lasten", "Anzahl der Lasten", lasten,
                       "höchstens " + std::to_string(C1StabInput::kMaxLasten) +
                           " mit den übernommenen Lasten und der Last infolge Brandschutz");
    return std::nullopt;
}

// The combinations as the analysis forms them: the fundamental ones (kind 1), per accidental action the
// accidental ones (kind 2), and those of the deflection (kind 3, 4 or 5 by "indexDubi"). Each variable action
// leads once, with every choice of one action from each alternative group but its own; a group of one is no
// choice.
Fehler NichtZuVieleKombinationen(const InputTable &, int root) {
    const int version = Version(root);
    std::set<int> belastet;
    for (int l : plat::ElementsAt(root, "lasten/last"))
        if (!IstEigengewichtsanforderung(l))
            belastet.insert(Int(l, "einwirkung"));
    for (int load : plat::ElementsAt(root, "lastUebernahme/lu/load"))
        if (IstUebernommeneLast(load))
            belastet.insert(Int(load, "lc"));
    belastet.insert(1); // self-weight and the program's own small load
    struct Aktion {
        int typ, gruppe;
        bool belastet;
    };
    std::vector<Aktion> aktionen;
    for (int e : Einwirkungen(root)) {
        const int nr = Int(e, "einw");
        aktionen.push_back(
            {EinwirkungsTyp(e, version), version >= 1 ? Int(e, "alternativgruppe") : 0, belastet.count(nr) > 0});
    }
    if (Kind(Kind(root, "lastUeberlagerung"), "einwirkungen") > 0 && Int(Kind(root, "ausg"), "protBrand") != 0)
        aktionen.push_back({4, 0, true});
    const auto variabel = [](const Aktion &a) { return a.typ == 2 || a.typ == 3; };
    int alternativ = 0, q = 0;
    std::map<int, int> gruppen; // group -> its variable actions, loaded or not
    for (const Aktion &a : aktionen) {
        alternativ += a.belastet && a.gruppe != 0 ? 1 : 0;
        q += variabel(a) ? 1 : 0;
        if (variabel(a) && a.gruppe > 0)
            ++gruppen[a.gruppe];
    }
    // The choices with the leading action's group and the accidental action's group left out.
    const auto wahl = [&](int ohne1, int ohne2) {
        long long n = 1;
        for (const auto &[g, anzahl] : gruppen)
            if (g != ohne1 && g != ohne2)
                n *= anzahl;
        return n;
    };
    const auto art = [&](int kind, int gruppeA) -> long long {
        if (alternativ < 2)
            return kind == 5 ? 2 : std::max(q, 1);
        if (kind == 5)
            return wahl(0, 0);
        if (q == 0)
            return 1;
        long long n = 0;
        for (const Aktion &a : aktionen)
            if (variabel(a) && a.belastet)
                n += wahl(a.gruppe, gruppeA);
        return n;
    };
    const int dubi = Int(Kind(root, "trag"), "indexDubi");
    long long anzahl = art(1, 0) + art(3 + dubi, 0);
    for (const Aktion &a : aktionen)
        if (a.typ == 4)
            anzahl += art(2, a.gruppe);
    if (anzahl <= kMaxKombinationen)
        return std::nullopt;
    return ZuGross(root, "zu viele Lastkombinationen", "Anzahl der Lastkombinationen", anzahl,
                   "höchstens " + std::to_string(kMaxKombinationen) + "; jede veränderliche Einwirkung führt einmal, " +
                       "mit jeder Wahl einer Einwirkung aus jeder anderen Alternativgruppe: " + std::to_string(q) +
                       " veränderliche Einwirkungen, " + std::to_string(gruppen.size()) + " Alternativgruppen");
}

} // namespace

menge::CodeValues NormWerte(int bemetyp, int laendercode) {
    switch (bemetyp) {
    case 7:
        return menge::Din1045Code("DIN 1045-1");
    case 21:
        return menge::Sia262Code("SIA 262");
    default:
        return menge::Ec2Code(laendercode == 1 ? "EC2 NA (DE)" : "EC2", laendercode == 1);
    }
}

bool StoffwertNoetig(int, int, const std::string &kurzname) {
    return kurzname != "tau_cm" && kurzname != "tau_cd";
}

const InputTable &EingabeTabelle() {
    static const InputTable tabelle(
        Orte(), Zeilen(),
        // values first, then the chapters the run needs, then what ties chapters
        // together, in the order the analysis and the design would meet it
        {NichtZuVieleElemente, FelderMitAuflager, AuflagerBreiten, GelenkeAufDemTraeger, EinwirkungsnummernEinmalig,
         KeineAlternativlasten, KategorieVorhanden, KombinationsbeiwerteGeordnet, LastenImFeld, UebernommeneLasten,
         FestigkeitenPassenZurNorm, KapitelVorhanden, StoffwerteVorhanden, EinwirkungEins, LastenHabenIhreEinwirkung,
         NichtZuVieleLastfaelle, NichtZuVieleKombinationen, BewehrungImQuerschnitt, DruckstrebenwinkelDerNorm},
        {Hinweise, TraegerabstandUnterBreite, AufteilungNurVeraenderlich});
    return tabelle;
}

// The document's own attributes that the report prints in its header's fixed fields.
const InputTable &KopfTabelle() {
    static const InputTable tabelle({{"", "Dokument", "", -1}, {"info", "Dokument", "Info", -1}},
                                    {Zeile("", "progname", kText, "Programmname", "", menge::ReportName()),
                                     Zeile("", "modulename", kText, "Positionsname", "", menge::ReportName()),
                                     Zeile("", "version", kText, "Version", "", menge::ReportName()),
                                     Zeile("info", "progDesc", kText, "Titel", "", menge::ReportTitle())});
    return tabelle;
}

std::string EingabeFehler(int hInput) {
    std::optional<InputFault> f = KopfTabelle().Check(ZIREV_GetParentElement(hInput));
    if (!f)
        f = EingabeTabelle().Check(hInput);
    return f ? plat::FormatInputFault(*f) : std::string();
}

std::vector<std::string> EingabeHinweise(int hInput) {
    std::vector<std::string> texte;
    for (const InputFault &h : KopfTabelle().AbsentNotes(ZIREV_GetParentElement(hInput)))
        texte.push_back(plat::FormatInputNote(h));
    for (const InputFault &h : EingabeTabelle().Notes(hInput))
        texte.push_back(plat::FormatInputNote(h));
    return texte;
}

} // namespace brix
