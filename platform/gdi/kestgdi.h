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

// Drawing in device units, the plot engine's metafiles. A new metafile with a file name (Windows-1252) or none
// (then in memory only, as the measuring context); no frame is given and the mapping is left alone: coordinates are
// device units of the reference device (0.25 mm). At the close the header's bounds and frame are set from
// everything drawn, texts by their rotated measured boxes. GDI_MoveTo, GDI_LineTo, GDI_Rectangle and GDI_Ellipse
// above draw on these contexts too; GDI_TextOut above writes with its own font and is not for them.
KESTGDI_API int32_t GDI_CreateEnhMetaFile(const char *fileName);
// Registers the bytes and answers their metafile token (0 on failure); writes the named file. The context is gone.
KESTGDI_API int32_t GDI_CloseEnhMetaFile(int32_t dc);

// Objects: pens (style GDI_PS_SOLID or GDI_PS_DASH, width in device units, colour 0x00BBGGRR), solid brushes and
// fonts (cell height in device units, escapement in tenths of a degree, weight 400 or 700, underline, face name).
// Stock objects GDI_WHITE_BRUSH … GDI_NULL_PEN. Tokens are positive; 0 is a failure.
#define GDI_PS_SOLID 0
#define GDI_PS_DASH 1
#define GDI_WHITE_BRUSH 0
#define GDI_BLACK_BRUSH 4
#define GDI_NULL_BRUSH 5
#define GDI_WHITE_PEN 6
#define GDI_BLACK_PEN 7
#define GDI_NULL_PEN 8
KESTGDI_API int32_t GDI_CreatePen(int32_t style, int32_t width, uint32_t color);
KESTGDI_API int32_t GDI_CreateSolidBrush(uint32_t color);
KESTGDI_API int32_t GDI_CreateFont(int32_t height, int32_t escapement, int32_t weight, int32_t underline,
                                   const char *face);
KESTGDI_API int32_t GDI_GetStockObject(int32_t id);
// Selects the object into the context; answers the object of that kind selected before (0 on failure).
KESTGDI_API int32_t GDI_SelectObject(int32_t dc, int32_t object);
// Deletes a pen, brush or font (in every context that uses it); stock objects stay. 1 when the object was known.
KESTGDI_API int GDI_DeleteObject(int32_t object);

KESTGDI_API int GDI_Arc(int32_t dc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t xStart,
                        int32_t yStart, int32_t xEnd, int32_t yEnd);
// Closed polygon of count points (x, y pairs), current pen and brush.
KESTGDI_API int GDI_Polygon(int32_t dc, const int32_t *points, int32_t count);
// Text (Windows-1252) in the current font, its top left corner at x, y.
KESTGDI_API int GDI_TextOutA(int32_t dc, int32_t x, int32_t y, const char *text);
#define GDI_TRANSPARENT 1
#define GDI_OPAQUE 2
// Background mode and raster operation; both answer the previous value (0 on failure). The raster operation is
// kept as state only: no record is written for it.
KESTGDI_API int GDI_SetBkMode(int32_t dc, int mode);
KESTGDI_API int GDI_SetROP2(int32_t dc, int mode);
KESTGDI_API int GDI_GetROP2(int32_t dc);

// DrawText with DT_CALCRECT: the size of the text in the current font, measured from the committed advance widths
// of Liberation Sans (Arial's metrics). rect is left, top, right, bottom; the width and height are what count.
// GDI_DT_CENTER centres the result on the rectangle, GDI_DT_RIGHT keeps its right edge. Answers the height.
#define GDI_DT_LEFT 0x0
#define GDI_DT_CENTER 0x1
#define GDI_DT_RIGHT 0x2
#define GDI_DT_CALCRECT 0x400
KESTGDI_API int GDI_DrawTextCalcRect(int32_t dc, const char *text, int32_t rect[4], uint32_t format);

// Stretches a whole 24-bit DIB (rows from the bottom, padded to 4 bytes) into the destination (copy mode).
KESTGDI_API int GDI_StretchDIBits(int32_t dc, int32_t x, int32_t y, int32_t width, int32_t height, int32_t srcWidth,
                                  int32_t srcHeight, int32_t depth, const void *rows, size_t size);

// Whether two quadrilaterals (x1, y1, …, x4, y4) share area as GDI's polygon regions do: a pixel centre
// (x + 0.5, y + 0.5) inside both (even-odd). Touching edges do not overlap.
KESTGDI_API int GDI_PolygonsOverlap(const int32_t a[8], const int32_t b[8]);

#ifdef __cplusplus
}
#endif
