#pragma once
// Loads taken over from other positions: the flat entry points LUData_* over the module's one C1LUData, which
// catch every error raised inside and report nothing, and the ILU_* routines of the numeric code over them.
namespace quarn {

int LUData_Init(int hDoc);
int LUData_Close();
int LUData_SetPxFunzt();
int LUData_SetPyFunzt();
int LUData_SetPzFunzt();
int LUData_SetMxFunzt();
int LUData_SetMyFunzt();
int LUData_SetMzFunzt();
int LUData_SetPxLFunzt();
int LUData_SetPyLFunzt();
int LUData_SetPzLFunzt();
int LUData_SetMxLFunzt();
int LUData_SetMyLFunzt();
int LUData_SetMzLFunzt();
int LUData_WriteRTF();
int LUData_GetAnzLasten();
// Load i (from 0): kind, direction and action stay unchanged outside the list, the eight reals become 0.
int LUData_GetLast(int i, int &kind, int &direction, int &action, float &xa, float &xl, float &px, float &py, float &pz,
                   float &mx, float &my, float &mz);

int ILU_INIT(int hDoc);
int ILU_CLOSE();
int ILU_SETPXFUNZT();
int ILU_SETPYFUNZT();
int ILU_SETPZFUNZT();
int ILU_SETMXFUNZT();
int ILU_SETMYFUNZT();
int ILU_SETMZFUNZT();
int ILU_SETPXLFUNZT();
int ILU_SETPYLFUNZT();
int ILU_SETPZLFUNZT();
int ILU_SETMXLFUNZT();
int ILU_SETMYLFUNZT();
int ILU_SETMZLFUNZT();
int ILU_WRITERTF();
int ILU_GETANZLASTEN();
int ILU_GETLAST(int i, int &kind, int &direction, int &action, float &xa, float &xl, float &px, float &py, float &pz,
                float &mx, float &my, float &mz);

} // namespace quarn
