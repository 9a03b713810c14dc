/*
 * Holds the shared pointers to two diagnostic files and the printf-style writer for them.
 */
#include "brix/base/Diagnose.h"

#include <cstdarg>

std::FILE *g_DumpDatei = nullptr;
std::FILE *g_TestDatei = nullptr;

void Schreibe(std::FILE *f, const char *format, ...) {
    if (f == nullptr)
        return;
    va_list args;
    va_start(args, format);
    std::vfprintf(f, format, args);
    va_end(args);
}
