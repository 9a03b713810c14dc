// Section values, self-weight and description of a section through the design object, with the library's area,
// second moment of area and centroid; recomputation only when the section changed; composite sections.
//
// Oracles by hand: rectangle A = b d, Iy = b d³ / 12, Iz = d b³ / 12, Wy = b d² / 6, Wz = b² d / 6, torsion
// constant k · max · min³ with k from the table of ratios; circle A = π r², I = π r⁴ / 4, Ix = π r⁴ / 2 (π as
// 3.14159); T-beam by parallel axes. Values from the library are single-precision-free doubles: tolerance 1e-6
// relative, 0.5 cm⁴ where the oracle is rounded to whole cm⁴.
#include "Materialien.h"
#include "PetroxgFake.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using namespace brixtest;

namespace {

C1BemessungEC2 Ec2() {
    return C1BemessungEC2(C30(), B500(), B500());
}

} // namespace

TEST(QuerschnittswerteTest, RechteckDreissigAufSechzig) {
    C1BemessungEC2 ec2 = Ec2();
    C1Quer q = Rechteck(30.0, 60.0);
    EXPECT_EQ(ec2.SetQuer(q), 0);
    EXPECT_NEAR(q.A, 1800.0, 1e-6);
    EXPECT_NEAR(q.Av, 1800.0, 1e-6);
    EXPECT_NEAR(q.Iy, 540000.0, 1e-3);
    EXPECT_NEAR(q.Iz, 135000.0, 1e-6);
    EXPECT_NEAR(q.Wy, 18000.0, 1e-6);
    EXPECT_NEAR(q.Wz, 9000.0, 1e-6);
    EXPECT_NEAR(q.Ix, 0.263 * 60.0 * 27000.0, 1e-6); // ratio 2.0 is not below 2: 426060
    EXPECT_NEAR(q.gEigen, 4.5, 1e-9);                // 0.18 m² · 25 kN/m³
    EXPECT_NEAR(q.AEigen, 1800.0, 1e-6);
    EXPECT_EQ(q.Name, "Rechteck 30/60,  d1/d2 =5.0/5.0");
    EXPECT_NEAR(q.GetEz(), 30.0, 1e-9);

    C1Quer schraeg = Rechteck(30.0, 60.0);
    schraeg.al = 12.5;
    ec2.SetQuer(schraeg);
    EXPECT_EQ(schraeg.Name, "Rechteck 30/60  alpha =12.50,  d1/d2 =5.0/5.0");
}

TEST(QuerschnittswerteTest, WiederholterQuerschnittWieNeuBerechnet) {
    // The design object answers the section it computed last again without computing: every answer must be the
    // one a fresh object computes, also after another section, a changed dimension or a changed d1 in between.
    C1Quer a = Rechteck(30.0, 60.0);
    C1Quer b = Rechteck(30.0, 45.0);
    C1Quer c = Rechteck(30.0, 60.0);
    c.d1 = 4.0;
    C1BemessungEC2 ec2 = Ec2();
    for (C1Quer ein : {a, a, b, a, c, c, a}) {
        C1Quer frisch = ein;
        Ec2().SetQuer(frisch);
        ec2.SetQuer(ein);
        EXPECT_EQ(ein, frisch) << frisch.Name;
    }
    // Values a section brings along that the computation keeps are its own, not the ones of the last section.
    C1Quer mitWerten = a;
    mitWerten.xa = 2.5;
    mitWerten.Iz = 7.0; // a T-beam keeps Iz; a rectangle computes it
    ec2.SetQuer(mitWerten);
    EXPECT_EQ(mitWerten.xa, 2.5);
    EXPECT_NEAR(mitWerten.Iz, 135000.0, 1e-6);
}

TEST(QuerschnittswerteTest, FormenVonHand) {
    struct Fall {
        const char *text;
        C1Quer q;
        double A, Iy, Iz, Ix, Wy, Wz;
        const char *name;
    };
    C1Quer kreis;
    kreis.iQuer = 7;
    kreis.Quer.at(1) = 40.0;
    kreis.d1 = 5.0;
    C1Quer kreis325 = kreis;
    kreis325.Quer.at(1) = 32.5;
    C1Quer achse2 = Rechteck(30.0, 50.0, 4.0, 6.0);
    achse2.dl = 3.0;
    achse2.dr = 7.0;
    achse2.ProfAchse = 2;
    const Fall faelle[] = {
        {"30/50", Rechteck(30.0, 50.0), 1500.0, 312500.0, 112500.0, 0.229 * 50.0 * 27000.0, 12500.0, 7500.0,
         "Rechteck 30/50,  d1/d2 =5.0/5.0"},
        {"40/40", Rechteck(40.0, 40.0), 1600.0, 213333.333, 213333.333, 0.171 * 40.0 * 64000.0, 10666.667, 10666.667,
         "Rechteck 40/40,  d1/d2 =5.0/5.0"},
        {"60/20: ratio 3", Rechteck(60.0, 20.0), 1200.0, 40000.0, 360000.0, 0.281 * 60.0 * 8000.0, 4000.0, 12000.0,
         "Rechteck 60/20,  d1/d2 =5.0/5.0"},
        // The description of exchanged axes names the second pair of distances.
        {"30/50 axis 2", achse2, 1500.0, 312500.0, 112500.0, 0.229 * 50.0 * 27000.0, 12500.0, 7500.0,
         "Rechteck 30/50,  d1/d2 =3.0/7.0"},
        {"circle 40", kreis, 1256.636, 125663.6, 125663.6, 251327.2, 6283.18, 6283.18, "Kreis d=40,  d1=5.0"},
        // A dimension with a fraction is named as it was entered: 36.5 · 50 = 1825; ratio 1.37.
        {"36.5/50", Rechteck(36.5, 50.0), 1825.0, 380208.333, 202613.021, 0.196 * 50.0 * 48627.125, 15208.333,
         11102.083, "Rechteck 36.5/50,  d1/d2 =5.0/5.0"},
        {"circle 32.5", kreis325, 829.576, 54764.985, 54764.985, 109529.971, 3370.153, 3370.153,
         "Kreis d=32.5,  d1=5.0"},
    };
    C1BemessungEC2 ec2 = Ec2();
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.text);
        C1Quer q = f.q;
        ec2.SetQuer(q);
        EXPECT_NEAR(q.A, f.A, 1e-3);
        EXPECT_NEAR(q.Iy, f.Iy, 0.05);
        EXPECT_NEAR(q.Iz, f.Iz, 0.05);
        EXPECT_NEAR(q.Ix, f.Ix, 0.05);
        EXPECT_NEAR(q.Wy, f.Wy, 0.01);
        EXPECT_NEAR(q.Wz, f.Wz, 0.01);
        EXPECT_NEAR(q.gEigen, f.A * 0.0025, 1e-6);
        EXPECT_EQ(q.Name, f.name);
    }
}

// T-beam bo 80, do 15, bu 30, du 45: A = 1200 + 1350 = 2550; centroid above the bottom edge
// (1200 · 52.5 + 1350 · 22.5) / 2550 = 36.62; Iy = 80 · 15³ / 12 + 1200 · 15.88² + 30 · 45³ / 12 + 1350 · 14.12²
// = 822077; Ix = 0.3333 (45 · 30³ + 80 · 15³) = 494950.5 (the upper block is the wider).
TEST(QuerschnittswerteTest, PlattenbalkenVonHand) {
    C1BemessungDIN1045_1 din(C30(), B500(), B500());
    C1Quer q = Plattenbalken(80.0, 15.0, 30.0, 45.0);
    din.SetQuer(q);
    EXPECT_NEAR(q.A, 2550.0, 1e-6);
    EXPECT_NEAR(q.GetEz(), 36.6176, 1e-4);
    EXPECT_NEAR(q.Iy, 822077.0, 0.5);
    EXPECT_NEAR(q.Ix, 494950.5, 1e-6);
    EXPECT_EQ(q.Name, "Plattenbalken bo/do/bu/du=80/15/30/45  d1/d2=5.0/5.0");
    C1Quer halb = Plattenbalken(82.5, 15.0, 30.0, 42.5);
    din.SetQuer(halb);
    EXPECT_EQ(halb.Name, "Plattenbalken bo/do/bu/du=82.5/15/30/42.5  d1/d2=5.0/5.0");
    // The section modulus is the library's smaller one, at the fibre farther from the centroid: 822077 / 36.62.
    EXPECT_NEAR(q.Wy, 822077.0 / 36.6176, 1.0);
    // A flange at the bottom takes the other torsion rule: 0.3333 (15 · 30³ + 80 · 45³).
    C1Quer unten = Plattenbalken(30.0, 15.0, 80.0, 45.0);
    din.SetQuer(unten);
    EXPECT_NEAR(unten.Ix, 0.3333 * (15.0 * 27000.0 + 80.0 * 91125.0), 1e-6);
}

// Hexagon of size 10: s = 17.32, A = 0.866 s², I = 0.06 s⁴, Wy = 0.12 s³, Wz = 0.104 s³.
TEST(QuerschnittswerteTest, Sechseck) {
    C1BemessungSCBeton sia(C30(), B500(), B500());
    C1Quer q;
    q.iQuer = 6;
    q.Quer.at(1) = 10.0;
    q.d1 = 4.0;
    sia.SetQuer(q);
    const double s = 17.32;
    EXPECT_NEAR(q.A, 0.866 * s * s, 1e-9);
    EXPECT_NEAR(q.Iy, 0.06 * s * s * s * s, 1e-9);
    EXPECT_NEAR(q.Iz, q.Iy, 1e-9);
    EXPECT_NEAR(q.Wy, 0.12 * s * s * s, 1e-9);
    EXPECT_NEAR(q.Wz, 0.104 * s * s * s, 1e-9);
    EXPECT_EQ(q.Name, "6-Eck d=10,  d1=4.0");
}

// Degenerate sections are lifted: A 100 cm² (self-weight 0.25 kN/m), second moments 1000 cm⁴; a NaN answer of
// the library is degenerate too. Shapes without own formulas keep their name.
TEST(QuerschnittswerteTest, UntergrenzenUndFremdeFormen) {
    {
        // The library answers a section without dimensions with area 0.
        C1BemessungEC2 ec2 = Ec2();
        C1Quer leer = Rechteck(0.0, 0.0);
        ec2.SetQuer(leer);
        EXPECT_DOUBLE_EQ(leer.A, 100.0);
        EXPECT_DOUBLE_EQ(leer.gEigen, 0.25);
    }
    FakePetroxg fake;
    C1BemessungEC2 ec2 = Ec2();
    fake.p.querAntwort = [](const QuerAufruf &, std::array<double, 9> &r) { r.fill(0.0); };
    C1Quer leer = Rechteck(0.0, 0.0);
    ec2.SetQuer(leer);
    EXPECT_DOUBLE_EQ(leer.A, 100.0);
    EXPECT_DOUBLE_EQ(leer.gEigen, 0.25);
    EXPECT_DOUBLE_EQ(leer.Iy, 1000.0);
    EXPECT_DOUBLE_EQ(leer.Iz, 1000.0);
    EXPECT_DOUBLE_EQ(leer.Ix, 1000.0);

    fake.p.querAntwort = [](const QuerAufruf &, std::array<double, 9> &r) {
        r.fill(std::numeric_limits<double>::quiet_NaN());
    };
    C1Quer trapez;
    trapez.iQuer = 5;
    trapez.Name = "eigener Name";
    ec2.SetQuer(trapez);
    EXPECT_DOUBLE_EQ(trapez.A, 100.0);
    EXPECT_DOUBLE_EQ(trapez.Iy, 1000.0);
    EXPECT_EQ(trapez.Name, "eigener Name");
    EXPECT_DOUBLE_EQ(trapez.gEigen, 0.25);
}

// The library sees the shape code, 0.0 and slots 0 … 9 of the section.
TEST(QuerschnittswerteTest, BibliothekErhaeltFormUndZehnSlots) {
    FakePetroxg fake;
    C1BemessungEC2 ec2 = Ec2();
    C1Quer q = Plattenbalken(80.0, 15.0, 30.0, 45.0);
    q.Quer.at(0) = 0.0;
    q.Quer.at(9) = 9.0;
    q.Quer.at(10) = 10.0;
    ec2.SetQuer(q);
    ASSERT_EQ(fake.p.quer.size(), 1u);
    const QuerAufruf &a = fake.p.quer[0];
    EXPECT_EQ(a.iQuer, 2);
    EXPECT_EQ(a.d, 0.0);
    const std::array<double, 10> erwartet = {0.0, 80.0, 15.0, 30.0, 45.0, 0.0, 0.0, 0.0, 0.0, 9.0};
    EXPECT_EQ(a.quer, erwartet);
}

TEST(QuerschnittswerteTest, UpdateQuerRechnetNurBeiAenderung) {
    FakePetroxg fake;
    C1BemessungEC2 ec2 = Ec2();
    C1Quer q = Rechteck(30.0, 60.0);
    EXPECT_EQ(ec2.UpdateQuer(q), 1);
    EXPECT_EQ(fake.p.quer.size(), 1u);
    EXPECT_NEAR(ec2.m_Quer.A, 1800.0, 1e-6);

    // Same section: no call; the own section carries the given section's stored values.
    C1Quer gleich = q;
    gleich.A = 7.0;
    ec2.UpdateQuer(gleich);
    EXPECT_EQ(fake.p.quer.size(), 1u);
    EXPECT_DOUBLE_EQ(ec2.m_Quer.A, 7.0);

    // One slot, the shape code: each a call.
    C1Quer slot = q;
    slot.Quer.at(80) = 1.0;
    ec2.UpdateQuer(slot);
    EXPECT_EQ(fake.p.quer.size(), 2u);
    C1Quer form = slot;
    form.iQuer = 11;
    ec2.UpdateQuer(form);
    EXPECT_EQ(fake.p.quer.size(), 3u);

    // A NaN slot is never equal to itself: every update recomputes.
    C1Quer nan = q;
    nan.Quer.at(5) = std::numeric_limits<double>::quiet_NaN();
    ec2.UpdateQuer(nan);
    ec2.UpdateQuer(nan);
    EXPECT_EQ(fake.p.quer.size(), 5u);
}

// A section handed over under a model's stamp ends as the same section handed over plainly, whatever wrote the
// own section in between; a stamp of 0 and a section with a NaN slot are never taken on trust.
TEST(QuerschnittswerteTest, UpdateQuerMitStempelWieOhne) {
    C1Quer a = Rechteck(30.0, 60.0);
    Ec2().SetQuer(a);
    a.A = 7.0; // a stored value the computation would replace
    C1Quer b = Rechteck(30.0, 45.0);
    Ec2().SetQuer(b);
    C1Quer a4 = a; // the same dimensions: taken over without computing
    a4.d1 = 4.0;
    C1Quer nan = a;
    nan.Quer.at(5) = std::numeric_limits<double>::quiet_NaN();
    enum Art { Stempel, Ohne, Rechnen, Setzen };
    struct Schritt {
        Art art;
        const C1Quer *q;
        uint64_t stand;
    };
    const Schritt folge[] = {
        {Stempel, &a, 1},   {Stempel, &a, 1},   {Ohne, &b, 0},    {Stempel, &a, 1}, // another section in between
        {Rechnen, &a, 0},   {Stempel, &a, 1},                                       // the own section recomputed
        {Setzen, &b, 0},    {Stempel, &a, 1},   {Stempel, &b, 2}, {Stempel, &a, 1}, {Stempel, &a, 0}, {Stempel, &a, 0},
        {Stempel, &nan, 4}, {Stempel, &nan, 4}, {Stempel, &a, 1}, {Stempel, &a, 1}, {Ohne, &a4, 0},   {Stempel, &a, 1}};
    FakePetroxg fake;
    std::vector<size_t> aufrufe[2];
    std::vector<C1Quer> eigene[2];
    for (int mitStempel = 0; mitStempel < 2; ++mitStempel) {
        C1BemessungEC2 ec2 = Ec2();
        fake.p.quer.clear();
        for (const Schritt &s : folge) {
            C1Quer q = *s.q;
            switch (s.art) {
            case Stempel:
                if (mitStempel)
                    ec2.UpdateQuer(q, s.stand);
                else
                    ec2.UpdateQuer(q);
                break;
            case Ohne:
                ec2.UpdateQuer(q);
                break;
            case Rechnen:
                ec2.CalcQuer();
                break;
            case Setzen:
                ec2.SetQuer(q);
                break;
            }
            aufrufe[mitStempel].push_back(fake.p.quer.size());
            eigene[mitStempel].push_back(ec2.m_Quer);
        }
    }
    EXPECT_EQ(aufrufe[1], aufrufe[0]);
    for (size_t i = 0; i < std::size(folge); ++i) {
        SCOPED_TRACE(i);
        const C1Quer &mit = eigene[1][i], &ohne = eigene[0][i];
        EXPECT_EQ(mit.Name, ohne.Name);
        EXPECT_EQ(mit.d1, ohne.d1);
        EXPECT_EQ(std::memcmp(&mit.A, &ohne.A, sizeof mit.A), 0);
        EXPECT_EQ(std::memcmp(mit.Quer.data(), ohne.Quer.data(), sizeof(double) * mit.Quer.size()), 0);
    }
    // The hand values: a section whose dimensions the own one has already keeps its stored area; after another
    // section, or on CalcQuer, the area is computed: 30 · 60 and 30 · 45.
    EXPECT_NEAR(eigene[1][0].A, 1800.0, 1e-6);
    EXPECT_EQ(eigene[1][1].A, 7.0);
    EXPECT_NEAR(eigene[1][2].A, 1350.0, 1e-6);
    EXPECT_NEAR(eigene[1][3].A, 1800.0, 1e-6);
    EXPECT_NEAR(eigene[1][4].A, 1800.0, 1e-6);
    for (size_t i : {5u, 6u, 7u})
        EXPECT_EQ(eigene[1][i].A, 7.0) << i;
    EXPECT_NEAR(eigene[1][8].A, 1350.0, 1e-6);
}

// The own section survives SetQuer field for field; the caller's section gets values and name.
TEST(QuerschnittswerteTest, SetQuerLaesstDenEigenenQuerschnitt) {
    FakePetroxg fake;
    C1BemessungEC2 ec2 = Ec2();
    C1Quer eigen = Plattenbalken(80.0, 15.0, 30.0, 45.0);
    eigen.Name = "eigen";
    eigen.A = 1.0;
    eigen.Iy = 2.0;
    ec2.m_Quer = eigen;
    C1Quer q = Rechteck(30.0, 60.0);
    ec2.SetQuer(q);
    EXPECT_EQ(q.Name, "Rechteck 30/60,  d1/d2 =5.0/5.0");
    EXPECT_NEAR(q.A, 1800.0, 1e-6);
    const C1Quer &nachher = ec2.m_Quer;
    EXPECT_EQ(nachher.Name, "eigen");
    EXPECT_EQ(nachher.iQuer, 2);
    EXPECT_EQ(nachher.Quer, eigen.Quer);
    for (auto feld : {&C1Quer::A, &C1Quer::Av, &C1Quer::Iy, &C1Quer::Iz, &C1Quer::Ix, &C1Quer::Wy, &C1Quer::Wz,
                      &C1Quer::gEigen, &C1Quer::AEigen, &C1Quer::d1, &C1Quer::d2})
        EXPECT_EQ(std::memcmp(&(nachher.*feld), &(eigen.*feld), sizeof(double)), 0);

    // The driver's plain object changes nothing and returns 0.
    C1Bemessung plain;
    C1Quer unberuehrt = Rechteck(30.0, 60.0);
    EXPECT_EQ(plain.SetQuer(unberuehrt), 0);
    EXPECT_EQ(plain.CalcQuer(), 0);
    EXPECT_EQ(unberuehrt.A, 0.0);
    EXPECT_EQ(unberuehrt.Name, "");
    EXPECT_EQ(fake.p.quer.size(), 1u);
}

// Composite sections, z from the top edge: z = GetD − GetEz (+ hz for parts 2 and 3).
TEST(QuerschnittswerteTest, GesamtquerschnittVonHand) {
    C1BemessungEC2 b1 = Ec2();
    double I1 = -1, I2 = -1, I3 = -1;

    // One part: its own Iy, centroid at mid-depth of 30/60.
    C1Quer einzeln = Rechteck(30.0, 60.0);
    b1.SetQuer(einzeln);
    EXPECT_NEAR(einzeln.CalcGesamtQuerschnitt(nullptr, nullptr, &b1, nullptr, nullptr, I1, I2, I3, true, true, true),
                540000.0, 1e-3);
    EXPECT_NEAR(einzeln.zsGesamt, 30.0, 1e-9);
    EXPECT_NEAR(I1, 540000.0, 1e-3);
    EXPECT_EQ(I2, 0.0);
    EXPECT_EQ(I3, 0.0);

    // Three 30/20 parts of one concrete stacked at 0, 20, 40: the 30/60 whole, centroid 30 and 540000.
    C1BemessungEC2 b2 = Ec2(), b3 = Ec2();
    C1Quer t1 = Rechteck(30.0, 20.0), t2 = Rechteck(30.0, 20.0), t3 = Rechteck(30.0, 20.0);
    t2.hz = 20.0;
    t3.hz = 40.0;
    b1.SetQuer(t1);
    const double I = t1.CalcGesamtQuerschnitt(&t2, &t3, &b1, &b2, &b3, I1, I2, I3, true, true, true);
    EXPECT_NEAR(I, 540000.0, 1e-3);
    EXPECT_NEAR(t1.zsGesamt, 30.0, 1e-9);
    EXPECT_NEAR(I1, 20000.0 + 600.0 * 400.0, 1e-3);
    EXPECT_NEAR(I2, 20000.0, 1e-3);
    EXPECT_NEAR(t2.A, 600.0, 1e-9); // part 2's values were computed into it

    // Part 2 twice as stiff: the elastic centroid (600 · 10 + 2 · 600 · 30) / (600 + 1200) = 23.33;
    // I = 20000 + 600 · 13.33² + 2 (20000 + 600 · 6.67²).
    BetonMate steif = C30();
    steif.EModul = 66000.0;
    C1BemessungEC2 bSteif(steif, B500(), B500());
    const double zs = (600.0 * 10.0 + 2.0 * 600.0 * 30.0) / 1800.0;
    const double erwartet =
        20000.0 + 600.0 * (zs - 10.0) * (zs - 10.0) + 2.0 * (20000.0 + 600.0 * (zs - 30.0) * (zs - 30.0));
    EXPECT_NEAR(t1.CalcGesamtQuerschnitt(&t2, nullptr, &b1, &bSteif, nullptr, I1, I2, I3, true, true, true), erwartet,
                1e-3);
    EXPECT_NEAR(t1.zsGesamt, zs, 1e-9);

    // Nothing in use: centroid and result 0, no NaN.
    const double nichts = t1.CalcGesamtQuerschnitt(&t2, &t3, &b1, &b2, &b3, I1, I2, I3, false, false, false);
    EXPECT_EQ(nichts, 0.0);
    EXPECT_EQ(t1.zsGesamt, 0.0);
    EXPECT_FALSE(std::isnan(I1) || std::isnan(I2) || std::isnan(I3));
}
