/*
 * Sends key presses and releases to Form_KeyDown and Form_KeyUp and checks which layer of the
 * dispatcher takes them: quitting, list box, wait, capture, menu, inventory or a bound activity.
 * Fresh resets the engine and installs one fixed set of bindings, a case's setup opens the layers
 * it needs, and the key is then sent once. Results are read from global state such as Input, Shell
 * and World, and from the key and shift arguments, which the handler can change. Because that
 * state is global, each case must start with Fresh.
 */
#include "engine/input/key_dispatch.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_state.h"
#include "engine/audio/speech.h"
#include "engine/data/definition.h"
#include "engine/input/input_state.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell.h"
#include "engine/world/world_state.h"
#include "engine_test.h"

namespace vorrik {
namespace {

// Modifiers add up, so Shift+Alt is 5, and a row's shift must match the whole value: the row for L
// does not answer to 4 alone. A shift of 100 is a separate convention, in which the key is an
// activity number.
constexpr int kShift = 1, kAlt = 4;
constexpr int kEnter = 13, kAltKey = 18, kEscape = 27, kSpace = 32, kUp = 38, kDown = 40,
              kDelete = 46, kF1 = 112, kF4 = 115;

// Activities whose runs leave a mark: 51 options, 65 sound help, 66 high scores, 55 load,
// 56 weapon menu (each raises its request flag).
class KeyDispatchTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        Fresh();
    }
    // Fresh engine state with the same folders, and the bindings every case uses.
    void Fresh() {
        // The reset would lose the folders this test runs in, so they are copied before it and put
        // back after it, ahead of anything that reads or writes files.
        ShellState::FolderGroup folders = Shell.Folders;
        ResetEngineState();
        Shell.Folders = folders;
        Bind(51, 0, 'O');
        Bind(65, 0, 'O');  // never used: the row above matches first
        // The row is complete but disabled, so cases can tell a key that is swallowed from one
        // that has no binding.
        Bind(66, 0, 'H').KeyBindingDisabled = -1;
        Bind(55, kShift + kAlt, 'L');
        Bind(40, 0, 'P');
        Bind(6, 0, kSpace);
        Bind(56, kAlt, 'W');
        // Down has a binding of its own so that the menu case can prove the menu takes the key
        // first: OptionsRequest would be raised if the binding ran.
        Bind(51, 0, kDown);
        Bind(28, 0, kUp);
        Bind(14, 0, 'F');
    }
    // Appends after the last row, so the order of the calls is the order in which rows are
    // matched. Returns the row to let a caller set further fields.
    static KeyBindingRow& Bind(int ref, int shift, int code) {
        KeyBindingRow& r = Def.KeyBindings[++Def.KeyBindingCount];
        r.KeyBindingRef = ref;
        r.KeyBindingShift = shift;
        r.KeyBindingKeyCode = code;
        return r;
    }
    static void OpenMenu(int items, int current) {
        Input.InMenu = true;
        Input.MenuItemCount = items;
        Input.MenuCurrent = current;
    }
};

// Holds what the handler left in its two reference arguments. A key of 0 means that it was
// swallowed; an unchanged key means that it was left for the window.
struct Outcome {
    int key, shift;
    bool exited;
};

struct LayerCase {
    const char* name;
    std::function<void()> setup;
    int key, shift;
    std::function<void(const Outcome&)> expect;
};

TEST_F(KeyDispatchTest, EachLayerTakesItsKeys) {
    const LayerCase cases[] = {
        {"Alt+F4 quits even with the list box, a menu and a wait open",
         [] {
             Input.ListOpen = true;
             OpenMenu(2, 1);
             Shell.Keys.KeyInterrupt = true;
         },
         kF4, kAlt, [](const Outcome& o) { EXPECT_TRUE(o.exited); }},
        {"an activity number passed directly never counts as Alt+F4", [] {}, kF4, 100,
         [](const Outcome& o) {
             // 100 is 64 + 32 + 4, so it contains the Alt bit. A plain bit test would take
             // activity 115 for Alt+F4 and quit.
             EXPECT_FALSE(o.exited);
             EXPECT_EQ(o.key, 0);
         }},
        {"the list box takes Escape",
         [] {
             Input.ListOpen = true;
             Input.List1 = {{"a", 7}};
         },
         kEscape, 0,
         [](const Outcome& o) {
             // 999 is the answer for leaving without a choice. Closing also empties the rows, and
             // the key is not recorded as the last key.
             EXPECT_EQ(Input.ListChoice, "999");
             EXPECT_FALSE(Input.ListOpen);
             EXPECT_TRUE(Input.List1.empty());
             EXPECT_EQ(Shell.Keys.LastKey, 0);
         }},
        {"the list box takes Enter as a choice of the selected row",
         [] {
             Input.ListOpen = true;
             Input.List1 = {{"a", 7}, {"b", 9}};
             // The index counts from 0, so 1 selects row b and its number 9 becomes the answer.
             Input.ListIndex = 1;
         },
         kEnter, 0, [](const Outcome&) { EXPECT_EQ(Input.ListChoice, "9"); }},
        {"the list box takes Delete as the negated first row",
         [] {
             Input.ListOpen = true;
             Input.List1 = {{"a", 7}, {"b", 9}};
         },
         kDelete, 0, [](const Outcome&) { EXPECT_EQ(Input.ListChoice, "-7"); }},
        {"the list box leaves other keys unrecorded",
         [] {
             Input.ListOpen = true;
             Input.List1 = {{"a", 7}};
         },
         kF1, 0,
         [](const Outcome& o) {
             // Ignored by the list but not zeroed: the caller still sees F1, while the engine
             // keeps no trace of it.
             EXPECT_TRUE(Input.ListOpen);
             EXPECT_EQ(Input.ListChoice, "");
             EXPECT_EQ(Shell.Keys.LastKey, 0);
             EXPECT_EQ(o.key, kF1);
         }},
        {"a key records itself", [] { Shell.Game.GamePlayOn = true; }, 'Z', kShift,
         [](const Outcome& o) {
             EXPECT_EQ(Shell.Keys.LastKey, 'Z');
             EXPECT_EQ(Input.LastShift, kShift);
             EXPECT_EQ(Input.LastKeyDownCode, 'Z');
             EXPECT_EQ(Input.LastKeyDownShift, kShift);
             EXPECT_EQ(o.key, 'Z');  // no binding: nothing ran
         }},
        {"a waiting wait takes a bound key, which runs nothing",
         [] {
             Shell.Game.GamePlayOn = true;
             Shell.Keys.KeyInterrupt = true;
         },
         'O', 0,
         [](const Outcome&) {
             // The key ends the wait and is recorded, but the binding for O is skipped; otherwise
             // a key meant to cut a wait short would also open the options.
             EXPECT_FALSE(Shell.Keys.KeyInterrupt);
             EXPECT_EQ(Shell.Keys.LastKey, 'O');
             EXPECT_FALSE(Input.OptionsRequest);
         }},
        {"the first matching binding wins", [] { Shell.Game.GamePlayOn = true; }, 'O', 0,
         [](const Outcome&) {
             EXPECT_TRUE(Input.OptionsRequest);
             EXPECT_FALSE(Input.SoundHelpRequest);
         }},
        {"a disabled binding is swallowed even with a menu open",
         [] {
             Shell.Game.GamePlayOn = true;
             OpenMenu(2, 1);
         },
         'H', 0,
         [](const Outcome& o) {
             // The disabled row is checked before the menu, so the menu does not see the key at
             // all.
             EXPECT_EQ(o.key, 0);
             EXPECT_FALSE(Input.MenuKeyPressed);
             EXPECT_FALSE(Input.HighScoresRequest);
         }},
        {"a disabled binding is swallowed with the inventory open",
         [] {
             Shell.Game.GamePlayOn = true;
             Input.InventoryMode = true;
         },
         'H', 0, [](const Outcome& o) { EXPECT_EQ(o.key, 0); }},
        {"a disabled binding still acts in level-building mode",
         [] {
             Shell.Game.GamePlayOn = true;
             Input.LevelBuildingMode = true;
         },
         'H', 0, [](const Outcome&) { EXPECT_TRUE(Input.HighScoresRequest); }},
        {"Alt alone is not Shift+Alt", [] { Shell.Game.GamePlayOn = true; }, 'L', kAlt,
         [](const Outcome&) { EXPECT_FALSE(Input.LoadRequest); }},
        {"Shift+Alt matches its own row, with no game running",
         [this] {
             // Loading asks first; yes, and with two slots the chooser is requested.
             Def.SaveSlotCount = 2;
             Settings.DeveloperMode = true;
             // Form_KeyDown does not return until its question is answered, so the Y must be
             // queued beforehand, slightly later than the current time.
             hp->window.PressAt(hp->clock.now + 0.01, 'Y');
         },
         'L', kShift + kAlt, [](const Outcome&) { EXPECT_TRUE(Input.LoadRequest); }},
        {"without a game a key without Alt does nothing", [] {}, 'O', 0,
         [](const Outcome& o) {
             EXPECT_FALSE(Input.OptionsRequest);
             // Not swallowed: the key was simply of no use, so it keeps its value.
             EXPECT_EQ(o.key, 'O');
         }},
        {"without a game an Alt combination passes the builder to its activity",
         [] { Settings.DeveloperMode = true; }, 'W', kAlt,
         [](const Outcome&) { EXPECT_TRUE(Input.WeaponMenuRequest); }},
        {"shift 100 runs its activity without a game and clears the key", [] {}, 51, 100,
         [](const Outcome& o) {
             EXPECT_TRUE(Input.OptionsRequest);
             EXPECT_EQ(o.key, 0);
             EXPECT_EQ(o.shift, 0);
             // Both arguments are cleared, yet the activity number itself is recorded as the last
             // key.
             EXPECT_EQ(Shell.Keys.LastKey, 51);
         }},
        {"the pause key ends the pause, even without a game, and does nothing else",
         [] {
             Shell.Game.Paused = true;
             // Any value other than 0 would do; it lets the check see that ending the pause also
             // drops the pause sound.
             Audio.PauseSoundHandle = 12;
         },
         'P', 0,
         [](const Outcome&) {
             EXPECT_FALSE(Shell.Game.Paused);
             EXPECT_EQ(Audio.PauseSoundHandle, 0);
         }},
        {"the fire key ends the pause",
         [] {
             Shell.Game.GamePlayOn = true;
             Shell.Game.Paused = true;
         },
         kSpace, 0, [](const Outcome&) { EXPECT_FALSE(Shell.Game.Paused); }},
        {"step forward ends the pause and steps",
         [] {
             Shell.Game.GamePlayOn = true;
             Shell.Game.Paused = true;
         },
         'F', 0,
         [](const Outcome&) {
             EXPECT_FALSE(Shell.Game.Paused);
             EXPECT_TRUE(World.SingleStepPending);
         }},
        {"a walk key reaches the walking activities", [] { Shell.Game.GamePlayOn = true; }, kUp, 0,
         [](const Outcome&) { EXPECT_TRUE(World.Walking); }},
        {"a menu key answers while paused and leaves the pause alone",
         [] {
             Shell.Game.GamePlayOn = true;
             Shell.Game.Paused = true;
         },
         'O', 0,
         [](const Outcome&) {
             EXPECT_TRUE(Shell.Game.Paused);
             EXPECT_TRUE(Input.OptionsRequest);
         }},
        {"a walk key pressed while paused does not walk when the game goes on",
         [] {
             Shell.Game.GamePlayOn = true;
             Shell.Game.Paused = true;
         },
         kUp, 0,
         [](const Outcome&) {
             // The key is dropped, not kept for later, and the pause itself goes on.
             EXPECT_TRUE(Shell.Game.Paused);
             EXPECT_FALSE(World.Walking);
         }},
        {"an activity passed directly is dropped while paused",
         [] {
             Shell.Game.GamePlayOn = true;
             Shell.Game.Paused = true;
         },
         28, 100, [](const Outcome&) { EXPECT_FALSE(World.Walking); }},
        {"Alt alone silences before an open menu sees it", [] { OpenMenu(2, 1); }, kAltKey, kAlt,
         [](const Outcome& o) {
             EXPECT_EQ(o.key, 0);
             EXPECT_FALSE(Input.MenuKeyPressed);
         }},
        {"a capture takes the key and clears the last key",
         [] {
             Shell.Game.GamePlayOn = true;
             Input.KeyCaptureRequested = true;
             OpenMenu(2, 1);
         },
         'O', 0,
         [](const Outcome&) {
             // The capture comes before both the binding and the open menu. The last key is
             // cleared so that nothing handles the captured key a second time.
             EXPECT_EQ(Input.CapturedKey, 'O');
             EXPECT_EQ(Shell.Keys.LastKey, 0);
             EXPECT_FALSE(Input.OptionsRequest);
             EXPECT_FALSE(Input.MenuKeyPressed);
         }},
        {"an open menu takes a bound key",
         [] {
             Shell.Game.GamePlayOn = true;
             OpenMenu(3, 1);
         },
         kDown, 0,
         [](const Outcome& o) {
             // Down moves from item 1 to item 2 of 3 and the key is then zeroed.
             EXPECT_EQ(Input.MenuCurrent, 2);
             EXPECT_EQ(o.key, 0);
             EXPECT_FALSE(Input.OptionsRequest);
         }},
        {"an activity passed directly to an open menu only repeats the current item",
         [] { OpenMenu(3, 2); }, 51, 100,
         [](const Outcome&) {
             // 51 is an activity number here, not a key, so the menu must neither run it nor move;
             // it just speaks item 2 again.
             EXPECT_FALSE(Input.OptionsRequest);
             EXPECT_TRUE(Input.MenuItemSpoken);
             EXPECT_TRUE(Input.InMenu);
             EXPECT_EQ(Input.MenuCurrent, 2);
         }},
        {"the inventory takes a bound key",
         [] {
             Shell.Game.GamePlayOn = true;
             Input.InventoryMode = true;
         },
         'O', 0, [](const Outcome&) { EXPECT_FALSE(Input.OptionsRequest); }},
    };
    for (const LayerCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        c.setup();
        Outcome o{c.key, c.shift, false};
        try {
            // Quitting is thrown as an exception. Catching it here turns it into a result, so the
            // remaining cases still run.
            Form_KeyDown(o.key, o.shift);
        } catch (const platform::ProgramExit&) {
            o.exited = true;
        }
        c.expect(o);
    }
}

TEST_F(KeyDispatchTest, ASecondKeyDuringAWaitRunsNormally) {
    Shell.Game.GamePlayOn = true;
    // Both presses fall due at the same moment, within one wait. The first uses up the interrupt,
    // so the second finds no wait to end and runs its binding.
    hp->window.KeyDownAt(0.0105, 'Z');
    hp->window.KeyDownAt(0.0105, 'O');
    WaitSeconds(1, true);
    EXPECT_LT(hp->clock.now, 0.02);  // the first key ended the wait
    EXPECT_TRUE(Input.OptionsRequest);
}

TEST_F(KeyDispatchTest, AFailingStepEndsTheKeySetsTheErrorFlagAndIsLogged) {
    // Q has no binding, so the search does not stop early and runs on past the last valid row,
    // where it fails.
    Def.KeyBindingCount = kMaxKeyBindings + 1;  // more rows than the table holds
    int key = 'Q', shift = 0;
    // The failure must not leave the handler; it is visible just through the flag and the log.
    EXPECT_NO_THROW(Form_KeyDown(key, shift));
    EXPECT_TRUE(Shell.ErrorFlag);
    EXPECT_NE(ReadAll(Shell.Folders.UserFolder + "error.log").find("Error----"), std::string::npos);
}

TEST_F(KeyDispatchTest, KeyUpEndsHeldFireAndMarksARelease) {
    struct Case {
        const char* name;
        int fireKey;
        bool charging;
        long code;  // through AutoKeyPress: 0 or below releases the negated code
        bool autoFireAfter, releasedAfter;
    };
    // A code of -32 releases key 32, the space bar. Key 0 has no negative, so 0 itself means its
    // release. The fire code 9999 matches none of the releases sent here.
    const Case cases[] = {
        {"releasing the held fire key ends automatic fire", kSpace, false, -kSpace, false, false},
        {"another key leaves it", kSpace, false, -'A', true, false},
        {"a toggling weapon is never released", 9999, false, -kSpace, true, false},
        {"releasing key 0 ends it only for fire key 0", 0, false, 0, false, false},
        {"any release marks a charge as released", kSpace, true, -'A', true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // Set by hand after the reset, as if the fire key were already held, so that the release
        // is the one event under test.
        Input.AutoFire = true;
        Input.FireKeyCode = c.fireKey;
        Input.Charging = c.charging;
        AutoKeyPress(c.code, 0);
        EXPECT_EQ(Input.AutoFire, c.autoFireAfter);
        EXPECT_EQ(Input.FireReleased, c.releasedAfter);
    }
}

TEST_F(KeyDispatchTest, AltAloneAndALoneCtrlSilenceSpeech) {
    struct Event {
        bool down;
        int code, shift;
    };
    struct Case {
        const char* name;
        std::vector<Event> events;
        int stops;
    };
    // Ctrl adds 2 to the shift value, so a 3 below is Shift and Ctrl together.
    constexpr int kCtrl = 17, kCtrlBit = 2;
    // Alt silences on the press, but Ctrl waits for its release, because a second key may still
    // follow. In Ctrl+S the S comes between, so the release of Ctrl no longer counts as a lone
    // one.
    const Case cases[] = {
        {"Alt alone, with no game running", {{true, kAltKey, kAlt}}, 1},
        {"Ctrl pressed and released alone", {{true, kCtrl, kCtrlBit}, {false, kCtrl, 0}}, 1},
        {"Ctrl+S",
         {{true, kCtrl, kCtrlBit},
          {true, 'S', kCtrlBit},
          {false, 'S', kCtrlBit},
          {false, kCtrl, 0}},
         0},
        {"Ctrl released while Shift is held", {{true, kCtrl, kCtrlBit}, {false, kCtrl, 1}}, 0},
        {"Ctrl pressed alongside Shift", {{true, kCtrl, 3}, {false, kCtrl, 0}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        TTSSetup(1, false);
        // Read after the speech setup, so that stops from the setup or from earlier cases do not
        // count.
        int before = hp->speech.screenReaderStops;
        // Events are copied because the handlers take their arguments by reference and may zero
        // them, while the table is constant.
        for (Event e : c.events) {
            if (e.down) {
                Form_KeyDown(e.code, e.shift);
            } else {
                Form_KeyUp(e.code, e.shift);
            }
        }
        EXPECT_EQ(hp->speech.screenReaderStops - before, c.stops);
    }
}

TEST_F(KeyDispatchTest, AutoKeyPressPassesAKeyDownAndRefusesValuesPast16Bits) {
    AutoKeyPress(51, 100);
    EXPECT_TRUE(Input.OptionsRequest);
    EXPECT_EQ(Shell.Keys.LastKey, 51);
    try {
        // Codes are limited to 16 bits with a sign: 40000 is above 32767, and the shift of -40000
        // further down is below -32768.
        AutoKeyPress(40000, 0);
        FAIL();
    } catch (const EngineError& e) {
        EXPECT_EQ(e.Number, kErrOverflow);
    }
    EXPECT_THROW(AutoKeyPress(1, -40000), EngineError);
    // Still the 51 from the first call, so neither refused value reached the key handler.
    EXPECT_EQ(Shell.Keys.LastKey, 51);
}

}  // namespace
}  // namespace vorrik
