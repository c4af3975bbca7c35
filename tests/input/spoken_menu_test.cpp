/*
 * Checks the spoken menu on two levels. Some tests fill the menu state in Input by hand and pass
 * single keys straight to the key handler, which shows what each key does to the current item, the
 * end flags and the speech. Others call the ready-made choosers for yes/no, numbered slots and
 * weapons, which run until the menu closes, so their keys are scheduled on the fake clock
 * beforehand. The last tests cover the release of held keys and the end of the program.
 */
#include "engine/input/spoken_menu.h"

#include <string>
#include <vector>

#include "engine/audio/speech.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/input/input_state.h"
#include "engine/input/key_dispatch.h"
#include "engine/shell/shell.h"
#include "engine/world/world_state.h"
#include "engine_test.h"

namespace vorrik {
namespace {

// Letters and digits need no constant here, since their key codes equal the character codes of the
// capitals and digits, as in 'K' or '7'.
constexpr int kEnter = 13, kEscape = 27, kSpace = 32, kEnd = 35, kHome = 36, kLeft = 37, kUp = 38,
              kRight = 39, kDown = 40, kF1 = 112;

class SpokenMenuTest : public testing::EngineTest {
  protected:
    // A menu of `count` items, hot keys "A", "B" ... unless given.
    static void Open(int count, int current) {
        // Sets the state of an open menu without entering a chooser's waiting loop, so a test can
        // press one key at a time and look at the result in between.
        Input.InMenu = true;
        Input.MenuSpeaksItems = false;
        Input.MenuItemCount = count;
        for (int i = 1; i <= count; ++i) {
            Input.MenuItemSound[i] = "#item" + std::to_string(i);
            Input.MenuItemValue[i] = "";
        }
        Input.MenuCurrent = current;
    }
    // Returns the key as the handler left it: it is changed in place, and 0 means that the menu
    // used up the press and nothing else will act on it.
    static int Press(int key, int shift = 0) {
        Form_KeyDown(key, shift);
        return key;
    }
    // Schedules key presses 10 ms apart from now.
    void Keys(std::initializer_list<int> keys) {
        // Times count from the present fake time, so a second round in the same test is again in
        // the future. Two keys come at now + 0.01 and now + 0.02 seconds.
        double t = hp->clock.now + 0.01;
        for (int k : keys) {
            hp->window.PressAt(t, k);
            t += 0.01;
        }
    }
};

TEST_F(SpokenMenuTest, KeysMoveAndCloseTheMenu) {
    // start and current are the item before and after the key, where 0 means none. cancelled is -1
    // for Escape, 1 for Left and 0 otherwise; bySpace and byEnter are -1 when that key ended the
    // menu.
    struct Case {
        const char* name;
        int count, start, key;
        int current;
        bool open;
        int cancelled, bySpace, byEnter;
        bool spoken;
    };
    // The last two rows are the edge cases. Enter without a current item moves to item 1 and
    // leaves the menu open, yet still sets the Enter flag. Down in an empty menu moves the
    // position from 0 to 1 but announces nothing.
    const Case cases[] = {
        {"Down moves down", 3, 1, kDown, 2, true, 0, 0, 0, true},
        {"K moves down", 3, 1, 'K', 2, true, 0, 0, 0, true},
        {"Down on the last item wraps to the first", 3, 3, kDown, 1, true, 0, 0, 0, true},
        {"Up moves up", 3, 3, kUp, 2, true, 0, 0, 0, true},
        {"I moves up", 3, 3, 'I', 2, true, 0, 0, 0, true},
        {"Up on the first item wraps to the last", 3, 1, kUp, 3, true, 0, 0, 0, true},
        {"Home", 3, 3, kHome, 1, true, 0, 0, 0, true},
        {"Home on the first item", 3, 1, kHome, 1, true, 0, 0, 0, true},
        {"End", 3, 1, kEnd, 3, true, 0, 0, 0, true},
        {"another key repeats the current item", 3, 2, kF1, 2, true, 0, 0, 0, true},
        {"Escape cancels on the current item", 3, 2, kEscape, 2, false, -1, 0, 0, false},
        {"Left cancels", 3, 2, kLeft, 2, false, 1, 0, 0, false},
        {"Enter chooses", 3, 2, kEnter, 2, false, 0, 0, -1, false},
        {"Space chooses", 3, 2, kSpace, 2, false, 0, -1, 0, false},
        {"Right chooses", 3, 2, kRight, 2, false, 0, 0, 0, false},
        {"L chooses", 3, 2, 'L', 2, false, 0, 0, 0, false},
        {"Enter with no current item brings the first", 3, 0, kEnter, 1, true, 0, 0, -1, true},
        {"an empty menu survives Down", 0, 0, kDown, 1, true, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.count, c.start);
        Input.MenuEndedBySpace = Input.MenuEndedByEnter = 7;  // stale values of a close
        Input.MenuCancelled = 7;
        Input.MenuKeyPressed = false;
        EXPECT_EQ(Press(c.key), 0);
        EXPECT_EQ(Input.MenuCurrent, c.current);
        EXPECT_EQ(Input.InMenu, c.open);
        EXPECT_EQ(Input.MenuCancelled, c.cancelled);
        EXPECT_TRUE(Input.MenuKeyPressed);
        EXPECT_EQ(Input.MenuItemSpoken, c.spoken);
        // Only the closing keys (and Enter on no item) touch the end flags.
        bool closingKey = c.key == kEscape || c.key == kEnter || c.key == kSpace ||
                          c.key == kRight || c.key == 'L';
        // A 7 that survives proves the flag was not written. Left closes the menu too but leaves
        // both flags alone, while Right and L set both to 0, which tells them apart from Space and
        // Enter.
        EXPECT_EQ(Input.MenuEndedBySpace, closingKey ? c.bySpace : 7);
        EXPECT_EQ(Input.MenuEndedByEnter, closingKey ? c.byEnter : 7);
    }
}

TEST_F(SpokenMenuTest, EachMoveSpeaksTheItemAndAWrapBeeps) {
    TTSSetup(1, false);
    Def.MenuBeepSound = "#beep";  // a sound name with "#" is spoken, so it can be heard
    Open(3, 0);
    // Has to follow Open, which turns the speaking of items off and fills in its own item names.
    Input.MenuSpeaksItems = true;
    Input.MenuItemSound[1] = "one";
    Input.MenuItemSound[2] = "two";
    Input.MenuItemSound[3] = "three";
    struct Step {
        int key;
        std::vector<std::string> heard;
    };
    // The steps share one menu, so each starts where the one before ended. Down from item 3 and Up
    // from item 1 wrap and beep, but Home pressed on item 1 only repeats it. The last Enter finds
    // a current item and closes without a word.
    const Step steps[] = {
        {kEnter, {"beep", "one"}},  // no item was current yet
        {kDown, {"two"}},          {kDown, {"three"}}, {kDown, {"beep", "one"}},
        {kUp, {"beep", "three"}},  {kHome, {"one"}},   {kHome, {"one"}},
        {kEnd, {"three"}},         {kF1, {"three"}},   {kEnter, {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.key);
        // Remembers how much was spoken before the key, so only the texts added by this step are
        // compared.
        std::size_t said = hp->speech.spoken.size();
        Press(s.key);
        std::vector<std::string> heard;
        for (std::size_t i = said; i < hp->speech.spoken.size(); ++i)
            heard.push_back(hp->speech.spoken[i].text);
        EXPECT_EQ(heard, s.heard);
        // Each announcement cuts off what was being said.
        if (!s.heard.empty()) {
            EXPECT_TRUE(hp->speech.spoken.back().interrupting);
        }
    }
    EXPECT_FALSE(Input.InMenu);
}

TEST_F(SpokenMenuTest, HotKeysChooseTheirItemBeforeNavigation) {
    Open(3, 1);
    Input.MenuItemValue[2] = "K";
    Input.MenuItemValue[3] = "7";
    Input.MenuEndedByEnter = -1;  // from an earlier close, kept by a hot key
    // K is also the key for moving down, which would reach item 2 as well. The closed menu is what
    // shows that the hot key came first.
    EXPECT_EQ(Press('K'), 0);
    EXPECT_FALSE(Input.InMenu);
    EXPECT_EQ(Input.MenuCurrent, 2);
    EXPECT_EQ(Input.MenuEndedByEnter, -1);

    // Open empties the hot keys, so the 7 has to be set again.
    Open(3, 1);
    Input.MenuItemValue[3] = "7";
    Press('7', 1);  // modifiers do not matter
    EXPECT_EQ(Input.MenuCurrent, 3);
    EXPECT_FALSE(Input.InMenu);

    Open(3, 1);
    Input.MenuItemValue[2] = "k";  // hot keys compare exactly: K is no "k"
    // With no matching hot key, K falls back to moving down: item 1 becomes item 2 and the menu
    // stays open.
    Press('K');
    EXPECT_EQ(Input.MenuCurrent, 2);
    EXPECT_TRUE(Input.InMenu);
}

// A count above the 200 items the menu holds (a script or game.dm may give one): the
// items held still answer, and Escape always closes the menu.
TEST_F(SpokenMenuTest, ACountBeyondTheItemsHeldStillAnswers) {
    struct Case {
        const char* name;
        std::initializer_list<int> keys;
        int current, cancelled;
    };
    const Case cases[] = {
        {"Escape", {kEscape}, 5, -1},
        {"End, then Enter", {kEnd, kEnter}, kMaxMenuItems, 0},
        {"Up wraps to the last item held", {kHome, kUp, kLeft}, kMaxMenuItems, 1},
        {"a hot key", {'7'}, 7, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(kMaxMenuItems, 5);
        Input.MenuItemValue[7] = "7";
        // Raised only after Open has filled the 200 items, because Open itself would otherwise
        // write an item 201. End and a wrapping Up must then stop at 200, not 201.
        Input.MenuItemCount = 201;
        for (int key : c.keys) EXPECT_NO_THROW(Press(key)) << key;
        EXPECT_FALSE(Input.InMenu);
        EXPECT_EQ(Input.MenuCurrent, c.current);
        EXPECT_EQ(Input.MenuCancelled, c.cancelled);
    }
}

// Item 1 is yes and item 2 is no. Escape and Left leave MenuCurrent on an item, so a caller has to
// look at MenuCancelled before taking it as the answer.
TEST_F(SpokenMenuTest, AskYesNoAnswersWithTheItemAndHowItClosed) {
    struct Case {
        const char* name;
        int start;
        std::initializer_list<int> keys;
        int current, cancelled;
    };
    const Case cases[] = {
        {"Enter at once on no", 2, {kEnter}, 2, 0},
        {"Y answers yes at once", 2, {'Y'}, 1, 0},
        {"N answers no", 1, {'N'}, 2, 0},
        {"Down then Space", 1, {kDown, kSpace}, 2, 0},
        {"Escape keeps the current item", 1, {kEscape}, 1, -1},
        {"Left keeps it too", 2, {kLeft}, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Keys(c.keys);
        AskYesNo(c.start);
        EXPECT_FALSE(Input.InMenu);
        EXPECT_EQ(Input.MenuCurrent, c.current);
        EXPECT_EQ(Input.MenuCancelled, c.cancelled);
        EXPECT_EQ(Input.MenuItemCount, 2);
    }
}

// The result 0 stands for both Escape and Left, even when an item was current: Down and Escape
// give 0, not 2. Each sound name is built from the folder text, the number and ".wav", so "nm" and
// 3 give "nm3.wav".
TEST_F(SpokenMenuTest, NumberedSlotChooserReturnsTheNumberOrZero) {
    struct Case {
        const char* name;
        std::initializer_list<int> keys;
        int answer;
    };
    const Case cases[] = {
        {"digit 2", {'2'}, 2},          {"Down, Enter", {kDown, kEnter}, 2},
        {"Up wraps", {kUp, kSpace}, 3}, {"Escape", {kDown, kEscape}, 0},
        {"Left", {kLeft}, 0},
    };
    Def.NumberSoundFolder = "nm";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Keys(c.keys);
        EXPECT_EQ(ChooseNumberedSlot(3), c.answer);
        EXPECT_FALSE(Input.InMenu);
        EXPECT_EQ(Input.MenuItemSound[3], "nm3.wav");
        EXPECT_EQ(Input.MenuItemValue[3], "3");
    }
}

// Starts with six weapons, of which 2, 5 and 6 are carried and 1 is current. Flag 16 keeps weapon
// 6 out of the menu, which leaves two items.
class WeaponMenuTest : public SpokenMenuTest {
  protected:
    void SetUp() override {
        SpokenMenuTest::SetUp();
        Data.WeaponCount = 6;
        for (int w = 1; w <= 6; ++w) Data.WeaponTable[w].NameWave = "gun" + std::to_string(w);
        World.WeaponCarried[2] = -1;
        World.WeaponCarried[5] = -1;
        World.WeaponCarried[6] = -1;
        Data.WeaponTable[6].Flags = 16;  // carried, but the player cannot choose it
        World.CurrentWeapon = 1;
        Input.InMenu = true;  // the key handler opened it with the request
    }
};

TEST_F(WeaponMenuTest, ItemsAreTheChoosableWeaponsAndAChoiceMakesOneCurrent) {
    // The hot key is the place in the menu, not the weapon number: 2 picks the second item, which
    // is weapon 5.
    Keys({'2'});
    ChooseWeaponMenu();
    EXPECT_EQ(Input.MenuItemCount, 2);
    EXPECT_EQ(Input.MenuItemSound[1], "gun2");
    EXPECT_EQ(Input.MenuItemSound[2], "gun5");
    EXPECT_EQ(Input.MenuItemValue[2], "2");
    EXPECT_EQ(World.CurrentWeapon, 5);

    Input.InMenu = true;
    // Moving alone changes no weapon; after Escape the earlier choice stays.
    Keys({kDown, kEscape});
    ChooseWeaponMenu();
    EXPECT_EQ(World.CurrentWeapon, 5);
}

TEST_F(WeaponMenuTest, EveryWeaponOfAFullTableCanBeChosen) {
    Data.WeaponCount = 30;
    for (int w = 1; w <= 30; ++w) World.WeaponCarried[w] = -1;
    // Without this, weapon 6 would stay out and the menu would hold 29 items.
    Data.WeaponTable[6].Flags = 0;
    Keys({kEnd, kEnter});
    ChooseWeaponMenu();
    EXPECT_EQ(Input.MenuItemCount, 30);
    EXPECT_EQ(World.CurrentWeapon, 30);
}

TEST_F(WeaponMenuTest, WithNothingToChooseTheMenuDoesNotOpen) {
    // Weapon 6 is still carried, so this also shows that a weapon that cannot be chosen does not
    // open the menu. InMenu was set beforehand and has to be cleared by the call.
    World.WeaponCarried[2] = World.WeaponCarried[5] = 0;
    Keys({kEnter});
    ChooseWeaponMenu();
    EXPECT_FALSE(Input.InMenu);
    EXPECT_EQ(World.CurrentWeapon, 1);
    // One PressAt queues two events, and both must still be waiting.
    EXPECT_EQ(hp->window.scheduled.size(), 2u);  // the Enter was left for the game
}

TEST_F(SpokenMenuTest, WaitKeysReleasedSwallowsPendingKeysOnly) {
    Shell.Game.GamePlayOn = true;
    Def.KeyBindings[1] = {51, 0, 'O'};
    Def.KeyBindingCount = 1;
    // A held key repeating every millisecond, then a fresh press later on.
    for (int i = 1; i <= 5; ++i) hp->window.KeyDownAt(hp->clock.now + 0.001 * i, 'O');
    // Far enough behind the burst to count as a new press, so it must stay in the queue and later
    // reach its binding.
    hp->window.KeyDownAt(hp->clock.now + 0.5, 'O');
    WaitKeysReleased();
    EXPECT_FALSE(Input.KeyCaptureRequested);
    EXPECT_FALSE(Input.OptionsRequest);
    EXPECT_EQ(hp->window.scheduled.size(), 1u);
    // Moves the clock past the half second at which the remaining O is due, so that DoEvents can
    // deliver it.
    WaitSeconds(1, false);
    DoEvents();
    EXPECT_TRUE(Input.OptionsRequest);
}

TEST_F(SpokenMenuTest, QuitProgramEndsTheProgram) {
    // The program ends by an exception, so nothing after the call in the same block would run.
    EXPECT_THROW(QuitProgram(), platform::ProgramExit);
    EXPECT_EQ(hp->window.exitCode, 0);
}

}  // namespace
}  // namespace vorrik
