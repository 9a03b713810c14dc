// One-axis bending of high-strength concrete through the real library in the law of its class, against the closed
// form of RectangleBlock.h (the same oracle as quarnDINr's design points: both modules give the same steel):
// rectangle 30/60, d1 = d2 = 5 cm, B500 with gamma_s 1.15. EC2 with the recommended alpha_cc 1.0: fcd = 90 / 1.5
// = 60 MN/m²; DIN 1045-1: fcd = 0.85 · 90 / (1.5 gamma_c') = 46.92 MN/m², gamma_c' = 1 / (1.1 - 90 / 500). Areas
// to 0.01 cm².
#include "Materialien.h"

#include "platform/ConcreteClasses.h"
#include "tests/support/BiaxialRectangle.h"
#include "tests/support/RectangleBlock.h"

#include <gtest/gtest.h>

using namespace brixtest;

namespace {

namespace cc = plat::concrete;

// C90/105 as the reader gives it: the law of the code's class.
BetonMate C90(cc::Code code) {
    const cc::ClassValues v = cc::Of(code, 90.0);
    BetonMate b = C30();
    b.Name = "C90/105";
    b.fck = 90.0;
    b.epsc_zul = -v.epsCu2;
    b.epsc_1 = -v.epsC2;
    b.n = v.n;
    return b;
}

} // namespace

TEST(FestigkeitsklasseTest, HochfesterBetonImGesetzSeinerKlasse) {
    struct Fall {
        const char *text;
        int bemetyp;
        double M;
        double unten, oben; // the closed form, rounded as printed
    };
    const Fall faelle[] = {
        {"EC2", 1, 1089.00, 53.01, 0.0},
        {"EC2 couple", 1, 1524.60, 78.19, 5.87},
        {"DIN 1045-1", 7, 1192.23, 61.03, 3.11},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.text);
        const cc::Code code = f.bemetyp == 7 ? cc::Code::Din1045 : cc::Code::Ec2;
        const BetonMate beton = C90(code);
        std::unique_ptr<C1BemessungBeton> b =
            f.bemetyp == 7 ? Bemessungsobjekt(7, beton)
                           : std::make_unique<C1BemessungEC2>(beton, B500(), B500(), 0); // recommended values
        b->UpdateQuer(Rechteck(30.0, 60.0));
        const rectangle_block::Law law{b->GetFcd(false), -beton.epsc_1, -beton.epsc_zul, beton.n};
        const rectangle_block::Steel hand = rectangle_block::Design(law, 30.0, 60.0, 5.0, f.M, 0.0);
        EXPECT_NEAR(hand.bottom, f.unten, 0.005);
        EXPECT_NEAR(hand.top, f.oben, 0.005);
        BendingResult r;
        b->CalcBiege({0.0, f.M, 1, 1}, r, true);
        EXPECT_NEAR(r.As1, hand.bottom, 0.01);
        EXPECT_NEAR(r.As2, hand.top, 0.01);
    }
}

// Biaxial bending of C90/105 (EC2 with the recommended values: fcd = 90 / 1.5 = 60 MN/m², eps_c2 = eps_cu2 =
// 2.6 ‰, n = 1.4) through the real library's free polygon: rectangle 30/60 with four corner bars 5 cm from every
// edge. The steel the design gives resists the design moments: the resisting moment in their direction
// (BiaxialRectangle.h, the section integrated in the law of the class) over the design moment lies within 0.995
// and 1.01. The same steel in the law of normal concrete (2.0 ‰, 3.5 ‰, n = 2) would resist more than asked.
TEST(FestigkeitsklasseTest, ZweiachsigeBiegungImGesetzDerKlasse) {
    const BetonMate beton = C90(cc::Code::Ec2);
    C1BemessungEC2 ec2(beton, B500(), B500(), 0);
    ec2.SetBiegeModus(1);
    ec2.SetOptionen(0, 2, 20, 1.0, 10.0);
    C1Quer q = Rechteck(30.0, 60.0);
    ec2.SetQuer(q);
    ec2.UpdateQuer(q);
    ASSERT_NEAR(ec2.GetFcd(false), 60.0, 1e-9);
    const biaxial_rectangle::Section section{30.0, 60.0, 5.0};
    const biaxial_rectangle::Steel steel;
    const biaxial_rectangle::Law law{60.0, 2.6, 2.6, 1.4}, normal{60.0, 2.0, 3.5, 2.0};
    const struct {
        double My, Mz;
    } faelle[] = {{700.0, 150.0}, {500.0, 250.0}, {300.0, 300.0}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(testing::Message() << "My " << f.My << ", Mz " << f.Mz);
        PolygonAction a;
        a.My = f.My;
        a.Mz = f.Mz;
        a.situation = 1;
        a.limit = 9.0;
        PolygonResult r;
        ASSERT_EQ(ec2.CalcMasque(a, r, false), 0) << r.message;
        const double MEd = std::hypot(f.My, f.Mz);
        const double ratio = biaxial_rectangle::ResistingMoment(law, section, steel, r.As, f.My, f.Mz) / MEd;
        EXPECT_GE(ratio, 0.995) << "As = " << r.As;
        EXPECT_LE(ratio, 1.01) << "As = " << r.As;
        EXPECT_GT(biaxial_rectangle::ResistingMoment(normal, section, steel, r.As, f.My, f.Mz) / MEd, ratio);
    }
}
