#include "brix/report/Exports.h"

#include "brix/base/C1KEST.h"
#include "brix/base/C1StabInput.h"
#include "brix/base/DokLesen.h"
#include "brix/report/C1RTFX.h"
#include "platform/Format.h"
#include "platform/zirev/zirev.h"

#include <cmath>
#include <vector>

namespace {

struct Komponente {
    int nummer;     // 7..12
    bool moment;
    const char *achse; // letter of the direction in the names
    const char *richtung;
};

constexpr Komponente kKomponenten[] = {{7, false, "x", "x-x"},  {8, false, "y", "y-y"},  {9, false, "z", "z-z"},
                                       {10, true, "x", "x-x"}, {11, true, "y", "y-y"}, {12, true, "z", "z-z"}};

} // namespace

std::string SupportLetter(int n) {
    if (n < 1)
        return {};
    std::string s;
    while (n > 0) {
        const int r = (n - 1) % 26;
        s.insert(s.begin(), static_cast<char>('A' + r));
        n = (n - 1) / 26;
    }
    return s;
}

void write_exports(C1KEST &kest, const C1StabInput &input, const ExportQuelle &quelle) {
    const int hRoot = ZIREV_GetRootElement(kest.GetDoc());
    if (!hRoot)
        return;
    if (const int alt = ZIREV_FindFirstChild(hRoot, "exports"))
        ZIREV_DeleteElement(alt);
    const int hExports = ZIREV_AddChildElement(hRoot, "exports");

    double e = input.m_nQuer >= 1 ? input.m_Quer[1].e : 0.0;
    if (!(std::fabs(e) >= 0.01))
        e = 1.0;
    const bool jeMeter = std::fabs(e - 1.0) > 0.001;
    const std::string kraftEinheit = jeMeter ? "kN/m" : "kN";
    const std::string momentEinheit = jeMeter ? "kNm/m" : "kNm";

    const int nEinw = quelle.AnzahlEinwirkungen();
    int nAuflager = 0;
    for (int iKnot = 1; iKnot <= quelle.AnzahlKnoten(); ++iKnot) {
        if (!quelle.IsAuflager(iKnot))
            continue;
        const std::string buchstabe = SupportLetter(++nAuflager);
        double g[6] = {}, gMax[6] = {};
        bool maxGeschrieben[6] = {};
        for (int k = 1; k <= nEinw + 3; ++k) {
            int code = k;
            std::string gruppe = "Extremal";
            if (k <= nEinw) {
                if (!quelle.EinwirkungBenutzt(k))
                    continue;
                gruppe = brix::OhneRandLeerraum(quelle.EinwirkungBeschreibung(k));
            } else {
                code = k == nEinw + 1 ? -4 : k == nEinw + 2 ? -1 : -2;
            }
            // Forces first, then moments.
            for (int c = 0; c < 6; ++c) {
                const Komponente &komp = kKomponenten[c];
                const double mx = quelle.CalcAuflagerEinw(iKnot, code, komp.nummer, true) / e;
                const double mn = quelle.CalcAuflagerEinw(iKnot, code, komp.nummer, false) / e;
                const double v = std::fabs(mx) > std::fabs(mn) ? mx : mn;
                const std::vector<std::string> pfad = {"Auflager " + buchstabe, komp.richtung, gruppe};
                const std::string &einheit = komp.moment ? momentEinheit : kraftEinheit;
                const std::string name = (komp.moment ? "M" : "") + buchstabe + komp.achse;
                auto schreibe = [&](const std::string &desc, const std::string &varName, double wert) {
                    C1RTFX::WriteValue(hExports, pfad, desc, varName, wert, einheit);
                };
                if (k <= nEinw) {
                    if (std::fabs(v) <= 0.0001)
                        continue;
                    schreibe("max " + name, plat::Format("max%s_%d", {name, k}), mx);
                    schreibe("min " + name, plat::Format("min%s_%d", {name, k}), mn);
                } else if (code == -4) {
                    if (std::fabs(v) <= 0.0001)
                        continue;
                    g[c] = v;
                    schreibe(name + " (g)", name + "_g", v);
                } else if (code == -1) {
                    if (std::fabs(v) <= 0.0001)
                        continue;
                    gMax[c] = v;
                    maxGeschrieben[c] = true;
                    schreibe("max " + name, "max" + name, v);
                } else {
                    // The differences to the permanent value go with the maximum, even where the minimum is 0.
                    if (std::fabs(v) > 0.0001)
                        schreibe("min " + name, "min" + name, v);
                    if (maxGeschrieben[c]) {
                        schreibe(name + " (max-g)", "max_g_" + name, gMax[c] - g[c]);
                        schreibe(name + " (min-g)", "min_g_" + name, v - g[c]);
                    }
                }
            }
        }
    }
}
