#include "quarn/run/QuarnCalc.h"

#include "quarn/run/MainRoutine.h"

extern "C" int QUARN_Calc(int hDoc, int mode) {
    try {
        return quarn::QuarnCalc(hDoc, mode);
    } catch (...) {
        return 0;
    }
}
