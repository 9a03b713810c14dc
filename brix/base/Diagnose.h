#pragma once
// Module-wide copies of the environment's two diagnostic files, so that the beam model, the calculation and the
// plot code can write diagnostics without a reference to the environment. Null whenever the files are closed:
// writers test for null first.
#include <cstdio>

extern std::FILE *g_DumpDatei;
extern std::FILE *g_TestDatei;

// printf into a diagnostic file; a closed (null) file swallows the line.
void Schreibe(std::FILE *f, const char *format, ...) __attribute__((format(printf, 2, 3)));
