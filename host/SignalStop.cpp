#include "host/SignalStop.h"

#include <csignal>
#include <cstring>
#include <filesystem>
#include <pthread.h>
#include <unistd.h>

namespace kest {
namespace {

sigset_t StopSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    return set;
}

// Removes the folder; the module may still write into it for a moment, so a few rounds.
void RemoveFolder(const std::string &path) {
    std::error_code ec;
    for (int round = 0; round < 10 && std::filesystem::exists(path, ec); ++round)
        std::filesystem::remove_all(path, ec);
}

} // namespace

SignalStop::SignalStop(std::FILE *err) : m_err(err) {
    const sigset_t set = StopSignals();
    if (pthread_sigmask(SIG_BLOCK, &set, nullptr) != 0)
        return;
    m_active = true;
    m_thread = std::thread([this] { Watch(); });
}

SignalStop::~SignalStop() {
    if (!m_active)
        return;
    {
        std::lock_guard lock(m_state);
        m_done = true;
    }
    // Wakes the watching thread; it sees m_done and leaves without acting.
    pthread_kill(m_thread.native_handle(), SIGTERM);
    m_thread.join();
    const sigset_t set = StopSignals();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

void SignalStop::SetWorkFolder(const std::string &path) {
    std::lock_guard lock(m_state);
    m_workFolder = path;
}

void SignalStop::MarkSaved() {
    std::lock_guard lock(m_state);
    m_saved = true;
}

void SignalStop::Watch() {
    const sigset_t set = StopSignals();
    int signal = 0;
    while (sigwait(&set, &signal) != 0) {
    }
    std::string folder;
    {
        std::lock_guard lock(m_state);
        if (m_done)
            return;
        folder = m_workFolder;
    }
    // A save under way is finished: the document and the report are then whole, old or new.
    std::lock_guard saving(m_saving);
    {
        std::lock_guard lock(m_state);
        if (m_saved) {
            std::fprintf(m_err, "kest: signal %d (%s) came after the results were saved; the run is complete\n", signal,
                         strsignal(signal));
            std::fflush(m_err);
            return;
        }
    }
    if (!folder.empty())
        RemoveFolder(folder);
    std::fprintf(m_err, "kest: stopped by signal %d (%s)\n", signal, strsignal(signal));
    std::fflush(m_err);
    _exit(128 + signal);
}

} // namespace kest
