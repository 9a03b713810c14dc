/*
 * Ties one run of the module to its host document and to the report library. MKEST_INIT works in a
 * fixed order: it checks the document handle and name, starts the library, stores the handles in
 * KESTMODUL, renews the "result" element and only then asks the library for its file names. A
 * failed check shows a message box and returns 0. The file-name builder and the string loader read
 * the same KESTMODUL block, so they depend on what MKEST_INIT has stored there.
 */
#include "quarn/base/HostEnvironment.h"

#include "platform/Environment.h"
#include "platform/MessageBox.h"
#include "platform/StringTable.h"
#include "quarn/base/Blocks.h"
#include "quarn/base/DocumentWrappers.h"
#include "quarn/base/Utilities.h"
#include "quarn/base/ReportBinding.h"
#include "resources/StringTables.h"

#include <algorithm>
#include <vector>

namespace quarn {
namespace {

constexpr std::string_view kNameEmpty = "mKESTInit: PostionsName ist leer";

// Every "result" below the root goes, at most as many as the root has children (a delete that fails cannot
// loop), then one empty "result" is added.
void RecreateResult(int root) {
    int children = 0;
    for (int c = ID_GETFIRSTCHILD(root); c > 0; c = ID_GETNEXTCHILD(c))
        ++children;
    for (int i = 0; i < children; ++i) {
        const int result = ID_FINDFIRSTCHILD(root, "result");
        if (result <= 0)
            break;
        ID_DELETEELEMENT(result);
    }
    ID_ADDCHILDELEMENT(root, "result");
}

// The last path component of the report library's file-name answer; empty when it cannot name a file.
std::string PositionFileName(const std::string &answer) {
    const size_t slash = answer.find_last_of("/\\");
    // An answer that ends in a slash leaves an empty name here, which MKEST_INIT reports like an
    // unusable one.
    std::string name = TrimRight(slash == std::string::npos ? answer : answer.substr(slash + 1));
    if (name == "." || name == ".." || name.find('"') != std::string::npos)
        return {};
    return name;
}

std::string Answer(std::string_view key) {
    int n = 0;
    const std::string answer = IKX_INFO(key, 256, &n);
    // The reported length is held to 0..256 before it cuts the answer: a negative n cast to size_t
    // would become a huge count and cut nothing.
    return TrimRight(answer.substr(0, static_cast<size_t>(std::clamp(n, 0, 256))));
}

} // namespace

int MKEST_MESSAGEBOX(std::string_view text) {
    plat::MessageBox(TrimRight(text), "", plat::MB_OK);
    return 0;
}

int MKEST_LEN(std::string_view text) {
    return ICHAR_LEN(text);
}

std::string MKEST_GETPOSITIONNAMEWITHNEWEXTENSION(std::string_view extension) {
    return Padded(blk::KESTMODUL.DATEI_F.Trimmed() + "." + TrimRight(extension), 256);
}

bool IsDeveloperMode() {
    const std::string user = F_GETENV("KestUser", 8);
    const std::string name = GROSS(plat::DeveloperUserName());
    // Five characters decide. The length test comes first so that a short user name cannot match,
    // and a developer name of fewer than five characters never compares equal.
    return MKEST_LEN(user) >= 5 && user.compare(0, 5, name, 0, 5) == 0;
}

std::string LoadModuleString(int id, int maxLength) {
    if (blk::KESTMODUL.HINSTANCE != kModuleInstance || id <= 0 || maxLength <= 0)
        return {};
    // One element more than maxLength leaves room for the closing NUL.
    std::vector<char> buffer(static_cast<size_t>(maxLength) + 1, '\0');
    const int n = plat::LoadString(res::QuarnStringTable(), static_cast<unsigned>(id), buffer.data(),
                                   static_cast<int>(buffer.size()));
    return std::string(buffer.data(), static_cast<size_t>(std::max(n, 0)));
}

int MKEST_INIT(int hDoc, int mode, int hInstance) {
    auto &km = blk::KESTMODUL;
    km.IMODUL = 1;
    blk::KESTFLAGS.KEINERTF = mode == 1 ? 0 : 1;
    if (hDoc == 0) {
        MKEST_MESSAGEBOX("mKESTInit: ihDoc = 0");
        return 0;
    }

    char complete[256] = {};
    ID_GETCOMPLETEFILENAME(hDoc, complete, static_cast<int>(sizeof complete));
    const std::string document = TrimRight(complete);
    // The full document name stands here only for the start of the library; further down the bare
    // file name from the library's answer replaces it.
    km.DATEI_F = document;
    // The name goes between double quotes on the command line, so it may not hold one.
    if (document.empty() || document.find('"') != std::string::npos) {
        MKEST_MESSAGEBOX(kNameEmpty);
        return 0;
    }

    const std::string option = IsDeveloperMode() ? " /noform" : "";
    const std::string commandLine =
        TrimRight(km.MODULNAME.Trimmed() + ".dll " + "\"" + document + "\"" + TrimRight(option));
    if (IKX_INITEX(commandLine) == 0) {
        MKEST_MESSAGEBOX("mKESTInitEx ist fehlgeschlagen");
        return 0;
    }

    km.IHDOC = hDoc;
    km.HINSTANCE = hInstance;
    km.IHROOT = ID_GETROOTELEMENT(hDoc);
    km.DOCMODULENAME = SD_GETSTRING(km.IHROOT, "modulename");

    const int input = ID_FINDFIRSTCHILD(km.IHROOT, "input");
    if (input <= 0) {
        MKEST_MESSAGEBOX("Kapitel Input fehlt: das Dokument hat kein Element input mit der Eingabe der Position");
        return 0;
    }
    km.IHINPUT = input;
    // Old results go only once "input" is found, so a document refused for lacking it keeps them.
    // A failure over the position name below comes after they are gone.
    RecreateResult(km.IHROOT);

    km.DATEI_DPF = Answer("file/dpf");
    const std::string position = PositionFileName(Answer("file/f"));
    km.DATEI_F = position;
    if (position.empty()) {
        MKEST_MESSAGEBOX(kNameEmpty);
        return 0;
    }

    // Cleared first, so that a document without "vardef" data does not inherit the name from an
    // earlier run.
    km.VARDEFDATEI = "";
    const int rtfFiles = ID_FINDFIRSTCHILD(km.IHROOT, "rtfFiles");
    if (rtfFiles > 0 && ID_GETBINDATALENGTH(rtfFiles, "vardef") > 0) {
        std::string name = TEMP_("vardef.rtf");
        ID_LOADFILEFROMATTR(rtfFiles, "vardef", name.data(), static_cast<int>(name.size()));
        km.VARDEFDATEI = name;
    }
    return 1;
}

} // namespace quarn
