// The steel of a design location is the envelope of its states: a second design of the governing state for its
// redistributed or minimum moment adds to it and never takes away what another state of the location needs.
// Position: three spans of 5.5 m, 30/60 with bars 5 cm from every face (d = 55 cm), g = 20 and q = 25 kN/m span
// by span, and a lateral load of 40 kN/m on span 1 as a variable action of its own. Where it leads, the state has
// the larger Mz and the smaller My, so at many points the state that needs the most steel on one face is not the
// state that governs the location.
#include "brix/base/C1StabInput.h"
#include "brix/design/C1BemessungBeton.h"
#include "tests/brix/model/StabRechnung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace modeltest;

namespace {

constexpr double l = 5.5;

std::string position(const std::string &norm) {
    return seitlicheLast({l, l, l}, 1, 40.0, norm);
}

// Spans of l1 and 4 m, g = 5 kN/m on span 2, and two variable actions of their own (ψ0 = 0.7): q1 on span 1,
// q2 = 40 kN/m on span 2 (with seitlich 0.3 kN/m across on span 1 in q1's action as well). The long span gives the
// largest support moment where q1 leads; where q2 leads, the short span's own fixed-end moment is the larger, so at
// the support face of span 2 a state that does not govern the location needs the most steel by its minimum
// moment: 12 m with q1 = 2 kN/m once the support moments are redistributed, 16 m with q1 = 0.7 kN/m without.
std::string kurzesFeld(const std::string &norm, bool seitlich, double l1, double q1) {
    const std::string einw = "<einwirkung einw=\"1\" indexKLED=\"0\" indexKategorie=\"0\" desc=\"G\" "
                             "alternativgruppe=\"0\" einwNichtAufteilen=\"0\"/>\n"
                             "<einwirkung einw=\"2\" indexKLED=\"1\" indexKategorie=\"0\" desc=\"Q1\" "
                             "alternativgruppe=\"0\" indexGruppeHHHH=\"1\" einwNichtAufteilen=\"1\"/>\n"
                             "<einwirkung einw=\"3\" indexKLED=\"1\" indexKategorie=\"0\" desc=\"Q2\" "
                             "alternativgruppe=\"0\" indexGruppeHHHH=\"1\" einwNichtAufteilen=\"1\"/>\n";
    std::string lasten = gleichlast(2, 1, 5.0) + gleichlast(1, 2, q1) + gleichlast(2, 3, 40.0);
    if (seitlich)
        lasten += R"(<last feld="1" richtung="2" art="1" einwirkung="2" qa="0.3" la="0.0" ll="-1.0"/>)"
                  "\n";
    std::string xml = dokument({l1, 4.0}, lasten, "", einw, "norm=\"" + norm + "\"");
    xml.replace(xml.find("d2=\"5.0\""), 8, "d2=\"5.0\" dl=\"5.0\" dr=\"5.0\"");
    return xml;
}

enum Umlagerung { keine, eingeschraenkt, frei };
enum Lage { dreiFelder, kurzesFeld12, kurzesFeld16 };

std::string position(const std::string &norm, Lage lage) {
    if (lage == dreiFelder)
        return position(norm);
    return lage == kurzesFeld12 ? kurzesFeld(norm, true, 12.0, 2.0) : kurzesFeld(norm, true, 16.0, 0.7);
}

struct UmlagerungsLauf : Rechnung {
    UmlagerungsLauf(const std::string &norm, bool nur1achsig, Umlagerung u, Lage lage = dreiFelder)
        : Rechnung(position(norm, lage)) {
        C1StabInput &in = *lauf.input;
        in.umlagerungY = u != keine;
        in.umlagerungZ = false;
        in.uEingeschraenkt = u == eingeschraenkt;
        in.uFaktor = 20;
        in.mindestM = true;
        in.m_Beton.fctm = 2.9;
        in.m_StahlBiege.fyk = 500.0;
        in.nur1achsig = nur1achsig;
        fuellen();
    }
};

// Steel of the faces bottom, top, left, right for one state; the free polygon gives its total in the first.
struct Bedarf {
    double As[4] = {};
};

Bedarf bemessen(C1BemessungBeton &bem, bool polygon, bool nur1achsig, double N, double My, double Mz) {
    Bedarf b;
    if (polygon) {
        b.As[0] = polygonStahl(bem, N, My, Mz);
        return b;
    }
    for (int achse = 1; achse <= (nur1achsig ? 1 : 2); ++achse) {
        BendingAction a;
        a.N = N;
        a.M = achse == 1 ? My : Mz;
        a.situation = 1;
        a.axis = achse;
        BendingResult r;
        bem.CalcBiege(a, r, true);
        b.As[2 * achse - 2] = r.As1;
        b.As[2 * achse - 1] = r.As2;
    }
    return b;
}

} // namespace

class NachlaufHuelle : public testing::TestWithParam<std::tuple<const char *, bool, Umlagerung, Lage>> {};

// Every ultimate state of every location, its support moments redistributed as the post-run takes them (the span
// side keeps its elastic moment under the restricted rule) and raised to the minimum support moment of its own
// combination where that is larger, designed by the design library directly: the location's steel is never less
// on any face. Without redistribution the steel of the span face is the floor.
TEST_P(NachlaufHuelle, KeinZustandBrauchtMehrStahlAlsDerOrtHat) {
    const auto [norm, nur1achsig, umlagerung, lage] = GetParam();
    UmlagerungsLauf r(norm, nur1achsig, umlagerung, lage);
    const bool kurz = lage != dreiFelder;
    C1BemessungBeton *bem = r.zadi->GetBemessung();
    ASSERT_NE(bem, nullptr);
    const bool polygon = bem->GetBiegeModus() == 1;
    std::vector<Ort> ohne;
    if (umlagerung != keine)
        ohne = UmlagerungsLauf(norm, nur1achsig, keine, lage).orte();
    int zustaende = 0, unterDemZustand = 0, vergleiche = 0, mindest = 0;
    const std::vector<Ort> orte = r.orte();
    ASSERT_FALSE(orte.empty());
    for (Ort o : orte) {
        int iStab = 0;
        double xs = 0.0;
        ASSERT_TRUE(r.zadi->Stabzug2Stab(1, o.x, iStab, xs));
        C1Quer q1, q2;
        int i1 = 0, i2 = 0;
        r.zadi->GetQuerStabzugX(1, o.x, q1, q2, i1, i2);
        bem->UpdateQuer(q1);
        const OrtBewehrung &b = o.Erg.Bewe;
        const double hat[4] = {polygon ? b.AsGes : b.Asu, b.Aso, b.Asl, b.Asr};
        for (int64_t n = 1;; ++n) {
            int k = 0;
            std::string s;
            double w[12] = {};
            if (r.zadi->NextSchnittgrKomb(n, iStab, xs, 1, 1, &k, &s, w))
                break;
            if (k == 0 || r.zadi->m_Komb.m_Kombination.at(static_cast<size_t>(k)).Art != 1)
                continue;
            double My = w[10];
            const double MU = r.stab->UmlagerungsMoment(1, o, k, s);
            if (std::fabs(MU) > 0.01 && !(umlagerung == eingeschraenkt && My >= 0.0))
                My = std::max(My, MU);
            // The minimum support moment of the state's own combination, where its magnitude is the larger.
            double Mz = w[11];
            for (auto [dir, M] : {std::pair{1, &My}, std::pair{2, &Mz}}) {
                const double MM = r.stab->MindestMoment(dir, o, k, s);
                if (std::fabs(MM) > 0.01 && std::fabs(MM) > std::fabs(*M)) {
                    *M = MM;
                    ++mindest;
                }
            }
            const Bedarf soll = bemessen(*bem, polygon, nur1achsig, w[6], My, Mz);
            ++zustaende;
            for (int f = 0; f < 4; ++f)
                if (soll.As[f] > hat[f] + 0.01 && ++unterDemZustand <= 5)
                    ADD_FAILURE() << "x = " << o.x << ", face " << f << ": " << hat[f] << " cm² where combination " << k
                                  << " with My = " << My << ", Mz = " << Mz << " needs " << soll.As[f];
        }
        // The redistribution adds points of its own; the others are the points of the run without it.
        const auto gleich = std::find_if(ohne.begin(), ohne.end(), [&o](const Ort &u) { return u.x == o.x; });
        if (gleich != ohne.end() && !polygon) {
            ++vergleiche;
            EXPECT_GE(b.Asu, gleich->Erg.Bewe.Asu - 0.01) << "x = " << o.x << ": the span face without redistribution";
        }
    }
    EXPECT_GT(zustaende, kurz ? 100 : 1000);
    EXPECT_GT(mindest, 0) << "some state takes its minimum moment";
    if (umlagerung != keine && !polygon) {
        EXPECT_GT(vergleiche, kurz ? 10 : 30);
    }
    EXPECT_EQ(unterDemZustand, 0);
}

INSTANTIATE_TEST_SUITE_P(CodesAndModes, NachlaufHuelle,
                         testing::Combine(testing::Values("EC2 NA (DE)", "DIN 1045-I", "SIA 262:2003"), testing::Bool(),
                                          testing::Values(keine, eingeschraenkt, frei),
                                          testing::Values(dreiFelder, kurzesFeld12, kurzesFeld16)),
                         [](const auto &info) {
                             std::string n = std::get<0>(info.param);
                             n = n.substr(0, n.find_first_of(" :"));
                             n += std::get<1>(info.param) ? "_y" : "_yz";
                             const Umlagerung u = std::get<2>(info.param);
                             n += u == keine ? "_ohne" : u == eingeschraenkt ? "_eingeschraenkt" : "_frei";
                             const Lage lage = std::get<3>(info.param);
                             return n + (lage == dreiFelder ? "" : lage == kurzesFeld12 ? "_12m4m" : "_16m4m");
                         });

// EC2 with the German annex, bending about y, restricted redistribution, x = 2.354 in span 1: the location is
// governed by the state where W leads (My = 165.6 kNm with the larger Mz); the state where q leads has the larger
// My and needs the bottom steel. Its steel by the rectangular stress block (fcd = 0.85·20/1.5, fyd = 500/1.15,
// b = 30 cm, d = 55 cm): M = 0.8x·b·fcd·(d − 0.4x), As = 0.8x·b·fcd/fyd; the parabola-rectangle of the design
// library lies within 1 % of it. The span side keeps its elastic moment, so this steel stays after the
// redistribution.
TEST(NachlaufHuelleHand, DerZustandMitDemGroesstenMyBehaeltSeinenStahl) {
    UmlagerungsLauf r("EC2 NA (DE)", true, eingeschraenkt);
    Ort o;
    ASSERT_TRUE(r.zadi->FindOrt(1, 2.354, 0.0005, o));
    int iStab = 0;
    double xs = 0.0;
    ASSERT_TRUE(r.zadi->Stabzug2Stab(1, o.x, iStab, xs));
    int k = 0;
    std::string s;
    const double M = r.zadi->CalcXZ(1, 1, "STAB", iStab, xs, 11, 1, 1, &k, &s);
    EXPECT_NEAR(M, 179.60, 0.01);
    EXPECT_LT(o.Erg.ZustandT.My, M - 10.0) << "another state governs the location";
    const double fcd = 0.85 * 20.0 / 1.5, b = 0.30, d = 0.55, fyd = 500.0 / 1.15;
    const double p = 0.8 * b * fcd * d, a = 0.32 * b * fcd;
    const double x = (p - std::sqrt(p * p - 4 * a * M * 1e-3)) / (2 * a);
    const double As = 0.8 * x * b * fcd / fyd * 1e4;
    EXPECT_NEAR(As, 8.31, 0.005);
    EXPECT_NEAR(o.Erg.Bewe.Asu, As, 0.01 * As);
    const auto satz = std::find_if(r.stab->m_arrNachlauf.begin(), r.stab->m_arrNachlauf.end(),
                                   [&o](const C1Stab::bemeNachlaufDef &n) { return n.x == o.x; });
    ASSERT_NE(satz, r.stab->m_arrNachlauf.end());
    EXPECT_GE(satz->AsUnten + 1e-9, o.Erg.Bewe.Asu) << satz->Text;
}

// Which states can need the most steel, from their forces alone (N, My, Mz in kN and kNm; 1 = accidental).
TEST(NachlaufHuelleAuswahl, NurZustaendeDieStahlBestimmenKoennen) {
    const auto z = [](double N, double My, double Mz) {
        OrtZustand s;
        s.N = N;
        s.My = My;
        s.Mz = Mz;
        return s;
    };
    const std::vector<OrtZustand> zustaende = {
        z(0.0, -100.0, 20.0),  // 0: hogging with a little Mz
        z(0.0, -90.0, 40.0),   // 1: less My, more Mz
        z(0.0, -80.0, 10.0),   // 2: exceeded by 0 in both moments
        z(0.0, 50.0, 5.0),     // 3: sagging
        z(0.0, -100.0, 20.0),  // 4: the same as 0
        z(0.0, -95.0, -30.0),  // 5: the other quadrant of Mz
        z(-200.0, -60.0, 5.0), // 6: its own N
        z(0.0, -80.0, 10.0),   // 7: as 2, accidental
        z(0.0, -95.0, 30.0),   // 8: on the line from 0 to 1
        z(0.0, -92.0, 24.0),   // 9: inside the triangle 0, 1, 2
    };
    const std::vector<char> aussergewoehnlich = {0, 0, 0, 0, 0, 0, 0, 1, 0, 0};
    // Free polygon: the states on the outline of the convex hull of their quadrant, N and situation. State 2 stays
    // although 0 exceeds it in both moments: under N an unsymmetric section's domain need not hold the origin.
    EXPECT_EQ(C1Stab::MassgebendeZustaende(zustaende, aussergewoehnlich, true),
              (std::vector<size_t>{0, 1, 2, 3, 5, 6, 7, 8}));
    // About each axis apart: the largest and the smallest My and Mz of each N and situation.
    EXPECT_EQ(C1Stab::MassgebendeZustaende(zustaende, aussergewoehnlich, false),
              (std::vector<size_t>{0, 1, 3, 5, 6, 7}));
    // A section symmetric about both axes: of the outline's states those no earlier chosen one of their N and
    // situation matches in both magnitudes. 2 and 3 fall to 0 (3 in the other quadrant of My), 8 to 5 (the mirror
    // of Mz, equal magnitudes); 1 and 5 each exceed 0 in |Mz|.
    EXPECT_EQ(C1Stab::MassgebendeZustaende(zustaende, aussergewoehnlich, true, true),
              (std::vector<size_t>{0, 1, 5, 6, 7}));
    EXPECT_EQ(C1Stab::MassgebendeZustaende(zustaende, aussergewoehnlich, false, true),
              (std::vector<size_t>{0, 1, 3, 5, 6, 7}));
}

// Only one rectangle with equal distances of the bars from opposite faces counts as symmetric about both axes.
TEST(NachlaufHuelleAuswahl, DoppeltSymmetrischNurDasRechteckMitGleichenRandabstaenden) {
    const struct {
        const char *von, *bis;
        bool symmetrisch;
    } faelle[] = {
        {"d2=\"5.0\"", "d2=\"5.0\"", true}, {"d2=\"5.0\"", "d2=\"7.0\"", false}, {"dl=\"5.0\"", "dl=\"4.0\"", false}};
    for (const auto &f : faelle) {
        std::string xml = kurzesFeld("EC2 NA (DE)", true, 12.0, 2.0);
        xml.replace(xml.find(f.von), std::string(f.von).size(), f.bis);
        Rechnung r(xml);
        r.fuellen();
        EXPECT_EQ(r.stab->DoppeltSymmetrisch(3.0), f.symmetrisch) << f.bis;
    }
}

// Points repeated many times over, -0 beside 0, in two orders: each point is chosen once, by the first state that
// has it; a point inside is never chosen, a point on an edge is.
TEST(NachlaufHuelleAuswahl, JederPunktEinmalDurchSeinenErstenZustand) {
    struct Fall {
        std::vector<std::pair<double, double>> momente; // (My, Mz), one group
        std::vector<size_t> erwartet;
    };
    const Fall faelle[] = {
        // 0 inside; corners 1, 2, 4, 6 of the square 0 … 10; 10 on the edge from 1 to 6; the rest repeat them.
        {{{5, 5},
          {10, 0},
          {0, 10},
          {10, 0},
          {0, 0},
          {-0.0, 10},
          {10, 10},
          {0, -0.0},
          {10, 10},
          {5, 5},
          {10, 5},
          {10, 5}},
         {1, 2, 4, 6, 10}},
        // The same points, the signed zeros and the repeats first.
        {{{-0.0, 10}, {0, -0.0}, {10, 5}, {10, 10}, {5, 5}, {10, 0}, {0, 10}, {10, 0}, {0, 0}, {10, 10}, {10, 5}},
         {0, 1, 2, 3, 5}},
    };
    for (const Fall &f : faelle) {
        std::vector<OrtZustand> z(f.momente.size());
        for (size_t i = 0; i < z.size(); ++i) {
            z[i].My = f.momente[i].first;
            z[i].Mz = f.momente[i].second;
        }
        EXPECT_EQ(C1Stab::MassgebendeZustaende(z, std::vector<char>(z.size(), 0), true), f.erwartet);
    }
}

namespace {

// The outline choice computed the plain way: indices stably sorted by (My, Mz), the first of equal points kept, the
// monotone chain's corners, then every point tested against every edge with that edge's length.
std::vector<size_t> UmrissEinfach(const std::vector<OrtZustand> &z, const std::vector<char> &situation) {
    std::map<std::tuple<char, long long, bool, bool>, std::vector<size_t>> gruppen;
    for (size_t i = 0; i < z.size(); ++i)
        gruppen[{situation[i], std::llround(z[i].N * 1000.0), z[i].My < 0.0, z[i].Mz < 0.0}].push_back(i);
    std::vector<size_t> auswahl;
    for (auto &[schluessel, g] : gruppen) {
        std::stable_sort(g.begin(), g.end(), [&](size_t i, size_t j) {
            return z[i].My != z[j].My ? z[i].My < z[j].My : z[i].Mz < z[j].Mz;
        });
        g.erase(std::unique(g.begin(), g.end(),
                            [&](size_t i, size_t j) { return z[i].My == z[j].My && z[i].Mz == z[j].Mz; }),
                g.end());
        const auto kreuz = [&](size_t o, size_t a, size_t b) {
            return (z[a].My - z[o].My) * (z[b].Mz - z[o].Mz) - (z[a].Mz - z[o].Mz) * (z[b].My - z[o].My);
        };
        if (g.size() < 3) {
            auswahl.insert(auswahl.end(), g.begin(), g.end());
            continue;
        }
        std::vector<size_t> h(2 * g.size());
        size_t k = 0;
        for (size_t i = 0; i < g.size(); ++i) {
            while (k >= 2 && kreuz(h[k - 2], h[k - 1], g[i]) <= 0.0)
                --k;
            h[k++] = g[i];
        }
        for (size_t i = g.size() - 1, t = k + 1; i-- > 0;) {
            while (k >= t && kreuz(h[k - 2], h[k - 1], g[i]) <= 0.0)
                --k;
            h[k++] = g[i];
        }
        h.resize(k - 1);
        if (h.size() < 3) {
            auswahl.insert(auswahl.end(), g.begin(), g.end());
            continue;
        }
        double groesse = 0.0;
        for (const size_t i : g)
            groesse = std::max({groesse, std::fabs(z[i].My), std::fabs(z[i].Mz)});
        for (const size_t i : g)
            for (size_t e = 0; e < h.size(); ++e) {
                const size_t a = h[e], b = h[(e + 1) % h.size()];
                const double laenge = std::hypot(z[b].My - z[a].My, z[b].Mz - z[a].Mz);
                if (std::fabs(kreuz(a, b, i)) <= 1e-9 * groesse * std::max(laenge, 1e-12)) {
                    auswahl.push_back(i);
                    break;
                }
            }
    }
    std::sort(auswahl.begin(), auswahl.end());
    auswahl.erase(std::unique(auswahl.begin(), auswahl.end()), auswahl.end());
    return auswahl;
}

} // namespace

// Sets with many equal points, equal My with other Mz, signed zeros, points on edges and three values of N: the
// choice is the plain computation's, state for state.
TEST(NachlaufHuelleAuswahl, UmrissWieDieEinfacheRechnung) {
    std::mt19937 zufall(89);
    for (const int raster : {1, 2, 3, 7}) {
        for (const size_t n : {3u, 40u, 400u, 3000u}) {
            SCOPED_TRACE(testing::Message() << "grid " << raster << ", " << n << " states");
            std::uniform_int_distribution<int> wert(-raster, raster), nWahl(0, 2), sit(0, 4);
            std::vector<OrtZustand> z(n);
            std::vector<char> aussergewoehnlich(n);
            for (size_t i = 0; i < n; ++i) {
                z[i].N = nWahl(zufall) * -50.0;
                // Values on a grid repeat; -0.0 stands beside 0.0; a tenth of the points lie on a common line.
                z[i].My = wert(zufall) * 12.5;
                z[i].Mz = wert(zufall) == 0 ? -0.0 : wert(zufall) * 3.0;
                if (i % 10 == 0)
                    z[i].Mz = 0.5 * z[i].My + 1.0;
                aussergewoehnlich[i] = sit(zufall) == 0 ? 1 : 0;
            }
            EXPECT_EQ(C1Stab::MassgebendeZustaende(z, aussergewoehnlich, true), UmrissEinfach(z, aussergewoehnlich));
        }
    }
}

// The states of factor patterns: sums of ten generators each taken or not, most of them deep inside the hull, many
// on it, some a hair inside an edge (a generator a billionth of the others' size). The choice is the plain
// computation's, state for state.
TEST(NachlaufHuelleAuswahl, MusterSummenWieDieEinfacheRechnung) {
    std::mt19937 zufall(7);
    std::uniform_real_distribution<double> wert(-50.0, 50.0);
    for (int fall = 0; fall < 6; ++fall) {
        SCOPED_TRACE(testing::Message() << "case " << fall);
        std::vector<std::pair<double, double>> g(10);
        for (auto &[my, mz] : g) {
            my = wert(zufall);
            mz = wert(zufall);
        }
        if (fall % 2 == 1)
            g[3] = {g[0].first * 1e-9, g[0].second * 1e-9};
        const double basisMy = fall < 4 ? 0.0 : 100.0, basisMz = fall < 4 ? 0.0 : -30.0;
        std::vector<OrtZustand> z(size_t{1} << g.size());
        for (size_t m = 0; m < z.size(); ++m) {
            z[m].My = basisMy;
            z[m].Mz = basisMz;
            for (size_t i = 0; i < g.size(); ++i)
                if (m >> i & 1) {
                    z[m].My += g[i].first;
                    z[m].Mz += g[i].second;
                }
        }
        const std::vector<char> situation(z.size(), 0);
        const std::vector<size_t> gewaehlt = C1Stab::MassgebendeZustaende(z, situation, true);
        EXPECT_EQ(gewaehlt, UmrissEinfach(z, situation));
        EXPECT_LT(gewaehlt.size(), z.size() / 4);
    }
}

// States of several N and both situations, in any order, are chosen as each group alone would be: the choice
// never mixes groups, whatever order the states come in (blocks, in turn, backwards).
TEST(NachlaufHuelleAuswahl, GruppenInJederReihenfolgeWieJedeAllein) {
    struct Gruppe {
        double N;
        char situation;
    };
    const Gruppe gruppen[] = {{0.0, 0}, {-200.0, 0}, {0.0, 1}, {150.0, 0}};
    // 24 states per group on a coarse grid: repeated points, points on edges and inside.
    uint32_t zufall = 12345;
    const auto naechste = [&zufall] {
        zufall = zufall * 1103515245u + 12345u;
        return static_cast<double>((zufall >> 16) % 9) * 10.0 - 40.0;
    };
    std::vector<std::vector<OrtZustand>> jeGruppe(std::size(gruppen));
    for (size_t g = 0; g < std::size(gruppen); ++g)
        for (int i = 0; i < 24; ++i) {
            OrtZustand s;
            s.N = gruppen[g].N;
            s.My = naechste();
            s.Mz = naechste();
            jeGruppe[g].push_back(s);
        }
    // Orders as (group, number in the group).
    std::vector<std::vector<std::pair<size_t, size_t>>> reihenfolgen(3);
    for (size_t g = 0; g < std::size(gruppen); ++g)
        for (size_t i = 0; i < 24; ++i)
            reihenfolgen[0].emplace_back(g, i);
    for (size_t i = 0; i < 24; ++i)
        for (size_t g = 0; g < std::size(gruppen); ++g)
            reihenfolgen[1].emplace_back(g, i);
    reihenfolgen[2].assign(reihenfolgen[1].rbegin(), reihenfolgen[1].rend());
    for (const bool polygon : {true, false})
        for (const auto &folge : reihenfolgen) {
            std::vector<OrtZustand> alle;
            std::vector<char> situation;
            for (const auto &[g, i] : folge) {
                alle.push_back(jeGruppe[g][i]);
                situation.push_back(gruppen[g].situation);
            }
            std::vector<size_t> erwartet;
            for (size_t g = 0; g < std::size(gruppen); ++g) {
                // The group alone, in the order its states have in this one.
                std::vector<OrtZustand> allein;
                std::vector<size_t> wo;
                for (size_t p = 0; p < folge.size(); ++p)
                    if (folge[p].first == g) {
                        allein.push_back(alle[p]);
                        wo.push_back(p);
                    }
                const std::vector<char> sit(allein.size(), gruppen[g].situation);
                const std::vector<size_t> gewaehlt = C1Stab::MassgebendeZustaende(allein, sit, polygon);
                EXPECT_GE(gewaehlt.size(), polygon ? 3u : 2u);
                for (const size_t i : gewaehlt)
                    erwartet.push_back(wo[i]);
            }
            std::sort(erwartet.begin(), erwartet.end());
            EXPECT_EQ(C1Stab::MassgebendeZustaende(alle, situation, polygon), erwartet) << polygon;
        }
}

// A combination has a minimum moment when either of its two exceeds 0.01 kNm; without one, no moment of its states
// changes (so its states need not be searched for it), with one, a smaller moment takes it.
TEST(NachlaufMindestMomentHand, OhneMindestmomentBleibtJedesMoment) {
    const struct {
        double MMy, MMz;
        bool hat;
    } faelle[] = {{0.0, 0.0, false},    {0.01, 0.0, false},  {0.0, -0.01, false},
                  {0.01, -0.01, false}, {0.0101, 0.0, true}, {0.0, -0.0101, true},
                  {-51.12, 0.0, true},  {0.0, 37.33, true},  {-0.005, 20.0, true}};
    for (const auto &f : faelle) {
        EXPECT_EQ(C1Stab::HatMindestMoment(f.MMy, f.MMz), f.hat) << f.MMy << " " << f.MMz;
        bool geaendert = false;
        for (const double M : {0.0, 0.004, -0.004, 0.02, -30.0, 60.0}) {
            geaendert = geaendert || C1Stab::MitMindestMoment(M, f.MMy) != M;
            geaendert = geaendert || C1Stab::MitMindestMoment(M, f.MMz) != M;
        }
        EXPECT_EQ(geaendert, f.hat) << f.MMy << " " << f.MMz;
    }
}

// The positions of kurzesFeld without the lateral load, EC2 NA (DE), about y, minimum moment on: 16 m + 4 m with
// redistribution by 15 % switched on (restricted and unrestricted), which spans of more than twice the other's
// length leave at the support between them, and switched off. At
// the face of the interior support in span 2 (supports 24 cm wide) the minimum moment (EN 1992-1-1/NA, 5.3.2.2) is
// 0.65·w·L′²/8 with L′ = 4 − 0.24 = 3.76 m, span 2 held at that support only (its other end turns freely):
// w = 1.35·5 + 1.5·40 = 66.75 kN/m where q2 leads gives −76.67 kNm, w = 1.35·5 + 0.7·1.5·40 = 48.75 kN/m where q1
// leads (the largest support moment) −56.00 kNm. Every state's own
// moment there is smaller (elastic −33.6 kNm at most on 16 m + 4 m), so the state
// where q2 leads needs the most top steel, by its minimum moment: rectangular stress block (EN 1992-1-1, 3.1.7 (3);
// fcd = 0.85·20/1.5, fyd = 500/1.15, b = 30 cm, d = 55 cm) 3.34 cm², where −42.1 kNm needs 1.81.
TEST(NachlaufMindestMomentHand, JederZustandMitSeinemMindestmoment) {
    const double Ls = 4.0 - 0.24;
    const double MMq2 = -0.65 * (1.35 * 5.0 + 1.5 * 40.0) * Ls * Ls / 8.0;
    const double MMq1 = -0.65 * (1.35 * 5.0 + 0.7 * 1.5 * 40.0) * Ls * Ls / 8.0;
    EXPECT_NEAR(MMq2, -76.67, 0.005);
    EXPECT_NEAR(MMq1, -56.00, 0.005);
    const double fcd = 0.85 * 20.0 / 1.5, b = 0.30, d = 0.55, fyd = 500.0 / 1.15;
    const double p = 0.8 * b * fcd * d, a = 0.32 * b * fcd;
    const double x = (p - std::sqrt(p * p + 4 * a * MMq2 * 1e-3)) / (2 * a);
    const double As = 0.8 * x * b * fcd / fyd * 1e4;
    EXPECT_NEAR(As, 3.34, 0.005);

    const struct {
        double l1, q1;
        Umlagerung umlagerung;
    } faelle[] = {{16.0, 0.7, eingeschraenkt}, {16.0, 0.7, frei}, {16.0, 0.7, keine}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(testing::Message() << "l1 = " << f.l1 << ", redistribution " << f.umlagerung);
        Rechnung r(kurzesFeld("EC2 NA (DE)", false, f.l1, f.q1));
        C1StabInput &in = *r.lauf.input;
        in.umlagerungY = f.umlagerung != keine;
        in.umlagerungZ = false;
        in.uEingeschraenkt = f.umlagerung == eingeschraenkt;
        in.uFaktor = 15;
        in.mindestM = true;
        in.m_Beton.fctm = 2.9;
        in.m_StahlBiege.fyk = 500.0;
        in.nur1achsig = true;
        r.fuellen();
        Ort o;
        ASSERT_TRUE(r.zadi->FindOrt(1, f.l1 + 0.12, 0.0005, o));
        ASSERT_TRUE(o.AuflRand);
        int iStab = 0;
        double xs = 0.0;
        ASSERT_TRUE(r.zadi->Stabzug2Stab(1, o.x, iStab, xs));
        // The combination of the largest support moment has the smaller minimum moment; the other the larger.
        int kT = 0;
        std::string sT;
        r.zadi->CalcXZ(2, 1, "STAB", iStab, xs, 11, 1, 1, &kT, &sT);
        EXPECT_NEAR(r.stab->MindestMoment(1, o, kT, sT), MMq1, 0.01);
        // Each combination's most hogging state, with its moment as the post-run takes it.
        double MMmax = 0.0, eigenMax = 0.0;
        for (int k = 1; k <= r.zadi->m_Komb.mKombAnz; ++k) {
            if (r.zadi->m_Komb.m_Kombination.at(static_cast<size_t>(k)).Art != 1)
                continue;
            int kk = 0;
            std::string s;
            const double M = r.zadi->CalcXZ(2, -k, "STAB", iStab, xs, 11, 1, 1, &kk, &s);
            const double MU = r.stab->UmlagerungsMoment(1, o, kk, s);
            MMmax = std::min(MMmax, r.stab->MindestMoment(1, o, k, s));
            eigenMax = std::min(eigenMax, std::fabs(MU) > 0.01 ? std::max(M, MU) : M);
        }
        EXPECT_NEAR(MMmax, MMq2, 0.01);
        EXPECT_GT(eigenMax, MMq2 + 5.0) << "no state's own moment reaches the minimum moment";
        EXPECT_NEAR(o.Erg.Bewe.Aso, As, 0.01 * As);
        // The location prints the moment its steel is designed for, and that minimum moment.
        EXPECT_NEAR(o.Erg.ZustandT.My, MMq2, 0.01);
        const auto satz = std::find_if(r.stab->m_arrNachlauf.begin(), r.stab->m_arrNachlauf.end(),
                                       [&o](const C1Stab::bemeNachlaufDef &n) { return n.x == o.x; });
        ASSERT_NE(satz, r.stab->m_arrNachlauf.end());
        EXPECT_NEAR(satz->My, MMq2, 0.01);
        EXPECT_NEAR(satz->MMy, MMq2, 0.01);
    }
}
