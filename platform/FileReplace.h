#pragma once
// Writing a file whole: the bytes go to a temporary beside the file and are renamed over it only when complete, so
// a reader sees the old file or the new one, never a part. Paths are UTF-8 as the file system spells them.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// The file a path names in the end: symbolic links followed (also one whose target does not exist yet), the result
// absolute and cleaned of "." and "..". A path that is no link comes back made absolute.
std::string FinalTarget(const std::string &path);

// Two names of one file: the same final target, or the same file reached by a hard link.
bool SameFile(const std::string &a, const std::string &b);

// What keeps a file from being replaced by a new regular file; empty when nothing does. The path names the final
// target (see FinalTarget): it may not exist yet, but if it does it must be a regular file that this process may
// write and that has a write permission at all. Renaming over a file needs only the folder's permission, so the
// file's own is asked here: a read-only file is never replaced, by root neither.
std::string ReplaceRefusal(const std::string &target);

// What keeps a new file from being made beside target (the temporary that replaces it): the folder is missing, or
// no file can be created in it; empty when nothing does.
std::string CreationRefusal(const std::string &target);

// A free name for the temporary beside target, in the same folder: "." + the target's name + "." + this process's
// id + ".XXXXXX", at most 255 bytes long however long the target's own name is. The process id lets a later run
// tell whether the writer still lives.
std::string TemporaryPattern(const std::string &target);

// Temporaries that writers of target left when they ended half-way (killed, or the machine went down): files of
// TemporaryPattern's naming beside target, owned by this user, whose process no longer exists or that are older
// than any save takes (a day; a process id may have been given again). Other files are never touched.
struct StaleTemporaries {
    std::vector<std::string> removed;
    std::vector<std::string> left; // path and why it could not be removed
};
StaleTemporaries RemoveStaleTemporaries(const std::string &target);

// The mode a new file gets: read and write for everyone, less the process's umask, as open(2) would give it.
unsigned NewFileMode();

// A piece of the bytes a file is written from: bytes in memory, or (fd not negative) the first size bytes of an open
// file, read from its start whatever its position.
struct FilePiece {
    std::string_view bytes;
    int fd = -1;
    uint64_t size = 0;
};

// Reads the first size bytes of the open file fd (whatever its position) to out; false when they cannot be read.
bool ReadStart(int fd, uint64_t size, char *out);

// Writes the pieces one after the other to the open file fd at its position; false when a write or read fails.
bool WritePieces(int fd, std::span<const FilePiece> pieces);

// A file written whole beside its target but not yet in its place: Stage writes the temporary and flushes it,
// Commit renames it over the target. A staged file that is never committed is removed with the object, so a run
// can write every file first and put them in place only when all of them were written.
class StagedFile {
public:
    StagedFile() = default;
    ~StagedFile();
    StagedFile(StagedFile &&other) noexcept;
    StagedFile &operator=(StagedFile &&other) noexcept;
    StagedFile(const StagedFile &) = delete;
    StagedFile &operator=(const StagedFile &) = delete;

    // Empty on success, else what failed (ReplaceRefusal's reasons among them); the target is untouched either way.
    std::string Stage(const std::string &path, std::span<const std::string_view> pieces);
    std::string Stage(const std::string &path, std::span<const FilePiece> pieces);
    // Empty on success; on failure the temporary is gone (or named in the result) and the target as it was. The
    // target is asked again just before, as it may have been made read-only since it was staged.
    std::string Commit();
    // Puts the staged file in place as Commit does, but keeps the file it replaced under the temporary's name, so
    // that Restore can put it back; the kept file goes with the object. Empty on success; on failure the file is
    // still staged and the target as it was.
    std::string CommitRestorably();
    // After CommitRestorably: the replaced file back in its place, or the new file removed where there was none.
    // Empty on success, else what failed and which file is left where.
    std::string Restore();
    // Removes the temporary, if any. Empty when nothing is left, else the temporary's path and why it stays.
    std::string Drop();
    // The temporary beside the target while one exists; empty otherwise.
    const std::string &Temporary() const { return m_temporary; }

private:
    std::string m_temporary;
    std::string m_target;
    bool m_committed = false; // by CommitRestorably
    bool m_hadOld = false;    // the target existed and is kept under m_temporary
    bool m_lostOld = false;   // the target existed, but the file system could not keep it
};

// Writes bytes in place of the file at path (the file behind it when path is a symbolic link, which stays a link):
// to a temporary in the target's folder, flushed to disk, renamed over the target. A replaced file keeps its
// permissions, a new one gets NewFileMode(). On failure the target is as it was, the temporary is gone, and the result
// says what failed
// ("is not a regular file", "cannot write the file: No space left on device"); empty on success.
std::string ReplaceFileWhole(const std::string &path, std::string_view bytes);
// The same with the bytes given in pieces, written one after the other.
std::string ReplaceFileWhole(const std::string &path, std::span<const std::string_view> pieces);
std::string ReplaceFileWhole(const std::string &path, std::span<const FilePiece> pieces);

} // namespace plat
