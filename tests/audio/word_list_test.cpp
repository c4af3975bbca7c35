/*
 * Checks how a text file of paired lines, a sound name and then its text, turns a listed name into
 * "#" and that text. The cases write the file into the game folder, load it and compare the row
 * count and the substituted names. The count and the switch live in the global Audio, so a load
 * must come before a lookup, and Audio.WordListActive has to be on for a name to change.
 */
#include "engine/audio/word_list.h"

#include "engine/audio/audio_state.h"
#include "engine_test.h"

namespace vorrik {
namespace {

class WordListTest : public testing::EngineTest {};

TEST_F(WordListTest, ListedNamesBecomeTextsWhileTheListIsOn) {
    WriteAll(Shell.Folders.GameFolder + "English.txt",
             "  NM1.WAV \r\none\r\nmenu.wav\r\n  Main menu  \r\nnm1.wav\r\nuno\r\n"
             "tab.wav\t\r\n\tTabbed \r\n"
             "CAF\xC9.WAV\r\nCaf\xE9\r\n");
    ASSERT_TRUE(LoadSpeechWordList("english.txt"));
    // Ten lines make five rows: the repeated nm1.wav counts too, though a lookup stops at the
    // first.
    EXPECT_EQ(Audio.WordListCount, 5);

    struct Case {
        bool on;
        const char* name;
        const char* result;
    } cases[] = {
        {true, "nm1.wav", "#one"},  // first of two rows, any case
        {true, "MENU.WAV", "#Main menu"},
        {true, "door.wav", "door.wav"},
        {false, "nm1.wav", "nm1.wav"},
        // Only blanks are trimmed: a tab stays part of the line.
        {true, "tab.wav", "tab.wav"},
        {true, "tab.wav\t", "#\tTabbed"},
        {true, "caf\xE9.wav", "#Caf\xE9"},  // Windows-1252 letters in either case
    };
    for (auto c : cases) {
        Audio.WordListActive = c.on;
        EXPECT_EQ(SpeechSubstitute(c.name), c.result) << c.name;
    }
}

TEST_F(WordListTest, MissingOrShortFiles) {
    WriteAll(Shell.Folders.GameFolder + "English.txt", "a.wav\nA\n");
    ASSERT_TRUE(LoadSpeechWordList("English.txt"));
    EXPECT_FALSE(LoadSpeechWordList("Other.txt"));
    EXPECT_EQ(Audio.WordListCount, 0);

    WriteAll(Shell.Folders.GameFolder + "Short.txt", "a.wav\nA\nb.wav\n");
    try {
        LoadSpeechWordList("Short.txt");
        FAIL() << "no error";
    } catch (const EngineError& e) {
        EXPECT_EQ(e.Number, kErrInputPastEnd);
    }
    // Three lines hold one full pair; b.wav has no text, so the row before it is kept and b.wav is
    // not counted.
    EXPECT_EQ(Audio.WordListCount, 1);
    Audio.WordListActive = true;
    EXPECT_EQ(SpeechSubstitute("b.wav"), "b.wav");
    EXPECT_EQ(SpeechSubstitute("a.wav"), "#A");

    WriteAll(Shell.Folders.GameFolder + "Empty.txt", "");
    EXPECT_THROW(LoadSpeechWordList("Empty.txt"), EngineError);
    EXPECT_EQ(Audio.WordListCount, 0);
}

}  // namespace
}  // namespace vorrik
