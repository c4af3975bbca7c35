/*
 * Plays the keys that pause, quit, leave, load, save, set the volume and open help, all on a
 * virtual clock. Keys schedules the presses first and Run then starts the activity, whose question
 * takes them as the clock moves; an answer scheduled after Run would come too late. Ends turns the
 * exception that ends the program into a result, and RunLoopFor turns the game loop where queued
 * sounds, game time or later presses need it. Each prompt has a sound file of its own, so the
 * course of a question can be read from the sounds played.
 */
#include "engine/input/game_flow_keys.h"

#include <string>

#include "engine/audio/audio_state.h"
#include "engine/audio/sound_queue.h"
#include "engine/audio/speech.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/input/activities.h"
#include "engine/input/input_state.h"
#include "engine/platform/files.h"
#include "engine/shell/shell.h"
#include "engine/start/game_loop.h"
#include "engine/world/world_state.h"
#include "input/flow_fixture.h"

namespace vorrik {
namespace {

constexpr int kEnter = 13, kEscape = 27, kLeft = 37;

// One save slot is the default here; the tests that need the slot chooser to follow raise
// SaveSlotCount themselves.
class GameFlowKeysTest : public testing::FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        Sounds({"yes.wav", "no.wav", "quit.wav", "bye.wav", "exit.wav", "beep.wav", "pause.wav",
                "load.wav", "slots.wav", "save.wav", "saved.wav"});
        Def.YesSound = "yes.wav";
        Def.NoSound = "no.wav";
        Def.QuitPromptSound = "quit.wav";
        Def.GoodbyeSound = "bye.wav";
        Def.LeaveLevelSound = "exit.wav";
        Def.MenuBeepSound = "beep.wav";
        // The background sound is the one heard while the game is paused.
        Def.BackgroundSound = "pause.wav";
        Def.LoadGamePromptSound = "load.wav";
        Def.ChooseLoadSlotSound = "slots.wav";
        Def.SaveQuestionSound = "save.wav";
        // A saved game is confirmed with the same sound as a written cheat list, so this field
        // serves the save tests.
        Def.CheatListWrittenSound = "saved.wav";
        Def.SaveSlotCount = 1;
        Shell.Game.GamePlayOn = true;
    }
    // Runs the activity; true when it ended the program.
    static bool Ends(int activity) {
        // Only ProgramExit counts as the program's end; another exception passes through and fails
        // the test.
        try {
            Run(activity);
        } catch (const platform::ProgramExit&) {
            return true;
        }
        return false;
    }
    // Turns the game loop until the virtual clock has moved on by `seconds`. It depends on
    // GameLoopTurn advancing that clock, and the last turn may run a little past the limit.
    void RunLoopFor(double seconds) {
        double until = hp->clock.now + seconds;
        while (hp->clock.now < until) GameLoopTurn();
    }
};

TEST_F(GameFlowKeysTest, PauseFreezesTheGameClockAndThePauseKeyResumesIt) {
    // Rows are counted from 1, so the raised count is itself the index of the new binding.
    long row = ++Def.KeyBindingCount;
    Def.KeyBindings[row].KeyBindingKeyCode = 'P';
    Def.KeyBindings[row].KeyBindingRef = kActivityPause;
    RunLoopFor(0.5);
    EXPECT_GT(Shell.Time.GameClock, 0.4f);

    Keys({'P'}, 0.1);
    RunLoopFor(0.2);
    ASSERT_TRUE(Shell.Game.Paused);
    const float pausedAt = Shell.Time.GameClock;
    RunLoopFor(2);
    // Exact equality is meant: the clock must stand still for the two seconds, not merely run
    // slowly.
    EXPECT_EQ(Shell.Time.GameClock, pausedAt);
    EXPECT_TRUE(WasHeard("pause.wav"));
    EXPECT_GT(Audio.PauseSoundHandle, 0);

    Keys({'P'}, 0.1);
    // The key comes 0.1 seconds into this half second, so about 0.4 of it counts as game time.
    RunLoopFor(0.5);
    EXPECT_FALSE(Shell.Game.Paused);
    EXPECT_EQ(Audio.PauseSoundHandle, 0);
    // The paused seconds are left out of game time: it runs on from where it stood.
    EXPECT_NEAR(Shell.Time.GameClock, pausedAt + 0.4f, 0.05);
}

// While paused a key that would move the player or fire is dropped, so that nothing starts
// the moment the game goes on; every other key answers as it does in play.
TEST_F(GameFlowKeysTest, WhilePausedKeysThatMoveOrFireAreDroppedAndTheRestAnswer) {
    Sounds({"pct.wav"});
    // The health key answers through the sound queue, so it needs a sound it can queue.
    Def.PercentSound = "pct.wav";
    // `acted` looks for the trace the activity leaves in the shared state, and `answers` says
    // whether that trace may appear while paused.
    struct Case {
        const char* name;
        int activity;
        bool answers;
        bool (*acted)();
        int answerKey = 0;  // the key that answers a question the activity asks
    };
    // The quarter turns are recognised by a target of 0 or more, so a fresh World must hold
    // negative ones. kActivityWeaponFirst + 1 asks for weapon 2. Save and quit put a question,
    // which Escape ends, leaving -1 in MenuCancelled.
    const Case cases[] = {
        {"walk forward", kActivityWalkForward, false, [] { return World.Walking; }},
        {"walk sideways", kActivityWalkLeft, false, [] { return World.Walking; }},
        {"turn step", kActivityTurnStepLeft, false, [] { return World.TurningLeft; }},
        {"snap turn", kActivitySnapTurnRight, false, [] { return World.SnapRightRequest; }},
        {"about face", kActivityAboutFace, false, [] { return World.AboutFaceRequest; }},
        {"quarter turn left", kActivityQuarterTurnLeft, false,
         [] { return World.TurnLeftTarget >= 0; }},
        {"quarter turn right", kActivityQuarterTurnRight, false,
         [] { return World.TurnRightTarget >= 0; }},
        {"step back", kActivityStepBack, false, [] { return World.SingleStepPending; }},
        {"side step", kActivitySideStepRight, false, [] { return World.SingleStepPending; }},
        {"vehicle faster", kActivityVehicleFaster, false,
         [] { return World.VehicleTargetSpeed != 0; }},
        {"weapon key", kActivityWeaponFirst + 1, false, [] { return World.CurrentWeapon == 2; }},
        {"stop walking", kActivityStopWalking, true, [] { return !World.Walking; }},
        {"health", kActivityHealth, true, [] { return Audio.QueueWriteIndex != 0; }},
        {"options", kActivityOptions, true, [] { return Input.OptionsRequest; }},
        {"weapon menu", kActivityWeaponMenu, true, [] { return Input.WeaponMenuRequest; }},
        {"load", kActivityLoadGame, true, [] { return Input.LoadRequest; }},
        {"save", kActivitySave, true, [] { return Input.MenuCancelled == -1; }, kEscape},
        {"quit", kActivityQuit, true, [] { return Input.MenuCancelled == -1; }, kEscape},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh state for each case, so that a trace left by an earlier activity cannot pass for
        // this one's.
        World = {};
        Input = {};
        // The health case takes a write index other than 0 as its sign, so both indexes start at
        // 0.
        Audio.QueueWriteIndex = Audio.QueueReadIndex = 0;
        World.HitPoints = World.MaxHitPoints = 100;
        // Weapon 1 is in hand and weapon 2 is carried, so that the weapon key has something to
        // switch to and the pause is what stops it.
        World.CurrentWeapon = 1;
        World.WeaponCarried[2] = -1;
        Data.WeaponCount = 2;
        // The vehicle key gets a mode, a step and a limit under which it could act; otherwise an
        // unchanged speed would prove nothing.
        Def.VehicleMode = c.activity == kActivityVehicleFaster;
        Def.VehicleIncrement = 1;
        Def.VehicleMax = 10;
        Def.SaveSlotCount = 2;
        // Stopping can only be seen from a walking start, so this one case begins with Walking
        // set.
        World.Walking = c.activity == kActivityStopWalking;
        Shell.Game.Paused = true;
        if (c.answerKey != 0) Keys({c.answerKey});
        EXPECT_FALSE(Ends(c.activity));
        EXPECT_EQ(c.acted(), c.answers);
        EXPECT_TRUE(Shell.Game.Paused) << "only the pause, fire and step keys end it";
        // Drops a press that the activity did not take, which would otherwise reach the next case.
        hp->window.scheduled.clear();
    }
}

TEST_F(GameFlowKeysTest, SongVolumeStaysWithinItsLevels) {
    struct Case {
        int start, activity, after;
    };
    // The levels run from 0 to 10, and a step at either end leaves the level where it is: 10
    // louder stays 10, 0 softer stays 0.
    for (const Case& c : {Case{5, kActivitySongLouder, 6}, Case{10, kActivitySongLouder, 10},
                          Case{5, kActivitySongSofter, 4}, Case{0, kActivitySongSofter, 0}}) {
        Audio.SongVolumeLevel = c.start;
        Run(c.activity);
        EXPECT_EQ(Audio.SongVolumeLevel, c.after) << c.start << " " << c.activity;
    }
}

// The question opens on yes, as quit.wav followed by yes.wav shows, so Enter alone quits. Left is
// the only key sent in its case and also ends the question with yes. Both Escape and N refuse.
TEST_F(GameFlowKeysTest, QuitStartsOnYesAndOnlyEscapeRefuses) {
    struct Case {
        const char* name;
        int key;
        bool quits;
    };
    const Case cases[] = {
        {"Enter at once quits", kEnter, true},
        {"Left with yes current quits", kLeft, true},
        {"Escape refuses", kEscape, false},
        {"N refuses", 'N', false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Forgets the sounds of the earlier cases, or a goodbye played there would count against
        // the refusals.
        hp->sound.calls.clear();
        Keys({c.key});
        EXPECT_EQ(Ends(kActivityQuit), c.quits);
        EXPECT_TRUE(HeardInOrder({"quit.wav", "yes.wav"}));
        EXPECT_EQ(WasHeard("bye.wav"), c.quits);
    }
}

TEST_F(GameFlowKeysTest, ExitAndLeaveLevelStartOnNo) {
    // Enter takes the answer that is current, which for these two questions is no; quit, asked
    // with the same sound, opens on yes.
    Keys({kEnter});
    EXPECT_FALSE(Ends(kActivityExitProgram));
    EXPECT_TRUE(HeardInOrder({"quit.wav", "no.wav"}));
    Keys({kEnter});
    EXPECT_FALSE(Ends(kActivityLeaveLevel));
    EXPECT_FALSE(Shell.Game.QuitToMenu);
}

TEST_F(GameFlowKeysTest, LeavingTheLevelEmptiesTheObjectsAndReturnsToTheTitleMenu) {
    Data.ObjectTable.Resize(3);
    Data.ObjectCount = 3;
    for (long i = 1; i <= 3; ++i) Data.ObjectTable[i].ObjectType = 5;
    Keys({'Y'});
    // Run is enough here, without Ends: leaving a level sets QuitToMenu and returns, and the
    // program goes on.
    Run(kActivityLeaveLevel);
    EXPECT_TRUE(Shell.Game.QuitToMenu);
    for (long i = 1; i <= 3; ++i) EXPECT_EQ(Data.ObjectTable[i].ObjectType, 0);
}

TEST_F(GameFlowKeysTest, ExitPlaysTheExitSoundUntilAKeyAndDeletesTheReentrySave) {
    // Replaces the short exit.wav that SetUp wrote.
    Sounds({"exit.wav"}, 30);  // long enough that only the key can end it
    WriteAll(Shell.Folders.UserFolder + "levelsave.dm", "x");
    // Y comes after one second and answers the question; Q comes after two, while the exit sound
    // is playing.
    Keys({'Y', 'Q'}, 1.0);
    const double asked = hp->clock.now;
    EXPECT_TRUE(Ends(kActivityExitProgram));
    EXPECT_TRUE(WasHeard("exit.wav"));
    // Had the sound played to its end, at least 30 seconds would have passed, so the limit of 5
    // tells the two apart clearly.
    EXPECT_LT(hp->clock.now - asked, 5);  // the key cut the 30-second sound short
    EXPECT_FALSE(FileExists(Shell.Folders.UserFolder + "levelsave.dm"));
}

TEST_F(GameFlowKeysTest, ExitAndLeaveAreRefusedInTheLevelBuilder) {
    Input.LevelBuildingMode = true;
    // No answer is scheduled, since the refusal box is expected in place of the question.
    for (int activity : {kActivityExitProgram, kActivityLeaveLevel}) {
        hp->window.boxes.clear();
        EXPECT_FALSE(Ends(activity));
        ASSERT_EQ(hp->window.boxes.size(), 1u);
        EXPECT_EQ(hp->window.boxes[0].text,
                  "you must leave Level Building mode before you can exit the program or level.");
        EXPECT_FALSE(Shell.Game.QuitToMenu);
    }
}

TEST_F(GameFlowKeysTest, LoadAsksFirstUnlessPassedDirectly) {
    Def.SaveSlotCount = 2;
    Keys({kLeft});
    // Run passes 100 as the shift value, which marks an activity passed directly. Here the shift
    // is 0 and the key is found through its binding, so the question is asked.
    int key = 'L', shift = 0;  // a bound key, not a directly passed activity
    long row = ++Def.KeyBindingCount;
    Def.KeyBindings[row].KeyBindingKeyCode = 'L';
    Def.KeyBindings[row].KeyBindingRef = kActivityLoadGame;
    Form_KeyDown(key, shift);
    EXPECT_FALSE(Input.LoadRequest);  // Left refuses loading
    EXPECT_TRUE(WasHeard("load.wav"));

    Keys({'Y'});
    // Set again so that the second press does not rest on what the first call left in the
    // variable.
    key = 'L';
    Form_KeyDown(key, shift);
    EXPECT_TRUE(Input.LoadRequest);
    EXPECT_TRUE(Input.InMenu);

    // With one slot and no saved game, passed directly: no question, only the menu beep.
    Def.SaveSlotCount = 1;
    // The accepted load above set both flags, and its sounds are on record; all are cleared so
    // that the checks below speak of this call alone.
    Input.LoadRequest = false;
    Input.InMenu = false;
    hp->sound.calls.clear();
    Run(kActivityLoadGame);
    FlushSoundQueue(false);
    EXPECT_FALSE(WasHeard("load.wav"));
    EXPECT_TRUE(WasHeard("beep.wav"));
    EXPECT_FALSE(Input.LoadRequest);
}

TEST_F(GameFlowKeysTest, SaveWithOneSlotWritesSavegame1) {
    Shell.Game.CurrentLevel = 2;
    // A save needs a living player: with hit points at -1 the save key does nothing.
    World.HitPoints = 50;
    // The slot tables are given the one row that SaveSlotCount calls for, and the save writes its
    // level into row 1.
    Data.SaveSlotId.Resize(1);
    Data.SaveSlotLevel.Resize(1);
    Data.SaveNumbers = SaveNumberRows(1);
    Keys({'Y'});
    Run(kActivitySave);
    EXPECT_TRUE(FileExists(Shell.Folders.UserFolder + "savegame1.dm"));
    EXPECT_EQ(Data.SaveSlotLevel[1], 2);
    // The question's sounds are played during Run, but the confirmation is checked only after the
    // loop has had time to play it.
    RunLoopFor(0.5);
    EXPECT_TRUE(HeardInOrder({"save.wav", "yes.wav", "saved.wav"}));
}

TEST_F(GameFlowKeysTest, SaveWithOneSlotSaysASlotFileThatCannotBeWritten) {
    Data.SaveSlotId.Resize(1);
    Data.SaveSlotLevel.Resize(1);
    Data.SaveNumbers = SaveNumberRows(1);
    World.HitPoints = 50;
    // The list of slots is a file apart from savegame1.dm. A folder under its name makes that
    // write fail, and the confirming sound must then stay out.
    const std::string slots = Shell.Folders.UserFolder + "Saveslots.dm";
    ASSERT_TRUE(MakeFolders(slots + "/"));
    Keys({'Y'});
    Run(kActivitySave);
    RunLoopFor(0.5);
    EXPECT_FALSE(WasHeard("saved.wav"));
    ASSERT_EQ(hp->window.boxes.size(), 1u);
    EXPECT_EQ(hp->window.boxes[0].text, "Save slots not saved. " + slots + ": Is a directory.");
}

TEST_F(GameFlowKeysTest, SaveAsksNothingWhenItCannotSave) {
    // Each turn has just one reason to refuse: first the level builder with 50 hit points, then
    // normal play with -1.
    for (bool building : {true, false}) {
        Input.LevelBuildingMode = building;
        World.HitPoints = building ? 50 : -1;
        Run(kActivitySave);
        EXPECT_FALSE(WasHeard("save.wav"));
        EXPECT_FALSE(FileExists(Shell.Folders.UserFolder + "savegame1.dm"));
    }
}

TEST_F(GameFlowKeysTest, RefusedSaveWritesNothing) {
    Def.SaveSlotCount = 3;
    World.HitPoints = 50;
    // The braces make 'N' an int like the constants, so that the list has a single element type.
    for (int key : {int{'N'}, kEscape, kLeft}) {
        Keys({key});
        // With three slots, a yes would only set SaveRequest, so a refusal has to leave that flag
        // clear as well as write no file.
        Run(kActivitySave);
        EXPECT_FALSE(Input.SaveRequest) << key;
        EXPECT_FALSE(FileExists(Shell.Folders.UserFolder + "savegame1.dm"));
    }
    Keys({'Y'});
    Run(kActivitySave);
    EXPECT_TRUE(Input.SaveRequest);  // several slots: the chooser follows in the game loop
}

}  // namespace
}  // namespace vorrik

namespace vorrik {
namespace {

TEST_F(GameFlowKeysTest, HelpIsAnnouncedBeforeItsWindowOpens) {
    Sounds({"help.wav"});
    Def.HelpOpeningSound = "help.wav";
    Run(kActivityHelp);
    EXPECT_TRUE(WasHeard("help.wav"));
    // Equal indexes mean that nothing waits in the queue. They would also be equal had nothing
    // been queued, which is why the sound itself is checked first.
    EXPECT_EQ(Audio.QueueReadIndex, Audio.QueueWriteIndex);  // played out before the window
}

TEST_F(GameFlowKeysTest, TheHelpKeyShowsTheGamesHelpUntilEscape) {
    Def.GameCode = "QEL";
    // The help text is found as GameCode plus ".TXT" in the game folder. Plus signs give the depth
    // of a heading, and the first drawing shows the top level alone: "1 Start", without 1.1 or its
    // text.
    WriteAll(Shell.Folders.GameFolder + "QEL.TXT", "+1 Start\r\n++1.1 Keys\r\nArrows.\r\n");
    // Scheduled beforehand, because Run returns only after the help window has been closed.
    Keys({kEscape});
    Run(kActivityHelp);
    ASSERT_FALSE(hp->window.helpDrawings.empty());
    EXPECT_EQ(hp->window.helpDrawings.front().rows, std::vector<std::string>{"1 Start"});
    EXPECT_FALSE(hp->window.helpShown);  // closed: the game goes on
    EXPECT_TRUE(hp->window.boxes.empty());
}

TEST_F(GameFlowKeysTest, SpeechAdjustersActOnlyOnTheSynthesizerWithTheWordList) {
    Audio.SpeechMode = 3;
    TTSSetup(3, false);
    Audio.SapiRate = 3;
    // The run without the word list comes first and must leave the rate at 3, so the second run
    // starts from the same value.
    for (bool wordList : {false, true}) {
        SCOPED_TRACE(wordList);
        Audio.WordListActive = wordList;
        hp->speech.spoken.clear();
        Keys({38, 38, 13});  // Up, Up, Enter
        Run(kActivitySpeechRate);
        // The rate must change exactly when the word list is active, and the next line asks the
        // same of the speech.
        EXPECT_EQ(Audio.SapiRate != 3, wordList);
        EXPECT_EQ(hp->speech.spoken.empty(), !wordList);
        // The three presses lie 0.2, 0.4 and 0.6 seconds ahead, so one second of the loop uses
        // them up before the next run schedules its own.
        RunLoopFor(1);  // keys the adjuster did not take
    }
}

}  // namespace
}  // namespace vorrik
