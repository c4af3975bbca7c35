/*
 * Writes Game.ID files into the game folder and checks the code read from their scrambled second
 * line. ReadGameIdentityCode is tested for where the line and the code end, LoadGameIdentity for
 * the data key it leaves in Data and for ending the program with a message when the file is bad.
 * The files are scrambled with the keys in Settings, so the tests do not depend on particular key
 * values.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/data/data_state.h"
#include "engine/data/game_identity.h"
#include "engine/data/scrambler.h"
#include "engine/shell/engine_settings.h"
#include "engine_test.h"

namespace vorrik {
namespace {

class GameIdentityTest : public testing::EngineTest {
  protected:
    static std::string IdLine(const std::string& plain) {
        return ScrambleLine(plain, 2, Settings.GameIdKeyLow, Settings.GameIdKeyMiddle,
                            Settings.GameIdKeyHigh);
    }
    void WriteId(const std::string& bytes) {
        // Takes the bytes as they are, so the caller decides on the line ends, or leaves them out.
        WriteAll(Shell.Folders.GameFolder + "Game.ID", bytes);
    }
};

TEST_F(GameIdentityTest, TheCodeIsTheSecondLineUpToItsFirstBlank) {
    // The blank that ends a code has to come after its start: " LEAD" keeps its leading one. An
    // empty second line is a success with an empty code.
    struct Case {
        std::string file;
        const char* code;
    } cases[] = {
        {"Stone Maze\r\n" + IdLine("MYGAME 2.0") + "\r\n", "MYGAME"},
        {"x\r\n" + IdLine("MYGAME"), "MYGAME"},
        {"x\n" + IdLine("LF") + "\nthird", "LF"},
        {"x\r\n" + IdLine(" LEAD") + "\r\n", " LEAD"},
        {"x\r\n\r\n", ""},
    };
    for (const auto& c : cases) {
        WriteId(c.file);
        // A start value that no row expects shows that the reader really stored its result, the
        // empty code included.
        std::string code = "unset";
        EXPECT_TRUE(ReadGameIdentityCode(Shell.Folders.GameFolder, code)) << c.code;
        EXPECT_EQ(code, c.code);
    }
}

TEST_F(GameIdentityTest, AScrambledLineEndOnlyCountsAsCrLf) {
    // Find a code of accented letters whose scrambled form holds a lone LF; it must not
    // cut the line.
    std::string code;
    // Tries runs of 1 to 29 equal letters; both loops stop as soon as a code is found.
    for (int c = 0xC0; c <= 0xFF && code.empty(); ++c)
        for (int n = 1; n < 30 && code.empty(); ++n) {
            std::string text(n, static_cast<char>(c));
            if (IdLine(text).find('\n') != std::string::npos) code = text;
        }
    // Without a find, the rest would test an ordinary line and prove nothing.
    ASSERT_FALSE(code.empty());
    WriteId("first\r\n" + IdLine(code) + "\r\n");
    std::string read;
    ASSERT_TRUE(ReadGameIdentityCode(Shell.Folders.GameFolder, read));
    EXPECT_EQ(read, code);
}

TEST_F(GameIdentityTest, BuildsTheDataKeyOrEndsTheProgram) {
    WriteId("x\r\n" + IdLine("MyGame") + "\r\n");
    EXPECT_EQ(LoadGameIdentity(), "MyGame");
    // The code is returned as written, "MyGame", but the key is made from its upper-case form, so
    // the case in the file does not alter the key.
    ScrambleKey expected = SplitScrambleKey(ScrambleKeyFromText("MYGAME" + Settings.DataKeySuffix));
    EXPECT_EQ(Data.DataKey.Key, expected.Key);
    EXPECT_EQ(Data.DataKey.Middle, expected.Middle);
    EXPECT_NE(Data.DataKey.Key, 0);

    // The message names the file and what is wrong with it.
    struct Bad {
        std::string bytes, reason;
    } bads[] = {
        {"only one line", "it has no second line"},
        {"one\r\n", "it has no second line"},
        {"one\r\n" + IdLine("\x01\x02GAME") + "\r\n",
         "its second line is not the identity of a game"},
    };
    for (const Bad& bad : bads) {
        WriteId(bad.bytes);
        // The headless platform throws ProgramExit where the program would end, so the box and the
        // exit code can be looked at afterwards.
        EXPECT_THROW(LoadGameIdentity(), platform::ProgramExit) << bad.bytes;
        EXPECT_EQ(hp->window.boxes.back().text,
                  "Error finding/reading game.id file.  This file must be valid before playing "
                  "this game.\r\n" +
                      Shell.Folders.GameFolder + "Game.ID: " + bad.reason + ".");
        EXPECT_EQ(hp->window.boxes.back().title, "Fatal Error! ");
        EXPECT_EQ(hp->window.exitCode, 1);
    }
    DeleteFile(Shell.Folders.GameFolder + "Game.ID");
    EXPECT_THROW(LoadGameIdentity(), platform::ProgramExit);
    // Only the system's reason is searched for here, with the rest of the message left open.
    EXPECT_NE(hp->window.boxes.back().text.find("No such file"), std::string::npos);
}

}  // namespace
}  // namespace vorrik
