// Putting the results in place: an edit the user saves before the document is replaced is kept whichever way kest
// was called, the reports and the document are replaced together or not at all, and no temporary is left unsaid.
// KEST_SAVE_PAUSE holds a run's save with every file staged, so the tests act in that moment deterministically.
#include "tests/host/HostFixture.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const std::string kEdited =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<position><input feld=\"2\" /><test /></position>\n";

class ResultSave : public HostFixture {
protected:
    // A launch whose save stops with its files staged; act runs then, with the program's process id, and the save
    // goes on when it returns. reached tells whether the program got that far.
    KestLaunch Paused(std::function<void(int)> act, bool *reached) {
        const std::string pipe = scratch + "/pause";
        fs::remove(pipe);
        EXPECT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        KestLaunch launch;
        launch.env["KEST_SAVE_PAUSE"] = pipe;
        *reached = false;
        launch.whileRunning = [pipe, act, reached](int pid) {
            // The pipe opens for writing once the program opens it for reading, i.e. once it pauses.
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            int fd = -1;
            while ((fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0 &&
                   std::chrono::steady_clock::now() < until) {
                siginfo_t info{};
                if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid)
                    return; // ended without pausing
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            if (fd < 0)
                return;
            *reached = true;
            act(pid);
            ::close(fd);
        };
        return launch;
    }

    static std::string Quoted(const std::string &text) {
        std::string quoted;
        for (const char ch : text)
            quoted += ch == '"'    ? std::string("&quot;")
                      : ch == '<'  ? std::string("&lt;")
                      : ch == '\n' ? "&#10;"
                                   : std::string(1, ch);
        return quoted;
    }
    static bool Contains(const std::string &text, const std::string &part) {
        return text.find(part) != std::string::npos;
    }
    // The names in the folder that are not in known.
    static std::vector<std::string> Others(const std::string &folder, const std::vector<std::string> &known) {
        std::vector<std::string> others;
        for (const std::string &name : Entries(folder))
            if (std::find(known.begin(), known.end(), name) == known.end())
                others.push_back(name);
        return others;
    }
};

// The user saves an edit while the run goes on: during the module's run, or after the run has staged the report
// and the document beside their files. Saved in place, with -o naming the document itself or -o naming a link to
// it: the edit is kept, the old report stays, nothing is left beside them, exit 2.
TEST_F(ResultSave, AnEditSavedBeforeTheDocumentIsReplacedIsKept) {
    for (const char *module : {"brix", "quarn"}) {
        for (const std::string output : {"", "pos.xml", "link.xml"}) {
            for (const bool duringModule : {true, false}) {
                SCOPED_TRACE(std::string(module) + " -o '" + output + "'" +
                             (duringModule ? " during the module's run" : " after staging"));
                const std::string doc = WriteDocument(
                    "report=\"Bericht\"" + (duringModule ? " editDocument=\"" + Quoted(kEdited) + "\"" : ""));
                const std::string report = docs + "/pos.rtf";
                WriteBytes(report, "alter Bericht");
                std::vector<std::string> known = {"pos.rtf", "pos.xml"};
                if (output == "link.xml") {
                    fs::create_symlink("pos.xml", docs + "/link.xml");
                    known.insert(known.begin(), "link.xml");
                }
                std::vector<std::string> args = {module, doc, "--quiet"};
                if (!output.empty())
                    args.insert(args.end(), {"-o", docs + "/" + output});
                bool reached = false;
                std::vector<std::string> staged;
                const KestLaunch launch = duringModule ? KestLaunch{}
                                                       : Paused(
                                                             [&](int) {
                                                                 staged = Others(docs, known);
                                                                 WriteBytes(doc, kEdited);
                                                             },
                                                             &reached);
                const KestOutcome run = Kest(args, launch);
                EXPECT_EQ(run.status, 2) << run.err;
                EXPECT_TRUE(Contains(run.err, "kest: the document " + doc + " changed during the run")) << run.err;
                EXPECT_EQ(ReadBytes(doc), kEdited);
                EXPECT_EQ(ReadBytes(report), "alter Bericht");
                EXPECT_EQ(Entries(docs), known);
                EXPECT_TRUE(Entries(tmp).empty());
                if (!duringModule) {
                    EXPECT_TRUE(reached);
                    EXPECT_EQ(staged.size(), 2u) << "the report and the document are staged at the pause";
                }
                for (const std::string &name : Entries(docs))
                    fs::remove(docs + "/" + name);
            }
        }
    }
    // With -o naming another file, that file is the one the save replaces: an edit of it is kept the same way.
    const std::string doc = WriteDocument("report=\"Bericht\"");
    const std::string before = ReadBytes(doc);
    const std::string out = docs + "/out.xml";
    WriteBytes(out, "alte Ausgabe");
    bool reached = false;
    const KestOutcome run =
        Kest({"brix", doc, "-o", out, "--quiet"}, Paused([&](int) { WriteBytes(out, kEdited); }, &reached));
    EXPECT_TRUE(reached);
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_TRUE(Contains(run.err, "kest: the output " + out + " changed during the run")) << run.err;
    EXPECT_EQ(ReadBytes(out), kEdited);
    EXPECT_EQ(ReadBytes(doc), before);
    EXPECT_EQ(Entries(docs), (std::vector<std::string>{"out.xml", "pos.xml"}));
}

// Makes the folder one in which no file can be made or removed, for root too (an immutable folder), and back.
class UnwritableFolder {
public:
    explicit UnwritableFolder(const std::string &folder) : m_folder(folder) {
        if (::geteuid() != 0) {
            m_done = ::chmod(folder.c_str(), 0555) == 0;
            return;
        }
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags |= FS_IMMUTABLE_FL;
            m_done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        if (fd >= 0)
            ::close(fd);
    }
    ~UnwritableFolder() { Undo(); }
    UnwritableFolder(const UnwritableFolder &) = delete;
    UnwritableFolder &operator=(const UnwritableFolder &) = delete;
    bool Done() const { return m_done; }
    void Undo() {
        if (!m_done)
            return;
        m_done = false;
        if (::geteuid() != 0) {
            ::chmod(m_folder.c_str(), 0755);
            return;
        }
        const int fd = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        int flags = 0;
        if (fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
        }
        if (fd >= 0)
            ::close(fd);
    }

private:
    std::string m_folder;
    bool m_done = false;
};

// The folder becomes read-only while the save goes on: nothing is replaced, exit 2, and the temporaries that can
// no longer be removed are named. The next run removes them and says so in one line.
TEST_F(ResultSave, AFolderMadeReadOnlyDuringTheSaveNamesTheTemporariesLeft) {
    for (const char *module : {"brix", "quarn"}) {
        SCOPED_TRACE(module);
        const std::string doc = WriteDocument("report=\"Bericht\"");
        const std::string before = ReadBytes(doc);
        const std::string report = docs + "/pos.rtf";
        WriteBytes(report, "alter Bericht");
        std::unique_ptr<UnwritableFolder> locked;
        bool reached = false;
        const KestOutcome run = Kest({module, doc, "--quiet"},
                                     Paused([&](int) { locked = std::make_unique<UnwritableFolder>(docs); }, &reached));
        ASSERT_TRUE(reached);
        if (!locked->Done())
            GTEST_SKIP() << "this file system cannot make a folder read-only for this user";
        locked->Undo();
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_TRUE(Contains(run.err, "kest: cannot write the report " + report + ": ")) << run.err;
        EXPECT_EQ(ReadBytes(doc), before);
        EXPECT_EQ(ReadBytes(report), "alter Bericht");
        const std::vector<std::string> left = Others(docs, {"pos.rtf", "pos.xml"});
        EXPECT_EQ(left.size(), 2u);
        for (const std::string &name : left)
            EXPECT_TRUE(Contains(run.err, "the temporary file " + docs + "/" + name + " could not be removed"))
                << run.err;

        const KestOutcome next = Kest({module, doc, "--quiet"});
        EXPECT_EQ(next.status, 0) << next.err;
        EXPECT_EQ(std::count(next.err.begin(), next.err.end(), '\n'), 1) << next.err;
        for (const std::string &name : left)
            EXPECT_TRUE(Contains(next.err, docs + "/" + name)) << next.err;
        EXPECT_EQ(Entries(docs), (std::vector<std::string>{"pos.rtf", "pos.xml"}));
        fs::remove(report);
    }
}

// A run killed while its files are staged leaves their temporaries; the next run removes them with one "Hinweis"
// and saves as usual.
TEST_F(ResultSave, TemporariesOfAKilledRunAreRemovedByTheNextRun) {
    const std::string doc = WriteDocument("report=\"Bericht\"");
    bool reached = false;
    const KestOutcome killed = Kest({"brix", doc, "--quiet"}, Paused([](int pid) { ::kill(pid, SIGKILL); }, &reached));
    ASSERT_TRUE(reached);
    EXPECT_EQ(killed.status, -1);
    const std::vector<std::string> left = Others(docs, {"pos.xml"});
    ASSERT_EQ(left.size(), 2u);

    const KestOutcome next = Kest({"brix", doc, "--quiet"});
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(next.err.rfind("kest: Hinweis: ", 0), 0u) << next.err;
    EXPECT_EQ(std::count(next.err.begin(), next.err.end(), '\n'), 1) << next.err;
    for (const std::string &name : left)
        EXPECT_TRUE(Contains(next.err, docs + "/" + name)) << next.err;
    EXPECT_EQ(Entries(docs), (std::vector<std::string>{"pos.rtf", "pos.xml"}));

    // With -o into another folder the report and its temporaries are there, and the next run looks there.
    const std::string other = root + "/other";
    fs::create_directory(other);
    reached = false;
    const std::vector<std::string> args = {"brix", doc, "-o", other + "/aus.xml", "--quiet"};
    const KestOutcome killedElsewhere = Kest(args, Paused([](int pid) { ::kill(pid, SIGKILL); }, &reached));
    ASSERT_TRUE(reached);
    EXPECT_EQ(killedElsewhere.status, -1);
    const std::vector<std::string> leftElsewhere = Others(other, {});
    ASSERT_EQ(leftElsewhere.size(), 2u);
    const KestOutcome nextElsewhere = Kest(args);
    EXPECT_EQ(nextElsewhere.status, 0) << nextElsewhere.err;
    for (const std::string &name : leftElsewhere)
        EXPECT_TRUE(Contains(nextElsewhere.err, other + "/" + name)) << nextElsewhere.err;
    EXPECT_EQ(Entries(other), (std::vector<std::string>{"aus.rtf", "aus.xml"}));
    EXPECT_EQ(Entries(docs), (std::vector<std::string>{"pos.rtf", "pos.xml"}));
}

// Only temporaries of the run's own files and naming go: those of a process that no longer exists, or older than
// any save takes. A save under way (its process lives) and every other file stay.
TEST_F(ResultSave, OnlyLeftTemporariesOfTheRunsOwnFilesAreRemoved) {
    const pid_t gone = fork();
    if (gone == 0)
        _exit(0);
    ASSERT_GT(gone, 0);
    ASSERT_EQ(waitpid(gone, nullptr, 0), gone);
    const std::string dead = std::to_string(gone);
    const std::string live = std::to_string(getpid());
    struct Case {
        std::string name;
        bool old;
        bool removed;
    };
    const Case cases[] = {
        {".pos.xml." + dead + ".a1B2c3", false, true},  // of a killed run
        {".pos.rtf." + dead + ".Zz9yY8", false, true},  // its report
        {".pos.xml." + live + ".abcdef", false, false}, // a save under way
        {".pos.xml." + live + ".ghijkl", true, true},   // older than a day: the process id was given again
        {".pos.xml.backup", true, false},               // the user's own
        {".pos.xml." + dead + ".abcde", false, false},  // not of our naming
        {".pos.xml." + dead + "x.abcdef", false, false},
        {"pos.xml." + dead + ".abcdef", false, false},
        {".other.xml." + dead + ".abcdef", false, false}, // beside another document
    };
    const std::string doc = WriteDocument("");
    for (const Case &c : cases) {
        WriteBytes(docs + "/" + c.name, "temporary");
        if (c.old)
            fs::last_write_time(docs + "/" + c.name, fs::file_time_type::clock::now() - std::chrono::hours(48));
    }
    fs::create_directory(docs + "/.pos.xml." + dead + ".folder");
    const KestOutcome run = Kest({"brix", doc, "--quiet"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fs::exists(docs + "/" + c.name), !c.removed);
        EXPECT_EQ(Contains(run.err, docs + "/" + c.name + ",") || Contains(run.err, docs + "/" + c.name + "\n"),
                  c.removed)
            << run.err;
    }
    EXPECT_TRUE(fs::is_directory(docs + "/.pos.xml." + dead + ".folder"));
}

} // namespace
