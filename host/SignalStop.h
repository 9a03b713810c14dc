#pragma once
// Ending a run on SIGINT, SIGTERM or SIGHUP without leaving anything half-done: the signals are taken by a thread of
// their own, which removes the run's work folder and ends the program at once, unless the document and the report
// are being written just then; that is finished first, and a run whose results are then written completes. Reports are
// held in memory during the run, so nothing of them is on disk when the program ends this way.
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>

namespace kest {

class SignalStop {
public:
    // Blocks the signals in this thread (and so in every thread it starts later) and starts the watching thread.
    explicit SignalStop(std::FILE *err);
    // Stops the watching thread and unblocks the signals; one that arrived meanwhile then takes its usual course.
    ~SignalStop();
    SignalStop(const SignalStop &) = delete;
    SignalStop &operator=(const SignalStop &) = delete;

    // The folder to remove when a signal ends the run; empty: none.
    void SetWorkFolder(const std::string &path);
    // The document and the report are written: a signal from now on no longer ends the run, which has completed.
    void MarkSaved();

    // While a Saving object lives, a signal waits until the files are written.
    class Saving {
    public:
        explicit Saving(SignalStop &stop) : m_lock(stop.m_saving) {}

    private:
        std::lock_guard<std::mutex> m_lock;
    };

private:
    void Watch();

    std::FILE *m_err;
    std::mutex m_saving;
    std::mutex m_state;
    std::string m_workFolder;
    bool m_done = false;
    bool m_saved = false;
    bool m_active = false;
    std::thread m_thread;
};

} // namespace kest
