#include <gtest/gtest.h>

#include "engine/base/engine_error.h"
#include "engine/data/parse_number.h"
#include "engine/shell/shell_state.h"
#include "engine/start/engine_state.h"

namespace vorrik {
namespace {

TEST(ParseNumberTest, ReadsThePointWhateverTheLocale) {
    struct Case {
        const char* text;
        double number;
    } cases[] = {
        {"200", 200},  {"200.0", 200},   {" 1.5 ", 1.5}, {".5", 0.5}, {"-3", -3},   {"+2.25", 2.25},
        {"1e3", 1000}, {"2.5E-1", 0.25}, {"", 0},        {"abc", 0},  {"1.2.3", 0}, {"12abc", 0},
        {"inf", 0},    {"nan", 0},       {"0x10", 0},    {"1e", 0},   {"-", 0},     {"1e999", 0},
    };
    for (bool comma : {false, true}) {
        ResetEngineState();
        Shell.Startup.DecimalComma = comma;
        for (const auto& c : cases) EXPECT_EQ(ParseNumber(c.text), c.number) << c.text << comma;
        // A comma is the decimal separator only where the locale makes it one.
        EXPECT_EQ(ParseNumber("1,5"), comma ? 1.5 : 0);
    }
}

TEST(ParseNumberTest, PlatformConversionFollowsTheLocale) {
    ResetEngineState();
    double n = 0;
    EXPECT_TRUE(TextToNumber("0.2", n));
    EXPECT_DOUBLE_EQ(n, 0.2);
    Shell.Startup.DecimalComma = true;
    EXPECT_TRUE(TextToNumber("0,2", n));
    EXPECT_DOUBLE_EQ(n, 0.2);
    // Under a comma locale "0.2" is no number; a script's text is not swapped.
    EXPECT_FALSE(TextToNumber("0.2", n));
    EXPECT_THROW(TextToNumberOrError("0.2"), EngineError);
    EXPECT_THROW(ToSingle(1e300), EngineError);
    EXPECT_FLOAT_EQ(ToSingle(0.1), 0.1f);
}

}  // namespace
}  // namespace vorrik
