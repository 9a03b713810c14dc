#pragma once
// Small positions for the relations between beams that must give the same design: a rectangle on supports of one
// width, line loads on every span, point loads and torques, C30/37 and B500B, actions 1 (permanent), 2 and 3
// (variable, 3 in spans of its own).
#include "tests/brix/base/Testumgebung.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace brixtest {

struct Balkenposition {
    std::string norm = "EC2";
    std::vector<double> felder = {6.0};
    double b = 30.0, h = 60.0;                     // cm
    double d1 = 5.0, d2 = 5.0, dl = 5.0, dr = 5.0; // cm
    double breite = 24.0;                          // support width, cm
    double cmy = 0.0, cmz = 0.0;                   // fixity of every support (-1 fixed)
    // Fixity (cmy, cmz) of each support from the left where given; the supports beyond take cmy and cmz.
    std::vector<std::pair<double, double>> einspannung;
    bool nur1achsig = true;
    double asmin = 0.0;
    double form = 0.0; // reinforcement form as entered (0: per corner)
    // Redistribution of the support moments about y and about z, percent (0: none).
    int umlagerungY = 0, umlagerungZ = 0;
    bool uEingeschraenkt = false, mindestM = false;
    struct Linienlast {
        int richtung, einwirkung; // 1 z, 2 y
        double q;
    };
    struct Einzellast {
        int feld, richtung, einwirkung; // 1 z, 2 y, 3 torque (no point moment beside it)
        double x, wert;
    };
    std::vector<Linienlast> linienlasten;
    std::vector<Einzellast> einzellasten;

    // The same beam turned by 90° about its axis: width and depth exchanged, the loads and fixities in z and y
    // exchanged. The faces keep their bars: a beam loaded in z turns into one loaded in y whose face in tension
    // under the sagging Mz of a load in +y (dr) is the bottom (d1), the face of the hogging moment (dl) the top (d2);
    // the side faces become bottom (dl) and top (dr). zurueck turns the other way (a beam loaded in y into one
    // loaded in z).
    Balkenposition Gedreht(bool zurueck = false) const {
        Balkenposition g = *this;
        g.b = h;
        g.h = b;
        if (!zurueck) {
            g.dr = d1;
            g.dl = d2;
            g.d1 = dl;
            g.d2 = dr;
        } else {
            g.d1 = dr;
            g.d2 = dl;
            g.dl = d1;
            g.dr = d2;
        }
        g.cmy = cmz;
        g.cmz = cmy;
        for (std::pair<double, double> &e : g.einspannung)
            std::swap(e.first, e.second);
        g.umlagerungY = umlagerungZ;
        g.umlagerungZ = umlagerungY;
        for (Linienlast &l : g.linienlasten)
            l.richtung = l.richtung == 1 ? 2 : l.richtung == 2 ? 1 : l.richtung;
        for (Einzellast &e : g.einzellasten)
            e.richtung = e.richtung == 1 ? 2 : e.richtung == 2 ? 1 : e.richtung;
        return g;
    }
    // The beam mirrored about a plane across its axis: spans and loads in reverse order.
    Balkenposition Gespiegelt() const {
        Balkenposition g = *this;
        g.felder.assign(felder.rbegin(), felder.rend());
        g.einspannung.resize(felder.size() + 1, {cmy, cmz});
        std::reverse(g.einspannung.begin(), g.einspannung.end());
        const int n = static_cast<int>(felder.size());
        for (Einzellast &e : g.einzellasten) {
            e.x = felder.at(static_cast<size_t>(e.feld - 1)) - e.x;
            e.feld = n + 1 - e.feld;
        }
        return g;
    }

    std::string Xml() const {
        const auto z = [](double v) { return std::to_string(v); };
        std::string system = "<system>\n";
        for (size_t i = 0; i <= felder.size(); ++i) {
            const std::pair<double, double> c = i < einspannung.size() ? einspannung[i] : std::pair{cmy, cmz};
            system += "<field length=\"" + z(i == 0 ? 0.0 : felder[i - 1]) +
                      "\"><support cx=\"0.0\" cz=\"-1.0\" cy=\"-1.0\" cmx=\"-1.0\" cmy=\"" + z(c.first) + "\" cmz=\"" +
                      z(c.second) + "\" breite=\"" + z(breite) + "\"/></field>\n";
        }
        system += "</system>\n";
        std::string lasten = "<lasten>\n";
        double summe = 0.0;
        for (size_t f = 1; f <= felder.size(); ++f) {
            summe += felder[f - 1];
            for (const Linienlast &l : linienlasten)
                lasten += "<last feld=\"" + std::to_string(f) + "\" richtung=\"" + std::to_string(l.richtung) +
                          "\" art=\"1\" einwirkung=\"" + std::to_string(l.einwirkung) + "\" qa=\"" + z(l.q) +
                          "\" qe=\"" + z(l.q) + "\" la=\"0.0\" ll=\"-1.0\"/>\n";
        }
        for (const Einzellast &e : einzellasten)
            lasten += "<last feld=\"" + std::to_string(e.feld) + "\" richtung=\"" + std::to_string(e.richtung) +
                      "\" art=\"3\" einwirkung=\"" + std::to_string(e.einwirkung) + "\" qa=\"" + z(e.wert) +
                      "\" qe=\"0.0\" la=\"" + z(e.x) + "\" ll=\"0.0\"/>\n";
        lasten += "</lasten>\n";
        const bool sia = norm.rfind("SIA", 0) == 0;
        const auto eigenschaft = [&z](const char *name, double wert) {
            return "<Eigenschaft Kurzname=\"" + std::string(name) + "\" Wert01=\"" + z(wert) + "\"/>";
        };
        const std::string stahl = "<Objekt Name=\"B500B\">" + eigenschaft("duk", 1.0) + eigenschaft("fyk", 500.0) +
                                  eigenschaft("ftk", 540.0) + eigenschaft("epsilon_yd", 2.17) +
                                  eigenschaft("epsilon_szul", 25.0) + eigenschaft("E", 200000.0) +
                                  eigenschaft("gamma_sg", 1.15) + eigenschaft("gamma_sa", 1.0) + "</Objekt>";
        const std::string mate =
            "<mate><beton><Objekt Name=\"C30/37\">" + eigenschaft("fck", 30.0) + eigenschaft("fctm", 2.9) +
            eigenschaft("tau_cm", sia ? 1.1 : 0.34) + eigenschaft("epsilon_c1u", -3.5) + eigenschaft("Ecm", 33000.0) +
            eigenschaft("gamma_cg", 1.5) + eigenschaft("gamma_ca", 1.2) + eigenschaft("alpha_t", 1.0e-5) +
            "</Objekt></beton><stahl_biegebewehrung>" + stahl + "</stahl_biegebewehrung><stahl_schubbewehrung>" +
            stahl + "</stahl_schubbewehrung></mate>\n";
        const std::string einwirkungen =
            "<lastUeberlagerung version=\"1\"><einwirkungen>"
            "<einwirkung einw=\"1\" indexKLED=\"0\" indexKategorie=\"0\" desc=\"G\" alternativgruppe=\"0\" "
            "einwNichtAufteilen=\"0\"/>"
            "<einwirkung einw=\"2\" indexKLED=\"1\" indexKategorie=\"0\" desc=\"Q\" alternativgruppe=\"0\" "
            "indexGruppeHHHH=\"1\" einwNichtAufteilen=\"0\"/>"
            "<einwirkung einw=\"3\" indexKLED=\"1\" indexKategorie=\"0\" desc=\"Q2\" alternativgruppe=\"0\" "
            "indexGruppeHHHH=\"1\" einwNichtAufteilen=\"1\"/>"
            "</einwirkungen></lastUeberlagerung>\n";
        return Position("<steu norm=\"" + norm + "\" nachweis=\"1\"/>\n<ausg protSyst=\"1\"/>\n" +
                        "<trag einzelLast=\"1\" nur1achsig=\"" + (nur1achsig ? "1" : "0") + "\" mindestM=\"" +
                        (mindestM ? "1" : "0") + "\" uEingeschraenkt=\"" + (uEingeschraenkt ? "1" : "0") +
                        "\" indexDubi=\"2\" umlagerungY=\"" + (umlagerungY > 0 ? "1" : "0") + "\" umlagerungZ=\"" +
                        (umlagerungZ > 0 ? "1" : "0") + "\" uFaktor=\"" +
                        std::to_string(std::max(umlagerungY, umlagerungZ)) + "\"/>\n" + system + "<gelenke/>\n" +
                        lasten + "<quer art=\"1\" b=\"" + z(b) + "\" d=\"" + z(h) + "\" alpha=\"0.0\"/>\n" + mate +
                        "<bewehrungsangaben><bewe l=\"" + z(summe) + "\" d1=\"" + z(d1) + "\" d2=\"" + z(d2) +
                        "\" dl=\"" + z(dl) + "\" dr=\"" + z(dr) + "\" asmin=\"" + z(asmin) + "\" form=\"" + z(form) +
                        "\"/></bewehrungsangaben>\n" + einwirkungen);
    }
};

} // namespace brixtest
