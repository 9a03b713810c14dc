#pragma once
// kest quarn on whole documents: a fixture that runs kest in a folder of its own, with the run's temporary folder
// inside it, and reads back what the run left there.
#include "platform/zirev/zirev.h"
#include "tests/e2e/KestChild.h"
#include "tests/e2e/TextFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace quarne2e {

inline const fs::path kExamples = QUARN_EXAMPLES;

using e2e_text::Read;
using e2e_text::U8;

struct Outcome {
    int status = -1;
    std::string output; // stdout and stderr of kest, UTF-8
};

class QuarnE2e : public ::testing::Test {
protected:
    QuarnE2e() {
        std::string pattern = (fs::temp_directory_path() / "quarn-e2e-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("no temporary folder");
        m_folder = pattern;
        fs::create_directory(m_folder / "tmp");
    }
    ~QuarnE2e() override {
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }

    fs::path Copy(const fs::path &source) {
        const fs::path target = m_folder / source.filename();
        fs::copy_file(source, target, fs::copy_options::overwrite_existing);
        return target;
    }

    // kest quarn on the document with the run's temporary folder inside the test's folder.
    Outcome Run(const fs::path &doc, const std::vector<std::string> &options = {}, const char *kestUser = nullptr) {
        const fs::path log = m_folder / "kest.log";
        std::vector<std::string> args = {"quarn", doc.string()};
        args.insert(args.end(), options.begin(), options.end());
        e2e::Environment env = {{"TMPDIR", (m_folder / "tmp").string()}};
        if (kestUser)
            env.emplace_back("KESTUSER", kestUser);
        const int status = e2e::RunKest(args, log, env);
        return {status, Read(log)};
    }

    // What a run that ended well prints when its output is no terminal: the status texts of its stages, the saved
    // document, the report when one was written, and the line of governing results, shown here up to its first
    // label ("results: max Bemessungsmoment …").
    static std::string ClosingLines(const fs::path &doc, bool report) {
        return "Programmstart\nEingabedatei anlesen\nBerechnung\nBemessung\nAusgabe abschlie\xC3\x9F"
               "en\ndocument: " +
               doc.string() + "\n" +
               (report ? "report: " + fs::path(doc).replace_extension(".rtf").string() + "\n" : std::string()) +
               "results: max Bemessungsmoment …\n";
    }
    // The output with the governing results cut after their first label.
    static std::string Shortened(const std::string &output) {
        const std::string key = "results: max Bemessungsmoment";
        const size_t at = output.find(key);
        if (at == std::string::npos)
            return output;
        const size_t end = output.find('\n', at);
        return output.substr(0, at + key.size()) + " …" + (end == std::string::npos ? "" : output.substr(end));
    }

    // The "Warnung: …" lines of a run's output, in order, without the prefix; and the output without them.
    static std::vector<std::string> Warnings(const std::string &output) {
        std::vector<std::string> lines;
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("Warnung: ", 0) == 0)
                lines.push_back(line.substr(9));
        return lines;
    }
    static std::string WithoutWarnings(const std::string &output) {
        std::string rest;
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("Warnung: ", 0) != 0)
                rest += line + "\n";
        return rest;
    }

    // Names of the root's children.
    static std::vector<std::string> RootChildren(const fs::path &file) {
        std::vector<std::string> names;
        const int doc = ZIREV_OpenDoc(file.c_str());
        if (doc <= 0)
            return {"<unreadable>"};
        for (int c = ZIREV_GetFirstChild(ZIREV_GetRootElement(doc)); c > 0; c = ZIREV_GetNextChild(c)) {
            char name[64] = {};
            ZIREV_GetElementNamePN(c, name, sizeof name);
            names.push_back(name);
            if (names.back() == "result")
                names.back() += ZIREV_GetFirstChild(c) > 0 ? "+children" : "(empty)";
        }
        ZIREV_CloseDoc(doc);
        return names;
    }

    std::vector<std::string> FilesIn(const fs::path &folder) const {
        std::vector<std::string> names;
        for (const auto &e : fs::recursive_directory_iterator(folder))
            names.push_back(fs::relative(e.path(), m_folder).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path m_folder;
};

// Names of the children of an element (path of names below the root) in the saved document.
inline std::vector<std::string> ChildrenOf(const fs::path &file, const std::string &path) {
    std::vector<std::string> names;
    const int doc = ZIREV_OpenDoc(file.c_str());
    if (doc <= 0)
        return {"<unreadable>"};
    int element = ZIREV_GetRootElement(doc);
    for (size_t from = 0; from <= path.size() && element > 0;) {
        const size_t to = std::min(path.find('/', from), path.size());
        element = ZIREV_FindFirstChild(element, path.substr(from, to - from).c_str());
        from = to + 1;
    }
    for (int c = element > 0 ? ZIREV_GetFirstChild(element) : 0; c > 0; c = ZIREV_GetNextChild(c)) {
        char name[64] = {};
        ZIREV_GetElementNamePN(c, name, sizeof name);
        names.push_back(name);
    }
    ZIREV_CloseDoc(doc);
    return names;
}

} // namespace quarne2e
