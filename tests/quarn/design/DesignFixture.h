#pragma once
// A beam for the design checks: spans with design points (abscissa and kind), a rectangular section on every
// point, materials C30/37 and B500, the transfer file written as the main routine writes it, and a recorder of the
// report lines the checks write.
#include "base/QuarnTestSupport.h"

#include "quarn/design/DesignSeams.h"
#include "quarn/base/TransferFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace designtest {

struct Point {
    float x;
    char kind = '0';   // flag character 9: 0 field, 1 face, 2 axis, 3 shear section
    char listed = '1'; // flag character 2
};

struct Span {
    float length;
    std::vector<Point> points;
};

// One report line as the chapter wrote it: template id, values as text, the footnote of field 7 set before it.
struct Line {
    int id = 0;
    std::vector<std::string> values;
    std::string footnote;
};

class DesignFixture : public ::testing::Test {
protected:
    DesignFixture();
    ~DesignFixture() override;

    // Spans and points into the blocks (points sorted by abscissa), supports rigid and direct.
    void Beam(const std::vector<Span> &spans);
    // The transfer file with a rectangle b x h (cm), covers d1 = d2, gross area ac and the slab flag.
    void WriteRecords(float b = 30.0f, float h = 60.0f, float d = 5.0f, float ac = 1800.0f, int slab = 2);
    // Design moments of own point k of span i.
    void Moments(int i, int k, float mMax, float mMin, int combMax = 1, int combMin = 1);
    quarn::DesignPointRecord Record(int span, int rank) const;

    // The lines written with template id `id`.
    std::vector<Line> Lines(int id) const;
    std::vector<int> Ids() const;

    quarntest::Workspace ws;
    std::vector<Line> lines;
    std::vector<std::pair<int, int>> blocks;
    std::string pendingFootnote;
    float sectionB = 30.0f, sectionH = 60.0f, sectionD = 5.0f;
};

} // namespace designtest
