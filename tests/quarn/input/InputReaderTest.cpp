// The input reader: the example position read into the blocks (values checked against the document by hand), the
// conversions and codes of each chapter, the mended readings, and every oversize input ending in its message.
#include "InputRun.h"

#include "quarn/base/Blocks.h"
#include "quarn/input/InputReader.h"
#include "quarn/analysis/SectionRecords.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace quarn;
using namespace quarntest;

namespace {

std::string TwoSpans(const std::string &rest, const std::string &root = "modulename=\"Z7\"") {
    return DocOf(InputOf(Fields({5.0, 5.0}), Rectangle(30, 60), rest), root);
}

// Four spans of 5 m, n uniform loads over them in turn: the analysis holds 60 line loads per span.
std::string LoadsOnFourSpans(int n, const std::string &rest = "") {
    std::string lasten;
    for (int i = 0; i < n; ++i)
        lasten += "<last art=\"0\" feld=\"" + std::to_string(i % 4 + 1) + "\" q1=\"1\" ll=\"5\"/>";
    return DocOf(InputOf(Fields({5.0, 5.0, 5.0, 5.0}), Rectangle(30, 60), "<lasten>" + lasten + "</lasten>\n" + rest));
}

std::string Actions(const std::string &einwirkungen, int version = 1, const std::string &factors = "") {
    return "<lastUeberlagerung version=\"" + std::to_string(version) + "\"><einwirkungen>" + einwirkungen +
           "</einwirkungen><sicherheitsbeiwerte>" + (factors.empty() ? CategoryRows(version) : factors) +
           "</sicherheitsbeiwerte></lastUeberlagerung>\n";
}

std::string Action(int a, int grp, int kat = 0, int ns = 0) {
    return "<einwirkung einw=\"" + std::to_string(a) + "\" indexKategorie=\"" + std::to_string(kat) +
           "\" indexGruppeHHHH=\"" + std::to_string(grp) + "\" einwNichtAufteilen=\"" + std::to_string(ns) +
           "\" desc=\"E" + std::to_string(a) + "\"/>";
}

std::string Loads(const std::string &lasten) {
    return "<lasten>" + lasten + "</lasten>\n";
}

std::string Repeat(const std::string &text, int n) {
    std::string all;
    for (int i = 0; i < n; ++i)
        all += text;
    return all;
}

} // namespace

// zweifeldtraeger.xml: spans 5.40 and 4.20 m, three masonry supports ("art" 1 -> 2) 24 cm wide and rigid, one
// rectangle 30/60 to the beam end, G1 and Q1 (category row 1), four uniform loads and a point load of Q1.
TEST(InputReader, BeispielInDenBloecken) {
    InputRun run(ExampleXml());
    ASSERT_EQ(run.Read(), 1);
    const auto &st = blk::STEUERUNG;
    const auto &in = blk::EINGABE;
    EXPECT_EQ(st.NFELD, 2);
    EXPECT_EQ(in.NAUFL, 3);
    EXPECT_FLOAT_EQ(in.FELD(1).L, 5.4f);
    EXPECT_FLOAT_EQ(in.FELD(1).XA, 0.0f);
    EXPECT_FLOAT_EQ(in.FELD(2).L, 4.2f);
    EXPECT_FLOAT_EQ(in.FELD(2).XA, 5.4f);
    const float xaufl[] = {0.0f, 5.4f, 9.6f};
    for (int s = 1; s <= 3; ++s) {
        EXPECT_FLOAT_EQ(st.XAUFL(s), xaufl[s - 1]) << s;
        EXPECT_EQ(in.AUFL(s).ART, 2) << s;
        EXPECT_FLOAT_EQ(in.AUFL(s).BREITE, 24.0f) << s;
        EXPECT_EQ(in.AUFL(s).CZART, 1) << s;
        EXPECT_EQ(in.AUFL(s).CMYART, 0) << s;
    }
    EXPECT_EQ(st.IAUFL_L(2), 2);
    EXPECT_EQ(st.IAUFL_R(2), 3);
    EXPECT_EQ(st.FREETEXT.Trimmed(), "Pos. 1 Zweifeldträger Decke über EG");
    EXPECT_EQ(blk::SUSIMODELL.NPAGE, 1);
    EXPECT_FLOAT_EQ(in.VERSION, 2016.011f);
    EXPECT_EQ(blk::LASTSTEU.NORMVAR, 1);
    EXPECT_EQ(blk::LASTSTEU.LAND, 1);

    const auto &qm = blk::QUERMATE;
    EXPECT_EQ(qm.BETONNAME.Trimmed(), "C30/37");
    EXPECT_EQ(qm.BETONKAT.Trimmed(), "N");
    EXPECT_FLOAT_EQ(qm.FCK, 30.0f);
    EXPECT_FLOAT_EQ(qm.TAU, 0.34f);
    EXPECT_FLOAT_EQ(qm.ECM, 28300.0f);
    EXPECT_FLOAT_EQ(qm.GAMMA_CG, 1.5f); // not precast: gamma_cgf 1.35 is not taken
    EXPECT_FLOAT_EQ(qm.GAMMA, 25.0f);
    EXPECT_FLOAT_EQ(qm.EPSILON_SZUL, 25.0f);
    EXPECT_EQ(qm.DUK_S, 1);

    EXPECT_EQ(in.NQUER, 1);
    EXPECT_EQ(blk::SUSIMODELL.IQUERA, 1);
    EXPECT_EQ(blk::SUSIMODELL.IQUERE, 2);
    const QUERSATZ r = ReadQuerRecord(1);
    EXPECT_EQ(r.I(3), 1);
    EXPECT_FLOAT_EQ(r.R(5), 30.0f);
    EXPECT_FLOAT_EQ(r.R(6), 60.0f);
    EXPECT_FLOAT_EQ(r.R(7), 1.0f);
    EXPECT_FLOAT_EQ(r.R(20), -2000.0f);

    const auto &ew = blk::EINWIRKUNG;
    EXPECT_EQ(ew.ART(1).Trimmed(), "G");
    EXPECT_EQ(ew.ART(2).Trimmed(), "Q");
    EXPECT_EQ(ew.KATEGORIE(1), 1);
    EXPECT_EQ(ew.KATEGORIE(2), 1);
    EXPECT_EQ(ew.NICHTAUFTEILEN(2), 0);
    EXPECT_EQ(ew.DESC(2).Trimmed(), "Q1: Nutzlast Wohnräume");
    EXPECT_FLOAT_EQ(st.PSI1(2), 0.7f);
    EXPECT_FLOAT_EQ(st.PSI2(6), 0.5f);

    ASSERT_EQ(in.NLAST, 5);
    EXPECT_EQ(in.NLASTEIN, 5);
    const auto &g = in.LAST(2);
    EXPECT_EQ(g.FELD, 2);
    EXPECT_EQ(g.ART, 1);
    EXPECT_EQ(g.EINWG, 1);
    EXPECT_EQ(g.EINWQ, 0);
    EXPECT_FLOAT_EQ(g.Q(1, 1), 20.0f);
    EXPECT_FLOAT_EQ(g.Q(1, 3), 20.0f);
    EXPECT_FLOAT_EQ(g.LL, 4.2f);
    const auto &q = in.LAST(3);
    EXPECT_EQ(q.EINWQ, 2);
    EXPECT_FLOAT_EQ(q.Q(2, 1), 10.0f);
    EXPECT_FLOAT_EQ(q.Q(1, 1), 0.0f);
    const auto &p = in.LAST(5);
    EXPECT_EQ(p.ART, 5);
    EXPECT_EQ(p.FELD, 1);
    EXPECT_FLOAT_EQ(p.LA, 2.0f);
    EXPECT_FLOAT_EQ(p.Q(2, 1), 15.0f);
    EXPECT_EQ(p.EINWQ, 2);

    EXPECT_EQ(blk::EXTREMWERTE.NBEWE, 1);
    EXPECT_FLOAT_EQ(blk::NACHWEISE.BEWE(1).L, 9.6f);
    EXPECT_EQ(blk::NACHWEISE.RISSKLASSE, 2);
    EXPECT_FLOAT_EQ(blk::NACHWEISE.WK, 0.3f);
    EXPECT_EQ(blk::NACHWEISE.KOMBINATIONSART, 3);
    EXPECT_EQ(blk::EXPOBRAND.BRANDKLASSE, 2);
    EXPECT_EQ(blk::EXPOBRAND.BRANDSEITEN, 3);
    EXPECT_EQ(blk::EXPOBRAND.XCTEXT.Trimmed(), "XC1");
    EXPECT_EQ(st.PROTSYST, 1);
    EXPECT_EQ(st.PROTFLANSCHSCHUB, 0);
    EXPECT_EQ(blk::NACHWEISE.PLOTWZ, 1);
}

TEST(InputReader, FeldelementeUndAuflager) {
    InputRun run(DocOf(InputOf(Fields({4.0, 5.0, 6.0}), Rectangle(30, 60))));
    ASSERT_EQ(run.Read(), 1);
    EXPECT_EQ(blk::STEUERUNG.NFELD, 3); // four field elements, the first carries only support 1
    EXPECT_EQ(blk::EINGABE.NAUFL, 4);
    EXPECT_FLOAT_EQ(blk::EINGABE.FELD(3).XA, 9.0f);
    EXPECT_FLOAT_EQ(blk::STEUERUNG.XAUFL(4), 15.0f);
}

TEST(InputReader, ArtDerVertikalenHalterung) {
    struct Case {
        const char *cz;
        int kind, type;
    } cases[] = {{"-1", 1, 3}, {"0", 0, 0}, {"25", 2, 3}};
    for (const auto &c : cases) {
        const std::string support = std::string("art=\"2\" breite=\"30\" cz=\"") + c.cz + "\"";
        InputRun run(DocOf(InputOf(Field(0.0, support) + Field(5.0), Rectangle(30, 60))));
        ASSERT_EQ(run.Read(), 1);
        EXPECT_EQ(blk::EINGABE.AUFL(1).CZART, c.kind) << c.cz;
        EXPECT_EQ(blk::EINGABE.AUFL(1).ART, c.type) << c.cz;
    }
    // Between free and the smallest spring nothing is meant: the input stops there.
    InputRun weich(DocOf(InputOf(Field(0.0, "art=\"2\" breite=\"30\" cz=\"0.05\"") + Field(5.0), Rectangle(30, 60))));
    EXPECT_EQ(weich.Read(), -1);
    EXPECT_EQ(weich.Boxes(), std::vector<std::string>{"falsche Eingabe im Kapitel System: Auflager 1: Federsteifigkeit "
                                                      "cz 0.05 kN/m ist nicht vorgesehen (0.1 bis 1e+10 kN/m, "
                                                      "-1 oder 0)"});
}

TEST(InputReader, ArtDerDrehhalterung) {
    struct Case {
        const char *cmy;
        int type;
        int kind;
        float value;
    } cases[] = {
        {"0", 0, 0, 0.0f},
        {"-1", 0, 1, -1.0f},
        {"2000", 0, 2, 2000.0f},
        {"30", 1, 3, 30.0f},
        {"-50", 0, 3, 50.0f},
        {"-50", 2, 0, -50.0f},
        // refused at the input: a fixity given negated where it stands as it is, a spring below 0.1 kNm/rad
        {"-50", 1, -1, 0.0f},
        {"0.05", 0, -1, 0.0f},
    };
    for (const auto &c : cases) {
        const std::string support = std::string("art=\"1\" breite=\"30\" cz=\"-1\" cmy=\"") + c.cmy + "\" cmy_type=\"" +
                                    std::to_string(c.type) + "\"";
        InputRun run(DocOf(InputOf(Field(0.0, support) + Field(5.0), Rectangle(30, 60))));
        if (c.kind < 0) {
            EXPECT_EQ(run.Read(), -1) << c.cmy << " " << c.type;
            continue;
        }
        ASSERT_EQ(run.Read(), 1);
        EXPECT_EQ(blk::EINGABE.AUFL(1).CMYART, c.kind) << c.cmy << " " << c.type;
        EXPECT_FLOAT_EQ(blk::EINGABE.AUFL(1).CMY, c.value) << c.cmy << " " << c.type;
    }
}

TEST(InputReader, StuetzenDatenNurVollstaendig) {
    const std::string support =
        "art=\"1\" breite=\"30\" cz=\"-1\" cmy=\"1\" cmy_type=\"2\"><SDcmy bEnableOben=\"1\" ograd=\"75.9\" "
        "oIy=\"0.0054\" oh=\"3.0\" oemod=\"0\" bEnableUnten=\"1\" ugrad=\"50\" uIy=\"0.0054\" uh=\"3.5\" "
        "uemod=\"30000\"/></support><support art=\"0\"";
    InputRun run(DocOf(InputOf(Field(0.0, support) + Field(5.0), Rectangle(30, 60))));
    ASSERT_EQ(run.Read(), 1);
    const auto &a = blk::EINGABE.AUFL(1);
    EXPECT_EQ(a.CMYART, 4);
    EXPECT_EQ(a.OEMOD, 0.0f); // modulus 0: the whole upper column is dropped
    EXPECT_EQ(a.OIY, 0.0f);
    EXPECT_EQ(a.OH, 0.0f);
    EXPECT_EQ(a.OGRAD, 75);
    EXPECT_FLOAT_EQ(a.UIY, 540000.0f); // 0.0054 m^4 · 1e8 = 540000 cm^4
    EXPECT_FLOAT_EQ(a.UH, 3.5f);
    EXPECT_FLOAT_EQ(a.UEMOD, 30000.0f);
    EXPECT_EQ(a.UGRAD, 50);
}

TEST(InputReader, NormUndLaendercode) {
    struct Case {
        int norm, variant, land;
    } cases[] = {{0, 2, 0}, {1, 1, 4}, {12, 3, 4}};
    for (const auto &c : cases) {
        std::string input = InputOf(Fields({5.0}), Rectangle(30, 60));
        // SIA 262 takes the shear stress of the class; the test materials' 0.28 MN/m² is none of its values.
        const std::string tau = "<Eigenschaft Kurzname=\"tau_cm\" Wert01=\"0.28\"/>";
        if (c.norm == 12)
            input.erase(input.find(tau), tau.size());
        InputRun run(Position(input, "", "<info norm=\"" + std::to_string(c.norm) + "\" laendercode=\"3\"/>\n"));
        ASSERT_EQ(run.Read(), 1) << c.norm << ": " << (run.Boxes().empty() ? "" : run.Boxes().front());
        EXPECT_EQ(blk::LASTSTEU.NORMVAR, c.variant) << c.norm;
        EXPECT_EQ(blk::LASTSTEU.LAND, c.land) << c.norm;
    }
    // The code has no default: no other code designs a position without one, nor one with a number that is no
    // code (variants 4 and 5 would design to DIN 1045-1 under another name).
    for (const int norm : {2, 7, 29, 30}) {
        InputRun run(
            Position(InputOf(Fields({5.0}), Rectangle(30, 60)), "", "<info norm=\"" + std::to_string(norm) + "\"/>\n"));
        EXPECT_EQ(run.Read(), -1);
        EXPECT_EQ(run.Boxes(), std::vector<std::string>{"falsche Eingabe im Kapitel Info: Norm " +
                                                        std::to_string(norm) + " ist nicht vorgesehen (0, 1 oder 12)"});
    }
    {
        InputRun ohneNorm(Position(InputOf(Fields({5.0}), Rectangle(30, 60)), "", "<info laendercode=\"3\"/>\n"));
        EXPECT_EQ(ohneNorm.Read(), -1);
        EXPECT_EQ(ohneNorm.Boxes(),
                  std::vector<std::string>{"falsche Eingabe im Kapitel Info: Norm fehlt (0, 1 oder 12)"});
    }
    InputRun ohne(Position(InputOf(Fields({5.0}), Rectangle(30, 60))));
    EXPECT_EQ(ohne.Read(), -1);
    EXPECT_EQ(ohne.Boxes(), std::vector<std::string>{"Kapitel Info fehlt"});
}

// Spans 4, 5, 6 m: support 3 at 9 m, the beam end at 15 m.
TEST(InputReader, LastOrteUndSetzungen) {
    // A load before its span's start, one on the span behind the last and one of action 0 stop at their place.
    const struct {
        const char *load, *box;
    } stops[] = {
        {"<last art=\"10\" feld=\"3\" la=\"-0.5\" einwirkung=\"1\" q1=\"5\"/>",
         "falsche Eingabe im Kapitel Lasten: Last 1: Lastanfang la -0.5 m liegt nicht im Feld 3 (0 bis 6 m)"},
        {"<last art=\"10\" feld=\"4\" la=\"1.0\" einwirkung=\"1\" q1=\"5\"/>",
         "falsche Eingabe im Kapitel Lasten: Last 1: Feld 4 ist nicht vorhanden (1 bis 3)"},
        {"<last art=\"0\" feld=\"2\" la=\"0.5\" ll=\"2\" einwirkung=\"0\" q1=\"3\" q2=\"4\"/>",
         "falsche Eingabe im Kapitel Lasten: Last 1: Einwirkung 0 ist nicht deklariert (1 oder 2)"},
    };
    for (const auto &c : stops) {
        InputRun run(DocOf(
            InputOf(Fields({4.0, 5.0, 6.0}), Rectangle(30, 60), Actions(Action(1, 0) + Action(2, 1)) + Loads(c.load))));
        EXPECT_EQ(run.Read(), -1) << c.load;
        EXPECT_EQ(run.Boxes(), std::vector<std::string>{c.box});
    }
    const std::string loads =
        Loads("<last art=\"10\" feld=\"3\" la=\"0.0005\" einwirkung=\"1\" q1=\"5\"/>"
              "<last art=\"10\" feld=\"3\" la=\"-0.0005\" einwirkung=\"1\" q1=\"5\"/>"
              "<last art=\"5\" feld=\"4\" einwirkung=\"2\" q1=\"1.5\"/>"
              "<last art=\"1\" feld=\"2\" la=\"0.5\" ll=\"2\" einwirkung=\"2\" q1=\"3\" q2=\"4\"/>");
    InputRun run(
        DocOf(InputOf(Fields({4.0, 5.0, 6.0}), Rectangle(30, 60), Actions(Action(1, 0) + Action(2, 1)) + loads)));
    ASSERT_EQ(run.Read(), 1);
    const auto &in = blk::EINGABE;
    ASSERT_EQ(in.NLAST, 4);
    EXPECT_EQ(in.LAST(1).FELD, 3);
    EXPECT_FLOAT_EQ(in.LAST(1).LA, 0.0005f);
    // Within the millimetre before its span the start is taken from the beam start.
    EXPECT_EQ(in.LAST(2).FELD, 1);
    EXPECT_FLOAT_EQ(in.LAST(2).LA, 8.9995f); // XAUFL(3) - 0.0005
    // The settlement of the last support stays there, in the permanent slot with its variable action.
    EXPECT_EQ(in.LAST(3).FELD, 4);
    EXPECT_EQ(in.LAST(3).ART, 7);
    EXPECT_FLOAT_EQ(in.LAST(3).Q(1, 1), 1.5f);
    EXPECT_EQ(in.LAST(3).EINWQ, 2);
    EXPECT_EQ(in.LAST(3).EINWG, 0);
    // A variable action: the values are the variable part.
    EXPECT_EQ(in.LAST(4).EINWQ, 2);
    EXPECT_FLOAT_EQ(in.LAST(4).Q(2, 1), 3.0f);
    EXPECT_FLOAT_EQ(in.LAST(4).Q(2, 3), 4.0f);
}

TEST(InputReader, LastArtenUndTorsion) {
    struct Case {
        int art;
        int kind, tors;
    } cases[] = {{0, 1, 0}, {1, 2, 0}, {2, 3, 0}, {3, 4, 0}, {4, 6, 0}, {6, 1, 1}, {7, 2, 1}, {9, 5, 1}, {10, 5, 0}};
    for (const auto &c : cases) {
        // A kind that reads one value takes no second one that differs (the input stops on it).
        const bool second = c.art == 1 || c.art == 4 || c.art == 7 || c.art == 10;
        const std::string q2 = second ? "4" : "3";
        // A load in three parts has the length of its parts (here 2 m constant).
        const std::string parts = c.art == 2 || c.art == 3 ? " b=\"2\"" : "";
        InputRun run(
            TwoSpans(Actions(Action(1, 0) + Action(2, 1)) +
                     Loads("<last art=\"" + std::to_string(c.art) + "\" feld=\"1\" einwirkung=\"2\" q1=\"3\" q2=\"" +
                           q2 + "\" la=\"1\"" + parts + "/>")));
        ASSERT_EQ(run.Read(), 1);
        const auto &l = blk::EINGABE.LAST(1);
        EXPECT_EQ(l.ART, c.kind) << c.art;
        EXPECT_EQ(l.TORS, c.tors) << c.art;
        EXPECT_EQ(blk::KOMBREGEL.ITORSION, c.tors) << c.art;
        EXPECT_FLOAT_EQ(l.Q(2, 1), 3.0f) << c.art;
        EXPECT_FLOAT_EQ(c.art == 10 ? l.Q(2, 2) : l.Q(2, 3), second ? 4.0f : 3.0f)
            << c.art; // only a point load holds a moment
    }
    InputRun eigengewicht(TwoSpans(Loads("<last art=\"11\"/>")));
    ASSERT_EQ(eigengewicht.Read(), 1);
    EXPECT_EQ(blk::SUSIMODELL.IEGEW, 1);
    EXPECT_EQ(blk::EINGABE.NLAST, 0);
}

TEST(InputReader, UnbekannteLastartUndQuerschnittstyp) {
    for (const int art : {8, 12, -1}) {
        InputRun run(TwoSpans(Loads("<last art=\"" + std::to_string(art) + "\" feld=\"1\"/>")));
        EXPECT_EQ(run.Read(), -1);
        EXPECT_EQ(run.Boxes(),
                  std::vector<std::string>{"falsche Eingabe im Kapitel Lasten: Last 1: Lastart " + std::to_string(art) +
                                           " ist nicht vorgesehen (0, 1, 2, 3, 4, 5, 6, 7, 9, 10 oder 11)"});
    }
    InputRun typ(DocOf(InputOf(Fields({5.0}), "<quer type=\"5\" x=\"0\" l=\"-2000\"/>")));
    EXPECT_EQ(typ.Read(), -1);
    EXPECT_EQ(typ.Boxes(), std::vector<std::string>{"falsche Eingabe im Kapitel Querschnitte: Querschnitt 1: "
                                                    "Querschnittstyp 5 ist nicht vorgesehen (0, 1, 2, 3 oder 4)"});
}

// Version 1: every kombinationsbeiwerte is a row, categories shift by one; version 0: the first is skipped.
TEST(InputReader, KombinationsbeiwerteUndKategorienNachVersion) {
    const std::string rows = "<kombinationsbeiwerte psi0=\"0.13\" psi1=\"0.12\" psi2=\"0.11\"/>"
                             "<kombinationsbeiwerte psi0=\"0.23\" psi1=\"0.22\" psi2=\"0.21\"/>"
                             "<kombinationsbeiwerte psi0=\"0.33\" psi1=\"0.32\" psi2=\"0.31\"/>";
    {
        InputRun run(
            TwoSpans(Actions(Action(1, 0, 4) + Action(2, 1, 2) + Action(3, 3, 2) + Action(4, 1, 2, 1), 1, rows)));
        ASSERT_EQ(run.Read(), 1);
        const auto &st = blk::STEUERUNG;
        EXPECT_FLOAT_EQ(st.PSI0(1), 0.13f);
        EXPECT_FLOAT_EQ(st.PSI2(3), 0.31f);
        EXPECT_FLOAT_EQ(st.PSI0(4), 0.6f); // default row kept
        const auto &ew = blk::EINWIRKUNG;
        EXPECT_EQ(ew.KATEGORIE(1), 1); // permanent: category 0 -> at least 1
        EXPECT_EQ(ew.KATEGORIE(2), 3); // 2 + 1
        EXPECT_EQ(ew.ART(3).Trimmed(), "A");
        EXPECT_EQ(ew.KATEGORIE(3), 1);
        EXPECT_EQ(ew.ART(4).Trimmed(), "Q");
        EXPECT_EQ(ew.NICHTAUFTEILEN(4), 1);
    }
    {
        InputRun run(
            TwoSpans(Actions(Action(1, 0, 4) + Action(2, 1, 2) + Action(3, 13, 2) + Action(4, 2, 2), 0, rows)));
        ASSERT_EQ(run.Read(), 1);
        const auto &st = blk::STEUERUNG;
        EXPECT_FLOAT_EQ(st.PSI0(1), 0.23f);
        EXPECT_FLOAT_EQ(st.PSI0(2), 0.33f);
        EXPECT_FLOAT_EQ(st.PSI0(3), 0.8f); // default row kept
        const auto &ew = blk::EINWIRKUNG;
        EXPECT_EQ(ew.ART(1).Trimmed(), "G");
        EXPECT_EQ(ew.KATEGORIE(1), 4); // version 0: not shifted, not cleared
        EXPECT_EQ(ew.KATEGORIE(2), 2);
        EXPECT_EQ(ew.ART(3).Trimmed(), "A");
        EXPECT_EQ(ew.ART(4).Trimmed(), "Q"); // group 2: variable, divided
        EXPECT_EQ(ew.NICHTAUFTEILEN(4), 0);
    }
    // A group no rule of the format covers has no class: the input stops at it.
    InputRun gruppe(TwoSpans(Actions(Action(1, 0) + Action(4, 7), 0)));
    EXPECT_EQ(gruppe.Read(), -1);
    EXPECT_EQ(gruppe.Boxes(), std::vector<std::string>{"falsche Eingabe im Kapitel Lastüberlagerung: Einwirkung 2: "
                                                       "Gruppe 7 ist nicht vorgesehen (0 bis 5, 13, 14, 15, 16, 17, "
                                                       "18, 19 oder 20)"});
}

// The no-split flag belongs to variable actions: a permanent or accidental action keeps its kind whatever the flag
// says (a permanent one is never split over spans, an accidental one never combined as variable), and the run says
// that the flag is not taken. Action 1, permanent with the flag, is accepted as the permanent action it is.
TEST(InputReader, DasAufteilungskennzeichenAendertNurVeraenderlicheEinwirkungen) {
    struct Case {
        int version, grp;
        const char *art;
        int nichtAufteilen;
        bool note;
    };
    const Case cases[] = {{1, 0, "G", 0, true},  {0, 0, "G", 0, true},  {1, 5, "G", 0, true},  {1, 3, "A", 1, true},
                          {0, 13, "A", 1, true}, {1, 1, "Q", 1, false}, {0, 1, "Q", 1, false}, {0, 4, "Q", 1, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE("version " + std::to_string(c.version) + ", Gruppe " + std::to_string(c.grp));
        for (const int action : {1, 2}) {
            const std::string actions =
                action == 1 ? Action(1, c.grp, 0, 1) + Action(2, 1) : Action(1, 0) + Action(2, c.grp, 0, 1);
            if (action == 1 && std::string(c.art) != "G")
                continue; // action 1 must be permanent
            InputRun run(TwoSpans(Actions(actions, c.version)));
            ASSERT_EQ(run.Read(), 1) << (run.Boxes().empty() ? "" : run.Boxes().front());
            EXPECT_EQ(blk::EINWIRKUNG.ART(action).Trimmed(), c.art);
            EXPECT_EQ(blk::EINWIRKUNG.NICHTAUFTEILEN(action), c.nichtAufteilen);
            const std::string note = "Hinweis: Kapitel Lastüberlagerung: Einwirkung " + std::to_string(action) +
                                     ": nicht aufteilen 1 gilt nur für veränderliche Einwirkungen";
            bool said = false;
            for (const std::string &n : run.Notes())
                said = said || n.rfind(note, 0) == 0;
            EXPECT_EQ(said, c.note) << ::testing::PrintToString(run.Notes());
        }
    }
}

// A load's text and an action's description are kept whole, however long (the report wraps them in their cells):
// no note of a cut.
TEST(InputReader, TexteBleibenGanz) {
    std::string loadText, desc;
    for (int k = 0; k < 40; ++k) {
        loadText += "Last " + std::to_string(k) + "; ";
        desc += "Einw " + std::to_string(k) + "; ";
    }
    loadText += "Ende";
    desc += "Ende";
    InputRun r(TwoSpans(
        Actions("<einwirkung einw=\"1\" indexKategorie=\"0\" indexGruppeHHHH=\"0\" "
                "einwNichtAufteilen=\"0\" desc=\"" +
                desc + "\"/>") +
        Loads("<last art=\"0\" feld=\"1\" einwirkung=\"1\" la=\"0\" ll=\"-1\" q1=\"5\" Text=\"" + loadText + "\"/>")));
    ASSERT_EQ(r.Read(), 1) << ::testing::PrintToString(r.Boxes());
    EXPECT_GT(loadText.size(), 300u);
    EXPECT_EQ(blk::EINGABE.LAST(1).TEXT.Str(), loadText);
    EXPECT_EQ(blk::EINWIRKUNG.DESC(1).Str(), desc);
    for (const std::string &n : r.Notes())
        EXPECT_EQ(n.find("Zeichen"), std::string::npos) << n;
}

TEST(InputReader, BrandschutzEinwirkungUeberDerHoechsten) {
    InputRun run(TwoSpans(Actions(Action(1, 0) + Action(3, 1) + Action(4, 1)) +
                          Loads("<last art=\"0\" feld=\"1\" einwirkung=\"3\" q1=\"1\"/>") +
                          "<ausg protBrandNachweis=\"1\"/><brand brandKlasse=\"1\" brandSeiten=\"0\"/>"));
    ASSERT_EQ(run.Read(), 1);
    const auto &ew = blk::EINWIRKUNG;
    EXPECT_EQ(ew.ART(5).Trimmed(), "A");
    EXPECT_EQ(ew.BRAND(5), 1);
    EXPECT_EQ(ew.NICHTAUFTEILEN(5), 1);
    EXPECT_EQ(ew.KATEGORIE(5), 1);
    EXPECT_EQ(ew.DESC(5).Trimmed(), " 5: infolge Brandschutz");
    const auto &in = blk::EINGABE;
    ASSERT_EQ(in.NLAST, 2);
    EXPECT_EQ(in.LAST(2).FELD, 1);
    EXPECT_EQ(in.LAST(2).ART, 5);
    EXPECT_FLOAT_EQ(in.LAST(2).Q(2, 1), 0.001f);
    EXPECT_FLOAT_EQ(in.LAST(2).LA, 0.0f); // on the first support: it adds no design points to the span
    EXPECT_EQ(in.LAST(2).EINWQ, 5);
    EXPECT_EQ(in.LAST(2).EINWG, 0);
    EXPECT_EQ(in.NLASTEIN, 1);
}

// A taken-over point load with Pz 20, Mx 3, My 4 and a line load with Pz 5, Mx 2 from action 2.
TEST(InputReader, UebernommeneLastenNachModul) {
    const std::string lu = "<lastUebernahme><lu position=\"P1\" aktiv=\"1\" xa=\"2.0\" xl=\"1.5\">"
                           "<load lc=\"2\" ltype=\"10\" val2=\"20\" val3=\"3\" val4=\"4\"/>"
                           "<load lc=\"2\" ltype=\"13\" val2=\"5\" val3=\"2\"/></lu></lastUebernahme>";
    {
        InputRun run(TwoSpans(Actions(Action(1, 0) + Action(2, 1)) + lu));
        ASSERT_EQ(run.Read(), 1);
        const auto &in = blk::EINGABE;
        ASSERT_EQ(in.NLAST, 5);
        EXPECT_EQ(in.NLASTEIN, 0);
        const struct {
            int kind, tors;
            float q1, q2, q3;
        } expected[] = {{5, 0, 20, 0, 0}, {5, 1, 3, 0, 0}, {5, 0, 0, 4, 0}, {1, 0, 5, 0, 0}, {1, 1, 2, 0, 2}};
        for (int k = 1; k <= 5; ++k) {
            const auto &l = in.LAST(k);
            const auto &e = expected[k - 1];
            EXPECT_EQ(l.FELD, 1) << k;
            EXPECT_EQ(l.ART, e.kind) << k;
            EXPECT_EQ(l.TORS, e.tors) << k;
            EXPECT_EQ(l.EINWQ, 2) << k;
            EXPECT_FLOAT_EQ(l.LA, 2.0f) << k;
            EXPECT_FLOAT_EQ(l.LL, 1.5f) << k;
            EXPECT_FLOAT_EQ(l.Q(2, 1), e.q1) << k;
            EXPECT_FLOAT_EQ(l.Q(2, 2), e.q2) << k;
            EXPECT_FLOAT_EQ(l.Q(2, 3), e.q3) << k;
        }
        EXPECT_EQ(blk::KOMBREGEL.ITORSION, 1);
    }
    {
        InputRun run(TwoSpans(Actions(Action(1, 0) + Action(2, 1)) + lu, "modulename=\"Z2\""));
        ASSERT_EQ(run.Read(), 1);
        const auto &in = blk::EINGABE;
        ASSERT_EQ(in.NLAST, 3); // point force, point moment My, line force: no torsion
        EXPECT_EQ(in.LAST(1).TORS, 0);
        EXPECT_FLOAT_EQ(in.LAST(2).Q(2, 2), 4.0f);
        EXPECT_EQ(in.LAST(3).ART, 1);
        EXPECT_EQ(blk::KOMBREGEL.ITORSION, 0);
    }
}

TEST(InputReader, SetnewlastVonEinwirkungEinsIstStaendig) {
    InputRun run(TwoSpans(""));
    ASSERT_EQ(run.Read(), 1);
    SETNEWLAST(1, 5, 1, 0, 2.0f, 0.0f, 7.0f, 0.0f);
    SETNEWLAST(1, 5, 0, 0, 2.0f, 0.0f, 7.0f, 0.0f);    // no action
    SETNEWLAST(1, 5, 2, 0, 2.0f, 0.0f, 0.0005f, 0.0f); // below 0.001
    ASSERT_EQ(blk::EINGABE.NLAST, 1);
    EXPECT_EQ(blk::EINGABE.LAST(1).EINWG, 1);
    EXPECT_FLOAT_EQ(blk::EINGABE.LAST(1).Q(1, 1), 7.0f);
}

TEST(InputReader, Rissbreite) {
    struct Case {
        const char *w;
        int klasse;
        float wk;
    } cases[] = {{"0", 1, 0.2f}, {"1", 2, 0.3f}, {"2.7", 3, 0.4f}, {"3", 4, 0.0f}};
    for (const auto &c : cases) {
        InputRun run(TwoSpans(std::string("<rissenachweis rissWeite=\"") + c.w + "\"/>"));
        ASSERT_EQ(run.Read(), 1);
        EXPECT_EQ(blk::NACHWEISE.RISSKLASSE, c.klasse) << c.w;
        EXPECT_FLOAT_EQ(blk::NACHWEISE.WK, c.wk) << c.w; // class 4 keeps the width it had (none given: 0)
    }
}

TEST(InputReader, FehlendesKapitel) {
    struct Case {
        std::string input;
        const char *box;
    } cases[] = {{"<system/><querschnitte/>", "Kapitel Material nicht vorhanden"},
                 {"<mate/><querschnitte/>", "Kapitel System nicht vorhanden"},
                 {"<mate/>"
                  "<system>" +
                      Fields({5.0}) + "</system>",
                  "Kapitel Querschnitte nicht vorhanden"}};
    for (const auto &c : cases) {
        InputRun run(DocOf(c.input));
        EXPECT_EQ(run.Read(), 0);
        EXPECT_EQ(run.Boxes(), std::vector<std::string>{c.box});
    }
}

// A chapter of materials without the concrete or a steel stops at the input: the run would compute on values no
// one gave.
TEST(InputReader, MaterialOhneObjekteHaeltAn) {
    const std::string full = Materials();
    const auto without = [&](const char *material) {
        std::string text = full;
        const std::string open = std::string("<") + material + ">", close = std::string("</") + material + ">";
        const size_t from = text.find(open);
        text.erase(from, text.find(close) + close.size() - from);
        return text;
    };
    const std::string rest =
        "<system>" + Fields({5.0}) + "</system><querschnitte>" + Rectangle(30, 60) + "</querschnitte>";
    const struct {
        std::string mate;
        const char *word, *element;
    } cases[] = {
        {"<mate/>", "Beton", "beton"},
        {without("beton"), "Beton", "beton"},
        {without("stahl_biegebewehrung"), "Biegebewehrung", "stahl_biegebewehrung"},
        {without("stahl_schubbewehrung"), "Schubbewehrung", "stahl_schubbewehrung"},
        {"<mate><beton/><stahl_biegebewehrung/><stahl_schubbewehrung/></mate>", "Beton", "beton"},
    };
    for (const auto &c : cases) {
        InputRun run(DocOf(c.mate + rest));
        EXPECT_EQ(run.Read(), -1) << c.mate;
        const std::string expected = std::string("Kapitel Material unvollständig: ") + c.word + " fehlt (<" +
                                     c.element + "><Objekt Name=\"...\"> mit Eigenschaften)";
        EXPECT_EQ(run.Boxes(), std::vector<std::string>{expected}) << c.mate;
    }
    InputRun complete(DocOf(full + rest));
    EXPECT_EQ(complete.Read(), 1);
}

TEST(InputReader, FertigteilNimmtEigeneBeiwerteNurWennGegeben) {
    // The test materials as a C35/45 with its own factor for precast parts and none for accidental situations.
    std::string mate = Materials();
    mate.replace(mate.find("C20/25"), 6, "C35/45");
    const std::string accidental = "<Eigenschaft Kurzname=\"gamma_ca\" Wert01=\"1.3\"/>";
    mate.replace(mate.find(accidental), accidental.size(), "<Eigenschaft Kurzname=\"gamma_cgf\" Wert01=\"1.35\"/>");
    InputRun run(DocOf("<steu fertigteil=\"1\"/>" + mate + "<system>" + Fields({5.0}) + "</system><querschnitte>" +
                       Rectangle(30, 60) + "</querschnitte>"));
    ASSERT_EQ(run.Read(), 1);
    EXPECT_FLOAT_EQ(blk::QUERMATE.GAMMA_CG, 1.35f);
    EXPECT_FLOAT_EQ(blk::QUERMATE.GAMMA_CA, 1.3f); // default kept
    // The concrete cast in place keeps its own factors.
    EXPECT_FLOAT_EQ(blk::QUERMATE.GAMMA_CG_ORTBETON, 1.5f);
    EXPECT_FLOAT_EQ(blk::QUERMATE.GAMMA_CA_ORTBETON, 1.3f);
    EXPECT_EQ(blk::QUERMATE.BETONNAME.Trimmed(), "C35/45");
}

TEST(InputReader, ZuGrosseEingabeEndetMitMeldung) {
    // 51 sections one after the other along the 5 m beam.
    std::string sections51;
    for (int k = 0; k < 51; ++k)
        sections51 += Rectangle(30, 60, 0.09 * k, k == 50 ? -2000 : 0.09);
    std::string fields21 = Field(0.0);
    for (int i = 0; i < 21; ++i)
        fields21 += Field(1.0);
    struct Case {
        std::string name, xml, box;
    } cases[] = {
        {"Felder", DocOf(InputOf(fields21, Rectangle(30, 60))),
         "zuviele Felder: Kapitel System: Anzahl der Felder 21 ist nicht vorgesehen (1 bis 20)"},
        {"Querschnitte", DocOf(InputOf(Fields({5.0}), sections51)),
         "zuviele Querschnitte: Kapitel Querschnitte: Anzahl der Querschnittsabschnitte 51 ist nicht vorgesehen "
         "(höchstens 50; je Querschnitt ein Abschnitt, je Feld eines Plattenbalkens mit berechneter Plattenbreite "
         "einer, dazu einer je Querschnittssprung und je Voute zwischen zwei Querschnitten)"},
        {"Lasten", LoadsOnFourSpans(207),
         "zuviele Lasten: Kapitel Lasten: Anzahl der Lasten 207 ist nicht vorgesehen (höchstens 206 mit den "
         "übernommenen Lasten bei 4 Feldern)"},
        {"Bewe",
         TwoSpans("<bewehrungsangaben>" + Repeat("<bewe l=\"1\" d1=\"5\" d2=\"5\"/>", 21) + "</bewehrungsangaben>"),
         "zuviele Bewehrungsangaben: Kapitel Bewehrungsangaben: Anzahl der Bereiche 21 ist nicht vorgesehen "
         "(höchstens 20)"},
        {"Psi", TwoSpans(Actions("", 1, Repeat("<kombinationsbeiwerte psi0=\"0.5\" psi1=\"0.5\" psi2=\"0.3\"/>", 31))),
         "zuviele Kombinationsbeiwerte: Kapitel Lastüberlagerung: Sicherheitsbeiwerte: Anzahl der Kategorien 31 ist "
         "nicht vorgesehen (höchstens 30)"},
        {"Ermuedung",
         TwoSpans("<ermuedungsnachweis t0=\"28\">" + Repeat("<einw einw=\"1\"/>", 21) + "</ermuedungsnachweis>"),
         "zuviele Einwirkungen im Ermüdungsnachweis: Kapitel Ermüdungsnachweis: Anzahl der Einwirkungen 21 ist "
         "nicht vorgesehen (höchstens 20)"},
        {"Einwirkungen", TwoSpans(Actions(Repeat(Action(1, 0), 18))),
         "zuviele Einwirkungen: Kapitel Lastüberlagerung: Einwirkung 18: Anzahl der Einwirkungen 18 ist nicht "
         "vorgesehen (höchstens 17)"},
        {"Einwirkungsnummer", TwoSpans(Actions(Action(21, 1))),
         "Einwirkungs-Nr. zu hoch: Kapitel Lastüberlagerung: Einwirkung 1: Einwirkungsnummer 21 ist nicht vorgesehen "
         "(1 bis 20)"},
        {"Lasteinwirkung", TwoSpans(Loads("<last art=\"0\" feld=\"1\" einwirkung=\"-3\" q1=\"1\"/>")),
         "falsche Eingabe im Kapitel Lasten: Last 1: Einwirkung -3 ist nicht vorgesehen (mindestens 0)"},
        {"Alternativgruppe", TwoSpans(Actions("<einwirkung einw=\"2\" alternativgruppe=\"3\"/>")),
         "zuviele Alternativgruppen werden vorgegeben: Kapitel Lastüberlagerung: Einwirkung 1: Alternativgruppe 3 ist "
         "nicht vorgesehen (0 bis 2)"},
        {"Loecher", TwoSpans("<loecher>" + Repeat("<loch z=\"10\" b=\"10\" h=\"10\"/>", 51) + "</loecher>"),
         "zuviele Löcher sind eingegeben worden: Kapitel Löcher: Anzahl der Löcher 51 ist nicht vorgesehen "
         "(höchstens 50)"},
        {"Brandeinwirkung",
         TwoSpans(Actions(Action(20, 3)) +
                  "<ausg protBrandNachweis=\"1\"/><brand brandKlasse=\"1\" brandSeiten=\"0\"/>"),
         "Einwirkungs-Nr. zu hoch"},
    };
    for (const auto &c : cases) {
        InputRun run(c.xml);
        EXPECT_EQ(run.Read(), -1) << c.name;
        EXPECT_EQ(run.Boxes(), std::vector<std::string>{c.box}) << c.name;
    }
    // Exactly at the limits nothing stops: 20 spans; on four spans 206 loads (210 records less one unit load per
    // span).
    std::string fields20 = Field(0.0);
    for (int i = 0; i < 20; ++i)
        fields20 += Field(1.0);
    {
        InputRun twenty(DocOf(InputOf(fields20, Rectangle(30, 60))));
        EXPECT_EQ(twenty.Read(), 1);
    }
    {
        InputRun loads(LoadsOnFourSpans(206));
        EXPECT_EQ(loads.Read(), 1);
        EXPECT_EQ(blk::EINGABE.NLAST, 206);
    }
    // 20 regions of covers, 30 rows of combination factors, 20 actions leading the fatigue check (one of them 20
    // times), 50 section pieces: 26 rectangles, each with a gap to the next but one pair that meets at the same
    // depth (26 constant pieces and 24 haunches).
    {
        InputRun regions(TwoSpans("<bewehrungsangaben>" + Repeat("<bewe l=\"0.5\" d1=\"5\" d2=\"5\"/>", 20) +
                                  "</bewehrungsangaben>"));
        EXPECT_EQ(regions.Read(), 1);
        EXPECT_EQ(blk::EXTREMWERTE.NBEWE, 20);
    }
    {
        InputRun rows(
            TwoSpans(Actions("", 1, Repeat("<kombinationsbeiwerte psi0=\"0.5\" psi1=\"0.5\" psi2=\"0.3\"/>", 30))));
        EXPECT_EQ(rows.Read(), 1);
    }
    {
        InputRun fatigue(TwoSpans(Actions(Action(1, 0) + Action(2, 1)) + "<ausg protErmuedung=\"1\"/>" +
                                  "<ermuedungsnachweis t0=\"28\" dGs=\"195\">" + Repeat("<einw einw=\"2\"/>", 20) +
                                  "</ermuedungsnachweis>"));
        EXPECT_EQ(fatigue.Read(), 1) << (fatigue.Boxes().empty() ? "" : fatigue.Boxes().front());
        EXPECT_EQ(blk::EXPOBRAND.NEINWERM, 20);
    }
    {
        // On four spans of 5 m: 0 to 0.4 and 0.4 to 0.8 m at 60 cm, then from 1.2 m every 0.8 m a piece of 0.4 m.
        std::string sections50 = Rectangle(30, 60, 0.0, 0.4) + Rectangle(30, 60, 0.4, 0.4);
        for (int k = 2; k < 26; ++k)
            sections50 += Rectangle(30, 60 + k % 2 * 10, 1.2 + 0.8 * (k - 2), k == 25 ? -2000 : 0.4);
        InputRun pieces(DocOf(InputOf(Fields({5.0, 5.0, 5.0, 5.0}), sections50)));
        EXPECT_EQ(pieces.System(), 0) << (pieces.Boxes().empty() ? "" : pieces.Boxes().front());
        EXPECT_EQ(blk::QUERMATE.NQTEIL, 50);
    }
    // The fire action's token load counts against the same limit.
    InputRun lastPlusFire(
        LoadsOnFourSpans(206, "<ausg protBrandNachweis=\"1\"/><brand brandKlasse=\"1\" brandSeiten=\"0\"/>"));
    EXPECT_EQ(lastPlusFire.Read(), -1);
    EXPECT_EQ(lastPlusFire.Boxes(),
              std::vector<std::string>{"zuviele Lasten: Kapitel Lasten: Anzahl der Lasten 207 ist nicht vorgesehen "
                                       "(höchstens 206 mit den übernommenen Lasten und der Last infolge Brandschutz "
                                       "bei 4 Feldern)"});
}
