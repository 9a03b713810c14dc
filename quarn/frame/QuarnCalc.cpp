/*
 * Exports the calculation with C linkage and turns any exception into result 0.
 */
#include "quarn/frame/QuarnCalc.h"

#include "quarn/frame/MainRoutine.h"

extern "C" int QUARN_Calc(int hDoc, int mode) {
    try {
        return quarn::QuarnCalc(hDoc, mode);
    } catch (...) {
        return 0;
    }
}
