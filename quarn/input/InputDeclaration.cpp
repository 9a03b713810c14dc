#include "quarn/input/InputDeclaration.h"

#include "platform/Cp1252.h"
#include "platform/InputQuantities.h"
#include "platform/MessageBox.h"
#include "quarn/base/DocumentWrappers.h"
#include "quarn/base/Messages.h"
#include "quarn/base/Utilities.h"
#include "platform/zirev/zirev.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>

namespace quarn {
namespace {

using plat::Above;
using plat::AnyText;
using plat::Between;
using plat::Codes;
using plat::InputFault;
using plat::InputKind;
using plat::InputRow;
using plat::InputTable;
using K = plat::InputKind;
namespace qty = plat::quantity;

constexpr double kMaxSpan = 200.0;     // m
constexpr double kMaxSection = 1000.0; // cm
constexpr double kTolerance = 0.001;   // m, positions along the beam
constexpr int kMaxSupports = 21;
constexpr int kHighestLoadAction = 17;
constexpr int kHighestNonAccidental = 14;

// Switches of the report, the plots and the checks.
const auto kSwitch = Codes({0, 1});

// low <= v < high: a code the reader takes by its integer part.
plat::InputValues Below(double low, double high) {
    plat::InputValues v = Between(low, high);
    v.highOpen = true;
    return v;
}

InputRow Row(const char *path, const char *attr, InputKind kind, const char *word, const char *unit,
             plat::InputValues values) {
    return {path, attr, kind, word, unit, std::move(values)};
}

// A property of a material: <Eigenschaft Kurzname="fck" Wert01="30"/>.
InputRow Property(const char *material, const char *shortName, InputKind kind, const char *word, const char *unit,
                  plat::InputValues values) {
    return {std::string("input/mate/") + material + "/Objekt/Eigenschaft",
            "Wert01",
            kind,
            word,
            unit,
            std::move(values),
            "Kurzname",
            shortName};
}

void Steel(std::vector<InputRow> &rows, const char *material) {
    rows.push_back(Property(material, "duk", K::Code, "Duktilität", "", Codes({0, 1})));
    rows.push_back(Property(material, "fyk", K::Number, "Streckgrenze fyk", "MN/m²", qty::SteelYieldStrength()));
    rows.push_back(Property(material, "ftk", K::Number, "Zugfestigkeit ftk", "MN/m²", qty::SteelTensileStrength()));
    rows.push_back(Property(material, "E", K::Number, "Elastizitätsmodul Es", "MN/m²", qty::SteelModulus()));
    rows.push_back(
        Property(material, "epsilon_yd", K::Number, "Fließdehnung epsilon_yd", "‰", qty::SteelYieldStrain()));
    rows.push_back(
        Property(material, "epsilon_szul", K::Number, "Grenzdehnung epsilon_s", "‰", qty::SteelLimitStrain()));
    rows.push_back(
        Property(material, "gamma_sg", K::Number, "Teilsicherheitsbeiwert gamma_s", "", qty::MaterialFactor()));
    rows.push_back(Property(material, "gamma_sa", K::Number, "Teilsicherheitsbeiwert gamma_s (außergewöhnlich)", "",
                            qty::MaterialFactor()));
}

std::vector<InputRow> Rows() {
    std::vector<InputRow> r = {
        Row("", "version", K::Number, "Version", "", Between(0, 1e6)),
        // The report's header holds the program name in 31 bytes and the title in 63.
        Row("", "progname", K::Text, "Programmname", "", qty::ReportName()),
        Row("", "modulename", K::Text, "Modulname", "", qty::ReportName()),
        Row("info", "progDesc", K::Text, "Titel", "", qty::ReportTitle()),
        // The codes there are: 0 DIN EN 1992-1-1 with NA(DE), 1 DIN 1045-1, 12 SIA 262.
        Row("info", "norm", K::Code, "Norm", "", Codes({0, 1, 12})),
        Row("info", "laendercode", K::Whole, "Ländercode", "", Between(0, 1000)),
        Row("input", "nPage", K::Whole, "Seitennummer", "", Between(0, 100000)),
        Row("input", "freeText", K::Text, "Positionstext", "", AnyText()),
        Row("input/steu", "fertigteil", K::Code, "Fertigteil", "", kSwitch),
        Row("input/mate/beton", "unterkategorie", K::Text, "Betonart", "", AnyText()),
        Row("input/mate/beton/Objekt", "Name", K::Text, "Betonname", "", AnyText()),
        Property("beton", "fck", K::Number, "Druckfestigkeit fck", "MN/m²", qty::ConcreteStrength()),
        Property("beton", "fctm", K::Number, "Zugfestigkeit fctm", "MN/m²", qty::ConcreteTensileStrength()),
        Property("beton", "tau_cm", K::Number, "Schubspannung tau", "MN/m²", Between(0.0, 5.0)),
        Property("beton", "tau_cd", K::Number, "Schubspannung tau", "MN/m²", Between(0.0, 5.0)),
        Property("beton", "epsilon_c1u", K::Number, "Bruchstauchung epsilon_c1u", "‰", Between(2.0, 4.0)),
        Property("beton", "Ecm", K::Number, "Elastizitätsmodul Ecm", "MN/m²", qty::ConcreteModulus()),
        Property("beton", "gamma_cg", K::Number, "Teilsicherheitsbeiwert gamma_c", "", qty::MaterialFactor()),
        Property("beton", "gamma_ca", K::Number, "Teilsicherheitsbeiwert gamma_c (außergewöhnlich)", "",
                 qty::MaterialFactor()),
        Property("beton", "gamma_cgu", K::Number, "Teilsicherheitsbeiwert gamma_c (unbewehrt)", "", Between(1.0, 3.0)),
        Property("beton", "gamma_cau", K::Number, "Teilsicherheitsbeiwert gamma_c (unbewehrt, außergewöhnlich)", "",
                 Between(1.0, 3.0)),
        Property("beton", "alpha_t", K::Number, "Wärmedehnzahl alpha_t", "1/K", qty::ThermalExpansion()),
        Property("beton", "gamma", K::Number, "Wichte", "kN/m³", Between(0.0, 30.0)),
        Property("beton", "rho", K::Number, "Rohdichte", "kg/m³", Between(0.0, 3000.0)),
        Property("beton", "gamma_cgf", K::Number, "Teilsicherheitsbeiwert gamma_c (Fertigteil)", "", Between(1.0, 2.0)),
        Property("beton", "gamma_caf", K::Number, "Teilsicherheitsbeiwert gamma_c (Fertigteil, außergewöhnlich)", "",
                 Between(1.0, 2.0)),
        Row("input/mate/stahl_biegebewehrung/Objekt", "Name", K::Text, "Stahlname", "", AnyText()),
        Row("input/mate/stahl_schubbewehrung/Objekt", "Name", K::Text, "Stahlname", "", AnyText()),
    };
    Steel(r, "stahl_biegebewehrung");
    Steel(r, "stahl_schubbewehrung");
    const char *support = "input/system/field/support";
    const char *columns = "input/system/field/support/SDcmy";
    const std::vector<InputRow> system = {
        Row(support, "art", K::Code, "Auflagerart", "", Codes({-1, 0, 1, 2})),
        Row(support, "breite", K::Number, "Auflagerbreite", "cm", Between(0.0, kMaxSection)),
        // -1 rigid, 0 free, otherwise a spring.
        Row(support, "cz", K::Number, "Federsteifigkeit cz", "kN/m", plat::Also(Between(0.1, 1e10), {-1, 0})),
        Row(support, "cz_type", K::Code, "Art der Lagerung", "", Codes({0, 1, 2})),
        Row(support, "cmy_type", K::Code, "Art der Einspannung", "", Codes({0, 1, 2})),
        Row(columns, "bEnableOben", K::Code, "obere Stütze", "", kSwitch),
        Row(columns, "bEnableUnten", K::Code, "untere Stütze", "", kSwitch),
        Row(columns, "ograd", K::Number, "Einspanngrad der oberen Stütze", "%", Between(0.0, 100.0)),
        Row(columns, "ugrad", K::Number, "Einspanngrad der unteren Stütze", "%", Between(0.0, 100.0)),
        Row(columns, "oIy", K::Number, "Trägheitsmoment der oberen Stütze", "m^4", Between(0.0, 10.0)),
        Row(columns, "uIy", K::Number, "Trägheitsmoment der unteren Stütze", "m^4", Between(0.0, 10.0)),
        Row(columns, "oh", K::Number, "Höhe der oberen Stütze", "m", Between(0.0, 100.0)),
        Row(columns, "uh", K::Number, "Höhe der unteren Stütze", "m", Between(0.0, 100.0)),
        Row(columns, "oemod", K::Number, "E-Modul der oberen Stütze", "MN/m²", Between(0.0, 250000.0)),
        Row(columns, "uemod", K::Number, "E-Modul der unteren Stütze", "MN/m²", Between(0.0, 250000.0)),
    };
    r.insert(r.end(), system.begin(), system.end());
    const char *quer = "input/querschnitte/quer";
    const char *action = "input/lastUeberlagerung/einwirkungen/einwirkung";
    const char *factors = "input/lastUeberlagerung/sicherheitsbeiwerte";
    const char *psi = "input/lastUeberlagerung/sicherheitsbeiwerte/kombinationsbeiwerte";
    const char *load = "input/lasten/last";
    std::vector<InputRow> more = {
        Row(quer, "type", K::Code, "Querschnittstyp", "", Codes({0, 1, 2, 3, 4})),
        Row(quer, "x", K::Number, "Anfang", "m", qty::BeamLength()),
        // -1000 to the end of its span, -2000 to the end of the beam.
        Row(quer, "l", K::Number, "Länge", "m", plat::Also(Above(0.0, kMaxSpan * kMaxSpans), {-1000, -2000})),
        Row("input/lastUeberlagerung", "version", K::Whole, "Version", "", Between(0, 1000)),
        // Upper limits of the action number and the alternative group are rules with the module's own words.
        Row(action, "einw", K::Whole, "Einwirkungsnummer", "", plat::AtLeast(1)),
        Row(action, "indexKategorie", K::Whole, "Kategorie", "", Between(0, 29)),
        Row(action, "einwNichtAufteilen", K::Code, "nicht aufteilen", "", kSwitch),
        Row(action, "desc", K::Text, "Bezeichnung", "", AnyText()),
        Row(action, "alternativgruppe", K::Whole, "Alternativgruppe", "", plat::AtLeast(0)),
        Row(factors, "gamma_g_unguenstig", K::Number, "gamma_G ungünstig", "", qty::UnfavourableFactor()),
        Row(factors, "gamma_g_guenstig", K::Number, "gamma_G günstig", "", qty::FavourablePermanentFactor()),
        Row(factors, "gamma_q_unguenstig", K::Number, "gamma_Q ungünstig", "", qty::UnfavourableFactor()),
        Row(factors, "gamma_q_guenstig", K::Number, "gamma_Q günstig", "", qty::FavourableFactor()),
        Row(factors, "gamma_a", K::Number, "gamma_A", "", qty::AccidentalFactor()),
        Row(factors, "gamma_g_sup", K::Number, "gamma_G,sup", "", qty::UnfavourableFactor()),
        Row(factors, "gamma_g_inf", K::Number, "gamma_G,inf", "", qty::FavourablePermanentFactor()),
        Row(psi, "psi0", K::Number, "psi0", "", qty::CombinationFactor()),
        Row(psi, "psi1", K::Number, "psi1", "", qty::CombinationFactor()),
        Row(psi, "psi2", K::Number, "psi2", "", qty::CombinationFactor()),
        Row(psi, "name", K::Text, "Bezeichnung", "", AnyText()),
        Row(load, "art", K::Code, "Lastart", "", Codes({0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11})),
        Row(load, "feld", K::Whole, "Feld", "", Between(0, kMaxSupports)),
        Row(load, "einwirkung", K::Whole, "Einwirkung", "", plat::AtLeast(0)),
        Row(load, "la", K::Number, "Lastanfang la", "m", Between(-kMaxSpan, kMaxSpan)),
        Row(load, "q1", K::Number, "Lastwert q1", "", qty::LoadValue()),
        Row(load, "q2", K::Number, "Lastwert q2", "", qty::LoadValue()),
        Row(load, "Text", K::Text, "Bezeichnung", "", AnyText()),
        Row("input/loecher/loch", "art", K::Code, "Lochart", "", Codes({0, 1})),
        Row("input/loecher/loch", "auflager", K::Whole, "Bezugsauflager", "", Between(0, kMaxSupports - 1)),
        Row("input/loecher/loch", "xa", K::Number, "Abstand vom Auflager", "m", Between(-kMaxSpan, kMaxSpan)),
        // From the top face down to the opening's upper edge.
        Row("input/loecher/loch", "z", K::Number, "Höhenlage", "cm", Above(0.0, kMaxSection)),
        Row("input/loecher/loch", "b", K::Number, "Lochbreite", "cm", Above(0.0, kMaxSection)),
        Row("input/loecher/loch", "h", K::Number, "Lochhöhe", "cm", Above(0.0, kMaxSection)),
        Row("input/loecher/loch", "d1o", K::Number, "Randabstand oben", "cm", Between(0.0, kMaxSection)),
        Row("input/loecher/loch", "d2u", K::Number, "Randabstand unten", "cm", Between(0.0, kMaxSection)),
        Row("input/loecher/loch", "As1uMin", K::Number, "As1u,min", "cm²", Between(0.0, 1000.0)),
        Row("input/loecher/loch", "As2uMin", K::Number, "As2u,min", "cm²", Between(0.0, 1000.0)),
        Row("input/loecher/loch", "As1oMin", K::Number, "As1o,min", "cm²", Between(0.0, 1000.0)),
        Row("input/loecher/loch", "As2oMin", K::Number, "As2o,min", "cm²", Between(0.0, 1000.0)),
        Row("input/loecher/loch", "iModus", K::Code, "Bemessungsart", "", kSwitch),
        Row("input/bewehrungsangaben/bewe", "l", K::Number, "Länge", "m", Between(0.0, kMaxSpan * kMaxSpans)),
        Row("input/bewehrungsangaben/bewe", "d1", K::Number, "Randabstand d1", "cm", qty::Cover()),
        Row("input/bewehrungsangaben/bewe", "d2", K::Number, "Randabstand d2", "cm", qty::Cover()),
        Row("input/bewehrungsangaben/bewe", "as1", K::Number, "Bewehrung as1", "cm²", Between(0.0, 1000.0)),
        Row("input/bewehrungsangaben/bewe", "as2", K::Number, "Bewehrung as2", "cm²", Between(0.0, 1000.0)),
        Row("input/bewehrungsangaben/bewe", "indexTheta", K::Code, "Art der Druckstrebenneigung", "", Codes({0, 1, 2})),
        Row("input/bewehrungsangaben/bewe", "bereiche", K::Whole, "Bereiche", "", Between(0, 100)),
        Row("input/biegebemessung", "umlagerung", K::Code, "Momentenumlagerung", "", kSwitch),
        Row("input/biegebemessung", "umlagerungsArt", K::Code, "Duktilität der Umlagerung", "", kSwitch),
        Row("input/biegebemessung", "umlagerungEingeben", K::Code, "Umlagerung eingeben", "", kSwitch),
        Row("input/biegebemessung", "maxUmlagerungFaktor", K::Number, "Momentenumlagerung", "%", Between(0, 30)),
        Row("input/biegebemessung", "mindestStuetzmoment", K::Code, "Mindeststützmoment", "", kSwitch),
        Row("input/biegebemessung", "druckzonenBegrenzung", K::Code, "Druckzonenbegrenzung", "", kSwitch),
        Row("input/schubbemessung", "veraenderlicheHoehe", K::Code, "veränderliche Höhe", "", kSwitch),
        Row("input/schubbemessung", "auflagernaheEinzellasten", K::Code, "auflagernahe Einzellasten", "", kSwitch),
        Row("input/schubbemessung", "feldbewehrungStaffeln", K::Code, "Feldbewehrung staffeln", "", kSwitch),
        // The joint's roughness and the angle of the bars crossing it: 45° to 90° (DIN 1045-1, 10.3.6 (1);
        // EN 1992-1-1, 6.2.5 (1)); a width of 0 is the web's, a rule bounds it by the section's.
        Row("input/schubbemessung", "iFugenRauhigkeit", K::Code, "Fugenrauigkeit", "", Codes({0, 1, 2, 3})),
        Row("input/schubbemessung", "FugenBreite", K::Number, "Fugenbreite", "cm", Between(0.0, kMaxSection)),
        Row("input/schubbemessung", "FugenWinkel", K::Number, "Neigung der Fugenbewehrung", "°", Between(45.0, 90.0)),
        Row("input/schubbemessung", "FugenZug", K::Code, "Zug senkrecht zur Fuge", "", kSwitch),
        Row("input/verformungen", "zustandI", K::Code, "Zustand I", "", Codes({0, 1, 2})),
        Row("input/verformungen", "zustandII", K::Code, "Zustand II", "", Codes({0, 1, 2})),
        Row("input/verformungen", "phi", K::Number, "Kriechzahl", "", Between(0.0, 6.0)),
        Row("input/verformungen", "eps", K::Number, "Schwinddehnung", "", Between(0.0, 0.001)),
        Row("input/verformungen", "lastkomb", K::Code, "Lastkombination", "", kSwitch),
        Row("input/rissenachweis", "last", K::Code, "Rissbreite aus Last", "", kSwitch),
        Row("input/rissenachweis", "zwang", K::Code, "Rissbreite aus Zwang", "", Codes({0, 1, 2})),
        // A code read by its integer part: 0, 1, 2 for 0.2, 0.3, 0.4 mm.
        Row("input/rissenachweis", "rissWeite", K::Number, "Rissbreite (0, 1, 2: 0.2, 0.3, 0.4 mm)", "",
            Below(0.0, 3.0)),
        Row("input/rissenachweis", "stabdurchmesserGeschaetzt", K::Whole, "Stabdurchmesser", "mm", Between(6, 40)),
        Row("input/rissenachweis", "stabbuendel", K::Code, "Stabbündel", "", kSwitch),
        Row("input/rissenachweis", "fcteff", K::Number, "wirksame Zugfestigkeit fct,eff", "MN/m²", Between(0.5, 10.0)),
        Row("input/rissenachweis", "kcSteg", K::Code, "kc Steg", "", kSwitch),
        Row("input/rissenachweis", "kcObergurt", K::Code, "kc Obergurt", "", kSwitch),
        Row("input/rissenachweis", "kcUntergurt", K::Code, "kc Untergurt", "", kSwitch),
        Row("input/rissenachweis", "StegHydratation", K::Code, "Hydratation Steg", "", kSwitch),
        Row("input/rissenachweis", "ObergurtHydratation", K::Code, "Hydratation Obergurt", "", kSwitch),
        Row("input/rissenachweis", "UntergurtHydratation", K::Code, "Hydratation Untergurt", "", kSwitch),
        Row("input/spannungsNachweis", "druckspannung", K::Code, "Betondruckspannungen", "", kSwitch),
        Row("input/spannungsNachweis", "zugspannung", K::Code, "Stahlspannungen", "", kSwitch),
        Row("input/spannungsNachweis", "kombinationsArt", K::Code, "Kombination", "", Codes({-1, 0, 1, 2})),
        Row("input/spannungsNachweis", "faktorDruckspannungenSelten", K::Number, "Faktor Druckspannungen selten", "",
            Above(0.0, 1.0)),
        Row("input/spannungsNachweis", "faktorDruckspannungenQuasiStaendig", K::Number,
            "Faktor Druckspannungen quasi-ständig", "", Above(0.0, 1.0)),
        Row("input/spannungsNachweis", "faktorZugspannungen", K::Number, "Faktor Zugspannungen", "", Above(0.0, 1.0)),
    };
    r.insert(r.end(), more.begin(), more.end());
    for (const char *key : {"protSyst", "protLast", "protKomb", "protQuer", "protMate", "protStuetzMomente",
                            "protMomentenNullPunkte", "protAuflExtr", "protAuflEinw", "protAuflDesign", "protErfAs",
                            "protFlanschSchub", "protFugenSchub", "protVerformung", "protRisseNachweis",
                            "protSpannungsNachweis", "protBrandNachweis", "CalcBewehrung", "protErmuedung"})
        r.push_back(Row("input/ausg", key, K::Code, key, "", Codes({0, 1, 2})));
    // A division of the span into n parts; a negative n leaves the points out of that list. The design points of
    // a span are bounded by the system set-up.
    for (const char *key : {"protSchnittgr", "protBiege", "protSchub"})
        r.push_back(Row("input/ausg", key, K::Whole, key, "", Between(-100, 100)));
    for (const char *key :
         {"plotSyst", "plotQuer", "plotMy", "plotQz", "plotwz", "plotBiege", "plotSchub", "plotFlanschSchub", "plotMx"})
        r.push_back(Row("input/plot", key, K::Code, key, "", kSwitch));
    const std::vector<InputRow> rest = {
        Row("input/brand", "brandKlasse", K::Code, "Feuerwiderstandsklasse", "", Codes({0, 1, 2, 3, 4})),
        // 0 three sides, 1 four sides.
        Row("input/brand", "brandSeiten", K::Code, "beflammte Seiten", "", Codes({0, 1})),
        Row("input/brand", "indexPutz", K::Code, "Putzart", "", Codes({0, 1, 2, 3, 4})),
        Row("input/brand", "dPutz", K::Number, "Putzdicke", "cm", Between(0.0, 10.0)),
        Row("input/brand", "putzname", K::Text, "Putz", "", AnyText()),
        Row("input/ermuedungsnachweis/einw", "einw", K::Whole, "Einwirkung", "", Between(1, kMaxActions)),
        Row("input/ermuedungsnachweis", "t0", K::Whole, "Betonalter bei Belastung t0", "d", Between(1, 36500)),
        Row("input/ermuedungsnachweis", "dGs", K::Number, "Spannungsschwingbreite", "MN/m²", Above(0.0, 1000.0)),
        Row("input/expositionsKlassen", "X0", K::Code, "X0", "", kSwitch),
        Row("input/expositionsKlassen", "XC", K::Code, "XC", "", Codes({0, 1, 2, 3, 4})),
        Row("input/expositionsKlassen", "XD", K::Code, "XD", "", Codes({0, 1, 2, 3})),
        Row("input/expositionsKlassen", "XS", K::Code, "XS", "", Codes({0, 1, 2, 3})),
        Row("input/expositionsKlassen", "XF", K::Code, "XF", "", Codes({0, 1, 2, 3, 4})),
        Row("input/expositionsKlassen", "XA", K::Code, "XA", "", Codes({0, 1, 2, 3})),
        Row("input/expositionsKlassen", "XM", K::Code, "XM", "", Codes({0, 1, 2, 3})),
        Row("input/expositionsKlassen", "W", K::Code, "W", "", Codes({0, 1, 2, 3, 4})),
        Row("input/rfData/settingsrfData", "bSeparateFile", K::Code, "eigene Datei", "", kSwitch),
        Row("input/rfData/Biegebewehrung_oben_vorhanden", "dataLength", K::Whole, "Anzahl der Punkte", "",
            Between(0, 10000)),
        Row("input/rfData/Biegebewehrung_unten_vorhanden", "dataLength", K::Whole, "Anzahl der Punkte", "",
            Between(0, 10000)),
    };
    r.insert(r.end(), rest.begin(), rest.end());
    for (const char *key :
         {"X0_String", "XC_String", "XD_String", "XS_String", "XF_String", "XA_String", "XM_String", "W_String",
          "klasse1_String", "klasse2_String", "klasse3_String", "klasse4_String", "klasse5_String"})
        r.push_back(Row("input/expositionsKlassen", key, K::Text, key, "", AnyText()));
    for (const char *key : {"klasse1", "klasse2", "klasse3", "klasse4", "klasse5"})
        r.push_back(Row("input/expositionsKlassen", key, K::Whole, key, "", Between(0, 100)));
    for (const char *key : {"var", "steu", "syst", "quer", "last", "resu"})
        r.push_back(Row("input/annotations", key, K::Text, "Anmerkung", "", AnyText()));
    // Loads taken over from other positions; the loads of a source that is switched off are not read.
    const char *lu = "input/lastUebernahme/lu";
    const char *luLoad = "input/lastUebernahme/lu/load";
    r.push_back(Row(lu, "aktiv", K::Code, "aktiv", "", kSwitch));
    r.push_back(Row(lu, "xa", K::Number, "Lastort xa", "m", qty::BeamLength()));
    r.push_back(Row(lu, "xl", K::Number, "Lastlänge xl", "m", qty::BeamLength()));
    for (const char *key : {"position", "auflager", "progModul"})
        r.push_back(Row(lu, key, K::Text, key, "", AnyText()));
    std::vector<InputRow> taken = {
        Row(luLoad, "lc", K::Whole, "Einwirkung (lc)", "", Between(1, kHighestLoadAction)),
        // 10 forces and moments at a point, 13 line loads.
        Row(luLoad, "ltype", K::Code, "Lasttyp", "", Codes({10, 13})),
        // 1 z, 2 y, 3 about x (0: not given); eccentricities within the largest section.
        Row(luLoad, "direction", K::Code, "Richtung", "", Codes({0, 1, 2, 3})),
        Row(luLoad, "ey", K::Number, "Ausmitte ey", "m", Between(-kMaxSection / 100.0, kMaxSection / 100.0)),
        Row(luLoad, "ez", K::Number, "Ausmitte ez", "m", Between(-kMaxSection / 100.0, kMaxSection / 100.0)),
    };
    const std::pair<const char *, const char *> components[] = {{"val0", "Px"}, {"val1", "Py"}, {"val2", "Pz"},
                                                                {"val3", "Mx"}, {"val4", "My"}, {"val5", "Mz"}};
    for (const auto &[key, word] : components)
        taken.push_back(Row(luLoad, key, K::Number, word, "", qty::LoadValue()));
    for (InputRow &row : taken) {
        row.when = [](int load) { return ID_GETINT(ZIREV_GetParentElement(load), "aktiv") != 0; };
        r.push_back(std::move(row));
    }
    r.push_back(Row(luLoad, "desc", K::Text, "Text", "", AnyText()));
    return r;
}

// Whether the report switch key of "ausg" turns its check on in the document below root.
std::function<bool(int)> CheckOn(const char *key) {
    return [key](int root) {
        const int input = ZIREV_FindFirstChild(root, "input");
        return ID_GETINT(ZIREV_FindFirstChild(input, "ausg"), key) != 0;
    };
}

std::vector<plat::InputPlace> Places() {
    using plat::MustExist;
    using plat::ReadAsEmpty;
    std::vector<plat::InputPlace> p = {
        // The code has no default: without it a position would be designed to another code.
        MustExist({"info", "Info", "", -1}),
        {"input", "Eingabe", "", -1},
        ReadAsEmpty({"input/steu", "Steuerung", "", -1}),
        // The three chapters the reader stops without (it checks the document only where they are there).
        MustExist({"input/mate", "Material", "", -1}, "Kapitel Material nicht vorhanden"),
        {"input/mate/beton", "Material", "Beton", -1},
        {"input/mate/stahl_biegebewehrung", "Material", "Biegebewehrung", -1},
        {"input/mate/stahl_schubbewehrung", "Material", "Schubbewehrung", -1},
        MustExist({"input/system", "System", "", -1}, "Kapitel System nicht vorhanden"),
        {"input/system/field", "System", "Feld", 2, -1}, // field element k + 1 holds span k
        {"input/system/field/support", "System", "Auflager", 2},
        MustExist({"input/querschnitte", "Querschnitte", "", -1}, "Kapitel Querschnitte nicht vorhanden"),
        {"input/querschnitte/quer", "Querschnitte", "Querschnitt", 2},
        ReadAsEmpty({"input/lastUeberlagerung", "Lastüberlagerung", "", -1}),
        {"input/lastUeberlagerung/einwirkungen/einwirkung", "Lastüberlagerung", "Einwirkung", 3},
        ReadAsEmpty({"input/lastUeberlagerung/sicherheitsbeiwerte", "Lastüberlagerung", "Sicherheitsbeiwerte", -1}),
        {"input/lastUeberlagerung/sicherheitsbeiwerte/kombinationsbeiwerte", "Lastüberlagerung", "Kombinationsbeiwerte",
         3},
        MustExist({"input/lasten", "Lasten", "", -1}),
        {"input/lasten/last", "Lasten", "Last", 2},
        {"input/loecher", "Löcher", "", -1},
        {"input/loecher/loch", "Löcher", "Loch", 2},
        // The covers have no default: the design would take the bars at the faces.
        MustExist({"input/bewehrungsangaben", "Bewehrungsangaben", "", -1}),
        {"input/bewehrungsangaben/bewe", "Bewehrungsangaben", "Bereich", 2},
        ReadAsEmpty({"input/biegebemessung", "Biegebemessung", "", -1}),
        // A check that is switched on needs the chapter of its values; otherwise the chapter reads as empty.
        MustExist({"input/schubbemessung", "Schubbemessung", "", -1}, "", CheckOn("protFugenSchub")),
        MustExist({"input/verformungen", "Verformungen", "", -1}, "",
                  [](int root) {
                      return CheckOn("protVerformung")(root) || CheckOn("protRisseNachweis")(root) ||
                             CheckOn("protSpannungsNachweis")(root);
                  }),
        MustExist({"input/rissenachweis", "Rissenachweis", "", -1}, "", CheckOn("protRisseNachweis")),
        MustExist({"input/spannungsNachweis", "Spannungsnachweis", "", -1}, "", CheckOn("protSpannungsNachweis")),
        ReadAsEmpty({"input/ausg", "Ausgabe", "", -1}),
        ReadAsEmpty({"input/plot", "Plot", "", -1}),
        MustExist({"input/brand", "Brandschutz", "", -1}, "", CheckOn("protBrandNachweis")),
        MustExist({"input/ermuedungsnachweis", "Ermüdungsnachweis", "", -1}, "", CheckOn("protErmuedung")),
        {"input/ermuedungsnachweis/einw", "Ermüdungsnachweis", "Einwirkung", 2},
        ReadAsEmpty({"input/expositionsKlassen", "Expositionsklassen", "", -1}),
        {"input/rfData", "vorhandene Bewehrung", "", -1},
        ReadAsEmpty({"input/rfData/settingsrfData", "vorhandene Bewehrung", "Einstellungen", -1}),
        {"input/annotations", "Anmerkungen", "", -1},
        {"input/lastUebernahme", "Lastübernahme", "", -1},
        {"input/lastUebernahme/lu", "Lastübernahme", "Übernahme", 2},
        {"input/lastUebernahme/lu/load", "Lastübernahme", "Last", 3},
    };
    return p;
}

// Section values by type (value0 .. value11 in cm; the vertical position may be negative).
std::vector<ConditionalRow> MakeConditionalRows() {
    const char *quer = "input/querschnitte/quer";
    const auto positive = Above(0.0, kMaxSection);
    const auto notNegative = Between(0.0, kMaxSection);
    const auto position = Between(-kMaxSection, kMaxSection);
    struct Value {
        int type;
        int index;
        const char *word;
        plat::InputValues values;
        const char *unit = "cm";
    };
    const std::vector<Value> values = {
        {0, 0, "Breite b", positive},
        {0, 1, "Höhe h", positive},
        {0, 2, "Balken oder Platte", Below(0.0, 2.0), ""},
        {0, 3, "Höhenlage", position},
        {1, 0, "Stegbreite bw", positive},
        {1, 1, "Höhe h", positive},
        // 0 or less: the effective width is computed.
        {1, 2, "Plattenbreite b", Between(-kMaxSection, kMaxSection)},
        {1, 3, "Plattendicke hf", positive},
        {1, 4, "Voutenhöhe", notNegative},
        {1, 5, "Lage der Platte", Below(0.0, 2.0), ""},
        {1, 6, "Plattenseiten", Below(0.0, 2.0), ""},
        {1, 7, "Höhenlage", position},
        {2, 0, "Breite b0", positive},
        {2, 1, "Höhe h0", positive},
        {2, 2, "Konsolbreite links", notNegative},
        {2, 3, "Konsolhöhe links", notNegative},
        {2, 4, "Konsolbreite rechts", notNegative},
        {2, 5, "Konsolhöhe rechts", notNegative},
        {2, 6, "Höhenlage", position},
        {3, 0, "Obergurtbreite", notNegative},
        {3, 1, "Obergurthöhe", notNegative},
        {3, 2, "Obergurtschräge", notNegative},
        {3, 3, "Stegbreite", positive},
        {3, 4, "Steghöhe", notNegative},
        {3, 5, "Untergurtbreite", notNegative},
        {3, 6, "Untergurthöhe", notNegative},
        {3, 7, "Untergurtschräge", notNegative},
        {3, 8, "Höhenlage", position},
        {4, 0, "Breite oben links", notNegative},
        {4, 1, "Breite oben rechts", notNegative},
        {4, 2, "Breite unten links", notNegative},
        {4, 3, "Breite unten rechts", notNegative},
        {4, 4, "Höhe h", positive},
        {4, 5, "Höhenlage", position},
    };
    std::vector<ConditionalRow> rows;
    for (int type = 0; type <= 4; ++type)
        for (int k = 0; k < 12; ++k) {
            const auto v = std::find_if(values.begin(), values.end(),
                                        [&](const Value &x) { return x.type == type && x.index == k; });
            const std::string attr = "value" + std::to_string(k);
            // Values a type does not use are read all the same.
            InputRow row = v != values.end() ? InputRow(quer, attr, K::Number, v->word, v->unit, v->values)
                                             : InputRow(quer, attr, K::Number, attr, "cm", position);
            rows.push_back({row, "type", {type}});
        }
    const char *support = "input/system/field/support";
    // cmy: a rotational spring in kNm/rad, -1 fixed, 0 free, or a degree of fixity in percent given negated;
    // with cmy_type 1 the degree of fixity as it stands; with cmy_type 2 the columns decide.
    // A value between these reads as free or as a fixity of 1 %, which no one means (Brix refuses them alike).
    rows.push_back({InputRow(support, "cmy", K::Number, "Einspannung cmy", "",
                             plat::Or(plat::Also(plat::InUnit(Between(0.1, 1e10), "kNm/rad"), {-1, 0}),
                                      plat::InUnit(Between(-100.0, -2.0), "% Einspanngrad"))),
                    "cmy_type",
                    {0}});
    rows.push_back({InputRow(support, "cmy", K::Number, "Einspanngrad", "%", Between(0.0, 100.0)), "cmy_type", {1}});
    rows.push_back(
        {InputRow(support, "cmy", K::Number, "Einspannung cmy", "", Between(-100.0, 1e10)), "cmy_type", {2}});
    // Line loads: -1000 or -1 to the end of the span, -2000 or 0 to the last support.
    const char *load = "input/lasten/last";
    const auto lineLength = plat::Also(Between(0.0, kMaxSpan * kMaxSpans), {-1, -1000, -2000});
    rows.push_back({InputRow(load, "ll", K::Number, "Lastlänge ll", "m", lineLength), "art", {0, 1, 4, 6, 7}});
    rows.push_back({InputRow(load, "ll", K::Number, "Lastlänge ll", "m", Between(-kMaxSpan, kMaxSpan)),
                    "art",
                    {2, 3, 5, 9, 10, 11}});
    for (const char *key : {"a", "b", "c"}) {
        const auto part = plat::Also(Between(0.0, kMaxSpan * kMaxSpans), {-1000, -2000});
        rows.push_back(
            {InputRow(load, key, K::Number, (std::string("Teillänge ") + key).c_str(), "m", part), "art", {2, 3}});
        rows.push_back({InputRow(load, key, K::Number, key, "m", Between(-kMaxSpan * kMaxSpans, kMaxSpan * kMaxSpans)),
                        "art",
                        {0, 1, 4, 5, 6, 7, 9, 10, 11}});
    }
    // A strut angle of the user's within the codes' bounds; the other kinds leave it unused.
    const char *bewe = "input/bewehrungsangaben/bewe";
    rows.push_back(
        {InputRow(bewe, "theta", K::Number, "Druckstrebenneigung theta", "°", qty::StrutAngle()), "indexTheta", {2}});
    // Settlements in cm.
    rows.push_back(
        {plat::Required(InputRow(load, "q1", K::Number, "Lastwert q1", "cm", Between(-100.0, 100.0))), "art", {5}});
    // Group indices the class rules cover: new format 0 permanent, 1 variable, 3 accidental, 5 permanent; old
    // format 0 permanent, 1 to 5 variable, 13 and above accidental.
    const char *action = "input/lastUeberlagerung/einwirkungen/einwirkung";
    rows.push_back({InputRow(action, "indexGruppeHHHH", K::Code, "Gruppe", "", Codes({0, 1, 3, 5})), "@version", {1}});
    rows.push_back({InputRow(action, "indexGruppeHHHH", K::Whole, "Gruppe", "",
                             plat::Also(Between(0, 5), {13, 14, 15, 16, 17, 18, 19, 20})),
                    "@version",
                    {0}});
    rows.push_back({InputRow(action, "indexKategorie", K::Whole, "Kategorie", "", Between(0, 30)), "@version", {0}});
    return rows;
}

// The analysis divides by the span length: at least 1 mm.
const InputRow kSpanLength("input/system/field", "length", K::Number, "Stützweite", "m", qty::SpanLength());

// --- reading the document inside the rules (the rows have passed: numbers are numbers) ---

double Number(int element, const char *key) {
    return DD_GETDOUBLE(element, key);
}

int Whole(int element, const char *key) {
    return ID_GETINT(element, key);
}

bool Has(int element, const char *key) {
    return ID_GETTYPE(element, key) != 0;
}

std::string Shown(double v, const char *unit = "") {
    const std::string text = plat::NumberText(v);
    return *unit ? text + " " + unit : text;
}

// The value of the condition attribute; "@key" is an attribute of the element's nearest ancestor that has it
// (the format version of the actions), 1 for any version above 0.
int ConditionValue(int element, const std::string &attr) {
    if (attr.empty() || attr[0] != '@')
        return Whole(element, attr.c_str());
    // The format version is the chapter's: input/lastUeberlagerung.
    const char *key = attr.c_str() + 1;
    for (int e = ZIREV_GetParentElement(element); e > 0; e = ZIREV_GetParentElement(e)) {
        char name[32] = {};
        ZIREV_GetElementNamePN(e, name, sizeof name);
        if (std::string(name) == "lastUeberlagerung")
            return Whole(e, key) > 0 ? 1 : 0;
    }
    return 0;
}

// The beam as the document gives it: spans (the fields from the second on) and supports.
struct Beam {
    std::vector<int> fields;
    std::vector<double> starts, lengths; // per span 1..n, index span - 1
    int supports = 0;
    double length = 0.0;
    int Spans() const { return supports - 1; }
};

Beam BeamOf(int root) {
    Beam b;
    b.fields = plat::ElementsAt(root, "input/system/field");
    // The reader takes the first support of a field; a field without one adds none.
    for (const int f : b.fields)
        b.supports += ZIREV_FindFirstChild(f, "support") > 0 ? 1 : 0;
    for (size_t i = 1; i < b.fields.size(); ++i) {
        b.starts.push_back(b.length);
        b.lengths.push_back(Number(b.fields[i], "length"));
        b.length += b.lengths.back();
    }
    return b;
}

using Fault = std::optional<InputFault>;

Fault WithMessage(InputFault f, const char *message) {
    f.message = message;
    return f;
}

// A span length: required for every field from the second on; the field is named by its span.
bool Applies(const ConditionalRow &c, int element) {
    const int v = ConditionValue(element, c.whenAttr);
    return std::find(c.whenValues.begin(), c.whenValues.end(), v) != c.whenValues.end();
}

// Values that read as 0 when absent, where 0 is no valid value: the span lengths and the section dimensions that
// must be positive.
Fault Absent(const InputTable &t, int root) {
    const std::string range = plat::RangeText(kSpanLength.values, kSpanLength.kind, kSpanLength.unit);
    const std::vector<int> fields = plat::ElementsAt(root, "input/system/field");
    for (size_t i = 1; i < fields.size(); ++i)
        if (!Has(fields[i], "length"))
            return WithMessage(t.FaultAt(root, fields[i], kSpanLength.word, "", "fehlt", range), "unzulässiges System");
    for (const ConditionalRow &c : ConditionalRows()) {
        if (!(c.row.values.lowOpen && c.row.values.low == 0.0))
            continue;
        for (const int e : plat::ElementsAt(root, c.row.path))
            if (Applies(c, e) && !Has(e, c.row.attr.c_str()))
                return t.FaultAt(root, e, c.row.word, "", "fehlt",
                                 plat::RangeText(c.row.values, c.row.kind, c.row.unit));
    }
    return std::nullopt;
}

// What an absent attribute stands for where it is not 0, or where it is said otherwise than per element; the
// reader takes these values from the table. Options the program has always set on (shear and bending options,
// the serviceability checks) keep their values.
struct AbsentOption {
    const char *path;
    const char *attr;
    double value;
    const char *shown = "";
};
const AbsentOption kAbsentValues[] = {
    // EN 1990, Tables A1.2(A) to A1.3
    {"input/lastUeberlagerung/sicherheitsbeiwerte", "gamma_g_unguenstig", 1.35},
    {"input/lastUeberlagerung/sicherheitsbeiwerte", "gamma_g_guenstig", 1.0},
    {"input/lastUeberlagerung/sicherheitsbeiwerte", "gamma_q_unguenstig", 1.5},
    {"input/lastUeberlagerung/sicherheitsbeiwerte", "gamma_q_guenstig", 0.0},
    {"input/lastUeberlagerung/sicherheitsbeiwerte", "gamma_a", 1.0},
    {"input/lastUeberlagerung/sicherheitsbeiwerte", "gamma_g_sup", 1.1},
    {"input/lastUeberlagerung/sicherheitsbeiwerte", "gamma_g_inf", 0.9},
    {"input/biegebemessung", "mindestStuetzmoment", 1, "1 (ja)"},
    {"input/biegebemessung", "druckzonenBegrenzung", 1, "1 (ja)"},
    {"input/schubbemessung", "veraenderlicheHoehe", 1, "1 (ja)"},
    {"input/schubbemessung", "auflagernaheEinzellasten", 1, "1 (ja)"},
    {"input/schubbemessung", "feldbewehrungStaffeln", 1, "1 (ja)"},
    {"input/schubbemessung", "FugenBreite", 0, "0 (die Stegbreite)"},
    {"input/verformungen", "zustandI", 1},
    {"input/verformungen", "zustandII", 2},
    {"input/verformungen", "phi", 1.66},
    {"input/verformungen", "eps", 0.00032},
    {"input/rissenachweis", "last", 1},
    {"input/rissenachweis", "zwang", 2},
    {"input/rissenachweis", "stabdurchmesserGeschaetzt", 10},
    {"input/rissenachweis", "fcteff", 3.0},
    {"input/spannungsNachweis", "kombinationsArt", 2, "2 (selten und quasi-ständig)"},
    {"input/spannungsNachweis", "faktorDruckspannungenSelten", 0.6},
    {"input/spannungsNachweis", "faktorDruckspannungenQuasiStaendig", 0.45},
    {"input/spannungsNachweis", "faktorZugspannungen", 0.8},
};

// Chapters whose absent numbers are said once: the report's switches, its plots and its exposure classes.
bool SaidOnce(const InputRow &row) {
    for (const char *path : {"", "input/ausg", "input/plot", "input/expositionsKlassen", "input/rfData/settingsrfData"})
        if (row.path == path)
            return true;
    return false;
}

// A row of combination factors needs all three, and the actions their format (absent, the rows of combination
// factors would be read shifted); the code has no default.
bool RequiredAttribute(const InputRow &row) {
    return (row.path == "input/lastUeberlagerung/sicherheitsbeiwerte/kombinationsbeiwerte" &&
            row.attr.rfind("psi", 0) == 0) ||
           (row.path == "info" && row.attr == "norm");
}

// The values of a check that is switched on, which have no default: the joint's roughness and the angle of its
// bars, the crack width, the fire resistance class and the sides exposed, the concrete's age and the stress range
// of the fatigue check. They are read and not used where the check is off.
struct CheckValue {
    const char *path;
    const char *attr;
    const char *check;
};
const CheckValue kCheckValues[] = {
    {"input/schubbemessung", "iFugenRauhigkeit", "protFugenSchub"},
    {"input/schubbemessung", "FugenWinkel", "protFugenSchub"},
    {"input/rissenachweis", "rissWeite", "protRisseNachweis"},
    {"input/brand", "brandKlasse", "protBrandNachweis"},
    {"input/brand", "brandSeiten", "protBrandNachweis"},
    {"input/ermuedungsnachweis", "t0", "protErmuedung"},
    {"input/ermuedungsnachweis", "dGs", "protErmuedung"},
    {"input/ermuedungsnachweis/einw", "einw", "protErmuedung"},
};

// The options of such a check that have a default; neither said nor checked where it is off.
const CheckValue kCheckOptions[] = {
    {"input/schubbemessung", "FugenBreite", "protFugenSchub"}, {"input/schubbemessung", "FugenZug", "protFugenSchub"},
    {"input/brand", "indexPutz", "protBrandNachweis"},         {"input/brand", "dPutz", "protBrandNachweis"},
    {"input/brand", "putzname", "protBrandNachweis"},
};

InputRow DeclareOption(InputRow row) {
    for (const CheckValue &c : kCheckValues)
        if (row.path == c.path && row.attr == c.attr) {
            row.whenRoot = CheckOn(c.check);
            return plat::Required(std::move(row));
        }
    for (const CheckValue &c : kCheckOptions)
        if (row.path == c.path && row.attr == c.attr)
            row.whenRoot = CheckOn(c.check);
    for (const AbsentOption &a : kAbsentValues)
        if (row.path == a.path && row.attr == a.attr)
            return plat::Default(std::move(row), a.value, a.shown);
    // The format of actions and factors, where the chapter is given.
    if (row.path == "input/lastUeberlagerung" && row.attr == "version") {
        row.when = [](int e) { return e > 0; };
        return plat::Required(std::move(row));
    }
    if (RequiredAttribute(row))
        return plat::Required(std::move(row));
    // A load needs its value; the self-weight request (kind 11) reads none.
    if (row.path == "input/lasten/last" && row.attr == "q1") {
        row.when = [](int load) { return Whole(load, "art") != 11; };
        return plat::Required(std::move(row));
    }
    // The user's comment on a chapter of the report: one not given is none.
    if (row.path == "input/annotations")
        return plat::Unused(std::move(row));
    if (SaidOnce(row) && row.kind != K::Text) {
        const bool switches = row.path == "input/ausg" || row.path == "input/plot";
        return plat::Summarised(std::move(row), 0.0, switches ? "0 (aus)" : "");
    }
    return row;
}

// The whole table: the rows, the span lengths from the second field on (the first field element carries only the
// left end support), and the rows that hold under a condition.
std::vector<InputRow> AllRows() {
    std::vector<InputRow> rows;
    for (InputRow &row : Rows())
        rows.push_back(DeclareOption(std::move(row)));
    InputRow span = kSpanLength;
    span.message = "unzulässiges System";
    span.when = [](int field) { return ZIREV_FindFirstChild(ZIREV_GetParentElement(field), "field") != field; };
    rows.push_back(span);
    for (const ConditionalRow &c : ConditionalRows()) {
        InputRow row = c.row;
        row.when = [&c](int element) { return Applies(c, element); };
        rows.push_back(row);
    }
    return rows;
}

Fault SystemSize(const InputTable &t, int root) {
    const int system = plat::ElementsAt(root, "input/system").empty() ? 0 : plat::ElementsAt(root, "input/system")[0];
    if (system <= 0)
        return std::nullopt;
    const Beam b = BeamOf(root);
    const std::string count = std::to_string(b.Spans());
    if (b.Spans() < 1)
        return WithMessage(t.FaultAt(root, system, "Anzahl der Felder", count, "ist nicht vorgesehen",
                                     "1 bis " + std::to_string(kMaxSpans)),
                           "unzulässiges System");
    if (b.Spans() > kMaxSpans)
        return WithMessage(t.FaultAt(root, system, "Anzahl der Felder", count, "ist nicht vorgesehen",
                                     "1 bis " + std::to_string(kMaxSpans)),
                           "zuviele Felder");
    if (b.supports > kMaxSupports)
        return WithMessage(t.FaultAt(root, system, "Anzahl der Auflager", std::to_string(b.supports),
                                     "ist nicht vorgesehen", "höchstens " + std::to_string(kMaxSupports)),
                           "zuviele Knoten");
    return std::nullopt;
}

// The loads the reader stores: one per load of the document (self weight aside), one per component of a load
// taken over; the analysis holds 210 less one unit load per span.
Fault LoadCount(const InputTable &t, int root) {
    const Beam b = BeamOf(root);
    const int spans = std::clamp(b.Spans(), 0, kMaxSpans);
    const int most = 210 - spans;
    int count = 0;
    for (const int e : plat::ElementsAt(root, "input/lasten/last")) {
        const int art = Whole(e, "art");
        count += art != 11 && art != 8 ? 1 : 0;
    }
    char module[64] = {};
    ZIREV_GetStringPN(root, "modulename", module, sizeof module);
    const bool z7 = TrimRight(module) == "Z7";
    for (const int load : plat::ElementsAt(root, "input/lastUebernahme/lu/load")) {
        if (Whole(ZIREV_GetParentElement(load), "aktiv") == 0)
            continue;
        const auto given = [load](const char *key) { return std::fabs(Number(load, key)) > 0.001 ? 1 : 0; };
        count += given("val2") + (z7 ? given("val3") : 0) + (Whole(load, "ltype") == 13 ? 0 : given("val4"));
    }
    // The fire check adds a token load of its own.
    const auto ausg = plat::ElementsAt(root, "input/ausg");
    const bool fire = !ausg.empty() && Whole(ausg.front(), "protBrandNachweis") == 1;
    count += fire ? 1 : 0;
    if (count <= most)
        return std::nullopt;
    auto place = plat::ElementsAt(root, "input/lasten");
    if (place.empty())
        place = plat::ElementsAt(root, "input/lastUebernahme");
    return WithMessage(t.FaultAt(root, place.empty() ? ausg.front() : place.front(), "Anzahl der Lasten",
                                 std::to_string(count), "ist nicht vorgesehen",
                                 "höchstens " + std::to_string(most) + " mit den übernommenen Lasten" +
                                     (fire ? " und der Last infolge Brandschutz" : "") + " bei " +
                                     std::to_string(spans) + " Feldern"),
                       "zuviele Lasten");
}

// The support elements in order: the first of each field that has one.
std::vector<int> SupportsOf(const Beam &b) {
    std::vector<int> supports;
    for (const int f : b.fields)
        if (const int s = ZIREV_FindFirstChild(f, "support"); s > 0)
            supports.push_back(s);
    return supports;
}

// A support is narrower than each span beside it.
Fault SupportWidths(const InputTable &t, int root) {
    const Beam b = BeamOf(root);
    const std::vector<int> supports = SupportsOf(b);
    for (int k = 1; k <= static_cast<int>(supports.size()); ++k) {
        const double width = Number(supports[static_cast<size_t>(k - 1)], "breite");
        // The set-up places the support's faces half the width from its axis: a support that carries the beam
        // needs more than 2 mm of it.
        const int support = supports[static_cast<size_t>(k - 1)];
        if (Whole(support, "art") >= 0 && Number(support, "cz") != 0.0 && !(width > 0.2))
            return WithMessage(t.FaultAt(root, supports[static_cast<size_t>(k - 1)], "Auflagerbreite",
                                         Shown(width, "cm"), "ist nicht vorgesehen", "größer als 0.2 cm"),
                               "Auflagerbreite muss größer 0 sein");
        for (const int j : {k - 1, k}) {
            if (j < 1 || j > static_cast<int>(b.lengths.size()))
                continue;
            const double span = b.lengths[static_cast<size_t>(j - 1)];
            if (width / 200.0 >= 0.4999 * span)
                return WithMessage(t.FaultAt(root, supports[static_cast<size_t>(k - 1)], "Auflagerbreite",
                                             Shown(width, "cm"), "ist nicht vorgesehen",
                                             "kleiner als die Stützweite von Feld " + std::to_string(j) + ", " +
                                                 Shown(span * 100.0, "cm")),
                                   "Auflagerbreite zu groß");
        }
    }
    return std::nullopt;
}

// A degree of fixity in percent is the share of a fixed end that a spring of the end span holds there; an interior
// support has a span on either side and no such share, so it takes a spring in kNm/rad or the columns instead.
Fault InteriorFixity(const InputTable &t, int root) {
    const Beam b = BeamOf(root);
    const std::vector<int> supports = SupportsOf(b);
    for (size_t k = 1; k + 1 < supports.size(); ++k) {
        const int s = supports[k];
        const double cmy = Number(s, "cmy");
        const int type = Whole(s, "cmy_type");
        const bool percent = (type == 1 && cmy > 0.001) || (type == 0 && cmy < -1.01);
        if (percent)
            return t.FaultAt(root, s, "Einspanngrad", Shown(std::fabs(cmy), "%"), "ist nicht vorgesehen",
                             "nur an einem Endauflager; an einem Innenauflager eine Drehfeder cmy in kNm/rad "
                             "oder die Stützen");
    }
    return std::nullopt;
}

// Depth of a section [cm] by its type.
double SectionDepth(int element) {
    switch (Whole(element, "type")) {
    case 3:
        return Number(element, "value1") + Number(element, "value4") + Number(element, "value6");
    case 4:
        return Number(element, "value4");
    default:
        return Number(element, "value1");
    }
}

double GreatestDepth(int root) {
    double depth = 0.0;
    for (const int q : plat::ElementsAt(root, "input/querschnitte/quer"))
        depth = std::max(depth, SectionDepth(q));
    return depth;
}

Fault Sections(const InputTable &t, int root) {
    // Without a section the beam has no stiffness.
    if (const auto chapter = plat::ElementsAt(root, "input/querschnitte");
        !chapter.empty() && plat::ElementsAt(root, "input/querschnitte/quer").empty())
        return WithMessage(t.FaultAt(root, chapter.front(), "Querschnitt (quer)", "", "fehlt", "mindestens einer"),
                           "Kein Querschnitt eingegeben");
    const Beam b = BeamOf(root);
    for (const int q : plat::ElementsAt(root, "input/querschnitte/quer")) {
        const double x = Number(q, "x");
        if (x >= b.length - kTolerance)
            return t.FaultAt(root, q, "Anfang", Shown(x, "m"), "liegt nicht auf dem Träger",
                             "0 bis unter " + Shown(b.length, "m"));
        const double depth = SectionDepth(q);
        if (!(depth > 0.0))
            return t.FaultAt(root, q, "Querschnittshöhe", Shown(depth, "cm"), "ist nicht vorgesehen",
                             "größer als 0 cm");
        const int type = Whole(q, "type");
        const double flange = Number(q, "value3") + Number(q, "value4");
        if (type == 1 && flange >= Number(q, "value1"))
            return t.FaultAt(root, q, "Plattendicke + Voutenhöhe", Shown(flange, "cm"), "ist nicht vorgesehen",
                             "kleiner als die Höhe " + Shown(Number(q, "value1"), "cm"));
    }
    return std::nullopt;
}

// The class of each declared action by its number.
struct Declared {
    int element = 0;
    int cls = 0;
};

std::map<int, Declared> Actions(int root) {
    std::map<int, Declared> actions;
    const auto lu = plat::ElementsAt(root, "input/lastUeberlagerung");
    const int version = lu.empty() ? 0 : Whole(lu[0], "version");
    for (const int e : plat::ElementsAt(root, "input/lastUeberlagerung/einwirkungen/einwirkung")) {
        int kat = Whole(e, "indexKategorie");
        const int cls = ActionClass(version, Whole(e, "indexGruppeHHHH"), Whole(e, "einwNichtAufteilen"), kat);
        actions.emplace(Whole(e, "einw"), Declared{e, cls});
    }
    return actions;
}

Fault ActionDeclarations(const InputTable &t, int root) {
    std::set<int> seen;
    const auto elements = plat::ElementsAt(root, "input/lastUeberlagerung/einwirkungen/einwirkung");
    if (elements.size() > 17) // the module holds 17 declared actions besides the ones it adds itself
        return WithMessage(t.FaultAt(root, elements[17], "Anzahl der Einwirkungen", std::to_string(elements.size()),
                                     "ist nicht vorgesehen", "höchstens 17"),
                           "zuviele Einwirkungen");
    for (const int e : elements) {
        const int a = Whole(e, "einw");
        if (a > kMaxActions)
            return WithMessage(t.FaultAt(root, e, "Einwirkungsnummer", std::to_string(a), "ist nicht vorgesehen",
                                         "1 bis " + std::to_string(kMaxActions)),
                               "Einwirkungs-Nr. zu hoch");
        const int group = Whole(e, "alternativgruppe");
        if (group > 2)
            return WithMessage(
                t.FaultAt(root, e, "Alternativgruppe", std::to_string(group), "ist nicht vorgesehen", "0 bis 2"),
                "zuviele Alternativgruppen werden vorgegeben");
    }
    const auto actions = Actions(root);
    for (const int e : elements) {
        const int a = Whole(e, "einw");
        if (!seen.insert(a).second)
            return t.FaultAt(root, e, "Einwirkungsnummer", std::to_string(a), "ist schon vergeben",
                             "jede Nummer einmal");
        // Actions above 14 are accidental by their number: a permanent or variable one would lose its factors.
        const int cls = actions.at(a).cls;
        if (a > kHighestNonAccidental && cls != 4)
            return t.FaultAt(root, e, "Einwirkungsnummer", std::to_string(a),
                             std::string("gilt als außergewöhnlich, die Einwirkung ist aber ") +
                                 (cls == 1 ? "ständig" : "veränderlich"),
                             "1 bis " + std::to_string(kHighestNonAccidental));
    }
    return std::nullopt;
}

// A load lies where it says: its span (a settlement: its support) exists, it starts inside that span and ends on
// the beam (a line load may run on into the next spans), and its action is declared.
Fault LoadPlaces(const InputTable &t, int root) {
    const Beam b = BeamOf(root);
    if (b.Spans() < 1)
        return std::nullopt;
    const auto actions = Actions(root);
    const auto loads = plat::ElementsAt(root, "input/lasten/last");
    // Without any declared action and without any load that names one, the loads are sorted by span alone.
    const bool simple =
        actions.empty() && std::all_of(loads.begin(), loads.end(), [](int e) { return Whole(e, "einwirkung") == 0; });
    for (const int e : loads) {
        const int art = Whole(e, "art");
        if (art == 11)
            continue;
        const int feld = Whole(e, "feld");
        if (art == 5) {
            if (feld < 1 || feld > b.supports)
                return t.FaultAt(root, e, "Auflager", std::to_string(feld), "ist nicht vorhanden",
                                 "1 bis " + std::to_string(b.supports));
        } else {
            if (feld < 1 || feld > b.Spans())
                return t.FaultAt(root, e, "Feld", std::to_string(feld), "ist nicht vorhanden",
                                 "1 bis " + std::to_string(b.Spans()));
            const double span = b.lengths[static_cast<size_t>(feld - 1)];
            const double la = Number(e, "la");
            if (la < -kTolerance || la > span + kTolerance)
                return t.FaultAt(root, e, "Lastanfang la", Shown(la, "m"),
                                 "liegt nicht im Feld " + std::to_string(feld), "0 bis " + Shown(span, "m"));
            const bool line = art == 0 || art == 1 || art == 4 || art == 6 || art == 7;
            const double ll = Number(e, "ll");
            const bool marker = ll == -1.0 || ll == -1000.0 || ll == -2000.0;
            const double end = b.starts[static_cast<size_t>(feld - 1)] + la + ll;
            if (line && !marker && end > b.length + kTolerance)
                return t.FaultAt(root, e, "Lastende la + ll", Shown(la + ll, "m"), "liegt nicht auf dem Träger",
                                 "höchstens " + Shown(b.length - b.starts[static_cast<size_t>(feld - 1)], "m"));
            if (art == 2 || art == 3) {
                double parts = 0.0;
                for (const char *key : {"a", "b", "c"})
                    parts += std::max(Number(e, key), 0.0);
                const double reach = b.starts[static_cast<size_t>(feld - 1)] + la + parts;
                if (reach > b.length + kTolerance)
                    return t.FaultAt(root, e, "Lastende la + a + b + c", Shown(la + parts, "m"),
                                     "liegt nicht auf dem Träger",
                                     "höchstens " + Shown(b.length - b.starts[static_cast<size_t>(feld - 1)], "m"));
            }
        }
        if (simple)
            continue;
        const int a = Whole(e, "einwirkung");
        if (a > kHighestLoadAction)
            return WithMessage(t.FaultAt(root, e, "Einwirkung", std::to_string(a), "ist nicht vorgesehen",
                                         "1 bis " + std::to_string(kHighestLoadAction)),
                               "Einwirkungs-Nr. zu hoch");
        const auto declared = actions.find(a);
        if (declared == actions.end()) {
            std::vector<double> numbers;
            for (const auto &entry : actions)
                numbers.push_back(entry.first);
            return t.FaultAt(root, e, "Einwirkung", std::to_string(a), "ist nicht deklariert",
                             numbers.empty() ? "Kapitel Lastüberlagerung: keine Einwirkung deklariert"
                                             : plat::RangeText(Codes(numbers), K::Code, ""));
        }
        if (a == 1 && declared->second.cls != 1)
            return WithMessage(t.FaultAt(root, e, "Einwirkung", "1", "ist nicht ständig", "ständige Einwirkung"),
                               "Einwirkungsnr. 1 nur für g-Einwirkungen");
    }
    return std::nullopt;
}

// Where the fatigue check is on, it has an action to lead its combinations, and each is a variable action of the
// document: a permanent one has no frequent value, and none would make every check "met" without a load.
Fault FatigueActions(const InputTable &t, int root) {
    if (!CheckOn("protErmuedung")(root))
        return std::nullopt;
    const auto chapter = plat::ElementsAt(root, "input/ermuedungsnachweis");
    const auto leading = plat::ElementsAt(root, "input/ermuedungsnachweis/einw");
    if (!chapter.empty() && leading.empty())
        return t.FaultAt(root, chapter.front(), "Einwirkung (einw)", "", "fehlt",
                         "die veränderlichen Einwirkungen, deren häufige Werte den Nachweis führen");
    const auto actions = Actions(root);
    for (const int e : leading) {
        const int a = Whole(e, "einw");
        const auto declared = actions.find(a);
        if (declared == actions.end())
            return t.FaultAt(root, e, "Einwirkung", std::to_string(a), "ist nicht deklariert",
                             "eine veränderliche Einwirkung der Lastüberlagerung");
        if (declared->second.cls != 2 && declared->second.cls != 3)
            return t.FaultAt(root, e, "Einwirkung", std::to_string(a),
                             declared->second.cls == 1 ? "ist ständig" : "ist außergewöhnlich",
                             "eine veränderliche Einwirkung der Lastüberlagerung");
    }
    return std::nullopt;
}

// A load in three parts spreads over its parts a, b and c: without any length it would be printed and left out of
// the analysis.
Fault ThreePartLoads(const InputTable &t, int root) {
    for (const int e : plat::ElementsAt(root, "input/lasten/last")) {
        const int art = Whole(e, "art");
        if (art != 2 && art != 3)
            continue;
        const auto length = [e](const char *key) {
            const double v = Number(e, key);
            return v == -1000.0 || v == -2000.0 || v > 0.0001;
        };
        if (!length("a") && !length("b") && !length("c"))
            return t.FaultAt(root, e, "Teillängen a, b, c", "0 m", "geben der Last keine Länge",
                             "eine davon größer als 0 m, -1000 bis zum Feldende oder -2000 bis zum Trägerende");
    }
    return std::nullopt;
}

// The widest part of a section [cm] (a flange, the brackets, the top or the bottom of a trapezoid); none for a
// flange whose width the program computes.
std::optional<double> WidestPart(int quer) {
    const auto v = [quer](int k) { return Number(quer, ("value" + std::to_string(k)).c_str()); };
    switch (Whole(quer, "type")) {
    case 0:
        return v(0);
    case 1:
        return v(2) > 0.0 ? std::optional<double>(std::max(v(0), v(2))) : std::nullopt;
    case 2:
        return std::max(v(0), v(2) + v(0) + v(4));
    case 3:
        return std::max({v(0), v(3), v(5)});
    case 4:
        return std::max(v(0) + v(1), v(2) + v(3));
    default:
        return std::nullopt;
    }
}

// A joint is no wider than the section it lies in (at the width of 0 the web's is taken).
Fault JointWidth(const InputTable &t, int root) {
    const auto chapter = plat::ElementsAt(root, "input/schubbemessung");
    if (chapter.empty() || !CheckOn("protFugenSchub")(root))
        return std::nullopt;
    const double width = Number(chapter.front(), "FugenBreite");
    if (!(width > 0.001))
        return std::nullopt;
    const auto sections = plat::ElementsAt(root, "input/querschnitte/quer");
    for (size_t k = 0; k < sections.size(); ++k)
        if (const auto widest = WidestPart(sections[k]); widest && width > *widest + 0.001)
            return t.FaultAt(root, chapter.front(), "Fugenbreite", Shown(width, "cm"),
                             "ist breiter als der Querschnitt",
                             "Querschnitt " + std::to_string(k + 1) + ": höchstens " + Shown(*widest, "cm") +
                                 "; 0 nimmt die Stegbreite");
    return std::nullopt;
}

// The category rows the document gives (below version 1 the first element is a header).
int GivenCategoryRows(int root) {
    const auto lu = plat::ElementsAt(root, "input/lastUeberlagerung");
    const int version = lu.empty() ? 0 : Whole(lu[0], "version");
    const int elements = static_cast<int>(
        plat::ElementsAt(root, "input/lastUeberlagerung/sicherheitsbeiwerte/kombinationsbeiwerte").size());
    return std::max(version > 0 ? elements : elements - 1, 0);
}

// The variable actions with the category each names and the row of psi it reads (category 0 reads row 1).
std::vector<std::pair<int, qty::CategoryUse>> UsedCategories(int root) {
    const auto lu = plat::ElementsAt(root, "input/lastUeberlagerung");
    const int version = lu.empty() ? 0 : Whole(lu[0], "version");
    std::vector<std::pair<int, qty::CategoryUse>> used;
    for (const int e : plat::ElementsAt(root, "input/lastUeberlagerung/einwirkungen/einwirkung")) {
        int kat = Whole(e, "indexKategorie");
        const int index = kat;
        const int cls = ActionClass(version, Whole(e, "indexGruppeHHHH"), Whole(e, "einwNichtAufteilen"), kat);
        if (cls == 2 || cls == 3)
            used.push_back({e, {index, std::max(kat, 1)}});
    }
    return used;
}

// A variable action takes psi from the row of its category: one the document gives, or one of the rows with
// defaults.
Fault CategoryRows(const InputTable &t, int root) {
    const auto lu = plat::ElementsAt(root, "input/lastUeberlagerung");
    const int first = !lu.empty() && Whole(lu[0], "version") > 0 ? 0 : 1;
    const int rows = qty::CategoryRowsHeld(GivenCategoryRows(root));
    for (const auto &[e, use] : UsedCategories(root))
        if (use.row > rows)
            return t.FaultAt(root, e, "Kategorie", std::to_string(use.index), "hat keine Kombinationsbeiwerte",
                             std::to_string(first) + " bis " + std::to_string(first + rows - 1));
    return std::nullopt;
}

// The categories whose rows the document leaves to the defaults, said once.
void DefaultCategoryNotes(const InputTable &t, int root, std::vector<InputFault> &notes) {
    std::vector<qty::CategoryUse> used;
    for (const auto &[e, use] : UsedCategories(root))
        used.push_back(use);
    qty::DefaultCategoryNote(t, root, "input/lastUeberlagerung/sicherheitsbeiwerte", "Kategorie",
                             GivenCategoryRows(root), used, notes);
}

// A uniform load, a load in three parts, a settlement and a concentrated torsion read one value, q1: a second value
// that differs is not taken and would be lost without a word (the editor writes q2 = q1 or 0).
Fault SecondValues(const InputTable &t, int root) {
    for (const int e : plat::ElementsAt(root, "input/lasten/last")) {
        const int art = Whole(e, "art");
        if (art != 0 && art != 2 && art != 3 && art != 5 && art != 6 && art != 9)
            continue;
        const double q1 = Number(e, "q1"), q2 = Number(e, "q2");
        if (q2 != 0.0 && q2 != q1)
            return t.FaultAt(
                root, e, "Lastwert q2", Shown(q2), "wird bei Lastart " + std::to_string(art) + " nicht gelesen",
                "0 oder q1 = " + Shown(q1) +
                    (art == 0 || art == 6 ? "; veränderliche Streckenlast: Lastart " + std::to_string(art + 1) : ""));
    }
    return std::nullopt;
}

// A count of elements the tables of the run hold, at its chapter: the message the reader would stop with.
Fault TooMany(const InputTable &t, int root, int element, const char *message, const std::string &word, int count,
              int most, const std::string &also = {}) {
    return WithMessage(t.FaultAt(root, element, word, std::to_string(count), "ist nicht vorgesehen",
                                 "höchstens " + std::to_string(most) + also),
                       message);
}

// The tables hold 50 openings, 20 reinforcement regions, 30 rows of combination factors and 20 actions of the
// fatigue check.
Fault TableSizes(const InputTable &t, int root) {
    const auto first = [root](const char *path) {
        const auto e = plat::ElementsAt(root, path);
        return e.empty() ? 0 : e.front();
    };
    const auto count = [root](const char *path) { return static_cast<int>(plat::ElementsAt(root, path).size()); };
    if (const int n = count("input/loecher/loch"); n > 50)
        return TooMany(t, root, first("input/loecher"), "zuviele Löcher sind eingegeben worden", "Anzahl der Löcher", n,
                       50);
    if (const int n = count("input/bewehrungsangaben/bewe"); n > 20)
        return TooMany(t, root, first("input/bewehrungsangaben"), "zuviele Bewehrungsangaben", "Anzahl der Bereiche", n,
                       20);
    // Below version 1 the first row is a header.
    const int header = Whole(first("input/lastUeberlagerung"), "version") > 0 ? 0 : 1;
    if (const int n = count("input/lastUeberlagerung/sicherheitsbeiwerte/kombinationsbeiwerte") - header; n > 30)
        return TooMany(t, root, first("input/lastUeberlagerung/sicherheitsbeiwerte"), "zuviele Kombinationsbeiwerte",
                       "Anzahl der Kategorien", n, 30, header ? " nach der Kopfzeile" : "");
    if (const int n = count("input/ermuedungsnachweis/einw"); n > 20)
        return TooMany(t, root, first("input/ermuedungsnachweis"), "zuviele Einwirkungen im Ermüdungsnachweis",
                       "Anzahl der Einwirkungen", n, 20);
    return std::nullopt;
}

// Covers lie inside the section, openings at an existing support.
Fault Covers(const InputTable &t, int root) {
    // Without a region the design would take the bars at the faces.
    if (const auto chapter = plat::ElementsAt(root, "input/bewehrungsangaben");
        !chapter.empty() && plat::ElementsAt(root, "input/bewehrungsangaben/bewe").empty())
        return t.FaultAt(root, chapter.front(), "Bereich (bewe)", "", "fehlt",
                         "die Randabstände d1 und d2 der Bemessung");
    const double depth = GreatestDepth(root);
    for (const int e : plat::ElementsAt(root, "input/bewehrungsangaben/bewe")) {
        const double d = Number(e, "d1") + Number(e, "d2");
        if (depth > 0.0 && d >= depth)
            return t.FaultAt(root, e, "Randabstände d1 + d2", Shown(d, "cm"), "ist nicht vorgesehen",
                             "kleiner als die Querschnittshöhe " + Shown(depth, "cm"));
    }
    const Beam b = BeamOf(root);
    for (const int e : plat::ElementsAt(root, "input/loecher/loch")) {
        const double d = Number(e, "d1o") + Number(e, "d2u") + Number(e, "h");
        if (depth > 0.0 && d >= depth)
            return t.FaultAt(root, e, "Lochhöhe + Randabstände", Shown(d, "cm"), "ist nicht vorgesehen",
                             "kleiner als die Querschnittshöhe " + Shown(depth, "cm"));
        const int s = Whole(e, "auflager");
        if (s > b.supports - 1)
            return t.FaultAt(root, e, "Bezugsauflager", std::to_string(s), "ist nicht vorhanden",
                             "0 bis " + std::to_string(std::max(b.supports - 1, 0)));
    }
    return std::nullopt;
}

// A section stretch as the set-up places it: from its own start to its end, a length marker resolved.
struct DeclaredStretch {
    int element = 0;
    double x = 0.0, e = 0.0;
};

std::vector<DeclaredStretch> Stretches(int root, const Beam &b) {
    std::vector<DeclaredStretch> all;
    for (const int q : plat::ElementsAt(root, "input/querschnitte/quer")) {
        DeclaredStretch s{q, Number(q, "x"), 0.0};
        const double l = Number(q, "l");
        if (l == -2000.0) {
            s.e = b.length;
        } else if (l == -1000.0) {
            s.e = b.length;
            for (size_t j = 0; j < b.starts.size(); ++j)
                if (b.starts[j] <= s.x && s.x < b.starts[j] + b.lengths[j]) {
                    s.e = b.starts[j] + b.lengths[j];
                    break;
                }
        } else {
            s.e = s.x + l;
        }
        all.push_back(s);
    }
    return all;
}

// The sections follow each other along the beam from its start to its end; a gap between two is a haunch that
// the set-up varies linearly, an overlap has no meaning. The last section may run past the end (it is cut there);
// a single one always reaches the end.
Fault SectionSequence(const InputTable &t, int root) {
    const Beam b = BeamOf(root);
    const std::vector<DeclaredStretch> all = Stretches(root, b);
    if (all.empty() || b.Spans() < 1)
        return std::nullopt;
    if (all.front().x > kTolerance)
        return t.FaultAt(root, all.front().element, "Anfang", Shown(all.front().x, "m"),
                         "lässt den Trägeranfang ohne Querschnitt", "0 m");
    for (size_t k = 0; k < all.size(); ++k) {
        const DeclaredStretch &s = all[k];
        if (k > 0 && s.x < all[k - 1].e - kTolerance)
            return t.FaultAt(root, s.element, "Anfang", Shown(s.x, "m"), "überlappt Querschnitt " + std::to_string(k),
                             "ab dessen Ende " + Shown(all[k - 1].e, "m"));
        const bool last = k + 1 == all.size();
        if (s.e > b.length + kTolerance)
            return t.FaultAt(root, s.element, "Ende x + l", Shown(s.e, "m"), "liegt nicht auf dem Träger",
                             "höchstens " + Shown(b.length, "m"));
        if (last && all.size() > 1 && s.e < b.length - kTolerance)
            return t.FaultAt(root, s.element, "Ende x + l", Shown(s.e, "m"), "lässt das Trägerende ohne Querschnitt",
                             Shown(b.length, "m") + " oder l = -2000");
    }
    return std::nullopt;
}

// Depth of the section at x along the beam [cm]; 0 where no section lies.
double DepthAt(int root, const Beam &b, double x) {
    double depth = 0.0;
    for (const DeclaredStretch &s : Stretches(root, b))
        if (s.x - kTolerance <= x && x <= s.e + kTolerance)
            depth = depth > 0.0 ? std::min(depth, SectionDepth(s.element)) : SectionDepth(s.element);
    return depth;
}

// An opening lies inside one span and inside the section there: its centre xa from its support, its width b
// along the beam, its upper edge z below the top face and its height (a circle's is its diameter b).
Fault OpeningPlaces(const InputTable &t, int root) {
    const Beam b = BeamOf(root);
    if (b.Spans() < 1)
        return std::nullopt;
    for (const int e : plat::ElementsAt(root, "input/loecher/loch")) {
        const int s = Whole(e, "auflager");
        const double height = Whole(e, "art") == 1 ? Number(e, "b") : Number(e, "h");
        // The support rule names a support that is not there; an opening without a size is none.
        if (s < 0 || s > b.Spans() || !(Number(e, "b") > 0.0) || !(height > 0.0))
            continue;
        const double support = s < b.Spans() ? b.starts[static_cast<size_t>(s)] : b.length;
        const double x = support + Number(e, "xa");
        const double half = Number(e, "b") / 200.0;
        int span = 0;
        for (int j = 1; j <= b.Spans(); ++j)
            if (b.starts[static_cast<size_t>(j - 1)] < x &&
                x < b.starts[static_cast<size_t>(j - 1)] + b.lengths[static_cast<size_t>(j - 1)])
                span = j;
        if (span == 0)
            return t.FaultAt(root, e, "Lage xa", Shown(Number(e, "xa"), "m"),
                             "legt die Lochmitte bei " + Shown(x, "m") + " in kein Feld",
                             "Träger 0 bis " + Shown(b.length, "m"));
        const double from = b.starts[static_cast<size_t>(span - 1)];
        const double to = from + b.lengths[static_cast<size_t>(span - 1)];
        if (x - half < from - kTolerance || x + half > to + kTolerance)
            return t.FaultAt(root, e, "Lochbreite b", Shown(Number(e, "b"), "cm"),
                             "reicht über Feld " + std::to_string(span) + " hinaus",
                             "Feld " + std::to_string(span) + ": " + plat::NumberText(from) + " bis " + Shown(to, "m") +
                                 ", Lochmitte bei " + Shown(x, "m"));
        const double depth = DepthAt(root, b, x);
        const double bottom = Number(e, "z") + height;
        if (depth > 0.0 && bottom >= depth)
            return t.FaultAt(root, e, "Unterkante z + h", Shown(bottom, "cm"), "liegt nicht im Querschnitt",
                             "kleiner als die Querschnittshöhe " + Shown(depth, "cm"));
    }
    return std::nullopt;
}

// Loads taken over lie on the beam, a line load with a length, and belong to a declared action.
Fault TakenOverLoads(const InputTable &t, int root) {
    const Beam b = BeamOf(root);
    const auto actions = Actions(root);
    for (const int load : plat::ElementsAt(root, "input/lastUebernahme/lu/load")) {
        const int lu = ZIREV_GetParentElement(load);
        if (Whole(lu, "aktiv") == 0)
            continue;
        const double xa = Number(lu, "xa");
        const double xl = Number(lu, "xl");
        if (b.Spans() >= 1 && xa > b.length + kTolerance)
            return t.FaultAt(root, lu, "Lastort xa", Shown(xa, "m"), "liegt nicht auf dem Träger",
                             "0 bis " + Shown(b.length, "m"));
        if (Whole(load, "ltype") == 13) {
            if (!(xl > 0.0))
                return t.FaultAt(root, lu, "Lastlänge xl", Shown(xl, "m"), "ist keine Länge einer Streckenlast",
                                 "größer als 0 m");
            if (b.Spans() >= 1 && xa + xl > b.length + kTolerance)
                return t.FaultAt(root, lu, "Lastende xa + xl", Shown(xa + xl, "m"), "liegt nicht auf dem Träger",
                                 "0 bis " + Shown(b.length, "m"));
        }
        const int a = Whole(load, "lc");
        if (!actions.empty() && !actions.count(a)) {
            std::vector<double> numbers;
            for (const auto &entry : actions)
                numbers.push_back(entry.first);
            return t.FaultAt(root, load, "Einwirkung (lc)", std::to_string(a), "ist nicht deklariert",
                             plat::RangeText(Codes(numbers), K::Code, ""));
        }
    }
    return std::nullopt;
}

// The spans (0-based) a load from `from` to `to` reaches; a point load (to <= from) the first span that holds it.
std::vector<int> SpansReached(const Beam &b, double from, double to) {
    std::vector<int> spans;
    for (int j = 0; j < b.Spans(); ++j) {
        const double a = b.starts[static_cast<size_t>(j)];
        const double e = a + b.lengths[static_cast<size_t>(j)];
        if (to > from ? (from < e - kTolerance && to > a + kTolerance)
                      : (a - kTolerance <= from && from <= e + kTolerance)) {
            spans.push_back(j);
            if (to <= from)
                break;
        }
    }
    return spans;
}

// The analysis holds 42 load cases of the declared actions: one for each permanent, accidental or undivided
// variable action, one for each span a divided variable action loads, one for each of its settlements. A document
// that needs more stops here, at the load that finds none, instead of in the analysis.
Fault LoadCases(const InputTable &t, int root) {
    constexpr int kLoadCases = 42;
    const Beam b = BeamOf(root);
    const auto actions = Actions(root);
    if (actions.empty() || b.Spans() < 1 || b.Spans() > kMaxSpans)
        return std::nullopt; // loads sorted by span alone take a load case per span, and the spans are fewer
    std::set<std::pair<int, int>> cases; // action, and the span (divided) or 0
    int index = 0;
    for (const int e : plat::ElementsAt(root, "input/lasten/last")) {
        ++index;
        const int art = Whole(e, "art");
        const int a = Whole(e, "einwirkung");
        const int feld = Whole(e, "feld");
        const auto declared = actions.find(a);
        if (art == 11 || declared == actions.end() || (art != 5 && (feld < 1 || feld > b.Spans())))
            continue;
        std::vector<int> spans = {-index};
        if (declared->second.cls != 2) {
            spans = {0};
        } else if (art != 5) {
            const double x = b.starts[static_cast<size_t>(feld - 1)] + Number(e, "la");
            double ll = Number(e, "ll");
            if (art == 2 || art == 3)
                ll = std::max(Number(e, "a"), 0.0) + std::max(Number(e, "b"), 0.0) + std::max(Number(e, "c"), 0.0);
            const double to = art == 10 || art == 9 ? x : ll <= 0.0 ? b.length : x + ll;
            spans = SpansReached(b, x, art == 10 || art == 9 ? x : std::max(to, x + kTolerance));
            for (int &j : spans)
                j += 1;
        }
        for (const int span : spans) {
            if (!cases.insert({a, span}).second || static_cast<int>(cases.size()) <= kLoadCases)
                continue;
            return t.FaultAt(root, e, "Einwirkung", std::to_string(a),
                             span > 0 ? "findet in Feld " + std::to_string(span) + " keinen freien Lastfall mehr"
                                      : "findet keinen freien Lastfall mehr",
                             "höchstens " + std::to_string(kLoadCases) +
                                 " Lastfälle: einer je ständiger, außergewöhnlicher oder nicht aufgeteilter "
                                 "Einwirkung, einer je aufgeteilter veränderlicher Einwirkung und belastetem Feld");
        }
    }
    return std::nullopt;
}

// The analysis holds per span 60 line loads, 30 point loads and 10 concentrated moments; each part of a load
// (permanent or variable) that reaches a span takes one place there, a load with a rising, a constant and a
// falling part up to three, and the set-up adds the self weight of each section stretch and one unit point load
// per span.
Fault LoadsPerSpan(const InputTable &t, int root) {
    const Beam b = BeamOf(root);
    const int n = b.Spans();
    if (n < 1 || n > kMaxSpans)
        return std::nullopt;
    std::vector<int> lines(static_cast<size_t>(n), 0), points(static_cast<size_t>(n), 1),
        moments(static_cast<size_t>(n), 0);
    const auto spansOf = [&](double from, double to, const std::function<void(size_t)> &add) {
        for (int j = 0; j < n; ++j) {
            const double a = b.starts[static_cast<size_t>(j)];
            const double e = a + b.lengths[static_cast<size_t>(j)];
            if (to > from ? (from < e - kTolerance && to > a + kTolerance)
                          : (a - kTolerance <= from && from <= e + kTolerance))
                add(static_cast<size_t>(j));
        }
    };
    // own: the places the program takes itself (the unit point load of each span).
    struct Limit {
        std::vector<int> *count;
        int max;
        int own;
        const char *word;
        const char *message;
    };
    const Limit limits[] = {{&lines, 60, 0, "Anzahl der Streckenlasten in Feld ", "zuviele Streckenlasten"},
                            {&points, 30, 1, "Anzahl der Einzellasten in Feld ", "zuviele Einzellasten"},
                            {&moments, 10, 0, "Anzahl der Einzelmomente in Feld ", "zuviele Einzelmomente"}};
    const auto check = [&](int element) -> Fault {
        for (const Limit &l : limits)
            for (int j = 0; j < n; ++j)
                if ((*l.count)[static_cast<size_t>(j)] > l.max)
                    return WithMessage(
                        t.FaultAt(root, element, l.word + std::to_string(j + 1),
                                  std::to_string((*l.count)[static_cast<size_t>(j)] - l.own), "ist nicht vorgesehen",
                                  "höchstens " + std::to_string(l.max - l.own) +
                                      (l.own > 0 ? "; eine weitere Stelle nimmt die Einheitslast des Programms; an "
                                                   "eigenen Stellen begrenzen die 50 Bemessungsstellen des Feldes "
                                                   "sie weiter, je Einzellast zwei"
                                                 : "")),
                        l.message);
        return std::nullopt;
    };
    const auto loads = plat::ElementsAt(root, "input/lasten/last");
    if (std::any_of(loads.begin(), loads.end(), [](int e) { return Whole(e, "art") == 11; }))
        for (const DeclaredStretch &s : Stretches(root, b))
            spansOf(s.x, std::min(s.e, b.length), [&](size_t j) { lines[j] += 1; });
    for (const int e : loads) {
        const int art = Whole(e, "art");
        const int feld = Whole(e, "feld");
        if (art == 11 || art == 5 || feld < 1 || feld > n)
            continue;
        const double x = b.starts[static_cast<size_t>(feld - 1)] + Number(e, "la");
        if (art == 10 || art == 9) {
            spansOf(x, x, [&](size_t j) {
                points[j] += Number(e, "q1") != 0.0 ? 1 : 0;
                moments[j] += Number(e, "q2") != 0.0 ? 1 : 0;
            });
        } else {
            double ll = Number(e, "ll");
            if (art == 2 || art == 3)
                ll = std::max(Number(e, "a"), 0.0) + std::max(Number(e, "b"), 0.0) + std::max(Number(e, "c"), 0.0);
            const double to = ll <= 0.0 ? b.length : x + ll;
            spansOf(x, std::max(to, x + kTolerance), [&](size_t j) { lines[j] += art == 2 || art == 3 ? 3 : 1; });
        }
        if (Fault f = check(e))
            return f;
    }
    for (const int load : plat::ElementsAt(root, "input/lastUebernahme/lu/load")) {
        const int lu = ZIREV_GetParentElement(load);
        if (Whole(lu, "aktiv") == 0)
            continue;
        const double xa = Number(lu, "xa");
        if (Whole(load, "ltype") == 13) {
            spansOf(xa, xa + std::max(Number(lu, "xl"), kTolerance), [&](size_t j) { lines[j] += 1; });
        } else {
            spansOf(xa, xa, [&](size_t j) {
                points[j] += std::fabs(Number(load, "val2")) > 0.001 ? 1 : 0;
                moments[j] += std::fabs(Number(load, "val4")) > 0.001 ? 1 : 0;
            });
        }
        if (Fault f = check(load))
            return f;
    }
    return std::nullopt;
}

// psi0 >= psi1 >= psi2 in the rows the reader takes (below version 1 the first element is a header).
Fault CombinationFactors(const InputTable &t, int root) {
    const auto lu = plat::ElementsAt(root, "input/lastUeberlagerung");
    const int version = lu.empty() ? 0 : Whole(lu[0], "version");
    const auto rows = plat::ElementsAt(root, "input/lastUeberlagerung/sicherheitsbeiwerte/kombinationsbeiwerte");
    const int header = version > 0 || rows.empty() ? 0 : rows.front();
    return plat::quantity::CombinationFactorOrder(t, root,
                                                  "input/lastUeberlagerung/sicherheitsbeiwerte/kombinationsbeiwerte",
                                                  [header](int e) { return e != header; });
}

// The code variant of the info chapter (0 EN 1992-1-1 -> 2, 12 SIA 262 -> 3, 29 -> 4, 30 -> 5, else 1).
int CodeVariant(int root) {
    const auto info = plat::ElementsAt(root, "info");
    if (info.empty())
        return 1;
    switch (Whole(info[0], "norm")) {
    case 0:
        return 2;
    case 12:
        return 3;
    case 29:
        return 4;
    case 30:
        return 5;
    default:
        return 1;
    }
}

// The property element of a material with that short name, or 0.
int PropertyElement(int root, const char *material, const char *shortName) {
    for (const int e : plat::ElementsAt(root, std::string("input/mate/") + material + "/Objekt/Eigenschaft")) {
        std::string name = TrimRight(SD_GETSTRING(e, "Kurzname", 32));
        if (name == shortName)
            return e;
    }
    return 0;
}

// Strengths the design codes tabulate [MN/m²]: concrete C12/15 .. C100/115 (DIN 1045-1, Table 9; SIA 262,
// Table 3) or .. C90/105 (EN 1992-1-1, Table 3.1); reinforcing steel BSt 500 (DIN 1045-1, Table 11), 400 .. 600
// (EN 1992-1-1, 3.2.2 (3)), 400 .. 700 for the other variants.
Fault MaterialAndCode(const InputTable &t, int root) {
    const int variant = CodeVariant(root);
    const double fckMax = variant == 2 ? 90.0 : 100.0;
    const double fykMin = variant == 1 ? 500.0 : 400.0;
    const double fykMax = variant == 1 ? 500.0 : (variant == 2 ? 600.0 : 700.0);
    const auto range = [](double lo, double hi) {
        return lo == hi ? Shown(lo, "MN/m²") : plat::NumberText(lo) + " bis " + Shown(hi, "MN/m²");
    };
    const std::string code = variant == 2 ? "DIN EN 1992-1-1" : (variant == 3 ? "SIA 262" : "der gewählten Norm");
    if (Fault f = plat::quantity::SteelStrengthOrder(t, root, "input/mate"))
        return f;
    // SIA 262's bending takes its own 3.0 ‰, and its shear design computes τcd: the material's tau_cm and tau_cd
    // are said where they differ from it, never refused.
    if (variant != 3)
        if (Fault f = plat::quantity::ConcreteStrainOfCode(t, root, "input/mate", 1.0,
                                                           variant == 2 ? "DIN EN 1992-1-1" : "DIN 1045-1"))
            return f;
    // The reader takes an absent ductility as high.
    if (Fault f = plat::quantity::SteelDuctility(
            t, root, "input/mate", 1, variant == 2 ? "DIN EN 1992-1-1" : (variant == 3 ? "SIA 262" : "DIN 1045-1")))
        return f;
    if (const int e = PropertyElement(root, "beton", "fck"); e > 0 && Has(e, "Wert01")) {
        const double fck = Number(e, "Wert01");
        if (fck > fckMax)
            return t.FaultAt(root, e, "Druckfestigkeit fck", Shown(fck, "MN/m²"),
                             "ist nach " + code + " nicht vorgesehen", range(12.0, fckMax));
    }
    for (const char *steel : {"stahl_biegebewehrung", "stahl_schubbewehrung"})
        if (const int e = PropertyElement(root, steel, "fyk"); e > 0 && Has(e, "Wert01")) {
            const double fyk = Number(e, "Wert01");
            if (fyk < fykMin || fyk > fykMax)
                return t.FaultAt(root, e, "Streckgrenze fyk", Shown(fyk, "MN/m²"),
                                 "ist nach " + (variant == 1 ? std::string("DIN 1045-1") : code) + " nicht vorgesehen",
                                 range(fykMin, fykMax));
        }
    return std::nullopt;
}

// A strut angle the user chose lies in the range of the code the shear design follows: DIN 1045-1 for every
// variant but DIN EN 1992-1-1 with the German annex and SIA 262; lightweight concrete ("L...") narrows the German
// rules.
Fault StrutAngles(const InputTable &t, int root) {
    const int variant = CodeVariant(root);
    const auto rules = variant == 2   ? qty::ShearRules::Ec2Germany
                       : variant == 3 ? qty::ShearRules::Sia262
                                      : qty::ShearRules::Din1045;
    const char *code = variant == 2 ? "DIN EN 1992-1-1 NA(DE)" : (variant == 3 ? "SIA 262" : "DIN 1045-1");
    const auto beton = plat::ElementsAt(root, "input/mate/beton");
    const std::string kind = beton.empty() ? "" : SD_GETSTRING(beton[0], "unterkategorie", 256);
    const bool lightweight = !kind.empty() && (kind[0] == 'L' || kind[0] == 'l');
    for (const int e : plat::ElementsAt(root, "input/bewehrungsangaben/bewe"))
        if (Whole(e, "indexTheta") == 2)
            if (Fault f =
                    qty::StrutAngleOfCode(t, root, e, "theta", "Druckstrebenneigung theta", rules, lightweight, code))
                return f;
    return std::nullopt;
}

plat::quantity::MaterialNeed NeedOf(int root) {
    return [root](const std::string &material, const std::string &shortName) {
        return MaterialNeeded(root, material, shortName);
    };
}

// The chapter of the materials holds the concrete and both steels, each as an object with its class: without one
// the run would compute on values no one gave.
Fault MaterialObjects(const InputTable &t, int root) {
    const std::vector<int> mate = plat::ElementsAt(root, "input/mate");
    if (mate.empty())
        return std::nullopt; // the reader stops on the missing chapter
    const std::pair<const char *, const char *> materials[] = {
        {"beton", "Beton"}, {"stahl_biegebewehrung", "Biegebewehrung"}, {"stahl_schubbewehrung", "Schubbewehrung"}};
    for (const auto &[element, word] : materials)
        if (plat::ElementsAt(mate.front(), std::string(element) + "/Objekt").empty())
            return WithMessage(t.FaultAt(root, mate.front(), word, "", "fehlt",
                                         std::string("<") + element + "><Objekt Name=\"...\"> mit Eigenschaften"),
                               "Kapitel Material unvollständig");
    return std::nullopt;
}

// A material value the document leaves out that neither its class nor the code fixes.
Fault MaterialValues(const InputTable &t, int root) {
    return plat::quantity::AbsentMaterialValues(t, root, "input/mate", CodeValuesOf(CodeVariant(root)), NeedOf(root));
}

// Columns switched on at a support whose restraint is a spring in kNm/rad, a degree of fixity or none are not used:
// the analysis takes the restraint the support's kind names, and a note says so.
void UnusedColumnNotes(const InputTable &t, int root, std::vector<InputFault> &notes) {
    for (const int s : SupportsOf(BeamOf(root))) {
        const int sd = ZIREV_FindFirstChild(s, "SDcmy");
        if (sd <= 0 || Whole(s, "cmy_type") == 2)
            continue;
        const bool top = Whole(sd, "bEnableOben") > 0, bottom = Whole(sd, "bEnableUnten") > 0;
        if (!top && !bottom)
            continue;
        notes.push_back(t.FaultAt(root, s,
                                  top && bottom ? "obere und untere Stütze"
                                  : top         ? "obere Stütze"
                                                : "untere Stütze",
                                  "", top && bottom ? "werden nicht verwendet" : "wird nicht verwendet",
                                  "nur mit Art der Einspannung 2, durch die Stützen; es gilt die Einspannung cmy"));
    }
}

// The no-split flag on an action that is not variable: its kind stays as declared, the flag is not taken.
void NoSplitNotes(const InputTable &t, int root, std::vector<InputFault> &notes) {
    for (const auto &[number, declared] : Actions(root)) {
        const int ns = Whole(declared.element, "einwNichtAufteilen");
        if (ns % 2 == 0 || (declared.cls != 1 && declared.cls != 4))
            continue;
        notes.push_back(t.FaultAt(
            root, declared.element, "nicht aufteilen", std::to_string(ns), "gilt nur für veränderliche Einwirkungen",
            declared.cls == 1 ? "eine ständige Einwirkung wirkt in allen Feldern, sie wird nicht aufgeteilt"
                              : "eine außergewöhnliche Einwirkung bildet immer einen Lastfall"));
    }
}

// A span whose uniform loads all end before the span does: loads keep their own start and length when a span is
// lengthened, so the span's last stretch carries none of them. Said once per span, at the load that reaches
// furthest; a length of -1, -1000, -2000 or 0 runs on to the span's or the beam's end.
void ShortUniformLoadNotes(const InputTable &t, int root, std::vector<InputFault> &notes) {
    const Beam b = BeamOf(root);
    const auto loads = plat::ElementsAt(root, "input/lasten/last");
    for (int k = 1; k <= b.Spans() && static_cast<size_t>(k) <= b.lengths.size(); ++k) {
        const double start = b.starts[static_cast<size_t>(k - 1)], end = start + b.lengths[static_cast<size_t>(k - 1)];
        int furthest = 0;
        double reach = -1.0;
        bool own = false;
        for (const int e : loads) {
            if (Whole(e, "art") != 0)
                continue;
            const int feld = Whole(e, "feld");
            if (feld < 1 || static_cast<size_t>(feld) > b.starts.size())
                continue;
            const double ll = Number(e, "ll");
            const double from = b.starts[static_cast<size_t>(feld - 1)] + Number(e, "la");
            const double to = (ll == -1.0 || ll == -1000.0 || ll == -2000.0 || ll == 0.0) ? b.length : from + ll;
            if (from >= end - kTolerance || to <= start + kTolerance)
                continue; // not on this span
            own = own || feld == k;
            if (to > reach) {
                reach = to;
                furthest = e;
            }
        }
        if (own && furthest > 0 && reach < end - kTolerance)
            notes.push_back(
                t.FaultAt(root, furthest, "Lastende", Shown(reach - start, "m"),
                          "liegt vor dem Ende des Feldes " + std::to_string(k) + "; keine Gleichlast reicht weiter",
                          "Feldlänge " + Shown(end - start, "m")));
    }
}

// A line load of a span with its own length that runs past the span's end acts in the following spans too, as its
// length says; the note names where it ends, so that a length meant for its own span is seen.
void LoadsPastTheirSpan(const InputTable &t, int root, std::vector<InputFault> &notes) {
    const Beam b = BeamOf(root);
    for (const int e : plat::ElementsAt(root, "input/lasten/last")) {
        const int art = Whole(e, "art");
        const int feld = Whole(e, "feld");
        const bool line = art == 0 || art == 1 || art == 4 || art == 6 || art == 7;
        if (!line || feld < 1 || feld > b.Spans())
            continue;
        const double ll = Number(e, "ll");
        if (ll <= 0.0)
            continue;
        const size_t i = static_cast<size_t>(feld - 1);
        const double end = Number(e, "la") + ll;
        if (end <= b.lengths[i] + kTolerance)
            continue;
        size_t last = i;
        while (last + 1 < b.lengths.size() && b.starts[i] + end > b.starts[last + 1] + kTolerance)
            ++last;
        notes.push_back(t.FaultAt(root, e, "Lastende la + ll", Shown(end, "m"),
                                  "reicht über Feld " + std::to_string(feld) + " hinaus",
                                  "Feld " + std::to_string(feld) + ": 0 bis " + Shown(b.lengths[i], "m") +
                                      "; die Last wirkt bis in Feld " + std::to_string(last + 1)));
    }
}

// The values of the code the info chapter chooses, for the notes on unusual input, and the material values the
// document leaves out.
void MaterialNotesOf(const InputTable &t, int root, std::vector<InputFault> &notes) {
    const int variant = CodeVariant(root);
    const plat::quantity::CodeValues code = CodeValuesOf(variant);
    plat::quantity::AbsentMaterialNotes(t, root, "input/mate", code, NeedOf(root), notes);
    plat::quantity::MaterialNotes(t, root, "input/mate", "input/lastUeberlagerung/sicherheitsbeiwerte", code, notes);
    if (variant == 3)
        plat::quantity::SiaShearStressNotes(t, root, "input/mate", notes);
}

// Largest redistribution in percent: high ductility delta >= 0.7 (DIN 1045-1, 8.3 (3); EN 1992-1-1, 5.5 (4));
// normal ductility delta >= 0.85 (DIN 1045-1, 8.3 (3)) or 0.8 (EN 1992-1-1, 5.5 (4)).
Fault Redistribution(const InputTable &t, int root) {
    const auto bb = plat::ElementsAt(root, "input/biegebemessung");
    if (bb.empty())
        return std::nullopt;
    const int e = bb[0];
    if (Whole(e, "umlagerung") == 0 || Whole(e, "umlagerungEingeben") % 2 == 0)
        return std::nullopt;
    const int limit = Whole(e, "umlagerungsArt") == 0 ? 30 : (CodeVariant(root) == 2 ? 20 : 15);
    const double f = Number(e, "maxUmlagerungFaktor");
    if (f > limit)
        return t.FaultAt(root, e, "Momentenumlagerung", Shown(f, "%"), "ist nicht vorgesehen",
                         "0 bis " + std::to_string(limit) + " %");
    return std::nullopt;
}

} // namespace

plat::quantity::CodeValues CodeValuesOf(int variant) {
    switch (variant) {
    case 2:
        return plat::quantity::Ec2Code("DIN EN 1992-1-1", true);
    case 3:
        return plat::quantity::Sia262Code("SIA 262");
    default:
        return plat::quantity::Din1045Code("DIN 1045-1");
    }
}

bool MaterialNeeded(int root, const std::string &, const std::string &shortName) {
    const auto first = [root](const char *path) {
        const auto e = plat::ElementsAt(root, path);
        return e.empty() ? 0 : e.front();
    };
    // No design takes the shear stresses: SIA 262 computes its τcd from fck (4.2.1.3), the other codes have none.
    if (shortName == "tau_cm" || shortName == "tau_cd")
        return false;
    // The density gives lightweight concrete its eta1 and etaE (EN 1992-1-1, 11.3.1; DIN 1045-1, 9.1.6).
    if (shortName == "rho") {
        const auto beton = plat::ElementsAt(root, "input/mate/beton");
        const char *kind = beton.empty() ? nullptr : ZIREV_GetString(beton.front(), "unterkategorie");
        return kind != nullptr && (kind[0] == 'L' || kind[0] == 'l');
    }
    if (shortName == "gamma_cgu" || shortName == "gamma_cau")
        return Whole(first("input/ausg"), "protFugenSchub") != 0;
    if (shortName == "gamma_cgf" || shortName == "gamma_caf")
        return Whole(first("input/steu"), "fertigteil") == 1;
    return true;
}

int ActionClass(int version, int grp, int ns, int &kat) {
    int c = 2;
    if (version > 0) {
        kat += 1;
        if (grp == 0)
            c = 1;
        if (grp == 1)
            c = 2;
        // Only a variable action can be split over spans; a permanent or accidental one keeps its kind.
        if (ns % 2 != 0 && c == 2)
            c = 3;
        if (grp == 3)
            c = 4;
        if (grp == 5)
            c = 1;
        if (c == 1 || c == 4)
            kat = 0;
    } else {
        if (grp == 0)
            c = 1;
        if (grp > 0 && grp <= 5)
            c = 2;
        if (grp >= 13)
            c = 4;
        if (ns % 2 != 0 && c == 2)
            c = 3;
    }
    return c;
}

const std::vector<ConditionalRow> &ConditionalRows() {
    static const std::vector<ConditionalRow> rows = [] {
        std::vector<ConditionalRow> made = MakeConditionalRows();
        for (ConditionalRow &c : made)
            c.row = plat::DeclareAbsent(std::move(c.row));
        return made;
    }();
    return rows;
}

const InputRow &SpanLengthRow() {
    return kSpanLength;
}

const InputTable &InputDeclaration() {
    static const InputTable table(Places(), AllRows(),
                                  {plat::MissingElementRule(),
                                   Absent,
                                   SystemSize,
                                   TableSizes,
                                   SupportWidths,
                                   InteriorFixity,
                                   Sections,
                                   SectionSequence,
                                   ActionDeclarations,
                                   CategoryRows,
                                   LoadPlaces,
                                   ThreePartLoads,
                                   SecondValues,
                                   LoadCount,
                                   TakenOverLoads,
                                   LoadsPerSpan,
                                   LoadCases,
                                   CombinationFactors,
                                   Covers,
                                   OpeningPlaces,
                                   JointWidth,
                                   FatigueActions,
                                   MaterialObjects,
                                   MaterialAndCode,
                                   MaterialValues,
                                   Redistribution,
                                   StrutAngles},
                                  {MaterialNotesOf, UnusedColumnNotes, NoSplitNotes, ShortUniformLoadNotes,
                                   DefaultCategoryNotes, LoadsPastTheirSpan});
    return table;
}

std::optional<InputFault> InputFaultOf(int root) {
    std::optional<InputFault> fault = InputDeclaration().Check(root);
    // The root's own attributes have no chapter of the input.
    if (fault && fault->handle == root)
        fault->chapter = "Dokument";
    return fault;
}

void CHECKINPUT(int root) {
    std::optional<InputFault> fault = InputFaultOf(root);
    if (!fault) {
        // Values that compute but that an engineer looks at again.
        for (const InputFault &note : InputDeclaration().Notes(root))
            plat::MessageBox(plat::FormatInputNote(note), "", plat::MB_ICONINFORMATION);
        return;
    }
    // A text from the document (shown in quotes) is UTF-8; the module's texts, units included, are Windows-1252.
    if (!fault->value.empty() && fault->value.front() == '"')
        fault->value = plat::Utf8ToCp1252Lossy(fault->value);
    MELDSTOP(plat::FormatInputFault(*fault));
}

} // namespace quarn
