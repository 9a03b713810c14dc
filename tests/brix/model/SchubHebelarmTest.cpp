// One lever arm per point serves the shear design: the support zone's length, the strut resistance VRd,max and the
// shift al all take z = 0.9·d of the same side, the depth of the face's tension bars inside a support zone.
#include "brix/base/C1StabInput.h"
#include "tests/brix/model/StabRechnung.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace modeltest;

namespace {

// Two 6 m spans under g = 30 and q = 20 kN/m span by span on 30/60, C30/37; bottom bars 20 cm, top bars 10 cm
// from the face: d = 40 cm on the bottom, 50 cm on the top. `auflagerA` adds to the first support.
std::string zweiFelder(const std::string &norm, const std::string &auflagerA = "") {
    const std::string lasten =
        gleichlast(1, 1, 30.0) + gleichlast(2, 1, 30.0) + gleichlast(1, 2, 20.0) + gleichlast(2, 2, 20.0);
    std::string xml = dokument({6.0, 6.0}, lasten, "", "", "norm=\"" + norm + "\"", auflagerA);
    const std::string d = "d1=\"5.0\" d2=\"5.0\"";
    xml.replace(xml.find(d), d.size(), "d1=\"20.0\" d2=\"10.0\"");
    const std::string ecm = "<Eigenschaft Kurzname=\"Ecm\" Wert01=\"33000.0\"/>";
    xml.replace(xml.find(ecm), ecm.size(),
                ecm + "<Eigenschaft Kurzname=\"fck\" Wert01=\"30.0\"/><Eigenschaft Kurzname=\"fctm\" Wert01=\"2.9\"/>");
    return xml;
}

const Ort &ortBei(const std::vector<Ort> &orte, double x) {
    const Ort *best = &orte.front();
    for (const Ort &o : orte)
        if (std::fabs(o.x - x) < std::fabs(best->x - x))
            best = &o;
    return *best;
}

// The lever arm VRd,max and al of a row were designed with: al = z·cot θ/2 gives cot θ for a trial z, and
// VRd,max = bw·z·νfcd/(cot θ + tan θ) (EN 1992-1-1, 6.2.3 (3), 9.2.1.3 (2); DIN 1045-1, 10.3.4 (6), 13.2.2 (3)) rises
// with z for a given al, so one z fits both values.
double VRdMaxMit(double z, double al, double nuFcd) {
    const double cot = 2.0 * al / z;
    return 0.30 * z * nuFcd * 1000.0 / (cot + 1.0 / cot);
}

} // namespace

// Hand: C30/37, B500B, EC2 θ with cot θ = 2.5 where the shear is small: ν·fcd = 0.6·(1 − 30/250)·30/1.5 = 10.56
// MN/m². Top bars: d = 60 − 10 = 50 cm, z = 0.45 m, VRd,max = 0.30·0.45·10.56/(2.5 + 0.4) = 491.59 kN, al =
// 0.45·2.5/2 = 56.25 cm; bottom bars: d = 40 cm, z = 0.36 m, VRd,max = 393.27 kN, al = 45.00 cm.
// A fixed end support A carries a hogging moment: its zone reaches the top bars' d beyond the face (0.12 + 0.50 =
// 0.62), and every row of it takes their z. A free one takes the bottom bars (0.12 + 0.40 = 0.52); so does one on
// a spring (cmy 3000 kNm/rad), whose small moment leaves either face in tension near it: the smaller d governs.
// Inner support B: the top bars (6 − 0.12 − 0.50 = 5.38). Beside the moment's zero point, where the states
// stretch either face (x = 4.8 m: the bottom under span 1 loaded alone, the top under both), the smaller d.
TEST(SchubHebelarm, EinHebelarmJePunkt) {
    constexpr double oben[2] = {491.59, 56.25}, unten[2] = {393.27, 45.00};
    struct Fall {
        const char *auflager;
        double x;
        const double *soll;
    } faelle[] = {{"cmy=\"-1.0\"", 0.001, oben},
                  {"cmy=\"-1.0\"", 0.12, oben},
                  {"cmy=\"-1.0\"", 0.62, oben},
                  {"cmy=\"3000.0\"", 0.001, unten},
                  {"cmy=\"3000.0\"", 0.12, unten},
                  {"cmy=\"3000.0\"", 0.52, unten},
                  {"", 0.001, unten},
                  {"", 0.52, unten},
                  {"", 4.8, unten},
                  {"", 5.38, oben},
                  {"", 5.999, oben},
                  {"", 6.001, oben}};
    std::string zuletzt = "-";
    std::unique_ptr<Rechnung> r;
    std::vector<Ort> orte;
    for (const Fall &f : faelle) {
        if (f.auflager != zuletzt) {
            zuletzt = f.auflager;
            r = std::make_unique<Rechnung>(zweiFelder("EC2", f.auflager));
            r->fuellen();
            orte = r->orte();
        }
        const Ort &o = ortBei(orte, f.x);
        ASSERT_NEAR(o.x, f.x, 1e-6) << f.auflager;
        EXPECT_NEAR(o.Erg.Bewe.VRdmaxZ, f.soll[0], 0.01) << f.auflager << " " << f.x;
        EXPECT_NEAR(o.Erg.Bewe.Versatz, f.soll[1], 0.01) << f.auflager << " " << f.x;
    }
}

// Every support kind and code: each row inside a support zone was designed with z = 0.9·d of the zone, where the
// zone's d is the distance of its governing section from the face over the share of d the code takes (a full d
// for EC2 and DIN 1045-1, d/2 for SIA 262). SIA 262: kc·fcd = 0.55·30/1.5 (4.2.1.7, ηfc = 1).
TEST(SchubHebelarm, ZoneUndBemessungMitEinerNutzhoehe) {
    // DIN 1045-1 and SIA 262 bound z by the compression bars: at most max(d − cv,l − 3 cm, d − 2·cv,l) (DIN 1045-1,
    // 10.3.4 (2)); with d1 = 20 and d2 = 10 cm both faces give 27 cm. EC2 without an annex keeps 0.9·d.
    struct Norm {
        const char *name;
        double nuFcd; // MN/m²
        double anteil;
        bool begrenzt;
    } normen[] = {{"EC2", 0.6 * (1.0 - 30.0 / 250.0) * 30.0 / 1.5, 1.0, false},
                  {"DIN 1045-I", 0.75 * 0.85 * 30.0 / 1.5, 1.0, true},
                  {"SIA 262:2003", 0.55 * 30.0 / 1.5, 0.5, true}};
    for (const Norm &n : normen)
        for (const char *auflager : {"", "cmy=\"3000.0\"", "cmy=\"-1.0\""}) {
            Rechnung r(zweiFelder(n.name, auflager));
            r.fuellen();
            int zeilen = 0;
            for (const Ort &o : r.orte()) {
                double xl = 0.0, xr = 0.0;
                if (!(o.Erg.Bewe.VRdmaxZ > 0.0) || !r.zadi->IsXImAuflagerbereich(1, o.x, xl, xr))
                    continue;
                // The member's supports are at 0, 6 and 12 m, their faces 0.12 m beside.
                const double achse = o.x <= xl ? std::floor(o.x / 6.0 + 1e-9) * 6.0 : std::ceil(o.x / 6.0 - 1e-9) * 6.0;
                const double d = (o.x <= xl ? xl - (achse + 0.12) : (achse - 0.12) - xr) / n.anteil;
                // The compression bars: the top ones (10 cm) for the bottom bars' d = 40 cm, else the bottom ones.
                const double cvl = d < 0.45 ? 0.10 : 0.20;
                const double z = n.begrenzt ? std::min(0.9 * d, std::max(d - cvl - 0.03, d - 2.0 * cvl)) : 0.9 * d;
                EXPECT_NEAR(o.Erg.Bewe.VRdmaxZ, VRdMaxMit(z, o.Erg.Bewe.Versatz / 100.0, n.nuFcd),
                            2e-3 * o.Erg.Bewe.VRdmaxZ)
                    << n.name << " " << auflager << " x = " << o.x << " zone d = " << d;
                ++zeilen;
            }
            EXPECT_GE(zeilen, 8) << n.name << " " << auflager;
        }
}
