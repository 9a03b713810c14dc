#pragma once
// Writing a file whole: the bytes go to a temporary beside the file and are renamed over it only when complete, so
// a reader sees the old file or the new one, never a part. Paths are UTF-8 as the file system spells them.
#include <span>
#include <string>
#include <string_view>

namespace plat {

// The file a path names in the end: symbolic links followed (also one whose target does not exist yet), the result
// absolute and cleaned of "." and "..". A path that is no link comes back made absolute.
std::string FinalTarget(const std::string &path);

// What keeps a file from being replaced by a new regular file; empty when nothing does. The path names the final
// target (see FinalTarget): it may not exist yet, but if it does it must be a regular file, and with
// requireWritable also one this process may write and that has a write permission at all (a read-only file is
// refused even for root).
std::string ReplaceRefusal(const std::string &target, bool requireWritable);

// What keeps a new file from being made beside target (the temporary that replaces it): the folder is missing, or
// no file can be created in it; empty when nothing does.
std::string CreationRefusal(const std::string &target);

// A free name for the temporary beside target, in the same folder and at most 255 bytes long however long the
// target's own name is.
std::string TemporaryPattern(const std::string &target);

// The mode a new file gets: read and write for everyone, less the process's umask, as open(2) would give it.
unsigned NewFileMode();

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

    // Empty on success, else what failed; the target is untouched either way.
    std::string Stage(const std::string &path, std::span<const std::string_view> pieces, bool requireWritable);
    // Empty on success; on failure the temporary is gone and the target as it was.
    std::string Commit();
    // Removes the temporary, if any.
    void Drop();

private:
    std::string m_temporary;
    std::string m_target;
};

// Writes bytes in place of the file at path (the file behind it when path is a symbolic link, which stays a link):
// to a temporary in the target's folder, flushed to disk, renamed over the target. A replaced file keeps its
// permissions, a new one gets NewFileMode(). On failure the target is as it was, the temporary is gone, and the result
// says what failed
// ("is not a regular file", "cannot write the file: No space left on device"); empty on success.
std::string ReplaceFileWhole(const std::string &path, std::string_view bytes, bool requireWritable);
// The same with the bytes given in pieces, written one after the other.
std::string ReplaceFileWhole(const std::string &path, std::span<const std::string_view> pieces, bool requireWritable);

} // namespace plat
