// The derived model against the input: governing support sections at the support face plus a share of the
// effective depth (DIN 1045-1 and EC2: 1.0·d, SIA 262: 0.5·d; d = h − d1 = 60 − 5 = 55 cm, face 30/2 = 15 cm),
// support classes at cantilevers, rotation by the section angle and the factored point-load groups
// (1.35·10 + 1.5·20 = 43.5 kN).
#include "brix/base/C1StabInput.h"
#include "brix/solver/dbm.h"
#include "statics/C1Exception.h"
#include "tests/brix/base/Testumgebung.h"
#include "tests/brix/model/ModellBalken.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace modeltest;
using namespace brixtest;

namespace {

// Two spans of 4 m on supports 30 cm wide, 30/60 with d1 5 cm, DIN 1045-1, one permanent action.
std::string zweiFelder() {
    // The leading field of length 0 carries the left support only, so three field elements give
    // two spans and three supports.
    return Position(R"(<steu norm="DIN 1045-I" nachweis="1"/>
<ausg protSyst="1"/>
<system>
  <field length="0.0"><support cz="-1.0" cy="-1.0" breite="30.0"/></field>
  <field length="4.0"><support cz="-1.0" cy="-1.0" breite="30.0"/></field>
  <field length="4.0"><support cz="-1.0" cy="-1.0" breite="30.0"/></field>
</system>
<lasten>
  <last feld="1" richtung="1" art="1" einwirkung="1" qa="10.0" qe="10.0" la="0.0" ll="-2.0" Text="g"/>
</lasten>
<quer art="1" b="30.0" d="60.0"/>
<mate>
  <beton><Objekt Name="C25/30"/></beton>
  <stahl_biegebewehrung><Objekt Name="B500A"/></stahl_biegebewehrung>
  <stahl_schubbewehrung><Objekt Name="B500B"/></stahl_schubbewehrung>
</mate>
<bewehrungsangaben><bewe l="8.0" d1="5.0" d2="5.0"/></bewehrungsangaben>
<lastUeberlagerung version="1"><einwirkungen>
  <einwirkung einw="1" indexKLED="0" indexKategorie="0" desc="Eigenlasten" alternativgruppe="0" einwNichtAufteilen="0"/>
</einwirkungen></lastUeberlagerung>
)");
}

// Members are built in declaration order and destroyed in reverse, so the model goes before the
// input it points to. Keep lauf ahead of balken.
struct Dokumentmodell {
    Arbeitsordner ordner;
    Lauf lauf{zweiFelder()};
    ModellBalkenT<C1ZadiXX> balken{{0.0, 4.0, 8.0}, {LAGER_GELENKIG, LAGER_ROLLE, LAGER_ROLLE}};
    Dokumentmodell() {
        lauf.LiesAlles();
        // The model gets a plain pointer; lauf keeps ownership and has to outlive every call on
        // the model.
        balken->m_pInput = lauf.input.get();
        balken.querschnitt();
    }
};

// Relative tolerance of 1e-3, turning absolute below a magnitude of 1: −20 allows 0.02, an
// expected 0 still allows 0.001.
#define EXPECT_REL(actual, expected) EXPECT_NEAR((actual), (expected), 1e-3 * std::max(1.0, std::fabs(expected)))

} // namespace

TEST(C1ZadiXX, DokumentUeberDieSetter) {
    Dokumentmodell d;
    C1ZadiXX &m = *d.balken;
    const C1StabInput &in = *d.lauf.input;
    ASSERT_EQ(in.Bemetyp, 7);
    // Loads count from 1, so a missing load must stop the test before m_Lasten[1] is read.
    ASSERT_EQ(in.m_nLasten, 1);
    const C1StabInput::Last &last = in.m_Lasten[1];
    m.SetEinwirkung(1, 'G', 0, 1, "g", 0, false, false);
    // The negative length is not a real one: the expected reactions add up to 15 + 50 + 15 = 80 kN
    // = 10 kN/m · 8 m, so the load covers both spans.
    m.SetLastStrecke(last.einwirkung, 1, last.a, -2000.0, last.q1, last.q2, "SLZ");
    m.SetLastfall(1, 1, 1, 1, 1, "");
    m.RunZadi(0);
    // Unfactored values of load case 1: −qL²/8 = −20 kNm at the middle support, then 3/8·qL = 15
    // kN and 10/8·qL = 50 kN as reactions.
    EXPECT_REL(m.CalcStab(1, 1, 4.0, 11, 0, 0), -0.125 * 10.0 * 16.0);
    EXPECT_REL(m.CalcKnot(1, 1, 9, 0, 0), 15.0);
    EXPECT_REL(m.CalcKnot(2, 1, 9, 0, 0), 50.0);
    EXPECT_REL(m.CalcKnot(3, 1, 9, 0, 0), 15.0);
}

TEST(C1ZadiXX, MassgebenderSchnittAmAuflager) {
    Dokumentmodell d;
    C1ZadiXX &m = *d.balken;
    // The width comes back in cm as in the document, while the sections below are in metres.
    EXPECT_EQ(m.GetAuflagerBreite(2), 30.0);
    struct Fall {
        int bemetyp;
        double abstand;
    };
    // Types 7 and 1 add the whole d to the face, 0.15 + 0.55 = 0.70 m; type 21 adds half of it,
    // 0.425 m; type 3 stops at the face.
    for (const Fall &f : {Fall{7, 0.70}, Fall{1, 0.70}, Fall{21, 0.15 + 0.275}, Fall{3, 0.15}}) {
        // One model is asked under changing types, so its answer has to follow the input's current
        // Bemetyp and not a value kept from the round before.
        d.lauf.input->Bemetyp = f.bemetyp;
        EXPECT_NEAR(m.GetXAnschnitt(1, 1, true), 0.0 + f.abstand, 1e-9) << f.bemetyp;
        // The flag picks the member end to measure from: for type 7, span 2 from 4 to 8 m has its
        // sections at 4.70 and 7.30 m.
        EXPECT_NEAR(m.GetXAnschnitt(1, 2, true), 4.0 + f.abstand, 1e-9) << f.bemetyp;
        EXPECT_NEAR(m.GetXAnschnitt(1, 2, false), 8.0 - f.abstand, 1e-9) << f.bemetyp;
    }
    EXPECT_EQ(m.GetXAnschnitt(2, 1, true), 0.0) << "member outside the chain";
    // The loop left type 3 behind; the bounds 0.70 and 4 − 0.70 = 3.30 m need type 7 again.
    d.lauf.input->Bemetyp = 7;
    double xl = 0.0, xr = 0.0;
    EXPECT_TRUE(m.IsXImAuflagerbereich(1, 0.5, xl, xr));
    EXPECT_NEAR(xl, 0.70, 1e-9);
    EXPECT_NEAR(xr, 3.30, 1e-9);
    EXPECT_FALSE(m.IsXImAuflagerbereich(1, 2.0, xl, xr));
    EXPECT_TRUE(m.IsXImAuflagerbereich(1, 3.30, xl, xr)) << "on the governing section itself";
}

TEST(C1ZadiXX, DrehungUmDenQuerschnittswinkel) {
    Dokumentmodell d;
    C1ZadiXX &m = *d.balken;
    // An angle of 0.5 must leave both components exactly as they were, which also lets the second
    // call start from 1 and 2.
    d.lauf.input->m_Quer[1].al = 0.5;
    double y = 1.0, z = 2.0;
    m.DreheYZ(1, y, z);
    EXPECT_EQ(y, 1.0);
    EXPECT_EQ(z, 2.0);
    d.lauf.input->m_Quer[1].al = 1.0;
    // EXPECT_DOUBLE_EQ allows only 4 ulp, so the shortened pi has to match the model's; a more
    // exact constant would fail here.
    const double a = 1.0 * 3.14159 / 180.0;
    m.DreheYZ(1, y, z);
    EXPECT_DOUBLE_EQ(y, std::cos(a) * 1.0 - std::sin(a) * 2.0);
    // z is formed from y before the rotation; overwriting y first and reusing it would give a
    // different z.
    EXPECT_DOUBLE_EQ(z, std::sin(a) * 1.0 + std::cos(a) * 2.0);
}

// Without m_pInput the call must end in a C1Exception, not in a read through the missing input.
TEST(C1ZadiXX, OhneEingabe) {
    auto m = std::make_unique<C1ZadiXX>();
    double y = 0.0, z = 0.0;
    try {
        m->DreheYZ(1, y, z);
        ADD_FAILURE();
    } catch (const C1Exception &e) {
        EXPECT_EQ(e.m_Modus, -1) << "internal error";
    }
}

// A support next to a cantilever does not count as an inner one: with no support at node 1, the
// span from 0 to 1 m is a cantilever and node 2 loses its class; node 4 does the same to node 3.
// End nodes and a negative node number are never inner.
TEST(C1ZadiXX, InnenauflagerAmKragarm) {
    Arbeitsordner ordner;
    Lauf lauf(zweiFelder());
    struct Fall {
        int lager1, lager4;
        bool innen2, innen3;
    };
    for (const Fall &f :
         {Fall{0, LAGER_ROLLE, false, true}, Fall{0, 0, false, false}, Fall{LAGER_ROLLE, LAGER_ROLLE, true, true}}) {
        ModellBalkenT<C1ZadiXX> b({0.0, 1.0, 4.0, 8.0}, {f.lager1, LAGER_GELENKIG, LAGER_ROLLE, f.lager4});
        b->m_pInput = lauf.input.get();
        EXPECT_FALSE(b->IsInnenAuflager(1, 2));
        EXPECT_FALSE(b->IsInnenAuflager(4, 2));
        EXPECT_EQ(b->IsInnenAuflager(2, 2), f.innen2);
        EXPECT_EQ(b->IsInnenAuflager(3, 2), f.innen3);
        EXPECT_FALSE(b->IsInnenAuflager(3, 3));
        EXPECT_FALSE(b->IsInnenAuflager(-1, 2));
        EXPECT_EQ(b->GetAuflagerTyp(3, 2), f.innen3 ? 2 : 1);
    }
}

TEST(C1ZadiXX, EinzellastGruppen) {
    Dokumentmodell d;
    C1ZadiXX &m = *d.balken;
    m.SetEinwirkung(1, 'G', 0, 1, "g", 0, false, false);
    m.SetEinwirkung(2, 'Q', 1, 2, "q", 0, false, false);
    m.SetLastEinzel(1, 1, 2.0, 0.0, 0.0, 10.0, "FLS");
    m.SetLastEinzel(2, 1, 2.0, 0.0, 4.0, 20.0, "FLS");
    // An upward load at a place of its own still opens a second group, but its −5 is left out of
    // the sum, which would otherwise be −7.5.
    m.SetLastEinzel(2, 1, 3.0, 0.0, 0.0, -5.0, "FLS");
    m.SammleEinzellasten();
    ASSERT_EQ(m.m_nEinzelGruppen, 2);
    EXPECT_NEAR(m.m_EinzelGruppeFz[1], 1.35 * 10.0 + 1.5 * 20.0, 1e-12);
    EXPECT_NEAR(m.m_EinzelGruppeFy[1], 1.5 * 4.0, 1e-12);
    EXPECT_EQ(m.m_EinzelGruppeX[1], 2.0);
    EXPECT_EQ(m.m_EinzelGruppeX2[1], 2.0);
    EXPECT_EQ(m.m_EinzelGruppeFz[2], 0.0) << "only positive components";
}

TEST(C1ZadiXX, GelenkImFeld) {
    // Span 1 from 0 to 4 m holds a hinge node at 2 m: members 1 and 2 belong to span 1, member 3 to span 2.
    Dokumentmodell d;
    // Type 0 puts no support at the 2 m node.
    ModellBalkenT<C1ZadiXX> b({0.0, 2.0, 4.0, 8.0}, {LAGER_GELENKIG, 0, LAGER_ROLLE, LAGER_ROLLE});
    b->m_pInput = d.lauf.input.get();
    b.querschnitt();
    b->SetFeldVonStab(1, 1);
    b->SetFeldVonStab(2, 1);
    b->SetFeldVonStab(3, 2);
    b->SetEinwirkung(2, 'Q', 1, 2, "q", 0, false, false);
    b->SetLastStrecke(2, 1, 0.0, -2000.0, 10.0, 10.0, "SLZ");
    // Indexed by member number from 1, so entry 0 stays unused.
    int lf[4] = {};
    for (int i = 1; i <= dbm_mrec(KAP_LAST); ++i) {
        LastRec l{};
        if (b->RecLast(&l, i, 2) == i)
            lf[l.element] = l.lf;
    }
    // The variable action is split by span and not by member, so both halves of span 1 must be
    // loaded together.
    EXPECT_EQ(lf[1], lf[2]) << "one load case for the span";
    EXPECT_NE(lf[1], lf[3]);
    EXPECT_EQ(b->GetAuflagerBreite(2), 0.0) << "no support at the hinge node";
    d.lauf.input->Bemetyp = 7;
    EXPECT_NEAR(b->GetXAnschnitt(1, 2, false), 4.0 - 0.70, 1e-9);
    // With no support width at the hinge node the face distance drops out and only d = 0.55 m
    // remains, against 0.70 m at the real support.
    EXPECT_NEAR(b->GetXAnschnitt(1, 2, true), 2.0 + 0.55, 1e-9);
}
#undef EXPECT_REL
