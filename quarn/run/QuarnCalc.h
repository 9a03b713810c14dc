#pragma once
// The module's one export: one complete calculation of the position in the host document hDoc; mode 1 writes the
// report. Result 0; no failure reaches the host (messages are shown in a message box).
extern "C" __attribute__((visibility("default"))) int QUARN_Calc(int hDoc, int mode);
