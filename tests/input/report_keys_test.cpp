// The aid, report, information and orientation keys: what each one says or plays, in
// order, for a given state of the game.
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_state.h"
#include "engine/audio/sound_queue.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/level_map.h"
#include "engine/input/activities.h"
#include "engine/input/input_state.h"
#include "engine/platform/files.h"
#include "engine/shell/shell_state.h"
#include "engine/world/world_state.h"
#include "input/flow_fixture.h"
#include "world/map_fixture.h"

namespace vorrik {
namespace {

using Names = std::vector<std::string>;

// Fixture for keys that answer in sound. Each sound of the game gets its own file name, so the
// list of names started by a key shows what was said and in which order. Run triggers the
// activity, Said collects the names, and Fresh puts the world back between cases.
class ReportKeysTest : public testing::FlowTest {
  protected:
    void SetUp() override {
        FlowTest::SetUp();
        Sounds({"health.wav",   "percent.wav", "weapon.wav",     "ammo.wav",      "armour.wav",
                "carrying.wav", "item.wav",    "quantity.wav",   "none.wav",      "on.wav",
                "off.wav",      "beep.wav",    "open.wav",       "aim.wav",       "score.wav",
                "level.wav",    "gap.wav",     "difficulty.wav", "diff2.wav",     "unit.wav",
                "distance.wav", "above.wav",   "below.wav",      "power.wav",     "yes.wav",
                "no.wav",       "point.wav",   "cue.wav",        "offset.wav",    "end1.wav",
                "end2.wav",     "locon.wav",   "locoff.wav",     "scopeon.wav",   "scopeoff.wav",
                "marked.wav",   "leather.wav", "pistol.wav",     "a.wav",         "b.wav",
                "c.wav",        "troll.wav",   "zero.wav",       "join.wav",      "e.wav",
                "n.wav",        "w.wav",       "s.wav",          "wdatawafs.wav", "wdatawafsnf.wav",
                "wgreen.wav",   "wblue.wav",   "wyellow.wav",    "wwhite.wav"});
        // Numbers up to 20 have a recording each; above that come the tens, so 33 is spoken as
        // nm30 and nm3, and 100 as nm1 and nm100.
        for (int n = 1; n <= 20; ++n) Sounds({"nm" + std::to_string(n) + ".wav"});
        for (int n = 30; n <= 100; n += 10) Sounds({"nm" + std::to_string(n) + ".wav"});
        for (const char* cue :
             {"nvrt", "nvpt", "nvrcl", "nvpsl", "nvrc", "nvpc", "nvrcr", "nvpsr", "nvpl", "nvpr",
              "nvrclr", "nvpslr", "nvaol", "nvaor", "nvrclra", "nvprl", "nvaoa"})
            Sounds({std::string(cue) + ".wav"});
        // Goes straight in front of the number to make the file name, so 7 becomes nm7.wav.
        Def.NumberSoundFolder = "nm";
        Def.ZeroSound = "zero.wav";
        // Horizontal distances are kept in cells and spoken in units of two per cell: three cells
        // are heard as nm6.wav.
        Def.CellSize = 2;
        Def.HealthIntroSound = "health.wav";
        Def.PercentSound = "percent.wav";
        Def.WeaponIntroSound = "weapon.wav";
        Def.AmmoIntroSound = "ammo.wav";
        Def.ArmourIntroSound = "armour.wav";
        Def.InventoryPromptSound = "carrying.wav";
        Def.ListItemSound = "item.wav";
        Def.QuantitySound = "quantity.wav";
        Def.NoneSound = "none.wav";
        Def.OnSound = "on.wav";
        Def.OffSound = "off.wav";
        Def.MenuBeepSound = "beep.wav";
        Def.InventoryOpenSound = "open.wav";
        Def.AimSound = "aim.wav";
        Def.ScoreSound = "score.wav";
        Def.LevelSound = "level.wav";
        Def.SilentGapSound = "gap.wav";
        Def.DifficultySound = "difficulty.wav";
        // The level number is put after this prefix, so experience level 2 plays diff2.wav.
        Def.DifficultySoundPrefix = "diff";
        Def.DistanceUnitSound = "unit.wav";
        Def.DistanceWordSound = "distance.wav";
        Def.TargetAboveSound = "above.wav";
        Def.TargetBelowSound = "below.wav";
        Def.ScopePowerSound = "power.wav";
        Def.YesSound = "yes.wav";
        Def.NoSound = "no.wav";
        Def.PointSound = "point.wav";
        Def.CueKeySound = "cue.wav";
        Def.FacingOffsetSound = "offset.wav";
        Def.LookAheadEndSound1 = "end1.wav";
        Def.LookAheadEndSound2 = "end2.wav";
        Def.LocatorOnSound = "locon.wav";
        Def.LocatorOffSound = "locoff.wav";
        Def.TargetSounds[1] = "scopeon.wav";
        Def.TargetSounds[2] = "scopeoff.wav";
        Def.LocationMarkedSound = "marked.wav";
        Def.NavigationJoinSound = "join.wav";
        Def.ArmourName[3] = "leather.wav";
        // An unusual value, so that a test can recognise a sound played with this setting by its
        // volume.
        Def.AnnounceVolume = -200;
        // The order follows the angles: 0 degrees is east, 90 north, 180 west and 270 south.
        Def.WallIndicatorSounds[1] = "e.wav";
        Def.WallIndicatorSounds[2] = "n.wav";
        Def.WallIndicatorSounds[3] = "w.wav";
        Def.WallIndicatorSounds[4] = "s.wav";
        // With the step below and the weapon's range of 4, these set the limits for the aim keys:
        // shorter stops at 2, longer at 4.
        Def.AimDistanceStart = 2;
        Def.AimDistanceStep = 1;
        Def.HearingRange = 5;
        Def.SightStep = 0.1f;
        Data.WeaponTable[1].NameWave = "pistol.wav";
        Data.WeaponTable[1].Range = 4;
        Shell.Game.GamePlayOn = true;
        // Tests that do not go through RunCases also rely on this starting world.
        Fresh();
    }

    // The world every case starts from: a room of five by three cells with a wall
    // sticking in from the south, the player in its west part facing north.
    static void Fresh() {
        // Clears the whole world state, so the lines below set just what must differ from zero.
        // Def, Input and GamePlayOn are not restored here: a case that changes them affects the
        // cases after it until one sets them back.
        World = {};
        Data.ObjectCount = 0;
        Data.ObjectTable.Resize(0);
        Data.MonsterCount = 0;
        Data.MonsterTable.Resize(0);
        Data.MarkerCount = 0;
        // The first text row is the north edge. Positions start at 0 and cells at 1, so the player
        // at (1.5, 2.5) stands in LevelMap(2, 3), and the wall piece fills x 3 to 4 and y 1 to 2.
        testing::LayOutMap({"#######", "#.....#", "#.....#", "#..#..#", "#######"});
        World.PlayerX = 1.5f;
        World.PlayerY = 2.5f;
        World.DirectionFacing = 90;
        // Out of a maximum of 10, so a case that sets 5 hears 50 percent.
        World.HitPoints = 10;
        World.MaxHitPoints = 10;
        World.CurrentWeapon = 1;
        // At this distance the scope has no target, even when a monster row is set as the target.
        World.TargetDistance = 100;
        // Type 0 means the weapon uses no ammunition, which leaves the ammunition out of the
        // spoken reports.
        Data.WeaponTable[1].AmmoType = 0;
        Data.WeaponTable[1].Flags = 0;
        Data.CurrentArmour = 0;
        Shell.Game.CurrentLevel = 0;
        Shell.Game.ExperienceLevel = 0;
    }
    // Appends one object and answers its row, counted from 1. The count and the table size grow
    // together. Without attributes the object lies in the level; type 0 makes the row a free one.
    static int32_t Put(float x, float y, const std::string& name, int32_t attributes = 0,
                       int32_t type = 3) {
        int32_t i = ++Data.ObjectCount;
        Data.ObjectTable.Resize(i);
        // Taken after the resize, since growing the table may move its rows.
        ObjectRecord& o = Data.ObjectTable[i];
        o.ObjectType = type;
        o.PositionX = x;
        o.PositionY = y;
        o.NameWave = name;
        o.Attributes = attributes;
        return i;
    }
    // Replaces the monster table with one row and makes it the scope's target. The distance is not
    // set here, so a case that wants a target in range sets World.TargetDistance itself.
    static void Monster(float z, const std::string& name) {
        Data.MonsterCount = 1;
        Data.MonsterTable.Resize(1);
        Data.MonsterTable[1].PositionZ = z;
        Data.MonsterTable[1].NameWave = name;
        World.TargetMonster = 1;
    }
    // Runs the activity, plays the sound queue out and answers what was started since.
    Names Said(int activity) {
        // Remembers how many calls there were, so sounds started before this key are left out.
        size_t from = hp->sound.calls.size();
        Run(activity);
        // Queued sounds are recorded only once they start, so the queue must be played out before
        // the calls are read.
        FlushSoundQueue(false);
        Names out;
        for (size_t i = from; i < hp->sound.calls.size(); ++i) {
            const auto& c = hp->sound.calls[i];
            if (c.op != "play") continue;
            std::string n = c.name;
            // Names are recorded in upper case and the expected lists are in lower case. The cast
            // matters because tolower is undefined for negative char values.
            for (char& ch : n) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            out.push_back(n);
        }
        return out;
    }
    // The last call that started the sound (upper-case name as played).
    const platform::SoundCall* LastPlay(const std::string& name) const {
        // Runs through the whole list so that the latest match wins; null when the sound was not
        // played. The pointer leads into the call list, so read it before another key starts more
        // sounds.
        const platform::SoundCall* found = nullptr;
        for (const auto& c : hp->sound.calls)
            if (c.op == "play" && c.name == name) found = &c;
        return found;
    }

    struct Case {
        const char* what;
        int activity;
        std::function<void()> state;
        Names heard;
    };
    void RunCases(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            Fresh();
            // Must follow Fresh, which would otherwise wipe out what the case sets up.
            c.state();
            EXPECT_EQ(Said(c.activity), c.heard) << c.what;
        }
    }
};

constexpr int32_t kCarried = ObjectAttr::kInInventory;

// Some answers by their numbers: 3.33 of 10 hit points is 33 percent, so nm30 and nm3. A room of
// one cell measures 2 by 2 units. Position 0.99 is still cell 1. The single-precision 2.3 lies
// just under 2.3 and must yet be said as 2 point 3, not 2 point 2.
TEST_F(ReportKeysTest, InformationKeysSayTheStateAsked) {
    RunCases({
        {"ammunition of the weapon's type",
         kActivityAmmunition,
         [] {
             // The weapon's type picks the entry of AmmoCounts that is spoken. Type 0 and a type
             // past the table say nothing at all.
             Data.WeaponTable[1].AmmoType = 2;
             World.AmmoCounts[2] = 7;
         },
         {"nm7.wav"}},
        {"a weapon that uses none",
         kActivityAmmunition,
         [] { Data.WeaponTable[1].AmmoType = 0; },
         {}},
        {"a type past the ammunition table",
         kActivityAmmunition,
         [] { Data.WeaponTable[1].AmmoType = 25; },
         {}},
        {"cue sounds", kActivityCueSounds, [] {}, {"cue.wav", "offset.wav"}},
        {"facing north", kActivityFacing, [] {}, {"n.wav"}},
        {"health a third",
         kActivityHealth,
         [] { World.HitPoints = 10.0f / 3; },
         {"nm30.wav", "nm3.wav", "percent.wav"}},
        {"health none", kActivityHealth, [] { World.HitPoints = 0; }, {"zero.wav", "percent.wav"}},
        {"surroundings by key", kActivitySurroundings, [] {}, {"nvaor.wav"}},
        {"scope power rounds half to even",
         kActivityScopePower,
         [] {
             // 995 stands for 99.5 percent, which becomes 100 and is spoken as nm1 and nm100.
             World.BatteryCharge = 995;
             World.ScopeOn = true;
         },
         {"nm1.wav", "nm100.wav", "percent.wav", "power.wav", "on.wav"}},
        {"scope power, scope off",
         kActivityScopePower,
         [] { World.BatteryCharge = 0; },
         {"zero.wav", "percent.wav", "power.wav", "off.wav"}},
        {"visited cell",
         kActivityVisitedCell,
         [] { Data.LevelMap(2, 3) |= kVisitedBit; },
         {"yes.wav"}},
        {"cell not visited", kActivityVisitedCell, [] {}, {"no.wav"}},
        {"cell numbers from 1",
         kActivityCellCoordinates,
         [] { World.PlayerX = 0.99f; },
         {"nm1.wav", "nm3.wav"}},
        {"position outside a room", kActivityPositionDescription, [] {}, {"beep.wav"}},
        {"position in a one-cell room: its size, then its exits",
         kActivityPositionDescription,
         [] { Data.LevelMap(2, 3) |= kRoomBit; },
         {"nm2.wav", "nm2.wav", "unit.wav", "join.wav"}},
        {"precise coordinates from 0",
         kActivityPreciseCoordinates,
         [] {
             // The tenth is cut, not rounded: 3.47 is said as 3 point 4. A whole 3.0 is said
             // without a point. Unlike the cell numbers these start from 0, and the level follows.
             World.PlayerX = 3.47f;
             World.PlayerY = 3.0f;
             Shell.Game.CurrentLevel = 4;
         },
         {"nm3.wav", "point.wav", "nm4.wav", "nm3.wav", "level.wav", "nm4.wav"}},
        {"a tenth that single precision keeps whole",
         kActivityPreciseCoordinates,
         [] { World.PlayerX = 2.3f; },
         {"nm2.wav", "point.wav", "nm3.wav", "nm2.wav", "point.wav", "nm5.wav", "level.wav",
          "zero.wav"}},
        {"score, level and difficulty",
         kActivityScore,
         [] {
             // The difficulty is said twice, first as the number nm2 and then by the name of the
             // level, diff2.wav.
             World.Points = 15;
             Shell.Game.CurrentLevel = 3;
             Shell.Game.ExperienceLevel = 2;
         },
         {"score.wav", "nm15.wav", "level.wav", "nm3.wav", "gap.wav", "difficulty.wav", "nm2.wav",
          "diff2.wav"}},
    });
}

TEST_F(ReportKeysTest, ScopeTargetKeysBeepWithoutATargetAndSayHeightOrUnit) {
    RunCases({
        {"two cells above",
         kActivityScopeTargetDistance,
         [] {
             // 3.9 cells are 7.8 units, and the fraction is cut to 7. The height of 2 is spoken as
             // it is, without the factor of two.
             World.TargetDistance = 3.9f;
             Monster(2, "troll.wav");
         },
         {"nm7.wav", "above.wav", "nm2.wav"}},
        {"level with the player",
         kActivityScopeTargetDistance,
         [] {
             World.TargetDistance = 3.9f;
             // A height of 0.4 counts as level with the player, so the unit is said in place of a
             // height.
             Monster(0.4f, "troll.wav");
         },
         {"nm7.wav", "unit.wav"}},
        {"below with no sound for below",
         kActivityScopeTargetDistance,
         [] {
             // Fresh does not bring this sound back. The cases that follow have no target below
             // the player, so they do not depend on it.
             Def.TargetBelowSound = "";
             World.TargetDistance = 3;
             Monster(-2, "troll.wav");
         },
         {"nm6.wav", "unit.wav"}},
        {"no target", kActivityScopeTargetDistance, [] { Monster(0, "troll.wav"); }, {"beep.wav"}},
        {"distance 0",
         kActivityScopeTargetName,
         [] {
             // Zero means no target, just as the 100 set by Fresh does.
             World.TargetDistance = 0;
             Monster(0, "troll.wav");
         },
         {"beep.wav"}},
        {"target's name",
         kActivityScopeTargetName,
         [] {
             World.TargetDistance = 5;
             Monster(0, "troll.wav");
         },
         {"troll.wav"}},
        {"a target row the table no longer holds",
         kActivityScopeTargetName,
         [] {
             World.TargetDistance = 5;
             // Fresh has emptied the monster table, so row 3 does not exist and the key must beep
             // without reading it.
             World.TargetMonster = 3;
         },
         {"beep.wav"}},
    });
}

TEST_F(ReportKeysTest, WafersCountThoseNotYetFound) {
    Fresh();
    const char* colours[] = {"Green", "Blue", "Yellow", "White"};
    // Each colour gets a different count, so a number spoken after the wrong colour would show.
    // The game's tables start at 1 and the local list at 0.
    for (int i = 1; i <= 4; ++i) {
        Data.ColourGroupNames[i] = colours[i - 1];
        Data.CollectedItemCounts[i] = i;
    }
    // Three rows of type 12 are laid out, and the last number heard is 2: the row whose Value1 is
    // 1.5 drops out.
    Data.ObjectTable.Resize(3);
    Data.ObjectCount = 3;
    Data.ObjectTable[1] = {};
    Data.ObjectTable[1].ObjectType = 12;
    Data.ObjectTable[1].Value1 = 1;  // a wafer
    Data.ObjectTable[1].Attributes = kCarried;
    Data.ObjectTable[2].ObjectType = 12;
    Data.ObjectTable[2].Value1 = 1.5f;  // not a wafer
    Data.ObjectTable[3].ObjectType = 12;
    EXPECT_EQ(Said(kActivityWafers), (Names{"wdatawafs.wav", "wgreen.wav", "nm1.wav", "wblue.wav",
                                            "nm2.wav", "wyellow.wav", "nm3.wav", "wwhite.wav",
                                            "nm4.wav", "wdatawafsnf.wav", "nm2.wav"}));
}

TEST_F(ReportKeysTest, CueSoundsAndTheVisitedAnswerPlayAtOnceWithTheirOwnSettings) {
    Said(kActivityCueSounds);
    ASSERT_NE(LastPlay("OFFSET.WAV"), nullptr);
    // Negative is left, so the offset sound comes from the left side.
    EXPECT_EQ(LastPlay("OFFSET.WAV")->pan, -10000);
    EXPECT_EQ(Audio.SoundBuffers[World.ScratchValue].Category, 0) << "untouched by this key";
    Said(kActivityVisitedCell);
    // The key leaves the number of the buffer it played in here, and the next two lines use it as
    // an index. It must be above zero to name a real buffer.
    EXPECT_GT(World.ScratchValue, 0);
    EXPECT_EQ(Audio.SoundBuffers[World.ScratchValue].SoundName, "NO.WAV");
    EXPECT_EQ(Audio.SoundBuffers[World.ScratchValue].Category, 1);
}

TEST_F(ReportKeysTest, StatusReportGroupsCarriedObjectsByName) {
    // Builds the full expected report from the part that differs. The fixed start matches the
    // state set by base: 5 of 10 hit points, ammunition type 1 with 9 rounds, armour 3.
    auto report = [](Names inventory) {
        Names all{"health.wav", "nm50.wav", "percent.wav", "weapon.wav",  "pistol.wav",
                  "ammo.wav",   "nm9.wav",  "armour.wav",  "leather.wav", "carrying.wav"};
        all.insert(all.end(), inventory.begin(), inventory.end());
        return all;
    };
    auto base = [] {
        World.HitPoints = 5;
        Data.WeaponTable[1].AmmoType = 1;
        World.AmmoCounts[1] = 9;
        Data.CurrentArmour = 3;
    };
    RunCases({
        {"two of A, then B and C", kActivityStatusReport,
         [base] {
             base();
             // The two names differ in letter case and still form one group with quantity 2. A
             // group of one is said without a quantity.
             Put(1, 1, "a.wav", kCarried);
             Put(1, 1, "A.WAV", kCarried);
             Put(1, 1, "b.wav", kCarried);
             Put(1, 1, "c.wav");  // lying in the level
             Put(1, 1, "c.wav", kCarried);
             // Were the free row or the c.wav lying in the level counted, b.wav and c.wav would be
             // followed by a quantity too.
             Put(1, 1, "b.wav", kCarried, 0);  // a free row
         },
         report({"item.wav", "a.wav", "quantity.wav", "nm2.wav", "item.wav", "b.wav", "item.wav",
                 "c.wav"})},
        {"carried objects without a name", kActivityStatusReport,
         [base] {
             base();
             // An unnamed object adds no item, but the player does carry something, so the none
             // sound is not heard either.
             Put(1, 1, "", kCarried);
         },
         report({})},
        {"nothing carried", kActivityStatusReport, base, report({"none.wav"})},
        {"no armour, a weapon without ammunition",
         kActivityStatusReport,
         [] { World.HitPoints = 5; },
         {"health.wav", "nm50.wav", "percent.wav", "weapon.wav", "pistol.wav", "armour.wav",
          "none.wav", "carrying.wav", "none.wav"}},
    });
}

TEST_F(ReportKeysTest, AWeaponBeyondTheTableSkipsOnlyTheWeaponsPart) {
    // One number past the end of the weapon table and one before its start.
    for (int32_t weapon : {77, -1}) {
        for (int activity : {kActivityAmmunition, kActivityAimShorter, kActivityAimLonger,
                             kActivityStatusReport}) {
            Fresh();
            World.HitPoints = 5;
            // Between the limits of 2 and 4, so neither limit can be the reason why the distance
            // stays the same.
            World.AimDistance = 3;
            // Must come after Fresh, which selects weapon 1.
            World.CurrentWeapon = weapon;
            // Cleared in each round, so an error is blamed on the key that raised it.
            Shell.ErrorFlag = false;
            const Names heard = Said(activity);
            EXPECT_FALSE(Shell.ErrorFlag) << weapon << " " << activity;
            EXPECT_FLOAT_EQ(World.AimDistance, 3) << weapon << " " << activity;
            // The weapon's introduction, name and ammunition are gone from the status report,
            // while health, armour and inventory are still spoken. The other keys stay silent.
            const Names expected =
                activity == kActivityStatusReport
                    ? Names{"health.wav", "nm50.wav",     "percent.wav", "armour.wav",
                            "none.wav",   "carrying.wav", "none.wav"}
                    : Names{};
            EXPECT_EQ(heard, expected) << weapon << " " << activity;
        }
    }
    EXPECT_FALSE(FileExists(Shell.Folders.UserFolder + "error.log"));
}

// The limit is compared with the distance before the step: 2.5 is above 2, so it steps to 1.5 and
// says 1.5 times 2 = 3, while 2.0 stays put. In the same way 3.5 steps to 4.5, past the range of
// 4, and says 9.
TEST_F(ReportKeysTest, AimKeysStepALobbedWeaponsDistanceWithinItsLimits) {
    struct Step {
        int activity;
        float before, after;
        Names heard;
    } steps[] = {
        {kActivityAimShorter, 2.5f, 1.5f, {"aim.wav", "nm3.wav"}},
        {kActivityAimShorter, 2.0f, 2.0f, {}},                     // at the shortest
        {kActivityAimLonger, 3.5f, 4.5f, {"aim.wav", "nm9.wav"}},  // may pass the range
        {kActivityAimLonger, 4.0f, 4.0f, {}},
    };
    for (const Step& s : steps) {
        Fresh();
        // The aim keys work for lobbed weapons; the end of this test shows that without the flag a
        // distance within the limits does not move.
        Data.WeaponTable[1].Flags = WeaponFlags::Lobbed;
        World.AimDistance = s.before;
        EXPECT_EQ(Said(s.activity), s.heard) << s.before;
        EXPECT_FLOAT_EQ(World.AimDistance, s.after);
    }
    Fresh();
    Data.WeaponTable[1].Flags = 0;
    World.AimDistance = 3;
    EXPECT_TRUE(Said(kActivityAimLonger).empty());
    EXPECT_FLOAT_EQ(World.AimDistance, 3);
}

TEST_F(ReportKeysTest, FocusedObjectKeysBeepOnceOrTwiceWithoutAFocus) {
    RunCases({
        {"where: the edge distance",
         kActivityFocusedObjectWhere,
         [] {
             // The centres are three cells apart. Taking off the object's size of 0.5 leaves 2.5
             // cells, spoken as 5.
             World.FocusedObject = Put(4.5f, 2.5f, "a.wav");
             Data.ObjectTable[1].Size = 0.5f;
         },
         {"nm5.wav"}},
        {"where: no focus", kActivityFocusedObjectWhere, [] {}, {"beep.wav"}},
        {"what: no focus starts the beep twice",
         kActivityFocusedObjectWhat,
         [] {},
         {"beep.wav", "beep.wav"}},
        {"what: a focus whose row is free",
         kActivityFocusedObjectWhat,
         [] { World.FocusedObject = Put(4.5f, 2.5f, "a.wav", 0, 0); },
         {"beep.wav"}},
        {"what: the object's name and its distance three cells east",
         kActivityFocusedObjectWhat,
         [] { World.FocusedObject = Put(4.5f, 2.5f, "a.wav"); },
         {"a.wav", "nm6.wav", "unit.wav"}},
    });
}

TEST_F(ReportKeysTest, ScanKeysRaiseTheirRequestsAndOnlyTheMenuStopsTheGameStep) {
    for (int activity : {kActivityWideScan, kActivityNarrowScan, kActivityScanMenu}) {
        Fresh();
        // Fresh leaves the request and GamePlayOn alone, so both are set for each key; otherwise
        // the result of the previous round could pass for this one.
        Input.ScanRequest = 0;
        Shell.Game.GamePlayOn = true;
        // Something has to be waiting in the queue, or the check that it was silenced would prove
        // nothing.
        QueueSound("a.wav", 0, -1, 0);
        QueueSound("b.wav", 0, -1, 0);
        double before = hp->clock.now;
        // Run is used here and not Said, because Said plays the queue out itself and would hide
        // whether the key emptied it.
        Run(activity);
        EXPECT_EQ(Audio.QueueWriteIndex, 0) << activity << ": the queue is silenced";
        // Wide scan asks with 1, narrow scan with 2 and the menu with 3.
        int expected = activity == kActivityWideScan ? 1 : activity == kActivityNarrowScan ? 2 : 3;
        EXPECT_EQ(Input.ScanRequest, expected);
        EXPECT_EQ(Shell.Game.GamePlayOn, activity != kActivityScanMenu) << activity;
        if (activity == kActivityScanMenu) {
            EXPECT_TRUE(WasHeard("open.wav"));
            EXPECT_GE(hp->clock.now - before, 0.05) << "the opening sound plays out first";
        }
    }
}

TEST_F(ReportKeysTest, LocatorAndAlertSwitches) {
    // The next-object key passes over the object in focus and switches the locator on.
    int32_t a = Put(3.5f, 2.5f, "a.wav");
    World.FocusedObject = a;
    World.FocusMarksCleared = true;
    // Waiting when the key is pressed. That nothing is heard below shows the key drops the queue
    // before the sound can start.
    QueueSound("b.wav", 0, -1, 0);
    EXPECT_TRUE(Said(kActivityNextLocatorObject).empty());
    EXPECT_EQ(World.ObjectLocatorOn, -1);
    // The mark -1 on the row says that the locator has passed over this object; the row keeps it
    // until the locator is switched on by its own key.
    EXPECT_EQ(Data.ObjectTable[a].LocatorFocus, -1);
    EXPECT_FALSE(World.FocusMarksCleared);
    World.FocusedObject = 0;
    World.ObjectLocatorOn = 0;
    EXPECT_TRUE(Said(kActivityNextLocatorObject).empty());
    EXPECT_EQ(World.ObjectLocatorOn, -1) << "with no focus it only switches the locator on";
    EXPECT_EQ(Data.ObjectTable[a].LocatorFocus, -1);
    // The focus is set again so that switching the locator off and on has something to forget.
    World.FocusedObject = a;

    // Switching the locator on forgets every focus; a script's 1 counts as on.
    EXPECT_EQ(Said(kActivityObjectLocator), Names{"locoff.wav"});
    EXPECT_EQ(World.ObjectLocatorOn, 0);
    EXPECT_EQ(Said(kActivityObjectLocator), Names{"locon.wav"});
    EXPECT_EQ(LastPlay("LOCON.WAV")->volume, -200);
    EXPECT_EQ(World.ObjectLocatorOn, -1);
    EXPECT_EQ(World.FocusedObject, 0);
    EXPECT_EQ(Data.ObjectTable[a].LocatorFocus, 0);
    // The keys store -1 for on, but a script may store 1. The switch tests for not zero, so this
    // press turns the locator off.
    World.ObjectLocatorOn = 1;
    EXPECT_EQ(Said(kActivityObjectLocator), Names{"locoff.wav"});

    Def.NearestMonsterAlert = false;
    EXPECT_EQ(Said(kActivityAlertSwitch), Names{"on.wav"});
    EXPECT_TRUE(Def.NearestMonsterAlert);
    EXPECT_EQ(Said(kActivityAlertSwitch), Names{"off.wav"});

    World.ScopeOn = true;
    EXPECT_EQ(Said(kActivityScopeSwitch), Names{"scopeoff.wav"});
    EXPECT_FALSE(World.ScopeOn);
    EXPECT_EQ(Said(kActivityScopeSwitch), Names{"scopeon.wav"});
}

TEST_F(ReportKeysTest, MarkingACellTwiceOrPastThirtyMarksBeeps) {
    // The player at (1.5, 2.5) marks cell (2, 3). The marker row and the bit in the map are set
    // together.
    EXPECT_EQ(Said(kActivityMarkLocation), Names{"marked.wav"});
    EXPECT_EQ(Data.MarkerCount, 1);
    EXPECT_EQ(Data.MarkerX[1], 2);
    EXPECT_EQ(Data.MarkerY[1], 3);
    EXPECT_NE(Data.LevelMap(2, 3) & kMarkedBit, 0);
    EXPECT_TRUE(Said(kActivityMarkLocation).empty());
    // The refusal is the window's own beep and not a game sound, so it shows in this counter while
    // the list of sounds is empty.
    EXPECT_EQ(hp->window.beeps, 1);
    EXPECT_EQ(Data.MarkerCount, 1);

    // Only the count is raised; the player then moves to a cell without a mark, so the limit is
    // the one reason left to refuse.
    Data.MarkerCount = 30;
    World.PlayerX = 4.5f;
    EXPECT_TRUE(Said(kActivityMarkLocation).empty());
    EXPECT_EQ(hp->window.beeps, 2);
    // A refused mark leaves the map as it was.
    EXPECT_EQ(Data.LevelMap(5, 3) & kMarkedBit, 0);
}

TEST_F(ReportKeysTest, HeardObjectsNearestFirstAndNotThroughWalls) {
    // The player at (1.5, 1.5), south-west of the wall at column 4, row 2.
    auto at = [](float x, float y) {
        World.PlayerX = x;
        World.PlayerY = y;
    };
    RunCases({
        {"nearest first, the rest in row order",
         kActivityListHeardObjects,
         [at] {
             at(1.5f, 2.5f);
             // The farther object is put in the first row, so hearing a.wav first shows that
             // distance decides and not the row. The carried c.wav is not listed.
             Put(4.5f, 2.5f, "b.wav");
             Put(2.5f, 2.5f, "a.wav");
             Put(1.5f, 1.5f, "c.wav", kCarried);
         },
         {"a.wav", "b.wav"}},
        {"behind a wall",
         kActivityListHeardObjects,
         [at] {
             // The straight line from x 2.5 to 4.5 at y 1.5 runs through the wall piece between x
             // 3 and 4.
             at(2.5f, 1.5f);
             Put(4.5f, 1.5f, "b.wav");
         },
         {"beep.wav"}},
        {"through walls when the locator hears through them",
         kActivityListHeardObjects,
         [at] {
             // Stays set after this case, which is why the next one turns it off again.
             Def.LocatorThroughWalls = true;
             at(2.5f, 1.5f);
             Put(4.5f, 1.5f, "b.wav");
         },
         {"b.wav"}},
        {"an unnamed nearest object is passed over, others keep their distance",
         kActivityListHeardObjects,
         [at] {
             Def.LocatorThroughWalls = false;
             Def.LocatorSpeaksDistance = true;
             at(1.5f, 2.5f);
             // Nothing at all is said for this nearest one. The second has no name either, but its
             // distance of three cells is spoken as 6.
             Put(2.5f, 2.5f, "");
             Put(4.5f, 2.5f, "");
         },
         {"distance.wav", "nm6.wav", "unit.wav"}},
        {"an undetectable nearest object with a sound signature",
         kActivityListHeardObjects,
         [at] {
             Def.LocatorSpeaksDistance = false;
             at(1.5f, 2.5f);
             // The sound signature makes the undetectable a.wav heard all the same; b.wav lacks it
             // and stays silent.
             Put(2.5f, 2.5f, "a.wav", ObjectAttr::kNotDetectable | ObjectAttr::kSoundSignature);
             Put(3.5f, 2.5f, "b.wav", ObjectAttr::kNotDetectable);
         },
         {"a.wav"}},
    });
}

TEST_F(ReportKeysTest, LookAheadNamesChangesOfCueWithTheirDistance) {
    // Facing north up the west column: the player's own cue, nothing for the next cell,
    // whose cue is the same, then the north-west corner two cells on.
    RunCases({
        {"north along the west wall",
         kActivityLookAhead,
         [] { World.PlayerY = 1.5f; },
         {"nvaor.wav", "distance.wav", "nm4.wav", "unit.wav", "nvpsr.wav"}},
        {"a right-angled facing never ends with the end sounds",
         kActivityLookAhead,
         [] {
             // From (2.5, 1.5) the cue changes at both cells to the north, so it is named at one
             // cell, spoken as 2, and again at two cells, spoken as 4.
             World.PlayerY = 1.5f;
             World.PlayerX = 2.5f;
         },
         {"nvaol.wav", "distance.wav", "nm2.wav", "unit.wav", "nvaoa.wav", "distance.wav",
          "nm4.wav", "unit.wav", "nvpslr.wav"}},
    });
    // An oblique facing that meets a wall at once: the own cue, then one cell and the end
    // sounds.
    Fresh();
    World.PlayerX = 1.5f;
    World.PlayerY = 3.5f;
    // Halfway between north and west. In the top row by the west wall the next step already meets
    // a wall.
    World.DirectionFacing = 135;
    Names heard = Said(kActivityLookAhead);
    // Stops the test on another length, since the lines below read the first entry and the rest by
    // position.
    ASSERT_EQ(heard.size(), 6u);
    EXPECT_EQ(heard[0].substr(0, 2), "nv");
    EXPECT_EQ(Names(heard.begin() + 1, heard.end()),
              (Names{"distance.wav", "nm2.wav", "unit.wav", "end1.wav", "end2.wav"}));
}

TEST_F(ReportKeysTest, LookAheadLeavesTheCueSettingAndTheArmedTurnAsTheyWere) {
    World.PlayerX = 2.5f;
    World.PlayerY = 1.5f;
    // Zero keeps the spoken cues off in normal play. The look ahead speaks cues all the same, so
    // the setting must come out of it unchanged.
    Data.DescriptiveOption = 0;
    World.Walking = true;
    // The look ahead examines the cell to the north, whose east side is open. If it handled that
    // cell as the player's own, the armed turn would be used up and a turn requested.
    World.TurnRightAtOpening = true;  // the east side is closed here, open one cell north
    Said(kActivityLookAhead);
    EXPECT_EQ(Data.DescriptiveOption, 0);
    EXPECT_TRUE(World.TurnRightAtOpening);
    EXPECT_FALSE(World.SnapRightRequest) << "an opening ahead is not an opening here";
}

TEST_F(ReportKeysTest, FacingTheLastSquareDirectionPansTheCompassSound) {
    // Ten degrees past north, so the nearest compass sound is still north, but it is panned off
    // the centre.
    World.SnapFacing = 100;
    // With the cues off the compass sound is the only one heard.
    Data.DescriptiveOption = 0;
    EXPECT_EQ(Said(kActivityFaceLastSquareDirection), Names{"n.wav"});
    EXPECT_FLOAT_EQ(World.DirectionFacing, 100);
    ASSERT_NE(LastPlay("N.WAV"), nullptr);
    EXPECT_EQ(LastPlay("N.WAV")->pan, 333) << "north lies to the right of 100 degrees";

    // With cues on, the surroundings of the new facing come first.
    World.SnapFacing = 0;
    Data.DescriptiveOption = 1;
    Names heard = Said(kActivityFaceLastSquareDirection);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].substr(0, 2), "nv");
    EXPECT_EQ(heard[1], "e.wav");
}

}  // namespace
}  // namespace vorrik
