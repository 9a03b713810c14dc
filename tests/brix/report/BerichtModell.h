#pragma once
// A report context on an input read from XML, with a beam model built from that input through the model's setters
// as the calculation builds it: a node at every support (held in all directions), one member per span, chain 1,
// the input's rectangle as a named section over the whole chain, the input's actions with a load case for every
// load, and, when asked, the self-weight as action 1.
#include "ReportRecorder.h"
#include "brix/report/C1RTFX.h"
#include "brix/report/C1StabAusgabe.h"
#include "brix/report/ModellErgebnis.h"
#include "tests/brix/base/Testumgebung.h"
#include "tests/brix/model/ModellBalken.h"

#include <memory>
#include <string>
#include <vector>

namespace brixtest {

// The materials chapter of the report tests.
inline std::string Material() {
    return R"(<mate>
  <beton><Objekt Name="C30/37"><Eigenschaft Kurzname="fck" Wert01="30.0"/><Eigenschaft Kurzname="Ecm" Wert01="33000.0"/></Objekt></beton>
  <stahl_biegebewehrung><Objekt Name="B500B"><Eigenschaft Kurzname="fyk" Wert01="500.0"/></Objekt></stahl_biegebewehrung>
  <stahl_schubbewehrung><Objekt Name="B500B"><Eigenschaft Kurzname="fyk" Wert01="500.0"/></Objekt></stahl_schubbewehrung>
</mate>
)";
}

inline char Aktionsart(int typ) {
    return typ == 1 ? 'G' : typ == 2 ? 'Q' : typ == 3 ? 'S' : 'A';
}

struct BerichtModell {
    explicit BerichtModell(const std::string &kapitel, bool eigengewicht = false, const std::string &name = "")
        : lauf(Position(kapitel)), rtf(lauf.kest.get()) {
        lauf.LiesAlles();
        C1StabInput &in = *lauf.input;
        std::vector<double> x;
        std::vector<int> lager;
        for (int i = 1; i <= in.m_nAuflager; ++i) {
            x.push_back(in.m_xAuflager[static_cast<size_t>(i)]);
            lager.push_back(modeltest::LAGER_ROLLE);
        }
        modell = std::make_unique<modeltest::ModellBalken>(x, lager);
        C1ZadiX &m = **modell;
        // Supports hold every direction but the rotation about y.
        m.SetGele(modeltest::LAGER_ROLLE, -1, -1, -1, -1, 0, -1);
        C1Quer q = modeltest::rechteck(modell->beme, in.m_Quer[1].Quer[1], in.m_Quer[1].Quer[2], 0.0, m.GetTL(1));
        q.Name = name;
        m.SetQuerStabzug(1, 1, q);
        m.SetQuerschnitte2Zadi(1, 0);
        for (int k = 1; k <= in.m_nEinwirkungen; ++k) {
            const C1StabInput::Einwirkung &e = in.m_Einwirkungen[static_cast<size_t>(k)];
            m.SetEinwirkung(e.einw, Aktionsart(e.typ), e.indexKategorie, e.indexKLED, e.desc, e.alternativgruppe,
                            e.bGeneriert, false);
        }
        for (int i = 1; i <= in.m_nLasten; ++i) {
            const C1StabInput::Last &l = in.m_Lasten[static_cast<size_t>(i)];
            m.m_Komb.LastfallZuordnen(l.einwirkung, std::max(l.feld, 1));
        }
        if (eigengewicht)
            m.SetLastEG(1, 1, 0.0);
        ausgabe.pKEST = lauf.kest.get();
        ausgabe.pRTF = &rtf;
        ausgabe.pInput = &in;
        ausgabe.pZadi = &m;
    }
    C1ZadiX &Modell() { return **modell; }

    // Places the input's line loads in z on the chain, computes and hands the results to the report.
    void Rechnen() {
        const C1StabInput &in = *lauf.input;
        for (int i = 1; i <= in.m_nLasten; ++i) {
            const C1StabInput::Last &l = in.m_Lasten[static_cast<size_t>(i)];
            if (l.art == 1 && l.richtung == 1)
                Modell().SetLastStrecke(l.einwirkung, 1, in.m_xAuflager[static_cast<size_t>(l.feld)] + l.a, l.l, l.q1,
                                        l.q2, "SLZ");
        }
        Modell().CalcTragwerk(2, false, false);
        ergebnis = std::make_unique<ModellErgebnis>(Modell());
        ausgabe.pErgebnis = ergebnis.get();
    }

    Lauf lauf;
    C1RTFX rtf;
    std::unique_ptr<modeltest::ModellBalken> modell;
    C1StabAusgabe ausgabe;
    std::unique_ptr<ModellErgebnis> ergebnis;
};

// The cells of every table row, in order.
inline std::vector<std::string> Zellen() {
    std::vector<std::string> z;
    for (const std::string &a : ReportRecorder::Aufrufe())
        if (a.rfind("TT ", 0) == 0)
            z.push_back(a.substr(3));
    return z;
}

// A cell's text without the left-alignment code and the blanks around it.
inline std::string Inhalt(std::string s) {
    if (s.rfind("\\ql", 0) == 0)
        s.erase(0, 3);
    const size_t a = s.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The table rows: the cells (their Inhalt) between one column definition ("TDEF") and the next.
inline std::vector<std::vector<std::string>> Zeilen() {
    std::vector<std::vector<std::string>> z;
    for (const std::string &a : ReportRecorder::Aufrufe()) {
        if (a.rfind("TDEF ", 0) == 0)
            z.emplace_back();
        else if (a.rfind("TT ", 0) == 0 && !z.empty())
            z.back().push_back(Inhalt(a.substr(3)));
    }
    return z;
}

// The paragraphs ("ABSC n text"), in order.
inline std::vector<std::string> Absaetze() {
    std::vector<std::string> z;
    for (const std::string &a : ReportRecorder::Aufrufe())
        if (a.rfind("ABSC ", 0) == 0)
            z.push_back(a.substr(5));
    return z;
}

} // namespace brixtest
