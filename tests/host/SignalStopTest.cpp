// A stop signal ends a run at once unless the results are being written; it then waits for the save, and a run whose
// results were saved completes instead of reporting a stop.
#include "host/SignalStop.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <unistd.h>

namespace {

// Sends the signal while the results are being written, lets the save end as the given outcome, and leaves with 0
// if the program was not ended by then.
void SignalDuringSave(bool saved) {
    kest::SignalStop stop(stderr);
    {
        const kest::SignalStop::Saving saving(stop);
        kill(getpid(), SIGTERM);
        usleep(200000);
        if (saved)
            stop.MarkSaved();
    }
    usleep(200000);
    std::fprintf(stderr, "run went on\n");
    std::exit(0);
}

TEST(SignalStopDeathTest, ASignalDuringASaveThatCompletesLetsTheRunComplete) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(SignalDuringSave(true), ::testing::ExitedWithCode(0),
                "signal 15 \\(Terminated\\) came after the results were saved; the run is complete\n"
                "run went on");
}

TEST(SignalStopDeathTest, ASignalDuringASaveThatFailedStopsTheRun) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(SignalDuringSave(false), ::testing::ExitedWithCode(128 + SIGTERM), "kest: stopped by signal 15");
}

} // namespace
