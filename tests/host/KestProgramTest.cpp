// kest as a user runs it: load, call and save; exit statuses; the work folder; failures of document and save.
#include "tests/host/HostFixture.h"
#include "platform/zirev/zirev.h"

#include <filesystem>
#include <map>

namespace {

class KestProgram : public HostFixture {
protected:
    // The attributes the stand-in module wrote into root/"result" of a saved document.
    std::map<std::string, std::string> Result(const std::string &path) {
        std::map<std::string, std::string> values;
        const int32_t doc = ZIREV_OpenDoc(path.c_str());
        EXPECT_GT(doc, 0) << ZIREV_GetLastErrorString();
        const int32_t result = ZIREV_FindFirstChild(ZIREV_GetRootElement(doc), "result");
        for (int32_t a = ZIREV_GetFirstAttrHandle(result); a > 0; a = ZIREV_GetNextAttrHandle(a)) {
            char name[64];
            ZIREV_GetAttrNameByHandlePN(a, name, sizeof name);
            std::string value(static_cast<size_t>(ZIREV_GetStringByHandleLength(a)) + 1, '\0');
            ZIREV_GetStringByHandleP(a, value.data());
            value.pop_back();
            values[name] = value;
        }
        for (int32_t e = ZIREV_FindFirstChild(result, "answer"); e > 0; e = ZIREV_FindNextChild(e, "answer"))
            values["answer " + std::string(ZIREV_GetString(e, "key"))] = ZIREV_GetString(e, "value");
        ZIREV_CloseDoc(doc);
        return values;
    }
};

TEST_F(KestProgram, CallsTheModuleInAPrivateFolderAndSavesItsResult) {
    const std::string doc = WriteDocument("workFile=\"scratch.tmp\"");
    const KestOutcome run = Kest({"brix", doc});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, ""); // nothing is said about the work folder unless asked
    auto result = Result(doc);
    EXPECT_EQ(result["entry"], "BRIX_Calc");
    EXPECT_EQ(result["argument"], "1");
    EXPECT_EQ(result["document"], doc);
    // The module ran in a fresh folder below TMPDIR, which is gone with its work file; the document's folder got
    // nothing but the document.
    const std::string folder = result["folder"];
    EXPECT_EQ(folder.rfind(tmp + "/kest.", 0), 0u) << folder;
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_TRUE(Entries(tmp).empty());
    EXPECT_EQ(Entries(docs), std::vector<std::string>{"pos.xml"});
}

TEST_F(KestProgram, TheIntegerArgumentReachesTheModule) {
    struct Case {
        std::vector<std::string> args;
        const char *entry;
        const char *argument;
    };
    const Case cases[] = {{{"brix", "DOC"}, "BRIX_Calc", "1"},
                          {{"brix", "DOC", "--option", "0"}, "BRIX_Calc", "0"},
                          {{"quarn", "DOC"}, "QUARN_Calc", "1"},
                          {{"quarn", "DOC", "--mode=3"}, "QUARN_Calc", "3"}};
    for (const Case &c : cases) {
        const std::string doc = WriteDocument("");
        std::vector<std::string> args = c.args;
        args[1] = doc;
        const KestOutcome run = Kest(args);
        ASSERT_EQ(run.status, 0) << run.err;
        auto result = Result(doc);
        EXPECT_EQ(result["entry"], c.entry);
        EXPECT_EQ(result["argument"], c.argument);
    }
}

// Status 1 when the module reported an error through a message box; the message is printed in UTF-8. After an
// error the document stays as it was; after a warning or a note it is saved.
TEST_F(KestProgram, ExitStatusFollowsTheMessageBoxes) {
    struct Case {
        unsigned int flags;
        int status;
    };
    const Case cases[] = {{0x10, 1},   // MB_ICONERROR / MB_ICONSTOP
                          {0x1010, 1}, // error icon, system-modal
                          {0x0, 1},    // no icon: the modules' fatal messages
                          {0x30, 0},   // warning
                          {0x40, 0},   // information
                          {0x20, 0}};  // question
    for (const Case &c : cases) {
        SCOPED_TRACE(c.flags);
        const std::string doc = WriteDocument("message=\"Pr\xC3\xBC"
                                              "fung fehlgeschlagen\" caption=\"Brix\" flags=\"" +
                                              std::to_string(c.flags) + "\"");
        const std::string before = ReadBytes(doc);
        const KestOutcome run = Kest({"brix", doc});
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find("Brix: Pr\xC3\xBC"
                               "fung fehlgeschlagen\n"),
                  std::string::npos)
            << run.err;
        if (c.status == 0)
            EXPECT_EQ(Result(doc)["answer"], "1");
        else
            EXPECT_EQ(ReadBytes(doc), before);
    }
}

TEST_F(KestProgram, QuarnResultOtherThanZeroIsAnError) {
    const std::string doc = WriteDocument("returnValue=\"4\"");
    const KestOutcome run = Kest({"quarn", doc});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("quarnDINr returned 4"), std::string::npos) << run.err;
}

TEST_F(KestProgram, StatusAndProgressGoToStderrUnlessQuiet) {
    const std::string doc = WriteDocument("status=\"Eingabedatei anlesen: Gr\xC3\xB6\xC3\x9F"
                                          "e\" progress=\"45\" "
                                          "message=\"Hinweis\" flags=\"64\"");
    const KestOutcome loud = Kest({"brix", doc});
    ASSERT_EQ(loud.status, 0) << loud.err;
    // Not a terminal: the status text and the message, no progress lines.
    EXPECT_EQ(loud.err, "Eingabedatei anlesen: Gr\xC3\xB6\xC3\x9F"
                        "e\nHinweis\n");
    const KestOutcome quiet = Kest({"brix", doc, "--quiet"});
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.err, "Hinweis\n"); // message boxes are printed even so
}

// A module that goes through the report library as the real ones do: its status and progress reach stderr, and
// its report lands next to the document, not in the work folder.
TEST_F(KestProgram, ReportLandsNextToTheDocumentAndStatusReachesStderr) {
    for (const char *module : {"brix", "quarn"}) {
        SCOPED_TRACE(module);
        const std::string doc = WriteDocument("report=\"Bericht \xC3\xBC"
                                              "ber Pos 1\"",
                                              "pos 1.xml");
        const KestOutcome run = Kest({module, doc});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "Programmstart\n");
        EXPECT_EQ(Entries(docs), (std::vector<std::string>{"pos 1.rtf", "pos 1.xml"}));
        EXPECT_NE(ReadBytes(docs + "/pos 1.rtf").find("Bericht \\'fcber Pos 1\\par"), std::string::npos);
        EXPECT_TRUE(Entries(tmp).empty());
        std::filesystem::remove(docs + "/pos 1.rtf");
    }
}

// A run that ended well says on stdout where the saved document and its report are and the governing results of the
// short summary on one line; quiet, or a run that failed, says none of it. A report left by an earlier run is not
// named when this run wrote none.
TEST_F(KestProgram, ASuccessfulRunEndsWithDocumentReportAndResults) {
    const std::string summary =
        "summary=\"My extremal    =   -120.00 kNm&#10;As max         =      6.28 cm\xC2\xB2&#10;\"";
    for (const char *module : {"brix", "quarn"}) {
        SCOPED_TRACE(module);
        const std::string doc = WriteDocument(summary + " report=\"Bericht\"", "pos 1.xml");
        const KestOutcome run = Kest({module, doc});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "document: " + doc + "\nreport: " + docs + "/pos 1.rtf\n" +
                               "results: My extremal = -120.00 kNm; As max = 6.28 cm\xC2\xB2\n");
        // Saved elsewhere: that file is named, and the report beside it.
        const KestOutcome other = Kest({module, doc, "-o", docs + "/aus.xml"});
        ASSERT_EQ(other.status, 0) << other.err;
        EXPECT_EQ(other.out.rfind("document: " + docs + "/aus.xml\nreport: " + docs + "/aus.rtf\n", 0), 0u)
            << other.out;
        std::filesystem::remove(docs + "/aus.rtf");
        const KestOutcome quiet = Kest({module, doc, "--quiet"});
        ASSERT_EQ(quiet.status, 0) << quiet.err;
        EXPECT_EQ(quiet.out, "");
        EXPECT_EQ(quiet.err, "");
        std::filesystem::remove(docs + "/aus.xml");
    }
    // No report this time, though the last run's is still there; no summary either.
    const std::string doc = WriteDocument("", "pos 1.xml");
    const KestOutcome plain = Kest({"brix", doc});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.out, "document: " + doc + "\n");
    // An error reported by the module: its message, nothing else.
    const std::string failed = WriteDocument(summary + " message=\"Fehler\" flags=\"16\"", "pos 2.xml");
    const KestOutcome bad = Kest({"brix", failed});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, "Fehler\n");
}

TEST_F(KestProgram, EnvironmentAnswersReachTheModule) {
    const std::string doc = WriteDocument("ask=\"File/dpf;file/f;Projekt;KX-Version/ruvavevu;gets/LanguageOutput;"
                                          "gets/ProgramDataDir;KestUser;Extra\"");
    KestLaunch launch;
    launch.env["KESTUSER"] = "tester";
    const KestOutcome run = Kest({"brix", doc, "--env", "Extra=Wert \xC3\xA4"}, launch);
    ASSERT_EQ(run.status, 0) << run.err;
    auto result = Result(doc);
    ASSERT_EQ(result["askError"], "");
    EXPECT_EQ(result["answer File/dpf"], docs + "/pos");
    EXPECT_EQ(result["answer file/f"], "pos");
    EXPECT_EQ(result["answer Projekt"], docs);
    EXPECT_EQ(result["answer KX-Version/ruvavevu"], "V2.0");
    EXPECT_EQ(result["answer gets/LanguageOutput"], "");
    // The build's data lies beside its libraries: "lib" next to the program's "bin".
    EXPECT_EQ(result["answer gets/ProgramDataDir"],
              std::filesystem::path(KEST_PROGRAM).parent_path().parent_path().string() + "/lib");
    EXPECT_EQ(result["answer KestUser"], "tester");
    EXPECT_EQ(result["answer Extra"], "Wert ä"); // handed over in Windows-1252
}

TEST_F(KestProgram, DocumentProblemsEndWithStatus2) {
    WriteBytes(docs + "/broken.xml", "<position>\n  <input>\n</position>\n");
    struct Case {
        std::string document;
        std::string expected;
    };
    const Case cases[] = {{docs + "/missing.xml", "missing.xml: cannot open the file"},
                          {docs, "is not a regular file"},
                          {docs + "/broken.xml", "broken.xml: line 3, column 3: malformed XML"}};
    for (const Case &c : cases) {
        const KestOutcome run = Kest({"brix", c.document});
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("kest: cannot read the document: "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.expected), std::string::npos) << run.err;
    }
    EXPECT_EQ(ReadBytes(docs + "/broken.xml"), "<position>\n  <input>\n</position>\n");
}

TEST_F(KestProgram, AModuleThatIsNotBuiltIsAClearErrorAndChangesNothing) {
    const std::string doc = WriteDocument("");
    const std::string before = ReadBytes(doc);
    KestLaunch launch;
    launch.env["KEST_MODULE_DIR"] = scratch;
    const KestOutcome run = Kest({"brix", doc}, launch);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "kest: the module Brix is not built yet: " + scratch + "/libBrix.so does not exist\n");
    EXPECT_EQ(ReadBytes(doc), before);
    EXPECT_TRUE(Entries(tmp).empty());
}

TEST_F(KestProgram, AFailedSaveLeavesTheOldFileIntact) {
    // The module adds 100 kB to the document, but files may not grow past 8 kB: the save fails half-way.
    const std::string doc = WriteDocument("bigResult=\"100000\"");
    const std::string before = ReadBytes(doc);
    KestLaunch launch;
    launch.fileSizeLimit = 8192;
    const KestOutcome run = Kest({"brix", doc}, launch);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("kest: cannot save the document: "), std::string::npos) << run.err;
    EXPECT_EQ(ReadBytes(doc), before);
    EXPECT_EQ(Entries(docs), std::vector<std::string>{"pos.xml"}); // no temporary file left behind
}

// An exception that escapes the module leaves its results in an unknown state: status 1, nothing saved, the work
// folder gone all the same.
TEST_F(KestProgram, AnExceptionOutOfTheModuleSavesNothing) {
    struct Case {
        const char *test;
        const char *module;
        std::string message;
    };
    const Case cases[] = {
        {"throwText=\"vector::_M_range_check\" workFile=\"w.tmp\"", "brix",
         "kest: the module Brix failed: vector::_M_range_check; the document was not saved\n"},
        // A module's own text is Windows-1252; the terminal gets UTF-8.
        {"throwText=\"Index au\xC3\x9F"
         "erhalb\"",
         "brix",
         "kest: the module Brix failed: Index au\xC3\x9F"
         "erhalb; the document was not saved\n"},
        {"throwOther=\"3\" workFile=\"w.tmp\"", "quarn",
         "kest: the module quarnDINr failed; the document was not saved\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.module);
        const std::string doc = WriteDocument(c.test);
        const std::string before = ReadBytes(doc);
        const KestOutcome run = Kest({c.module, doc, "--quiet"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.message);
        EXPECT_EQ(ReadBytes(doc), before);
        EXPECT_EQ(Entries(docs), std::vector<std::string>{"pos.xml"});
        EXPECT_TRUE(Entries(tmp).empty());
    }
}

TEST_F(KestProgram, AWorkFolderThatCannotBeMadeIsStatus2AndChangesNothing) {
    const std::string doc = WriteDocument("");
    const std::string before = ReadBytes(doc);
    const KestOutcome run = Kest({"brix", doc, "--workdir", root + "/missing"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.rfind("kest: cannot make a work folder in " + root + "/missing: ", 0), 0u) << run.err;
    EXPECT_EQ(ReadBytes(doc), before);
}

TEST_F(KestProgram, OutputOptionLeavesTheInputAsItWas) {
    const std::string doc = WriteDocument("");
    const std::string before = ReadBytes(doc);
    const KestOutcome run = Kest({"brix", doc, "-o", docs + "/out.xml"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadBytes(doc), before);
    EXPECT_EQ(Result(docs + "/out.xml")["entry"], "BRIX_Calc");
}

// With -o into another folder the report lands beside the saved document under its name, and the input's folder
// gets nothing: a document with results always has the report of its run beside it. The modules are told the
// saved file's name as the position's.
TEST_F(KestProgram, OutputElsewhereTakesItsReportWithIt) {
    const std::string other = root + "/other";
    std::filesystem::create_directory(other);
    for (const char *module : {"brix", "quarn"}) {
        SCOPED_TRACE(module);
        const std::string doc = WriteDocument("report=\"Bericht\" ask=\"File/dpf;File/f;Projekt\"", "pos.xml");
        const std::string before = ReadBytes(doc);
        const KestOutcome run = Kest({module, doc, "-o", other + "/ergebnis.xml"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ReadBytes(doc), before);
        EXPECT_EQ(Entries(docs), std::vector<std::string>{"pos.xml"});
        EXPECT_EQ(Entries(other), (std::vector<std::string>{"ergebnis.rtf", "ergebnis.xml"}));
        EXPECT_NE(ReadBytes(other + "/ergebnis.rtf").find("Bericht\\par"), std::string::npos);
        EXPECT_EQ(run.out.rfind("document: " + other + "/ergebnis.xml\nreport: " + other + "/ergebnis.rtf\n", 0), 0u)
            << run.out;
        auto result = Result(other + "/ergebnis.xml");
        EXPECT_EQ(result["answer File/dpf"], other + "/ergebnis");
        EXPECT_EQ(result["answer File/f"], "ergebnis");
        EXPECT_EQ(result["answer Projekt"], other);
        EXPECT_TRUE(Entries(tmp).empty());
        std::filesystem::remove(other + "/ergebnis.rtf");
        std::filesystem::remove(other + "/ergebnis.xml");
    }
}

// A reader of kest's output that goes away (`kest ... | head -1`) is no failure of the run: the results are saved,
// the work folder goes and the status is the run's own, whether stdout, stderr or both lost their reader.
TEST_F(KestProgram, AReaderThatWentAwayIsNoFailure) {
    struct Case {
        bool out;
        bool err;
        const char *module;
    };
    const Case cases[] = {{true, false, "brix"}, {false, true, "quarn"}, {true, true, "brix"}, {true, true, "quarn"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.module) + (c.out ? " stdout" : "") + (c.err ? " stderr" : ""));
        const std::string doc = WriteDocument(
            "report=\"Bericht\" workFile=\"w.tmp\" summary=\"As max = 6.28 cm\" message=\"Hinweis\" flags=\"64\"");
        KestLaunch launch;
        launch.readerGoneOut = c.out;
        launch.readerGoneErr = c.err;
        const KestOutcome run = Kest({c.module, doc}, launch);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Result(doc)["entry"], c.module == std::string("brix") ? "BRIX_Calc" : "QUARN_Calc");
        EXPECT_EQ(Entries(docs), (std::vector<std::string>{"pos.rtf", "pos.xml"}));
        EXPECT_TRUE(Entries(tmp).empty());
        std::filesystem::remove(docs + "/pos.rtf");
    }
    // A run that fails keeps its own status though nobody reads its message.
    const std::string failed = WriteDocument("message=\"Fehler\" flags=\"16\"", "pos.xml");
    KestLaunch launch;
    launch.readerGoneOut = true;
    launch.readerGoneErr = true;
    EXPECT_EQ(Kest({"brix", failed}, launch).status, 1);
    EXPECT_TRUE(Entries(tmp).empty());
}

// Standard output on a full device loses the lines that say where the results are: the results are saved, but the
// run says on stderr that its output was lost and ends with status 2, never as a silent success.
TEST_F(KestProgram, AFullStandardOutputIsNoSilentSuccess) {
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "this system has no /dev/full";
    for (const char *module : {"brix", "quarn"}) {
        SCOPED_TRACE(module);
        const std::string doc = WriteDocument("report=\"Bericht\" summary=\"As max = 6.28 cm\"");
        KestLaunch launch;
        launch.outFull = true;
        const KestOutcome run = Kest({module, doc}, launch);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_NE(run.err.find("kest: the results were saved, but standard output could not be written "
                               "(No space left on device): document: " +
                               doc + ", report: " + docs + "/pos.rtf"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(Result(doc)["entry"], module == std::string("brix") ? "BRIX_Calc" : "QUARN_Calc");
        EXPECT_TRUE(Entries(tmp).empty());
        std::filesystem::remove(docs + "/pos.rtf");
    }
}

TEST_F(KestProgram, RelativeDocumentPathsAreResolvedBeforeTheModuleRuns) {
    WriteDocument("", "rel.xml");
    KestLaunch launch;
    launch.folder = docs;
    const KestOutcome run = Kest({"brix", "rel.xml", "-o", "rel_out.xml"}, launch);
    ASSERT_EQ(run.status, 0) << run.err;
    auto result = Result(docs + "/rel_out.xml");
    EXPECT_EQ(result["document"], docs + "/rel.xml");
}

TEST_F(KestProgram, KeptWorkFolderIsNamedAndKept) {
    const std::string doc = WriteDocument("workFile=\"scratch.tmp\"");
    const std::string parent = root + "/work";
    std::filesystem::create_directory(parent);
    const KestOutcome run = Kest({"brix", doc, "--workdir", parent, "--keep-workdir"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string folder = Result(doc)["folder"];
    EXPECT_EQ(folder.rfind(parent + "/kest.", 0), 0u) << folder;
    EXPECT_EQ(run.err, "kest: work folder kept: " + folder + "\n");
    EXPECT_EQ(Entries(folder), std::vector<std::string>{"scratch.tmp"});
}

TEST_F(KestProgram, WrongArgumentsEndWithStatus2AndTheUsage) {
    const std::vector<std::vector<std::string>> cases = {
        {}, {"brix"}, {"statik", "x.xml"}, {"brix", "x.xml", "--option", "eins"}, {"brix", "x.xml", "--bogus"}};
    for (const auto &args : cases) {
        const KestOutcome run = Kest(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err.rfind("kest: ", 0), 0u) << run.err;
    }
    const KestOutcome help = Kest({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: kest brix|quarn DOC.xml", 0), 0u);
}

} // namespace
