/*
 * Checks the text form of level files from both sides. LevelReader takes items, parsed lines and
 * raw lines from one shared position, so the order and kind of the calls decide what comes next.
 * LevelWriter and KindedNumberText produce the text, and the last tests read it back to show which
 * values return unchanged and which are adjusted on writing.
 */
#include "engine/data/level_file.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/base/engine_error.h"

namespace vorrik {
namespace {

// Gives the number of the EngineError that read throws, or 0 if it throws nothing. Exceptions of
// other types pass through and fail the test.
int ErrorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const EngineError& e) {
        return e.Number;
    }
    return 0;
}

TEST(LevelReaderTest, ItemsRunAcrossCommasAndLineEnds) {
    // CrLf and a lone Lf both end a line, and the comma inside the quotes belongs to the text.
    LevelReader r(" 12 ,\"a, b\"xy , #TRUE#\r\n-3.5e1\n.5,\"open\r\n\r\n-2.5");
    EXPECT_EQ(r.ReadInt32(), 12);
    EXPECT_EQ(r.ReadText(), "a, b");  // text after the closing quote is dropped
    EXPECT_TRUE(r.ReadBoolean());
    EXPECT_FLOAT_EQ(r.ReadSingle(), -35.0f);
    EXPECT_FLOAT_EQ(r.ReadSingle(), 0.5f);
    EXPECT_EQ(r.ReadText(), "open");  // an unclosed quote runs to the line's end
    EXPECT_EQ(r.ReadInt32(), 0);      // a blank line is an empty item
    EXPECT_EQ(r.ReadInt16(), -2);     // halves go to the even neighbour
    EXPECT_TRUE(r.AtEnd());
}

TEST(LevelReaderTest, ReadingErrors) {
    struct Case {
        const char* text;
        std::function<void(LevelReader&)> read;
        int error;
    };
    // The overflow rows sit just past a limit: 32768 for 16 bits, 2147483648 for 32 bits, 1e39 for
    // a single. 1e999 is too large even for a double and is still an overflow, not a mismatch.
    // "inf" is refused, although the C library's number parsing would take it.
    const Case cases[] = {
        {"", [](LevelReader& r) { r.ReadInt32(); }, kErrInputPastEnd},
        {"1", [](LevelReader& r) { r.ReadInt32(), r.ReadInt32(); }, kErrInputPastEnd},
        {"abc", [](LevelReader& r) { r.ReadSingle(); }, kErrTypeMismatch},
        {"\"12x\"", [](LevelReader& r) { r.ReadInt32(); }, kErrTypeMismatch},
        {"inf", [](LevelReader& r) { r.ReadSingle(); }, kErrTypeMismatch},
        {"1.2.3", [](LevelReader& r) { r.ReadSingle(); }, kErrTypeMismatch},
        {"32768", [](LevelReader& r) { r.ReadInt16(); }, kErrOverflow},
        {"2147483648", [](LevelReader& r) { r.ReadInt32(); }, kErrOverflow},
        {"1e39", [](LevelReader& r) { r.ReadSingle(); }, kErrOverflow},
        {"1e999", [](LevelReader& r) { r.ReadSingle(); }, kErrOverflow},
        {"", [](LevelReader& r) { r.ReadParsedLine(); }, kErrInputPastEnd},
        {":only a comment", [](LevelReader& r) { r.ReadParsedLine(); }, kErrInputPastEnd},
    };
    for (const Case& c : cases) {
        LevelReader r(c.text);
        EXPECT_EQ(ErrorOf([&] { c.read(r); }), c.error) << c.text;
    }
    // The far ends of the ranges are still accepted.
    LevelReader fine("-32768,2147483647,3.4e38");
    EXPECT_EQ(fine.ReadInt16(), -32768);
    EXPECT_EQ(fine.ReadInt32(), 2147483647);
    EXPECT_FLOAT_EQ(fine.ReadSingle(), 3.4e38f);
}

TEST(LevelReaderTest, ParsedLinesSkipCommentsButItemsDoNot) {
    LevelReader r(":note\r\n 5 \r\n  :kept\r\n:x\r\nraw\r\n:item\r\n");
    EXPECT_EQ(r.ReadParsedLine(), " 5 ");
    EXPECT_EQ(r.ReadParsedLine(), "  :kept");  // a blank before ":" makes it a line of data
    EXPECT_EQ(r.LineCount(), 3);
    EXPECT_EQ(r.ReadRawLine(), ":x");  // raw lines are taken whole
    EXPECT_EQ(r.ReadParsedLine(), "raw");
    EXPECT_EQ(r.ReadText(), ":item");
    r.Rewind();
    EXPECT_EQ(r.ReadParsedLine(), " 5 ");
    // The text has six lines, as its final line end does not open a seventh. The note and " 5 "
    // are used up, which leaves four.
    EXPECT_EQ(r.LinesLeft(), 4u);
}

TEST(LevelReaderTest, ALineReadAfterSomeItemsTakesTheRest) {
    LevelReader r("1,2,\"x\"\r\nnext");
    EXPECT_EQ(r.ReadInt32(), 1);
    // The comma after the 1 went with the item, and the rest of the line comes back unparsed,
    // quotes included.
    EXPECT_EQ(r.ReadParsedLine(), "2,\"x\"");
    EXPECT_EQ(r.ReadParsedLine(), "next");
}

TEST(LevelReaderTest, KindItems) {
    // Quotes decide before digits do: "5" in quotes is a text, a bare 5 an integer. A decimal
    // point makes a single, an empty line an empty value, and a bare word is an error.
    LevelReader r("\"5\"\r\n5\r\n\r\n#FALSE#\r\n-0.25\r\nword");
    EXPECT_EQ(r.ReadKindItem(), Variant("5"));
    EXPECT_EQ(r.ReadKindItem(), Variant::Integer(5));
    EXPECT_EQ(r.ReadKindItem(), Variant());
    EXPECT_EQ(r.ReadKindItem(), Variant::Boolean(false));
    EXPECT_EQ(r.ReadKindItem(), Variant::Single(-0.25f));
    EXPECT_EQ(ErrorOf([&] { r.ReadKindItem(); }), kErrTypeMismatch);
}

// A number's text tells its kind, and an older reader still takes it as a plain number.
TEST(LevelWriterTest, ScriptNumbersAreWrittenInTheFormOfTheirKind) {
    // A whole single gets ".0" so that 3 is not taken for an integer. A double takes the long
    // exponent form only where its short text would be read as another kind; 3000000000 needs
    // none, being beyond 32 bits.
    const struct {
        Variant value;
        const char* text;
    } cases[] = {
        {Variant::Integer(-7), "-7"},
        {Variant::Integer(2147483647), "2147483647"},
        {Variant::Single(0.1f), "0.1"},
        {Variant::Single(3), "3.0"},
        {Variant::Single(-1e10f), "-1E+10"},
        {Variant(1.0 / 3), "0.3333333333333333"},
        {Variant(3e9), "3000000000"},
        {Variant(1e300), "1E+300"},
        {Variant(0.1), "1.0000000000000001E-01"},  // "0.1" is the single's
        {Variant(5.0), "5.0000000000000000E+00"},  // "5" is the integer's
        {Variant(0.5), "5.0000000000000000E-01"},  // "0.5" is the single's
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KindedNumberText(c.value), c.text);
        Variant back;
        ASSERT_TRUE(ReadKindedNumber(c.text, back)) << c.text;
        EXPECT_EQ(back, c.value) << c.text;
        double plain = 0;
        EXPECT_TRUE(ParseItemNumber(c.text, plain)) << c.text;
    }
    // Texts another program wrote: a whole number beyond 32 bits and a decimal that is no
    // single's written form are doubles.
    Variant v;
    ASSERT_TRUE(ReadKindedNumber("4294967296", v));
    EXPECT_EQ(v, Variant(4294967296.0));
    ASSERT_TRUE(ReadKindedNumber("0.10", v));
    EXPECT_EQ(v, Variant(0.1));
    // The whole text has to be a number; the 0.1 in front of the x is not taken.
    EXPECT_FALSE(ReadKindedNumber("0.1x", v));
}

TEST(LevelWriterTest, WritesEachFormAndReadsBack) {
    LevelWriter w;
    w.Items(int16_t{1004});
    // A quote inside the text would end the item early and a line end would split it, so quotes
    // turn into apostrophes and Cr and Lf into a blank each.
    w.Items(0.1f, int32_t{-7}, true, std::string("say \"hi\"\r\n"), false);
    // A number line keeps a place for the sign in front and a blank behind: " 5 " and "-5 ".
    w.NumberLine(5);
    w.NumberLine(-5);
    w.RawLine("IF x THEN y");
    // The empty value writes nothing and the empty text writes a pair of quotes, so the two stay
    // distinct when read back.
    w.Items(Variant(), Variant::Single(2.5f), Variant(""), Variant::Boolean(true));
    // The reader refuses "inf", so values that are not finite are replaced: NaN by 0 and minus
    // infinity by the lowest single.
    w.Items(std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::infinity(),
            1e-30f);
    EXPECT_EQ(w.Text(),
              "1004\r\n"
              "0.1,-7,#TRUE#,\"say 'hi'  \",#FALSE#\r\n"
              " 5 \r\n"
              "-5 \r\n"
              "IF x THEN y\r\n"
              ",2.5,\"\",#TRUE#\r\n"
              "0,-3.4028235E+38,1E-30\r\n");

    LevelReader r(w.Text());
    EXPECT_EQ(r.ReadSingle(), 1004.0f);
    EXPECT_EQ(r.ReadSingle(), 0.1f);
    EXPECT_EQ(r.ReadInt32(), -7);
    EXPECT_TRUE(r.ReadBoolean());
    EXPECT_EQ(r.ReadText(), "say 'hi'  ");
    EXPECT_FALSE(r.ReadBoolean());
    EXPECT_EQ(r.ReadParsedLine(), " 5 ");
    EXPECT_EQ(r.ReadInt32(), -5);
    // The -5 was the last item of its line, so the raw read begins with the next line and not with
    // an empty remainder.
    EXPECT_EQ(r.ReadRawLine(), "IF x THEN y");
    Variant a, b, c, d;
    r.Items(a, b, c, d);
    EXPECT_EQ(a, Variant());
    EXPECT_EQ(b, Variant::Single(2.5f));
    EXPECT_EQ(c, Variant(""));
    EXPECT_EQ(d, Variant::Boolean(true));
    float nan, inf, tiny;
    r.Items(nan, inf, tiny);
    EXPECT_EQ(nan, 0.0f);
    EXPECT_EQ(inf, -std::numeric_limits<float>::max());
    EXPECT_EQ(tiny, 1e-30f);
}

}  // namespace
}  // namespace vorrik
