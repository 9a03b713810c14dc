// The redistributed moment has one source, the analysis: with every support factor 1 it is, in every state, at
// every design location and about both axes, the moment the force tables print for that state, whatever the
// loads and supports of the beam.
#include "brix/base/C1StabInput.h"
#include "brix/model/C1Komb.h"
#include "tests/brix/model/StabRechnung.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace modeltest;

namespace {

// Reads the document, redistributes about both axes by 15 % (restricted or not) and runs the calculation.
struct MitUmlagerung : Rechnung {
    MitUmlagerung(const std::string &xml, bool eingeschraenkt) : Rechnung(xml) {
        C1StabInput &in = *lauf.input;
        in.umlagerungY = true;
        in.umlagerungZ = true;
        in.uEingeschraenkt = eingeschraenkt;
        in.uFaktor = 15;
        fuellen();
    }
};

// Every factor 1: each state's redistributed moment against the analysis' moment of that state at the location.
void PruefeEineQuelle(MitUmlagerung &r) {
    C1Stab &s = *r.stab;
    ASSERT_TRUE(s.m_bUmgelagert);
    for (std::vector<double> &f : s.m_UmlagerungsFaktoren)
        std::fill(f.begin(), f.end(), 1.0);
    s.m_UmlagerungsOrt = {};
    C1ZadiXX &m = *r.zadi;
    const bool y = r.lauf.input->IstBelastetZ(), z = r.lauf.input->IstBelastetY();
    // Every load case unfavourable, every one favourable, and two patterns between.
    std::vector<std::string> texte = {std::string(C1Komb::kLastfaelle, '1'), std::string(C1Komb::kLastfaelle, '0')};
    for (int muster : {1, 2}) {
        std::string t(C1Komb::kLastfaelle, '0');
        for (size_t i = 0; i < t.size(); ++i)
            t[i] = (i / static_cast<size_t>(muster)) % 2 == 0 ? '1' : '0';
        texte.push_back(t);
    }
    int verglichen = 0;
    for (const Ort &o : r.orte()) {
        int iStab = 0;
        double xs = 0.0;
        if (!m.Stabzug2Stab(1, o.x, iStab, xs))
            continue;
        for (int k = 1; k <= m.m_Komb.mKombAnz; ++k) {
            for (const std::string &t : texte) {
                double w[12] = {};
                m.CalcXKomb(k, t, "STAB", iStab, xs, 1, 1, w);
                for (int dir : {1, 2}) {
                    if (!(dir == 1 ? y : z))
                        continue;
                    const double M = w[dir == 1 ? 10 : 11];
                    const double MU = s.UmlagerungsMoment(dir, o, k, t);
                    // The analysis keeps its member results in single precision: a load case's moment between
                    // its span's ends is their straight line to a few parts in 1e5 of the span's moments, summed
                    // over the load cases of the state: within half the printed 0.01 kNm and a part in 1e4; a load
                    // the redistributed moment left out differs by the load's own moment.
                    EXPECT_NEAR(MU, M, 5e-3 + 1e-4 * std::fabs(M))
                        << "x = " << o.x << ", combination " << k << ", direction " << dir << ", state " << t;
                    ++verglichen;
                }
            }
        }
    }
    EXPECT_GT(verglichen, 0);
}

std::string ausBeispiel(const std::string &datei) {
    return lies(datei);
}

} // namespace

TEST(UmlagerungEineQuelle, GenerierteTraeger) {
    struct Fall {
        const char *name;
        std::string xml;
    };
    std::vector<Fall> faelle;
    // Free ends with a point force and a point moment at each tip, a point load on a support, a line load in y and
    // a torsion line load.
    {
        std::string lasten;
        for (int f = 1; f <= 4; ++f)
            lasten += gleichlast(f, 1, 20.0) + gleichlast(f, 2, 12.0);
        lasten +=
            last(1, 1, 3, 1, 30.0, 15.0, 0.0) + last(4, 1, 3, 2, 20.0, -10.0, 2.0) + last(3, 1, 3, 2, 40.0, 0.0, 0.0);
        lasten += last(2, 2, 1, 2, 4.0, 0.0, 0.0, -1.0) + last(3, 3, 1, 2, 2.0, 0.0, 0.0, -1.0);
        std::string xml = dokument({2.0, 6.0, 5.0, 2.0}, lasten);
        xml = auflager(xml, 4, "cx=\"0.0\" cz=\"0.0\" cy=\"0.0\" cmx=\"0.0\"");
        xml = auflager(xml, 0, "cx=\"0.0\" cz=\"0.0\" cy=\"0.0\" cmx=\"0.0\"");
        faelle.push_back({"cantilevers, tip loads, y and torsion", xml});
    }
    // A settlement, a spring support, a rotational spring at an end and a clamped end, a trapezoid and point loads
    // in y.
    {
        std::string lasten;
        for (int f = 1; f <= 3; ++f)
            lasten += gleichlast(f, 1, 18.0) + gleichlast(f, 2, 10.0);
        lasten += "<last feld=\"2\" richtung=\"1\" art=\"5\" einwirkung=\"1\" qa=\"1.5\"/>\n";
        lasten += last(2, 1, 2, 2, 5.0, 25.0, 1.0, 3.0) + last(1, 2, 3, 2, 8.0, 0.0, 2.5);
        std::string xml = dokument({5.0, 6.0, 4.5}, lasten);
        // From the last support on: a support replaced no longer counts among those of the pattern.
        xml = auflager(xml, 3, "cx=\"0.0\" cz=\"-1.0\" cy=\"-1.0\" cmx=\"-1.0\" cmy=\"30000.0\"");
        xml = auflager(xml, 2, "cx=\"0.0\" cz=\"20000.0\" cy=\"-1.0\" cmx=\"-1.0\"");
        xml = auflager(xml, 0, "cx=\"0.0\" cz=\"-1.0\" cy=\"-1.0\" cmx=\"-1.0\" cmy=\"-1.0\"");
        faelle.push_back({"settlement, springs, fixity", xml});
    }
    // A hinge inside a span and point loads on both sides of it.
    {
        std::string lasten = gleichlast(1, 1, 15.0) + gleichlast(2, 1, 15.0) + gleichlast(3, 2, 9.0);
        lasten += last(1, 1, 3, 2, 25.0, 0.0, 1.5) + last(1, 1, 3, 2, 25.0, 0.0, 4.0);
        faelle.push_back({"hinge in a span", dokument({6.0, 6.0, 6.0}, lasten, "<gelenk node=\"1\" offset=\"2.5\"/>")});
    }
    // Loads taken over from another position.
    {
        std::string xml = dokument({5.0, 5.0}, gleichlast(1, 1, 10.0) + gleichlast(2, 1, 10.0));
        xml.replace(xml.find("</lasten>"), 9,
                    "</lasten>\n<lastUebernahme><lu xa=\"2.0\" xl=\"0.0\" aktiv=\"1\">"
                    "<load lc=\"2\" ltype=\"10\" val1=\"6.0\" val2=\"-40.0\" val4=\"12.0\"/></lu>"
                    "<lu xa=\"5.0\" xl=\"0.0\" aktiv=\"1\"><load lc=\"1\" ltype=\"10\" val2=\"-30.0\"/></lu>"
                    "</lastUebernahme>");
        faelle.push_back({"loads taken over", xml});
    }
    for (const Fall &f : faelle)
        for (const bool eingeschraenkt : {true, false}) {
            SCOPED_TRACE(testing::Message() << f.name << (eingeschraenkt ? ", restricted" : ", unrestricted"));
            MitUmlagerung r(f.xml, eingeschraenkt);
            PruefeEineQuelle(r);
        }
}

TEST(UmlagerungEineQuelle, Beispiele) {
    for (const char *datei : {"zweifeldtraeger.xml", "zweifeldtraeger_gedreht.xml", "dreifeldtraeger_kragarm.xml",
                              "einfeldtraeger_torsion.xml", "zweifeldtraeger_din1045.xml", "zweifeldtraeger_sia262.xml",
                              "zweifeldtraeger_brand.xml"}) {
        SCOPED_TRACE(datei);
        MitUmlagerung r(ausBeispiel(datei), true);
        PruefeEineQuelle(r);
    }
}
