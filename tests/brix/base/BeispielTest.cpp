// Whole documents read in the driver's order: the two-span example and the small documents of the test data.
#include "Testumgebung.h"

#include "platform/Cp1252.h"
#include "brix/base/InputCheck.h"
#include "platform/wendal/wendal.h"
#include "statics/C1LUData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

using namespace brixtest;

namespace {

// Reads whole position documents into a C1StabInput and compares its fields, the readers' return
// values and, for one example, the complete dump with what the document holds. Gelesen does the
// work: it opens the document, builds the environment and the input object on it and calls the
// readers one after another; the tests then look at the finished result. The fixture supplies the
// work folder that takes the dump and names it as the dictionary directory for the time of a test.
class BeispielTest : public ::testing::Test {
protected:
    // No dictionary: texts stay as the document has them.
    BeispielTest() { LOC_SetDirectory(ordner.Pfad().string().c_str()); }
    // The dictionary directory is set for the whole process, so it must not outlast the test. This
    // body runs before the member ordner is destroyed, so the setting is withdrawn while the
    // folder object still lives.
    ~BeispielTest() override { LOC_SetDirectory(nullptr); }
    Arbeitsordner ordner;
};

// Dump writes to a FILE, so the text takes the way over a file in the current directory. It has to
// be closed before it is read, or buffered text could be missing; "w" replaces the dump of an
// earlier call.
std::string DumpText(const C1StabInput &input) {
    std::FILE *f = std::fopen("dump.txt", "w");
    input.Dump(f);
    std::fclose(f);
    return LiesDatei("dump.txt");
}

// The members keep what the readers returned, so that a test can tell a chapter that was read from
// one that was missing. The results of LiesRoot, LiesInfo and LiesNormTrag are not kept. A new
// reader needs its call here, at its place in the order, and a member if its result matters.
struct Gelesen {
    explicit Gelesen(const std::filesystem::path &datei) : dokument(Dokument::Oeffnen(datei)) {
        kest = std::make_unique<C1KEST>("", "", dokument.Handle(), 1, 1, 1);
        input = std::make_unique<C1StabInput>(*kest);
        C1StabInput &in = *input;
        in.LiesRoot();
        in.LiesInfo();
        ausg = in.LiesAusg();
        in.LiesNormTrag();
        system = in.LiesSystem();
        gelenke = in.LiesGelenke();
        lasten = in.LiesLasten();
        mate = in.LiesMate();
        quer = in.LiesQuer();
        bewehrung = in.LiesBewehrungsangaben();
        einwirkungen = in.LiesEinwirkungen();
        beiwerte = in.LiesSicherheitsbeiwerte();
        brand = in.LiesBrand();
        exposition = in.LiesExpositionsklassen(in.m_hInput);
    }
    // The order of these three counts: the environment is built on the document's handle and the
    // input object on the environment. Members are destroyed in reverse, so input goes first and
    // the document last.
    Dokument dokument;
    std::unique_ptr<C1KEST> kest;
    std::unique_ptr<C1StabInput> input;
    int ausg, system, gelenke, lasten, mate, quer, bewehrung, einwirkungen, beiwerte, brand;
    bool exposition;
};

} // namespace

TEST_F(BeispielTest, ZweifeldtraegerWirdVollstaendigGelesen) {
    Gelesen g(std::filesystem::path(BRIX_EXAMPLES) / "zweifeldtraeger.xml");
    EXPECT_EQ(g.ausg, 1);
    // One more than the number of fields: 3 for two spans here, 2 for the single span of the
    // minimal document.
    EXPECT_EQ(g.system, 3);
    EXPECT_EQ(g.gelenke, 0);
    EXPECT_EQ(g.lasten, 4);
    EXPECT_EQ(g.mate, 1);
    EXPECT_EQ(g.quer, 1);
    EXPECT_EQ(g.bewehrung, 1);
    EXPECT_EQ(g.einwirkungen, 2);
    EXPECT_EQ(g.beiwerte, 1);
    EXPECT_EQ(g.brand, 1);
    EXPECT_TRUE(g.exposition);
    EXPECT_EQ(g.input->m_Expositionsklassen.XC_String, "XC1");
    EXPECT_EQ(g.input->m_Expositionsklassen.W, 1);
    // The dump shows the whole input; every value in it is the document's, checked by hand.
    const std::string erwartet = LiesDatei(std::filesystem::path(BRIX_TEST_DATA) / "zweifeldtraeger.dump.txt");
    // The dump is in CP1252 and the reference file in UTF-8, so the dump is converted before the
    // two are compared.
    EXPECT_EQ(plat::Cp1252ToUtf8(DumpText(*g.input)), erwartet);
}

// The least a calculation needs; every other chapter is read as one without attributes, with the values of the
// input table, which the check says.
TEST_F(BeispielTest, MinimalesDokumentNimmtDieVorgabenDerEingabetabelle) {
    Gelesen g(std::filesystem::path(BRIX_TEST_DATA) / "minimal.xml");
    const C1StabInput &in = *g.input;
    EXPECT_EQ(brix::EingabeFehler(in.m_hInput), "");
    EXPECT_EQ(g.ausg, 1);
    EXPECT_EQ(g.system, 2);
    EXPECT_EQ(g.mate, 1);
    EXPECT_EQ(g.quer, 1);
    EXPECT_EQ(g.bewehrung, 1);
    EXPECT_EQ(g.einwirkungen, 1);
    EXPECT_EQ(g.gelenke + g.lasten + g.beiwerte + g.brand, 0);
    EXPECT_FALSE(g.exposition);
    EXPECT_EQ(in.Bemetyp, 7);
    EXPECT_EQ(in.laendercode, 1);
    EXPECT_EQ(in.nPage, 1);
    EXPECT_EQ(in.freeText, "Einfeldträger");
    EXPECT_EQ(in.m_Ausg.plotSchubZ, 0);
    EXPECT_EQ(in.m_Ausg.protSchnittgr, 0);
    EXPECT_DOUBLE_EQ(in.zulF_Feld, 250.0);
    EXPECT_EQ(in.uFaktor, 0);
    EXPECT_FALSE(in.mindestM);
    EXPECT_DOUBLE_EQ(in.m_Gesamtlaenge, 4.5);
    EXPECT_DOUBLE_EQ(in.cmx[1], -1.0);
    EXPECT_DOUBLE_EQ(in.m_Beton.fck, 25.0);
    // Not given: the class's, DIN 1045-1, Table 9: 0.30 * 25^(2/3) = 2.6.
    EXPECT_DOUBLE_EQ(in.m_Beton.fctm, 2.6);
    EXPECT_EQ(in.m_StahlBiege.Name, "B500A");
    EXPECT_DOUBLE_EQ(in.m_StahlBiege.fyk, 500.0);
    EXPECT_DOUBLE_EQ(in.m_Quer[1].Quer.at(1), 25.0);
    EXPECT_DOUBLE_EQ(in.m_Quer[1].Quer.at(2), 45.0);
    EXPECT_EQ(in.m_nLasten, 0);
    // GetBewehrung answers with a pointer to the section at a place along the beam. ASSERT rather
    // than EXPECT, because the next line dereferences it.
    ASSERT_NE(in.GetBewehrung(1.0), nullptr);
    EXPECT_DOUBLE_EQ(in.GetBewehrung(1.0)->d1, 4.0);
    // EN 1990, Table A1.2(B), as the input table declares them
    EXPECT_DOUBLE_EQ(in.m_Sicherheitsbeiwerte.gamma_g_unguenstig, 1.35);
    EXPECT_DOUBLE_EQ(in.m_Sicherheitsbeiwerte.gamma_q_guenstig, 0.0);
    EXPECT_FALSE(in.IstBelastetY());
    EXPECT_FALSE(in.IstBelastetZ());
    const std::vector<std::string> hinweise = brix::EingabeHinweise(in.m_hInput);
    // A note counts as given if it begins with the text: rfind with start 0 can match at the first
    // character and nowhere else. What follows in the note, such as further values of the same
    // chapter, is left open.
    const auto genannt = [&hinweise](const std::string &anfang) {
        return std::any_of(hinweise.begin(), hinweise.end(),
                           [&](const std::string &h) { return h.rfind(anfang, 0) == 0; });
    };
    EXPECT_TRUE(genannt("Hinweis: Kapitel Norm fehlt; es gilt Durchbiegungsgrenze l/... im Feld 250"));
    EXPECT_TRUE(genannt("Hinweis: Kapitel Trag fehlt; es gilt "));
    EXPECT_TRUE(genannt("Hinweis: Kapitel Sicherheitsbeiwerte fehlt; es gilt Teilsicherheitsbeiwert ständig "
                        "ungünstig 1.35"));
}

TEST_F(BeispielTest, KragarmMitGelenkUndUebernommenenLasten) {
    Gelesen g(std::filesystem::path(BRIX_TEST_DATA) / "kragarm_gelenk.xml");
    const C1StabInput &in = *g.input;
    EXPECT_EQ(g.kest->m_LocFileName, "Brix");
    EXPECT_DOUBLE_EQ(in.version, 2.1);
    EXPECT_EQ(in.nPage, 3);
    EXPECT_TRUE(in.dickeLinie);
    EXPECT_EQ(in.Bemetyp, 21);
    EXPECT_EQ(in.laendercode, 2);
    EXPECT_EQ(in.nachweis, 2);
    EXPECT_TRUE(in.m_Brand.bBrand);
    EXPECT_EQ(in.m_Ausg.protQuer, 0);
    EXPECT_DOUBLE_EQ(in.zulF_Feld, 250.0); // no "norm": the codes' l/250
    EXPECT_FALSE(in.umlagerungY);
    EXPECT_TRUE(in.umlagerungZ);
    EXPECT_EQ(in.uFaktor, 10);
    EXPECT_EQ(in.indexDubi, 1);

    // The third field has no support: supports at 0, 6 and 6 + 5.
    ASSERT_EQ(in.m_nAuflager, 3);
    EXPECT_DOUBLE_EQ(in.m_xAuflager[2], 6.0);
    EXPECT_DOUBLE_EQ(in.m_xAuflager[3], 11.0);
    EXPECT_DOUBLE_EQ(in.cmy[2], -50.0);
    EXPECT_DOUBLE_EQ(in.breite[2], 30.0);
    EXPECT_DOUBLE_EQ(in.breite[3], 30.0); // cz is a spring
    EXPECT_DOUBLE_EQ(in.m_xGelenk[1], 7.5);
    EXPECT_EQ(in.m_GelenkText[1], "Gerbergelenk");

    // Five loads of the document, four taken over (the column's Mz a point moment about z), one for the fire action.
    EXPECT_EQ(in.m_nLastenDokument, 5);
    // ASSERT, because the loop below reads the loads 1 to 10. The count of the document's own
    // loads stays at 5 beside it.
    ASSERT_EQ(in.m_nLasten, 10);
    struct Last {
        int feld, richtung, einwirkung, art;
        double a, l, q1, q2;
    };
    // Rows 1 to 5 are the document's loads, rows 6 to 9 those taken over, with a = 3 and l = 2 in
    // common, and row 10 the small load of the fire action. In these rows art 1 carries two
    // ordinates over a length, as 8 to 12 over 4 m in the first, while the others have one value
    // in q1 and 0 in q2.
    const Last erwartet[] = {
        {1, 1, 1, 1, 1.0, 4.0, 8.0, 12.0},  {2, 1, 2, 2, 2.5, 0.0, 40.0, 0.0}, {2, 1, 2, 3, 2.5, 0.0, 15.0, 0.0},
        {2, 3, 2, 3, 1.0, 0.0, 3.0, 0.0},   {3, 2, 2, 5, 0.0, 0.0, 7.5, 0.0},  {1, 2, 2, 1, 3.0, 2.0, 1.5, 1.5},
        {1, 1, 2, 1, 3.0, 2.0, 2.5, 2.5},   {1, 1, 1, 2, 3.0, 2.0, 30.0, 0.0}, {1, 2, 1, 3, 3.0, 2.0, 4.0, 0.0},
        {1, 1, 3, 1, 0.0, 0.01, 0.01, 0.0},
    };
    for (int i = 0; i < 10; ++i) {
        // The input object counts its loads from 1, the table from 0: erwartet[7], the 30.0,
        // belongs to m_Lasten[8], whose text is checked below as "Stütze Pos. 5". The type is
        // written with its class because the local Last hides nothing of it but has the same short
        // name.
        const C1StabInput::Last &l = in.m_Lasten[i + 1];
        const Last &e = erwartet[i];
        EXPECT_EQ(l.feld, e.feld) << i;
        EXPECT_EQ(l.richtung, e.richtung) << i;
        EXPECT_EQ(l.einwirkung, e.einwirkung) << i;
        EXPECT_EQ(l.art, e.art) << i;
        EXPECT_DOUBLE_EQ(l.a, e.a) << i;
        EXPECT_DOUBLE_EQ(l.l, e.l) << i;
        EXPECT_DOUBLE_EQ(l.q1, e.q1) << i;
        EXPECT_DOUBLE_EQ(l.q2, e.q2) << i;
    }
    EXPECT_EQ(in.m_Lasten[2].text, "Stütze");
    EXPECT_EQ(in.m_Lasten[8].text, "Stütze Pos. 5");
    EXPECT_TRUE(in.m_bRichtung1 && in.m_bRichtung2 && in.m_bRichtung3);
    EXPECT_EQ(in.m_bLastfallEG, 1);
    EXPECT_TRUE(in.IstBelastetY());
    EXPECT_TRUE(in.IstTorsion());

    EXPECT_DOUBLE_EQ(in.m_Beton.Trd, 1.0);
    EXPECT_EQ(in.m_StahlBiege.Dukt, 2);
    EXPECT_EQ(in.m_StahlSchub.Name, "B500A");
    EXPECT_DOUBLE_EQ(in.m_Quer[1].al, -5.0); // alpha="-5.0": the sign is kept
    EXPECT_DOUBLE_EQ(in.m_Quer[1].xe, 11.0);
    EXPECT_DOUBLE_EQ(in.m_Quer[1].Quer.at(2), 70.0);

    ASSERT_EQ(in.m_nBewehrung, 2);
    // Compared by address: the answer must be the entry of the array itself, not an equal copy.
    // 5.0 falls into the first section, 7.0 into the second.
    EXPECT_EQ(in.GetBewehrung(5.0), &in.m_Bewehrung[1]);
    EXPECT_EQ(in.GetBewehrung(7.0), &in.m_Bewehrung[2]);
    EXPECT_EQ(in.m_Bewehrung[1].form, 2);
    EXPECT_DOUBLE_EQ(in.m_Bewehrung[1].theta, 35.0);
    EXPECT_DOUBLE_EQ(in.m_Bewehrung[2].theta, -1.0);
    EXPECT_DOUBLE_EQ(in.m_Bewehrung[2].asmin, 3.1);

    // The third one comes with the fire design, as its text below says, and is the one that load
    // 10 names with einwirkung 3.
    ASSERT_EQ(in.m_nEinwirkungen, 3);
    EXPECT_EQ(in.m_Einwirkungen[1].typ, 1);
    EXPECT_EQ(in.m_Einwirkungen[1].indexKategorie, 2);
    EXPECT_EQ(in.m_Einwirkungen[2].typ, 3);
    EXPECT_EQ(in.m_Einwirkungen[2].indexKategorie, 5);
    EXPECT_EQ(in.m_Einwirkungen[2].indexKLED, 3);
    EXPECT_EQ(in.m_Einwirkungen[2].alternativgruppe, 0);
    EXPECT_EQ(in.m_Einwirkungen[3].desc, "infolge Brandschutz");

    const Sicherheitsbeiwerte &s = in.m_Sicherheitsbeiwerte;
    EXPECT_EQ(s.GetName(1), "Büro");
    EXPECT_DOUBLE_EQ(s.GetPsi(1, 1), 0.7);
    EXPECT_EQ(s.GetName(2), "Versammlungsraum");
    EXPECT_DOUBLE_EQ(s.gamma_g_guenstig, 1.0);

    // 120 is what fire class 3 is read as.
    EXPECT_DOUBLE_EQ(in.m_Brand.dauer, 120.0);
    EXPECT_DOUBLE_EQ(in.m_Brand.beta, 0.65);
    EXPECT_EQ(in.m_Brand.brandSeiten, 3);
    EXPECT_EQ(in.m_Brand.brandseitenDesc, "dreiseitig");
    EXPECT_EQ(in.m_Expositionsklassen.XC, 4);
    EXPECT_EQ(in.m_Expositionsklassen.XF_String, "XF1");
}
