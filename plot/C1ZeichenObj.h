#pragma once
// A drawn object registered by the drawings (support symbol, hinge, dimension label, …); nothing reads the list.
#include "plot/C1Rect.h"

struct C1ZeichenObj {
    C1Rect rect;
    int kind = 0;
    int number = 0;
    int value = 0;
};
