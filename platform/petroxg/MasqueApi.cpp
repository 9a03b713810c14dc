// Biaxial bending with axial force on the section polygon: the C entry CalcBEMEMASQUE.
#include "platform/petroxg/petroxg.h"

#include "platform/petroxg/MasqueSearch.h"
#include "platform/petroxg/MasqueSection.h"
#include "platform/petroxg/Outline.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <optional>

namespace {

constexpr int kDesigned = 0;
constexpr int kInvalid = 1;      // "zuwenig Eckpunkte"
constexpr int kCheckMode = 2;    // modes 2 and 3 (checks) are not produced
constexpr int kConcreteOnly = 6; // a compression the concrete carries alone

struct MasqueInput {
    int code = 0;
    pxg::MasqueMaterial material;
    pxg::MasqueForces action;
    double rho0 = 0.01;
    double rhoMax = 10.0;
    bool brixCaller = false;
};

bool finite(std::initializer_list<float> values) {
    for (float v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

// Strain magnitudes: 0 takes the default; the signs the callers use differ.
double strainOr(float value, double fallback) {
    return value == 0.0F ? fallback : std::abs(double(value));
}

std::optional<pxg::MasqueMaterial> readMaterial(const PXG_MasqueIn &in) {
    pxg::MasqueMaterial m;
    m.fcd = in.fcd;
    m.fyd = in.fyd;
    m.epsC2 = strainOr(in.eps_c2, 2.0);
    // SIA 262, 4.2.1.4: eps_c2d = 3.0 ‰ whatever the caller passes, as in the uniaxial design.
    m.epsCu2 = in.iNorm == PXG_CODE_SIA262 ? 3.0 : strainOr(in.eps_cu2, 3.5);
    m.n = in.n_parabola == 0.0F ? 2.0 : double(in.n_parabola);
    m.epsSu = strainOr(in.eps_su, 25.0);
    // Yield strains: each side falls back on the other, both on Es = 200000 MN/m².
    const double tension = std::abs(double(in.eps_yd));
    const double compression = std::abs(double(in.neg_eps_yd));
    const double elastic = m.fyd / 200.0;
    m.epsYdTension = tension > 0.0 ? tension : (compression > 0.0 ? compression : elastic);
    m.epsYdCompression = compression > 0.0 ? compression : m.epsYdTension;
    // Ranges no concrete or steel leaves (fcd 0.1 to 1000, fyd 1 to 10000 MN/m², exponent 0.5 to 5, strains 0.1 to 50
    // ‰, eps_su to 1000 ‰); outside them the strain planes lose their meaning.
    auto strain = [](double eps, double top) { return eps >= 0.1 && eps <= top; };
    const bool valid = m.fcd >= 0.1 && m.fcd <= 1000.0 && m.fyd >= 1.0 && m.fyd <= 10000.0 && strain(m.epsC2, 50.0) &&
                       strain(m.epsCu2, 50.0) && m.epsC2 <= m.epsCu2 && m.n >= 0.5 && m.n <= 5.0 &&
                       strain(m.epsSu, 1000.0) && strain(m.epsYdTension, 50.0) && strain(m.epsYdCompression, 50.0);
    if (!valid)
        return std::nullopt;
    return m;
}

// Returns the status of a record that cannot be designed, or -1 when `input` was filled.
int readInput(const PXG_MasqueIn &in, MasqueInput &input) {
    if (!finite({in.fcd, in.eps_c2, in.eps_cu2, in.n_parabola, in.fyd, in.neg_eps_yd, in.eps_su, in.eps_yd, in.N, in.My,
                 in.Mz, in.d_top, in.d_bottom, in.d_left, in.d_right, in.rho0, in.rho_max}) ||
        !finite({in.quer[0], in.quer[1], in.quer[2], in.quer[3], in.quer[4], in.quer[5], in.quer[6], in.quer[7],
                 in.quer[8]}))
        return kInvalid;
    if (in.iBiegeModus == 2 || in.iBiegeModus == 3)
        return kCheckMode;
    if (in.iBiegeModus != 0 && in.iBiegeModus != 1)
        return kInvalid;
    const std::optional<pxg::MasqueMaterial> material = readMaterial(in);
    if (!material)
        return kInvalid;
    // Sections up to 100 m: beyond that the ratio of section to bars leaves the precision of the search.
    for (int i = 0; i < 9; ++i) {
        if (std::abs(in.quer[i]) > 1e4F)
            return kInvalid;
    }
    input.code = in.iNorm;
    input.material = *material;
    input.action = {in.N, in.My, in.Mz};
    input.rho0 = in.rho0 > 0.0F ? double(in.rho0) : 0.01;
    input.rhoMax = in.rho_max > 0.0F ? double(in.rho_max) : 10.0;
    input.brixCaller = in.caller_brix == 1;
    return -1;
}

// The section and model of the last design on this thread, by the inputs they are built from (the callers design
// one section for many actions), the model kept as the two ends of the family leave it.
struct Prepared {
    bool valid = false;
    int kind = 0;
    float quer[9] = {};
    float covers[4] = {};
    pxg::MasqueMaterial material;
    std::optional<pxg::MasqueModel> afterEnds;
    pxg::MasqueEnds ends;
    std::unique_ptr<pxg::MasqueStarts> starts; // with the first design that needs them
    std::optional<pxg::MasqueModel> model;     // the one a design works on
};

// The prepared section and model for the record; nothing when its section cannot be built.
Prepared *prepare(const PXG_MasqueIn &in, const pxg::MasqueMaterial &material) {
    thread_local Prepared prepared;
    const float covers[4] = {in.d_top, in.d_bottom, in.d_left, in.d_right};
    if (prepared.valid && prepared.kind == in.typ && std::memcmp(prepared.quer, in.quer, sizeof in.quer) == 0 &&
        std::memcmp(prepared.covers, covers, sizeof covers) == 0 &&
        std::memcmp(&prepared.material, &material, sizeof material) == 0)
        return &prepared;
    prepared.valid = false;
    double q[10] = {0.0};
    for (int i = 0; i < 9; ++i)
        q[i + 1] = in.quer[i];
    pxg::Outline outline;
    if (!outline.build(in.typ, q))
        return nullptr;
    const std::optional<pxg::MasqueSection> section =
        pxg::makeMasqueSection(outline, {covers[0], covers[1], covers[2], covers[3]});
    if (!section)
        return nullptr;
    prepared.afterEnds.emplace(*section, material);
    prepared.ends = pxg::evaluateEnds(*prepared.afterEnds);
    prepared.model = prepared.afterEnds;
    prepared.starts.reset();
    prepared.kind = in.typ;
    std::memcpy(prepared.quer, in.quer, sizeof in.quer);
    std::memcpy(prepared.covers, covers, sizeof covers);
    prepared.material = material;
    prepared.valid = true;
    return &prepared;
}

// Direction of the neutral axis seen with y to the right and z upward, in (-180°, 180°], oriented so that the
// compression zone lies on its left: 0° when the top edge is compressed, 180° for the bottom edge.
double neutralAxisAngle(double theta) {
    const double a = std::atan2(-std::cos(theta), -std::sin(theta)) * 180.0 / M_PI;
    if (std::abs(a) < 1e-9)
        return 0.0;
    return a <= -180.0 + 1e-9 ? 180.0 : a;
}

void writePlane(const pxg::MasqueState &state, PXG_MasqueOut &out) {
    const pxg::MasquePlane &p = state.plane;
    out.m3 = float(neutralAxisAngle(p.theta));
    out.m4 = float(p.strainAt(0.0));
    out.m5 = float(p.epsTop);
    out.m6 = float(p.strainAt(p.etaBarMax));
    out.m7 = float(p.strainAt(p.etaBarMin));
    const double h = p.etaTop - p.etaBottom;
    double x = 0.0;
    if (p.epsTop < 0.0)
        x = p.kappa > 0.0 ? std::min(h, -p.epsTop / p.kappa) : h;
    out.m8 = float(x);
}

bool traceEnabled() {
    const char *value = std::getenv("KEST_TRACE");
    return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}

void trace(const PXG_MasqueIn &in, const PXG_MasqueOut &out) {
    std::fprintf(stderr,
                 "CalcBEMEMASQUE: kind %d N %g My %g Mz %g fcd %g fyd %g rho0 %g rhomax %g -> status %d iterations %d "
                 "As %g rho %g lambda %g angle %g eps0 %g epsc %g eps_s %g/%g x %g\n",
                 int(in.typ), double(in.N), double(in.My), double(in.Mz), double(in.fcd), double(in.fyd),
                 double(in.rho0), double(in.rho_max), int(out.status), int(out.iterations), double(out.As),
                 double(out.rho), double(out.m2), double(out.m3), double(out.m4), double(out.m5), double(out.m6),
                 double(out.m7), double(out.m8));
}

int design(const PXG_MasqueIn &in, PXG_MasqueOut &out) {
    MasqueInput input;
    const int rejected = readInput(in, input);
    if (rejected >= 0)
        return rejected;
    Prepared *prepared = prepare(in, input.material);
    if (prepared == nullptr)
        return kInvalid;
    const double area = prepared->afterEnds->section().area;
    out.Ac = float(area / 1e4);
    const pxg::MasqueForces &a = input.action;
    if (a.n == 0.0 && a.my == 0.0 && a.mz == 0.0) {
        // Nothing to carry: no steel, and a capacity ratio as large as the callers' own mark for it.
        out.m2 = 99.0F;
        return kDesigned;
    }
    // A copy of the model as its ends left it is what a fresh model is after them.
    pxg::MasqueModel &model = *prepared->model;
    model = *prepared->afterEnds;
    if (!prepared->starts)
        prepared->starts = pxg::evaluateStarts(*prepared->afterEnds);
    const pxg::MasqueDesign result =
        pxg::designMasque(model, a, input.rho0, input.rhoMax, &prepared->ends, prepared->starts.get());
    out.iterations = result.iterations;
    out.As = float(result.as);
    out.rho = float(100.0 * result.as / area);
    out.m2 = float(result.lambda);
    if (result.hasPlane)
        writePlane(result.state, out);
    if (result.status == kConcreteOnly && input.brixCaller)
        return kDesigned;
    return result.status;
}

} // namespace

extern "C" int CalcBEMEMASQUE(int mode, int /*flag*/, const PXG_MasqueIn *in, PXG_MasqueOut *out) {
    if (out == nullptr)
        return kInvalid;
    std::memset(out, 0, sizeof(*out));
    if (in == nullptr) {
        out->status = kInvalid;
        return kInvalid;
    }
    int status = kInvalid;
    try {
        status = design(*in, *out);
    } catch (...) {
        // Only allocation can throw here; the caller gets a clear failure instead of an escaping exception.
        status = kInvalid;
    }
    // Values beyond single precision (a section kilometres wide) are no result either.
    if (!finite({out->Ac, out->As, out->rho, out->m2, out->m3, out->m4, out->m5, out->m6, out->m7, out->m8}))
        status = kInvalid;
    if (status == kInvalid || status == kCheckMode)
        std::memset(out, 0, sizeof(*out));
    out->status = status;
    if (mode == 10 && traceEnabled())
        trace(*in, *out);
    return status;
}
