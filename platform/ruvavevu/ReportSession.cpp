/*
 * Runs one report session: the command line, the answers to the module's questions, the open
 * document and the reports held back for the host. InitEx comes first if the command line is to
 * supply names and options; Open then creates a document and Close ends it, and both write the
 * complete file through WriteReport. While holding is on, that file goes into m_held instead of to
 * its path, and StageHeld and CommitHeld bring it there later. The document outlives Close so that
 * a later Open can continue it. Locking is left to the callers.
 */
#include "platform/ruvavevu/ReportSession.h"

#include "platform/Cp1252.h"
#include "platform/FileReplace.h"
#include "platform/ruvavevu/HostEnv.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <strings.h>

namespace ruv {

namespace {

// The version this library answers to "KX-Version/ruvavevu"; callers read the number from the second character on.
constexpr const char *kLibraryVersion = "V2.1";

// A held report's bytes, from its file where it has one (empty when that cannot be read).
std::string HeldBytes(const ruv::ReportSession::HeldReport &report) {
    if (!report.file)
        return report.text;
    std::string bytes(static_cast<size_t>(report.size), '\0');
    return plat::ReadStart(::fileno(report.file.get()), report.size, bytes.data()) ? bytes : std::string();
}

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string TrimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.pop_back();
    return s;
}

std::string Trim(const std::string &s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    return a == std::string::npos ? std::string() : TrimRight(s.substr(a));
}

bool StartsWithNoCase(const std::string &s, const char *prefix) {
    const size_t n = std::strlen(prefix);
    return s.size() >= n && strncasecmp(s.c_str(), prefix, n) == 0;
}

std::string BaseName(const std::string &path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

struct HeaderFields {
    RtfDocument::Header header;
    bool noHead = false;
};

// Reads fields separated by zero bytes, such as "Name=A", zero, "Titel=B", zero, zero. With a
// negative length the first empty field ends the block, here the one at offset 15; the caller must
// supply that empty field, or kScanLimit readable bytes. With a given length empty fields are
// passed over. Unknown fields are ignored, and a repeated one replaces the earlier value.
HeaderFields ParseHeader(const char *block, int length) {
    HeaderFields h;
    if (!block)
        return h;
    constexpr int kScanLimit = 8192;
    const int end = length >= 0 ? length : kScanLimit;
    int i = 0;
    while (i < end) {
        int j = i;
        while (j < end && block[j] != '\0')
            ++j;
        const std::string field = Trim(std::string(block + i, static_cast<size_t>(j - i)));
        if (field.empty() && length < 0)
            break;
        if (StartsWithNoCase(field, "Name="))
            h.header.name = Trim(field.substr(5));
        else if (StartsWithNoCase(field, "Version="))
            h.header.version = Trim(field.substr(8));
        else if (StartsWithNoCase(field, "Titel="))
            h.header.title = Trim(field.substr(6));
        else if (StartsWithNoCase(field, "@T="))
            h.header.freeText = Trim(field.substr(3));
        else if (strcasecmp(field.c_str(), "nohead") == 0)
            h.noHead = true;
        i = j + 1;
    }
    return h;
}

std::optional<std::string> ReadFile(const std::string &cp1252Name) {
    std::ifstream in(plat::Cp1252ToUtf8(cp1252Name), std::ios::binary);
    if (!in)
        return std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

ReportSession &ReportSession::Instance() {
    static ReportSession session;
    return session;
}

int ReportSession::InitEx(const char *commandLine) {
    // Must come before m_path and the document are cleared, as Close still writes the open report
    // under that path.
    if (m_open)
        Close(0);
    m_document.reset();
    m_path.clear();
    m_commandLine = ParseCommandLine(commandLine ? commandLine : "");
    if (!m_commandLine || m_commandLine->document.empty()) {
        // A command line that names no document is dropped whole, so Answer finds no file names or
        // options in it.
        m_commandLine.reset();
        return 0;
    }
    return 1;
}

std::optional<std::string> ReportSession::Answer(const std::string &rawKey) const {
    const std::string key = Trim(rawKey);
    if (key.empty())
        return std::nullopt;
    // The host is asked first, so it can override every built-in answer below, the version
    // included.
    if (auto v = LookupHostEnv(key))
        return v;
    const std::string k = Lower(key);
    if (k == "kx-version/ruvavevu")
        return std::string(kLibraryVersion);
    if (!m_commandLine)
        return std::nullopt;
    const std::string &doc = m_commandLine->document;
    const size_t slash = doc.find_last_of("/\\");
    const std::string folder = slash == std::string::npos ? std::string() : doc.substr(0, slash + 1);
    const std::string fileExt = slash == std::string::npos ? doc : doc.substr(slash + 1);
    const size_t dot = fileExt.rfind('.');
    // The last dot separates the extension, which keeps its dot: C:\data\plan.v2.rpt gives folder
    // C:\data\, file plan.v2 and extension .rpt. A name whose only dot comes first, like .rpt, is
    // all file and has no extension.
    const std::string file = dot == std::string::npos || dot == 0 ? fileExt : fileExt.substr(0, dot);
    const std::string ext = dot == std::string::npos || dot == 0 ? std::string() : fileExt.substr(dot);
    if (k == "file/dpfe")
        return doc;
    if (k == "file/dpf")
        return folder + file;
    if (k == "file/dp")
        return folder;
    if (k == "file/fe")
        return fileExt;
    if (k == "file/f")
        return file;
    if (k == "file/e")
        return ext;
    if (k == "optionen")
        return m_commandLine->options;
    return std::nullopt;
}

// Returns the number of characters copied, or 0 for an unknown key. A value that does not fit is
// cut: "V2.1" in a buffer of 4 becomes "V2." and the result is 3. An unknown key still empties the
// buffer.
int ReportSession::Info(const char *key, char *answer, int size) {
    const std::optional<std::string> value = Answer(key ? key : "");
    int written = 0;
    if (answer && size > 0) {
        const std::string v = value.value_or(std::string());
        written = static_cast<int>(std::min(v.size(), static_cast<size_t>(size) - 1));
        std::memcpy(answer, v.data(), static_cast<size_t>(written));
        answer[written] = '\0';
    }
    if (!value)
        return 0;
    // For these keys the result is the number in the value, not a length, and it is taken from the
    // uncut value. Answer has no built-in keys of this kind, so the values come from the host.
    if (StartsWithNoCase(Trim(key ? key : ""), "Option/"))
        return static_cast<int>(std::strtol(value->c_str(), nullptr, 10));
    return written;
}

int ReportSession::Open(const char *file, int mode, int value, int firstPage, const char *header, int headerLength) {
    (void)value; // the caller's open value carries nothing this library needs
    std::string name = Trim(file ? file : "");
    if (name.empty()) {
        // Without a name the report is put beside the document: plan.rpt gives plan.rtf in the
        // same folder.
        const auto dpf = Answer("File/dpf");
        if (!dpf || Trim(*dpf).empty())
            return 0;
        name = Trim(*dpf) + ".rtf";
    }
    const HeaderFields fields = ParseHeader(header, headerLength);
    const bool showHeader = !fields.noHead && !(m_commandLine && m_commandLine->noForm);

    // Only base names are compared, without case, so the folder does not matter here. The document
    // continues with its old path, header and first page; those passed in this call are not used.
    if (mode == 1 && m_document && strcasecmp(BaseName(name).c_str(), BaseName(m_path).c_str()) == 0) {
        m_open = true; // continue the report that was closed (or is still open)
        return 1;
    }
    // The previous report has to be written while m_path still names it.
    if (m_open)
        Close(0);
    m_document = std::make_unique<RtfDocument>(fields.header, showHeader, firstPage);
    m_path = name;
    if (mode == 1) { // continue a report file of this name that another writer left
        std::error_code ec;
        // WriteReport stores held paths absolute and normalised, so the name must take the same
        // form to be found. A held report goes before the file on disk, because that file does not
        // have its content yet.
        const std::string utf8 = std::filesystem::absolute(plat::Cp1252ToUtf8(name), ec).lexically_normal().string();
        const auto held = std::find_if(m_held.begin(), m_held.end(), [&](const auto &r) { return r.path == utf8; });
        if (held != m_held.end())
            m_document->Include(HeldBytes(*held));
        else if (const auto existing = ReadFile(name))
            m_document->Include(*existing);
    }
    m_open = true;
    // Writing at once creates the report when it is opened and shows a path that cannot be written
    // here, not first at Close. On failure the session is left without a report.
    if (!WriteReport()) {
        m_open = false;
        m_document.reset();
        m_path.clear();
        return 0;
    }
    return 1;
}

bool ReportSession::WriteReport() {
    if (!m_document)
        return false;
    std::string path = plat::Cp1252ToUtf8(m_path);
    if (m_hold) {
        HeldReport report;
        if (m_document->Spilled()) {
            // A long report is held in a file of its own, not in memory.
            const RtfDocument::Pieces pieces = m_document->Finish();
            // The order of the pieces is the order of the file: prolog, the part already spilled,
            // the body still in memory, the end.
            const plat::FilePiece parts[] = {
                {pieces.prolog}, {{}, pieces.spilled, pieces.spilledSize}, {pieces.body}, {pieces.end}};
            report.file.reset(UnnamedTemporary(), [](std::FILE *f) { std::fclose(f); });
            if (!report.file || !plat::WritePieces(::fileno(report.file.get()), parts))
                return false;
            // HeldBytes and StageHeld read exactly this many bytes, so it has to be the sum of all
            // four pieces.
            report.size = pieces.prolog.size() + pieces.spilledSize + pieces.body.size() + pieces.end.size();
        } else if (std::optional<std::string> text = m_document->Render()) {
            report.text = std::move(*text);
        } else {
            return false;
        }
        // Written later, maybe from another current folder: a name relative to this one must keep meaning it.
        std::error_code ec;
        if (const auto absolute = std::filesystem::absolute(path, ec); !ec)
            path = absolute.lexically_normal().string();
        report.path = path;
        // Open and Close both write the report, so the second write replaces the first entry in
        // its place instead of adding another.
        const auto held = std::find_if(m_held.begin(), m_held.end(), [&](const auto &r) { return r.path == path; });
        if (held != m_held.end())
            *held = std::move(report);
        else
            m_held.push_back(std::move(report));
        return true;
    }
    // Written in pieces: a report of megabytes is not copied once more to be written.
    const RtfDocument::Pieces pieces = m_document->Finish();
    const plat::FilePiece parts[] = {
        {pieces.prolog}, {{}, pieces.spilled, pieces.spilledSize}, {pieces.body}, {pieces.end}};
    // ReplaceFileWhole answers with a reason, and an empty one means success.
    return plat::ReplaceFileWhole(path, std::span<const plat::FilePiece>(parts)).empty();
}

const std::string &ReportSession::HeldText(size_t i) {
    HeldReport &report = m_held[i];
    // A report kept in a file is loaded on first use and stays in text afterwards; equal sizes
    // show that it is there. After a failed read text is empty, so the next call tries again.
    if (report.file && report.text.size() != report.size)
        report.text = HeldBytes(HeldReport{std::string(), std::string(), report.file, report.size});
    return report.text;
}

// Switching either way discards what is held or staged, so reports that are wanted must be written
// before holding is turned off.
void ReportSession::Hold(bool hold) {
    m_hold = hold;
    m_held.clear();
    m_staged.clear();
}

// Prepares all held reports before any of them is committed. If one fails, the staged ones are
// discarded and m_held stays as it was, so the call can be repeated.
std::string ReportSession::StageHeld() {
    m_staged.clear();
    for (const HeldReport &report : m_held) {
        const std::string &path = report.path;
        plat::StagedFile file;
        const plat::FilePiece bytes =
            report.file ? plat::FilePiece{{}, ::fileno(report.file.get()), report.size} : plat::FilePiece{report.text};
        if (const std::string why = file.Stage(path, std::span<const plat::FilePiece>(&bytes, 1)); !why.empty()) {
            m_staged.clear();
            return path + ": " + why;
        }
        m_staged.emplace_back(path, std::move(file));
    }
    // Emptied only after the loop, as the pieces refer to the text and files of these entries.
    m_held.clear();
    return std::string();
}

std::string ReportSession::CommitHeld() {
    std::string failure;
    // Goes on after a failure so that the remaining reports still get written; only the first
    // reason is returned. The list is emptied in either case, so a failed commit cannot be
    // repeated.
    for (auto &[path, file] : m_staged) {
        const std::string why = file.Commit();
        if (!why.empty() && failure.empty())
            failure = path + ": " + why;
    }
    m_staged.clear();
    return failure;
}

std::string ReportSession::WriteHeld() {
    if (std::string failure = StageHeld(); !failure.empty()) {
        m_held.clear();
        return failure;
    }
    return CommitHeld();
}

void ReportSession::DropHeld() {
    m_held.clear();
    m_staged.clear();
}

int ReportSession::Close(int level) {
    (void)level; // every level ends the report with a complete file
    if (!m_open)
        return 0;
    // The report counts as closed even if writing fails, and a second Close answers 0. Document
    // and path are kept for an Open with mode 1.
    m_open = false;
    return WriteReport() ? 1 : 0;
}

} // namespace ruv
