#pragma once
// Values for load transfer below the "exports" element: a path of "folder" elements (each found among its
// parent's "folder" children by "desc") and in the last one a "value" element (found among the "value" children by
// "varName") with "desc", "varName", "val" (double) and "unit". Texts are stored without trailing blanks and cut at
// 255 characters. A value found again gets all four attributes set again.
#include <string>
#include <string_view>
#include <vector>

namespace quarn {

// The path is split at "\": every part before the last names one folder level; the last part is not used.
int CREATEEXPORTF(int element, std::string_view path, std::string_view desc, std::string_view varName, float value,
                  std::string_view unit);
// NUL-terminated texts; value widened exactly to a double.
void create_export(int parent, const char *path, const char *desc, const char *varName, float value, const char *unit);
// The folder levels as a list, so a level may hold a backslash.
void export_write_value(int parent, const std::vector<std::string> &folders, const std::string &desc,
                        const std::string &varName, double value, const std::string &unit);
// The same in two steps, for many values in one folder: the last folder of the path (each level found or added,
// its "desc" set again), false when a level cannot be had; then one value in that folder.
bool ExportFolder(int parent, const std::vector<std::string> &folders, int &folder);
void ExportValueIn(int folder, const std::string &desc, const std::string &varName, double value,
                   const std::string &unit);

// The folder levels of a path (every part before the last backslash).
std::vector<std::string> ExportFolders(std::string_view path);
// An export text: without trailing blanks, cut at 255 characters.
std::string ExportText(std::string_view text);

} // namespace quarn
