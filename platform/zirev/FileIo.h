#pragma once
// Files of the document store. Paths are UTF-8 as the file system spells them; display names in error texts are
// Windows-1252. Failures throw DocError with ZIREV_ERR_FILE.
#include <cstddef>
#include <string>
#include <string_view>

namespace zirev {

// Largest file the store reads: raw data lengths are int32 values.
constexpr size_t kMaxFileSize = 0x7FFFFFFF;

// A Windows-1252 file name made absolute (relative names start in the current folder) and cleaned of "." and "..";
// the result is Windows-1252 again. Throws when the name is empty or the folder cannot be spelt in Windows-1252.
std::string AbsoluteFileName(std::string_view fileName);

std::string ReadWholeFile(const std::string &path, const std::string &displayName);

// Writes a temporary file beside the target, flushes it to disk and renames it over the target, so readers see
// either the old file or the new one, never a part. A symbolic link stays a link and the file behind it gets the
// bytes; a target that is no regular file is refused. The temporary file is removed on failure.
void WriteFileAtomically(const std::string &path, std::string_view bytes, const std::string &displayName);

} // namespace zirev
