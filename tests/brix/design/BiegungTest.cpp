// One-axis bending of a section through the concrete-design library: the input record byte by byte (recording
// fake), the result mapping, and hand values through the real library.
//
// Hand oracle, rectangle 30/60, d = 55 cm, C30/37 (fcd = 0.85 · 30 / 1.5 = 17 N/mm²), B500 (fyd = 434.8 N/mm²),
// parabola-rectangle concrete, horizontal steel branch: M = 200 kNm → μEds = 0.2 / (0.30 · 0.55² · 17) = 0.1296,
// ω = 0.1397, ζ = 0.928, As1 = ω b d fcd / fyd = 9.01 cm² (with fyk in place of fyd it would be 7.83). Pure
// tension N = 500 kN: As1 + As2 = N / fyd = 11.50 cm². Tolerance 1 % (the tabulated ω is rounded).
#include "Datensatz.h"
#include "Materialien.h"
#include "PetroxgFake.h"

#include <gtest/gtest.h>

using namespace brixtest;

namespace {

template <class B> PXG_BiegeIn Eingabe(B &b, const BendingAction &a) {
    FakePetroxg fake;
    fake.p.biegeAntwort = [](const PXG_BiegeIn &, PXG_BiegeOut &) {};
    BendingResult r;
    b.CalcBiege(a, r, true);
    EXPECT_EQ(fake.p.biege.size(), 1u);
    return fake.p.biege.at(0);
}

} // namespace

TEST(BiegungTest, EingabeEc2ErsteAchse) {
    C1BemessungEC2 ec2(C30(), B500(), B500());
    ec2.UpdateQuer(Balken(5.0));
    const PXG_BiegeIn in = Eingabe(ec2, {-50.0, 200.0, 1, 1});
    const std::vector<Feld> felder = {
        I(0, 6),         I(4, 1),     R(8, 200.0), R(12, -50.0), R(20, 17.0), R(24, 500.0 / 1.15),
        R(28, 200000.0), R(32, 2.17), R(36, 25.0), R(40, -3.5),  I(44, 1),    R(48, 30.0),
        R(52, 60.0),     R(84, -2.0), R(88, 2.0),  I(92, 20),    R(96, 5.0),  R(100, 5.0)};
    PruefeFelder(in, felder);
    EXPECT_EQ(in.art, 'N');
    EXPECT_EQ(in.pad17[0], 0);
    RestIstNull(in, felder, 16);
}

TEST(BiegungTest, EingabeJeAchseSituationUndCode) {
    struct Fall {
        const char *text;
        int bemetyp;
        BendingAction a;
        std::vector<Feld> felder;
    };
    const Fall faelle[] = {
        // The rectangle about its second axis: width and depth exchanged, the second pair of distances.
        {"EC2 axis 2", 1, {0.0, 80.0, 1, 2}, {R(8, 80.0), R(48, 60.0), R(52, 30.0), R(96, 3.0), R(100, 7.0)}},
        // Accidental: fcd = 30 / 1.3, fyd = 500 / 1.0.
        {"EC2 accidental", 1, {0.0, 80.0, 2, 1}, {R(20, 30.0 / 1.3), R(24, 500.0), R(40, -3.5)}},
        {"DIN", 7, {0.0, 80.0, 1, 1}, {I(0, 3), I(4, 0), R(20, 17.0), R(40, -3.5)}},
        // SIA 262 keeps 3.5 for the concrete strain.
        {"SIA", 21, {0.0, 80.0, 1, 1}, {I(0, 5), I(4, 0), R(24, 500.0 / 1.15), R(40, 3.5)}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.text);
        std::unique_ptr<C1BemessungBeton> b = Bemessungsobjekt(f.bemetyp);
        b->UpdateQuer(Balken(5.0));
        PruefeFelder(Eingabe(*b, f.a), f.felder);
    }
    // A T-beam about its second axis keeps its slots.
    C1BemessungEC2 ec2(C30(), B500(), B500());
    ec2.UpdateQuer(Plattenbalken(80.0, 15.0, 30.0, 45.0));
    PruefeFelder(Eingabe(ec2, {0.0, 80.0, 1, 2}), {I(44, 2), R(48, 80.0), R(52, 15.0), R(56, 30.0), R(60, 45.0)});
}

TEST(BiegungTest, ErgebnisAusDerAusgabe) {
    FakePetroxg fake;
    fake.p.biegeAntwort = [](const PXG_BiegeIn &, PXG_BiegeOut &o) {
        o.As_u = 9.0f;
        o.As_o = 1.5f;
        o.eps_c_u = 1.0f;
        o.eps_c_o = -3.5f;
        o.eps_s_u = 10.0f;
        o.eps_s_o = -1.0f;
        o.xi = 0.25f;
        o.zeta = 0.9f;
        o.mu_eds = 0.13f;
        o.d = 55.0f;
        o.status = 6;
    };
    C1BemessungEC2 ec2(C30(), B500(), B500());
    ec2.UpdateQuer(Balken(5.0));
    BendingResult r;
    EXPECT_EQ(ec2.CalcBiege({0.0, 200.0, 1, 1}, r, true), 6);
    EXPECT_DOUBLE_EQ(r.As1, 9.0);
    EXPECT_DOUBLE_EQ(r.As2, 1.5);
    EXPECT_DOUBLE_EQ(r.As, 10.5);
    EXPECT_DOUBLE_EQ(r.r0, 55.0);
    EXPECT_DOUBLE_EQ(r.b5, 1.0);
    EXPECT_DOUBLE_EQ(r.b6, -3.5);
    EXPECT_DOUBLE_EQ(r.b8, 10.0);
    EXPECT_DOUBLE_EQ(r.b9, -1.0);
    EXPECT_DOUBLE_EQ(r.b10, 0.25);
    EXPECT_FLOAT_EQ(static_cast<float>(r.b11), 0.9f);
    EXPECT_EQ(r.b12, 0.0); // DIN 1045-1 only
    EXPECT_EQ(r.b4, 0.0);
    EXPECT_EQ(r.b7, 0.0);
    EXPECT_EQ(r.b13, 0.0);
    EXPECT_EQ(r.status, 6);
    EXPECT_EQ(r.message, "fehlerhafte Geometrie (e  > ybo-a) ");

    C1BemessungSCBeton sia(C30(), B500(), B500());
    sia.UpdateQuer(Balken(5.0));
    fake.p.biegeAntwort = [](const PXG_BiegeIn &, PXG_BiegeOut &o) { o.status = 50; };
    EXPECT_EQ(sia.CalcBiege({0.0, 200.0, 1, 1}, r, true), 50);
    EXPECT_EQ(r.message, "Konvergenzprobleme bei der Biegebemessung"); // SIA 262 reads the DIN 1045-1 table

    C1BemessungDIN1045_1 din(C30(), B500(), B500());
    din.UpdateQuer(Balken(5.0));
    fake.p.biegeAntwort = [](const PXG_BiegeIn &, PXG_BiegeOut &o) { o.mu_eds = 0.13f; };
    EXPECT_EQ(din.CalcBiege({0.0, 200.0, 1, 1}, r, true), 0);
    EXPECT_FLOAT_EQ(static_cast<float>(r.b12), 0.13f);
    EXPECT_EQ(r.message, "");
}

TEST(BiegungTest, VonHandDurchDieBibliothek) {
    if (Bibliothek().BiegeCalc == nullptr)
        GTEST_SKIP() << "the library has no bending design yet";
    C1BemessungEC2 ec2(C30(), B500(), B500());
    ec2.UpdateQuer(Balken(5.0));
    BendingResult r;
    EXPECT_EQ(ec2.CalcBiege({0.0, 200.0, 1, 1}, r, true), 0);
    EXPECT_NEAR(r.As1, 9.01, 0.0901);
    EXPECT_NEAR(r.As2, 0.0, 1e-6);
    EXPECT_NEAR(r.b11, 0.928, 0.00928);

    // Pure tension: both layers carry N / fyd; accidental with γs 1.0: N / fyk.
    EXPECT_EQ(ec2.CalcBiege({500.0, 0.0, 1, 1}, r, true), 0);
    EXPECT_NEAR(r.As1 + r.As2, 11.50, 0.115);
    EXPECT_NEAR(r.As, 11.50, 0.115);
    ec2.CalcBiege({500.0, 0.0, 2, 1}, r, true);
    EXPECT_NEAR(r.As, 10.00, 0.1);
}

namespace {

// An answer that every field of the record moves, so that an answer taken over for another record shows.
void Rechnend(const PXG_BiegeIn &in, PXG_BiegeOut &o) {
    o.As_u = in.Med / 10.0f + in.Ned / 100.0f + in.fcd / 7.0f + in.fyd / 1000.0f + in.quer[0] / 3.0f;
    o.As_o = in.quer[1] / 5.0f + in.d1 + in.d2 / 11.0f + static_cast<float>(in.nParam) / 13.0f;
    o.d = in.quer[1] - in.d1;
    o.zeta = in.Es / 250000.0f + in.eps_su / 100.0f;
    o.mu_eds = in.eps_cu + static_cast<float>(in.iNorm) + static_cast<float>(in.typ) / 17.0f;
    o.status = in.Med > 300.0f ? 3 : 0;
}

} // namespace

// While the results are kept (one location's states), every answer equals the one computed afresh: per force,
// situation, axis and section; a new section and switching off forget them.
TEST(BiegungTest, BehalteneErgebnisseWieBerechnete) {
    FakePetroxg fake;
    fake.p.biegeAntwort = Rechnend;
    C1BemessungEC2 frisch(C30(), B500(), B500());
    C1BemessungEC2 behalten(C30(), B500(), B500());
    behalten.MerkeMasque(true);
    const C1Quer tief = Balken(6.0);
    const C1Quer t = Plattenbalken(80.0, 15.0, 30.0, 45.0);
    const struct {
        C1Quer q;
        BendingAction a;
    } faelle[] = {
        {Balken(), {0.0, 200.0, 1, 1}}, {Balken(), {0.0, 200.0, 1, 1}},  {Balken(), {0.0, 200.0, 2, 1}},
        {Balken(), {0.0, 200.0, 1, 2}}, {Balken(), {0.0, 200.0, 2, 2}},  {Balken(), {-50.0, 200.0, 1, 1}},
        {Balken(), {0.0, 350.0, 1, 1}}, {Balken(), {0.0, -200.0, 1, 1}}, {tief, {0.0, 200.0, 1, 1}},
        {tief, {0.0, 200.0, 1, 2}},     {t, {0.0, 200.0, 1, 1}},         {t, {0.0, 200.0, 1, 2}},
        {Balken(), {0.0, 200.0, 1, 1}}, {Balken(), {0.0, 200.0, 1, 2}},  {Balken(), {0.0, 0.0, 1, 1}},
    };
    for (size_t n = 0; n < std::size(faelle); ++n) {
        frisch.UpdateQuer(faelle[n].q);
        behalten.UpdateQuer(faelle[n].q);
        BendingResult r1, r2;
        EXPECT_EQ(frisch.CalcBiege(faelle[n].a, r1, true), behalten.CalcBiege(faelle[n].a, r2, true)) << n;
        EXPECT_EQ(r1.message, r2.message) << n;
        const double w1[] = {r1.r0, r1.As, r1.As1, r1.As2, r1.b5, r1.b6, r1.b8, r1.b9, r1.b10, r1.b11, r1.b12};
        const double w2[] = {r2.r0, r2.As, r2.As1, r2.As2, r2.b5, r2.b6, r2.b8, r2.b9, r2.b10, r2.b11, r2.b12};
        for (size_t i = 0; i < std::size(w1); ++i)
            EXPECT_EQ(w1[i], w2[i]) << n << " field " << i;
    }
}

// The kept results key the whole record: each input the record carries asks the library again, the same record
// does not.
TEST(BiegungTest, BehalteneErgebnisseJeEingabe) {
    FakePetroxg fake;
    fake.p.biegeAntwort = Rechnend;
    C1BemessungEC2 ec2(C30(), B500(), B500());
    ec2.SetOptionen(0, 2, 20, 1.0, 10.0);
    ec2.UpdateQuer(Balken());
    ec2.MerkeMasque(true);
    BendingResult r;
    size_t erwartet = 0;
    auto frage = [&](const BendingAction &a, bool neu) {
        ec2.CalcBiege(a, r, true);
        erwartet += neu ? 1 : 0;
        EXPECT_EQ(fake.p.biege.size(), erwartet);
    };
    frage({0.0, 200.0, 1, 1}, true);
    frage({0.0, 200.0, 1, 1}, false);
    frage({0.0, 200.0001, 1, 1}, true);    // another moment in single precision
    frage({0.0, 200.000001, 1, 1}, false); // the same in single precision: the same record
    frage({-1.0, 200.0, 1, 1}, true);
    frage({0.0, 200.0, 2, 1}, true); // strengths of the accidental situation
    frage({0.0, 200.0, 1, 2}, true); // dimensions exchanged, the side distances
    frage({0.0, 200.0, 1, 1}, false);
    // The section's fields reach the record.
    auto querAendern = [&](auto f) {
        C1Quer q = Balken();
        f(q);
        ec2.UpdateQuer(q);
        frage({0.0, 200.0, 1, 1}, true);
        frage({0.0, 200.0, 1, 1}, false);
    };
    querAendern([](C1Quer &q) { q.d1 = 6.0; });
    querAendern([](C1Quer &q) { q.d2 = 6.0; });
    querAendern([](C1Quer &q) { q.Quer.at(1) = 31.0; });
    querAendern([](C1Quer &q) { q.Quer.at(2) = 61.0; });
    querAendern([](C1Quer &q) { q.iQuer = 11; });
    // Back to the first section, and off and on again as between two locations: the record was kept.
    ec2.UpdateQuer(Balken());
    ec2.MerkeMasque(false);
    ec2.MerkeMasque(true);
    frage({0.0, 200.0, 1, 1}, false);
    ec2.SetOptionen(0, 2, 10, 1.0, 10.0); // the integer option is a field of the record
    frage({0.0, 200.0, 1, 1}, true);
    ec2.MerkeMasque(false);
    frage({0.0, 200.0, 1, 1}, true); // nothing kept while off
    frage({0.0, 200.0, 1, 1}, true);
}

// Past the bound the kept records are forgotten: the first one asks the library again.
TEST(BiegungTest, BehalteneErgebnisseBegrenzt) {
    FakePetroxg fake;
    fake.p.biegeAntwort = [](const PXG_BiegeIn &, PXG_BiegeOut &o) { o.As_u = 1.0f; };
    C1BemessungEC2 ec2(C30(), B500(), B500());
    ec2.UpdateQuer(Balken());
    ec2.MerkeMasque(true);
    BendingResult r;
    for (size_t i = 0; i < C1BemessungBeton::kBiegeBehalten; ++i)
        ec2.CalcBiege({0.0, static_cast<double>(i), 1, 1}, r, true);
    ASSERT_EQ(fake.p.biege.size(), C1BemessungBeton::kBiegeBehalten);
    ec2.CalcBiege({0.0, 0.0, 1, 1}, r, true); // still kept
    EXPECT_EQ(fake.p.biege.size(), C1BemessungBeton::kBiegeBehalten);
    ec2.CalcBiege({0.0, -1.0, 1, 1}, r, true); // a new record past the bound: all forgotten
    ec2.CalcBiege({0.0, 0.0, 1, 1}, r, true);
    EXPECT_EQ(fake.p.biege.size(), C1BemessungBeton::kBiegeBehalten + 2);
    ec2.MerkeMasque(false);
}

// The library's maximum (status 3) is said with its values: the steel of both faces against the ratio of Ac the
// code allows, on the 30/60 beam (Ac = 1800 cm²): 0.04·Ac = 72 cm² by the recommended values of EN 1992-1-1,
// 9.2.1.1 (3), 0.08·Ac = 144 cm² by its German annex and by DIN 1045-1, 13.1.1 (4).
TEST(BiegungTest, HoechstbewehrungMitIhrenWerten) {
    FakePetroxg fake;
    fake.p.biegeAntwort = [](const PXG_BiegeIn &, PXG_BiegeOut &o) {
        o.As_u = 120.0f;
        o.As_o = 30.0f;
        o.status = 3;
    };
    C1BemessungEC2 empfohlen(C30(), B500(), B500(), 0), deutsch(C30(), B500(), B500(), 1);
    C1BemessungDIN1045_1 din(C30(), B500(), B500());
    const struct {
        C1BemessungBeton *bemessung;
        const char *werte;
    } faelle[] = {
        {&empfohlen, "As = 150.00 cm² > As,max = 0.04·Ac = 72.00 cm²"},
        {&deutsch, "As = 150.00 cm² > As,max = 0.08·Ac = 144.00 cm²"},
        {&din, "As = 150.00 cm² > As,max = 0.08·Ac = 144.00 cm²"},
    };
    for (const auto &f : faelle) {
        f.bemessung->UpdateQuer(Balken(5.0));
        BendingResult r;
        EXPECT_EQ(f.bemessung->CalcBiege({0.0, 900.0, 1, 1}, r, true), 3);
        EXPECT_EQ(r.message, std::string("Höchstbewehrung überschritten: ") + f.werte);
    }
}
