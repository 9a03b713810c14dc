/*
 * Ignores its argument, so each call gives the same answer.
 */
#include "brix/frame/topakist.h"

int topakist_init(int) {
    return 1;
}
