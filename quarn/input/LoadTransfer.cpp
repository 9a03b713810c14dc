/*
 * Gives plain functions access to a single C1LUData object that lives between calls. LUData_Init
 * creates it, the switch functions set its flags, the output and query functions use it, and
 * LUData_Close releases it. Calls without an object do nothing or report no loads, and exceptions
 * end in Guarded, so callers see only int results. The ILU_ functions forward to their LUData_
 * partners.
 */
#include "quarn/input/LoadTransfer.h"

#include "quarn/base/Stages.h"
#include "statics/C1LUData.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace quarn {
namespace {

// The only owner of the object; a null pointer means that no Init is in effect. The reference lets
// Init and Close replace or release it.
std::unique_ptr<C1LUData> &Current() {
    static std::unique_ptr<C1LUData> current;
    return current;
}

// Runs the action on the current object; every error stays inside.
template <class F> int Guarded(int resultOnFailure, F &&action) {
    // Catches whatever the action throws, so the caller cannot tell a failure from success when
    // both give the same number.
    try {
        return action();
    } catch (...) {
        return resultOnFailure;
    }
}

// The member pointer selects the flag, so one body serves all twelve switches. They can only be
// turned on here; the result is 1 even without an object.
int SetSwitch(bool C1LUData::*flag) {
    return Guarded(1, [&] {
        if (auto &lu = Current())
            (*lu).*flag = true;
        return 1;
    });
}

} // namespace

int LUData_Init(int hDoc) {
    return Guarded(1, [&] {
        // An object a stopped run left behind is released here.
        Current().reset();
        // The old object is gone before the new one is built, so if construction throws, none
        // remains and later calls act as after Close.
        Current() = std::make_unique<C1LUData>(hDoc);
        Current()->ResetFlags();
        return 1;
    });
}

int LUData_Close() {
    return Guarded(1, [] {
        Current().reset();
        return 1;
    });
}

int LUData_SetPxFunzt() {
    return SetSwitch(&C1LUData::m_bPxFunzt);
}
int LUData_SetPyFunzt() {
    return SetSwitch(&C1LUData::m_bPyFunzt);
}
int LUData_SetPzFunzt() {
    return SetSwitch(&C1LUData::m_bPzFunzt);
}
int LUData_SetMxFunzt() {
    return SetSwitch(&C1LUData::m_bMxFunzt);
}
int LUData_SetMyFunzt() {
    return SetSwitch(&C1LUData::m_bMyFunzt);
}
int LUData_SetMzFunzt() {
    return SetSwitch(&C1LUData::m_bMzFunzt);
}
int LUData_SetPxLFunzt() {
    return SetSwitch(&C1LUData::m_bPxLFunzt);
}
int LUData_SetPyLFunzt() {
    return SetSwitch(&C1LUData::m_bPyLFunzt);
}
int LUData_SetPzLFunzt() {
    return SetSwitch(&C1LUData::m_bPzLFunzt);
}
int LUData_SetMxLFunzt() {
    return SetSwitch(&C1LUData::m_bMxLFunzt);
}
int LUData_SetMyLFunzt() {
    return SetSwitch(&C1LUData::m_bMyLFunzt);
}
int LUData_SetMzLFunzt() {
    return SetSwitch(&C1LUData::m_bMzLFunzt);
}

int LUData_WriteRTF() {
    return Guarded(1, [] {
        if (auto &lu = Current())
            lu->AusgabeRTF();
        return 1;
    });
}

// Returns 0 without an object and also after an exception, so a loop over the loads simply does
// not run.
int LUData_GetAnzLasten() {
    return Guarded(0, [] {
        auto &lu = Current();
        return lu ? lu->GetAnzahl() : 0;
    });
}

int LUData_GetLast(int i, int &kind, int &direction, int &action, float &xa, float &xl, float &px, float &py, float &pz,
                   float &mx, float &my, float &mz) {
    return Guarded(1, [&] {
        const auto &lu = Current();
        if (!lu)
            return 1;
        // The object delivers doubles, while the caller holds floats, so the values pass through
        // this array.
        double v[8] = {};
        // On a 0 result the eight values are zeroed, whatever was partly filled in. Without an
        // object, the caller's variables stay untouched.
        if (lu->GetLast(i, kind, direction, action, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]) == 0)
            std::fill(std::begin(v), std::end(v), 0.0);
        float *out[8] = {&xa, &xl, &px, &py, &pz, &mx, &my, &mz};
        for (int k = 0; k < 8; ++k)
            *out[k] = static_cast<float>(v[k]);
        return 1;
    });
}

int ILU_INIT(int hDoc) {
    return LUData_Init(hDoc);
}
int ILU_CLOSE() {
    return LUData_Close();
}
int ILU_SETPXFUNZT() {
    return LUData_SetPxFunzt();
}
int ILU_SETPYFUNZT() {
    return LUData_SetPyFunzt();
}
int ILU_SETPZFUNZT() {
    return LUData_SetPzFunzt();
}
int ILU_SETMXFUNZT() {
    return LUData_SetMxFunzt();
}
int ILU_SETMYFUNZT() {
    return LUData_SetMyFunzt();
}
int ILU_SETMZFUNZT() {
    return LUData_SetMzFunzt();
}
int ILU_SETPXLFUNZT() {
    return LUData_SetPxLFunzt();
}
int ILU_SETPYLFUNZT() {
    return LUData_SetPyLFunzt();
}
int ILU_SETPZLFUNZT() {
    return LUData_SetPzLFunzt();
}
int ILU_SETMXLFUNZT() {
    return LUData_SetMxLFunzt();
}
int ILU_SETMYLFUNZT() {
    return LUData_SetMyLFunzt();
}
int ILU_SETMZLFUNZT() {
    return LUData_SetMzLFunzt();
}
int ILU_WRITERTF() {
    return LUData_WriteRTF();
}
int ILU_GETANZLASTEN() {
    return LUData_GetAnzLasten();
}

// The order of arguments must match LUData_GetLast: the eight floats share one type, so the
// compiler would not notice a swap.
int ILU_GETLAST(int i, int &kind, int &direction, int &action, float &xa, float &xl, float &px, float &py, float &pz,
                float &mx, float &my, float &mz) {
    return LUData_GetLast(i, kind, direction, action, xa, xl, px, py, pz, mx, my, mz);
}

} // namespace quarn
