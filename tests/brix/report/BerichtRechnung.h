#pragma once
// The report of a real calculation: an input document read as the driver reads it, computed by C1Stab, with the
// report context on the computed model and its results.
#include "brix/design/C1Bemessung.h"
#include "brix/model/C1Stab.h"
#include "brix/model/C1ZadiXX.h"
#include "brix/report/C1RTFX.h"
#include "brix/report/C1StabAusgabe.h"
#include "brix/report/ModellErgebnis.h"
#include "tests/brix/base/Testumgebung.h"

#include <memory>
#include <string>

namespace brixtest {

struct BerichtRechnung {
    explicit BerichtRechnung(const std::string &xml) : lauf(xml), rtf(lauf.kest.get()) {
        lauf.LiesAlles();
        zadi->m_pInput = lauf.input.get();
        stab = std::make_unique<C1Stab>(lauf.kest.get(), zadi.get(), basis.get());
        stab->m_pInput = lauf.input.get();
        stab->Calc(lauf.input.get());
        ergebnis = std::make_unique<ModellErgebnis>(*zadi, stab.get());
        ausgabe.pKEST = lauf.kest.get();
        ausgabe.pRTF = &rtf;
        ausgabe.pInput = lauf.input.get();
        ausgabe.pStab = stab.get();
        ausgabe.pZadi = zadi.get();
        ausgabe.pErgebnis = ergebnis.get();
    }

    Lauf lauf;
    C1RTFX rtf;
    std::unique_ptr<C1ZadiXX> zadi = std::make_unique<C1ZadiXX>();
    std::unique_ptr<C1Bemessung> basis = std::make_unique<C1Bemessung>();
    std::unique_ptr<C1Stab> stab;
    std::unique_ptr<ModellErgebnis> ergebnis;
    C1StabAusgabe ausgabe;
};

} // namespace brixtest
