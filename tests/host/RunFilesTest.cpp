// The files a run touches: the report and the work files never take the document's place, a save goes into the file
// behind a link and never into a device, a report is written whole or not at all, and a run that failed or was
// stopped leaves the document and the report as they were.
#include "tests/host/HostFixture.h"
#include "platform/zirev/zirev.h"

#include <csignal>
#include <filesystem>
#include <sys/stat.h>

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

// A report that cannot be written keeps its old file and leaves no temporary; the document is saved and the run
// ends with status 2, saying why.
TEST_F(RunFiles, AReportThatCannotBeWrittenKeepsItsOldFile) {
    struct Case {
        const char *name;
        const char *why;
    };
    const Case cases[] = {{"read-only", "cannot write the file: Permission denied"},
                          {"folder", "is not a regular file"},
                          {"disk full", "cannot write the file: File too large"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // 100 paragraphs of 100 bytes: a report of more than 10 kB, in a document of less than 1 kB.
        const std::string doc = WriteDocument("report=\"" + std::string(100, 'r') + "\" reportRepeat=\"100\"");
        const std::string report = docs + "/pos.rtf";
        KestLaunch launch;
        if (std::string(c.name) == "folder") {
            fs::create_directory(report);
        } else {
            WriteBytes(report, "alter Bericht");
            if (std::string(c.name) == "read-only")
                fs::permissions(report, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            else
                launch.fileSizeLimit = 8192; // the report's write fails half-way, as on a full disk
        }
        const KestOutcome run = Kest({"brix", doc, "--quiet"}, launch);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(Contains(run.err, "kest: cannot write the report " + report + ": " + c.why)) << run.err;
        EXPECT_TRUE(Contains(run.err, "the document was saved")) << run.err;
        EXPECT_EQ(SavedEntry(doc), "BRIX_Calc");
        if (fs::is_directory(report)) {
            EXPECT_TRUE(fs::is_empty(report));
        } else {
            EXPECT_EQ(ReadBytes(report), "alter Bericht");
        }
        EXPECT_EQ(Entries(docs), (std::vector<std::string>{"pos.rtf", "pos.xml"}));
        EXPECT_TRUE(Entries(tmp).empty());
        fs::permissions(report, fs::perms::owner_all);
        fs::remove(report);
    }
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
