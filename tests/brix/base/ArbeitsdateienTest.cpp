// Work files left by a calculation are deleted, whether or not they were there before the run.
#include "Testumgebung.h"

#include "brix/base/Arbeitsdateien.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace brixtest;

// Runs LoescheArbeitsdateien on real files in a work folder and checks what goes and what stays.
// The argument is the path of the position without extension: "pos" takes pos.sus with it, while
// pos.xml beside it is kept.
TEST(ArbeitsdateienTest, VorhandeneUndFehlendeDateien) {
    Arbeitsordner ordner;
    for (const char *name : {"pos.sus", "x.z", ".emf", "querschnitt.emf", "pos.xml", "x.y"})
        std::ofstream(name) << "x";
    LoescheArbeitsdateien((ordner.Pfad() / "pos").string());
    for (const char *name : {"pos.sus", "x.z", ".emf", "querschnitt.emf"})
        EXPECT_FALSE(std::filesystem::exists(name)) << name;
    EXPECT_TRUE(std::filesystem::exists("pos.xml"));
    EXPECT_TRUE(std::filesystem::exists("x.y"));
    // Nothing there to delete is no error.
    LoescheArbeitsdateien((ordner.Pfad() / "pos").string());
    // An empty path must be accepted like a path whose files are already gone.
    LoescheArbeitsdateien("");
}

TEST(ArbeitsdateienTest, SusNurAlsGewoehnlicheDatei) {
    Arbeitsordner ordner;
    std::filesystem::create_directory("ordner.sus");
    std::ofstream("ziel.txt") << "x";
    std::filesystem::create_symlink("ziel.txt", "link.sus");
    LoescheArbeitsdateien((ordner.Pfad() / "ordner").string());
    LoescheArbeitsdateien((ordner.Pfad() / "link").string());
    EXPECT_TRUE(std::filesystem::is_directory("ordner.sus"));
    // exists() follows a link, so the link is asked for by is_symlink and its target on its own:
    // neither may go.
    EXPECT_TRUE(std::filesystem::is_symlink("link.sus"));
    EXPECT_TRUE(std::filesystem::exists("ziel.txt"));
}
