// The design objects of the three codes: code numbers, materials, design strengths, messages, their dump, and
// the section values they compute (through the real concrete-design library, call counts through a fake).
#include "Materialien.h"
#include "PetroxgFake.h"

#include "../../statics/DumpCapture.h"
#include "statics/C1Exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace brixtest;

namespace {

// Opens the guarded fields to the guard tests.
class PruefBeton : public C1BemessungEC2 {
public:
    // None of the three constructors gives code number 1 (they give 6, 3 and 5), so a test can
    // reach the branch for it only by writing the guarded field after construction.
    void SetNorm(int norm) { iNorm = norm; }
    void SetMauerwerk(bool m) { m_bMauerwerk = m; }
};

} // namespace

// Each class is built twice, with materials and without, and must give the same numbers both
// times: design type, code and country depend on the class alone, not on the material handed in.
TEST(C1BemessungTest, CodeNummernJeKlasse) {
    struct Fall {
        // The owning pointer makes a case movable but not copyable, so the loop below has to take
        // each one by reference.
        std::unique_ptr<C1BemessungBeton> objekt;
        int bemetyp, norm, land;
    };
    Fall faelle[] = {
        {std::make_unique<C1BemessungEC2>(C30(), B500(), B500()), 1, 6, 1},
        {std::make_unique<C1BemessungDIN1045_1>(C30(), B500(), B500()), 7, 3, 0},
        {std::make_unique<C1BemessungSCBeton>(C30(), B500(), B500()), 21, 5, 0},
        {std::make_unique<C1BemessungEC2>(), 1, 6, 1},
        {std::make_unique<C1BemessungDIN1045_1>(), 7, 3, 0},
        {std::make_unique<C1BemessungSCBeton>(), 21, 5, 0},
    };
    for (const Fall &f : faelle) {
        // The design type names the class in a failure message but not the constructor: both
        // objects of a class carry the same number.
        SCOPED_TRACE(f.bemetyp);
        EXPECT_EQ(f.objekt->Bemetyp, f.bemetyp);
        EXPECT_EQ(f.objekt->GetNorm(), f.norm);
        EXPECT_EQ(f.objekt->GetLaenderCode(), f.land);
        EXPECT_EQ(f.objekt->m_nPar, 81);
        EXPECT_EQ(f.objekt->GetBiegeModus(), 0);
        EXPECT_DOUBLE_EQ(f.objekt->GetWichte(), 25.0);
        EXPECT_EQ(f.objekt->GetKEST(), nullptr);
        EXPECT_TRUE(f.objekt->m_Cache.empty());
    }
}

// Fields are set away from their usual values before construction, so that a getter which rebuilds
// a standard material, or copies only part of a record, shows up. Bending and shear steel differ
// (500 against 420), so swapping the two shows as well.
TEST(C1BemessungTest, MaterialGehtGanzHinUndZurueck) {
    BetonMate beton = C30();
    beton.Art = 'L';
    beton.weitere[5] = 7.5;
    StahlMate schub = B500();
    schub.Name = "BSt 420";
    schub.fyk = 420.0;
    schub.Dukt = 2;
    const C1BemessungDIN1045_1 din(beton, B500(), schub);
    BetonMate b;
    StahlMate s1, s2;
    EXPECT_EQ(din.GetMaterial(b, s1, s2), 1);
    EXPECT_EQ(b.Name, "C30/37");
    EXPECT_EQ(b.Art, 'L');
    EXPECT_DOUBLE_EQ(b.weitere[5], 7.5);
    EXPECT_DOUBLE_EQ(s1.fyk, 500.0);
    EXPECT_EQ(s2.Name, "BSt 420");
    EXPECT_EQ(s2.Dukt, 2);
    EXPECT_DOUBLE_EQ(din.GetFck(), 30.0);
    EXPECT_DOUBLE_EQ(din.GetGammaCG(), 1.5);
    EXPECT_DOUBLE_EQ(din.GetGammaCA(), 1.3);
    EXPECT_DOUBLE_EQ(din.GetEModul(), 33000.0);
    EXPECT_DOUBLE_EQ(din.GetE(), 33000.0);
    // The shear steel was given ductility 2, so a 1 here can only come from the bending steel.
    EXPECT_EQ(din.GetBiege_Dukt(), 1);

    // The driver's plain design object has no material and computes nothing.
    const C1Bemessung plain;
    EXPECT_DOUBLE_EQ(plain.GetE(), 0.0);
    EXPECT_DOUBLE_EQ(plain.GetWichte(), 25.0);
}

// Both refusals are checked by text and module, since the exception type is the same for each.
TEST(C1BemessungTest, DuktilitaetWirftFuerDin1045UndMauerwerk) {
    PruefBeton b;
    // The untouched object, code 6 and no masonry, must answer normally; otherwise the throws
    // below would prove nothing about the two conditions.
    EXPECT_EQ(b.GetBiege_Dukt(), 1);
    b.SetNorm(1);
    try {
        b.GetBiege_Dukt();
        // FAIL also returns from the test body, so when the first call does not throw, the masonry
        // half is not run.
        FAIL() << "no exception";
    } catch (const C1Exception &e) {
        EXPECT_EQ(e.m_Text, "Funktion für DIN 1045 (iNorm = 1) nicht zugelassen");
        EXPECT_EQ(e.m_Modul, "C1BemessungBeton::GetBiege_Dukt");
    }
    // The code number goes back to 6 first. Left at 1, both conditions would hold at once and the
    // message would depend on which is tested first.
    b.SetNorm(6);
    b.SetMauerwerk(true);
    try {
        b.GetBiege_Dukt();
        FAIL() << "no exception";
    } catch (const C1Exception &e) {
        EXPECT_EQ(e.m_Text, "Funktion für Mauerwerksnachweis nicht zugelassen");
        EXPECT_EQ(e.m_Modul, "C1BemessungBeton::GetBiege_Dukt");
    }
}

// fcd = α fck / γc; EN 1992-1-1, 3.1.6 (1) with αcc 0.85 (basic) and 1.0 (accidental), 0.75 for lightweight
// concrete; DIN 1045-1 raises γc by 1 / (1.1 − fck / 500) above C50/60. Tolerance 0.005 N/mm² (two decimals).
TEST(C1BemessungTest, BemessungsdruckfestigkeitVonHand) {
    struct Fall {
        const char *text;
        int bemetyp;
        double fck, gammaCA;
        char art;
        bool aussergewoehnlich;
        double fcd;
    };
    // Worked through: EC2 basic 0.85 · 30 / 1.5 = 17.00, accidental 1.0 · 30 / 1.3 = 23.08,
    // lightweight accidental 0.75 · 30 / 1.3 = 17.31. DIN at 60: 1.1 − 60 / 500 = 0.98, so 0.85 ·
    // 60 / 1.5 · 0.98 = 33.32. Its accidental value is 60 / 1.5 · 0.98 = 39.20, although the
    // material carries 1.3. The lower-case 'l' checks that either letter case means lightweight.
    const Fall faelle[] = {
        {"EC2 basic", 1, 30.0, 1.3, 'N', false, 17.00},
        {"EC2 accidental 1.3", 1, 30.0, 1.3, 'N', true, 23.08},
        {"EC2 accidental 1.2", 1, 30.0, 1.2, 'N', true, 25.00},
        {"EC2 lightweight basic", 1, 30.0, 1.3, 'L', false, 15.00},
        {"EC2 lightweight accidental", 1, 30.0, 1.3, 'l', true, 17.31},
        {"DIN basic", 7, 30.0, 1.3, 'N', false, 17.00},
        {"DIN fck 55", 7, 55.0, 1.3, 'N', false, 30.86},
        {"DIN fck 60", 7, 60.0, 1.3, 'N', false, 33.32},
        {"DIN fck 60 accidental on the 1.5 base", 7, 60.0, 1.3, 'N', true, 39.20},
        // SIA 262, 2.3.2.3: fcd = ηfc·fck/γc, ηfc = (30/fck)^⅓ ≤ 1: 30/1.5 = 20.00; C50: 0.843·50/1.5 = 28.11.
        {"SIA basic", 21, 30.0, 1.3, 'N', false, 20.00},
        {"SIA fck 50", 21, 50.0, 1.3, 'N', false, 28.11},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.text);
        BetonMate beton = C30();
        beton.fck = f.fck;
        beton.gamma_ca = f.gammaCA;
        beton.Art = f.art;
        // The object is built anew for each case, after the fields are set, because it receives
        // its material through the constructor.
        const std::unique_ptr<C1BemessungBeton> b = Bemessungsobjekt(f.bemetyp, beton);
        EXPECT_NEAR(b->GetFcd(f.aussergewoehnlich), f.fcd, 0.005);
    }
}

TEST(C1BemessungTest, BemessungsdruckfestigkeitNachAnhang) {
    // αcc·fck/γc (EN 1992-1-1, 3.1.6 (1)) for C30/37, γc 1.5: recommended and French annex αcc 1.0 → 20.00;
    // German and UK annex 0.85 → 17.00.
    const struct {
        int land;
        double fcd;
    } faelle[] = {{0, 20.00}, {1, 17.00}, {2, 20.00}, {3, 17.00}};
    for (const auto &f : faelle) {
        // The fourth argument selects the annex. Left out, it is 1, as the code-number test shows,
        // which is why the EC2 cases of the previous test expect the factor 0.85.
        const C1BemessungEC2 b(C30(), B500(), B500(), f.land);
        EXPECT_NEAR(b.GetFcd(false), f.fcd, 0.005) << f.land;
        EXPECT_EQ(b.GetLaenderCode(), f.land);
    }
    // C90/105 with the German annex: γc′ = 1/(1.1 − 90/500) as in DIN 1045-1 and the design library's German
    // rule, 0.85·90/1.5·0.92 = 46.92; the UK annex keeps 0.85·90/1.5 = 51.00.
    BetonMate c90 = C30();
    // Annexes 1 and 3 share αcc 0.85, so at C30 they cannot be told apart; only above C50/60 does
    // the German reduction separate them.
    c90.fck = 90.0;
    EXPECT_NEAR(C1BemessungEC2(c90, B500(), B500(), 1).GetFcd(false), 46.92, 0.005);
    EXPECT_NEAR(C1BemessungEC2(c90, B500(), B500(), 3).GetFcd(false), 51.00, 0.005);
}

TEST(C1BemessungTest, MeldungenAusDerStringtabelle) {
    // Status 0 means no message, whichever table is named, and an unknown table name gives an
    // empty text rather than an error.
    for (const char *name : {"EC2Biege", "EC2Schub", "EC2Masque", "DIN1045_1Biege", "DIN1045_1Schub", "DIN1045_1Masque",
                             "SCBetonMasque", "unbekannt"})
        EXPECT_EQ(C1Bemessung::GetMeldung(name, 0), "") << name;
    // The lower-case name finds the same table, so the lookup ignores case. The trailing blanks
    // belong to the stored text and are compared too.
    EXPECT_EQ(C1Bemessung::GetMeldung("ec2biege", 3), "Höchstbewehrung überschritten      ");
    EXPECT_EQ(C1Bemessung::GetMeldung("DIN1045_1Biege", 50), "Konvergenzprobleme bei der Biegebemessung");
    EXPECT_EQ(C1Bemessung::GetMeldung("DIN1045_1Masque", 1), "zuwenig Eckpunkte                               ");
    EXPECT_EQ(C1Bemessung::GetMeldung("EC2Masque", 3), "Querschnitt ist überbemessen (mue=maxmue)       ");
    EXPECT_EQ(C1Bemessung::GetMeldung("EC2Schub", 1), "Platte, keine Schubbewehrung nötig,");
    EXPECT_EQ(C1Bemessung::GetMeldung("DIN1045_1Schub", 99), "unzulässiger Querschnitt");
    // This table yields no text for these statuses either, so an empty message does not prove that
    // the status was 0.
    for (int status : {1, 3, 51})
        EXPECT_EQ(C1Bemessung::GetMeldung("SCBetonMasque", status), "") << status;
    // The status is added to a base number per table: 60000 + 7 = 60007 here, 60200 + 52 = 60252
    // below. A gap in the table gives an empty text.
    EXPECT_EQ(C1Bemessung::GetMeldung("EC2Biege", 7), "");   // no entry 60007
    EXPECT_EQ(C1Bemessung::GetMeldung("EC2Masque", 52), ""); // no entry 60252
    // 60000 − 70000 = −10000: a status that takes the entry number below zero must also end in an
    // empty text.
    EXPECT_EQ(C1Bemessung::GetMeldung("EC2Biege", -70000), "");
}

// The whole dump is compared as one string, so the order of lines, the column widths and the
// trailing blanks are all fixed; a field added to the dump has to be added here.
TEST(C1BemessungTest, DumpDesEc2ObjektsZeileFuerZeile) {
    C1BemessungEC2 ec2(C30(), B500(), B500());
    // Differs from the default 0, so the last but one line shows the value set and not the initial
    // one.
    ec2.SetBiegeModus(1);
    C1Quer q = Rechteck(30.0, 60.0);
    q.Name = "R";
    // Section values by hand: 30 · 60 = 1800, 30 · 60³ / 12 = 540000, 60 · 30³ / 12 = 135000.
    q.A = 1800.0;
    q.Iy = 540000.0;
    q.Iz = 135000.0;
    // Indices count from 1, as in the dump: Rechteck fills 1 and 2 with width and depth, and this
    // is the line Quer(3).
    q.Quer.at(3) = 1.0;
    // Assigned straight to the member, so the dump has to print exactly the values entered above.
    ec2.m_Quer = q;
    const std::string text = CaptureDump([&ec2](std::FILE *f) { ec2.Dump(f, "Titel"); });
    EXPECT_EQ(text, std::string(55, '-') + "\nTitel\n"
                                           "Beton: Art     = N   \n"
                                           "Beton: EModul  =   33000.00\n"
                                           "Beton: alphaT  =   0.000010\n"
                                           "Beton: epsc_1  =  -2.000000\n"
                                           "Beton: epsc_zul=  -3.500000\n"
                                           "Beton: epsv    =   0.000000\n"
                                           "Beton: fck     =      30.00\n"
                                           "Beton: fctm    =       2.90\n"
                                           "Beton: G       =   12500.00\n"
                                           "Beton: gamma_ca=       1.30\n"
                                           "Beton: gamma_cg=       1.50\n"
                                           "Beton: n       =    2.00000\n"
                                           "Beton: Trd     =       0.28\n"
                                           "Beton: Name    = C30/37     \n"
                                           "Biege: Dukt    = 1     \n"
                                           "Biege: E       =  200000.00\n"
                                           "Biege: epss_zul=  25.000000\n"
                                           "Biege: epsv    =   0.000000\n"
                                           "Biege: eyd     =   2.170000\n"
                                           "Biege: ftk     =     550.00\n"
                                           "Biege: fyk     =     500.00\n"
                                           "Biege: gamma_sa=       1.00\n"
                                           "Biege: gamma_sg=       1.15\n"
                                           "Biege: n       =       1.00\n"
                                           "Biege: Name    = B500     \n"
                                           "Quer:  Name    = R     \n"
                                           "Quer:  A       =    1800.00\n"
                                           "Quer:  Iy      =  540000.00\n"
                                           "Quer:  Iz      =  135000.00\n"
                                           "Quer:  Quer(1) =      30.00\n"
                                           "Quer:  Quer(2) =      60.00\n"
                                           "Quer:  Quer(3) =       1.00\n"
                                           "iBiegeModus    = 1     \n"
                                           "m_iLaenderCode = 1     \n");
    // The other codes write nothing; no file, nothing written.
    const C1BemessungDIN1045_1 din;
    // Not even the separator or the title may appear.
    EXPECT_EQ(CaptureDump([&din](std::FILE *f) { din.Dump(f, "Titel"); }), "");
    // There is no output to compare here; the check is that the call returns with a null file.
    ec2.Dump(nullptr, "Titel");
}
