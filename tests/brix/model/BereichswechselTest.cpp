// A change of the reinforcement region along the beam is designed on both sides: a location 1 mm to each side,
// each designed with the effective depths of its own region.
#include "brix/base/C1StabInput.h"
#include "tests/brix/model/StabRechnung.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

using namespace modeltest;

namespace {

// The document's one reinforcement region replaced by the given ones.
std::string mitBereichen(std::string xml, const std::string &bereiche) {
    const size_t a = xml.find("<bewehrungsangaben>");
    const size_t e = xml.find("</bewehrungsangaben>");
    xml.replace(a, e - a, "<bewehrungsangaben>" + bereiche);
    return xml;
}

std::string bereich(double l, double d1, double d2, const std::string &extra = "") {
    return "<bewe l=\"" + std::to_string(l) + "\" d1=\"" + std::to_string(d1) + "\" d2=\"" + std::to_string(d2) +
           "\" " + extra + "/>";
}

// Two 6 m spans under g = 30 and q = 20 kN/m span by span on 30/60, C30/37.
std::string zweiFelder(const std::string &norm, const std::string &bereiche) {
    const std::string lasten =
        gleichlast(1, 1, 30.0) + gleichlast(2, 1, 30.0) + gleichlast(1, 2, 20.0) + gleichlast(2, 2, 20.0);
    std::string xml = mitBereichen(dokument({6.0, 6.0}, lasten, "", "", "norm=\"" + norm + "\""), bereiche);
    const std::string ecm = "<Eigenschaft Kurzname=\"Ecm\" Wert01=\"33000.0\"/>";
    xml.replace(xml.find(ecm), ecm.size(),
                ecm + "<Eigenschaft Kurzname=\"fck\" Wert01=\"30.0\"/><Eigenschaft Kurzname=\"fctm\" Wert01=\"2.9\"/>");
    return xml;
}

const Ort *ortBei(const std::vector<Ort> &orte, double x) {
    for (const Ort &o : orte)
        if (std::fabs(o.x - x) < 1e-6)
            return &o;
    return nullptr;
}

// Every change of region of the run is designed on both sides, each side with its own region's depths.
void beideSeitenBemessen(Rechnung &r, const std::string &name) {
    const C1StabInput &in = *r.lauf.input;
    const std::vector<Ort> orte = r.orte();
    for (int k = 1; k < in.m_nBewehrung; ++k) {
        const C1StabInput::Bewehrung &a = in.m_Bewehrung.at(static_cast<size_t>(k));
        const C1StabInput::Bewehrung &b = in.m_Bewehrung.at(static_cast<size_t>(k + 1));
        if (a.d1 == b.d1 && a.d2 == b.d2 && a.dl == b.dl && a.dr == b.dr && a.asmin == b.asmin && a.form == b.form &&
            a.theta == b.theta)
            continue;
        for (const auto &[x, soll, links] : {std::tuple{a.xe - 0.001, &a, true}, {a.xe + 0.001, &b, false}}) {
            const Ort *o = ortBei(orte, x);
            ASSERT_NE(o, nullptr) << name << ": no location at " << x;
            EXPECT_TRUE(links ? o->QuerSprungL : o->QuerSprungR) << name << " " << x;
            EXPECT_GT(o->Erg.Bewe.SchnittgrBiege.KombNr, 0) << name << ": not designed at " << x;
            C1Quer q;
            r.zadi->GetQuer(q, 1, x, 1);
            EXPECT_EQ(q.d1, soll->d1) << name << " " << x;
            EXPECT_EQ(q.d2, soll->d2) << name << " " << x;
        }
    }
}

} // namespace

// Hand: M(3.0) with span 1 loaded (γG 1.35, γQ 1.5; w1 = 70.5, w2 = 40.5 kN/m): M_B = −2.25·(w1 + w2) = −249.75,
// M(3) = 3.375·w1 − 1.125·w2 = 192.38 kNm (the run 192.48). Right of 3.0 m, d = 60 − 20 = 40 cm: C30/37 with
// fcd = 30/1.5 = 20 MN/m², fyd = 435: μ = 0.19248/(0.30·0.40²·20) = 0.201, ω = 0.227, As = ω·b·d·fcd/fyd = 12.53 cm²;
// left of it, d = 55 cm: μ = 0.106, As = 8.54 cm².
TEST(Bereichswechsel, DieSeiteMitDerKleinerenHoeheWirdBemessen) {
    Rechnung r(zweiFelder("EC2", bereich(3.0, 5.0, 5.0) + bereich(9.0, 20.0, 5.0)));
    r.fuellen();
    const std::vector<Ort> orte = r.orte();
    const Ort *links = ortBei(orte, 2.999);
    const Ort *rechts = ortBei(orte, 3.001);
    ASSERT_NE(links, nullptr);
    ASSERT_NE(rechts, nullptr);
    EXPECT_NEAR(rechts->Erg.Bewe.SchnittgrBiege.My, 192.48, 0.2);
    EXPECT_NEAR(rechts->Erg.Bewe.Asu, 12.53, 0.03);
    EXPECT_NEAR(links->Erg.Bewe.Asu, 8.54, 0.03);
    beideSeitenBemessen(r, "Handrechnung");
}

// Generated beams with two or three regions, the changes inside a span and at a support, by every code.
TEST(Bereichswechsel, JederWechselBeidseitigBemessen) {
    const std::vector<std::string> lagen = {
        bereich(3.0, 5.0, 5.0) + bereich(9.0, 20.0, 5.0),
        bereich(4.5, 5.0, 5.0) + bereich(3.0, 5.0, 12.0) + bereich(4.5, 8.0, 5.0),
        bereich(6.0, 5.0, 5.0) + bereich(6.0, 10.0, 10.0),
        bereich(2.0, 5.0, 5.0) + bereich(10.0, 5.0, 5.0, "asmin=\"4.0\""),
    };
    for (const char *norm : {"EC2", "DIN 1045-I", "SIA 262:2003"})
        for (size_t i = 0; i < lagen.size(); ++i) {
            Rechnung r(zweiFelder(norm, lagen[i]));
            r.fuellen();
            beideSeitenBemessen(r, std::string(norm) + " Lage " + std::to_string(i));
        }
}

// The examples: every change of region they have.
TEST(Bereichswechsel, BeispieleBeidseitigBemessen) {
    for (const auto &e : std::filesystem::directory_iterator(BRIX_EXAMPLES)) {
        const std::string xml = lies(e.path().filename().string());
        size_t n = 0;
        for (size_t p = xml.find("<bewe "); p != std::string::npos; p = xml.find("<bewe ", p + 1))
            ++n;
        if (n < 2)
            continue;
        Rechnung r(xml);
        r.fuellen();
        beideSeitenBemessen(r, e.path().filename().string());
    }
}
