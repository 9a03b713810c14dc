/*
 * Passes report values to the plot engine and brings finished drawings into the report. The
 * IPT_SET routines trim texts, drop negligible loads and bedding and adapt sections before storing
 * them in the engine. The drawing routines share one path: Drawing scales the size, FilesFor picks
 * the file names, a lambda calls the engine, and IPT_RTF places the result before its handle is
 * deleted. The data of a view therefore has to be set before the view is drawn.
 */
#include "quarn/report/PlotBinding.h"

#include "plot/PlotT.h"
#include "quarn/base/Utilities.h"
#include "quarn/base/ReportBinding.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace quarn {
namespace {

// The metafile and the export name of a drawing: a blank file name draws into "x.emf" of the temporary folder and
// exports nothing; a given name draws into name.emf and exports under name. Without the to-report flag the metafile
// name is empty (unless the drawing always goes to its file), without the export flag the export name.
struct DrawingFiles {
    // Either name may be empty, which tells the engine that this output is not wanted.
    std::string metafile, exportName;
};

DrawingFiles FilesFor(std::string_view fileName, int toReport, int exportFlag, bool alwaysFile) {
    const std::string name = TrimRight(fileName);
    // "plot1" gives the metafile "plot1.emf" and the export name "plot1". A blank name has no
    // export name, so the export flag has no effect on it.
    DrawingFiles files = name.empty() ? DrawingFiles{TrimRight(TEMP_("x.emf")), {}} : DrawingFiles{name + ".emf", name};
    if (toReport <= 0 && !alwaysFile)
        files.metafile.clear();
    if (exportFlag <= 0)
        files.exportName.clear();
    return files;
}

// One drawing: draw(width × 10, height × 10, files) makes it; with the to-report flag it is placed at the caller's
// size. The handle is deleted after placing; a drawing that always goes to its file is deleted in any case.
template <typename Draw>
int32_t Drawing(std::string_view fileName, float width, float height, int placement, int toReport, int exportFlag,
                bool alwaysFile, Draw draw) {
    // The engine gets ten times the caller's centimetres and IPT_RTF scales back: a width of 16 is
    // drawn at 160 and placed at 16.
    const float w = width * 10.0f, h = height * 10.0f;
    const DrawingFiles files = FilesFor(fileName, toReport, exportFlag, alwaysFile);
    const int32_t handle = draw(w, h, files);
    // Placing comes before deleting because IPT_RTF may hand the handle itself to the report. The
    // metafile name is filled whenever this branch runs, as FilesFor clears it only without the
    // to-report flag.
    if (toReport > 0)
        IPT_RTF(handle, files.metafile, w, h, placement);
    if (toReport > 0 || alwaysFile)
        IPT_CLOSEEMF(handle);
    // The handle may already be deleted here, so a caller can compare it with 0 but must not draw
    // or place with it.
    return handle;
}

// The system (PlotT_Last) or the sections (PlotT_Quer) of a view.
template <typename Entry>
int32_t ViewDrawing(Entry entry, int view, std::string_view title, std::string_view fileName, float width, float height,
                    int placement, std::array<int, 3> options, int toReport, int exportFlag) {
    const std::string t = TrimRight(title);
    // Drawing runs the lambda before it returns, so the captured references and the text pointers
    // taken from them stay valid during the engine call.
    return Drawing(fileName, width, height, placement, toReport, exportFlag, false,
                   [&](float w, float h, const DrawingFiles &f) {
                       return entry(view, t.c_str(), w, h, placement, options[0], options[1], options[2],
                                    f.metafile.c_str(), f.exportName.c_str(), nullptr);
                   });
}

} // namespace

int IPT_INIT(int mode, float width, float height) {
    return PlotT_Init(mode, width, height, 0);
}

int IPT_INITZ() {
    return PlotT_ClearZ();
}

int IPT_CLOSEEMF(int32_t metafile) {
    return PlotT_DeleteMetaFile(metafile);
}

int IPT_CLOSE() {
    return PlotT_Close();
}

// Needs no engine call and reports a constant 1.
int IPT_INITOLE() {
    return 1;
}

int IPT_SETAUFL(int view, int slot, std::string_view name, float x, int vertical, int rotation, int first, float w1,
                float upperHeight, float lowerHeight, float w4, float w5, int upperAngle, int lowerAngle, float cz,
                float cmy) {
    // The view need not end in NUL, so a trimmed copy is made; it has to live until the engine
    // call returns.
    const std::string n = TrimRight(name);
    return PlotT_SetAufl(view, slot, n.c_str(), x, vertical, rotation, first, w1, upperHeight, lowerHeight, w4, w5,
                         upperAngle, lowerAngle, cz, cmy);
}

int IPT_SETGELE(int view, float x) {
    return PlotT_SetGele(view, x);
}

int IPT_SETBETTUNG(int view, float x, float l, float c) {
    // Written as a negated comparison so that a NaN is turned away as well, which a plain "less
    // than 0.001" would let through.
    if (!(std::fabs(c) >= 0.001f))
        return 0;
    return PlotT_SetBettung(view, x, l, c);
}

int IPT_SETLAST(int view, int kind, int span, float a, float l, float q1, float q2, int variable, int slot,
                std::string_view label, std::string_view loadText) {
    // Both ordinates must be negligible: a triangular load from 0 to 5 is kept.
    if (std::fabs(q1) < 0.001f && std::fabs(q2) < 0.001f)
        return 0;
    // Only kind 1 is tested for length, so other kinds may come with a length of 0.
    if (kind == 1 && l < 0.01f)
        return 0;
    const std::string lb = TrimRight(label), text = TrimRight(loadText);
    return PlotT_SetLast(view, kind, span, a, l, q1, q2, variable, slot, lb.c_str(), text.c_str(), 0);
}

int IPT_SETZ(int line, float x, float value) {
    return PlotT_SetZ(line, x, value);
}

int IPT_SETQUER(int slot, float xStart, float xEnd, std::string_view name, int group, int shape, int option1,
                int option2, const std::array<float, kPlotDimensions> &dimensions, float v1, float v2, float v3,
                float v4, float v5) {
    std::array<float, kPlotDimensions> dims = dimensions;
    if (group == 2 || group == 5) {
        // This test stands before the renaming of shape 11 below. A shape 11 also reaches the
        // engine as shape 1, but without option 81 and the derived dimensions; swapping the steps
        // would give it both.
        if (shape == 1) {
            option1 = 81;
            option2 = std::max(option2, 1);
            // With dims[0] = 20 and dims[1] = 30, dims[11] becomes 300 and dims[14] becomes 200.
            // After the shift below they stand at engine indices 12 and 15.
            dims[11] = 10.0f * dims[1];
            dims[14] = 10.0f * dims[0];
        }
        if (shape == 11)
            shape = 1;
        if (shape == 13)
            shape = 3;
    }
    if ((group == 3 || group == 6) && shape == 7)
        shape = 2;
    // The engine counts its dimensions from 1 at index 1: the values move up by one place, the first stays.
    std::array<float, kPlotDimensions> engine{};
    engine[0] = dims[0];
    // Copies 79 of the 80 values, so the shifted block ends exactly at the last place; the
    // caller's last value is dropped. Index 0 and index 1 both hold the first dimension.
    std::copy(dims.begin(), dims.end() - 1, engine.begin() + 1);
    const std::string n = TrimRight(name);
    return PlotT_SetQuer(slot, xStart, xEnd, n.c_str(), group, shape, option1, option2, engine.data(), v1, v2, v3, v4,
                         v5);
}

int IPT_SETLOCH(int number, int kind, float a, float b, float c, float d) {
    return PlotT_SetLoch(number, kind, a, b, c, d);
}

int32_t IPT_LAST(int view, std::string_view title, std::string_view fileName, float width, float height, int placement,
                 int option1, int option2, int option3, int toReport, int exportFlag, int) {
    // PlotT_Last and PlotT_Quer take the same arguments, so ViewDrawing serves both and just the
    // entry differs. The trailing unnamed parameter is ignored.
    return ViewDrawing(PlotT_Last, view, title, fileName, width, height, placement, {option1, option2, option3},
                       toReport, exportFlag);
}

int32_t IPT_QUER(int view, std::string_view title, std::string_view fileName, float width, float height, int placement,
                 int option1, int option2, int option3, int toReport, int exportFlag, int) {
    return ViewDrawing(PlotT_Quer, view, title, fileName, width, height, placement, {option1, option2, option3},
                       toReport, exportFlag);
}

int32_t IPT_ZLINIE(int view, int line1, int line2, const DiagramOptions &o, std::string_view title,
                   std::string_view fileName, float width, float height, int placement, int toReport, int exportFlag) {
    const std::string t = TrimRight(title);
    return Drawing(
        fileName, width, height, placement, toReport, exportFlag, false, [&](float w, float h, const DrawingFiles &f) {
            // Element 0 and the blank curve texts stand for a diagram that is not stored in the
            // document.
            return PlotT_ZLinie(view, line1, line2, o.fill1, o.fill2, o.labels1, o.labels2, o.magnitude, t.c_str(), w,
                                h, placement, f.metafile.c_str(), f.exportName.c_str(), 0, "", " ", 0);
        });
}

int32_t IPT_ZLINIEXML(int view, int line1, int line2, const DiagramOptions &o, std::string_view title,
                      std::string_view fileName, float width, float height, int placement, int toReport, int exportFlag,
                      int, int32_t element, std::string_view curveTitle, std::string_view unit, int defaultFlag) {
    const std::string t = TrimRight(title), ct = TrimRight(curveTitle), u = TrimRight(unit);
    // The true keeps the metafile name and forces the handle to be deleted even when nothing goes
    // into the report, unlike in IPT_ZLINIE.
    return Drawing(fileName, width, height, placement, toReport, exportFlag, true,
                   [&](float w, float h, const DrawingFiles &f) {
                       return PlotT_ZLinie(view, line1, line2, o.fill1, o.fill2, o.labels1, o.labels2, o.magnitude,
                                           t.c_str(), w, h, placement, f.metafile.c_str(), f.exportName.c_str(),
                                           element, ct.c_str(), u.c_str(), defaultFlag);
                   });
}

int IPT_RTF(int32_t metafile, std::string_view fileName, float width, float height, int placement) {
    // A drawing that failed has no handle: nothing is placed for it.
    if (metafile == 0)
        return 0;
    const double w = static_cast<double>(width * 0.1f), h = static_cast<double>(height * 0.1f);
    // Placement 1 works from the file name, so the metafile must exist on disk. Any other
    // placement uses the handle, which must not have been deleted yet.
    if (placement == 1)
        return IR_TP(TrimRight(fileName), 1, w, h);
    return IR_EMF(metafile, w, h);
}

} // namespace quarn
