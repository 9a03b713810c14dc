// The files a run touches: the report and the work files never take the document's place, a save goes into the file
// behind a link and never into a device, a report is written whole or not at all, and a run that failed or was
// stopped leaves the document and the report as they were.
#include "tests/host/HostFixture.h"
#include "platform/zirev/zirev.h"

#include <csignal>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class RunFiles : public HostFixture {
protected:
    // The export the stand-in module recorded in the saved document; empty when the module's results are not in it.
    static std::string SavedEntry(const std::string &path) {
        const int32_t doc = ZIREV_OpenDoc(path.c_str());
        if (doc <= 0)
            return std::string();
        const int32_t result = ZIREV_FindFirstChild(ZIREV_GetRootElement(doc), "result");
        const char *entry = result > 0 ? ZIREV_GetString(result, "entry") : nullptr;
        std::string text = entry ? entry : "";
        ZIREV_CloseDoc(doc);
        return text;
    }
    static bool Contains(const std::string &text, const std::string &part) {
        return text.find(part) != std::string::npos;
    }
};

// A run whose report or work file would be the document or its output is refused before anything is written.
TEST_F(RunFiles, NamesThatWouldReplaceTheDocumentAreRefused) {
    struct Case {
        const char *module;
        const char *name;
        std::vector<std::string> extra;
        const char *message;
    };
    const Case cases[] = {
        {"brix", "pos.rtf", {}, "the report "},
        {"quarn", "pos.rtf", {}, "the report "},
        {"brix", "pos.sus", {}, "the work file "},
        {"brix", "pos.xml", {"-o", "OUT/pos.rtf"}, "would replace the output"},
        {"quarn", "pos.xml", {"-o", "OUT/pos.rtf"}, "would replace the output"},
        {"brix", "pos.xml", {"-o", "OUT/missing/out.xml"}, "does not exist"},
        // The report and the work file go beside the -o file, under its name.
        {"brix", "pos.rtf", {"-o", "OUT/pos.xml"}, "the report "},
        {"quarn", "pos.rtf", {"-o", "OUT/pos"}, "the report "},
        {"brix", "pos.sus", {"-o", "OUT/pos.xml"}, "the work file "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.module) + " " + c.name);
        const std::string doc = WriteDocument("report=\"Bericht\" workFile=\"w.tmp\"", c.name);
        const std::string before = ReadBytes(doc);
        std::vector<std::string> args = {c.module, doc};
        for (std::string a : c.extra) {
            if (a.rfind("OUT/", 0) == 0)
                a = docs + a.substr(3);
            args.push_back(a);
        }
        const KestOutcome run = Kest(args);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_TRUE(Contains(run.err, c.message)) << run.err;
        EXPECT_EQ(ReadBytes(doc), before);
        EXPECT_EQ(Entries(docs), std::vector<std::string>{c.name});
        EXPECT_TRUE(Entries(tmp).empty());
        fs::remove(doc);
    }
    // quarnDINr keeps no work file of the position's name: a document "pos.sus" is an ordinary name there.
    const std::string sus = WriteDocument("", "pos.sus");
    EXPECT_EQ(Kest({"quarn", sus}).status, 0);
    EXPECT_EQ(SavedEntry(sus), "QUARN_Calc");
}

// A symbolic link to the document stays a link; the file behind it gets the results, and no temporary file is left
// in either folder.
TEST_F(RunFiles, ALinkedDocumentIsSavedIntoTheFileBehindTheLink) {
    const std::string real = root + "/real";
    fs::create_directory(real);
    const std::string target = real + "/pos.xml";
    WriteBytes(target, ReadBytes(WriteDocument("")));
    fs::remove(docs + "/pos.xml");
    fs::create_symlink("../real/pos.xml", docs + "/link.xml");
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"brix", docs + "/link.xml"}, {"brix", target, "-o", docs + "/link.xml"}}) {
        const KestOutcome run = Kest(args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(fs::is_symlink(docs + "/link.xml"));
        EXPECT_EQ(SavedEntry(target), "BRIX_Calc");
        EXPECT_EQ(Entries(docs), std::vector<std::string>{"link.xml"});
        EXPECT_EQ(Entries(real), std::vector<std::string>{"pos.xml"});
        WriteBytes(target, "<?xml version=\"1.0\"?>\n<position><input /><test /></position>\n");
    }
}

// An output that is no regular file (here a pipe; a device is refused the same way) is refused before the run.
TEST_F(RunFiles, AnOutputThatIsNoRegularFileIsRefused) {
    const std::string doc = WriteDocument("");
    const std::string before = ReadBytes(doc);
    const std::string pipe = docs + "/pipe";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    const KestOutcome run = Kest({"brix", doc, "-o", pipe});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(Contains(run.err, "cannot save the document to " + pipe + ": is not a regular file")) << run.err;
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(ReadBytes(doc), before);
}

// A report that cannot be written is known before the run: read-only, a folder or a named pipe of its name, or a
// folder where no file can be made. The run is refused with status 2 and nothing is written; the pipe is never
// opened, so the run does not wait on it. With -o the report is the one beside the output, and the same holds there.
TEST_F(RunFiles, AReportThatCannotBeWrittenIsRefusedBeforeTheRun) {
    struct Case {
        const char *name;
        const char *module;
        const char *why;
    };
    const Case cases[] = {{"read-only", "brix", "cannot write the file: Permission denied"},
                          {"folder", "quarn", "is not a regular file but a folder"},
                          {"pipe", "brix", "is not a regular file but a named pipe"},
                          {"pipe", "quarn", "is not a regular file but a named pipe"}};
    const std::string other = root + "/other";
    fs::create_directory(other);
    for (const bool elsewhere : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + c.module + (elsewhere ? " -o" : ""));
            const std::string doc = WriteDocument("report=\"Bericht\" workFile=\"w.tmp\"");
            const std::string before = ReadBytes(doc);
            const std::string folder = elsewhere ? other : docs;
            const std::string report = folder + "/pos.rtf";
            if (std::string(c.name) == "folder") {
                fs::create_directory(report);
            } else if (std::string(c.name) == "pipe") {
                ASSERT_EQ(mkfifo(report.c_str(), 0644), 0);
            } else {
                WriteBytes(report, "alter Bericht");
                fs::permissions(report, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            }
            std::vector<std::string> args = {c.module, doc, "--quiet"};
            if (elsewhere)
                args.insert(args.end(), {"-o", other + "/pos.xml"});
            const KestOutcome run = Kest(args);
            EXPECT_EQ(run.status, 2);
            EXPECT_TRUE(
                Contains(run.err, "kest: cannot write the report " + report + ": " + c.why + "; nothing was written"))
                << run.err;
            EXPECT_EQ(ReadBytes(doc), before);
            if (std::string(c.name) == "read-only") {
                EXPECT_EQ(ReadBytes(report), "alter Bericht");
            }
            const std::vector<std::string> left =
                elsewhere ? std::vector<std::string>{"pos.rtf"} : std::vector<std::string>{"pos.rtf", "pos.xml"};
            EXPECT_EQ(Entries(folder), left);
            EXPECT_TRUE(Entries(tmp).empty());
            fs::permissions(report, fs::perms::owner_all);
            fs::remove(report);
        }
    }
}

// A document or output that is read-only is never replaced, in place or through -o, also by a user whom the file
// system would let rename over it: the run is refused with status 2 before the module runs, and nothing is written.
// A file without any write permission is read-only for root as well, so the case holds in every build.
TEST_F(RunFiles, AReadOnlyDocumentOrOutputIsRefusedBeforeTheRun) {
    struct Case {
        const char *name;
        const char *module;
        const char *output; // empty: in place
    };
    const Case cases[] = {{"in place", "brix", ""},
                          {"in place", "quarn", ""},
                          {"output", "brix", "alt.xml"},
                          {"output", "quarn", "alt.xml"},
                          {"link to the output", "brix", "link.xml"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.module);
        const std::string doc = WriteDocument("report=\"Bericht\"");
        const std::string out = docs + "/alt.xml";
        const std::string output = *c.output ? docs + "/" + c.output : std::string();
        const std::string readOnly = *c.output ? out : doc;
        if (*c.output)
            WriteBytes(out, "alte Ausgabe");
        if (std::string(c.output) == "link.xml")
            fs::create_symlink("alt.xml", output);
        fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        const std::string before = ReadBytes(readOnly);
        const std::vector<std::string> entries = Entries(docs);
        std::vector<std::string> args = {c.module, doc, "--quiet"};
        if (!output.empty())
            args.insert(args.end(), {"-o", output});
        const KestOutcome run = Kest(args);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_TRUE(Contains(run.err, "cannot save the document to " + (output.empty() ? doc : output) +
                                          ": cannot write the file: Permission denied"))
            << run.err;
        EXPECT_EQ(ReadBytes(readOnly), before);
        EXPECT_EQ(fs::status(readOnly).permissions(),
                  fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        EXPECT_EQ(Entries(docs), entries) << "no report, no temporary";
        EXPECT_TRUE(Entries(tmp).empty());
        for (const std::string &name : Entries(docs))
            fs::remove(docs + "/" + name);
    }
}

// The same as an ordinary user for a file that has write permissions, but not for that user: another user's file in
// a folder everyone may write to. Root runs the program as an unprivileged user for it; a user who is not root
// cannot make another user's file, so the case needs root.
TEST_F(RunFiles, AnotherUsersFileIsNotReplacedByAnOrdinaryUser) {
    if (geteuid() != 0)
        GTEST_SKIP() << "only root can make a file of another user and run kest as an ordinary user";
    constexpr uid_t kNobody = 65534;
    for (const std::string &folder : {root, docs, tmp, scratch})
        ::chmod(folder.c_str(), 0777);
    for (const char *module : {"brix", "quarn"}) {
        for (const bool inPlace : {true, false}) {
            SCOPED_TRACE(std::string(module) + (inPlace ? " in place" : " -o"));
            const std::string doc = WriteDocument("report=\"Bericht\"");
            const std::string out = docs + "/alt.xml";
            WriteBytes(out, "alte Ausgabe");
            // Readable by everyone, writable by its owner root only.
            ::chmod(doc.c_str(), 0644);
            ::chmod(out.c_str(), 0644);
            const std::string target = inPlace ? doc : out;
            const std::string before = ReadBytes(target);
            std::vector<std::string> args = {module, doc, "--quiet"};
            if (!inPlace)
                args.insert(args.end(), {"-o", out});
            KestLaunch launch;
            launch.user = kNobody;
            const KestOutcome run = Kest(args, launch);
            EXPECT_EQ(run.status, 2) << run.err;
            EXPECT_TRUE(Contains(run.err, "cannot save the document to " + target +
                                              ": cannot write the file: Permission denied"))
                << run.err;
            EXPECT_EQ(ReadBytes(target), before);
            EXPECT_EQ(Entries(docs), (std::vector<std::string>{"alt.xml", "pos.xml"}));
            // The same user may save into a file of its own beside it: the refusal above is the file's, not the
            // folder's.
            const std::string own = docs + "/eigen.xml";
            WriteBytes(own, "alte Ausgabe");
            ASSERT_EQ(::chown(own.c_str(), kNobody, kNobody), 0);
            const KestOutcome allowed = Kest({module, doc, "--quiet", "-o", own}, launch);
            EXPECT_EQ(allowed.status, 0) << allowed.err;
            for (const std::string &name : Entries(docs))
                fs::remove(docs + "/" + name);
        }
    }
}

// A folder in which no file can be made keeps the report from being written; root may write anywhere, except on a
// file system mounted read-only, so the case needs an ordinary user.
TEST_F(RunFiles, AFolderWithoutWriteRightIsRefusedBeforeTheRun) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root may create files in any folder";
    const std::string doc = WriteDocument("report=\"Bericht\"");
    const std::string before = ReadBytes(doc);
    fs::permissions(docs, fs::perms::owner_read | fs::perms::owner_exec);
    const KestOutcome run = Kest({"brix", doc, "--quiet"});
    fs::permissions(docs, fs::perms::owner_all);
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(Contains(run.err, "no file can be created in the folder " + docs)) << run.err;
    EXPECT_EQ(ReadBytes(doc), before);
    EXPECT_EQ(Entries(docs), std::vector<std::string>{"pos.xml"});
}

// Under a file-size limit (or on a full disk) the report's write fails half-way. The program is not ended by the
// limit's signal: the run ends with status 2 and says why, and, as the reports are written before the document,
// neither the document nor the old report is touched and no temporary is left.
TEST_F(RunFiles, AReportWriteThatFailsHalfWayWritesNothing) {
    for (const char *module : {"brix", "quarn"}) {
        SCOPED_TRACE(module);
        // 100 paragraphs of 100 bytes: a report of more than 10 kB, in a document of less than 1 kB.
        const std::string doc = WriteDocument("report=\"" + std::string(100, 'r') + "\" reportRepeat=\"100\"");
        const std::string before = ReadBytes(doc);
        const std::string report = docs + "/pos.rtf";
        WriteBytes(report, "alter Bericht");
        KestLaunch launch;
        launch.fileSizeLimit = 8192;
        const KestOutcome run = Kest({module, doc, "--quiet"}, launch);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_TRUE(Contains(run.err, "kest: cannot write the report " + report +
                                          ": cannot write the file: File too large; nothing was written"))
            << run.err;
        EXPECT_EQ(ReadBytes(doc), before);
        EXPECT_EQ(ReadBytes(report), "alter Bericht");
        EXPECT_EQ(Entries(docs), (std::vector<std::string>{"pos.rtf", "pos.xml"}));
        EXPECT_TRUE(Entries(tmp).empty());
        fs::remove(report);
    }
}

// An edit the user saves while the run goes on is kept: the run writes neither the document nor the report and
// says that the document changed.
TEST_F(RunFiles, AnEditSavedDuringTheRunIsKept) {
    const std::string edited =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<position><input feld=\"2\" /><test /></position>\n";
    for (const char *module : {"brix", "quarn"}) {
        SCOPED_TRACE(module);
        std::string quoted;
        for (const char ch : edited)
            quoted += ch == '"'    ? std::string("&quot;")
                      : ch == '<'  ? std::string("&lt;")
                      : ch == '\n' ? std::string("&#10;")
                                   : std::string(1, ch);
        const std::string doc = WriteDocument("report=\"Bericht\" editDocument=\"" + quoted + "\"");
        const KestOutcome run = Kest({module, doc, "--quiet"});
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(Contains(run.err, "kest: the document " + doc + " changed during the run")) << run.err;
        EXPECT_EQ(ReadBytes(doc), edited);
        EXPECT_EQ(Entries(docs), std::vector<std::string>{"pos.xml"});
        EXPECT_TRUE(Entries(tmp).empty());
    }
    // Written to another file with -o, the run replaces nothing of the user's: it completes.
    const std::string doc = WriteDocument("editDocument=\"x\"");
    const KestOutcome run = Kest({"brix", doc, "-o", docs + "/out.xml", "--quiet"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(SavedEntry(docs + "/out.xml"), "BRIX_Calc");
}

// New files get the permissions the umask leaves, as any program's; a replaced file keeps its own.
TEST_F(RunFiles, NewFilesFollowTheUmaskAndReplacedFilesKeepTheirMode) {
    for (const char *module : {"brix", "quarn"}) {
        SCOPED_TRACE(module);
        const std::string doc = WriteDocument("report=\"Bericht\"");
        KestLaunch launch;
        launch.umask = 027;
        const KestOutcome run = Kest({module, doc, "-o", docs + "/out.xml", "--quiet"}, launch);
        ASSERT_EQ(run.status, 0) << run.err;
        struct stat out {
        }, report{};
        ASSERT_EQ(::stat((docs + "/out.xml").c_str(), &out), 0);
        ASSERT_EQ(::stat((docs + "/out.rtf").c_str(), &report), 0);
        EXPECT_EQ(out.st_mode & 0777, 0640u);
        EXPECT_EQ(report.st_mode & 0777, 0640u);
        fs::remove(docs + "/out.rtf");
        ASSERT_EQ(Kest({module, doc, "--quiet"}, launch).status, 0);
        ASSERT_EQ(::stat((docs + "/pos.rtf").c_str(), &report), 0);
        EXPECT_EQ(report.st_mode & 0777, 0640u);
        fs::permissions(docs + "/pos.rtf", fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
        launch.umask = 077;
        ASSERT_EQ(Kest({module, doc, "--quiet"}, launch).status, 0);
        ASSERT_EQ(::stat((docs + "/pos.rtf").c_str(), &report), 0);
        EXPECT_EQ(report.st_mode & 0777, 0604u);
        fs::remove(docs + "/out.xml");
        fs::remove(docs + "/pos.rtf");
    }
}

// The module's temporary files go into the run's work folder, which goes with the run however it ends.
TEST_F(RunFiles, TheModulesTemporaryFolderIsTheWorkFolder) {
    const std::string doc = WriteDocument("");
    ASSERT_EQ(Kest({"quarn", doc, "--quiet"}).status, 0);
    const int32_t saved = ZIREV_OpenDoc(doc.c_str());
    const int32_t result = ZIREV_FindFirstChild(ZIREV_GetRootElement(saved), "result");
    const std::string tmpdir = ZIREV_GetString(result, "tmpdir");
    EXPECT_EQ(tmpdir, ZIREV_GetString(result, "folder"));
    EXPECT_EQ(tmpdir.rfind(tmp + "/kest.", 0), 0u) << tmpdir;
    ZIREV_CloseDoc(saved);
}

// XML 1.0 allows no control characters but tab, line feed and carriage return: a document holding one is refused
// with its line and column, written or referenced, and stays as it is.
TEST_F(RunFiles, ControlCharactersInTheDocumentAreRefused) {
    for (const std::string &text : {std::string("a\x01"
                                                "b"),
                                    std::string("a&#1;b"), std::string("a&#x1F;b")}) {
        SCOPED_TRACE(text);
        const std::string doc = WriteDocument("summary=\"" + text + "\"");
        const std::string before = ReadBytes(doc);
        const KestOutcome run = Kest({"brix", doc, "--quiet"});
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(Contains(run.err, "line 4, column 19: ")) << run.err;
        EXPECT_TRUE(Contains(run.err, "control character U+00")) << run.err;
        EXPECT_EQ(ReadBytes(doc), before);
        EXPECT_EQ(Entries(docs), std::vector<std::string>{"pos.xml"});
    }
    const std::string doc = WriteDocument("summary=\"a&#9;b&#10;c\"");
    EXPECT_EQ(Kest({"brix", doc, "--quiet"}).status, 0);
}

// The module reported an error, or a signal stopped the run: the document stays byte for byte, the old report
// stays, no new one is left and the work folder is gone.
TEST_F(RunFiles, AFailedOrStoppedRunLeavesDocumentAndReportAsTheyWere) {
    struct Case {
        const char *name;
        std::string test;
        const char *module;
        int status;
        const char *message;
    };
    const Case cases[] = {
        {"error box", "message=\"Fehler\" flags=\"16\"", "brix", 1, "Fehler\n"},
        {"quarn result", "returnValue=\"3\"", "quarn", 1, "kest: quarnDINr returned 3\n"},
        {"SIGTERM", "stopSignal=\"" + std::to_string(SIGTERM) + "\"", "brix", 128 + SIGTERM, "kest: stopped by signal"},
        {"SIGINT", "stopSignal=\"" + std::to_string(SIGINT) + "\"", "quarn", 128 + SIGINT, "kest: stopped by signal"},
    };
    for (const bool oldReport : {false, true}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (oldReport ? " with an old report" : ""));
            const std::string doc = WriteDocument("report=\"Bericht\" workFile=\"w.tmp\" " + c.test);
            const std::string before = ReadBytes(doc);
            if (oldReport)
                WriteBytes(docs + "/pos.rtf", "alter Bericht");
            const KestOutcome run = Kest({c.module, doc, "--quiet"});
            EXPECT_EQ(run.status, c.status) << run.err;
            EXPECT_TRUE(Contains(run.err, c.message)) << run.err;
            EXPECT_EQ(ReadBytes(doc), before);
            if (oldReport) {
                EXPECT_EQ(ReadBytes(docs + "/pos.rtf"), "alter Bericht");
                EXPECT_EQ(Entries(docs), (std::vector<std::string>{"pos.rtf", "pos.xml"}));
            } else {
                EXPECT_EQ(Entries(docs), std::vector<std::string>{"pos.xml"});
            }
            EXPECT_TRUE(Entries(tmp).empty());
            fs::remove(docs + "/pos.rtf");
        }
    }
}

// A report the module names relative to its current folder lands in the work folder and goes with it, even though
// it is written after the module's run, never in the folder kest was started from.
TEST_F(RunFiles, AReportOfARelativeNameStaysInTheWorkFolder) {
    const std::string doc = WriteDocument("report=\"Bericht\" reportName=\"schnell.rtf\"");
    KestLaunch launch;
    launch.folder = scratch;
    const KestOutcome run = Kest({"quarn", doc, "--quiet"}, launch);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(fs::exists(scratch + "/schnell.rtf"));
    EXPECT_EQ(Entries(docs), std::vector<std::string>{"pos.xml"});
    EXPECT_TRUE(Entries(tmp).empty());
}

// The longest names a file system holds are saved; the temporary beside them gets a name that fits.
TEST_F(RunFiles, NamesOfUpTo255BytesAreSaved) {
    for (const size_t length : {248u, 251u, 255u}) {
        SCOPED_TRACE(length);
        const std::string name = std::string(length - 4, 'p') + ".xml";
        const std::string doc = WriteDocument("report=\"Bericht\"", name);
        const KestOutcome run = Kest({"brix", doc, "--quiet"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(SavedEntry(doc), "BRIX_Calc");
        const std::string report = std::string(length - 4, 'p') + ".rtf";
        EXPECT_EQ(Entries(docs), (std::vector<std::string>{report, name}));
        fs::remove(doc);
        fs::remove(docs + "/" + report);
    }
}

} // namespace
