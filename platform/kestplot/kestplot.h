#pragma once
// The bitmap library of the drawings: support, hinge, settlement, cut-mark and bedding-spring symbols by name.
// Loaded at run time (plat::LoadLibrary("KESTPlot.dll")); a missing library or bitmap draws nothing.
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// The bitmap of that name as a device-independent bitmap: width and height in pixels, depth 24 (blue, green, red),
// rows from the bottom, each padded to 4 bytes. Answers the number of bytes of the rows (0 for an unknown name,
// nothing written then) and copies at most capacity bytes into rows; any out pointer may be null.
__attribute__((visibility("default"))) size_t KESTPlot_GetBitmap(const char *name, int32_t *width, int32_t *height,
                                                                 int32_t *depth, void *rows, size_t capacity);

typedef size_t (*KESTPlot_GetBitmapFn)(const char *, int32_t *, int32_t *, int32_t *, void *, size_t);

#ifdef __cplusplus
}
#endif
