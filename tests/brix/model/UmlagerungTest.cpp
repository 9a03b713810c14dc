// Moment redistribution at each support: statically determinate supports keep their moment, the code's ductility
// limit caps an entered percentage, one factor holds on both sides of a support, and the span moments stay in
// equilibrium with the redistributed support moments in every state.
#include "brix/base/C1StabInput.h"
#include "statics/C1Traeger.h"
#include "tests/brix/model/StabRechnung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace modeltest;

namespace {

// A calculation with redistribution about y and no minimum support moment.
struct Umlagerung : Rechnung {
    Umlagerung(const std::string &xml, bool eingeschraenkt, int uFaktor, int dukt = 1) : Rechnung(xml) {
        C1StabInput &in = *lauf.input;
        in.umlagerungY = true;
        in.umlagerungZ = false;
        in.uEingeschraenkt = eingeschraenkt;
        in.uFaktor = uFaktor;
        in.mindestM = false;
        in.m_Beton.fctm = 2.9;
        in.m_StahlBiege.fyk = 500.0;
        in.m_StahlBiege.Dukt = dukt;
        fuellen();
    }
    // The post-run record nearest to x.
    const C1Stab::bemeNachlaufDef &satz(double x) const {
        return *std::min_element(stab->m_arrNachlauf.begin(), stab->m_arrNachlauf.end(),
                                 [x](const C1Stab::bemeNachlaufDef &a, const C1Stab::bemeNachlaufDef &b) {
                                     return std::fabs(a.x - x) < std::fabs(b.x - x);
                                 });
    }
};

// The free end of a cantilever: the support at index i (0 the first) of the document holds nothing.
std::string freiesEnde(std::string xml, size_t i) {
    const std::string fest = "<support cx=\"0.0\" cz=\"-1.0\" cy=\"-1.0\"";
    size_t p = 0;
    for (size_t k = 0; k <= i; ++k)
        p = xml.find(fest, k == 0 ? 0 : p + 1);
    xml.replace(p, fest.size(), "<support cx=\"0.0\" cz=\"0.0\" cy=\"0.0\"");
    return xml;
}

std::string gleichlasten(size_t n, double g, double q) {
    std::string s;
    for (size_t f = 1; f <= n; ++f)
        s += gleichlast(static_cast<int>(f), 1, g) + gleichlast(static_cast<int>(f), 2, q);
    return s;
}

} // namespace

TEST(Umlagerung, KragarmUndSeinAuflagerBehaltenIhrMoment) {
    // A cantilever's moment follows from statics alone: −w·a²/2 at a from its free end, w = 1.35·22 + 1.5·18 =
    // 56.7 kN/m, −113.4 kNm at its support for a = 2.0 m. No redistribution lowers it, neither at the support nor
    // along the cantilever, whether restricted or not; the interior supports still redistribute by 20 %.
    const double w = 1.35 * 22.0 + 1.5 * 18.0;
    EXPECT_NEAR(w * 2.0 * 2.0 / 2, 113.4, 1e-9);
    const struct {
        std::vector<double> felder;
        std::vector<size_t> frei;       // supports that hold nothing
        std::vector<double> kragarme;   // x of each cantilever's support
        std::vector<double> kragEnden;  // x of each free end
        bool umgelagert;                // an interior support redistributes
        std::vector<std::string> lager; // the bearings of the cantilevers, as the report names them
    } faelle[] = {
        {{2.0, 6.0, 7.0, 5.5}, {0}, {2.0}, {0.0}, true, {"A"}},
        {{5.5, 7.0, 6.0, 2.0}, {4}, {18.5}, {20.5}, true, {"D"}},
        // Cantilevers at both ends: no support is left to redistribute.
        {{2.0, 6.0, 2.0}, {0, 3}, {2.0, 8.0}, {0.0, 10.0}, false, {"A", "B"}},
    };
    for (const auto &f : faelle) {
        std::string xml = dokument(f.felder, gleichlasten(f.felder.size(), 22.0, 18.0));
        for (auto i = f.frei.rbegin(); i != f.frei.rend(); ++i)
            xml = freiesEnde(xml, *i);
        for (const bool eingeschraenkt : {true, false}) {
            SCOPED_TRACE(testing::Message() << "cantilever at " << f.kragEnden.front() << ", "
                                            << (eingeschraenkt ? "restricted" : "unrestricted"));
            Umlagerung r(xml, eingeschraenkt, 20);
            ASSERT_TRUE(r.stab->m_bUmgelagert);
            const C1Traeger &G = *r.stab->m_pTraegerY;
            bool innen = false;
            for (int k = 1; k <= G.GetnFeld() + 1; ++k) {
                const double x = G.GetXAufl(k);
                const bool krag = std::any_of(f.kragarme.begin(), f.kragarme.end(),
                                              [x](double a) { return std::fabs(a - x) < 1e-6; }) ||
                                  std::any_of(f.kragEnden.begin(), f.kragEnden.end(),
                                              [x](double a) { return std::fabs(a - x) < 1e-6; });
                if (krag) {
                    EXPECT_EQ(r.stab->UmlagerungsFaktor(1, k), 1.0) << "support at x = " << x;
                } else if (k > 1 && k <= G.GetnFeld()) {
                    innen = innen || r.stab->UmlagerungsFaktor(1, k) < 0.999;
                }
            }
            EXPECT_EQ(innen, f.umgelagert);
            // The report's line gives the largest reduction used, a note each cantilever's support.
            EXPECT_NEAR(r.stab->m_UmlagerungsProzent[0], f.umgelagert ? 20.0 : 0.0, 1e-9);
            std::vector<std::string> hinweise;
            for (const std::string &l : f.lager)
                hinweise.push_back("Hinweis: Momentenumlagerung an Auflager " + l +
                                   " auf 0.0 % statt 20 % begrenzt (Kragarm: Stützmoment statisch bestimmt)");
            EXPECT_EQ(r.stab->m_UmlagerungsHinweise, hinweise);
            for (size_t c = 0; c < f.kragarme.size(); ++c) {
                const double xa = f.kragarme[c], xe = f.kragEnden[c];
                EXPECT_NEAR(r.satz(xa).My, -w * (xa - xe) * (xa - xe) / 2, 0.005 * 113.4) << "at the support";
                for (const C1Stab::bemeNachlaufDef &n : r.stab->m_arrNachlauf) {
                    if (std::fabs(n.x - xe) >= std::fabs(xa - xe) - 1e-3 || (n.x - xe) * (xa - xe) < 0.0)
                        continue;
                    const double a = std::fabs(n.x - xe);
                    EXPECT_NEAR(n.My, -w * a * a / 2, 0.005 * 113.4 + 0.01) << "x = " << n.x;
                    EXPECT_LE(n.MyU, 0.01) << "x = " << n.x << ": no sagging moment on a cantilever";
                    EXPECT_LE(n.MyGegen, 0.01) << "x = " << n.x << ": no sagging moment on a cantilever";
                }
            }
        }
    }
}

TEST(Umlagerung, DuktilitaetBegrenztDenEingegebenenProzentsatz) {
    // Two spans of 5 m, restricted, the full load governs support B: M_B = −w·L²/8, designed for δ·M_B. The factor
    // is never below the code's limit for the section as designed there (DIN 1045-1, 8.3 (3); EN 1992-1-1, 5.5 (4)
    // with its annexes): a floor by the steel's ductility (normal ductility / class A: DIN and German annex 0.85,
    // recommended 0.8) and k1 + k2·x/d. Light load (g 10, q 5 kN/m): M_B = −65.63 kNm, x/d about 0.1, so
    // 0.64 + 0.8·x/d and 0.44 + 1.25·x/d stay below 0.75 and 0.7. Heavy load (g = q = 60): M_B = −534.4 kNm needs
    // compression steel, x/d = 3.5/(3.5 + 2.17) = 0.62 and every code asks for δ = 1.
    const struct {
        const char *norm;
        int dukt;
        double g, q;
        int uFaktor;
        double delta;
        std::string hinweis;
    } faelle[] = {
        {"DIN 1045-I", 1, 10.0, 5.0, 25, 0.75, ""},
        {"DIN 1045-I", 0, 10.0, 5.0, 25, 0.85,
         "Hinweis: Momentenumlagerung an Auflager B auf 15.0 % statt 25 % begrenzt (normalduktiler Betonstahl nach "
         "DIN 1045-1, 8.3 (3))"},
        {"DIN 1045-I", 1, 60.0, 60.0, 25, 1.0,
         "Hinweis: Momentenumlagerung an Auflager B auf 0.0 % statt 25 % begrenzt (xd/d = 0.62 nach DIN 1045-1, "
         "8.3 (3))"},
        {"EC2", 1, 10.0, 5.0, 30, 0.7, ""},
        {"EC2", 0, 10.0, 5.0, 30, 0.8,
         "Hinweis: Momentenumlagerung an Auflager B auf 20.0 % statt 30 % begrenzt (Betonstahl der Klasse A nach "
         "EN 1992-1-1, 5.5 (4))"},
        {"EC2", 1, 60.0, 60.0, 30, 1.0,
         "Hinweis: Momentenumlagerung an Auflager B auf 0.0 % statt 30 % begrenzt (xu/d = 0.62 nach EN 1992-1-1, "
         "5.5 (4))"},
        {"EC2 NA (DE)", 0, 10.0, 5.0, 30, 0.85,
         "Hinweis: Momentenumlagerung an Auflager B auf 15.0 % statt 30 % begrenzt (Betonstahl der Klasse A nach "
         "EN 1992-1-1 NA (DE), 5.5 (4))"},
        {"EC2 NA (DE)", 1, 60.0, 60.0, 15, 1.0,
         "Hinweis: Momentenumlagerung an Auflager B auf 0.0 % statt 15 % begrenzt (xu/d = 0.62 nach EN 1992-1-1 NA "
         "(DE), 5.5 (4))"},
    };
    constexpr double L = 5.0;
    for (const auto &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.norm << ", ductility " << f.dukt << ", g " << f.g << ", " << f.uFaktor
                                        << " %");
        std::string xml = dokument({L, L}, gleichlasten(2, f.g, f.q), "", "", std::string("norm=\"") + f.norm + "\"");
        Umlagerung r(xml, true, f.uFaktor, f.dukt);
        EXPECT_NEAR(r.stab->UmlagerungsFaktor(1, 2), f.delta, 1e-9);
        const double MB = -(1.35 * f.g + 1.5 * f.q) * L * L / 8;
        EXPECT_NEAR(r.satz(L).My, f.delta * MB, 0.005 * std::fabs(MB)) << "the support designed for delta times M_B";
        const std::vector<std::string> soll =
            f.hinweis.empty() ? std::vector<std::string>{} : std::vector<std::string>{f.hinweis};
        EXPECT_EQ(r.stab->m_UmlagerungsHinweise, soll);
    }
}

TEST(Umlagerung, EinFaktorJeAuflagerAufBeidenSeiten) {
    // Spans 5, 5, 8 m, DIN 1045-1, g 18 + q 22 kN/m (w = 1.35·18 + 1.5·22 = 57.3, g alone 24.3 kN/m), 15 %
    // restricted. The extreme moment at B (q on spans 1 + 2; three-moment equation): 20·MB + 5·MC = −57.3·250/4,
    // 5·MB + 26·MC = −(57.3·125 + 24.3·512)/4: MB = −138.60 kNm. Both rows of B (the ends of spans 1 and 2) are
    // designed for 0.85·MB = −117.81 kNm with the same top steel, whichever state governs each of them.
    const double MC = (-(57.3 * 125 + 24.3 * 512) / 4 - 5.0 * (-57.3 * 250 / 4) / 20.0) / (26.0 - 25.0 / 20.0);
    const double MB = (-57.3 * 250 / 4 - 5.0 * MC) / 20.0;
    EXPECT_NEAR(MB, -138.60, 0.005);
    for (const bool eingeschraenkt : {true, false}) {
        SCOPED_TRACE(eingeschraenkt ? "restricted" : "unrestricted");
        Umlagerung r(dokument({5.0, 5.0, 8.0}, gleichlasten(3, 18.0, 22.0), "", "", "norm=\"DIN 1045-I\""),
                     eingeschraenkt, 15);
        ASSERT_NEAR(r.stab->UmlagerungsFaktor(1, 2), 0.85, 1e-9);
        const C1Stab::bemeNachlaufDef &links = r.satz(4.999), &rechts = r.satz(5.001);
        ASSERT_NEAR(links.x, 4.999, 1e-6);
        ASSERT_NEAR(rechts.x, 5.001, 1e-6);
        EXPECT_NEAR(links.My, 0.85 * MB, 0.005 * 117.8);
        EXPECT_NEAR(rechts.My, 0.85 * MB, 0.005 * 117.8);
        const Ort *ol = r.zadi->GetOrtPtr(1, 4.999), *orr = r.zadi->GetOrtPtr(1, 5.001);
        ASSERT_TRUE(ol && orr);
        EXPECT_GT(ol->Erg.Bewe.Aso, 1.0);
        EXPECT_NEAR(ol->Erg.Bewe.Aso, orr->Erg.Bewe.Aso, 0.02) << "one bar over B";
    }
}
