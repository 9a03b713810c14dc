/*
 * Holds two process-wide output file handles, both null at start.
 */
#include "brix/frame/Diagnose.h"

std::FILE *g_DumpDatei = nullptr;
std::FILE *g_TestDatei = nullptr;
