#pragma once
// The report library operations Brix calls, as one replaceable table: the real library by default, a recorder in
// tests that checks what the report receives call by call.
#include <cstdint>

struct ReportLib {
    int (*open)(const char *file, int mode, int value, int firstPage, const char *header, int headerLength);
    int (*close)(int level);
    int (*emf)(int32_t metafile, double width, double height);
    int (*absc)(int style, const char *text);
    int (*tdef)(int n, const double *widths);
    int (*tfrm)(int style);
    int (*tend)();
    int (*tt)(const char *text);
    int (*tp)(const char *file, int mode, double width, double height);
    int (*info)(const char *key, char *answer, int size);
    int (*rtfIncEx)(const char *file, const char *text, int a, int b);
};

// The table in force.
const ReportLib &Report();
// Null restores the real library.
void SetReportLib(const ReportLib *lib);
