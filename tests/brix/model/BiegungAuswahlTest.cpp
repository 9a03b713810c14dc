// The design at a location designs the bending only for the ultimate states that can govern it (per N and
// situation the outline of the convex hull of their moments, about each axis apart the extremes); shear and
// torsion keep their own walk. Every steel quantity of every location equals the run that designs every state,
// the lines of the governing state are complete, and a state inside the hull needs no more steel than the location
// has. Documents: the examples loaded in more than one direction, a three-span beam with a lateral variable action
// (EC2 and SIA 262 on the free polygon, SIA 262 about each axis apart) and a short span under many loads in
// alternative groups.
#include "bench/BenchDocuments.h"
#include "brix/design/C1BemessungBeton.h"
#include "platform/ResultCaches.h"
#include "tests/brix/model/StabRechnung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace modeltest;

namespace {

// Three spans of 5 m, the lateral load of 30 kN/m on span 2, designed about both axes.
std::string seitlich(const std::string &norm) {
    std::string xml = seitlicheLast({5.0, 5.0, 5.0}, 2, 30.0, norm);
    xml.replace(xml.find("nur1achsig=\"1\""), 14, "nur1achsig=\"0\"");
    return xml;
}

struct Fall {
    const char *name;
    std::string xml;
    // cm²: the design library keeps its answers per thousandth of a kN and kNm, so forces that close share the
    // answer of whichever was asked first. The short span's moments of a tenth of a kNm make that visible, and so
    // does the symmetric section of the lateral load, of whose states fewer are designed, so that another one asks
    // first.
    double toleranz = 0.0;
};

std::vector<Fall> Faelle() {
    return {{"torsion", lies("einfeldtraeger_torsion.xml")},
            {"gedreht", lies("zweifeldtraeger_gedreht.xml")},
            {"seitlichEC2", seitlich("EC2 NA (DE)"), 0.0001},
            {"seitlichSIA", seitlich("SIA 262:2003"), 0.0001},
            {"seitlichSIAEinachsig", seitlicheLast({5.0, 5.0, 5.0}, 2, 30.0, "SIA 262:2003")},
            {"vieleLasten", bench::BrixManyLoads(20, 14, 3), 0.001}};
}

struct Durchlauf : Rechnung {
    explicit Durchlauf(const std::string &xml, bool jederZustand) : Rechnung(xml) {
        plat::SetGoverningStatesOnly(!jederZustand);
        fuellen();
        plat::SetGoverningStatesOnly(true);
    }
};

bool offen(const ZustandsLinie &l) {
    for (int i = 0; i < l.m_n; ++i)
        if (std::isnan(l.GetZ(i)))
            return true;
    return false;
}

} // namespace

class BiegungAuswahl : public testing::TestWithParam<Fall> {};

TEST_P(BiegungAuswahl, StahlWieBeiJedemZustand) {
    Durchlauf auswahl(GetParam().xml, false);
    Durchlauf jeder(GetParam().xml, true);
    const std::vector<Ort> a = auswahl.orte(), j = jeder.orte();
    ASSERT_EQ(a.size(), j.size());
    ASSERT_FALSE(a.empty());
    double OrtBewehrung::*const mengen[] = {&OrtBewehrung::Asu,  &OrtBewehrung::Aso,   &OrtBewehrung::Asl,
                                            &OrtBewehrung::Asr,  &OrtBewehrung::AsGes, &OrtBewehrung::aswz,
                                            &OrtBewehrung::aswy, &OrtBewehrung::AsT};
    const char *namen[] = {"Asu", "Aso", "Asl", "Asr", "AsGes", "aswz", "aswy", "AsT"};
    int fehler = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i].x, j[i].x);
        for (size_t m = 0; m < std::size(mengen); ++m) {
            const double ist = a[i].Erg.Bewe.*mengen[m], soll = j[i].Erg.Bewe.*mengen[m];
            if (std::fabs(ist - soll) > GetParam().toleranz && ++fehler <= 8)
                ADD_FAILURE() << "x = " << a[i].x << ", " << namen[m] << ": " << ist << " cm² where every state gives "
                              << soll;
        }
    }
    EXPECT_EQ(fehler, 0);
    // The governing state's lines hold a value at every point.
    C1ZadiX &m = *auswahl.zadi;
    const ZustandsLSatz *d = m.FindeZustandsL(1, m.m_iKombMaxAusn, 1, m.m_KombStrMaxAusn);
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(offen(d->Linie(9)));
    EXPECT_FALSE(offen(d->Linie(10)));
    EXPECT_GT(d->Punkte(9), 1);
}

// Every state's lines that are kept hold the points the run over every state gives them: the forces, deformations
// and checks bit for bit, the faces where they are not left open: those to a millionth, or the case's tolerance,
// since the library answers forces within a thousandth with the answer of whichever was asked first. The report
// draws no state's links but the governing state's: its link and torsion lines are those of that run bit for bit,
// the others' are not read. In the single pass (no redistribution) that designs the links of the governing state
// alone, no other ultimate state keeps lines: the governing state's are made once it is known.
TEST_P(BiegungAuswahl, LinienJedesZustandsWieBeiJedemZustand) {
    Durchlauf auswahl(GetParam().xml, false);
    Durchlauf jeder(GetParam().xml, true);
    const auto &a = auswahl.zadi->ZustandsL(), &j = jeder.zadi->ZustandsL();
    const ZustandsLSatz *dG =
        auswahl.zadi->FindeZustandsL(1, auswahl.zadi->m_iKombMaxAusn, 1, auswahl.zadi->m_KombStrMaxAusn);
    ASSERT_NE(dG, nullptr);
    const bool einDurchlauf = auswahl.stab->m_nDurchlaeufe == 1;
    const auto grenz = [&](int k) {
        const int art = k >= 1 && k <= auswahl.zadi->m_Komb.mKombAnz
                            ? auswahl.zadi->m_Komb.m_Kombination[static_cast<size_t>(k)].Art
                            : 0;
        return art == 1 || art == 2 || art == 6;
    };
    int fehler = 0, punkte = 0, schubG = 0, grenzLinien = 0;
    for (const auto &[key, dj] : j) {
        const auto it = a.find(key);
        if (it == a.end()) {
            EXPECT_TRUE(einDurchlauf && grenz(key.k1)) << key.k1 << " " << key.text;
            continue;
        }
        const ZustandsLSatz &da = *it->second;
        grenzLinien += grenz(key.k1) ? 1 : 0;
        const bool massgebend = &da == dG;
        for (size_t l = 0; l < 19; ++l) {
            if (l >= 11 && l <= 13 && !massgebend)
                continue;
            if (l >= 11 && l <= 13)
                schubG += dj->Punkte(l);
            ASSERT_EQ(da.Punkte(l), dj->Punkte(l)) << key.k1 << " " << key.text << " line " << l;
            const bool flaeche = l == 9 || l == 10;
            for (int i = 0; i < dj->Punkte(l); ++i) {
                ++punkte;
                const double za = da.GetZ(l, i), zj = dj->GetZ(l, i);
                const bool gleich = flaeche ? std::isnan(za) || std::fabs(za - zj) <=
                                                                    std::max(GetParam().toleranz, 1e-6 * std::fabs(zj))
                                            : std::memcmp(&za, &zj, sizeof za) == 0;
                if ((!gleich || da.GetX(l, i) != dj->GetX(l, i)) && ++fehler <= 8)
                    ADD_FAILURE() << "combination " << key.k1 << " " << key.text << ", line " << l
                                  << ", x = " << dj->GetX(l, i) << ": " << za << " where every state gives " << zj;
            }
        }
    }
    EXPECT_EQ(fehler, 0);
    EXPECT_LE(a.size(), j.size());
    if (einDurchlauf) {
        EXPECT_EQ(grenzLinien, 1) << "lines of the governing state alone";
    }
    EXPECT_GT(punkte, einDurchlauf ? 100 : 1000);
    EXPECT_GT(schubG, 3) << "links of the governing state";
}

INSTANTIATE_TEST_SUITE_P(Dokumente, BiegungAuswahl, testing::ValuesIn(Faelle()),
                         [](const auto &info) { return std::string(info.param.name); });

// The many loads of a short span: most states lie inside the hull. Of the ultimate states only the governing one
// keeps lines, none of them open, and each state designed through the library needs no more steel than its location
// has.
TEST(BiegungAuswahlHuelle, InnereZustaendeBrauchenNichtMehrStahl) {
    Durchlauf r(bench::BrixManyLoads(20, 14, 3), false);
    C1ZadiX &m = *r.zadi;
    int offeneZustaende = 0, grenzZustaende = 0;
    for (const auto &[key, d] : m.ZustandsL()) {
        offeneZustaende += offen(d->Linie(9)) ? 1 : 0;
        const int art = m.m_Komb.m_Kombination.at(static_cast<size_t>(key.k1)).Art;
        grenzZustaende += art == 1 || art == 2 || art == 6 ? 1 : 0;
    }
    EXPECT_EQ(offeneZustaende, 0);
    EXPECT_EQ(grenzZustaende, 1);
    ASSERT_NE(m.FindeZustandsL(1, m.m_iKombMaxAusn, 1, m.m_KombStrMaxAusn), nullptr);

    C1BemessungBeton *bem = m.GetBemessung();
    ASSERT_NE(bem, nullptr);
    ASSERT_EQ(bem->GetBiegeModus(), 1);
    int zustaende = 0, mehr = 0;
    for (const Ort &o : r.orte()) {
        int iStab = 0;
        double xs = 0.0;
        ASSERT_TRUE(m.Stabzug2Stab(1, o.x, iStab, xs));
        C1Quer q1, q2;
        int i1 = 0, i2 = 0;
        m.GetQuerStabzugX(1, o.x, q1, q2, i1, i2);
        bem->UpdateQuer(q1);
        C1ZadiX::ZustandsAuswahl alle;
        for (const C1ZadiX::Lastzustand &z : m.GetSchnittgrKombListe(iStab, xs, 1, 1, alle)) {
            const int art = z.iKomb > 0 ? m.m_Komb.m_Kombination.at(static_cast<size_t>(z.iKomb)).Art : 0;
            if (art != 1 && art != 2 && art != 6)
                continue;
            PolygonAction p;
            p.N = z.w[6];
            p.My = z.w[10];
            p.Mz = z.w[11];
            p.situation = art == 2 ? 2 : 1;
            p.limit = 9.0;
            PolygonResult e;
            bem->CalcMasque(p, e, false);
            ++zustaende;
            if (e.As > o.Erg.Bewe.AsGes + 1e-9 && ++mehr <= 5)
                ADD_FAILURE() << "x = " << o.x << ": " << o.Erg.Bewe.AsGes << " cm² where combination " << z.iKomb
                              << " needs " << e.As;
        }
    }
    EXPECT_GT(zustaende, 10000);
    EXPECT_EQ(mehr, 0);
}
