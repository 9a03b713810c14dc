// Biaxial design on damaged records: random bytes and valid records with fields replaced by extreme values never
// crash (the tests run under ASan/UBSan), always answer a documented status and only finite outputs, and answer
// invalid records with zero outputs.
#include "tests/platform/petroxg/MasqueRecords.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

// A namespace of its own: the test programs compile their sources in batches.
namespace masque_fuzz_test {

using namespace masquetest;

namespace {

void expectSound(const PXG_MasqueIn &in, const char *what, int i) {
    PXG_MasqueOut out;
    std::memset(&out, 0x5A, sizeof out);
    const int status = CalcBEMEMASQUE(0, 0, &in, &out);
    ASSERT_EQ(status, out.status) << what << " " << i;
    ASSERT_TRUE(status == 0 || status == 1 || status == 2 || status == 3 || status == 4 || status == 6)
        << what << " " << i << " status " << status;
    const float values[] = {out.Ac, out.As, out.rho, out.m2, out.m3, out.m4, out.m5, out.m6, out.m7, out.m8};
    for (float v : values)
        ASSERT_TRUE(std::isfinite(v)) << what << " " << i;
    EXPECT_GE(out.As, 0.0F) << what << " " << i;
    if (status == 1 || status == 2) {
        PXG_MasqueOut zero;
        std::memset(&zero, 0, sizeof zero);
        zero.status = status;
        EXPECT_EQ(std::memcmp(&out, &zero, sizeof out), 0) << what << " " << i;
    }
    if (status == 4) {
        // No plane found from this start: the area at the largest ratio, never less.
        const double rhoMax = in.rho_max > 0.0F ? in.rho_max : 10.0;
        EXPECT_NEAR(out.As, out.Ac * 1e4 * rhoMax / 100.0, 1e-5 * out.As) << what << " " << i;
    }
    if (status == 3) {
        EXPECT_LT(out.m2, 1.0F) << what << " " << i;
    }
}

TEST(MasqueFuzz, RandomBytes) {
    std::mt19937 random(14);
    for (int i = 0; i < 3000; ++i) {
        PXG_MasqueIn in;
        auto *bytes = reinterpret_cast<unsigned char *>(&in);
        for (std::size_t b = 0; b < sizeof in; ++b)
            bytes[b] = static_cast<unsigned char>(random());
        // Every fourth record gets a valid kind and mode, so that more of them reach the geometry.
        if (i % 4 == 0) {
            in.typ = static_cast<int32_t>(random() % 12);
            in.iBiegeModus = 1;
        }
        expectSound(in, "bytes", i);
    }
}

TEST(MasqueFuzz, ValidRecordsWithExtremeFields) {
    const float specials[] = {0.0F,
                              -0.0F,
                              -1.0F,
                              1e-30F,
                              -1e-30F,
                              1e30F,
                              -1e30F,
                              std::numeric_limits<float>::max(),
                              std::numeric_limits<float>::denorm_min(),
                              std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity()};
    const int32_t integers[] = {0, 1, 2, 3, 4, 5, 6, 7, 11, 12, -1, std::numeric_limits<int32_t>::min()};
    const std::vector<PXG_MasqueIn> bases = {withAction(record(1, {30, 60}), -200.0, 150.0, 40.0),
                                             withAction(record(2, {100, 15, 30, 45, 0}), 100.0, 200.0, -30.0),
                                             withAction(record(6, {25}), -500.0, -60.0, 20.0),
                                             withAction(record(7, {40}), -300.0, 100.0, 80.0)};
    std::mt19937 random(1414);
    for (int i = 0; i < 1200; ++i) {
        PXG_MasqueIn in = bases[i % bases.size()];
        const int changes = 1 + static_cast<int>(random() % 3);
        for (int c = 0; c < changes; ++c) {
            const std::size_t slot = random() % (sizeof in / 4);
            auto *field = reinterpret_cast<unsigned char *>(&in) + 4 * slot;
            const bool integerField = slot == 0 || slot == 1 || slot == 2 || slot == 3 || slot == 44 || slot == 45 ||
                                      slot == 46 || slot == 47 || slot == 67 || slot >= 68;
            if (integerField) {
                const int32_t v = integers[random() % std::size(integers)];
                std::memcpy(field, &v, 4);
            } else {
                const float v = random() % 3 == 0 ? std::uniform_real_distribution<float>(-1000.0F, 1000.0F)(random)
                                                  : specials[random() % std::size(specials)];
                std::memcpy(field, &v, 4);
            }
        }
        expectSound(in, "fields", i);
    }
}

} // namespace

} // namespace masque_fuzz_test
