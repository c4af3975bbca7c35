// The demo game played through on the headless backend, from the title menu on: the
// tunnel's end wall, the key, the locked door, the hall and the den to the stairway down
// to level 2, the guardian, the charge and the vault, saving and loading, the level's own
// menu, the daylight that ends the game with the high-score entry, the quit, and what
// each of the player's keys says.
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/audio/audio_state.h"
#include "engine/audio/speech.h"
#include "engine/audio/word_list.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/high_scores.h"
#include "engine/data/level_map.h"
#include "engine/data/world_tables.h"
#include "engine/input/input_state.h"
#include "engine/platform/files.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell_state.h"
#include "engine/start/game_loop.h"
#include "engine/triggers/trigger_state.h"
#include "engine/world/world_state.h"
#include "start/demo_fixture.h"

namespace vorrik {
namespace {

class DemoGameTest : public testing::DemoPlayTest {
  protected:
    bool DoorIsWall() const { return (Data.LevelMap(9, 7) & kWallBit) != 0; }

    // Level 1 from the start to the stairway: east to the tunnel's end wall, north past
    // the key to the door, which opens as the player reaches it, on across the great hall
    // to its north wall, then east across the hall and the rat den onto the stairway,
    // which leads down to level 2.
    void PlayLevelOne() {
        Press({kUp}, 5);
        EXPECT_FLOAT_EQ(World.PlayerX, 8.5f);
        EXPECT_GE(Played("stepgravel.wav"), 8);
        Press({kUp}, 1);
        EXPECT_GE(Played("wallbump.wav"), 1);
        EXPECT_FLOAT_EQ(World.PlayerX, 8.5f);
        Press({kLeft}, 1);
        EXPECT_FLOAT_EQ(World.DirectionFacing, 90);
        Press({kUp}, 8);
        EXPECT_GE(Played("key.wav"), 1);
        EXPECT_GE(Played("pickup.wav"), 1);
        EXPECT_EQ(Played("dooropen.wav"), 1);
        EXPECT_EQ(Played("doorlocked.wav"), 0);
        EXPECT_EQ(Played("hall.wav"), 1) << "the hall says its name";
        EXPECT_GE(Played("stepstone.wav"), 3) << "across the hall";
        EXPECT_FLOAT_EQ(World.PlayerY, 12.5f) << "at the hall's north wall";
        Press({kRight, kUp}, 8);
        const std::size_t walkEast = mark;
        EXPECT_EQ(Played("den.wav"), 1);
        EXPECT_EQ(Played("fanfare.wav"), 1);
        Settle();
        mark = walkEast;
        EXPECT_EQ(Played("l2welcome.wav"), 1);
        EXPECT_EQ(Played("guardian.wav"), 1) << "the guardian names itself on seeing the player";
    }
    // The start of level 2's gallery, facing east along it.
    void EnterTheGallery() {
        World.PlayerX = 7.5f;
        World.PlayerY = 1.5f;
        World.DirectionFacing = 0;
    }
    // Each named sound started after the one before it had ended.
    void ExpectOneAfterAnother(const std::vector<std::string>& names) {
        double previousEnd = 0;
        std::string previous;
        for (const std::string& name : names) {
            const platform::SoundCall* call = nullptr;
            for (std::size_t i = mark; i < hp->sound.calls.size() && !call; ++i) {
                const auto& c = hp->sound.calls[i];
                if (c.op == "play" && LCase(c.name).find(name) != std::string::npos) call = &c;
            }
            ASSERT_NE(call, nullptr) << name << " was not played";
            EXPECT_GE(call->time + 0.05, previousEnd)
                << name << " began while " << previous << " still played";
            previousEnd = call->time + SecondsOf(name);
            previous = name;
        }
    }
};

TEST_F(DemoGameTest, FromTheTitleMenuDownTheStairwayToLevelTwo) {
    Start();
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
    Hold('F', 1.5);
    EXPECT_EQ(Played("throw.wav"), 1);
}

// Level 2's guardian, three cells north of the stairway's foot, is stoned to death: each
// stone that lands is heard, the body crumbles, and the kill scores.
TEST_F(DemoGameTest, TheGuardianFallsToThrownStones) {
    Start();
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
    EXPECT_GE(Played("grind.wav"), 1) << "its stone grinds where the stone landed";
    EXPECT_LT(guardian.HitPoints, full);
    EXPECT_LE(guardian.HitPoints, 0) << "the guardian still stands";
    EXPECT_EQ(Played("rubble.wav"), 1);
    EXPECT_EQ(Played("crumbles.wav"), 1);
    // The death chain's 300, and the kill's own 50 halved on Easy.
    EXPECT_EQ(World.Points, points + 300 + 25);
}

// The guardian strikes a player who stands within its fist's reach: the blow is heard as
// a blow of its own, not as the player's hit, and the player's health falls.
TEST_F(DemoGameTest, TheGuardianStrikesAPlayerWithinReach) {
    Start();
    PlayLevelOne();
    ASSERT_EQ(Shell.Game.CurrentLevel, 2);
    World.PlayerY = 4.2f;  // 1.3 south of the guardian, facing it
    const float health = World.HitPoints;
    Press({}, 12);
    EXPECT_GE(Played("roar.wav"), 1) << "the stone fist";
    EXPECT_GE(Played("pound.wav"), 1) << "the fist lands";
    EXPECT_EQ(Played("hit.wav"), 0) << "the sound of the player's own hits";
    EXPECT_GE(Played("hurt.wav"), 1);
    EXPECT_LT(World.HitPoints, health);
}

// Walking into a creature, a creature's bite and blow landing on the player, and the
// player's stone or bolt landing on a creature each have a sound of their own.
TEST_F(DemoGameTest, BumpsBitesBlowsAndHitsSoundApart) {
    Start();
    const std::vector<std::string> sounds = {Def.MonsterBumpSound, Data.WeaponTable[3].Sound2,
                                             Data.WeaponTable[4].Sound2, Data.WeaponTable[1].Sound2,
                                             Def.MonsterHitSound};
    EXPECT_EQ(std::set<std::string>(sounds.begin(), sounds.end()).size(), sounds.size());
    for (const std::string& s : sounds) EXPECT_FALSE(s.empty());
    EXPECT_EQ(Data.WeaponTable[2].Sound2, Data.WeaponTable[1].Sound2) << "stone and bolt alike";
}

// The alcove off the tunnel: the crossbow and its bolts are picked up on walking onto
// them, the 2 key takes the crossbow in hand, and it shoots a bolt.
TEST_F(DemoGameTest, TheAlcoveHoldsTheCrossbowAndItsBolts) {
    Start();
    Press({'2'}, 3);
    EXPECT_EQ(Said(), "You have not found that weapon yet.");
    World.PlayerX = 5.5f;  // at the side opening, facing south into the alcove
    World.DirectionFacing = 270;
    Press({kUp}, 3);
    EXPECT_FLOAT_EQ(World.PlayerY, 1.0f);  // a step before the alcove's south wall
    EXPECT_TRUE(Carried(3)) << "the crossbow";
    EXPECT_EQ(World.WeaponCarried[2], -1);
    EXPECT_GE(Played("crossbow.wav"), 1);
    EXPECT_GE(Played("alcove.wav"), 1);
    EXPECT_GE(Played("stepgravel.wav"), 3);
    Press({kRight}, 1);  // west
    EXPECT_FLOAT_EQ(World.DirectionFacing, 180);
    Press({kUp}, 1.5, 0.8, kShift);  // a single step west, onto the bolts
    EXPECT_GE(Played("bolts.wav"), 1);
    EXPECT_EQ(World.AmmoCounts[1], 6);
    Press({'2'}, 1);
    EXPECT_EQ(World.CurrentWeapon, 2);
    Hold('F', 1.5);
    EXPECT_EQ(Played("bow.wav"), 1);
    EXPECT_EQ(World.AmmoCounts[1], 5);
}

// Normal brings the rats: the one in the hall roams, then notices a player a few steps
// away, says what it is, runs up and bites. Where it roams is chance: the seed is set once
// start-up has seeded the generator from the clock, and these seeds once put the player
// onto the stairway.
class DemoRatTest : public DemoGameTest, public ::testing::WithParamInterface<uint64_t> {};

TEST_P(DemoRatTest, OnNormalTheRatsRoamTheHall) {
    Start('2', GetParam());
    const MonsterRecord& rat = Data.MonsterTable[2];
    ASSERT_EQ(rat.Name, "Hall rat");
    ASSERT_GT(rat.HitPoints, 0);
    EXPECT_GT(Data.MonsterTable[1].HitPoints, 0);
    EXPECT_NE(rat.Attributes & MonsterAttr::kRoaming, 0);
    const float x = rat.PositionX, y = rat.PositionY;
    Press({}, 10);
    EXPECT_TRUE(rat.PositionX != x || rat.PositionY != y) << "the rat stayed put";
    const auto cell = [](float px, float py) {
        return Data.LevelMap(static_cast<long>(px) + 1, static_cast<long>(py) + 1);
    };
    EXPECT_EQ(cell(rat.PositionX, rat.PositionY) & kWallBit, 0);
    // The player in the hall or the den, three cells east or west of the rat, never on the
    // stairway along the den's east wall (column 19).
    World.PlayerX = rat.PositionX + 3 < 17 ? rat.PositionX + 3 : rat.PositionX - 3;
    World.PlayerY = rat.PositionY;
    ASSERT_EQ(cell(World.PlayerX, World.PlayerY) & kWallBit, 0);
    const float health = World.HitPoints;
    const auto apart = [&] {
        return std::hypot(rat.PositionX - World.PlayerX, rat.PositionY - World.PlayerY);
    };
    const float before = apart();
    Press({}, 15);
    ASSERT_EQ(Shell.Game.CurrentLevel, 1);
    EXPECT_GT(rat.SoundBuffer1, 0) << "the rat noticed the player";
    EXPECT_LT(apart(), before) << "the rat came closer";
    const std::vector<std::string> played = PlayedNames();
    const auto first = [&](const std::string& name) {
        for (std::size_t i = 0; i < played.size(); ++i)
            if (played[i].find(name) != std::string::npos) return static_cast<long>(i);
        return -1L;
    };
    EXPECT_GE(first("rat.wav"), 0) << "the rat names itself";
    EXPECT_GE(first("claw.wav"), 0) << "the bite";
    EXPECT_LT(first("rat.wav"), first("claw.wav")) << "named before it bites";
    EXPECT_GE(Played("bite.wav"), 1) << "the bite lands";
    EXPECT_GE(Played("hurt.wav"), 1);
    EXPECT_LT(World.HitPoints, health);
}

INSTANTIATE_TEST_SUITE_P(Seeds, DemoRatTest, ::testing::Values(1005, 1007, 1010, 1022, 7));

// The wide scan from the start, in the entrance tunnel, names the tunnel around the
// player and the alcove that its rays reach through the side opening, by their recorded
// names.
TEST_F(DemoGameTest, TheWideScanNamesWhatLiesAround) {
    Start();
    Press({}, 4);
    ASSERT_EQ(Played("tunnel.wav"), 0) << "named without a scan";
    Press({'W'}, 8);
    EXPECT_GE(Played("tunnel.wav"), 1);
    EXPECT_GE(Played("scan1.wav"), 1) << "a region's click";
    EXPECT_GE(Played("alcove.wav"), 1) << "the alcove, seen through its opening";
}

TEST_F(DemoGameTest, TheCaveTremblesEveryFortySeconds) {
    Start();  // with its eight seconds of listening
    Press({}, 31);
    EXPECT_EQ(Played("tremble1.wav"), 0);
    Press({}, 2);
    EXPECT_EQ(Played("rumble.wav"), 1);
    EXPECT_EQ(Played("tremble1.wav"), 1);  // no key yet: where to look for it
    Press({}, 40);
    EXPECT_EQ(Played("tremble1.wav"), 1) << "armed again";
}

// Level 2's gallery: the cracked wall speaks as the player passes, and the blasting
// charge lies at its end.
TEST_F(DemoGameTest, TheGalleryLeadsPastTheCrackedWallToTheCharge) {
    Start();
    PlayLevelOne();
    ASSERT_EQ(Shell.Game.CurrentLevel, 2);
    EnterTheGallery();
    Press({kUp}, 6);
    EXPECT_EQ(Played("cracked.wav"), 1);
    EXPECT_GE(Played("charge.wav"), 1);
    EXPECT_FLOAT_EQ(World.PlayerX, 15.5f);  // at the gallery's end wall
    EXPECT_GT(ObjectNamed("Charge"), 0);
    EXPECT_TRUE(Carried(ObjectNamed("Charge")));
}

// The charge set down at the crack sounds like something set down (not like the quit's
// farewell), counts down aloud and blows the vault open; the gallery's south side is the
// map's edge, so nothing opens there. In the vault the name, the seal, the gems, their
// chime and the fanfare follow one another.
TEST_F(DemoGameTest, TheChargeSetAtTheCrackBlowsTheVaultOpen) {
    Start();
    PlayLevelOne();
    ASSERT_EQ(Shell.Game.CurrentLevel, 2);
    EnterTheGallery();
    Press({kUp}, 6);  // along the gallery, picking up the charge at its end
    ASSERT_FLOAT_EQ(World.PlayerX, 15.5f);
    // Back at the crack, the charge is chosen in the inventory and set down there.
    World.PlayerX = 11.5f;
    World.DirectionFacing = 90;
    ASSERT_TRUE(Data.LevelMap(12, 3) & kWallBit) << "the crack stands";
    Press({'I'}, 1.5);
    for (int i = 0; i < 6 && Object(Input.InventoryItem).Name != "Charge"; ++i) Press({kDown}, 1);
    ASSERT_EQ(Object(Input.InventoryItem).Name, "Charge");
    Press({'U'}, 1);
    EXPECT_FALSE(Input.InventoryMode);
    EXPECT_EQ(Played("drop.wav"), 1);
    EXPECT_EQ(Played(LCase(Def.QuitPromptSound)), 0);
    // Away east to the gallery's end, out of the blast, while it counts down aloud.
    Press({kRight, kUp}, 12);
    EXPECT_GE(Played("nm3.wav"), 1);
    EXPECT_GE(Played("nm1.wav"), 1);
    EXPECT_EQ(Played("blast.wav"), 1);
    EXPECT_EQ(Played("collapse.wav"), 1) << "the wall falls";
    EXPECT_FALSE(Data.LevelMap(12, 3) & kWallBit) << "the crack is blown open";
    for (long column = 9; column <= 14; ++column)
        EXPECT_TRUE((Data.LevelMap(column, 4) & kWallBit) || (Data.LevelMap(column, 4) & kRoomBit))
            << "only the vault opens, column " << column;
    EXPECT_GT(World.HitPoints, 0);
    // North through the broken wall onto the gems.
    World.PlayerX = 11.5f;
    World.DirectionFacing = 90;
    Press({kUp}, 14);
    ASSERT_TRUE(Carried(ObjectNamed("Gems")));
    ExpectOneAfterAnother({"vault.wav", "sealed.wav", "gems.wav", "pickup.wav", "victory.wav"});
}

// North from the tunnel's end with the key, the way-finding cues never call the way on a
// dead end, with the recorded voices or with the words handed to the screen reader: the
// door opens before the player stands in front of it, whenever the player set out. The
// walk is the one of a player who went into the alcove first; the pause at the tunnel's
// end varies, and with it where the player is when the objects are next looked at.
class DemoDoorCueTest : public DemoGameTest,
                        public ::testing::WithParamInterface<std::tuple<bool, double>> {};

TEST_P(DemoDoorCueTest, NoDeadEndIsHeardOnTheWayThroughTheDoor) {
    const auto [reader, pause] = GetParam();
    Start();
    if (reader) {
        Audio.WordListActive = LoadSpeechWordList("english.txt");
        TTSSetup(1, false);
    }
    Press({kUp, kRight}, 8, 0.6);  // into the alcove
    Press({kDown}, 1, 0.8, kCtrl);
    Press({kUp}, 4);  // out of it, to the tunnel's north wall
    Press({kRight, kUp}, 5 + pause);
    ASSERT_FLOAT_EQ(World.PlayerX, 8.5f) << "at the tunnel's east end";
    const std::size_t spoken = hp->speech.spoken.size();
    Press({kLeft, kUp}, 9);
    EXPECT_EQ(Played("dooropen.wav"), 1);
    EXPECT_FLOAT_EQ(World.PlayerY, 12.5f) << "across the great hall";
    std::string said = Said();
    for (std::size_t i = spoken; i < hp->speech.spoken.size(); ++i)
        said += " " + hp->speech.spoken[i].text;
    EXPECT_EQ(said.find("dead end"), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(VoicesAndPauses, DemoDoorCueTest,
                         ::testing::Combine(::testing::Bool(),
                                            ::testing::Values(0.0, 0.15, 0.3, 0.45)));

TEST_F(DemoGameTest, TheDoorStaysLockedWithoutTheKey) {
    Start();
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
    Start();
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
    Start();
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

// The daylight: the name, the fanfare and the escape heard one after another, the
// initials taken, the new list read out (both levels counted as done), then the title
// menu.
TEST_F(DemoGameTest, TheDaylightEndsTheGameWithTheHighScoreEntry) {
    Start();
    PlayLevelOne();
    ASSERT_EQ(Shell.Game.CurrentLevel, 2);
    // At the passage's end, one step north of the daylight, facing it.
    World.PlayerX = 18.5f;
    World.PlayerY = 8.6f;
    World.DirectionFacing = 270;
    const double start = hp->clock.now;
    hp->window.PressAt(start + 0.1, kUp, kShift);
    hp->window.PressAt(start + 0.5, kUp, kShift);
    for (int i = 0; i < 3; ++i) hp->window.PressAt(start + 20 + i, 'A' + i);  // initials
    hp->window.PressAt(start + 40, kEscape);                                  // out of the list
    mark = hp->sound.calls.size();
    LoopExit exit = LoopExit::Stay;
    while (exit == LoopExit::Stay && hp->clock.now < start + 60) exit = GameLoopTurn();
    EXPECT_EQ(exit, LoopExit::TitleMenu);
    ExpectOneAfterAnother({"daylight.wav", "victory.wav", "escaped.wav", "hs05.wav"});
    EXPECT_EQ(World.Points, 1300);
    std::vector<HighScoreEntry> entries;
    ASSERT_TRUE(ReadHighScores(entries));
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries[0].Name, "ABC");
    EXPECT_EQ(entries[0].Score, 1300);
    EXPECT_EQ(entries[0].Levels, 2);
    EXPECT_NE(Said().find("First place A B C scored thirteen hundred points and completed two "
                          "levels"),
              std::string::npos)
        << Said();
}

// The reports of the P, H and T keys, the score, health and status, read as sentences.
TEST_F(DemoGameTest, TheReportKeysReadAsSentences) {
    Start();
    Press({'P'}, 5);
    EXPECT_EQ(Said(), "points zero Level one Difficulty one Easy");
    Press({'H'}, 3);
    EXPECT_EQ(Said(), "one hundred percent health.");
    Press({'T'}, 8);
    EXPECT_EQ(Said(),
              "You have one hundred percent health. In hand: Stone Armour: nothing You carry: "
              "nothing");
}

// P's report says its parts in one order whatever speaks them: with the words handed to
// the screen reader, as with the recorded voices, each number after its word.
TEST_F(DemoGameTest, TheScoreReportKeepsItsOrderInEverySpeechMode) {
    Start();
    Press({'P'}, 5);
    EXPECT_EQ(Said(), "points zero Level one Difficulty one Easy");
    Audio.WordListActive = LoadSpeechWordList("english.txt");
    TTSSetup(1, false);
    const std::size_t from = hp->speech.spoken.size();
    Press({'P'}, 5);
    std::vector<std::string> said;
    for (std::size_t i = from; i < hp->speech.spoken.size(); ++i)
        said.push_back(hp->speech.spoken[i].text);
    EXPECT_EQ(said, (std::vector<std::string>{"points", "zero", "Level", "1", "Difficulty", "1",
                                              "Easy"}));
}

// Every key of the README's table answers in the tunnel at the start: each gives its
// sound or words. A key that opens a menu, a question or a window is followed by Escape,
// which closes it again.
TEST_F(DemoGameTest, EveryKeyOfTheTableIsAnswered) {
    Start();
    struct Case {
        int key, shift;
        const char* heard;
        double seconds;
        bool escape;
    };
    const Case cases[] = {
        {kUp, 0, "stepgravel.wav", 2, false},
        {kSpace, 0, "", 1, false},
        {kDown, 0, "stepgravel.wav", 1, false},
        {kSpace, 0, "", 1, false},
        {kUp, kShift, "stepgravel.wav", 1, false},
        {kDown, kShift, "stepgravel.wav", 1, false},
        {kLeft, 0, "north.wav", 1.5, false},
        {kRight, 0, "east.wav", 1.5, false},
        {kLeft, kShift, "turnleft.wav", 1, false},
        {kRight, kShift, "turnright.wav", 1, false},
        {kDown, kCtrl, "west.wav", 1.5, false},
        {kDown, kCtrl, "east.wav", 1.5, false},
        {'F', 0, "throw.wav", 2, false},
        {'1', 0, "stone.wav", 1.5, false},
        {'2', 0, "noweapon.wav", 3, false},
        {'I', 0, "none.wav", 2, false},
        {'U', 0, "nothinguse.wav", 5, false},
        {'X', 0, "nothingnear.wav|look", 4, false},
        {'L', 0, "locon.wav", 2, false},
        {'L', 0, "locoff.wav", 2, false},
        {'W', 0, "tunnel.wav", 8, false},
        {'C', 0, "east.wav", 1.5, false},
        {'H', 0, "pchealth.wav", 3, false},
        {'T', 0, "carrying.wav", 8, false},
        {'P', 0, "difficulty.wav", 5, false},
        {'A', 0, "nvp", 3, false},
        {'R', 0, "beep.wav", 1, false},
        {'M', 0, "mwhere.wav", 3, true},
        {kF1, 0, "help.wav", 3, true},
        {kF4, 0, "shtitle.wav", 4, true},
        {kF5, 0, "beep.wav", 3, true},
        {kF2, 0, "savequestion.wav", 4, true},
        {kF3, 0, "loadquestion.wav", 4, true},
        {'O', 0, "options.wav", 4, true},
        {kF9, 0, "pause.wav", 2, false},
        {kF9, 0, "", 1, false},
        {'Q', 0, "quitquestion.wav", 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "key " << c.key << " shift " << c.shift);
        const double start = hp->clock.now;
        // Firing lasts while the key is held.
        hp->window.KeyDownAt(start + 0.1, c.key, c.shift);
        hp->window.KeyUpAt(start + 0.3, c.key, c.shift);
        if (c.escape) hp->window.PressAt(start + c.seconds - 1, kEscape);
        Press({}, c.seconds);
        // One of the sounds named, "|" between them.
        if (*c.heard) {
            int heard = 0;
            const std::string names = c.heard;
            for (std::size_t from = 0; from <= names.size();) {
                const std::size_t bar = std::min(names.find('|', from), names.size());
                heard += Played(names.substr(from, bar - from));
                from = bar + 1;
            }
            EXPECT_GE(heard, 1) << Said();
        }
        EXPECT_FALSE(Input.InMenu || Input.InventoryMode || hp->window.helpShown);
    }
    EXPECT_FALSE(Shell.Game.Paused);
    EXPECT_TRUE(hp->window.boxes.empty()) << Boxes();
}

// The keys that answer only with the beep where the game starts, outside a room and before
// any high score, say so in the README's key table, so that the player does not take the
// beep for a fault; after the beep the next key acts in play, as no menu was opened.
TEST_F(DemoGameTest, TheKeyTableTellsWhichKeysOnlyBeepAtTheStart) {
    Start();
    // The table's rows: the keys of each, as the README names them, and what they do.
    std::vector<std::pair<std::string, std::string>> rows;
    for (const std::string& line :
         SplitLines(ReadAll(std::string(VORRIK_SOURCE_DIR) + "/README.md"))) {
        if (line.rfind("| ", 0) != 0) continue;
        const std::size_t bar = line.find(" | ", 2);
        if (bar != std::string::npos)
            rows.emplace_back(line.substr(2, bar - 2), line.substr(bar + 3));
    }
    struct Case {
        const char* name;  // as the table names the key
        int key;
    };
    for (const Case c : {Case{"R", 'R'}, Case{"F5", kF5}}) {
        SCOPED_TRACE(c.name);
        Press({c.key}, 2);
        EXPECT_GE(Played("beep.wav"), 1);
        EXPECT_EQ(Said(), "") << "only the beep";
        Press({'C'}, 1.5);
        EXPECT_FALSE(Input.InMenu);
        EXPECT_EQ(Played("east.wav"), 1) << "the compass answers: " << Said();
        EXPECT_EQ(Said().find("Normal"), std::string::npos) << Said();
        const std::string* what = nullptr;
        for (const auto& [keys, text] : rows) {
            for (std::size_t from = 0; from <= keys.size();) {
                const std::size_t comma = std::min(keys.find(", ", from), keys.size());
                if (keys.substr(from, comma - from) == c.name) what = &text;
                from = comma + 2;
            }
        }
        ASSERT_NE(what, nullptr) << "the key is not in the table";
        EXPECT_NE(what->find("beep"), std::string::npos) << *what;
    }
}

// The room key describes the great hall from the door: its size in steps, two to a cell,
// and the sides it opens on.
TEST_F(DemoGameTest, TheRoomKeyDescribesTheHall) {
    Start();
    Data.LevelMap(9, 7) &= ~kWallBit;  // the door open behind the player
    World.PlayerX = 8.5f;
    World.PlayerY = 7.5f;
    World.DirectionFacing = 90;
    Settle(3);  // the hall says its name
    Press({'R'}, 6);
    EXPECT_EQ(Said(), "twelve by thirty six steps Exits: behind");
}

TEST_F(DemoGameTest, TheHelpTheSoundHelpAndTheOptionsOpenFromTheirKeys) {
    Start();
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
    Start();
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

// In designer mode game.log lists the lines that game.dm leaves out: exactly those that
// game.dm names as left at their defaults on purpose.
TEST_F(DemoGameTest, TheDesignerLogListsOnlyTheLinesLeftOnPurpose) {
    const std::string source = std::string(VORRIK_SOURCE_DIR) + "/games/demo/game.dm";
    const std::string definition = ReadAll(source);
    WriteAll(program + "game.dm", definition);
    // The comment block that begins with the heading, up to the first line that is not a
    // comment, names them in brackets.
    std::set<std::string> onPurpose;
    bool inBlock = false;
    for (const std::string& line : SplitLines(definition)) {
        if (line.rfind("' Left at their defaults on purpose:", 0) == 0) inBlock = true;
        if (!inBlock) continue;
        if (line.rfind("'", 0) != 0) break;
        for (std::size_t open = line.find('['); open != std::string::npos;
             open = line.find('[', open + 1))
            onPurpose.insert(line.substr(open + 1, line.find(']', open) - open - 1));
    }
    ASSERT_FALSE(onPurpose.empty()) << "no list of the lines left at their defaults";
    Settings.DeveloperMode = true;
    ASSERT_NO_THROW(RunStartup({program, ""})) << Boxes();
    std::set<std::string> missing;
    const std::string prefix = "*** Missing line found: [";
    for (const std::string& line : SplitLines(ReadAll(Shell.Folders.UserFolder + "game.log"))) {
        ASSERT_EQ(line.find("File does not exist"), std::string::npos) << line;
        ASSERT_EQ(line.find("Obsolete"), std::string::npos) << line;
        if (line.rfind(prefix, 0) == 0)
            missing.insert(line.substr(prefix.size(), line.find(']') - prefix.size()));
    }
    EXPECT_EQ(missing, onPurpose);
}

}  // namespace
}  // namespace vorrik
