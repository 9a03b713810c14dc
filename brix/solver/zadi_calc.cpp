/*
 * Runs one calculation mode on the model in the database. zadi_calc loads the ZADI record into
 * zadi_state, lets zadi_calc_mode do the work and stores the record again, whatever the outcome.
 * The three calculating modes share a preparation whose order matters: check the model, index the
 * load cases, check their numbers, then size the result chapters. Failures travel as exceptions up
 * to zadi_calc, which turns them into a result code.
 */
#include "brix/solver/zadi_calc.h"

#include "brix/solver/dbm.h"
#include "brix/solver/zadi_dynamisch.h"
#include "brix/solver/zadi_messages.h"
#include "brix/solver/zadi_nichtlinear.h"
#include "brix/solver/zadi_plausi.h"
#include "brix/solver/zadi_records.h"

#include <climits>
#include <cstdint>
#include <exception>
#include <new>
#include <stdexcept>
#include <string>

namespace {

// Any stored result lets a calculation skip zadi_plausi(1). The reset mode empties these four
// chapters, so the next run checks again.
bool resultsExist() {
    return dbm_nrec(KAP_EVLB) > 0 || dbm_nrec(KAP_EVN1) > 0 || dbm_nrec(KAP_EVNB) > 0 || dbm_nrec(KAP_EVDB) > 0;
}

// Defines a result chapter again with a capacity fitted to the model: one row per element and load case.
void defineResultChapter(int chap, int64_t rowsPerElement) {
    const int64_t elements =
        static_cast<int64_t>(dbm_nrec(KAP_STAB)) + dbm_nrec(KAP_KOPP) + static_cast<int64_t>(dbm_nrec(KAP_KNOT));
    // Multiplied in 64 bits, so the limit is tested before narrowing: 40 members, 10 couplings and
    // 50 nodes with 12 load cases give 1200 slots. With a product of 0, dbm_def keeps the previous
    // capacity.
    const int64_t capacity = elements * rowsPerElement;
    if (capacity > INT_MAX)
        zadi_fault(ZADI_FAULT_INT_OVERFLOW);
    const ZadiKapitelDef &def = zadi_kapitel[chap - 1];
    dbm_def(chap, def.iver, def.lrec, static_cast<int>(capacity), 1000, def.name);
}

// The linear path keeps one right-hand-side column per load case number 1 … 1001.
void checkLoadCaseRecords() {
    // Walks the sorted index, so the chapter must have been indexed by dbm_sort first.
    StlbRec lf{};
    for (int p = 1; p <= dbm_nsrt(KAP_STLB); ++p) {
        if (dbm_sget(KAP_STLB, p, &lf) != 0 && (lf.number < 1 || lf.number > ZADI_LF_MAX))
            zadi_meldung_fmt("X", "Ungültige Lastfallnummer %i (zulässig sind 1 bis %i)!", lf.number, ZADI_LF_MAX);
    }
}

} // namespace

// Does not return. The capacity check relies on the throw to keep an oversized value from being
// cast to int.
void zadi_fault(int fault) {
    zadi_exception_text(fault);
    throw ZadiAbort(ZADI_RESULT_FATAL, zadi_fault_text(fault));
}

int zadi_calc_mode(int mode) {
    ZadiRec &z = zadi_state.zadi;
    switch (mode) {
    case ZADI_MODUS_RESET:
        dbm_clear(KAP_EVLB);
        dbm_clear(KAP_EVN1);
        // The set counters are zeroed together with their chapters, so they do not count sets that
        // are gone.
        z.evn1_sets = 0;
        dbm_clear(KAP_EVNB);
        z.evnb_sets = 0;
        dbm_clear(KAP_EVDB);
        dbm_clear(KAP_DYNA);
        zadi_plausi(0);
        break;
    case ZADI_MODUS_LINEAR:
        // Has to be asked before defineResultChapter, which discards the old results.
        if (!resultsExist())
            zadi_plausi(1);
        dbm_sort(KAP_STLB, "pack");
        dbm_sort(KAP_STNB, "pack");
        checkLoadCaseRecords();
        defineResultChapter(KAP_EVLB, dbm_nrec(KAP_STLB));
        zadi_linear();
        break;
    case ZADI_MODUS_NICHTLINEAR:
        if (!resultsExist())
            zadi_plausi(1);
        dbm_sort(KAP_STLB, "pack");
        dbm_sort(KAP_STNB, "pack");
        checkLoadCaseRecords();
        defineResultChapter(KAP_EVN1, dbm_nrec(KAP_STNB));
        defineResultChapter(KAP_EVNB, dbm_nrec(KAP_STNB));
        zadi_nichtlinear();
        break;
    case ZADI_MODUS_DYNAMISCH:
        if (!resultsExist())
            zadi_plausi(1);
        dbm_sort(KAP_STLB, "pack");
        dbm_sort(KAP_STNB, "pack");
        checkLoadCaseRecords();
        dbm_clear(KAP_DYNA);
        // Reserves 500 rows per element, independent of the number of load cases.
        defineResultChapter(KAP_EVDB, 500);
        zadi_dynamisch();
        break;
    default:
        break;
    }
    return 0;
}

int zadi_calc(int mode) {
    // Without a ZADI record there is no model to run, and nothing may be written back in its place.
    if (dbm_get(KAP_ZADI, 1, &zadi_state.zadi) == 0) {
        const char *text = "Die Datenbasis des Stabwerksprogramms ist nicht angelegt!";
        zadi_state.last_text = text;
        zadi_trace(std::string("ZADI X: ") + text);
        return ZADI_RESULT_FATAL;
    }
    int result = 0;
    try {
        // Returns 0 if it returns at all, so a non-zero result comes from one of the handlers
        // below.
        result = zadi_calc_mode(mode);
    } catch (const ZadiAbort &abort) {
        result = abort.result;
    } catch (const std::out_of_range &) {
        // A checked access outside its container: the counterpart of an invalid memory access.
        zadi_exception_text(ZADI_FAULT_ACCESS);
        // This handler must stand before the one for std::exception, the base class, which would
        // otherwise catch the error first.
        result = ZADI_RESULT_FATAL;
    } catch (const std::exception &) {
        zadi_exception_text(0);
        result = ZADI_RESULT_FATAL;
    }
    // Also runs after a failure, so what the calculation changed in zadi_state up to that point is
    // stored.
    dbm_put(KAP_ZADI, 1, &zadi_state.zadi);
    return result;
}
