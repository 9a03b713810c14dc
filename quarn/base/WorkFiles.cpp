/*
 * Sets up and tears down the file units and default values of a run. INITRAV assigns the unit
 * numbers in the shared STEUERUNG block, opens the work files under them and resets the member
 * records through SUSIINIT. CLOSEDAT reads the same numbers back, so it needs INITRAV to have run.
 * INIT_WERTE fills material, safety and option defaults and leaves the unit numbers alone.
 */
#include "quarn/base/WorkFiles.h"

#include "platform/Sleep.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/DataFiles.h"
#include "quarn/base/FileUnits.h"
#include "quarn/base/HostEnvironment.h"
#include "quarn/base/Messages.h"
#include "quarn/base/Utilities.h"

#include <memory>
#include <string>

namespace quarn {
namespace {

// The status from OpenUnit goes into the stop message together with the name, so the message can
// tell which file failed and how.
void OpenOrStop(int unit, const std::string &name, UnitAccess access, int recordBytes = 0) {
    int status = 0;
    if (!OpenUnit(unit, name, access, recordBytes, &status))
        StopOnWorkFileFault(name, status);
}

} // namespace

int INITRAV() {
    auto &st = blk::STEUERUNG;
    // The numbers must be set before the first open below. Some units, such as IUNG8, IU4 and
    // IU13, only get their number here and are not opened by this function.
    st.IUNG1 = 20;
    st.IUNG5 = 5;
    st.IUNG7 = 6;
    st.IUNG8 = 8;
    st.IUPLAT = 3;
    st.IU4 = 4;
    st.IUNUL = 26;
    st.IULAST = 9;
    st.IU13 = 13;
    st.IULIST = 10;
    st.IU11 = 11;
    st.IUUND = 14;
    st.IU15 = 15;
    plat::Sleep(10);
    // Only the name is stored here. WriteTransferFile opens it later on IUNG1, the unit that first
    // carries the member records.
    blk::QUERMATE.UEBERGABEDATEI = TrimRight(MKEST_GETPOSITIONNAMEWITHNEWEXTENSION("kxc"));

    const bool listing = IOPENXXXFILE(st.IULIST, "X.X") > 0;
    // A failure here would lose output silently, so it stops the run like the work files below.
    OpenOrStop(st.IUNUL, "NUL", UnitAccess::Sequential);
    // With a listing the file gets a plain relative name and so lands in the working directory;
    // otherwise it goes to the run's temporary folder. TEMP_ pads its result to 256 characters,
    // hence the TrimRight.
    OpenOrStop(st.IULAST, listing ? std::string("TRAVLAST.TMP") : TrimRight(TEMP_("TRAVLAST.TMP")),
               UnitAccess::Sequential);

    OpenOrStop(st.IUNG1, TrimRight(TEMP_("NG1_HNeu.TMP")), UnitAccess::Direct, kNg1RecordBytes);
    OpenOrStop(st.IUNG5, TrimRight(TEMP_("NG5_HNeu.TMP")), UnitAccess::Direct, kNg5RecordBytes);
    OpenOrStop(st.IUNG7, TrimRight(TEMP_("NG7_HNeu.TMP")), UnitAccess::Direct, kNg7RecordBytes);
    OpenOrStop(st.IUUND, TrimRight(TEMP_("DUZI_HNeu.TMP")), UnitAccess::Direct, kDuziRecordBytes);
    SUSIINIT();
    return 0;
}

int INIT_WERTE() {
    auto &qm = blk::QUERMATE;
    qm.BETONNAME = "C20/25";
    qm.BETONKAT = "N";
    qm.FCK = 20.0f;
    qm.FCTM = 2.2f;
    qm.TAU = 0.28f;
    qm.EPSILON_C1U = 3.5f;
    qm.ECM = 29000.0f;
    qm.GAMMA_CG = qm.GAMMA_CG_ORTBETON = 1.5f;
    qm.GAMMA_CA = qm.GAMMA_CA_ORTBETON = 1.3f;
    qm.STAHLNAME = "BSt 500S";
    qm.STAHLNAME_S = "BSt 500S";
    qm.FYK = qm.FYK_S = 500.0f;
    qm.FTK = qm.FTK_S = 550.0f;
    qm.ES = qm.ES_S = 200000.0f;
    // In per mille, matching the values above: 500 / 1.15 / 200000 = 0.00217. It is not computed,
    // so a change of FYK, GAMMA_SG or ES must be carried over here by hand.
    qm.EPSILON_YD = qm.EPSILON_YD_S = 2.17f;
    qm.EPSILON_SZUL = qm.EPSILON_SZUL_S = 20.0f;
    qm.DUK = qm.DUK_S = 1;
    qm.GAMMA_SG = qm.GAMMA_SG_S = 1.15f;
    qm.GAMMA_SA = qm.GAMMA_SA_S = 1.0f;

    blk::SCHNITTWERTE.DELTAUML.Fill(1.0f);

    auto &st = blk::STEUERUNG;
    st.UMLEINGABE = 0;
    st.UMLDUKTIL = 20;
    st.UMLNORMAL = 0;
    st.MINDESTSTUETZMOMENT = 1;
    st.BIEGEOPTE = 1;
    st.DRUCKZONENBEGRENZUNG = 1;
    st.BIEGEOPTA = st.BIEGEOPTB = st.BIEGEOPTC = st.BIEGEOPTD = 0;
    st.VERAENDERLICHEHOEHE = 1;
    st.AUFLAGERNAHEEINZELLASTEN = 1;
    st.FELDBEWEHRUNGSTAFFELN = 1;
    st.SCHUBOPTA = 0;
    st.SCHUBOPTB = 1;
    st.SCHUBOPTC = 1;
    st.SCHUBWINKEL = 90.0f;

    auto &nw = blk::NACHWEISE;
    nw.GAMMA_G_UNGUENSTIG = 1.35f;
    nw.GAMMA_G_GUENSTIG = 1.0f;
    nw.GAMMA_Q_UNGUENSTIG = 1.5f;
    nw.GAMMA_Q_GUENSTIG = 0.0f;
    nw.GAMMA_P_UNGUENSTIG = 1.0f;
    nw.GAMMA_P_GUENSTIG = 1.0f;
    nw.GAMMA_A = 1.0f;
    nw.GAMMA_G_SUP = 1.1f;
    nw.GAMMA_G_INF = 0.9f;
    nw.ZUSTANDI = 1;
    nw.ZUSTANDII = 2;
    nw.PHI = 1.66f;
    nw.EPS = 0.00032f;
    nw.RISSLAST = 1;
    nw.ZWANG = 2;
    nw.RISSKLASSE = 4;
    nw.FCTEFF = 3.0f;
    nw.STABDURCHMESSERGESCHAETZT = 10;
    nw.STABBUENDEL = 0;
    nw.KOMBINATIONSART = 3;
    nw.FAKTORDRUCKSELTEN = 0.6f;
    nw.FAKTORDRUCKQUASI = 0.45f;
    nw.FAKTORZUG = 0.8f;
    nw.FAKTORZUG2 = 0.8f;

    constexpr float kPsi[6][3] = {{0.7f, 0.5f, 0.3f}, {0.8f, 0.8f, 0.5f}, {0.8f, 0.8f, 0.8f},
                                  {0.6f, 0.5f, 0.0f}, {0.7f, 0.2f, 0.0f}, {0.8f, 0.7f, 0.5f}};
    // The table counts from 0 and the block arrays from 1: row 4 takes kPsi[3], giving PSI0 = 0.6,
    // PSI1 = 0.5 and PSI2 = 0.0.
    for (int row = 1; row <= 6; ++row) {
        st.PSI0(row) = kPsi[row - 1][0];
        st.PSI1(row) = kPsi[row - 1][1];
        st.PSI2(row) = kPsi[row - 1][2];
    }

    // The lists and counters are cleared over their whole length, so entries from an earlier run
    // in the same process do not remain.
    blk::LASTSTEU.IPLOTINIT = 0;
    blk::EINWIRKUNG.KATEGORIE.Fill(1);
    blk::EINWIRKUNG.ANZLF.Fill(0);
    auto &kr = blk::KOMBREGEL;
    kr.LISTEG.Fill(0);
    kr.LISTEQ.Fill(0);
    kr.LISTEP.Fill(0);
    kr.LISTEA.Fill(0);
    blk::KOMBTAB.ANZ.Fill(0);
    auto &sw = blk::SCHNITTWERTE;
    sw.EINW_AUFM.Fill(0.0f);
    sw.EINW_AUFZ.Fill(0.0f);
    sw.EINW_MBL.Fill(0.0f);
    sw.EINW_MBR.Fill(0.0f);
    sw.TAUFEINW.Fill(0.0f);
    return 0;
}

int SUSIINIT() {
    // With LSTABMEM at 0 the records are left untouched.
    if (blk::SUSIAUSTAUSCH.LSTABMEM != 0)
        for (int i = 1; i <= 20; ++i) {
            // Destroying and constructing in place returns a record to its initial state without a
            // temporary copy. References into its old contents do not survive this.
            std::destroy_at(&blk::SUSIAUSTAUSCH.SUSISTAB(i));
            std::construct_at(&blk::SUSIAUSTAUSCH.SUSISTAB(i));
        }
    return 0;
}

int CLOSEDAT() {
    const auto &st = blk::STEUERUNG;
    const bool developer = IsDeveloperMode();
    // The second argument asks for deletion, so developer mode passes false and the file stays for
    // inspection.
    CloseUnit(st.IUNG1, !developer);
    for (const int unit : {st.IUNG5, st.IUNG7, st.IUNG8, st.IU13})
        CloseUnit(unit, true);
    // The slab-load file belongs to the host: it is closed, never deleted.
    CloseUnit(st.IUPLAT, false);
    for (const int unit : {st.IU4, st.IULAST, st.IUUND, st.IU15, st.IU11})
        CloseUnit(unit, true);
    CloseUnit(st.IULIST, false);
    return 0;
}

} // namespace quarn
