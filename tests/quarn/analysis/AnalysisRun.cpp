/*
 * Drives the analysis stages on a generated document and builds the support and span text for it.
 * Solve sets up the system, writes the loads to the scratch unit, then runs input stage and
 * analysis; results stay in the shared global blocks, which PointAt and EI read.
 */
#include "AnalysisRun.h"

#include "quarn/base/FileUnits.h"
#include "quarn/base/Messages.h"
#include "quarn/base/Stages.h"
#include "quarn/input/AnalysisInput.h"

#include <cmath>
#include <cstdio>

namespace quarntest {

namespace {

template <class... A> std::string Format(const char *f, A... a) {
    char b[160];
    std::snprintf(b, sizeof b, f, a...);
    return b;
}

} // namespace

AnalysisRun::AnalysisRun(const std::string &fields, const std::string &rest, const std::string &sections)
    : m_run(DocOf(InputOf(fields, sections.empty() ? Rectangle(30, 60) : sections, rest))) {}

int AnalysisRun::Solve(const std::vector<std::vector<Line>> &spans, const std::function<void()> &model) {
    using namespace quarn;
    if (m_run.System() != 0)
        return -1;
    // Runs before NFELD is read and any load is written, so its changes to the blocks reach both
    // later stages.
    if (model)
        model();
    const auto &st = blk::STEUERUNG;
    for (int j = 1; j <= st.NFELD; ++j) {
        WriteUnitLine(st.IULAST, Format("%4d", j));
        // Spans without an entry still get their number line and the closing line of zeros.
        if (static_cast<size_t>(j) <= spans.size())
            for (const Line &l : spans[static_cast<size_t>(j - 1)])
                WriteUnitLine(st.IULAST,
                              Format("%4d%4d%4d%12.5f%12.5f%12.2f%12.2f", l.lc, l.kind, 2, l.a, l.l, l.qa, l.qb));
        WriteUnitLine(st.IULAST, Format("%4d%4d%4d%12.5f%12.5f%12.2f%12.2f", 0, 0, 0, 0.0, 0.0, 0.0, 0.0));
    }
    try {
        TRAVUP(0, 0);
        if (m_listing)
            SUSITEST();
        DEDIZI();
    } catch (const QuarnStop &) {
        return -1;
    }
    return 0;
}

double AnalysisRun::EI() {
    // I = 0.3·0.6³/12 = 0.0054 m⁴, hence 5.4·EMOD.
    return quarn::blk::STEUERUNG.EMOD * 1000.0 * 0.3 * 0.6 * 0.6 * 0.6 / 12.0;
}

int PointAt(int i, float x) {
    for (int p = 1; p <= SW().NPKT(i); ++p)
        if (std::fabs(SW().XPKT(i, p) - x) < 1e-4f)
            return p;
    return 0;
}

std::string Support(const std::string &extra) {
    return "art=\"1\" breite=\"30\" cz=\"-1\"" + extra;
}

std::string Beam(std::initializer_list<double> lengths, const std::string &first, const std::string &last) {
    std::string text = Field(0.0, first);
    size_t k = 0;
    // Beam({5, 5}) yields three fields: 0 with first, 5 with the default support, 5 with last.
    for (const double l : lengths)
        text += Field(l, ++k == lengths.size() ? last : Support());
    return text;
}

} // namespace quarntest
