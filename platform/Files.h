#pragma once
// File services: the temporary folder, deleting a file, the null device. Names are Windows-1252 texts; they are
// converted to UTF-8 where they reach the file system.
#include <cstdio>
#include <string>

namespace plat {

constexpr char kPathSeparator = '/';

// The temporary folder (TMPDIR, else /tmp), always ending in the path separator.
std::string GetTempPath();

// The temporary folder followed by name; the folder alone when name is empty.
std::string TempPath(const std::string &name);

// The device that swallows everything written to it.
const char *NullDevice();

// Deletes the file; true when it is gone afterwards (a missing file is no error).
bool DeleteFile(const std::string &name);

bool FileExists(const std::string &name);

// fopen with a Windows-1252 name; the device names "NUL" (any case) open the null device.
FILE *OpenFile(const std::string &name, const char *mode);

// The name with "NUL" mapped to the null device and converted to UTF-8, for the standard library's file calls.
std::string NativePath(const std::string &name);

} // namespace plat
