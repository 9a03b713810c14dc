/*
 * Turns raw load records into the form the assembly reads and tells each loaded node or member
 * where its loads lie. zadi_plausi_last sorts the chapter so that loads of one element are
 * neighbours, reads that element once per run through readElement, and lets normalise rewrite the
 * record or reject it. The chapter is then packed and walked a second time, and storeRun writes
 * first record and count into the element. This second walk has to follow the deletions, because
 * record numbers taken earlier would no longer match.
 */
#include "brix/solver/zadi_lastnorm.h"

#include "brix/solver/dbm.h"
#include "brix/solver/zadi_calc.h"
#include "brix/solver/zadi_matrix.h"
#include "brix/solver/zadi_messages.h"
#include "brix/solver/zadi_plausi.h"
#include "brix/solver/zadi_records.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMinLength = 0.001; // shortest reference length and loaded length that count
// Limit per component: a load whose six components all stay at or below it has no effect and is
// deleted.
constexpr double kVanishing = 0.00001;

// The element a run of loads acts on.
struct LoadElement {
    // Class and number identify the cached element; zadi_plausi_last compares them with each load
    // to decide whether to read again.
    int klasse = 0;
    int element = 0;
    // Stays false when the node, the member or one of its end nodes cannot be read; normalise then
    // rejects every load of the run.
    bool found = false;
    // Node loads.
    bool supported = false;
    GeleRec support{};
    bool rotated = false;
    double r[9] = {}; // transpose of the node system's direction cosines
    // Member loads.
    double length = 0.0;
    // Global coordinate differences, end node B minus start node A; their signs do not matter to
    // the projections.
    double d[3] = {};
    double t[9] = {}; // member rotation, rows = member axes
};

LoadElement readElement(int klasse, int element) {
    LoadElement e;
    e.klasse = klasse;
    e.element = element;
    if (klasse == ZADI_LAST_KNOT) {
        KnotRec k{};
        if (dbm_get(KAP_KNOT, element, &k) == 0)
            return e;
        e.found = true;
        // A support number whose record cannot be read counts as no support, so prescribed
        // displacements on that node are deleted.
        e.supported = k.gele > 0 && dbm_get(KAP_GELE, k.gele, &e.support) != 0;
        KosyRec kosy{};
        if (k.kosy > 0 && dbm_get(KAP_KOSY, k.kosy, &kosy) != 0) {
            e.rotated = true;
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                    e.r[3 * c + r] = kosy.m[3 * r + c];
        }
    } else if (klasse == ZADI_LAST_STAB) {
        StabRec s{};
        KnotRec a{}, b{};
        if (dbm_get(KAP_STAB, element, &s) == 0 || dbm_get(KAP_KNOT, s.node_a, &a) == 0 ||
            dbm_get(KAP_KNOT, s.node_b, &b) == 0)
            return e;
        e.found = true;
        e.length = s.length;
        e.d[0] = b.x - a.x;
        e.d[1] = b.y - a.y;
        e.d[2] = b.z - a.z;
        zadi_rot_winkel(s.angle[0], s.angle[1], s.angle[2], e.t);
    }
    return e;
}

bool isNodeCode(int type) {
    return type >= 1 && type <= 6;
}
bool isMemberCode(int type) {
    return type >= 7 && type <= 32;
}

// Normalises one load in place. Returns false when the load is to be deleted.
bool normalise(LastRec &l, const LoadElement &e, int typ) {
    const int code = l.type;
    // A load must act on an existing element of its own class.
    if (!e.found || (e.klasse == ZADI_LAST_KNOT && !isNodeCode(code)) ||
        (e.klasse == ZADI_LAST_STAB && !isMemberCode(code)))
        return false;

    double *f = l.f;
    // The components are rebuilt from q on each call, so slots that a code does not set are 0 and
    // nothing from an earlier run survives.
    std::fill(f, f + 6, 0.0);
    const double q1 = l.q[0], q2 = l.q[1], q3 = l.q[2];
    const int off = (code % 2 == 1) ? 0 : 3; // codes 1 … 12: forces odd, moments even
    const double len = e.length;

    if (code == 1 || code == 2) {
        if (!e.supported)
            return false;
        // A prescribed displacement becomes the force that the support spring needs for it: spring
        // 1e6 and displacement 0.002 give 2000. The magnitude of the spring is used, so a negative
        // spring value does not reverse the direction.
        for (int i = 0; i < 3; ++i)
            f[off + i] = std::fabs(e.support.spring[off + i]) * l.q[i];
    } else if (code >= 3 && code <= 6) {
        for (int i = 0; i < 3; ++i)
            f[off + i] = l.q[i];
    }
    // e.r is already a transpose and sense -1 transposes again, so the vector is multiplied by the
    // direction cosines themselves. Codes 5 and 6 keep their components as entered.
    if (code >= 1 && code <= 4 && e.rotated)
        zadi_trans_vec3(f + off, e.r, 3, -1);

    if (code >= 7 && code <= 12) {
        // The position is entered in units of the reference length: with reference 1, d[0] = 4,
        // length 5 and a = 2, x becomes 2.5 along the member. A member perpendicular to the
        // reference axis has a projection of 0 and loses the load here, before the division.
        const double r = loadReferenceLength(l.ref, e.d, len);
        if (r < kMinLength)
            return false;
        const double x = l.a * len / r;
        // Up to 0.01 past the end is tolerated and pulled back onto the member; beyond that the
        // load is deleted. Negative positions move to 0.
        if (x > len + 0.01)
            return false;
        l.start = x < 0.0 ? 0.0 : x;
        // The gap of 0.000015 is wider than the load interval of 0.00001 set next, so the end of
        // the interval stays short of the member end.
        if (l.start > len - 0.000015)
            l.start = len - 0.000015;
        l.end = l.start + 0.00001;
        for (int i = 0; i < 3; ++i)
            f[off + i] = l.q[i];
        if (code == 11 || code == 12)
            zadi_trans_vec3(f + off, e.t, 3, 1);
    } else if ((code >= 13 && code <= 25) || (code >= 30 && code <= 32)) {
        const double r = loadReferenceLength(l.ref, e.d, len);
        if (r < kMinLength)
            return false;
        const double a1 = l.a * len / r;
        double b1 = l.b * len / r;
        // At least 0.01 of member must remain behind the start, otherwise the load is dropped.
        if (len < a1 + 0.01)
            return false;
        // A length that is missing, zero or negative means that the load runs to the member end.
        if (b1 < kMinLength)
            b1 = len - a1;
        const double b2 = std::min(b1, len - a1);
        // Start and length go back into the record in reference units, so the cut length is what a
        // later run reads.
        l.b = r * b2 / len;
        l.a = r * a1 / len;
        l.start = a1;
        l.end = a1 + b2;
        // The value where a cut load ends is kept, so normalising again changes nothing.
        if (code != 25)
            l.q[1] = (q2 - q1) * b2 / b1 + q1;
        // Example: member length 6, start 4, entered length 4, values 10 and 20. The load is cut
        // to length 2 and its end value to 15; the slope is 5 / 2 = 2.5 and the value at x = 0 is
        // 10 - 4 · 2.5 = 0.
        const double q2cut = l.q[1];
        double s = (q2cut - q1) / (l.end - l.start);
        if (code >= 13 && code <= 15) {
            f[code - 13] = q1 - l.start * s;
            f[code - 10] = s;
        } else if (code >= 16 && code <= 18) {
            f[code - 16] = q1 - l.start * s;
            f[code - 13] = s;
            // Value and slope are separate triples, and a count of 6 rotates both into member
            // axes.
            zadi_trans_vec3(f, e.t, 6, 1);
        } else if (code >= 19 && code <= 21) {
            const double dx = e.d[0], dy = e.d[1], dz = e.d[2];
            const double proj = code == 19   ? std::sqrt(dy * dy + dz * dz)
                                : code == 20 ? std::sqrt(dx * dx + dz * dz)
                                             : std::sqrt(dx * dx + dy * dy);
            // The load is given per projected length and is scaled to member length. For d = (3,
            // 0, 4), length 5 and code 21 the projection is 3, so a value of 10 becomes 6.
            const double fp = proj / len;
            s = (q2cut - q1) * fp / (l.end - l.start);
            f[code - 19] = q1 * fp - l.start * s;
            f[code - 16] = s;
            zadi_trans_vec3(f, e.t, 6, 1);
        } else if (code >= 22 && code <= 24) {
            f[code - 22] = q1 - l.start * s;
            f[code - 19] = s;
        } else if (code == 25) {
            // The three entries are independent here and not start and end values, which is why
            // the cut above leaves q[1] alone.
            f[0] = q1;
            f[1] = q2;
            f[2] = q3;
        } else {
            f[code - 30] = q1 - l.start * s;
            f[code - 27] = s;
        }
    } else if (code >= 26 && code <= 29) {
        if (len <= 0.0)
            zadi_fault(ZADI_FAULT_FLT_DIV_ZERO);
        l.start = 0.0;
        l.end = len;
        // Codes 26 and 28 take an absolute offset, 27 and 29 the ratio of length to offset. With
        // length 6, an offset of 0.02 under code 26 and a ratio of 300 under code 27 both give
        // -0.01333. A ratio of 0 means no offset and is not divided by.
        if (code == 26) {
            f[1] = -4.0 * q2 / len;
            f[2] = -4.0 * q3 / len;
        } else if (code == 27) {
            if (q2 != 0.0)
                f[1] = -4.0 / q2;
            if (q3 != 0.0)
                f[2] = -4.0 / q3;
        } else if (code == 28) {
            f[1] = -q2 / len;
            f[2] = -q3 / len;
        } else {
            if (q2 != 0.0)
                f[1] = -1.0 / q2;
            if (q3 != 0.0)
                f[2] = -1.0 / q3;
        }
    }

    // Components the system type cannot carry.
    if (code >= 1 && code <= 12) {
        if (typ != ZADI_TYP_RAUM)
            f[1] = f[5] = 0.0;
        if (typ == ZADI_TYP_ROST)
            f[0] = 0.0;
        if (typ == ZADI_TYP_EBEN)
            f[3] = 0.0;
    } else if (code >= 22 && code <= 24) {
        if (typ != ZADI_TYP_RAUM)
            f[2] = f[5] = 0.0;
        if (typ == ZADI_TYP_EBEN)
            f[0] = f[3] = 0.0;
    } else if (code >= 26 && code <= 29) {
        if (typ != ZADI_TYP_RAUM)
            f[1] = 0.0;
        if (typ == ZADI_TYP_ROST)
            f[2] = 0.0;
    } else {
        // Slots k and k + 3 hold value and slope of one component here, so they are cleared in
        // pairs; for codes 1 to 12 they are a force and a moment, hence the different mask above.
        if (typ != ZADI_TYP_RAUM)
            f[1] = f[4] = 0.0;
        if (typ == ZADI_TYP_ROST)
            f[0] = f[3] = 0.0;
    }

    // Judged after rotation and masking, so a load acting only in a direction the system type
    // lacks is deleted too.
    bool acts = false;
    for (int k = 0; k < 6; ++k) {
        checkFinite(f[k]);
        if (std::fabs(f[k]) > kVanishing)
            acts = true;
    }
    if (acts) {
        checkFinite(l.start);
        checkFinite(l.end);
        checkFinite(l.a);
        checkFinite(l.b);
        checkFinite(l.q[1]);
    }
    return acts;
}

// Writes the length and the first record of one run of loads into its node or member.
void storeRun(int klasse, int element, int first, int count) {
    if (klasse == ZADI_LAST_KNOT) {
        KnotRec k{};
        if (dbm_get(KAP_KNOT, element, &k) != 0) {
            k.nlast = count;
            k.first_last = first;
            dbm_put(KAP_KNOT, element, &k);
        }
    } else if (klasse == ZADI_LAST_STAB) {
        StabRec s{};
        if (dbm_get(KAP_STAB, element, &s) != 0) {
            s.nlast = count;
            s.first_last = first;
            dbm_put(KAP_STAB, element, &s);
        }
    }
}

} // namespace

double loadReferenceLength(int ref, const double d[3], double length) {
    // For d = (3, 0, 4), reference 1 gives 3, the projection on one axis, and reference 4 gives 4,
    // the projection on the plane perpendicular to that axis.
    switch (ref) {
    case 1:
        return std::fabs(d[0]);
    case 2:
        return std::fabs(d[1]);
    case 3:
        return std::fabs(d[2]);
    case 4:
        return std::sqrt(d[1] * d[1] + d[2] * d[2]);
    case 5:
        return std::sqrt(d[0] * d[0] + d[2] * d[2]);
    case 6:
        return std::sqrt(d[0] * d[0] + d[1] * d[1]);
    case 7:
        return length;
    default:
        return 1.0;
    }
}

int zadi_plausi_last() {
    const int typ = zadi_state.zadi.systyp;

    // Class, element, load case, type, and the position read as a float.
    dbm_sort(KAP_LAST, "i4:0 i4:4 i4:8 i4:12 r4:24 ");
    // The loops below read by record number and not by sorted position, so the sorted order has to
    // become the record order first.
    dbm_sort(KAP_LAST, "perm");

    LoadElement element;
    bool haveElement = false;
    LastRec l{};
    for (int r = 1; r <= dbm_mrec(KAP_LAST); ++r) {
        if (dbm_get(KAP_LAST, r, &l) == 0)
            continue;
        if (!haveElement || l.klasse != element.klasse || l.element != element.element) {
            element = readElement(l.klasse, l.element);
            haveElement = true;
        }
        if (!normalise(l, element, typ)) {
            dbm_del(KAP_LAST, r);
            continue;
        }
        // The load case number selects a right-hand-side column; there are 1001 of them.
        if (l.lf < 1 || l.lf > ZADI_LF_MAX)
            zadi_meldung_fmt("X", "Ungültige Lastfallnummer %i (zulässig sind 1 bis %i)!", l.lf, ZADI_LF_MAX);
        dbm_put(KAP_LAST, r, &l);
    }

    // Deletions leave gaps; a run is stored as first record and count, which works only when its
    // records are consecutive.
    dbm_sort(KAP_LAST, "pack");
    dbm_sort(KAP_LAST, "perm");
    if (dbm_nrec(KAP_LAST) == 0 && zadi_state.zadi.self_weight_lf == 0)
        zadi_meldung("X", "Es ist keine Last definiert!");

    int runKlasse = 0, runElement = 0, runFirst = 0, runCount = 0;
    for (int r = 1; r <= dbm_mrec(KAP_LAST); ++r) {
        if (dbm_get(KAP_LAST, r, &l) == 0)
            continue;
        if (runCount > 0 && l.klasse == runKlasse && l.element == runElement) {
            ++runCount;
            continue;
        }
        if (runCount > 0)
            storeRun(runKlasse, runElement, runFirst, runCount);
        runKlasse = l.klasse;
        runElement = l.element;
        runFirst = r;
        runCount = 1;
    }
    // The last run has no following element to trigger its storage.
    if (runCount > 0)
        storeRun(runKlasse, runElement, runFirst, runCount);
    return 1;
}
