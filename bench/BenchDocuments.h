#pragma once
// The large beams the benchmarks calculate, as position documents.
//
// Brix: spans of 5.4 and 4.2 m alternating, a permanent load, an imposed load span by span, snow and a second
// imposed load over all spans (39 spans: 42 load cases); designed about one axis. With wind the second imposed load
// acts horizontally and the section is designed for biaxial bending (bars 5 cm from every face).
//
// quarnDINr: spans of 6 m, action 1 permanent, action 2 divided over all spans, ten undivided variable actions in
// two alternative groups of five, two more, three accidental actions (20 spans: 36 load cases), deflections in
// states I and II, every report chapter and plot on.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// Every chapter and diagram of a Brix report, as in the examples.
inline const char kFullReport[] =
    "<ausg protSyst=\"1\" protLast=\"1\" protQuer=\"1\" plotSyst=\"1\" protSchnittgr=\"1\" protAuflExtr=\"1\" "
    "protAuflEinw=\"1\" protAuflDesign=\"1\" protBemess=\"1\" protKomb=\"1\" plotMx=\"0\" plotMy=\"1\" plotMz=\"0\" "
    "plotQz=\"1\" plotQy=\"0\" plotwz=\"1\" plotwy=\"0\" plotBiege=\"1\" plotSchub=\"1\" protMNullPkt=\"1\" "
    "protBrand=\"0\" plotZustandRelevant=\"0\" plotZustandAlleXML=\"0\" plotZustandAlleRTF=\"0\"/>\n";

// The factors and combination categories of a Brix document, as in the examples.
inline const char kBrixFactors[] =
    "<sicherheitsbeiwerte gamma_g_unguenstig=\"1.35\" gamma_g_guenstig=\"1.0\" gamma_q_unguenstig=\"1.5\" "
    "gamma_q_guenstig=\"0.0\" gamma_a=\"1.0\">\n"
    "<kombinationsbeiwerte name=\"Wohnhaus\" psi0=\"0.7\" psi1=\"0.5\" psi2=\"0.3\"/>\n"
    "<kombinationsbeiwerte name=\"Versammlungsraum\" psi0=\"0.8\" psi1=\"0.8\" psi2=\"0.5\"/>\n"
    "<kombinationsbeiwerte name=\"Verkaufsraum\" psi0=\"0.8\" psi1=\"0.8\" psi2=\"0.8\"/>\n"
    "<kombinationsbeiwerte name=\"Windlasten\" psi0=\"0.6\" psi1=\"0.5\" psi2=\"0.0\"/>\n"
    "<kombinationsbeiwerte name=\"Schneelasten\" psi0=\"0.7\" psi1=\"0.2\" psi2=\"0.0\"/>\n"
    "<kombinationsbeiwerte name=\"alle anderen Lasten\" psi0=\"0.8\" psi1=\"0.7\" psi2=\"0.5\"/>\n"
    "</sicherheitsbeiwerte>\n";

inline std::string BrixBeam(bool wind, int spans = 39, bool fullReport = false) {
    std::string system = "<system>\n";
    for (int i = 0; i <= spans; ++i) {
        const double l = i == 0 ? 0.0 : (i % 2 == 1 ? 5.4 : 4.2);
        system += "<field length=\"" + std::to_string(l) +
                  "\"><support cz=\"-1.0\" cy=\"-1.0\" cmx=\"-1.0\" breite=\"24.0\"/></field>\n";
    }
    system += "</system>\n";
    std::string lasten = "<lasten>\n";
    for (int f = 1; f <= spans; ++f) {
        lasten += "<last feld=\"" + std::to_string(f) +
                  "\" richtung=\"1\" art=\"1\" einwirkung=\"1\" qa=\"20.0\" la=\"0.0\" ll=\"-1.0\"/>\n";
        lasten += "<last feld=\"" + std::to_string(f) +
                  "\" richtung=\"1\" art=\"1\" einwirkung=\"2\" qa=\"10.0\" la=\"0.0\" ll=\"-1.0\"/>\n";
    }
    lasten += "<last feld=\"1\" richtung=\"1\" art=\"1\" einwirkung=\"3\" qa=\"3.0\" la=\"0.0\" ll=\"-2.0\"/>\n";
    lasten += std::string("<last feld=\"1\" richtung=\"") + (wind ? "2" : "1") +
              "\" art=\"1\" einwirkung=\"4\" qa=\"4.0\" la=\"0.0\" ll=\"-2.0\"/>\n";
    lasten += "</lasten>\n";
    const char *einw = "<einwirkung einw=\"1\" indexKLED=\"0\" indexKategorie=\"0\" desc=\"G\" alternativgruppe=\"0\" "
                       "indexGruppeHHHH=\"0\" einwNichtAufteilen=\"0\"/>\n"
                       "<einwirkung einw=\"2\" indexKLED=\"1\" indexKategorie=\"0\" desc=\"Q\" alternativgruppe=\"0\" "
                       "indexGruppeHHHH=\"1\" einwNichtAufteilen=\"0\"/>\n"
                       "<einwirkung einw=\"3\" indexKLED=\"1\" indexKategorie=\"4\" desc=\"S\" alternativgruppe=\"0\" "
                       "indexGruppeHHHH=\"1\" einwNichtAufteilen=\"1\"/>\n"
                       "<einwirkung einw=\"4\" indexKLED=\"1\" indexKategorie=\"1\" desc=\"Q2\" alternativgruppe=\"0\" "
                       "indexGruppeHHHH=\"1\" einwNichtAufteilen=\"1\"/>\n";
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<position version=\"2.0\"><input>\n") +
           "<steu norm=\"EC2\" nachweis=\"1\"/>\n" +
           std::string(fullReport ? kFullReport : "<ausg protSyst=\"1\"/>\n") +
           "<trag einzelLast=\"1\" umlagerungY=\"1\" uFaktor=\"15\" mindestM=\"1\" indexDubi=\"2\" nur1achsig=\"" +
           (wind ? "0" : "1") + "\"/>\n" + system + "<gelenke/>\n" + lasten +
           "<quer art=\"1\" b=\"30.0\" d=\"60.0\"/>\n" +
           "<mate><beton><Objekt Name=\"C30/37\"/></beton><stahl_biegebewehrung><Objekt Name=\"B500B\"/>"
           "</stahl_biegebewehrung><stahl_schubbewehrung><Objekt Name=\"B500B\"/></stahl_schubbewehrung></mate>\n"
           "<bewehrungsangaben><bewe l=\"187.2\" d1=\"5.0\" d2=\"5.0\" dl=\"5.0\" dr=\"5.0\"/></bewehrungsangaben>\n"
           "<lastUeberlagerung version=\"1\"><einwirkungen>" +
           einw + "</einwirkungen>" + kBrixFactors + "</lastUeberlagerung>\n</input></position>\n";
}

// The parts of a Brix document under many actions: its start up to the loads (spans of the given lengths on rigid
// supports) and, after the loads, its end: a rectangle 30/60, one permanent and actions - 1 variable actions; with
// groups > 0 the variable actions 2 … 1 + groups·perGroup form that many alternative groups of perGroup actions each.
inline void ManyActionsStart(std::ostringstream &s, const std::vector<double> &spans) {
    s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<position version=\"2.0\"><input>\n"
      << "<steu norm=\"EC2\" nachweis=\"1\"/>\n"
      << kFullReport
      << "<trag einzelLast=\"1\" umlagerungY=\"0\" uFaktor=\"15\" mindestM=\"1\" indexDubi=\"2\" nur1achsig=\"0\"/>\n"
      << "<system>\n<field length=\"0.0\"><support cz=\"-1.0\" cy=\"-1.0\" cmx=\"-1.0\" breite=\"0.0\"/></field>\n";
    for (const double l : spans)
        s << "<field length=\"" << l << "\"><support cz=\"-1.0\" cy=\"-1.0\" cmx=\"-1.0\" breite=\"0.0\"/></field>\n";
    s << "</system>\n<gelenke/>\n<lasten>\n";
}

// The same with alternative groups of the given sizes: the variable actions firstGrouped, firstGrouped + 1, … fill
// them in turn. The variable actions from notSplitFrom on are not split over spans (the others are).
inline void ManyActionsEnd(std::ostringstream &s, double length, int actions, const std::vector<int> &groupSizes,
                           int firstGrouped = 2, int notSplitFrom = 2) {
    std::vector<int> groupOf(static_cast<size_t>(actions) + 1, 0);
    int next = firstGrouped;
    for (size_t g = 0; g < groupSizes.size(); ++g)
        for (int i = 0; i < groupSizes[g] && next <= actions; ++i)
            groupOf[static_cast<size_t>(next++)] = static_cast<int>(g) + 1;
    s << "</lasten>\n<quer art=\"1\" b=\"30.0\" d=\"60.0\"/>\n"
      << "<mate><beton><Objekt Name=\"C30/37\"/></beton><stahl_biegebewehrung><Objekt Name=\"B500B\"/>"
         "</stahl_biegebewehrung><stahl_schubbewehrung><Objekt Name=\"B500B\"/></stahl_schubbewehrung></mate>\n"
      << "<bewehrungsangaben><bewe l=\"" << length
      << "\" d1=\"5.0\" d2=\"5.0\" dl=\"5.0\" dr=\"5.0\"/></bewehrungsangaben>\n"
      << "<lastUeberlagerung version=\"1\"><einwirkungen>";
    for (int e = 1; e <= actions; ++e)
        s << "<einwirkung einw=\"" << e << "\" indexKLED=\"" << (e == 1 ? 0 : 1) << "\" indexKategorie=\""
          << (e == 1 ? 0 : (e - 2) % 5) << "\" desc=\"E" << e << "\" alternativgruppe=\""
          << groupOf[static_cast<size_t>(e)] << "\" indexGruppeHHHH=\"" << (e == 1 ? 0 : 1)
          << "\" einwNichtAufteilen=\"" << (e == 1 || e < notSplitFrom ? 0 : 1) << "\"/>\n";
    s << "</einwirkungen>" << kBrixFactors << "</lastUeberlagerung>\n</input></position>\n";
}

inline void ManyActionsEnd(std::ostringstream &s, double length, int actions, int groups, int perGroup) {
    ManyActionsEnd(s, length, actions, std::vector<int>(static_cast<size_t>(std::max(groups, 0)), perGroup));
}

// One very short span (0.05 m) under many loads in many actions: vertical, horizontal and torsion loads, lines
// and points at distinct places, of the actions round robin. With groups > 0 (3 groups of 4: 896 ultimate
// combinations of about 15 load cases) some variable actions are alternatives.
inline std::string BrixManyLoads(int loads = 298, int actions = 24, int groups = 0, int perGroup = 4) {
    std::ostringstream s;
    ManyActionsStart(s, {0.05});
    for (int i = 0; i < loads; ++i) {
        const int e = i % actions + 1;
        const int richtung = i % 3 + 1;
        const double a = 0.05 * (i + 0.5) / loads;
        if (i % 2 == 0)
            s << "<last feld=\"1\" richtung=\"" << richtung << "\" art=\"1\" einwirkung=\"" << e << "\" qa=\""
              << 5.0 + i % 7 << "\" qe=\"" << 5.0 + i % 7 << "\" la=\"" << a / 2 << "\" ll=\"" << a / 2 << "\"/>\n";
        else
            s << "<last feld=\"1\" richtung=\"" << richtung << "\" art=\"3\" einwirkung=\"" << e << "\" qa=\""
              << 2.0 + i % 5 << "\" qe=\"0.0\" la=\"" << a << "\" ll=\"0.0\"/>\n";
    }
    ManyActionsEnd(s, 0.05, actions, groups, perGroup);
    return s.str();
}

// Spans of 6 m (three unless said), each of the actions loading every span: a line load in z over the span, one
// in y over 3 m and a torsion moment; twelve of the variable actions in three alternative groups of four unless
// said.
inline std::string BrixManyActionsSpans(int actions = 24, int spans = 3, int groups = 3) {
    std::ostringstream s;
    ManyActionsStart(s, std::vector<double>(static_cast<size_t>(spans), 6.0));
    for (int e = 1; e <= actions; ++e)
        for (int f = 1; f <= spans; ++f) {
            s << "<last feld=\"" << f << "\" richtung=\"1\" art=\"1\" einwirkung=\"" << e << "\" qa=\"" << 5 + e % 7
              << "\" qe=\"" << 5 + e % 7 << "\" la=\"0.0\" ll=\"6.0\"/>\n";
            s << "<last feld=\"" << f << "\" richtung=\"2\" art=\"1\" einwirkung=\"" << e << "\" qa=\"" << 2 + e % 3
              << "\" qe=\"" << 2 + e % 3 << "\" la=\"1.0\" ll=\"3.0\"/>\n";
            s << "<last feld=\"" << f << "\" richtung=\"3\" art=\"3\" einwirkung=\"" << e << "\" qa=\"" << 3 + e % 4
              << "\" qe=\"0.0\" la=\"" << 0.2 * e << "\" ll=\"0.0\"/>\n";
        }
    ManyActionsEnd(s, 6.0 * spans, actions, groups, 4);
    return s.str();
}

// Spans of 6 m (three unless said), each of the actions loading every span with a point load in z, one in y and a
// line load in z, every third action the other way round; twelve of the variable actions in three alternative groups
// of four.
inline std::string BrixManyPointActions(int actions = 24, int spans = 3) {
    std::ostringstream s;
    ManyActionsStart(s, std::vector<double>(static_cast<size_t>(spans), 6.0));
    for (int e = 1; e <= actions; ++e)
        for (int f = 1; f <= spans; ++f) {
            const int sinn = e % 3 == 0 ? -1 : 1;
            s << "<last feld=\"" << f << "\" richtung=\"1\" art=\"3\" einwirkung=\"" << e << "\" qa=\""
              << sinn * (20 + e % 7) << "\" qe=\"0.0\" la=\"" << 0.5 + 0.2 * e << "\" ll=\"0.0\"/>\n";
            s << "<last feld=\"" << f << "\" richtung=\"2\" art=\"3\" einwirkung=\"" << e << "\" qa=\""
              << -sinn * (5 + e % 3) << "\" qe=\"0.0\" la=\"" << 5.5 - 0.2 * e << "\" ll=\"0.0\"/>\n";
            s << "<last feld=\"" << f << "\" richtung=\"1\" art=\"1\" einwirkung=\"" << e << "\" qa=\""
              << sinn * (2 + e % 4) << "\" qe=\"" << sinn * (2 + e % 4) << "\" la=\"0.0\" ll=\"6.0\"/>\n";
        }
    ManyActionsEnd(s, 6.0 * spans, actions, 3, 4);
    return s.str();
}

// The torsion family: spans of 6 m (three unless said); action 1 permanent, 20 kN/m on every span; each further
// action loads every span with a point load in z of 10 kN (the sign alternating from action to action), a point
// load in y of 3 kN and a torsion line load of 1 kNm/m; with groups > 0 the first 4·groups variable actions form
// that many alternative groups of four.
inline std::string BrixTorsionActions(int actions = 24, int groups = 1, int spans = 3) {
    std::ostringstream s;
    ManyActionsStart(s, std::vector<double>(static_cast<size_t>(spans), 6.0));
    for (int f = 1; f <= spans; ++f)
        s << "<last feld=\"" << f << "\" richtung=\"1\" art=\"1\" einwirkung=\"1\" qa=\"20.0\" qe=\"20.0\" "
          << "la=\"0.0\" ll=\"6.0\"/>\n";
    for (int e = 2; e <= actions; ++e)
        for (int f = 1; f <= spans; ++f) {
            s << "<last feld=\"" << f << "\" richtung=\"1\" art=\"3\" einwirkung=\"" << e << "\" qa=\""
              << (e % 2 == 0 ? "10.0" : "-10.0") << "\" qe=\"0.0\" la=\"" << 0.5 + 0.2 * e << "\" ll=\"0.0\"/>\n";
            s << "<last feld=\"" << f << "\" richtung=\"2\" art=\"3\" einwirkung=\"" << e
              << "\" qa=\"3.0\" qe=\"0.0\" la=\"" << 5.5 - 0.2 * e << "\" ll=\"0.0\"/>\n";
            s << "<last feld=\"" << f << "\" richtung=\"3\" art=\"1\" einwirkung=\"" << e
              << "\" qa=\"1.0\" qe=\"1.0\" la=\"0.0\" ll=\"6.0\"/>\n";
        }
    ManyActionsEnd(s, 6.0 * spans, actions, groups, 4);
    return s.str();
}

// Numbers of a fixed seed, the same on every platform and library (splitmix64): the documents with loads at random
// places stay the same from run to run.
class RandomNumbers {
public:
    explicit RandomNumbers(unsigned seed) : m_state(0x9E3779B97F4A7C15ull * (seed + 1ull)) {}
    uint64_t Next() {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [a, b).
    double Uniform(double a, double b) { return a + (b - a) * static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    // Uniform in a … b.
    int Int(int a, int b) { return a + static_cast<int>(Next() % static_cast<uint64_t>(b - a + 1)); }
    // A value rounded to hundredths, as a user writes it.
    double Value(double a, double b) { return std::round(Uniform(a, b) * 100.0) / 100.0; }
    // A place rounded to millimetres.
    double Place(double a, double b) { return std::round(Uniform(a, b) * 1000.0) / 1000.0; }
    double Sign() { return Next() & 1 ? 1.0 : -1.0; }

private:
    uint64_t m_state;
};

// The torsion family with other places and groupings: spans of 6 m, action 1 permanent (20 kN/m), each further
// action on every span a point load in z of ±z kN (the sign alternating), one in y of 3 kN and a torsion line load
// of 1 kNm/m, or with pointMoments a torsion point moment of ±2 kNm; the variable actions from firstGrouped on in
// alternative groups of the given sizes, those before notSplitFrom split over spans. seed 0 puts the loads at the
// family's places; any other seed scatters them over the span.
inline std::string BrixTorsionPlaces(int actions, const std::vector<int> &groupSizes, int spans, unsigned seed,
                                     bool pointMoments = false, double z = 10.0, int firstGrouped = 2,
                                     int notSplitFrom = 2) {
    RandomNumbers r(seed);
    std::ostringstream s;
    ManyActionsStart(s, std::vector<double>(static_cast<size_t>(spans), 6.0));
    for (int f = 1; f <= spans; ++f)
        s << "<last feld=\"" << f << "\" richtung=\"1\" art=\"1\" einwirkung=\"1\" qa=\"20.0\" qe=\"20.0\" "
          << "la=\"0.0\" ll=\"6.0\"/>\n";
    const auto place = [&](double family) { return seed == 0 ? family : r.Place(0.1, 5.9); };
    for (int e = 2; e <= actions; ++e)
        for (int f = 1; f <= spans; ++f) {
            s << "<last feld=\"" << f << "\" richtung=\"1\" art=\"3\" einwirkung=\"" << e << "\" qa=\""
              << (e % 2 == 0 ? z : -z) << "\" qe=\"0.0\" la=\"" << place(0.5 + 0.2 * e) << "\" ll=\"0.0\"/>\n";
            s << "<last feld=\"" << f << "\" richtung=\"2\" art=\"3\" einwirkung=\"" << e
              << "\" qa=\"3.0\" qe=\"0.0\" la=\"" << place(5.5 - 0.2 * e) << "\" ll=\"0.0\"/>\n";
            if (pointMoments)
                s << "<last feld=\"" << f << "\" richtung=\"3\" art=\"3\" einwirkung=\"" << e << "\" qa=\""
                  << (e % 2 == 0 ? 2.0 : -2.0) << "\" qe=\"0.0\" la=\"" << place(3.0 + 0.1 * e) << "\" ll=\"0.0\"/>\n";
            else
                s << "<last feld=\"" << f << "\" richtung=\"3\" art=\"1\" einwirkung=\"" << e
                  << "\" qa=\"1.0\" qe=\"1.0\" la=\"0.0\" ll=\"6.0\"/>\n";
        }
    ManyActionsEnd(s, 6.0 * spans, actions, groupSizes, firstGrouped, notSplitFrom);
    return s.str();
}

// Three 6 m spans, every one of 24 actions (action 1 permanent) loading every span with a point load in z of
// ±12 kN, one in y of 3 kN and a torsion point moment of ±2 kNm, at scattered places; no groups.
inline std::string BrixScatteredPoints(unsigned seed = 1, int actions = 24) {
    RandomNumbers r(seed);
    std::ostringstream s;
    ManyActionsStart(s, {6.0, 6.0, 6.0});
    for (int e = 1; e <= actions; ++e)
        for (int f = 1; f <= 3; ++f) {
            s << "<last feld=\"" << f << "\" richtung=\"1\" art=\"3\" einwirkung=\"" << e << "\" qa=\""
              << (e % 2 == 0 ? 12.0 : -12.0) << "\" qe=\"0.0\" la=\"" << r.Place(0.2, 5.8) << "\" ll=\"0.0\"/>\n";
            s << "<last feld=\"" << f << "\" richtung=\"2\" art=\"3\" einwirkung=\"" << e
              << "\" qa=\"3.0\" qe=\"0.0\" la=\"" << r.Place(0.2, 5.8) << "\" ll=\"0.0\"/>\n";
            s << "<last feld=\"" << f << "\" richtung=\"3\" art=\"3\" einwirkung=\"" << e << "\" qa=\""
              << (e % 3 == 0 ? -2.0 : 2.0) << "\" qe=\"0.0\" la=\"" << r.Place(0.2, 5.8) << "\" ll=\"0.0\"/>\n";
        }
    ManyActionsEnd(s, 18.0, actions, std::vector<int>{});
    return s.str();
}

// One random load on span f of length l, of action e, in direction richtung (1 z, 2 y, 3 torsion): a line load over
// the span or a part of it, a trapezoid, a point load, in z and y a point load with a point moment beside it; of
// either sign. Returns the loads the reader stores (a point load with a moment: two).
inline int RandomLoad(std::ostringstream &s, RandomNumbers &r, int f, double l, int e, int richtung, bool moment) {
    const double scale = richtung == 3 ? 2.0 : richtung == 2 ? 5.0 : 15.0;
    const double q = r.Sign() * r.Value(0.1 * scale, scale);
    const int form = r.Int(0, moment && richtung != 3 ? 4 : 3);
    const double la = r.Place(0.0, 0.9 * l);
    const double ll = std::max(0.001, std::floor((l - la) * r.Uniform(0.1, 1.0) * 1000.0) / 1000.0);
    s << "<last feld=\"" << f << "\" richtung=\"" << richtung << "\" einwirkung=\"" << e << "\" ";
    switch (form) {
    case 0: // over the whole span
        s << "art=\"1\" qa=\"" << q / 2 << "\" la=\"0.0\" ll=\"-1.0\"/>\n";
        return 1;
    case 1: // over a part
        s << "art=\"1\" qa=\"" << q / 2 << "\" la=\"" << la << "\" ll=\"" << ll << "\"/>\n";
        return 1;
    case 2: // a trapezoid
        s << "art=\"2\" qa=\"" << q / 2 << "\" qe=\"" << r.Sign() * r.Value(0.0, 0.5 * scale) << "\" la=\"" << la
          << "\" ll=\"" << ll << "\"/>\n";
        return 1;
    case 3: // a point load
        s << "art=\"3\" qa=\"" << q << "\" qe=\"0.0\" la=\"" << r.Place(0.0, l) << "\" ll=\"0.0\"/>\n";
        return 1;
    default: // a point load with a point moment
        s << "art=\"3\" qa=\"" << q << "\" qe=\"" << r.Sign() * r.Value(0.5, 0.2 * scale) << "\" la=\""
          << r.Place(0.0, l) << "\" ll=\"0.0\"/>\n";
        return 2;
    }
}

// One 0.05 m span under loads of every kind mixed at random (kind, direction, action of 24, place, length, values
// and signs), as a fuzzer mixes them; no groups. "loads" counts the loads stored. The variable actions before
// notSplitFrom are split over spans.
inline std::string BrixShortSpanMixed(int loads = 276, unsigned seed = 1, int actions = 24, int notSplitFrom = 2) {
    RandomNumbers r(seed);
    std::ostringstream s;
    ManyActionsStart(s, {0.05});
    for (int stored = 0; stored < loads;)
        stored += RandomLoad(s, r, 1, 0.05, r.Int(1, actions), r.Int(1, 3), stored + 2 <= loads);
    ManyActionsEnd(s, 0.05, actions, std::vector<int>{}, 2, notSplitFrom);
    return s.str();
}

// A member of the family of documents with loads at random places: spans of the given lengths (short ones beside
// long ones), action 1 permanent (20 kN/m on every span and random loads), each further action loading spans in
// z, y and torsion with loads of random kinds, places, values and signs; the variable actions 2, 3, … in
// alternative groups of the given sizes. As many loads as the input holds: every action on every span when they
// fit, else on spans drawn at random. The variable actions before notSplitFrom are split over spans.
struct RandomShape {
    unsigned seed;
    int actions;
    std::vector<int> groups;
    std::vector<double> spans;
};

inline std::string BrixRandomLoads(const RandomShape &shape, int notSplitFrom = 2) {
    RandomNumbers r(shape.seed);
    std::ostringstream s;
    ManyActionsStart(s, shape.spans);
    const int nSpans = static_cast<int>(shape.spans.size());
    double length = 0.0;
    for (const double l : shape.spans)
        length += l;
    int stored = 0;
    for (int f = 1; f <= nSpans; ++f, ++stored)
        s << "<last feld=\"" << f << "\" richtung=\"1\" art=\"1\" einwirkung=\"1\" qa=\"20.0\" la=\"0.0\" "
          << "ll=\"-1.0\"/>\n";
    // Three loads (in z, y and torsion) per action and span loaded; a few in reserve for the moments beside points.
    constexpr int kLoads = 299;
    const int perAction = std::max(1, std::min(nSpans, (kLoads - stored - 40) / (3 * shape.actions)));
    for (int e = 1; e <= shape.actions; ++e) {
        std::vector<int> spans(static_cast<size_t>(nSpans));
        for (int f = 0; f < nSpans; ++f)
            spans[static_cast<size_t>(f)] = f + 1;
        for (int i = nSpans - 1; i > 0; --i)
            std::swap(spans[static_cast<size_t>(i)], spans[static_cast<size_t>(r.Int(0, i))]);
        for (int i = 0; i < perAction; ++i) {
            const int f = spans[static_cast<size_t>(i)];
            for (int richtung = 1; richtung <= 3; ++richtung)
                if (stored < kLoads)
                    stored +=
                        RandomLoad(s, r, f, shape.spans[static_cast<size_t>(f - 1)], e, richtung, stored + 2 <= kLoads);
        }
    }
    ManyActionsEnd(s, length, shape.actions, shape.groups, 2, notSplitFrom);
    return s.str();
}

// The family's members (benchmark BrixRandomLoads/i): 8 to 24 actions, no group to six, groups of 2 to 23 actions,
// one to six spans, short spans beside long ones, each member's loads from its own seed.
inline const std::vector<RandomShape> &RandomFamily() {
    static const std::vector<RandomShape> family = {
        {1, 8, {}, {6.0}},
        {2, 12, {4}, {0.5, 7.0}},
        {3, 16, {2, 2, 2, 2, 2, 2}, {6.0, 1.5, 6.0}},
        {4, 24, {}, {6.0, 6.0, 6.0}},
        {5, 24, {23}, {6.0, 0.8, 6.0}},
        {6, 24, {12, 11}, {4.0, 6.0}},
        {7, 20, {3, 3, 3}, {0.3, 5.0, 5.0, 0.3}},
        {8, 24, {4, 4, 4}, {6.0, 2.0, 6.0, 2.0, 6.0}},
        {9, 18, {5, 5, 5}, {1.0, 8.0, 1.0, 8.0, 1.0, 8.0}},
        {10, 24, {2, 2, 2, 3, 3}, {7.5, 0.6, 4.5}},
        {11, 8, {2, 2, 2}, {0.05}},
        {12, 24, {}, {0.05}},
        {13, 16, {6, 6}, {3.0, 9.0}},
        {14, 24, {2, 2, 2, 2, 2, 2}, {6.0, 6.0, 6.0}},
        {15, 10, {9}, {12.0, 0.5}},
        {16, 24, {8, 8}, {5.0, 5.0, 0.2, 5.0}},
    };
    return family;
}

// Documents whose loads stand where a user put them, not where the benchmarks above do: three spans under point
// loads at scattered places; the torsion family with its loads scattered in one group of 23 actions and in groups of
// 12 and 11, with its own places in six groups of 2, with torsion point moments in three groups of 4, on four spans
// in three groups of 4; the short span with 276 and 298 loads mixed at random. By name, in this order.
inline std::vector<std::pair<std::string, std::string>> PlacesDocuments() {
    return {{"scattered_points", BrixScatteredPoints()},
            {"torsion_scattered_1x23", BrixTorsionPlaces(24, {23}, 3, 1)},
            {"torsion_scattered_12_11", BrixTorsionPlaces(24, {12, 11}, 3, 1)},
            {"torsion_6x2", BrixTorsionPlaces(24, {2, 2, 2, 2, 2, 2}, 3, 0)},
            {"torsion_points_3x4", BrixTorsionPlaces(24, {4, 4, 4}, 3, 0, true)},
            {"torsion_4_spans_3x4", BrixTorsionPlaces(24, {4, 4, 4}, 4, 0)},
            {"short_span_mixed_276", BrixShortSpanMixed(276)},
            {"short_span_mixed_298", BrixShortSpanMixed(298)}};
}

// Documents of the shapes a new user builds that neither family above holds (benchmark BrixWide/i), each from a
// fixed seed, every variable action split over spans (a load case per span it loads, each taken or not on its own):
// three 6 m spans whose 23 variable actions each load every span at scattered places (a point load in z of ±10 kN,
// one in y of 3 kN, a torsion line load of 1 kNm/m), the last four in one alternative group (20 independent actions
// with the permanent one), the last eight in two groups of four, or with torsion point moments and no group; the
// short span under the most loads the input holds, mixed, three of its actions not split; generated beams of four to
// six spans, 18 to 23 actions with loads of every kind scattered over several spans, in 2 to 4 groups (the largest
// of 5 or 6), as many actions split as the input's load cases allow. Then the three-span documents with no action
// split. By name, in this order.
inline std::vector<std::pair<std::string, std::string>> WideDocuments() {
    return {{"torsion_20_1x4", BrixTorsionPlaces(24, {4}, 3, 21, false, 10.0, 21, 25)},
            {"torsion_16_2x4", BrixTorsionPlaces(24, {4, 4}, 3, 22, false, 10.0, 17, 25)},
            {"torsion_points_24", BrixTorsionPlaces(24, {}, 3, 23, true, 10.0, 2, 25)},
            {"short_span_299", BrixShortSpanMixed(299, 24, 24, 22)},
            {"spans_5_20", BrixRandomLoads({25, 20, {6, 3, 2}, {5.0, 6.0, 4.0, 6.0, 5.0}}, 21)},
            {"spans_6_23", BrixRandomLoads({26, 23, {5, 3, 2, 2}, {4.0, 6.0, 6.0, 3.0, 6.0, 4.0}}, 24)},
            {"spans_4_18", BrixRandomLoads({27, 18, {5, 2}, {6.0, 6.0, 6.0, 6.0}}, 19)},
            {"spans_4_21", BrixRandomLoads({28, 21, {6, 5, 2}, {1.0, 7.0, 7.0, 1.0}}, 21)},
            {"torsion_20_1x4_whole", BrixTorsionPlaces(24, {4}, 3, 21, false, 10.0, 21)},
            {"torsion_16_2x4_whole", BrixTorsionPlaces(24, {4, 4}, 3, 22, false, 10.0, 17)},
            {"torsion_points_24_whole", BrixTorsionPlaces(24, {}, 3, 23, true)}};
}

// One 0.05 m span under loads of every kind, of the actions round robin, no groups: line loads, point loads and
// point loads with a point moment in z and in y, line loads and point moments in torsion, each action in every
// direction. "loads" counts the loads stored (a point load with a moment stores two).
inline std::string BrixShortSpan(int loads = 276, int actions = 24) {
    std::ostringstream s;
    ManyActionsStart(s, {0.05});
    int stored = 0;
    for (int i = 0; stored < loads; ++i) {
        const int e = i % actions + 1;
        const int richtung = (i + i / actions) % 3 + 1;
        const int form = (i / 3 + i / actions) % 3;
        const double a = 0.05 * (i + 0.5) / loads;
        if (form == 0) {
            s << "<last feld=\"1\" richtung=\"" << richtung << "\" art=\"2\" einwirkung=\"" << e << "\" qa=\""
              << 4.0 + i % 7 << "\" qe=\"" << 2.0 + i % 5 << "\" la=\"" << a / 2 << "\" ll=\"" << a / 2 << "\"/>\n";
            ++stored;
        } else {
            const bool moment = form == 2 && richtung != 3 && stored + 2 <= loads;
            s << "<last feld=\"1\" richtung=\"" << richtung << "\" art=\"3\" einwirkung=\"" << e << "\" qa=\""
              << (i % 2 == 0 ? 1.0 : -1.0) * (2.0 + i % 5) << "\" qe=\"" << (moment ? 0.5 + i % 3 : 0.0) << "\" la=\""
              << a << "\" ll=\"0.0\"/>\n";
            stored += moment ? 2 : 1;
        }
    }
    ManyActionsEnd(s, 0.05, actions, 0, 4);
    return s.str();
}

// Spans of 5 m drawn with every state and every combination, as the rotated two-span example: a section rotated by
// 10°, a permanent and an imposed load in z (the imposed load span by span) and wind in y on every span,
// redistribution about both axes.
inline std::string BrixAllStates(int spans = 10) {
    std::ostringstream s;
    s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<position version=\"2.0\"><input>\n"
      << "<steu norm=\"EC2\" nachweis=\"1\"/>\n"
      << "<ausg protSyst=\"1\" protLast=\"1\" protQuer=\"1\" plotSyst=\"1\" protSchnittgr=\"1\" protAuflExtr=\"1\" "
         "protAuflEinw=\"1\" protAuflDesign=\"1\" protBemess=\"1\" protKomb=\"1\" plotMx=\"1\" plotMy=\"1\" "
         "plotMz=\"1\" plotQz=\"1\" plotQy=\"1\" plotwz=\"1\" plotwy=\"1\" plotBiege=\"1\" plotSchub=\"1\" "
         "protMNullPkt=\"1\" protBrand=\"0\" plotZustandRelevant=\"1\" plotZustandAlleXML=\"1\" "
         "plotZustandAlleRTF=\"1\"/>\n"
      << "<trag einzelLast=\"0\" umlagerungY=\"1\" umlagerungZ=\"1\" uFaktor=\"15\" uEingeschraenkt=\"1\" "
         "mindestM=\"1\" nur1achsig=\"0\" indexDubi=\"2\"/>\n<system>\n";
    for (int i = 0; i <= spans; ++i)
        s << "<field length=\"" << (i == 0 ? "0.0" : "5.0")
          << "\"><support cz=\"-1.0\" cy=\"-1.0\" cmx=\"-1.0\" breite=\"24.0\"/></field>\n";
    s << "</system>\n<gelenke/>\n<lasten>\n";
    for (int f = 1; f <= spans; ++f)
        for (const char *last : {"richtung=\"1\" art=\"1\" einwirkung=\"1\" qa=\"20.0\" qe=\"20.0\"",
                                 "richtung=\"1\" art=\"1\" einwirkung=\"2\" qa=\"10.0\" qe=\"10.0\"",
                                 "richtung=\"2\" art=\"1\" einwirkung=\"3\" qa=\"3.0\" qe=\"3.0\""})
            s << "<last feld=\"" << f << "\" " << last << " la=\"0.0\" ll=\"5.0\"/>\n";
    s << "</lasten>\n<quer art=\"1\" e=\"0.0\" alpha=\"10.0\" b=\"30.0\" d=\"60.0\"/>\n"
      << "<mate><beton><Objekt Name=\"C30/37\"/></beton><stahl_biegebewehrung><Objekt Name=\"B500B\"/>"
         "</stahl_biegebewehrung><stahl_schubbewehrung><Objekt Name=\"B500B\"/></stahl_schubbewehrung></mate>\n"
      << "<bewehrungsangaben><bewe l=\"" << 5.0 * spans
      << "\" d1=\"5.0\" d2=\"5.0\" dl=\"5.0\" dr=\"5.0\"/></bewehrungsangaben>\n"
      << "<lastUeberlagerung version=\"1\"><einwirkungen>"
      << "<einwirkung einw=\"1\" indexKLED=\"0\" indexKategorie=\"0\" desc=\"G\" alternativgruppe=\"0\" "
         "indexGruppeHHHH=\"0\" einwNichtAufteilen=\"0\"/>\n"
      << "<einwirkung einw=\"2\" indexKLED=\"1\" indexKategorie=\"0\" desc=\"Q\" alternativgruppe=\"0\" "
         "indexGruppeHHHH=\"1\" einwNichtAufteilen=\"0\"/>\n"
      << "<einwirkung einw=\"3\" indexKLED=\"3\" indexKategorie=\"3\" desc=\"W\" alternativgruppe=\"0\" "
         "indexGruppeHHHH=\"1\" einwNichtAufteilen=\"1\"/>\n"
      << "</einwirkungen>" << kBrixFactors << "</lastUeberlagerung>\n</input></position>\n";
    return s.str();
}

// The same steel for bending and for shear reinforcement.
#define STEEL                                                                                                          \
    "        <Objekt Name=\"BSt 500S\">\n"                                                                             \
    "          <Eigenschaft Kurzname=\"duk\" Wert01=\"1\" />\n"                                                        \
    "          <Eigenschaft Kurzname=\"fyk\" Wert01=\"500.0\" />\n"                                                    \
    "          <Eigenschaft Kurzname=\"ftk\" Wert01=\"550.0\" />\n"                                                    \
    "          <Eigenschaft Kurzname=\"E\" Wert01=\"200000.0\" />\n"                                                   \
    "          <Eigenschaft Kurzname=\"epsilon_yd\" Wert01=\"2.17\" />\n"                                              \
    "          <Eigenschaft Kurzname=\"epsilon_szul\" Wert01=\"25.0\" />\n"                                            \
    "          <Eigenschaft Kurzname=\"gamma_sg\" Wert01=\"1.15\" />\n"                                                \
    "          <Eigenschaft Kurzname=\"gamma_sa\" Wert01=\"1.0\" />\n"                                                 \
    "        </Objekt>\n"

inline const char kMaterials[] = "    <mate>\n"
                                 "      <beton unterkategorie=\"Normalbeton\">\n"
                                 "        <Objekt Name=\"C30/37\">\n"
                                 "          <Eigenschaft Kurzname=\"fck\" Wert01=\"30.0\" />\n"
                                 "          <Eigenschaft Kurzname=\"fctm\" Wert01=\"2.9\" />\n"
                                 "          <Eigenschaft Kurzname=\"tau_cm\" Wert01=\"0.34\" />\n"
                                 "          <Eigenschaft Kurzname=\"epsilon_c1u\" Wert01=\"3.5\" />\n"
                                 "          <Eigenschaft Kurzname=\"Ecm\" Wert01=\"28300.0\" />\n"
                                 "          <Eigenschaft Kurzname=\"gamma_cg\" Wert01=\"1.5\" />\n"
                                 "          <Eigenschaft Kurzname=\"gamma_ca\" Wert01=\"1.3\" />\n"
                                 "          <Eigenschaft Kurzname=\"gamma_cgu\" Wert01=\"1.8\" />\n"
                                 "          <Eigenschaft Kurzname=\"gamma_cau\" Wert01=\"1.55\" />\n"
                                 "          <Eigenschaft Kurzname=\"alpha_t\" Wert01=\"1.0e-05\" />\n"
                                 "          <Eigenschaft Kurzname=\"gamma\" Wert01=\"25.0\" />\n"
                                 "          <Eigenschaft Kurzname=\"rho\" Wert01=\"2500.0\" />\n"
                                 "          <Eigenschaft Kurzname=\"gamma_cgf\" Wert01=\"1.35\" />\n"
                                 "          <Eigenschaft Kurzname=\"gamma_caf\" Wert01=\"1.3\" />\n"
                                 "        </Objekt>\n"
                                 "      </beton>\n"
                                 "      <stahl_biegebewehrung>\n" STEEL "      </stahl_biegebewehrung>\n"
                                 "      <stahl_schubbewehrung>\n" STEEL "      </stahl_schubbewehrung>\n"
                                 "    </mate>\n";

inline const char kFactors[] =
    "      <sicherheitsbeiwerte gamma_g_unguenstig=\"1.35\" gamma_g_guenstig=\"1.0\" gamma_q_unguenstig=\"1.5\" "
    "gamma_q_guenstig=\"0.0\" gamma_a=\"1.0\" gamma_g_sup=\"1.1\" gamma_g_inf=\"0.9\">\n"
    "        <kombinationsbeiwerte name=\"Wohnraeume\" psi0=\"0.7\" psi1=\"0.5\" psi2=\"0.3\" />\n"
    "        <kombinationsbeiwerte name=\"Versammlungsraeume\" psi0=\"0.7\" psi1=\"0.7\" psi2=\"0.6\" />\n"
    "        <kombinationsbeiwerte name=\"Verkaufsraeume\" psi0=\"0.7\" psi1=\"0.7\" psi2=\"0.6\" />\n"
    "        <kombinationsbeiwerte name=\"Windlasten\" psi0=\"0.6\" psi1=\"0.5\" psi2=\"0.0\" />\n"
    "        <kombinationsbeiwerte name=\"Schneelasten\" psi0=\"0.5\" psi1=\"0.2\" psi2=\"0.0\" />\n"
    "        <kombinationsbeiwerte name=\"Sonstige Einwirkungen\" psi0=\"0.8\" psi1=\"0.7\" psi2=\"0.5\" />\n"
    "      </sicherheitsbeiwerte>\n";

inline const char kRest[] =
    "    <lastUebernahme />\n"
    "    <loecher />\n"
    "    <bewehrungsangaben>\n"
    "      <bewe l=\"9.6\" d1=\"5.0\" d2=\"5.0\" as1=\"0.0\" as2=\"0.0\" theta=\"0.0\" indexTheta=\"0\" bereiche=\"1\" "
    "/>\n"
    "    </bewehrungsangaben>\n"
    "    <biegebemessung umlagerung=\"1\" umlagerungsArt=\"1\" umlagerungEingeben=\"0\" maxUmlagerungFaktor=\"0.0\" "
    "mindestStuetzmoment=\"1\" druckzonenBegrenzung=\"1\" />\n"
    "    <schubbemessung veraenderlicheHoehe=\"1\" auflagernaheEinzellasten=\"1\" feldbewehrungStaffeln=\"1\" "
    "iFugenRauhigkeit=\"0\" FugenBreite=\"0.0\" FugenWinkel=\"90.0\" FugenZug=\"0\" />\n"
    "    <verformungen zustandI=\"1\" zustandII=\"1\" phi=\"2.5\" eps=\"0.0004\" lastkomb=\"0\" />\n"
    "    <rissenachweis last=\"1\" zwang=\"0\" rissWeite=\"1.0\" stabdurchmesserGeschaetzt=\"16\" stabbuendel=\"0\" "
    "fcteff=\"3.0\" kcSteg=\"0\" kcObergurt=\"0\" kcUntergurt=\"0\" StegHydratation=\"0\" ObergurtHydratation=\"0\" "
    "UntergurtHydratation=\"0\" />\n"
    "    <spannungsNachweis druckspannung=\"1\" zugspannung=\"1\" kombinationsArt=\"2\" "
    "faktorDruckspannungenSelten=\"0.6\" faktorDruckspannungenQuasiStaendig=\"0.45\" faktorZugspannungen=\"0.8\" />\n"
    "    <ausg protSyst=\"1\" protLast=\"1\" protKomb=\"1\" protQuer=\"1\" protMate=\"1\" protSchnittgr=\"1\" "
    "protStuetzMomente=\"1\" protMomentenNullPunkte=\"1\" protAuflExtr=\"1\" protAuflEinw=\"1\" protAuflDesign=\"1\" "
    "protBiege=\"1\" protErfAs=\"1\" protSchub=\"1\" protFlanschSchub=\"0\" protFugenSchub=\"0\" protVerformung=\"1\" "
    "protRisseNachweis=\"1\" protSpannungsNachweis=\"1\" protBrandNachweis=\"0\" CalcBewehrung=\"0\" "
    "protErmuedung=\"0\" />\n"
    "    <plot plotSyst=\"1\" plotQuer=\"1\" plotMy=\"1\" plotQz=\"1\" plotwz=\"1\" plotBiege=\"1\" plotSchub=\"1\" "
    "plotFlanschSchub=\"0\" plotMx=\"0\" />\n"
    "    <brand brandKlasse=\"1\" brandSeiten=\"0\" indexPutz=\"0\" dPutz=\"0.0\" putzname=\"\" />\n"
    "    <ermuedungsnachweis t0=\"28\" dGs=\"0.0\" />\n"
    "    <expositionsKlassen X0=\"0\" XC=\"1\" XD=\"0\" XS=\"0\" XF=\"0\" XA=\"0\" XM=\"0\" W=\"1\" X0_String=\"\" "
    "XC_String=\"XC1\" XD_String=\"\" XS_String=\"\" XF_String=\"\" XA_String=\"\" XM_String=\"\" W_String=\"WO\" "
    "klasse1=\"0\" klasse2=\"0\" klasse3=\"0\" klasse4=\"0\" klasse5=\"0\" klasse1_String=\"\" klasse2_String=\"\" "
    "klasse3_String=\"\" klasse4_String=\"\" klasse5_String=\"\" />\n";

// A quarnDINr document up to its actions: spans of 6 m on rigid supports, a rectangle 30 cm wide.
inline void QuarnBeamStart(std::ostringstream &s, int spans, const char *depth) {
    s << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<position version=\"2016.011\" progname=\"OLVA\" "
         "modulename=\"Z7\">\n<input freeText=\"Bench\" nPage=\"1\">\n<steu fertigteil=\"0\" />\n"
      << kMaterials << "<system>\n";
    const char *support = "<support art=\"1\" breite=\"24.0\" cz=\"-1.0\" cmy=\"0.0\" cz_type=\"0\" cmy_type=\"0\"/>";
    s << "<field length=\"0.0\">" << support << "</field>\n";
    for (int i = 1; i <= spans; ++i)
        s << "<field length=\"6.0\">" << support << "</field>\n";
    s << "</system>\n<querschnitte><quer type=\"0\" x=\"0.0\" l=\"-2000.0\" value0=\"30.0\" value1=\"" << depth
      << "\"/></querschnitte>\n<lastUeberlagerung version=\"1\">\n<einwirkungen>\n";
}

inline std::string QuarnBeam(int spans = 20) {
    std::ostringstream s;
    QuarnBeamStart(s, spans, "60.0");
    auto action = [&s](int e, int group, int undivided, int alternative) {
        s << "<einwirkung einw=\"" << e << "\" indexKategorie=\"0\" indexGruppeHHHH=\"" << group
          << "\" einwNichtAufteilen=\"" << undivided << "\" desc=\"E" << e << "\" alternativgruppe=\"" << alternative
          << "\" />\n";
    };
    action(1, 0, 0, 0);
    action(2, 1, 0, 0);
    for (int e = 3; e <= 12; ++e)
        action(e, 1, 1, e <= 7 ? 1 : 2);
    action(13, 1, 1, 0);
    action(14, 1, 1, 0);
    for (int e = 15; e <= 17; ++e)
        action(e, 3, 1, 0);
    s << "</einwirkungen>\n" << kFactors << "</lastUeberlagerung>\n<lasten>\n";
    auto load = [&s](int art, int span, int e, double q, double la, double ll) {
        s << "<last art=\"" << art << "\" feld=\"" << span << "\" einwirkung=\"" << e << "\" q1=\"" << q << "\" q2=\""
          << q << "\" la=\"" << la << "\" ll=\"" << ll << "\" a=\"0.0\" b=\"0.0\" c=\"0.0\" Text=\"L\" />\n";
    };
    for (int i = 1; i <= spans; ++i) {
        load(0, i, 1, 20.0, 0.0, 6.0);
        load(0, i, 2, 10.0, 0.0, 6.0);
    }
    for (int e = 3; e <= 14; ++e)
        load(0, (e - 3) % spans + 1, e, 5.0, 0.0, 6.0);
    for (int e = 15; e <= 17; ++e)
        load(10, std::min(e - 10, spans), e, 50.0, 3.0, 0.0);
    s << "</lasten>\n" << kRest << "</input>\n</position>\n";
    return s.str();
}

// Spans of 6 m (three unless said) under torsion: action 1 permanent and divided over the spans, actions 2 … actions
// variable, each with a line load and a line torsion on every span. With fatigue (checked for action 2) the variable
// actions are divided over the spans too; without it they act undivided, so that the shear design walks every sign
// variant of its combinations.
inline std::string QuarnTorsion(int actions, bool fatigue, int spans = 3) {
    std::ostringstream s;
    QuarnBeamStart(s, spans, "70.0");
    for (int e = 1; e <= actions; ++e)
        s << "<einwirkung einw=\"" << e << "\" indexKategorie=\"" << (e == 1 ? 0 : (e - 2) % 3)
          << "\" indexGruppeHHHH=\"" << (e == 1 ? 0 : 1) << "\" einwNichtAufteilen=\"" << (fatigue || e == 1 ? 0 : 1)
          << "\" desc=\"E" << e << "\" alternativgruppe=\"0\" />\n";
    s << "</einwirkungen>\n" << kFactors << "</lastUeberlagerung>\n<lasten>\n";
    for (int e = 1; e <= actions; ++e)
        for (int i = 1; i <= spans; ++i) {
            const double q = e == 1 ? 18.0 : 4.0 + e;
            s << "<last art=\"0\" feld=\"" << i << "\" einwirkung=\"" << e << "\" q1=\"" << q << "\" q2=\"" << q
              << "\" la=\"0.0\" ll=\"6.0\" a=\"0.0\" b=\"0.0\" c=\"0.0\" Text=\"L\" />\n";
            s << "<last art=\"6\" feld=\"" << i << "\" einwirkung=\"" << e << "\" q1=\"" << (e % 2 ? 1.5 : -1.0)
              << "\" q2=\"" << (e % 2 ? 1.5 : -1.0)
              << "\" la=\"0.0\" ll=\"6.0\" a=\"0.0\" b=\"0.0\" c=\"0.0\" Text=\"T\" />\n";
        }
    std::string rest = kRest;
    const auto put = [&rest](const std::string &from, const std::string &to) {
        rest.replace(rest.find(from), from.size(), to);
    };
    put("plotMx=\"0\"", "plotMx=\"1\"");
    if (fatigue) {
        put("protErmuedung=\"0\"", "protErmuedung=\"1\"");
        put("<ermuedungsnachweis t0=\"28\" dGs=\"0.0\" />",
            "<ermuedungsnachweis t0=\"28\" dGs=\"70.0\"><einw einw=\"2\" /></ermuedungsnachweis>");
    }
    s << "</lasten>\n" << rest << "</input>\n</position>\n";
    return s.str();
}

inline std::string QuarnFatigueTorsion(int actions = 6) {
    return QuarnTorsion(actions, true);
}

} // namespace bench
