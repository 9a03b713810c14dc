#pragma once
// A run through the input reader and the system set-up of a document, then the member loads per span written in
// the format of the load scratch file, the analysis input and the analysis.
#include "../input/InputRun.h"

#include "quarn/base/Blocks.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace quarntest {

// A load line of the load scratch file: load case, kind (1 line, 2 point, 4 temperature), a, l, qa, qb.
struct Line {
    int lc, kind;
    double a, l, qa, qb;
};

class AnalysisRun {
public:
    // The sections default to the rectangle 30/60 over the whole beam.
    explicit AnalysisRun(const std::string &fields, const std::string &rest = "", const std::string &sections = "");

    // 0 when the analysis ran, -1 when the run stopped (the text in Boxes()). model runs after the system set-up.
    int Solve(const std::vector<std::vector<Line>> &spans, const std::function<void()> &model = {});
    std::vector<std::string> Boxes() const { return m_run.Boxes(); }
    // Solve without the model listing in between.
    void WithoutListing() { m_listing = false; }

    // EI of the rectangle 30/60 with the run's modulus, kNm².
    static double EI();

private:
    InputRun m_run;
    bool m_listing = true;
};

inline const quarn::SCHNITTWERTE &SW() {
    return quarn::blk::SCHNITTWERTE;
}

// Own index of the design point of span i at x (within 0.1 mm), 0 when there is none.
int PointAt(int i, float x);

// A rigid masonry support 30 cm wide, with further attributes.
std::string Support(const std::string &extra = "");
// Spans of the given lengths (rectangle 30/60 follows from the run), with the first and last support given.
std::string Beam(std::initializer_list<double> lengths, const std::string &first = Support(),
                 const std::string &last = Support());

} // namespace quarntest
