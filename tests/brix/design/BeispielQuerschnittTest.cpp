// The section of the two-span example gets its values, self-weight and name through the design object of its
// code, as the calculation run makes it from the input's design type and materials.
#include "Testumgebung.h"

#include "brix/design/C1BemessungDIN1045_1.h"
#include "brix/design/C1BemessungEC2.h"
#include "brix/design/C1BemessungSCBeton.h"
#include "PetroxgFake.h"
#include "platform/wendal/wendal.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

using namespace brixtest;

TEST(BeispielQuerschnittTest, ZweifeldtraegerUeberDasBemessungsobjekt) {
    Arbeitsordner ordner;
    LOC_SetDirectory(ordner.Pfad().string().c_str());
    {
        Lauf lauf(LiesDatei(std::filesystem::path(BRIX_EXAMPLES) / "zweifeldtraeger.xml"));
        lauf.LiesAlles();
        const C1StabInput &in = *lauf.input;
        ASSERT_EQ(in.Bemetyp, 1); // EC2
        C1BemessungEC2 bemessung(in.m_Beton, in.m_StahlBiege, in.m_StahlSchub);
        bemessung.SetKEST(lauf.kest.get());

        // The model fill stamps the design type and the reinforcement distances onto its copy of the section.
        C1Quer q = in.m_Quer[1];
        q.Bemetyp = bemessung.Bemetyp;
        q.d1 = in.m_Bewehrung[1].d1;
        q.d2 = in.m_Bewehrung[1].d2;
        EXPECT_EQ(bemessung.SetQuer(q), 0);
        // 30/60: A = 1800 cm², Iy = 540000 cm⁴, g = 0.18 m² · 25 kN/m³ = 4.5 kN/m.
        EXPECT_NEAR(q.A, 1800.0, 1e-6);
        EXPECT_NEAR(q.Iy, 540000.0, 1e-3);
        EXPECT_NEAR(q.gEigen, 4.5, 1e-9);
        EXPECT_NEAR(q.AEigen, 1800.0, 1e-6);
        // No dictionary in the work folder: the shape name stays German.
        EXPECT_EQ(q.Name, "Rechteck 30/60,  d1/d2 =5.0/5.0");
    }
    LOC_SetDirectory(nullptr);
}

// With an environment attached the shape names go through the output dictionary of the stem "common".
TEST(BeispielQuerschnittTest, FormnamenUeberDieUmgebungUebersetzt) {
    Arbeitsordner ordner;
    {
        std::ofstream d(ordner.Pfad() / "statik_o_common.txt", std::ios::binary);
        d << "[KEST Ausgabe]\nRechteck\tRectangle\nKreis\tCircle\n";
    }
    LOC_SetDirectory(ordner.Pfad().string().c_str());
    {
        Lauf lauf(Position(Grundkapitel()));
        C1BemessungDIN1045_1 din;
        C1Quer q;
        q.Quer.at(1) = 30.0;
        q.Quer.at(2) = 50.0;
        din.SetQuer(q);
        EXPECT_EQ(q.Name, "Rechteck 30/50,  d1/d2 =0.0/0.0");
        din.SetKEST(lauf.kest.get());
        din.SetQuer(q);
        EXPECT_EQ(q.Name, "Rectangle 30/50,  d1/d2 =0.0/0.0");
        q.iQuer = 7;
        din.SetQuer(q);
        EXPECT_EQ(q.Name, "Circle d=30,  d1=0.0");
    }
    LOC_SetDirectory(nullptr);
}

// The texts of an invalid section go through the module's output dictionary when an environment is attached.
TEST(BeispielQuerschnittTest, UnzulaessigerErsatzquerschnittUebersetzt) {
    Arbeitsordner ordner;
    {
        std::ofstream d(ordner.Pfad() / "statik_o_brix.txt", std::ios::binary);
        // Dictionaries are UTF-8 files; a plain literal would be compiled to Windows-1252.
        const char8_t *text = u8"[KEST Ausgabe]\nunzulässiger Ersatzquerschnitt\tinvalid equivalent section\n";
        d << reinterpret_cast<const char *>(text);
    }
    LOC_SetDirectory(ordner.Pfad().string().c_str());
    {
        Lauf lauf(Position(Grundkapitel()));
        lauf.kest->m_LocFileName = "brix";
        FakePetroxg fake;
        fake.p.masqueAntwort = [](const MasqueAufruf &, PXG_MasqueOut &) {};
        C1Quer klein;
        klein.iQuer = 7;
        klein.Quer.at(1) = 1.0;
        klein.d1 = 0.2;
        C1BemessungEC2 ec2;
        ec2.UpdateQuer(klein);
        ShearAction a;
        a.s6 = 1.0;
        ShearResult r;
        EXPECT_EQ(ec2.CalcSchub(a, r), 99);
        EXPECT_EQ(r.message, "unzulässiger Ersatzquerschnitt");
        ec2.SetKEST(lauf.kest.get());
        EXPECT_EQ(ec2.CalcSchub(a, r), 99);
        EXPECT_EQ(r.message, "invalid equivalent section");
        EXPECT_TRUE(fake.p.schub.empty());
    }
    LOC_SetDirectory(nullptr);
}
