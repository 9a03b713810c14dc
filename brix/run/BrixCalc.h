#pragma once
// The module's one export: one complete calculation of the position in the host document hDoc. option 0 draws the
// system view enlarged. No failure reaches the host: errors are shown in a message box and the call returns.

extern "C" __attribute__((visibility("default"))) void BRIX_Calc(int hDoc, int option);
