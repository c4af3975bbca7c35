// The monster movement pass: roaming along paths and axes, turning away from walls,
// chasing and fleeing, and what the pass leaves for the sounds, the regions and the
// designer's trace.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/audio/monster_sounds.h"
#include "engine/data/definition.h"
#include "engine/input/input_state.h"
#include "engine/shell/upcalls.h"
#include "engine/start/game_loop.h"
#include "engine/world/geometry.h"
#include "engine/world/monster_movement.h"
#include "engine/world/monster_sound_placement.h"
#include "world/monster_fixture.h"

namespace vorrik {
namespace {

using testing::MonsterTest;
using Cell = std::pair<long, long>;

// Cells count from 1 while positions count from 0, so 2.5 lies in cell 3. Floor rather than a bare
// cast keeps the rule below zero as well: -0.5 gives cell 0, where truncation would give cell 1.
Cell CellOf(int32_t m) {
    const MonsterRecord& r = Data.MonsterTable[m];
    return {static_cast<long>(std::floor(r.PositionX)) + 1,
            static_cast<long>(std::floor(r.PositionY)) + 1};
}

// Builds on the base fixture's open 12 x 12 level, difficulty 3 and fixed random seed. Several
// tests lower the difficulty to 1 to keep chance sidesteps out of a chase, and set
// kNoRandomMovement to keep chance turns out of roaming.
class MonsterMovementTest : public MonsterTest {
  protected:
    // A monster that has noticed the player (its sound handle set).
    static int32_t AddChaser(float x, float y, float direction, float speed, int32_t attributes = 0,
                             int32_t movement = 0) {
        int32_t m = AddMonster(x, y, direction, speed, attributes, movement);
        // 999 marks the player as noticed without a loop playing. It lies above the handles that
        // VoiceOf accepts, 1 to 100, so no voice belongs to it. With 0 here the monster would not
        // chase, as WhoChases checks.
        M(m).SoundBuffer1 = 999;
        return m;
    }
};

TEST_F(MonsterMovementTest, RoamerFollowsPathTwoCellByCellAndWaitsToTurn) {
    // Path 2 runs east from cell (3, 3) to (5, 3), then north to (5, 6); path 1 and the
    // compass bit point elsewhere and are not read.
    for (long c : {3, 4}) SetPathArrow(2, c, 3, 0);
    // The last arrow stands in (5, 5), so the sixth pass ends in (5, 6), a cell that has no arrow
    // of its own.
    for (long r : {3, 4, 5}) SetPathArrow(2, 5, r, 90);
    SetPathArrow(1, 3, 3, 270);
    int32_t m = AddMonster(2.5f, 2.5f, 0, 1, MonsterAttr::kRoaming,
                           MonsterMove::kFollowPath2 | MonsterMove::kSouth);
    // The fixture's rate of 360 would take the corner at once. At 45 a right angle needs two
    // passes: the third ends at heading 45 in the same cell, the fourth reaches 90 and steps north
    // in that same pass.
    M(m).TurnRate = 45;
    std::vector<Cell> cells;
    std::vector<float> headings;
    for (int pass = 0; pass < 6; ++pass) {
        MoveMonsters();
        cells.push_back(CellOf(m));
        headings.push_back(M(m).Direction);
    }
    // At the corner the monster spends a tick turning half way before it moves on.
    EXPECT_EQ(cells, (std::vector<Cell>{{4, 3}, {5, 3}, {5, 3}, {5, 4}, {5, 5}, {5, 6}}));
    EXPECT_EQ(headings, (std::vector<float>{0, 0, 45, 90, 90, 90}));
    // The corner is turned on the cell's centre line, so the walk north must not drift sideways
    // from 4.5.
    EXPECT_FLOAT_EQ(M(m).PositionX, 4.5f);
}

// The monster stands in cell (4, 4), where the player's trail (layer 0) points north and its own
// movement word says east. Ending in (4, 5) means the trail was followed, ending in (5, 4) that
// the word was.
TEST_F(MonsterMovementTest, PlayersTrailOverridesTheMovementWordUnlessTheMonsterCannotTrack) {
    struct Case {
        int32_t attributes;
        Cell expected;
    } cases[] = {
        {MonsterAttr::kRoaming, {4, 5}},  // the trail leads north
        {MonsterAttr::kRoaming | MonsterAttr::kCanNotTrackAroundCorners, {5, 4}},
        {MonsterAttr::kRoaming | MonsterAttr::kFleesFromYou, {5, 4}},
        {MonsterAttr::kRoaming | MonsterAttr::kDefensiveOnly, {5, 4}},
    };
    for (const auto& c : cases) {
        // Dropping the count to 0 makes AddMonster reuse row 1, which it resets to a blank record,
        // so nothing of the previous case is carried over.
        Data.MonsterCount = 0;
        SetPathArrow(0, 4, 4, 90);
        int32_t m = AddMonster(3.5f, 3.5f, 0, 1, c.attributes,
                               MonsterMove::kEast | MonsterMove::kNoRandomMovement);
        MoveMonsters();
        EXPECT_EQ(CellOf(m), c.expected) << c.attributes;
    }
}

// An axis word picks the end of the axis nearer to the present facing, and ties go to east or
// north: 90 and 270 both give 0, while 91 already leans west and gives 180. Of two compass bits,
// north wins over west and south over east.
TEST_F(MonsterMovementTest, AxisAndCompassWordsChooseTheHeading) {
    struct Case {
        int32_t word;
        float facing, heading;
    } cases[] = {
        {MonsterMove::kMoveHorizontally, 90, 0},
        {MonsterMove::kMoveHorizontally, 270, 0},
        {MonsterMove::kMoveHorizontally, 91, 180},
        {MonsterMove::kMoveVertically, 0, 90},
        {MonsterMove::kMoveVertically, 180, 90},
        {MonsterMove::kMoveVertically, 181, 270},
        {MonsterMove::kNorth | MonsterMove::kWest, 0, 90},
        {MonsterMove::kSouth | MonsterMove::kEast, 0, 270},
        {MonsterMove::kWest, 0, 180},
        // A path monster off its path keeps its heading; the compass bit is not read.
        {MonsterMove::kFollowPath2 | MonsterMove::kNorth, 200, 200},
    };
    for (const auto& c : cases) {
        Data.MonsterCount = 0;
        // Speed 0 leaves the heading as the one thing that changes, and the fixture's turn rate of
        // 360 lets the chosen heading show in full after a single pass.
        int32_t m = AddMonster(5.5f, 5.5f, c.facing, 0, MonsterAttr::kRoaming,
                               c.word | MonsterMove::kNoRandomMovement);
        MoveMonsters();
        EXPECT_FLOAT_EQ(M(m).Direction, c.heading) << c.word << " " << c.facing;
    }
}

// A reversal costs a pass of its own. The monster steps from 4.5 to 5.5, finds 6.5 in the ring and
// turns without moving, then walks four cells west to 1.5 and spends the seventh pass turning back
// to 0.
TEST_F(MonsterMovementTest, BlockedMonsterReversesOnItsAxis) {
    OpenLevel(7, 3);  // one corridor, x from 1 to 6
    int32_t m = AddMonster(4.5f, 1.5f, 0, 1, MonsterAttr::kRoaming,
                           MonsterMove::kMoveHorizontally | MonsterMove::kReverseWhenObstructed |
                               MonsterMove::kNoRandomMovement);
    std::vector<std::pair<float, float>> trail;
    for (int pass = 0; pass < 7; ++pass) {
        MoveMonsters();
        trail.push_back({M(m).PositionX, M(m).Direction});
    }
    EXPECT_EQ(trail, (std::vector<std::pair<float, float>>{{5.5f, 0},
                                                           {5.5f, 180},
                                                           {4.5f, 180},
                                                           {3.5f, 180},
                                                           {2.5f, 180},
                                                           {1.5f, 180},
                                                           {1.5f, 0}}));
}

// The monster faces north into a wall, and each of the first four rows closes one more side, so
// the result names the first free way in the order east, north, west, south. With all four closed,
// or with avoidance switched off, the heading stays at 90.
TEST_F(MonsterMovementTest, BlockedMonsterProbesEastNorthWestSouthAndOnlyTurns) {
    struct Case {
        std::vector<std::pair<float, float>> walls;  // offsets of wall cells
        int32_t extra;
        float heading;
    } cases[] = {
        {{{0, 1}}, 0, 0},                             // east is the first free way
        {{{0, 1}, {1, 0}}, 0, 180},                   // then north (blocked), west
        {{{0, 1}, {1, 0}, {-1, 0}}, 0, 270},          // south last
        {{{0, 1}, {1, 0}, {-1, 0}, {0, -1}}, 0, 90},  // nowhere to go
        {{{0, 1}}, MonsterMove::kNoObstructionAvoidance, 90},
    };
    for (const auto& c : cases) {
        // The level is laid out anew for each case, because WallAt only adds walls and those of
        // the previous case would close further sides.
        OpenLevel(9, 9);
        Data.MonsterCount = 0;
        for (auto [dx, dy] : c.walls) WallAt(4.5f + dx, 4.5f + dy);
        int32_t m = AddMonster(4.5f, 4.5f, 90, 1, MonsterAttr::kRoaming,
                               MonsterMove::kNorth | MonsterMove::kNoRandomMovement | c.extra);
        MoveMonsters();
        EXPECT_FLOAT_EQ(M(m).Direction, c.heading) << c.walls.size() << " " << c.extra;
        // The turn uses up the pass: the monster is still in its starting cell although the way it
        // now faces may be free, and Moved must stay false.
        EXPECT_EQ(CellOf(m), Cell(5, 5));
        EXPECT_FALSE(M(m).Moved);
    }
}

// kMoveThroughWalls lifts the wall test alone. One monster faces a cell closed to monsters and has
// to stay in (6, 6); the other enters a wall cell but is still held inside the outer ring.
TEST_F(MonsterMovementTest, ClosedCellsAndTheInnerBoundsStopEvenWallWalkers) {
    Data.LevelMap(7, 6) |= kClosedToMonstersBit;
    int32_t closed =
        AddMonster(5.5f, 5.5f, 0, 1, MonsterAttr::kRoaming,
                   MonsterMove::kEast | MonsterMove::kMoveThroughWalls |
                       MonsterMove::kNoRandomMovement | MonsterMove::kNoObstructionAvoidance);
    WallAt(5.5f, 8.5f);
    int32_t ghost = AddMonster(
        5.5f, 7.5f, 90, 1, MonsterAttr::kRoaming,
        MonsterMove::kNorth | MonsterMove::kMoveThroughWalls | MonsterMove::kNoRandomMovement);
    MoveMonsters();
    EXPECT_EQ(CellOf(closed), Cell(6, 6));
    EXPECT_EQ(CellOf(ghost), Cell(6, 9));  // into the wall cell
    // From 8.5 the ghost goes to 9.5 and 10.5, and the third of these passes would take it to
    // 11.5, which is row 12 of 12.
    for (int pass = 0; pass < 3; ++pass) MoveMonsters();
    // 11.5 would lie in the outer ring: the strict inner bound refuses it.
    EXPECT_FLOAT_EQ(M(ghost).PositionY, 10.5f);
}

// Each trial steps from 3.9 to 4.1, over the border between cells 4 and 5, because a turn is drawn
// only when the cell changes. The fixed seed makes the counts repeatable.
TEST_F(MonsterMovementTest, RandomRightAngleTurnsAtCellBoundariesFollowTheOdds) {
    const int trials = 4000;
    int left = 0, right = 0;
    for (int i = 0; i < trials; ++i) {
        Data.MonsterCount = 0;
        int32_t m = AddMonster(3.9f, 4.5f, 0, 0.2f, MonsterAttr::kRoaming, MonsterMove::kEast);
        MoveMonsters();
        // The move still goes along the old heading.
        ASSERT_NEAR(M(m).PositionX, 4.1f, 1e-5);
        if (M(m).Direction == 90) ++left;
        if (M(m).Direction == 270) ++right;
    }
    EXPECT_NEAR(left / double(trials), 0.25, 0.03);
    // The right turn is drawn only after the left one failed, so its share is 0.75 * 0.26 = 0.195.
    // About 0.555 of the trials go straight on.
    EXPECT_NEAR(right / double(trials), 0.75 * 0.26, 0.03);

    // Inside one cell no turn is drawn.
    Data.MonsterCount = 0;
    int32_t m = AddMonster(3.2f, 4.5f, 0, 0.2f, MonsterAttr::kRoaming, MonsterMove::kEast);
    // Three steps of 0.2 lead from 3.2 to 3.8, which is still cell 4.
    for (int i = 0; i < 3; ++i) MoveMonsters();
    EXPECT_EQ(M(m).Direction, 0);
}

// At difficulty 1 the speed of 2 counts as 1. From 7.5 a full step would reach the player at 8.5,
// so the last one is cut to 0.8 and ends at 8.3.
TEST_F(MonsterMovementTest, ChaserClosesOnThePlayerAndStopsShort) {
    Shell.Game.ExperienceLevel = 1;  // two below the middle: half the speed, no sidesteps
    World.PlayerX = 8.5f;
    World.PlayerY = 5.5f;
    int32_t m = AddChaser(2.5f, 5.5f, 180, 2);
    std::vector<float> xs;
    for (int pass = 0; pass < 9; ++pass) {
        MoveMonsters();
        xs.push_back(M(m).PositionX);
    }
    // The half turn toward the player is within its turn rate; then a cell a tick, and
    // the last step shortened.
    const std::vector<float> expected = {3.5f, 4.5f, 5.5f, 6.5f, 7.5f, 8.3f, 8.3f, 8.3f, 8.3f};
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], expected[i], 1e-5) << i;
    // Between the centres 0.2 is left; less the monster's size of 0.1 that makes the 0.1 at which
    // a chaser stops.
    EXPECT_NEAR(
        Distance3D(World.PlayerX, World.PlayerY, M(m).PositionX, M(m).PositionY, 0, 0) - M(m).Size,
        0.1, 1e-5);
    EXPECT_FALSE(M(m).Moved);
    EXPECT_TRUE(M(m).Attributes & MonsterAttr::kRoaming);  // it roams once it lost sight
}

// The first row is a monster that chases, and each later row changes one condition that must
// prevent it. The monsters do not roam at the start, so one that does not chase stays at 3.5, and
// kRoaming afterwards shows that a chase took place.
TEST_F(MonsterMovementTest, WhoChases) {
    World.PlayerX = 8.5f;
    World.PlayerY = 5.5f;
    struct Case {
        int32_t sound, attributes, movement, invisibility;
        bool wall;
        bool chases;
    } cases[] = {
        {999, 0, 0, 0, false, true},
        {0, 0, 0, 0, false, false},  // it has not noticed the player
        {999, MonsterAttr::kDefensiveOnly, 0, 0, false, false},
        {999, MonsterAttr::kTotallyPassive, 0, 0, false, false},
        {999, 0, MonsterMove::kDoNotApproachWhenDetected, 0, false, false},
        {999, 0, 0, -1, false, false},
        {999, 0, 0, 0, true, false},
        {999, MonsterAttr::kAsleep, 0, 0, false, false},
    };
    for (const auto& c : cases) {
        // A fresh level removes the wall that an earlier case may have set. The wall stands at
        // 6.5, on the straight line between the monster at 3.5 and the player at 8.5.
        OpenLevel(12, 12);
        if (c.wall) WallAt(6.5f, 5.5f);
        Input.Invisibility = c.invisibility;
        Data.MonsterCount = 0;
        int32_t m = AddMonster(3.5f, 5.5f, 0, 1, c.attributes, c.movement);
        M(m).SoundBuffer1 = c.sound;
        MoveMonsters();
        EXPECT_EQ(M(m).PositionX != 3.5f, c.chases) << c.sound << " " << c.attributes;
        EXPECT_EQ((M(m).Attributes & MonsterAttr::kRoaming) != 0, c.chases);
    }
}

// Both monsters begin at heading 0 and must end facing the player at 90 without a step. The second
// is 0.25 away, or 0.15 less its size; the 0.05 left before the stopping gap of 0.1 is not walked.
TEST_F(MonsterMovementTest, ChaseNearThePlayerOnlyTurns) {
    Shell.Game.ExperienceLevel = 1;
    World.PlayerX = 5.5f;
    World.PlayerY = 8.0f;
    struct Case {
        float y;
        int32_t movement;
    } cases[] = {
        {5.5f, MonsterMove::kDoNotApproachTooClose},  // 2.5 away, under 3
        {7.75f, 0},                                   // 0.15 away after its size
    };
    for (const auto& c : cases) {
        Data.MonsterCount = 0;
        int32_t m = AddChaser(5.5f, c.y, 0, 2, 0, c.movement);
        MoveMonsters();
        EXPECT_FLOAT_EQ(M(m).Direction, 90) << c.y;
        EXPECT_FLOAT_EQ(M(m).PositionY, c.y);
    }
}

// With its speed halved to 1 the monster runs from 5.5 to 10.5 in five passes. The sixth finds the
// ring ahead and, unlike a blocked roamer, turns and steps in the same pass.
TEST_F(MonsterMovementTest, FleeingMonsterRunsAwayAndTurnsRightAtTheWall) {
    Shell.Game.ExperienceLevel = 1;
    World.PlayerX = 3.5f;
    World.PlayerY = 5.5f;
    int32_t m = AddChaser(5.5f, 5.5f, 0, 2, MonsterAttr::kFleesFromYou);
    // This is the distance at the start, so the very first pass already has to widen the gap.
    float last = 2;
    for (int pass = 0; pass < 5; ++pass) {
        MoveMonsters();
        float d = M(m).PositionX - World.PlayerX;
        EXPECT_GT(d, last) << pass;
        last = d;
    }
    EXPECT_FLOAT_EQ(M(m).PositionX, 10.5f);  // the last cell before the ring
    MoveMonsters();
    // East is blocked: the right angles beside it tie, and the right-hand one wins.
    EXPECT_FLOAT_EQ(M(m).PositionX, 10.5f);
    // The player is level with the monster at 5.5, so a step to 4.5 or to 6.5 gains the same
    // distance. Facing east, the right-hand side is south, heading 270.
    EXPECT_FLOAT_EQ(M(m).PositionY, 4.5f);
    EXPECT_FLOAT_EQ(M(m).Direction, 270);
}

TEST_F(MonsterMovementTest, BlockedChaserSidestepsToTheFreeSide) {
    Shell.Game.ExperienceLevel = 1;
    World.PlayerX = 5.5f;
    World.PlayerY = 9.5f;
    int32_t m = AddChaser(5.5f, 5.5f, 90, 2);
    // A sleeping monster in the way; a wall on the left.
    int32_t sleeper = AddMonster(5.5f, 6.3f, 0, 0, MonsterAttr::kAsleep);
    // A step north would end at 6.5, only 0.2 from the sleeper's centre and so inside its size of
    // 0.3. With the wall closing the west, east is the one side left.
    M(sleeper).Size = 0.3f;
    WallAt(4.5f, 5.5f);
    MoveMonsters();
    EXPECT_FLOAT_EQ(M(m).PositionX, 6.5f);
    EXPECT_FLOAT_EQ(M(m).PositionY, 5.5f);
    EXPECT_FLOAT_EQ(M(m).Direction, 0);

    // Still turning when blocked: neither a probe nor an extra turn.
    Data.MonsterCount = 0;
    // The player is at bearing 90. A rate of 30 brings the heading from 45 only to 75, so the turn
    // is unfinished when the way proves blocked.
    m = AddChaser(5.5f, 5.5f, 45, 2);
    M(m).TurnRate = 30;
    sleeper = AddMonster(5.9f, 5.9f, 0, 0, MonsterAttr::kAsleep);
    // A step of 1 at heading 75 would end near (5.76, 6.47), about 0.58 from the sleeper and
    // within its size of 0.6, so the monster is blocked during the turn.
    M(sleeper).Size = 0.6f;
    MoveMonsters();
    EXPECT_FLOAT_EQ(M(m).Direction, 75);
    EXPECT_FLOAT_EQ(M(m).PositionX, 5.5f);
}

// Monster and player share the line y = 5.5, so a direct step leaves PositionY alone and any
// change in it is a sidestep. One step in ten is expected at level 3 and one in five at level 5.
TEST_F(MonsterMovementTest, SidestepsGrowWithTheDifficulty) {
    for (auto [level, expected] : {std::pair{3, 0.1}, std::pair{5, 0.2}}) {
        Shell.Game.ExperienceLevel = level;
        int sidesteps = 0;
        const int trials = 3000;
        for (int i = 0; i < trials; ++i) {
            Data.MonsterCount = 0;
            World.PlayerX = 10.5f;
            World.PlayerY = 5.5f;
            int32_t m = AddChaser(3.5f, 5.5f, 0, 0.5f);
            MoveMonsters();
            if (M(m).PositionY != 5.5f) ++sidesteps;
        }
        EXPECT_NEAR(sidesteps / double(trials), expected, 0.025) << level;
    }
}

// A theft takes one object, the first row that is in the inventory: row 1 is not carried, so row 2
// goes and row 3 stays. The thief stands 0.3 from the player.
TEST_F(MonsterMovementTest, ThiefBesideThePlayerTakesTheFirstInventoryObject) {
    OpenSounds({"steal.wav"});
    Def.StealSound = "steal.wav";
    World.PlayerX = 5.5f;
    World.PlayerY = 5.8f;
    Data.ObjectCount = 3;
    Data.ObjectTable.Resize(3);
    for (int32_t j = 1; j <= 3; ++j) Data.ObjectTable[j].ObjectType = 5;
    Data.ObjectTable[2].Attributes = Data.ObjectTable[3].Attributes = ObjectAttr::kInInventory;
    int32_t m = AddMonster(5.5f, 5.5f, 0, 0, MonsterAttr::kRoaming | MonsterAttr::kStealsInventory);
    int passes = 0;
    // A pass succeeds about half the time, so the number of passes is open. The cap of 50 ends the
    // loop if no theft ever happens.
    while (!(Data.ObjectTable[2].Attributes & ObjectAttr::kOnMonster) && passes < 50) {
        MoveMonsters();
        ++passes;
    }
    // The comparison is exact because kInInventory has to be cleared when kOnMonster is set; an
    // object with both bits would count as being in two places.
    EXPECT_EQ(Data.ObjectTable[2].Attributes, ObjectAttr::kOnMonster);
    // The object remembers the monster's table row, not its MonsterId, which AddMonster sets to
    // 1000 + m.
    EXPECT_EQ(Data.ObjectTable[2].MonsterNumber, m);
    EXPECT_EQ(Data.ObjectTable[3].Attributes, ObjectAttr::kInInventory);
    EXPECT_EQ(Data.ObjectTable[1].Attributes, 0);
    EXPECT_EQ(TimesStarted("steal.wav"), 1);
    // Half of the passes succeed, and only at arm's length.
    int thefts = 0;
    // Object 3 is handed back before every pass, so each of the 400 passes has something to steal
    // and counts as one independent trial.
    for (int i = 0; i < 400; ++i) {
        Data.ObjectTable[3].Attributes = ObjectAttr::kInInventory;
        MoveMonsters();
        if (Data.ObjectTable[3].Attributes & ObjectAttr::kOnMonster) ++thefts;
    }
    EXPECT_NEAR(thefts / 400.0, 0.5, 0.08);
    // Now the player is 0.7 away. Within reach, twenty passes at even odds would all fail about
    // once in a million runs, so an untouched object shows that the distance decides.
    World.PlayerY = 6.2f;
    Data.ObjectTable[3].Attributes = ObjectAttr::kInInventory;
    for (int i = 0; i < 20; ++i) MoveMonsters();
    EXPECT_EQ(Data.ObjectTable[3].Attributes, ObjectAttr::kInInventory);
}

struct TriggerCall {
    int32_t trigger, kind, source;
    bool operator==(const TriggerCall&) const = default;
};
// RecordTrigger is a plain function without state of its own, so its calls are collected at
// namespace scope. A test has to clear the list before it starts.
std::vector<TriggerCall> triggerCalls;
void RecordTrigger(int32_t trigger, int32_t kind, int32_t source, int32_t) {
    triggerCalls.push_back({trigger, kind, source});
}

// Region 2 covers just cell (6, 6), marked by bit 32, which must match the table's RegionBit.
// Steps of 0.6 from 4.5 put the monster in columns 6, 6 and 7, so one entry and one exit are
// expected, with the monster's row as the source.
TEST_F(MonsterMovementTest, CrossingIntoARegionRunsItsMonsterEntryTrigger) {
    triggerCalls.clear();
    auto saved = Up.RunTrigger;
    Up.RunTrigger = RecordTrigger;
    Data.RegionTable[2].RegionBit = 32;
    Data.RegionTable[2].MonsterEntryTrigger = 7;
    Data.RegionTable[2].MonsterExitTrigger = 8;
    Data.LevelMap(6, 6) |= 32;
    int32_t m = AddMonster(4.5f, 5.5f, 0, 0.6f, MonsterAttr::kRoaming,
                           MonsterMove::kEast | MonsterMove::kNoRandomMovement);
    MoveMonsters();  // 5.1: into the region
    MoveMonsters();  // 5.7: within it, nothing fires
    MoveMonsters();  // 6.3: out again
    // The handler is global, so it is put back once the passes are done.
    Up.RunTrigger = saved;
    EXPECT_EQ(triggerCalls,
              (std::vector<TriggerCall>{{7, kSourceMonster, m}, {8, kSourceMonster, m}}));
}

// Three loops cover the three outcomes: the walker gets its real velocity, the dead monster gets a
// velocity of zero, and the kNoDoppler one gets no velocity call.
TEST_F(MonsterMovementTest, DopplerVelocityAndSoundConeFollowTheMove) {
    OpenSounds({"growl.wav"});
    Def.NonPlayerVelocity = 2;
    int32_t walker = AddMonster(4.5f, 5.5f, 90, 1, MonsterAttr::kRoaming | MonsterAttr::kSoundCone,
                                MonsterMove::kEast | MonsterMove::kNoRandomMovement);
    StartLoop(walker, "growl.wav");
    int32_t dead = AddMonster(7.5f, 7.5f, 0, 1, MonsterAttr::kRoaming, MonsterMove::kEast);
    StartLoop(dead, "growl.wav");
    M(dead).HitPoints = 0;
    int32_t quiet = AddMonster(2.5f, 2.5f, 0, 1, MonsterAttr::kRoaming,
                               MonsterMove::kEast | MonsterMove::kNoDoppler);
    StartLoop(quiet, "growl.wav");
    // Starting the loops makes device calls too, so the count begins after them.
    size_t from = hp->sound.calls.size();
    MoveMonsters();
    int walkerVoice = Audio.SoundBuffers[M(walker).SoundBuffer1].Buffer;
    int deadVoice = Audio.SoundBuffers[M(dead).SoundBuffer1].Buffer;
    int quietVoice = Audio.SoundBuffers[M(quiet).SoundBuffer1].Buffer;
    int velocities = 0, cones = 0;
    for (size_t i = from; i < hp->sound.calls.size(); ++i) {
        const auto& call = hp->sound.calls[i];
        if (call.op == "velocity") {
            ++velocities;
            EXPECT_NE(call.voice, quietVoice);
            if (call.voice == walkerVoice) {
                EXPECT_FLOAT_EQ(call.vector.x, 2);  // one cell east, times the factor
                // The device's z axis carries the map's north, so a step due east leaves it at 0.
                EXPECT_FLOAT_EQ(call.vector.z, 0);
            }
            if (call.voice == deadVoice) {
                EXPECT_FLOAT_EQ(call.vector.x, 0);
            }
        }
        if (call.op == "cone-orientation") {
            ++cones;
            EXPECT_EQ(call.voice, walkerVoice);
            EXPECT_NEAR(call.vector.x, 1, 1e-6);  // turned to face east
        }
    }
    EXPECT_EQ(velocities, 2);
    EXPECT_EQ(cones, 1);
    EXPECT_TRUE(M(walker).Moved);
    EXPECT_FALSE(M(dead).Moved);
}

// The fall grows by 1 each pass up to the limit: 1, 2, then 2.5 instead of 3, and 2.5 again, which
// takes 10 down to 9, 7, 4.5 and 2.
TEST_F(MonsterMovementTest, FallingCountsOnlyWithHeights) {
    int32_t m = AddMonster(5.5f, 5.5f, 0, 0, 0);
    M(m).PositionZ = 10;
    M(m).VerticalAcceleration = 1;
    M(m).TerminalVelocity = 2.5f;
    MoveMonsters();
    EXPECT_EQ(M(m).PositionZ, 10);
    // The first pass ran with heights off and must not have built up speed, since the first fall
    // from here is 1 and not 2.
    Def.Use3DDistances = true;
    std::vector<float> heights;
    for (int i = 0; i < 4; ++i) {
        MoveMonsters();
        heights.push_back(M(m).PositionZ);
    }
    EXPECT_EQ(heights, (std::vector<float>{9, 7, 4.5f, 2}));
}

TEST_F(MonsterMovementTest, TracedMonsterAppendsItsLineToTheClipboardEveryPass) {
    hp->window.clipboard = "path of the guard";
    int32_t m = AddMonster(2.25f, 3.75f, 90.5f, 0, 0);
    World.TracedMonster = m;
    MoveMonsters();
    M(m).PositionX = -1.25f;
    M(m).Direction = 271.5f;
    MoveMonsters();
    // Each pass puts a line break before its line and keeps the earlier text. The values lie
    // exactly on halves and round to the even digit: 2.25 to 2.2, 3.75 to 3.8, 90.5 to 90 and
    // 271.5 to 272.
    EXPECT_EQ(hp->window.clipboard, "path of the guard\r\n 2.2,  3.8,90\r\n-1.2,  3.8,272");
}

TEST_F(MonsterMovementTest, TrainingAndBuildingFreezeTheGameLoopsMovementPass) {
    hp->clock.startTimeOfDay = 100;
    DSInit();
    Shell.Game.GamePlayOn = true;
    Def.NonPlayerVelocity = 1;
    int32_t m = AddMonster(2.5f, 5.5f, 0, 1, MonsterAttr::kRoaming,
                           MonsterMove::kEast | MonsterMove::kNoRandomMovement);
    M(m).VerticalAcceleration = 1;
    Def.Use3DDistances = true;
    // The clock advances a millisecond before each GameStep, so the loop itself decides when a
    // movement pass is due, as it does in play.
    auto run = [&](double seconds) {
        for (double t = 0; t < seconds; t += 0.001) {
            hp->clock.Sleep(0.001);
            ASSERT_EQ(GameStep(), LoopExit::Stay);
        }
    };
    run(1.2);  // passes at 0.5 s and 1 s of game time
    EXPECT_FLOAT_EQ(M(m).PositionX, 4.5f);
    // The two passes fall by 1 and then 2, from 0 to -3.
    EXPECT_FLOAT_EQ(M(m).PositionZ, -3);
    // Mode 0 is training alone and mode 1 is level building alone. Each runs for 1.5 s, long
    // enough for three passes if movement were not frozen.
    for (int mode = 0; mode < 2; ++mode) {
        Shell.Game.TrainingMode = mode == 0 ? -1 : 0;
        Input.LevelBuildingMode = mode == 1;
        run(1.5);
        EXPECT_FLOAT_EQ(M(m).PositionX, 4.5f) << mode;
        EXPECT_FLOAT_EQ(M(m).PositionZ, -3) << mode;
    }
    Input.LevelBuildingMode = false;
    run(0.6);
    // One cell further after 0.6 s: the passes that fell due during the freeze are not made up.
    EXPECT_FLOAT_EQ(M(m).PositionX, 5.5f);
}

TEST_F(MonsterMovementTest, RowsObjectsAndCellsOutsideTheTablesAreSkipped) {
    // A monster pushed off the map on a path, one beyond the path layers' cells, a count
    // above the table, a thief whose inventory count names rows that are gone.
    int32_t lost = AddMonster(-3.5f, 40.5f, 0, 1, MonsterAttr::kRoaming,
                              MonsterMove::kFollowPath6 | MonsterMove::kNoRandomMovement);
    int32_t thief =
        AddMonster(5.5f, 5.5f, 0, 0, MonsterAttr::kRoaming | MonsterAttr::kStealsInventory);
    int32_t walker = AddMonster(2.5f, 2.5f, 0, 1, MonsterAttr::kRoaming,
                                MonsterMove::kEast | MonsterMove::kNoRandomMovement);
    World.PlayerX = 5.5f;
    World.PlayerY = 5.6f;
    // The counts are raised after the last AddMonster, which takes its row from MonsterCount and
    // resizes the table to it. Rows 4 and 5 now exist in the count but not in the table.
    Data.MonsterCount = 5;
    Data.ObjectCount = 9;
    Data.ObjectTable.Resize(1);
    World.TracedMonster = 8;
    hp->window.clipboard = "kept";
    for (int i = 0; i < 3; ++i) {
        MoveMonsters();
        UpdateMonsterSoundPlacement();
    }
    EXPECT_FLOAT_EQ(M(lost).PositionX, -3.5f);
    EXPECT_FLOAT_EQ(M(thief).PositionX, 5.5f);
    // The walker still covers its three cells, so the bad rows are passed over without ending the
    // pass for the others.
    EXPECT_FLOAT_EQ(M(walker).PositionX, 5.5f);
    EXPECT_EQ(hp->window.clipboard, "kept");
}

TEST_F(MonsterMovementTest, StoppingAMonstersSoundsFreesRealHandlesAndClearsMarkers) {
    OpenSounds({"growl.wav", "behind.wav"});
    int32_t m = AddMonster(5.5f, 5.5f, 0, 0, 0);
    M(m).SoundBuffer1 = 999;
    M(m).SoundBuffer2 = PlaySound("behind.wav", 0, -1, 0, 0, Play3D | PlayLoop);
    M(m).HitTime = 4;
    // The voice is looked up first because StopMonsterSounds sets the handle to 0, after which it
    // could not be found.
    int voice = Audio.SoundBuffers[M(m).SoundBuffer2].Buffer;
    size_t from = hp->sound.calls.size();
    StopMonsterSounds(m);
    EXPECT_EQ(M(m).SoundBuffer1, 0);
    EXPECT_EQ(M(m).SoundBuffer2, 0);
    EXPECT_EQ(M(m).HitTime, 0);
    // Without a call the loop below would check nothing and pass. Every call found must concern
    // the real voice, so the marker 999 may not reach the device.
    ASSERT_GT(hp->sound.calls.size(), from);
    for (size_t i = from; i < hp->sound.calls.size(); ++i)
        EXPECT_EQ(hp->sound.calls[i].voice, voice) << hp->sound.calls[i].op;
}

}  // namespace
}  // namespace vorrik
