/*
 * Tests the scrambling of text files from the key up to whole files. A key splits into three
 * parts, ScrambleLine shifts each character by its position, the line's length and one of these
 * parts, and UnscrambleLine takes the shift back. The checked file form has a plain header "/3",
 * the scrambled lines and a scrambled trailer with the sum of the scrambled codes. That sum builds
 * up in the global Data.ScrambleCheckValue, so a test that looks at it sets it to 0 first.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/data/data_state.h"
#include "engine/data/scrambler.h"
#include "engine_test.h"

namespace vorrik {
namespace {

using testing::EngineTest;

// The low part is the remainder by 32, the middle one the remainder by 1024 divided by 32, and the
// high one the key divided by 1024. Halves go to the even neighbour: 48 / 32 = 1.5 gives 2, and 80
// / 32 = 2.5 gives 2 as well. Rounding can take a part to 32, as 1023 / 32 does for key 32767.
// Negative keys keep their sign.
TEST(ScrambleKeyTest, SplitsIntoThreePartsRoundingHalvesToEven) {
    struct Case {
        int16_t key, low, middle, high;
    } cases[] = {
        {0, 0, 0, 0},     {16, 16, 0, 0},      {48, 16, 2, 0}, {80, 16, 2, 0},
        {1536, 0, 16, 2}, {32767, 31, 32, 32}, {-1, -1, 0, 0}, {-1056, 0, -1, -1},
    };
    for (const auto& c : cases) {
        ScrambleKey k = SplitScrambleKey(c.key);
        EXPECT_EQ(k.Low, c.low) << c.key;
        EXPECT_EQ(k.Middle, c.middle) << c.key;
        EXPECT_EQ(k.High, c.high) << c.key;
    }
}

TEST(ScrambleKeyTest, KeyFromTextIgnoresCaseAndFallsToZeroOnOverflow) {
    // The small letter a has code 97, and its position 1 makes it 98, which is then squared.
    EXPECT_EQ(ScrambleKeyFromText("A"), 98 * 98);
    // The sum is (97 + 1) + (98 + 2) = 198. Its square 39204 is past the range of a key, and the
    // remainder by 32768 is 6436.
    EXPECT_EQ(ScrambleKeyFromText("ab"), (198 * 198) % 32768);
    EXPECT_EQ(ScrambleKeyFromText("mygameQRV"), ScrambleKeyFromText("MYGAMEqrv"));
    EXPECT_EQ(ScrambleKeyFromText(""), 0);
    // The sum squared no longer fits 32 bits.
    EXPECT_EQ(ScrambleKeyFromText(std::string(500, 'Z')), 0);
}

TEST(ScrambleLineTest, ShiftsByPositionLengthAndKeyPart) {
    // The check value is global and this test has no fixture, so it is cleared here by hand.
    Data.ScrambleCheckValue = 0;
    // In a line of 2 characters, position 1 shifts by 2 + 1 = 3 and position 2 by 4, which turns
    // AA into DE under key 0.
    EXPECT_EQ(ScrambleLine("AA", 3, 0, 0, 0), "DE");
    EXPECT_EQ(Data.ScrambleCheckValue, 'D' + 'E');
    // Key 1536: middle part 16 at position 1, high part 2 at 2, low part 0 at 3.
    ScrambleKey k = SplitScrambleKey(1536);
    EXPECT_EQ(ScrambleLine("ABC", 2, k.Low, k.Middle, k.High), "UII");
    // Format 1 ignores the key; the one-character line differs from the two's first.
    EXPECT_EQ(ScrambleLine("ABC", 1, k.Low, k.Middle, k.High), ScrambleLine("ABC", 3, 0, 0, 0));
    EXPECT_NE(ScrambleLine("A", 3, 0, 0, 0)[0], ScrambleLine("AA", 3, 0, 0, 0)[0]);
    // Codes wrap within a byte; format 0 flips the top bit and leaves the check alone.
    EXPECT_EQ(ScrambleLine(std::string(1, '\xFE') + "x", 3, 0, 0, 0)[0], '\x01');
    int32_t before = Data.ScrambleCheckValue;
    // The length is passed because the text holds a zero byte, where a plain literal would end.
    // The key parts of 5 have no effect in format 0.
    EXPECT_EQ(ScrambleLine(std::string("\x80\x00", 2), 0, 5, 5, 5), std::string("\x00\x80", 2));
    EXPECT_EQ(Data.ScrambleCheckValue, before);
}

TEST(ScrambleLineTest, UnscrambleIsTheExactInverseForEveryFormat) {
    std::string everyByte;
    // A line with all 256 codes shows that the wrap within a byte loses nothing in either
    // direction.
    for (int c = 0; c < 256; ++c) everyByte += static_cast<char>(c);
    const std::string lines[] = {
        "", "a", "ab", "[1.03] My Game // title", "Caf\xE9 \xC0 la cr\xE8me", everyByte};
    for (int16_t format = 0; format <= 3; ++format) {
        for (int16_t key : {0, 1536, 20731, 32767}) {
            ScrambleKey k = SplitScrambleKey(key);
            for (const std::string& line : lines) {
                Data.ScrambleCheckValue = 0;
                std::string scrambled = ScrambleLine(line, format, k.Low, k.Middle, k.High);
                int32_t written = Data.ScrambleCheckValue;
                ASSERT_EQ(scrambled.size(), line.size());
                if (!line.empty()) {
                    EXPECT_NE(scrambled, line) << format << " " << key;
                }
                // Cleared again before the way back, as the sum of the scrambling would otherwise
                // be added to that of the unscrambling.
                Data.ScrambleCheckValue = 0;
                EXPECT_EQ(UnscrambleLine(scrambled, format, k.Low, k.Middle, k.High), line)
                    << "format " << format << " key " << key;
                // Reading counts the same scrambled codes that writing counted.
                EXPECT_EQ(Data.ScrambleCheckValue, written);
            }
        }
    }
}

class ScrambleFileTest : public EngineTest {
  protected:
    std::string src() { return Shell.Folders.TempFolder + "plain.txt"; }
    std::string dst() { return Shell.Folders.TempFolder + "out.dm"; }
};

TEST_F(ScrambleFileTest, WritesTheCheckedFormByteForByte) {
    WriteAll(src(), "AA\r\n");
    // The trailer is 8 characters long, so its first one shifts by 9, from "/" to "8". Its own
    // codes aren't part of the 137, which is 68 + 69 for D and E.
    ASSERT_TRUE(ScrambleFile(src(), dst(), 0));
    // "//// 137" scrambled under key 0: the trailer counts 'D' + 'E'.
    EXPECT_EQ(ReadAll(dst()), "/3\r\nDE\r\n89:;-?BG\r\n");
    ASSERT_TRUE(UnscrambleFile(dst(), src(), 0));
    EXPECT_EQ(ReadAll(src()), "AA\r\n");
}

TEST_F(ScrambleFileTest, RoundTripsLinesOfEveryEnding) {
    // Has lines ended by CR LF, LF and CR, an empty line and a last line with no end. All of them
    // come back with CR LF, so a round trip keeps the lines but not the endings.
    const std::string plain = "[1.01] GAME\r\n\r\nCaf\xE9\n\tx\ry";
    WriteAll(src(), plain);
    for (int16_t key : {0, 7, 20731}) {
        ASSERT_TRUE(ScrambleFile(src(), dst(), key)) << key;
        std::string target = Shell.Folders.TempFolder + "back.txt";
        ASSERT_TRUE(UnscrambleFile(dst(), target, key)) << key;
        EXPECT_EQ(ReadAll(target), "[1.01] GAME\r\n\r\nCaf\xE9\r\n\tx\r\ny\r\n");
        // The wrong key fails the check and leaves no plain copy.
        EXPECT_FALSE(UnscrambleFile(dst(), target, key + 1));
        EXPECT_FALSE(FileExists(target));
    }
    // An empty source gives one empty line.
    WriteAll(src(), "");
    ASSERT_TRUE(ScrambleFile(src(), dst(), 5));
    ASSERT_TRUE(UnscrambleFile(dst(), src(), 5));
    EXPECT_EQ(ReadAll(src()), "\r\n");
}

TEST_F(ScrambleFileTest, RefusesALineThatWouldReadBackAsALineEnd) {
    // Under key 0 a 20-character line shifts positions 10 and 11 by 30 and 31, so these
    // two accented letters become CR and LF.
    std::string line = "abcdefghi\xEF\xEBlmnopqrst";
    ASSERT_EQ(ScrambleLine(line, 3, 0, 0, 0).substr(9, 2), "\r\n");
    WriteAll(dst(), "old");
    WriteAll(src(), line + "\r\n");
    EXPECT_FALSE(ScrambleFile(src(), dst(), 0));
    // A refused source must leave the old target untouched.
    EXPECT_EQ(ReadAll(dst()), "old");
    // Another key scrambles the same line safely.
    EXPECT_TRUE(ScrambleFile(src(), dst(), 20731));
}

TEST_F(ScrambleFileTest, ReportsAFailedReadOrWrite) {
    EXPECT_FALSE(ScrambleFile(Shell.Folders.TempFolder + "missing.txt", dst(), 1));
    WriteAll(src(), "x\r\n");
    EXPECT_FALSE(ScrambleFile(src(), Shell.Folders.TempFolder + "no/such/folder/out.dm", 1));
    EXPECT_FALSE(UnscrambleFile(Shell.Folders.TempFolder + "missing.dm", dst(), 1));
}

TEST_F(ScrambleFileTest, ChecksTheTrailer) {
    // Scrambles a line under key 0 in the checked format, to build files by hand with trailers
    // that ScrambleFile wouldn't write.
    auto scrambled = [](const std::string& text) {
        return ScrambleLine(text, 3, 0, 0, 0) + "\r\n";
    };
    struct Case {
        const char* name;
        std::string file;
        bool passes;
    } cases[] = {
        {"good", "/3\r\n" + scrambled("AA") + scrambled("//// 137"), true},
        {"lines after the trailer are not read",
         "/3\r\n" + scrambled("AA") + scrambled("//// 137") + "junk", true},
        {"wrong number", "/3\r\n" + scrambled("AA") + scrambled("//// 138"), false},
        {"not a number", "/3\r\n" + scrambled("AA") + scrambled("//// abc"), false},
        {"empty number", "/3\r\n" + scrambled("AA") + scrambled("////"), false},
        {"no trailer", "/3\r\n" + scrambled("AA"), false},
        {"header only", "/3\r\n", false},
    };
    for (const auto& c : cases) {
        WriteAll(src(), c.file);
        // The old target must be replaced when the check passes and removed when it fails; "stale"
        // may not survive either way.
        WriteAll(dst(), "stale");
        EXPECT_EQ(UnscrambleFile(src(), dst(), 0), c.passes) << c.name;
        if (c.passes)
            EXPECT_EQ(ReadAll(dst()), "AA\r\n") << c.name;
        else
            EXPECT_FALSE(FileExists(dst())) << c.name;
    }
}

// A file that fails under the game's key is either sound under another key (a file of
// another game) or damaged; the check tells which, and quickly.
TEST_F(ScrambleFileTest, TellsAFileOfAnotherKeyFromADamagedOne) {
    WriteAll(src(), "[1.01] GAME\r\nsome longer line of the game's own text\r\n\r\nend\r\n");
    for (int16_t key : {0, 7, 1023, 20731, 32767}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(ScrambleFile(src(), dst(), key));
        const std::string whole = ReadAll(dst());
        // 4099 is 4 * 1024 + 3, so the low and the high part both change. The remainder keeps the
        // key from 0 to 32767: 32767 + 4099 gives 4098.
        const int16_t other = static_cast<int16_t>((key + 4099) % 32768);
        EXPECT_EQ(CheckScrambledFile(dst(), key), ScrambledFileState::Whole);
        EXPECT_EQ(CheckScrambledFile(dst(), other), ScrambledFileState::WholeUnderAnotherKey);
        std::string changed = whole;
        // The header "/3" with its line end takes indexes 0 to 3, so index 6 is the third
        // character of the first scrambled line. Raising it by 1 puts the sum off by 1 against the
        // trailer.
        changed[6] = static_cast<char>(changed[6] + 1);
        // The half file has lost its trailer. The last cut takes the line end and two characters
        // of the trailer; as the shift depends on the length, the rest of that line no longer
        // reads as a trailer.
        for (const std::string& damaged : {whole.substr(0, whole.size() / 2), changed,
                                           whole.substr(0, whole.size() - 4)}) {
            WriteAll(dst(), damaged);
            EXPECT_EQ(CheckScrambledFile(dst(), key), ScrambledFileState::Damaged);
            EXPECT_EQ(CheckScrambledFile(dst(), other), ScrambledFileState::Damaged);
        }
    }
    EXPECT_EQ(CheckScrambledFile(Shell.Folders.TempFolder + "missing.dm", 1),
              ScrambledFileState::Unreadable);
}

TEST_F(ScrambleFileTest, ReadsTheUncheckedFormats) {
    struct Case {
        const char* name;
        std::string file;
        std::string plain;
    } cases[] = {
        // No header: every line, the first included, has its top bit flipped.
        {"format 0", std::string("\xC1\xC2\r\n\x80", 5), std::string("AB\r\n\x00\r\n", 7)},
        {"format 1", "/1\r\n" + ScrambleLine("AB", 1, 0, 0, 0) + "\r\n", "AB\r\n"},
        {"format 2 passes a trailer-like line through",
         "/2\r\n" + ScrambleLine("AB", 2, 3, 4, 5) + "\r\n" + ScrambleLine("//// 1", 2, 3, 4, 5),
         "AB\r\n//// 1\r\n"},
    };
    // Puts a key together from the parts 3, 4 and 5 that the format 2 case was scrambled with: 3 +
    // 128 + 5120 = 5251. The asserts make sure that it splits back into just these.
    ScrambleKey k = SplitScrambleKey(static_cast<int16_t>(3 + 4 * 32 + 5 * 1024));
    ASSERT_EQ(k.Low, 3);
    ASSERT_EQ(k.Middle, 4);
    ASSERT_EQ(k.High, 5);
    for (const auto& c : cases) {
        WriteAll(src(), c.file);
        ASSERT_TRUE(UnscrambleFile(src(), dst(), k.Key)) << c.name;
        // The last lines of formats 0 and 2 have no line end in the file, yet the plain text gets
        // one.
        EXPECT_EQ(ReadAll(dst()), c.plain) << c.name;
    }
}

}  // namespace
}  // namespace vorrik
