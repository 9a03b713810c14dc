/*
 * Sends calls to the concrete-design library through one replaceable table created at first use,
 * widening floats to doubles and narrowing the results.
 */
#include "quarn/base/DesignLibrary.h"

namespace quarn {

PetroxgFunctions &Petroxg() {
    static PetroxgFunctions table;
    return table;
}

void ResetPetroxg() {
    // Assigning a whole default table restores every entry, and references obtained from Petroxg
    // stay valid.
    Petroxg() = PetroxgFunctions{};
}

int BEMEQUER(int kind, float d, const std::array<float, 9> &dims, std::array<float, 9> &results) {
    // The library counts dimensions from 1: entry 0 stays 0.0.
    double dimensions[10] = {};
    for (size_t k = 0; k < dims.size(); ++k)
        dimensions[k + 1] = dims[k];
    double r[9] = {};
    const int status =
        Petroxg().CalcBEMEQUERX(kind, d, dimensions, &r[0], &r[1], &r[2], &r[3], &r[4], &r[5], &r[6], &r[7], &r[8]);
    for (size_t k = 0; k < results.size(); ++k)
        results[k] = static_cast<float>(r[k]);
    return status;
}

} // namespace quarn
