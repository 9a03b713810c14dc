// Restricted redistribution in the biaxial design: a span beside a redistributed support carries the span moment
// of the redistributing state together with every arrangement of the loads that bend about the other axis alone,
// since each such arrangement is a state of the same combination with the same redistributed moment.
// Position: spans 5, 6, 6, 5 m, 30/60 with bars 5 cm from every face, g 20 + q 25 kN/m span by span and wind of
// 6 kN/m in y on every span as a variable action arranged span by span ("Windlasten", ψ0 = 0.6), 20 % restricted.
#include "brix/base/C1StabInput.h"
#include "brix/design/C1BemessungBeton.h"
#include "platform/ResultCaches.h"
#include "statics/C1Traeger.h"
#include "tests/brix/model/StabRechnung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

using namespace modeltest;

namespace {

constexpr double kWind = 6.0;
const std::vector<double> kFelder = {5.0, 6.0, 6.0, 5.0};

std::string windBalken(const std::string &norm) {
    const std::string einw = "<einwirkung einw=\"1\" indexKLED=\"0\" indexKategorie=\"0\" desc=\"G\" "
                             "alternativgruppe=\"0\" einwNichtAufteilen=\"0\"/>\n"
                             "<einwirkung einw=\"2\" indexKLED=\"1\" indexKategorie=\"0\" desc=\"Q\" "
                             "alternativgruppe=\"0\" indexGruppeHHHH=\"1\" einwNichtAufteilen=\"0\"/>\n"
                             "<einwirkung einw=\"3\" indexKLED=\"3\" indexKategorie=\"3\" desc=\"W\" "
                             "alternativgruppe=\"0\" indexGruppeHHHH=\"1\" einwNichtAufteilen=\"0\"/>\n";
    std::string lasten;
    for (int f = 1; f <= static_cast<int>(kFelder.size()); ++f)
        lasten += gleichlast(f, 1, 20.0) + gleichlast(f, 2, 25.0) + "<last feld=\"" + std::to_string(f) +
                  "\" richtung=\"2\" art=\"1\" einwirkung=\"3\" qa=\"" + std::to_string(kWind) +
                  "\" la=\"0.0\" ll=\"-1.0\"/>\n";
    std::string xml = dokument(kFelder, lasten, "", einw, "norm=\"" + norm + "\"");
    xml.replace(xml.find("d2=\"5.0\""), 8, "d2=\"5.0\" dl=\"5.0\" dr=\"5.0\"");
    xml.replace(xml.find("nur1achsig=\"1\""), 14, "nur1achsig=\"0\"");
    return xml;
}

// Redistribution about y (achsen 1, the gravity loads), about z (achsen 2, the wind) or both (3), 20 %, no minimum
// moment.
struct WindLauf : Rechnung {
    WindLauf(const std::string &norm, bool eingeschraenkt, int achsen) : Rechnung(windBalken(norm)) {
        C1StabInput &in = *lauf.input;
        in.umlagerungY = (achsen & 1) != 0;
        in.umlagerungZ = (achsen & 2) != 0;
        in.uEingeschraenkt = eingeschraenkt;
        in.uFaktor = 20;
        in.mindestM = false;
        in.m_Beton.fctm = 2.9;
        in.m_StahlBiege.fyk = 500.0;
        in.nur1achsig = false;
        fuellen();
    }
};

// Total steel of the free polygon for one state at x, by the design library directly.
double polygonStahl(C1ZadiXX &m, double x, double N, double My, double Mz) {
    C1BemessungBeton &bem = *m.GetBemessung();
    C1Quer q1, q2;
    int i1 = 0, i2 = 0;
    m.GetQuerStabzugX(1, x, q1, q2, i1, i2);
    bem.UpdateQuer(q1);
    return modeltest::polygonStahl(bem, N, My, Mz);
}

// Support moments of the four spans under the span loads w (three-moment equation, equal stiffness, hinged ends).
std::array<double, 5> stuetzmomente(const std::array<double, 4> &w) {
    const std::vector<double> &L = kFelder;
    double A[3][3] = {}, b[3] = {};
    for (size_t i = 0; i < 3; ++i) {
        if (i > 0)
            A[i][i - 1] = L[i];
        A[i][i] = 2.0 * (L[i] + L[i + 1]);
        if (i < 2)
            A[i][i + 1] = L[i + 1];
        b[i] = -(w[i] * L[i] * L[i] * L[i] + w[i + 1] * L[i + 1] * L[i + 1] * L[i + 1]) / 4.0;
    }
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = i + 1; j < 3; ++j) {
            const double f = A[j][i] / A[i][i];
            for (size_t k = 0; k < 3; ++k)
                A[j][k] -= f * A[i][k];
            b[j] -= f * b[i];
        }
    std::array<double, 5> M{};
    for (size_t i = 3; i-- > 0;) {
        double s = b[i];
        for (size_t k = i + 1; k < 3; ++k)
            s -= A[i][k] * M[k + 1];
        M[i + 1] = s / A[i][i];
    }
    return M;
}

// Moment at x in span 2 (6 m) under the span loads w, its support moments times delta.
double feld2(const std::array<double, 4> &w, double x, double delta) {
    const std::array<double, 5> M = stuetzmomente(w);
    const double l = kFelder[1];
    return w[1] * x * (l - x) / 2.0 + delta * (M[1] * (1.0 - x / l) + M[2] * x / l);
}

} // namespace

// Span 2 near its redistributed peak. The extreme moment at B comes from 1.35·g everywhere and 1.5·q on spans 1, 2
// and 4; with its support moments times 0.8 span 2 carries MU(x) = w·x·(l − x)/2 + 0.8·(MB·(1 − x/l) + MC·x/l).
// In that combination the wind (ψ0·γQ = 0.9) may stand on any spans: on spans 2 and 4 it gives span 2 its largest
// Mz. The location is designed for (MU, Mz) of that arrangement, not of the wind on every span.
TEST(UmlagerungZweiachsigHand, FeldmomentMitDemWindJederFeldweisenAnordnung) {
    {
        WindLauf r("EC2", true, 1);
        ASSERT_EQ(r.zadi->GetBemessung()->GetBiegeModus(), 1);
        ASSERT_NEAR(r.stab->UmlagerungsFaktor(1, 2), 0.8, 1e-9);
        ASSERT_NEAR(r.stab->UmlagerungsFaktor(1, 3), 0.8, 1e-9);
        const Ort *o = nullptr;
        for (double x = 8.19; !o && x < 8.21; x += 0.0001)
            o = r.zadi->GetOrtPtr(1, x);
        ASSERT_NE(o, nullptr) << "a design point at the redistributed peak, 3.2 m into span 2";
        const double x = o->x - 5.0;
        const double g = 1.35 * 20.0, q = 1.5 * 25.0;
        const double MU = feld2({g + q, g + q, g, g + q}, x, 0.8);
        const double Mz = feld2({0.0, 0.9 * kWind, 0.0, 0.9 * kWind}, x, 1.0);
        EXPECT_NEAR(MU, 156.56, 0.01);
        EXPECT_NEAR(Mz, 14.75, 0.01);
        // The wind on every span gives 8.0 kNm there.
        EXPECT_NEAR(feld2({0.9 * kWind, 0.9 * kWind, 0.9 * kWind, 0.9 * kWind}, x, 1.0), 7.92, 0.01);
        const OrtZustand &T = o->Erg.ZustandT;
        EXPECT_NEAR(T.My, MU, 0.005 * MU);
        EXPECT_NEAR(T.Mz, -Mz, 0.005 * Mz) << "load in +y bends the span about -z";
        EXPECT_GE(o->Erg.Bewe.AsGes, polygonStahl(*r.zadi, o->x, 0.0, MU, -Mz) - 0.01);
    }
}

// About z the wind redistributes: its extreme moment at B comes from the wind leading (1.5·6 = 9 kN/m) on spans 1, 2
// and 4, and with its support moments times 0.8 span 2 peaks where its shear vanishes, at x = l/2 + 0.8·(MC − MB)/
// (w·l). That peak is a design point of its own, as the one of the redistributed My is, and it carries the peak's
// moment (the wind in +y bends the spans about −z).
TEST(UmlagerungZweiachsigHand, GipfelDesUmgelagertenMzIstEinBemessungspunkt) {
    WindLauf r("EC2", true, 2);
    ASSERT_NEAR(r.stab->UmlagerungsFaktor(2, 2), 0.8, 1e-9);
    ASSERT_NEAR(r.stab->UmlagerungsFaktor(2, 3), 0.8, 1e-9);
    const double w = 1.5 * kWind, l = kFelder[1];
    const std::array<double, 5> M = stuetzmomente({w, w, 0.0, w});
    const double xp = l / 2 + 0.8 * (M[2] - M[1]) / (w * l);
    const double MU = feld2({w, w, 0.0, w}, xp, 0.8);
    EXPECT_NEAR(xp, 3.3347, 1e-4);
    EXPECT_NEAR(MU, 24.25, 0.01);
    const Ort *o = nullptr;
    for (double x = 5.0 + xp - 0.002; !o && x < 5.0 + xp + 0.002; x += 0.0001)
        o = r.zadi->GetOrtPtr(1, x);
    ASSERT_NE(o, nullptr) << "a design point at the peak of the redistributed Mz";
    EXPECT_TRUE(o->MaxFeldM);
    int iStab = 0, k = 0;
    double xs = 0.0;
    std::string st;
    ASSERT_TRUE(r.zadi->Stabzug2Stab(1, 4.999, iStab, xs));
    r.zadi->CalcXZ(1, 0, "STAB", iStab, xs, 12, 1, 1, &k, &st);
    EXPECT_NEAR(r.stab->UmlagerungsMoment(2, *o, k, st), -MU, 0.005 * MU);
}

class UmlagerungZweiachsig : public testing::TestWithParam<std::tuple<const char *, bool, int>> {};

// Every design point of every span, for each direction that redistributes and each state that redistributes there
// (restricted: those of the extreme support moments at the span's ends; otherwise the point's extreme state) with
// every arrangement of the load cases of the actions that bend about the other axis alone (the wind for y, the
// gravity loads for z): the design library asked directly for the redistributed moment about the axis and the
// state's moment about the other (redistributed too where that axis redistributes) never needs more steel than the
// point has.
TEST_P(UmlagerungZweiachsig, JedeAnordnungDerAnderenAchse) {
    const auto [norm, eingeschraenkt, achsen] = GetParam();
    WindLauf r(norm, eingeschraenkt, achsen);
    C1ZadiXX &m = *r.zadi;
    ASSERT_EQ(m.GetBemessung()->GetBiegeModus(), 1);
    int geprueft = 0, zuWenig = 0;
    for (const int iDir : {1, 2}) {
        if (!(achsen & iDir))
            continue;
        const int andereRichtung = 3 - iDir;
        const bool andereUmgelagert = (achsen & andereRichtung) != 0;
        const C1Traeger &G = iDir == 1 ? *r.stab->m_pTraegerY : *r.stab->m_pTraegerZ;
        ASSERT_EQ(G.GetnFeld(), 4);
        ASSERT_LT(r.stab->UmlagerungsFaktor(iDir, 2), 1.0);
        const bool F = iDir == 1 ? r.stab->m_bFeldPositivY : r.stab->m_bFeldPositivZ;
        const double sF = F ? 1.0 : -1.0;
        const int c = iDir == 1 ? 11 : 12;
        const auto andereAchse = [&](int lf) {
            const int e = m.m_Komb.GetLfEinwirkung(lf);
            return iDir == 1 ? e == 3 : e == 1 || e == 2;
        };
        for (const Ort &o : r.orte()) {
            int iStab = 0;
            double xs = 0.0;
            ASSERT_TRUE(m.Stabzug2Stab(1, o.x, iStab, xs));
            const int s = G.FeldVon(o.x);
            ASSERT_GT(s, 0);
            std::vector<std::pair<int, std::string>> kombs;
            const auto extrem = [&](int modus, int stab, double x) {
                int k = 0;
                std::string st;
                m.CalcXZ(modus, 0, "STAB", stab, x, c, 1, 1, &k, &st);
                kombs.emplace_back(k, st);
            };
            if (eingeschraenkt) {
                for (double x0 : {G.GetXAnf(s) + 0.001, G.GetXEnd(s) - 0.001}) {
                    int stab = 0;
                    double x = 0.0;
                    ASSERT_TRUE(m.Stabzug2Stab(1, x0, stab, x));
                    extrem(F ? 2 : 1, stab, x);
                }
            } else {
                extrem(F ? 1 : 2, iStab, xs);
            }
            for (const auto &[k, st] : kombs) {
                ASSERT_GT(k, 0);
                const Kombination &K = m.m_Komb.m_Kombination.at(static_cast<size_t>(k));
                std::vector<size_t> andere;
                for (int j = 1; j <= K.Anz; ++j)
                    if (andereAchse(K.Lf.at(static_cast<size_t>(j))))
                        andere.push_back(static_cast<size_t>(K.Lf.at(static_cast<size_t>(j))));
                ASSERT_LE(andere.size(), 8u);
                for (unsigned bits = 0; bits < (1u << andere.size()); ++bits) {
                    std::string s2 = st;
                    for (size_t i = 0; i < andere.size(); ++i)
                        s2.at(andere[i]) = (bits >> i & 1) ? '1' : '0';
                    const double MU = r.stab->UmlagerungsMoment(iDir, o, k, s2);
                    if (!(sF * MU > 0.01))
                        continue;
                    double w[12] = {};
                    m.CalcXKomb(k, s2, "STAB", iStab, xs, 1, 1, w);
                    double anders = iDir == 1 ? w[11] : w[10];
                    if (andereUmgelagert) {
                        const double MUa = r.stab->UmlagerungsMoment(andereRichtung, o, k, s2);
                        if (std::fabs(MUa) > 0.01)
                            anders = MUa;
                    }
                    const double My = iDir == 1 ? MU : anders, Mz = iDir == 1 ? anders : MU;
                    const double soll = polygonStahl(m, o.x, w[6], My, Mz);
                    ++geprueft;
                    if (soll > o.Erg.Bewe.AsGes + 0.01 && ++zuWenig <= 5)
                        ADD_FAILURE() << "x = " << o.x << ": " << o.Erg.Bewe.AsGes << " cm² where combination " << k
                                      << " with My = " << My << ", Mz = " << Mz << " needs " << soll;
                }
            }
        }
    }
    EXPECT_GT(geprueft, 100);
    EXPECT_EQ(zuWenig, 0);
}

INSTANTIATE_TEST_SUITE_P(CodesAndAxes, UmlagerungZweiachsig,
                         testing::Combine(testing::Values("EC2", "DIN 1045-I"), testing::Bool(),
                                          testing::Values(1, 2, 3)),
                         [](const auto &info) {
                             std::string n = std::get<0>(info.param);
                             n = n.substr(0, n.find(' '));
                             n += std::get<1>(info.param) ? "_eingeschraenkt" : "_frei";
                             const int achsen = std::get<2>(info.param);
                             return n + (achsen == 1 ? "_y" : achsen == 2 ? "_z" : "_yz");
                         });

// The walk over the states that can govern designs every point as the walk over every state does.
TEST(UmlagerungZweiachsigHand, AlleZustaendeGebenDieselbeBemessung) {
    for (const int iDir : {1, 2}) {
        WindLauf massgebend("EC2", true, iDir);
        plat::SetGoverningStatesOnly(false);
        WindLauf alle("EC2", true, iDir);
        plat::SetGoverningStatesOnly(true);
        const std::vector<Ort> a = massgebend.orte(), b = alle.orte();
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "direction " << iDir << ", x = " << a[i].x);
            EXPECT_NEAR(a[i].Erg.Bewe.AsGes, b[i].Erg.Bewe.AsGes, 0.005);
            EXPECT_NEAR(a[i].Erg.ZustandT.My, b[i].Erg.ZustandT.My, 0.005);
            EXPECT_NEAR(a[i].Erg.ZustandT.Mz, b[i].Erg.ZustandT.Mz, 0.005);
        }
    }
}
