// Shear and torsion design of a section: the input record byte by byte, the result and status mapping, the
// equivalent rectangle of circles and hexagons, the compression-member stirrups, and the real library.
//
// Equivalent rectangle, circle Ø40, d1 5: R = 20, compression zone m8 = 30 with the section partly in tension
// (m5 · m7 < 0): t = R − ((2R − d1) − m8) = 20 − (35 − 30) = 15 = h1; b = 2R √(1 − (h1/R)²) = 40 √0.4375 = 26.46,
// d = 2 h1 = 30. Minimum stirrups of a compression member: 56.52 / s cm²/m (four legs Ø6 … per metre at the
// spacing s = min(b, h, 30) cm).
#include "Datensatz.h"
#include "Materialien.h"
#include "PetroxgFake.h"

#include "statics/C1Exception.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

using namespace brixtest;

namespace {

ShearAction Aktion() {
    ShearAction s;
    s.s0 = 150.0;
    s.s1 = 180.0;
    s.s2 = 0.0;
    s.s3 = 12.0;
    s.s5 = -40.0;
    s.s6 = 200.0;
    s.s7 = 0.9;
    s.situation = 1;
    s.As1 = 9.0;
    s.As2 = 1.0;
    s.axis = 1;
    s.s17 = 0.0;
    return s;
}

std::unique_ptr<C1BemessungBeton> Objekt(int bemetyp, const C1Quer &q = Balken()) {
    BetonMate beton = C30();
    beton.Trd = 0.34;
    StahlMate schub = B500();
    schub.fyk = 420.0;
    schub.gamma_sg = 1.2;
    schub.gamma_sa = 1.05;
    std::unique_ptr<C1BemessungBeton> b = Bemessungsobjekt(bemetyp, beton, B500(), schub);
    b->UpdateQuer(q);
    return b;
}

auto Status(int status, int zweiter = 0) {
    return [status, zweiter](const PXG_SchubIn &, PXG_SchubOut &o) {
        o.status = status;
        o.sec_status = zweiter;
    };
}

} // namespace

TEST(SchubTest, EingabeEc2ErsteAchse) {
    FakePetroxg fake;
    fake.p.schubAntwort = Status(0);
    auto ec2 = Objekt(1);
    ShearResult r;
    ShearAction a = Aktion();
    a.s2 = 1.5;
    a.s4 = 2.5;
    a.s12 = 3.0;
    a.s13 = 4.0;
    a.s14 = 5.0;
    a.s15 = 6.0;
    a.s17 = 7.0;
    ec2->CalcSchub(a, r);
    ASSERT_EQ(fake.p.schub.size(), 1u);
    const PXG_SchubIn &in = fake.p.schub[0];
    // z/d at 36: 0.9 bounded by the compression bars, 48 of d = 55 cm (DIN EN 1992-1-1 NA(DE), 6.2.3 (1)).
    const std::vector<Feld> felder = {
        I(0, 6),      I(4, 1),      R(8, 150.0),        R(12, 1.5),   R(16, 180.0),  R(20, 2.5),   R(24, -40.0),
        R(28, 200.0), R(32, 12.0),  R(36, 48.0 / 55.0), R(44, 0.34),  R(52, 30.0),   R(56, 420.0), R(60, 1.5),
        R(64, 1.2),   I(92, 1),     I(104, 1),          R(108, 30.0), R(112, 60.0),  R(184, 5.0),  R(188, 4.0),
        R(192, 9.0),  R(196, 1.0),  R(200, 3.0),        R(204, 4.0),  R(208, 5.0),   R(212, 6.0),  I(216, 1),
        I(220, 1),    R(224, 90.0), R(228, 7.0),        R(232, 2.9),  R(236, 1000.0)};
    PruefeFelder(in, felder);
    EXPECT_EQ(in.art, 'N');
    RestIstNull(in, felder, 40);
}

TEST(SchubTest, EingabeJeAchseSituationUndCode) {
    FakePetroxg fake;
    fake.p.schubAntwort = Status(0);
    ShearResult r;
    // Second axis: the rectangle's width and depth exchanged, the second pair of distances.
    ShearAction a = Aktion();
    a.axis = 2;
    Objekt(1)->CalcSchub(a, r);
    PruefeFelder(fake.p.schub.back(), {R(108, 60.0), R(112, 30.0), R(184, 3.0), R(188, 7.0)});
    // Accidental: γc 1.3, the shear steel's γs 1.05.
    a = Aktion();
    a.situation = 2;
    Objekt(7)->CalcSchub(a, r);
    PruefeFelder(fake.p.schub.back(), {I(0, 3), I(4, 0), R(60, 1.3), R(64, 1.05), I(220, 0), R(236, 0.0)});
    // A compression member asks for the small minimum ratio.
    C1Quer stuetze = Balken();
    stuetze.p6 = true;
    Objekt(21, stuetze)->CalcSchub(Aktion(), r);
    PruefeFelder(fake.p.schub.back(), {I(0, 5), R(48, 0.0001), I(220, 0)});
}

// SIA 262 designs with its own τcd = 0.3·√fck/γc (4.2.1.3), not the material's 0.34: C30/37 gives 0.3·√30/1.5 =
// 1.095 MN/m², in the accidental situation (γc 1.3) 1.264 MN/m². The other codes pass the material's value on.
TEST(SchubTest, SiaMitTauCdDerNorm) {
    FakePetroxg fake;
    fake.p.schubAntwort = Status(0);
    ShearResult r;
    ShearAction a = Aktion();
    Objekt(21)->CalcSchub(a, r);
    EXPECT_NEAR(fake.p.schub.back().tau_cd, 1.0954f, 1e-4f);
    a.situation = 2;
    Objekt(21)->CalcSchub(a, r);
    EXPECT_NEAR(fake.p.schub.back().tau_cd, 1.2640f, 1e-4f);
    Objekt(7)->CalcSchub(Aktion(), r);
    EXPECT_FLOAT_EQ(fake.p.schub.back().tau_cd, 0.34f);
}

// A rectangle with Q3 = 1.0 is a slab under DIN 1045-1 and EC2, not under SIA 262.
TEST(SchubTest, PlattenkennungAusQ3) {
    FakePetroxg fake;
    fake.p.schubAntwort = Status(0);
    C1Quer platte = Balken();
    platte.Quer.at(3) = 1.0;
    ShearResult r;
    const struct {
        int bemetyp;
        int platte;
    } faelle[] = {{1, 1}, {7, 1}, {21, 0}};
    for (const auto &f : faelle) {
        Objekt(f.bemetyp, platte)->CalcSchub(Aktion(), r);
        EXPECT_EQ(IntBei(fake.p.schub.back(), 100), f.platte) << f.bemetyp;
    }
    // The action's own flag passes through.
    ShearAction a = Aktion();
    a.plate = 1;
    Objekt(21)->CalcSchub(a, r);
    EXPECT_EQ(IntBei(fake.p.schub.back(), 100), 1);
}

TEST(SchubTest, ErgebnisAusDerAusgabe) {
    FakePetroxg fake;
    fake.p.schubAntwort = [](const PXG_SchubIn &, PXG_SchubOut &o) {
        const float werte[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
        std::memcpy(&o, werte, sizeof werte);
        o.utilisation = 22.0f;
        o.status = 0;
        o.sec_status = 3;
        o.further = 18;
    };
    ShearResult r;
    auto ec2 = Objekt(1);
    ShearAction a = Aktion();
    a.s17 = 45.0;
    EXPECT_EQ(ec2->CalcSchub(a, r), 1);
    // u0 … u4 at 0 … 16, u9 … u15 at 36 … 60, u22 at 88.
    EXPECT_EQ(r.t0, 1.0);
    EXPECT_EQ(r.t1, 2.0);
    EXPECT_EQ(r.t2, 3.0);
    EXPECT_EQ(r.t3, 4.0);
    EXPECT_EQ(r.t4, 5.0);
    EXPECT_EQ(r.t5, 15.0);
    EXPECT_EQ(r.t7, 10.0);
    EXPECT_EQ(r.t8, 11.0);
    EXPECT_EQ(r.t9, 12.0);
    EXPECT_EQ(r.t12, 13.0);
    EXPECT_EQ(r.t13, 14.0);
    EXPECT_EQ(r.t14, 16.0); // EC2: u15
    EXPECT_EQ(r.t15, 22.0);
    EXPECT_EQ(r.t6, 0.0);
    EXPECT_EQ(r.t10, 0.0);
    EXPECT_EQ(r.t11, 0.0);
    EXPECT_EQ(r.libStatus, 0);
    EXPECT_EQ(r.t18, 18);
    // The other codes take the shear parameter as t14; SIA 262 reports its strut utilisation as well.
    auto sia = Objekt(21);
    sia->CalcSchub(a, r);
    EXPECT_EQ(r.t14, 45.0);
    EXPECT_EQ(r.t15, 22.0);
}

TEST(SchubTest, StatusUndMeldung) {
    struct Fall {
        int bemetyp;
        int bibliothek, zweiter;
        int status;
        const char *meldung;
    };
    const Fall faelle[] = {
        {1, 0, 0, 1, "Platte, keine Schubbewehrung nötig,"},
        {7, 0, 0, 1, "Platte, keine Schubbewehrung nötig,"},
        {21, 0, 0, 1, "Platte, keine Schubbewehrung nötig,"},
        {1, 2, 0, 2, "Der Nachweis der Betondruckstrebe ist nicht eingehalten. "},
        {7, 4, 0, 4, "Druckstrebenneigung ist nicht eingehalten. "},
        {1, 5, 0, 5, "Platte, Nachweis der Betondruckstrebe ist jedoch nicht eingehalten  "},
        {7, 6, 0, 6, "Balken, Der Nachweis der Betondruckstrebe ist nicht eingehalten"},
        {1, 7, 3, 3, ""}, // any other status: the second code
        // An invalid section stays invalid: never the slab's success code 1.
        {1, 99, 1, 99, "unzulässiger Querschnitt"},
        {7, 99, 1, 99, "unzulässiger Querschnitt"},
    };
    FakePetroxg fake;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.bemetyp << " " << f.bibliothek);
        fake.p.schubAntwort = Status(f.bibliothek, f.zweiter);
        ShearResult r;
        EXPECT_EQ(Objekt(f.bemetyp)->CalcSchub(Aktion(), r), f.status);
        EXPECT_EQ(r.status, f.status);
        EXPECT_EQ(r.libStatus, f.bibliothek);
        EXPECT_EQ(r.message, f.meldung);
    }
}

TEST(SchubTest, ErsatzrechteckDesKreises) {
    FakePetroxg fake;
    fake.p.schubAntwort = Status(0);
    auto zone = [](float m8) {
        return [m8](const MasqueAufruf &, PXG_MasqueOut &o) {
            o.m5 = -3.5f;
            o.m7 = 12.0f;
            o.m8 = m8;
        };
    };
    fake.p.masqueAntwort = zone(30.0f);
    C1Quer kreis;
    kreis.iQuer = 7;
    kreis.Quer.at(1) = 40.0;
    kreis.d1 = 5.0;
    kreis.d2 = 5.0;
    auto ec2 = Objekt(1, kreis);
    ec2->SetBiegeModus(1);
    ShearResult r;
    EXPECT_EQ(ec2->CalcSchub(Aktion(), r), 1);
    // Without a given free-polygon action: N = s5, My = s6, Mz 0, limit 9.0, with the minimum rule.
    ASSERT_EQ(fake.p.masque.size(), 1u);
    PruefeFelder(fake.p.masque[0].in, {R(164, -40.0), R(168, 200.0), R(172, 0.0), I(176, 7), R(264, 9.0)});
    ASSERT_EQ(fake.p.schub.size(), 1u);
    const PXG_SchubIn &in = fake.p.schub[0];
    EXPECT_EQ(in.typ, 1);
    EXPECT_NEAR(in.quer[0], 26.46, 0.005);
    EXPECT_FLOAT_EQ(in.quer[1], 30.0f);
    EXPECT_EQ(in.quer[2], 0.0f);
    EXPECT_EQ(in.d1, 0.0f);
    EXPECT_EQ(in.d2, 0.0f);
    // The own section stays the circle.
    EXPECT_EQ(ec2->m_Quer.iQuer, 7);

    // Fully compressed (m5 · m7 ≥ 0): h1 = R − d1 = 15 as well.
    fake.p.masqueAntwort = [](const MasqueAufruf &, PXG_MasqueOut &o) {
        o.m5 = -3.5f;
        o.m7 = -1.0f;
        o.m8 = 50.0f;
    };
    PolygonAction gegeben;
    gegeben.N = -500.0;
    gegeben.limit = 9.0;
    EXPECT_EQ(ec2->CalcSchub(Aktion(), r, &gegeben), 1);
    EXPECT_FLOAT_EQ(fake.p.schub.back().quer[1], 30.0f);
    PruefeFelder(fake.p.masque.back().in, {R(164, -500.0), R(168, 0.0)});

    // A zone deeper than the radius (m8 38: h1 = 23 > R): no rectangle, status 99, no shear call.
    // (Other forces, so that the free-polygon cache does not answer.)
    const size_t vorher = fake.p.schub.size();
    fake.p.masqueAntwort = zone(38.0f);
    ShearAction tiefer = Aktion();
    tiefer.s6 = 250.0;
    EXPECT_EQ(ec2->CalcSchub(tiefer, r), 99);
    EXPECT_EQ(r.message, "unzulässiger Ersatzquerschnitt");
    EXPECT_EQ(fake.p.schub.size(), vorher);

    // A tiny circle: the rectangle is narrower than 1 cm.
    C1Quer klein;
    klein.iQuer = 7;
    klein.Quer.at(1) = 1.0; // R 0.5, h1 0.3: b = 1.0 · √0.64 = 0.8
    klein.d1 = 0.2;
    auto winzig = Objekt(7, klein);
    fake.p.masqueAntwort = zone(0.0f);
    EXPECT_EQ(winzig->CalcSchub(Aktion(), r), 99);
    EXPECT_EQ(r.status, 99);
    EXPECT_EQ(r.t3, 0.0);
    EXPECT_EQ(r.message, "unzulässiger Ersatzquerschnitt");
    EXPECT_EQ(fake.p.schub.size(), vorher);
}

TEST(SchubTest, DruckgliedMindestbuegel) {
    FakePetroxg fake;
    fake.p.schubAntwort = [](const PXG_SchubIn &, PXG_SchubOut &o) {
        o.asw = 0.5f;
        o.asw_min = 1.0f;
        o.s_max = 40.0f;
        o.status = 2;
    };
    C1Quer stuetze = Rechteck(25.0, 40.0);
    stuetze.p6 = true;
    ShearResult r;
    auto din = Objekt(7, stuetze);
    EXPECT_EQ(din->CalcSchub(Aktion(), r), 2); // the failed strut stays
    EXPECT_EQ(r.message, "Der Nachweis der Betondruckstrebe ist nicht eingehalten. ");
    EXPECT_DOUBLE_EQ(r.t7, 25.0);
    EXPECT_DOUBLE_EQ(r.t3, 56.52 / 25.0);
    EXPECT_EQ(r.t4, 0.0);
    // A library value above the minimum stands; the spacing is at most 30 cm.
    fake.p.schubAntwort = [](const PXG_SchubIn &, PXG_SchubOut &o) { o.asw = 5.0f; };
    auto ec2 = Objekt(1, Rechteck(50.0, 60.0));
    C1Quer gross = Rechteck(50.0, 60.0);
    gross.p6 = true;
    ec2->UpdateQuer(gross);
    EXPECT_EQ(ec2->CalcSchub(Aktion(), r), 1);
    EXPECT_DOUBLE_EQ(r.t7, 30.0);
    EXPECT_DOUBLE_EQ(r.t3, 5.0);
    // A slab takes no compression-member stirrups.
    gross.Quer.at(3) = 1.0;
    ec2->UpdateQuer(gross);
    ec2->CalcSchub(Aktion(), r);
    EXPECT_DOUBLE_EQ(r.t3, 5.0);
    EXPECT_DOUBLE_EQ(r.t7, 0.0);
}

TEST(SchubTest, UnzulaessigeNormWirft) {
    class Mauerwerk : public C1BemessungEC2 {
    public:
        Mauerwerk() { m_bMauerwerk = true; }
    } m;
    ShearResult r;
    try {
        m.CalcSchub(Aktion(), r);
        FAIL() << "no exception";
    } catch (const C1Exception &e) {
        EXPECT_EQ(e.m_Text, "Funktion für gewählte Norm nicht zugelassen");
        EXPECT_EQ(e.m_Modul, "C1BemessungBeton::CalcSchub");
    }
}

// The record the design object fills equals one filled by hand from the layout table, and the real library
// answers both alike.
TEST(SchubTest, DurchDieBibliothekWieVonHandGefuellt) {
    if (Bibliothek().SchubCalc == nullptr)
        GTEST_SKIP() << "the library has no shear design yet";
    PXG_SchubIn hand{};
    hand.iNorm = 6;
    hand.iLand = 1;
    hand.Ved = 150.0f;
    hand.Ved2 = 180.0f;
    hand.Ned = -40.0f;
    hand.Med = 200.0f;
    hand.Ted = 12.0f;
    // z = 0.9·55 cm bounded by max(55 − 4 − 3, 55 − 2·4) = 48 cm (DIN EN 1992-1-1 NA(DE), 6.2.3 (1)).
    hand.zeta = static_cast<float>(48.0 / 55.0);
    hand.art = 'N';
    hand.tau_cd = 0.34f;
    hand.fck = 30.0f;
    hand.fywk = 420.0f;
    hand.gamma_c = 1.5f;
    hand.gamma_s = 1.2f;
    hand.iStaffel = 1;
    hand.typ = 1;
    hand.quer[0] = 30.0f;
    hand.quer[1] = 60.0f;
    hand.d1 = 5.0f;
    hand.d2 = 4.0f;
    hand.Asl_u = 9.0f;
    hand.Asl_o = 1.0f;
    hand.opt216 = 1;
    hand.opt220 = 1;
    hand.alpha = 90.0f;
    hand.rho_light = 1000.0f;
    hand.fctm = 2.9f;
    PXG_SchubOut handAus{};
    Bibliothek().SchubCalc(&hand, &handAus);

    FakePetroxg fake; // records and passes on to the library
    ShearResult r;
    Objekt(1)->CalcSchub(Aktion(), r);
    ASSERT_EQ(fake.p.schub.size(), 1u);
    EXPECT_EQ(std::memcmp(&fake.p.schub[0], &hand, sizeof hand), 0);
    EXPECT_EQ(r.libStatus, handAus.status);
    EXPECT_FLOAT_EQ(static_cast<float>(r.t3), handAus.asw);
    EXPECT_FLOAT_EQ(static_cast<float>(r.t1), handAus.VRdmax);
    EXPECT_GT(r.t3, 0.0);
}

namespace {
// A hash of every byte of the library input, so that a fake answer depends on all of them.
uint32_t JedesByte(const PXG_SchubIn &in) {
    const auto *b = reinterpret_cast<const unsigned char *>(&in);
    uint32_t h = 2166136261u;
    for (size_t i = 0; i < sizeof in; ++i)
        h = (h ^ b[i]) * 16777619u;
    return h;
}
} // namespace

// While the results are kept, each action is sent to the library once per section, and every answer equals the
// one computed afresh: an action that differs in any one value, its situation, slab switch or axis is a new one.
TEST(SchubTest, BehalteneErgebnisseWieBerechnete) {
    FakePetroxg fake;
    // The answer depends on every byte of the library input.
    fake.p.schubAntwort = [](const PXG_SchubIn &in, PXG_SchubOut &o) {
        const uint32_t h = JedesByte(in);
        o.asw = static_cast<float>(h % 100000u) / 100.0f;
        o.Asl_torsion = static_cast<float>(h % 977u);
        o.status = static_cast<int>(h % 3u);
    };
    auto frisch = Objekt(1);
    auto behalten = Objekt(1);
    behalten->MerkeMasque(true);
    std::vector<ShearAction> faelle(1, Aktion());
    double ShearAction::*const werte[] = {&ShearAction::s0,  &ShearAction::s1,  &ShearAction::s2,  &ShearAction::s3,
                                          &ShearAction::s4,  &ShearAction::s5,  &ShearAction::s6,  &ShearAction::s7,
                                          &ShearAction::s8,  &ShearAction::As1, &ShearAction::As2, &ShearAction::s12,
                                          &ShearAction::s13, &ShearAction::s14, &ShearAction::s15, &ShearAction::s17,
                                          &ShearAction::tef};
    for (auto w : werte) {
        ShearAction a = Aktion();
        a.*w += 0.5;
        faelle.push_back(a);
    }
    for (int ShearAction::*const n : {&ShearAction::situation, &ShearAction::plate, &ShearAction::axis}) {
        ShearAction a = Aktion();
        a.*n = 2;
        faelle.push_back(a);
    }
    C1Quer breit = Balken();
    breit.Quer.at(1) = 40.0;
    // Twice over the actions on one section, then once on another: the second round asks the library nothing.
    for (int runde = 0; runde < 3; ++runde) {
        const C1Quer q = runde < 2 ? Balken() : breit;
        frisch->UpdateQuer(q);
        behalten->UpdateQuer(q);
        for (size_t i = 0; i < faelle.size(); ++i) {
            ShearResult r1, r2;
            const int s1 = frisch->CalcSchub(faelle[i], r1);
            const size_t vorher = fake.p.schub.size();
            const int s2 = behalten->CalcSchub(faelle[i], r2);
            EXPECT_EQ(s1, s2) << runde << " " << i;
            EXPECT_EQ(r1.t3, r2.t3) << runde << " " << i;
            EXPECT_EQ(r1.t5, r2.t5) << runde << " " << i;
            EXPECT_EQ(r1.message, r2.message) << runde << " " << i;
            if (runde == 1) {
                EXPECT_EQ(fake.p.schub.size(), vorher) << i;
            }
        }
    }
    // Three rounds afresh, two with kept results.
    EXPECT_EQ(fake.p.schub.size(), 5 * faelle.size());
    behalten->MerkeMasque(false);
}

// The states of a location often repeat the action of the one before, in each axis and situation: such a repeat
// asks the library nothing, and a new section asks it again, though the action is the one of the last call.
TEST(SchubTest, WiederholteAktionJeAchseUndSituation) {
    FakePetroxg fake;
    fake.p.schubAntwort = [](const PXG_SchubIn &in, PXG_SchubOut &o) {
        o.asw = in.Ved * 0.01f + in.quer[0] + (in.gamma_c > 1.4f ? 0.5f : 0.0f); // section, situation and force
        o.status = 0;
    };
    auto frisch = Objekt(1);
    auto behalten = Objekt(1);
    behalten->MerkeMasque(true);
    std::vector<ShearAction> folge;
    for (const int achse : {1, 2})
        for (const int situation : {1, 2}) {
            ShearAction a = Aktion();
            a.axis = achse;
            a.situation = situation;
            folge.push_back(a);
        }
    C1Quer breit = Balken();
    breit.Quer.at(1) = 40.0;
    size_t erwartet = 0;
    for (int runde = 0; runde < 4; ++runde) {
        // Rounds 0 and 1 on the beam (the second asks nothing), 2 on the wider one, 3 on the beam again.
        const C1Quer q = runde == 2 ? breit : Balken();
        frisch->UpdateQuer(q);
        behalten->UpdateQuer(q);
        for (int wieder = 0; wieder < 3; ++wieder)
            for (size_t i = 0; i < folge.size(); ++i) {
                ShearResult r1, r2;
                frisch->CalcSchub(folge[i], r1);
                behalten->CalcSchub(folge[i], r2);
                EXPECT_EQ(r1.t3, r2.t3) << runde << " " << i;
                EXPECT_EQ(r1.status, r2.status);
                EXPECT_EQ(r1.message, r2.message);
            }
        erwartet += 3 * folge.size() + (runde == 1 ? 0 : folge.size());
        EXPECT_EQ(fake.p.schub.size(), erwartet) << runde;
    }
    // Hand values: 150 kN · 0.01 + width, + 0.5 in the basic situation (γc 1.5).
    ShearResult r;
    ShearAction a = Aktion();
    a.situation = 1;
    behalten->CalcSchub(a, r);
    EXPECT_FLOAT_EQ(static_cast<float>(r.t3), 1.5f + 30.0f + 0.5f);
    behalten->UpdateQuer(breit);
    behalten->CalcSchub(a, r);
    EXPECT_FLOAT_EQ(static_cast<float>(r.t3), 1.5f + 40.0f + 0.5f);
    behalten->MerkeMasque(false);
}

// SchubErgebnis answers in place what CalcSchub answers afresh, bit for bit: while the results are kept, an
// action equal bit for bit to the last one of its axis and situation asks the library nothing, and one that differs
// in any value by the smallest step (or only in the sign of a zero) asks it again; the result of one axis and
// situation stays as it was while the others are designed. Without kept results every call asks the library.
TEST(SchubTest, SchubErgebnisAnSeinemPlatzWieBerechnet) {
    FakePetroxg fake;
    fake.p.schubAntwort = [](const PXG_SchubIn &in, PXG_SchubOut &o) {
        const uint32_t h = JedesByte(in);
        o.asw = static_cast<float>(h % 100000u) / 100.0f;
        o.theta = static_cast<float>(h % 45u);
        o.status = static_cast<int>(h % 3u);
    };
    const auto gleich = [](const ShearResult &a, const ShearResult &b) {
        const double x[] = {a.t0, a.t1, a.t2, a.t3, a.t4, a.t5, a.t7, a.t8, a.t9, a.t13, a.t14, a.t15, a.theta, a.tef};
        const double y[] = {b.t0, b.t1, b.t2, b.t3, b.t4, b.t5, b.t7, b.t8, b.t9, b.t13, b.t14, b.t15, b.theta, b.tef};
        for (size_t i = 0; i < std::size(x); ++i)
            if (std::memcmp(&x[i], &y[i], sizeof(double)) != 0)
                return false;
        return a.status == b.status && a.libStatus == b.libStatus && a.message == b.message;
    };
    auto frisch = Objekt(1);
    auto behalten = Objekt(1);
    behalten->MerkeMasque(true);
    // Per axis and situation: the action, a repeat, each value one step on, the zero shear force with either sign.
    struct Fall {
        ShearAction a;
        bool neu;
    };
    std::vector<Fall> faelle;
    double ShearAction::*const werte[] = {&ShearAction::s0,  &ShearAction::s1,  &ShearAction::s2,  &ShearAction::s3,
                                          &ShearAction::s4,  &ShearAction::s5,  &ShearAction::s6,  &ShearAction::s7,
                                          &ShearAction::s8,  &ShearAction::As1, &ShearAction::As2, &ShearAction::s12,
                                          &ShearAction::s13, &ShearAction::s14, &ShearAction::s15, &ShearAction::s17,
                                          &ShearAction::tef};
    for (const int achse : {1, 2})
        for (const int situation : {1, 2}) {
            ShearAction a = Aktion();
            a.axis = achse;
            a.situation = situation;
            faelle.push_back({a, true});
            faelle.push_back({a, false});
            for (auto w : werte) {
                ShearAction b = a;
                b.*w = std::nextafter(b.*w, 1e300);
                faelle.push_back({b, true});
                faelle.push_back({a, true}); // back to the action before: another one than the last
            }
            ShearAction plus = a, minus = a;
            plus.s0 = 0.0;
            minus.s0 = -0.0;
            faelle.push_back({plus, true});
            faelle.push_back({minus, true});
            faelle.push_back({minus, false});
            ShearAction platte = a;
            platte.plate = 1;
            faelle.push_back({platte, true});
        }
    // Bit for bit: every value, the sign of a zero too.
    const auto gleicheAktion = [&werte](const ShearAction &x, const ShearAction &y) {
        for (auto w : werte)
            if (std::memcmp(&(x.*w), &(y.*w), sizeof(double)) != 0)
                return false;
        return x.situation == y.situation && x.plate == y.plate && x.axis == y.axis;
    };
    // The last result of each axis and situation, held while the others are designed, and its action.
    const ShearResult *letztes[4] = {};
    const ShearAction *letzte[4] = {};
    for (size_t i = 0; i < faelle.size(); ++i) {
        const ShearAction &a = faelle[i].a;
        ShearResult r1;
        frisch->CalcSchub(a, r1);
        const size_t vorher = fake.p.schub.size();
        const ShearResult &r2 = behalten->SchubErgebnis(a);
        EXPECT_TRUE(gleich(r1, r2)) << i;
        // A new action asks the library only the first time the table holds it.
        const bool frueher = std::any_of(faelle.begin(), faelle.begin() + static_cast<std::ptrdiff_t>(i),
                                         [&](const Fall &f) { return gleicheAktion(f.a, a); });
        EXPECT_EQ(fake.p.schub.size() - vorher, faelle[i].neu && !frueher ? 1u : 0u) << i;
        const size_t p = (a.axis == 2 ? 2 : 0) + (a.situation == 2 ? 1 : 0);
        letztes[p] = &r2;
        letzte[p] = &a;
    }
    for (size_t p = 0; p < 4; ++p) {
        ASSERT_NE(letztes[p], nullptr);
        ShearResult r;
        frisch->CalcSchub(*letzte[p], r);
        EXPECT_TRUE(gleich(*letztes[p], r)) << p;
        // Asked again: the same place, the library not.
        const size_t vorher = fake.p.schub.size();
        EXPECT_EQ(&behalten->SchubErgebnis(*letzte[p]), letztes[p]) << p;
        EXPECT_EQ(fake.p.schub.size(), vorher) << p;
    }
    // Without kept results: the library every time, the same answer.
    behalten->MerkeMasque(false);
    for (const Fall &f : faelle) {
        ShearResult r1;
        frisch->CalcSchub(f.a, r1);
        const size_t vorher = fake.p.schub.size();
        EXPECT_TRUE(gleich(behalten->SchubErgebnis(f.a), r1));
        EXPECT_EQ(fake.p.schub.size() - vorher, 1u);
    }
}

// A copy of a design object keeps no shear result of the original: the results are kept in place, and the
// original may be gone. The copy designs afresh, with the same answer.
TEST(SchubTest, KopieBehaeltKeineSchubErgebnisse) {
    FakePetroxg fake;
    fake.p.schubAntwort = [](const PXG_SchubIn &in, PXG_SchubOut &o) {
        o.asw = in.Ved * 0.01f + in.quer[0];
        o.status = 0;
    };
    auto frisch = Objekt(1);
    ShearResult erwartet;
    frisch->CalcSchub(Aktion(), erwartet);
    auto quelle = Objekt(1);
    quelle->MerkeMasque(true);
    quelle->SchubErgebnis(Aktion());
    C1BemessungBeton kopie(*quelle);
    quelle.reset();
    const size_t vorher = fake.p.schub.size();
    const ShearResult &r = kopie.SchubErgebnis(Aktion());
    EXPECT_EQ(fake.p.schub.size(), vorher + 1);
    EXPECT_EQ(r.t3, erwartet.t3);
    EXPECT_EQ(r.status, erwartet.status);
    EXPECT_EQ(r.message, erwartet.message);
    // Kept from here on, as in the original.
    EXPECT_EQ(&kopie.SchubErgebnis(Aktion()), &r);
    EXPECT_EQ(fake.p.schub.size(), vorher + 1);
    kopie.MerkeMasque(false);
}
