#pragma once
// Exposure classes of chapter "expositionsKlassen": eight attacks and five further classes, each with its text.
#include <string>

struct Expositionsklassen {
    int X0 = 0, XD = 0, XC = 0, XS = 0, XF = 0, XA = 0, XM = 0, W = 0;
    std::string X0_String, XD_String, XC_String, XS_String, XF_String, XA_String, XM_String, W_String;
    int klasse1 = 0, klasse2 = 0, klasse3 = 0, klasse4 = 0, klasse5 = 0;
    std::string klasse1_String, klasse2_String, klasse3_String, klasse4_String, klasse5_String;
};
