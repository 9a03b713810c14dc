/*
 * Checks two load containers: C1Last, whose records carry no span, and C1LastTr, whose adders and
 * getters also take a span number, Feld. Each test fills a set through its adders, then reads it
 * back by a 1-based index or compares its text dump. A getter's return value tells whether the
 * record carries a load, while its output arguments are written in either case. A return of 0 can
 * therefore mean an index outside the list or a record with negligible values, and only the
 * outputs tell the two apart. The C1Last tests share one mixed set.
 */
#include "statics/C1Last.h"
#include "statics/C1LastTr.h"

#include "DumpCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A span load set holding one record of every kind, plus an extra point load.
C1Last MixedSet() {
    C1Last set;
    set.AddNormalKraft(1, 0.5, 2.0, 10.0, 20.0, "N");
    set.AddTrapezLast(2, 1.0, 3.0, 0.0, 2.0, "T", 6);
    set.AddEinzelLast(3, 2.5, 40.0, "P", 4);
    // A second point load makes this the only list with two records. Its value of 5e-7 is small
    // enough to count as no load, yet it is not zero, so the tests can tell a stored record from a
    // cleared output.
    set.AddEinzelLast(3, 3.5, 5e-7, "tiny");
    set.AddMomentLast(4, 1.5, -12.0, "M");
    set.AddTempLast(5, 0.0, 4.0, 0.0, "Te");
    set.AddStsLast(6, 2, 1.5, "S");
    return set;
}

} // namespace

TEST(C1Last, GettersOutsideTheListClearTheirOutputs) {
    const C1Last set = MixedSet();
    // Indices start at 1, so 0 lies outside as well. The longest list holds two records, which
    // makes 3 the first index past the end of every kind.
    for (int i : {0, -1, 3, 99}) {
        // Presetting 7 proves that the getter writes its outputs. Had it left them alone, the sum
        // of the four values would be 28 instead of 0.
        int Lf = 7, iArt = 7, end = 7;
        double v1 = 7, v2 = 7, v3 = 7, v4 = 7;
        std::string text = "x";
        EXPECT_EQ(set.GetTrapezLast(i, Lf, v1, v2, v3, v4, text, iArt), 0);
        EXPECT_EQ(Lf, 0);
        EXPECT_EQ(v1 + v2 + v3 + v4, 0.0);
        EXPECT_TRUE(text.empty());
        // The cleared value of iArt is 1, not 0 as for the other numbers.
        EXPECT_EQ(iArt, 1);
        // The call before left 1 here, so without this reset the next check would pass even if
        // GetEinzelLast never touched iArt.
        iArt = 7;
        EXPECT_EQ(set.GetEinzelLast(i, Lf, v1, v2, text, iArt), 0);
        EXPECT_EQ(iArt, 1);
        EXPECT_EQ(set.GetStsLast(i, Lf, end, v1, text), 0);
        EXPECT_EQ(end, 0);
        EXPECT_EQ(v1, 0.0);
    }
}

TEST(C1Last, LoadTestsOfTheGetters) {
    const C1Last set = MixedSet();
    int Lf = 0, iArt = 0, end = 0;
    double a = 0, b = 0, q1 = 0, q2 = 0;
    std::string text;
    // q1 0 and q2 2 is a load.
    EXPECT_EQ(set.GetTrapezLast(1, Lf, a, b, q1, q2, text, iArt), 1);
    EXPECT_EQ(Lf, 2);
    EXPECT_EQ(q2, 2.0);
    EXPECT_EQ(text, "T");
    EXPECT_EQ(iArt, 6);
    // A point load of 5e-7 kN is filled in but carries no load.
    EXPECT_EQ(set.GetEinzelLast(2, Lf, a, b, text, iArt), 0);
    // The stored value comes back unrounded although the return is 0, so a caller must not take 0
    // to mean that the outputs are empty.
    EXPECT_EQ(b, 5e-7);
    EXPECT_EQ(text, "tiny");
    EXPECT_EQ(set.GetEinzelLast(1, Lf, a, b, text, iArt), 1);
    EXPECT_EQ(iArt, 4);
    EXPECT_EQ(set.GetMomentLast(1, Lf, a, b, text), 1);
    // A negative moment returns 1, so the load test goes by magnitude and the sign survives.
    EXPECT_EQ(b, -12.0);
    // A temperature record of Ke 0 still counts.
    EXPECT_EQ(set.GetTempLast(1, Lf, a, b, q1, text), 1);
    EXPECT_EQ(set.GetStsLast(1, Lf, end, a, text), 1);
    EXPECT_EQ(end, 2);
    EXPECT_EQ(a, 1.5);
}

TEST(C1Last, WalkUpToMaxAnzVisitsEveryRecordOnce) {
    const C1Last set = MixedSet();
    // Two point loads against one record of each other kind: the count is that of the longest
    // list, not the total of seven records.
    ASSERT_EQ(set.GetMaxAnz(), 2);
    int visited = 0;
    // The upper bound is inclusive because indices start at 1; stopping before it would miss the
    // second point load. Index 0 adds nothing, since Lf comes back 0 there.
    for (int i = 0; i <= set.GetMaxAnz(); ++i) {
        int Lf = 0, iArt = 0, end = 0;
        double a = 0, b = 0, c = 0, d = 0;
        std::string t;
        // Every getter fills Lf for a record in range, loaded or not.
        set.GetTrapezLast(i, Lf, a, b, c, d, t, iArt);
        visited += Lf != 0;
        // Lf is zeroed before each call so that a value left by the previous getter cannot be
        // counted again.
        Lf = 0;
        set.GetEinzelLast(i, Lf, a, b, t, iArt);
        visited += Lf != 0;
        Lf = 0;
        set.GetMomentLast(i, Lf, a, b, t);
        visited += Lf != 0;
        Lf = 0;
        set.GetTempLast(i, Lf, a, b, c, t);
        visited += Lf != 0;
        Lf = 0;
        set.GetStsLast(i, Lf, end, a, t);
        visited += Lf != 0;
    }
    // One trapezoid, two point loads, one moment, one temperature and one settlement give 1 + 2 +
    // 1 + 1 + 1 = 6.
    EXPECT_EQ(visited, 6); // all records but the axial force, which a span set cannot read back

    C1Last copy = set;
    // Clearing the copy must leave the source at 2, so the two sets may not share their records.
    copy.Clear();
    EXPECT_EQ(copy.GetMaxAnz(), 0);
    EXPECT_EQ(set.GetMaxAnz(), 2);
}

TEST(C1Last, DumpWritesEveryKindButSettlements) {
    const C1Last set = MixedSet();
    const std::string text = CaptureDump([&](std::FILE *f) { set.Dump(f, "Titel"); });
    // The dump counts i from 0, unlike the getters, and groups records by kind in its own order
    // rather than the order of adding. Feld is 0 throughout, and the 5e-7 load appears as 0.00
    // because two decimals are printed.
    const std::string expected = "\nC1Last-Dump Titel\n"
                                 "P -Last: i= 0, Feld= 0, Lf= 3, c=    2.50, P=   40.00                       \n"
                                 "P -Last: i= 1, Feld= 0, Lf= 3, c=    3.50, P=    0.00                       \n"
                                 "M -Last: i= 0, Feld= 0, Lf= 4, d=    1.50, M=  -12.00                       \n"
                                 "T -Last: i= 0, Feld= 0, Lf= 2, a=    1.00, b=    3.00, q1=    0.00,  q2=    2.00\n"
                                 "N -Last: i= 0, Feld= 0, Lf= 1, a=    0.50, b=    2.00, N1=   10.00,  N2=   20.00\n"
                                 "Te-Last: i= 0, Feld= 0, Lf= 5, a=    0.00, b=    4.00, Ke=    0.00            \n";
    EXPECT_EQ(text, expected);
    set.Dump(nullptr, "nothing"); // an absent file is no error
}

TEST(C1LastTr, RecordsCarryTheirSpan) {
    C1LastTr set;
    set.AddNormalKraft(1, 2, 0.5, 1.0, 0.0, 3.0, "N");
    set.AddTrapezLast(2, 3, 1.0, 0.0, 5.0, 5.0);
    // The empty text is spelled out only because iArt follows it in the argument list.
    set.AddEinzelLast(3, 1, 2.0, 10.0, "", 5);
    set.AddMomentLast(4, 2, 0.5, 8.0);
    set.AddTempLast(5, 1, 0.0, 2.0, 0.00123);
    set.AddStsLast(6, 4, 2.0, "S");

    int Lf = 0, Feld = 0, iArt = 0;
    double a = 0, b = 0, v1 = 0, v2 = 0;
    std::string t;
    EXPECT_EQ(set.GetNormalKraft(1, Lf, Feld, a, b, v1, v2, t), 1); // N1 0 and N2 3 is a load
    EXPECT_EQ(Feld, 2);
    EXPECT_EQ(set.GetTrapezLast(1, Lf, Feld, a, b, v1, v2, t, iArt), 1);
    EXPECT_EQ(Feld, 3);
    EXPECT_EQ(set.GetEinzelLast(1, Lf, Feld, a, b, t, iArt), 1);
    EXPECT_EQ(Feld, 1);
    EXPECT_EQ(iArt, 5);
    EXPECT_EQ(set.GetMomentLast(1, Lf, Feld, a, b, t), 1);
    EXPECT_EQ(Feld, 2);
    EXPECT_EQ(set.GetTempLast(1, Lf, Feld, a, b, v1, t), 1);
    EXPECT_EQ(Feld, 1);
    EXPECT_EQ(set.GetStsLast(1, Lf, Feld, a, t), 1);
    EXPECT_EQ(Feld, 4);
    // Every getter overwrites Lf, so this 6 belongs to the settlement record read last.
    EXPECT_EQ(Lf, 6);

    // A preset of 9 shows that the span number is cleared too when index 2 runs past the single
    // trapezoid.
    Feld = 9;
    EXPECT_EQ(set.GetTrapezLast(2, Lf, Feld, a, b, v1, v2, t, iArt), 0);
    EXPECT_EQ(Feld, 0);
    EXPECT_EQ(iArt, 1);
    // Both end values are negligible, so the getter returns 0, but v1 still receives 5e-7. That
    // separates this record from an index outside the list.
    set.AddNormalKraft(1, 0, 0.0, 1.0, 5e-7, -5e-7);
    EXPECT_EQ(set.GetNormalKraft(2, Lf, Feld, a, b, v1, v2, t), 0);
    EXPECT_EQ(v1, 5e-7);
}

TEST(C1LastTr, DumpPutsLfBeforeFeld) {
    C1LastTr set;
    set.AddTrapezLast(2, 3, 1.0, 0.0, 5.0, 6.5);
    set.AddEinzelLast(3, 1, 2.0, 10.0);
    set.AddMomentLast(4, 2, 0.5, 8.0);
    set.AddNormalKraft(1, 2, 0.5, 1.0, 0.0, 3.0);
    set.AddTempLast(5, 1, 0.0, 2.0, 0.00123);
    // This record must leave no trace in the expected text, which ends with the temperature line.
    set.AddStsLast(6, 4, 2.0);
    const std::string text = CaptureDump([&](std::FILE *f) { set.Dump(f, ""); });
    // An empty title still leaves the blank after the heading, and no empty line precedes it as in
    // the C1Last dump. Ke is printed with five decimals, so 0.00123 stays visible.
    const std::string expected = "C1LastTr-Dump \n"
                                 "Trapez: i= 0, Lf= 2, Feld= 3, a= 1.00, b= 0.00, q1=    5.00, q2=    6.50\n"
                                 "Einzel: i= 0, Lf= 3, Feld= 1, c= 2.00, P=   10.00\n"
                                 "Moment: i= 0, Lf= 4, Feld= 2, d= 0.50, M=    8.00\n"
                                 "Normal: i= 0, Lf= 1, Feld= 2, a= 0.50, b= 1.00, N1=    0.00, N2=    3.00\n"
                                 "Temperatur: i= 0, Lf= 5, Feld= 1, a= 0.00, b= 2.00, Ke= 0.00123 \n";
    EXPECT_EQ(text, expected);
}

TEST(C1LastTr, DrawingCallsWithTheFurtherIntAndTheObjectNumber) {
    C1LastTr set;
    // The drawings pass one further int to every adder; it changes nothing that is stored.
    EXPECT_EQ(set.AddNormalKraft(1, 2, 0.5, 1.0, 4.0, 3.0, "N", 7), 1);
    // Here the 6 is iArt and the trailing 7 is the further int; reading back 6 below shows that
    // the two are not mixed up.
    EXPECT_EQ(set.AddTrapezLast(2, 3, 1.0, 2.0, 5.0, 6.0, "T", 6, 7), 1);
    EXPECT_EQ(set.AddEinzelLast(3, 1, 2.0, 10.0, "P", 1, 7), 1);
    EXPECT_EQ(set.AddMomentLast(4, 2, 0.5, 8.0, "M", 7), 1);
    EXPECT_EQ(set.AddTempLast(5, 1, 0.0, 2.0, 0.5, "Te", 7), 1);
    EXPECT_EQ(set.AddStsLast(6, 4, 2.0, "S", 7), 1);

    // Starting obj at -1 makes the 0 written by the getter detectable. It is set back before each
    // later call because the previous one already left 0.
    int Lf = 0, Feld = 0, iArt = 0, obj = -1;
    double a = 0, b = 0, v1 = 0, v2 = 0;
    std::string t;
    EXPECT_EQ(set.GetNormalKraft(1, Lf, Feld, a, b, v1, v2, t, obj), 1);
    // The object number comes back as 0 even though 7 was passed when adding, so the two are not
    // connected.
    EXPECT_EQ(obj, 0);
    EXPECT_EQ(Feld, 2);
    EXPECT_EQ(v1, 4.0);
    obj = -1;
    EXPECT_EQ(set.GetTrapezLast(1, Lf, Feld, a, b, v1, v2, t, iArt, obj), 1);
    EXPECT_EQ(obj, 0);
    EXPECT_EQ(iArt, 6);
    EXPECT_EQ(t, "T");
    obj = -1;
    EXPECT_EQ(set.GetEinzelLast(1, Lf, Feld, a, b, t, iArt, obj), 1);
    EXPECT_EQ(obj, 0);
    EXPECT_EQ(b, 10.0);
    obj = -1;
    EXPECT_EQ(set.GetMomentLast(1, Lf, Feld, a, b, t, obj), 1);
    EXPECT_EQ(obj, 0);
    EXPECT_EQ(Lf, 4);
    obj = -1;
    EXPECT_EQ(set.GetTempLast(1, Lf, Feld, a, b, v1, t, obj), 1);
    EXPECT_EQ(obj, 0);
    EXPECT_EQ(v1, 0.5);
    obj = -1;
    EXPECT_EQ(set.GetStsLast(1, Lf, Feld, a, t, obj), 1);
    EXPECT_EQ(obj, 0);
    EXPECT_EQ(Feld, 4);

    // Outside the list: 0 with every output cleared.
    obj = -1;
    Feld = 9;
    EXPECT_EQ(set.GetTrapezLast(2, Lf, Feld, a, b, v1, v2, t, iArt, obj), 0);
    EXPECT_EQ(obj, 0);
    EXPECT_EQ(Feld, 0);
    EXPECT_EQ(iArt, 1);
    EXPECT_TRUE(t.empty());
}
