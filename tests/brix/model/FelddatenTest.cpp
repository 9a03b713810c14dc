// Span data from the supports along the chain: lengths between supports, span types, buckling length (twice the
// length of a cantilever) and the permissible deflection L/nFeld or L/nKrag.
#include "tests/brix/base/Testumgebung.h"
#include "tests/brix/model/ModellBalken.h"

#include <gtest/gtest.h>

using namespace modeltest;
using brixtest::Fehlertext;

TEST(Felddaten, DreiFelder) {
    ModellBalken b({0.0, 4.0, 10.0, 15.0}, {LAGER_GELENKIG, LAGER_ROLLE, LAGER_ROLLE, LAGER_ROLLE});
    struct Fall {
        double x, L;
        int typ;
    };
    for (const Fall &f : {Fall{2.0, 4.0, 4}, Fall{7.0, 6.0, 3}, Fall{12.0, 5.0, 4}}) {
        EXPECT_EQ(b->CalcFeldL(1, f.x, 1), f.L) << f.x;
        EXPECT_EQ(b->CalcFeldTyp(1, f.x, 1), f.typ) << f.x;
        EXPECT_EQ(b->CalcSkTraeger(1, f.x, 1), f.L) << f.x;
        EXPECT_EQ(b->CalcZulF(1, f.x, 1, 250.0, 125.0, false), f.L / 250.0) << f.x;
    }
    // Direction 2 reads the y springs: held as well.
    EXPECT_EQ(b->CalcFeldL(1, 7.0, 2), 6.0);
    // A divisor of 0 sets no limit.
    EXPECT_EQ(b->CalcZulF(1, 7.0, 1, 0.0, 125.0, false), 0.0);
}

TEST(Felddaten, EinzelstabUndKragarm) {
    ModellBalken beide({0.0, 5.0}, {LAGER_GELENKIG, LAGER_ROLLE});
    EXPECT_EQ(beide->CalcFeldTyp(1, 2.0, 1), 1);
    EXPECT_EQ(beide->CalcSkTraeger(1, 2.0, 1), 5.0);

    ModellBalken frei({0.0, 5.0}, {LAGER_EINGESPANNT, 0});
    EXPECT_EQ(frei->CalcFeldTyp(1, 2.0, 1), 2);
    EXPECT_EQ(frei->CalcSkTraeger(1, 2.0, 1), 10.0);
    EXPECT_EQ(frei->CalcZulF(1, 2.0, 1, 250.0, 125.0, false), 5.0 / 125.0);

    // Span beside a cantilever: nFeld; the cantilever: nKrag, also with the continuity switch (one member at
    // the free end).
    ModellBalken krag({0.0, 6.0, 8.0}, {LAGER_GELENKIG, LAGER_ROLLE, 0});
    EXPECT_EQ(krag->CalcZulF(1, 3.0, 1, 250.0, 125.0, false), 6.0 / 250.0);
    EXPECT_EQ(krag->CalcZulF(1, 7.0, 1, 250.0, 125.0, true), 2.0 / 125.0);
    EXPECT_EQ(krag->CalcFeldL(1, 7.0, 1), 2.0);
    EXPECT_EQ(krag->CalcSkTraeger(1, 7.0, 1), 4.0);
}

TEST(Felddaten, UngestuetzterKnotenImFeld) {
    ModellBalken b({0.0, 2.0, 5.0}, {LAGER_GELENKIG, 0, LAGER_ROLLE});
    EXPECT_EQ(b->CalcFeldL(1, 1.0, 1), 5.0);
    EXPECT_EQ(b->CalcFeldL(1, 4.0, 1), 5.0);
    EXPECT_EQ(b->CalcFeldTyp(1, 1.0, 1), 4) << "a member beside it, whatever the supports";
    // The continuity switch counts a node where two members meet as supported.
    EXPECT_EQ(b->CalcZulF(1, 1.0, 1, 250.0, 125.0, false), 5.0 / 250.0);
}

TEST(Felddaten, ZwischenspeicherUndFehler) {
    ModellBalken b({0.0, 4.0, 10.0}, {LAGER_GELENKIG, LAGER_ROLLE, LAGER_ROLLE});
    EXPECT_EQ(b->CalcFeldL(1, 7.0, 1), 6.0);
    EXPECT_EQ(b->CalcFeldTyp(1, 7.0, 1), 4);
    // Supports taken away afterwards: the cached answers stay.
    b->SetGele(LAGER_ROLLE, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(b->CalcFeldL(1, 7.0, 1), 6.0);
    EXPECT_EQ(b->CalcFeldTyp(1, 7.0, 1), 4);
    EXPECT_EQ(b->CalcFeldL(1, 7.5, 1), 10.0) << "a new point reads the supports";
    EXPECT_EQ(b->m_CalcFeldL.size(), 2u);

    EXPECT_EQ(Fehlertext([&] { b->CalcFeldL(10, 1.0, 1); }), "C1ZadiX::CalcFeldL, unzul. Parameter iStabzug");
    EXPECT_EQ(Fehlertext([&] { b->CalcFeldL(1, 11.0, 1); }), "C1ZadiX::CalcFELDL, StabZug2Stab");
    EXPECT_EQ(Fehlertext([&] { b->CalcFeldTyp(1, 11.0, 1); }), "C1ZadiX::CalcFeldTyp, StabZug2Stab");
    EXPECT_EQ(Fehlertext([&] { b->CalcSkTraeger(10, 1.0, 1); }), "unzul. Parameter iStabzug in C1ZadiX::CalcSkTraeger");
    EXPECT_EQ(Fehlertext([&] { b->CalcSkTraeger(1, 11.0, 1); }), "StabZug2Stab in C1ZadiX::CalcSkTraeger");
    EXPECT_EQ(Fehlertext([&] { b->CalcZulF(10, 1.0, 1, 1, 1, false); }),
              "C1ZadiX::CalcZulF, unzul. Parameter iStabzug");
    EXPECT_EQ(Fehlertext([&] { b->CalcZulF(1, 11.0, 1, 1, 1, false); }), "C1ZadiX::CalcZulF, StabZug2Stab");
}
