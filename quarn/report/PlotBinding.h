#pragma once
// The road from the numeric report code to the plot engine: each IPT_ routine takes the module's values and
// blank-padded texts, hands them to one PlotT_ entry (texts without their trailing blanks, NUL-ended) and answers
// its result. The drawing routines choose the metafile (a blank file name draws into "x.emf" of the run's temporary
// folder), place the finished drawing into the report and delete its handle.
#include <array>
#include <cstdint>
#include <string_view>

namespace quarn {

// Sections hand over this many dimension values; the engine reads the first 79.
constexpr int kPlotDimensions = 80;

int IPT_INIT(int mode, float width, float height);
int IPT_INITZ();
int IPT_CLOSEEMF(int32_t metafile);
// Releases the plot data and the state lines.
int IPT_CLOSE();
int IPT_INITOLE();

int IPT_SETAUFL(int view, int slot, std::string_view name, float x, int vertical, int rotation, int first, float w1,
                float upperHeight, float lowerHeight, float w4, float w5, int upperAngle, int lowerAngle, float cz,
                float cmy);
int IPT_SETGELE(int view, float x);
// Stores nothing (result 0) for a value c below 0.001 in magnitude.
int IPT_SETBETTUNG(int view, float x, float l, float c);
// Stores nothing (result 0) when both values lie below 0.001 in magnitude, or for a line load (kind 1) shorter
// than 0.01 m.
int IPT_SETLAST(int view, int kind, int span, float a, float l, float q1, float q2, int variable, int slot,
                std::string_view label, std::string_view loadText);
int IPT_SETZ(int line, float x, float value);
// The caller's name, shape, options and values stay as they are: the binding works on copies. Material groups 2
// and 5 with shape 1 take option 81 and the dimensions 12 and 15 from 10 × dimensions 2 and 1; groups 3 and 6 draw
// shape 7 as shape 2. The engine counts dimensions from 1: its dimension k (index k) is the caller's
// dimension k (index k − 1).
int IPT_SETQUER(int slot, float xStart, float xEnd, std::string_view name, int group, int shape, int option1,
                int option2, const std::array<float, kPlotDimensions> &dimensions, float v1, float v2, float v3,
                float v4, float v5);
int IPT_SETLOCH(int number, int kind, float a, float b, float c, float d);

// System and loads of a view (IPT_LAST), or its sections (IPT_QUER); width and height in cm. With the to-report flag
// above 0 the drawing is placed at that size; otherwise nothing is drawn. Result: the metafile handle (0: none).
int32_t IPT_LAST(int view, std::string_view title, std::string_view fileName, float width, float height, int placement,
                 int option1, int option2, int option3, int toReport, int exportFlag, int unused = 0);
int32_t IPT_QUER(int view, std::string_view title, std::string_view fileName, float width, float height, int placement,
                 int option1, int option2, int option3, int toReport, int exportFlag, int unused = 0);

struct DiagramOptions {
    int fill1 = 1, fill2 = 1, labels1 = 1, labels2 = 2, magnitude = 1;
};

// The state lines as a diagram, nothing stored in the document.
int32_t IPT_ZLINIE(int view, int line1, int line2, const DiagramOptions &options, std::string_view title,
                   std::string_view fileName, float width, float height, int placement, int toReport, int exportFlag);
// The state lines as a diagram, always drawn into the metafile file and stored into the curve element; placed only
// with the to-report flag above 0; the handle is deleted in any case.
int32_t IPT_ZLINIEXML(int view, int line1, int line2, const DiagramOptions &options, std::string_view title,
                      std::string_view fileName, float width, float height, int placement, int toReport, int exportFlag,
                      int unused, int32_t element, std::string_view curveTitle, std::string_view unit, int defaultFlag);
// Places a drawing made at width and height (cm × 10) at width and height in cm: placement 1 as a picture file in
// a frame, any other as the metafile. A null handle (a drawing that failed) places nothing and gives 0.
int IPT_RTF(int32_t metafile, std::string_view fileName, float width, float height, int placement);

} // namespace quarn
