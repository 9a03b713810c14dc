/*
 * Sets up the global blocks, the seams and the transfer file for one beam and records what the
 * checks write through the seams. The constructor resets this shared state and fills in materials
 * and hooks; a test then calls Beam before WriteRecords, and sets moments or rewrites records
 * after that. The section hooks read the fixture's current dimensions when they are called, so a
 * later WriteRecords also changes what they return. The destructor puts the shared state back for
 * the next test.
 */
#include "DesignFixture.h"

#include "quarn/design/BendingDesign.h"
#include "quarn/design/LibraryBinding.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/HostEnvironment.h"
#include "quarn/base/RunFolder.h"

#include <algorithm>
#include <cstdio>

using namespace quarn;

namespace designtest {

namespace {

// Reals become text with four decimals, 0.5 as "0.5000", so tests compare strings and see no
// digits beyond these.
std::string Text(const plat::FormatArg &a) {
    char buf[64];
    switch (a.kind()) {
    case plat::FormatArg::Kind::Integer:
        return std::to_string(a.integer());
    case plat::FormatArg::Kind::Real:
        std::snprintf(buf, sizeof buf, "%.4f", a.real());
        return buf;
    default:
        return std::string(a.text());
    }
}

} // namespace

DesignFixture::DesignFixture() {
    // The resets come first because the assignments below write into the same blocks and would be
    // lost otherwise.
    ResetAllBlocks();
    ResetSeams();
    ResetPetroxg();
    ResetRangeAtPoint();
    blk::KESTMODUL.HINSTANCE = kModuleInstance;
    blk::KESTMODUL.DATEI_F = "pos";
    blk::QUERMATE.UEBERGABEDATEI = "pos.kxc";
    blk::STEUERUNG.IUNG1 = kTransferFileUnit;
    auto &qm = blk::QUERMATE;
    qm.BETONNAME = "C30/37";
    qm.FCK = 30.0f;
    qm.FCTM = 2.9f;
    qm.EPSILON_C1U = 3.5f;
    qm.GAMMA_CG = qm.GAMMA_CG_ORTBETON = 1.5f;
    qm.GAMMA_CA = qm.GAMMA_CA_ORTBETON = 1.3f;
    qm.STAHLNAME = "BSt 500";
    qm.STAHLNAME_S = "BSt 500";
    qm.FYK = qm.FYK_S = 500.0f;
    qm.ES = qm.ES_S = 200000.0f;
    qm.EPSILON_YD = 2.17f;
    qm.EPSILON_SZUL = 25.0f;
    qm.GAMMA_SG = qm.GAMMA_SG_S = 1.15f;
    qm.GAMMA_SA = qm.GAMMA_SA_S = 1.0f;
    blk::KOMBTAB.ART.Fill(1);

    // The hooks capture this, so they may not outlive the fixture.
    auto &s = Seams();
    s.loadBlock = [this](int id, int n) { blocks.push_back({id, n}); };
    s.writeLine = [this](int id, std::span<const plat::FormatArg> values, int) {
        Line l;
        l.id = id;
        for (const auto &v : values)
            l.values.push_back(Text(v));
        // A footnote belongs to the next line only: it is moved into that line and cleared, so the
        // line after it starts without one.
        l.footnote = pendingFootnote;
        pendingFootnote.clear();
        lines.push_back(l);
    };
    // The first argument is ignored, and a second footnote before the next line replaces the
    // first.
    s.footnote = [this](int, std::string_view text) { pendingFootnote = std::string(text); };
    s.fieldColour = [](int, int, int) {};
    s.endTable = [] {};
    s.roundedSupportMoment = [](float m, int) { return m; };
    // The section pieces are not set up here: every abscissa has the fixture's rectangle.
    s.totalDepthAt = [this](float) { return sectionH; };
    s.effectiveDepthAt = [this](float) { return sectionH - sectionD; };
    s.sectionAt = [this](float) {
        QuerAnStelle q;
        q.kind = 1;
        q.dims[0] = sectionB;
        q.dims[1] = sectionH;
        q.h = sectionH;
        return q;
    };
    // Unlike sectionAt this also fills the gross area, from b · h (30 · 60 = 1800 cm²) and not
    // from the ac given to WriteRecords.
    s.sectionAtPoint = [this](int, int) {
        QuerAnStelle q;
        q.kind = 1;
        q.dims[0] = sectionB;
        q.dims[1] = sectionH;
        q.h = sectionH;
        q.a = sectionB * sectionH;
        return q;
    };
}

DesignFixture::~DesignFixture() {
    CloseAllUnits();
    EndRunTempFolder(false);
    // Drops the hooks that point into this object before its members are destroyed.
    ResetSeams();
    ResetPetroxg();
    ResetRangeAtPoint();
}

// Spans, supports and points count from 1. Points keep the order given as their own number k;
// their order along the span is held in IPERM alone.
void DesignFixture::Beam(const std::vector<Span> &spans) {
    auto &st = blk::STEUERUNG;
    auto &sw = blk::SCHNITTWERTE;
    st.NFELD = static_cast<int>(spans.size());
    st.XAUFL(1) = 0.0f;
    // n spans have n + 1 supports.
    for (int s = 1; s <= st.NFELD + 1; ++s) {
        st.CZ(s) = 1.0e10f;
        st.IAUFART(s) = 2;
        blk::EINGABE.AUFL(s).ART = 2;
        sw.DELTAUML(s) = 1.0f;
    }
    for (int i = 1; i <= st.NFELD; ++i) {
        const Span &sp = spans[static_cast<size_t>(i - 1)];
        st.IAUFL_L(i) = i;
        st.IAUFL_R(i) = i + 1;
        st.IARTL(i) = st.IARTR(i) = 2;
        // Builds on the support to the left, so spans must run upwards: lengths 5 and 4 give 0, 5,
        // 9.
        st.XAUFL(i + 1) = st.XAUFL(i) + sp.length;
        sw.NPKT(i) = static_cast<int16_t>(sp.points.size());
        std::vector<int> order;
        for (int k = 1; k <= static_cast<int>(sp.points.size()); ++k) {
            const Point &p = sp.points[static_cast<size_t>(k - 1)];
            sw.XPKT(i, k) = p.x;
            // A listed axis point becomes "0100000020".
            FixedText<10> flags("0000000000");
            flags(2) = p.listed;
            flags(9) = p.kind;
            blk::EXTREMWERTE.PKTART(i, k) = flags;
            order.push_back(k);
        }
        // Stable, so points at the same abscissa keep the order in which they were given.
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return sw.XPKT(i, a) < sw.XPKT(i, b); });
        for (size_t j = 0; j < order.size(); ++j)
            blk::QUERMATE.IPERM(i, static_cast<int>(j) + 1) = order[j];
    }
}

// Each point gets the same section and no steel; a test that needs steel reads the record, changes
// it and writes it back.
void DesignFixture::WriteRecords(float b, float h, float d, float ac, int slab) {
    sectionB = b;
    sectionH = h;
    sectionD = d;
    WriteTransferFile(
        [=](int, int, int &typ, Array1<float, 9> &q, float &hh, float &a, int &slabFlag, float &hz) {
            typ = 1;
            q(1) = b;
            q(2) = h;
            hh = h;
            a = ac;
            slabFlag = slab;
            hz = 0.0f;
        },
        [=](float, float &d2, float &d1, float &as2, float &as1, int &ranges, float &z1, float &z2, int &ai,
            float &angle) {
            d2 = d1 = d;
            as2 = as1 = 0.0f;
            ranges = 0;
            z1 = z2 = angle = 0.0f;
            ai = 0;
        });
    // Gives the same covers as the records, so both sources agree.
    RangeAtPoint() = [=](int, int) { return RangeValues{d, d, 0.0f, 0.0f}; };
}

// Here k is the point's own number, whereas Record takes the rank along the span.
void DesignFixture::Moments(int i, int k, float mMax, float mMin, int combMax, int combMin) {
    auto &sw = blk::SCHNITTWERTE;
    sw.MMAXP(i, k) = sw.MMAXU(i, k) = mMax;
    sw.MMINP(i, k) = sw.MMINU(i, k) = mMin;
    sw.KMMAXP(i, k) = combMax;
    sw.KMMINP(i, k) = combMin;
}

// Ranks start at 1, so rank 1 is the record at IPKT1(span) itself.
DesignPointRecord DesignFixture::Record(int span, int rank) const {
    return ReadTransferRecord(blk::STEUERUNG.IPKT1(span) + rank - 1);
}

std::vector<Line> DesignFixture::Lines(int id) const {
    std::vector<Line> out;
    for (const Line &l : lines)
        if (l.id == id)
            out.push_back(l);
    return out;
}

std::vector<int> DesignFixture::Ids() const {
    std::vector<int> out;
    for (const Line &l : lines)
        out.push_back(l.id);
    return out;
}

} // namespace designtest
