// What acts on the beam: loads, loads taken over from other positions, actions and the combination coefficients
// with the partial safety factors.
#include "Testumgebung.h"

#include "platform/ruvavevu/ruvavevu.h"
#include "statics/C1LUData.h"

#include <gtest/gtest.h>

#include <vector>

using namespace brixtest;

namespace {

// Fixture for tests that build small input documents, run selected readers of C1StabInput on them
// and compare the stored loads, actions and coefficients. gtest creates a new fixture object for
// each test, so ordner exists before the test body starts and goes away after it. The helpers form
// a chain: LiesLasten reads head, output and load chapters, and LiesEinwirkungen builds on it,
// because the generated fire load is appended behind the loads already read. LiesBeiwerte stands
// apart and reads only the head and the coefficients.
class LastKapitelTest : public ::testing::Test {
protected:
    Arbeitsordner ordner;
};

// The text goes into the element as it is, so the caller supplies complete name="value" pairs with
// their quotes.
std::string Last(const std::string &attribute) {
    return "<last " + attribute + "/>\n";
}

// A run whose document holds the given input chapters, read up to and including the loads.
std::unique_ptr<Lauf> LiesLasten(const std::string &kapitel, const char *name = "position.xml") {
    // The caller must keep the returned Lauf: the tests take references to *lauf->input, and these
    // are valid only as long as the run lives. LiesLasten also handles the "lastUebernahme"
    // chapter, so loads taken over are already in m_Lasten when this returns.
    auto lauf = std::make_unique<Lauf>(Position(kapitel), name);
    lauf->LiesKopf();
    lauf->input->LiesAusg();
    lauf->input->LiesLasten();
    return lauf;
}

// One stored load in the order used by the braces of the test tables: span, direction, action,
// load form, then a, l, q1, q2. Action comes before form here, while the documents in this test
// mostly write "art" before "einwirkung". Both are int, so swapping them compiles and only shows
// as a failed comparison.
struct Erwartet {
    int feld, richtung, einwirkung, art;
    double a, l, q1, q2;
};

// Uses EXPECT rather than ASSERT, so one run reports every differing value of a load. The load's
// text is not compared; tests that care about it check it on their own.
void Vergleiche(const C1StabInput::Last &ist, const Erwartet &soll) {
    EXPECT_EQ(ist.feld, soll.feld);
    EXPECT_EQ(ist.richtung, soll.richtung);
    EXPECT_EQ(ist.einwirkung, soll.einwirkung);
    EXPECT_EQ(ist.art, soll.art);
    EXPECT_DOUBLE_EQ(ist.a, soll.a);
    EXPECT_DOUBLE_EQ(ist.l, soll.l);
    EXPECT_DOUBLE_EQ(ist.q1, soll.q1);
    EXPECT_DOUBLE_EQ(ist.q2, soll.q2);
}

} // namespace

// Shows how the "art" of the document turns into the stored form. The two differ: 1 and 2 both
// become form 1, and 3 becomes a point force (form 2), a point moment (form 3) or both. The unused
// attributes carry values on purpose, to show that they are dropped.
TEST_F(LastKapitelTest, LastformenNachArt) {
    struct Fall {
        const char *attribute;
        std::vector<Erwartet> lasten;
    };
    // Form 1 is uniform, so q2 repeats qa: 7.0 and 7.0, not the 9.0 of qe. Art 3 in direction 1
    // gives two loads at la = 1.5, force 20.0 and moment 4.0, and ignores ll = 9.0; a qe of 0.005
    // adds no moment. In direction 3 only qa is kept, as a moment. Art 5 loses its place and
    // length. Art 4 is stored as a load of form 0 with zeros and still counts.
    const Fall faelle[] = {
        {R"(feld="1" richtung="1" art="1" einwirkung="2" qa="7.0" qe="9.0" la="0.5" ll="2.0")",
         {{1, 1, 2, 1, 0.5, 2.0, 7.0, 7.0}}},
        {R"(feld="2" richtung="1" art="2" einwirkung="1" qa="5.0" qe="10.0" la="1.0" ll="3.0")",
         {{2, 1, 1, 1, 1.0, 3.0, 5.0, 10.0}}},
        {R"(feld="1" richtung="1" art="3" einwirkung="1" qa="20.0" qe="4.0" la="1.5" ll="9.0")",
         {{1, 1, 1, 2, 1.5, 0.0, 20.0, 0.0}, {1, 1, 1, 3, 1.5, 0.0, 4.0, 0.0}}},
        {R"(feld="1" richtung="2" art="3" einwirkung="1" qa="20.0" qe="0.005" la="1.5")",
         {{1, 2, 1, 2, 1.5, 0.0, 20.0, 0.0}}},
        {R"(feld="1" richtung="3" art="3" einwirkung="1" qa="6.0" qe="4.0" la="2.0")",
         {{1, 3, 1, 3, 2.0, 0.0, 6.0, 0.0}}},
        {R"(feld="3" richtung="1" art="5" einwirkung="1" qa="12.0" qe="4.0" la="2.0" ll="1.0")",
         {{3, 1, 1, 5, 0.0, 0.0, 12.0, 0.0}}},
        {R"(feld="1" richtung="1" art="4" einwirkung="1" qa="12.0" qe="4.0" la="2.0" ll="1.0")",
         {{1, 1, 1, 0, 0.0, 0.0, 0.0, 0.0}}},
    };
    for (const Fall &f : faelle) {
        auto lauf = LiesLasten("<lasten>" + Last(f.attribute) + "</lasten>");
        const C1StabInput &in = *lauf->input;
        // Stops this test on a wrong count, since the loop below would otherwise compare entries
        // that were never filled.
        ASSERT_EQ(in.m_nLasten, static_cast<int>(f.lasten.size())) << f.attribute;
        // Without loads taken over both counters agree. The counter counts stored loads, not
        // elements: the single art 3 element that splits into force and moment gives 2 in both.
        EXPECT_EQ(in.m_nLastenDokument, in.m_nLasten);
        // m_Lasten is counted from 1, the expected list from 0, hence i + 1.
        for (size_t i = 0; i < f.lasten.size(); ++i)
            Vergleiche(in.m_Lasten[i + 1], f.lasten[i]);
    }
}

// Two loads in directions 2 and 3 must set exactly those two flags and leave direction 1 alone.
// The loads omit "qe", "la" and "ll", which the reader accepts. The description comes from the
// attribute "Text", written with a capital T.
TEST_F(LastKapitelTest, TextUndRichtungsmerker) {
    auto lauf = LiesLasten("<lasten>" + Last(R"(feld="1" richtung="2" art="1" einwirkung="1" qa="1.0" Text="Wind")") +
                           Last(R"(feld="1" richtung="3" art="1" einwirkung="1" qa="1.0")") + "</lasten>");
    const C1StabInput &in = *lauf->input;
    EXPECT_EQ(in.m_Lasten[1].text, "Wind");
    EXPECT_FALSE(in.m_bRichtung1);
    EXPECT_TRUE(in.m_bRichtung2);
    EXPECT_TRUE(in.m_bRichtung3);
    EXPECT_EQ(in.m_nLasten, 2);
}

// An element with lastfallEG="1" asks for the self-weight case instead of describing a load. It is
// therefore not stored, even though it has qa = 5.0, and its zeros for span, direction and action
// do no harm here.
TEST_F(LastKapitelTest, EigengewichtsanforderungIstKeineLast) {
    auto lauf = LiesLasten(
        "<lasten>" + Last(R"(feld="0" richtung="0" einwirkung="0" art="1" qa="5.0" lastfallEG="1")") + "</lasten>");
    const C1StabInput &in = *lauf->input;
    EXPECT_EQ(in.m_nLasten, 0);
    EXPECT_EQ(in.m_bLastfallEG, 1);
    EXPECT_FALSE(in.m_bRichtung1);
    // The beam counts as loaded in z although m_bRichtung1 is false and no load is stored. Code
    // that needs to know about z loading must ask IstBelastetZ and not look at the direction flag
    // alone.
    EXPECT_TRUE(in.IstBelastetZ());
}

// The input check stops on these before any reader; the messages keep their leading words.
TEST_F(LastKapitelTest, FalscheEingabenImKapitelLast) {
    struct Fall {
        const char *attribute;
        const char *meldung;
    };
    // The order of the checks is fixed by the first two rows. Row one has span, direction and
    // action all 0 and must report the span; row two has a valid span and must report the
    // direction. Only when both are valid does the action 0 of row four come up. The number after
    // "Last" counts from 1.
    const Fall faelle[] = {
        {R"(feld="0" richtung="0" einwirkung="0" art="1")",
         "falsche Eingabe im Kapitel Last: Feld: Last 1: Feld 0 ist nicht vorgesehen (mindestens 1)"},
        {R"(feld="1" richtung="0" einwirkung="0" art="1")",
         "falsche Eingabe im Kapitel Last: Richtung: Last 1: Richtung 0 ist nicht vorgesehen (1, 2 "
         "oder 3)"},
        {R"(feld="1" richtung="7" einwirkung="1" art="1")",
         "falsche Eingabe im Kapitel Last: Richtung: Last 1: Richtung 7 ist nicht vorgesehen (1, 2 "
         "oder 3)"},
        {R"(feld="1" richtung="1" einwirkung="0" art="1")",
         "falsche Eingabe im Kapitel Last: EinwirkungsNr: Last 1: Einwirkung 0 ist nicht vorgesehen "
         "(1 bis 49)"},
        {R"(feld="-2" richtung="1" einwirkung="1" art="1")",
         "falsche Eingabe im Kapitel Last: Feld: Last 1: Feld -2 ist nicht vorgesehen (mindestens "
         "1)"},
    };
    // The run is built inside the lambda, so an error thrown while the document is built or its
    // head read would also end up in the compared text. PruefeEingabe is called without
    // LiesLasten: the check works on the document and needs no loads read beforehand.
    for (const Fall &f : faelle)
        EXPECT_EQ(Fehlertext([&] {
                      Lauf lauf(Position("<lasten>" + Last(f.attribute) + "</lasten>"));
                      lauf.LiesKopf();
                      lauf.input->PruefeEingabe();
                  }),
                  f.meldung);
}

// Both chapters are valid by themselves. The reader must neither merge them nor take just the
// first, but stop the run.
TEST_F(LastKapitelTest, ZweiLastkapitelHaltenDenLaufAn) {
    const std::string last = Last(R"(feld="1" richtung="1" art="1" einwirkung="1" qa="1.0")");
    EXPECT_EQ(Fehlertext([&] { LiesLasten("<lasten>" + last + "</lasten><lasten>" + last + "</lasten>"); }),
              "Kapitel Lasten ist mehrfach vorhanden");
}

// Covers the three ways to reach the limit: AddLast on a full list, a 300th element in the
// document, and an element that needs two places when only one is left. All three give the same
// message.
TEST_F(LastKapitelTest, HoechstensZweihundertneunundneunzigLasten) {
    std::string lasten;
    for (int i = 0; i < 299; ++i)
        lasten += Last(R"(feld="1" richtung="1" art="1" einwirkung="1" qa="1.0")");
    auto voll = LiesLasten("<lasten>" + lasten + "</lasten>");
    EXPECT_EQ(voll->input->m_nLasten, 299);
    // A further load, from the document or taken over, finds no room.
    EXPECT_EQ(Fehlertext([&] { voll->input->AddLast(0, 1, 1, 1, 0.0, 1.0, 2.0, 2.0, ""); }),
              "zuviele Lasten: höchstens 299 Lasten möglich");
    // The 300th element names no "qa" and still stops the run, so the room is checked without
    // regard to the size of the load. The run gets another file name because the first one is
    // still alive.
    EXPECT_EQ(Fehlertext([&] {
                  LiesLasten("<lasten>" + lasten + Last(R"(feld="1" richtung="1" art="1" einwirkung="1")") +
                                 "</lasten>",
                             "z.xml");
              }),
              "zuviele Lasten: höchstens 299 Lasten möglich");
    // The point moment behind the 299th point force as well.
    std::string punkte;
    // 298 loads leave one free place. The art 3 element that follows needs two, for the force 1.0
    // and the moment 2.0: the force becomes number 299 and the moment finds no room.
    for (int i = 0; i < 298; ++i)
        punkte += Last(R"(feld="1" richtung="1" art="1" einwirkung="1" qa="1.0")");
    EXPECT_EQ(Fehlertext([&] {
                  LiesLasten("<lasten>" + punkte +
                                 Last(R"(feld="1" richtung="1" art="3" einwirkung="1" qa="1.0" qe="2.0")") +
                                 "</lasten>",
                             "m.xml");
              }),
              "zuviele Lasten: höchstens 299 Lasten möglich");
}

// Calls AddLast directly, without reading anything. The load lands in span 1 whatever span is
// passed, here 7 and 0. The return value is the number of the new load, counted from 1, or 0 if
// nothing was stored.
TEST_F(LastKapitelTest, AddLastInFeldEins) {
    Lauf lauf(Position(""));
    C1StabInput &in = *lauf.input;
    // Both values have a magnitude of 0.0009, below the limit of 0.001, so the load is dropped. A
    // dropped load must also leave its direction flag unset, which the next line checks.
    EXPECT_EQ(in.AddLast(7, 2, 3, 2, 1.5, 0.5, 0.0009, -0.0009, "x"), 0);
    EXPECT_FALSE(in.m_bRichtung2);
    // One value above the limit is enough: q1 is 0.0 but q2 is 0.002, so the load is kept, and its
    // q1 stays 0.0. As the earlier call stored nothing, this one gets number 1.
    EXPECT_EQ(in.AddLast(7, 2, 3, 2, 1.5, 0.5, 0.0, 0.002, "aus Pos. 4"), 1);
    Vergleiche(in.m_Lasten[1], {1, 2, 3, 2, 1.5, 0.5, 0.0, 0.002});
    EXPECT_EQ(in.m_Lasten[1].text, "aus Pos. 4");
    EXPECT_TRUE(in.m_bRichtung2);
    // No action number is tested here.
    EXPECT_EQ(in.AddLast(0, 1, 0, 1, 0.0, 1.0, 1.0, 1.0, ""), 2);
}

// ---- loads taken over from other positions ----

namespace {

std::string Uebernahme(const std::string &lu) {
    return "<lastUebernahme>" + lu + "</lastUebernahme>\n";
}

} // namespace

// With ltype 13 the values val0 to val5 stand for Px, Py, Pz, Mx, My and Mz along a length. Here
// Py = 2.0 becomes a load in direction 2 and Mx = 1.0 one in direction 3. Pz is 0.0, and Px, My
// and Mz have no counterpart as line loads. The number lc becomes the action, xa the start and xl
// the length.
TEST_F(LastKapitelTest, UebernommeneLinienlasten) {
    auto lauf = LiesLasten("<lasten>" + Last(R"(feld="2" richtung="1" art="1" einwirkung="1" qa="3.0")") + "</lasten>" +
                           Uebernahme(R"(<lu xa="1.0" xl="4.0" position="Pos. 7" aktiv="1">
<load lc="2" ltype="13" val0="5.0" val1="2.0" val2="0.0" val3="1.0" val4="3.0" val5="3.0" desc="Wand"/></lu>)"));
    const C1StabInput &in = *lauf->input;
    // Only the load from the "lasten" chapter counts as a document load. Loads taken over are
    // appended behind it, so index 1 is the entered one and 2 and 3 are the new ones.
    EXPECT_EQ(in.m_nLastenDokument, 1);
    ASSERT_EQ(in.m_nLasten, 3);
    Vergleiche(in.m_Lasten[2], {1, 2, 2, 1, 1.0, 4.0, 2.0, 2.0});
    Vergleiche(in.m_Lasten[3], {1, 3, 2, 1, 1.0, 4.0, 1.0, 1.0});
    EXPECT_EQ(in.m_Lasten[3].text, "Wand");
    EXPECT_TRUE(in.m_bRichtung2 && in.m_bRichtung3);
}

TEST_F(LastKapitelTest, UebernommeneLastenLiegenAufDemTraeger) {
    // Two spans of 5 m: a load taken over lies within 0 .. 10 m of the beam, its start measured from the beam start.
    const std::string system = R"(<system><field length="0.0"><support cz="-1.0" cy="-1.0"/></field>
<field length="5.0"><support cz="-1.0" cy="-1.0"/></field><field length="5.0"><support cz="-1.0" cy="-1.0"/></field>
</system>)";
    struct Fall {
        const char *lu;
        const char *meldung;
    };
    // The end of the beam belongs to it: 9.0 + 1.0 = 10.0 passes. In the third row the start at
    // 8.0 is fine and only the end, 8.0 + 4.0 = 12.0, is rejected, with a message of its own.
    const Fall faelle[] = {
        {R"(<lu xa="9.0" xl="1.0" aktiv="1"><load lc="2" ltype="13" val1="2.0"/></lu>)", "<kein Fehler>"},
        {R"(<lu xa="10.5" xl="0.0" aktiv="1"><load lc="2" ltype="10" val2="20.0"/></lu>)",
         "falsche Eingabe im Kapitel Lastübernahme: Übernahme 1: Lastort xa 10.5 m liegt nicht auf dem Träger (0 bis "
         "10 m)"},
        {R"(<lu xa="8.0" xl="4.0" aktiv="1"><load lc="2" ltype="13" val1="2.0"/></lu>)",
         "falsche Eingabe im Kapitel Lastübernahme: Übernahme 1: Lastende xa + xl 12 m liegt nicht auf dem Träger (0 "
         "bis 10 m)"},
        // a source that is switched off passes nothing on
        {R"(<lu xa="10.5" xl="0.0" aktiv="0"><load lc="2" ltype="10" val2="20.0"/></lu>)", "<kein Fehler>"},
    };
    // The other chapters a run needs, so that a valid load passes the whole check.
    const std::string einwirkungen =
        R"(<steu norm="EC2" /><trag nur1achsig="1" /><ausg /><quer art="1" b="30.0" d="50.0" /><mate>
<beton><Objekt Name="C25/30" /></beton><stahl_biegebewehrung><Objekt Name="B500A" /></stahl_biegebewehrung>
<stahl_schubbewehrung><Objekt Name="B500A" /></stahl_schubbewehrung></mate>
<lastUeberlagerung version="1"><einwirkungen>
<einwirkung einw="1" indexGruppeHHHH="0"/><einwirkung einw="2" indexGruppeHHHH="1"/></einwirkungen>
<sicherheitsbeiwerte><kombinationsbeiwerte name="Wohnhaus" psi0="0.7" psi1="0.5" psi2="0.3"/></sicherheitsbeiwerte>
</lastUeberlagerung><bewehrungsangaben><bewe l="10.0" d1="5.0" d2="5.0"/></bewehrungsangaben>)";
    for (const Fall &f : faelle) {
        // An empty "lasten" element is enough for the chapter check. The chapters appended at the
        // end must stay valid, or the rows that expect no error would show the complaint of some
        // other chapter.
        Lauf lauf(Position(system + "<lasten/>" + Uebernahme(f.lu) + einwirkungen));
        lauf.LiesKopf();
        EXPECT_EQ(Fehlertext([&] { lauf.input->PruefeEingabe(); }), f.meldung) << f.lu;
    }
}

// The document has no "lasten" chapter at all, and the loads taken over must still arrive. The
// second load has no component above 0.01 and adds nothing, so the five loads all stem from the
// first.
TEST_F(LastKapitelTest, UebernommeneEinzellastenOhneLastkapitel) {
    auto lauf = LiesLasten(Uebernahme(R"(<lu xa="2.0" xl="0.0" aktiv="1">
<load lc="1" ltype="10" val0="1.0" val1="2.0" val2="3.0" val3="4.0" val4="5.0" val5="6.0" desc="Stuetze"/>
<load lc="1" ltype="10" val0="0.005" val1="0.009" val2="-0.009"/></lu>)"));
    const C1StabInput &in = *lauf->input;
    EXPECT_EQ(in.m_nLastenDokument, 0);
    // Px is no load of a beam and stays with the report's warning; Mz is a point moment about z, as entered with
    // "richtung" 2.
    ASSERT_EQ(in.m_nLasten, 5);
    // The loads follow the order of the components val1 to val5: Py, Pz, Mx, My, Mz. Forces have
    // form 2 and moments form 3. Direction 1 belongs to Pz and My, direction 2 to Py and Mz,
    // direction 3 to Mx. The value sits in q1, and q2 stays 0.0.
    Vergleiche(in.m_Lasten[1], {1, 2, 1, 2, 2.0, 0.0, 2.0, 0.0});
    Vergleiche(in.m_Lasten[2], {1, 1, 1, 2, 2.0, 0.0, 3.0, 0.0});
    Vergleiche(in.m_Lasten[3], {1, 3, 1, 3, 2.0, 0.0, 4.0, 0.0});
    Vergleiche(in.m_Lasten[4], {1, 1, 1, 3, 2.0, 0.0, 5.0, 0.0});
    Vergleiche(in.m_Lasten[5], {1, 2, 1, 3, 2.0, 0.0, 6.0, 0.0});
    const C1LUData *lu = in.GetLUData();
    ASSERT_NE(lu, nullptr);
    EXPECT_FALSE(lu->m_bPxFunzt);
    EXPECT_TRUE(lu->m_bPyFunzt && lu->m_bPzFunzt && lu->m_bMxFunzt && lu->m_bMyFunzt && lu->m_bMzFunzt);
    EXPECT_EQ(lu->Warnungen(), std::vector<std::string>{"Achtung: Px kann vom Programm NICHT verarbeitet werden"});
    // The flags with L concern line loads, of which this document has none. They tell which
    // components can be processed, not which occurred: Px, My and Mz are false here, yet Warnungen
    // names only the Px of the point load.
    EXPECT_TRUE(lu->m_bPyLFunzt && lu->m_bPzLFunzt && lu->m_bMxLFunzt);
    EXPECT_FALSE(lu->m_bPxLFunzt || lu->m_bMyLFunzt || lu->m_bMzLFunzt);
}

TEST_F(LastKapitelTest, UebernommeneKomponentenZaehlenErstUeberEinemHundertstel) {
    // A taken-over component becomes a load only above a magnitude of 0.01, although AddLast alone keeps anything
    // from 0.001 on: 0.005 and 0.009 are no loads, -0.02 and 0.015 are.
    auto lauf = LiesLasten(Uebernahme(R"(<lu xa="1.5" xl="2.0" aktiv="1">
<load lc="4" ltype="10" val1="0.005" val2="-0.02" val3="0.009"/>
<load lc="4" ltype="13" val1="-0.005" val3="0.015"/></lu>)"));
    const C1StabInput &in = *lauf->input;
    ASSERT_EQ(in.m_nLasten, 2);
    // A point load keeps xl = 2.0 in its length field, though it acts at one place. The sign
    // survives as well, because the limit is applied to the magnitude: -0.02 counts as 0.02.
    Vergleiche(in.m_Lasten[1], {1, 1, 4, 2, 1.5, 2.0, -0.02, 0.0});
    Vergleiche(in.m_Lasten[2], {1, 3, 4, 1, 1.5, 2.0, 0.015, 0.015});
    // The components val1 = 0.005 and -0.005 are the only ones in direction 2. Being too small,
    // they must not set the flag either.
    EXPECT_FALSE(in.m_bRichtung2);
}

// Checks the warnings twice, in the written report and in the list from Warnungen. The point load
// contains six components, of which only Px is unsupported; the line load contributes only the
// unsupported moment My.
TEST_F(LastKapitelTest, NurUnverarbeiteteKomponentenWerdenImBerichtGewarnt) {
    auto lauf = LiesLasten(Uebernahme(R"(<lu xa="2.0" xl="0.0" position="P" auflager="A" progModul="brixb1" aktiv="1">
<load lc="1" ltype="10" val0="1.0" val1="2.0" val2="3.0" val3="4.0" val4="5.0" val5="6.0"/>
<load lc="1" ltype="13" val4="2.0"/></lu>)"),
                           "bericht.xml");
    C1LUData *lu = lauf->input->GetLUData();
    ASSERT_NE(lu, nullptr);
    // Py to Mz of the point load are loads; Px and the line moment My are none, and the report says so.
    ASSERT_EQ(lauf->input->m_nLasten, 5);
    // The calls depend on their order: initialise with the file name, open, write, close, and only
    // then read the file. The report takes its name from the document, bericht.xml giving
    // bericht.rtf. A failed start ends the test here, before AusgabeRTF writes into a report that
    // is not open.
    ASSERT_EQ(RUV_41_InitEx("\"libBrix.so\" \"bericht.xml\""), 1);
    ASSERT_EQ(RUV_1_Open("", 0, 0, 1, "nohead\0", -1), 1);
    lu->AusgabeRTF();
    EXPECT_EQ(RUV_2_Close(0), 1);
    const std::string rtf = LiesDatei("bericht.rtf");
    EXPECT_NE(rtf.find("Achtung: Px kann vom Programm NICHT verarbeitet werden"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("Achtung: My (Linienmoment) kann vom Programm NICHT verarbeitet werden"), std::string::npos);
    // The blank before "kann" matters. The report does contain "My (Linienmoment) kann", which
    // must not be mistaken for a warning about the point moment My.
    for (const char *k : {"Py", "Pz", "Mx", "My", "Mz"})
        EXPECT_EQ(rtf.find(std::string("Achtung: ") + k + " kann"), std::string::npos) << k;
    EXPECT_EQ(lu->Warnungen(),
              (std::vector<std::string>{"Achtung: Px kann vom Programm NICHT verarbeitet werden",
                                        "Achtung: My (Linienmoment) kann vom Programm NICHT verarbeitet werden"}));
}

// Type 0 is neither the point load type 10 nor the line load type 13, and its values are still
// taken over. They are stored like those of a point load: form 3 with 1.5 in q1 and 0.0 in q2,
// with xl kept as length. The 9.0 of component 0 is dropped.
TEST_F(LastKapitelTest, AndereUebernahmetypenBehaltenIhreWerte) {
    auto lauf = LiesLasten(Uebernahme(R"(<lu xa="0.5" xl="2.0" aktiv="1">
<load lc="3" ltype="0" val0="9.0" val5="1.5"/></lu>)"));
    const C1StabInput &in = *lauf->input;
    // Only components 1 to 5 become loads; the fifth is a point moment about z.
    ASSERT_EQ(in.m_nLasten, 1);
    Vergleiche(in.m_Lasten[1], {1, 2, 3, 3, 0.5, 2.0, 1.5, 0.0});
}

// ---- actions ----

namespace {

// The optional "ausg" chapter is placed in front of the actions; the fire tests pass protBrand
// through it.
std::string Einwirkungen(int version, const std::string &einwirkungen, const std::string &ausg = "") {
    return ausg + "<lastUeberlagerung version=\"" + std::to_string(version) + "\"><einwirkungen>" + einwirkungen +
           "</einwirkungen></lastUeberlagerung>\n";
}

// Apart from the group g and the no-split flag e the values are fixed and differ from each other.
// A test can thus tell which were shifted, kept or cleared: duration index 2, category 3,
// alternative group 4.
std::string Einwirkung(int g, int e, const std::string &weitere = "") {
    return "<einwirkung einw=\"5\" indexKLED=\"2\" indexKategorie=\"3\" desc=\"Schnee\" alternativgruppe=\"4\" "
           "indexGruppeHHHH=\"" +
           std::to_string(g) + "\" einwNichtAufteilen=\"" + std::to_string(e) + "\" " + weitere + "/>\n";
}

// The loads are read before the actions because LiesEinwirkungen may append a load of its own for
// the fire action.
std::unique_ptr<Lauf> LiesEinwirkungen(const std::string &kapitel, const char *name = "position.xml") {
    auto lauf = LiesLasten(kapitel, name);
    lauf->input->LiesEinwirkungen();
    return lauf;
}

} // namespace

TEST_F(LastKapitelTest, EinwirkungstypAbVersionEins) {
    struct Fall {
        int g, e;
        int typ, kategorie;
    };
    // Columns are group, no-split flag, expected type and expected category. Only group 1 reacts
    // to the flag, giving type 2 or 3, and only there is the category kept, stored as 3 + 1 = 4.
    // The other groups set it to 0. Groups 0 and 4 both lead to type 1.
    const Fall faelle[] = {{0, 0, 1, 0}, {0, 1, 1, 0}, {1, 0, 2, 4}, {1, 1, 3, 4}, {3, 0, 4, 0}, {4, 1, 1, 0}};
    for (const Fall &f : faelle) {
        auto lauf = LiesEinwirkungen(Einwirkungen(1, Einwirkung(f.g, f.e)));
        const C1StabInput::Einwirkung &e = lauf->input->m_Einwirkungen[1];
        EXPECT_EQ(lauf->input->m_nEinwirkungen, 1);
        EXPECT_EQ(e.typ, f.typ) << f.g << "/" << f.e;
        EXPECT_EQ(e.indexKategorie, f.kategorie) << f.g << "/" << f.e;
        // The number "einw" is stored as read: it stays 5 although this is the first and only
        // action. It is not an index into m_Einwirkungen.
        EXPECT_EQ(e.einw, 5);
        EXPECT_EQ(e.indexKLED, 3);
        EXPECT_EQ(e.alternativgruppe, 4);
        EXPECT_EQ(e.einwNichtAufteilen, f.e);
        EXPECT_EQ(e.desc, "Schnee");
        EXPECT_FALSE(e.bGeneriert);
    }
}

TEST_F(LastKapitelTest, GroessteIndexeLaufenNichtUeber) {
    // Indexes counted from 0 in the document are stored plus 1; the largest int stays the largest int.
    for (int version : {0, 1}) {
        auto lauf = LiesEinwirkungen(Einwirkungen(
            version, R"(<einwirkung einw="1" indexKLED="2147483647" indexKategorie="2147483647" indexGruppeHHHH="1"/>
<einwirkung einw="2" indexKLED="-2147483648" indexKategorie="-2147483648" indexGruppeHHHH="1"/>)"));
        const C1StabInput &in = *lauf->input;
        ASSERT_EQ(in.m_nEinwirkungen, 2);
        EXPECT_EQ(in.m_Einwirkungen[1].indexKLED, 2147483647);
        EXPECT_EQ(in.m_Einwirkungen[1].indexKategorie, 2147483647);
        EXPECT_EQ(in.m_Einwirkungen[2].indexKLED, -2147483647);
        // Before version 1 the category is not shifted, so the smallest int comes back unchanged;
        // from version 1 on it is raised by one. The smallest int is written as a subtraction
        // because 2147483648 does not fit into an int literal.
        EXPECT_EQ(in.m_Einwirkungen[2].indexKategorie, version >= 1 ? -2147483647 : -2147483647 - 1);
    }
}

TEST_F(LastKapitelTest, EinwirkungstypVorVersionEins) {
    struct Fall {
        int g, e;
        int typ;
    };
    // The no-split flag makes only a variable action one that is not split over spans: a permanent action is never
    // split and an accidental one is never combined as variable, whatever the flag says.
    const Fall faelle[] = {{0, 0, 1}, {0, 1, 1}, {1, 0, 2}, {5, 0, 2}, {5, 1, 3}, {13, 0, 4}, {13, 1, 4}};
    for (const Fall &f : faelle) {
        auto lauf = LiesEinwirkungen(Einwirkungen(0, Einwirkung(f.g, f.e)));
        const C1StabInput::Einwirkung &e = lauf->input->m_Einwirkungen[1];
        EXPECT_EQ(e.typ, f.typ) << f.g << "/" << f.e;
        // The category stays as read and there is no alternative group.
        EXPECT_EQ(e.indexKategorie, 3);
        EXPECT_EQ(e.alternativgruppe, 0);
    }
}

// The same group number can mean different things by version, so the check must know the version
// first. Alternative loads are group 2 from version 1 on, and 6 and 12 before. They get a message
// of their own, distinct from that for a number outside the range.
TEST_F(LastKapitelTest, NichtVorgeseheneEinwirkungsgruppen) {
    struct Fall {
        int version, g;
        std::string meldung;
    };
    const std::string ort = "Kapitel Einwirkungen: Einwirkung 1: Einwirkungsgruppe (indexGruppeHHHH) ";
    const Fall faelle[] = {
        {1, 2, "keine Alternativlasten möglich: " + ort + "2 ist eine Alternativlast"},
        {0, 6, "keine Alternativlasten möglich: " + ort + "6 ist eine Alternativlast"},
        {0, 12, "keine Alternativlasten möglich: " + ort + "12 ist eine Alternativlast"},
        {1, 5, "falsche Eingabe im " + ort + "5 ist nicht vorgesehen (0, 1, 2, 3 oder 4)"},
        {1, -1, "falsche Eingabe im " + ort + "-1 ist nicht vorgesehen (0, 1, 2, 3 oder 4)"},
        {0, 14, "falsche Eingabe im " + ort + "14 ist nicht vorgesehen (0 bis 13)"},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(Fehlertext([&] {
                      Lauf lauf(Position(Einwirkungen(f.version, Einwirkung(f.g, 0))));
                      lauf.LiesKopf();
                      lauf.input->PruefeEingabe();
                  }),
                  f.meldung)
            << f.version << "/" << f.g;
}

// The limit of 24 also covers the action the program adds itself. With 24 actions in the document
// and fire protection switched on, the run stops with a longer message that names the cause. A
// document without actions is no error and leaves the count at 0.
TEST_F(LastKapitelTest, HoechstensVierundzwanzigEinwirkungen) {
    std::string einw;
    for (int i = 0; i < 24; ++i)
        einw += Einwirkung(1, 0);
    auto voll = LiesEinwirkungen(Einwirkungen(1, einw));
    EXPECT_EQ(voll->input->m_nEinwirkungen, 24);
    EXPECT_EQ(Fehlertext([&] { LiesEinwirkungen(Einwirkungen(1, einw + Einwirkung(1, 0)), "z.xml"); }),
              "zuviele Einwirkungs-Definitionen in xml-Datei");
    // The fire action needs a 25th place.
    EXPECT_EQ(Fehlertext([&] { LiesEinwirkungen(Einwirkungen(1, einw, R"(<ausg protBrand="1"/>)"), "b.xml"); }),
              "zuviele Einwirkungs-Definitionen in xml-Datei: kein Platz für die Einwirkung infolge Brandschutz");
    auto ohne = LiesEinwirkungen("", "o.xml");
    EXPECT_EQ(ohne->input->m_nEinwirkungen, 0);
}

// With protBrand set, one action and one small load are appended behind those from the document.
// The action is marked by bGeneriert, and the load does not raise m_nLastenDokument, so both can
// be told apart from the input.
TEST_F(LastKapitelTest, EinwirkungInfolgeBrandschutz) {
    auto lauf =
        LiesEinwirkungen("<lasten>" + Last(R"(feld="1" richtung="2" art="1" einwirkung="1" qa="1.0")") + "</lasten>" +
                         Einwirkungen(1, Einwirkung(0, 0) + Einwirkung(1, 0), R"(<ausg protBrand="1"/>)"));
    const C1StabInput &in = *lauf->input;
    ASSERT_EQ(in.m_nEinwirkungen, 3);
    const C1StabInput::Einwirkung &b = in.m_Einwirkungen[3];
    EXPECT_EQ(b.desc, "infolge Brandschutz");
    // The generated action takes its own place, 3, as its number, whatever numbers the document
    // uses; both actions before it carry 5. The load below refers to it through this 3.
    EXPECT_EQ(b.einw, 3);
    EXPECT_EQ(b.typ, 4);
    EXPECT_EQ(b.indexKategorie, 0);
    EXPECT_EQ(b.alternativgruppe, 0);
    EXPECT_EQ(b.indexKLED, 0);
    EXPECT_TRUE(b.bGeneriert);
    ASSERT_EQ(in.m_nLasten, 2);
    EXPECT_EQ(in.m_nLastenDokument, 1);
    Vergleiche(in.m_Lasten[2], {1, 1, 3, 1, 0.0, 0.01, 0.01, 0.0});
    EXPECT_FALSE(in.m_bRichtung1); // the fire load sets no direction
}

// ---- combination coefficients and partial safety factors ----

namespace {

// The text is placed directly in "lastUeberlagerung", whose version decides whether the first row
// of coefficients counts.
std::unique_ptr<Lauf> LiesBeiwerte(int version, const std::string &sicherheitsbeiwerte) {
    auto lauf = std::make_unique<Lauf>(Position("<lastUeberlagerung version=\"" + std::to_string(version) + "\">" +
                                                sicherheitsbeiwerte + "</lastUeberlagerung>"));
    lauf->LiesKopf();
    lauf->input->LiesSicherheitsbeiwerte();
    return lauf;
}

} // namespace

// Rows and columns are counted from 1: GetPsi(1, 1) is psi0 of the first row and GetPsi(1, 3) its
// psi2. Given rows overwrite the preset table from the top, so row 3, which is not given, still
// has its preset name.
TEST_F(LastKapitelTest, BeiwerteAbVersionEins) {
    auto lauf = LiesBeiwerte(1, R"(<sicherheitsbeiwerte gamma_g_unguenstig="1.4" gamma_g_guenstig="0.95"
gamma_q_unguenstig="1.6" gamma_q_guenstig="0.1" gamma_a="1.05">
<kombinationsbeiwerte name="Lager" psi0="0.9" psi1="0.8" psi2="0.7"/>
<kombinationsbeiwerte name="Verkehr" psi0="0.6" psi1="0.5" psi2="0.4"/></sicherheitsbeiwerte>)");
    const Sicherheitsbeiwerte &s = lauf->input->m_Sicherheitsbeiwerte;
    EXPECT_EQ(s.GetName(1), "Lager");
    EXPECT_DOUBLE_EQ(s.GetPsi(1, 1), 0.9);
    EXPECT_DOUBLE_EQ(s.GetPsi(1, 3), 0.7);
    EXPECT_EQ(s.GetName(2), "Verkehr");
    EXPECT_DOUBLE_EQ(s.GetPsi(2, 2), 0.5);
    EXPECT_EQ(s.GetName(3), "Verkaufsraum");
    EXPECT_DOUBLE_EQ(s.gamma_g_unguenstig, 1.4);
    EXPECT_DOUBLE_EQ(s.gamma_g_guenstig, 0.95);
    EXPECT_DOUBLE_EQ(s.gamma_q_unguenstig, 1.6);
    EXPECT_DOUBLE_EQ(s.gamma_q_guenstig, 0.1);
    EXPECT_DOUBLE_EQ(s.gamma_a, 1.05);
}

// The row "Kopf" is skipped, which moves "Lager" from the second element to row 1. Row 2 is then
// not given and shows its preset values, not anything left from the document.
TEST_F(LastKapitelTest, VorVersionEinsFaelltDasErsteElementWeg) {
    auto lauf = LiesBeiwerte(0, R"(<sicherheitsbeiwerte>
<kombinationsbeiwerte name="Kopf" psi0="0.1" psi1="0.1" psi2="0.1"/>
<kombinationsbeiwerte name="Lager" psi0="0.9" psi1="0.8" psi2="0.7"/></sicherheitsbeiwerte>)");
    const Sicherheitsbeiwerte &s = lauf->input->m_Sicherheitsbeiwerte;
    EXPECT_EQ(s.GetName(1), "Lager");
    EXPECT_DOUBLE_EQ(s.GetPsi(1, 1), 0.9);
    EXPECT_EQ(s.GetName(2), "Versammlungsraum");
    EXPECT_DOUBLE_EQ(s.GetPsi(2, 1), 0.8);
}

// Presets are replaced attribute by attribute, not row by row. The row gives only psi1 = 0.4; its
// name, psi0 = 0.7 and psi2 = 0.3 remain those of the preset row "Wohnhaus".
TEST_F(LastKapitelTest, FehlendeBeiwerteBehaltenIhreVorgaben) {
    auto lauf = LiesBeiwerte(1, R"(<sicherheitsbeiwerte gamma_q_unguenstig="1.6">
<kombinationsbeiwerte psi1="0.4"/></sicherheitsbeiwerte>)");
    const Sicherheitsbeiwerte &s = lauf->input->m_Sicherheitsbeiwerte;
    EXPECT_DOUBLE_EQ(s.gamma_q_unguenstig, 1.6);
    EXPECT_DOUBLE_EQ(s.gamma_g_unguenstig, 1.35);
    EXPECT_DOUBLE_EQ(s.gamma_g_guenstig, 1.0);
    EXPECT_DOUBLE_EQ(s.gamma_q_guenstig, 0.0);
    EXPECT_DOUBLE_EQ(s.gamma_a, 1.0);
    EXPECT_EQ(s.GetName(1), "Wohnhaus");
    EXPECT_DOUBLE_EQ(s.GetPsi(1, 1), 0.7);
    EXPECT_DOUBLE_EQ(s.GetPsi(1, 2), 0.4);
    EXPECT_DOUBLE_EQ(s.GetPsi(1, 3), 0.3);
}

// Surplus rows are dropped without an error, unlike surplus loads or actions. Of 52 rows, version
// 1 stores K1 to K49. Version 0 skips K1 first, so K2 lands in row 1 and K50 in row 49.
TEST_F(LastKapitelTest, ZeilenUeberNeunundvierzigWerdenIgnoriert) {
    std::string zeilen;
    for (int j = 1; j <= 52; ++j)
        zeilen += "<kombinationsbeiwerte name=\"K" + std::to_string(j) + "\" psi0=\"0.5\"/>";
    auto neu = LiesBeiwerte(1, "<sicherheitsbeiwerte>" + zeilen + "</sicherheitsbeiwerte>");
    EXPECT_EQ(neu->input->m_Sicherheitsbeiwerte.GetName(49), "K49");
    auto alt = LiesBeiwerte(0, "<sicherheitsbeiwerte>" + zeilen + "</sicherheitsbeiwerte>");
    EXPECT_EQ(alt->input->m_Sicherheitsbeiwerte.GetName(49), "K50");
    EXPECT_EQ(alt->input->m_Sicherheitsbeiwerte.GetName(1), "K2");
}

// A missing "sicherheitsbeiwerte" element returns 0 and leaves the presets in force, so a run can
// go on with gamma_g_unguenstig = 1.35.
TEST_F(LastKapitelTest, OhneSicherheitsbeiwerteNichts) {
    Lauf lauf(Position(R"(<lastUeberlagerung version="1"/>)"));
    lauf.LiesKopf();
    EXPECT_EQ(lauf.input->LiesSicherheitsbeiwerte(), 0);
    EXPECT_DOUBLE_EQ(lauf.input->m_Sicherheitsbeiwerte.gamma_g_unguenstig, 1.35);
}
