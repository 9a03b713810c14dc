/*
 * Checks the solver's message and progress output against recorded trace lines and the shared
 * zadi_state. zadi_meldung treats a text according to a one-letter level and throws ZadiAbort for
 * the fatal ones. zadi_status takes command numbers that register targets, send progress or text,
 * and raise or honour a cancel; zadi_protokoll and zadi_exception_text put out composed lines and
 * fixed texts. Since zadi_state carries over from call to call, the order of calls matters, and
 * cases reset it or clear the trace before they count.
 */
#include "brix/solver/zadi_messages.h"

#include "tests/brix/solver/SolverTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class ZadiMessagesTest : public solvertest::TraceTest {
protected:
    // Counts the trace lines that contain the text, not its occurrences, so two hits in one line
    // count once.
    int count(const std::string &part) const {
        int n = 0;
        for (const std::string &line : trace)
            n += line.find(part) != std::string::npos;
        return n;
    }
};

TEST_F(ZadiMessagesTest, LevelsThatReturn) {
    struct Case {
        const char *level;
        bool boxes;
        int beeps;
    };
    // "W" beeps with or without boxes, "A" only once boxes are enabled, and the lower-case forms
    // stay silent. An unknown or empty level is ignored and returns 0 like the others.
    const Case cases[] = {
        {"W", false, 1}, {"w", false, 0}, {"W", true, 1}, {"w", true, 0}, {"A", false, 0},
        {"a", false, 0}, {"A", true, 1},  {"a", true, 0}, {"Q", true, 0}, {"", true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " boxes " << c.boxes);
        zadi_messages_reset();
        if (c.boxes) {
            EXPECT_EQ(zadi_meldung("I", "Titel"), 0);
        }
        // Enabling boxes goes through a message of its own, so its trace is dropped before the
        // beeps are counted.
        trace.clear();
        EXPECT_EQ(zadi_meldung(c.level, "Hinweis"), 0);
        EXPECT_EQ(count("beep"), c.beeps);
        // A level that returns leaves last_text empty; the fatal levels below do fill it.
        EXPECT_TRUE(zadi_state.last_text.empty());
    }
    EXPECT_EQ(zadi_meldung(nullptr, "x"), 0);
}

TEST_F(ZadiMessagesTest, InfoLevelSetsTheCaptionAndEnablesBoxes) {
    EXPECT_FALSE(zadi_state.boxes_enabled);
    EXPECT_EQ(zadi_meldung("I", "Stabwerk"), 0);
    EXPECT_TRUE(zadi_state.boxes_enabled);
    EXPECT_EQ(zadi_state.caption, "Stabwerk");
    trace.clear();
    zadi_meldung("w", "Achtung");
    // Has to be an ASSERT, because trace[0] is read next and would be out of range on an empty
    // trace.
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_NE(trace[0].find("[Stabwerk]: Achtung"), std::string::npos) << trace[0];
}

TEST_F(ZadiMessagesTest, FatalLevelsDoNotReturn) {
    for (const char *level : {"X", "x"}) {
        SCOPED_TRACE(level);
        zadi_messages_reset();
        trace.clear();
        try {
            zadi_meldung(level, "Es ist kein Material definiert!");
            // Reached only if a fatal level comes back to its caller. Code after such a call may
            // count on not being run.
            ADD_FAILURE() << "returned";
        } catch (const ZadiAbort &e) {
            EXPECT_EQ(e.result, ZADI_RESULT_FATAL);
            EXPECT_STREQ(e.what(), "Es ist kein Material definiert!");
        }
        // The text remains readable in the state after the exception has been handled, in addition
        // to e.what().
        EXPECT_EQ(zadi_state.last_text, "Es ist kein Material definiert!");
        EXPECT_EQ(count("beep"), level[0] == 'X' ? 1 : 0);
        EXPECT_EQ(count("Es ist kein Material definiert!"), 1);
    }
}

TEST_F(ZadiMessagesTest, FormattedMessage) {
    try {
        zadi_meldung_fmt("X", "Nicht definiertes Material %i in Querschnitt %i!", 3, 12);
        ADD_FAILURE() << "returned";
    } catch (const ZadiAbort &e) {
        EXPECT_STREQ(e.what(), "Nicht definiertes Material 3 in Querschnitt 12!");
    }
    EXPECT_EQ(zadi_meldung_fmt("w", "%s", ""), 0);
}

TEST_F(ZadiMessagesTest, PercentInSixtyFourBitsAndNeverDividingByZero) {
    struct Case {
        int a1, a2, percent;
    };
    // The percentage is a1 · 100 / a2 with the fraction dropped, so 1 of 3 gives 33 and 1 of 400
    // gives 0. For the large pair the product is 200000000000, far beyond 32 bits, and the
    // quotient 95.2 becomes 95.
    const Case cases[] = {
        {1, 4, 25},
        {3, 4, 75},
        {4, 4, 100},
        {1, 3, 33},
        {0, 9, 0},
        {7, 0, 0},                    // no total: 0, no division by zero
        {2000000000, 2100000000, 95}, // a1 · 100 would overflow 32 bits
        {1, 400, 0},                  // integer division
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.a1 << "/" << c.a2);
        zadi_messages_reset();
        // Preset to a value no case expects, so that the cases with result 0 prove that it was
        // really written.
        zadi_state.last_percent = -1;
        EXPECT_EQ(zadi_status(20, c.a1, c.a2, nullptr), 1);
        EXPECT_EQ(zadi_state.last_percent, c.percent);
    }
}

TEST_F(ZadiMessagesTest, ProgressGoesOnlyToRegisteredWindowsAndOnlyWhenItChanges) {
    // The percentage is kept in the state even when there is no window to show it, here 1 of 2 as
    // 50.
    zadi_status(20, 1, 2, nullptr);
    zadi_status(10, 0, 0, "Zeile");
    EXPECT_TRUE(trace.empty()); // nothing registered, nothing sent
    EXPECT_EQ(zadi_state.last_percent, 50);

    // Command 1 registers the status list (11) and the progress bar (12), and sets the remembered
    // percentage back from 50 to 0. Without that, a first value equal to the old one would count
    // as unchanged and not be sent.
    zadi_status(1, 11, 12, nullptr);
    EXPECT_EQ(zadi_state.last_percent, 0);
    zadi_status(20, 1, 4, nullptr);
    zadi_status(21, 1, 4, nullptr); // unchanged: not sent again
    zadi_status(21, 2, 4, nullptr);
    EXPECT_EQ(count("1026 25"), 1);
    EXPECT_EQ(count("1026 50"), 1);
    zadi_status(10, 3, 0, "Auflager");
    EXPECT_EQ(count("1025 3: Auflager"), 1);

    // Command 0 drops both windows, after which text and progress commands produce no output.
    zadi_status(0, 0, 0, nullptr);
    EXPECT_EQ(zadi_state.status_list, 0);
    EXPECT_EQ(zadi_state.progress_bar, 0);
    trace.clear();
    zadi_status(11, 0, 0, "danach");
    zadi_status(21, 3, 4, nullptr);
    EXPECT_TRUE(trace.empty());

    // Command 52 has a target of its own, set by 50 and removed by 51. Of the three calls with 52
    // only the middle one falls between the two, hence a single trace line.
    zadi_status(52, 5, 0, nullptr);
    EXPECT_TRUE(trace.empty());
    zadi_status(50, 9, 0, nullptr);
    zadi_status(52, 5, 0, nullptr);
    EXPECT_EQ(trace.size(), 1u);
    zadi_status(51, 0, 0, nullptr);
    zadi_status(52, 6, 0, nullptr);
    EXPECT_EQ(trace.size(), 1u);
}

TEST_F(ZadiMessagesTest, CancelEndsTheRunAtTheNextCheckingCommand) {
    struct Case {
        int command;
        bool ends;
    };
    // Commands 11 and 21 look for a pending cancel, while 10 and 20 do the same output without
    // looking. Code that must not be interrupted by an exception has to use the latter pair.
    const Case cases[] = {{21, true}, {11, true}, {20, false}, {10, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.command);
        zadi_messages_reset();
        zadi_status(1, 1, 2, nullptr);
        zadi_status(20, 1, 2, nullptr);
        // Raising the cancel only sets a flag and returns normally; the exception comes from a
        // later command.
        EXPECT_EQ(zadi_status(-1, 0, 0, nullptr), 1);
        bool ended = false;
        try {
            zadi_status(c.command, 3, 4, "Zeile");
        } catch (const ZadiAbort &e) {
            ended = true;
            EXPECT_EQ(e.result, ZADI_RESULT_CANCEL);
        }
        EXPECT_EQ(ended, c.ends);
        // Throwing uses up the request, so the next run does not start cancelled. A command that
        // does not check leaves it pending.
        EXPECT_EQ(zadi_state.cancel_pending, !c.ends);
        if (c.ends) {
            // Neither the earlier 50 nor the 75 of the interrupted call remains.
            EXPECT_EQ(zadi_state.last_percent, 0);
        }
    }
    // Registering again clears a pending cancel.
    zadi_status(-1, 0, 0, nullptr);
    zadi_status(1, 1, 2, nullptr);
    EXPECT_NO_THROW(zadi_status(21, 1, 2, nullptr));
}

TEST_F(ZadiMessagesTest, ProtocolLine) {
    zadi_status(1, 1, 0, nullptr);
    struct Case {
        const char *kind, *detail, *step, *line;
    };
    // The line is built as kind, blank, detail, colon, blank, step. A null detail counts as empty,
    // and the blank before the colon stays in both cases.
    const Case cases[] = {
        {"Lineare Berechnung", "", "Auflager", "Lineare Berechnung : Auflager"},
        {"Lineare Berechnung", nullptr, "Stäbe und Stablasten", "Lineare Berechnung : Stäbe und Stablasten"},
        {"Nichtlineare Berechnung", "(A3)", "Gleichungssystem", "Nichtlineare Berechnung (A3): Gleichungssystem"},
    };
    for (const Case &c : cases) {
        trace.clear();
        zadi_protokoll(c.kind, c.detail, c.step);
        ASSERT_EQ(trace.size(), 1u);
        EXPECT_EQ(trace[0], std::string("ZADI 1025 0: ") + c.line);
    }
}

TEST_F(ZadiMessagesTest, ProtocolLineIsCutAt259Characters) {
    zadi_status(1, 1, 0, nullptr);
    const std::string kind(200, 'k');
    const std::string step(200, 's');
    zadi_protokoll(kind.c_str(), "d", step.c_str());
    ASSERT_EQ(trace.size(), 1u);
    const std::string prefix = "ZADI 1025 0: ";
    ASSERT_EQ(trace[0].substr(0, prefix.size()), prefix);
    const std::string line = trace[0].substr(prefix.size());
    // Uncut, the line would have 200 + 1 + 1 + 2 + 200 = 404 characters. The first 204 are kind,
    // blank, "d" and ": ", which leaves 259 - 204 = 55 for the step.
    EXPECT_EQ(line.size(), 259u);
    EXPECT_EQ(line.substr(0, 204), kind + " d: ");
    EXPECT_EQ(line.substr(204), std::string(55, 's'));
}

TEST_F(ZadiMessagesTest, ProtocolLineHonoursACancel) {
    zadi_status(-1, 0, 0, nullptr);
    // No window is registered here, so the cancel is honoured even when the line itself would go
    // nowhere.
    EXPECT_THROW(zadi_protokoll("Lineare Berechnung", "", "Auflager"), ZadiAbort);
}

TEST_F(ZadiMessagesTest, FaultTexts) {
    struct Case {
        int fault;
        const char *text; // Windows-1252 bytes
    };
    // Some literals are split after \xFC because a hex escape takes in every hex digit that
    // follows, and the "be" of the next word would be read as part of it. Fault codes without a
    // text of their own give "Abbruch".
    const Case cases[] = {
        {ZADI_FAULT_ACCESS, "Lese- oder Schreibzugriff auf eine unzul\xE4ssige Speicheradresse"},
        {ZADI_FAULT_FLT_DIV_ZERO, "Gleitkommafehler: Division durch Null"},
        {ZADI_FAULT_FLT_OVERFLOW, "Gleitkommafehler: gr\xF6\xDFter positiver Exponent \xFC"
                                  "berschritten"},
        {ZADI_FAULT_FLT_UNDERFLOW, "Gleitkommafehler: kleinster negativer Exponent unterschritten"},
        {ZADI_FAULT_INT_DIV_ZERO, "Ganzzahlfehler: Division durch Null"},
        {ZADI_FAULT_INT_OVERFLOW, "Ganzzahlfehler: Wertebereich \xFC"
                                  "berschritten"},
        {0, "Abbruch"},
        {99, "Abbruch"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fault);
        trace.clear();
        EXPECT_EQ(zadi_exception_text(c.fault), 1); // a warning: returns
        EXPECT_EQ(zadi_state.last_text, c.text);
        EXPECT_EQ(count("beep"), 1);
        EXPECT_EQ(count(c.text), 1);
    }
}

TEST_F(ZadiMessagesTest, TraceGoesToStderrAsUtf8OnlyWhenAsked) {
    const char *old = std::getenv("KEST_TRACE");
    // Copied into a string, since the pointer from getenv may become invalid once setenv or
    // unsetenv changes the environment.
    std::string saved = old != nullptr ? old : "";

    unsetenv("KEST_TRACE");
    testing::internal::CaptureStderr();
    zadi_meldung("w", "Gel\xE4nde");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    // Switched on within the same process, so the variable must be looked up at each message and
    // not cached at the first one.
    setenv("KEST_TRACE", "1", 1);
    testing::internal::CaptureStderr();
    zadi_meldung("w", "Gel\xE4nde");
    // The single Windows-1252 byte E4 must arrive as the two UTF-8 bytes C3 A4.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "ZADI w: Gel\xC3\xA4nde\n");

    // The checks above are EXPECTs, which carry on after a failure, so the caller's environment is
    // restored for the tests that follow.
    if (old != nullptr)
        setenv("KEST_TRACE", saved.c_str(), 1);
    else
        unsetenv("KEST_TRACE");
}

} // namespace
