// System set-up: the design points of a span with their kind texts (positions and texts derived by hand from the
// candidate and merging rules), point loads and section changes, section pieces, support checks, springs and the
// analysis section records.
#include "InputRun.h"

#include "quarn/analysis/Helpers.h"
#include "quarn/analysis/ModelRecords.h"
#include "quarn/base/Blocks.h"
#include "quarn/input/InputReader.h"
#include "quarn/analysis/SectionRecords.h"
#include "quarn/analysis/SectionValues.h"
#include "quarn/input/SystemSetup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <tuple>

using namespace quarn;
using namespace quarntest;

namespace {

const std::string kType2 = "art=\"1\" breite=\"30\" cz=\"-1\"";

std::string Spans(std::initializer_list<double> lengths, const std::string &support = kType2) {
    std::string text = Field(0.0, support);
    for (const double l : lengths)
        text += Field(l, support);
    return text;
}

std::string Divisions(int n = 1) {
    const std::string v = std::to_string(n);
    return "<ausg protSchnittgr=\"" + v + "\" protBiege=\"" + v + "\" protSchub=\"" + v + "\"/>";
}

std::string Bewe(double d1) {
    std::ostringstream s;
    s << "<bewehrungsangaben><bewe l=\"100\" d1=\"" << d1 << "\" d2=\"3\"/></bewehrungsangaben>";
    return s.str();
}

std::string PointLoad(int feld, double la, double q1, double q2 = 0.0) {
    std::ostringstream s;
    s << "<lasten><last art=\"10\" feld=\"" << feld << "\" la=\"" << la << "\" einwirkung=\"0\" q1=\"" << q1
      << "\" q2=\"" << q2 << "\"/></lasten>";
    return s.str();
}

struct Point {
    float x;
    std::string text;
};

std::vector<Point> Points(int span) {
    std::vector<Point> all;
    for (int n = 1; n <= blk::SCHNITTWERTE.NPKT(span); ++n)
        all.push_back({blk::SCHNITTWERTE.XPKT(span, n), blk::EXTREMWERTE.PKTART(span, n).Str()});
    return all;
}

void ExpectPoints(const std::vector<Point> &actual, const std::vector<Point> &expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 2e-6) << i;
        EXPECT_EQ(actual[i].text, expected[i].text) << i << " at " << expected[i].x;
    }
}

const Point *At(const std::vector<Point> &points, float x) {
    for (const auto &p : points)
        if (std::fabs(p.x - x) < 1e-5f)
            return &p;
    return nullptr;
}

} // namespace

// Two spans of 5 m, supports "art" 1 (direct, type 2) 30 cm wide, rectangle 30/60, divisions 1 (base division 10,
// points i · 0.5 · 0.999999), d1 = 5 cm: faces 0.15, shear sections 0.15 + 0.55 = 0.70; on the right 5 - 0.70 = 4.30
// and 4.85. The division point 0 merges into the axis point 0; the axis point 5.0 merges into the division point
// 4.999995, which keeps its position and takes C = 2. Shear design (character 3) only between the shear sections
// and at the axes.
TEST(SystemSetup, BemessungspunkteDesBeispiels) {
    InputRun run(DocOf(InputOf(Spans({5.0, 5.0}), Rectangle(30, 60), Divisions() + Bewe(5.0))));
    ASSERT_EQ(run.System(), 0);
    const std::vector<Point> expected = {
        {0.0f, "1011000020"},       {0.15f, "1000000010"},     {0.4999995f, "0001000000"}, {0.70f, "1010000030"},
        {0.999999f, "0001000000"},  {1.25f, "0000000000"},     {1.4999985f, "0001000000"}, {1.999998f, "0001000000"},
        {2.4999975f, "0001000000"}, {2.999997f, "0001000000"}, {3.4999965f, "0001000000"}, {3.75f, "0000000000"},
        {3.999996f, "0001000000"},  {4.30f, "1010000030"},     {4.4999955f, "0001000000"}, {4.85f, "1000000010"},
        {4.999995f, "1011000020"}};
    ExpectPoints(Points(1), expected);
    ExpectPoints(Points(2), expected);

    // Support points in the stored meaning: 3 axis, 4 face, 5 shear section on the left of span s; 2, 1, 6 the
    // same on the right of span s - 1.
    struct Case {
        int support, kind, span;
        float x;
    } cases[] = {{1, 3, 1, 0.0f},  {1, 4, 1, 0.15f},     {1, 5, 1, 0.70f}, {2, 2, 1, 4.999995f},
                 {2, 1, 1, 4.85f}, {2, 6, 1, 4.30f},     {2, 3, 2, 0.0f},  {2, 4, 2, 0.15f},
                 {2, 5, 2, 0.70f}, {3, 2, 2, 4.999995f}, {3, 1, 2, 4.85f}, {3, 6, 2, 4.30f}};
    for (const auto &c : cases) {
        int j = 0, p = 0;
        GETSTUETZSTELLEN(c.support, c.kind, j, p);
        EXPECT_EQ(j, c.span) << c.support << " " << c.kind;
        ASSERT_GT(p, 0) << c.support << " " << c.kind;
        EXPECT_NEAR(blk::SCHNITTWERTE.XPKT(j, p), c.x, 2e-6) << c.support << " " << c.kind;
    }
    const auto &st = blk::STEUERUNG;
    EXPECT_EQ(st.NFELD, 2);
    EXPECT_EQ(st.NOJ, 3);
    EXPECT_EQ(st.NOL, 3);
    EXPECT_FLOAT_EQ(st.BHALBL(1), 0.15f);
    EXPECT_EQ(st.IARTR(2), 2);
    EXPECT_EQ(st.CZ(2), 1e10f);
    EXPECT_EQ(st.IAUFART(3), 2);
    EXPECT_FLOAT_EQ(st.XAUFL(3), 10.0f);
    const auto &sm = blk::SUSIMODELL;
    EXPECT_EQ(sm.MAUF, 4);
    EXPECT_EQ(sm.MQUE, 7);
    EXPECT_EQ(sm.NQUE, 32); // one record per interval: 16 + 16
    EXPECT_EQ(sm.MGEL, 40);
    EXPECT_EQ(sm.MKNL, 40);
}

// With d1 = 5 cm the effective depth is 55 cm: shear sections 0.15 + 0.55 = 0.70 and 5 - 0.70 = 4.30.
TEST(SystemSetup, SchubschnittMitNutzhoehe) {
    InputRun run(DocOf(InputOf(Spans({5.0, 5.0}), Rectangle(30, 60), Divisions() + Bewe(5.0))));
    ASSERT_EQ(run.System(), 0);
    const auto points = Points(1);
    ASSERT_NE(At(points, 0.70f), nullptr);
    EXPECT_EQ(At(points, 0.70f)->text, "1010000030");
    ASSERT_NE(At(points, 4.30f), nullptr);
    EXPECT_EQ(At(points, 0.75f), nullptr);
}

// Spans of 6 m (base division 0.6 m): a point load at 2.0 m of span 1.
TEST(SystemSetup, PunkteBeiEinzellasten) {
    struct Case {
        std::string name, load, support;
        std::vector<Point> expected; // the points beside the load
    } cases[] = {
        {"Kraft", PointLoad(1, 2.0, 20.0), kType2, {{1.999f, "1010002000"}, {2.001f, "1010003000"}}},
        {"Moment", PointLoad(1, 2.0, 0.0, 5.0), kType2, {{1.999f, "1100004000"}, {2.001f, "1100005000"}}},
        {"abhebend", PointLoad(1, 2.0, -5.0), kType2, {{1.999f, "1110002000"}, {2.001f, "1010003000"}}},
        {"aufStuetze", PointLoad(1, 6.0, 20.0), kType2, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        InputRun run(DocOf(InputOf(Spans({6.0, 6.0}), Rectangle(30, 60), Divisions() + c.load)));
        ASSERT_EQ(run.System(), 0);
        const auto points = Points(1);
        int beside = 0;
        for (const auto &p : points)
            if (p.text[6] != '0')
                ++beside;
        EXPECT_EQ(beside, static_cast<int>(c.expected.size()));
        for (const auto &e : c.expected) {
            const Point *p = At(points, e.x);
            ASSERT_NE(p, nullptr) << e.x;
            EXPECT_EQ(p->text, e.text) << e.x;
        }
        for (const auto &p : Points(2))
            EXPECT_EQ(p.text[6], '0');
    }
    // A load at the free end of a cantilever gives one point, inside the span.
    InputRun run(DocOf(InputOf(Field(0.0, "art=\"1\" cz=\"0\"") + Field(2.0, kType2) + Field(6.0, kType2),
                               Rectangle(30, 60), Divisions() + PointLoad(1, 0.0, 20.0))));
    ASSERT_EQ(run.System(), 0);
    const auto points = Points(1);
    int marked = 0;
    for (const auto &p : points)
        marked += p.text[6] != '0';
    EXPECT_EQ(marked, 1);
    EXPECT_EQ(points.front().text[6], '3'); // 0.001 merged into the point 0 of the span
    EXPECT_TRUE(KRAGARM(1));
}

// Span 1 of 6 m; sections 30/60 and 30/80 (hz 0 both: upper edges equal, lower edges 60 and 80).
TEST(SystemSetup, QuerschnittsstueckeUndIhrePunkte) {
    {
        InputRun run(
            DocOf(InputOf(Spans({6.0, 6.0}), Rectangle(30, 60, 0, 3.3) + Rectangle(30, 80, 3.3, -2000), Divisions())));
        ASSERT_EQ(run.System(), 0);
        const auto &qm = blk::QUERMATE;
        ASSERT_EQ(qm.NQTEIL, 3);
        EXPECT_EQ(qm.QTART(1), 1);
        EXPECT_EQ(qm.QTART(2), 3);
        EXPECT_FLOAT_EQ(qm.QXA(2), 3.3f);
        EXPECT_EQ(qm.QREC1(2), 1);
        EXPECT_EQ(qm.QREC2(2), 2);
        const auto &j = qm.QSPRUNG(2);
        EXPECT_EQ(j.KENN(1).Str() + j.KENN(2).Str() + j.KENN(3).Str() + j.KENN(4).Str(), " 1rr");
        EXPECT_FLOAT_EQ(j.WERT(1), 0.0f);
        EXPECT_FLOAT_EQ(j.WERT(2), 20.0f);
        EXPECT_FLOAT_EQ(j.WERT(4), 60.0f);
        EXPECT_EQ(qm.QTART(3), 1);
        EXPECT_FLOAT_EQ(qm.QXE(3), 12.0f);
        const auto points = Points(1);
        ASSERT_NE(At(points, 3.299f), nullptr);
        EXPECT_EQ(At(points, 3.299f)->text, "1110000200");
        ASSERT_NE(At(points, 3.301f), nullptr);
        EXPECT_EQ(At(points, 3.301f)->text, "1110000300");
        EXPECT_EQ(blk::STEUERUNG.IQGLEICH, 0);
    }
    {
        // A gap of 0.5 m: a varying piece from 3.2 to 3.7 with points 1 mm to either side of its ends, where the
        // slope of the lower edge changes; no subdivision (k = 1).
        InputRun run(
            DocOf(InputOf(Spans({6.0, 6.0}), Rectangle(30, 60, 0, 3.2) + Rectangle(30, 80, 3.7, -2000), Divisions())));
        ASSERT_EQ(run.System(), 0);
        const auto &qm = blk::QUERMATE;
        ASSERT_EQ(qm.NQTEIL, 3);
        EXPECT_EQ(qm.QTART(2), 2);
        EXPECT_FLOAT_EQ(qm.QXA(2), 3.2f);
        EXPECT_FLOAT_EQ(qm.QXE(2), 3.7f);
        EXPECT_EQ(qm.IVOUTE, 1);
        const auto points = Points(1);
        for (const auto &[x, text] : {std::pair{3.199f, "1110000200"},
                                      {3.201f, "1110000300"},
                                      {3.699f, "1110000200"},
                                      {3.701f, "1110000300"}}) {
            ASSERT_NE(At(points, x), nullptr) << x;
            EXPECT_EQ(At(points, x)->text, text) << x;
        }
    }
    {
        // A single record shorter than the beam covers the beam.
        InputRun run(DocOf(InputOf(Spans({6.0, 6.0}), Rectangle(30, 60, 0, 4.0))));
        ASSERT_EQ(run.System(), 0);
        EXPECT_EQ(blk::QUERMATE.NQTEIL, 1);
        EXPECT_FLOAT_EQ(blk::QUERMATE.QXE(1), 12.0f);
        EXPECT_FLOAT_EQ(ReadQuerRecord(1).R(20), 12.0f);
    }
    {
        // -1000 ends at the span's right support, -2000 at the beam end; the change of I on the support is a jump.
        InputRun run(DocOf(InputOf(Spans({6.0, 6.0}), Rectangle(30, 60, 0, -1000) + Rectangle(30, 80, 6.0, -2000))));
        ASSERT_EQ(run.System(), 0);
        const auto &qm = blk::QUERMATE;
        ASSERT_EQ(qm.NQTEIL, 3);
        EXPECT_FLOAT_EQ(qm.QXE(1), 6.0f);
        EXPECT_EQ(qm.QTART(2), 3);
        EXPECT_FLOAT_EQ(qm.QXE(3), 12.0f);
        EXPECT_FLOAT_EQ(ReadQuerRecord(1).R(20), 6.0f);
        EXPECT_FLOAT_EQ(ReadQuerRecord(2).R(20), 6.0f);
    }
}

TEST(SystemSetup, GrenzenUndUnzulaessigeEingaben) {
    std::string sections51;
    for (int k = 0; k < 26; ++k)
        sections51 += Rectangle(30, 60 + k % 2 * 10, 0.4 * k, k == 25 ? -2000 : 0.2); // the last runs to the end
    const std::string support3 = "art=\"2\" breite=\"30\" cz=\"-1\"";
    struct Case {
        std::string name, xml, box;
    } cases[] = {
        {"keinFeld", DocOf(InputOf(Field(0.0), Rectangle(30, 60))),
         "unzulässiges System: Kapitel System: Anzahl der Felder 0 ist nicht vorgesehen (1 bis 20)"},
        {"kurzesFeld", DocOf(InputOf(Spans({5.0, 0.0005}), Rectangle(30, 60))),
         "unzulässiges System: Kapitel System: Feld 2: Stützweite 0.0005 m ist nicht vorgesehen (0.001 bis 200 m)"},
        {"Querschnitt", DocOf(InputOf(Spans({5.0}), Rectangle(0, 60))),
         "falsche Eingabe im Kapitel Querschnitte: Querschnitt 1: Breite b 0 cm ist nicht vorgesehen (größer als 0 "
         "bis 1000 cm)"},
        {"keinQuerschnitt", DocOf(InputOf(Spans({5.0}), "")),
         "Kein Querschnitt eingegeben: Kapitel Querschnitte: Querschnitt (quer) fehlt (mindestens einer)"},
        {"Stuecke", DocOf(InputOf(Spans({10.0, 10.0}), sections51)),
         "zuviele Querschnitte: Kapitel Querschnitte: Anzahl der Querschnittsabschnitte 51 ist nicht vorgesehen "
         "(höchstens 50; je Querschnitt ein Abschnitt, je Feld eines Plattenbalkens mit berechneter Plattenbreite "
         "einer, dazu einer je Querschnittssprung und je Voute zwischen zwei Querschnitten)"},
        {"schmal", DocOf(InputOf(Spans({5.0}, "art=\"1\" breite=\"0.2\" cz=\"-1\""), Rectangle(30, 60))),
         "Auflagerbreite muss größer 0 sein: Kapitel System: Auflager 1: Auflagerbreite 0.2 cm ist nicht vorgesehen "
         "(größer als 0.2 cm)"},
        {"breit", DocOf(InputOf(Spans({3.0}, "art=\"1\" breite=\"300\" cz=\"-1\""), Rectangle(30, 60))),
         "Auflagerbreite zu groß: Kapitel System: Auflager 1: Auflagerbreite 300 cm ist nicht vorgesehen (kleiner als "
         "die Stützweite von Feld 1, 300 cm)"},
        {"Kandidaten",
         DocOf(
             InputOf(Spans({5.0}), Rectangle(30, 60), "<ausg protSchnittgr=\"50\" protBiege=\"48\" protSchub=\"1\"/>")),
         // 51 + 49 division places, 3 of the base division 2, 2 quarter points, axis, face and shear section on
         // either side: 111.
         "falsche Eingabe im Kapitel System: Feld 1: Anzahl der Stellen vor dem Zusammenfassen 111 ist nicht "
         "vorgesehen (höchstens 100; je Einzellast zwei, dazu die Teilung protSchnittgr, protBiege, protSchub, "
         "Querschnittswechsel, Auflagerränder, Lochmitten und je Lochrand zwei)"},
        // The shear sections lie d = 55 cm from the faces, between the division points.
        {"Punkte", DocOf(InputOf(Spans({5.0}), Rectangle(30, 60), "<ausg protSchnittgr=\"60\"/>")),
         "falsche Eingabe im Kapitel System: Feld 1: Anzahl der Bemessungsstellen 65 ist nicht vorgesehen "
         "(höchstens 50; je Einzellast zwei, dazu die Teilung protSchnittgr, protBiege, protSchub, "
         "Querschnittswechsel, Auflagerränder, Lochmitten und je Lochrand zwei)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        InputRun run(c.xml);
        EXPECT_EQ(run.System(), -1);
        EXPECT_EQ(run.Boxes(), std::vector<std::string>{c.box});
    }
    // An indirect support ("art" 2, type 3): no shear section, its face is marked 3.
    InputRun run(DocOf(InputOf(Spans({5.0}, support3), Rectangle(30, 60), Divisions())));
    ASSERT_EQ(run.System(), 0);
    const auto points = Points(1);
    ASSERT_NE(At(points, 0.15f), nullptr);
    EXPECT_EQ(At(points, 0.15f)->text, "1010000030");
    EXPECT_EQ(At(points, 0.75f), nullptr);
    int p = 0, j = 0;
    GETSTUETZSTELLEN(1, 4, j, p);
    EXPECT_NEAR(blk::SCHNITTWERTE.XPKT(1, p), 0.15f, 1e-6);
    GETSTUETZSTELLEN(1, 5, j, p);
    EXPECT_NEAR(blk::SCHNITTWERTE.XPKT(1, p), 0.15f, 1e-6);
}

// The design points a span holds (50) are counted at the input, where the set-up would place them: a document that
// passes the reader never stops in the set-up for them. One 5 m span as in the example above has 17 points; each
// point load at a free place adds two (la ± 1 mm), one at la = 0.5 m only one (la - 1 mm merges with the division
// point 0.4999995); each circular opening at a free place adds five (its centre, 1 mm either side of both edges).
TEST(SystemSetup, BemessungsstellenAnDerGrenze) {
    const float freeLoads[] = {0.3f, 0.4f, 0.6f, 0.8f, 0.9f, 1.1f, 1.2f, 1.4f, 1.6f,
                               1.7f, 1.8f, 1.9f, 2.1f, 2.2f, 2.3f, 2.4f, 2.6f};
    const float freeOpenings[] = {2.65f, 2.85f, 3.15f, 3.35f, 3.65f, 3.9f};
    const auto loads = [&](int n, bool atDivision) {
        std::ostringstream s;
        s << "<lasten>";
        for (int k = 0; k < n; ++k)
            s << "<last art=\"10\" feld=\"1\" la=\"" << freeLoads[k] << "\" einwirkung=\"0\" q1=\"10\" q2=\"0\"/>";
        if (atDivision)
            s << "<last art=\"10\" feld=\"1\" la=\"0.5\" einwirkung=\"0\" q1=\"10\" q2=\"0\"/>";
        s << "</lasten>";
        return s.str();
    };
    const auto openings = [&](int n) {
        std::ostringstream s;
        s << "<loecher>";
        for (int k = 0; k < n; ++k)
            s << "<loch art=\"1\" auflager=\"0\" xa=\"" << freeOpenings[k]
              << "\" z=\"20.0\" b=\"10.0\" h=\"10.0\" d1o=\"5.0\" d2u=\"5.0\" As1uMin=\"0.0\" As2uMin=\"0.0\" "
                 "As1oMin=\"0.0\" As2oMin=\"0.0\" iModus=\"0\"/>";
        s << "</loecher>";
        return s.str();
    };
    struct Case {
        std::string name, rest;
        int points; // 0: stops with the count below
        int count;
        int beside; // of them the points beside point loads
    } cases[] = {
        {"Einzellasten 50", loads(16, true), 50, 0, 0},          // 17 + 2 · 16 + 1
        {"Einzellasten 51", loads(17, false), 0, 51, 34},        // 17 + 2 · 17
        {"Loecher 50", loads(4, false) + openings(5), 50, 0, 0}, // 17 + 2 · 4 + 5 · 5
        {"Loecher 51", loads(2, false) + openings(6), 0, 51, 4}, // 17 + 2 · 2 + 5 · 6
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        InputRun run(DocOf(InputOf(Spans({5.0}), Rectangle(30, 60), Divisions() + Bewe(5.0) + c.rest)));
        if (c.points > 0) {
            ASSERT_EQ(run.System(), 0) << (run.Boxes().empty() ? "" : run.Boxes().back());
            EXPECT_EQ(blk::SCHNITTWERTE.NPKT(1), c.points);
            continue;
        }
        // The reader stops, before the set-up.
        EXPECT_EQ(run.Read(), -1);
        EXPECT_EQ(run.Boxes(),
                  std::vector<std::string>{"falsche Eingabe im Kapitel System: Feld 1: Anzahl der Bemessungsstellen " +
                                           std::to_string(c.count) +
                                           " ist nicht vorgesehen (höchstens 50; je Einzellast zwei, dazu die "
                                           "Teilung protSchnittgr, protBiege, protSchub, Querschnittswechsel, "
                                           "Auflagerränder, Lochmitten und je Lochrand zwei; hier " +
                                           std::to_string(c.beside) + " neben Einzellasten)"});
    }
}

// E = 29000 MN/m² (default), rectangle 30/60: I = 30 · 60³ / 12 = 540000 cm⁴ = 0.0054 m⁴.
TEST(SystemSetup, Drehfedern) {
    const auto cmy = [](const std::string &value, int type) {
        return "art=\"1\" breite=\"30\" cz=\"-1\" cmy=\"" + value + "\" cmy_type=\"" + std::to_string(type) + "\"";
    };
    struct Case {
        std::string name, first, middle;
        float c1, c2;
    } cases[] = {
        // 50 %: c = 3 E I r / ((1 - r) L) = 3000 · 29000 · 0.0054 / 6 = 78300 kNm/rad
        {"halb", cmy("-50", 0), kType2, 78300.0f, 0.0f},
        {"fast voll", cmy("-99", 0), kType2, 1e10f, 0.0f},
        {"frei", cmy("0", 0), cmy("-1", 0), 0.0f, 1e10f},
        {"Feder", cmy("2500", 0), kType2, 2500.0f, 0.0f},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        InputRun run(
            DocOf(InputOf(Field(0.0, c.first) + Field(6.0, c.middle) + Field(6.0, kType2), Rectangle(30, 60))));
        ASSERT_EQ(run.System(), 0);
        EXPECT_NEAR(blk::STEUERUNG.CMY(1), c.c1, c.c1 * 1e-5);
        EXPECT_NEAR(blk::STEUERUNG.CMY(2), c.c2, c.c2 * 1e-5);
    }
    // Values between free and a fixity of 2 %, and a degree of fixity given negated where it stands as it is, read
    // as free or as 1.5 %: no one means them, the input stops.
    for (const auto &[value, type] : {std::pair{"-0.5", 0}, std::pair{"-1.5", 0}, std::pair{"-50", 1}}) {
        InputRun run(DocOf(InputOf(Field(0.0, cmy(value, type)) + Field(6.0, kType2), Rectangle(30, 60))));
        EXPECT_EQ(run.System(), -1) << value << " " << type;
    }
    // Columns: above h 3 m, below h 6 m, same I and E, end condition 0: c = 3 · 1000 · E · I / h, so the share
    // above is (1/3) / (1/3 + 1/6) = 2/3; equal columns share half and half.
    const auto columns = [](double hBelow) {
        std::ostringstream s;
        s << "art=\"1\" breite=\"30\" cz=\"-1\" cmy=\"1\" cmy_type=\"2\"><SDcmy bEnableOben=\"1\" ograd=\"0\" "
             "oIy=\"0.001\" oh=\"3\" oemod=\"29000\" bEnableUnten=\"1\" ugrad=\"0\" uIy=\"0.001\" uh=\""
          << hBelow << "\" uemod=\"29000\"/></support><support art=\"0\"";
        return s.str();
    };
    for (const auto &[hBelow, above] : {std::pair{6.0, 2.0f / 3.0f}, std::pair{3.0, 0.5f}}) {
        InputRun run(DocOf(InputOf(Field(0.0, columns(hBelow)) + Field(6.0, kType2), Rectangle(30, 60))));
        ASSERT_EQ(run.System(), 0);
        EXPECT_NEAR(blk::STEUERUNG.FAKOBEN(1), above, 1e-6);
        EXPECT_NEAR(blk::STEUERUNG.FAKUNTEN(1), 1.0f - above, 1e-6);
        EXPECT_FLOAT_EQ(blk::STEUERUNG.CMY(1), 1.0f);
    }
}

// Two sections on span 1 (6 m): 30/60 to 3.3, 30/80 beyond (I = 30 · 80³ / 12 = 1280000 cm⁴). The records per
// interval are taken at the interval middles; the interval across the jump (3.299 .. 3.301) belongs to the first
// piece: I1 = (540000 · 3.301 + 1280000 · 2.699) / 6.
TEST(SystemSetup, QuerschnittssaetzeDerBerechnung) {
    {
        InputRun run(
            DocOf(InputOf(Spans({5.0, 5.0}), Rectangle(30, 60), "<verformungen zustandI=\"0\" zustandII=\"0\"/>")));
        ASSERT_EQ(run.System(), 0);
        EXPECT_EQ(blk::STEUERUNG.IQGLEICH, 1);
        EXPECT_EQ(blk::SUSIMODELL.NQUE, 2);
        const auto r = ReadModelRecord<NG7Querschnitt>(blk::SUSIMODELL.MQUE + 1);
        EXPECT_NEAR(r.i, 0.0054f, 1e-9);
        EXPECT_NEAR(r.a, 0.18f, 1e-7);
        EXPECT_NEAR(r.h, 0.6f, 1e-7);
        EXPECT_FLOAT_EQ(r.b, 30.0f);
    }
    {
        InputRun run(DocOf(InputOf(Field(0.0, "art=\"1\" breite=\"30\" cz=\"-1\" cmy=\"-50\"") + Field(6.0, kType2),
                                   Rectangle(30, 60, 0, 3.3) + Rectangle(30, 80, 3.3, -2000), Divisions())));
        ASSERT_EQ(run.System(), 0);
        EXPECT_EQ(blk::STEUERUNG.IQGLEICH, 0);
        EXPECT_EQ(blk::SUSIMODELL.NQUE, blk::SCHNITTWERTE.NPKT(1) - 1);
        const double i1 = (540000.0 * 3.301 + 1280000.0 * 2.699) / 6.0 * 1e-8;
        EXPECT_NEAR(blk::STEUERUNG.CMY(1), 3000.0 * 29000.0 * i1 / 6.0, 3000.0 * 29000.0 * i1 / 6.0 * 1e-4);
        EXPECT_EQ(blk::SCHNITTWERTE.IQSTAB(1, 1), 1);
    }
}

namespace {

// The changes along the beam that change a design value, at the beam's abscissa: changes of the given
// reinforcement, section jumps, both ends of a haunch and both edges of every web opening ("xa" its centre line,
// "b" its width in cm).
std::vector<std::pair<float, std::string>> ChangesAlongTheBeam() {
    std::vector<std::pair<float, std::string>> changes;
    const int ranges = std::clamp(blk::EXTREMWERTE.NBEWE, 0, 20);
    float end = 0.0f;
    for (int r = 1; r < ranges; ++r) {
        const auto &a = blk::NACHWEISE.BEWE(r);
        const auto &b = blk::NACHWEISE.BEWE(r + 1);
        if (a.L == 0.0f)
            break;
        end += a.L;
        if (!(a.D1 == b.D1 && a.D2 == b.D2 && a.AS1 == b.AS1 && a.AS2 == b.AS2 && a.INDEXTHETA == b.INDEXTHETA &&
              a.THETA == b.THETA))
            changes.emplace_back(end, "Bewehrungsbereich " + std::to_string(r));
    }
    const auto &qm = blk::QUERMATE;
    for (int p = 1; p <= qm.NQTEIL; ++p) {
        if (qm.QTART(p) == 3)
            changes.emplace_back(qm.QXA(p), "Querschnittssprung");
        if (qm.QTART(p) == 2) {
            changes.emplace_back(qm.QXA(p), "Voutenanfang");
            changes.emplace_back(qm.QXE(p), "Voutenende");
        }
    }
    const auto &st = blk::STEUERUNG;
    for (int n = 1; n <= std::clamp(blk::EXTREMWERTE.NLOCH, 0, 50); ++n) {
        const auto &l = blk::NACHWEISE.LOCH(n);
        const int s = static_cast<int>(l.AUFLAGER);
        if ((l.ART != 1 && l.ART != 2) || s <= 0 || s > st.NFELD + 1)
            continue;
        const float xg = l.XA + st.XAUFL(s);
        changes.emplace_back(xg - l.B / 200.0f, "Aussparung " + std::to_string(n) + " links");
        changes.emplace_back(xg + l.B / 200.0f, "Aussparung " + std::to_string(n) + " rechts");
    }
    return changes;
}

// Every change inside a span has a point 1 mm to either side, listed in the tables of forces, bending and shear and
// marked as the left or the right side; a change within 1 mm of a support has the support's points.
int ExpectBothSidesOfEveryChange(const std::string &name) {
    const auto &st = blk::STEUERUNG;
    int checked = 0;
    for (const auto &[x, what] : ChangesAlongTheBeam())
        for (int j = 1; j <= st.NFELD; ++j) {
            const float xl = st.XAUFL(j), xr = st.XAUFL(j + 1);
            if (!(x - xl > 0.0011f && xr - x > 0.0011f))
                continue;
            const auto points = Points(j);
            for (const auto &[side, mark] : {std::pair{-1.0f, '2'}, std::pair{1.0f, '3'}}) {
                const float at = x - xl + side * st.DXPKT;
                const Point *p = At(points, at);
                EXPECT_NE(p, nullptr) << name << ": " << what << " at " << x << ", no point at " << at << " of span "
                                      << j;
                if (!p)
                    continue;
                EXPECT_EQ(p->text.substr(0, 3), "111") << name << ": " << what << " at " << x;
                EXPECT_EQ(p->text[7], mark) << name << ": " << what << " at " << x;
            }
            ++checked;
        }
    return checked;
}

} // namespace

// Generated beams with each kind of change inside a span, and every example: both sides of every change.
TEST(SystemSetup, PunkteBeidseitsJedesWechsels) {
    const std::string opening =
        "<loecher><loch art=\"0\" auflager=\"0\" xa=\"2.0\" z=\"20.0\" b=\"40.0\" h=\"20.0\" d1o=\"5.0\" d2u=\"5.0\" "
        "As1uMin=\"0.0\" As2uMin=\"0.0\" As1oMin=\"0.0\" As2oMin=\"0.0\" iModus=\"0\"/><loch art=\"1\" auflager=\"1\" "
        "xa=\"4.5\" z=\"20.0\" b=\"25.0\" h=\"25.0\" d1o=\"5.0\" d2u=\"5.0\" As1uMin=\"0.0\" As2uMin=\"0.0\" "
        "As1oMin=\"0.0\" As2oMin=\"0.0\" iModus=\"0\"/></loecher>";
    const std::string ranges = "<bewehrungsangaben><bewe l=\"3.0\" d1=\"5\" d2=\"3\"/><bewe l=\"0\" d1=\"20\" "
                               "d2=\"3\"/></bewehrungsangaben>";
    const std::vector<std::pair<std::string, std::string>> generated = {
        {"Bereiche", InputOf(Spans({6.0, 6.0}), Rectangle(30, 60), Divisions() + ranges)},
        {"Sprung", InputOf(Spans({6.0, 6.0}), Rectangle(30, 60, 0, 3.3) + Rectangle(30, 80, 3.3, -2000), Divisions())},
        {"Voute", InputOf(Spans({6.0, 6.0}), Rectangle(30, 60, 0, 3.2) + Rectangle(30, 80, 3.7, -2000), Divisions())},
        {"Aussparungen", InputOf(Spans({6.0, 6.0}), Rectangle(30, 60), Divisions() + opening)},
    };
    for (const auto &[name, input] : generated) {
        InputRun run(DocOf(input));
        ASSERT_EQ(run.System(), 0) << name << " " << (run.Boxes().empty() ? "" : run.Boxes().back());
        EXPECT_GE(ExpectBothSidesOfEveryChange(name), 1) << name;
    }
    for (const auto &entry : std::filesystem::directory_iterator(QUARN_EXAMPLES)) {
        if (entry.path().extension() != ".xml")
            continue;
        InputRun run(ReadFile(entry.path()));
        ASSERT_EQ(run.System(), 0) << entry.path().filename();
        ExpectBothSidesOfEveryChange(entry.path().filename().string());
    }
}

// Given reinforcement in two ranges, d1 = 5 cm to 3.0 m and 20 cm beyond: points 1 mm to either side of the change,
// each listed for bending and shear and each inside its own range (a point at the end of a range belongs to it).
// Ranges with the same values give no points; a change on a support has the support's points.
TEST(SystemSetup, PunkteBeidseitsEinesBewehrungswechsels) {
    const auto ranges = [](double l1, double d1b) {
        std::ostringstream s;
        s << "<bewehrungsangaben><bewe l=\"" << l1 << "\" d1=\"5\" d2=\"3\"/><bewe l=\"0\" d1=\"" << d1b
          << "\" d2=\"3\"/></bewehrungsangaben>";
        return s.str();
    };
    {
        InputRun run(DocOf(InputOf(Spans({6.0, 6.0}), Rectangle(30, 60), Divisions() + ranges(3.0, 20.0))));
        ASSERT_EQ(run.System(), 0);
        const auto points = Points(1);
        for (const auto &[x, mark, d1] : {std::tuple{2.999f, '2', 5.0f}, std::tuple{3.001f, '3', 20.0f}}) {
            const Point *p = At(points, x);
            ASSERT_NE(p, nullptr) << x;
            EXPECT_EQ(p->text.substr(0, 3), "111") << x;
            EXPECT_EQ(p->text[7], mark) << x;
            float d2 = 0, d1x = 0, as2 = 0, as1 = 0, zero1 = 0, zero2 = 0, angle = 0;
            int n = 0, angleIndex = 0;
            BEWE(x, d2, d1x, as2, as1, n, zero1, zero2, angleIndex, angle);
            EXPECT_FLOAT_EQ(d1x, d1) << x;
        }
    }
    for (const auto &[l1, d1b] : {std::pair{3.0, 5.0}, std::pair{6.0, 20.0}}) {
        InputRun run(DocOf(InputOf(Spans({6.0, 6.0}), Rectangle(30, 60), Divisions() + ranges(l1, d1b))));
        ASSERT_EQ(run.System(), 0);
        for (int span : {1, 2})
            for (const auto &p : Points(span))
                EXPECT_EQ(p.text[7], '0') << l1 << " " << d1b << " " << p.x;
    }
}
