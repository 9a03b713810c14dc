/*
 * Writes named values into a tree of document elements. The path text is split into levels, each
 * level is looked up below the previous one and added when absent, and the value element below the
 * last level is filled the same way. All texts pass through ExportText before they are compared or
 * stored, so a later export with the same texts meets the same elements again.
 */
#include "quarn/base/ExportValues.h"

#include "platform/zirev/zirev.h"
#include "quarn/base/Utilities.h"

namespace quarn {
namespace {

constexpr size_t kTextLimit = 255;

// The first child of that element name whose text attribute key equals text; 0 when there is none.
int FindChild(int parent, const char *elementName, const char *key, const std::string &text) {
    for (int c = ZIREV_FindFirstChild(parent, elementName); c > 0; c = ZIREV_FindNextChild(c, elementName)) {
        // A child without the attribute gives a null pointer and is passed over.
        const char *value = ZIREV_GetString(c, key);
        if (value && text == value)
            return c;
    }
    return 0;
}

// A newly added element does not carry its key yet. The caller sets it, otherwise the next search
// would miss the element and add another.
int FindOrAdd(int parent, const char *elementName, const char *key, const std::string &text) {
    const int found = FindChild(parent, elementName, key, text);
    return found > 0 ? found : ZIREV_AddChildElement(parent, elementName);
}

} // namespace

std::string ExportText(std::string_view text) {
    std::string t = TrimRight(text);
    if (t.size() > kTextLimit)
        t.resize(kTextLimit);
    // The cut can expose blanks that stood inside the longer text, so the end is trimmed a second
    // time.
    return TrimRight(t);
}

// "A\B\C" gives A and B. A path without a backslash gives an empty list, and ExportFolder then
// answers the parent itself.
std::vector<std::string> ExportFolders(std::string_view path) {
    std::vector<std::string> folders;
    size_t start = 0;
    for (size_t slash = path.find('\\'); slash != std::string_view::npos; slash = path.find('\\', start)) {
        folders.emplace_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return folders;
}

bool ExportFolder(int parent, const std::vector<std::string> &folders, int &folder) {
    folder = parent;
    for (const std::string &level : folders) {
        const std::string name = ExportText(level);
        folder = FindOrAdd(folder, "folder", "desc", name);
        if (folder <= 0)
            return false; // the parent is gone: nothing is written through handle 0
        ZIREV_SetString(folder, "desc", name.c_str());
    }
    return true;
}

void ExportValueIn(int folder, const std::string &desc, const std::string &varName, double value,
                   const std::string &unit) {
    const std::string var = ExportText(varName);
    const int item = FindOrAdd(folder, "value", "varName", var);
    if (item <= 0)
        return;
    ZIREV_SetString(item, "desc", ExportText(desc).c_str());
    ZIREV_SetString(item, "varName", var.c_str());
    ZIREV_SetDouble(item, "val", value);
    ZIREV_SetString(item, "unit", ExportText(unit).c_str());
}

void export_write_value(int parent, const std::vector<std::string> &folders, const std::string &desc,
                        const std::string &varName, double value, const std::string &unit) {
    int folder = 0;
    if (ExportFolder(parent, folders, folder))
        ExportValueIn(folder, desc, varName, value, unit);
}

// Null texts count as empty ones.
void create_export(int parent, const char *path, const char *desc, const char *varName, float value, const char *unit) {
    export_write_value(parent, ExportFolders(path ? path : ""), desc ? desc : "", varName ? varName : "",
                       static_cast<double>(value), unit ? unit : "");
}

int CREATEEXPORTF(int element, std::string_view path, std::string_view desc, std::string_view varName, float value,
                  std::string_view unit) {
    // The temporary strings live until the call returns, so their pointers stay valid throughout
    // it. The result is 0 even when no element could be added.
    create_export(element, ExportText(path).c_str(), ExportText(desc).c_str(), ExportText(varName).c_str(), value,
                  ExportText(unit).c_str());
    return 0;
}

} // namespace quarn
