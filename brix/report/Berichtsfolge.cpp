#include "brix/report/Berichtsfolge.h"

#include "brix/base/C1KEST.h"
#include "brix/base/C1StabInput.h"
#include "brix/report/C1RTFX.h"
#include "brix/report/C1StabAusgabe.h"
#include "brix/report/C1StabPlot.h"
#include "brix/report/ErgebnisQuelle.h"
#include "brix/report/ReportLib.h"
#include "platform/Files.h"
#include "platform/zirev/zirev.h"

#include <memory>

namespace {

// Deletes every "result" element of the root; at most as often as the root had children, so a delete that
// fails cannot loop for ever.
void LoescheErgebnisse(int hDoc) {
    const int hRoot = hDoc ? ZIREV_GetRootElement(hDoc) : 0;
    if (!hRoot)
        return;
    int n = 0;
    for (int k = ZIREV_GetFirstChild(hRoot); k; k = ZIREV_GetNextChild(k))
        ++n;
    for (int h = ZIREV_FindFirstChild(hRoot, "result"); h && n-- > 0; h = ZIREV_FindFirstChild(hRoot, "result"))
        ZIREV_DeleteElement(h);
}

} // namespace

void SchreibeBericht(C1KEST &kest, C1StabInput &input, C1ZadiX *modell, const ErgebnisQuelle *ergebnis, C1Stab *stab) {
    kest.SetStatusText("Ausgabe erzeugen");
    kest.SetProgress(0);

    C1RTFX rtf(&kest);
    C1StabAusgabe ausgabe;
    ausgabe.pKEST = &kest;
    ausgabe.pRTF = &rtf;
    ausgabe.pInput = &input;
    ausgabe.pZadi = modell;
    ausgabe.pStab = stab;
    ausgabe.pErgebnis = ergebnis;
    const AusgSchalter &s = input.m_Ausg;

    ausgabe.RtfOpen();
    rtf.Annotation("var", 1, 1);
    rtf.Annotation("steu", 1, 1);
    std::unique_ptr<C1StabPlot> plot;
    if (stab) {
        plot = std::make_unique<C1StabPlot>(&kest, &rtf, stab, &input, 1, 4.0, 0.7);
        plot->m_pErgebnis = ergebnis;
        plot->FillKurven();
    }
    LoescheErgebnisse(kest.GetDoc());
    if (s.plotSyst && plot) {
        rtf.LiesFormat(701, 10);
        if (plot->m_nLastXZ > 0) {
            rtf.SchreibeZeile(1, {});
            plot->PlotSyst(1, "", "", 160.0, 0.0, 0, 0);
        }
        if (plot->m_nLastXY > 0) {
            rtf.Absatz(1);
            rtf.SchreibeZeile(2, {});
            plot->PlotSyst(2, "", "", 160.0, 0.0, 0, 0);
        }
        rtf.Absatz(1);
    }

    input.LiesExpositionsklassen(input.m_hInput);
    input.AusgabeExpositionsklassen(&kest);
    rtf.Annotation("syst", 1, 1);
    if (s.protSyst)
        ausgabe.ProtSyst();
    rtf.LiesFormat(701, 13);
    // The chapters that read the beam model or the results are left out when there is no calculation.
    if (s.protQuer && modell)
        ausgabe.ProtQuer();
    if (s.protKomb && modell)
        ausgabe.ProtKomb();
    rtf.Annotation("last", 1, 1);
    if (s.protLast && modell)
        ausgabe.ProtLast();
    if (s.protSchnittgr && ergebnis)
        ausgabe.ProtSchnittgr();
    rtf.LiesFormat(701, 20);
    if (plot) {
        // Kind, its switch, its view and the caption line of block 701.
        const struct {
            int art, schalter, ansicht, zeile;
        } diagramme[] = {{1, s.plotMy, 1, 3}, {2, s.plotMz, 2, 4}, {0, s.plotMx, 2, 14}, {3, s.plotQz, 1, 5},
                         {4, s.plotQy, 2, 6}, {5, s.plotwz, 1, 7}, {6, s.plotwy, 2, 8}};
        for (const auto &d : diagramme)
            if (d.schalter) {
                rtf.SchreibeZeile(d.zeile, {});
                // A quantity that is nil along the whole beam is said, not drawn as an empty frame.
                const std::string null = plot->NullLinie(d.art);
                if (!null.empty())
                    Report().absc(0, (null + " " + kest.LOC_TranslateX("am ganzen Träger")).c_str());
                else
                    plot->PlotZx(d.art, 0, d.ansicht, "", "", 160.0, 70.0, 1, 0, 0, 1);
                rtf.Absatz(1);
            }
    }
    if ((s.protAuflExtr || s.protAuflEinw) && ergebnis)
        ausgabe.ProtAufl();
    if (s.protBemess && ergebnis)
        ausgabe.ProtBemess();
    if (s.protBrand && ergebnis)
        ausgabe.ProtBrand();
    rtf.LiesFormat(701, 14);
    if (plot) {
        plot->FillKurven();
        const struct {
            int art, schalter, zeile;
        } bewehrung[] = {{7, s.plotBiege, 10}, {8, s.plotSchubZ, 11}, {9, s.plotSchubY, 12}};
        // A direction without links gets no diagram: an empty frame over the beam says nothing.
        for (const auto &d : bewehrung)
            if (d.schalter && !plot->OhneSchubbewehrung(d.art)) {
                rtf.SchreibeZeile(d.zeile, {});
                plot->PlotZx(d.art, 0, 1, "", "", 160.0, 70.0, 1, 0, 0, 1);
                // The caption stands right over its picture; the faces are named below it.
                if (d.art == 7 && plot->m_iAsFlaechen != 0)
                    Report().absc(0, kest.LOC_TranslateX(plot->m_iAsFlaechen == 1
                                                             ? "Über der Achse die obere, unter ihr die untere Lage, "
                                                               "wie der Verlegetext sie nennt"
                                                             : "Über der Achse die linke, unter ihr die rechte Seite, "
                                                               "wie der Verlegetext sie nennt")
                                         .c_str());
                rtf.Absatz(1);
            }
    }
    if (s.protMNullPkt && ergebnis)
        ausgabe.ProtMNullPkt();
    if (plot) {
        // Every result curve into the document; "Mx" only where its diagram was asked for.
        for (int art : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15, 16, 13, 14})
            plot->PlotZx(art, 0, art >= 1 && art <= 6 && art % 2 == 0 ? 2 : 1, "", "", 160.0, 70.0, 0, 0, 0, 1);
        plot->XmlAuflager();
        plot->XmlKombinationen();
    }
    if (ergebnis)
        ausgabe.KurzInfo();

    rtf.Annotation("resu", 1, 1);

    kest.SetProgress(100);
    rtf.Close(0);
    // The pictures' metafile lies in the work folder; the report holds its copy.
    plot.reset();
    plat::DeleteFile(".emf");
    if (ergebnis)
        write_exports(kest, input, *ergebnis);
}
