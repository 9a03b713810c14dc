// The option-string syntax, case by case over "/F1=12 /O1=7" and its variants (declared length 20).
#include "quarn/base/OptionStrings.h"
#include "quarn/base/Utilities.h"

#include <gtest/gtest.h>

using namespace quarn;

TEST(Optionen, WertJeName) {
    struct Fall {
        std::string options, name, value;
    };
    const Fall faelle[] = {
        {"/F1=12 /O1=7", "F1", "12"}, {"/F1=12 /O1=7", "O1", "7"},    {"/F1=5/O1=7", "F1", "5"},
        {"/F1=5 /O1=7", "F1", "5"},   {"/F1=\"a/b\"/O1=7", "F1", ""}, {"/F1=\"ab\"/O1=7", "F1", "ab"},
        {"/F1= 12/", "F1", " 12"},    {"/F1=12 /O1=7", "X1", ""},     {"/F1 /O1=77", "F1", "77"},
        {"/F1=/O1=7", "F1", ""},      {"/X1 F1", "F1", "F1"},         {"/f1=12", "F1", ""}, // case-sensitive
        {"/F10=3 /F1=4", "F1", "3"},                                                        // found inside F10 first
    };
    for (const Fall &f : faelle) {
        const std::string result = CFINDOPTION(Padded(f.options, 20), f.name + "  ", 8);
        EXPECT_EQ(result, Padded(f.value, 8)) << f.options << " " << f.name;
    }
    // A name whose first character stands at the last declared position.
    EXPECT_EQ(CFINDOPTION("/O1=7 F", "F", 8), Padded("", 8));
    EXPECT_EQ(CFINDOPTION("/F1=123456789", "F1", 4), "1234");
}
