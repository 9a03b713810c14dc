#pragma once
// The stages of a run that the main routine calls, from the subsystems of input, analysis, design and report.
#include "quarn/base/FixedStorage.h"

#include <string_view>

namespace quarn {

// Input and loads.
int LIESXML();
int TRAVSYST(int a, int b, int c, int d);
int TRAVLAST();
int ERMITTLELASTKOMBINATIONEN();
int TRAVUP(int a, int b);
int ANNOTATE_WRITE_2005(int element, std::string_view kind, int a, int b);
int ILU_CLOSE();

// Beam analysis.
int SETSYSTEMANDLASTEN4TORSION();
int CALC_TORSIONAUFLAGERMOMENTE();
int SUSITEST();
int DEDIZI();
int FELDMQ();
int MAXFELD();
int MINDESTM();
int QUERSPRUNG();
int UMLAGERN();
int ERMITTLE_AUF_EINW();
int TRAVNULL();
// The section at own point k of span i, and the given reinforcement at the abscissa x (see TransferFile.h).
void HBEMESS(int span, int point, int &qtyp, Array1<float, 9> &qdim, float &h, float &a, int &slab, float &hz);
void BEWE(float x, float &d2, float &d1, float &as2, float &as1, int &ranges, float &zero1, float &zero2,
          int &angleIndex, float &angle);

// Design checks.
int SORTX();
int TRAVMBEM();
int TRAVBRAND();
int BEREINIGEASLAGERMITTE();
int TRAVQBEM();
int TRAVSCHUBFUGE();
int ERMUEDUNG();
int TRAVFLAN();
int BEWEHRUNG(int mode);
int TRAVDUBI();
int TRAVRISS();
int TRAVSPAN();
int TRAVLOCH(int a);

// Report and plots.
int RTF_INIT2(int unused, int reader, int source, int separator, std::string_view progId, int hInstance);
int RTF_OPEN_2005(int hDoc, int firstPage, std::string_view freeText, int openValue, std::string_view progId,
                  std::string_view reportName, std::string_view includeFile, int reportOff);
int AUSGANF();
int PLOTAUSG1(int kind);
int AUSGFELD();
int AUSGEISP();
int AUSGEXPO_DIN();
int AUSGQUER();
int AUSGMATE();
int AUSGLOCH();
int AUSGLAST();
int AUSGLASTKOMB();
int MBAUSG();
int MFAUSG();
int AUFLAUSG();
int AUFLAUSGTORSION();
int PLOTAUFLAGER();
int PLOTXSTELLEN();
int HZ_WIN();
int KURZINFO();
int LUDATRAV();

} // namespace quarn
