#pragma once
// A stand-in for the beam model at a design point: sections by stretch of the chain, members with their support
// zones, shear forces per combination, position and direction, and the run's design object. It records the
// shear-force queries it answers. A stretch with a stamp is one the model keeps: GemerkterQuer hands it out.
#include "brix/design/C1BemessungBeton.h"
#include "brix/design/DesignPointModel.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace brixtest {

class ModellAttrappe : public DesignPointModel {
public:
    struct Abschnitt {
        double xa, xe; // m
        C1Quer quer;
        int nr;             // section number, 0 = none
        uint64_t stand = 0; // above 0: the model keeps the section under this stamp (GemerkterQuer)
    };
    struct Stab {
        double xa, xe;       // member on the chain, m
        double xL, xR;       // governing design sections near its ends, m
        double vAuflager[2]; // shear force at its near support, direction 1 and 2 (kN)
    };
    struct Abfrage {
        double x;
        int komb;
        int richtung;
    };

    std::vector<Abschnitt> abschnitte;
    std::vector<Stab> staebe;
    // Shear force of a combination at x in a direction; default Qz = 100 − 10 x, Qy = 50 − 5 x.
    std::function<double(double x, int komb, int richtung)> querkraft = [](double x, int, int richtung) {
        return richtung == 1 ? 100.0 - 10.0 * x : 50.0 - 5.0 * x;
    };
    int bemetyp = 1;
    C1BemessungBeton *bemessung = nullptr;
    bool teil[3] = {true, true, true};
    double schubParameter = 0.0;
    std::vector<Abfrage> abfragen;
    int auflagerAbfragen = 0; // CalcXKombAuflagerbereich's

    int GetQuerStabzug(int, double x, C1Quer &q1, C1Quer &, C1Quer &, int &i1, int &, int &) override {
        for (const Abschnitt &a : abschnitte)
            if (x >= a.xa && x <= a.xe) {
                q1 = a.quer;
                i1 = a.nr;
                return 1;
            }
        return 0;
    }
    const C1Quer *GemerkterQuer(int, double x, int &i1, uint64_t &stand) override {
        for (const Abschnitt &a : abschnitte)
            if (x >= a.xa && x <= a.xe) {
                if (a.stand == 0)
                    return nullptr;
                i1 = a.nr;
                stand = a.stand;
                return &a.quer;
            }
        return nullptr;
    }
    int GetQuerStabzugX(int iStabzug, double x, C1Quer &q1, C1Quer &q2, int &i1, int &i2) override {
        C1Quer q3;
        int i3 = 0;
        return GetQuerStabzug(iStabzug, x, q1, q2, q3, i1, i2, i3);
    }
    // The same sections for both directions.
    bool IsXImAuflagerbereich(int, double x, double &xLinks, double &xRechts, int = 1) override {
        const Stab *s = StabBei(x);
        if (s == nullptr)
            return false;
        xLinks = s->xL;
        xRechts = s->xR;
        return x <= s->xL || x >= s->xR;
    }
    double CalcXKombStabzug(int, double x, int iKomb, const std::string &, int richtung) override {
        abfragen.push_back({x, iKomb, richtung});
        return querkraft(x, iKomb, richtung);
    }
    // The combination's shear force at the near support of the member holding x.
    double CalcXKombAuflagerbereich(int, double x, int, const std::string &, int richtung) override {
        ++auflagerAbfragen;
        const Stab *s = StabBei(x);
        return s == nullptr ? 0.0 : s->vAuflager[richtung == 1 ? 0 : 1];
    }
    int GetSystemBemetyp() const override { return bemetyp; }
    C1BemessungBeton *GetBemessung() const override { return bemessung; }
    bool IsTeilSchnittgr(int iTeil) const override { return iTeil >= 1 && iTeil <= 3 && teil[iTeil - 1]; }
    double GetSchubParameter() const override { return schubParameter; }

private:
    const Stab *StabBei(double x) const {
        for (const Stab &s : staebe)
            if (x >= s.xa && x <= s.xe)
                return &s;
        return nullptr;
    }
};

} // namespace brixtest
