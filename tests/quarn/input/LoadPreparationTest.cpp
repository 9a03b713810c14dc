// Load preparation: the member-load file byte for byte against a hand-written file, load cases by action and
// span, the span tables, node loads and prescribed displacements, the self weight and the record limits.
#include "InputRun.h"

#include "quarn/analysis/ModelRecords.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/Messages.h"
#include "quarn/analysis/LoadCases.h"
#include "quarn/input/LoadPreparation.h"

#include <gtest/gtest.h>

#include <sstream>

// A namespace of its own: the test programs compile their sources in batches.
namespace load_preparation_test {

using namespace quarn;
using namespace quarntest;

namespace {

const std::string kSupport = "art=\"1\" breite=\"30\" cz=\"-1\"";

std::string Spans(std::initializer_list<double> lengths, const std::string &first = kSupport) {
    std::string text = Field(0.0, first);
    for (const double l : lengths)
        text += Field(l, kSupport);
    return text;
}

std::string Actions(const std::string &einwirkungen) {
    return "<lastUeberlagerung version=\"1\"><einwirkungen>" + einwirkungen + "</einwirkungen><sicherheitsbeiwerte>" +
           CategoryRows() + "</sicherheitsbeiwerte></lastUeberlagerung>";
}

std::string Action(int a, int grp, int ns = 0) {
    return "<einwirkung einw=\"" + std::to_string(a) + "\" indexGruppeHHHH=\"" + std::to_string(grp) +
           "\" einwNichtAufteilen=\"" + std::to_string(ns) + "\"/>";
}

std::string Last(int art, int feld, int action, double la, double ll, double q1, double q2 = 0.0,
                 const std::string &extra = "") {
    std::ostringstream s;
    s << "<last art=\"" << art << "\" feld=\"" << feld << "\" einwirkung=\"" << action << "\" la=\"" << la << "\" ll=\""
      << ll << "\" q1=\"" << q1 << "\" q2=\"" << q2 << "\" " << extra << "/>";
    return s.str();
}

// Concrete C20/25 of 25 kN/m³ for the self weight.
std::string WithConcrete(const std::string &input) {
    std::string text = input;
    const std::string weightless = "Kurzname=\"gamma\" Wert01=\"0\"";
    text.replace(text.find(weightless), weightless.size(), "Kurzname=\"gamma\" Wert01=\"25\"");
    return text;
}

// Input, system set-up and load preparation; -1 when the run stopped.
int Prepare(InputRun &run) {
    if (run.System() != 0)
        return -1;
    try {
        return TRAVLAST();
    } catch (const QuarnStop &) {
        return -1;
    }
}

std::string MemberLoadFile() {
    const int unit = blk::STEUERUNG.IULAST;
    const std::string name = UnitFileName(unit);
    CloseUnit(unit, false);
    return ReadFile(name);
}

struct Trap {
    float a, b, qa, qb;
    int lf;
};

void ExpectTraps(int span, const std::vector<Trap> &expected) {
    ASSERT_EQ(blk::SCHNITTWERTE.NTRAP(span), static_cast<int>(expected.size())) << span;
    for (size_t n = 0; n < expected.size(); ++n) {
        const auto &t = blk::FELDLAST.TRAPLAST(span, static_cast<int>(n) + 1);
        EXPECT_NEAR(t.A, expected[n].a, 1e-5) << span << "/" << n + 1;
        EXPECT_NEAR(t.B, expected[n].b, 1e-5) << span << "/" << n + 1;
        EXPECT_NEAR(t.QA, expected[n].qa, 1e-4) << span << "/" << n + 1;
        EXPECT_NEAR(t.QB, expected[n].qb, 1e-4) << span << "/" << n + 1;
        EXPECT_EQ(t.LF, expected[n].lf) << span << "/" << n + 1;
    }
}

} // namespace

// 2 × 5 m; action 1 (G) 10 kN/m from span 1 to the beam end; action 2 (Q) 20 kN at 2.0 m of span 1 and 5 kNm at
// 1.0 m of span 2 (action 2 divided by span: load cases 2 and 3); unit loads 43 and 44 at mid-span.
TEST(LoadPreparation, LastdateiVonHand) {
    const std::string loads = "<lasten>" + Last(0, 1, 1, 0.0, -2000, 10, 10) + Last(10, 1, 2, 2.0, 0, 20) +
                              Last(10, 2, 2, 1.0, 0, 0, 5) + "</lasten>";
    InputRun run(DocOf(InputOf(Spans({5.0, 5.0}), Rectangle(30, 60), Actions(Action(1, 0) + Action(2, 1)) + loads)));
    ASSERT_EQ(Prepare(run), 0);
    const std::string expected = "   1\n"
                                 "   1   1   2     0.00000     5.00000       10.00       10.00\n"
                                 "   2   2   2     2.00000     0.00000       20.00        0.00\n"
                                 "  43   2   2     2.50000     0.00000        1.00        0.00\n"
                                 " \n"
                                 "   2\n"
                                 "   1   1   2     0.00000     5.00000       10.00       10.00\n"
                                 "  44   2   2     2.50000     0.00000        1.00        0.00\n"
                                 "   3   2   2     1.00000     0.00000        0.00       -5.00\n"
                                 " \n";
    EXPECT_EQ(MemberLoadFile(), expected);
    EXPECT_FLOAT_EQ(blk::EINGABE.LAST(1).LL, 10.0f);
    const auto &ew = blk::EINWIRKUNG;
    EXPECT_EQ(LetterOf(ew.LFART(1)), 'G');
    EXPECT_EQ(LetterOf(ew.LFART(3)), 'Q');
    EXPECT_EQ(ew.LFFELD(3), 2);
    EXPECT_EQ(ew.LFEINW(2), 2);
    EXPECT_EQ(ew.ANZLF(2), 2);
    EXPECT_EQ(ew.LF(1, 2), 2);
    EXPECT_EQ(ew.LF(2, 2), 3);
    EXPECT_EQ(blk::SCHNITTWERTE.NEINZ(1), 2);
    EXPECT_EQ(blk::FELDLAST.EINZLAST(1, 2).LF, 43);
    EXPECT_EQ(blk::STEUERUNG.NOL, 3);
    EXPECT_EQ(blk::SUSIMODELL.NKNL, 0);
}

TEST(LoadPreparation, LastfaelleOhneEinwirkungen) {
    // Self weight and a variable load on span 3, no action named: G in 1, Q of span i in i + 1.
    InputRun run(DocOf(WithConcrete(InputOf(Spans({4.0, 4.0, 4.0}), Rectangle(30, 60),
                                            "<lasten><last art=\"11\"/>" + Last(0, 3, 0, 0, 4, 5, 5) + "</lasten>"))));
    ASSERT_EQ(Prepare(run), 0);
    ExpectTraps(3, {{0, 4, 4.5f, 4.5f, 1}, {0, 4, 5, 5, 4}});
    for (int lf = 1; lf <= 64; ++lf)
        EXPECT_EQ(blk::EINWIRKUNG.LFUSE(lf) != 0, lf <= 4 || lf >= 63) << lf;
    EXPECT_EQ(blk::LASTFALL.TRAPEG(3, 1), 1);
    EXPECT_EQ(blk::LASTFALL.TRAPEG(3, 2), 0);
}

TEST(LoadPreparation, LastfaelleNachEinwirkungUndFeld) {
    {
        // Divided: one load case per span in order of first use; undivided: one.
        const std::string loads = "<lasten>" + Last(0, 3, 2, 0, 4, 1, 1) + Last(0, 1, 2, 0, 4, 1, 1) +
                                  Last(0, 3, 3, 0, 4, 1, 1) + Last(0, 1, 3, 0, 4, 1, 1) + Last(0, 2, 15, 0, 4, 1, 1) +
                                  "</lasten>";
        InputRun run(DocOf(InputOf(Spans({4.0, 4.0, 4.0}), Rectangle(30, 60),
                                   Actions(Action(2, 1) + Action(3, 1, 1) + Action(15, 3)) + loads)));
        ASSERT_EQ(Prepare(run), 0);
        EXPECT_EQ(blk::FELDLAST.TRAPLAST(3, 1).LF, 1);
        EXPECT_EQ(blk::FELDLAST.TRAPLAST(1, 1).LF, 2);
        EXPECT_EQ(blk::FELDLAST.TRAPLAST(3, 2).LF, 3);
        EXPECT_EQ(blk::FELDLAST.TRAPLAST(1, 2).LF, 3);
        EXPECT_EQ(blk::FELDLAST.TRAPLAST(2, 1).LF, 4);
        EXPECT_EQ(LetterOf(blk::EINWIRKUNG.LFART(4)), 'A');
        EXPECT_EQ(blk::EINWIRKUNG.ART(15).Trimmed(), "A");
    }
    struct Case {
        std::string name, xml, box;
    } cases[] = {
        {"EinsVeraenderlich",
         DocOf(InputOf(Spans({4.0}), Rectangle(30, 60),
                       Actions(Action(1, 1)) + "<lasten>" + Last(0, 1, 1, 0, 4, 1, 1) + "</lasten>")),
         "Einwirkungsnr. 1 nur für g-Einwirkungen: Kapitel Lasten: Last 1: Einwirkung 1 ist nicht ständig (ständige "
         "Einwirkung)"},
        {"Achtzehn",
         DocOf(InputOf(Spans({4.0}), Rectangle(30, 60),
                       Actions(Action(18, 1)) + "<lasten>" + Last(0, 1, 18, 0, 4, 1, 1) + "</lasten>")),
         "falsche Eingabe im Kapitel Lastüberlagerung: Einwirkung 1: Einwirkungsnummer 18 gilt als außergewöhnlich, "
         "die Einwirkung ist aber veränderlich (1 bis 14)"},
        // Actions 15 to 20 are accidental by number: one declared variable or permanent stops the input.
        {"FuenfzehnVeraenderlich",
         DocOf(InputOf(Spans({4.0}), Rectangle(30, 60),
                       Actions(Action(1, 0) + Action(15, 1)) + "<lasten>" + Last(0, 1, 1, 0, 4, 1, 1) +
                           Last(0, 1, 15, 0, 4, 1, 1) + "</lasten>")),
         "falsche Eingabe im Kapitel Lastüberlagerung: Einwirkung 2: Einwirkungsnummer 15 gilt als außergewöhnlich, "
         "die Einwirkung ist aber veränderlich (1 bis 14)"},
        {"SiebzehnStaendig",
         DocOf(InputOf(Spans({4.0}), Rectangle(30, 60),
                       Actions(Action(17, 0)) + "<lasten>" + Last(0, 1, 17, 0, 4, 1, 1) + "</lasten>")),
         "falsche Eingabe im Kapitel Lastüberlagerung: Einwirkung 1: Einwirkungsnummer 17 gilt als außergewöhnlich, "
         "die Einwirkung ist aber ständig (1 bis 14)"},
    };
    for (const auto &c : cases) {
        InputRun run(c.xml);
        EXPECT_EQ(Prepare(run), -1) << c.name;
        EXPECT_EQ(run.Boxes(), std::vector<std::string>{c.box}) << c.name;
    }
    // 20 spans, three divided actions over the whole beam: the 43rd (action, span) pair finds no load case. The
    // input check knows it before the analysis: the stop names the load, the action and the span that found none
    // (action 4 on span 3, after 20 + 20 + 2 = 42) and the limit. With action 4 on spans 1 and 2 only, the 42 load
    // cases are enough and the loads are prepared.
    std::vector<double> lengths(20, 1.0);
    std::string fields = Field(0.0, kSupport);
    for (int i = 0; i < 20; ++i)
        fields += Field(1.0, kSupport);
    {
        InputRun full(DocOf(InputOf(fields, Rectangle(30, 60),
                                    Actions(Action(2, 1) + Action(3, 1) + Action(4, 1)) + "<lasten>" +
                                        Last(0, 1, 2, 0, -2000, 1, 1) + Last(0, 1, 3, 0, -2000, 1, 1) +
                                        Last(0, 1, 4, 0, -2000, 1, 1) + "</lasten>")));
        EXPECT_EQ(Prepare(full), -1);
        EXPECT_EQ(full.Boxes(), std::vector<std::string>{
                                    "falsche Eingabe im Kapitel Lasten: Last 3: Einwirkung 4 findet in Feld 3 keinen "
                                    "freien Lastfall mehr (höchstens 42 Lastfälle: einer je ständiger, "
                                    "außergewöhnlicher oder nicht aufgeteilter Einwirkung, einer je aufgeteilter "
                                    "veränderlicher Einwirkung und belastetem Feld)"});
    }
    InputRun enough(
        DocOf(InputOf(fields, Rectangle(30, 60),
                      Actions(Action(2, 1) + Action(3, 1) + Action(4, 1)) + "<lasten>" + Last(0, 1, 2, 0, -2000, 1, 1) +
                          Last(0, 1, 3, 0, -2000, 1, 1) + Last(0, 1, 4, 0, 2, 1, 1) + "</lasten>")));
    EXPECT_EQ(Prepare(enough), 0) << ::testing::PrintToString(enough.Boxes());
}

TEST(LoadPreparation, Testlast) {
    struct Case {
        int lf, kind;
        float a, length, first, second;
        int result;
    } cases[] = {
        {2, 2, 0.00005f, 0, 5, 0, -1}, {2, 2, 5.0f, 0, 5, 0, -2},     {2, 2, 2.0f, 0, 0.0005f, 0, 0},
        {2, 2, 2.0f, 0, 0, 3, 1},      {2, 1, 1.0f, 0.001f, 5, 5, 0}, {2, 1, 1.0f, 0.002f, 5, 5, 1},
        {2, 4, 1.0f, 1.0f, 0, 0, 0},   {63, 1, 1.0f, 1.0f, 5, 5, 0},  {0, 1, 1.0f, 1.0f, 5, 5, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TESTLAST(c.lf, c.kind, 2, c.a, c.length, c.first, c.second, 5.0f), c.result)
            << c.kind << " " << c.a << " " << c.length;
}

TEST(LoadPreparation, KnotenlastenAnAuflagern) {
    // Span 1 a cantilever (support 1 free), spans 2 and 3 supported: a force at a = 0 of span 1 stays a span load,
    // a force and a moment at a = 0 of span 2 become node loads on node 2.
    const std::string loads = "<lasten>" + Last(10, 1, 1, 0.0, 0, 7) + Last(10, 2, 1, 0.0, 0, 20) +
                              Last(10, 2, 1, 0.0, 0, 0, 5) + "</lasten>";
    InputRun run(
        DocOf(InputOf(Spans({2.0, 5.0, 5.0}, "art=\"1\" cz=\"0\""), Rectangle(30, 60), Actions(Action(1, 0)) + loads)));
    ASSERT_EQ(Prepare(run), 0);
    const std::string file = MemberLoadFile();
    EXPECT_NE(file.find("   1   2   2     0.00000     0.00000        7.00        0.00\n"), std::string::npos);
    EXPECT_EQ(file.find("20.00"), std::string::npos);
    EXPECT_EQ(file.find("-5.00"), std::string::npos);
    const auto &sm = blk::SUSIMODELL;
    ASSERT_EQ(sm.NKNL, 2);
    const auto force = ReadModelRecord<NG7Knotenlast>(sm.MKNL + 1);
    EXPECT_EQ(force.knoten, 2);
    EXPECT_EQ(force.lastfall, 1);
    EXPECT_FLOAT_EQ(force.pz, 20.0f);
    const auto moment = ReadModelRecord<NG7Knotenlast>(sm.MKNL + 2);
    EXPECT_EQ(moment.knoten, 2);
    EXPECT_FLOAT_EQ(moment.pz, 0.0f);
    EXPECT_FLOAT_EQ(moment.m, -5.0f);
    EXPECT_EQ(blk::FELDLAST.MOMLAST(2, 1).KNOTEN, 1);
    EXPECT_EQ(sm.MAUV, sm.MKNL + 2);
    // The unit load of the cantilever span stands 0.001 m from its free end.
    EXPECT_FLOAT_EQ(blk::FELDLAST.EINZLAST(1, 2).A, 0.001f);
    EXPECT_EQ(blk::FELDLAST.EINZLAST(1, 2).LF, 43);
}

TEST(LoadPreparation, DreiteiligeLastEigengewichtSetzung) {
    // Span 1 of 6 m: rising 0.5 .. 2.5 (0 -> 10), constant to 3.5, falling to 5.5 (10 -> 0). Span 2 of 4 m from
    // 7 m with "ll" -1000: 1 kN/m to its right support (10 m), length written back 3 m.
    const std::string loads = "<lasten><last art=\"11\"/>" + Last(2, 1, 1, 0.5, 0, 10, 0, "a=\"2\" b=\"1\" c=\"2\"") +
                              Last(0, 2, 1, 1.0, -1000, 1) + Last(5, 2, 2, 0, 0, 1.5) + Last(5, 3, 2, 0, 0, 2.0) +
                              "</lasten>";
    InputRun run(DocOf(
        WithConcrete(InputOf(Spans({6.0, 4.0}), Rectangle(30, 60), Actions(Action(1, 0) + Action(2, 1)) + loads))));
    ASSERT_EQ(Prepare(run), 0);
    // Self weight 25 kN/m³ · 0.18 m² = 4.5 kN/m.
    ExpectTraps(1, {{0, 6, 4.5f, 4.5f, 1}, {0.5f, 2.5f, 0, 10, 1}, {2.5f, 3.5f, 10, 10, 1}, {3.5f, 5.5f, 10, 0, 1}});
    ExpectTraps(2, {{0, 4, 4.5f, 4.5f, 1}, {1, 4, 1, 1, 1}});
    EXPECT_FLOAT_EQ(blk::EINGABE.LAST(2).LL, 3.0f);
    EXPECT_EQ(blk::LASTFALL.TRAPEG(1, 1), 1);
    EXPECT_EQ(blk::LASTFALL.TRAPEG(1, 2), 0);
    // Settlements of 1.5 and 2.0 cm of the divided action 2 on supports 2 and 3, each in its own load case.
    const auto &sm = blk::SUSIMODELL;
    ASSERT_EQ(sm.NAUV, 2);
    const auto s1 = ReadModelRecord<NG7Zwangsverformung>(sm.MAUV + 1);
    const auto s2 = ReadModelRecord<NG7Zwangsverformung>(sm.MAUV + 2);
    EXPECT_EQ(s1.knoten, 2);
    EXPECT_FLOAT_EQ(s1.dz, 0.015f);
    EXPECT_EQ(s1.auflager, 2);
    EXPECT_EQ(s2.knoten, 3);
    EXPECT_FLOAT_EQ(s2.dz, 0.02f);
    EXPECT_NE(s1.lastfall, s2.lastfall);
    EXPECT_EQ(sm.MNEU, sm.MAUV + 2);
    EXPECT_EQ(blk::STEUERUNG.NOL, std::max(s1.lastfall, s2.lastfall));
}

TEST(LoadPreparation, ZuvieleLastenAufEinemFeld) {
    const auto repeat = [](const std::string &s, int n) {
        std::string all;
        for (int i = 0; i < n; ++i)
            all += s;
        return all;
    };
    struct Case {
        std::string name, loads, box;
    } cases[] = {
        // The input stops them with the analysis's limits: the unit load of span 2 is its 31st point load.
        {"Strecken", repeat(Last(0, 1, 1, 0, 5, 1, 1), 61),
         "zuviele Streckenlasten: Kapitel Lasten: Last 61: Anzahl der Streckenlasten in Feld 1 61 ist nicht "
         "vorgesehen (höchstens 60)"},
        {"Einzel", repeat(Last(10, 2, 1, 1, 0, 1), 30),
         "zuviele Einzellasten: Kapitel Lasten: Last 30: Anzahl der Einzellasten in Feld 2 30 ist nicht vorgesehen "
         "(höchstens 29; eine weitere Stelle nimmt die Einheitslast des Programms; an eigenen Stellen begrenzen die "
         "50 Bemessungsstellen des Feldes sie weiter, je Einzellast zwei)"},
        {"Momente", repeat(Last(10, 1, 1, 1, 0, 0, 1), 11),
         "zuviele Einzelmomente: Kapitel Lasten: Last 11: Anzahl der Einzelmomente in Feld 1 11 ist nicht "
         "vorgesehen (höchstens 10)"},
    };
    for (const auto &c : cases) {
        InputRun run(DocOf(
            InputOf(Spans({5.0, 5.0}), Rectangle(30, 60), Actions(Action(1, 0)) + "<lasten>" + c.loads + "</lasten>")));
        EXPECT_EQ(Prepare(run), -1) << c.name;
        EXPECT_EQ(run.Boxes(), std::vector<std::string>{c.box}) << c.name;
    }
}

} // namespace load_preparation_test
