/*
 * Turns one Beam into two complete XML input texts, BrixDocument for Brix and QuarnDocument for
 * quarnDINr, using string building alone and touching no files. Both take the span order from
 * AllSpans and the material entries from Concrete and Steel, so those parts agree by construction.
 * The partial and combination factors, actions and loads are written out separately in each
 * function, so a change to one has to be made in the other or the two designs stop being
 * comparable. Nothing is kept between calls, and the functions may be called in any order.
 */
#pragma once
// One rectangular beam written as a Brix position and as a quarnDINr position: the same spans, supports, section,
// materials, actions, partial and combination factors, loads and code, each in its module's input form.
#include <sstream>
#include <tuple>
#include <string>
#include <vector>

namespace samebeam {

// Each document function maps this with a chain of conditions whose last branch is SIA 262. A new
// enumerator would therefore be written as SIA 262 until both chains, and the compression zone
// rule in QuarnDocument, know it.
enum class Code { Din1045, Ec2De, Sia262 };

// The tests fill this by position, as in {1, 2.0, 40.0, 2} for span, x, P and action, so the order
// of the fields matters.
struct Point {
    // With a left cantilever the first span between supports is number 2. The number is written as
    // given, without a check against the spans.
    int span = 1;   // 1 … n, a cantilever counted as a span
    double x = 0.0; // m from the span's start
    double P = 0.0; // kN, downwards
    // 1 is the permanent and 2 the imposed action. Both documents declare just these two, so
    // another number would refer to an action that is not there.
    int action = 2;
};

// The concrete with the values its code gives the class; by default that of every generated beam. Lightweight
// concrete ("Leichtbeton" of density rho) is written for quarnDINr only.
struct ConcreteClass {
    // Goes into an XML attribute unescaped, so it must hold no quotes, ampersands or angle
    // brackets.
    std::string name = "C30/37";
    double fck = 30.0, fctm = 2.9, Ecm = 28300.0; // fctm and Ecm of 0 are left out
    // Keep it positive: Concrete turns the sign for Brix.
    double epsCu = 3.5; // ‰, magnitude
    // Read by QuarnDocument alone, where it chooses the subcategory. It changes none of the values
    // Concrete writes, so the caller sets those to match.
    bool lightweight = false;
    double rho = 2500.0;
};

// Lengths along the axis are in m and section sizes in cm, and both go into the documents without
// conversion. The defaults hold no spans and no loads, so a caller sets at least these.
struct Beam {
    Code code = Code::Din1045;
    ConcreteClass concrete;
    double cantileverLeft = 0.0, cantileverRight = 0.0; // m, 0: none
    std::vector<double> spans;                          // m, between supports
    double b = 30.0, h = 60.0, d1 = 5.0, d2 = 5.0;      // cm
    double width = 24.0;                                // support width, cm
    // A value of 0 or less writes no load line at all.
    double g = 0.0, q = 0.0;                            // kN/m on every span and cantilever (actions 1, 2)
    std::vector<Point> points;
    // Also makes the beam count as continuous, which switches on the compression zone limit in
    // quarnDINr for the two codes other than SIA 262.
    bool rigidLeft = false; // the first support clamped
    bool nearLoads = true;  // point loads near a support reduced in shear
    // quarnDINr also checks deflections (states I and II), crack widths under load and restraint and stresses, and
    // prints them.
    bool serviceability = false;
};

// Four fixed decimals, so 0.45 becomes 0.4500 and anything below 0.00005 becomes 0.0000. That
// suits lengths and loads; small material values need Short.
inline std::string Fixed(double v) {
    std::ostringstream s;
    s.precision(4);
    s << std::fixed << v;
    return s.str();
}

// Span lengths with the cantilevers, as both modules number the spans.
inline std::vector<double> AllSpans(const Beam &b) {
    // The order is left cantilever, spans, right cantilever: 2.0 with {6.0, 5.0} gives {2.0, 6.0,
    // 5.0}. Index i here is span i + 1 in the load lines.
    std::vector<double> all;
    if (b.cantileverLeft > 0.0)
        all.push_back(b.cantileverLeft);
    all.insert(all.end(), b.spans.begin(), b.spans.end());
    if (b.cantileverRight > 0.0)
        all.push_back(b.cantileverRight);
    return all;
}

// Whether the beam is continuous: two spans between supports, or a clamped end.
inline bool Continuous(const Beam &b) {
    // Cantilevers do not count: a single span with one at each end gives false.
    return b.spans.size() >= 2 || b.rigidLeft;
}

// Ten significant digits without trailing zeros, so 1.0e-5 survives as 1e-05 where Fixed would
// write 0.0000, and 25.0 becomes 25.
inline std::string Short(double v) {
    std::ostringstream s;
    s.precision(10);
    s << v;
    return s.str();
}

// Builds the one concrete entry of a document. Both modules share most rows; the flag picks the
// rows and the strain's sign that differ between them.
inline std::string Concrete(const ConcreteClass &c, bool brix) {
    const auto row = [](const char *key, double v) {
        return std::string("          <Eigenschaft Kurzname=\"") + key + "\" Wert01=\"" + Short(v) + "\" />\n";
    };
    // Leaves the whole row out for a value of 0 rather than writing 0, so the module gets a
    // document without that property. The tests use this for fctm and Ecm.
    const auto given = [&row](const char *key, double v) { return v > 0.0 ? row(key, v) : std::string(); };
    std::string s = "        <Objekt Name=\"" + c.name + "\">\n";
    s += row("fck", c.fck) + given("fctm", c.fctm) + row("tau_cm", 1.1);
    if (brix)
        s += row("tau_cd", 1.1);
    // Brix gets the ultimate strain as a negative number, quarnDINr as its magnitude: 3.5 is
    // written as -3.5 and 3.5.
    s += row("epsilon_c1u", brix ? -c.epsCu : c.epsCu) + given("Ecm", c.Ecm) + row("gamma_cg", 1.5) +
         row("gamma_ca", 1.3);
    // Brix's entry ends here; the density and the further gamma rows below go to quarnDINr only.
    if (brix)
        return s + row("alpha_t", 1.0e-5) + "        </Objekt>\n";
    return s + row("gamma_cgu", 1.8) + row("gamma_cau", 1.55) + row("alpha_t", 1.0e-5) + row("gamma", 25.0) +
           row("rho", c.rho) + row("gamma_cgf", 1.35) + row("gamma_caf", 1.3) + "        </Objekt>\n";
}

// The chapter name becomes both the opening and the closing tag. Each document calls this twice,
// for bending and for shear reinforcement, so all four entries hold the same steel.
inline std::string Steel(const char *chapter) {
    // epsilon_yd follows from the other values: 500/1.15/200000 = 2.17 ‰. It is a literal, so it
    // has to be changed along with fyk, E or gamma_sg.
    return std::string("      <") + chapter + R"(>
        <Objekt Name="B500B">
          <Eigenschaft Kurzname="duk" Wert01="1" />
          <Eigenschaft Kurzname="fyk" Wert01="500.0" />
          <Eigenschaft Kurzname="ftk" Wert01="550.0" />
          <Eigenschaft Kurzname="E" Wert01="200000.0" />
          <Eigenschaft Kurzname="epsilon_yd" Wert01="2.17" />
          <Eigenschaft Kurzname="epsilon_szul" Wert01="25.0" />
          <Eigenschaft Kurzname="gamma_sg" Wert01="1.15" />
          <Eigenschaft Kurzname="gamma_sa" Wert01="1.0" />
        </Objekt>
      </)" +
           chapter + ">\n";
}

// Writes the document from top to bottom in one stream. Of the beam's fields it reads neither
// serviceability nor the concrete's lightweight and rho, so such beams are meant for quarnDINr
// alone.
inline std::string BrixDocument(const Beam &b) {
    const std::vector<double> all = AllSpans(b);
    const char *norm = b.code == Code::Din1045 ? "DIN 1045-I" : b.code == Code::Ec2De ? "EC2 NA (DE)" : "SIA 262:2003";
    std::ostringstream s;
    s << R"(<?xml version="1.0" encoding="UTF-8"?>
<position version="2.0" progname="Brix" modulename="Brix">
  <info laendercode="0" bModularisieren="0" progDesc="Durchlauftraeger" />
  <input freeText="Gleicher Traeger" nPage="1" dickeLinie="0">
    <steu norm=")"
      << norm << R"(" nachweis="1" />
    <ausg protSyst="1" protLast="1" protQuer="1" plotSyst="0" protSchnittgr="1" protAuflExtr="1" protAuflEinw="1" protAuflDesign="1" protBemess="1" protKomb="0" plotMx="0" plotMy="0" plotMz="0" plotQz="0" plotQy="0" plotwz="0" plotwy="0" plotBiege="0" plotSchub="0" protMNullPkt="0" protBrand="0" plotZustandRelevant="0" plotZustandAlleXML="0" plotZustandAlleRTF="0" />
    <norm zulF_Feld="250.0" zulF_Kragarm="125.0" negativF_relevant="0" zulF_Feld0="250.0" zulF_Kragarm0="125.0" zulF_Feld1="250.0" zulF_Kragarm1="125.0" zulF_Feld2="500.0" zulF_Kragarm2="250.0" />
    <trag einzelLast=")"
      << (b.nearLoads ? 1 : 0)
      << R"(" umlagerungY="0" umlagerungZ="0" uFaktor="0" uEingeschraenkt="0" mindestM="1" nur1achsig="1" indexDubi="0" />
    <system>
)";
    // Writes -1.0 for a direction that is held and 0.0 for a free one. Without a support every
    // value is 0.0, the width included, and rigid has no effect.
    const auto support = [&](bool there, bool rigid) {
        if (!there)
            return std::string(
                R"(        <support cx="0.0" cz="0.0" cmy="0.0" cy="0.0" cmz="0.0" cmx="0.0" breite="0.0" />)");
        return std::string(R"(        <support cx="0.0" cz="-1.0" cmy=")") + (rigid ? "-1.0" : "0.0") +
               R"(" cy="-1.0" cmz="0.0" cmx="-1.0" breite=")" + Fixed(b.width) + R"(" />)";
    };
    // A field carries the support at its right end, so a leading field of length 0 is needed for
    // the one at the beam's start. With a left cantilever that start is a free end and gets none.
    s << "      <field length=\"0.0\">\n" << support(b.cantileverLeft <= 0.0, b.rigidLeft) << "\n      </field>\n";
    for (size_t i = 0; i < all.size(); ++i) {
        // Only the last field can end free. For spans 5.0, 6.5, 4.5 and a right cantilever of 1.8
        // there are four fields after the leading one; the fourth has no support, which leaves
        // supports at 0, 5.0, 11.5 and 16.0 m.
        const bool last = i + 1 == all.size();
        s << "      <field length=\"" << Fixed(all[i]) << "\">\n"
          << support(!(last && b.cantileverRight > 0.0), false) << "\n      </field>\n";
    }
    s << "    </system>\n    <gelenke />\n    <lasten>\n";
    for (size_t i = 0; i < all.size(); ++i)
        for (const auto &[action, value, text] : {std::tuple{1, b.g, "Eigenlast"}, std::tuple{2, b.q, "Nutzlast"}}) {
            if (value <= 0.0)
                continue;
            // Equal values at start and end over the full span length make the load uniform. The
            // span number counts from 1, hence i + 1.
            s << "      <last feld=\"" << i + 1 << "\" richtung=\"1\" art=\"1\" einwirkung=\"" << action << "\" qa=\""
              << Fixed(value) << "\" qe=\"" << Fixed(value) << "\" la=\"0.0\" ll=\"" << Fixed(all[i]) << "\" Text=\""
              << text << "\" lastfallEG=\"0\" />\n";
        }
    // A point load uses the same line with another art: its force stands in qa, its distance from
    // the span's start in la, and the length is 0. The span is already counted from 1.
    for (const Point &p : b.points)
        s << "      <last feld=\"" << p.span << "\" richtung=\"1\" art=\"3\" einwirkung=\"" << p.action << "\" qa=\""
          << Fixed(p.P) << "\" qe=\"0.0\" la=\"" << Fixed(p.x)
          << "\" ll=\"0.0\" Text=\"Einzellast\" lastfallEG=\"0\" />\n";
    // The reinforcement line runs over the whole beam, cantilevers included: 5.0 + 6.5 + 4.5 + 1.8
    // = 17.8 m.
    double total = 0.0;
    for (double l : all)
        total += l;
    s << "    </lasten>\n    <lastUebernahme />\n    <mate>\n      <beton>\n"
      << Concrete(b.concrete, true) << "      </beton>\n"
      << Steel("stahl_biegebewehrung") << Steel("stahl_schubbewehrung") << "    </mate>\n"
      << "    <quer art=\"1\" e=\"0.0\" alpha=\"0.0\" b=\"" << Fixed(b.b) << "\" d=\"" << Fixed(b.h) << "\" />\n"
      << "    <bewehrungsangaben>\n      <bewe l=\"" << Fixed(total) << "\" d1=\"" << Fixed(b.d1) << "\" d2=\""
      << Fixed(b.d2) << R"(" dl="0.0" dr="0.0" form="0.0" asmin="0.0" sform="" indextheta="0" theta="0.0" />
    </bewehrungsangaben>
    <lastUeberlagerung version="1">
      <einwirkungen>
        <einwirkung einw="1" indexKLED="0" indexKategorie="0" desc="Staendige Lasten" alternativgruppe="0" indexGruppeHHHH="0" einwNichtAufteilen="0" />
        <einwirkung einw="2" indexKLED="1" indexKategorie="0" desc="Nutzlast" alternativgruppe="0" indexGruppeHHHH="1" einwNichtAufteilen="0" />
      </einwirkungen>
      <sicherheitsbeiwerte gamma_g_unguenstig="1.35" gamma_g_guenstig="1.0" gamma_q_unguenstig="1.5" gamma_q_guenstig="0.0" gamma_a="1.0">
        <kombinationsbeiwerte name="Wohnhaus" psi0="0.7" psi1="0.5" psi2="0.3" />
      </sicherheitsbeiwerte>
    </lastUeberlagerung>
    <brand brandKlasse="1" beta="0.8" brandSeiten="1" brandseitenDesc="unten" />
  </input>
</position>
)";
    return s.str();
}

// Writes the same beam in quarnDINr's form, where the actions and factors stand before the loads.
// The serviceability checks are first written switched off and, if asked for, switched on in the
// finished text.
inline std::string QuarnDocument(const Beam &b) {
    const std::vector<double> all = AllSpans(b);
    // quarnDINr takes the code as a number where Brix takes a name; the two chains must choose the
    // same code.
    const int norm = b.code == Code::Din1045 ? 1 : b.code == Code::Ec2De ? 0 : 12;
    // The compression zone is limited where the code asks it of a continuous beam analysed without redistribution.
    const bool limit = b.code != Code::Sia262 && Continuous(b);
    std::ostringstream s;
    s << R"(<?xml version="1.0" encoding="UTF-8"?>
<position version="2016.011" progname="OLVA" modulename="Z7">
  <info norm=")"
      << norm << R"(" laendercode="0" progDesc="Durchlauftraeger" />
  <input freeText="Gleicher Traeger" nPage="1">
    <steu fertigteil="0" />
    <mate>
      <beton unterkategorie=")"
      << (b.concrete.lightweight ? "Leichtbeton" : "Normalbeton") << "\">\n"
      << Concrete(b.concrete, false)
      << "      </beton>\n"
      << Steel("stahl_biegebewehrung") << Steel("stahl_schubbewehrung") << "    </mate>\n    <system>\n";
    // Differs from Brix's form: an end without a support still gets a width, the fixed 24.0, and
    // only cz = 0.0 tells that nothing holds it.
    const auto support = [&](bool there, bool rigid) {
        return std::string(R"(        <support art="1" breite=")") + Fixed(there ? b.width : 24.0) + "\" cz=\"" +
               (there ? "-1.0" : "0.0") + "\" cmy=\"" + (rigid ? "-1.0" : "0.0") + R"(" cz_type="0" cmy_type="0" />)";
    };
    s << "      <field length=\"0.0\">\n" << support(b.cantileverLeft <= 0.0, b.rigidLeft) << "\n      </field>\n";
    for (size_t i = 0; i < all.size(); ++i) {
        const bool last = i + 1 == all.size();
        s << "      <field length=\"" << Fixed(all[i]) << "\">\n"
          << support(!(last && b.cantileverRight > 0.0), false) << "\n      </field>\n";
    }
    double total = 0.0;
    for (double l : all)
        total += l;
    // One cross-section serves the whole beam, with b and h in cm as its first two values.
    s << R"(    </system>
    <querschnitte>
      <quer type="0" x="0.0" l="-2000.0" value0=")"
      << Fixed(b.b) << "\" value1=\"" << Fixed(b.h)
      << R"(" value2="0.0" value3="0.0" value4="0.0" value5="0.0" value6="0.0" value7="0.0" value8="0.0" value9="0.0" value10="0.0" value11="0.0" />
    </querschnitte>
    <lastUeberlagerung version="1">
      <einwirkungen>
        <einwirkung einw="1" indexKategorie="0" indexGruppeHHHH="0" einwNichtAufteilen="0" desc="Staendige Lasten" alternativgruppe="0" />
        <einwirkung einw="2" indexKategorie="0" indexGruppeHHHH="1" einwNichtAufteilen="0" desc="Nutzlast" alternativgruppe="0" />
      </einwirkungen>
      <sicherheitsbeiwerte gamma_g_unguenstig="1.35" gamma_g_guenstig="1.0" gamma_q_unguenstig="1.5" gamma_q_guenstig="0.0" gamma_a="1.0" gamma_g_sup="1.1" gamma_g_inf="0.9">
        <kombinationsbeiwerte name="Wohnraeume" psi0="0.7" psi1="0.5" psi2="0.3" />
      </sicherheitsbeiwerte>
    </lastUeberlagerung>
    <lasten>
)";
    for (size_t i = 0; i < all.size(); ++i)
        for (const auto &[action, value, text] : {std::tuple{1, b.g, "Eigenlast"}, std::tuple{2, b.q, "Nutzlast"}}) {
            if (value <= 0.0)
                continue;
            // The counterpart of Brix's uniform load, with its own art number and with q1 and q2
            // in place of qa and qe.
            s << "      <last art=\"0\" feld=\"" << i + 1 << "\" einwirkung=\"" << action << "\" q1=\"" << Fixed(value)
              << "\" q2=\"" << Fixed(value) << "\" la=\"0.0\" ll=\"" << Fixed(all[i])
              << "\" a=\"0.0\" b=\"0.0\" c=\"0.0\" Text=\"" << text << "\" />\n";
        }
    for (const Point &p : b.points)
        s << "      <last art=\"10\" feld=\"" << p.span << "\" einwirkung=\"" << p.action << "\" q1=\"" << Fixed(p.P)
          << "\" q2=\"0.0\" la=\"" << Fixed(p.x)
          << "\" ll=\"0.0\" a=\"0.0\" b=\"0.0\" c=\"0.0\" Text=\"Einzellast\" />\n";
    // The switches of the serviceability checks and of their output stand here as 0. Their
    // wording, order and spacing must stay exactly as the replacements below spell them.
    s << R"(    </lasten>
    <lastUebernahme />
    <loecher />
    <bewehrungsangaben>
      <bewe l=")"
      << Fixed(total) << "\" d1=\"" << Fixed(b.d1) << "\" d2=\"" << Fixed(b.d2)
      << R"(" as1="0.0" as2="0.0" theta="0.0" indexTheta="0" bereiche="1" />
    </bewehrungsangaben>
    <biegebemessung umlagerung="0" umlagerungsArt="0" umlagerungEingeben="0" maxUmlagerungFaktor="0.0" mindestStuetzmoment="1" druckzonenBegrenzung=")"
      << (limit ? 1 : 0) << R"(" />
    <schubbemessung veraenderlicheHoehe="1" auflagernaheEinzellasten=")"
      << (b.nearLoads ? 1 : 0)
      << R"(" feldbewehrungStaffeln="1" iFugenRauhigkeit="0" FugenBreite="0.0" FugenWinkel="90.0" FugenZug="0" />
    <verformungen zustandI="0" zustandII="0" phi="2.5" eps="0.0004" lastkomb="0" />
    <rissenachweis last="0" zwang="0" rissWeite="1.0" stabdurchmesserGeschaetzt="16" stabbuendel="0" fcteff="3.0" kcSteg="0" kcObergurt="0" kcUntergurt="0" StegHydratation="0" ObergurtHydratation="0" UntergurtHydratation="0" />
    <spannungsNachweis druckspannung="0" zugspannung="0" kombinationsArt="2" faktorDruckspannungenSelten="0.6" faktorDruckspannungenQuasiStaendig="0.45" faktorZugspannungen="0.8" />
    <ausg protSyst="1" protLast="1" protKomb="0" protQuer="1" protMate="1" protSchnittgr="1" protStuetzMomente="1" protMomentenNullPunkte="0" protAuflExtr="1" protAuflEinw="1" protAuflDesign="1" protBiege="1" protErfAs="0" protSchub="1" protFlanschSchub="0" protFugenSchub="0" protVerformung="0" protRisseNachweis="0" protSpannungsNachweis="0" protBrandNachweis="0" CalcBewehrung="0" protErmuedung="0" />
    <plot plotSyst="0" plotQuer="0" plotMy="0" plotQz="0" plotwz="0" plotBiege="0" plotSchub="0" plotFlanschSchub="0" plotMx="0" />
    <brand brandKlasse="1" brandSeiten="0" indexPutz="0" dPutz="0.0" putzname="" />
    <ermuedungsnachweis t0="28" dGs="0.0" />
  </input>
</position>
)";
    std::string text = s.str();
    // Each pair is the text with the switches off and the same text with them on. Only the first
    // entry spells out its type, which the compiler needs to deduce that of the list.
    if (b.serviceability)
        for (const auto &[from, to] : {
                 std::pair<std::string, std::string>{R"(zustandI="0" zustandII="0")", R"(zustandI="1" zustandII="1")"},
                 {R"(<rissenachweis last="0" zwang="0")", R"(<rissenachweis last="1" zwang="1")"},
                 {R"(druckspannung="0" zugspannung="0")", R"(druckspannung="1" zugspannung="1")"},
                 {R"(protVerformung="0" protRisseNachweis="0" protSpannungsNachweis="0")",
                  R"(protVerformung="1" protRisseNachweis="1" protSpannungsNachweis="1")"},
             }) {
            // Replaces the first match only, so each search text has to be long enough to occur
            // once. If an edit to the template makes it miss, the switch stays at 0 without any
            // error.
            const size_t at = text.find(from);
            if (at != std::string::npos)
                text.replace(at, from.size(), to);
        }
    return text;
}

} // namespace samebeam
