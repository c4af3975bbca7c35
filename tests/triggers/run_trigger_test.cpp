#include "engine/triggers/run_trigger.h"

#include <gtest/gtest.h>

#include "engine/data/table_ops.h"
#include "engine/data/world_tables.h"
#include "engine/shell/shell_state.h"
#include "engine/triggers/trigger_lookup.h"
#include "engine/world/world_state.h"
#include "trigger_fixture.h"

namespace vorrik {
namespace {

using testing::CalcRow;
using testing::IfRow;
using testing::Linked;
using testing::Owned;
using testing::TriggerRow;

class ChainTest : public testing::TriggerTest {};

TEST_F(ChainTest, FailedConditionTakesItsElseRowOrEndsTheChain) {
    Var(1) = 2.0;
    Add(Linked(IfRow(1, "=_", 5), 2, 3));  // fails
    Add(CalcRow(10, "+", 1));              // the next row: never after a failure
    Add(CalcRow(11, "+", 1));              // the else row
    RunTrigger(1, kSourcePlayer, 0, 0);
    EXPECT_TRUE(Var(10).IsEmpty());
    EXPECT_EQ(Var(11), Variant::Single(1));

    Data.TriggerTable[1].TriggerElse = 0;
    RunTrigger(1, kSourcePlayer, 0, 0);
    EXPECT_TRUE(Var(10).IsEmpty());
    EXPECT_EQ(Var(11), Variant::Single(1));

    Var(1) = 5.0;  // held: the next row
    RunTrigger(1, kSourcePlayer, 0, 0);
    EXPECT_EQ(Var(10), Variant::Single(1));
}

TEST_F(ChainTest, LinksAndStartRowsOutsideTheTableRunNothing) {
    Add(Linked(CalcRow(1, "+", 1), 99));  // a next row beyond the table ends the chain
    Add(Linked(CalcRow(2, "+", 1), 0, 5));
    RunTrigger(1, kSourcePlayer, 0, 0);
    EXPECT_EQ(Var(1), Variant::Single(1));
    for (int32_t start : {0, -1, 3, 1000}) RunTrigger(start, kSourcePlayer, 0, 0);
    EXPECT_TRUE(Var(2).IsEmpty());
    // Stale rows above the count, as a failed script load leaves them, never run.
    Data.TriggerCount = 1;
    RunTrigger(2, kSourcePlayer, 0, 0);
    EXPECT_TRUE(Var(2).IsEmpty());
}

TEST_F(ChainTest, GotoRowsOnlyFollowTheirLink) {
    Add(Linked(TriggerRow(100), 3));
    Add(CalcRow(1, "+", 1));
    Add(CalcRow(2, "+", 1));
    RunTrigger(1, kSourcePlayer, 0, 0);
    EXPECT_TRUE(Var(1).IsEmpty());
    EXPECT_EQ(Var(2), Variant::Single(1));
}

TEST_F(ChainTest, BadTypesEndTheRunInDesignerModeAndPassOtherwise) {
    for (int32_t type : {0, 44, 99, 101, -3}) {
        SCOPED_TRACE(type);
        Fresh();
        Add(Linked(TriggerRow(type), 2));
        Add(CalcRow(1, "+", 1));
        RunTrigger(1, kSourcePlayer, 0, 0);
        EXPECT_EQ(Var(1), Variant::Single(1));
        EXPECT_TRUE(Boxes().empty());

        Settings.DeveloperMode = true;
        RunTrigger(1, kSourcePlayer, 0, 0);
        EXPECT_EQ(Var(1), Variant::Single(1));
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0].title, "Error ");
        EXPECT_EQ(Boxes()[0].text,
                  "Bad Trigger type. Could be a missing trigger or a script and level reload are "
                  "required.");
    }
}

TEST_F(ChainTest, OwnerLookupIsCachedAndNotRevalidated) {
    AddMonster(1.5, 1.5);
    AddMonster(2.5, 2.5);  // identifier 3002
    // Variable 262 reads the run's triggering monster after the row's owner lookup.
    const int32_t owned = Add(Owned(CalcRow(1, "=", 0, 262), 1, 3002));
    RunTrigger(owned, kSourcePlayer, 0, 0);
    EXPECT_EQ(Var(1), Variant::Integer(2));
    EXPECT_EQ(Data.TriggerTable[owned].TriggerOwnerIndex, 2);

    // The cache keeps row 2 even once the identifier has moved to row 1.
    Data.MonsterTable[2].MonsterId = 3009;
    Data.MonsterTable[1].MonsterId = 3002;
    RunTrigger(owned, kSourcePlayer, 0, 0);
    EXPECT_EQ(Var(1), Variant::Integer(2));

    // An identifier that no row carries makes the context 0 and is looked up again.
    Data.TriggerTable[owned].TriggerOwnerIndex = 0;
    Data.TriggerTable[owned].TriggerOwnerId = 3050;
    Triggers.CurrentMonster = 1;
    RunTrigger(owned, kSourcePlayer, 0, 0);
    EXPECT_EQ(Var(1), Variant::Integer(0));
    EXPECT_EQ(Data.TriggerTable[owned].TriggerOwnerIndex, 0);
    Data.MonsterTable[1].MonsterId = 3050;
    RunTrigger(owned, kSourcePlayer, 0, 0);
    EXPECT_EQ(Var(1), Variant::Integer(1));
}

TEST_F(ChainTest, OwnersReplaceEachOtherButIfTriggeredByLeavesTheContext) {
    AddMonster(1.5, 1.5);
    AddMonster(2.5, 2.5);
    Add(Linked(Owned(TriggerRow(100), 1, 3001), 2));
    Add(Linked(Owned(TriggerRow(100), 1, 3002), 3));
    Add(Linked(Owned(TriggerRow(33), 1, 3001), 4, 4));  // compares, does not take its owner
    Add(CalcRow(1, "=", 0, 262));
    RunTrigger(1, kSourcePlayer, 0, 0);
    EXPECT_EQ(Var(1), Variant::Integer(2));
}

TEST_F(ChainTest, StartContextFollowsTheSourceKind) {
    AddMonster(3.25f, 4.5f, 1);
    AddMonster(5.5f, 6.5f);
    AddObject(7.5f, 8.5f);
    World.PlayerX = 1.5f;
    World.PlayerY = 2.5f;
    Triggers.RegionHitX = 9.5f;
    Triggers.RegionHitY = 10.5f;
    Triggers.CurrentMonster = 1;
    Triggers.CurrentObject = 1;
    // Variables 1 to 4: triggering monster, object, x and y.
    Add(Linked(CalcRow(1, "=", 0, 262), 2));
    Add(Linked(CalcRow(2, "=", 0, 263), 3));
    Add(Linked(CalcRow(3, "=", 0, 271), 4));
    Add(CalcRow(4, "=", 0, 272));
    struct Case {
        int32_t kind, index;
        int32_t monster, object;
        float x, y;
    };
    const Case cases[] = {
        {1, 2, 2, 1, 5.5f, 6.5f},   // a monster: CurrentObject stays
        {2, 1, 1, 1, 7.5f, 8.5f},   // an object: CurrentMonster stays
        {2, 5, 1, 0, 0, 0},         // an object row above the table: no object, no place
        {3, 0, 1, 1, 9.5f, 10.5f},  // a region hit
        {5, 0, 1, 1, 1.5f, 2.5f},   // the player
        {0, 0, 0, 0, 0, 0},         // none: not even CurrentMonster
        {4, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        RunTrigger(1, c.kind, c.index, 0);
        EXPECT_EQ(Var(1), Variant::Integer(c.monster));
        EXPECT_EQ(Var(2), Variant::Integer(c.object));
        EXPECT_EQ(Var(3), Variant::Single(c.x));
        EXPECT_EQ(Var(4), Variant::Single(c.y));
    }
    // A monster row outside the table is a failing step: the place stays 0.
    Settings.DeveloperMode = true;
    RunTrigger(1, kSourceMonster, 7, 0);
    EXPECT_EQ(Var(1), Variant::Integer(7));
    EXPECT_EQ(Var(3), Variant::Single(0));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Subscript out of range in line ");
    EXPECT_EQ(Boxes()[0].title, "Error! ");
}

TEST_F(ChainTest, FailingStepIsShownWithTheRowInDesignerModeAndTheChainGoesOn) {
    Var(5) = 9.0;
    TriggerRecord divide = Linked(CalcRow(5, "/", 0), 2);
    divide.TriggerName = " 3 Divide";
    divide.TriggerLine = "CALC VAR5 / 0";
    Add(divide);
    Add(CalcRow(6, "+", 1));
    RunTrigger(1, kSourcePlayer, 0, 0);
    EXPECT_EQ(Var(5), Variant::Single(0));  // the operand takes the result's place
    EXPECT_EQ(Var(6), Variant::Single(1));
    EXPECT_TRUE(Boxes().empty());

    Settings.DeveloperMode = true;
    Data.TraceFlag = 1;
    Var(5) = 9.0;
    RunTrigger(1, kSourcePlayer, 0, 0);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Division by zero in line  3 Divide CALC VAR5 / 0");
    EXPECT_EQ(Var(6), Variant::Single(2));
}

TEST_F(ChainTest, CallDepthOfTwentyFiveRunsAndTheTwentySixthEndsTheRun) {
    // Rows 1 to 26 each call the row after them; row 27 counts.
    for (int32_t r = 1; r <= 26; ++r) {
        TriggerRecord call = Linked(TriggerRow(37), 0, r + 1);
        call.TriggerElseLabel = "SUB" + std::to_string(r + 1);
        Add(call);
    }
    Add(CalcRow(1, "+", 1));
    Settings.DeveloperMode = true;
    RunTrigger(2, kSourcePlayer, 0, 0);  // 25 calls
    EXPECT_EQ(Var(1), Variant::Single(1));
    EXPECT_TRUE(Boxes().empty());
    RunTrigger(1, kSourcePlayer, 0, 0);  // 26 calls
    EXPECT_EQ(Var(1), Variant::Single(1));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Out of Call/Return Trigger Stack Space on trigger # SUB27");
    EXPECT_EQ(Boxes()[0].title, "Error!");
}

TEST_F(ChainTest, ReturnComesBackAfterTheCallAndAnEmptyStackEndsTheRun) {
    Add(Linked(TriggerRow(37), 2, 4));    // 1: CALL row 4, back at 2
    Add(Linked(CalcRow(1, "+", 10), 3));  // 2
    Add(Linked(TriggerRow(37), 0, 4));    // 3: CALL row 4 with no row after it
    Add(Linked(CalcRow(2, "+", 1), 5));   // 4: the sub-chain
    Add(Linked(TriggerRow(38), 6));       // 5: RETURN
    Add(CalcRow(3, "+", 1));              // 6: never reached through RETURN
    RunTrigger(1, kSourcePlayer, 0, 0);
    EXPECT_EQ(Var(1), Variant::Single(10));
    EXPECT_EQ(Var(2), Variant::Single(2));  // called twice
    EXPECT_TRUE(Var(3).IsEmpty());          // the second RETURN popped 0: the run ended

    RunTrigger(4, kSourcePlayer, 0, 0);  // started inside the sub-chain: RETURN ends it
    EXPECT_EQ(Var(2), Variant::Single(3));
    EXPECT_TRUE(Var(3).IsEmpty());
}

TEST_F(ChainTest, CallOutsideTheTableEndsTheRun) {
    Add(Linked(TriggerRow(37), 2, 40));
    Add(CalcRow(1, "+", 1));
    RunTrigger(1, kSourcePlayer, 0, 0);
    EXPECT_TRUE(Var(1).IsEmpty());
}

TEST_F(ChainTest, TriggerPromptJumpsToTheLevelsLabelThenThePlainOne) {
    Shell.Game.CurrentLevel = 3;
    TriggerRecord prompt = Linked(TriggerRow(39), 2);
    prompt.TriggerText1 = "Where to?";
    Add(prompt);
    Add(CalcRow(1, "+", 1));  // the next row, after no answer matched
    TriggerRecord decorated = CalcRow(2, "+", 1);
    decorated.TriggerName = " 3 TPMAIN-HALL";
    Add(decorated);
    TriggerRecord plain = CalcRow(3, "+", 1);
    plain.TriggerName = "TPCELLAR";
    Add(plain);

    hp->window.AnswerNextInput("main hall");
    hp->window.AnswerNextInput("cellar");
    hp->window.AnswerNextInput(std::nullopt);
    for (int i = 0; i < 3; ++i) RunTrigger(1, kSourcePlayer, 0, 0);
    EXPECT_EQ(Var(2), Variant::Single(1));
    EXPECT_EQ(Var(3), Variant::Single(1));
    EXPECT_EQ(Var(1), Variant::Single(1));  // cancelled: TP matches nothing
    ASSERT_EQ(hp->window.inputBoxes.size(), 3u);
    EXPECT_EQ(hp->window.inputBoxes[0].prompt, "Where to?");
}

TEST_F(ChainTest, LevelBuildingModeRunsAndTracesNothing) {
    Add(CalcRow(1, "+", 1));
    Input.LevelBuildingMode = true;
    Triggers.DebugLevel = 3;
    Triggers.DebugFile = Shell.Folders.UserFolder + "debug.dat";
    RunTrigger(1, kSourcePlayer, 0, 0);
    EXPECT_TRUE(Var(1).IsEmpty());
    EXPECT_FALSE(FileExists(Triggers.DebugFile));
}

TEST_F(ChainTest, LookupsFindTheLowestRowAndFreeRows) {
    AddMonster(1, 1);
    AddMonster(1, 1);
    Data.MonsterTable[2].MonsterId = 3001;
    Data.MonsterTable[1].HitPoints = -1;  // removed, still found
    EXPECT_EQ(FindMonsterById(3001), 1);
    EXPECT_EQ(FindMonsterById(3005), 0);
    AddObject(1, 1);
    EXPECT_EQ(FindObjectById(3001), 1);
    Data.ObjectCount = 0;
    EXPECT_EQ(FindObjectById(3001), 0);

    TriggerRecord door = CalcRow(1, "+", 1);
    door.TriggerName = "DOOR1";
    Add(door);
    EXPECT_EQ(FindTriggerByName("door1 "), 1);
    EXPECT_EQ(FindTriggerByName2("door1 "), 1);
    EXPECT_EQ(FindTriggerByName2("window"), -1);
    EXPECT_EQ(FindTriggerByName2("0"), 0);
    EXPECT_EQ(FindTriggerByName2(""), 0);

    // Only the label exactly "" or "0" is none; one that trims to either is looked for.
    TriggerRecord zero = CalcRow(1, "+", 1);
    zero.TriggerName = "0";
    Add(zero);
    TriggerRecord blank = CalcRow(1, "+", 1);
    blank.TriggerName = " ";
    Add(blank);
    EXPECT_EQ(FindTriggerByName("0"), 0);
    EXPECT_EQ(FindTriggerByName(""), 0);
    EXPECT_EQ(FindTriggerByName(" 0"), 2);
    EXPECT_EQ(FindTriggerByName2("0 "), 2);
    EXPECT_EQ(FindTriggerByName(" "), 3);
}

// A chain that never ends by itself is stopped once it has run the row budget: in designer
// mode a box names the row it stopped at, otherwise error.log does.
TEST_F(ChainTest, AnEndlessChainStopsAtTheRowBudget) {
    Triggers.ChainRowBudget = 5000;
    TriggerRecord spin = Linked(CalcRow(1, "+", 1), 2);
    spin.TriggerName = " 3 Spin";
    spin.TriggerLine = "CALC VAR1 + 1";
    Add(spin);
    Add(Linked(TriggerRow(100), 1));
    Settings.DeveloperMode = true;
    RunTrigger(1, kSourcePlayer, 0, 0);
    EXPECT_EQ(Var(1), Variant::Single(2500));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].title, "Error! ");
    EXPECT_NE(Boxes()[0].text.find("5000 rows in line  3 Spin CALC VAR1 + 1"), std::string::npos)
        << Boxes()[0].text;

    Settings.DeveloperMode = false;
    RunTrigger(1, kSourcePlayer, 0, 0);  // each run has the whole budget
    EXPECT_EQ(Var(1), Variant::Single(5000));
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_NE(ReadAll(Shell.Folders.UserFolder + "error.log").find("5000 rows at trigger  3 Spin"),
              std::string::npos);

    // A long chain that ends by itself runs to its end under the engine's own budget.
    Triggers.ChainRowBudget = kChainRowBudget;
    Data.TriggerTable[2] = Linked(IfRow(1, "<_", 100000), 1);
    RunTrigger(1, kSourcePlayer, 0, 0);
    EXPECT_EQ(Var(1), Variant::Single(100000));
}

// While a chain runs, the program still ends when it is asked to (a signal, the window's
// close), as it does between two turns of the game loop.
TEST_F(ChainTest, AnEndlessChainGivesWayToTheQuitRequest) {
    Add(Linked(CalcRow(1, "+", 1), 1));
    platform::InputEvent quit;
    quit.type = platform::EventType::Quit;
    hp->window.At(hp->clock.now, quit);
    EXPECT_THROW(RunTrigger(1, kSourcePlayer, 0, 0), platform::ProgramExit);
    EXPECT_LT(Var(1).Number, 10000);
}

// However long each row takes (here a level save of the given length, on the headless
// clock), the run looks for the request to end at the first row that starts 50 ms or more
// after its last look, not only after so many rows.
TEST_F(ChainTest, AnEndlessChainOfSlowRowsGivesWayToTheQuitRequestInTime) {
    static double saveSeconds = 0;
    Add(Linked(TriggerRow(42), 1));  // SAVELEVEL REENTRY, again and again
    for (double seconds : {0.0005, 0.004, 0.3, 1.5}) {
        saveSeconds = seconds;
        Up.SaveLevel = [](int32_t, int32_t) {
            platform::Plat().clock->Sleep(saveSeconds);
            return true;
        };
        const double quitAt = hp->clock.now + 0.001;
        platform::InputEvent quit;
        quit.type = platform::EventType::Quit;
        hp->window.At(quitAt, quit);
        EXPECT_THROW(RunTrigger(1, kSourcePlayer, 0, 0), platform::ProgramExit) << seconds;
        EXPECT_GE(hp->clock.now, quitAt) << seconds;
        EXPECT_LE(hp->clock.now, quitAt + 0.05 + seconds + 1e-6) << seconds;
        hp->window.scheduled.clear();
    }
}

// Chains that set each other off without end (an object whose shot chain blasts itself)
// stop at the nesting limit instead of running out of stack: the run too deep is refused,
// and the runs it was nested in end with it.
TEST_F(ChainTest, ChainsSettingEachOtherOffStopAtTheNestingLimit) {
    const int32_t o = AddObject(2.5f, 2.5f);
    Data.ObjectTable[o].Attributes = ObjectAttr::kCanBeShot | ObjectAttr::kTriggerWhenShot;
    Data.ObjectTable[o].TriggerNumber = 1;
    World.PlayerX = 40;
    Add(Linked(CalcRow(2, "+", 1), 2));
    Add(Linked(TriggerRow(19, 1, 1), 3));  // DESTROYALL radius 1 where the object is
    Add(CalcRow(1, "+", 1));
    Settings.DeveloperMode = true;
    RunTrigger(1, kSourceObject, o, 0);
    EXPECT_EQ(Var(2), Variant::Single(kMaxRunNesting));
    EXPECT_TRUE(Var(1).IsEmpty());
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_NE(Boxes()[0].text.find("nested"), std::string::npos) << Boxes()[0].text;
    EXPECT_EQ(Triggers.RunDepth, 0);
}

// A chain that doubles a text stops growing it at the longest text a value holds.
TEST_F(ChainTest, ADoublingTextStopsAtTheLongestText) {
    Var(1) = Variant("ab");
    Add(Linked(CalcRow(1, "\\", 0, 1), 1));
    Triggers.ChainRowBudget = 40;
    RunTrigger(1, kSourcePlayer, 0, 0);
    ASSERT_TRUE(Var(1).IsText());
    EXPECT_EQ(Var(1).Text.size(), 32768u);
}

}  // namespace
}  // namespace vorrik
