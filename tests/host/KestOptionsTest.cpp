// The command line of kest.
#include "host/KestError.h"
#include "host/KestOptions.h"

#include <gtest/gtest.h>

namespace {

using kest::KestOptions;
using kest::ModuleKind;
using kest::ParseKestArguments;

// Checks the defaults with the shortest valid command line first, then one call that sets the
// options in mixed order and in both spellings, with the value after a space or after an equals
// sign.
TEST(KestOptions, DefaultsAndEveryOption) {
    const KestOptions plain = ParseKestArguments({"brix", "pos.xml"});
    EXPECT_EQ(plain.module, ModuleKind::Brix);
    EXPECT_EQ(plain.document, "pos.xml");
    EXPECT_EQ(plain.output, "");
    EXPECT_EQ(plain.option, 1);
    EXPECT_EQ(plain.mode, 1);
    EXPECT_FALSE(plain.keepWorkFolder);
    EXPECT_FALSE(plain.quiet);

    // Options may stand before, between and after the module and the document. The -3 after
    // --option must be taken as its value although it begins with a dash.
    const KestOptions all =
        ParseKestArguments({"--quiet", "quarn", "-o", "out.xml", "pos.xml", "--mode=2", "--option", "-3", "--env",
                            "A=1", "--env=B=x=y", "--workdir", "/w", "--keep-workdir"});
    EXPECT_EQ(all.module, ModuleKind::Quarn);
    EXPECT_EQ(all.document, "pos.xml");
    EXPECT_EQ(all.output, "out.xml");
    EXPECT_EQ(all.mode, 2);
    EXPECT_EQ(all.option, -3);
    ASSERT_EQ(all.env.size(), 2u);
    // Only the first equals sign separates key and value: B=x=y gives the key B and the value x=y.
    EXPECT_EQ(all.env[1], (std::pair<std::string, std::string>{"B", "x=y"}));
    EXPECT_EQ(all.workParent, "/w");
    EXPECT_TRUE(all.keepWorkFolder);
    EXPECT_TRUE(all.quiet);
    EXPECT_EQ(ParseKestArguments({"quarnDINr", "p.xml"}).module, ModuleKind::Quarn);
    EXPECT_EQ(ParseKestArguments({"BRIX", "p.xml"}).module, ModuleKind::Brix); // module names without case
    // Help is accepted without a module and a document, which are otherwise required.
    EXPECT_TRUE(ParseKestArguments({"--help"}).help);
    EXPECT_TRUE(ParseKestArguments({"-h"}).help);
    EXPECT_TRUE(ParseKestArguments({"brix", "p.xml", "-q"}).quiet);
    EXPECT_EQ(ParseKestArguments({"brix", "p.xml", "--output=o.xml"}).output, "o.xml");
}

TEST(KestOptions, WrongArgumentsNameTheProblem) {
    // Each command line is paired with a part of the message it must produce. The last number,
    // 99999999999, is above 2147483647, the largest 32-bit int, and must be refused rather than
    // cut down to fit.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{}, "the module and the document are needed"},
        {{"brix"}, "the module and the document are needed"},
        {{"brix", "a.xml", "b.xml"}, "too many arguments"},
        {{"statik", "a.xml"}, "unknown module \"statik\""},
        {{"brix", "a.xml", "--option"}, "--option needs a value"},
        {{"brix", "a.xml", "--option", "1.5"}, "--option needs a whole number, not \"1.5\""},
        {{"brix", "a.xml", "--mode="}, "--mode needs a whole number"},
        {{"brix", "a.xml", "--env", "novalue"}, "--env needs KEY=VALUE"},
        {{"brix", "a.xml", "--env", "=x"}, "--env needs KEY=VALUE"},
        {{"brix", "a.xml", "--quiet=yes"}, "--quiet takes no value"},
        {{"brix", "a.xml", "-x"}, "unknown option -x"},
        {{"brix", "a.xml", "-o", ""}, "-o needs a file name"},
        {{"brix", "a.xml", "--workdir="}, "--workdir needs a folder"},
        {{"brix", ""}, "the document's file name is empty"},
        {{"brix", "a.xml", "--option", "99999999999"}, "--option needs a whole number"},
    };
    for (const auto &[args, expected] : cases) {
        try {
            ParseKestArguments(args);
            // Reached only if the parser did not throw. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "accepted: " << expected;
        } catch (const kest::KestError &e) {
            // The status travels in the exception, so a wrong command line has to be reported as
            // an error of the host and not as one of the module.
            EXPECT_EQ(e.ExitStatus(), kest::kExitHostError);
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
}

} // namespace
