#pragma once
// The report library as the modules call it: one function per operation number. The name says the number
// (RUV_41_InitEx is operation #41). Texts are Windows-1252 and NUL-terminated; trailing blanks of file names and
// keys are ignored. Widths and heights are in centimetres. Every operation is safe to call in any order: one that
// needs an open report does nothing and answers 0 while none is open.
//
// The host's side (callbacks, environment answers) is ruvavevu_host.h.
#include "platform/ruvavevu/ruvavevu_host.h"

#ifdef __cplusplus
extern "C" {
#endif

// #41: starts the session from the module's command line: the module's file name, the document's file name in
// double quotes (it may hold blanks and quotes), then options (" /noform" suppresses the page header). The line
// is parsed, never run. 1 started, 0 no document named.
RUV_API int RUV_41_InitEx(const char *commandLine);

// #23: writes the environment answer for key into answer (at most size - 1 characters, NUL-terminated; empty
// when there is none). Keys are compared without case. The host's answers (RUV_HostSetEnv) come first; the
// library itself answers "KX-Version/ruvavevu" ("V2.1": the number starts at the second character), "File/dpfe",
// "File/dpf", "File/dp", "File/fe", "File/f", "File/e" from the document's file name, and "Optionen" with the
// command line's options. Result: for "Option/..." keys the answer as an integer flag, else the number of
// characters written (0 when there is no answer).
RUV_API int RUV_23_Info(const char *key, char *answer, int size);

// #25: status and progress to the host: (0, 0, "1 " + text) status line, (0, 0, "2 " + text) second line (an
// empty one is dropped), (current, total, "p") progress in percent of total, (0, 0, "e") end of the run; any other
// text is a status line. Answers 1.
RUV_API int RUV_25_Lauf(int current, int total, const char *text);

// #1: opens the report. file empty: "<File/dpf>.rtf". mode 1 continues the report of that name after #2 closed
// it. value is not used. firstPage is the first page number. header holds fields each ended by NUL: "Name=...",
// "Version=...", "Titel=...", "@T=..." (free text), "nohead" (no page header), "nologo"; headerLength is the size
// of the block in bytes, or -1 when it ends at its first empty field. 1 opened, 0 failed.
RUV_API int RUV_1_Open(const char *file, int mode, int value, int firstPage, const char *header, int headerLength);

// #2: closes the report and writes the complete file. 1 written, 0 nothing open or the file could not be written.
RUV_API int RUV_2_Close(int level);

// #3: text into the report as it stands (RTF allowed), without a paragraph end.
RUV_API int RUV_3_Write(const char *text);

// #6: places the enhanced metafile of the token (libkestgdi's registry) as a paragraph. A width or height of 0
// takes the other from the picture's own frame.
RUV_API int RUV_6_Emf(int32_t metafile, double width, double height);

// #7: one paragraph. style 0 body, 1 bold, 2 chapter title, 3 sub-title, 5 host annotation (line breaks kept);
// " " gives an empty paragraph. RTF control words pass through.
RUV_API int RUV_7_Absc(int style, const char *text);

// Tables: #11 defines n columns of the given widths; #12 starts a row (frame 1: header row); #18 writes the next
// cell of the current row (RTF and footnote groups allowed; right-aligned unless the text says otherwise); #13
// ends the row; #14 ends the table. A row also ends at the next row start, column definition, paragraph, picture,
// inclusion or close; missing cells are written empty, and a cell beyond the columns starts the next row.
RUV_API int RUV_11_TDef(int n, const double *widths);
RUV_API int RUV_12_TFrm(int frame);
RUV_API int RUV_13_TRow(void);
RUV_API int RUV_14_TEnd(void);
RUV_API int RUV_18_TT(const char *text);

// #19: places a picture file (EMF, placeable WMF, PNG, JPEG); mode is not used. Sizes as #6.
RUV_API int RUV_19_TP(const char *file, int mode, double width, double height);

// #35: includes the body of another RTF file at the current position (its fonts and colours merged). A missing
// file or one that is no RTF is ignored (0).
RUV_API int RUV_35_RtfIncEx(const char *file, const char *text, int a, int b);

// Operations the modules bind but never call; each does nothing and answers 0.
RUV_API int RUV_22_Init(void);
RUV_API int RUV_26_SetFile(const char *text);
RUV_API int RUV_27_Load(int zero, const char *a, const char *b, const char *c, char *answer, int size);
RUV_API int RUV_5_Pltf2Emf(const char *text);
RUV_API int RUV_20_WriteF(const char *text);
RUV_API int RUV_28_BmpInc(const char *text, int n);
RUV_API int RUV_9_Plot(const char *text, int n, double a, double b);
RUV_API int RUV_10_PlotEx(const char *text, int n, double a, double b, double c);
RUV_API int RUV_15_TI(const char *text, int n);
RUV_API int RUV_16_TR(const char *text, int n);
RUV_API int RUV_17_TD(const char *text, double d);
RUV_API int RUV_37_AbbVz(void);

#ifdef __cplusplus
}
#endif
