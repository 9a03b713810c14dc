// A stand-in calculation module for the host's tests. It exports BRIX_Calc and QUARN_Calc and does what the
// document's element "test" asks (attributes, all optional):
//   status (text), progress (int)        report a status line and a progress value
//   message, caption (texts), flags (int) show a message box
//   workFile (text)                      write a file of that name into the current folder
//   bigResult (int n)                    store a text of n bytes in the result
//   ask (text)                           query the environment answers for the keys, separated by ';'
//   report (text)                        start a report session as the modules do (#41 with their command line),
//                                        report status and progress through #25, and write the text as the only
//                                        paragraph of the report (#1, #7, #2)
//   reportRepeat (int n)                 write that paragraph n times
//   reportName (text)                    the report's file name (default: empty, the position's report)
//   editDocument (text)                  write the text over the document's file, as a user saving an edit
//                                        while the run goes on
//   stopSignal (int)                     after all of the above, send this signal to the own process and wait
//                                        for it to end the program
//   summary (text)                       the short summary, stored as root/"result" "message"
//   returnValue (int)                    QUARN_Calc's result
//   throwText (text), throwOther (int)   at the very end, let a std::runtime_error with the text, or an int,
//                                        escape the export, as a module whose own handlers failed would
// It always records, in root/"result": the export called ("entry"), its integer argument ("argument"), the
// document's file name ("document"), the current folder ("folder") and the folder for temporary files ("tmpdir"). Apart
// from the two above it throws nothing.
#include "platform/ruvavevu/ruvavevu.h"
#include "platform/zirev/zirev.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <dlfcn.h>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

#define TEST_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using InfoFn = int (*)(const char *key, char *answer, int size);

std::string Text(int32_t element, const char *name) {
    const char *t = ZIREV_GetString(element, name);
    return t ? t : "";
}

void Ask(int32_t result, const std::string &keys) {
    // The report library's environment query (#23), looked up at run time as the host has bound it.
    const auto info = reinterpret_cast<InfoFn>(dlsym(RTLD_DEFAULT, "RUV_23_Info"));
    if (!info) {
        ZIREV_SetString(result, "askError", "RUV_23_Info is missing");
        return;
    }
    size_t start = 0;
    while (start <= keys.size()) {
        const size_t end = keys.find(';', start);
        const std::string key = keys.substr(start, end == std::string::npos ? std::string::npos : end - start);
        char answer[1024] = {};
        info(key.c_str(), answer, sizeof answer);
        const int32_t a = ZIREV_AddChildElement(result, "answer");
        ZIREV_SetString(a, "key", key.c_str());
        ZIREV_SetString(a, "value", answer);
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
}

// What a module does with the report library in a run, in its order: session start with the module's own form of
// the command line, status, progress, the report, the end signal.
void Report(bool brix, const std::string &document, const std::string &text, int repeat, const std::string &name) {
    const std::string commandLine = brix ? "\"libBrix.so\" \"" + document + "\"" : "quarnDINr.dll \"" + document + "\"";
    if (RUV_41_InitEx(commandLine.c_str()) == 0)
        return;
    RUV_25_Lauf(0, 0, "1 Programmstart");
    RUV_25_Lauf(0, 0, "2 ");
    RUV_25_Lauf(50, 100, "p");
    if (RUV_1_Open(name.c_str(), 0, 0, 1, "", 0) == 1) {
        for (int i = 0; i < std::max(repeat, 1); ++i)
            RUV_7_Absc(0, text.c_str());
        RUV_2_Close(0);
    }
    RUV_25_Lauf(0, 0, "e");
}

int Run(int doc, const char *entry, int argument) {
    const int32_t root = ZIREV_GetRootElement(doc);
    const int32_t test = ZIREV_FindFirstChild(root, "test");
    int32_t result = ZIREV_FindFirstChild(root, "result");
    if (result <= 0)
        result = ZIREV_AddChildElement(root, "result");
    ZIREV_SetString(result, "entry", entry);
    ZIREV_SetInt(result, "argument", argument);
    const char *file = ZIREV_GetCompleteFileName(doc);
    ZIREV_SetString(result, "document", file ? file : "");
    char folder[4096] = {};
    if (getcwd(folder, sizeof folder))
        ZIREV_SetString(result, "folder", folder);
    const char *tmpdir = std::getenv("TMPDIR");
    ZIREV_SetString(result, "tmpdir", tmpdir ? tmpdir : "");

    if (ZIREV_GetType(test, "status") != ZIREV_TYPE_NONE)
        RUV_HostStatus(0, Text(test, "status").c_str(), 0);
    if (ZIREV_GetInt(test, "progress") > 0)
        RUV_HostStatus(1, "", ZIREV_GetInt(test, "progress"));
    if (ZIREV_GetType(test, "message") != ZIREV_TYPE_NONE) {
        const int answer = RUV_HostMessageBox(Text(test, "message").c_str(), Text(test, "caption").c_str(),
                                              static_cast<unsigned int>(ZIREV_GetInt(test, "flags")));
        ZIREV_SetInt(result, "answer", answer);
    }
    const std::string workFile = Text(test, "workFile");
    if (!workFile.empty())
        std::ofstream(workFile) << "work\n";
    if (const int big = ZIREV_GetInt(test, "bigResult"); big > 0)
        ZIREV_SetString(result, "big", std::string(static_cast<size_t>(big), 'x').c_str());
    if (ZIREV_GetType(test, "ask") != ZIREV_TYPE_NONE)
        Ask(result, Text(test, "ask"));
    if (ZIREV_GetType(test, "summary") != ZIREV_TYPE_NONE)
        ZIREV_SetString(result, "message", Text(test, "summary").c_str());
    if (ZIREV_GetType(test, "report") != ZIREV_TYPE_NONE)
        Report(std::string(entry) == "BRIX_Calc", file ? file : "", Text(test, "report"),
               ZIREV_GetInt(test, "reportRepeat"), Text(test, "reportName"));
    if (ZIREV_GetType(test, "editDocument") != ZIREV_TYPE_NONE && file)
        std::ofstream(file, std::ios::binary | std::ios::trunc) << Text(test, "editDocument");
    if (const int sig = ZIREV_GetInt(test, "stopSignal"); sig > 0) {
        // To the process, as a user's kill would: the host's watching thread takes it. The wait is bounded so a
        // host that ignores the signal fails its test instead of hanging.
        kill(getpid(), sig);
        for (int i = 0; i < 600; ++i)
            usleep(50000);
    }
    RUV_HostStatus(2, "", 0);
    if (ZIREV_GetType(test, "throwText") != ZIREV_TYPE_NONE)
        throw std::runtime_error(Text(test, "throwText"));
    if (ZIREV_GetType(test, "throwOther") != ZIREV_TYPE_NONE)
        throw ZIREV_GetInt(test, "throwOther");
    return ZIREV_GetInt(test, "returnValue");
}

} // namespace

TEST_EXPORT void BRIX_Calc(int doc, int option) {
    Run(doc, "BRIX_Calc", option);
}

TEST_EXPORT int QUARN_Calc(int doc, int mode) {
    return Run(doc, "QUARN_Calc", mode);
}
