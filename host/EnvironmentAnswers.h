#pragma once
// The environment answers a module asks the report library for: the document's path in its parts, the folders of
// the program and its resources, the language and the report library's version. The host sets them with
// RUV_HostSetEnv before the call.
#include "host/KestOptions.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kest {

struct HostFacts {
    ModuleKind module = ModuleKind::Brix;
    std::string document;                // the file the results are saved to (the -o file, else the document);
                                         // absolute path, UTF-8
    std::string programDir;              // folder of the kest program, UTF-8
    std::string resourceDir;             // the modules' data (kest.ini, dictionaries), beside the libraries; UTF-8
    std::optional<std::string> kestUser; // the environment variable KESTUSER
    std::vector<std::pair<std::string, std::string>> overrides; // --env KEY=VALUE, UTF-8
};

// Version of the report library as the modules read it: the number starts at the second character.
constexpr char kReportLibraryVersion[] = "V2.0";

// Key and answer pairs in Windows-1252, overrides last so they replace earlier answers. Throws KestError with
// kExitHostError when a value holds characters that Windows-1252 cannot hold.
std::vector<std::pair<std::string, std::string>> EnvironmentAnswers(const HostFacts &facts);

} // namespace kest
