/*
 * Enters cheat codes and asks for the cheat list on the headless backend, then checks the flags,
 * sounds, boxes and files that result. Enter queues the reply to the input box before it runs the
 * activity, because the activity asks and acts within that one call. A code that matches no cheat
 * may still run a level trigger; a stub in Up.RunTrigger notes its row in ranTrigger, which SetUp
 * clears. The list tests move World.Points around Def.CheatCodePoints and flush the sound queue
 * before they listen for the confirmation.
 */
#include "engine/input/cheat_keys.h"

#include <functional>
#include <optional>
#include <string>

#include "engine/audio/sound_queue.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/input/activities.h"
#include "engine/input/input_state.h"
#include "engine/platform/files.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell.h"
#include "engine/shell/upcalls.h"
#include "engine/world/score.h"
#include "engine/world/world_state.h"
#include "input/flow_fixture.h"

namespace vorrik {
namespace {

// Row of the last trigger run, 0 for none. It lives outside the fixture because the stub that
// writes it captures nothing.
int32_t ranTrigger = 0;

class CheatKeysTest : public testing::FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        Sounds({"accepted.wav", "beep.wav", "written.wav"});
        // An accepted cheat is answered with the inventory's opening sound, hence the file name
        // chosen here.
        Def.InventoryOpenSound = "accepted.wav";
        Def.MenuBeepSound = "beep.wav";
        Def.CheatListWrittenSound = "written.wav";
        Shell.Game.GamePlayOn = true;
        ranTrigger = 0;
        Up.RunTrigger = [](int32_t row, int32_t, int32_t, int32_t) { ranTrigger = row; };
    }
    // Pass std::nullopt for a box that was cancelled, which is not the same case as an unknown
    // code.
    void Enter(std::optional<std::string> code) {
        hp->window.AnswerNextInput(std::move(code));
        Run(kActivityEnterCheatCode);
    }
};

TEST_F(CheatKeysTest, ACodeTogglesItsCheatAndMarksTheGame) {
    Enter("quickfeet");  // typed in lower case: the entry is upper-cased
    ASSERT_EQ(hp->window.inputBoxes.size(), 1u);
    EXPECT_EQ(hp->window.inputBoxes[0].prompt, "Enter Cheat Code");
    EXPECT_TRUE(Input.FastWalker);
    // -1 is the set state of this mark; it stays 0 after a code that is no cheat.
    EXPECT_EQ(Data.NoHighScore, -1);
    EXPECT_TRUE(WasHeard("accepted.wav"));
    Enter("QUICKFEET");
    EXPECT_FALSE(Input.FastWalker);
    EXPECT_EQ(Data.NoHighScore, -1);  // a cheat once used marks the game for good
}

// A cheat can be reached by its code in Settings and by one in Def. "PEACE" and
// CheatCodeNoMonsterAttacks both switch WillNotBeTargeted, one from each source.
TEST_F(CheatKeysTest, EachCheatAnswersItsSettingAndItsDefinitionCode) {
    Def.CheatCode2 = "AMMO";
    Def.CheatCode10 = "PEACE";
    struct Case {
        std::string code;
        std::function<int32_t()> flag;
    };
    // The flags are read through functions because they must be looked at again after each entry.
    // Those wrapped in int32_t{} are converted so that all can be compared with 0.
    const Case cases[] = {
        {Settings.CheatCodeWalkThroughWalls, [] { return int32_t{Input.WalkThroughWalls}; }},
        {Settings.CheatCodeInvincible, [] { return Input.TotallyInvincible; }},
        {"PEACE", [] { return int32_t{Input.WillNotBeTargeted}; }},
        {Settings.CheatCodeNoMonsterAttacks, [] { return int32_t{Input.WillNotBeTargeted}; }},
        {Settings.CheatCodeAllWeapons, [] { return World.AllWeapons; }},
        {Settings.CheatCodeUnlockAll, [] { return Input.OpenAllLocks; }},
        {"AMMO", [] { return Input.EndlessAmmo; }},
        {Settings.CheatCodeEndlessBatteries, [] { return Input.UnlimitedBatteries; }},
        {Settings.CheatCodeBlastWalls, [] { return Input.BlastWalls; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(c.flag(), 0);
        Enter(c.code);
        // Compared with 0 and not with one set value, since the flags differ in type.
        EXPECT_NE(c.flag(), 0);
        // The second entry also puts the flag back to 0, which the next case sharing it relies on.
        Enter(c.code);
        EXPECT_EQ(c.flag(), 0);
    }
}

TEST_F(CheatKeysTest, TopArmourCheatSwitchesBetweenTheTopAndTheLoadedArmour) {
    Def.ArmourTypeCount = 5;
    // Armour 2 is worn on entry, but switching the cheat off gives LevelStartArmour, 1, and not
    // the 2 worn before.
    Data.CurrentArmour = 2;
    Data.LevelStartArmour = 1;
    Enter(Settings.CheatCodeTopArmour);
    EXPECT_EQ(Data.CurrentArmour, 5);
    Enter(Settings.CheatCodeTopArmour);
    EXPECT_EQ(Data.CurrentArmour, 1);
}

TEST_F(CheatKeysTest, OfTwoCheatsSharingACodeTheEarlierInTheOrderWins) {
    Def.CheatCode6 = "SAME";  // walk through walls, tried first
    Def.CheatCode1 = "SAME";  // invincible
    // The order of trying is not the numbering: code 6 is tried before code 1, and the first match
    // ends the search.
    Enter("SAME");
    EXPECT_TRUE(Input.WalkThroughWalls);
    EXPECT_EQ(Input.TotallyInvincible, 0);
}

TEST_F(CheatKeysTest, AnUnknownCodeRunsTheLevelsCheatLabel) {
    Shell.Game.CurrentLevel = 3;
    Data.TriggerTable.Resize(2);
    Data.TriggerCount = 2;
    // The label is built from the level number after a space, the word CHEAT and the upper-cased
    // entry: level 3 and "xyzzy" give this name, found in row 2.
    Data.TriggerTable[2].TriggerName = " 3 CHEATXYZZY";
    Enter("xyzzy");
    EXPECT_EQ(ranTrigger, 2);
    // A code answered by the level does not mark the game, nor does it play the accepting sound.
    EXPECT_EQ(Data.NoHighScore, 0);
    Enter("PLUGH");  // no such label: silent
    EXPECT_EQ(ranTrigger, 2);
    EXPECT_FALSE(WasHeard("accepted.wav"));
}

TEST_F(CheatKeysTest, ACancelledEntryChangesNothing) {
    // Unset codes must not match the empty entry, nor may it find the label "CHEAT".
    Def.CheatCode6 = "";
    Shell.Game.CurrentLevel = 1;
    Data.TriggerTable.Resize(1);
    Data.TriggerCount = 1;
    Data.TriggerTable[1].TriggerName = " 1 CHEAT";
    Enter(std::nullopt);
    EXPECT_FALSE(Input.WalkThroughWalls);
    EXPECT_EQ(Data.NoHighScore, 0);
    EXPECT_EQ(ranTrigger, 0);
    EXPECT_TRUE(Heard().empty());
}

TEST_F(CheatKeysTest, TheCheatListIsGivenOnlyAboveTheThreshold) {
    Def.CheatCodePoints = 100;
    // The score must be strictly above the threshold: 100 against 100 only beeps, 101 writes the
    // file.
    World.Points = 100;
    Run(kActivityCheatCodeList);
    EXPECT_TRUE(WasHeard("beep.wav"));
    EXPECT_FALSE(FileExists(Shell.Folders.UserFolder + "CheatCodes.txt"));
    World.Points = 101;
    Run(kActivityCheatCodeList);
    // The confirmation waits in the sound queue, so the queue is played out before the check.
    FlushSoundQueue(false);
    EXPECT_TRUE(WasHeard("written.wav"));
    EXPECT_NE(
        ReadAll(Shell.Folders.UserFolder + "CheatCodes.txt").find(Settings.CheatCodeFastWalking),
        std::string::npos);
}

// The list asked for, or given when the score passes the threshold, that cannot be written is
// said; the list key confirms only a list written.
TEST_F(CheatKeysTest, ACheatListThatCannotBeWrittenIsSaid) {
    const std::string list = Shell.Folders.UserFolder + "CheatCodes.txt";
    Def.CheatCodePoints = 100;
    const struct {
        const char* what;
        std::function<void()> write;
    } cases[] = {
        {"the list key",
         [] {
             World.Points = 101;
             Run(kActivityCheatCodeList);
         }},
        {"the score passing the threshold", [] { AddScore(101); }},
    };
    // A folder standing under the list's own name makes the write fail, whatever the user's file
    // permissions.
    ASSERT_TRUE(MakeFolders(list + "/"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        hp->window.boxes.clear();
        // Starting again from 0 lets AddScore(101) cross the threshold of 100 from below; the list
        // key sets its own score.
        World.Points = 0;
        c.write();
        // Played out so that a confirmation wrongly queued would be heard by the check below.
        FlushSoundQueue(false);
        EXPECT_FALSE(WasHeard("written.wav"));
        ASSERT_EQ(hp->window.boxes.size(), 1u);
        EXPECT_EQ(hp->window.boxes[0].text, "Cheat codes not saved. " + list + ": Is a directory.");
    }
}

}  // namespace
}  // namespace vorrik
