// Shear design of the design points: the links through the real library, the choice among sign variants, the
// support regions, point loads near supports, the shift of the tensile force line and the stops.
//
// Oracle of the real-library case (DIN 1045-1, 10.3.3 and 10.3.4): rectangle 30/60, d = 55 cm, d2 = 5 cm, C30/37,
// B500, γc 1.5, γs 1.15, ρl = 16.5 / (30 · 55) = 1 %: VRd,ct = 0.10 · κ (100 ρl fck)^(1/3) bw d with
// κ = 1 + √(200/550) = 1.603: 82.2 kN; z = min(0.9 d, d − d2 − 3) = min(49.5, 47.0) = 47.0 cm (10.3.4 (2));
// VRd,c = 2.4 · 0.10 · 30^(1/3) · bw · z = 105.15 kN, cot θ = 1.2 / (1 − VRd,c / VEd) = 1.848 at VEd 300 kN;
// asw = VEd / (fyd z cot θ) = 300 / (43.478 · 0.47 · 1.848) = 7.95 cm²/m (7.33 with z = 0.9 d);
// asw,min = 0.93 ‰ · 30 cm · 100 = 2.79 cm²/m; al = 0.9 d / 2 · cot θ. Tolerances 0.5 kN, 0.05 cm²/m, 0.2 cm.
#include "DesignFixture.h"

#include "quarn/design/DesignCodes.h"
#include "quarn/design/LibraryBinding.h"
#include "quarn/design/ShearDesign.h"
#include "quarn/design/ShearJoint.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/Messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace quarn;
using namespace designtest;

namespace {

struct Answer {
    float asw = 0.0f, asl = 0.0f, theta = 30.0f;
    int status = 1, section = 0;
};
std::vector<SchubCalcDaten> g_inputs;
std::vector<Answer> g_answers;

int RecordingShear(const PXG_SchubIn *in, PXG_SchubOut *out) {
    std::memset(out, 0, sizeof *out);
    const Answer a = g_inputs.size() < g_answers.size() ? g_answers[g_inputs.size()] : Answer{};
    g_inputs.push_back(*in);
    out->asw = a.asw;
    out->Asl_torsion = a.asl;
    out->theta = a.theta;
    out->status = a.status;
    out->sec_status = a.section;
    return a.status;
}

class Shear : public DesignFixture {
protected:
    Shear() {
        g_inputs.clear();
        g_answers.clear();
        auto &kt = blk::KOMBTAB;
        blk::EINWIRKUNG.NKOMB = 1;
        kt.ART(1) = 1;
        kt.ANZ(1) = 1;
        blk::STEUERUNG.PROTSCHUB = 1;
        Seams().combinationMoment = [](int, int, std::string_view, int) { return 0.0f; };
        Seams().combinationTorsion = [](int, int, std::string_view, int) { return 0.0f; };
        Seams().combinationShear = [this](int, int point, std::string_view, int k) {
            return shearAt ? shearAt(point, k) : shear.at(static_cast<size_t>(k - 1));
        };
        Seams().nextVariant = [this](int n, int, int, int, int, float &m, float &v, float &t, int &k,
                                     std::string &text) {
            m = t = 0.0f;
            text = std::string(64, '1');
            if (endless || n <= static_cast<int>(shear.size())) {
                k = endless ? 1 : n;
                v = endless ? 100.0f : shear[static_cast<size_t>(n - 1)];
                return 0;
            }
            v = 0.0f;
            return 1;
        };
    }
    // One span of 5 m with a listed field point at 2.5 m (shown in the shear table).
    void FieldPoint(float asUnten = 16.5f) {
        Beam({{5.0f, {{2.5f}}}});
        blk::EXTREMWERTE.PKTART(1, 1)(3) = '1';
        WriteRecords();
        DesignPointRecord r = Record(1, 1);
        r.asUnten = asUnten;
        WriteTransferRecord(blk::STEUERUNG.IPKT1(1), r);
    }
    void Fake(std::vector<Answer> answers) {
        g_answers = std::move(answers);
        Petroxg().SchubCalc = RecordingShear;
    }
    std::vector<float> shear = {300.0f};
    std::function<float(int, int)> shearAt;
    bool endless = false;
};

} // namespace

TEST_F(Shear, BuegelDurchDieBibliothek) {
    FieldPoint();
    TRAVQBEM();
    const DesignPointRecord r = Record(1, 1);
    EXPECT_NEAR(r.asw, 7.95f, 0.05f);
    EXPECT_NEAR(r.aswMin, 2.79f, 0.02f);
    EXPECT_FLOAT_EQ(r.vEd, 300.0f);
    EXPECT_NEAR(1.0f / std::tan(r.theta * 3.14159265f / 180.0f), 1.848f, 0.01f);
    EXPECT_NEAR(r.alUnten, 0.5f * 0.9f * 55.0f / std::tan(r.theta * 3.14f / 180.0f), 0.01f);
    EXPECT_NEAR(r.alUnten, 45.7f, 0.2f);
    const auto rows = Lines(339);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].values[0], " 1");
}

// Lightweight concrete: the library's eta1 = 0.40 + 0.60·rho/2200 (DIN 1045-1, 9.1.6) in VRd,ct, VRd,max and the
// flange takes the material's own density, passed with the kind.
TEST_F(Shear, LeichtbetonMitSeinerRohdichte) {
    blk::QUERMATE.BETONKAT = "L";
    blk::QUERMATE.RHO = 900.0f;
    FieldPoint();
    Fake({Answer{}});
    TRAVQBEM();
    ASSERT_FALSE(g_inputs.empty());
    EXPECT_EQ(g_inputs[0].art, 'L');
    EXPECT_FLOAT_EQ(g_inputs[0].rho_light, 900.0f);
}

// The same beam as a DIN EN 1992-1-1 position: NA(DE) 6.2.2 (1) gives the resistance without links with
// CRd,c = 0.15/γc as DIN 1045-1 does, 0.10·1.603·(100·0.01·30)^⅓·0.30·0.55·1000 = 82.2 kN, 6.2.3 (1) the same
// capped z = 47.0 cm and 6.2.3 (2) the same cot θ = 1.848 within 1.0 … 3.0; asw,min = 0.16·2.9/500·30·100 =
// 2.784 cm²/m.
TEST_F(Shear, BuegelEinerPositionNachDinEn) {
    blk::LASTSTEU.NORMVAR = 2;
    FieldPoint();
    TRAVQBEM();
    const DesignPointRecord r = Record(1, 1);
    EXPECT_NEAR(r.asw, 7.95f, 0.05f);
    EXPECT_NEAR(r.aswMin, 2.784f, 0.005f);
    EXPECT_NEAR(1.0f / std::tan(r.theta * 3.14159265f / 180.0f), 1.848f, 0.01f);
    const auto rows = Lines(339);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_NEAR(std::stof(rows[0].values.at(5)), 82.2f, 0.1f);
}

// One lever arm per point: the shear design hands the library z = min(0.9 d, d − cv,l − 3) for the sign of the
// moment, and the joint check of the same point prints the same z (47.0 cm sagging; hogging with d1 = 7 cm:
// d = 55, z = min(49.5, 55 − 7 − 3) = 45.0 cm).
TEST_F(Shear, EinHebelarmFuerAlleNachweiseDerStelle) {
    const struct { float moment, d1, z; } cases[] = {{50.0f, 5.0f, 47.0f}, {-50.0f, 7.0f, 45.0f}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.moment);
        g_inputs.clear();
        lines.clear();
        CloseAllUnits();
        FieldPoint();
        DesignPointRecord r = Record(1, 1);
        r.d1 = c.d1;
        WriteTransferRecord(blk::STEUERUNG.IPKT1(1), r);
        const float m = c.moment;
        Seams().combinationMoment = [m](int, int, std::string_view, int) { return m; };
        Seams().nextVariant = [m](int n, int, int, int, int, float &mv, float &v, float &t, int &k, std::string &text) {
            mv = m;
            v = n == 1 ? 300.0f : 0.0f;
            t = 0.0f;
            k = 1;
            text = std::string(64, '1');
            return n == 1 ? 0 : 1;
        };
        Fake({Answer{}});
        TRAVQBEM();
        ASSERT_FALSE(g_inputs.empty());
        const float d = 60.0f - (m >= 0.0f ? c.d1 : 5.0f);
        EXPECT_NEAR(g_inputs[0].zeta * d, c.z, 1e-3f);
        EXPECT_NEAR(PointLeverArm(Record(1, 1), m < 0.0f), c.z, 1e-4f);

        auto &st = blk::STEUERUNG;
        st.PROTFUGENSCHUB = 1;
        st.IFUGENRAUHIGKEIT = 2;
        st.FUGENWINKEL = 90.0f;
        blk::QUERMATE.BETONKAT = "N";
        blk::SCHNITTWERTE.QMAXP(1, 1) = 200.0f;
        blk::SCHNITTWERTE.QMINP(1, 1) = -50.0f;
        TRAVSCHUBFUGE();
        const auto rows = Lines(529);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_NEAR(std::stof(rows[0].values[4]), c.z, 1e-3f);
    }
}

// A SIA 262 position without links takes τcd = 0.3·√fck/γc (4.2.1.3), never the material's τ: C25/30, γc 1.5 gives
// τcd = 1.0 MN/m²; rectangle 30/55 with d = 50 cm: kd = 1/(1 + 2.2·0.50) = 0.476 (4.3.3.2.1), VRd = kd·τcd·bw·d
// = 0.476·1.0·0.30·0.50·1000 = 71.4 kN, whatever τ the material names.
TEST_F(Shear, SiaOhneBuegelMitTauCdDerNorm) {
    for (const float tau : {0.34f, 1.0f, 2.0f}) {
        lines.clear();
        CloseAllUnits();
        blk::LASTSTEU.NORMVAR = 3;
        blk::QUERMATE.FCK = 25.0f;
        blk::QUERMATE.TAU = tau;
        Beam({{5.0f, {{2.5f}}}});
        blk::EXTREMWERTE.PKTART(1, 1)(3) = '1';
        WriteRecords(30.0f, 55.0f, 5.0f, 1650.0f);
        TRAVQBEM();
        const auto rows = Lines(339);
        ASSERT_EQ(rows.size(), 1u) << tau;
        EXPECT_NEAR(std::stof(rows[0].values.at(5)), 71.4f, 0.1f) << tau;
    }
}

TEST_F(Shear, MindestbewehrungsgradNachBetonfestigkeit) {
    const struct {
        float fck, ratio;
    } cases[] = {{12.0f, 0.51f}, {12.5f, 0.61f}, {30.0f, 0.93f}, {80.0f, 1.54f}, {81.0f, 1.66f}};
    for (const auto &c : cases)
        EXPECT_FLOAT_EQ(MinimumLinkRatio(c.fck), c.ratio) << c.fck;
}

TEST_F(Shear, MindestbuegelNachNorm) {
    // DIN 1045-1 table 29: 0.93 ‰ for C30/37, 0.71 ‰ for C20/25, 1.02 ‰ for C35/45; SIA 262, 5.5.2.2:
    // ρw,min = 0.001 · √(fck / 30) · 500 / fsk, so 1.0 ‰ for C30/37 and B500 and 1.225 ‰ for C45/55;
    // DIN EN 1992-1-1 NA(DE), 9.2.2 (5): ρw,min = 0.16 · fctm / fyk, 0.704 ‰ for C20/25 (fctm 2.2) and 1.024 ‰ for
    // C35/45 (fctm 3.2); asw,min = ρw,min · 30 cm · 100.
    const struct {
        int variant;
        float fck, fctm, aswMin;
    } cases[] = {{1, 30.0f, 2.9f, 2.79f},  {3, 30.0f, 2.9f, 3.00f}, {3, 45.0f, 3.8f, 3.674f}, {1, 20.0f, 2.2f, 2.13f},
                 {2, 20.0f, 2.2f, 2.112f}, {1, 35.0f, 3.2f, 3.06f}, {2, 35.0f, 3.2f, 3.072f}};
    for (const auto &c : cases) {
        CloseAllUnits();
        blk::LASTSTEU.NORMVAR = c.variant;
        blk::QUERMATE.FCK = c.fck;
        blk::QUERMATE.FCTM = c.fctm;
        blk::QUERMATE.FYK_S = 500.0f;
        FieldPoint();
        Fake({{1.0f}});
        TRAVQBEM();
        ASSERT_FALSE(g_inputs.empty()) << c.variant;
        EXPECT_NEAR(g_inputs[0].rhow_min * 30.0f * 100.0f, c.aswMin, 0.005f) << c.variant << " " << c.fck;
        EXPECT_NEAR(MinimumLinkRatioOfCode(CodeOfVariant(c.variant), c.fck, c.fctm, 500.0f) * 3000.0f, c.aswMin,
                    0.005f);
        EXPECT_EQ(g_inputs[0].iNorm, c.variant == 3 ? 5 : c.variant == 2 ? 2 : 3) << "shear rules of the code";
        g_inputs.clear();
    }
}

TEST_F(Shear, VariantenWahl) {
    const struct {
        const char *what;
        std::vector<float> v;
        std::vector<Answer> answers;
        size_t chosen;
    } cases[] = {
        {"larger asw", {100.0f, 200.0f}, {{2.0f}, {3.0f}}, 1},
        {"smaller asw stays", {200.0f, 100.0f}, {{3.0f}, {2.0f}}, 0},
        {"tie with larger V", {100.0f, 200.0f}, {{3.0f}, {3.0f}}, 1},
        {"tie with smaller V", {200.0f, 100.0f}, {{3.0f}, {3.0f}}, 0},
        {"failure overrides", {100.0f, 200.0f}, {{5.0f}, {3.0f, 0, 30.0f, 2}}, 1},
    };
    for (const auto &c : cases) {
        g_inputs.clear();
        CloseAllUnits();
        shear = c.v;
        blk::KOMBTAB.ANZ(1) = 1;
        FieldPoint();
        Fake(c.answers);
        shear = c.v;
        shearAt = [&](int, int k) { return c.v.at(static_cast<size_t>(k - 1)); };
        TRAVQBEM();
        const DesignPointRecord r = Record(1, 1);
        EXPECT_FLOAT_EQ(r.vEd, c.v[c.chosen]) << c.what;
        EXPECT_FLOAT_EQ(r.asw, c.answers[c.chosen].asw) << c.what;
    }
    // The failing variant's message is the first shear message of the summary.
    EXPECT_EQ(blk::SUSIAUSTAUSCH.KURZTEXT(3).Trimmed(), std::string("Nachweis Betondruckstrebe nicht eingehalten"));
    ASSERT_FALSE(Lines(340).empty());
    EXPECT_EQ(Lines(340).back().values[7], "siehe ");
}

TEST_F(Shear, TorsionslaengsbewehrungHaelftigOben_Unten) {
    shear = {100.0f, 200.0f};
    FieldPoint(10.0f);
    Fake({{2.0f, 4.0f}, {3.0f, 2.0f}});
    TRAVQBEM();
    const DesignPointRecord r = Record(1, 1);
    EXPECT_FLOAT_EQ(r.asUnten, 12.0f); // + Asl,max / 2 of all variants
    EXPECT_FLOAT_EQ(r.asOben, 2.0f);
}

TEST_F(Shear, HuellkurvenOberhalbDerGrenze) {
    blk::KOMBTAB.ANZ(1) = 12; // 3 · 4096 + 6 > 10000
    FieldPoint();
    int asked = 0;
    Seams().shearEnvelope = [&](int, float, int, int, std::string &text, int &k) {
        ++asked;
        k = 1;
        text = std::string(64, '1');
        return 300.0f;
    };
    Fake({});
    TRAVQBEM();
    EXPECT_EQ(asked, 4);
    EXPECT_EQ(g_inputs.size(), 4u);
    // 11 entries: 3 · 2048 + 6 = 6150 variants stay exact.
    CloseAllUnits();
    blk::KOMBTAB.ANZ(1) = 11;
    g_inputs.clear();
    asked = 0;
    FieldPoint();
    TRAVQBEM();
    EXPECT_EQ(asked, 0);
}

// Shear and torsion, DIN 1045-1, 10.4: each point is designed for the largest shear with its torsion and for the
// largest torsion with its shear. A torque of 4.0 kNm at the point from a variable action (γQ 1.5, ψ0 0.7): as
// accompanying action 0.7 · 1.5 · 4.0 = 4.20 kNm with V 300 kN (combination 1), as leading action 1.5 · 4.0 =
// 6.00 kNm with V 150 kN (combination 2); with the torque's action in an alternative group whose other member
// governs the shear, combination 1 holds no torsion at all. The library stand-in gives Asl = 0.46 · T (so 1.93 and
// 2.76 cm²) and asw = V / 100 + T / 10.
TEST_F(Shear, TorsionMitIhrerQuerkraftUndQuerkraftMitIhrerTorsion) {
    const struct {
        const char *what;
        bool envelope;
        float tShear;    // torsion of the shear-governing combination 1
        float vTorsion;  // shear of the torsion-governing combination 2
        size_t rows;     // printed rows: combination 1, then 2 where it governs the torsion steel
        float aslRecord; // Asl,max halved into the record
    } cases[] = {
        {"exact, accompanying torque", false, 4.2f, 150.0f, 2, 2.76f},
        {"envelopes, accompanying torque", true, 4.2f, 150.0f, 2, 2.76f},
        {"exact, alternative group", false, 0.0f, 150.0f, 2, 2.76f},
        {"envelopes, alternative group", true, 0.0f, 150.0f, 2, 2.76f},
        {"torsion pair governs the links too", true, 4.2f, 290.0f, 1, 2.76f},
        {"exact, torsion pair governs the links too", false, 0.0f, 290.0f, 1, 2.76f},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        g_inputs.clear();
        lines.clear();
        CloseAllUnits();
        blk::KOMBREGEL.ITORSION = 1;
        blk::EINWIRKUNG.NKOMB = 2;
        blk::KOMBTAB.ART(2) = 1;
        blk::KOMBTAB.ANZ(1) = blk::KOMBTAB.ANZ(2) = c.envelope ? 12 : 1;
        FieldPoint(10.0f);
        const auto torsionOf = [c](int k) { return k == 2 ? 6.0f : c.tShear; };
        const auto shearOf = [c](int k) { return k == 2 ? c.vTorsion : 300.0f; };
        Seams().combinationTorsion = [torsionOf](int, int, std::string_view, int k) { return torsionOf(k); };
        shearAt = [shearOf](int, int k) { return shearOf(k); };
        Seams().nextVariant = [&](int n, int, int, int, int, float &m, float &v, float &t, int &k, std::string &text) {
            m = 0.0f;
            text = std::string(64, '1');
            if (n > 2)
                return 1;
            k = n;
            v = shearOf(k);
            t = torsionOf(k);
            return 0;
        };
        Seams().shearEnvelope = [&](int, float, int, int, std::string &text, int &k) {
            text = std::string(64, '1');
            k = 1;
            return shearOf(k);
        };
        Seams().torsionEnvelope = [&](int, float, int, int, std::string &text, int &k) {
            text = std::string(64, '1');
            k = 2;
            return torsionOf(k);
        };
        Petroxg().SchubCalc = [](const PXG_SchubIn *in, PXG_SchubOut *out) {
            std::memset(out, 0, sizeof *out);
            g_inputs.push_back(*in);
            out->asw = static_cast<float>(in->Ved / 100.0 + in->Ted / 10.0);
            out->Asl_torsion = static_cast<float>(0.46 * in->Ted);
            out->theta = 30.0f;
            return 1;
        };
        TRAVQBEM();
        // Both pairs reach the library.
        EXPECT_EQ(g_inputs.size(), c.envelope ? 8u : 3u);
        EXPECT_TRUE(std::any_of(g_inputs.begin(), g_inputs.end(), [](const SchubCalcDaten &in) {
            return std::fabs(in.Ted - 6.0f) < 1e-4f && std::fabs(in.Ved) < 299.0f;
        }));
        const auto rows = Lines(339);
        ASSERT_EQ(rows.size(), c.rows);
        const DesignPointRecord r = Record(1, 1);
        EXPECT_NEAR(r.asUnten, 10.0f + c.aslRecord / 2.0f, 0.01f);
        // The governing torsion is printed with its shear, its combination and its steel.
        const auto &torsionRow = rows.back().values;
        EXPECT_EQ(std::stof(torsionRow[2]), c.vTorsion);
        EXPECT_NEAR(std::stof(torsionRow[3]), 6.0f, 1e-4f);
        EXPECT_EQ(torsionRow[4], "2");
        EXPECT_NEAR(std::stof(torsionRow[8]), 2.76f, 1e-3f);
        if (c.rows == 2) {
            EXPECT_EQ(std::stof(rows[0].values[2]), 300.0f);
            EXPECT_NEAR(std::stof(rows[0].values[3]), c.tShear, 1e-3f);
            EXPECT_EQ(rows[0].values[4], "1");
            EXPECT_NEAR(std::stof(rows[0].values[8]), 0.46f * c.tShear, 1e-3f);
            EXPECT_EQ(rows[1].values[0], "  "); // the span number stands on its first row only
        }
    }
    blk::KOMBREGEL.ITORSION = 0;
}

TEST_F(Shear, EndloseVariantenStoppen) {
    FieldPoint();
    endless = true;
    Fake({});
    quarntest::Workspace::Boxes().clear();
    EXPECT_THROW(TRAVQBEM(), QuarnStop);
    ASSERT_FALSE(quarntest::Workspace::Boxes().empty());
    EXPECT_EQ(quarntest::Workspace::Boxes().back().text, "zuviel Kombinationen beim Schubnachweis");
}

// The pattern walk leaves combination and text alone when it finds no further variant, and the combined values
// refuse a text without a factor at a used load case: the closing pass must reuse the last variant found, and a
// run without any ultimate-limit-state combination must not evaluate at all.
TEST_F(Shear, LetzterDurchlaufNutztDieZuletztGefundeneVariante) {
    const auto strict = [](int, int, std::string_view text, int k) {
        if (k < 1 || text.empty() || (text[0] != '1' && text[0] != '0'))
            throw std::logic_error("selection text without a factor");
        return 300.0f;
    };
    const auto walk = [](int count) {
        return [count](int n, int, int, int, int, float &m, float &v, float &t, int &k, std::string &text) {
            m = v = t = 0.0f;
            if (n > count)
                return 1; // combination and text untouched
            k = 1;
            text[0] = n % 2 == 1 ? '1' : '0';
            v = 300.0f;
            return 0;
        };
    };
    for (int count : {2, 0}) {
        g_inputs.clear();
        CloseAllUnits();
        FieldPoint();
        Fake({{4.0f}, {4.0f}, {4.0f}});
        Seams().combinationShear = strict;
        Seams().nextVariant = walk(count);
        ASSERT_NO_THROW(TRAVQBEM()) << count;
        const DesignPointRecord r = Record(1, 1);
        if (count == 2) {
            EXPECT_EQ(g_inputs.size(), 3u); // two variants and the closing pass
            EXPECT_FLOAT_EQ(r.asw, 4.0f);
            EXPECT_FLOAT_EQ(r.vEd, 300.0f);
        } else {
            EXPECT_TRUE(g_inputs.empty());
            EXPECT_FLOAT_EQ(r.asw, 0.0f);
        }
    }
}

TEST_F(Shear, KleineQuerkraftUndWinkelNull) {
    shear = {0.00001f * 0.5f};
    FieldPoint();
    Fake({{0.0f, 0.0f, 0.0f, 0}});
    TRAVQBEM();
    // The pass that finds no further variant is designed too, but never chosen.
    ASSERT_EQ(g_inputs.size(), 2u);
    EXPECT_FLOAT_EQ(g_inputs[0].Ved, 0.00001f);
    const DesignPointRecord r = Record(1, 1);
    EXPECT_FLOAT_EQ(r.alOben, 0.0f);
    EXPECT_FLOAT_EQ(r.alUnten, 0.0f);
    EXPECT_EQ(Lines(339).back().values[11], " -  ");
}

TEST_F(Shear, Auflagerbereich) {
    // Support axis at 0 (kind 2), face at 0.15 (kind 1), shear section d from the face at 0.70 (kind 3).
    Beam({{5.0f, {{0.0f, '2'}, {0.15f, '1'}, {0.70f, '3'}, {2.5f}}}});
    auto &st = blk::STEUERUNG;
    st.IPKTAUF3(1) = 1;
    st.IPKTAUF4(1) = 2;
    st.IPKTAUF5(1) = 3;
    st.BHALBL(1) = st.BHALBR(1) = 0.15f;
    WriteRecords();
    // The zone's own records are deeper than the shear section's.
    for (int k = 1; k <= 2; ++k) {
        DesignPointRecord r = Record(1, k);
        r.querWerte[1] = r.h = 80.0f;
        WriteTransferRecord(st.IPKT1(1) + k - 1, r);
    }
    shearAt = [](int point, int) { return 200.0f - 10.0f * point; }; // 190, 180, 170, 160
    Seams().combinationMoment = [](int, int point, std::string_view, int) { return 10.0f * point; };
    Seams().combinationTorsion = [](int, int point, std::string_view, int) { return 1.0f * point; };
    Fake({});
    TRAVQBEM();
    // The zone's points are designed twice per variant, with their own section and with the shear section's,
    // each for the shear and the moment at the shear section; the closing pass designs once more, uncounted.
    ASSERT_EQ(g_inputs.size(), 10u);
    for (const size_t own : {0u, 3u}) {
        EXPECT_FLOAT_EQ(g_inputs[own].Ved, 170.0f) << own; // |V| at the shear section
        EXPECT_FLOAT_EQ(g_inputs[own].quer[1], 80.0f) << own;
        EXPECT_FLOAT_EQ(g_inputs[own].Med, 30.0f) << own;   // the shear section's moment on the own section
        EXPECT_FLOAT_EQ(g_inputs[own].Ved2, 180.0f) << own; // the face's shear for the strut
        const SchubCalcDaten &zone = g_inputs[own + 1];
        EXPECT_FLOAT_EQ(zone.Ved, 170.0f) << own;
        EXPECT_FLOAT_EQ(zone.Med, 30.0f) << own; // the shear section's moment
        EXPECT_FLOAT_EQ(zone.quer[1], 60.0f) << own;
        // The torsion is the variant's own at the point in both (here 0), not the shear section's (3 kNm): only the
        // shear may be taken at the shear section.
        EXPECT_FLOAT_EQ(g_inputs[own].Ted, 0.0f) << own;
        EXPECT_FLOAT_EQ(zone.Ted, 0.0f) << own;
        EXPECT_FLOAT_EQ(zone.Ved2, 180.0f) << own;
    }
    EXPECT_FLOAT_EQ(g_inputs[6].Ved, 170.0f); // its own
    EXPECT_FLOAT_EQ(g_inputs[6].Ved2, 180.0f);
    EXPECT_FLOAT_EQ(g_inputs[8].Ved, 160.0f);
    EXPECT_FLOAT_EQ(g_inputs[8].Ved2, 0.0f);
}

TEST_F(Shear, EinzellastNaheDemAuflager) {
    Beam({{5.0f, {{0.3f}}}});
    auto &st = blk::STEUERUNG;
    st.BHALBL(1) = 0.15f;
    blk::SCHNITTWERTE.NEINZ(1) = 1;
    blk::FELDLAST.EINZLAST(1, 1) = {0.5f, 100.0f, 7, 0};
    // Load case 7 belongs to action 2 (Q); action 7 would be G.
    blk::EINWIRKUNG.LFEINW(7) = 2;
    blk::EINWIRKUNG.ART(2) = "Q";
    blk::EINWIRKUNG.ART(7) = "G";
    blk::NACHWEISE.GAMMA_Q_UNGUENSTIG = 1.5f;
    blk::NACHWEISE.GAMMA_G_UNGUENSTIG = 1.35f;
    auto &kt = blk::KOMBTAB;
    kt.ANZ(1) = 1;
    kt.LF(1, 1) = 7;
    kt.KSI(1, 1) = 1.0f;
    float dV = 0.0f, a = 0.0f;
    SUCHE_EINZELLAST(1, 1, 1, std::string(64, '1'), 1.35f, 3.65f, dV, a);
    EXPECT_NEAR(dV, (5.0f - 0.5f) * 150.0f / 5.0f, 1e-3f);
    EXPECT_NEAR(a, 0.5f - 0.15f, 1e-6f);
    // An indirect support carries no share.
    st.IARTL(1) = 3;
    SUCHE_EINZELLAST(1, 1, 1, std::string(64, '1'), 1.35f, 3.65f, dV, a);
    EXPECT_FLOAT_EQ(dV, 0.0f);
    // Outside the zones nothing.
    st.IARTL(1) = 2;
    SUCHE_EINZELLAST(1, 1, 1, std::string(64, '1'), 0.2f, 3.65f, dV, a);
    EXPECT_FLOAT_EQ(dV, 0.0f);
}

TEST_F(Shear, EinzellastAufDemAuflager) {
    Beam({{5.0f, {{0.05f}}}});
    blk::SCHNITTWERTE.NEINZ(1) = 1;
    blk::FELDLAST.EINZLAST(1, 1) = {0.02f, 100.0f, 1, 0};
    EXPECT_EQ(ICHECKOBEINZELLASTVORSCHUBRAND(1, 0.05f, 0.0f, 5.0f, 0.1f, 4.9f), 1);
    EXPECT_EQ(ICHECKOBEINZELLASTVORSCHUBRAND(1, 2.0f, 0.0f, 5.0f, 0.1f, 4.9f), 0);
    blk::FELDLAST.EINZLAST(1, 1).A = 0.2f;
    EXPECT_EQ(ICHECKOBEINZELLASTVORSCHUBRAND(1, 0.05f, 0.0f, 5.0f, 0.1f, 4.9f), 0);
}
