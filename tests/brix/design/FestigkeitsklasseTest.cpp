// One-axis bending of high-strength concrete through the real library in the law of its class, against the closed
// form of RectangleBlock.h (the same oracle as quarnDINr's design points: both modules give the same steel):
// rectangle 30/60, d1 = d2 = 5 cm, B500 with gamma_s 1.15. EC2 with the recommended alpha_cc 1.0: fcd = 90 / 1.5
// = 60 MN/m²; DIN 1045-1: fcd = 0.85 · 90 / (1.5 gamma_c') = 46.92 MN/m², gamma_c' = 1 / (1.1 - 90 / 500). Areas
// to 0.01 cm².
#include "Materialien.h"

#include "platform/ConcreteClasses.h"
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
