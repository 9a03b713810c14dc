// The biaxial search inside the library: the least bar area, its capacity ratio and its plane for a table of
// actions on four sections, bit for bit as the search found them before its evaluations were made cheaper; and the
// model's resultants for a plane, the same on a model that has evaluated other planes before as on a fresh one, and
// the same as those of the plain formulas.
#include "platform/petroxg/MasqueSearch.h"
#include "platform/petroxg/MasqueSection.h"
#include "platform/petroxg/Outline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

// A namespace of its own: the test programs compile their sources in batches.
namespace masque_solve_bits_test {

namespace {

uint64_t bitsOf(double v) {
    uint64_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    return u;
}

struct Section {
    int kind;
    double q[10];
    double n, epsC2, epsCu2; // parabola exponent and concrete strains, ‰
};

// Rectangle 30/60, T-beam 120/18/30/70, circle 50, and a square 40/40 with a parabola of exponent 1.6 (the
// closed form of the parabola's integrals for an exponent other than 2).
constexpr Section kRect{1, {0, 30, 60}, 2.0, 2.0, 3.5};
constexpr Section kTBeam{2, {0, 120, 18, 30, 70}, 2.0, 2.0, 3.5};
constexpr Section kCircle{7, {0, 50}, 2.0, 2.0, 3.5};
constexpr Section kSoft{1, {0, 40, 40}, 1.6, 2.3, 3.1};

pxg::MasqueModel modelOf(const Section &s) {
    pxg::Outline outline;
    EXPECT_TRUE(outline.build(s.kind, s.q));
    const std::optional<pxg::MasqueSection> section = pxg::makeMasqueSection(outline, {5.0, 5.0, 5.0, 5.0});
    EXPECT_TRUE(section.has_value());
    pxg::MasqueMaterial m;
    m.fcd = 17.0;
    m.fyd = 434.8;
    m.epsC2 = s.epsC2;
    m.epsCu2 = s.epsCu2;
    m.n = s.n;
    m.epsYdTension = m.epsYdCompression = 2.174;
    m.epsSu = 25.0;
    return pxg::MasqueModel(*section, m);
}

struct Case {
    Section section;
    double action[3]; // N kN, My kNm, Mz kNm
    int status, iterations;
    uint64_t as, lambda, theta, kappa, moments; // moments: concrete My + unit-steel Mz of the plane
};

// Status 6: the concrete alone carries the compression; 0 designed. Pure tension, pure compression, each axis
// alone, both axes, and a moment far below any reinforcement's first step.
constexpr Case kCases[] = {
    {kRect,
     {0, 223.5, 0},
     0,
     6,
     0x403401b21cc5e0faull,
     0x3ff0020a4f7d1caeull,
     0xbff921fb54442d1aull,
     0x3fe086c243c05d28ull,
     0x40526f23f67be691ull},
    {kRect,
     {-200, 100, 60},
     0,
     5,
     0x402087a2cb11cefcull,
     0x3ff00138cf3f4760ull,
     0xc006e0818760e04eull,
     0x3fd0e18b24450543ull,
     0x405014b95d8bd5bcull},
    {kRect,
     {-1500, 80, -40},
     6,
     2,
     0x0000000000000000ull,
     0x3ff727e81d911b27ull,
     0xbfddac6705629f45ull,
     0x3fb56378c1182b63ull,
     0x405caaba5c25382eull},
    {kRect,
     {300, 50, 20},
     0,
     3,
     0x4026b1b0e2e005c9ull,
     0x3ff0020f79d9be63ull,
     0xc000d36068c6dbccull,
     0x3fde2e7e081cc540ull,
     0x4032dcde2489d24dull},
    {kRect,
     {-3000, 0, 0},
     6,
     2,
     0x0000000000000000ull,
     0x3ff051eb851eb852ull,
     0xbff921fb54442d18ull,
     0x0000000000000000ull,
     0x0000000000000000ull},
    {kRect,
     {0, -100, 0},
     0,
     5,
     0x40215bbcdc1b9cf5ull,
     0x3ff0020c3fd8be41ull,
     0x3ff921fb54442d18ull,
     0x3fe00171299a6178ull,
     0xc04a5806aebd290dull},
    {kRect,
     {-500, 150, 150},
     0,
     6,
     0x40391e0e2dbc4f61ull,
     0x3ff001adde459b9full,
     0xc00753b5801c0454ull,
     0x3fca9986a3fb405bull,
     0x4051b0415b732e46ull},
    {kRect,
     {100, 0, 0},
     0,
     3,
     0x4002689113138c20ull,
     0x3ff0020c49ba5e34ull,
     0xbff921fb54442d18ull,
     0x3fdd1745d1745d17ull,
     0x0000000000000000ull},
    {kRect,
     {-800, -60, 90},
     0,
     7,
     0x4001bea47f5ae97cull,
     0x3ff00141952e8f87ull,
     0x4007b6b2158564d9ull,
     0x3fcb86fbb850dfb1ull,
     0xc0498c9991b253e4ull},
    {kRect,
     {-50, 0, 35},
     0,
     7,
     0x4012e6e041d1dc7full,
     0x3ff0030f5cec96c2ull,
     0x400921fb54442d18ull,
     0x3ff220c4096b99d4ull,
     0x3f8270051f0762bdull},
    {kRect,
     {0, 0, 0.5},
     0,
     3,
     0x3fb3c06151b299abull,
     0x3ff002097a6c6dd3ull,
     0xc00921fb54442d18ull,
     0x3ff02b3387ecc374ull,
     0x3d02c2d06adf8044ull},
    {kTBeam,
     {0, 223.5, 0},
     0,
     5,
     0x4028ec1aa602a32dull,
     0x3ff0020e9e099af9ull,
     0xbff921fb54442d18ull,
     0x3fd422ff06866286ull,
     0x405824e64523941aull},
    {kTBeam,
     {-200, 100, 60},
     0,
     5,
     0x400255349ce55d59ull,
     0x3ff0021cf659a639ull,
     0xbff9a0e7a1c0291eull,
     0x3fd3f01efe721e0dull,
     0x40542249e4cfae6cull},
    {kTBeam,
     {-1500, 80, -40},
     6,
     2,
     0x0000000000000000ull,
     0x400fa23e36ce60cfull,
     0xbfe871bd8b76c0c3ull,
     0x3f9f7b1e78c451d5ull,
     0x4073872d3f79cdc5ull},
    {kTBeam,
     {300, 50, 20},
     0,
     3,
     0x401f53fbaf84077full,
     0x3ff0019e052cc0e8ull,
     0x40051d9dc654162aull,
     0x3fcf1d14cd26f143ull,
     0x400ac4c034022e10ull},
    {kTBeam,
     {-3000, 0, 0},
     6,
     2,
     0x0000000000000000ull,
     0x40034fdf3b645a1cull,
     0xbff921fb54442d18ull,
     0x0000000000000000ull,
     0x3d489374bc6a7efaull},
    {kTBeam,
     {0, -100, 0},
     0,
     5,
     0x40169374d33223caull,
     0x3ff0020d8fcb0898ull,
     0x3ff921fb54442d18ull,
     0x3fd468649d2dcb39ull,
     0xc05213aeea8b342full},
    {kTBeam,
     {-500, 150, 150},
     0,
     3,
     0x3fdf604ac8b0a6c0ull,
     0x3ff000dbe9c0d4f3ull,
     0xbffa5c4cb14f8ac4ull,
     0x3fd4279311e8b7a7ull,
     0x4063031344de1bf9ull},
    {kTBeam,
     {100, 0, 0},
     0,
     3,
     0x4008921f9faaf109ull,
     0x3ff00236a0daf8a0ull,
     0x3ff921fb54442d19ull,
     0x3fd37a67329f1070ull,
     0xc008d978cda86b72ull},
    {kTBeam,
     {-800, -60, 90},
     6,
     2,
     0x0000000000000000ull,
     0x4018f9106af92355ull,
     0x4005cbacb949e8c7ull,
     0x3fa89b57db84a0dfull,
     0xc076b67fec0a6da3ull},
    {kTBeam,
     {-50, 0, 35},
     0,
     5,
     0x3fe6784b3440ae6full,
     0x3ff00210e06c7cebull,
     0x4004c6ee264878e3ull,
     0x3fd06118085f28a6ull,
     0x4002a39a96b9bdaaull},
    {kTBeam,
     {0, 0, 0.5},
     0,
     4,
     0x3f9c4a20726afc64ull,
     0x3ff0020c55a2e059ull,
     0x4004992eb4364bc2ull,
     0x3fcf4982230bad45ull,
     0x3fd398cd46691579ull},
    {kCircle,
     {0, 223.5, 0},
     0,
     6,
     0x403ddff66771984cull,
     0x3ff002347341f0a2ull,
     0xbff921fb54442d19ull,
     0x3fd0971d14b8c419ull,
     0x4058dbf8d686d467ull},
    {kCircle,
     {-200, 100, 60},
     0,
     5,
     0x4023853b5c57d9baull,
     0x3ff001cb27ae0f21ull,
     0xc000e322d1c40cb5ull,
     0x3fd3da4c3b75ec63ull,
     0x4051f12c60d98d62ull},
    {kCircle,
     {-1500, 80, -40},
     6,
     2,
     0x0000000000000000ull,
     0x3ff8dc02d56616daull,
     0xbff1b6e192ed2ad0ull,
     0x3fb5e78f8f365f01ull,
     0x405ec57f0909bd79ull},
    {kCircle,
     {300, 50, 20},
     0,
     5,
     0x4029a089c603db94ull,
     0x3ff002209229a8bfull,
     0xbfff3e95e2847153ull,
     0x3fe34a9e06aaad3full,
     0x4040ab7eb61e815bull},
    {kCircle,
     {-3000, 0, 0},
     6,
     2,
     0x0000000000000000ull,
     0x3ff1cd2c205e5343ull,
     0xbff921fb54442d18ull,
     0x0000000000000000ull,
     0x3d495bd70a3d70a0ull},
    {kCircle,
     {0, -100, 0},
     0,
     4,
     0x4027b029e539543aull,
     0x3ff0040b505dbc48ull,
     0x3ff921fb54442d18ull,
     0x3fd80d41519d069aull,
     0xc0503a54b8b61b73ull},
    {kCircle,
     {-500, 150, 150},
     0,
     6,
     0x4033019a989abd3eull,
     0x3ff0024ccb75f2d2ull,
     0xc002d97c7f3321d4ull,
     0x3fcaa855bf2400c3ull,
     0x4056a8c4e2b10fc5ull},
    {kCircle,
     {100, 0, 0},
     0,
     3,
     0x4002689113138c1full,
     0x3ff0020c49ba5e34ull,
     0xbff921fb54442d18ull,
     0x3fe1c71c71c71c72ull,
     0x3d150e5604189375ull},
    {kCircle,
     {-800, -60, 90},
     6,
     2,
     0x0000000000000000ull,
     0x3ff76ec6af03c8cfull,
     0x40046dc09edffd59ull,
     0x3fc30ce2363376a4ull,
     0xc054ef31a6893619ull},
    {kCircle,
     {-50, 0, 35},
     0,
     5,
     0x40041cb0468b0d9aull,
     0x3ff0022c3a35dd4cull,
     0x400921fb54442d18ull,
     0x3fe434829567895aull,
     0x3ff40249105abf9dull},
    {kCircle,
     {0, 0, 0.5},
     0,
     3,
     0x3fa7e6deb4da95afull,
     0x3ff001e9355eea5cull,
     0xc00921fb54442d18ull,
     0x3fe21b36651a9a61ull,
     0x3d15106093bf6805ull},
    {kSoft,
     {0, 223.5, 0},
     0,
     5,
     0x40408ce371d3026aull,
     0x3ff002085fb64588ull,
     0xbff921fb54442d18ull,
     0x3fda1fcd745c4326ull,
     0x404f8b1f7d8396e3ull},
    {kSoft,
     {-200, 100, 60},
     0,
     6,
     0x4026847898218a88ull,
     0x3ff002e7eed0aa3eull,
     0xc000f7d1d0ceefc3ull,
     0x3fc51881e0e35ae5ull,
     0x404af49bc67fdd04ull},
    {kSoft,
     {-1500, 80, -40},
     6,
     2,
     0x0000000000000000ull,
     0x3ff1e4e70c4c67a4ull,
     0xbff14c1a65d87787ull,
     0x3fb20ced1833b0edull,
     0x4056142a26208964ull},
    {kSoft,
     {300, 50, 20},
     0,
     5,
     0x402b946e7b5cd6b4ull,
     0x3ff002065e44a31aull,
     0xbffa3efacc09f60aull,
     0x3fe4adbe67847c62ull,
     0x403b339f408172dfull},
    {kSoft,
     {-3000, 0, 0},
     0,
     10,
     0x4019c5ca1b2adc5dull,
     0x3ff00033d80aa2c5ull,
     0xbff921fb54442d18ull,
     0x0000000000000000ull,
     0x0000000000000000ull},
    {kSoft,
     {0, -100, 0},
     0,
     4,
     0x402c4d38b034bf32ull,
     0x3ff001507864764bull,
     0x3ff921fb54442d18ull,
     0x3fe205f4b0b67ef8ull,
     0xc047ee310e59651aull},
    {kSoft,
     {-500, 150, 150},
     0,
     7,
     0x403afca4acf78205ull,
     0x3ff0019bfae1ce21ull,
     0xc002d97c7f3321d2ull,
     0x3fbf4fe7066c91d0ull,
     0x40505434517d55a6ull},
    {kSoft,
     {100, 0, 0},
     0,
     3,
     0x4002689113138c21ull,
     0x3ff0020c49ba5e36ull,
     0xbff921fb54442d18ull,
     0x3fe6db6db6db6db7ull,
     0x0000000000000000ull},
    {kSoft,
     {-800, -60, 90},
     0,
     8,
     0x3ff87d949e29d958ull,
     0x3ff001bdae4f4ae3ull,
     0x4004333b809e0d50ull,
     0x3fbbbe4a68c92ea0ull,
     0xc04a0a4d5de2fb28ull},
    {kSoft,
     {-50, 0, 35},
     0,
     5,
     0x400a6e39256943c4ull,
     0x3ff00251f201663dull,
     0x400921fb54442d18ull,
     0x3fe963608a5282a1ull,
     0x3ff7690a7e449376ull},
    {kSoft,
     {0, 0, 0.5},
     0,
     3,
     0x3fada58e1ba1d5c0ull,
     0x3ff002074b4c313aull,
     0x400921fb54442d18ull,
     0x3fe71d256c17b6c8ull,
     0xbce7e7733b1831f0ull},
    // Axial force just within the largest ratio in compression and in tension, beyond it (status 3), a moment
    // beyond it; actions where Newton from the last plane fails, so that the grid of starts (and on the T-beam the
    // bracketed search) finds the plane; and heavy compression on the circle's 360 corners.
    {kRect,
     {600, 160, 60},
     0,
     4,
     0x403c4ecb506afaf2ull,
     0x3ff0005cf28d4c45ull,
     0xc000b10fd5ac919dull,
     0x3fd58c95196d39f3ull,
     0x404403b3c22ab400ull},
    {kRect,
     {-10200, 0, 0},
     0,
     9,
     0x406654133a3aa78aull,
     0x3ff0020ba8c619deull,
     0xbff921fb54442d18ull,
     0x0000000000000000ull,
     0x0000000000000000ull},
    {kRect,
     {-10200, 20, -10},
     0,
     8,
     0x40666f11085f6398ull,
     0x3ff00153ac2e84b0ull,
     0xbfd3d9652b7b98adull,
     0x3f67db20c852764aull,
     0x3f89f16713f9fdccull},
    {kRect,
     {-11000, 0, 0},
     3,
     7,
     0x4066800000000000ull,
     0x3fedd8e6dd8e6ddaull,
     0xbff921fb54442d18ull,
     0x0000000000000000ull,
     0x0000000000000000ull},
    {kRect,
     {7800, 0, 0},
     0,
     4,
     0x40666f70cf3fd2c8ull,
     0x3ff0020c49ba5e35ull,
     0xbff921fb54442d18ull,
     0x3fdd1745d1745d17ull,
     0x0000000000000000ull},
    {kRect,
     {8000, 0, 0},
     3,
     3,
     0x4066800000000000ull,
     0x3fef4e3bcd35a858ull,
     0xbff921fb54442d18ull,
     0x3fdd1745d1745d17ull,
     0x0000000000000000ull},
    {kRect,
     {0, 5000, 0},
     3,
     3,
     0x4066800000000000ull,
     0x3fd91146178f1677ull,
     0xbff921fb54442d18ull,
     0x3fd43977929e390full,
     0x405d0742b7921d06ull},
    {kTBeam,
     {275, 198, -13.5},
     0,
     5,
     0x402ed681ebee2a4aull,
     0x3ff0020ca8d73599ull,
     0xbff90f866281e29full,
     0x3fd3dfe55eec5758ull,
     0x404a4c3f83df6456ull},
    {kTBeam,
     {775, 132, -30},
     0,
     3,
     0x4033890a01ccc518ull,
     0x3ff0020c49ba5e35ull,
     0xbff8dbe7848d066cull,
     0x3fd3003fe5ca4a82ull,
     0xbff8954b3af3f32full},
    {kCircle,
     {-5000, 40, 30},
     0,
     11,
     0x40475ac1c500aa60ull,
     0x3ff0017f5355401cull,
     0xc001b763e4172771ull,
     0x3f9a69e13996b601ull,
     0x402256d2a55cbfa3ull},
    {kCircle,
     {600, 160, 60},
     0,
     4,
     0x4041656cba6e85f4ull,
     0x3ff0034fec3d2b7full,
     0xbffedbb4413efeaaull,
     0x3fd7bb7fa226fcaaull,
     0x404f6f53b7812690ull},
    {kSoft,
     {600, 160, 60},
     0,
     5,
     0x4042bf31f8b346a4ull,
     0x3ff00209da939dabull,
     0xbffb7a4f89f718a2ull,
     0x3fd8e390d277dd88ull,
     0x404267d604cf4e6cull},
    // Actions whose first Newton run fails in the elastic direction, or whose last plane lies in it: the search skips
    // the restarts that would repeat a failed run from the same direction with the same ratio.
    {kRect,
     {-0x1.6bf334869a2c2p+8, -0x1.79d42522d8764p+8, 0x0p+0},
     0,
     6,
     0x403a2f4035405569ull,
     0x3ff0020a6870df77ull,
     0x3ff921fb54442d19ull,
     0x3fd4da3b89f5541eull,
     0xc05c4ed7edd90860ull},
    {kRect,
     {-0x1.280dc135032a4p+9, -0x1.c2p+8, -0x0p+0},
     0,
     6,
     0x403c53edbc266eb8ull,
     0x3ff002c784cf519full,
     0x3ff921fb54442d18ull,
     0x3fcf376565bd4b1full,
     0xc061cc369223fea9ull},
    {kRect,
     {-0x1.e9491b24cb5fcp+9, -0x1.22p+9, -0x0p+0},
     0,
     6,
     0x40419ffb80d1489aull,
     0x3ff0022ff456e8bbull,
     0x3ff921fb54442d1aull,
     0x3fc2e4149b2ee56dull,
     0xc068a4995a8aad58ull},
    {kRect,
     {0x1.d119f91a12e7p+9, 0x1.6d30168926204p+8, -0x1.876be89cce09cp+6},
     0,
     5,
     0x404b6ffa26c8f85bull,
     0x3ff0020bb01d86a8ull,
     0xbff02149dac8ba48ull,
     0x3fd1bdd600668982ull,
     0x4049509f246ccd56ull},
    {kTBeam,
     {-0x1.9a0a445e058f4p+6, -0x1.8ff8d21947dc9p+10, 0x0p+0},
     0,
     4,
     0x4056c1eeefe63a49ull,
     0x3ff000b296515540ull,
     0x3ff921fb54442d17ull,
     0x3fd58fe1baef4319ull,
     0xc06c689a99ad7ec2ull},
    {kTBeam,
     {0x1.efc8eb613c7f8p+10, 0x1.32c3948450829p+10, -0x1.d9c97beb726bcp+9},
     0,
     4,
     0x40596ab6f6afdd4eull,
     0x3ff000e01eda7702ull,
     0xbff7d13318c71d7full,
     0x3fd422a8796467dcull,
     0x4061344ac9d0e546ull},
    {kTBeam,
     {-0x1.003d2d3d2471ap+9, -0x1.c2b8e7a2c8b54p+9, 0x0p+0},
     0,
     3,
     0x4042ba58e99db0ebull,
     0x3ff0008103db4782ull,
     0x3ff921fb54442d18ull,
     0x3fd1821b1f61ce2eull,
     0xc07129aec339ae93ull},
    {kTBeam,
     {0x0p+0, 0x1.b4fe8280515c7p+10, -0x1.33408f8ef1d97p+8},
     0,
     5,
     0x4059763a56ad8bf8ull,
     0x3ff0020b75dd0843ull,
     0xbff8beb0d93604e0ull,
     0x3fd5424746f5eb61ull,
     0x4074b34122cf80a7ull},
    {kRect,
     {0x0p+0, 0x1.eff4284d181d2p+4, -0x1.66c0533922591p+7},
     0,
     5,
     0x40433d234133e493ull,
     0x3ff002054e6ab81cull,
     0xbf95ac17e86d2648ull,
     0x3fdeda943f656e18ull,
     0x400c2760e7b677ffull},
    {kRect,
     {0x0p+0, -0x1.070058c32ebb1p+6, 0x1.995d9f63eba09p+8},
     0,
     5,
     0x4056fe0f0e7a8d4dull,
     0x3ff002096ab32a8cull,
     0x4008e96bc68f9983ull,
     0x3fd71d9cd3e9e154ull,
     0xc01388c2f5222e1bull},
};

TEST(MasqueSolveBits, DesignOfEveryActionAsBefore) {
    for (const Case &c : kCases) {
        pxg::MasqueModel model = modelOf(c.section);
        const pxg::MasqueDesign d = pxg::designMasque(model, {c.action[0], c.action[1], c.action[2]}, 0.01, 10.0);
        SCOPED_TRACE(testing::Message() << "kind " << c.section.kind << " N " << c.action[0] << " My " << c.action[1]
                                        << " Mz " << c.action[2]);
        EXPECT_EQ(d.status, c.status);
        EXPECT_EQ(d.iterations, c.iterations);
        EXPECT_EQ(bitsOf(d.as), c.as) << d.as;
        EXPECT_EQ(bitsOf(d.lambda), c.lambda) << d.lambda;
        EXPECT_EQ(bitsOf(d.state.plane.theta), c.theta) << d.state.plane.theta;
        EXPECT_EQ(bitsOf(d.state.plane.kappa), c.kappa) << d.state.plane.kappa;
        EXPECT_EQ(bitsOf(d.state.concrete.my + d.state.unitSteel.mz), c.moments);
    }
}

TEST(MasqueSolveBits, DesignsOnOneModelAsOnFreshModels) {
    // One model designs every action of a section in turn: what it keeps from one design must not reach the next.
    for (const Section &s : {kRect, kTBeam, kCircle, kSoft}) {
        pxg::MasqueModel shared = modelOf(s);
        for (const Case &c : kCases) {
            if (c.section.kind != s.kind || c.section.n != s.n)
                continue;
            const pxg::MasqueDesign d = pxg::designMasque(shared, {c.action[0], c.action[1], c.action[2]}, 0.01, 10.0);
            EXPECT_EQ(bitsOf(d.as), c.as) << s.kind << " " << c.action[0] << " " << c.action[1];
            EXPECT_EQ(bitsOf(d.lambda), c.lambda) << s.kind << " " << c.action[0] << " " << c.action[1];
        }
    }
}

void expectSameState(const pxg::MasqueState &a, const pxg::MasqueState &b) {
    const double va[] = {a.plane.theta,     a.plane.epsTop,    a.plane.kappa, a.plane.etaTop, a.plane.etaBottom,
                         a.plane.etaBarMax, a.plane.etaBarMin, a.concrete.n,  a.concrete.my,  a.concrete.mz,
                         a.unitSteel.n,     a.unitSteel.my,    a.unitSteel.mz};
    const double vb[] = {b.plane.theta,     b.plane.epsTop,    b.plane.kappa, b.plane.etaTop, b.plane.etaBottom,
                         b.plane.etaBarMax, b.plane.etaBarMin, b.concrete.n,  b.concrete.my,  b.concrete.mz,
                         b.unitSteel.n,     b.unitSteel.my,    b.unitSteel.mz};
    for (size_t i = 0; i < std::size(va); ++i)
        EXPECT_EQ(bitsOf(va[i]), bitsOf(vb[i])) << "field " << i << ": " << va[i] << " / " << vb[i];
}

TEST(MasqueSolveBits, EveryPlaneAsOnAFreshModel) {
    // Planes in all three ranges of s, both ends, repeated planes, a direction kept while s changes and the other
    // way round, and a direction one step of the difference quotient away.
    const std::vector<std::pair<double, double>> planes = {
        {0.3, 0.2},  {0.3, 0.2}, {0.3, 1.4}, {0.3 + 1e-7, 1.4}, {0.3, 1.4}, {-2.0, 2.6},       {-2.0, 3.0},
        {-2.0, 0.0}, {0.0, 0.0}, {0.0, 3.0}, {1.0, 1.0},        {1.0, 2.0}, {1.0, 1.0 + 1e-7}, {2.5, 2.999},
        {2.5, 0.5},  {0.3, 0.2}, {3.1, 1.7}, {-3.1, 1.7},       {3.1, 1.7}, {0.3, 0.2}};
    for (const Section &s : {kRect, kTBeam, kCircle, kSoft}) {
        pxg::MasqueModel reused = modelOf(s);
        for (const auto &[theta, sPos] : planes) {
            pxg::MasqueModel fresh = modelOf(s);
            SCOPED_TRACE(testing::Message() << "kind " << s.kind << " theta " << theta << " s " << sPos);
            expectSameState(reused.evaluate(theta, sPos), fresh.evaluate(theta, sPos));
        }
    }
}

TEST(MasqueSolveBits, CosineAndSineOfADirectionAsComputedAfresh) {
    // The charts take cos and sin of the direction evaluated last from the model: the pair must be that of the
    // very theta asked, also for -0 after +0 (equal as numbers, their sines differ in sign).
    pxg::MasqueModel model = modelOf(kRect);
    const std::vector<std::pair<double, double>> steps = {{0.3, 0.2},  {0.3, 0.2},  {0.3 + 1e-7, 1.4}, {0.0, 0.0},
                                                          {-0.0, 0.1}, {-0.0, 0.1}, {-2.0, 2.6},       {3.1, 0.4}};
    for (const auto &[theta, sPos] : steps) {
        model.evaluate(theta, sPos);
        for (double asked : {theta, -theta, theta + 1e-7, 1.0}) {
            double c = 0.0;
            double s = 0.0;
            model.cosSin(asked, c, s);
            EXPECT_EQ(bitsOf(c), bitsOf(std::cos(asked))) << theta << " " << asked;
            EXPECT_EQ(bitsOf(s), bitsOf(std::sin(asked))) << theta << " " << asked;
        }
    }
}

TEST(MasqueSolveBits, PowerOneIsTheValueItself) {
    // The charts skip pow(r, 1): the library's pow returns r itself, powers of two and their neighbours included.
    for (double r : {0.0, 1e-300, 1e-9, 0.5, 1.0, 1.0 - 1e-16, 1.0 + 2.2e-16, 2.0, 3.0, 0.1, 0.7071067811865476,
                     2.9999999, std::nextafter(2.0, 0.0), std::nextafter(0.25, 1.0)})
        EXPECT_EQ(bitsOf(std::pow(r, 1.0)), bitsOf(r)) << r;
}

} // namespace

// The model's resultants written out plainly, one operation after the other as the boundary integrals define them,
// without anything kept between planes: the reference for the model's evaluation.
struct PlainFrame {
    double c, s;
    std::vector<double> eta, xi, barEta;
    double etaTop, etaBottom, etaBarMax, etaBarMin;
};

PlainFrame plainFrame(const pxg::MasqueSection &sec, double theta) {
    PlainFrame f;
    f.c = std::cos(theta);
    f.s = std::sin(theta);
    f.etaTop = std::numeric_limits<double>::lowest();
    f.etaBottom = std::numeric_limits<double>::max();
    for (const pxg::Point &p : sec.outline) {
        f.eta.push_back(p.y * f.c + p.z * f.s);
        f.xi.push_back(-p.y * f.s + p.z * f.c);
        f.etaTop = std::max(f.etaTop, f.eta.back());
        f.etaBottom = std::min(f.etaBottom, f.eta.back());
    }
    f.eta.push_back(f.eta.front());
    f.xi.push_back(f.xi.front());
    f.etaBarMax = std::numeric_limits<double>::lowest();
    f.etaBarMin = std::numeric_limits<double>::max();
    for (const pxg::Point &p : sec.bars) {
        f.barEta.push_back(p.y * f.c + p.z * f.s);
        f.etaBarMax = std::max(f.etaBarMax, f.barEta.back());
        f.etaBarMin = std::min(f.etaBarMin, f.barEta.back());
    }
    return f;
}

pxg::MasquePlane plainPlane(const pxg::MasqueMaterial &m, const PlainFrame &f, double theta, double s) {
    pxg::MasquePlane plane;
    plane.theta = theta;
    plane.etaTop = f.etaTop;
    plane.etaBottom = f.etaBottom;
    plane.etaBarMax = f.etaBarMax;
    plane.etaBarMin = f.etaBarMin;
    const double h = f.etaTop - f.etaBottom;
    const double d = f.etaTop - f.etaBarMin;
    s = std::clamp(s, 0.0, 3.0);
    if (s <= 1.0) {
        const double span = m.epsSu + m.epsCu2;
        const double c = (f.etaTop - f.etaBarMax) / d;
        const double tBar = (m.epsSu - m.epsYdTension) / ((1.0 - c) * span);
        const double t0 = std::clamp(std::min(m.epsSu / span, tBar), 0.0, 1.0);
        plane.epsTop = m.epsSu - (t0 + s * (1.0 - t0)) * span;
        plane.kappa = (m.epsSu - plane.epsTop) / d;
    } else if (s <= 2.0) {
        const double x0 = d * m.epsCu2 / (m.epsCu2 + m.epsSu);
        const double x = x0 + (s - 1.0) * (h - x0);
        plane.epsTop = -m.epsCu2;
        plane.kappa = m.epsCu2 / x;
    } else {
        const double epsBottom = -(s - 2.0) * m.epsC2;
        plane.kappa = (epsBottom + m.epsC2) / (h * m.epsC2 / m.epsCu2);
        plane.epsTop = -m.epsC2 - plane.kappa * (1.0 - m.epsC2 / m.epsCu2) * h;
    }
    return plane;
}

void plainStressMoments(const pxg::MasqueMaterial &m, double eps1, double eps2, double t[3]) {
    const double mid = 0.5 * (eps1 + eps2);
    if (mid >= 0.0) {
        t[0] = t[1] = t[2] = 0.0;
        return;
    }
    if (mid <= -m.epsC2) {
        t[0] = -m.fcd;
        t[1] = -m.fcd / 2.0;
        t[2] = -m.fcd / 3.0;
        return;
    }
    const double u1 = std::clamp(1.0 + eps1 / m.epsC2, 0.0, 1.0);
    const double u2 = std::clamp(1.0 + eps2 / m.epsC2, 0.0, 1.0);
    const double du = u2 - u1;
    double j[3];
    if (m.n == 2.0) {
        for (int k = 0; k < 3; ++k)
            j[k] = u1 * u1 / (k + 1) + 2.0 * u1 * du / (k + 2) + du * du / (k + 3);
    } else if (std::abs(du) >= 0.05) {
        auto f = [&](double u, int k) {
            const double p1 = std::pow(u, m.n + 1.0) / (m.n + 1.0);
            const double p2 = std::pow(u, m.n + 2.0) / (m.n + 2.0);
            const double p3 = std::pow(u, m.n + 3.0) / (m.n + 3.0);
            return k == 0 ? p1 : (k == 1 ? p2 - u1 * p1 : p3 - 2.0 * u1 * p2 + u1 * u1 * p1);
        };
        j[0] = (f(u2, 0) - f(u1, 0)) / du;
        j[1] = (f(u2, 1) - f(u1, 1)) / (du * du);
        j[2] = (f(u2, 2) - f(u1, 2)) / (du * du * du);
    } else {
        constexpr double node[5] = {0.04691007703066800, 0.23076534494715845, 0.5, 0.76923465505284155,
                                    0.95308992296933200};
        constexpr double weight[5] = {0.11846344252809454, 0.23931433524968324, 0.28444444444444444,
                                      0.23931433524968324, 0.11846344252809454};
        j[0] = j[1] = j[2] = 0.0;
        for (int g = 0; g < 5; ++g) {
            const double value = weight[g] * std::pow(u1 + node[g] * du, m.n);
            j[0] += value;
            j[1] += value * node[g];
            j[2] += value * node[g] * node[g];
        }
    }
    for (int k = 0; k < 3; ++k)
        t[k] = -m.fcd * (1.0 / (k + 1) - j[k]);
}

pxg::MasqueState plainState(const pxg::MasqueSection &sec, const pxg::MasqueMaterial &m, double theta, double s) {
    const PlainFrame f = plainFrame(sec, theta);
    pxg::MasqueState state;
    state.plane = plainPlane(m, f, theta, s);
    const pxg::MasquePlane &plane = state.plane;
    double sumN = 0.0, sumMeta = 0.0, sumMxi = 0.0;
    for (std::size_t i = 0; i < sec.outline.size(); ++i) {
        const double epsA = plane.strainAt(f.eta[i]);
        const double epsB = plane.strainAt(f.eta[i + 1]);
        const double etaA = f.eta[i];
        const double dEta = f.eta[i + 1] - etaA;
        if ((epsA >= 0.0 && epsB >= 0.0) || dEta == 0.0)
            continue;
        const double xiA = f.xi[i];
        const double dXi = f.xi[i + 1] - xiA;
        const double dEps = epsB - epsA;
        auto piece = [&](double t0, double t1) {
            if (t1 <= t0)
                return;
            double tm[3];
            plainStressMoments(m, epsA + t0 * dEps, epsA + t1 * dEps, tm);
            if (tm[0] == 0.0)
                return;
            const double x1 = xiA + t0 * dXi;
            const double y1 = etaA + t0 * dEta;
            const double dx = (t1 - t0) * dXi;
            const double dy = (t1 - t0) * dEta;
            sumN += dy * (x1 * tm[0] + dx * tm[1]);
            sumMeta += dy * (x1 * y1 * tm[0] + (x1 * dy + y1 * dx) * tm[1] + dx * dy * tm[2]);
            sumMxi += dy * (0.5 * x1 * x1 * tm[0] + x1 * dx * tm[1] + 0.5 * dx * dx * tm[2]);
        };
        const bool cutZero = epsA * epsB < 0.0;
        const bool cutC2 = (epsA + m.epsC2) * (epsB + m.epsC2) < 0.0;
        std::vector<double> cuts;
        if (cutZero)
            cuts.push_back((0.0 - epsA) / dEps);
        if (cutC2)
            cuts.push_back((-m.epsC2 - epsA) / dEps);
        std::sort(cuts.begin(), cuts.end());
        double from = 0.0;
        for (double cut : cuts) {
            piece(from, cut);
            from = cut;
        }
        piece(from, 1.0);
    }
    sumN *= sec.orientation;
    sumMeta *= sec.orientation;
    sumMxi *= sec.orientation;
    state.concrete = {sumN / 10.0, (f.s * sumMeta + f.c * sumMxi) / 1000.0, (f.c * sumMeta - f.s * sumMxi) / 1000.0};
    double n = 0.0, my = 0.0, mz = 0.0;
    for (std::size_t j = 0; j < sec.bars.size(); ++j) {
        const double eps = plane.strainAt(f.barEta[j]);
        double stress = 0.0;
        if (eps >= 0.0)
            stress = eps >= m.epsYdTension ? m.fyd : m.fyd * eps / m.epsYdTension;
        else
            stress = eps <= -m.epsYdCompression ? -m.fyd : m.fyd * eps / m.epsYdCompression;
        const double force = stress * (1.0 / static_cast<double>(sec.bars.size()));
        n += force;
        my += force * sec.bars[j].z;
        mz += force * sec.bars[j].y;
    }
    state.unitSteel = {n / 10.0, my / 1000.0, mz / 1000.0};
    return state;
}

TEST(MasqueSolveBits, EveryPlaneAsThePlainFormulas) {
    // Directions along the axes (edges parallel to the neutral axis), both zeros, near neighbours and skew ones;
    // positions at and around the ends of the three ranges and outside [0, 3]. One model walks the whole table,
    // so that it evaluates every plane after others; a plane is compared with the plain formulas in the direction
    // the model reports (the model serves -0 with the frame of +0 when it evaluated +0 just before).
    const double pi = std::numbers::pi;
    const double thetas[] = {0.0,  -0.0,   pi / 2, -pi / 2, pi,     -pi,        0.3, 0.3 + 1e-7,
                             1e-9, -1e-12, 2.5,    -3.1,    pi / 4, 1.0 - 1e-9, 1.0, -2.0};
    const double positions[] = {0.0, 1e-12, 0.02, 0.3,    0.5, 0.99, 1.0, 1.0000001, 1.5,
                                2.0, 2.3,   2.5,  2.9999, 3.0, -0.5, 3.5, 1e-7};
    const Section kDeep{1, {0, 25, 50}, 2.0, 2.0, 3.0};
    for (const Section &sec : {kRect, kTBeam, kCircle, kSoft, kDeep}) {
        pxg::MasqueModel model = modelOf(sec);
        for (double theta : thetas) {
            for (double s : positions) {
                SCOPED_TRACE(testing::Message() << "kind " << sec.kind << " theta " << theta << " s " << s);
                const pxg::MasqueState &got = model.evaluate(theta, s);
                expectSameState(got, plainState(model.section(), model.material(), got.plane.theta, s));
            }
        }
    }
}

TEST(MasqueSolveBits, HypotNeverBelowTheLargerMagnitude) {
    // The line search rejects a step by one residual component alone when it reaches the bar: sound only while
    // hypot(a, b) >= max(|a|, |b|), which the library's correctly bounded hypot keeps, also for tiny, huge, signed
    // and equal arguments.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1e-300,
                                  5e-324,
                                  1e-11,
                                  1e-9,
                                  0.5,
                                  1.0,
                                  1.0 + 2.2e-16,
                                  3.0,
                                  1e150,
                                  1e300,
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::infinity()};
    uint64_t seed = 7;
    for (int i = 0; i < 20000; ++i) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        const double unit = static_cast<double>(seed >> 11) / 9007199254740992.0;
        values.push_back((unit - 0.5) * std::pow(10.0, static_cast<double>(i % 40) - 20.0));
    }
    for (std::size_t i = 0; i < values.size(); ++i) {
        const double a = values[i];
        for (double b : {values[(i * 7 + 3) % values.size()], a, -a, a * (1.0 + 1e-15), 0.0}) {
            const double h = std::hypot(a, b);
            EXPECT_GE(h, std::abs(a)) << a << " " << b;
            EXPECT_GE(h, std::abs(b)) << a << " " << b;
        }
    }
}

// Each case's section designed on a copy of its model taken right after its ends, with those ends and, when given,
// the section's grid of starts; `check` sees every case and its design.
template <typename Check> void designCopiesAfterTheEnds(bool withStarts, Check check) {
    for (const Section &s : {kRect, kTBeam, kCircle, kSoft}) {
        pxg::MasqueModel afterEnds = modelOf(s);
        const pxg::MasqueEnds ends = pxg::evaluateEnds(afterEnds);
        const std::unique_ptr<pxg::MasqueStarts> starts = withStarts ? pxg::evaluateStarts(afterEnds) : nullptr;
        pxg::MasqueModel work = afterEnds;
        for (const Case &c : kCases) {
            if (c.section.kind != s.kind || c.section.n != s.n)
                continue;
            work = afterEnds;
            const pxg::MasqueDesign d =
                pxg::designMasque(work, {c.action[0], c.action[1], c.action[2]}, 0.01, 10.0, &ends, starts.get());
            SCOPED_TRACE(testing::Message() << "kind " << s.kind << " N " << c.action[0] << " My " << c.action[1]
                                            << " Mz " << c.action[2]);
            check(c, d);
        }
    }
}

TEST(MasqueSolveBits, CopyAfterTheEndsDesignsAsAFreshModel) {
    // A design on a copy of a model taken right after its ends were evaluated, given those ends, is the design of a
    // fresh model, also when the copy designed other actions before.
    designCopiesAfterTheEnds(false, [](const Case &c, const pxg::MasqueDesign &d) {
        EXPECT_EQ(d.status, c.status);
        EXPECT_EQ(d.iterations, c.iterations);
        EXPECT_EQ(bitsOf(d.as), c.as);
        EXPECT_EQ(bitsOf(d.lambda), c.lambda);
        EXPECT_EQ(bitsOf(d.state.plane.theta), c.theta);
        EXPECT_EQ(bitsOf(d.state.plane.kappa), c.kappa);
        EXPECT_EQ(bitsOf(d.state.concrete.my + d.state.unitSteel.mz), c.moments);
    });
}

double valueOf(uint64_t bits) {
    double v = 0.0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

TEST(MasqueSolveBits, FasterSearchDesignsAsBefore) {
    // With the grid of starts the first solve of each action starts from the grid's nearest plane instead of the
    // elastic direction, those from the fourth on from the line through the two planes before instead of the last
    // plane, and Newton updates its Jacobian after full steps. It then ends on the same planes to its tolerance, not
    // to the bit: the same status and steps, bar area and ratio to 1e-10, the plane to 1e-9.
    designCopiesAfterTheEnds(true, [](const Case &c, const pxg::MasqueDesign &d) {
        EXPECT_EQ(d.status, c.status);
        EXPECT_EQ(d.iterations, c.iterations);
        EXPECT_NEAR(d.as, valueOf(c.as), 1e-10 * std::max(1.0, valueOf(c.as)));
        EXPECT_NEAR(d.lambda, valueOf(c.lambda), 1e-10);
        // The same direction: -pi and pi are one.
        EXPECT_NEAR(std::remainder(d.state.plane.theta - valueOf(c.theta), 2.0 * std::numbers::pi), 0.0, 1e-9);
        EXPECT_NEAR(d.state.plane.kappa, valueOf(c.kappa), 1e-9 * std::max(1.0, valueOf(c.kappa)));
    });
}

TEST(MasqueSolveBits, FasterSearchOverGeneratedActions) {
    // Actions of every direction and size on the four sections: with the grid of starts the same status, and the
    // bar area and capacity ratio to 1e-9 (relative), as without.
    uint64_t seed = 11;
    auto next = [&seed]() {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(seed >> 11) / 9007199254740992.0;
    };
    for (const Section &s : {kRect, kTBeam, kCircle, kSoft}) {
        pxg::MasqueModel afterEnds = modelOf(s);
        const pxg::MasqueEnds ends = pxg::evaluateEnds(afterEnds);
        const std::unique_ptr<pxg::MasqueStarts> starts = pxg::evaluateStarts(afterEnds);
        for (int i = 0; i < 150; ++i) {
            // Up to the squash load and to moments of a few hundred kNm, a third without normal force.
            const double n = i % 3 == 0 ? 0.0 : (next() - 0.7) * 4000.0;
            const double scale = std::pow(10.0, 3.0 * next() - 0.5);
            const double angle = 2.0 * std::numbers::pi * next();
            const pxg::MasqueForces action{n, scale * std::cos(angle), scale * std::sin(angle)};
            pxg::MasqueModel work = afterEnds;
            const pxg::MasqueDesign before = pxg::designMasque(work, action, 0.01, 10.0, &ends);
            work = afterEnds;
            const pxg::MasqueDesign now = pxg::designMasque(work, action, 0.01, 10.0, &ends, starts.get());
            SCOPED_TRACE(testing::Message()
                         << "kind " << s.kind << " N " << action.n << " My " << action.my << " Mz " << action.mz);
            EXPECT_EQ(now.status, before.status);
            EXPECT_NEAR(now.as, before.as, 1e-9 * std::max(1.0, before.as));
            EXPECT_NEAR(now.lambda, before.lambda, 1e-9 * std::max(1.0, before.lambda));
        }
    }
}

} // namespace masque_solve_bits_test
