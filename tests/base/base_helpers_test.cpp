/*
 * Checks small helpers for turning numbers into text, rounding to integers, floor, Windows-1252
 * text and range-checked tables. Where a helper has many cases, rows of inputs and expected
 * results run through one loop. Failures are part of the contract, so some cases expect an
 * EngineError and look at its Number to tell an overflow from a bad subscript.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/engine_error.h"
#include "engine/base/numbers.h"
#include "engine/base/table.h"
#include "engine/base/text.h"

namespace vorrik {
namespace {

TEST(NumberTextTest, LeadingBlankAndShortestForm) {
    struct Case {
        double value;
        const char* shortest;
        const char* withSign;
    } cases[] = {
        {0, "0", " 0"},       {5, "5", " 5"},
        {-5, "-5", "-5"},     {100, "100", " 100"},
        {1.5, "1.5", " 1.5"}, {-0.25, "-0.25", "-0.25"},
        {0.1, "0.1", " 0.1"}, {1e21, "1e+21", " 1e+21"},
        {-0.0, "0", " 0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShortestText(c.value), c.shortest) << c.value;
        EXPECT_EQ(NumberText(c.value), c.withSign) << c.value;
    }
    // A single keeps its own shortest form, not the double's expansion of it.
    EXPECT_EQ(ShortestText(1.01f), "1.01");
    EXPECT_EQ(ShortestText(9.03f), "9.03");
    EXPECT_EQ(NumberText(53), " 53");
    EXPECT_EQ(NumberText(-7LL), "-7");
}

TEST(RoundingTest, HalvesToEvenAndFailsOutsideTheRange) {
    struct Case {
        double in;
        int out;
    } cases[] = {{0.5, 0},   {1.5, 2},    {2.5, 2},    {-0.5, 0},        {-1.5, -2},
                 {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {32767.4, 32767}, {-32768.4, -32768}};
    for (const auto& c : cases) EXPECT_EQ(RoundToInt16(c.in), c.out) << c.in;
    EXPECT_EQ(RoundToInt32(2147483647.4), 2147483647);
    // Rounding comes before the range check: 32767.4 above gives 32767, while 32767.5 is a tie
    // that goes to the even 32768 and no longer fits. NaN counts as an overflow too.
    for (double bad : {32767.5, -32768.6, 1e9, std::nan("")}) {
        try {
            RoundToInt16(bad);
            ADD_FAILURE() << bad << " did not overflow";
        } catch (const EngineError& e) {
            EXPECT_EQ(e.Number, kErrOverflow);
        }
    }
    EXPECT_THROW(RoundToInt32(2147483647.5), EngineError);
    EXPECT_THROW(RoundToInt32(-2147483649.0), EngineError);
    // The clamped form takes the nearest limit where RoundToInt32 raises an error.
    EXPECT_EQ(RoundToInt32Clamped(1e12), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(RoundToInt32Clamped(-1e12), std::numeric_limits<int32_t>::min());
}

TEST(IntTest, IsFloor) {
    EXPECT_EQ(Int(2.7), 2);
    EXPECT_EQ(Int(-2.2), -3);
    EXPECT_EQ(Int(-3.0), -3);
    EXPECT_EQ(Int(0.999999), 0);
}

TEST(TextTest, Windows1252RoundTripsThroughUtf8) {
    struct Case {
        std::string cp1252;
        std::string utf8;
    } cases[] = {
        {"plain", "plain"},
        {"caf\xE9", "caf\xC3\xA9"},  // é
        {"\x80", "\xE2\x82\xAC"},    // euro sign
        {"\x93quoted\x94", "\xE2\x80\x9Cquoted\xE2\x80\x9D"},
        {"\x81", "\xC2\x81"},  // undefined byte kept as its C1 control
        {"\xFF", "\xC3\xBF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Win1252ToUtf8(c.cp1252), c.utf8);
        EXPECT_EQ(Utf8ToWin1252(c.utf8), c.cp1252);
    }
    EXPECT_EQ(Utf8ToWin1252("\xE4\xB8\xAD"), "?");  // no Windows-1252 form
    EXPECT_EQ(Utf8ToWin1252("a\xC3"), "a?");        // cut short
}

TEST(TextTest, TrimCaseAndLines) {
    // The literal is a tab followed by ab; tabs at the ends go like blanks, and the blank inside
    // stays.
    EXPECT_EQ(Trim("  \tab c \t "), "ab c");
    EXPECT_EQ(Trim("   "), "");
    // Capitals follow Windows-1252, where \xFF pairs with \x9F and not with the byte 32 below it.
    EXPECT_EQ(UCase("abc\xE9\x9A\xFFz"), "ABC\xC9\x8A\x9FZ");
    EXPECT_EQ(LCase("ABC\xC9"), "abc\xE9");
    EXPECT_TRUE(EqualsNoCase("SaveSlots.DM", "saveslots.dm"));
    EXPECT_FALSE(EqualsNoCase("a", "ab"));
    EXPECT_EQ(SplitLines("a\r\nb\nc\rd"), (std::vector<std::string>{"a", "b", "c", "d"}));
    // The last line end closes a line and opens no new one, so the blank line counts once.
    EXPECT_EQ(SplitLines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
    EXPECT_TRUE(SplitLines("").empty());
    EXPECT_EQ(Mid("abcdef", 2, 3), "bcd");
    EXPECT_EQ(Mid("abc", 5), "");
}

TEST(TableTest, CheckedAccessRaisesSubscriptError) {
    Table<int> rows(3);
    rows[1] = 10;
    rows[3] = 30;
    EXPECT_EQ(rows.UpperBound(), 3);
    for (long bad : {0L, 4L, -1L, 1000000L}) {
        try {
            rows[bad] = 1;
            ADD_FAILURE() << bad;
        } catch (const EngineError& e) {
            EXPECT_EQ(e.Number, kErrSubscript);
        }
    }
    rows.Resize(5);
    EXPECT_EQ(rows[3], 30);
    // Rows added by Resize start at zero, and those already there keep their values.
    EXPECT_EQ(rows[5], 0);
    Table<int, 0> zeroBased(3);
    EXPECT_NO_THROW(zeroBased[0] = 1);
    // The argument is the upper bound and not a count: from 0 to 3 there are four rows, and 4 is
    // the first index outside.
    EXPECT_THROW(zeroBased[4], EngineError);
}

}  // namespace
}  // namespace vorrik
