// The design step at a design point against a stand-in beam model. The library answers through a recording fake
// with simple rules, so that every stored value can be traced to its source:
//   free polygon  As = |My| / 10 + |Mz| / 20 + |N| / 100
//   bending       As1 = max(M, 0) / 20, As2 = max(−M, 0) / 20
//   shear         asw = |V| / 50, asw,min 1, s_max = 30 − |V| / 100, torsion spacing 20 when |V| > 100 else 0,
//                 shift |V| / 10, torsion bars |V| / 100, torsion resistance V, strut resistance 500 + V.
// The hand example at the end runs through the real library (see BiegungTest for its derivation).
#include "Materialien.h"
#include "ModellAttrappe.h"
#include "PetroxgFake.h"

#include "brix/design/DesignStep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <memory>
#include <functional>
#include <cstring>
#include <bit>

using namespace brixtest;

namespace {

OrtZustand Kraefte(double My, double Mz, double Qz, double Qy, double N = 0.0, double Mx = 0.0, int komb = 1) {
    OrtZustand z;
    z.My = My;
    z.Mz = Mz;
    z.Qz = Qz;
    z.Qy = Qy;
    z.N = N;
    z.Mx = Mx;
    z.KombNr = komb;
    z.KombStr = "K" + std::to_string(komb);
    return z;
}

void ErwarteGleich(const OrtZustand &a, const OrtZustand &b) {
    EXPECT_EQ(a.My, b.My);
    EXPECT_EQ(a.Mz, b.Mz);
    EXPECT_EQ(a.Qz, b.Qz);
    EXPECT_EQ(a.Qy, b.Qy);
    EXPECT_EQ(a.N, b.N);
    EXPECT_EQ(a.Mx, b.Mx);
    EXPECT_EQ(a.KombNr, b.KombNr);
    EXPECT_EQ(a.KombStr, b.KombStr);
}

// A 30/60 beam of two members 0–5 m and 5–10 m with support zones to 0.6 / from 4.4 and 5.6 / 9.4.
struct Stufe {
    explicit Stufe(int modus = 1, int bemetyp = 1) {
        bem = Bemessungsobjekt(bemetyp);
        bem->SetBiegeModus(modus);
        modell.bemessung = bem.get();
        modell.bemetyp = bemetyp;
        // The beam model hands over sections whose values the design object has computed.
        C1Quer q = Balken();
        q.Bemetyp = bemetyp;
        bem->SetQuer(q);
        q.Name = "Rechteck 30/60";
        modell.abschnitte = {{0.0, 10.0, q, 1}};
        modell.staebe = {{0.0, 5.0, 0.6, 4.4, {120.0, 60.0}}, {5.0, 10.0, 5.6, 9.4, {-130.0, -65.0}}};
        fake.p.masqueAntwort = [this](const MasqueAufruf &a, PXG_MasqueOut &o) {
            o.As = std::fabs(a.in.My) / 10.0f + std::fabs(a.in.Mz) / 20.0f + std::fabs(a.in.N) / 100.0f;
            o.status = masqueStatus;
        };
        fake.p.biegeAntwort = [this](const PXG_BiegeIn &in, PXG_BiegeOut &o) {
            o.As_u = std::max(in.Med, 0.0f) / 20.0f;
            o.As_o = std::max(-in.Med, 0.0f) / 20.0f;
            o.zeta = 0.9f;
            o.status = biegeStatus;
        };
        fake.p.schubAntwort = [this](const PXG_SchubIn &in, PXG_SchubOut &o) {
            const float v = std::fabs(in.Ved);
            o.asw = v / 50.0f;
            o.asw_min = 1.0f;
            o.s_max = 30.0f - v / 100.0f;
            o.s_torsion = v > 100.0f ? 20.0f : 0.0f;
            o.al = v / 10.0f;
            o.Asl_torsion = v / 100.0f;
            o.TRdmax = in.Ved;
            o.VRdmax = 500.0f + in.Ved;
            o.VRdc = 1.0f;
            o.status = schubStatus;
        };
    }

    // The EC2, DIN or SIA routine at x; returns the status.
    int Routine(OrtErgebnis &erg, int routine = 0) {
        int s = -1;
        const int r = routine == 0 ? routine = modell.bemetyp : routine;
        if (r == 1)
            step.BemessungEC2(0, erg, 1, 0, 3, "K3", nullptr, 1, 1, 1, 1, 1, 1, 1, 1, 1, s);
        else if (r == 7)
            step.BemessungDIN1045_1(0, erg, 1, 0, 3, "K3", nullptr, 1, 1, 1, 1, 1, 1, 1, 1, 1, s);
        else
            step.BemessungSCBeton(0, erg, 1, 0, 3, "K3", nullptr, 1, 1, 1, 1, 1, 1, 1, 1, 1, s);
        return s;
    }

    int Verteiler(OrtErgebnis &erg, int *rueckgabe = nullptr) {
        const DesignStep::Anteile eins{1.0, 1.0, 1.0};
        int s = -1;
        const int r =
            step.BemessQuer(0, erg, 1, 0, 3, "K3", eins, eins, eins, eins, eins, eins, 0.1, 0.2, 0.3, 0.4, 0.5, s);
        if (rueckgabe != nullptr)
            *rueckgabe = r;
        return s;
    }

    FakePetroxg fake;
    std::unique_ptr<C1BemessungBeton> bem;
    ModellAttrappe modell;
    DesignStep step{modell};
    int masqueStatus = 0, biegeStatus = 0, schubStatus = 0;
};

OrtErgebnis Punkt(double x, const OrtZustand &T, const OrtZustand &A = {}) {
    OrtErgebnis e;
    e.x = x;
    e.ZustandT = T;
    e.ZustandA = A;
    return e;
}

} // namespace

// Forces only in the basic set: it governs every design; free polygon halves its As over the four faces and
// designs no bending about z.
TEST(DesignStepTest, NurGrundkombinationFreierQuerschnitt) {
    Stufe st;
    OrtErgebnis e = Punkt(2.5, Kraefte(200.0, 40.0, 150.0, 30.0, 0.0, 5.0));
    EXPECT_EQ(st.Routine(e), 1); // the longitudinal value rose from 0
    const OrtBewehrung &b = e.Bewe;
    EXPECT_FLOAT_EQ(static_cast<float>(b.AsGes), 22.0f); // 200 / 10 + 40 / 20
    EXPECT_EQ(b.AsBiegeY, b.AsGes);
    EXPECT_EQ(b.AsBiegeZ, b.AsGes);
    for (double as : {b.Asu, b.Aso, b.Asl, b.Asr})
        EXPECT_EQ(as, b.AsGes / 2.0);
    EXPECT_TRUE(st.fake.p.biege.empty());
    EXPECT_EQ(st.fake.p.masque.size(), 1u); // the zero accidental set needs no call
    EXPECT_EQ(b.iSituation, 0);
    ErwarteGleich(b.SchnittgrBiege, e.ZustandT);
    ErwarteGleich(b.SchnittgrSchubZ, e.ZustandT);
    ErwarteGleich(b.SchnittgrSchubY, e.ZustandT);
    // Between the support zones the set's own shear forces; s1 the member's support value; s3 Mx; s6 My or Mz.
    ASSERT_EQ(st.fake.p.schub.size(), 4u);
    const PXG_SchubIn &z = st.fake.p.schub[0];
    EXPECT_FLOAT_EQ(z.Ved, 150.0f);
    EXPECT_FLOAT_EQ(z.Ved2, 120.0f);
    EXPECT_FLOAT_EQ(z.Ted, 5.0f);
    EXPECT_FLOAT_EQ(z.Med, 200.0f);
    EXPECT_FLOAT_EQ(z.Asl_u, 11.0f); // half the free polygon's As
    const PXG_SchubIn &y = st.fake.p.schub[2];
    EXPECT_FLOAT_EQ(y.Ved, 30.0f);
    EXPECT_FLOAT_EQ(y.Ved2, 60.0f);
    EXPECT_FLOAT_EQ(y.Med, 40.0f);
    EXPECT_FLOAT_EQ(y.quer[0], 60.0f);                 // about the second axis
    EXPECT_FLOAT_EQ(static_cast<float>(b.aswz), 3.0f); // 150 / 50
    EXPECT_FLOAT_EQ(static_cast<float>(b.aswy), 1.0f); // the minimum 1 above 30 / 50
    EXPECT_FLOAT_EQ(static_cast<float>(b.VRdmaxZ), 650.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(b.VRdmaxY), 530.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(b.SchubT0Z), 1.0f);
    EXPECT_EQ(b.iMeldBiege, 0);
    // The shear design's success code 1 is stored with its text, as every status above 0.
    EXPECT_EQ(b.iMeldSchub, 1);
    EXPECT_EQ(b.sMeldSchub, "Platte, keine Schubbewehrung nötig,");
}

// Shear y keeps the torsion steel of z (one truss, the box of the section's depth), overwrites SchubT13 with the
// larger utilisation's, takes the smaller positive spacing values and the larger shift.
TEST(DesignStepTest, SchubYUeberschreibtUndVerbindet) {
    Stufe st;
    OrtErgebnis e = Punkt(2.5, Kraefte(200.0, 40.0, 150.0, 30.0));
    st.Routine(e);
    const OrtBewehrung &b = e.Bewe;
    EXPECT_FLOAT_EQ(static_cast<float>(b.AsT), 1.5f);       // z's (y had 30 / 100)
    EXPECT_FLOAT_EQ(static_cast<float>(b.SchubT13), 30.0f); // y: V (z had 150)
    EXPECT_FLOAT_EQ(static_cast<float>(b.smaxl), 28.5f);    // min_positiv(29.7, 28.5)
    EXPECT_FLOAT_EQ(static_cast<float>(b.SchubT8), 20.0f);  // min_positiv(0, 20): 0 means none
    EXPECT_FLOAT_EQ(static_cast<float>(b.Versatz), 15.0f);  // max(15, 3)
}

// Under torsion z and y are one truss. The fake's angle and wall: z chooses 30°, y 35° (a given angle is kept);
// z's own wall is 10 cm, y's 7 cm. The box holds the bars of both: the thicker wall serves both designs, so y is
// designed again with 10 cm, and the truss takes the steeper 35°: z is designed again with it, y keeps its own. The
// utilisation TEd/100 + VEd/1000: of the two sets the accidental one with the larger torsion checks the strut (z:
// 0.30 + 0.10 = 0.40 against 0.05 + 0.15), though the basic set's larger shear governs the links; TRd,max (the
// fake's VEd) and the force set come with it.
TEST(DesignStepTest, EinFachwerkUnterTorsion) {
    const auto antwort = [](const PXG_SchubIn &in, PXG_SchubOut &o) {
        const bool y = in.quer[0] == 60.0f;
        o.asw = std::fabs(in.Ved) / 50.0f;
        o.theta = in.theta > 0.0f ? in.theta : y ? 35.0f : 30.0f;
        o.tef = in.tef > 0.0f ? in.tef : y ? 7.0f : 10.0f;
        o.TRdmax = in.Ved;
        o.utilisation = std::fabs(in.Ted) / 100.0f + std::fabs(in.Ved) / 1000.0f;
    };
    Stufe st;
    st.fake.p.schubAntwort = antwort;
    OrtErgebnis e =
        Punkt(2.5, Kraefte(200.0, 40.0, 150.0, 30.0, 0.0, 5.0), Kraefte(200.0, 40.0, 100.0, 30.0, 0.0, 30.0, 2));
    st.Routine(e);
    const auto &aufrufe = st.fake.p.schub;
    ASSERT_EQ(aufrufe.size(), 8u) << "z, y, y again in the thicker wall, then z again for each set";
    for (size_t i : {2u, 3u}) {
        EXPECT_FLOAT_EQ(aufrufe[i].quer[0], 60.0f);
        EXPECT_FLOAT_EQ(aufrufe[i].tef, 0.0f) << "y chooses its own wall first";
        EXPECT_FLOAT_EQ(aufrufe[i].theta, 0.0f) << "and its own angle";
    }
    for (size_t i : {4u, 5u}) {
        EXPECT_FLOAT_EQ(aufrufe[i].quer[0], 60.0f);
        EXPECT_FLOAT_EQ(aufrufe[i].tef, 10.0f) << "the thicker wall, z's";
        EXPECT_FLOAT_EQ(aufrufe[i].theta, 0.0f);
    }
    for (size_t i : {6u, 7u}) {
        EXPECT_FLOAT_EQ(aufrufe[i].quer[0], 30.0f);
        EXPECT_FLOAT_EQ(aufrufe[i].theta, 35.0f) << "z again at the steeper angle";
        EXPECT_FLOAT_EQ(aufrufe[i].tef, 10.0f);
    }
    const OrtBewehrung &b = e.Bewe;
    EXPECT_DOUBLE_EQ(b.Druckstrebenwinkel, 35.0);
    EXPECT_FLOAT_EQ(static_cast<float>(b.aswz), 3.0f) << "links from the basic set";
    EXPECT_FLOAT_EQ(static_cast<float>(b.SchubAusnutzung), 0.4f);
    EXPECT_FLOAT_EQ(static_cast<float>(b.SchubT13), 100.0f);
    ErwarteGleich(b.SchnittgrTorsion, e.ZustandA);
    EXPECT_EQ(b.SchnittgrTorsion.Mx, 30.0);

    // An angle the beam model gives serves both directions as it stands.
    Stufe gegeben;
    gegeben.fake.p.schubAntwort = antwort;
    gegeben.modell.schubParameter = 25.0;
    OrtErgebnis g = Punkt(2.5, Kraefte(200.0, 40.0, 150.0, 30.0, 0.0, 5.0));
    gegeben.Routine(g);
    // y of each set again in z's thicker wall (the fake gives a wall whatever the torsion).
    ASSERT_EQ(gegeben.fake.p.schub.size(), 6u);
    for (const PXG_SchubIn &in : gegeben.fake.p.schub)
        EXPECT_FLOAT_EQ(in.theta, 25.0f);
    EXPECT_FLOAT_EQ(gegeben.fake.p.schub[2].tef, 0.0f);
    for (size_t i : {4u, 5u}) {
        EXPECT_FLOAT_EQ(gegeben.fake.p.schub[i].quer[0], 60.0f);
        EXPECT_FLOAT_EQ(gegeben.fake.p.schub[i].tef, 10.0f);
    }
    EXPECT_DOUBLE_EQ(g.Bewe.Druckstrebenwinkel, 25.0);

    // Whichever axis is called z: where y's own wall is the thicker one, z is designed again in it.
    const auto yDicker = [&](const PXG_SchubIn &in, PXG_SchubOut &o) {
        antwort(in, o);
        if (in.quer[0] == 60.0f && !(in.tef > 0.0f))
            o.tef = 12.0f;
    };
    Stufe dick;
    dick.fake.p.schubAntwort = yDicker;
    OrtErgebnis d = Punkt(2.5, Kraefte(200.0, 40.0, 150.0, 30.0, 0.0, 5.0));
    dick.Routine(d);
    const auto &z = dick.fake.p.schub;
    ASSERT_GE(z.size(), 3u);
    EXPECT_FLOAT_EQ(z.back().tef, 12.0f);
    EXPECT_TRUE(std::any_of(z.begin() + 2, z.end(), [](const PXG_SchubIn &in) {
        return in.quer[0] == 30.0f && in.tef == 12.0f;
    })) << "z in y's wall";

    // Without side distances (a design about one axis may leave them 0) y has no wall of its own: z's serves.
    Stufe ohne;
    ohne.fake.p.schubAntwort = yDicker;
    ohne.modell.abschnitte[0].quer.dl = ohne.modell.abschnitte[0].quer.dr = 0.0;
    OrtErgebnis o = Punkt(2.5, Kraefte(200.0, 40.0, 150.0, 30.0, 0.0, 5.0));
    ohne.Routine(o);
    for (const PXG_SchubIn &in : ohne.fake.p.schub)
        EXPECT_TRUE(in.tef == 0.0f || in.tef == 10.0f) << "quer " << in.quer[0] << " tef " << in.tef;
    EXPECT_FLOAT_EQ(ohne.fake.p.schub.back().tef, 10.0f);
}

TEST(DesignStepTest, MinPositiv) {
    EXPECT_EQ(min_positiv(0.005, 3.0), 3.0);
    EXPECT_EQ(min_positiv(2.0, 3.0), 2.0);
    EXPECT_EQ(min_positiv(3.0, 2.0), 2.0);
    EXPECT_EQ(min_positiv(0.0, 0.0), 0.0);
    EXPECT_EQ(min_positiv(-5.0, 0.01), 0.0);
    EXPECT_EQ(min_positiv(4.0, -1.0), 4.0);
}

// Which set governs, per design: the accidental one only when its value is larger.
TEST(DesignStepTest, MassgebendeSituation) {
    struct Fall {
        const char *text;
        OrtZustand T, A;
        int situationBiegung; // bending alone
        int situationSchub;   // with the shear designs, which write last
    };
    const Fall faelle[] = {
        {"equal sets: the basic", Kraefte(200, 40, 150, 30), Kraefte(200, 40, 150, 30, 0, 0, 2), 0, 0},
        {"accidental bending larger", Kraefte(200, 40, 150, 30), Kraefte(300, 40, 150, 30, 0, 0, 2), 1, 0},
        {"accidental shear larger", Kraefte(200, 40, 150, 30), Kraefte(100, 0, 150, 90, 0, 0, 2), 0, 1},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.text);
        Stufe st;
        OrtErgebnis nurBiegung = Punkt(2.5, f.T, f.A);
        nurBiegung.bSchubZ = nurBiegung.bSchubY = 0;
        st.Routine(nurBiegung);
        EXPECT_EQ(nurBiegung.Bewe.iSituation, f.situationBiegung);
        ErwarteGleich(nurBiegung.Bewe.SchnittgrBiege, f.situationBiegung == 0 ? f.T : f.A);
        OrtErgebnis alles = Punkt(2.5, f.T, f.A);
        st.Routine(alles);
        EXPECT_EQ(alles.Bewe.iSituation, f.situationSchub);
        ErwarteGleich(alles.Bewe.SchnittgrSchubY, f.situationSchub == 0 ? f.T : f.A);
    }
}

TEST(DesignStepTest, StatusNurAusDiesemAufruf) {
    Stufe st;
    // Smaller longitudinal reinforcement than stored, larger shear: status 0; the shear values are stored.
    OrtErgebnis e = Punkt(2.5, Kraefte(200.0, 40.0, 150.0, 30.0));
    e.Bewe.AsGes = 30.0;
    e.Bewe.aswz = 0.5;
    EXPECT_EQ(st.Routine(e), 0);
    EXPECT_FLOAT_EQ(static_cast<float>(e.Bewe.AsGes), 22.0f); // stored unconditionally
    EXPECT_FLOAT_EQ(static_cast<float>(e.Bewe.aswz), 3.0f);

    // Messages of earlier combinations do not keep later ones.
    OrtErgebnis alt = Punkt(2.5, Kraefte(200.0, 40.0, 150.0, 30.0));
    alt.Bewe.AsGes = 30.0;
    alt.Bewe.iMeldSchub = 1;
    alt.Bewe.iMeldBiege = 3;
    alt.Bewe.sMeldBiege = "alt";
    EXPECT_EQ(st.Routine(alt), 0);
    EXPECT_EQ(alt.Bewe.iMeldBiege, 3);
    EXPECT_EQ(alt.Bewe.sMeldBiege, "alt"); // a status of 0 never overwrites a stored message

    // This call's free-polygon status 3: kept, with its number and text.
    st.masqueStatus = 3;
    OrtErgebnis neu = Punkt(2.5, Kraefte(210.0, 40.0, 150.0, 30.0));
    neu.Bewe.AsGes = 100.0;
    EXPECT_EQ(st.Routine(neu), 1);
    EXPECT_EQ(neu.Bewe.iMeldBiege, 3);
    EXPECT_EQ(neu.Bewe.sMeldBiege, "Querschnitt ist überbemessen (mue=maxmue)       ");

    // A failed strut keeps the results; the success code 1 does not.
    st.masqueStatus = 0;
    st.schubStatus = 2;
    OrtErgebnis strebe = Punkt(2.5, Kraefte(220.0, 40.0, 150.0, 30.0));
    strebe.Bewe.AsGes = 100.0;
    EXPECT_EQ(st.Routine(strebe), 1);
    EXPECT_EQ(strebe.Bewe.iMeldSchub, 2);
    EXPECT_EQ(strebe.Bewe.sMeldSchub, "Der Nachweis der Betondruckstrebe ist nicht eingehalten. ");
}

TEST(DesignStepTest, Schalter) {
    {
        Stufe st; // bending only
        OrtErgebnis e = Punkt(2.5, Kraefte(200.0, 40.0, 150.0, 30.0));
        e.bSchubZ = e.bSchubY = 0;
        EXPECT_EQ(st.Routine(e), 1);
        EXPECT_TRUE(st.fake.p.schub.empty());
        EXPECT_EQ(e.Bewe.aswz, 0.0);
        EXPECT_GT(e.Bewe.AsGes, 0.0);
    }
    {
        Stufe st; // shear only: the longitudinal values stay, no status from them
        OrtErgebnis e = Punkt(2.5, Kraefte(200.0, 40.0, 150.0, 30.0));
        e.bBiegung = 0;
        e.Bewe.AsGes = 7.0;
        EXPECT_EQ(st.Routine(e), 0);
        EXPECT_TRUE(st.fake.p.masque.empty());
        EXPECT_EQ(e.Bewe.AsGes, 7.0);
        EXPECT_FLOAT_EQ(static_cast<float>(e.Bewe.aswz), 3.0f);
        EXPECT_FLOAT_EQ(st.fake.p.schub[0].Asl_u, 0.0f); // no longitudinal design of this call to hand on
    }
    {
        Stufe st; // nothing
        OrtErgebnis e = Punkt(2.5, Kraefte(200.0, 40.0, 150.0, 30.0));
        e.bBiegung = e.bSchubZ = e.bSchubY = 0;
        EXPECT_EQ(st.Routine(e), 0);
        EXPECT_TRUE(st.fake.p.masque.empty() && st.fake.p.schub.empty() && st.fake.p.biege.empty());
    }
    {
        Stufe st; // the DIN routine on an EC2 model designs nothing
        OrtErgebnis e = Punkt(2.5, Kraefte(200.0, 40.0, 150.0, 30.0));
        EXPECT_EQ(st.Routine(e, 7), 0);
        EXPECT_TRUE(st.fake.p.masque.empty() && st.fake.p.schub.empty());
        EXPECT_EQ(e.Bewe.AsGes, 0.0);
    }
    {
        Stufe st; // no section at x
        st.modell.abschnitte.clear();
        OrtErgebnis e = Punkt(2.5, Kraefte(200.0, 40.0, 150.0, 30.0));
        EXPECT_EQ(st.Routine(e), 0);
        EXPECT_TRUE(st.fake.p.masque.empty() && st.fake.p.schub.empty());
    }
}

// In the support zone the shear force is the combination's value at the governing design section.
TEST(DesignStepTest, Auflagerbereich) {
    struct Fall {
        const char *text;
        double x;
        bool zone;
        float ved, ved2; // z direction: s0 and s1 (in the zone the set's own shear, which the strut checks)
        float vedY;
    };
    const Fall faelle[] = {
        {"x at xL", 0.6, true, 100.0f - 6.0f, 150.0f, 50.0f - 3.0f},
        {"x before xL", 0.2, true, 100.0f - 6.0f, 150.0f, 50.0f - 3.0f},
        {"x beyond xR", 4.8, true, 100.0f - 44.0f, 150.0f, 50.0f - 22.0f},
        {"x between", 2.5, false, 150.0f, 120.0f, 30.0f},
        {"span 2: its own support value", 7.0, false, 150.0f, -130.0f, 30.0f},
        // xR − xL ≤ 0.002 and x at xL, within 0.001 of xR: the value at xR wins.
        {"short member: xR", 12.501, true, 100.0f - 125.015f, 150.0f, 50.0f - 62.5075f},
        // Strictly between two close sections is outside the zone: the set's own forces.
        {"short member, strictly between", 12.5012, false, 150.0f, 0.0f, 30.0f},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.text);
        Stufe st;
        st.modell.abschnitte[0].xe = 20.0;
        st.modell.staebe.push_back({12.0, 13.0, 12.501, 12.5015, {0.0, 0.0}});
        OrtErgebnis e = Punkt(f.x, Kraefte(200.0, 40.0, 150.0, 30.0));
        st.Routine(e);
        ASSERT_EQ(st.fake.p.schub.size(), 4u);
        EXPECT_FLOAT_EQ(st.fake.p.schub[0].Ved, f.ved);
        // The accidental set has no state: it takes no value of another place, in the zone neither (the
        // combination asked there is the basic set's).
        EXPECT_FLOAT_EQ(st.fake.p.schub[1].Ved, 0.0f);
        EXPECT_FLOAT_EQ(st.fake.p.schub[0].Ved2, f.ved2);
        EXPECT_FLOAT_EQ(st.fake.p.schub[2].Ved, f.vedY);
        // The value at the support axis is asked only where the design takes it: outside the zone.
        EXPECT_EQ(st.modell.auflagerAbfragen, f.zone ? 0 : 2);
        // Zone queries: direction 1 for z, 2 for y, at the combination's number.
        if (f.zone) {
            ASSERT_GE(st.modell.abfragen.size(), 2u);
            EXPECT_EQ(st.modell.abfragen.front().richtung, 1);
            EXPECT_EQ(st.modell.abfragen.back().richtung, 2);
            EXPECT_EQ(st.modell.abfragen.front().komb, 3);
        } else {
            EXPECT_TRUE(st.modell.abfragen.empty());
        }
        // The shear of the combination beside the set's own that the design reads, as the post-run asks for it
        // to tell designs apart: s0 in the zone, s1 elsewhere, per direction.
        double xL = 0.0, xR = 0.0;
        const bool zone = st.modell.IsXImAuflagerbereich(0, f.x, xL, xR);
        EXPECT_EQ(zone, f.zone);
        for (int r = 1; r <= 2; ++r) {
            const PXG_SchubIn &in = st.fake.p.schub[r == 1 ? 0 : 2];
            EXPECT_FLOAT_EQ(static_cast<float>(st.step.SchubAndererStelle(0, f.x, zone, xL, xR, 3, "K3", r)),
                            zone ? in.Ved : in.Ved2)
                << "direction " << r;
        }
    }
}

// The post-run asks for a state's support zone and its shear at the other section before it designs the state
// and hands both over: every design of a table of states (in and beyond both zones, between them, on span 2; z,
// y or both; with and without torsion; the accidental set empty or not) reads and stores the same bits as the
// design that asks the model itself, and asks the model nothing more.
TEST(DesignStepTest, GegebenesSchubUmfeldWieSelbstGefragt) {
    // The second shear force and the torsion count in every result, so that a wrong one shows.
    const auto antwort = [](const PXG_SchubIn &in, PXG_SchubOut &o) {
        o.asw = std::fabs(in.Ved) / 50.0f + std::fabs(in.Ved2) / 1000.0f;
        o.asw_min = 1.0f;
        o.s_max = 30.0f - std::fabs(in.Ved2) / 100.0f;
        o.al = std::fabs(in.Ved2) / 10.0f;
        o.theta = in.theta > 0.0f ? in.theta : in.quer[0] == 60.0f ? 35.0f : 30.0f;
        o.tef = in.tef > 0.0f ? in.tef : 10.0f;
        o.Asl_torsion = std::fabs(in.Ted) / 10.0f;
        o.TRdmax = in.Ved2;
        o.VRdmax = 500.0f + in.Ved;
        o.utilisation = std::fabs(in.Ted) / 100.0f + std::fabs(in.Ved2) / 1000.0f;
        o.status = in.Ved2 > 140.0f ? 2 : 0;
    };
    // Every shear force depends on the place and the combination.
    const auto querkraft = [](double x, int komb, int richtung) {
        return (richtung == 1 ? 100.0 - 10.0 * x : 50.0 - 5.0 * x) + 7.0 * komb;
    };
    struct Fall {
        double x;
        int z, y;
        double Mx;
        bool aussergewoehnlich;
    };
    std::vector<Fall> faelle;
    for (const double x : {0.2, 0.6, 4.8, 2.5, 7.0, 12.501})
        for (const auto &[z, y] : {std::pair{1, 1}, std::pair{1, 0}, std::pair{0, 1}})
            for (const double Mx : {0.0, 6.0})
                for (const bool a : {false, true})
                    faelle.push_back({x, z, y, Mx, a});
    const std::string text = "K4";
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << "x " << f.x << " z " << f.z << " y " << f.y << " Mx " << f.Mx << " A "
                                        << f.aussergewoehnlich);
        const auto stufe = [&] {
            auto st = std::make_unique<Stufe>();
            st->fake.p.schubAntwort = antwort;
            st->modell.querkraft = querkraft;
            st->modell.abschnitte[0].xe = 20.0;
            st->modell.staebe.push_back({12.0, 13.0, 12.501, 12.5015, {-40.0, 20.0}});
            return st;
        };
        const auto punkt = [&] {
            OrtErgebnis e =
                Punkt(f.x, Kraefte(0.0, 0.0, 150.0, 30.0, -20.0, f.Mx),
                      f.aussergewoehnlich ? Kraefte(0.0, 0.0, 90.0, -60.0, 10.0, 2.0 * f.Mx, 2) : OrtZustand{});
            e.bBiegung = 0;
            e.bSchubZ = f.z;
            e.bSchubY = f.y;
            e.Bewe.smaxl = 25.0;
            e.Bewe.SchubT8 = 12.0;
            e.Bewe.Versatz = 0.3;
            return e;
        };
        const auto bemesse = [&](Stufe &st, OrtErgebnis &e) {
            int s = -1;
            st.step.BemessungEC2(0, e, 1, 0, 4, text, nullptr, 1, 1, 1, 1, 1, 1, 1, 1, 1, s);
            return s;
        };
        const auto frisch = stufe();
        OrtErgebnis a = punkt();
        const int sa = bemesse(*frisch, a);

        const auto gegeben = stufe();
        DesignStep::SchubUmfeld u;
        u.iStabzug = 0;
        u.x = f.x;
        u.iKomb = 4;
        u.kombStr = &text;
        u.bereich = DesignStep::Bereiche(gegeben->modell, 0, f.x, f.z != 0, f.y != 0);
        u.gefragt[0] = f.z != 0;
        u.gefragt[1] = f.y != 0;
        gegeben->step.SchubAndererStelleZY(0, f.x, u.bereich, 4, text, f.z, f.y, u.anders);
        gegeben->modell.abfragen.clear();
        gegeben->modell.auflagerAbfragen = 0;
        gegeben->step.SetzeSchubUmfeld(&u);
        OrtErgebnis b = punkt();
        EXPECT_EQ(bemesse(*gegeben, b), sa);
        EXPECT_TRUE(gegeben->modell.abfragen.empty());
        EXPECT_EQ(gegeben->modell.auflagerAbfragen, 0);

        const auto &ea = frisch->fake.p.schub, &eb = gegeben->fake.p.schub;
        ASSERT_EQ(ea.size(), eb.size());
        for (size_t i = 0; i < ea.size(); ++i)
            EXPECT_EQ(std::memcmp(&ea[i], &eb[i], sizeof ea[i]), 0) << "library input " << i;
        const OrtBewehrung &ba = a.Bewe, &bb = b.Bewe;
        for (double OrtBewehrung::*w :
             {&OrtBewehrung::aswz, &OrtBewehrung::aswy, &OrtBewehrung::AsT, &OrtBewehrung::SchubAusnutzung,
              &OrtBewehrung::SchubT13, &OrtBewehrung::smaxl, &OrtBewehrung::SchubT8, &OrtBewehrung::Versatz,
              &OrtBewehrung::SchubT0Z, &OrtBewehrung::SchubT0Y, &OrtBewehrung::VRdmaxZ, &OrtBewehrung::VRdmaxY,
              &OrtBewehrung::SchubT14Z, &OrtBewehrung::SchubT14Y, &OrtBewehrung::Druckstrebenwinkel,
              &OrtBewehrung::DruckstrebenwinkelFlach})
            EXPECT_EQ(std::bit_cast<uint64_t>(ba.*w), std::bit_cast<uint64_t>(bb.*w));
        for (double OrtBewehrung::*w :
             {&OrtBewehrung::VersatzZ, &OrtBewehrung::VersatzY, &OrtBewehrung::HebelarmZ, &OrtBewehrung::HebelarmY})
            EXPECT_EQ(std::bit_cast<uint64_t>(ba.*w), std::bit_cast<uint64_t>(bb.*w));
        EXPECT_EQ(ba.iSituation, bb.iSituation);
        EXPECT_EQ(ba.iMeldSchub, bb.iMeldSchub);
        EXPECT_EQ(ba.sMeldSchub, bb.sMeldSchub);
        ErwarteGleich(ba.SchnittgrSchubZ, bb.SchnittgrSchubZ);
        ErwarteGleich(ba.SchnittgrSchubY, bb.SchnittgrSchubY);
        ErwarteGleich(ba.SchnittgrTorsion, bb.SchnittgrTorsion);
    }
}

// An Umfeld serves only the state it was asked for: a design of another chain, place, combination or state text
// object asks the model itself, whatever the Umfeld holds; a direction the caller did not ask for is asked too.
TEST(DesignStepTest, SchubUmfeldNurFuerSeinenZustand) {
    const std::string text = "K3", andererText = "K3";
    DesignStep::SchubUmfeld passend;
    passend.iStabzug = 0;
    passend.x = 0.2;
    passend.iKomb = 3;
    passend.kombStr = &text;
    for (size_t r = 0; r < 2; ++r) {
        passend.bereich.drin[r] = true;
        passend.bereich.xL[r] = 0.6;
        passend.bereich.xR[r] = 4.4;
    }
    passend.gefragt[0] = passend.gefragt[1] = true;
    passend.anders[0] = 999.0;
    passend.anders[1] = 888.0;
    struct Fall {
        const char *name;
        std::function<void(DesignStep::SchubUmfeld &)> aendern;
        bool giltZ, giltY;
    };
    const Fall faelle[] = {
        {"its own state", [](DesignStep::SchubUmfeld &) {}, true, true},
        {"another chain", [](DesignStep::SchubUmfeld &u) { u.iStabzug = 1; }, false, false},
        {"another place", [](DesignStep::SchubUmfeld &u) { u.x = std::nextafter(0.2, 1.0); }, false, false},
        {"another combination", [](DesignStep::SchubUmfeld &u) { u.iKomb = 2; }, false, false},
        {"an equal text elsewhere", [&](DesignStep::SchubUmfeld &u) { u.kombStr = &andererText; }, false, false},
        {"y not asked", [](DesignStep::SchubUmfeld &u) { u.gefragt[1] = false; }, true, false},
        {"z not asked", [](DesignStep::SchubUmfeld &u) { u.gefragt[0] = false; }, false, true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        Stufe st;
        DesignStep::SchubUmfeld u = passend;
        f.aendern(u);
        st.step.SetzeSchubUmfeld(&u);
        OrtErgebnis e = Punkt(0.2, Kraefte(0.0, 0.0, 150.0, 30.0));
        e.bBiegung = 0;
        int s = -1;
        st.step.BemessungEC2(0, e, 1, 0, 3, text, nullptr, 1, 1, 1, 1, 1, 1, 1, 1, 1, s);
        ASSERT_EQ(st.fake.p.schub.size(), 4u);
        // In the zone s0 is the shear at the governing section: the Umfeld's, or the model's 100 − 10 · 0.6 in z
        // and 50 − 5 · 0.6 in y.
        EXPECT_FLOAT_EQ(st.fake.p.schub[0].Ved, f.giltZ ? 999.0f : 94.0f);
        EXPECT_FLOAT_EQ(st.fake.p.schub[2].Ved, f.giltY ? 888.0f : 47.0f);
        EXPECT_EQ(st.modell.abfragen.size(), (f.giltZ ? 0u : 1u) + (f.giltY ? 0u : 1u));
    }
}

// Sections the model keeps under a stamp: each design works on the section at its own point, also when the
// points alternate, a stamp comes back after another section, or a kept section changes under a new stamp.
TEST(DesignStepTest, GemerkteQuerschnitteFolgenDemOrt) {
    struct Schritt {
        double x;
        uint64_t stand60; // stamp of the stretch 0–5 m (30/60); 0: handed out by copy
        float tiefe;      // depth the library must see
    };
    const Schritt schritte[] = {{2.0, 1, 60.0f}, {2.0, 1, 60.0f}, {7.0, 1, 80.0f}, {2.0, 1, 60.0f},
                                {7.0, 1, 80.0f}, {7.0, 1, 80.0f}, {2.0, 0, 60.0f}, {7.0, 0, 80.0f},
                                {2.0, 1, 60.0f}, {2.0, 3, 50.0f}, {2.0, 3, 50.0f}, {7.0, 3, 80.0f}};
    Stufe st;
    C1Quer tief = Balken();
    tief.Quer.at(2) = 80.0;
    st.bem->SetQuer(tief);
    st.modell.abschnitte = {{0.0, 5.0, st.modell.abschnitte[0].quer, 1, 1}, {5.0, 10.0, tief, 2, 2}};
    const C1Quer flach60 = st.modell.abschnitte[0].quer;
    C1Quer flach50 = Balken();
    flach50.Quer.at(2) = 50.0;
    st.bem->SetQuer(flach50);
    for (size_t i = 0; i < std::size(schritte); ++i) {
        const Schritt &s = schritte[i];
        SCOPED_TRACE(i);
        // Stamp 3 is the stretch's section changed in the model (kept anew).
        st.modell.abschnitte[0].quer = s.stand60 == 3 ? flach50 : flach60;
        st.modell.abschnitte[0].stand = s.stand60;
        OrtErgebnis e = Punkt(s.x, Kraefte(200.0, 40.0, 150.0, 30.0));
        st.bem->m_Cache.clear(); // every design asks the library
        const size_t vorher = st.fake.p.masque.size();
        st.Routine(e);
        ASSERT_GT(st.fake.p.masque.size(), vorher);
        EXPECT_FLOAT_EQ(st.fake.p.masque.back().in.quer[1], s.tiefe);
        EXPECT_EQ(st.bem->m_Quer.Quer.at(2), s.tiefe);
        EXPECT_NEAR(st.bem->m_Quer.A, 30.0 * s.tiefe, 1e-6);
    }
    // A kept stretch without a section number: nothing is designed.
    st.modell.abschnitte[1].nr = 0;
    const size_t vorher = st.fake.p.masque.size();
    OrtErgebnis e = Punkt(7.0, Kraefte(200.0, 40.0, 150.0, 30.0));
    st.Routine(e);
    EXPECT_EQ(st.fake.p.masque.size(), vorher);
    EXPECT_EQ(e.Bewe.AsGes, 0.0);
}

TEST(DesignStepTest, VerteilerAnteileUndStatus) {
    {
        Stufe st; // Name and section number reach Span1; the routine's status 1 governs with AsGes 22
        OrtErgebnis e = Punkt(2.5, Kraefte(200.0, 40.0, 150.0, 30.0));
        int r = -1;
        EXPECT_EQ(st.Verteiler(e, &r), 1);
        EXPECT_EQ(r, 0);
        EXPECT_EQ(e.Span1.Name, "Rechteck 30/60");
        EXPECT_EQ(e.Span1.QuerNr, 1);
    }
    {
        Stufe st; // AsGes 0.005 with all utilisations 0: the part does not govern
        OrtErgebnis e = Punkt(2.5, Kraefte(0.05, 0.0, 0.0, 0.0));
        e.bSchubZ = e.bSchubY = 0;
        EXPECT_EQ(st.Verteiler(e), 0);
        EXPECT_FLOAT_EQ(static_cast<float>(e.Bewe.AsGes), 0.005f);
        EXPECT_EQ(st.fake.p.masque.size(), 1u);
    }
    {
        Stufe st; // section number 0: nothing called, nothing written
        st.modell.abschnitte[0].nr = 0;
        OrtErgebnis e = Punkt(2.5, Kraefte(200.0, 40.0, 150.0, 30.0));
        EXPECT_EQ(st.Verteiler(e), 0);
        EXPECT_TRUE(st.fake.p.masque.empty());
        EXPECT_EQ(e.Span1.Name, "");
    }
    {
        Stufe st; // partial-section switch 1 off: skipped
        st.modell.teil[0] = false;
        OrtErgebnis e = Punkt(2.5, Kraefte(200.0, 40.0, 150.0, 30.0));
        EXPECT_EQ(st.Verteiler(e), 0);
        EXPECT_TRUE(st.fake.p.masque.empty());
        EXPECT_EQ(e.Span1.QuerNr, 0);
    }
    {
        Stufe st; // a design type without a routine: nothing designed
        st.modell.abschnitte[0].quer.Bemetyp = 4;
        OrtErgebnis e = Punkt(2.5, Kraefte(200.0, 40.0, 150.0, 30.0));
        EXPECT_EQ(st.Verteiler(e), 0);
        EXPECT_TRUE(st.fake.p.masque.empty());
    }
}

// SIA 262 never designs the free polygon: bending about y and z, AsGes their sum.
TEST(DesignStepTest, SiaBiegungUmBeideAchsen) {
    Stufe st(0, 21);
    OrtErgebnis e = Punkt(2.5, Kraefte(200.0, -40.0, 150.0, 30.0));
    EXPECT_EQ(st.Routine(e), 1);
    EXPECT_TRUE(st.fake.p.masque.empty());
    const OrtBewehrung &b = e.Bewe;
    EXPECT_FLOAT_EQ(static_cast<float>(b.Asu), 10.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(b.Aso), 0.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(b.Asl), 0.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(b.Asr), 2.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(b.AsBiegeY), 10.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(b.AsBiegeZ), 2.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(b.AsGes), 12.0f);
    // The shear design about z gets the bending about y, about y the bending about z (ζ 0.9 from each, about y
    // bounded by the compression bars: d = 23 cm, cv,l = 3 cm, z = max(23 − 3 − 3, 23 − 2·3) = 17 cm).
    EXPECT_FLOAT_EQ(st.fake.p.schub[0].Asl_u, 10.0f);
    EXPECT_FLOAT_EQ(st.fake.p.schub[2].Asl_o, 2.0f);
    EXPECT_FLOAT_EQ(st.fake.p.schub[2].zeta, 17.0f / 23.0f);
    // The status rises when a bar area rose against the stored one.
    OrtErgebnis weniger = e;
    EXPECT_EQ(st.Routine(weniger), 0);
    weniger.ZustandT.Mz = -50.0;
    EXPECT_EQ(st.Routine(weniger), 1);
}

// EC2 with "nur1achsig": 30/60, d1 = d2 = 5, C30/37 (γca 1.3), B500 (γsa 1.0), through the real library.
// Basic My 200 → As 9.01; accidental My 230 (fcd 23.08, fyd 500) → 8.90, the basic set governs; accidental
// My 240 → 9.31 governs. Tolerance 1 %.
TEST(DesignStepTest, VonHandDurchDieBibliothek) {
    if (Bibliothek().BiegeCalc == nullptr)
        GTEST_SKIP() << "the library has no bending design yet";
    C1BemessungEC2 ec2(C30(), B500(), B500());
    ec2.SetBiegeModus(1);
    ec2.SetOptionen(0, 2, 20, 1.0, 10.0);
    ec2.SetBiegeModus(0);
    ModellAttrappe modell;
    modell.bemessung = &ec2;
    C1Quer q = Rechteck(30.0, 60.0);
    q.Bemetyp = 1;
    modell.abschnitte = {{0.0, 10.0, q, 1}};
    DesignStep step(modell);
    struct Fall {
        double MyA;
        double AsGes;
        int iSituation;
    };
    for (const Fall &f : {Fall{0.0, 9.01, 0}, Fall{230.0, 9.01, 0}, Fall{240.0, 9.31, 1}}) {
        SCOPED_TRACE(f.MyA);
        // Bending alone, so that the situation written last is the bending's.
        OrtErgebnis e = Punkt(2.5, Kraefte(200.0, 0.0, 0.0, 0.0), Kraefte(f.MyA, 0.0, 0.0, 0.0, 0.0, 0.0, 2));
        e.bSchubZ = e.bSchubY = 0;
        int s = -1;
        step.BemessungEC2(0, e, 1, 0, 3, "K3", nullptr, 1, 1, 1, 1, 1, 1, 1, 1, 1, s);
        EXPECT_EQ(s, 1);
        EXPECT_NEAR(e.Bewe.Asu, f.AsGes, 0.01 * f.AsGes);
        EXPECT_NEAR(e.Bewe.Aso, 0.0, 1e-6);
        EXPECT_NEAR(e.Bewe.AsGes, f.AsGes, 0.01 * f.AsGes);
        EXPECT_EQ(e.Bewe.iSituation, f.iSituation);
        ErwarteGleich(e.Bewe.SchnittgrBiege, f.iSituation == 0 ? e.ZustandT : e.ZustandA);
    }
    // The accidental set alone: 8.90.
    BendingResult r;
    ec2.UpdateQuer(q);
    ec2.CalcBiege({0.0, 230.0, 2, 1}, r, true);
    EXPECT_NEAR(r.As1, 8.90, 0.089);
}
