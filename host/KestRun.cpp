#include "host/KestRun.h"

#include "host/EnvironmentAnswers.h"
#include "host/KestError.h"
#include "host/ModuleLibrary.h"
#include "host/ResultSave.h"
#include "host/RunFiles.h"
#include "host/RunMonitor.h"
#include "host/RunSummary.h"
#include "host/SignalStop.h"
#include "host/WorkFolder.h"
#include "platform/Cp1252.h"
#include "platform/FileReplace.h"
#include "platform/ruvavevu/ruvavevu_host.h"
#include "platform/zirev/zirev.h"

#include <csignal>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <unistd.h>

namespace kest {
namespace {

using BrixCalc = void (*)(int, int);
using QuarnCalc = int (*)(int, int);

// The document, closed when the run ends however it ends.
class OpenDocument {
public:
    explicit OpenDocument(const std::string &path) {
        const auto name = plat::Utf8ToCp1252(path);
        if (!name)
            throw KestError(kExitHostError, "the document's path \"" + path +
                                                "\" holds characters that the modules cannot handle (outside "
                                                "Windows-1252)");
        m_handle = ZIREV_OpenDoc(name->c_str());
        if (m_handle <= 0)
            throw KestError(kExitHostError,
                            "cannot read the document: " + plat::Cp1252ToUtf8(ZIREV_GetLastErrorString()));
    }
    ~OpenDocument() { ZIREV_CloseDoc(m_handle); }
    OpenDocument(const OpenDocument &) = delete;
    OpenDocument &operator=(const OpenDocument &) = delete;
    int32_t Handle() const { return m_handle; }

private:
    int32_t m_handle = 0;
};

std::string AbsolutePath(const std::string &path) {
    return std::filesystem::absolute(path).lexically_normal().string();
}

std::string ProgramPath() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.string();
}

void SetEnvironmentAnswers(const KestOptions &options, const std::string &position, const std::string &programPath) {
    HostFacts facts;
    facts.module = options.module;
    facts.document = position;
    facts.programDir = std::filesystem::path(programPath).parent_path().string();
    // The build puts the modules' data (kest.ini, dictionaries) beside the libraries.
    facts.resourceDir = ModuleLibrary::Folder(nullptr, programPath);
    if (const char *user = std::getenv("KESTUSER"))
        facts.kestUser = user;
    facts.overrides = options.env;
    const auto answers = EnvironmentAnswers(facts);
    RUV_HostClearEnv();
    for (const auto &[key, value] : answers)
        RUV_HostSetEnv(key.c_str(), value.c_str());
}

// The modules' reports are held in memory for the run and written with the document only when it succeeds.
class HeldReports {
public:
    HeldReports() { RUV_HostHoldReports(1); }
    ~HeldReports() { RUV_HostHoldReports(0); }
    HeldReports(const HeldReports &) = delete;
    HeldReports &operator=(const HeldReports &) = delete;
};

// The document as it is saved, written into the work folder and read back, so that the host puts it in place
// together with the reports.
std::string DocumentBytes(int32_t doc, const std::string &workFolder) {
    const std::string file = workFolder + "/document.xml";
    const auto name = plat::Utf8ToCp1252(file);
    if (!name)
        throw KestError(kExitHostError, "cannot save the document: the work folder's path " + workFolder +
                                            " holds characters outside Windows-1252");
    if (!ZIREV_DumpElementToXml(ZIREV_GetRootElement(doc), name->c_str()))
        throw KestError(kExitHostError, "cannot save the document: " + plat::Cp1252ToUtf8(ZIREV_GetLastErrorString()));
    std::FILE *f = std::fopen(file.c_str(), "rbe");
    std::string bytes;
    char buffer[65536];
    size_t n = 0;
    while (f && (n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.append(buffer, n);
    const bool ok = f && !std::ferror(f);
    if (f)
        std::fclose(f);
    std::remove(file.c_str());
    if (!ok)
        throw KestError(kExitHostError, "cannot save the document: cannot read it back from " + file);
    return bytes;
}

// The module's temporary files go into the run's work folder, so they go with it however the run ends.
class ModuleTemporaryFolder {
public:
    explicit ModuleTemporaryFolder(const std::string &folder) {
        if (const char *old = std::getenv("TMPDIR"))
            m_old = old;
        m_had = std::getenv("TMPDIR") != nullptr;
        ::setenv("TMPDIR", folder.c_str(), 1);
    }
    ~ModuleTemporaryFolder() {
        if (m_had)
            ::setenv("TMPDIR", m_old.c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }
    ModuleTemporaryFolder(const ModuleTemporaryFolder &) = delete;
    ModuleTemporaryFolder &operator=(const ModuleTemporaryFolder &) = delete;

private:
    std::string m_old;
    bool m_had = false;
};

} // namespace

int RunKest(const KestOptions &options, const std::string &programPath, std::FILE *err, std::FILE *out) {
    // First, so every thread the run starts leaves these signals to the watching thread.
    SignalStop stop(err);
    // Resolved now: the module runs in another current folder.
    const std::string document = AbsolutePath(options.document);
    const std::string output = options.output.empty() ? std::string() : AbsolutePath(options.output);
    // The file the results are saved to: the modules name the report and their work files after it, so a document
    // with results always has its report beside it.
    const std::string saved = output.empty() ? document : output;

    // A write past a file-size limit fails with EFBIG and takes the path of a failed write, instead of ending the
    // program half-way through a file. A reader of stdout or stderr that went away (`kest ... | head -1`) is no
    // failure of the run: the write fails with EPIPE, is ignored, and the run saves and ends as it would.
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);

    OpenDocument doc(document);
    const SaveTarget target(document, output);
    CheckRunFiles(options.module, document, output);
    RemoveLeftTemporaries(document, output, err);
    const ModuleLibrary module(options.module, ModuleLibrary::Folder(std::getenv("KEST_MODULE_DIR"), programPath));
    void *entry = module.Export(options.module == ModuleKind::Brix ? "BRIX_Calc" : "QUARN_Calc");
    SetEnvironmentAnswers(options, saved, programPath);
    const RunEnd end(out, options.quiet, std::filesystem::path(saved).replace_extension(".rtf").string());

    const HeldReports reports;
    RunMonitor monitor(err, options.quiet);
    WorkFolder work(options.workParent, options.keepWorkFolder);
    if (!options.keepWorkFolder)
        stop.SetWorkFolder(work.Path());
    if (options.keepWorkFolder)
        std::fprintf(err, "kest: work folder kept: %s\n", work.Path().c_str());
    bool moduleFailed = false;
    work.Enter();
    try {
        const ModuleTemporaryFolder temporaries(work.Path());
        if (options.module == ModuleKind::Brix) {
            reinterpret_cast<BrixCalc>(entry)(doc.Handle(), options.option);
        } else {
            const int result = reinterpret_cast<QuarnCalc>(entry)(doc.Handle(), options.mode);
            if (result != 0) {
                std::fprintf(err, "kest: quarnDINr returned %d\n", result);
                moduleFailed = true;
            }
        }
    } catch (const std::exception &e) {
        // The module's own handlers should have caught this; its state is unknown, so nothing is saved.
        throw KestError(kExitModuleError, std::string("the module ") + ModuleName(options.module) + " failed: " +
                                              plat::Cp1252ToUtf8(e.what()) + "; the document was not saved");
    } catch (...) {
        throw KestError(kExitModuleError, std::string("the module ") + ModuleName(options.module) +
                                              " failed; the document was not saved");
    }
    work.Leave();
    // A module that reported an error leaves the document and the report as they were: its results may be part-way.
    if (moduleFailed || monitor.ErrorReported())
        return kExitModuleError;
    {
        const SignalStop::Saving saving(stop);
        try {
            SaveResults(target, DocumentBytes(doc.Handle(), work.Path()));
        } catch (...) {
            // Before a waiting signal may end the program: no staged report is left beside the document.
            RUV_HostDropHeldReports();
            throw;
        }
        stop.MarkSaved();
    }
    return end.Print(doc.Handle(), saved, err) ? kExitDone : kExitHostError;
}

int KestMain(const std::vector<std::string> &args, std::FILE *out, std::FILE *err) {
    try {
        const KestOptions options = ParseKestArguments(args);
        if (options.help) {
            std::fputs(KestUsage().c_str(), out);
            return kExitDone;
        }
        return RunKest(options, ProgramPath(), err, out);
    } catch (const KestError &e) {
        std::fprintf(err, "kest: %s\n", e.what());
        if (e.ExitStatus() == kExitHostError && args.size() < 2)
            std::fputs(KestUsage().c_str(), err);
        return e.ExitStatus();
    } catch (const std::exception &e) {
        std::fprintf(err, "kest: %s\n", e.what());
        return kExitHostError;
    }
}

} // namespace kest
