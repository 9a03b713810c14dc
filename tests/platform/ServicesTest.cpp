// The smaller Windows services: files, environment, module, dynamic loading, date and time, sleeps.
#include "platform/DateTime.h"
#include "platform/Debug.h"
#include "platform/DynamicLoading.h"
#include "platform/Environment.h"
#include "platform/Files.h"
#include "platform/Module.h"
#include "platform/Sleep.h"
#include "platform/ruvavevu/ruvavevu_host.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Checks the small platform wrappers, one test for each service. Much of what they read is
// process-wide: environment variables, a fixed clock, the sleep switch. The tests change that
// state between calls and expect the next call to see it, so the wrappers must not keep the first
// value they read. What a test sets it has to clear again, or later tests in the same process
// would run under it.
TEST(Files, TempDeleteAndNullDevice) {
    const std::string temp = plat::GetTempPath();
    ASSERT_FALSE(temp.empty());
    // The trailing slash lets a file name be appended directly, as the next check does.
    EXPECT_EQ(temp.back(), '/');
    EXPECT_EQ(plat::TempPath("x.emf"), temp + "x.emf");
    const std::string file = plat::TempPath("plat_files_test.tmp");
    FILE *f = plat::OpenFile(file, "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_TRUE(plat::FileExists(file));
    EXPECT_TRUE(plat::DeleteFile(file));
    EXPECT_FALSE(plat::FileExists(file));
    EXPECT_TRUE(plat::DeleteFile(file)); // missing is no error
    // The Windows device name is mapped to /dev/null, so the write succeeds and no file named NUL
    // appears.
    FILE *nul = plat::OpenFile("NUL", "w");
    ASSERT_NE(nul, nullptr);
    EXPECT_GT(std::fputs("verschluckt", nul), 0);
    std::fclose(nul);
    EXPECT_EQ(plat::NativePath("nul"), "/dev/null");
}

TEST(Environment, ValuesAndDeveloperName) {
    ::setenv("PLAT_TEST_VAR",
             "Gr\xC3\xB6\xC3\x9F"
             "e",
             1);
    // The environment holds UTF-8 and the caller gets Windows-1252: C3 B6 becomes F6, C3 9F
    // becomes DF. The literal is split before "e" because a hex escape would take that letter as a
    // further digit.
    EXPECT_EQ(plat::GetEnv("PLAT_TEST_VAR").value_or("?"), "Gr\xF6\xDF"
                                                           "e");
    ::unsetenv("PLAT_TEST_VAR");
    // The optional tells an unset variable from an empty one; GetEnvOrEmpty gives up that
    // difference.
    EXPECT_FALSE(plat::GetEnv("PLAT_TEST_VAR").has_value());
    EXPECT_EQ(plat::GetEnvOrEmpty("PLAT_TEST_VAR"), "");
    EXPECT_STREQ(plat::DeveloperUserName(), "ZAVEZ");
}

TEST(Module, OwnFileName) {
    // A static object lies inside the loaded image of this program, so its address identifies the
    // module. The address of a local variable would point into the stack, which belongs to no
    // module.
    static int anchor = 0;
    EXPECT_NE(plat::GetModuleHandle(&anchor), nullptr);
    EXPECT_EQ(plat::GetModuleBaseName(&anchor), "platform_tests");
    // The folder comes with its trailing separator, or this sum would not be the full path.
    EXPECT_EQ(plat::GetModuleFileName(&anchor), plat::GetModuleFolder(&anchor) + "platform_tests");
    EXPECT_EQ(plat::GetModuleFileName(nullptr), "");
}

TEST(DynamicLoading, WindowsNamesFindTheSharedObject) {
    // The .dll ending goes, "lib" is put in front and .so behind; a name that already ends in .so
    // is kept.
    EXPECT_EQ(plat::SharedObjectName("KESTPlot.dll"), "libKESTPlot.so");
    EXPECT_EQ(plat::SharedObjectName("dlgBrix"), "libdlgBrix.so");
    EXPECT_EQ(plat::SharedObjectName("libx.so"), "libx.so");
    EXPECT_EQ(plat::SharedObjectName("/opt/a.so"), "/opt/a.so");
    // The translation library lies beside the report library.
    void *lib = plat::LoadLibrary("wendal.dll", reinterpret_cast<const void *>(&RUV_HostStatus));
    ASSERT_NE(lib, nullptr);
    EXPECT_NE(plat::GetProcAddress(lib, "LOC_Translate"), nullptr);
    EXPECT_EQ(plat::GetProcAddress(lib, "NoSuchFunction"), nullptr);
    plat::FreeLibrary(lib);
    // A library that cannot be found is reported by a null handle.
    EXPECT_EQ(plat::LoadLibrary("NoSuchLibrary.dll"), nullptr);
}

TEST(DateTime, FixedTimeForReproducibleRuns) {
    plat::LocalTime t;
    t.year = 2007;
    t.month = 3;
    t.day = 5;
    t.hour = 9;
    t.minute = 7;
    t.second = 3;
    t.millisecond = 45;
    plat::SetFixedLocalTime(t);
    EXPECT_EQ(plat::GetLocalTime().millisecond, 45);
    // Clearing the time set in the program comes first, so that the checks below test the
    // environment variable alone.
    plat::SetFixedLocalTime(std::nullopt);
    ::setenv("KEST_FIXED_TIME", "2007-03-05 09:07:03.045", 1);
    const plat::LocalTime e = plat::GetLocalTime();
    ::unsetenv("KEST_FIXED_TIME");
    EXPECT_EQ(e.year, 2007);
    EXPECT_EQ(e.month, 3);
    EXPECT_EQ(e.day, 5);
    EXPECT_EQ(e.hour, 9);
    EXPECT_EQ(e.minute, 7);
    EXPECT_EQ(e.second, 3);
    EXPECT_EQ(e.millisecond, 45);
    // The text carries no weekday, so it has to be worked out from the date; the count gives
    // Monday 1 and Thursday 4.
    EXPECT_EQ(e.dayOfWeek, 1); // a Monday
    // Without milliseconds the time is whole seconds; 29 February 2024 was a Thursday.
    ::setenv("KEST_FIXED_TIME", "2024-02-29 23:59:59", 1);
    const plat::LocalTime leap = plat::GetLocalTime();
    EXPECT_EQ(leap.day, 29);
    EXPECT_EQ(leap.second, 59);
    EXPECT_EQ(leap.millisecond, 0);
    EXPECT_EQ(leap.dayOfWeek, 4);
    // A value that is no time leaves the clock in charge.
    ::setenv("KEST_FIXED_TIME", "gestern", 1);
    EXPECT_GE(plat::GetLocalTime().year, 2024);
    ::unsetenv("KEST_FIXED_TIME");
    EXPECT_GE(plat::GetLocalTime().year, 2024);
}

TEST(Debug, TraceOnlyWithKestTrace) {
    ::unsetenv("KEST_TRACE");
    ::testing::internal::CaptureStderr();
    plat::OutputDebugString("still");
    // Each capture has to be fetched before the next one starts, since gtest allows only one at a
    // time.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ::setenv("KEST_TRACE", "0", 1);
    ::testing::internal::CaptureStderr();
    plat::OutputDebugString("still");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    ::setenv("KEST_TRACE", "1", 1);
    ::testing::internal::CaptureStderr();
    plat::OutputDebugString("Feldl\xE4nge"); // Windows-1252 in, UTF-8 out, one line each
    plat::OutputDebugString("zwei\n");
    // A missing line end is added and an existing one is not doubled, so both calls give exactly
    // one line.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Feldl\xC3\xA4nge\nzwei\n");
    ::unsetenv("KEST_TRACE");
}

// Sleeps are off unless KEST_SLEEP asks for them; a process-wide setting overrides the environment.
TEST(Sleep, OffByDefaultOnlyTheEnvironmentSwitchTurnsThemOn) {
    const char *outer = std::getenv("KEST_SLEEP");
    // Copied because the pointer from getenv may no longer be valid once setenv changes the
    // variable; afterwards outer only tells whether there was a value.
    const std::string kept = outer ? outer : "";
    // An override left in place would hide the environment values tried below.
    plat::ResetSleepSetting();
    const std::pair<const char *, bool> cases[] = {
        {nullptr, false}, {"", false}, {"0", false}, {"1", true}, {"yes", true}};
    for (const auto &[value, on] : cases) {
        if (value)
            ::setenv("KEST_SLEEP", value, 1);
        else
            ::unsetenv("KEST_SLEEP");
        EXPECT_EQ(plat::SleepEnabled(), on) << (value ? value : "(unset)");
    }
    ::setenv("KEST_SLEEP", "1", 1);
    plat::SetSleepEnabled(false);
    EXPECT_FALSE(plat::SleepEnabled());
    const auto start = std::chrono::steady_clock::now();
    plat::Sleep(5000); // switched off, it returns at once
    // A real sleep would last five seconds, so one second separates the two outcomes with room for
    // a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    ::unsetenv("KEST_SLEEP");
    // The override also works the other way: on, although the variable is unset.
    plat::SetSleepEnabled(true);
    EXPECT_TRUE(plat::SleepEnabled());
    plat::ResetSleepSetting();
    EXPECT_FALSE(plat::SleepEnabled());
    // Without an earlier value nothing is left to do, as the variable was already unset above.
    if (outer)
        ::setenv("KEST_SLEEP", kept.c_str(), 1);
}

} // namespace
