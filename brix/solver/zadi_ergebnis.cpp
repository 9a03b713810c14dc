/*
 * Walks the stored nodes or members in sorted order, leaves out those of the hidden group, and
 * hands their results to the caller's callback. Node rows are copied straight from consecutive
 * result records and turned into the node's own axes where the mode asks for it. Member values
 * come from zadi_stab_punkt, which gets each member together with a point count or a single
 * clamped position. A negative result ends either walk at once. ZadiAbort and std::out_of_range
 * raised during a walk are turned into return values.
 */
#include "brix/solver/zadi_ergebnis.h"

#include "brix/solver/dbm.h"
#include "brix/solver/zadi_matrix.h"
#include "brix/solver/zadi_messages.h"
#include "brix/solver/zadi_stab_punkt.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {

// Reads the record at sorted position p (1-based) of a chapter; without an index the records are taken in slot
// order. Returns the record number, 0 past the end or for an emptied slot.
int read_sorted(int chap, int p, void *buf) {
    // Without an index each call scans from slot 1 again, so a full walk over such a chapter takes
    // quadratic time.
    const int nsrt = dbm_nsrt(chap);
    if (nsrt > 0)
        return p <= nsrt ? dbm_sget(chap, p, buf) : 0;
    // No index: the p-th used slot.
    int seen = 0;
    const int mrec = dbm_mrec(chap);
    for (int n = 1; n <= mrec; ++n) {
        // The null buffer only asks whether the slot is used; the record is read once the p-th hit
        // is found.
        if (dbm_get(chap, n, nullptr) && ++seen == p)
            return dbm_get(chap, n, buf);
    }
    return 0;
}

// Takes the same branch as read_sorted, so positions 1 to this count fit whichever way that
// function finds its records.
int sorted_count(int chap) {
    const int nsrt = dbm_nsrt(chap);
    return nsrt > 0 ? nsrt : dbm_nrec(chap);
}

ZadiRec read_zadi() {
    ZadiRec zadi{};
    // A zeroed record would name group 0 as hidden; -1 makes zadi_gruppe_verborgen hide nothing
    // when there is no ZADI record.
    if (!dbm_get(KAP_ZADI, 1, &zadi))
        zadi.hidden_group = -1;
    return zadi;
}

} // namespace

bool zadi_gruppe_verborgen(const int groups[ZADI_GRUPPEN_WORTE], int hidden_group) {
    if (hidden_group < 0)
        return false;
    // Each word holds 32 groups: group 37 is bit 5 of word 1. The cast to unsigned keeps the shift
    // free of sign bits when bit 31 is set.
    const int word = hidden_group / 32;
    if (word >= ZADI_GRUPPEN_WORTE)
        return false;
    return (static_cast<unsigned>(groups[word]) >> (hidden_group % 32)) & 1u;
}

int zadi_erg_punktzahl(int anzahl, double x, double L) {
    if (anzahl > 0)
        return anzahl;
    // Points for the spacing; a spacing of 0 or less (or a useless one) gives one point, and the count stays within
    // what a walk can sensibly report.
    constexpr double max_points = 100000.0;
    int by_spacing = 1;
    // With L = 2.3 and x = 0.5 the quotient 4.6 is rounded up to 5. The limit is applied while the
    // value is still a double, because converting an oversized double to int is undefined.
    if (x > 0.0 && std::isfinite(x) && std::isfinite(L) && L > 0.0)
        by_spacing = static_cast<int>(std::min(max_points, std::max(1.0, std::ceil(L / x))));
    // A count of -3 with 5 points by spacing gives 5, and -8 gives 8. The smallest int has no
    // positive counterpart, so it is replaced before the sign is turned.
    if (anzahl < 0)
        return std::max(anzahl == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -anzahl,
                        by_spacing);
    return by_spacing;
}

int zadi_erg_knot(int kind, int mode, int knoten, int lf, const ZadiErgCallback &callback) {
    const int nknot = sorted_count(KAP_KNOT);
    if (nknot <= 0)
        return 0;
    const ZadiRec zadi = read_zadi();
    const ZadiErgebnisKapitel kc = zadi_ergebnis_kapitel(kind, zadi);
    if (kc.chap == 0)
        return 0;
    const bool reactions = mode == 2 || mode == 3;
    // kc.zeilen bounds the records read per node, row_limit the rows handed over after the
    // load-case filter.
    const int row_limit = std::min(std::max(kc.zeilen, 0), ZADI_WALK_MAX_ZEILEN);

    std::vector<int> lfs;
    std::vector<double> rows;
    int result = 0;
    try {
        for (int p = 1; p <= nknot; ++p) {
            KnotRec knot{};
            if (!read_sorted(KAP_KNOT, p, &knot))
                continue;
            zadi_status(21, p, nknot, nullptr);
            if (zadi_gruppe_verborgen(knot.groups, zadi.hidden_group))
                continue;
            if (knoten > 0 && knot.number != knoten)
                continue;
            if (reactions && knot.gele == 0)
                continue;

            lfs.clear();
            rows.clear();
            const int first = knot.first_erg[kc.slot];
            // A start of 0 means that the node has no rows. The block also ends at the first
            // record of another kind or element, so a row count that is too large cannot pull in a
            // neighbour's results.
            for (int i = 0; first > 0 && i < kc.zeilen && static_cast<int>(lfs.size()) < row_limit; ++i) {
                ErgRec erg{};
                if (!dbm_get(kc.chap, first + i, &erg) || erg.kind != ZADI_ELEM_KNOT || erg.element != knot.number)
                    break;
                if (lf != 0 && erg.lf != lf)
                    continue;
                lfs.push_back(erg.lf);
                const double *group = erg.group[reactions ? 1 : 0];
                rows.insert(rows.end(), group, group + 6);
            }
            if (lfs.empty())
                continue;

            // Stored values are global; even modes give them in the node's own system.
            if (mode % 2 == 0 && knot.kosy > 0) {
                KosyRec kosy{};
                if (dbm_get(KAP_KOSY, knot.kosy, &kosy))
                    zadi_trans_vec(rows.data(), kosy.m, 6, static_cast<int>(lfs.size()), +1);
            }
            result = callback(kind, mode, knot.number, static_cast<int>(lfs.size()), lfs.data(), rows.data(), nullptr);
            if (result < 0)
                return result;
        }
    } catch (const ZadiAbort &abort) {
        return abort.result;
    } catch (const std::out_of_range &) {
        // A checked access outside its table: the solver reports it like a processor fault, it never throws.
        zadi_exception_text(ZADI_FAULT_ACCESS);
        return ZADI_RESULT_FATAL;
    }
    return result;
}

int zadi_erg_stab(int kind, int mode, int stab, int lf, int punktmodus, int anzahl, double x,
                  const ZadiErgCallback &callback) {
    const int nstab = sorted_count(KAP_STAB);
    if (nstab <= 0)
        return 0;
    const ZadiRec zadi = read_zadi();

    auto walk_one = [&](const StabRec &rec, int pos, int count, int &result) {
        if (zadi_gruppe_verborgen(rec.groups, zadi.hidden_group))
            return true;
        zadi_status(21, pos, count, nullptr);
        const double L = rec.length;
        int punkte = 1;
        double xp = x;
        if (punktmodus == ZADI_PUNKTE_EINZELN) {
            // Keeps a single point 0.0001 m inside the member: with L = 5, x = 0 becomes 0.0001
            // and x = 7 becomes 4.9999. A member too short for both margins is evaluated at its
            // middle.
            const double lo = 0.0001;
            const double hi = L - 0.0001;
            xp = hi >= lo ? std::clamp(std::isfinite(x) ? x : lo, lo, hi) : 0.5 * L;
        } else {
            punkte = zadi_erg_punktzahl(anzahl, x, L);
        }
        const int r = zadi_stab_punkt(kind, mode, lf, punkte, punktmodus, xp, rec, callback);
        // A member that delivers nothing returns 0 and must not wipe out the result of an earlier
        // one.
        if (r != 0)
            result = r;
        return r >= 0;
    };

    int result = 0;
    try {
        if (stab > 0) {
            // A selected member is read directly by its number as the record number, without the
            // sorted index.
            StabRec rec{};
            if (!dbm_get(KAP_STAB, stab, &rec))
                return 0;
            walk_one(rec, 1, 1, result);
            return result;
        }
        for (int p = 1; p <= nstab; ++p) {
            StabRec rec{};
            if (!read_sorted(KAP_STAB, p, &rec))
                continue;
            if (!walk_one(rec, p, nstab, result))
                break;
        }
    } catch (const ZadiAbort &abort) {
        return abort.result;
    } catch (const std::out_of_range &) {
        // A checked access outside its table: the solver reports it like a processor fault, it never throws.
        zadi_exception_text(ZADI_FAULT_ACCESS);
        return ZADI_RESULT_FATAL;
    }
    return result;
}
