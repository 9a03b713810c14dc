/*
 * Checks the model chapter by chapter, brings the records into the form the solver works with and
 * picks a node numbering with a small band width. zadi_plausi fixes the order: coordinate systems,
 * springs and cross-sections come first because later checks look them up, and nodes come before
 * couplings and members, which compute lengths and angles from the node coordinates. Undefined
 * coordinate systems and springs are removed from their users with one warning per kind, while
 * undefined materials or sections and missing model parts raise level X, which throws and ends the
 * run.
 */
#include "brix/solver/zadi_plausi.h"

#include "brix/solver/dbm.h"
#include "brix/solver/zadi_bandbreite.h"
#include "brix/solver/zadi_calc.h"
#include "brix/solver/zadi_lastnorm.h"
#include "brix/solver/zadi_matrix.h"
#include "brix/solver/zadi_messages.h"
#include "brix/solver/zadi_records.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>

namespace {

// A negative spring stands for a rigid connection and becomes flexibility 0; a spring of 0 becomes
// flexibility kFree, for rotations limited to kMaxRotFlex.
constexpr double kRigid = -1e15;
constexpr double kFree = 1e15;
constexpr double kMaxRotFlex = 1e10;

// Numbers below 1 mean no reference and are answered without a lookup; the null buffer asks for
// presence alone.
bool exists(int chap, int n) {
    return n > 0 && dbm_get(chap, n, nullptr) != 0;
}

// in and out must be different arrays, since entries are overwritten before their mirror entries
// have been read.
void transpose(const double in[9], double out[9]) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            out[3 * c + r] = in[3 * r + c];
}

// Rotation matrix in the column form the records keep: the transpose of the system's rotation.
void storeRotation(double a, double b, double c, double out[9]) {
    double t[9];
    zadi_rot_winkel(a, b, c, t);
    transpose(t, out);
}

// asin of a ratio that rounding may push a hair beyond ±1.
double safeAsin(double ratio) {
    return std::asin(std::clamp(ratio, -1.0, 1.0));
}

// An angle in degrees reduced to (−360, 360) by its fractional number of turns.
double foldDegrees(double angle) {
    double turns = 0.0;
    // modf keeps the sign of the fraction: 450 gives 0.25 turns and so 90, -450 gives -90, and 360
    // gives 0.
    return std::modf(angle / 360.0, &turns) * 360.0;
}

void progress(int step) {
    // Step 1 of 9 shows as 11 percent. Command 21 also lets a pending cancel end the run between
    // two checks.
    zadi_status(21, step, 9, "");
}

} // namespace

void checkFinite(double v) {
    if (std::isnan(v))
        zadi_fault(0);
    if (std::isinf(v))
        zadi_fault(ZADI_FAULT_FLT_OVERFLOW);
}

std::vector<int> bandwidthStartOffsets(int nodeCount, bool multiStart) {
    // At least 50 nodes lie between two starts, so small systems get few. 120 nodes give step 50
    // and the offsets 0 and 50; 20000 nodes give step 200 and 100 starts; below 50 nodes the
    // single offset 0 remains.
    const int step = std::max(50, nodeCount / 100);
    int starts = 1;
    if (multiStart && nodeCount / step > 0)
        starts = nodeCount / step;
    std::vector<int> offsets(starts);
    for (int i = 0; i < starts; ++i)
        offsets[i] = step * i;
    return offsets;
}

int zadi_plausi_kosy() {
    const int typ = zadi_state.zadi.systyp;
    KosyRec k{};
    for (int r = 1; r <= dbm_mrec(KAP_KOSY); ++r) {
        if (dbm_get(KAP_KOSY, r, &k) == 0)
            continue;
        // A plane system keeps just the middle angle, a grid just the last one; the others would
        // turn the axes out of the system's plane.
        if (typ == ZADI_TYP_EBEN)
            k.angle[0] = k.angle[2] = 0.0;
        else if (typ == ZADI_TYP_ROST)
            k.angle[0] = k.angle[1] = 0.0;
        double rad[3];
        for (int i = 0; i < 3; ++i) {
            // Has to precede the folding: the fraction of an infinite number of turns is 0, so an
            // infinite angle would silently become 0.
            checkFinite(k.angle[i]);
            k.angle[i] = foldDegrees(k.angle[i]);
            // atan(1) / 45 is pi / 180, so 90 degrees become about 1.5708.
            rad[i] = k.angle[i] * std::atan(1.0) / 45.0;
        }
        storeRotation(rad[0], rad[1], rad[2], k.m);
        dbm_put(KAP_KOSY, r, &k);
    }
    dbm_sort(KAP_KOSY, "pack");
    return 1;
}

int zadi_plausi_gele() {
    const char *flags = zadi_state.zadi.dof_flags;
    GeleRec g{};
    for (int r = 1; r <= dbm_mrec(KAP_GELE); ++r) {
        if (dbm_get(KAP_GELE, r, &g) == 0)
            continue;
        for (int i = 0; i < 6; ++i) {
            double &c = g.spring[i];
            // Only NaN needs a test at this point: it fails both comparisons below, whereas an
            // infinite value is caught by them and becomes rigid.
            if (std::isnan(c))
                zadi_fault(0);
            if (flags[i] == 0 || c < 0.0 || c > 1e15)
                c = kRigid;
            // A spring of 200 gives 0.005, a rigid one 0, a free one 1e15. The limit for rotations
            // is applied before the finiteness check, so a tiny rotational spring ends at 1e10,
            // while an overflowing 1 / c of a translation is reported as a fault.
            double flex = c < 0.0 ? 0.0 : (c > 0.0 ? 1.0 / c : kFree);
            if (i >= 3)
                flex = std::min(flex, kMaxRotFlex);
            checkFinite(flex);
            g.flex[i] = flex;
        }
        dbm_put(KAP_GELE, r, &g);
    }
    dbm_sort(KAP_GELE, "pack");
    return 1;
}

int zadi_plausi_quer() {
    QuerRec q{};
    for (int r = 1; r <= dbm_mrec(KAP_QUER); ++r) {
        if (dbm_get(KAP_QUER, r, &q) == 0)
            continue;
        // Only the last decimal digit counts; the remainder keeps the sign, which gives the acting sense.
        const int code = q.one_sided % 10;
        if (code != q.one_sided) {
            q.one_sided = code;
            dbm_put(KAP_QUER, r, &q);
        }
        MateRec mate{};
        // Level X throws, so the checks below work on a material that was really read.
        if (q.material < 1 || dbm_get(KAP_MATE, q.material, &mate) == 0)
            zadi_meldung_fmt("X", "Nicht definiertes Material %i in Querschnitt %i!", q.material, q.number);
        // Values the element works with; a non-finite one would turn every result into NaN.
        for (double v : {q.angle, q.b, q.h, q.a, q.ay, q.az, q.it, q.iy, q.iz})
            checkFinite(v);
        for (double v : {mate.e, mate.g, mate.alpha_t, mate.unit_weight, mate.gamma_m})
            checkFinite(v);
    }
    if (dbm_nrec(KAP_QUER) == 0)
        zadi_meldung("X", "Es ist kein Querschnitt definiert!");
    dbm_sort(KAP_QUER, "pack");
    return 1;
}

int zadi_plausi_knot() {
    const int typ = zadi_state.zadi.systyp;
    // Removals are collected in flags, so the user gets one warning after the loop instead of one
    // per node.
    bool removedKosy = false;
    bool removedGele = false;
    bool anySupport = false;
    KnotRec k{};
    for (int r = 1; r <= dbm_mrec(KAP_KNOT); ++r) {
        if (dbm_get(KAP_KNOT, r, &k) == 0)
            continue;
        if (k.kosy > 0 && !exists(KAP_KOSY, k.kosy)) {
            k.kosy = 0;
            removedKosy = true;
        }
        if (k.gele > 0 && !exists(KAP_GELE, k.gele)) {
            k.gele = 0;
            removedGele = true;
        }
        // Equation number and load range are derived data; clearing them keeps values of an
        // earlier run out of this one.
        k.first_eq = 0;
        k.nlast = 0;
        k.first_last = 0;
        // A plane system lies in y = 0 and a grid in z = 0; stray coordinates would distort the
        // lengths and angles computed from the nodes later.
        if (typ == ZADI_TYP_EBEN)
            k.y = 0.0;
        else if (typ == ZADI_TYP_ROST)
            k.z = 0.0;
        checkFinite(k.x);
        checkFinite(k.y);
        checkFinite(k.z);
        dbm_put(KAP_KNOT, r, &k);
        // Only a positive support type is a support; summing the numbers would let signs cancel.
        if (k.gele > 0)
            anySupport = true;
    }
    if (removedKosy)
        zadi_meldung("w", "Nicht definierte Koordinatensysteme wurden aus den Knoten entfernt!");
    if (removedGele)
        zadi_meldung("w", "Nicht definierte Lagertypen wurden aus den Knoten entfernt!");
    if (dbm_nrec(KAP_KNOT) == 0)
        zadi_meldung("X", "Es ist kein Knoten definiert!");
    if (!anySupport)
        zadi_meldung("X", "Es ist kein Auflager definiert!");
    dbm_sort(KAP_KNOT, "pack");
    return 1;
}

int zadi_plausi_kopp() {
    const int typ = zadi_state.zadi.systyp;
    bool removedKosy = false;
    bool removedGele = false;
    KoppRec c{};
    KnotRec a{}, b{};
    for (int r = 1; r <= dbm_mrec(KAP_KOPP); ++r) {
        if (dbm_get(KAP_KOPP, r, &c) == 0)
            continue;
        if (c.kosy > 0 && !exists(KAP_KOSY, c.kosy)) {
            c.kosy = 0;
            removedKosy = true;
        }
        if (c.gele > 0 && !exists(KAP_GELE, c.gele)) {
            c.gele = 0;
            removedGele = true;
        }
        // The record is deleted at the slot it was read from, which is its number for every writer.
        if (c.node_a == c.node_b || c.node_a < 1 || c.node_b < 1 || dbm_get(KAP_KNOT, c.node_a, &a) == 0 ||
            dbm_get(KAP_KNOT, c.node_b, &b) == 0) {
            // Couplings with equal, invalid or missing end nodes are dropped without a message.
            dbm_del(KAP_KOPP, r);
            continue;
        }
        const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
        double len = std::sqrt(dx * dx + dy * dy + dz * dz);
        checkFinite(c.xi);
        c.xi = std::min(c.xi, 1.0);
        double beta = 0.0, alpha = 0.0;
        // Nodes closer than 0.001 or a negative xi give a coupling of length 0 with the rotation
        // for zero angles. Unlike a member this short, the coupling is kept. The test also keeps
        // dz / len below from dividing by zero.
        if (len < 0.001 || c.xi < 0.0) {
            len = 0.0;
        } else if (typ == ZADI_TYP_EBEN) {
            // atan2 covers all directions in the plane: dx = 3, dz = 4 gives about -53.1 degrees.
            // If both differences are negligible, the angle stays 0.
            if (std::fabs(dx) >= 0.0001 || std::fabs(dz) >= 0.0001)
                beta = -std::atan2(dz, dx);
        } else {
            // In space the direction is split into an inclination from dz and a turn about the
            // vertical axis from dx and dy. A vertical coupling has no defined turn, so alpha
            // stays 0.
            beta = -safeAsin(dz / len);
            if (std::fabs(dx) >= 0.0001 || std::fabs(dy) >= 0.0001)
                alpha = std::atan2(dy, dx);
        }
        c.length = len;
        storeRotation(0.0, beta, alpha, c.rot);
        dbm_put(KAP_KOPP, r, &c);
    }
    if (removedKosy)
        zadi_meldung("w", "Nicht definierte Koordinatensysteme wurden aus den Kopplungen entfernt!");
    if (removedGele)
        zadi_meldung("w", "Nicht definierte Gelenktypen wurden aus den Kopplungen entfernt!");
    dbm_sort(KAP_KOPP, "pack");
    return 1;
}

int zadi_plausi_stab() {
    const int typ = zadi_state.zadi.systyp;
    bool removedGele = false;
    bool marked = false;
    StabRec s{};
    KnotRec a{}, b{};
    GeleRec ga{}, gb{};
    QuerRec q{};
    for (int d = 1; d <= dbm_mrec(KAP_STAB); ++d) {
        if (dbm_get(KAP_STAB, d, &s) == 0)
            continue;
        // The record is deleted at the slot it was read from, which is its number for every writer.
        if (s.node_a == s.node_b || s.node_a < 1 || s.node_b < 1 || dbm_get(KAP_KNOT, s.node_a, &a) == 0 ||
            dbm_get(KAP_KNOT, s.node_b, &b) == 0) {
            dbm_del(KAP_STAB, d);
            continue;
        }
        const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
        const double len = std::sqrt(dx * dx + dy * dy + dz * dz);
        // Must come before the angles are computed, which divide by len.
        if (len < 0.001) {
            dbm_del(KAP_STAB, d);
            continue;
        }
        if (s.release_a > 0 && !exists(KAP_GELE, s.release_a)) {
            s.release_a = 0;
            removedGele = true;
        }
        if (s.release_b > 0 && !exists(KAP_GELE, s.release_b)) {
            s.release_b = 0;
            removedGele = true;
        }
        // Axial, shear or torsion released at both ends leaves the member free to move along itself.
        if (s.release_a > 0 && s.release_b > 0 && dbm_get(KAP_GELE, s.release_a, &ga) != 0 &&
            dbm_get(KAP_GELE, s.release_b, &gb) != 0) {
            // zadi_plausi_gele has already made springs in inactive directions rigid, so a 0 here
            // is a release that can really act. The member is marked and the loop goes on, so that
            // every affected member carries its mark before the message after the loop ends the
            // run.
            for (int i = 0; i < 4; ++i) {
                if (ga.spring[i] == 0.0 && gb.spring[i] == 0.0) {
                    s.first_erg[0] = -1;
                    marked = true;
                    break;
                }
            }
        }
        checkFinite(s.angle[0]);
        if (typ == ZADI_TYP_EBEN) {
            // In the plane the whole direction goes into angle[1] and angle[2] stays 0; in space
            // it is split between the two. angle[0] is the user's own value and is only checked.
            s.angle[1] = -std::atan2(dz, dx);
            s.angle[2] = 0.0;
        } else {
            s.angle[1] = -safeAsin(dz / len);
            s.angle[2] = std::sqrt(dx * dx + dy * dy) < 0.0005 ? 0.0 : std::atan2(dy, dx);
        }
        s.length = len;

        // Parts: each limited to what is left of the member; the last one named runs to the member end.
        double covered = 0.0;
        int oneSided = 0;
        for (int u = 0; u < ZADI_MABS; ++u) {
            s.nparts = u + 1;
            double part = s.part_len[u];
            // The last slot is tested first, so quer[u + 1] is not read beyond the array. A part
            // without a successor asks for the full length and is cut to the rest: a member of
            // length 5 with parts 2, 2 and a third gives the third 1.
            if (u == ZADI_MABS - 1 || s.quer[u + 1] == 0)
                part = len;
            checkFinite(part);
            if (part > len - covered)
                part = len - covered;
            s.part_len[u] = static_cast<float>(part);
            // Adds the stored float rather than the double, so the next part makes up for the
            // rounding of this one.
            covered += s.part_len[u];
            if (dbm_get(KAP_QUER, s.quer[u], &q) == 0)
                zadi_meldung_fmt("X", "Nicht definierter Querschnitt %i in Stab %i!", s.quer[u], s.number);
            // The first section sets the one-sided property that the others must match;
            // zadi_plausi_quer has already reduced these codes to one digit.
            if (u == 0)
                oneSided = q.one_sided;
            else if (q.one_sided != oneSided)
                zadi_meldung_fmt("X",
                                 "Die Eigenschaften (zugsteif/drucksteif) aller\nQuerschnitte in Stab %i müssen "
                                 "gleich sein!",
                                 s.number);
            // Parts named beyond the member end are ignored: with length 5 and a first part of 6,
            // that part is cut to 5 and nparts stays 1.
            if (len - covered < 0.001)
                break;
        }
        s.nlast = 0;
        s.first_last = 0;
        dbm_put(KAP_STAB, d, &s);
    }
    if (removedGele)
        zadi_meldung("w", "Nicht definierte Gelenktypen wurden aus den Stäben entfernt!");
    if (dbm_nrec(KAP_STAB) == 0)
        zadi_meldung("X", "Es ist kein Stab definiert!");
    // Raised after the loop, when the marks of all affected members have been written to their
    // records.
    if (marked)
        zadi_meldung("X", "Beidseitige Normalkraft-, Querkraft- oder\nTorsionsgelenke können zu Instabilitäten "
                          "führen!\n\nIn der 3D-Ansicht sind die betroffenen Stäbe markiert.");
    dbm_sort(KAP_STAB, "pack");
    return 1;
}

int zadi_plausi(int multiStart) {
    ZadiRec &z = zadi_state.zadi;
    // Gravity components that cannot act in the system are cleared: a plane system keeps
    // components 0 and 2, a grid component 2.
    if (z.systyp == ZADI_TYP_EBEN) {
        z.gravity[1] = 0.0;
    } else if (z.systyp == ZADI_TYP_ROST) {
        z.gravity[0] = 0.0;
        z.gravity[1] = 0.0;
    }
    for (double g : z.gravity)
        checkFinite(g);
    zadi_status(11, 0, 0, "Plausibilitätskontrolle");
    zadi_plausi_kosy();
    progress(1);
    zadi_plausi_gele();
    progress(2);
    zadi_plausi_quer();
    progress(3);
    if (dbm_nrec(KAP_MATE) == 0)
        zadi_meldung("X", "Es ist kein Material definiert!");
    dbm_sort(KAP_MATE, "pack");
    progress(4);
    zadi_plausi_knot();
    progress(5);
    zadi_plausi_kopp();
    progress(6);
    zadi_plausi_stab();
    progress(7);
    zadi_plausi_last();
    progress(8);

    // Band width from one or several start nodes; the smallest wins, the earlier start on equal widths.
    const std::vector<int> offsets = bandwidthStartOffsets(dbm_nrec(KAP_KNOT), multiStart != 0);
    const int starts = static_cast<int>(offsets.size());
    std::size_t best = 0;
    int bestWidth = 0;
    for (int i = 0; i < starts; ++i) {
        zadi_status(21, i, starts, "");
        zadi_bandbreite(offsets[i]);
        const int width = z.bandwidth;
        // A width of 0 from the first start means that the nodes are not all connected, so further
        // starts are not tried.
        if (i == 0 && width == 0)
            zadi_meldung("X", "Das System ist nicht zusammenhängend!\nIn der 3D-Ansicht sind die betroffenen "
                              "Knoten markiert.");
        if (i == 0 || width < bestWidth) {
            best = static_cast<std::size_t>(i);
            bestWidth = width;
        }
    }
    // Each call replaces the result of the one before, so the best start is run again to leave its
    // result in place. With a single start that result is already there.
    if (starts > 1)
        zadi_bandbreite(offsets.at(best));
    progress(9);
    return 1;
}
