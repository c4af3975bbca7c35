#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "engine/base/engine_error.h"
#include "engine/base/numbers.h"
#include "engine/data/level_file.h"
#include "engine/data/parse_number.h"
#include "engine/data/record_lines.h"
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

TEST(ParseNumberTest, TheLargestSingleAsWrittenReadsBack) {
    ResetEngineState();
    const float largest = std::numeric_limits<float>::max();
    const std::string written = ShortestText(largest);
    EXPECT_EQ(ToSingle(ParseNumber(written)), largest) << written;
    EXPECT_EQ(ToSingle(ParseNumber("3.4028235E+38")), largest);
    EXPECT_EQ(ToSingle(ParseNumber("-3.4028235E+38")), -largest);
    // Beyond what rounds to the largest single there is no single.
    EXPECT_THROW(ToSingle(ParseNumber("3.4028236E+38")), EngineError);
    EXPECT_THROW(ToSingle(1e39), EngineError);
    // The record lines read the same way.
    std::string line = "3.4028235E+38,-3.4028235E+38";
    FieldReader f(line, 1);
    EXPECT_EQ(f.Single(""), largest);
    EXPECT_EQ(f.Single(""), -largest);
}

TEST(ParseNumberTest, FileItemsAndTheLocaleFormShareOneGrammar) {
    ResetEngineState();
    struct Case {
        const char* text;
        bool number;
        double value;
    } cases[] = {
        {" 1.5\t", true, 1.5}, {".5", true, 0.5},  {"-2e3", true, -2000}, {"+4", true, 4},
        {"1e-400", true, 0},   {"1.", true, 1},    {"", false, 0},        {"e5", false, 0},
        {"1e", false, 0},      {"0x1A", false, 0}, {"inf", false, 0},     {"1,5", false, 0},
        {"1 2", false, 0},     {"--1", false, 0},
    };
    for (const Case& c : cases) {
        double item = -7, platform = -7;
        EXPECT_EQ(ParseItemNumber(c.text, item), c.number) << c.text;
        EXPECT_EQ(TextToNumber(c.text, platform), c.number) << c.text;
        if (c.number) {
            EXPECT_EQ(item, c.value) << c.text;
            EXPECT_EQ(platform, c.value) << c.text;
        }
    }
    // A magnitude beyond a double: an item reads infinity for its column to refuse, the
    // locale form reads no number.
    double v = 0;
    EXPECT_TRUE(ParseItemNumber("1e999", v));
    EXPECT_TRUE(std::isinf(v));
    EXPECT_FALSE(TextToNumber("1e999", v));
}

// Whatever way a plain decimal is read, it reads as the double nearest to it: short ones
// (few digits, no exponent) as well as long ones, around every digit count.
TEST(ParseNumberTest, DecimalsReadAsTheNearestDouble) {
    ResetEngineState();
    std::mt19937_64 random(43);
    for (int i = 0; i < 20000; ++i) {
        std::string text = random() % 4 == 0 ? "-" : "";
        const int digits = 1 + static_cast<int>(random() % 19);
        const int point = static_cast<int>(random() % (digits + 2));  // digits + 1: none
        for (int d = 0; d < digits; ++d) {
            if (d == point) text += '.';
            text += static_cast<char>('0' + random() % 10);
        }
        if (point == digits) text += '.';
        double want = 0;
        const char* first = text.data() + (text[0] == '-' ? 1 : 0);
        std::from_chars(first, text.data() + text.size(), want);
        if (text[0] == '-') want = -want;
        double item = -7;
        ASSERT_TRUE(ParseItemNumber(text, item)) << text;
        EXPECT_EQ(item, want) << text;
        EXPECT_EQ(std::signbit(item), std::signbit(want)) << text;
        EXPECT_EQ(ParseNumber(text), want) << text;
    }
}

}  // namespace
}  // namespace vorrik
