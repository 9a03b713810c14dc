/*
 * Keeps the plot data of one run and offers the calls that fill it and draw from it. PlotT_Init
 * opens the data, the setters store supports, loads, sections and result lines, the drawing calls
 * turn them into metafiles or hand them to a given engine, and PlotT_Close drops everything. The
 * state is shared by the whole process, so there is one run at a time. Exceptions in the guarded
 * calls end as a debug message and a fallback value.
 */
#include "plot/PlotT.h"

#include "platform/Debug.h"
#include "platform/DynamicLoading.h"
#include "platform/MessageBox.h"
#include "platform/ResultCaches.h"
#include "platform/Sleep.h"
#include "platform/gdi/kestgdi.h"
#include "plot/C1Plot.h"
#include "plot/PlotFarben.h"
#include "plot/PlotFormat.h"
#include "plot/PlotTDaten.h"
#include "plot/ZLinieDiagramm.h"
#include "plot/topakist.h"
#include "statics/ZustandsLinie.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace {

// Null outside the span from PlotT_Init to PlotT_Close, so the entries test it before use.
std::unique_ptr<PlotTDaten> g_daten;
// The two result lines, filled point by point through PlotT_SetZ and emptied after a successful
// PlotT_ZLinie.
std::unique_ptr<ZustandsLinie> g_linie1, g_linie2;

std::string Text(const char *t) {
    // A std::string must not be built from a null pointer, so null becomes an empty text here.
    return t ? std::string(t) : std::string();
}

// Runs an entry's body; a failure is reported with the entry's name and the entry answers the fallback.
template <typename F, typename R> R Guarded(const char *entry, int cad, R fallback, F body) {
    try {
        // Entries with fallback 1 return the same value on failure as on success; the debug
        // message is then the trace that is left.
        return body();
    } catch (...) {
        plot_meldung(0, (std::string("Fehler in ") + entry).c_str(), cad);
        return fallback;
    }
}

// Opens the drawing-library channel for a CAD output name: 1 when it is open. A failing hook is shown and the
// drawing goes on without the channel.
// Held from PlotT_Init to PlotT_Close, so the pictures' own loads of the drawing library find it mapped.
void *g_bitmapLib = nullptr;

void KeepRunResources(bool keep) {
    // Either direction first forgets the kept colours and releases the held library, so repeated
    // PlotT_Init calls never pile up references to it.
    plot_farben_je_lauf(keep);
    if (g_bitmapLib) {
        plat::FreeLibrary(g_bitmapLib);
        g_bitmapLib = nullptr;
    }
    if (keep)
        g_bitmapLib = plat::LoadLibrary("KESTPlot.dll");
}

int CadInit(const std::string &cadName) {
    // The result serves as the cad flag of the callers: with 0 they skip topakist_exit, with 1
    // each way out has to call it once.
    if (cadName.empty())
        return 0;
    try {
        return topakist_init(1) != 0 ? 1 : 0;
    } catch (...) {
        plat::MessageBox("TOPAKIST_INIT", "");
        return 0;
    }
}

} // namespace

int plot_meldung(int, const char *text, int cad) {
    plat::OutputDebugString(Text(text));
    // Closing the channel here lets the failure paths pass their cad flag and do no further
    // clean-up of it.
    if (cad)
        topakist_exit("", 0);
    return 1;
}

PlotTDaten *PlotT_Daten() {
    return g_daten.get();
}

ZustandsLinie *PlotT_Linie(int line) {
    // Any number but 1 or 2 gives null, which makes PlotT_SetZ drop the point and still return 1.
    return line == 1 ? g_linie1.get() : line == 2 ? g_linie2.get() : nullptr;
}

int PlotT_Init(int orientation, float textSize, float lineWidth, int sizeMode) {
    return Guarded("PlotT_Init", 0, 1, [&] {
        topakist_init(2);
        // A later set-up replaces the plot data still open.
        g_daten.reset();
        g_linie1.reset();
        g_linie2.reset();
        // The run's pictures share one reading of kest.ini and one loading of the drawing library.
        KeepRunResources(plat::ResultCachesEnabled());
        g_daten = std::make_unique<PlotTDaten>(orientation, textSize, lineWidth, sizeMode);
        g_linie1 = std::make_unique<ZustandsLinie>();
        g_linie2 = std::make_unique<ZustandsLinie>();
        // Each view holds its own orientation, so the value has to be copied into all of them.
        for (TraegerAnsicht &v : g_daten->m_Ansicht)
            v.m_Orientierung = orientation;
        return 1;
    });
}

int PlotT_Close() {
    return Guarded("PlotT_Close", 0, 1, [&] {
        g_daten.reset();
        g_linie1.reset();
        g_linie2.reset();
        // Called after the data are gone; from here on colours are read from the file on each call
        // again.
        KeepRunResources(false);
        return 1;
    });
}

int PlotT_SetAufl(int view, int nr, const char *name, float x, int vertikal, int rotation, int horizontal, float w1,
                  float w2, float w3, float w4, float w5, int s1, int s2, float cZ, float cM) {
    return Guarded("PlotT_SetAufl", 0, 1, [&] {
        TraegerAnsicht *v = g_daten ? g_daten->Ansicht(view) : nullptr;
        // An unknown view, or no open data, is passed over silently with the normal return value.
        if (!v)
            return 1;
        v->SetAufl(nr, Text(name), x, vertikal, rotation, horizontal, w1, w2, w3, w4, w5, s1, s2, cZ, cM);
        // The length of the view grows to its furthest support: supports at 0, 4 and 9 give 9, in
        // whatever order they arrive.
        if (x > v->m_Laenge)
            v->m_Laenge = x;
        // Holds the highest support number, not a count: setting number 3 alone gives 3.
        if (nr > v->m_nAufl)
            v->m_nAufl = nr;
        return 1;
    });
}

int PlotT_SetGele(int view, float x) {
    return Guarded("PlotT_SetGele", 0, 1, [&] {
        if (TraegerAnsicht *v = g_daten ? g_daten->Ansicht(view) : nullptr)
            v->AddGelenk(x);
        return 1;
    });
}

int PlotT_SetLast(int view, int kind, int span, float a, float b, float v1, float v2, int variable, int slot,
                  const char *label, const char *text, int) {
    return Guarded("PlotT_SetLast", 0, 1, [&] {
        // Numbers outside 1 ... 99 are all redirected to slot 2, so 0 and 120 end up in the same
        // slot.
        if (slot < 1 || slot > 99)
            slot = 2;
        const char letter = variable == 1 ? 'q' : 'g';
        // A load counts as zero only when both values are tiny; a triangular load with 0 and 5
        // passes. The answer 0 tells the caller that nothing was stored.
        if (std::fabs(static_cast<double>(v1)) <= 0.0001 && std::fabs(static_cast<double>(v2)) <= 0.0001)
            return 0;
        TraegerAnsicht *v = g_daten ? g_daten->Ansicht(view) : nullptr;
        if (!v)
            return 1;
        const std::string t = Text(text);
        C1LastTr &l = v->m_Lasten;
        // Kinds 0 and 1 use both positions and both values. Kind 4 uses both positions with v1,
        // kinds 2 and 3 use a and v1, and kind 5 takes v1 without a position.
        switch (kind) {
        case 0:
            l.AddNormalKraft(slot, span, a, b, v1, v2, t);
            break;
        case 1:
            l.AddTrapezLast(slot, span, a, b, v1, v2, t, view == 3 ? 6 : 1);
            break;
        case 2:
            l.AddEinzelLast(slot, span, a, v1, t, 1);
            break;
        case 3:
            l.AddMomentLast(slot, span, a, v1, t);
            break;
        case 4:
            l.AddTempLast(slot, span, a, b, v1, t);
            break;
        case 5:
            l.AddStsLast(slot, span, v1, t);
            break;
        default:
            break;
        }
        // Runs for an unknown kind too: such a call adds no load but still sets the label of the
        // slot.
        v->SetText(slot, 1, 1, letter, Text(label));
        return 1;
    });
}

int PlotT_SetZ(int line, float x, float Z) {
    return Guarded("PlotT_SetZ", 0, 1, [&] {
        // The point goes to the index the line reports in m_n, so callers give no index of their
        // own.
        if (ZustandsLinie *z = PlotT_Linie(line))
            z->SetPunkt(z->m_n, x, Z);
        return 1;
    });
}

int PlotT_ClearZ() {
    // Without plot data the lines are null, and the call does nothing.
    if (g_linie1)
        g_linie1->Reset();
    if (g_linie2)
        g_linie2->Reset();
    return 1;
}

int PlotT_SetBettung(int view, float x, float l, float c) {
    return Guarded("PlotT_SetBettung", 0, 1, [&] {
        if (TraegerAnsicht *v = g_daten ? g_daten->Ansicht(view) : nullptr)
            v->SetBettung(x, l, c);
        return 1;
    });
}

int PlotT_SetLoch(int nr, int kind, float a, float b, float c, float d) {
    return Guarded("PlotT_SetLoch", 0, 1, [&] {
        // There is no view argument: holes go into the first view, as the sections of
        // PlotT_SetQuer do.
        if (g_daten)
            g_daten->m_Ansicht[0].SetLoch(nr, kind, a, b, c, d);
        return 1;
    });
}

namespace {

// PlotT_Last and PlotT_Quer: the file, the drawing-library channel and the failure path around one drawing.
template <typename Draw>
HENHMETAFILE RunDrawing(const char *entry, int view, const char *fileName, const char *cadName, C1Plot *engine,
                        Draw draw) {
    int cad = 0;
    int32_t dc = 0;
    try {
        // Tested before the channel or a metafile is opened, so this early return has nothing to
        // close.
        if (!g_daten || !g_daten->Ansicht(view))
            return 0;
        cad = CadInit(Text(cadName));
        // A metafile is made only for a file name without an engine. Otherwise the drawing gets dc
        // 0 and the caller gets 0 back, even when all went well.
        const bool ownFile = !Text(fileName).empty() && !engine;
        if (ownFile) {
            plat::Sleep(100);
            dc = GDI_CreateEnhMetaFile(fileName);
        }
        draw(dc, cad);
        HENHMETAFILE result = 0;
        if (ownFile) {
            result = GDI_CloseEnhMetaFile(dc);
            // Cleared at once, so that an exception from topakist_exit below does not make the
            // handler close the same dc again.
            dc = 0;
        }
        if (cad)
            topakist_exit(Text(cadName).c_str(), 0);
        return result;
    } catch (...) {
        // The half-drawn metafile is dropped, so no caller ever gets a broken picture.
        if (dc)
            GDI_DeleteMetafile(GDI_CloseEnhMetaFile(dc));
        plot_meldung(0, (std::string("Fehler in ") + entry).c_str(), cad);
        return 0;
    }
}

} // namespace

HENHMETAFILE PlotT_Last(int view, const char *title, float picW, float picH, int s1, int s2, int s3, int s4,
                        const char *fileName, const char *cadName, C1Plot *engine) {
    // The body may use g_daten unchecked, because RunDrawing has already tested it together with
    // the view.
    return RunDrawing("PlotT_Last", view, fileName, cadName, engine, [&](int32_t dc, int cad) {
        g_daten->PlotSystem(view, Text(title), picW, picH, s1, s2, s3, s4, dc, cad, engine);
    });
}

HENHMETAFILE PlotT_Quer(int view, const char *title, float picW, float picH, int s1, int s2, int s3, int s4,
                        const char *fileName, const char *cadName, C1Plot *engine) {
    return RunDrawing("PlotT_Quer", view, fileName, cadName, engine, [&](int32_t dc, int cad) {
        g_daten->PlotQuer(view, Text(title), picW, picH, s1, s2, s3, s4, dc, cad, engine);
    });
}

int PlotT_SetQuer(int slot, float xa, float xe, const char *name, int bemetyp, int iQuer, int iProf, int profAchse,
                  const float *dimensions, float hz, float d1, float d2, float dl, float dr) {
    return Guarded("PlotT_SetQuer", 0, 1, [&] {
        auto in = [](int v, std::initializer_list<int> set) {
            return std::find(set.begin(), set.end(), v) != set.end();
        };
        // Each group of bemetyp values admits its own section forms: bemetyp 5 goes with iQuer 1
        // or 3, so iQuer 2 is refused with 0. A bemetyp in none of the groups is refused as well.
        bool valid = false;
        if (in(bemetyp, {1, 4, 7, 11, 21}))
            valid = in(iQuer, {1, 2, 3, 4, 5, 7, 11});
        else if (in(bemetyp, {2, 5, 8, 12, 22}))
            valid = in(iQuer, {1, 3});
        else if (in(bemetyp, {3, 6, 9, 13, 23}))
            valid = in(iQuer, {1, 2});
        if (!valid || !dimensions)
            return 0;
        // The caller's text stays as it was: the name is cleaned in a copy.
        std::string clean = Text(name);
        bool visible = false;
        for (char &c : clean) {
            // Plain char may be signed, and a byte such as 0xFC would then compare as negative;
            // the cast makes the range test work on 0 ... 255.
            const unsigned char u = static_cast<unsigned char>(c);
            if (u < 0x20 || u > 0x7F)
                c = ' ';
            visible = visible || static_cast<unsigned char>(c) > ' ';
        }
        if (!visible)
            clean.clear();
        C1Quer q(80);
        // Blanks that replaced characters at either end disappear here, while those inside the
        // name stay.
        q.Name = plot_trim(clean);
        q.xa = xa;
        q.xe = xe;
        q.Bemetyp = bemetyp;
        q.iQuer = iQuer;
        q.iProf = iProf;
        q.ProfAchse = profAchse;
        q.hz = hz;
        q.d1 = d1;
        q.d2 = d2;
        q.dl = dl;
        q.dr = dr;
        // Reads 79 values, so the caller's array must hold at least that many whatever the section
        // form.
        for (size_t k = 0; k < 79; ++k)
            q.Quer[k] = dimensions[k];
        // Without open data the section is checked and then dropped, and the answer is still 1.
        if (g_daten)
            g_daten->m_Ansicht[0].SetQuer(slot, q);
        return 1;
    });
}

int PlotT_DeleteMetaFile(HENHMETAFILE metafile) {
    // 0 is what the drawing calls return when they made no metafile, so their result can be passed
    // on unchecked.
    if (metafile == 0)
        return 0;
    return GDI_DeleteMetafile(metafile);
}

HENHMETAFILE PlotT_ZLinie(int view, int use1, int use2, int fill1, int fill2, int labelKind1, int labelKind2,
                          int magnitude, const char *title, float picW, float picH, int s12, const char *fileName,
                          const char *cadName, int32_t element, const char *elementTitle, const char *unit,
                          int defaultFlag) {
    int cad = 0;
    int32_t dc = 0;
    // Done before anything can fail, so labels of an earlier diagram never survive into this call.
    zlinie_beschriftungen().clear();
    try {
        const std::string name = Text(fileName), cadOut = Text(cadName), t = Text(title);
        cad = CadInit(cadOut);
        plat::Sleep(100);
        if (!name.empty())
            dc = GDI_CreateEnhMetaFile(name.c_str());
        if (g_daten) {
            // A use flag of 1 selects the line and 0 leaves it out. With any other value nothing
            // is drawn, yet the metafile is still closed and returned and the lines are emptied.
            ZustandsLinie *l1 = use1 == 1 ? g_linie1.get() : nullptr, *l2 = use2 == 1 ? g_linie2.get() : nullptr;
            if ((use1 == 1 || use1 == 0) && (use2 == 1 || use2 == 0)) {
                // With neither line wanted, just the frame is drawn.
                if (use1 == 0 && use2 == 0)
                    g_daten->PlotRahmen(picW, picH, s12, dc, cad);
                else
                    g_daten->PlotZLinie(view, l1, l2, fill1, fill2, labelKind1, labelKind2, magnitude, t, picW, picH,
                                        s12, dc, cad, element, Text(elementTitle), Text(unit), defaultFlag);
            }
        }
        // The points serve one diagram; they must be set again before the next call, even for the
        // same lines.
        PlotT_ClearZ();
        HENHMETAFILE result = 0;
        if (dc) {
            result = GDI_CloseEnhMetaFile(dc);
            // Marks the metafile as closed for the handler below, as in RunDrawing.
            dc = 0;
        }
        if (cad)
            topakist_exit(cadOut.c_str(), 0);
        return result;
    } catch (...) {
        // The lines stay as they were; the half-drawn metafile is dropped.
        if (dc)
            GDI_DeleteMetafile(GDI_CloseEnhMetaFile(dc));
        plot_meldung(0, "Fehler in PlotT_ZLinie", cad);
        return 0;
    }
}

std::vector<PlotTBeschriftung> PlotT_Beschriftungen() {
    // Returned by value, so the caller's list outlives the clearing at the next PlotT_ZLinie.
    return zlinie_beschriftungen();
}
