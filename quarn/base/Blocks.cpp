/*
 * Defines the shared data blocks once for the module and puts them back to their initial values
 * for a new run. A block added here also needs its line in the reset, or its values carry over
 * into the next run. Two small helpers raise index errors and write listing lines.
 */
#include "quarn/base/Blocks.h"

#include "quarn/base/FileUnits.h"

#include "quarn/base/FailedChecks.h"
#include "quarn/base/PrintedValues.h"
#include "quarn/base/ReportWriter.h"

#include <memory>
#include <string>

namespace quarn {

namespace blk {
::quarn::KESTMODUL KESTMODUL;
::quarn::KESTFLAGS KESTFLAGS;
::quarn::SYSTGEOM SYSTGEOM;
::quarn::STEUERUNG STEUERUNG;
::quarn::SUSIMODELL SUSIMODELL;
::quarn::LASTSTEU LASTSTEU;
::quarn::SUSIAUSTAUSCH SUSIAUSTAUSCH;
::quarn::QUERMATE QUERMATE;
::quarn::EINGABE EINGABE;
::quarn::NACHWEISE NACHWEISE;
::quarn::EXPOBRAND EXPOBRAND;
::quarn::EINWIRKUNG EINWIRKUNG;
::quarn::LASTFALL LASTFALL;
::quarn::KOMBREGEL KOMBREGEL;
::quarn::KOMBTAB KOMBTAB;
::quarn::FELDLAST FELDLAST;
::quarn::SCHNITTWERTE SCHNITTWERTE;
::quarn::EXTREMWERTE EXTREMWERTE;
} // namespace blk

namespace {

// Value-initialises in place: the larger blocks would not fit a temporary on the stack comfortably.
template <class T> void Fresh(T &block) {
    // Destroying first lets members release what they own; the block is then rebuilt at the same
    // address.
    std::destroy_at(&block);
    std::construct_at(&block);
}

} // namespace

// Index 22 with the bounds 1 and 21 gives the text "index 22 outside 1..21".
[[noreturn]] void ThrowIndexOutOfRange(int index, int low, int high) {
    throw std::out_of_range("index " + std::to_string(index) + " outside " + std::to_string(low) + ".." +
                            std::to_string(high));
}

void ResetAllBlocks() {
    ClearFailedChecks();
    ClearPrintedValues();
    Fresh(blk::KESTMODUL);
    Fresh(blk::KESTFLAGS);
    Fresh(blk::SYSTGEOM);
    Fresh(blk::STEUERUNG);
    Fresh(blk::SUSIMODELL);
    Fresh(blk::LASTSTEU);
    Fresh(blk::SUSIAUSTAUSCH);
    Fresh(blk::QUERMATE);
    Fresh(blk::EINGABE);
    Fresh(blk::NACHWEISE);
    Fresh(blk::EXPOBRAND);
    Fresh(blk::EINWIRKUNG);
    Fresh(blk::LASTFALL);
    Fresh(blk::KOMBREGEL);
    Fresh(blk::KOMBTAB);
    Fresh(blk::FELDLAST);
    Fresh(blk::SCHNITTWERTE);
    Fresh(blk::EXTREMWERTE);
    // This has to be a copy, not a reference, because the next line destroys the block that holds
    // the name.
    const FixedText<64> locFile = blk::RTFSTATUS.LOCFILE;
    Fresh(blk::RTFSTATUS);
    blk::RTFSTATUS.LOCFILE = locFile;
}

void WriteListing(const std::string &line) {
    // The unit number is read at each call; after a reset it is 0 until it is assigned again.
    WriteUnitLine(blk::STEUERUNG.IULIST, line);
}

} // namespace quarn
