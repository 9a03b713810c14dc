// The dialog's entry for a calculation: the provided curves into the result, the drawing into "rtfFiles".
#include "platform/dlgbrix/dlgbrix.h"

#include "platform/dlgbrix/ProvidedCurves.h"
#include "platform/zirev/zirev.h"

#include <string>

using namespace dlgbrix;

namespace {

int32_t ChildOrNew(int32_t parent, const char *name) {
    const int32_t child = ZIREV_FindFirstChild(parent, name);
    return child > 0 ? child : ZIREV_AddChildElement(parent, name);
}

int32_t RootOf(int32_t element) {
    for (int32_t parent = ZIREV_GetParentElement(element); parent > 0; parent = ZIREV_GetParentElement(element))
        element = parent;
    return element;
}

// Every child of that name under target goes; a copy of source takes their place.
void ReplaceCurve(int32_t source, int32_t target, const char *name) {
    for (int32_t old = ZIREV_FindFirstChild(target, name); old > 0; old = ZIREV_FindFirstChild(target, name))
        ZIREV_DeleteElement(old);
    ZIREV_CloneElementTree(source, target);
}

} // namespace

extern "C" int32_t RF_CreateRTF(int32_t rfData, uint8_t withRtf) {
    // The dialog's data lie below the position's input; a root or an unknown handle is no such element.
    if (ZIREV_GetParentElement(rfData) <= 0)
        return 0;
    const int32_t root = RootOf(rfData);
    const int32_t reinforcement = ChildOrNew(ChildOrNew(root, "result"), "Bewehrung");
    const int32_t top = ZIREV_FindFirstChild(rfData, kTopCurve);
    const int32_t bottom = ZIREV_FindFirstChild(rfData, kBottomCurve);
    if (top > 0)
        ReplaceCurve(top, reinforcement, kTopCurve);
    if (bottom > 0)
        ReplaceCurve(bottom, reinforcement, kBottomCurve);
    if (withRtf != 0) {
        const std::string rtf = TableRtf(CurveTable(ReadCurve(top), ReadCurve(bottom)));
        ZIREV_SetBinData(ChildOrNew(root, "rtfFiles"), "RFData", int32_t(rtf.size()), rtf.data(), 0);
    }
    return 1;
}
