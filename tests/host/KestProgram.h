#pragma once
// Runs the kest program as a child process, the way a user runs it, and collects what it said.
#include <functional>
#include <map>
#include <string>
#include <vector>

struct KestOutcome {
    int status = -1; // exit status; -1 when the program did not exit normally
    std::string out;
    std::string err;
};

struct KestLaunch {
    std::vector<std::string> args;
    std::map<std::string, std::string> env;    // set in the child (empty value: removed)
    std::string folder;                        // current folder of the child; empty: unchanged
    long fileSizeLimit = 0;                    // bytes a file may grow to in the child; 0: no limit
    int umask = -1;                            // the child's umask; -1: inherited
    int user = -1;                             // the child's user and group id (run as root only); -1: inherited
    bool readerGoneOut = false;                // stdout a pipe whose reader has gone, SIGPIPE as a shell leaves it
    bool readerGoneErr = false;                // the same for stderr
    bool outFull = false;                      // stdout a device that is always full (/dev/full)
    std::function<void(int pid)> whileRunning; // called with the child's process id before it is waited for
};

KestOutcome RunKestProgram(const KestLaunch &launch, const std::string &scratchFolder);
