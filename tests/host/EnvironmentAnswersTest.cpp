// The environment answers the host gives the modules.
#include "host/EnvironmentAnswers.h"
#include "host/KestError.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Folds the answer list into a map, so a test compares the final value per key whatever the order
// and repetitions in the list.
std::map<std::string, std::string> AnswersFor(const kest::HostFacts &facts) {
    std::map<std::string, std::string> answers;
    for (const auto &[key, value] : kest::EnvironmentAnswers(facts))
        answers[key] = value; // later answers replace earlier ones, as RUV_HostSetEnv does
    return answers;
}

TEST(EnvironmentAnswers, DocumentPathInItsParts) {
    kest::HostFacts facts;
    facts.module = kest::ModuleKind::Quarn;
    // The path goes in as UTF-8, where C3 A4 is the letter ä; the escapes keep these bytes
    // independent of the encoding of this source file.
    facts.document = "/data/Projekt 7/Tr\xC3\xA4ger 1.xml";
    facts.programDir = "/opt/kest/bin";
    facts.resourceDir = "/opt/kest/resources";
    const auto answers = AnswersFor(facts);
    const std::map<std::string, std::string> expected = {
        {"File/dpfe", "/data/Projekt 7/Träger 1.xml"}, // Windows-1252 from here on
        {"File/dpf", "/data/Projekt 7/Träger 1"},
        {"File/dp", "/data/Projekt 7/"},
        {"File/fe", "Träger 1.xml"},
        {"File/f", "Träger 1"},
        {"Projekt", "/data/Projekt 7"},
        {"Prog/dp", "/opt/kest/bin/"},
        {"Common", "/opt/kest/resources"},
        {"gets/ProgramDataDir", "/opt/kest/resources"},
        {"gets/LanguageOutput", ""},
        {"KX-Name/", "quarnDINr"},
        {"KX-Version/ruvavevu", "V2.0"},
    };
    // The whole maps are compared, so an additional key fails the test just as a missing one does.
    // No user is set here, and so KestUser must be absent.
    EXPECT_EQ(answers, expected);
}

TEST(EnvironmentAnswers, UserAndOverrides) {
    kest::HostFacts facts;
    facts.document = "/d/pos.xml";
    facts.kestUser = "tester";
    // The first key already has a default answer, the empty one in the test above, so the override
    // has to come after it in the list to win; the second key has none and is simply added.
    facts.overrides = {{"gets/LanguageOutput", "1"}, {"Optionen", "F1=a.rtf"}};
    const auto answers = AnswersFor(facts);
    EXPECT_EQ(answers.at("KestUser"), "tester");
    EXPECT_EQ(answers.at("gets/LanguageOutput"), "1");
    EXPECT_EQ(answers.at("Optionen"), "F1=a.rtf");
    // The module is not set in this test, so this pins the default of HostFacts.
    EXPECT_EQ(answers.at("KX-Name/"), "Brix");
}

TEST(EnvironmentAnswers, CharactersOutsideWindows1252AreRefused) {
    kest::HostFacts facts;
    facts.document = "/d/\xE4\xB8\xAD.xml";
    EXPECT_THROW(kest::EnvironmentAnswers(facts), kest::KestError);
    // Back to a path that converts, so that the second throw can only come from the override's
    // value.
    facts.document = "/d/pos.xml";
    facts.overrides = {{"Extra", "\xE4\xB8\xAD"}};
    EXPECT_THROW(kest::EnvironmentAnswers(facts), kest::KestError);
}

} // namespace
