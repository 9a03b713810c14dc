// The calculation up to the design locations, from input documents: model fill, analysis, locations.
// Hand values: two spans 5.4/4.2 m under w1 on span 1 and w2 on span 2 have the support moment
// M_B = −(w1·L1³ + w2·L2³)/(8·(L1 + L2)) (three-moment equation) and the span-1 maximum at R_A/w1 with
// R_A = w1·L1/2 + M_B/L1. A fixity of p % gives the spring 3·E·I·(p/100)/((1 − p/100)·L).
#include "brix/design/C1Bemessung.h"
#include "brix/design/C1BemessungEC2.h"
#include "brix/base/C1StabInput.h"
#include "brix/base/Diagnose.h"
#include "brix/model/C1Stab.h"
#include "brix/model/C1ZadiXX.h"
#include "brix/solver/dbm.h"
#include "statics/C1Exception.h"
#include "statics/C1Traeger.h"
#include "tests/brix/base/Testumgebung.h"
#include "tests/brix/model/StabRechnung.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace brixtest;
using namespace modeltest;

namespace {

GeleRec gele(C1Zadi &z, int nr) {
    GeleRec g{};
    z.RecGele(&g, nr, 2);
    return g;
}

} // namespace

TEST(C1Stab, BeispielWieDieFuellungEsSchreibt) {
    Rechnung r(lies("zweifeldtraeger.xml"));
    r.nurFuellen();
    C1ZadiXX &m = *r.zadi;
    ASSERT_EQ(m.m_iKnotMax, 3);
    const double x[] = {0.0, 5.4, 9.6};
    for (int k = 1; k <= 3; ++k) {
        EXPECT_NEAR(m.GetKnotRec(k).x, x[k - 1], 1e-12);
        EXPECT_EQ(m.GetKnotRec(k).iLager, k);
        const GeleRec g = gele(m, k);
        const double soll[6] = {-1, -1, -1, -1, 0, 0};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(g.spring[i], soll[i]) << k << " " << i;
    }
    EXPECT_EQ(m.m_iStabMax, 2);
    EXPECT_EQ(m.GetStabRec(2).ika, 2);
    EXPECT_EQ(m.GetStabRec(2).ike, 3);
    EXPECT_EQ(m.m_iSystemTyp, 1);
    EXPECT_EQ(r.stab->m_nKNotExt, 3);
    EXPECT_NEAR(r.stab->m_xKnotExt[2], 5.4, 1e-12);
    EXPECT_NEAR(r.stab->m_xKnotExt[3], 9.6, 1e-12);
}

TEST(C1Stab, BeispielZweifeldtraeger) {
    Rechnung r(lies("zweifeldtraeger.xml"));
    std::FILE *test = std::tmpfile();
    g_TestDatei = test;
    r.fuellen();
    g_TestDatei = nullptr;
    C1ZadiXX &m = *r.zadi;
    // Load cases: 1 the permanent loads and the placeholder, 2 and 3 the imposed load per span.
    EXPECT_EQ(m.m_Komb.mLfAnz, 3);
    EXPECT_EQ(m.m_Komb.GetLfEinwirkung(1), 1);
    EXPECT_EQ(m.m_Komb.GetLfEinwirkung(2), 2);
    EXPECT_EQ(m.m_Komb.GetLfFeld(2), 1);
    EXPECT_EQ(m.m_Komb.GetLfFeld(3), 2);
    std::rewind(test);
    std::string text;
    char puffer[512];
    while (std::fgets(puffer, sizeof puffer, test))
        text += puffer;
    std::fclose(test);
    EXPECT_NE(text.find("Kombinationsregeln"), std::string::npos) << "the combination dump";
    EXPECT_NE(text.find("MaxFeldM      1 \n"), std::string::npos) << "the locations";

    // Load case 1 (g = 20 kN/m on both spans) against the three-moment equation:
    // M_B = −g·(L1³ + L2³)/(8·(L1 + L2)), R_A = g·L1/2 + M_B/L1, R_C = g·L2/2 + M_B/L2, R_B = g·(L1 + L2) − R_A − R_C.
    {
        const double g = 20.0, L1 = 5.4, L2 = 4.2;
        const double mB = -g * (L1 * L1 * L1 + L2 * L2 * L2) / (8 * (L1 + L2));
        const double rA = g * L1 / 2 + mB / L1;
        const double rC = g * L2 / 2 + mB / L2;
        const double rB = g * (L1 + L2) - rA - rC;
        // The placeholder load of 0.001 kN in load case 1 and the penalty supports stay within 1e-3.
        EXPECT_NEAR(r.zadi->CalcStab(1, 1, L1, 11, 1, 1), mB, 2e-4 * std::fabs(mB) + 0.01);
        EXPECT_NEAR(r.zadi->CalcKnot(1, 1, 9, 1, 1), rA, 1e-3 * rA);
        EXPECT_NEAR(r.zadi->CalcKnot(2, 1, 9, 1, 1), rB, 1e-3 * rB);
        EXPECT_NEAR(r.zadi->CalcKnot(3, 1, 9, 1, 1), rC, 1e-3 * rC);
    }

    // Locations: support centres, faces 0.12 m inside, shear sections 0.12 + 0.55 m from the supports.
    for (double xs : {0.001, 5.399, 5.401, 9.599})
        EXPECT_TRUE(r.ortBei(xs, &Ort::AuflMitte)) << xs;
    for (double xs : {0.12, 5.28, 5.52, 9.48})
        EXPECT_TRUE(r.ortBei(xs, &Ort::AuflRand)) << xs;
    for (double xs : {0.67, 5.4 - 0.67, 5.4 + 0.67, 9.6 - 0.67})
        EXPECT_TRUE(r.ortBei(xs, &Ort::AuflSchubRand)) << xs;
    // Tenth points.
    for (int s = 1; s <= 9; ++s) {
        EXPECT_TRUE(r.ortBei(s * 0.54)) << s;
        EXPECT_TRUE(r.ortBei(5.4 + s * 0.42)) << s;
    }
    // Span 1 maximum: 1.35g on both spans, 1.5q on span 1 alone.
    const double w1 = 1.35 * 20.0 + 1.5 * 10.0;
    const double w2 = 1.35 * 20.0;
    const double mB = -(w1 * std::pow(5.4, 3) + w2 * std::pow(4.2, 3)) / (8 * 9.6);
    const double x0 = (w1 * 5.4 / 2 + mB / 5.4) / w1;
    bool gefunden = false;
    for (const Ort &o : r.orte())
        gefunden = gefunden || (o.MaxFeldM && std::fabs(o.x - x0) <= 5.4 / 250);
    EXPECT_TRUE(gefunden) << x0;
}

TEST(C1Stab, SchubschnittNurInDerNahenHaelfte) {
    // A 1.0 m span: 0.12 + 0.55 = 0.67 lies beyond the member's half, so no shear section is placed.
    Rechnung r(dokument({1.0, 4.0}, gleichlast(1, 1, 10.0) + gleichlast(2, 1, 10.0)));
    r.fuellen();
    EXPECT_FALSE(r.ortBei(0.67, &Ort::AuflSchubRand));
    EXPECT_FALSE(r.ortBei(1.0 - 0.67, &Ort::AuflSchubRand));
    EXPECT_TRUE(r.ortBei(1.0 + 0.67, &Ort::AuflSchubRand));
}

// The shear section lies d from the face, d of the face's tension bars: at the free end support the bottom bars
// (d1 = 20: 0.12 + 0.60 − 0.20 = 0.52), at the interior support the top bars (d2 = 10: 6 − 0.12 − 0.50 = 5.38 and
// 6 + 0.62), as the shear design at a hogging support takes them.
TEST(C1Stab, SchubschnittMitDerNutzhoeheDerZugseite) {
    std::string xml = dokument({6.0, 6.0}, gleichlast(1, 1, 10.0) + gleichlast(2, 1, 10.0));
    const std::string alt = "d1=\"5.0\" d2=\"5.0\"";
    xml.replace(xml.find(alt), alt.size(), "d1=\"20.0\" d2=\"10.0\"");
    Rechnung r(xml);
    r.fuellen();
    for (double x : {0.52, 5.38, 6.62, 11.48})
        EXPECT_TRUE(r.ortBei(x, &Ort::AuflSchubRand)) << x;
}

TEST(C1Stab, EinzellastOrte) {
    // Span L = 6 m, g = 10 kN/m (permanent), P = 50 kN (variable) at a = 3 m, a partial load of 5 kN/m (variable)
    // from 0.5 m to 1.5 m. The peak lies under the load: My = 1.35·gL²/8 + 1.5·(PL/4 + q·c·(L−x̄)·a/L − …) with
    // the partial load's part at x = 3: A = 5·1·(6 − 1)/6 = 4.1667 kN, M = 4.1667·3 − 5·1·(3 − 1) = 2.5 kNm.
    // The points 0.01 m on either side carry the two shears and lie V·0.01 below it.
    Rechnung r(dokument({6.0}, gleichlast(1, 1, 10.0) +
                                   "<last feld=\"1\" richtung=\"1\" art=\"3\" einwirkung=\"2\" qa=\"50.0\" "
                                   "la=\"3.0\"/>\n"
                                   "<last feld=\"1\" richtung=\"1\" art=\"1\" einwirkung=\"2\" qa=\"5.0\" "
                                   "qe=\"5.0\" la=\"0.5\" ll=\"1.0\"/>\n"));
    r.fuellen();
    EXPECT_TRUE(r.ortBei(2.99, &Ort::EinzelLastL));
    EXPECT_TRUE(r.ortBei(3.01, &Ort::EinzelLastR));
    EXPECT_TRUE(r.ortBei(3.0, &Ort::MaxFeldM)) << "the span maximum at the load itself";
    EXPECT_TRUE(r.ortBei(3.6));
    EXPECT_TRUE(r.ortBei(0.5)) << "start of the partial load";
    EXPECT_TRUE(r.ortBei(1.5)) << "end of the partial load";
    EXPECT_TRUE(r.stab->IstBeiEinzelLast(1, 3.01));
    EXPECT_FALSE(r.stab->IstBeiEinzelLast(1, 3.011));
    const double peak = 1.35 * 10.0 * 36.0 / 8 + 1.5 * (50.0 * 6.0 / 4 + 2.5);
    int anzahl = 0;
    for (const Ort &o : r.orte()) {
        if (std::fabs(o.x - 3.0) > 0.011)
            continue;
        ++anzahl;
        if (o.MaxFeldM) {
            EXPECT_NEAR(o.x, 3.0, 1e-9);
            EXPECT_NEAR(o.Erg.ZustandT.My, peak, 0.01) << "designed for the peak";
            EXPECT_NEAR(o.Erg.Bewe.SchnittgrBiege.My, peak, 0.01);
        } else {
            EXPECT_LT(o.Erg.ZustandT.My, peak - 0.3) << o.x;
        }
    }
    EXPECT_EQ(anzahl, 3) << "no tenth point within 0.01 of the load besides the load's own";
}

TEST(C1Stab, KragarmOhneFeldmaximum) {
    Rechnung r(dokument({4.0, 2.0}, gleichlast(1, 1, 10.0) + gleichlast(2, 1, 10.0), "", "", "norm=\"EC2\"", ""));
    // The end support is taken away: the second span is a cantilever.
    r.lauf.input->cy[3] = r.lauf.input->cz[3] = r.lauf.input->cmx[3] = 0.0;
    r.fuellen();
    for (const Ort &o : r.orte())
        EXPECT_FALSE(o.MaxFeldM && o.x > 4.0) << o.x;
    int iFeld = 0;
    double xf = 0.0;
    r.stab->GetFeldNrUndX(2, 1.0, iFeld, xf);
    EXPECT_EQ(iFeld, 2);
    EXPECT_NEAR(xf, 1.0, 1e-12);
}

TEST(C1Stab, GelenkAmInnenauflager) {
    const std::string xml =
        dokument({4.0, 4.0}, gleichlast(1, 1, 10.0) + gleichlast(2, 1, 10.0), "<gelenk node=\"1\" offset=\"0.0\"/>");
    Rechnung r(xml);
    r.nurFuellen();
    C1ZadiXX &m = *r.zadi;
    // n = 3 supports, m = 1 hinge: the release record is number 5; the left member ends at it.
    StabRec s{};
    m.RecStab(&s, 1, 2);
    EXPECT_EQ(s.release_b, 5);
    EXPECT_EQ(s.release_a, 0);
    m.RecStab(&s, 2, 2);
    EXPECT_EQ(s.release_a, 0);
    const GeleRec g = gele(m, 5);
    const double soll[6] = {-1, -1, -1, -1, 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(g.spring[i], soll[i]);
    // Two simply supported spans: the middle support takes q·L.
    Rechnung lauf(xml);
    lauf.fuellen();
    EXPECT_NEAR(lauf.zadi->CalcKnot(2, 1, 9, 0, 0), 40.0, 0.01);
}

TEST(C1Stab, GelenkAmErstenAuflager) {
    Rechnung r(dokument({4.0}, gleichlast(1, 1, 10.0), "<gelenk node=\"0\" offset=\"0.0\"/>"));
    r.fuellen();
    C1ZadiXX &m = *r.zadi;
    StabRec s{};
    m.RecStab(&s, 1, 2);
    EXPECT_EQ(s.release_a, 0);
    EXPECT_EQ(s.release_b, 0);
    EXPECT_NE(m.RecGele(nullptr, 0, 2), 1);
    GeleRec g{};
    EXPECT_EQ(m.RecGele(&g, 4, 2), 4) << "written, unused";
}

TEST(C1Stab, GelenkImFeld) {
    // Hinge 2 m into span 1 of 5 m (span 2 of 5 m): members 1, 2 form span 1.
    const double q = 10.0;
    Rechnung r(dokument({5.0, 5.0}, gleichlast(1, 2, q), "<gelenk node=\"0\" offset=\"2.0\"/>"));
    r.fuellen();
    C1ZadiXX &m = *r.zadi;
    EXPECT_EQ(m.m_iStabMax, 3);
    EXPECT_EQ(m.GetFeldVonStab(1), 1);
    EXPECT_EQ(m.GetFeldVonStab(2), 1);
    EXPECT_EQ(m.GetFeldVonStab(3), 2);
    EXPECT_EQ(r.stab->m_nKNotExt, 3);
    int lf[4] = {};
    for (int i = 1; i <= dbm_mrec(KAP_LAST); ++i) {
        LastRec l{};
        if (m.RecLast(&l, i, 2) == i && l.lf != 1)
            lf[l.element] = l.lf;
    }
    EXPECT_NE(lf[1], 0);
    EXPECT_EQ(lf[1], lf[2]) << "one load case for span 1";
    EXPECT_EQ(lf[3], 0);
    // The whole-span load reaches beyond the hinge: the reactions carry q·L1.
    double summe = 0.0;
    for (int k = 1; k <= 4; ++k)
        if (m.GetKnotRec(k).iLager && std::fabs(m.GetAuflFeder(k, 2)) > 0.9)
            summe += m.CalcKnot(k, lf[1], 9, 0, 0);
    EXPECT_NEAR(summe, q * 5.0, 1e-3);
    EXPECT_EQ(m.GetAuflagerBreite(2), 0.0) << "the hinge node";
}

TEST(C1Stab, Einspannfeder) {
    Rechnung r(
        dokument({5.0, 4.0}, gleichlast(1, 1, 10.0) + gleichlast(2, 1, 10.0), "", "", "norm=\"EC2\"", "cmy=\"-50.0\""));
    r.stab->m_pInput = r.lauf.input.get();
    const double E = 33000.0 * 1000.0;
    const double I = 30.0 * 60.0 * 60.0 * 60.0 / 12.0;
    EXPECT_EQ(r.stab->EinspannFeder(1, 1, 0.0, 50, 0), static_cast<int>(3 * E * I * 1e-8 * 0.5 / (0.5 * 5.0)));
    EXPECT_EQ(r.stab->EinspannFeder(1, 1, 9.0, 50, 0), static_cast<int>(3 * E * I * 1e-8 * 0.5 / (0.5 * 4.0)));
    EXPECT_EQ(r.stab->EinspannFeder(1, 1, 5.0, 50, 0), 0) << "interior support";
    EXPECT_EQ(r.stab->EinspannFeder(1, 1, 0.0, 100, 0), -1);
    EXPECT_EQ(r.stab->EinspannFeder(1, 1, 0.0, 0, 0), 0);
    r.fuellen();
    EXPECT_EQ(r.lauf.input->cmy[1], static_cast<int>(3 * E * I * 1e-8 * 0.5 / (0.5 * 5.0)));
    EXPECT_EQ(gele(*r.zadi, 1).spring[4], r.lauf.input->cmy[1]);

    Rechnung starr(dokument({5.0}, gleichlast(1, 1, 10.0), "", "", "norm=\"EC2\"", "cmy=\"-1.0\""));
    starr.nurFuellen();
    EXPECT_EQ(gele(*starr.zadi, 1).spring[4], -1.0) << "rigid stays rigid";

    // Degrees of fixity beyond 100 % and beyond the int range stop at the input check; should one reach the model
    // fill, it converts without overflow and is rigid.
    for (const char *grad : {"cmy=\"-150.0\"", "cmy=\"-1.0e+308\""}) {
        Rechnung r(dokument({5.0}, gleichlast(1, 1, 10.0), "", "", "norm=\"EC2\"", grad));
        r.nurFuellen();
        EXPECT_EQ(gele(*r.zadi, 1).spring[4], -1.0) << grad;
    }

    // A span of zero length stops the input; should one reach the spring, it is rigid.
    EXPECT_EQ(Fehlertext([] {
                  Rechnung r(dokument({0.0, 4.0}, gleichlast(2, 1, 10.0)));
                  r.lauf.input->PruefeEingabe();
              }),
              "falsche Eingabe im Kapitel System: Feld 1: Länge 0 m ist nicht vorgesehen (0.001 bis 200 m)");
    Rechnung kurz(dokument({4.0, 4.0}, gleichlast(2, 1, 10.0)));
    kurz.lauf.input->m_xAuflager[2] = kurz.lauf.input->m_xAuflager[1];
    kurz.stab->m_pInput = kurz.lauf.input.get();
    EXPECT_EQ(kurz.stab->EinspannFeder(1, 1, 0.0, 50, 0), -1) << "a zero-length span";
}

TEST(C1Stab, QuerschnittswinkelUndSystemtyp) {
    const double q = 10.0;
    Rechnung r(dokument({5.0}, gleichlast(1, 1, q), "", "", "norm=\"EC2\"", "", 90.0));
    r.fuellen();
    EXPECT_EQ(r.zadi->m_iSystemTyp, 3);
    double qz = 0.0, qy = 0.0;
    for (int i = 1; i <= dbm_mrec(KAP_LAST); ++i) {
        LastRec l{};
        if (r.zadi->RecLast(&l, i, 2) != i || l.lf != 1 || std::fabs(l.a) > 1e-12 || l.b < 1.0)
            continue;
        if (l.type == 15)
            qz = l.q[0];
        if (l.type == 14)
            qy = l.q[0];
    }
    EXPECT_DOUBLE_EQ(qz, std::cos(90.0 * 3.14 / 180.0) * q);
    EXPECT_DOUBLE_EQ(qy, std::sin(90.0 * 3.14 / 180.0) * q);
}

TEST(C1Stab, EinwirkungenUndFehler) {
    {
        // A load on a span beyond the last support stops the input before the action is looked at.
        EXPECT_EQ(Fehlertext([] {
                      Rechnung r(dokument({5.0}, gleichlast(1, 1, 10.0) + gleichlast(3, 9, 10.0)));
                      r.lauf.input->PruefeEingabe();
                  }),
                  "falsche Eingabe im Kapitel Lasten: Last 2: Feld 3 ist nicht vorhanden (1)");
    }
    {
        Rechnung r(dokument({5.0}, gleichlast(1, 1, 10.0) + gleichlast(1, 9, 10.0)));
        EXPECT_EQ(Fehlertext([&] { r.fuellen(); }),
                  "Eine bei den Lasten vorgegebene Einwirkung ist nicht definiert worden");
    }
    {
        Rechnung r(dokument({5.0}, gleichlast(1, 2, 10.0), "",
                            "<einwirkung einw=\"2\" indexKLED=\"1\" indexKategorie=\"0\" desc=\"Q\" "
                            "alternativgruppe=\"0\" indexGruppeHHHH=\"1\" einwNichtAufteilen=\"0\"/>\n"));
        EXPECT_EQ(Fehlertext([&] { r.fuellen(); }), "Die Einwirkung 1 ist nicht definiert worden");
        EXPECT_EQ(r.zadi->m_nEinzel, 0);
        for (int i = 1; i <= dbm_mrec(KAP_LAST); ++i)
            EXPECT_EQ(r.zadi->RecLast(nullptr, i, 2), 0) << "no load placed";
    }
    {
        // An action not split over spans is no fire action.
        Rechnung r(dokument({5.0}, gleichlast(1, 1, 10.0) + gleichlast(1, 2, 5.0), "",
                            "<einwirkung einw=\"1\" indexKLED=\"0\" indexKategorie=\"0\" desc=\"G\" "
                            "alternativgruppe=\"0\" einwNichtAufteilen=\"0\"/>\n"
                            "<einwirkung einw=\"2\" indexKLED=\"1\" indexKategorie=\"0\" desc=\"S\" "
                            "alternativgruppe=\"0\" indexGruppeHHHH=\"1\" einwNichtAufteilen=\"1\"/>\n"));
        r.fuellen();
        ASSERT_NE(r.zadi->m_Komb.GetEinwirkungPtr(2), nullptr);
        EXPECT_FALSE(r.zadi->m_Komb.GetEinwirkungPtr(2)->Brandlast);
    }
}

TEST(C1Stab, BemessungsobjektUndBrand) {
    Rechnung r(dokument({5.0}, gleichlast(1, 1, 10.0)));
    r.lauf.input->Bemetyp = 3;
    EXPECT_EQ(Fehlertext([&] { r.fuellen(); }), "C1ZadiX::SetMate: Material nicht gefunden");
    EXPECT_EQ(r.stab->GetBemessung(), r.basis.get()) << "the base object is kept";

    Rechnung ec2(dokument({5.0}, gleichlast(1, 1, 10.0)));
    ec2.fuellen();
    EXPECT_NE(ec2.stab->GetBemessung(), ec2.basis.get());
    EXPECT_EQ(ec2.stab->GetBemessung()->Bemetyp, 1);
    EXPECT_EQ(ec2.stab->CalcBrand(), 0);
    ec2.lauf.input->m_Ausg.protBrand = 1;
    EXPECT_EQ(ec2.stab->CalcBrand(), 0) << "design type 1";
    Rechnung din(dokument({5.0}, gleichlast(1, 1, 10.0), "", "", "norm=\"DIN 1045-I\""));
    din.fuellen();
    EXPECT_EQ(din.stab->CalcBrand(), 0) << "protBrand off";
    din.lauf.input->m_Ausg.protBrand = 1;
    EXPECT_EQ(din.stab->CalcBrand(), 1);
}

TEST(C1Stab, FeldNummer) {
    Rechnung r(dokument({5.0, 4.0}, gleichlast(1, 1, 10.0)));
    int iFeld = 0;
    double xf = 0.0;
    EXPECT_EQ(Fehlertext([&] { r.stab->GetFeldNrUndX(1, 1.0, iFeld, xf); }), "C1Stab::GetFeldNrUndX; m_nKNotExt=0");
    r.fuellen();
    r.stab->GetFeldNrUndX(2, 1.0, iFeld, xf);
    EXPECT_EQ(iFeld, 2);
    EXPECT_NEAR(xf, 1.0, 1e-12);
    r.stab->GetFeldNrUndX(1, 5.0, iFeld, xf);
    EXPECT_EQ(iFeld, 1);
    EXPECT_NEAR(xf, 5.0, 1e-12);
    // Beyond the last support the member values stay.
    r.stab->m_nKNotExt = 2;
    r.stab->GetFeldNrUndX(2, 1.0, iFeld, xf);
    EXPECT_EQ(iFeld, 2);
    EXPECT_EQ(xf, 1.0);
}

TEST(C1Stab, EinFeldmaximumWennMomentUndDurchbiegungZusammenfallen) {
    // A single span under uniform load: My and wz peak at midspan, one location.
    Rechnung r(dokument({5.0}, gleichlast(1, 1, 10.0)));
    r.fuellen();
    int anzahl = 0;
    for (const Ort &o : r.orte())
        if (o.MaxFeldM) {
            ++anzahl;
            EXPECT_NEAR(o.x, 2.5, 5.0 / 250);
        }
    EXPECT_EQ(anzahl, 1);
}

namespace {

// Moment My of load case lf at the chain abscissa x (the member that holds x, its own abscissa).
double MomentBei(C1ZadiXX &m, int lf, double x) {
    int stab = 0;
    double xl = 0.0;
    m.Stabzug2Stab(1, x, stab, xl);
    return m.CalcStab(stab, lf, xl, 11, 1, 1);
}

// Support moment of load case lf at support k (1..n + 1) of a girder.
double GirderMoment(const C1Traeger &t, int lf, int k) {
    return k <= t.nFeld ? t.GetFeld(k).GetMB(lf, 1) : t.GetFeld(t.nFeld).GetMB(lf, 2);
}

// Two spans a, b under g on both, start clamped: 2a MA + a MB = -g a^3/4, a MA + 2(a + b) MB = -g (a^3 + b^3)/4.
struct Eingespannt {
    double mA, mB;
};
Eingespannt ZweiFelderEingespannt(double g, double a, double b) {
    const double la = g * a * a * a / 4, lb = g * (a * a * a + b * b * b) / 4;
    const double mB = (-lb + la / 2) / (2 * (a + b) - a / 2);
    return {(-la - a * mB) / (2 * a), mB};
}

} // namespace

TEST(C1Stab, EinspannfederVonWeichBisStarr) {
    // Spans 5.4 and 4.2 m under g = 20 kN/m, a rotational spring at support A: a stiff spring is the clamped end
    // of the three-moment equation, a soft one the hinged end (M_B = -g (a^3 + b^3) / (8 (a + b))). The girder
    // and the frame solver both give it.
    const double g = 20.0, a = 5.4, b = 4.2;
    const Eingespannt fest = ZweiFelderEingespannt(g, a, b);
    const double gelenkig = -g * (a * a * a + b * b * b) / (8 * (a + b));
    struct Fall {
        const char *cmy;
        double mA, mB;
    };
    const Fall faelle[] = {
        {"1.0", 0.0, gelenkig},        {"1.0e+09", fest.mA, fest.mB}, {"1.0e+10", fest.mA, fest.mB},
        {"1.0e+12", fest.mA, fest.mB}, {"1.0e+20", fest.mA, fest.mB}, {"-1.0", fest.mA, fest.mB},
        {"-100.0", fest.mA, fest.mB},
    };
    for (const Fall &f : faelle) {
        Rechnung r(dokument({a, b}, gleichlast(1, 1, g) + gleichlast(2, 1, g), "", "", "norm=\"EC2\"",
                            std::string("cmy=\"") + f.cmy + "\""));
        ASSERT_EQ(Fehlertext([&] { r.fuellen(); }), "<kein Fehler>") << f.cmy;
        const C1Traeger &t = *r.stab->m_pTraegerY;
        // A spring of 1e9 kNm/rad leaves 6EI/c = 1e-3 m beside 2a = 10.8 m: within 2e-4 of the clamp.
        EXPECT_NEAR(GirderMoment(t, 1, 1), f.mA, 2e-4 * std::fabs(fest.mA) + 1e-3) << f.cmy;
        EXPECT_NEAR(GirderMoment(t, 1, 2), f.mB, 2e-4 * std::fabs(fest.mB)) << f.cmy;
        EXPECT_NEAR(MomentBei(*r.zadi, 1, 0.0), f.mA, 2e-3 * std::fabs(fest.mA) + 0.01) << f.cmy;
        EXPECT_NEAR(MomentBei(*r.zadi, 1, a), f.mB, 2e-3 * std::fabs(fest.mB) + 0.01) << f.cmy;
    }
}

TEST(C1Stab, KurzesFeldNebenLangem) {
    // Uniform g = 20 kN/m on every span, rigid supports 2 cm wide: two spans a, b give
    // M_B = -g (a^3 + b^3) / (8 (a + b)), three spans a, b, a give M_B = M_C = -g (a^3 + b^3) / (4 (2a + 3b)).
    const double g = 20.0;
    struct Fall {
        std::vector<double> felder;
        std::vector<double> mStuetze; // support moments at supports 2 .. n
    };
    const auto zwei = [g](double a, double b) { return -g * (a * a * a + b * b * b) / (8 * (a + b)); };
    const auto drei = [g](double a, double b) { return -g * (a * a * a + b * b * b) / (4 * (2 * a + 3 * b)); };
    const Fall faelle[] = {
        {{0.05, 5.0}, {zwei(0.05, 5.0)}},
        {{5.0, 0.05}, {zwei(5.0, 0.05)}},
        {{5.0, 0.05, 5.0}, {drei(5.0, 0.05), drei(5.0, 0.05)}},
    };
    for (const Fall &f : faelle) {
        std::string lasten;
        for (size_t i = 0; i < f.felder.size(); ++i)
            lasten += gleichlast(static_cast<int>(i) + 1, 1, g, f.felder[i]);
        std::string xml = dokument(f.felder, lasten);
        for (size_t p = xml.find("breite=\"24.0\""); p != std::string::npos; p = xml.find("breite=\"24.0\"", p))
            xml.replace(p, 13, "breite=\"2.0\"");
        Rechnung r(xml);
        ASSERT_EQ(Fehlertext([&] { r.fuellen(); }), "<kein Fehler>") << f.felder[0] << " " << f.felder[1];
        double x = 0.0;
        for (size_t k = 0; k < f.mStuetze.size(); ++k) {
            x += f.felder[k];
            EXPECT_NEAR(GirderMoment(*r.stab->m_pTraegerY, 1, static_cast<int>(k) + 2), f.mStuetze[k],
                        1e-6 * std::fabs(f.mStuetze[k]))
                << f.felder[0] << " " << f.felder[1] << ", support " << k + 2;
            // The frame solver takes the shear deformation of the short span into account: within 0.5 %.
            EXPECT_NEAR(MomentBei(*r.zadi, 1, x), f.mStuetze[k], 5e-3 * std::fabs(f.mStuetze[k]) + 0.01)
                << f.felder[0] << " " << f.felder[1] << ", support " << k + 2;
        }
    }
}

TEST(C1Stab, GelenkDichtNebenDemAuflager) {
    // Spans a = 5.4 and b = 4.2 m under g = 20 kN/m, a hinge d beside support B. Right of B the part from the hinge
    // to C is a simple beam of b - d that hangs on a cantilever of d: M_B = -(g d^2/2 + g (b - d) d/2), the
    // simple beam's midspan moment g (b - d)^2/8. Left of B the same with a and b exchanged.
    const double g = 20.0, a = 5.4, b = 4.2;
    for (double d : {0.01, 0.05, 0.5}) {
        for (int seite : {-1, 1}) {
            const double frei = seite > 0 ? b - d : a - d; // the simple beam
            const double mB = -(g * d * d / 2 + g * frei * d / 2);
            const double mitte = seite > 0 ? a + d + frei / 2 : frei / 2;
            const std::string gelenk = "<gelenk node=\"1\" offset=\"" + std::to_string(seite * d) + "\" desc=\"G\"/>";
            Rechnung r(dokument({a, b}, gleichlast(1, 1, g) + gleichlast(2, 1, g), gelenk));
            ASSERT_EQ(Fehlertext([&] { r.fuellen(); }), "<kein Fehler>") << d << " " << seite;
            EXPECT_NEAR(MomentBei(*r.zadi, 1, a), mB, 2e-3 * std::fabs(mB) + 0.01) << d << " " << seite;
            EXPECT_NEAR(MomentBei(*r.zadi, 1, mitte), g * frei * frei / 8, 2e-3 * g * frei * frei / 8)
                << d << " " << seite;
            EXPECT_NEAR(MomentBei(*r.zadi, 1, a + seite * d), 0.0, 0.01) << d << " " << seite;
        }
    }

    // Closer to a support than a member may be long (1 mm), a hinge stands at the support: at support A it
    // releases nothing, the beam is the two-span beam.
    Rechnung r(dokument({a, b}, gleichlast(1, 1, g) + gleichlast(2, 1, g), "<gelenk node=\"0\" offset=\"0.0005\"/>"));
    ASSERT_EQ(Fehlertext([&] { r.fuellen(); }), "<kein Fehler>");
    const double mB = -g * (a * a * a + b * b * b) / (8 * (a + b));
    EXPECT_NEAR(MomentBei(*r.zadi, 1, a), mB, 2e-3 * std::fabs(mB));
    // Two hinges closer than that cannot both be modelled: the run stops and names the hinge.
    Rechnung doppelt(dokument({a, b}, gleichlast(1, 1, g),
                              "<gelenk node=\"0\" offset=\"2.0\"/><gelenk node=\"0\" offset=\"2.0005\"/>"));
    EXPECT_EQ(Fehlertext([&] { doppelt.fuellen(); }),
              "falsche Eingabe im Kapitel Gelenke: Gelenk 2 bei x = 2.0005 m liegt weniger als 1 mm neben einem "
              "anderen Gelenk");
}

TEST(C1Stab, UebernommenesMzWieDirektEingegeben) {
    // One span L = 6 m; at a = 2 m a force Py = 10 kN and a moment Mz = 12 kNm, once entered as "art" 3 in
    // direction y, once taken over from another position. Ay = P (L - a)/L ± M/L = 6.667 ± 2 kN.
    const double L = 6.0, a = 2.0, P = 10.0, M = 12.0;
    const std::string direkt = "<last feld=\"1\" richtung=\"2\" art=\"3\" einwirkung=\"1\" qa=\"10.0\" qe=\"12.0\" "
                               "la=\"2.0\" ll=\"0.0\"/>\n";
    std::string uebernommen = dokument({L}, "");
    uebernommen.replace(uebernommen.find("</lasten>"), 9,
                        "</lasten>\n<lastUebernahme><lu xa=\"2.0\" xl=\"0.0\" aktiv=\"1\">"
                        "<load lc=\"1\" ltype=\"10\" val1=\"10.0\" val5=\"12.0\"/></lu></lastUebernahme>");
    double ay[2] = {};
    int i = 0;
    for (const std::string &xml : {dokument({L}, direkt), uebernommen}) {
        Rechnung r(xml);
        r.fuellen();
        ay[i++] = r.zadi->CalcKnot(1, 1, 8, 1, 1);
    }
    EXPECT_NEAR(std::fabs(ay[0] - P * (L - a) / L), M / L, 1e-3);
    EXPECT_NEAR(ay[1], ay[0], 1e-6);
}

TEST(C1Stab, ZwangsverformungAmAuflager) {
    // A load of "art" 5 imposes a displacement in cm on a support. Spans a = 5.4 and b = 4.2 m, EI = 33000 MPa ·
    // 0.3 · 0.6³/12 m⁴ = 178200 kNm²; support B moved down by 1 cm: M_B = 3 EI w (1/a + 1/b) / (a + b) with w = 1 cm
    // on a rigid support. On a spring c the foot moves: the beam holds B with k = 3 EI (a + b) / (a² b²), the node
    // follows by w = c / (c + k) cm; for c = k half of it.
    const double a = 5.4, b = 4.2, EI = 33000e3 * 0.3 * 0.6 * 0.6 * 0.6 / 12;
    const double k = 3 * EI * (a + b) / (a * a * b * b);
    const auto mB = [&](double w) { return 3 * EI * 0.01 * w * (1 / a + 1 / b) / (a + b); };
    const std::string last = "<last feld=\"2\" richtung=\"1\" art=\"5\" einwirkung=\"1\" qa=\"1.0\"/>\n";
    struct Fall {
        std::string czB;
        double w;
    };
    for (const Fall &f : {Fall{"-1.0", 1.0}, Fall{std::to_string(k), 0.5}}) {
        std::string xml = dokument({a, b}, last);
        const size_t zweites = xml.find("cz=\"-1.0\"", xml.find("cz=\"-1.0\"") + 1);
        xml.replace(zweites, 9, "cz=\"" + f.czB + "\"");
        Rechnung r(xml);
        ASSERT_EQ(Fehlertext([&] { r.fuellen(); }), "<kein Fehler>") << f.czB;
        // The displacement is a load case of its own.
        int lf = 0;
        for (int i = 1; i <= r.zadi->m_Komb.mLfAnz; ++i)
            if (r.zadi->m_Komb.GetLfAuflager(i) == 2)
                lf = i;
        ASSERT_GT(lf, 1) << f.czB;
        EXPECT_NEAR(MomentBei(*r.zadi, lf, a), mB(f.w), 5e-3 * mB(f.w)) << f.czB;
    }
    // At the free end of a cantilever nothing holds the beam: the displacement cannot be imposed there.
    std::string frei = dokument({a, b}, "<last feld=\"3\" richtung=\"1\" art=\"5\" einwirkung=\"1\" qa=\"1.0\"/>\n");
    const size_t letztes = frei.rfind("cz=\"-1.0\" cy=\"-1.0\"");
    frei.replace(letztes, 19, "cz=\"0.0\" cy=\"0.0\"");
    Rechnung r(frei);
    EXPECT_EQ(Fehlertext([&] { r.fuellen(); }),
              "falsche Eingabe im Kapitel Last: Last 1, Auflager 3 hält den Träger in "
              "dieser Richtung nicht, eine Verschiebung ist dort nicht möglich");
}
