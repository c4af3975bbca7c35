// The demo game played through on the headless backend, from the title menu on: the
// tunnel's end wall, the key, the locked door, the stairway to level 2, the throw at the
// guardian, saving and loading, the level's own menu, the daylight that ends the game
// with the high-score entry, and the quit.
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/high_scores.h"
#include "engine/data/level_map.h"
#include "engine/data/world_tables.h"
#include "engine/input/input_state.h"
#include "engine/platform/files.h"
#include "engine/shell/shell_state.h"
#include "engine/start/game_flow.h"
#include "engine/start/game_loop.h"
#include "engine/start/startup.h"
#include "engine/triggers/trigger_state.h"
#include "engine/world/world_state.h"
#include "start/demo_fixture.h"

namespace vorrik {
namespace {

constexpr int kEnter = 13, kEscape = 27, kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kF1 = 112,
              kF2 = 113, kF3 = 114, kF4 = 115;

class DemoGameTest : public testing::DemoFolderTest {
  protected:
    // The program's start and the title menu's first item, Easy: no rats roam.
    void StartOnEasy() {
        ASSERT_NO_THROW(RunStartup({program, ""})) << Boxes();
        hp->window.PressAt(hp->clock.now + 3, '1');
        ASSERT_NO_THROW(TitleMenu());
        ASSERT_NO_THROW(LevelStart()) << Boxes();
    }
    // Keys pressed from now on, `gap` seconds apart, then the game loop runs on until
    // `seconds` of game time have passed. Every turn stays in the game.
    void Press(std::initializer_list<int> keys, double seconds, double gap = 0.8, int shift = 0) {
        const double start = hp->clock.now;
        double at = start + 0.1;
        for (int key : keys) {
            hp->window.PressAt(at, key, shift);
            at += gap;
        }
        mark = hp->sound.calls.size();
        while (hp->clock.now < start + seconds) ASSERT_EQ(GameLoopTurn(), LoopExit::Stay);
    }
    // How often a sound of that name was started since the last keys were pressed.
    int Played(const std::string& name) const {
        int n = 0;
        for (std::size_t i = mark; i < hp->sound.calls.size(); ++i) {
            const auto& c = hp->sound.calls[i];
            if (c.op == "play" && LCase(c.name).find(name) != std::string::npos) ++n;
        }
        return n;
    }
    const ObjectRecord& Object(int32_t row) const { return Data.ObjectTable[row]; }
    bool Carried(int32_t row) const {
        return (Object(row).Attributes & ObjectAttr::kInInventory) != 0;
    }
    bool DoorIsWall() const { return (Data.LevelMap(9, 7) & kWallBit) != 0; }

    // Level 1 from the start to the stairway: east to the tunnel's end wall, then north in
    // one walk past the key to the door, which opens as the player reaches it, and on
    // across the hall onto the stairway, which leads down to level 2.
    void PlayLevelOne() {
        Press({kUp}, 5);
        EXPECT_FLOAT_EQ(World.PlayerX, 8.5f);
        EXPECT_GE(Played("stepgravel.wav"), 8);
        Press({kUp}, 1);
        EXPECT_GE(Played("wallbump.wav"), 1);
        EXPECT_FLOAT_EQ(World.PlayerX, 8.5f);
        Press({kLeft}, 1);
        EXPECT_FLOAT_EQ(World.DirectionFacing, 90);
        Press({kUp}, 7);
        EXPECT_GE(Played("key.wav"), 1);
        EXPECT_GE(Played("pickup.wav"), 1);
        EXPECT_EQ(Played("dooropen.wav"), 1);
        EXPECT_EQ(Played("doorlocked.wav"), 0);
        EXPECT_GE(Played("stepstone.wav"), 3) << "across the hall";
        EXPECT_EQ(Played("fanfare.wav"), 1);
        EXPECT_EQ(Played("l2welcome.wav"), 1);
    }

    std::size_t mark = 0;
};

TEST_F(DemoGameTest, FromTheTitleMenuDownTheStairwayToLevelTwo) {
    StartOnEasy();
    EXPECT_EQ(Shell.Game.ExperienceLevel, 1);
    EXPECT_LE(Data.MonsterTable[1].HitPoints, 0) << "no rats on Easy";
    EXPECT_LE(Data.MonsterTable[2].HitPoints, 0);
    mark = 0;
    EXPECT_EQ(Played("l1welcome.wav"), 1);
    EXPECT_TRUE(DoorIsWall());
    PlayLevelOne();
    EXPECT_EQ(Shell.Game.CurrentLevel, 2);
    EXPECT_EQ(World.Points, 300);  // the door and the stairway
    EXPECT_TRUE(Carried(1)) << "the key comes along";
    EXPECT_EQ(Object(1).Name, "Key");
    EXPECT_FLOAT_EQ(World.PlayerX, 2.5f);
    EXPECT_FLOAT_EQ(World.PlayerY, 2.5f);
    EXPECT_FLOAT_EQ(World.DirectionFacing, 90);
    // The guardian, three cells north, stands and watches; a stone is thrown at it.
    const MonsterRecord& guardian = Data.MonsterTable[1];
    EXPECT_EQ(guardian.Name, "Guardian");
    EXPECT_GT(guardian.HitPoints, 0);
    EXPECT_EQ(World.CurrentWeapon, 1);
    const double start = hp->clock.now;
    hp->window.KeyDownAt(start + 0.1, 'F');  // firing lasts while the key is held
    hp->window.KeyUpAt(start + 0.3, 'F');
    Press({}, 1.5);
    EXPECT_EQ(Played("throw.wav"), 1);
}

// Level 2's guardian, three cells north of the stairway's foot, is stoned to death: each
// stone that lands is heard, the body crumbles, and the kill scores.
TEST_F(DemoGameTest, TheGuardianFallsToThrownStones) {
    StartOnEasy();
    PlayLevelOne();
    ASSERT_EQ(Shell.Game.CurrentLevel, 2);
    const MonsterRecord& guardian = Data.MonsterTable[1];
    ASSERT_EQ(guardian.Name, "Guardian");
    const int32_t full = guardian.HitPoints;
    const int32_t points = World.Points;
    // A stone that lands takes 7 to 42 of the guardian's 45 points on Easy: none fells it
    // alone, and seven are always enough.
    const double start = hp->clock.now;
    for (int i = 0; i < 7; ++i) {
        hp->window.KeyDownAt(start + 0.1 + 1.5 * i, 'F');
        hp->window.KeyUpAt(start + 0.3 + 1.5 * i, 'F');
    }
    Press({}, 13);
    EXPECT_GE(Played("throw.wav"), 2);
    EXPECT_GE(Played("hit.wav"), 1) << "a stone landed";
    EXPECT_LT(guardian.HitPoints, full);
    EXPECT_LE(guardian.HitPoints, 0) << "the guardian still stands";
    EXPECT_EQ(Played("rubble.wav"), 1);
    EXPECT_EQ(Played("crumbles.wav"), 1);
    // The death chain's 300, and the kill's own 50 halved on Easy.
    EXPECT_EQ(World.Points, points + 300 + 25);
}

// The guardian strikes a player who stands within its fist's reach: the blow is heard and
// the player's health falls.
TEST_F(DemoGameTest, TheGuardianStrikesAPlayerWithinReach) {
    StartOnEasy();
    PlayLevelOne();
    ASSERT_EQ(Shell.Game.CurrentLevel, 2);
    World.PlayerY = 4.2f;  // 1.3 south of the guardian, facing it
    const float health = World.HitPoints;
    Press({}, 12);
    EXPECT_GE(Played("roar.wav"), 1) << "the stone fist";
    EXPECT_GE(Played("hurt.wav"), 1);
    EXPECT_LT(World.HitPoints, health);
}

// The alcove off the tunnel: the crossbow and its bolts are picked up on walking onto
// them, the 2 key takes the crossbow in hand, and it shoots a bolt.
TEST_F(DemoGameTest, TheAlcoveHoldsTheCrossbowAndItsBolts) {
    StartOnEasy();
    World.PlayerX = 5.5f;  // at the side opening, facing south into the alcove
    World.DirectionFacing = 270;
    Press({kUp}, 3);
    EXPECT_FLOAT_EQ(World.PlayerY, 1.0f);  // a step before the alcove's south wall
    EXPECT_TRUE(Carried(3)) << "the crossbow";
    EXPECT_EQ(World.WeaponCarried[2], -1);
    EXPECT_GE(Played("crossbow.wav"), 1);
    EXPECT_GE(Played("stepgravel.wav"), 3);
    Press({kRight}, 1);  // west
    EXPECT_FLOAT_EQ(World.DirectionFacing, 180);
    Press({kUp}, 1.5, 0.8, 1);  // a single step west, onto the bolts
    EXPECT_GE(Played("bolts.wav"), 1);
    EXPECT_EQ(World.AmmoCounts[1], 6);
    Press({'2'}, 1);
    EXPECT_EQ(World.CurrentWeapon, 2);
    const double start = hp->clock.now;
    hp->window.KeyDownAt(start + 0.1, 'F');
    hp->window.KeyUpAt(start + 0.3, 'F');
    Press({}, 1.5);
    EXPECT_EQ(Played("bow.wav"), 1);
    EXPECT_EQ(World.AmmoCounts[1], 5);
}

// Normal brings the rats: the one in the hall roams, squeaking where it is. (Its chase and
// bite need it to notice the player first.)
TEST_F(DemoGameTest, OnNormalTheRatsRoamTheHall) {
    ASSERT_NO_THROW(RunStartup({program, ""})) << Boxes();
    hp->window.PressAt(hp->clock.now + 3, '2');
    ASSERT_NO_THROW(TitleMenu());
    ASSERT_NO_THROW(LevelStart()) << Boxes();
    const MonsterRecord& rat = Data.MonsterTable[2];
    ASSERT_EQ(rat.Name, "Hall rat");
    ASSERT_GT(rat.HitPoints, 0);
    EXPECT_GT(Data.MonsterTable[1].HitPoints, 0);
    EXPECT_NE(rat.Attributes & MonsterAttr::kRoaming, 0);
    const float x = rat.PositionX, y = rat.PositionY;
    Press({}, 10);
    EXPECT_TRUE(rat.PositionX != x || rat.PositionY != y) << "the rat stayed put";
    EXPECT_EQ(
        Data.LevelMap(static_cast<long>(rat.PositionX) + 1, static_cast<long>(rat.PositionY) + 1) &
            kWallBit,
        0);
    // The player in the hall, a few steps from the rat: it notices, runs up and bites.
    World.PlayerX = rat.PositionX + 3 < 12 ? rat.PositionX + 3 : rat.PositionX - 3;
    World.PlayerY = rat.PositionY;
    const float health = World.HitPoints;
    const auto apart = [&] {
        return std::hypot(rat.PositionX - World.PlayerX, rat.PositionY - World.PlayerY);
    };
    const float before = apart();
    Press({}, 15);
    EXPECT_GT(rat.SoundBuffer1, 0) << "the rat noticed the player";
    EXPECT_LT(apart(), before) << "the rat came closer";
    EXPECT_GE(Played("claw.wav"), 1) << "the bite";
    EXPECT_GE(Played("hurt.wav"), 1);
    EXPECT_LT(World.HitPoints, health);
}

// The wide scan from the start, in the entrance tunnel, names the tunnel around the
// player by its recorded name.
TEST_F(DemoGameTest, TheWideScanNamesWhatLiesAround) {
    StartOnEasy();
    Press({}, 4);
    ASSERT_EQ(Played("tunnel.wav"), 0) << "named without a scan";
    Press({'W'}, 8);
    EXPECT_GE(Played("tunnel.wav"), 1);
}

TEST_F(DemoGameTest, TheCaveTremblesEveryFortySeconds) {
    StartOnEasy();
    Press({}, 39);
    EXPECT_EQ(Played("tremble1.wav"), 0);
    Press({}, 2);
    EXPECT_EQ(Played("rumble.wav"), 1);
    EXPECT_EQ(Played("tremble1.wav"), 1);  // no key yet: where to look for it
    Press({}, 40);
    EXPECT_EQ(Played("tremble1.wav"), 1) << "armed again";
}

// Level 2's gallery: the cracked wall speaks as the player passes, and the blasting
// charge lies at its end. (Where charges go off, extend this: use it at the crack, and
// after its countdown the wall opens into the vault.)
TEST_F(DemoGameTest, TheGalleryLeadsPastTheCrackedWallToTheCharge) {
    StartOnEasy();
    PlayLevelOne();
    ASSERT_EQ(Shell.Game.CurrentLevel, 2);
    World.PlayerX = 7.5f;
    World.PlayerY = 3.5f;
    World.DirectionFacing = 0;
    Press({kUp}, 6);
    EXPECT_EQ(Played("cracked.wav"), 1);
    EXPECT_GE(Played("charge.wav"), 1);
    EXPECT_FLOAT_EQ(World.PlayerX, 15.5f);  // at the gallery's end wall
    bool carried = false;
    for (int32_t i = 1; i <= Data.ObjectCount; ++i)
        carried = carried || (Object(i).Name == "Charge" && Carried(i));
    EXPECT_TRUE(carried);
}

TEST_F(DemoGameTest, TheChargeSetAtTheCrackCountsDownAndBlowsTheVaultOpen) {
    StartOnEasy();
    PlayLevelOne();
    ASSERT_EQ(Shell.Game.CurrentLevel, 2);
    World.PlayerX = 7.5f;
    World.PlayerY = 3.5f;
    World.DirectionFacing = 0;
    Press({kUp}, 6);  // along the gallery, picking up the charge at its end
    ASSERT_FLOAT_EQ(World.PlayerX, 15.5f);
    // Back at the crack, the charge is chosen in the inventory and set down there.
    World.PlayerX = 11.5f;
    World.DirectionFacing = 90;
    ASSERT_TRUE(Data.LevelMap(12, 5) & kWallBit) << "the crack stands";
    Press({'I'}, 1.5);
    for (int i = 0; i < 6 && Object(Input.InventoryItem).Name != "Charge"; ++i) Press({kDown}, 1);
    ASSERT_EQ(Object(Input.InventoryItem).Name, "Charge");
    Press({'U'}, 1);
    EXPECT_FALSE(Input.InventoryMode);
    // Away east to the gallery's end, out of the blast, while it counts down aloud.
    Press({kRight, kUp}, 12);
    EXPECT_GE(Played("nm3.wav"), 1);
    EXPECT_GE(Played("nm1.wav"), 1);
    EXPECT_EQ(Played("blast.wav"), 1);
    EXPECT_FALSE(Data.LevelMap(12, 5) & kWallBit) << "the crack is blown open";
    EXPECT_GT(World.HitPoints, 0);
}

TEST_F(DemoGameTest, TheDoorStaysLockedWithoutTheKey) {
    StartOnEasy();
    Data.ObjectTable[1].PositionX = 2.5f;  // the key out of the way, in the tunnel's west
    Data.ObjectTable[1].PositionY = 13.5f;
    World.PlayerX = 8.5f;
    World.DirectionFacing = 90;
    Press({kUp}, 3);
    EXPECT_FLOAT_EQ(World.PlayerY, 5.5f);
    EXPECT_FALSE(Carried(1));
    EXPECT_TRUE(DoorIsWall());
    EXPECT_EQ(Played("rattle.wav"), 1);
    EXPECT_EQ(Played("doorlocked.wav"), 1);
    EXPECT_EQ(Played("dooropen.wav"), 0);
    EXPECT_EQ(World.Points, 0);
    Press({kUp}, 1);  // into the closed door
    EXPECT_GE(Played("wallbump.wav"), 1);
    EXPECT_FLOAT_EQ(World.PlayerY, 5.5f);
}

TEST_F(DemoGameTest, TheLevelMenuSpeaksWhereThePlayerIsAndTheScore) {
    StartOnEasy();
    Press({'M', kEnter}, 2);  // the first item: where am I
    EXPECT_GE(Played("mwhere.wav"), 1);
    EXPECT_EQ(Played("where1.wav"), 1);
    Press({'M', kDown, kEnter}, 3);  // the menu opens on the item last chosen
    EXPECT_EQ(Played("hint1a.wav"), 1);
    World.Points = 120;
    Press({'M', kDown, kEnter}, 3);
    EXPECT_GE(Played("nm100.wav"), 1);
    EXPECT_GE(Played("nm20.wav"), 1);
}

TEST_F(DemoGameTest, ASavedGameLoadsBackWhereItWasSaved) {
    StartOnEasy();
    PlayLevelOne();
    ASSERT_EQ(Shell.Game.CurrentLevel, 2);
    Press({kF2, kEnter, kEnter}, 4, 1.5);  // save: yes, slot 1
    ASSERT_TRUE(FileExists(Shell.Folders.UserFolder + "savegame1.dm")) << Boxes();
    EXPECT_GE(Played("done.wav"), 1);
    Press({kLeft, kLeft}, 2);  // facing south now
    EXPECT_FLOAT_EQ(World.DirectionFacing, 270);
    World.Points = 5;
    Press({kF3, kEnter, kEnter}, 5, 1.5);  // load: yes, slot 1
    EXPECT_GE(Played("loaded.wav"), 1) << Boxes();
    // The sound device is set up afresh by the load; the announcement follows, so that
    // it is heard.
    std::size_t reopened = 0, announced = 0;
    for (std::size_t i = mark; i < hp->sound.calls.size(); ++i) {
        const auto& c = hp->sound.calls[i];
        if (c.op == "open") reopened = i;
        if (c.op == "play" && LCase(c.name).find("loaded.wav") != std::string::npos) announced = i;
    }
    EXPECT_GT(reopened, 0u);
    EXPECT_GT(announced, reopened);
    EXPECT_EQ(Shell.Game.CurrentLevel, 2);
    EXPECT_FLOAT_EQ(World.DirectionFacing, 90);
    EXPECT_FLOAT_EQ(World.PlayerX, 2.5f);
    EXPECT_FLOAT_EQ(World.PlayerY, 2.5f);
    EXPECT_EQ(World.Points, 300);
}

TEST_F(DemoGameTest, TheDaylightEndsTheGameWithTheHighScoreEntry) {
    StartOnEasy();
    PlayLevelOne();
    ASSERT_EQ(Shell.Game.CurrentLevel, 2);
    // At the passage's end, one step north of the daylight, facing it.
    World.PlayerX = 18.5f;
    World.PlayerY = 8.6f;
    World.DirectionFacing = 270;
    const double start = hp->clock.now;
    hp->window.PressAt(start + 0.1, kUp, 1);
    hp->window.PressAt(start + 0.5, kUp, 1);
    for (int i = 0; i < 3; ++i) hp->window.PressAt(start + 8 + i, 'A' + i);  // initials
    mark = hp->sound.calls.size();
    LoopExit exit = LoopExit::Stay;
    while (exit == LoopExit::Stay && hp->clock.now < start + 20) exit = GameLoopTurn();
    EXPECT_EQ(exit, LoopExit::TitleMenu);
    EXPECT_EQ(Played("victory.wav"), 1);
    EXPECT_EQ(Played("escaped.wav"), 1);
    EXPECT_GE(Played("hs05.wav"), 1);
    EXPECT_EQ(World.Points, 1300);
    std::vector<HighScoreEntry> entries;
    ASSERT_TRUE(ReadHighScores(entries));
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0].Name, "ABC");
    EXPECT_EQ(entries[0].Score, 1300);
    EXPECT_EQ(entries[0].Levels, 1);
}

TEST_F(DemoGameTest, TheHelpTheSoundHelpAndTheOptionsOpenFromTheirKeys) {
    StartOnEasy();
    Press({kF1, kEscape}, 1.5);
    ASSERT_FALSE(hp->window.helpDrawings.empty()) << Boxes();
    EXPECT_EQ(hp->window.helpDrawings.front().rows,
              (std::vector<std::string>{"1 Playing Echo Caverns", "2 Keys", "3 Options"}));
    EXPECT_FALSE(hp->window.helpShown);
    // The sound help: its title, the first description and then the sound it describes;
    // Down moves on to the next.
    Press({kF4, kDown, kEscape}, 9, 3);
    EXPECT_EQ(Played("shtitle.wav"), 1);
    EXPECT_EQ(Played("sh1.wav"), 1);
    EXPECT_EQ(Played("stepgravel.wav"), 1);
    EXPECT_EQ(Played("sh2.wav"), 1);
    // The options: the greeting and the first submenu's name.
    Press({'O', kEscape}, 3, 1.5);
    EXPECT_EQ(Played("options.wav"), 1);
    EXPECT_EQ(Played("menu1.wav"), 1);
    EXPECT_TRUE(hp->window.boxes.empty()) << Boxes();
}

TEST_F(DemoGameTest, QuitAsksAndEnds) {
    StartOnEasy();
    mark = hp->sound.calls.size();
    const double start = hp->clock.now;
    hp->window.PressAt(start + 0.1, 'Q');
    hp->window.PressAt(start + 1.5, kEnter);
    EXPECT_THROW(
        {
            while (hp->clock.now < start + 10) GameLoopTurn();
        },
        platform::ProgramExit);
    EXPECT_GE(Played("quitquestion.wav"), 1);
}

}  // namespace
}  // namespace vorrik
