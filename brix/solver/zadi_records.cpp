/*
 * Provides the chapter catalogue, the default records and the small text and factor helpers of the
 * solver database. zadi_init discards the old contents, defines the chapters from the catalogue
 * and only then writes records, since these belong to chapters that must exist first. The ZADI
 * defaults come from zadi_rec_default and go both into the database and into the shared
 * zadi_state, so the two start out equal.
 */
#include "brix/solver/zadi_records.h"

#include "brix/solver/dbm.h"
#include "brix/solver/zadi_messages.h"

#include <climits>
#include <cstdio>
#include <cstring>

// Entries must stay in chapter order because the table is indexed by chap - 1. Record lengths come
// from sizeof, so they follow the structs.
const ZadiKapitelDef zadi_kapitel[ZADI_KAPITEL_ANZ] = {
    {KAP_ZADI, "ZADI", 3, sizeof(ZadiRec), 10, 10},    {KAP_KOSY, "KOSY", 2, sizeof(KosyRec), 100, 100},
    {KAP_GELE, "GELE", 2, sizeof(GeleRec), 100, 100},  {KAP_MATE, "MATE", 3, sizeof(MateRec), 100, 100},
    {KAP_QUER, "QUER", 3, sizeof(QuerRec), 100, 100},  {KAP_KNOT, "KNOT", 3, sizeof(KnotRec), 100, 100},
    {KAP_KOPP, "KOPP", 3, sizeof(KoppRec), 100, 100},  {KAP_STAB, "STAB", 3, sizeof(StabRec), 100, 100},
    {KAP_LAST, "LAST", 2, sizeof(LastRec), 100, 100},  {KAP_KOLL, "KOLL", 2, sizeof(KollRec), 100, 100},
    {KAP_STLB, "STLB", 2, sizeof(StlbRec), 100, 100},  {KAP_STNB, "STNB", 2, sizeof(StnbRec), 100, 100},
    {KAP_DYNA, "DYNA", 2, sizeof(DynaRec), 100, 100},  {KAP_EVLB, "EVLB", 2, sizeof(ErgRec), 1000, 1000},
    {KAP_EVN1, "EVN1", 2, sizeof(ErgRec), 1000, 1000}, {KAP_EVNB, "EVNB", 2, sizeof(ErgRec), 1000, 1000},
    {KAP_EVDB, "EVDB", 2, sizeof(ErgRec), 1000, 1000}, {KAP_VIEW, "VIEW", 2, sizeof(ViewRec), 100, 100},
    {KAP_AGRP, "AGRP", 2, sizeof(AgrpRec), 100, 100},  {KAP_DOKU, "DOKU", 2, sizeof(DokuRec), 100, 100},
    {KAP_LIST, "LIST", 2, sizeof(ListRec), 100, 100},
};

void zadi_text_copy(char *field, size_t cap, const char *text) {
    if (field == nullptr || cap == 0)
        return;
    // Clearing the whole field first supplies the terminator and removes old bytes. It also means
    // text must not point into field.
    std::memset(field, 0, cap);
    if (text == nullptr)
        return;
    // Stops at cap - 1, so the last byte stays zero: a 16-byte field takes at most 15 bytes of
    // text.
    size_t n = strnlen(text, cap - 1);
    std::memcpy(field, text, n);
}

double zadi_koll_get(int c, int k, int *out) {
    if (out != nullptr)
        *out = 0;
    // INT_MAX is refused because the record number c + 1 would overflow.
    if (c < 0 || c == INT_MAX || k < 0 || k > ZADI_KOLL_LF)
        return 0.0;
    KollRec koll;
    if (dbm_get(KAP_KOLL, c + 1, &koll) == 0)
        return 0.0;
    if (out != nullptr)
        *out = koll.aux4;
    return koll.factor[k];
}

ZadiRec zadi_rec_default(unsigned int systyp) {
    if (systyp < 1 || systyp > 3)
        systyp = ZADI_TYP_RAUM;
    // One row per system type, in the order ux, uy, uz, phix, phiy, phiz. The ones in a row must
    // add up to dof: ux, uz, phiy give 3 for the plane frame.
    static const char flags[3][6] = {{1, 0, 1, 0, 1, 0}, {0, 0, 1, 1, 1, 0}, {1, 1, 1, 1, 1, 1}};
    ZadiRec z;
    std::memset(&z, 0, sizeof z);
    z.version = ZADI_VERSION;
    z.systyp = static_cast<char>(systyp);
    z.dof = systyp == ZADI_TYP_RAUM ? 6 : 3;
    std::memcpy(z.dof_flags, flags[systyp - 1], sizeof z.dof_flags);
    z.hidden_group = -1;
    z.aux20 = 3;
    z.aux28 = 200;
    z.gravity[2] = 1.0;
    z.design_stiffness = 1;
    z.max_iterations = 100;
    z.nonlinear_mode = 2;
    z.tolerance = 0.1;
    z.eigen_count = 100;
    const int aux148[5] = {1, 1, 2, 1, 4};
    std::memcpy(z.aux148, aux148, sizeof z.aux148);
    const double aux168[8] = {0.9, 1.35, 1.0, 0.0, 0.7, 2.5, 2.5, 2.5};
    std::memcpy(z.aux168, aux168, sizeof z.aux168);
    const double aux240[6] = {0.6, 1.25, 0.1, 0.05, 0.25, 2.0};
    std::memcpy(z.aux240, aux240, sizeof z.aux240);
    return z;
}

int zadi_init(unsigned int systyp) {
    dbm_free();
    for (const ZadiKapitelDef &k : zadi_kapitel)
        dbm_def(k.chap, k.iver, k.lrec, k.mrec, k.ndif, k.name);

    ZadiRec zadi = zadi_rec_default(systyp);
    dbm_put(KAP_ZADI, 1, &zadi);
    zadi_state.zadi = zadi;

    ListRec list;
    std::memset(&list, 0, sizeof list);
    const int ints[6] = {0, 0, 1, 0, 1, -4};
    std::memcpy(list.ints, ints, sizeof list.ints);
    const double reals[6] = {1.0, 0.2, 8.0, 5.0, 90.0, 45.0};
    std::memcpy(list.reals, reals, sizeof list.reals);
    zadi_text_copy(list.text168, "grafik");
    list.aux200 = -1;
    list.aux204 = 2;
    dbm_put(KAP_LIST, 1, &list);

    // Record number and group number are the same, from 1 to ZADI_GRUPPEN.
    for (int g = 1; g <= ZADI_GRUPPEN; ++g) {
        AgrpRec agrp;
        std::memset(&agrp, 0, sizeof agrp);
        agrp.number = g;
        dbm_put(KAP_AGRP, g, &agrp);
    }

    static const double angles[7][3] = {{120.0, -20.0, -10.0}, {90.0, -90.0, 0.0},  {-90.0, 90.0, 180.0},
                                        {90.0, 0.0, 0.0},      {-90.0, 0.0, 180.0}, {0.0, 0.0, 0.0},
                                        {180.0, 0.0, 0.0}};
    for (int j = 0; j < ZADI_VIEWS; ++j) {
        ViewRec view;
        std::memset(&view, 0, sizeof view);
        if (j == 0) {
            zadi_text_copy(view.name, "Vorschau");
        } else {
            // The longest name, "Ansicht 29", needs 11 bytes with its terminator and fits the
            // 16-byte field.
            char name[sizeof view.name];
            std::snprintf(name, sizeof name, "Ansicht %i", j);
            zadi_text_copy(view.name, name);
        }
        // The seven angle sets repeat: view 7 gets row 0 again, view 29 gets row 1. Records count
        // from 1, hence j + 1 below.
        std::memcpy(view.angle, angles[j % 7], sizeof view.angle);
        dbm_put(KAP_VIEW, j + 1, &view);
    }
    return 0;
}
