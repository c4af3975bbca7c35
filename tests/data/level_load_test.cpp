/*
 * Loads well-formed level files and checks the tables, labels, random placement, difficulty rules,
 * scores and ambient sound that come out. A test installs a scrambled file, sets the globals the
 * loader consults, such as the random seed, the difficulty or builder mode, calls Load, and reads
 * the results from the shared Data, World and Shell objects. Several placement tests get their
 * level from RoomLevelText, which fills Data and runs the engine's writer, so they also depend on
 * writer and loader agreeing. Many loads are repeated without a fresh engine, so a load has to
 * replace what the one before it left.
 */
#include "engine/data/level_load.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "../audio/wave_fixtures.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/sound_system.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/level_write.h"
#include "engine/data/scrambler.h"
#include "engine/data/table_ops.h"
#include "engine/input/input_state.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell_state.h"
#include "engine/triggers/trigger_state.h"
#include "engine/world/map_cells.h"
#include "engine/world/world_state.h"
#include "engine_test.h"
#include "level_fixtures.h"

namespace vorrik {
namespace {

using testing::AddMapLines;
using testing::AddPathLines;
using testing::InstallLevelFile;
using testing::N;
using testing::PlainText;

using testing::Level3Text;
using testing::LevelLoadTest;

// Positions count from 0 and map cells from 1, so cell n covers positions from n - 1 up to but not
// including n. Position 3.5, 2.5 lies in cell (4, 3).
int32_t CellAt(float x, float y) {
    return Data.LevelMap(static_cast<long>(std::floor(x)) + 1,
                         static_cast<long>(std::floor(y)) + 1);
}

TEST_F(LevelLoadTest, FreshLevelLoadsEverySection) {
    InstallLevel(3, Level3Text());
    // Any value other than 0 would do; it lets the checks below see that the load itself resets
    // both times.
    Shell.Gates.LastDetectionTime = Shell.Gates.LastEventTimerTime = 50;
    Load(3, 0);
    // Every timed pass of the game step runs in the level's first step.
    EXPECT_EQ(Shell.Gates.LastDetectionTime, 0);
    EXPECT_EQ(Shell.Gates.LastEventTimerTime, 0);

    EXPECT_EQ(World.DirectionFacing, 90);
    EXPECT_EQ(World.PlayerX, 2.5f);
    EXPECT_EQ(World.PlayerY, 1.5f);
    EXPECT_EQ(Data.StartX, 2.5f);
    EXPECT_EQ(World.SnapFacing, 90);
    EXPECT_EQ(Data.MapWidth, 6);
    EXPECT_EQ(Data.MapHeight, 5);
    // The map is read from the top row down, the path grid column by column.
    EXPECT_EQ(Data.LevelMap(2, 4), 8);
    // The map is 5 rows high, so the third row listed is y 3 and the fourth is y 2. The fifth cell
    // of those rows holds the closed bit and 32.
    EXPECT_EQ(Data.LevelMap(5, 3), kClosedToMonstersBit);
    EXPECT_EQ(Data.LevelMap(5, 2), 32);
    EXPECT_EQ(Data.PathGrid(2, 5), 205);
    EXPECT_EQ(Data.PathGrid(6, 1), 601);

    ASSERT_EQ(Data.MonsterCount, 3);
    const MonsterRecord& orc = Data.MonsterTable[1];
    // The level number times 1000 plus the row: 3 * 1000 + 1.
    EXPECT_EQ(orc.MonsterId, 3001);
    EXPECT_EQ(orc.Name, "Orc");
    // In play, labels get the level number in front, so equal names on two levels stay apart.
    EXPECT_EQ(orc.TriggerName, " 3 OrcTrig");
    EXPECT_EQ(orc.PresenceChance, 1);  // 0 in the file means always present
    EXPECT_EQ(orc.DeathTime, 1000000.0f);
    EXPECT_EQ(orc.OriginalHitPoints, 100);
    EXPECT_EQ(orc.LastHitPoints, 100);
    EXPECT_EQ(orc.Points, 55);
    // Only that the monster faces along an axis is checked, not which of the four directions it
    // gets.
    EXPECT_EQ(std::fmod(orc.Direction, 90.0f), 0);
    EXPECT_EQ(Data.MonsterSpareValue, 7);
    const MonsterRecord& bat = Data.MonsterTable[2];
    // The bat's line stops after its eleventh field, so its size, turn rate and ammunition are
    // values the loader fills in. The name sound is built from the sound it does have: "n" in
    // front of "bat.wav".
    EXPECT_EQ(bat.Size, 0.07f);
    EXPECT_EQ(bat.NameWave, "nbat.wav");
    EXPECT_EQ(bat.TurnRate, 360);
    EXPECT_EQ(bat.AmmoCount, 30000);
    // The file has "0" here, which stands for no label and gets no level prefix.
    EXPECT_EQ(bat.TriggerName, "");
    EXPECT_EQ(bat.Points, 50);
    const MonsterRecord& ghost = Data.MonsterTable[3];
    EXPECT_EQ(ghost.HitPoints, -1);  // not on difficulty 2
    // Both hit point fields must agree on -1, although the file gives the ghost 1000.
    EXPECT_EQ(ghost.LastHitPoints, -1);
    EXPECT_EQ(ghost.Points, 2000);

    ASSERT_EQ(Data.ObjectCount, 3);
    const ObjectRecord& door = Data.ObjectTable[1];
    EXPECT_EQ(door.ObjectId, 3001);
    // The file places the door at 3.2, 2.7, and loading moves it to the middle of its cell, 3.5,
    // 2.5.
    EXPECT_EQ(door.PositionX, 3.5f);
    EXPECT_EQ(door.PositionY, 2.5f);
    // The map text has 0 in this cell, so both bits were put there by the door.
    EXPECT_EQ(Data.LevelMap(4, 3), kRestrictedBit | kWallBit);  // a closed door
    EXPECT_EQ(Data.ObjectTable[2].TriggerName, " 3 GemTrig");
    EXPECT_EQ(Data.ObjectTable[2].Description, "A gem");
    EXPECT_EQ(Data.ObjectTable[3].ObjectId, 3003);

    ASSERT_EQ(Data.TriggerCount, 3);
    const TriggerRecord& t1 = Data.TriggerTable[1];
    EXPECT_EQ(t1.TriggerName, " 3 Start");
    EXPECT_EQ(t1.TriggerNextLabel, " 3 Second");
    // The expected value is a double because trigger values may have fractions, as the -1.5 of row
    // 3 does.
    EXPECT_EQ(t1.TriggerValue1, Variant(5.0));
    EXPECT_EQ(Data.TriggerTable[2].TriggerNextLabel, "");
    EXPECT_EQ(Data.TriggerTable[2].TriggerElseLabel, "");
    EXPECT_EQ(Data.TriggerTable[3].TriggerName, " 3 3");  // a nameless row takes its number
    EXPECT_EQ(Data.TriggerTable[3].TriggerValue1, Variant(-1.5));

    EXPECT_EQ(Data.LevelStartLabel, " 3 Start");
    EXPECT_EQ(Data.KeystrokeTriggerLabel[1], " 3 Key1");
    // The entry is "0" in the file. Unlike the "0" labels of monsters and triggers, it keeps the
    // bare level prefix.
    EXPECT_EQ(Data.KeystrokeTriggerLabel[2], " 3 ");
    EXPECT_EQ(Data.KeystrokeTrigger[1], 1);
    // The header announces only 2 entries, but after a complete load the count covers all 80.
    EXPECT_EQ(Data.KeystrokeTriggerCount, 80);
    const RegionRecord& room = Data.RegionTable[1];
    EXPECT_EQ(room.EntryLabel, " 3 Enter");
    EXPECT_EQ(room.ExitLabel, "");
    EXPECT_EQ(room.RegionBit, kRoomBit);
    // The file has blanks around this name, and the loader strips them.
    EXPECT_EQ(room.NearWallSound, "near.wav");
    EXPECT_EQ(room.EntryTrigger, 1);
    EXPECT_EQ(room.RegionHeight, 0.5f);
    EXPECT_EQ(Data.RegionTable[2].RegionName, "Hall");
    EXPECT_EQ(Data.RegionTable[2].StepSound, "hallstep.wav");  // kept where the line ends
    // The same value as map cell (5, 2), which ties that cell to this region.
    EXPECT_EQ(Data.RegionTable[2].RegionBit, 32);
    EXPECT_EQ(Data.RegionTable[3].RegionName, "Not Used");
    EXPECT_EQ(Data.AmbientSound[1], "wind.wav");
    EXPECT_EQ(Data.AmbientVolume[1], -500);
    EXPECT_EQ(Data.AmbientArgument[8], 8);
    EXPECT_EQ(Data.WeaponFireTrigger[2], 3);
    // The 1 and the 4 are the sixth and the first number of the file's last line, "4,5,6,7,8,1,0".
    EXPECT_EQ(Data.LevelStartTrigger, 1);
    EXPECT_EQ(Data.DeathTrigger, 4);
    EXPECT_TRUE(Shell.Game.GamePlayOn);
    EXPECT_FALSE(Shell.Game.Paused);
    EXPECT_FALSE(FileExists(Shell.Folders.TempFolder + "temp.tmp"));
}

// The coin and the bat both have position 0,0 in the file, which leaves the choice of a cell to
// the loader. Twenty seeds give it as many chances to pick a cell of the wrong kind.
TEST_F(LevelLoadTest, RandomPlacementKeepsRoomsPassagesAndClosedCellsApart) {
    InstallLevel(3, Level3Text());
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        SeedRandom(seed);
        // Rows above the count are free for the new level's objects.
        Data.ObjectCount = 0;
        Load(3, 0);
        const ObjectRecord& coin = Data.ObjectTable[3];  // room only
        EXPECT_TRUE(CellAt(coin.PositionX, coin.PositionY) & kRoomBit) << seed;
        const MonsterRecord& bat = Data.MonsterTable[2];  // passage only
        int32_t cell = CellAt(bat.PositionX, bat.PositionY);
        // A passage is a cell with none of these four bits. The cell closed to monsters is
        // otherwise open, so it would catch a placement that looked only at walls and rooms.
        EXPECT_EQ(cell & (kRoomBit | kWallBit | kRestrictedBit | kClosedToMonstersBit), 0) << seed;
    }
}

// Writes level 4 with the engine's own writer: a side x side map with a wall ring and
// passages inside, the room cells given, and `monsters` room-only monsters of the size
// given standing on the wall ring.
std::string RoomLevelText(long side, const std::vector<std::pair<long, long>>& room,
                          int32_t monsters, float size) {
    // The level is assembled in the global Data tables, because that is where WriteLevelSections
    // takes it from. Whatever was loaded before is overwritten, and a test has to install the
    // returned text and load it to get a level in play.
    Data.MapWidth = Data.MapHeight = static_cast<float>(side);
    Data.LevelMap.Allocate(side, side);
    Data.PathGrid.Allocate(side, side);
    for (long x = 1; x <= side; ++x)
        for (long y = 1; y <= side; ++y)
            Data.LevelMap(x, y) = x == 1 || y == 1 || x == side || y == side ? kWallBit : 0;
    for (auto [x, y] : room) Data.LevelMap(x, y) = kRoomBit;
    Data.MonsterCount = monsters;
    Data.ObjectCount = Data.TriggerCount = 0;
    // The table must have its rows before the loop below fills them.
    ResizeMonsterTable(monsters);
    for (int32_t i = 1; i <= monsters; ++i) {
        MonsterRecord& m = Data.MonsterTable[i];
        // Positive hit points and a presence chance of 1 keep the monster in the level, so the
        // tests see placement alone.
        m.HitPoints = 10;
        m.PresenceChance = 1;
        m.Attributes = MonsterAttr::kRandomlyPlacedInRoom;
        m.Size = size;
    }
    LevelWriter w;
    WriteLevelSections(w, 4, 0);
    return w.Text();
}

// One room cell among 64 * 64 = 4096 would be missed by a limited number of random tries over the
// whole map, so the loader has to find it in another way when chance fails.
TEST_F(LevelLoadTest, ASingleRoomCellInAWideMapStillTakesItsRoomOnlyMonster) {
    InstallLevel(4, RoomLevelText(64, {{30, 40}}, 1, 0.07f));
    for (uint64_t seed = 1; seed <= 10; ++seed) {
        SeedRandom(seed);
        Load(4, 0);
        const MonsterRecord& m = Data.MonsterTable[1];
        EXPECT_EQ(CellAt(m.PositionX, m.PositionY), kRoomBit) << seed;
        // Cell 30 covers positions from 29 up to 30, and cell 40 those from 39 up to 40.
        EXPECT_EQ(std::floor(m.PositionX), 29) << seed;
        EXPECT_EQ(std::floor(m.PositionY), 39) << seed;
    }
}

TEST_F(LevelLoadTest, RandomlyPlacedMonstersKeepOutOfEachOthersWay) {
    // Six monsters fit into a room of four cells a body's width apart.
    const float size = 0.3f;
    // The four cells form a square from 4 to 6 in both directions. With 0.6 between centres, six
    // monsters can stand there, for instance in two rows of three.
    InstallLevel(4, RoomLevelText(12, {{5, 5}, {5, 6}, {6, 5}, {6, 6}}, 6, size));
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        SeedRandom(seed);
        Load(4, 0);
        for (int32_t i = 1; i <= 6; ++i) {
            const MonsterRecord& a = Data.MonsterTable[i];
            ASSERT_EQ(CellAt(a.PositionX, a.PositionY), kRoomBit) << seed << " " << i;
            // Starting each inner loop at 1 and stopping below i compares each of the 15 pairs
            // once.
            for (int32_t j = 1; j < i; ++j) {
                const MonsterRecord& b = Data.MonsterTable[j];
                EXPECT_GE(std::hypot(a.PositionX - b.PositionX, a.PositionY - b.PositionY),
                          2 * size)
                    << seed << ": " << i << " and " << j;
            }
        }
    }
}

TEST_F(LevelLoadTest, AMonsterWithNoCellOfItsKindGivesUpAndIsWarnedOfInDesignerMode) {
    Settings.DeveloperMode = true;
    // The map has no room cells at all, so none of the three room-only monsters can be placed.
    InstallLevel(4, RoomLevelText(10, {}, 3, 0.1f));
    Load(4, 0);
    ASSERT_EQ(hp->window.boxes.size(), 3u);
    // One box appears per monster, so the third names monster 3. The two blanks before the number
    // are part of the text.
    EXPECT_EQ(hp->window.boxes[2].text, "Could not find open area to set monster number  3");
    EXPECT_EQ(hp->window.boxes[2].title, "Warning!");
    // The last try stays: somewhere on the map inside the ring.
    const MonsterRecord& m = Data.MonsterTable[3];
    // On a map 10 cells wide the ring takes cells 1 and 10, which leaves positions from 1 up to 9.
    EXPECT_GE(m.PositionX, 1);
    EXPECT_LT(m.PositionX, 9);
}

TEST_F(LevelLoadTest, BuilderLoadKeepsPlainLabelsAndSkipsPlayTimeSteps) {
    InstallLevel(3, Level3Text());
    // This has to be set before the load, since the loader decides by it whether to prefix labels
    // and run the steps for play.
    Input.LevelBuildingMode = true;
    Load(3, 0);
    EXPECT_EQ(Data.MonsterTable[1].TriggerName, "OrcTrig");
    EXPECT_EQ(Data.MonsterTable[3].HitPoints, 1000);  // presence is not decided here
    EXPECT_EQ(Data.MonsterTable[1].Points, 0);
    EXPECT_EQ(Data.TriggerTable[3].TriggerName, "3");
    // In play the same "0" entry becomes " 3 ".
    EXPECT_EQ(Data.KeystrokeTriggerLabel[2], "");
    EXPECT_EQ(Data.LevelMap(4, 3), kRestrictedBit);  // doors stay open in the builder
    EXPECT_EQ(Data.ObjectTable[3].PositionX, 0);     // no random placement
}

// The attribute bits tie a monster to difficulties. The first two cases differ only in the number
// of choices: with none offered, the bit that removes the monster at difficulty 1 has no effect.
TEST_F(LevelLoadTest, PresenceByDifficulty) {
    struct Case {
        int32_t attribute, difficulty, choices;
        bool present;
    } cases[] = {
        {1 << 12, 1, 0, true},   // no difficulty choice: level 1 keeps everything
        {1 << 12, 1, 3, false},  // the game offers a choice
        {1 << 13, 2, 3, false}, {1 << 13, 3, 3, true},
        {1 << 16, 5, 5, false}, {1 << 15, 5, 5, true},
    };
    for (const Case& c : cases) {
        PlainText t;
        // A 3 by 3 map of open cells, one monster and no objects or triggers. The text ends after
        // the trigger count, which a load accepts.
        t << "3,3,0,1.5,1.5,1,0,0,0";
        t.Repeat(9, [](int) { return " 0 "; });
        t << " 1 "
          << "1,1,\"M\",0,10,0," + N(c.attribute) + ",0,\"\",0,\"\",\"\",\"\",1";
        t << " 0 "
          << " 0 ";
        InstallLevel(1, t.text);
        Shell.Game.ExperienceLevel = c.difficulty;
        Def.MaxExperienceLevel = c.choices;
        Shell.Game.DifficultyChoiceCount = c.choices;
        Load(1, 0);
        // An absent monster keeps its row with -1 hit points, so the sign tells whether it is
        // there.
        EXPECT_EQ(Data.MonsterTable[1].HitPoints > 0, c.present)
            << c.attribute << " at " << c.difficulty;
    }
}

TEST_F(LevelLoadTest, PresenceChanceAndScoreClamp) {
    struct Case {
        const char* speed;
        // The cases list hit points before hit power, while the monster line below has hit power
        // first.
        int hitPoints, hitPower, attributes;
        int32_t points;
    } cases[] = {
        {"0.1", 100, 10, 0, 55},
        {"0", 100, 0, 0, 50},
        {"5", 1000, 900, 0, 2000},
        {"5", 1000, 900, 1 << 24, 0},  // an ally scores nothing
    };
    for (const Case& c : cases) {
        PlainText t;
        // The monster line stops after its attributes, so the remaining fields, the presence
        // chance among them, take the loader's own values.
        t << "3,3,0,1.5,1.5,1,0,0,0";
        t.Repeat(9, [](int) { return " 0 "; });
        t << " 1 "
          << "1,1,\"M\"," + N(c.hitPower) + "," + N(c.hitPoints) + "," + c.speed + "," +
                 N(c.attributes)
          << " 0 "
          << " 0 ";
        InstallLevel(1, t.text);
        Load(1, 0);
        EXPECT_EQ(Data.MonsterTable[1].Points, c.points) << c.speed << " " << c.hitPoints;
        // Only the last case has bit 24, so the flag must stay false for the first three.
        EXPECT_EQ(Shell.Turn.AllyOnLevel, (c.attributes & (1 << 24)) != 0);
    }
    // A presence chance of one half removes the monster about half the time.
    PlainText t;
    t << "3,3,0,1.5,1.5,1,0,0,0";
    t.Repeat(9, [](int) { return " 0 "; });
    t << " 1 "
      << "1,1,\"M\",0,10,0,0,0,\"\",0,\"\",\"\",\"\",0.5"
      << " 0 "
      << " 0 ";
    InstallLevel(1, t.text);
    int present = 0;
    // Loading again restores the hit points from the file before the chance is drawn anew.
    for (int i = 0; i < 200; ++i) {
        Load(1, 0);
        present += Data.MonsterTable[1].HitPoints > 0;
    }
    // 200 draws at one half give 100 on average with a standard deviation of about 7, so the
    // limits lie more than five deviations away on either side.
    EXPECT_GT(present, 60);
    EXPECT_LT(present, 140);
}

TEST_F(LevelLoadTest, EachAmbientSlotHoldsOneLoadedLoop) {
    // The sound system has to be running before the load, or there would be no buffers to count.
    DSInit();
    // The file carries the name that slot 1 of the level asks for, so the loader finds a real
    // sound.
    ASSERT_TRUE(testing::WriteToneFile(Shell.Folders.GameFolder + "wind.wav", 1));
    InstallLevel(3, Level3Text());
    // Loading the level again keeps the same slot; its loop is loaded afresh, not twice.
    for (int load = 0; load < 2; ++load) Load(3, 0);
    int loaded = 0;
    // Buffers keep the sound's name in capitals, although the level file writes it in small
    // letters.
    for (const SoundBufferRecord& b : Audio.SoundBuffers) loaded += b.SoundName == "WIND.WAV";
    EXPECT_EQ(loaded, 1);
    // The slot holds an index into SoundBuffers, so it must be above 0 before it is used for the
    // lookup.
    ASSERT_GT(Data.AmbientBuffer[1], 0);
    const auto* voice = hp->sound.Find(Audio.SoundBuffers[Data.AmbientBuffer[1]].Buffer);
    ASSERT_NE(voice, nullptr);
    EXPECT_FALSE(voice->playing);  // for the ambience update to start
}

}  // namespace
}  // namespace vorrik
