#pragma once
// Metafiles for the drawings of the modules: a registry from metafile token to the bytes of an enhanced metafile
// (the report library embeds them from here), and drawing into a new metafile over libEMF. Tokens are small
// positive integers; 0 means none. Callers never see a libEMF type.
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define KESTGDI_API __attribute__((visibility("default")))

// Registry. GDI_RegisterMetafile copies the bytes and answers their token, 0 when they are not an enhanced
// metafile. GDI_LoadMetafileFile does the same with a file's bytes (Windows-1252 name).
KESTGDI_API int32_t GDI_RegisterMetafile(const void *bytes, size_t size);
KESTGDI_API int32_t GDI_LoadMetafileFile(const char *fileName);

// Size of the metafile in bytes (0 for an unknown token); copies at most capacity bytes into buffer.
KESTGDI_API size_t GDI_GetMetafileBits(int32_t metafile, void *buffer, size_t capacity);

// The picture frame from the metafile's header, in 0.01 mm; 1 when known, else 0 and nothing written.
KESTGDI_API int GDI_GetMetafileFrame(int32_t metafile, int32_t *left, int32_t *top, int32_t *right, int32_t *bottom);

// Forgets the metafile; 1 when the token was known.
KESTGDI_API int GDI_DeleteMetafile(int32_t metafile);

// Drawing. A new metafile of the given frame size; logical units are 0.01 mm with the origin at the top left and
// y pointing down. With a file name the metafile is also written to that file when it is closed. Answers a
// device-context token, 0 on failure.
KESTGDI_API int32_t GDI_CreateMetafileDC(const char *fileName, int32_t widthMm100, int32_t heightMm100);
KESTGDI_API int GDI_MoveTo(int32_t dc, int32_t x, int32_t y);
KESTGDI_API int GDI_LineTo(int32_t dc, int32_t x, int32_t y);
KESTGDI_API int GDI_Rectangle(int32_t dc, int32_t left, int32_t top, int32_t right, int32_t bottom);
KESTGDI_API int GDI_Ellipse(int32_t dc, int32_t left, int32_t top, int32_t right, int32_t bottom);
// Text (Windows-1252) in Arial of the given height in 0.01 mm, its top left corner at x, y.
KESTGDI_API int GDI_TextOut(int32_t dc, int32_t x, int32_t y, int32_t heightMm100, const char *text);
// Finishes the drawing: registers the metafile and answers its token (0 on failure). The device context is gone.
KESTGDI_API int32_t GDI_CloseMetafileDC(int32_t dc);

#ifdef __cplusplus
}
#endif
