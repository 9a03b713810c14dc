// Biaxial design of the section as a free polygon: the input record byte by byte, the retries, the result
// cache, the minimum and maximum reinforcement rules, and hand values through the real library.
//
// Hand oracles, rectangle 30/60, C30/37 (fctm 2.9), B500 (fyk 500, γs 1.15 / 1.0):
// - EN 1992-1-1, 9.2.1.1 (1): As,min = 0.26 · fctm / fyk · bt · d = 0.26 · 30 · 60 · 2.9 / 500 = 2.71 cm²
//   (with the depth taken as web width it would be 5.43); 0.0013 · 30 · 60 = 2.34 is smaller.
// - 9.2.1.1 (3): As,max = 0.04 Ac; the design object checks 0.08 Ac = 144 cm².
// - Pure tension N = 500 kN: As = N / fyd = 11.50 cm²; accidental (γs 1.0) 10.00 cm². Tolerance 1 %.
#include "Datensatz.h"
#include "Materialien.h"
#include "PetroxgFake.h"

#include "platform/Environment.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace brixtest;

namespace {

PolygonAction Kraefte(double N, double My, double Mz, int situation = 1) {
    PolygonAction a;
    a.N = N;
    a.My = My;
    a.Mz = Mz;
    a.situation = situation;
    a.limit = 9.0;
    return a;
}

// The design object as the run sets it up for EC2 and DIN 1045-1: free polygon, default options.
template <class B> B Objekt(const BetonMate &beton = C30()) {
    B b(beton, B500(), B500());
    b.SetBiegeModus(1);
    b.SetOptionen(0, 2, 20, 1.0, 10.0);
    b.UpdateQuer(Balken());
    return b;
}

// Answers a fixed As and status.
auto Antwort(float As, int status = 0) {
    return [As, status](const MasqueAufruf &, PXG_MasqueOut &o) {
        o.As = As;
        o.status = status;
        o.m2 = 1.5f;
        o.m3 = 30.0f;
        o.m4 = 0.5f;
        o.m5 = -3.5f;
        o.m6 = -2.0f;
        o.m7 = 10.0f;
        o.m8 = 12.0f;
        o.rho = 0.25f;
    };
}

} // namespace

TEST(FreierQuerschnittTest, EingabeEc2) {
    FakePetroxg fake;
    fake.p.masqueAntwort = Antwort(1.0f);
    BetonMate beton = C30();
    beton.epsv = 0.1;
    beton.n = 1.75;
    StahlMate stahl = B500();
    stahl.epsv = 0.05;
    C1BemessungEC2 ec2(beton, stahl, B500());
    ec2.SetBiegeModus(1);
    C1Quer q = Balken();
    q.p1 = 2;
    q.p2 = 3;
    q.p3 = 4;
    q.p4 = 0.5;
    q.p5 = 0.25;
    q.Quer.at(9) = 9.0;
    ec2.UpdateQuer(q);
    PolygonResult r;
    ec2.CalcMasque(Kraefte(-100.0, 150.0, -20.0), r, false);
    ASSERT_EQ(fake.p.masque.size(), 1u);
    const MasqueAufruf &a = fake.p.masque[0];
    EXPECT_EQ(a.modus, 0);
    EXPECT_EQ(a.flag, 0);
    const std::vector<Feld> felder = {I(0, 6),       I(4, 1),       I(8, 1),      R(16, 1.0001), R(20, 17.0),
                                      R(24, -2.0),   R(28, -3.5),   R(36, 0.1),   R(40, 1.75),   R(44, 500.0 / 1.15),
                                      R(48, -2.17),  R(52, 25.0),   R(56, 2.17),  R(60, 0.05),   R(64, 1.0),
                                      R(88, 1.0),    R(112, 1.0),   R(136, 1.0),  R(160, 1.0),   R(164, -100.0),
                                      R(168, 150.0), R(172, -20.0), I(176, 1),    I(180, 2),     I(184, 3),
                                      I(188, 4),     R(192, 0.5),   R(196, 0.25), R(200, 30.0),  R(204, 60.0),
                                      R(232, 9.0),   R(236, 4.0),   R(240, 5.0),  R(244, 3.0),   R(248, 7.0),
                                      R(260, 0.01),  R(264, 9.0),   I(268, 1)};
    PruefeFelder(a.in, felder);
    RestIstNull(a.in, felder);
}

TEST(FreierQuerschnittTest, EingabeJeCode) {
    FakePetroxg fake;
    fake.p.masqueAntwort = Antwort(1.0f);
    PolygonResult r;

    // SIA 262: one call in bending mode 0, bound 20, flag 1, no creep, parabola exponent 2.
    BetonMate beton = C30();
    beton.epsv = 0.1;
    beton.n = 1.75;
    C1BemessungSCBeton sia(beton, B500(), B500());
    sia.UpdateQuer(Balken());
    sia.CalcMasque(Kraefte(0.0, 100.0, 0.0), r, false);
    ASSERT_EQ(fake.p.masque.size(), 1u);
    EXPECT_EQ(fake.p.masque[0].flag, 1);
    PruefeFelder(fake.p.masque[0].in,
                 {I(0, 5), I(4, 0), I(8, 0), R(16, 0.0), R(36, 0.0), R(40, 2.0), R(264, 20.0), I(268, 1)});

    // DIN 1045-1: the action's creep strains; εc2 and n of the material at every strength (the reader gives those of
    // the class).
    BetonMate hoch = C30();
    hoch.fck = 70.0;
    hoch.epsc_1 = -2.1;
    hoch.n = 1.8;
    hoch.epsv = 0.1;
    PolygonAction kriechen = Kraefte(0.0, 100.0, 0.0);
    kriechen.epsvBeton = 0.7;
    kriechen.epsvStahl = 0.3;
    auto din = Objekt<C1BemessungDIN1045_1>(hoch);
    din.CalcMasque(kriechen, r, false);
    PruefeFelder(fake.p.masque.back().in, {I(0, 3), I(4, 0), I(8, 1), R(24, -2.1), R(36, 0.7), R(40, 1.8), R(60, 0.3)});

    // Accidental: fcd 30 / 1.3, fyd 500 / 1.0.
    auto ec2 = Objekt<C1BemessungEC2>();
    ec2.CalcMasque(Kraefte(0.0, 100.0, 0.0, 2), r, false);
    PruefeFelder(fake.p.masque.back().in, {R(20, 30.0 / 1.3), R(44, 500.0)});
}

TEST(FreierQuerschnittTest, EntwicklermodusRuftMitModusZehn) {
    FakePetroxg fake;
    fake.p.masqueAntwort = Antwort(1.0f);
    ::setenv("KESTUSER", plat::DeveloperUserName(), 1);
    auto ec2 = Objekt<C1BemessungEC2>();
    PolygonResult r;
    ec2.CalcMasque(Kraefte(0.0, 100.0, 0.0), r, false);
    ::unsetenv("KESTUSER");
    ASSERT_EQ(fake.p.masque.size(), 1u);
    EXPECT_EQ(fake.p.masque[0].modus, 10);
}

TEST(FreierQuerschnittTest, OhneKraefteKeinAufruf) {
    FakePetroxg fake;
    fake.p.masqueAntwort = Antwort(5.0f, 3);
    auto ec2 = Objekt<C1BemessungEC2>();
    PolygonResult r;
    EXPECT_EQ(ec2.CalcMasque(Kraefte(0.0, 0.00004, -0.00004), r, false), 0);
    EXPECT_TRUE(fake.p.masque.empty());
    EXPECT_EQ(r.As, 0.0);
    EXPECT_EQ(r.f2, 99.0);
    EXPECT_EQ(r.message, "");
    // With the minimum rule the larger minimum applies even without forces.
    EXPECT_EQ(ec2.CalcMasque(Kraefte(0.0, 0.0, 0.0), r, true), 0);
    EXPECT_NEAR(r.As, 0.26 * 30.0 * 60.0 * 2.9 / 500.0, 1e-9);
    EXPECT_TRUE(fake.p.masque.empty());
}

TEST(FreierQuerschnittTest, MindestUndHoechstbewehrungDesBalkens) {
    FakePetroxg fake;
    fake.p.masqueAntwort = Antwort(0.5f);
    auto ec2 = Objekt<C1BemessungEC2>();
    PolygonResult r;
    EXPECT_EQ(ec2.CalcMasque(Kraefte(0.0, 10.0, 0.0), r, true), 0);
    EXPECT_NEAR(r.As, 2.7144, 1e-9);
    EXPECT_FLOAT_EQ(static_cast<float>(r.ratio), 2.7144f * 100.0f / 1800.0f);
    EXPECT_EQ(fake.p.masque.size(), 1u);
    // Without the flag the library's value stands (the cached answer, post-processed again).
    ec2.CalcMasque(Kraefte(0.0, 10.0, 0.0), r, false);
    EXPECT_FLOAT_EQ(static_cast<float>(r.As), 0.5f);
    EXPECT_EQ(fake.p.masque.size(), 1u);
    // The result carries the library's further values: f2 m2, f3 m4, f4 m3, f5 m5, f6 m6, f7 m7, f8 m8.
    EXPECT_FLOAT_EQ(static_cast<float>(r.f2), 1.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(r.f3), 0.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(r.f4), 30.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(r.f5), -3.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(r.f6), -2.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(r.f7), 10.0f);
    EXPECT_FLOAT_EQ(static_cast<float>(r.f8), 12.0f);

    // The German annex: above 0.08 Ac = 0.08·30·60 = 144 cm² status 3 with its text and values, also from the
    // cache (EN 1992-1-1 NA(DE), 9.2.1.1 (3)).
    const std::string ueber = "Querschnitt ist überbemessen (mue=maxmue)";
    fake.p.masqueAntwort = Antwort(150.0f);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(ec2.CalcMasque(Kraefte(0.0, 900.0, 0.0), r, false), 3);
        EXPECT_EQ(r.status, 3);
        EXPECT_EQ(r.message, ueber + ": As = 150.00 cm² > As,max = 0.08·Ac = 144.00 cm²");
    }
    EXPECT_EQ(fake.p.masque.size(), 2u);
    // DIN 1045-1, 13.1.1 (4) allows 0.08 Ac as well; the recommended values of EN 1992-1-1, 9.2.1.1 (3) 0.04 Ac =
    // 72 cm²; 80 cm² lies between.
    fake.p.masqueAntwort = Antwort(80.0f);
    auto din = Objekt<C1BemessungDIN1045_1>();
    EXPECT_EQ(din.CalcMasque(Kraefte(0.0, 900.0, 0.0), r, false), 0);
    C1BemessungEC2 empfohlen(C30(), B500(), B500(), 0);
    empfohlen.SetBiegeModus(1);
    empfohlen.SetOptionen(0, 2, 20, 1.0, 10.0);
    empfohlen.UpdateQuer(Balken());
    EXPECT_EQ(empfohlen.CalcMasque(Kraefte(0.0, 900.0, 0.0), r, false), 3);
    EXPECT_EQ(r.message, ueber + ": As = 80.00 cm² > As,max = 0.04·Ac = 72.00 cm²");
    fake.p.masqueAntwort = Antwort(150.0f);
    EXPECT_EQ(din.CalcMasque(Kraefte(0.0, 920.0, 0.0), r, false), 3); // other forces: not the cached answer
    EXPECT_EQ(r.message, ueber + ": As = 150.00 cm² > As,max = 0.08·Ac = 144.00 cm²");
    // A library status stands; the maximum check does not replace it.
    fake.p.masqueAntwort = Antwort(150.0f, 51);
    EXPECT_EQ(ec2.CalcMasque(Kraefte(0.0, 950.0, 0.0), r, false), 51);
    EXPECT_EQ(r.message, "Höchstbewehrung überschritten");
}

// Compression members: EN 1992-1-1, 9.5.2 (2): As,min = max(0.10 NEd / fyd, 0.002 Ac) with the system's 0.15;
// DIN 1045-1, 13.5.2 (1): As,min = 0.15 NEd / fyd. N = −1000 kN: 0.15 · 1000 / 43.48 = 3.45 cm²; 0.002 · 1800 =
// 3.6 cm².
TEST(FreierQuerschnittTest, Druckglied) {
    FakePetroxg fake;
    fake.p.masqueAntwort = Antwort(1.0f);
    C1Quer stuetze = Balken();
    stuetze.p6 = true;
    C1BemessungEC2 ec2(C30(), B500(), B500());
    ec2.SetBiegeModus(1);
    ec2.UpdateQuer(stuetze);
    PolygonResult r;
    EXPECT_EQ(ec2.CalcMasque(Kraefte(-1000.0, 10.0, 0.0), r, true), 0);
    EXPECT_NEAR(r.As, 3.6, 1e-9);
    EXPECT_EQ(ec2.CalcMasque(Kraefte(-1000.0, 10.0, 0.0), r, false), 0);
    EXPECT_FLOAT_EQ(static_cast<float>(r.As), 1.0f);

    C1BemessungDIN1045_1 din(C30(), B500(), B500());
    din.SetBiegeModus(1);
    din.UpdateQuer(stuetze);
    EXPECT_EQ(din.CalcMasque(Kraefte(-1000.0, 10.0, 0.0), r, true), 52); // the minimum governs
    EXPECT_NEAR(r.As, 0.15 * 1000.0 / (0.1 * 500.0 / 1.15), 1e-4);
    // Above 0.99 · 0.09 Ac = 160.38 cm²: status 3.
    fake.p.masqueAntwort = Antwort(161.0f);
    EXPECT_EQ(din.CalcMasque(Kraefte(-1000.0, 20.0, 0.0), r, true), 3);
}

TEST(FreierQuerschnittTest, ZwischenspeicherUnterscheidetAlleFelder) {
    FakePetroxg fake;
    fake.p.masqueAntwort = Antwort(2.0f);
    auto ec2 = Objekt<C1BemessungEC2>();
    PolygonResult r;
    ec2.CalcMasque(Kraefte(100.0, 150.0, 20.0), r, false);
    // Forces within 0.001: the same entry.
    ec2.CalcMasque(Kraefte(100.0005, 150.0004, 20.0003), r, false);
    EXPECT_EQ(fake.p.masque.size(), 1u);
    EXPECT_EQ(ec2.m_Cache.size(), 1u);
    // Every other field of the record distinguishes.
    size_t erwartet = 1;
    auto aendern = [&](auto f) {
        C1Quer q = Balken();
        f(q);
        ec2.UpdateQuer(q);
        ec2.CalcMasque(Kraefte(100.0, 150.0, 20.0), r, false);
        EXPECT_EQ(fake.p.masque.size(), ++erwartet);
    };
    aendern([](C1Quer &q) { q.Quer.at(3) = 1.0; });
    aendern([](C1Quer &q) { q.d1 = 6.0; });
    aendern([](C1Quer &q) { q.dl = 4.0; });
    aendern([](C1Quer &q) { q.p1 = 2; });
    aendern([](C1Quer &q) { q.Quer.at(1) = 30.4; }); // the key's truncated width alone would not see it
    // Situation: other strengths, a new entry.
    ec2.UpdateQuer(Balken());
    ec2.CalcMasque(Kraefte(100.0, 150.0, 20.0, 2), r, false);
    EXPECT_EQ(fake.p.masque.size(), ++erwartet);
    ec2.CalcMasque(Kraefte(100.0, 150.0, 20.0), r, false);
    EXPECT_EQ(fake.p.masque.size(), erwartet);
}

// While the results are kept (one location's states), every answer equals the one computed afresh: per force,
// situation and minimum switch, and a new section forgets them.
TEST(FreierQuerschnittTest, BehalteneErgebnisseWieBerechnete) {
    FakePetroxg fake;
    fake.p.masqueAntwort = [](const MasqueAufruf &a, PXG_MasqueOut &o) {
        o.As = a.in.quer[0] / 10.0f + a.in.My / 100.0f;
        o.status = a.in.My > 300.0f ? 3 : 0;
    };
    auto frisch = Objekt<C1BemessungEC2>();
    auto behalten = Objekt<C1BemessungEC2>();
    behalten.MerkeMasque(true);
    C1Quer breit = Balken();
    breit.Quer.at(1) = 40.0;
    const struct {
        C1Quer q;
        PolygonAction a;
        bool mindest;
    } faelle[] = {
        {Balken(), Kraefte(0.0, 150.0, 0.0), false},    {Balken(), Kraefte(0.0, 150.0, 0.0), true},
        {Balken(), Kraefte(0.0, 150.0, 0.0), false},    {breit, Kraefte(0.0, 150.0, 0.0), false},
        {breit, Kraefte(0.0, 150.0, 0.0), true},        {Balken(), Kraefte(0.0, 150.0, 0.0), false},
        {Balken(), Kraefte(0.0, 350.0, 0.0), false},    {Balken(), Kraefte(0.0, 350.0, 0.0), false},
        {Balken(), Kraefte(0.0, 150.0, 0.0, 2), false}, {Balken(), Kraefte(0.0, 150.0, 0.0), false},
    };
    int n = 0;
    for (const auto &f : faelle) {
        frisch.UpdateQuer(f.q);
        behalten.UpdateQuer(f.q);
        PolygonResult r1, r2;
        const int s1 = frisch.CalcMasque(f.a, r1, f.mindest);
        const int s2 = behalten.CalcMasque(f.a, r2, f.mindest);
        EXPECT_EQ(s1, s2) << n;
        EXPECT_EQ(r1.As, r2.As) << n;
        EXPECT_EQ(r1.ratio, r2.ratio) << n;
        EXPECT_EQ(r1.status, r2.status) << n;
        EXPECT_EQ(r1.message, r2.message) << n;
        EXPECT_EQ(r1.f2, r2.f2) << n;
        EXPECT_EQ(r1.f8, r2.f8) << n;
        ++n;
    }
    behalten.MerkeMasque(false);
}

// Status 4 asks for a larger start of the search: 0.01, 0.11, … in single precision while below the bound 9.0.
TEST(FreierQuerschnittTest, WiederholungBisZurGrenze) {
    FakePetroxg fake;
    fake.p.masqueAntwort = Antwort(1.0f, 4);
    auto ec2 = Objekt<C1BemessungEC2>();
    PolygonResult r;
    EXPECT_EQ(ec2.CalcMasque(Kraefte(0.0, 100.0, 0.0), r, false), 4);
    ASSERT_EQ(fake.p.masque.size(), 90u);
    float p = 0.01f;
    for (const MasqueAufruf &a : fake.p.masque) {
        EXPECT_EQ(a.in.rho0, p);
        EXPECT_FLOAT_EQ(a.in.retry, 1.0001f);
        p += 0.1f;
    }
    EXPECT_NEAR(fake.p.masque.back().in.rho0, 8.91, 1e-4);

    // An answer other than 4 ends the retries.
    int n = 0;
    fake.p.masqueAntwort = [&n](const MasqueAufruf &, PXG_MasqueOut &o) { o.status = ++n < 3 ? 4 : 0; };
    fake.p.masque.clear();
    EXPECT_EQ(ec2.CalcMasque(Kraefte(0.0, 200.0, 0.0), r, false), 0);
    EXPECT_EQ(fake.p.masque.size(), 3u);
}

TEST(FreierQuerschnittTest, VonHandDurchDieBibliothek) {
    if (Bibliothek().CalcBEMEMASQUE == nullptr)
        GTEST_SKIP() << "the library has no free-polygon design yet";
    // Bars symmetric about both axes (all distances 5 cm), so that the tension has no eccentricity to them.
    auto ec2 = Objekt<C1BemessungEC2>();
    C1Quer symmetrisch = Rechteck(30.0, 60.0);
    ec2.SetQuer(symmetrisch); // as the beam model hands sections over: with their values
    ec2.UpdateQuer(symmetrisch);
    PolygonResult r;
    EXPECT_EQ(ec2.CalcMasque(Kraefte(500.0, 0.0, 0.0), r, false), 0);
    EXPECT_NEAR(r.As, 11.50, 0.115);
    EXPECT_EQ(ec2.CalcMasque(Kraefte(500.0, 0.0, 0.0, 2), r, false), 0);
    EXPECT_NEAR(r.As, 10.00, 0.10);
}

TEST(FreierQuerschnittTest, SchubeingabeAusDerBiegung) {
    BendingResult biege;
    biege.As1 = 9.0;
    biege.As2 = 1.0;
    biege.b11 = 0.9;
    PolygonResult masque;
    masque.As = 12.0;
    ShearAction s;
    C1BemessungEC2 ec2(C30(), B500(), B500());
    ec2.GetSchubInputFromBiegung(biege, masque, s);
    EXPECT_EQ(s.As1, 9.0);
    EXPECT_EQ(s.As2, 1.0);
    EXPECT_EQ(s.s7, 0.9);
    ec2.SetBiegeModus(1);
    ec2.GetSchubInputFromBiegung(biege, masque, s);
    EXPECT_EQ(s.As1, 6.0);
    EXPECT_EQ(s.As2, 6.0);
    EXPECT_EQ(s.s7, 0.0);
}
