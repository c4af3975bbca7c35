// The ways out of the program: whichever ends it, the main window lets go of what it holds,
// a key that arrives meanwhile starts nothing, and a player's quit with unsaved builder
// work asks about it first.
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_state.h"
#include "engine/audio/speech.h"
#include "engine/audio/streams.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/game_identity.h"
#include "engine/data/level_load.h"
#include "engine/data/save_slots.h"
#include "engine/input/activities.h"
#include "engine/input/help_window.h"
#include "engine/input/input_state.h"
#include "engine/input/key_dispatch.h"
#include "engine/platform/files.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell.h"
#include "engine/shell/upcalls.h"
#include "engine/start/engine_state.h"
#include "engine/start/fatal_boundary.h"
#include "engine/start/game_flow.h"
#include "engine/start/main_window.h"
#include "engine/triggers/run_trigger.h"
#include "engine/world/map_cells.h"
#include "input/flow_fixture.h"

namespace vorrik {
namespace {

using platform::kIdCancel;
using platform::kIdNo;
using platform::kIdYes;

// The first five are key codes. kAlt is passed as the separate shift argument of Form_KeyDown, not
// as a key.
constexpr int kEnter = 13, kEscape = 27, kRight = 39, kF4 = 115, kF12 = 123, kAlt = 4;
// None of the exits below presses K, so finding it in Input.LastKeyDownCode can only mean that the
// key handler ran during the close.
constexpr int kKeyDuringClose = 'K';

// The main window's release with a key arriving as it begins: the release's own pass of
// the window's events is the one that would hand it to the key handler.
platform::HeadlessPlatform* keyPlatform = nullptr;
// The release that was in place before the wrapper below took over its upcall. It is null until
// KeyArrivesDuringTheClose has run.
void (*release)() = nullptr;
// Installed as a plain function, which can capture nothing, so the platform and the real release
// reach it through the two pointers above.
void ReleaseWithAKeyArriving() {
    // Due at the current clock time, so the first pass of events inside the release already finds
    // the key waiting.
    keyPlatform->window.PressAt(keyPlatform->clock.now, kKeyDuringClose);
    release();
}

class ProgramEndTest : public testing::FlowTest {
  protected:
    // Fresh engine state on a fresh platform, the same folders.
    void Fresh() {
        // Copied out before the reset and put back after it, so that files from before the reset
        // are still found under the same paths.
        const auto folders = Shell.Folders;
        ResetEngineState();
        Shell.Folders = folders;
        // The earlier platform is replaced here. Keys, closes and answers have to be queued after
        // this call, or they go to the old one.
        hp = &platform::UseHeadless();
        DSInit();
        Sounds({"yes.wav", "no.wav", "quit.wav", "bye.wav", "exit.wav"});
        Def.YesSound = "yes.wav";
        Def.NoSound = "no.wav";
        Def.QuitPromptSound = "quit.wav";
        Def.GoodbyeSound = "bye.wav";
        Def.LeaveLevelSound = "exit.wav";
        Shell.Game.GamePlayOn = true;
    }
    // Call it after Fresh, since it takes the current platform and the current upcall. Run twice
    // with no reset between, it would store the wrapper as its own release, which would then call
    // itself without end.
    void KeyArrivesDuringTheClose() {
        keyPlatform = hp;
        release = Up.ShutdownForm1;
        Up.ShutdownForm1 = ReleaseWithAKeyArriving;
    }
    // The time is absolute on the headless clock. fromOutside tells a signal to the process from
    // the player closing the window, and only the latter may lead to a question.
    void CloseWindow(double at, bool fromOutside = false) {
        platform::InputEvent quit;
        quit.type = platform::EventType::Quit;
        quit.fromOutside = fromOutside;
        hp->window.At(at, quit);
    }
    // The exit status the program ended with, or -1 when it went on.
    static int ExitStatus(const std::function<void()>& act) {
        // Only ProgramExit is caught. Another exception passes through and fails the test instead
        // of counting as an ending.
        try {
            act();
        } catch (const platform::ProgramExit& exit) {
            return exit.code;
        }
        return -1;
    }
    // A re-entry save that no slot names. The release deletes such files once the slots have been
    // read, so its absence shows that the release ran, and its presence that saves were kept.
    std::string Orphan() const { return Shell.Folders.UserFolder + "SG7-1.dm"; }
};

TEST_F(ProgramEndTest, EveryWayOutReleasesTheWindowAndAKeyDuringTheCloseStartsNothing) {
    struct Way {
        const char* name;
        std::function<void()> act;
        int status;
    };
    const Way ways[] = {
        {"the quit key, answered yes",
         [&] {
             // The answer is queued first, because the question is asked and waited for inside
             // Run.
             Keys({kEnter});
             Run(kActivityQuit);
         },
         0},
        {"Escape in the title menu",
         [&] {
             Shell.Game.DifficultyChoiceCount = Def.MaxExperienceLevel = 3;
             // Half a second ahead, so that Escape falls due while the menu is waiting and not
             // before it has opened.
             hp->window.PressAt(hp->clock.now + 0.5, kEscape);
             TitleMenu();
         },
         0},
        {"Alt+F4",
         [] {
             int key = kF4, shift = kAlt;
             Form_KeyDown(key, shift);
         },
         0},
        {"the exit key, answered yes",
         [&] {
             Keys({'Y'});
             Run(kActivityExitProgram);
         },
         0},
        {"the window's close",
         [&] {
             CloseWindow(hp->clock.now);
             DoEvents();
         },
         0},
        {"the window's close while help is open",
         [&] {
             Def.GameCode = "QEL";
             WriteAll(Shell.Folders.GameFolder + "QEL.TXT",
                      "+1 Basics\r\n++1.1 Walking\r\nWalk.\r\n");
             // Timed to arrive once the help window is open, so it is the help window's own wait
             // that must give way to the close.
             CloseWindow(hp->clock.now + 0.5);
             ShowHelpWindow();
         },
         0},
        {"a close during a wait that runs no events",
         [&] {
             // The close falls due 0.1 seconds into a wait of one second. The false argument keeps
             // the wait from running events, so the wait itself has to notice the request.
             CloseWindow(hp->clock.now + 0.1);
             WaitSeconds(1, false);
         },
         0},
        {"the missing Ogg library", [] { PlayOGGSound("music.ogg", 0, -1, 0, 0); }, 1},
        {"a script's end-game row",
         [] {
             Data.TriggerTable.Resize(1);
             Data.TriggerCount = 1;
             Data.TriggerTable[1].TriggerName = "1";
             Data.TriggerTable[1].TriggerType = 16;
             Data.TriggerTable[1].TriggerValue1 = 3;
             RunTrigger(1, kSourcePlayer, 0, 0);
         },
         0},
        {"a level file that cannot be loaded",
         [] {
             // Nothing in this test writes a file for level 9, so the load fails and the program
             // ends with status 1.
             int32_t level = 9;
             LoadLevel(level, 0);
         },
         1},
        {"an unexpected failure",
         [] { RunWithinFatalBoundary([] { throw std::runtime_error("out of memory"); }); }, 1},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Fresh();
        Audio.Timer1Enabled = false;  // the streaming library was not found
        Def.SaveSlotCount = 2;
        // Needed before the exit: an end that comes before the slots are read deletes no re-entry
        // save, and the orphan would then stay even after a proper release.
        ReadSaveSlots();
        WriteAll(Orphan(), "a re-entry save no slot refers to");
        KeyArrivesDuringTheClose();
        EXPECT_EQ(ExitStatus(way.act), way.status);
        EXPECT_NE(Input.LastKeyDownCode, kKeyDuringClose);
        EXPECT_FALSE(FileExists(Orphan())) << "the main window was not released";
        // An engine that goes on after the exit (this test's) takes keys again.
        hp->window.PressAt(hp->clock.now, 'J');
        DoEvents();
        EXPECT_EQ(Input.LastKeyDownCode, 'J');
    }
}

// A save-slot file that is there but cannot be read still refers to saves: the end deletes
// none of them.
TEST_F(ProgramEndTest, ASaveSlotFileThatCannotBeReadKeepsEveryReentrySave) {
    const std::string slots = Shell.Folders.UserFolder + kSaveSlotsFileName;
    // The second file is kSettingFileBytes + 1 bytes long, a single byte over the limit.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"a folder", [&] { MakeFolders(slots + "/"); }},
        {"an over-size file", [&] { WriteAll(slots, std::string(kSettingFileBytes + 1, '1')); }},
    };
    for (const auto& [what, make] : cases) {
        SCOPED_TRACE(what);
        Fresh();
        // Fresh leaves the disk alone, so the folder made by the first case would still stand
        // where the second writes its file. Either kind of leftover is removed.
        RemoveFolderTree(slots);
        DeleteFile(slots);
        // Made before ReadSaveSlots, so that the read itself meets the unreadable file.
        make();
        Def.SaveSlotCount = 2;
        ReadSaveSlots();
        WriteAll(Orphan(), "a re-entry save the unread slots may refer to");
        EXPECT_EQ(ExitStatus([] { EndProgram(0); }), 0);
        EXPECT_TRUE(FileExists(Orphan()));
    }
}

// ReadSaveSlots is deliberately not called here. With the slots unread the engine cannot tell
// which saves are referred to, so the release has to leave them all.
TEST_F(ProgramEndTest, AnEndBeforeTheSaveSlotsAreReadKeepsEveryReentrySave) {
    struct Way {
        const char* name;
        std::function<void()> act;
    };
    const Way ways[] = {
        {"no game.id", [] { LoadGameIdentity(); }},
        {"an unexpected failure", [] { RunWithinFatalBoundary([] { throw std::bad_alloc(); }); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        Fresh();
        WriteAll(Orphan(), "a save whose slot is not read yet");
        KeyArrivesDuringTheClose();
        EXPECT_EQ(ExitStatus(way.act), 1);
        EXPECT_NE(Input.LastKeyDownCode, kKeyDuringClose);
        EXPECT_TRUE(FileExists(Orphan()));
    }
}

// The level builder with level 5 in hand, saved; the question is the one of Alt+E.
class BuilderQuitTest : public ProgramEndTest {
  protected:
    // The engine as a designer starts it, its boxes spoken, the builder not yet used.
    void StartDesigner() {
        // Qualified, because this class has its own Fresh, which calls StartDesigner and would
        // recurse.
        ProgramEndTest::Fresh();
        InstallBoxSpeech();
        TTSSetup(1, false);
        StartDesignerSession();
    }
    void Fresh() {
        StartDesigner();
        // A level file left by the previous case would satisfy the existence check below even if
        // Alt+S had written nothing.
        DeleteFile(LevelFile());
        // Queued in the order the builder asks. The first answer is the level number, which gives
        // the file name Level5.dm.
        for (const char* answer : {"5", "10", "8", "2.5", "2.5"})
            hp->window.AnswerNextInput(std::string(answer));
        hp->window.AnswerNextBox(kIdYes);  // all walls removed
        AltKey('C');
        AltKey('S');
        ASSERT_TRUE(Input.LevelBuildingMode);
        ASSERT_TRUE(FileExists(LevelFile()));
        // The file as the save left it. Tests compare against these bytes to see whether a quit
        // wrote the level again.
        saved = Bytes();
        // Boxes and speech from the set-up are dropped, so that what the tests find comes from the
        // steps after it.
        hp->window.boxes.clear();
        hp->speech.spoken.clear();
    }
    static void AltKey(int code) {
        int key = code, shift = kAlt;
        Form_KeyDown(key, shift);
    }
    std::string LevelFile() const { return Shell.Folders.UserFolder + "Level5.dm"; }
    std::string Bytes() { return ReadAll(LevelFile()); }
    // A box is spoken as its title, a full stop and its text in one utterance, so the match is on
    // the joined string and not on the box text alone.
    bool QuestionHeard() const {
        for (const auto& s : hp->speech.spoken)
            if (s.text ==
                "Exit Level Builder. Exiting level building mode.  Would you like to save your "
                "work?")
                return true;
        return false;
    }
    struct Way {
        const char* name;
        std::function<void()> quit;
    };
    // The lambdas capture this object, not the platform, so hp is looked up when the quit runs.
    // That matters because the list is built before Fresh replaces the platform.
    std::vector<Way> Ways() {
        return {
            {"Q",
             [&] {
                 // Enter answers the ordinary quit prompt. The question about unsaved work is a
                 // message box and takes its answer from AnswerNextBox.
                 Keys({kEnter});
                 Run(kActivityQuit);
             }},
            {"Alt+F4", [] { AltKey(kF4); }},
            {"the window's close",
             [&] {
                 CloseWindow(hp->clock.now);
                 DoEvents();
             }},
        };
    }
    std::string saved;
};

TEST_F(BuilderQuitTest, AQuitWithUnsavedBuilderWorkAsksAsLeavingTheBuilderDoes) {
    struct Answer {
        int button;
        bool ends, saves;
    };
    for (const Answer& answer : {Answer{kIdYes, true, true}, Answer{kIdNo, true, false},
                                 Answer{kIdCancel, false, false}}) {
        for (const Way& way : Ways()) {
            SCOPED_TRACE(std::string(way.name) + ", answered " + std::to_string(answer.button));
            Fresh();
            AltKey('V');  // a wall ahead, not saved
            hp->window.boxes.clear();
            hp->window.AnswerNextBox(answer.button);
            EXPECT_EQ(ExitStatus(way.quit), answer.ends ? 0 : -1);
            // Exactly one, so the question is not repeated on the way out. It is an ASSERT because
            // the lines below read the first box.
            ASSERT_EQ(hp->window.boxes.size(), 1u);
            EXPECT_EQ(hp->window.boxes[0].text,
                      "Exiting level building mode.  Would you like to save your work?");
            EXPECT_EQ(hp->window.boxes[0].title, "Exit Level Builder");
            EXPECT_EQ(hp->window.boxes[0].style, platform::kMbYesNoCancel);
            EXPECT_TRUE(QuestionHeard());
            // Yes writes the wall into the file, so the bytes differ from the saved ones. No and
            // Cancel leave the file as it was.
            EXPECT_EQ(Bytes() != saved, answer.saves);
            // Even after Yes or No the builder mode stays on: the quit borrows the question
            // without leaving the builder.
            EXPECT_TRUE(Input.LevelBuildingMode);
        }
    }
}

TEST_F(BuilderQuitTest, WithNothingUnsavedTheQuitEndsWithoutAQuestion) {
    struct Case {
        const char* name;
        std::function<void()> before;
    };
    const Case cases[] = {
        {"the level as saved, the cursor moved a cell",
         [] {
             AltKey(kF12);
             int key = kRight, shift = 0;
             Form_KeyDown(key, shift);
             // Makes sure the map in memory carries a visited mark, so the case shows that such a
             // mark does not count as unsaved work.
             ASSERT_NE(Data.LevelMap(3, 3) & kVisitedBit, 0);
         }},
        {"the level opened from its file in the next run and left as it was",
         [&] {
             // StartDesigner and not Fresh, which would delete the level file that this case opens
             // again.
             StartDesigner();
             hp->window.AnswerNextInput(std::string("5"));
             AltKey('L');
             ASSERT_TRUE(Input.LevelBuildingMode);
             ASSERT_EQ(Shell.Game.CurrentLevel, 5);
         }},
    };
    for (const Case& c : cases) {
        for (const Way& way : Ways()) {
            SCOPED_TRACE(std::string(c.name) + ", " + way.name);
            Fresh();
            c.before();
            hp->window.boxes.clear();
            EXPECT_EQ(ExitStatus(way.quit), 0);
            // The streamed text is evaluated only when the check fails, that is when a first box
            // exists to be read.
            EXPECT_TRUE(hp->window.boxes.empty()) << hp->window.boxes[0].text;
            EXPECT_FALSE(QuestionHeard());
            EXPECT_EQ(Bytes(), saved);
        }
    }
}

TEST_F(BuilderQuitTest, ASignalFromOutsideEndsAtOnceWhateverIsUnsaved) {
    Fresh();
    AltKey('V');
    EXPECT_EQ(ExitStatus([&] {
                  // With fromOutside set, the wall placed above is dropped without a question, and
                  // the file keeps its saved bytes.
                  CloseWindow(hp->clock.now, true);
                  DoEvents();
              }),
              0);
    EXPECT_TRUE(hp->window.boxes.empty());
    EXPECT_FALSE(QuestionHeard());
    EXPECT_EQ(Bytes(), saved);
}

}  // namespace
}  // namespace vorrik
