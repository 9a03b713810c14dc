// Design locations of a chain: keyed by round(x·10000), merged by key, walked in ascending x.
#include "statics/C1Exception.h"
#include "tests/brix/base/Testumgebung.h"
#include "tests/brix/model/ModellBalken.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace modeltest;
using brixtest::Fehlertext;

namespace {

// Restarts the walk at "Begin" and follows "Next" until GetOrt returns 0, so it moves the model's
// own cursor: a walk already in progress on that model does not survive the call. An empty chain
// gives an empty vector.
std::vector<double> abszissen(C1ZadiX &m, int zug) {
    std::vector<double> x;
    Ort o;
    for (int r = m.GetOrt(zug, "Begin", o); r; r = m.GetOrt(zug, "Next", o))
        x.push_back(o.x);
    return x;
}

// The whole text written into a temporary file; closes it.
std::string leseUndSchliesse(std::FILE *f) {
    // The stream was last written to; C requires a repositioning call before reading from it, and
    // the text has to be read from its start.
    std::rewind(f);
    std::string text;
    char puffer[1024];
    // fgets takes at most 1023 characters per call and keeps the newline, so a longer line arrives
    // in pieces and appending joins them unchanged.
    while (std::fgets(puffer, sizeof puffer, f))
        text += puffer;
    // Closing a std::tmpfile stream also deletes the file, so the text must be complete by now and
    // the caller must not use f again.
    std::fclose(f);
    return text;
}

} // namespace

// The calls set thirteen distinct keys out of order, five per span and three more, and the walk
// must return them sorted.
TEST(Orte, WieDerLaufSieSetzt) {
    // Two spans of 4 m, a point load at 3 m.
    ModellBalken b({0.0, 4.0, 8.0}, {LAGER_GELENKIG, LAGER_ROLLE, LAGER_ROLLE});
    C1ZadiX &m = *b;
    EXPECT_EQ(m.GetAnzOrt(1), 0);
    for (int i = 1; i <= 2; ++i) {
        // The loop index goes in unshifted: xa[1] is 0.0 and xa[2] is 4.0, so entry 0 belongs to
        // neither span.
        const double xa = m.GetStabzugRec(1).xa[static_cast<size_t>(i)];
        const double xe = m.GetStabzugRec(1).xe[static_cast<size_t>(i)];
        EXPECT_EQ(m.SetOrtAuflMitte(1, xa + 0.001, i), 1);
        m.SetOrtAuflRand(1, xa + 0.15, i);
        m.SetOrtAuflMitte(1, xe - 0.001, i);
        m.SetOrtAuflRand(1, xe - 0.15, i);
        // Member number 0 leaves it to the model to find the member from x.
        m.SetOrtX(1, xa + 2.0, 0);
    }
    // One location 1 cm to each side of the load at 3 m, giving 2.99 and 3.01 and none at 3.0
    // itself.
    m.SetOrtEinzelLastL(1, 3.0 - 0.01, 0);
    m.SetOrtEinzelLastR(1, 3.0 + 0.01, 0);
    m.SetOrtX(1, 4.0, 0);
    const std::vector<double> soll = {0.001, 0.15, 2.0, 2.99, 3.01, 3.85, 3.999, 4.0, 4.001, 4.15, 6.0, 7.85, 7.999};
    const std::vector<double> ist = abszissen(m, 1);
    ASSERT_EQ(ist.size(), soll.size());
    // Compared with a tolerance because values such as 4.0 - 0.15 are computed and need not equal
    // the literal to the last bit. The size assertion above keeps ist[i] in range.
    for (size_t i = 0; i < soll.size(); ++i)
        EXPECT_NEAR(ist[i], soll[i], 1e-12) << i;
    Ort o;
    // x = 4.0 ends member 1 and begins member 2, and it was set with member number 0, so this pins
    // which of the two the model picks.
    ASSERT_EQ(m.FindOrt(1, 4.0, 0.0, o), 1);
    EXPECT_EQ(o.iFeld, 1) << "the lower member at an interior node";
    ASSERT_EQ(m.FindOrt(1, 2.99, 0.0, o), 1);
    EXPECT_EQ(o.iFeld, 1);
    EXPECT_TRUE(o.EinzelLastL);
    ASSERT_EQ(m.FindOrt(1, 4.001, 0.0, o), 1);
    EXPECT_EQ(o.iFeld, 2);
    EXPECT_TRUE(o.AuflMitte);
    // The support edge of this span lies at 4.15, key 41500, and so stays a record apart from key
    // 40010 here.
    EXPECT_FALSE(o.AuflRand);
}

TEST(Orte, ZusammenfuehrenUndGrenzen) {
    ModellBalken b({0.0, 10.0}, {LAGER_GELENKIG, LAGER_ROLLE});
    C1ZadiX &m = *b;
    m.SetOrtAuflMitte(1, 2.0, 1);
    Ort r;
    // 2.00004 gives 20000.4, which rounds to key 20000, the key of the 2.0 already stored.
    r.x = 2.00004;
    r.iFeld = 1;
    r.AuflRand = true;
    r.Name = "spaeter";
    EXPECT_EQ(m.SetOrt(1, r), 1);
    EXPECT_TRUE(r.AuflMitte) << "the merged record comes back";
    // The test never fills Erg.Stabzug: SetOrt writes the chain number into the caller's record.
    EXPECT_EQ(r.Erg.Stabzug, 1);
    EXPECT_EQ(m.GetAnzOrt(1), 1);
    Ort o;
    ASSERT_EQ(m.GetOrt(1, "Begin", o), 1);
    // On a merge the later x and name replace the stored ones, while the flags of both records are
    // kept.
    EXPECT_EQ(o.x, 2.00004);
    EXPECT_EQ(o.Name, "spaeter");
    EXPECT_TRUE(o.AuflMitte);
    EXPECT_TRUE(o.AuflRand);

    m.SetOrtX(1, 3.00005, 1);
    // 30000.6 rounds up to 30001; the value before it sits on the half, 30000.5, and is expected
    // at 30000.
    m.SetOrtX(1, 3.00006, 1);
    EXPECT_EQ(m.GetAnzOrt(1), 3) << "keys 30000 and 30001";

    EXPECT_EQ(m.SetOrtX(1, 10.0, 1), 1);
    // The chain's end at 10.0 still counts as inside; one key step beyond either end is refused
    // with 0 and stores nothing, so the count below rises only from 3 to 4.
    EXPECT_EQ(m.SetOrtX(1, 10.0001, 1), 0);
    EXPECT_EQ(m.SetOrtX(1, -0.0001, 1), 0);
    EXPECT_EQ(m.GetAnzOrt(1), 4);
    // Unlike an x outside the chain, a chain number out of range is reported as an error with a
    // text, not by a return value.
    EXPECT_EQ(Fehlertext([&] { m.SetOrtX(10, 1.0, 1); }), "C1ZadiX::SetOrt, unzul. Parameter iStabzug");
    EXPECT_EQ(Fehlertext([&] { m.GetAnzOrt(-1); }), "C1ZadiX::GetAnzOrt, unzul. Parameter iStabzug");
    EXPECT_EQ(Fehlertext([&] { m.GetOrt(10, "Begin", o); }), "C1ZadiX::GetOrt, unzul. Parameter iStabzug");
    EXPECT_EQ(Fehlertext([&] { m.FindOrt(10, 1.0, 1.0, o); }), "C1ZadiX::GetOrt, unzul. Parameter iStabzug");

    // A member number below 1 is found from x.
    m.SetOrtX(1, 5.0, 0);
    ASSERT_EQ(m.FindOrt(1, 5.0, 0.0, o), 1);
    EXPECT_EQ(o.iFeld, 1);
}

// Both models get the same locations in the order 3, 1, 2, so ascending results come from the keys
// and not from the order of insertion.
TEST(Orte, LaufrichtungUndCursor) {
    ModellBalken b({0.0, 10.0}, {LAGER_GELENKIG, LAGER_ROLLE});
    ModellBalken c({0.0, 10.0}, {LAGER_GELENKIG, LAGER_ROLLE});
    for (double x : {3.0, 1.0, 2.0}) {
        b->SetOrtX(1, x, 1);
        c->SetOrtX(1, x, 1);
    }
    Ort o;
    EXPECT_EQ(b->GetOrt(1, "Next", o), 0) << "no cursor yet";
    EXPECT_EQ(b->GetOrt(1, "Prev", o), 0);
    // Direction words are matched without regard to case: "begin" here, "NEXT" further down.
    ASSERT_EQ(b->GetOrt(1, "begin", o), 1);
    EXPECT_EQ(o.x, 1.0);
    // The other model keeps its own cursor.
    ASSERT_EQ(c->GetOrt(1, "End", o), 1);
    EXPECT_EQ(o.x, 3.0);
    ASSERT_EQ(b->GetOrt(1, "Next", o), 1);
    EXPECT_EQ(o.x, 2.0);
    // A location added behind the cursor does not disturb the walk.
    b->SetOrtX(1, 2.5, 1);
    // The cursor stands on 2.0 when 2.5 is inserted, so the new location is the next one met,
    // before 3.0.
    ASSERT_EQ(b->GetOrt(1, "NEXT", o), 1);
    EXPECT_EQ(o.x, 2.5);
    ASSERT_EQ(b->GetOrt(1, "Next", o), 1);
    EXPECT_EQ(o.x, 3.0);
    EXPECT_EQ(b->GetOrt(1, "Next", o), 0);
    EXPECT_EQ(o.x, 3.0) << "nothing copied";
    // The failed "Next" left the cursor on 3.0, the last location, so "Prev" gives 2.5 and not 3.0
    // again.
    ASSERT_EQ(b->GetOrt(1, "Prev", o), 1);
    EXPECT_EQ(o.x, 2.5);
    ASSERT_EQ(c->GetOrt(1, "Prev", o), 1);
    EXPECT_EQ(o.x, 2.0);
    // An unknown direction word gives 0 and no error.
    EXPECT_EQ(b->GetOrt(1, "First", o), 0);
    ASSERT_EQ(b->GetOrt(1, "Begin", o), 1);
    EXPECT_EQ(b->GetOrt(1, "Prev", o), 0) << "before the first location";
    EXPECT_EQ(b->GetOrt(2, "Begin", o), 0) << "empty chain";
}

TEST(Orte, FindOrtMitToleranz) {
    struct Fall {
        double ort;
        int gefunden;
    };
    for (const Fall &f : {Fall{5.003, 1}, Fall{5.0005, 0}, Fall{6.1, 0}, Fall{3.9, 0}, Fall{5.0, 1}, Fall{4.0, 1}}) {
        // A new model per case, so that no location of an earlier case can answer the query.
        ModellBalken b({0.0, 10.0}, {LAGER_GELENKIG, LAGER_ROLLE});
        b->SetOrtX(1, f.ort, 1);
        Ort o;
        EXPECT_EQ(b->FindOrt(1, 5.0, 1.0, o), f.gefunden) << f.ort;
        if (f.gefunden) {
            // The record found carries its own stored x, not the 5.0 asked for.
            EXPECT_EQ(o.x, f.ort);
        }
    }
}

// Only a few fields are set, so the rest of the text pins the defaults of OrtErgebnis, such as
// kMod=1.00 and CalcSpannP =1.
TEST(Orte, DumpEinesErgebnisses) {
    OrtErgebnis e;
    e.Stabzug = 1;
    e.x = 2.5;
    e.ZustandT.My = 12.5;
    e.ZustandT.KombNr = 3;
    // Longer than its column: the expected line shows only the first 20 characters, and an empty
    // KombStr is padded to the same 20.
    e.ZustandT.KombStr = "0110000000000000000000000000000";
    e.Bewe.Asu = 4.02;
    e.Span1.Name = "Rechteck";
    std::FILE *f = std::tmpfile();
    C1ZadiX::DumpOrtErgebnis(f, e, "Titel");
    const std::string text = leseUndSchliesse(f);
    // Compared character by character, trailing blanks included, so a change to one column width
    // or label in the dump fails here. Names stand right-aligned in 20 characters: "Rechteck" has
    // 12 blanks before it.
    const std::string soll =
        "----------------------------------------------------------------------------------- \n"
        "Titel\n"
        "Stabzug=1  xgl. =   2.50000  Feldy =0   Feldz =0  sky =    0.00  skz=    0.00  zul.fy0=0.000000  "
        "zul.fz0=0.000000  zul.fy1=0.000000  zul.fz1=0.000000 zul.fy2=0.000000  zul.fz2=0.000000  Iy=         0  "
        "Iz=         0 \n"
        "CalcSpann =0  CalcSpannP =1  CalcKnick =1   CalcKipp =1  CalcVerform =1  CalcBT =1  CalcNetto =0 \n"
        "ZustandT   :  N =      0.00  Qy =      0.00  Qz=      0.00  Mx =      0.00  My=     12.50  Mz=      0.00  "
        "KombNr=  3   KombStr=01100000000000000000   bBrand=0 \n"
        "ZustandA   :  N =      0.00  Qy =      0.00  Qz=      0.00  Mx =      0.00  My=      0.00  Mz=      0.00  "
        "KombNr=  0   KombStr=                       bBrand=0 \n"
        "ZustandE   :  N =      0.00  Qy =      0.00  Qz=      0.00  Mx =      0.00  My=      0.00  Mz=      0.00  "
        "KombNr=  0   KombStr=                       bBrand=0 \n"
        "ZustandEMax:  N =      0.00  Qy =      0.00  Qz=      0.00  Mx =      0.00  My=      0.00  Mz=      0.00  "
        "KombNr=  0   KombStr=                       bBrand=0 \n"
        "ZustandEMin:  N =      0.00  Qy =      0.00  Qz=      0.00  Mx =      0.00  My=      0.00  Mz=      0.00  "
        "KombNr=  0   KombStr=                       bBrand=0 \n"
        "Bewe : Aso =    0.00  Asu =    4.02   Asl =    0.00    Asr  =    0.00   aswz =    0.00  aswy=    0.00  "
        "AsT=    0.00  My=    0.00  Mz=    0.00  N=    0.00  Qz=    0.00  Qy=    0.00  \n"
        "Span1: kMod=1.00  Gx  =   0.00  Tau =   0.00   Gv  =   0.00   Ausn = 0.00  AusnGx= 0.00  AusnTau= 0.00  "
        "AusnGv= 0.00  AusnStabi= 0.00  AusnF= 0.00  infolgeA=0  QuerNr= 0  Name=            Rechteck,  "
        "My=    0.00  Mz=    0.00  N=    0.00  Qz=    0.00  Qy=    0.00 \n"
        "Span2: kMod=1.00  Gx  =   0.00  Tau =   0.00   Gv  =   0.00   Ausn = 0.00  AusnGx= 0.00  AusnTau= 0.00  "
        "AusnGv= 0.00  AusnStabi= 0.00  AusnF= 0.00  infolgeA=0  QuerNr= 0  Name=                    ,  "
        "My=    0.00  Mz=    0.00  N=    0.00  Qz=    0.00  Qy=    0.00 \n"
        "Span3: kMod=1.00  Gx  =   0.00  Tau =   0.00   Gv  =   0.00   Ausn = 0.00  AusnGx= 0.00  AusnTau= 0.00  "
        "AusnGv= 0.00  AusnStabi= 0.00  AusnF= 0.00  infolgeA=0  QuerNr= 0  Name=                    ,  "
        "My=    0.00  Mz=    0.00  N=    0.00  Qz=    0.00  Qy=    0.00 \n"
        "VerformungMax [m]:  dx =  0.000000  dy =  0.000000  dz=  0.000000  Ausn= 0.00 \n"
        "VerformungMin [m]:  dx =  0.000000  dy =  0.000000  dz=  0.000000  Ausn= 0.00 \n"
        "Verformung i  [m]:  dx =  0.000000  dy =  0.000000  dz=  0.000000  Ausn= 0.00 \n"
        "Verformung i  [m]:  dx =  0.000000  dy =  0.000000  dz=  0.000000  Ausn= 0.00 \n"
        "Verformung i  [m]:  dx =  0.000000  dy =  0.000000  dz=  0.000000  Ausn= 0.00 \n"
        "Verformung i  [m]:  dx =  0.000000  dy =  0.000000  dz=  0.000000  Ausn= 0.00 \n"
        "Verformung i  [m]:  dx =  0.000000  dy =  0.000000  dz=  0.000000  Ausn= 0.00 \n";
    EXPECT_EQ(text, soll);
}

TEST(Orte, ModelldumpNurMitDatei) {
    ModellBalken b({0.0, 4.0}, {LAGER_GELENKIG, LAGER_ROLLE});
    b.querschnitt();
    b->SetOrtX(1, 1.0, 1);
    // Without a file Dump returns 0 and writes nothing.
    EXPECT_EQ(b->Dump(nullptr, "x"), 0);
    std::FILE *f = std::tmpfile();
    EXPECT_EQ(b->Dump(f, "ZadiDump"), 1);
    const std::string text = leseUndSchliesse(f);
    // rfind with position 0 can match only at the very start, so this is a prefix test. Chain 0
    // appears with its heading alone; in chain 1 the dashes that open a location's dump follow the
    // heading.
    EXPECT_EQ(text.rfind("\nZadiDump \nStabzug 0 \n\nStabzug 1 \n---", 0), 0u) << text.substr(0, 80);
}
