// The system chapter (supports and hinges) and the exposure-class block, through the recorded report calls.
#include "ReportRecorder.h"
#include "brix/report/C1RTFX.h"
#include "brix/report/C1StabAusgabe.h"
#include "tests/brix/base/Testumgebung.h"

#include <gtest/gtest.h>

using brixtest::ReportRecorder;
using Aufrufe = std::vector<std::string>;

namespace {

// The chapter text every test here starts from: control and output switches, the given system, a
// 30/50 section and the materials. The optional extra elements go in last, after the materials.
std::string Kapitel(const std::string &system, const std::string &weitere = "") {
    return R"(<steu norm="EC2" nachweis="1"/>
<ausg protSyst="1"/>
)" + system +
           R"(
<quer art="1" b="30.0" d="50.0"/>
<mate>
  <beton><Objekt Name="C25/30"/></beton>
  <stahl_biegebewehrung><Objekt Name="B500A"/></stahl_biegebewehrung>
  <stahl_schubbewehrung><Objekt Name="B500B"/></stahl_schubbewehrung>
</mate>
)" + weitere;
}

// The cells of every table row, in order.
Aufrufe Zellen() {
    // Cells are the records starting with "TT "; cutting those three characters leaves the bare
    // text, so an empty cell stays as an empty string. Header cells are kept, while titles, column
    // definitions and table ends drop out.
    Aufrufe z;
    for (const std::string &a : ReportRecorder::Aufrufe())
        if (a.rfind("TT ", 0) == 0)
            z.push_back(a.substr(3));
    return z;
}

// Reads a chapter and wires the output object to it by raw pointers. The order of the members
// matters: rtf is built from lauf.kest, so lauf must be declared first, and ausgabe, which points
// into both, is destroyed before them.
struct Bericht {
    explicit Bericht(const std::string &kapitel) : lauf(brixtest::Position(kapitel)), rtf(lauf.kest.get()) {
        lauf.LiesAlles();
        ausgabe.pKEST = lauf.kest.get();
        ausgabe.pRTF = &rtf;
        ausgabe.pInput = lauf.input.get();
    }
    brixtest::Lauf lauf;
    C1RTFX rtf;
    C1StabAusgabe ausgabe;
};

class ProtSystTest : public ::testing::Test {
protected:
    brixtest::Arbeitsordner ordner;
    ReportRecorder recorder;
};

TEST_F(ProtSystTest, SupportsShowRigidFreeAndSpringValues) {
    // A stiffness of -1 prints as "fest", 0 or a missing attribute as a dash, and a positive one
    // as a spring value with its unit. The cells run cz, cMy, cy, cMz, cMx, unlike the attributes
    // in the input.
    Bericht b(Kapitel(R"(<system>
  <field length="0.0"><support cz="-1.0" cy="-1.0" breite="0.0"/></field>
  <field length="5.0"><support cz="-1.0" cy="2500.0" cmy="0.0" cmz="-1.0" cmx="12.5" breite="0.3"/></field>
</system>)"));
    // The record is shared, so it is emptied after the setup to hold the calls of ProtSyst alone.
    ReportRecorder::Aufrufe().clear();
    b.ausgabe.ProtSyst();
    const Aufrufe erwartet = {"Nr", "x [m]", "\\qc cz", "\\qc cMy", "\\qc cy", "\\qc cMz", "\\qc cMx", "\\qc Breite",
                              // support 1: rigid in z and y, no width; the values centred under their heads
                              "1", "0.00", "\\qc  fest", "\\qc   -", "\\qc  fest", "\\qc   -", "\\qc   -", "\\qc",
                              // support 2: springs, a width of 0.3 printed as 0.30 and two blanks before cm
                              "2", "5.00", "\\qc  fest", "\\qc   -", "\\qc     2500.0 kN/m", "\\qc  fest",
                              "\\qc       12.5 kNm/rad", "\\qc  0.30  cm"};
    EXPECT_EQ(Zellen(), erwartet);
    EXPECT_EQ(ReportRecorder::Aufrufe()[0], "ABSC 2 Auflagerbedingungen");
    EXPECT_EQ(ReportRecorder::Aufrufe()[1], "TDEF 8 0.5 1.5 2.3 2.3 2.3 2.3 2.3 2.5");
    EXPECT_EQ(std::count(ReportRecorder::Aufrufe().begin(), ReportRecorder::Aufrufe().end(), "TEND"), 1)
        << "no hinges: no hinge table";
}

TEST_F(ProtSystTest, HingesAtTheirSupportPlusOffset) {
    // Nodes count from 0 and lie at x = 0, 4 and 10 m: node 1 gives 4.0 + 0.5 = 4.50, node 2 gives
    // 10.0 - 1.25 = 8.75.
    Bericht b(Kapitel(
        R"(<system>
  <field length="0.0"><support cz="-1.0" cy="-1.0" breite="20.0"/></field>
  <field length="4.0"><support cz="-1.0" cy="-1.0" breite="20.0"/></field>
  <field length="6.0"><support cz="-1.0" cy="-1.0" breite="20.0"/></field>
</system>)",
        R"(<gelenke><gelenk node="1" offset="0.5" desc="Fuge | {a}"/><gelenk node="2" offset="-1.25" desc=""/></gelenke>)"));
    ReportRecorder::Aufrufe().clear();
    b.ausgabe.ProtSyst();
    const Aufrufe &a = ReportRecorder::Aufrufe();
    const auto titel = std::find(a.begin(), a.end(), "ABSC 2 Momentengelenke");
    ASSERT_NE(titel, a.end());
    // Skips the title and the six records after it, as many as one row takes below (TDEF, TFRM,
    // four cells). The slice runs to the end, so anything recorded after the hinge table would
    // fail the comparison.
    const Aufrufe gelenkZellen(titel + 7, a.end());
    EXPECT_EQ(gelenkZellen,
              (Aufrufe{"TDEF 4 1.5 2.5 0.5 11.5", "TFRM 0", "TT 1", "TT 4.50", "TT ", "TT \\ql Fuge \\'7c \\{a\\}",
                       "TDEF 4 1.5 2.5 0.5 11.5", "TFRM 0", "TT 2", "TT 8.75", "TT ", "TT \\ql", "TEND"}));
}

TEST_F(ProtSystTest, ExposureClassesOnlyWhenOneIsSet) {
    {
        Bericht b(brixtest::Grundkapitel());
        ReportRecorder::Aufrufe().clear();
        EXPECT_EQ(b.lauf.input->AusgabeExpositionsklassen(b.lauf.kest.get()), 0);
        EXPECT_TRUE(ReportRecorder::Aufrufe().empty());
    }
    Bericht b(
        brixtest::Grundkapitel() +
        R"(<expositionsKlassen XC="1" XC_String="XC1" W="1" W_String="WO" klasse3="1" klasse3_String="Dritte"/>)");
    // The classes print by their _String texts, so W="1" appears as "WO".
    b.lauf.input->LiesExpositionsklassen(b.lauf.input->m_hInput);
    ReportRecorder::Aufrufe().clear();
    EXPECT_EQ(b.lauf.input->AusgabeExpositionsklassen(b.lauf.kest.get()), 1);
    EXPECT_EQ(ReportRecorder::Aufrufe(),
              (Aufrufe{"ABSC 2 Expositionsklassen", "ABSC 0 XC1", "ABSC 0 WO", "ABSC 0 Dritte"}));
}

} // namespace
