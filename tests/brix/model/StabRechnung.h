#pragma once
// Calculations from small input documents: a position with spans on supports, a 30/60 section with d1 5 cm,
// actions 1 (permanent) and 2 (variable span by span), read with the input readers and run through C1Stab.
#include "brix/design/C1Bemessung.h"
#include "brix/design/C1BemessungBeton.h"
#include "brix/design/C1BemessungEC2.h"
#include "brix/base/C1StabInput.h"
#include "brix/model/C1Stab.h"
#include "brix/model/C1ZadiXX.h"
#include "tests/brix/base/Testumgebung.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace modeltest {

using brixtest::Arbeitsordner;
using brixtest::Lauf;
using brixtest::Position;

inline std::string lies(const std::string &datei) {
    return brixtest::LiesDatei(std::filesystem::path(BRIX_EXAMPLES) / datei);
}

// A position with spans of the given lengths on supports (cz, cy rigid, 24 cm wide), a 30/60 section with d1 5 cm
// over the beam, actions 1 (permanent) and 2 (variable span by span) and the given loads and hinges.
// A steel object B500B with the tensile strength and the limit strain the hand values take.
inline std::string Stahl(const std::string &element) {
    return "<" + element + "><Objekt Name=\"B500B\"><Eigenschaft Kurzname=\"ftk\" Wert01=\"550.0\"/>" +
           "<Eigenschaft Kurzname=\"epsilon_szul\" Wert01=\"20.0\"/></Objekt></" + element + ">";
}

inline std::string dokument(const std::vector<double> &felder, const std::string &lasten,
                            const std::string &gelenke = "", const std::string &einwirkungen = "",
                            const std::string &steu = "norm=\"EC2\"", const std::string &auflager = "",
                            double alpha = 0.0) {
    std::string system = "<system>\n";
    double summe = 0.0;
    for (size_t i = 0; i <= felder.size(); ++i) {
        const double l = i == 0 ? 0.0 : felder[i - 1];
        summe += l;
        const std::string extra = i == 0 ? auflager : "";
        system += "<field length=\"" + std::to_string(l) +
                  "\"><support cx=\"0.0\" cz=\"-1.0\" cy=\"-1.0\" cmx=\"-1.0\" "
                  "breite=\"24.0\" " +
                  extra + "/></field>\n";
    }
    system += "</system>\n";
    const std::string einw = einwirkungen.empty()
                                 ? "<einwirkung einw=\"1\" indexKLED=\"0\" indexKategorie=\"0\" desc=\"G\" "
                                   "alternativgruppe=\"0\" einwNichtAufteilen=\"0\"/>\n"
                                   "<einwirkung einw=\"2\" indexKLED=\"1\" indexKategorie=\"0\" desc=\"Q\" "
                                   "alternativgruppe=\"0\" indexGruppeHHHH=\"1\" einwNichtAufteilen=\"0\"/>\n"
                                 : einwirkungen;
    return Position("<steu " + steu +
                    " nachweis=\"1\"/>\n<ausg protSyst=\"1\"/>\n"
                    "<trag einzelLast=\"1\" nur1achsig=\"1\" indexDubi=\"2\"/>\n" +
                    system + "<gelenke>" + gelenke + "</gelenke>\n<lasten>" + lasten + "</lasten>\n" +
                    "<quer art=\"1\" b=\"30.0\" d=\"60.0\" alpha=\"" + std::to_string(alpha) + "\"/>\n" +
                    // The materials the hand values take: C20/25 (fck 20, fctm 2.2) with Ecm 33000, tau 0.28 and
                    // gamma_c 1.3 accidental; B500B with ftk 550 and a limit strain of 20 per mille.
                    "<mate><beton><Objekt Name=\"C20/25\"><Eigenschaft Kurzname=\"Ecm\" Wert01=\"33000.0\"/>"
                    "<Eigenschaft Kurzname=\"tau_cm\" Wert01=\"0.28\"/><Eigenschaft Kurzname=\"gamma_ca\" "
                    "Wert01=\"1.3\"/></Objekt></beton>" +
                    Stahl("stahl_biegebewehrung") + Stahl("stahl_schubbewehrung") +
                    "</mate>\n"
                    "<bewehrungsangaben><bewe l=\"" +
                    std::to_string(summe) +
                    "\" d1=\"5.0\" d2=\"5.0\"/>"
                    "</bewehrungsangaben>\n"
                    "<lastUeberlagerung version=\"1\"><einwirkungen>" +
                    einw +
                    "</einwirkungen><sicherheitsbeiwerte><kombinationsbeiwerte name=\"Wohnhaus\" psi0=\"0.7\" "
                    "psi1=\"0.5\" psi2=\"0.3\"/></sicherheitsbeiwerte></lastUeberlagerung>\n");
}

inline std::string gleichlast(int feld, int einw, double q, double l = -1.0) {
    return "<last feld=\"" + std::to_string(feld) + "\" richtung=\"1\" art=\"1\" einwirkung=\"" + std::to_string(einw) +
           "\" qa=\"" + std::to_string(q) + "\" la=\"0.0\" ll=\"" + std::to_string(l) + "\"/>\n";
}

// A load of any form ("art") and direction ("richtung": 1 z, 2 y, 3 torsion) on span feld.
inline std::string last(int feld, int richtung, int art, int einw, double qa, double qe, double la, double ll = 0.0) {
    return "<last feld=\"" + std::to_string(feld) + "\" richtung=\"" + std::to_string(richtung) + "\" art=\"" +
           std::to_string(art) + "\" einwirkung=\"" + std::to_string(einw) + "\" qa=\"" + std::to_string(qa) +
           "\" qe=\"" + std::to_string(qe) + "\" la=\"" + std::to_string(la) + "\" ll=\"" + std::to_string(ll) +
           "\"/>\n";
}

// Support i (from 0) of a document of dokument() gets other springs.
inline std::string auflager(std::string xml, size_t i, const std::string &federn) {
    const std::string fest = "<support cx=\"0.0\" cz=\"-1.0\" cy=\"-1.0\" cmx=\"-1.0\"";
    size_t p = 0;
    for (size_t k = 0; k <= i; ++k)
        p = xml.find(fest, k == 0 ? 0 : p + 1);
    xml.replace(p, fest.size(), "<support " + federn);
    return xml;
}

// Spans of the given lengths under g 20 and q 25 kN/m span by span, and a lateral load q on span feld as a variable
// action of its own (W, category 5); bars 5 cm from every face.
inline std::string seitlicheLast(const std::vector<double> &felder, int feld, double q, const std::string &norm) {
    const std::string einw = "<einwirkung einw=\"1\" indexKLED=\"0\" indexKategorie=\"0\" desc=\"G\" "
                             "alternativgruppe=\"0\" einwNichtAufteilen=\"0\"/>\n"
                             "<einwirkung einw=\"2\" indexKLED=\"1\" indexKategorie=\"0\" desc=\"Q\" "
                             "alternativgruppe=\"0\" indexGruppeHHHH=\"1\" einwNichtAufteilen=\"0\"/>\n"
                             "<einwirkung einw=\"3\" indexKLED=\"1\" indexKategorie=\"5\" desc=\"W\" "
                             "alternativgruppe=\"0\" indexGruppeHHHH=\"1\" einwNichtAufteilen=\"1\"/>\n";
    std::string lasten;
    for (size_t f = 1; f <= felder.size(); ++f)
        lasten += gleichlast(static_cast<int>(f), 1, 20.0) + gleichlast(static_cast<int>(f), 2, 25.0);
    lasten += "<last feld=\"" + std::to_string(feld) + "\" richtung=\"2\" art=\"1\" einwirkung=\"3\" qa=\"" +
              std::to_string(q) + "\" la=\"0.0\" ll=\"-1.0\"/>\n";
    std::string xml = dokument(felder, lasten, "", einw, "norm=\"" + norm + "\"");
    xml.replace(xml.find("d2=\"5.0\""), 8, "d2=\"5.0\" dl=\"5.0\" dr=\"5.0\"");
    return xml;
}

// Total steel of the free polygon for one ultimate state (N, My, Mz) of the design object's current section.
inline double polygonStahl(C1BemessungBeton &bem, double N, double My, double Mz) {
    PolygonAction a;
    a.N = N;
    a.My = My;
    a.Mz = Mz;
    a.situation = 1;
    a.limit = 9.0;
    PolygonResult r;
    bem.CalcMasque(a, r, false);
    return r.As;
}

// Reads a document and runs the calculation up to the design locations (or only fills the model).
struct Rechnung {
    Arbeitsordner ordner;
    Lauf lauf;
    std::unique_ptr<C1ZadiXX> zadi = std::make_unique<C1ZadiXX>();
    std::unique_ptr<C1Bemessung> basis = std::make_unique<C1Bemessung>();
    std::unique_ptr<C1Stab> stab;
    explicit Rechnung(const std::string &xml) : lauf(xml) {
        lauf.LiesAlles();
        zadi->m_pInput = lauf.input.get();
        stab = std::make_unique<C1Stab>(lauf.kest.get(), zadi.get(), basis.get());
    }
    // Only the model fill, with an EC2 design object of the input's materials as the run would make it.
    void nurFuellen() {
        const C1StabInput &in = *lauf.input;
        basis = std::make_unique<C1BemessungEC2>(in.m_Beton, in.m_StahlBiege, in.m_StahlSchub);
        stab = std::make_unique<C1Stab>(lauf.kest.get(), zadi.get(), basis.get());
        stab->m_pInput = lauf.input.get();
        stab->FillZadiX();
    }
    void fuellen() {
        stab->m_pInput = lauf.input.get();
        stab->Calc(lauf.input.get());
    }
    std::vector<Ort> orte() {
        std::vector<Ort> v;
        Ort o;
        for (int r = zadi->GetOrt(1, "Begin", o); r; r = zadi->GetOrt(1, "Next", o))
            v.push_back(o);
        return v;
    }
    bool ortBei(double x, bool Ort::*flag = nullptr) {
        Ort o;
        if (!zadi->FindOrt(1, x, 0.0, o))
            return false;
        return !flag || o.*flag;
    }
};

} // namespace modeltest
