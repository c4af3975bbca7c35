/*
 * Runs the sound help menu against a SoundHelp.dm that a test writes, leaves out or makes
 * unreadable, then checks what is played, what is spoken and which error boxes appear. Key presses
 * have to be queued before the menu is opened, because the call comes back only once a key has
 * closed it. The results are read afterwards from the recording platform behind hp and from the
 * menu state left in Input.
 */
#include "engine/input/sound_help_browser.h"

#include <string>

#include "engine/audio/audio_state.h"
#include "engine/audio/speech.h"
#include "engine/data/definition.h"
#include "engine/input/input_state.h"
#include "engine/input/spoken_menu.h"
#include "engine/platform/files.h"
#include "engine/shell/shell.h"
#include "input/flow_fixture.h"

namespace vorrik {
namespace {

constexpr int kEnter = 13, kEscape = 27, kLeft = 37, kDown = 40;

class SoundHelpTest : public testing::FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        Sounds({"title.wav", "d1.wav", "d2.wav", "monster.wav", "door.wav"});
    }
    // The first line of the text holds the title, the number of entries and the speak flag. Each
    // further line is one entry: description, sound, volume, pan and a last value that these tests
    // keep at -1.
    void HelpFile(const std::string& text) {
        WriteAll(Shell.Folders.GameFolder + "SoundHelp.dm", text);
    }
};

TEST_F(SoundHelpTest, EachEntryPlaysItsSoundAfterItsDescriptionAndAgainOnEnter) {
    HelpFile(
        "title.wav,2,0\r\n\"d1.wav\",\"monster.wav\",0,0,-1\r\n\"d2.wav\",\"door.wav\",-500,2000,"
        "-1\r\n");
    Keys({kDown, kEnter, kEscape}, 1.0);
    SoundHelpMenu();
    // Opening gives the title and then entry 1 as d1 and monster. Down brings entry 2 as d2 and
    // door, and Enter repeats door without its description. Escape adds nothing.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"title.wav", "d1.wav", "monster.wav", "d2.wav",
                                                 "door.wav", "door.wav"}));
    EXPECT_EQ(Input.MenuCancelled, -1);
    EXPECT_FALSE(Input.InMenu);
    // The entry's own volume and pan go with its sound.
    auto plays = hp->sound.CallsOf("play");
    EXPECT_EQ(plays.back().volume, -500);
    EXPECT_EQ(plays.back().pan, 2000);
}

TEST_F(SoundHelpTest, WithTheSpeakFlagTitleAndDescriptionsAreSpoken) {
    Audio.SpeechMode = 1;
    TTSSetup(1, false);
    HelpFile("Sound help,1,1\r\n\"A monster\",\"monster.wav\",0,0,-1\r\n");
    Keys({kLeft}, 1.0);
    SoundHelpMenu();
    // Title and description go out as text, so only the entry's own sound is left to be played.
    EXPECT_EQ(hp->speech.TextsOf("reader"), (std::vector<std::string>{"Sound help", "A monster"}));
    EXPECT_EQ(Heard(), std::vector<std::string>{"monster.wav"});
}

// The speak flag of the help file is the help menu's own: the menus opened after it play
// their recorded items as before and never say a sound's name as text.
TEST_F(SoundHelpTest, TheMenusAfterASpokenHelpMenuPlayTheirSounds) {
    Audio.SpeechMode = 1;
    TTSSetup(1, false);
    Def.YesSound = "yes.wav";
    Def.NoSound = "no.wav";
    Def.NumberSoundFolder = "nm";
    Sounds({"yes.wav", "no.wav", "nm1.wav", "nm2.wav", "nm3.wav"});
    HelpFile("Sound help,1,1\r\n\"A monster\",\"monster.wav\",0,0,-1\r\n");
    struct Case {
        const char* menu;
        void (*open)();
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"yes/no", [] { AskYesNo(1); }, {"yes.wav", "no.wav"}},
        {"slot chooser", [] { ChooseNumberedSlot(3); }, {"nm1.wav", "nm2.wav"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.menu);
        Keys({kLeft}, 1.0);
        SoundHelpMenu();
        ASSERT_EQ(hp->speech.TextsOf("reader").back(), "A monster") << "the help menu speaks";
        // Drops the help menu's own output, so the checks below see only the second menu.
        hp->sound.calls.clear();
        hp->speech.spoken.clear();
        Keys({kDown, kEscape}, 1.0);
        c.open();
        EXPECT_EQ(Heard(), c.heard);
        for (const auto& said : hp->speech.spoken)
            EXPECT_EQ(said.text.find(".wav"), std::string::npos) << said.text;
    }
}

TEST_F(SoundHelpTest, AMissingFileShowsTheErrorAndAnEmptyMenu) {
    // The menu opens even without a file, so it still needs a key to close it.
    Keys({kEscape}, 1.0);
    SoundHelpMenu();
    ASSERT_FALSE(hp->window.boxes.empty());
    EXPECT_EQ(hp->window.boxes[0].text, "Error reading help sounds. Error: File not found");
    EXPECT_EQ(Input.MenuItemCount, 0);
}

// A SoundHelp.dm that stands there and cannot be read is told once, with its reason: the
// lines that were never read give no box of their own.
TEST_F(SoundHelpTest, AFileThatCannotBeReadShowsOneBoxWithItsReason) {
    const std::string path = Shell.Folders.GameFolder + "SoundHelp.dm";
    // A folder with the file's name takes its place: the path exists, but reading it fails.
    MakeFolders(path + "/");
    Keys({kEscape}, 1.0);
    SoundHelpMenu();
    ASSERT_EQ(hp->window.boxes.size(), 1u);
    EXPECT_EQ(hp->window.boxes[0].text,
              "Error reading help sounds. Error: " + path + " cannot be read: Is a directory");
    EXPECT_EQ(Input.MenuItemCount, 0);
}

TEST_F(SoundHelpTest, AShortFileShowsTheErrorAndKeepsTheEntriesRead) {
    HelpFile("title.wav,3,0\r\n\"d1.wav\",\"monster.wav\",0,0,-1\r\n");
    Keys({kEscape}, 1.0);
    SoundHelpMenu();
    // The first line promises three entries and one follows; the two missing ones match the two
    // boxes. MenuItemCount keeps the promised 3, although no line filled items 2 and 3.
    ASSERT_EQ(hp->window.boxes.size(), 2u);
    EXPECT_EQ(hp->window.boxes[0].text, "Error reading help sounds. Error: Input past end of file");
    EXPECT_EQ(Input.MenuItemCount, 3);
    EXPECT_EQ(Input.MenuItemSound[1], "d1.wav");
}

}  // namespace
}  // namespace vorrik
