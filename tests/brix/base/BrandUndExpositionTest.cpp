// Fire data and exposure classes.
#include "Testumgebung.h"

#include "platform/wendal/wendal.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace brixtest;

namespace {

// Reads the fire chapter and the exposure classes from small documents put together as text, and
// compares the fields of the input object. A test wraps its chapter with Position, hands it to a
// Lauf, calls LiesKopf and then the one reader it is about. The return value tells whether the
// chapter was there; the fields are checked for the missing chapter as well. The fixture holds the
// work folder for the files.
class BrandUndExpositionTest : public ::testing::Test {
protected:
    Arbeitsordner ordner;
};

} // namespace

TEST_F(BrandUndExpositionTest, FeuerwiderstandsdauerNachKlasse) {
    struct Fall {
        const char *klasse;
        double dauer;
    };
    // The classes 0 to 4 stand for 30, 60, 90, 120 and 180 minutes. A number outside them, here 7
    // and -1, gives 60 and not the 30 of class 0.
    const Fall faelle[] = {{"0", 30.0},  {"1", 60.0}, {"2", 90.0}, {"3", 120.0},
                           {"4", 180.0}, {"7", 60.0}, {"-1", 60.0}};
    for (const Fall &f : faelle) {
        Lauf lauf(Position("<brand brandKlasse=\"" + std::string(f.klasse) +
                           "\" beta=\"0.7\" brandSeiten=\"3\" brandseitenDesc=\"unten\"/>"));
        lauf.LiesKopf();
        EXPECT_EQ(lauf.input->LiesBrand(), 1);
        EXPECT_DOUBLE_EQ(lauf.input->m_Brand.dauer, f.dauer) << f.klasse;
        EXPECT_DOUBLE_EQ(lauf.input->m_Brand.beta, 0.7);
        EXPECT_EQ(lauf.input->m_Brand.brandSeiten, 3);
    }
}

// Left out, the chapter reads as one without attributes (class 0, R 30): the object keeps no values of its own.
// Without the fire report nothing takes them; with it the input check stops a document without the chapter.
TEST_F(BrandUndExpositionTest, OhneBrandkapitelWieOhneAttribute) {
    Lauf ohne(Position(""));
    ohne.LiesKopf();
    // The return value is what separates the two cases: 0 for the missing chapter, 1 for the empty
    // one. The fields come out the same, which the loop checks for both.
    EXPECT_EQ(ohne.input->LiesBrand(), 0);
    // Both runs are alive at the same time, so the second gets a file name of its own.
    Lauf leer(Position("<brand/>"), "leer.xml");
    leer.LiesKopf();
    EXPECT_EQ(leer.input->LiesBrand(), 1);
    for (const C1StabInput *in : {ohne.input.get(), leer.input.get()}) {
        EXPECT_DOUBLE_EQ(in->m_Brand.dauer, 30.0);
        EXPECT_DOUBLE_EQ(in->m_Brand.beta, 0.0);
        EXPECT_EQ(in->m_Brand.brandSeiten, 0);
    }
}

TEST_F(BrandUndExpositionTest, BrandseitenWerdenUebersetzt) {
    // An entry stands under its section, with a tab between the text and its translation.
    std::ofstream("Statik_o_common.txt") << "[KEST Ausgabe]\nunten\tbottom side\n";
    LOC_SetDirectory(ordner.Pfad().string().c_str());
    Lauf lauf(Position(R"(<brand brandKlasse="1" brandseitenDesc="unten"/>)"));
    lauf.LiesKopf();
    lauf.input->LiesBrand();
    EXPECT_EQ(lauf.input->m_Brand.brandseitenDesc, "bottom side");
    // The directory holds for the whole process; left set, it would name the folder of a finished
    // test.
    LOC_SetDirectory(nullptr);
}

TEST_F(BrandUndExpositionTest, Expositionsklassen) {
    // The attributes carry different values, so a reader that mixes up two of them is noticed. The
    // numbers follow the order of the array below, where XD stands before XC: entry i must be i +
    // 1.
    Lauf lauf(Position(R"(<expositionsKlassen X0="1" XD="2" XC="3" XS="4" XF="5" XA="6" XM="7" W="8" X0_String="a"
XD_String="b" XC_String="XC1" XS_String="d" XF_String="e" XA_String="f" XM_String="g" W_String="WO" klasse1="11"
klasse2="12" klasse3="13" klasse4="14" klasse5="15" klasse1_String="k1" klasse2_String="k2" klasse3_String="k3"
klasse4_String="k4"/>)"));
    lauf.LiesKopf();
    EXPECT_TRUE(lauf.input->LiesExpositionsklassen(lauf.input->m_hInput));
    const Expositionsklassen &x = lauf.input->m_Expositionsklassen;
    const int ints[] = {x.X0, x.XD, x.XC, x.XS, x.XF, x.XA, x.XM, x.W};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(ints[i], i + 1);
    const std::string texte[] = {x.X0_String, x.XD_String, x.XC_String, x.XS_String,
                                 x.XF_String, x.XA_String, x.XM_String, x.W_String};
    const char *erwartet[] = {"a", "b", "XC1", "d", "e", "f", "g", "WO"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(texte[i], erwartet[i]);
    EXPECT_EQ(x.klasse1, 11);
    EXPECT_EQ(x.klasse5, 15);
    EXPECT_EQ(x.klasse1_String, "k1");
    EXPECT_EQ(x.klasse4_String, "k4");
    // The document gives klasse5 but no klasse5_String: a missing text is read as empty, without
    // touching the number 15.
    EXPECT_EQ(x.klasse5_String, "");

    Lauf ohne(Position(""), "ohne.xml");
    ohne.LiesKopf();
    // Without the chapter the answer is false, and the numbers are 0 and the texts empty.
    EXPECT_FALSE(ohne.input->LiesExpositionsklassen(ohne.input->m_hInput));
    EXPECT_EQ(ohne.input->m_Expositionsklassen.XC, 0);
    EXPECT_EQ(ohne.input->m_Expositionsklassen.W_String, "");
}
