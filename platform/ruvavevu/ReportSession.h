#pragma once
// The report library's state for one module run: the command line the module started with, the environment
// answers, and the report file being written (kept after closing, so the module can continue it).
#include "platform/FileReplace.h"
#include "platform/ruvavevu/CommandLine.h"
#include "platform/ruvavevu/RtfDocument.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ruv {

class ReportSession {
public:
    static ReportSession &Instance();

    // Starts a new session from the module's command line; 0 when it names no document. A report still open is
    // closed first.
    int InitEx(const char *commandLine);

    // Writes the answer for key into answer (cut to size - 1, NUL-terminated). Result: for keys "Option/..." the
    // answer read as an integer (the option's flag), for all others the number of characters written; 0 when
    // there is no answer.
    int Info(const char *key, char *answer, int size);

    // The answer for key: the host's answers first, then what the library knows itself (its version, the parts
    // of the document's file name, the command line's options).
    std::optional<std::string> Answer(const std::string &key) const;

    // Opens the report: an empty file name means "<File/dpf>.rtf"; mode 1 continues the report of that name when
    // it was closed before. header holds fields each ended by NUL ("Name=", "Version=", "Titel=", "@T=", "nohead",
    // "nologo"); headerLength < 0 ends the block at its first empty field. Result 1, or 0 when the file cannot be
    // written.
    int Open(const char *file, int mode, int value, int firstPage, const char *header, int headerLength);

    // Writes the complete file; 1 when a report was open and written.
    int Close(int level);

    // While reports are held, a report is kept in memory whenever it would be written. StageHeld writes each held
    // report whole to a temporary beside its file (empty result, or the first failure with its file's name, and
    // then nothing stays staged); CommitHeld puts the staged reports in place of their files; WriteHeld does both;
    // DropHeld forgets them, staged or not. Holding starts and ends with nothing held.
    void Hold(bool hold);
    std::string StageHeld();
    std::string CommitHeld();
    std::string WriteHeld();
    void DropHeld();
    // A report held and not yet staged: its UTF-8 file name and its bytes, in memory or (a long report) the first
    // size bytes of a temporary file.
    struct HeldReport {
        std::string path;
        std::string text;
        std::shared_ptr<std::FILE> file;
        uint64_t size = 0;
    };
    const std::vector<HeldReport> &Held() const { return m_held; }
    // Held report i's bytes in memory, read from its file the first time where it has one.
    const std::string &HeldText(size_t i);

    // The open report, or null.
    RtfDocument *Report() { return m_open ? m_document.get() : nullptr; }
    const std::string &ReportPath() const { return m_path; }

private:
    bool WriteReport();

    std::optional<CommandLine> m_commandLine;
    std::unique_ptr<RtfDocument> m_document;
    std::string m_path; // Windows-1252
    bool m_open = false;
    bool m_hold = false;
    std::vector<HeldReport> m_held;
    std::vector<std::pair<std::string, plat::StagedFile>> m_staged;
};

} // namespace ruv
