#include "brix/run/BrixCalc.h"

#include "brix/base/Arbeitsdateien.h"
#include "brix/base/C1KEST.h"
#include "brix/base/C1StabInput.h"
#include "brix/base/Diagnose.h"
#include "plot/topakist.h"
#include "brix/design/C1Bemessung.h"
#include "brix/model/C1Stab.h"
#include "brix/model/C1ZadiXX.h"
#include "brix/report/Berichtsfolge.h"
#include "brix/report/DesignChecks.h"
#include "brix/report/ModellErgebnis.h"
#include "platform/Debug.h"
#include "platform/Environment.h"
#include "platform/MessageBox.h"
#include "statics/C1Exception.h"

#include <memory>
#include <stdexcept>

namespace {

// Checks the input against what the module accepts (the chapters it cannot do without among it), then reads every
// chapter in the order the later chapters rely on.
void LiesEingabe(C1StabInput &input) {
    input.LiesRoot();
    input.PruefeEingabe();
    input.LiesInfo();
    input.LiesAusg();
    input.LiesNormTrag();
    input.LiesSystem();
    input.LiesGelenke();
    input.LiesLasten();
    input.LiesMate();
    input.LiesQuer();
    input.LiesBewehrungsangaben();
    input.LiesEinwirkungen();
    input.LiesSicherheitsbeiwerte();
    input.LiesBrand();
    input.Dump(nullptr);
}

// Test seam: BRIX_TEST_FAULT makes the run fail with an error that is not a C1Exception once the input is read.
void Testfehler() {
    if (!plat::GetEnvOrEmpty("BRIX_TEST_FAULT").empty())
        throw std::runtime_error("BRIX_TEST_FAULT");
}

// The beam model and the base design object outlive the calculation's failure handlers; their destructors do not
// use the environment.
struct Modell {
    std::unique_ptr<C1ZadiXX> zadi;
    std::unique_ptr<C1Bemessung> bemessung;
};

void Berechne(int hDoc, int option, Modell &modell) {
    C1KEST kest("", "", hDoc, option, 1, 1);
    kest.CheckRtfVersion(2.0, 1);
    plat::OutputDebugString("nach ctor: KEST");
    kest.Dump("");

    kest.SetStatusText("Programmstart");
    kest.SetProgress(0);
    kest.OpenDumpDatei("");
    kest.OpenTestDatei("");
    topakist_init(550);
    // Outside developer mode both files are the null device: the calculation formats nothing for them.
    const bool entwickler = is_developer_mode() != 0;
    g_DumpDatei = entwickler ? kest.GetDumpDatei() : nullptr;
    g_TestDatei = entwickler ? kest.GetTestDatei() : nullptr;
    kest.Dump("");

    kest.SetStatusText("Eingabedatei anlesen");
    kest.SetProgress(0);
    C1StabInput input(kest);
    LiesEingabe(input);
    Testfehler();

    kest.SetStatusText("Berechnung starten");
    kest.SetProgress(0);
    modell.zadi = std::make_unique<C1ZadiXX>();
    modell.bemessung = std::make_unique<C1Bemessung>();
    C1Stab stab(&kest, modell.zadi.get(), modell.bemessung.get());
    modell.zadi->m_pInput = &input;
    kest.SetProgress(0);
    stab.Calc(&input);
    modell.zadi->Dump(g_TestDatei, "nach den Berechnungen");
    stab.CalcBrand();
    kest.SetProgress(0);

    // The report over the computed model, its results and the design post-run.
    const ModellErgebnis ergebnis(*modell.zadi, &stab);
    SchreibeBericht(kest, input, modell.zadi.get(), &ergebnis, &stab);
    // The calculation is complete; what it could not prove is a result the host hears of.
    TellHostAboutChecks(input, ergebnis, 1);

    LoescheArbeitsdateien(kest.GetFileDpf());
}

} // namespace

extern "C" void BRIX_Calc(int hDoc, int option) {
    Modell modell;
    try {
        Berechne(hDoc, option, modell);
    } catch (const C1Exception &e) {
        e.Report();
    } catch (...) {
        plat::MessageBox("Berechnung abgebrochen", "", plat::MB_OK);
    }
    // Nothing may write through the copies once the environment has closed its files.
    g_DumpDatei = nullptr;
    g_TestDatei = nullptr;
    modell.zadi.reset();
    modell.bemessung.reset();
}
