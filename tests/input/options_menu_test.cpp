#include "engine/input/options_menu.h"

#include <string>
#include <vector>

#include "engine/audio/audio_state.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/speech.h"
#include "engine/data/definition.h"
#include "engine/input/input_state.h"
#include "engine/platform/files.h"
#include "engine/shell/shell.h"
#include "engine/triggers/trigger_state.h"
#include "flow_fixture.h"

namespace vorrik {
namespace {

constexpr int kEnter = 13, kEscape = 27, kSpace = 32, kEnd = 35, kLeft = 37, kRight = 39,
              kDown = 40;

// Two submenus: G holds the step option, training mode and script variable 20; S holds the
// primary speech choice, the option that applies and saves, and the secondary choice.
class OptionsMenuTest : public testing::FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        Def.GameCode = "QEL";
        Def.OptionsGreetingSound = "greet.wav";
        Def.OnSound = "on.wav";
        Def.OffSound = "off.wav";
        Def.OptionRefusedSound = "refused.wav";
        Def.MenuBeepSound = "beep.wav";
        Def.OptionsMenuItemCount[0] = 2;
        Def.OptionsMenuName[1] = "G";
        Def.OptionsMenuName[2] = "S";
        Item(1, 1, 99, 4);
        Item(1, 2, 99, 6);
        Item(1, 3, 99, 120);
        Item(2, 1, 99, 15);
        Item(2, 2, 99, 8);
        Item(2, 3, 99, 16);
        Sounds({"greet.wav", "on.wav", "off.wav", "refused.wav", "beep.wav", "menu1.wav",
                "menu2.wav", "GMenu1.wav", "GMenu2.wav", "GMenu3.wav", "SMenu1.wav", "SMenu2.wav",
                "SMenu3.wav", "wbuiltin.wav", "wscreenreader.wav", "wmssapi.wav", "wNothing.wav",
                "hello.wav"});
        WriteAll(Shell.Folders.GameFolder + "english.txt",
                 "hello.wav\r\nhello\r\nwscreenreader.wav\r\nScreen reader\r\n"
                 "wmssapi.wav\r\nSpeech synthesizer\r\n");
    }
    static void Item(int m, int j, int shift, int key) {
        Def.OptionsMenuItemCount[m] = j;
        Def.OptionsItemShift[m][j] = shift;
        Def.OptionsItemKey[m][j] = key;
    }
};

TEST_F(OptionsMenuTest, SpaceChangesAnOptionAndStays) {
    Def.StepOption = 0;
    Keys({kEnter, kSpace, kSpace, kEscape});
    RunOptionsMenu();
    EXPECT_EQ(Def.StepOption, 0);  // back where it was
    EXPECT_TRUE(
        HeardInOrder({"greet.wav", "menu1.wav", "gmenu1.wav", "off.wav", "on.wav", "off.wav"}));
    EXPECT_FALSE(Input.InMenu);
}

TEST_F(OptionsMenuTest, LeftGoesBackToTheTopMenuOnTheSameSubmenu) {
    Keys({kDown, kEnter, kLeft, kEnter, kEscape});
    RunOptionsMenu();
    EXPECT_TRUE(HeardInOrder({"menu2.wav", "smenu1.wav", "menu2.wav", "smenu1.wav"}));
}

TEST_F(OptionsMenuTest, TrainingModeIsRefusedPastTheFirstLevel) {
    Shell.Game.CurrentLevel = 2;
    Shell.Game.TrainingMode = 0;
    Keys({kEnter, kDown, kEnter});
    RunOptionsMenu();
    EXPECT_EQ(Shell.Game.TrainingMode, 0);
    EXPECT_TRUE(HeardInOrder({"gmenu2.wav", "refused.wav", "beep.wav"}));
}

TEST_F(OptionsMenuTest, AScriptVariableSwitchesBetweenTrueAndFalse) {
    Keys({kEnter, '3'});
    RunOptionsMenu();
    EXPECT_EQ(Triggers.ScriptVariables[20], Variant::Integer(-1));
    Keys({kEnter, '3'});
    RunOptionsMenu();
    EXPECT_EQ(Triggers.ScriptVariables[20], Variant::Integer(0));
}

TEST_F(OptionsMenuTest, SpeechChoicesApplyOnlyThroughOptionEight) {
    Audio.WordListActive = false;
    Audio.SpeechMode = 1;
    // Without option 8 the choice is lost.
    Keys({'S', kSpace, kSpace, kEscape});
    RunOptionsMenu();
    EXPECT_EQ(Audio.SpeechMode, 1);
    EXPECT_TRUE(HeardInOrder({"wbuiltin.wav", "wscreenreader.wav", "wmssapi.wav"}));
    EXPECT_FALSE(FileExists(Shell.Folders.UserFolder + "QEL.ini"));
    Keys({'S', kSpace, kSpace, kDown, kEnter});
    RunOptionsMenu();
    EXPECT_EQ(Audio.SpeechMode, 3);
    EXPECT_TRUE(FileExists(Shell.Folders.UserFolder + "QEL.ini"));
}

// A voice item chosen with a key that closes the menu is the voice the game then speaks
// with: the choice it announces is used and saved, as the option that applies does.
TEST_F(OptionsMenuTest, AVoiceChosenByAClosingKeyIsUsedAndSaved) {
    struct Case {
        std::vector<int> keys;
        int32_t speechMode, secondaryMode;
        const char* route;      // the route that then says the words
        const char* announced;  // the choice, said by the voice just chosen
    };
    const Case cases[] = {
        {{'S', kEnter}, 1, 0, "reader", "Screen reader"},
        {{'S', kRight}, 1, 0, "reader", "Screen reader"},
        {{'S', '1'}, 1, 0, "reader", "Screen reader"},
        {{'S', kSpace, kEnter}, 3, 0, "synth", "Speech synthesizer"},
        // The second voice: the main one stays as it was (recorded), the second takes the
        // screen reader.
        {{'S', '3'}, 0, 1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.keys));
        Audio.WordListActive = false;
        Audio.SpeechMode = 0;
        Audio.SecondarySpeechMode = 0;
        TTSSetup(0, false);
        DeleteFile(Shell.Folders.UserFolder + "QEL.ini");
        hp->speech.spoken.clear();
        double at = hp->clock.now;
        for (int k : c.keys) hp->window.PressAt(at += 0.2, k);
        RunOptionsMenu();
        WaitSeconds(1.0, false);  // the choice's announcement plays
        EXPECT_EQ(Audio.SpeechMode, c.speechMode);
        EXPECT_EQ(Audio.SecondarySpeechMode, c.secondaryMode);
        EXPECT_TRUE(FileExists(Shell.Folders.UserFolder + "QEL.ini"));
        if (*c.route == 0) {
            EXPECT_FALSE(Audio.WordListActive);
            continue;
        }
        ASSERT_TRUE(Audio.WordListActive);
        PlaySound("hello.wav", 0, -1, 0, 0, 0);
        EXPECT_EQ(hp->speech.TextsOf(c.route), (std::vector<std::string>{c.announced, "hello"}));
    }
}

TEST_F(OptionsMenuTest, AMenuCountBeyondTheTableOffersTheMenusItHolds) {
    for (int32_t count : {26, 201, 100000000}) {
        SCOPED_TRACE(count);
        Def.OptionsMenuItemCount[0] = count;
        Keys({kEnd, kEnter, kEscape});
        EXPECT_NO_THROW(RunOptionsMenu());
        EXPECT_FALSE(Input.InMenu);  // the game's keys are its own again
        EXPECT_LE(Input.MenuItemCount, kMaxOptionsMenus);
    }
}

// game.dm listed more items for a submenu than its table holds (the count went on past
// the last row): the submenu offers the items held and still answers.
TEST_F(OptionsMenuTest, AnItemCountBeyondTheTableOffersTheItemsItHolds) {
    for (int32_t count : {kMaxOptionsItems + 1, 201}) {
        SCOPED_TRACE(count);
        Def.OptionsMenuItemCount[1] = count;
        Keys({kEnter, kEnd, kLeft, kEscape});
        EXPECT_NO_THROW(RunOptionsMenu());
        EXPECT_FALSE(Input.InMenu);
        // Left went back to the top menu, which Escape then closed.
        EXPECT_TRUE(HeardInOrder({"menu1.wav", "gmenu1.wav", "menu1.wav"}));
    }
}

}  // namespace
}  // namespace vorrik
