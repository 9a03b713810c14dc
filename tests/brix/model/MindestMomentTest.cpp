// The minimum support moment (EN 1992-1-1, 5.3.2.2 (4); DIN 1045-1, 7.3.2 (2)): 0.65 times the fixed-end moment of
// the clear span, at supports only, never at a hinge, and from the loads as they act between the support faces,
// however the document cuts them. Beams of spans 5 / 6 / 5 m, 30/60, supports 24 cm wide (clear spans 4.76 and
// 5.76 m), g 20 + q 10 kN/m: at a support of a 5 m span 0.65·(1.35·20 + 1.5·10)·4.76²/12 = 51.55 kNm.
#include "brix/base/C1StabInput.h"
#include "statics/C1Traeger.h"
#include "tests/brix/model/StabRechnung.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace modeltest;

namespace {

const std::vector<double> kFelder = {5.0, 6.0, 5.0};

struct MitMindestmoment : Rechnung {
    explicit MitMindestmoment(const std::string &xml, bool mindestM = true) : Rechnung(xml) {
        C1StabInput &in = *lauf.input;
        in.umlagerungY = in.umlagerungZ = false;
        in.mindestM = mindestM;
        fuellen();
    }
    const C1Stab::bemeNachlaufDef *satz(double x) const {
        for (const C1Stab::bemeNachlaufDef &n : stab->m_arrNachlauf)
            if (std::fabs(n.x - x) < 1e-6)
                return &n;
        return nullptr;
    }
};

std::string lasten(const std::vector<double> &felder, bool geteilt) {
    std::string s;
    for (int f = 1; f <= static_cast<int>(felder.size()); ++f)
        for (const auto &[einw, q] : {std::pair{1, 20.0}, std::pair{2, 10.0}}) {
            const double l = felder[static_cast<size_t>(f - 1)];
            s += geteilt ? last(f, 1, 1, einw, q, q, 0.0, l / 2) + last(f, 1, 1, einw, q, q, l / 2, l / 2)
                         : last(f, 1, 1, einw, q, q, 0.0, -1.0);
        }
    return s;
}

// 0.65·(1.35·g + 1.5·q) times the fixed-end moment of a clear span L' as the span is held: L'²/12 fixed at both
// ends (the fixed-end moment's third as the span takes it), L'²/8 at one, the end span's other end turning freely
// (DIN 1045-1, 7.3.2 (3); EN 1992-1-1, 5.3.2.2 (3)).
double mindestmoment(double lichteWeite, int festeEnden) {
    const double q = 1.35 * 20.0 + 1.5 * 10.0;
    return festeEnden == 2 ? -0.65 * q * lichteWeite * lichteWeite * 0.3333333 / 4
                           : -0.65 * q * lichteWeite * lichteWeite / 8.0;
}

} // namespace

TEST(MindestMomentHand, NichtAmGelenk) {
    // A moment hinge 1.2 m into span 2 (x = 6.20 m): its moment is 0 in every state, and no minimum support moment
    // applies there; the design there is the one without the minimum moment. At B it applies.
    const std::string xml = dokument(kFelder, lasten(kFelder, false), "<gelenk node=\"1\" offset=\"1.2\"/>");
    MitMindestmoment r(xml), ohne(xml, false);
    int amGelenk = 0;
    for (const Ort &o : r.orte()) {
        if (std::fabs(o.x - 6.2) > 0.002)
            continue;
        ++amGelenk;
        for (int k = 1; k <= r.zadi->m_Komb.mKombAnz; ++k)
            EXPECT_EQ(r.stab->MindestMoment(1, o, k, std::string(80, '1')), 0.0) << "x = " << o.x << ", " << k;
        const C1Stab::bemeNachlaufDef *n = r.satz(o.x), *n0 = ohne.satz(o.x);
        ASSERT_TRUE(n && n0);
        EXPECT_EQ(n->MMy, 0.0) << "x = " << o.x;
        EXPECT_LT(std::fabs(n->My), 1.0) << "x = " << o.x;
        EXPECT_LT(std::fabs(o.Erg.Bewe.SchnittgrBiege.My), 1.0) << "x = " << o.x;
        EXPECT_NEAR(n->AsGes, n0->AsGes, 0.005) << "x = " << o.x;
    }
    EXPECT_GE(amGelenk, 1);
    const C1Stab::bemeNachlaufDef *b = r.satz(4.999);
    ASSERT_TRUE(b);
    EXPECT_NEAR(b->MMy, mindestmoment(4.76, 1), 0.005);
}

TEST(MindestMoment, GeteilteLastenWieGanze) {
    // Each span's loads given whole or as two halves: the same minimum moments and the same design everywhere.
    MitMindestmoment ganz(dokument(kFelder, lasten(kFelder, false))), geteilt(dokument(kFelder, lasten(kFelder, true)));
    EXPECT_NEAR(ganz.satz(11.001)->MMy, mindestmoment(4.76, 1), 0.005);
    EXPECT_NEAR(ganz.satz(10.999)->MMy, mindestmoment(5.76, 2), 0.005);
    int verglichen = 0;
    for (const C1Stab::bemeNachlaufDef &n : ganz.stab->m_arrNachlauf) {
        const C1Stab::bemeNachlaufDef *t = geteilt.satz(n.x);
        if (!t)
            continue;
        ++verglichen;
        const double tol = 1e-3 + 1e-4 * std::fabs(n.My);
        EXPECT_NEAR(t->MMy, n.MMy, 1e-3 + 1e-5 * std::fabs(n.MMy)) << "x = " << n.x;
        EXPECT_NEAR(t->My, n.My, tol) << "x = " << n.x;
        EXPECT_NEAR(t->MyGegen, n.MyGegen, tol) << "x = " << n.x;
        EXPECT_NEAR(t->AsGes, n.AsGes, 0.005) << "x = " << n.x;
    }
    EXPECT_GT(verglichen, 30);
}

namespace {

// A beam given by its parts, and the same beam seen from its other end.
struct Teile {
    std::vector<double> felder;
    std::vector<std::string> lager;                                                // springs of each support, "" rigid
    std::vector<double> gelenke;                                                   // x of each hinge
    std::vector<std::tuple<int, int, int, double, double, double, double>> lasten; // feld, art, einw, qa, qe, la, ll
    std::string norm;
};

std::string dokumentAus(const Teile &t) {
    std::vector<double> xa = {0.0};
    for (double l : t.felder)
        xa.push_back(xa.back() + l);
    std::string gelenke;
    for (double x : t.gelenke) {
        size_t j = 0;
        while (j + 1 < xa.size() && xa[j + 1] <= x)
            ++j;
        gelenke += "<gelenk node=\"" + std::to_string(j) + "\" offset=\"" + std::to_string(x - xa[j]) + "\"/>";
    }
    std::string l;
    for (const auto &[feld, art, einw, qa, qe, la, ll] : t.lasten)
        l += last(feld, 1, art, einw, qa, qe, la, ll);
    std::string xml = dokument(t.felder, l, gelenke, "", "norm=\"" + t.norm + "\"");
    for (size_t i = t.lager.size(); i-- > 0;)
        if (!t.lager[i].empty())
            xml = auflager(xml, i, t.lager[i]);
    return xml;
}

Teile gespiegelt(const Teile &t) {
    Teile s = t;
    const size_t n = t.felder.size();
    double gesamt = 0.0;
    for (double l : t.felder)
        gesamt += l;
    s.felder.assign(t.felder.rbegin(), t.felder.rend());
    s.lager.assign(t.lager.rbegin(), t.lager.rend());
    s.gelenke.clear();
    for (auto it = t.gelenke.rbegin(); it != t.gelenke.rend(); ++it)
        s.gelenke.push_back(gesamt - *it);
    s.lasten.clear();
    for (const auto &[feld, art, einw, qa, qe, la, ll] : t.lasten) {
        const int f = static_cast<int>(n) + 1 - feld;
        const double l = t.felder[static_cast<size_t>(feld - 1)];
        if (art == 3)
            s.lasten.emplace_back(f, art, einw, qa, -qe, l - la, ll);
        else
            s.lasten.emplace_back(f, art, einw, qe, qa, l - la - ll, ll);
    }
    return s;
}

} // namespace

// A beam and its mirror image (hinges, a cantilever, springs, point loads) have the same minimum moments and the
// same design at every support and hinge.
TEST(MindestMoment, GespiegelterTraegerGleich) {
    const std::string feder = "cx=\"0.0\" cz=\"20000.0\" cy=\"-1.0\" cmx=\"-1.0\"";
    const std::string frei = "cx=\"0.0\" cz=\"0.0\" cy=\"0.0\" cmx=\"0.0\"";
    const std::vector<Teile> balken = {
        {kFelder,
         {"", "", "", ""},
         {6.2},
         {{1, 2, 1, 20.0, 20.0, 0.0, 5.0},
          {2, 2, 1, 20.0, 20.0, 0.0, 6.0},
          {3, 2, 1, 20.0, 20.0, 0.0, 5.0},
          {1, 2, 2, 10.0, 10.0, 0.0, 5.0},
          {2, 2, 2, 6.0, 14.0, 0.5, 5.0},
          {3, 3, 2, 40.0, 0.0, 1.5, 0.0}},
         "EC2"},
        {{1.8, 5.5, 6.0},
         {frei, "", feder, ""},
         {},
         {{1, 2, 1, 15.0, 15.0, 0.0, 1.8},
          {2, 2, 1, 15.0, 15.0, 0.0, 5.5},
          {3, 2, 1, 15.0, 15.0, 0.0, 6.0},
          {2, 2, 2, 12.0, 12.0, 0.0, 5.5},
          {3, 2, 2, 12.0, 12.0, 0.0, 6.0},
          {1, 3, 2, 30.0, 0.0, 0.0, 0.0}},
         "DIN 1045-I"},
    };
    for (const Teile &t : balken) {
        SCOPED_TRACE(t.norm);
        double gesamt = 0.0;
        for (double l : t.felder)
            gesamt += l;
        MitMindestmoment r(dokumentAus(t)), s(dokumentAus(gespiegelt(t)));
        int verglichen = 0;
        for (const Ort &o : r.orte()) {
            bool gelenk = false;
            for (double x : t.gelenke)
                gelenk = gelenk || std::fabs(o.x - x) < 0.002;
            if (!(o.AuflMitte || o.AuflRand || gelenk))
                continue;
            const C1Stab::bemeNachlaufDef *n = r.satz(o.x), *m = s.satz(gesamt - o.x);
            if (!n || !m) {
                ADD_FAILURE() << "x = " << o.x << " without its mirror image";
                continue;
            }
            ++verglichen;
            EXPECT_NEAR(m->MMy, n->MMy, 1e-3 + 1e-5 * std::fabs(n->MMy)) << "x = " << o.x;
            // The analysis of the mirror image sums its load cases' single-precision results in another order.
            EXPECT_NEAR(m->My, n->My, 0.1 + 5e-4 * std::fabs(n->My)) << "x = " << o.x;
            EXPECT_NEAR(m->AsGes, n->AsGes, 0.01) << "x = " << o.x;
        }
        EXPECT_GT(verglichen, 10);
    }
}
