/*
 * Starts kest with fork and execv and returns its exit status and what it wrote. The child sends
 * its output to two files in the scratch folder, sets up the conditions the launch asks for and
 * then becomes kest; the parent waits and reads the files back. Their names are fixed, so runs
 * that share a scratch folder must follow one another.
 */
#include "tests/host/KestProgram.h"

#include <csignal>
#include <fcntl.h>
#include <grp.h>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::string ReadAll(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

KestOutcome RunKestProgram(const KestLaunch &launch, const std::string &scratchFolder) {
    const std::string outPath = scratchFolder + "/kest.out";
    const std::string errPath = scratchFolder + "/kest.err";
    std::vector<std::string> args = {KEST_PROGRAM};
    args.insert(args.end(), launch.args.begin(), launch.args.end());
    // The pointers lead into the strings of args, which must not change from here until execv.
    std::vector<char *> argv;
    for (auto &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    // The conditions are set in the child, so the environment, folder, umask and limits of the
    // test process stay as they are.
    const pid_t pid = fork();
    if (pid == 0) {
        // Opened before the folder and the user change, so a relative path still fits and the new
        // user needs no right to create files here. A setup step that fails ends the child with
        // 126, by _exit so that buffers copied from the parent are not written twice.
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
            _exit(126);
        if (launch.readerGoneOut || launch.readerGoneErr) {
            // As `kest ... | head -1` after head has ended: the pipe's read end is closed before kest writes.
            int ends[2];
            if (pipe(ends) != 0)
                _exit(126);
            close(ends[0]);
            if ((launch.readerGoneOut && dup2(ends[1], 1) < 0) || (launch.readerGoneErr && dup2(ends[1], 2) < 0))
                _exit(126);
            close(ends[1]);
            // An ignored signal would stay ignored across execv.
            signal(SIGPIPE, SIG_DFL);
        }
        if (launch.outFull) {
            const int full = open("/dev/full", O_WRONLY);
            if (full < 0 || dup2(full, 1) < 0)
                _exit(126);
            close(full);
        }
        for (const auto &[key, value] : launch.env) {
            if (value.empty())
                unsetenv(key.c_str());
            else
                setenv(key.c_str(), value.c_str(), 1);
        }
        if (!launch.folder.empty() && chdir(launch.folder.c_str()) != 0)
            _exit(126);
        if (launch.fileSizeLimit > 0) {
            const rlim_t limit = static_cast<rlim_t>(launch.fileSizeLimit);
            const struct rlimit r = {limit, limit};
            setrlimit(RLIMIT_FSIZE, &r);
            // As a user's shell leaves it: a write past the limit ends the program unless kest itself prevents it.
            signal(SIGXFSZ, SIG_DFL);
        }
        if (launch.umask >= 0)
            umask(static_cast<mode_t>(launch.umask));
        if (launch.user >= 0) {
            const gid_t group = static_cast<gid_t>(launch.user);
            // The groups go first: once setuid has given up root, the child may no longer change
            // them.
            if (setgroups(0, nullptr) != 0 || setgid(group) != 0 || setuid(static_cast<uid_t>(launch.user)) != 0)
                _exit(126);
        }
        execv(argv[0], argv.data());
        // execv returns only when it failed.
        _exit(127);
    }
    // The child runs at the same time and may not have reached execv yet when the callback starts.
    if (pid > 0 && launch.whileRunning)
        launch.whileRunning(pid);
    KestOutcome outcome;
    int status = 0;
    // A child ended by a signal has no exit status, so the outcome keeps its -1, as it does when
    // fork fails.
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        outcome.status = WEXITSTATUS(status);
    outcome.out = ReadAll(outPath);
    outcome.err = ReadAll(errPath);
    return outcome;
}
