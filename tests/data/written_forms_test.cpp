/*
 * Fills the option and score structures with known values, has the engine write them to the user
 * folder, then compares the result with literal text. Options are compared as raw bytes, while
 * score lines are unscrambled first. The values mix signs, types and unset slots so that each
 * written form shows up.
 */
#include <string>
#include <vector>

#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/high_scores.h"
#include "engine/data/scrambler.h"
#include "engine/data/user_options.h"
#include "engine_test.h"

namespace vorrik {
namespace {

// The exact bytes of the small files the engine writes for the player, which other
// copies of a game read back as they stand.
class WrittenFormsTest : public testing::EngineTest {};

TEST_F(WrittenFormsTest, UserOptionsFileHoldsPlainNumbersFlagsAndQuotedTexts) {
    // The game code names the options file, here TST.ini.
    Def.GameCode = "TST";
    UserOptionValues v;
    v.DescriptiveOption = 2;
    v.AmbientOption = 1;
    v.SongOn = -1;
    v.StepOption = 0;
    v.StepEchoOption = 1;
    v.WordListActive = true;
    v.JoystickOption = 0;
    v.SongVolumeLevel = 100000;
    v.DisplayOption = false;
    v.NaturalTurn = -1;
    v.AnnounceSpeed = 3;
    v.AutoRange = 0;
    v.UseDegrees = 1;
    v.KeptVariables[0] = Variant::Integer(250000);
    // The comma inside this text is why texts are quoted: bare, it would look like a field
    // separator.
    v.KeptVariables[1] = Variant("a, b");
    v.KeptVariables[2] = Variant::Boolean(false);
    // A Single is written short, as 0.5, but the doubles below get sixteen decimals and an
    // exponent: -3.0 becomes -3.0000000000000000E+00.
    v.KeptVariables[3] = Variant::Single(0.5f);
    v.KeptVariables[4] = Variant(-3.0);
    v.KeptVariables[5] = Variant(1e6);
    v.SpeechMode = 1;
    v.SapiVoiceIndex = 0;
    v.SapiRate = -2;
    v.SapiVolume = 100;
    v.SurroundSoundOption = 1;
    v.SecondarySpeechMode = 3;
    ASSERT_TRUE(WriteUserOptionsFile(v));
    // Kept variables take one line each, and the four left unset still hold their places as blank
    // lines, so the speech settings after them stay on fixed lines.
    EXPECT_EQ(ReadAll(Shell.Folders.UserFolder + "TST.ini"),
              "2,1,-1,0,1,#TRUE#,0,100000\r\n"
              "#FALSE#,-1,3,0,1\r\n"
              "250000\r\n"
              "\"a, b\"\r\n"
              "#FALSE#\r\n"
              "0.5\r\n"
              "-3.0000000000000000E+00\r\n"
              "1.0000000000000000E+06\r\n"
              "\r\n\r\n\r\n\r\n"
              "1,0,-2,100\r\n"
              "1\r\n"
              "3,0,0,0,0\r\n");
}

TEST_F(WrittenFormsTest, HighScoreLinesCarryABlankBeforeEachNonNegativeNumber) {
    Data.DataKey = ScrambleKey{};
    std::vector<HighScoreEntry> entries(kHighScoreEntries);
    entries[0] = {4, "ABC", 1500};
    entries[1] = {-1, "Z", 200000};
    ASSERT_TRUE(WriteHighScores(entries));
    std::vector<std::string> lines =
        SplitLines(ReadAll(Shell.Folders.UserFolder + "HighScores.dm"));
    ASSERT_EQ(lines.size(), 10u);
    const ScrambleKey& k = Data.DataKey;
    // Each line is unscrambled on its own, with the key that was set before the write.
    auto plain = [&](int i) {
        return UnscrambleLine(lines[i], kScrambleKeyed, k.Low, k.Middle, k.High);
    };
    // The higher score comes first although it was entered second, and -1 has its sign where 4 has
    // a blank.
    EXPECT_EQ(plain(0), "-1,Z, 200000");
    EXPECT_EQ(plain(1), " 4,ABC, 1500");
    // Unused entries are still written, with an empty name between zeros, which keeps the file at
    // ten lines.
    EXPECT_EQ(plain(2), " 0,, 0");
    EXPECT_EQ(plain(9), " 0,, 0");
}

}  // namespace
}  // namespace vorrik
