#pragma once
// kest run as a child process, as the end-to-end tests call it.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace e2e {

// Variables set for the child; an empty value removes the variable.
using Environment = std::vector<std::pair<std::string, std::string>>;

// Runs kest with the arguments, its standard output and error into the log file. The child starts without the
// developer user, trace, injected faults and cache switch, with the modules of this build, then takes the given
// variables. A limit above 0 ends a hanging run by SIGALRM. Returns kest's exit status, -1 when a signal ended it.
inline int RunKest(const std::vector<std::string> &args, const std::filesystem::path &log, const Environment &env = {},
                   unsigned limitSeconds = 0) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        for (const char *name :
             {"KESTUSER", "KEST_TRACE", "BRIX_TEST_FAULT", "QUARN_TEST_FAULT", "KEST_NO_CACHE", "KEST_ALL_STATES"})
            ::unsetenv(name);
        ::setenv("KEST_MODULE_DIR", KEST_MODULE_DIR, 1);
        for (const auto &[name, value] : env) {
            if (value.empty())
                ::unsetenv(name.c_str());
            else
                ::setenv(name.c_str(), value.c_str(), 1);
        }
        std::FILE *f = std::fopen(log.c_str(), "w");
        if (!f)
            ::_exit(127);
        ::dup2(::fileno(f), 1);
        ::dup2(::fileno(f), 2);
        if (limitSeconds > 0)
            ::alarm(limitSeconds);
        std::vector<char *> argv{const_cast<char *>(KEST_PROGRAM)};
        for (const std::string &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(KEST_PROGRAM, argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace e2e
