#include "brix/report/Berichtsfolge.h"

#include "brix/frame/C1KEST.h"
#include "brix/frame/C1StabInput.h"
#include "brix/report/C1RTFX.h"
#include "brix/report/Exports.h"

void SchreibeBericht(C1KEST &kest, C1StabInput &input, const ExportQuelle *ergebnis) {
    kest.SetStatusText("Ausgabe erzeugen");
    kest.SetProgress(0);

    C1RTFX rtf(&kest);
    rtf.rtf_open(input.nPage, input.freeText);
    rtf.Annotation("var", 1, 1);
    rtf.Annotation("steu", 1, 1);

    rtf.Annotation("resu", 1, 1);

    kest.SetProgress(100);
    rtf.Close(0);
    if (ergebnis)
        write_exports(kest, input, *ergebnis);
}
