#pragma once
// The reinforcement dialog's library: what a calculation asks of it. The dialog keeps the bars the user laid out
// in the element "rfData" of the position's input; the calculation hands that element over and takes back the
// provided reinforcement curves (root/"result"/"Bewehrung") and, when asked, a drawing as rich text
// (root/"rtfFiles", raw attribute "RFData").
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define DLGBRIX_API __attribute__((visibility("default")))

// Copies the curves "Biegebewehrung_oben_vorhanden" and "Biegebewehrung_unten_vorhanden" of rfData (each an int
// "dataLength" n and a raw "data" of n float32 pairs: abscissa along the beam in m, area in cm²) in place of those
// under root/"result"/"Bewehrung", creating the elements that are missing. With withRtf not 0 it also stores a
// small RTF document with the title "Vorhandene Bewehrung" and a table of the curve points in root/"rtfFiles",
// raw attribute "RFData". Returns 1; 0 when rfData is no element below a root.
DLGBRIX_API int32_t RF_CreateRTF(int32_t rfData, uint8_t withRtf);

#ifdef __cplusplus
}
#endif
