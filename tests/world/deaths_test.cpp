/*
 * Plays out deaths, injuries and blasts in the engine and checks what they leave behind: score,
 * sounds, trigger runs, dropped objects and remains. Most tests edit the world tables directly,
 * let Run drive GameStep over virtual time, then read the tables and the sound call log; some call
 * a single function such as MonsterPassStep, HeartbeatStep or AddScore themselves. Up.RunTrigger
 * is replaced by a recorder, so trigger chains are noted in g_runs and not carried out. Object
 * rows count from 1, and 0 in a sound handle or a timed slot means none.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/audio/sound_handles.h"
#include "engine/data/definition.h"
#include "engine/data/world_tables.h"
#include "engine/input/input_state.h"
#include "engine/shell/upcalls.h"
#include "engine/start/game_loop.h"
#include "engine/triggers/trigger_state.h"
#include "engine/world/deaths.h"
#include "engine/world/monsters.h"
#include "engine/world/objects.h"
#include "engine/world/player_health.h"
#include "engine/world/score.h"
#include "world/monster_fixture.h"

namespace vorrik {
namespace {

using testing::MonsterTest;

// Trigger runs asked for: (trigger row, source kind, source row, attribute).
struct TriggerRunSeen {
    int32_t trigger, kind, row, attribute;
    // Lets whole vectors of runs be compared in order, and single runs be counted with std::count.
    bool operator==(const TriggerRunSeen&) const = default;
};
std::vector<TriggerRunSeen> g_runs;
// What the chain could see when it ran: the first carried object's monster and the
// player's hit points.
int32_t g_firstObjectMonster = -1;
float g_hitPointsAtRun = 0;

// A 12 x 12 open level played through the real game step, the player at (2.5, 5.5), with
// one-second tones for every sound the stretches play.
class DeathsTest : public MonsterTest {
  protected:
    void SetUp() override {
        MonsterTest::SetUp();
        OpenSounds({"loop.wav", "die.wav", "cue.wav", "gone.wav", "beat.wav", "death.wav",
                    "bang.wav", "boom.wav", "crunch.wav", "nm1.wav", "nm2.wav", "nm3.wav",
                    "nm9.wav", "nm10.wav"});
        g_runs.clear();
        g_firstObjectMonster = -1;
        // The recorder captures nothing and writes to the namespace's variables. It samples the
        // object table and the hit points during the call, since checks made after the step could
        // no longer tell what held while the chain ran.
        Up.RunTrigger = [](int32_t t, int32_t kind, int32_t row, int32_t attribute) {
            g_runs.push_back({t, kind, row, attribute});
            if (Data.ObjectCount >= 1) g_firstObjectMonster = Data.ObjectTable[1].MonsterNumber;
            g_hitPointsAtRun = World.HitPoints;
        };
        Shell.Game.GamePlayOn = true;
        World.PlayerX = 2.5f;
        World.PlayerY = 5.5f;
        World.HitPoints = World.MaxHitPoints = 100;
        // Twenty cells exceed the 12 x 12 level's diagonal of about 17, so distance alone hides no
        // monster unless a test lowers the range.
        Def.DetectionBaseRange = Shell.Turn.DetectionRange = 20;
        Def.MonsterDeathCue = "cue.wav";
        Def.DeathSound = "death.wav";
        // Past every stretch's first interval.
        Run(0.6);
    }
    // Runs the game step every millisecond of virtual time for the given seconds, and
    // answers how the loop was left.
    LoopExit Run(double seconds) {
        // t counts only the milliseconds slept here. A step that itself waits moves the clock
        // further, so more virtual time can pass than was asked for.
        for (double t = 0; t < seconds; t += 0.001) {
            hp->clock.Sleep(0.001);
            if (LoopExit exit = GameStep(); exit != LoopExit::Stay) return exit;
        }
        return LoopExit::Stay;
    }
    // A living monster at (x, y) that is not dying; its sound is the loop.
    int32_t Monster(float x, float y, int32_t attributes = 0) {
        int32_t m = AddMonster(x, y, 180, 0, attributes);
        // Equal values keep the first monster pass from taking the starting hit points for a hit.
        M(m).LastHitPoints = M(m).HitPoints;
        M(m).SoundWave = "loop.wav";
        return m;
    }
    static int32_t AddObject(int32_t type, float x, float y) {
        // Rows start at 1, so the raised count is also the new row. The record is cleared below
        // because tests set ObjectCount back to 0 and use the same rows again.
        int32_t o = ++Data.ObjectCount;
        Data.ObjectTable.Resize(o);
        ObjectRecord& r = Data.ObjectTable[o];
        r = ObjectRecord{};
        r.ObjectType = type;
        r.PositionX = x;
        r.PositionY = y;
        return o;
    }
    static ObjectRecord& O(int32_t o) { return Data.ObjectTable[o]; }
    // The volume a sound of this name last started at; 1 when it never started.
    int LastStartVolume(const std::string& name) const {
        int volume = 1;
        // The log is in call order, so the last match wins. The logged name is lower-cased and
        // searched for the given text, which must therefore be lower case itself and may be just
        // part of a name.
        for (const auto& call : hp->sound.calls)
            if (call.op == "play" && Lower(call.name).find(name) != std::string::npos)
                volume = call.volume;
        return volume;
    }
    static std::string Lower(std::string s) {
        // tolower is undefined for negative values other than EOF, hence the step through unsigned
        // char.
        for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return s;
    }
};

// The score is points times level over normal level in whole numbers: 120 * 6 / 3 = 240, 100 * 2 /
// 3 = 66, and a normal level of 0 gives 0. The checks then follow the order of a death: score and
// sounds first, next the trigger and the drop, last the remains.
TEST_F(DeathsTest, AKilledMonsterScoresByDifficultyDiesAloudDropsWhatItCarriedAndLeavesRemains) {
    struct Case {
        int32_t level, normal, points, score;
    };
    for (Case c :
         {Case{3, 3, 120, 120}, Case{6, 3, 120, 240}, Case{2, 3, 100, 66}, Case{3, 0, 120, 0}}) {
        SCOPED_TRACE(c.level * 10 + c.normal);
        // Starting the tables over gives the key row 1 and the gem row 2 in every case, which
        // leaves row 3 for the remains checked at the end.
        Data.ObjectCount = Data.MonsterCount = 0;
        g_runs.clear();
        Shell.Game.ExperienceLevel = c.level;
        Shell.Game.NormalExperienceLevel = c.normal;
        World.Points = 0;
        Def.MonsterRemainsOn = -1;
        Def.MonsterGoneSoundOn = -1;
        Def.MonsterGoneSound = "gone.wav";
        const int32_t m = Monster(5.5f, 5.5f, MonsterAttr::kTriggerWhenDead);
        M(m).Points = c.points;
        M(m).TriggerNumber = 7;
        M(m).DeathWave = "die.wav";
        const int32_t key = AddObject(1, 0, 0), gem = AddObject(3, 0, 0);
        for (int32_t o : {key, gem}) {
            O(o).MonsterNumber = m;
            O(o).Attributes = ObjectAttr::kOnMonster | ObjectAttr::kDraggedByMonster;
        }
        Run(0.6);
        ASSERT_GT(M(m).SoundBuffer1, 0);  // the monster has noticed the player
        // Marks the end of the log so far, so that the counts below see this death's sounds only.
        const size_t from = hp->sound.calls.size();

        M(m).HitPoints = 0;  // as a shot leaves it
        Run(0.6);
        EXPECT_EQ(World.Points, c.score);
        EXPECT_EQ(TimesStarted("die.wav", from), 1);
        EXPECT_EQ(TimesStarted("cue.wav", from), 1);
        EXPECT_EQ(M(m).SoundBuffer1, 0);  // the loop stopped
        EXPECT_GT(M(m).HitTime, 0);
        EXPECT_TRUE(g_runs.empty());  // the body is still there
        EXPECT_EQ(O(key).MonsterNumber, m);

        Run(1.0);  // a second later the body goes
        EXPECT_EQ(
            g_runs,
            (std::vector<TriggerRunSeen>{{7, kSourceMonster, m, MonsterAttr::kTriggerWhenDead}}));
        EXPECT_EQ(g_firstObjectMonster, m);  // the chain still finds what it carried
        EXPECT_EQ(M(m).Attributes & MonsterAttr::kTriggerWhenDead, 0);
        EXPECT_EQ(M(m).DeathTime, kNoDeathPending);
        // Both objects were made at (0, 0), so the position shows that the drop moved them to the
        // monster. It also frees them of their carrier and clears both carry attributes.
        for (int32_t o : {key, gem}) {
            EXPECT_EQ(O(o).MonsterNumber, 0);
            EXPECT_EQ(O(o).PositionX, 5.5f);
            EXPECT_EQ(O(o).PositionY, 5.5f);
            EXPECT_EQ(O(o).Attributes, 0);
        }
        // When the death sound has ended the remains lie where it died, and it is gone.
        Run(0.6);
        ASSERT_EQ(Data.ObjectCount, 3);
        EXPECT_EQ(O(3).ObjectType, ObjectKind::kRemains);
        EXPECT_EQ(O(3).PositionX, 5.5f);
        EXPECT_EQ(TimesStarted("gone.wav", from), 1);
        EXPECT_EQ(World.Points, c.score);  // scored once
        EXPECT_EQ(TimesStarted("die.wav", from), 1);
        EXPECT_EQ(g_runs.size(), 1u);
    }
}

// The script's run stands in for the ordinary death: the points are given, but no death sound
// plays, no death stays pending, and the kTriggerWhenDead mark goes without a run of its own.
TEST_F(DeathsTest, ADeathHandledByTheScriptRunsItsTriggerOnceThenTakesTheOrdinaryDeath) {
    const int32_t m = Monster(5.5f, 5.5f,
                              MonsterAttr::kHandleDeathThruTrigger | MonsterAttr::kTriggerOnceOnly |
                                  MonsterAttr::kTriggerWhenDead);
    M(m).TriggerNumber = 9;
    M(m).DeathWave = "die.wav";
    M(m).Points = 50;
    const size_t from = hp->sound.calls.size();
    M(m).HitPoints = -5;
    Run(2.0);
    EXPECT_EQ(g_runs, (std::vector<TriggerRunSeen>{
                          {9, kSourceMonster, m, MonsterAttr::kHandleDeathThruTrigger}}));
    EXPECT_EQ(TimesStarted("die.wav", from), 0);
    EXPECT_EQ(M(m).DeathTime, kNoDeathPending);
    // With both marks cleared, the next kill finds no script in charge and plays die.wav.
    EXPECT_EQ(
        M(m).Attributes & (MonsterAttr::kHandleDeathThruTrigger | MonsterAttr::kTriggerWhenDead),
        0);
    EXPECT_EQ(World.Points, 50);
    // Killed again, it scores again and dies the ordinary way.
    M(m).HitPoints = -9;
    Run(0.6);
    // Fifty for each kill: the two seconds of steps after the first one added its points only
    // once.
    EXPECT_EQ(World.Points, 100);
    EXPECT_EQ(TimesStarted("die.wav", from), 1);
    EXPECT_EQ(g_runs.size(), 1u);
}

TEST_F(DeathsTest, WhileBuildingADeathLeftToTheScriptStillTakesNoOrdinaryDeath) {
    // The builder's mode runs no chain, yet the chain is still in charge of the body.
    Input.LevelBuildingMode = true;
    const int32_t m = Monster(5.5f, 5.5f, MonsterAttr::kHandleDeathThruTrigger);
    M(m).TriggerNumber = 9;
    M(m).DeathWave = "die.wav";
    M(m).Points = 50;
    const size_t from = hp->sound.calls.size();
    M(m).HitPoints = 0;
    Run(2.0);
    // The points still count in this mode; it is the death sound, the cue, the pending death and
    // the hit time that are held back.
    EXPECT_EQ(World.Points, 50);
    EXPECT_EQ(TimesStarted("die.wav", from), 0);
    EXPECT_EQ(TimesStarted("cue.wav", from), 0);
    EXPECT_EQ(M(m).DeathTime, kNoDeathPending);
    EXPECT_EQ(M(m).HitTime, 0);
}

TEST_F(DeathsTest, AHurtMonsterScoresNothingAndOnlyOneWithoutAHitSoundIsTurnedUp) {
    for (const char* hitWave : {"", "cue.wav"}) {
        SCOPED_TRACE(hitWave);
        Data.MonsterCount = 0;
        const int32_t m = Monster(5.5f, 5.5f);
        M(m).HitWave = hitWave;
        M(m).Points = 100;
        Run(1.0);  // past the first 1.5 s of game time, before which no hit time is kept
        // The hit is shown by a volume change on the monster's sound, so that sound must be
        // playing first.
        ASSERT_GT(M(m).SoundBuffer1, 0);
        World.LastSoundVolume = -1200;
        const size_t from = hp->sound.calls.size();
        M(m).HitPoints = 4;
        // Called directly so that exactly one monster pass lies between the change and the checks.
        MonsterPassStep();
        EXPECT_EQ(World.Points, 0);
        EXPECT_EQ(M(m).LastHitPoints, 4);
        EXPECT_EQ(M(m).HitTime, Shell.Time.GameClock);
        int turnedUp = 0;
        // Counts volume calls of exactly -1000, which is louder than the -1200 set above.
        for (size_t k = from; k < hp->sound.calls.size(); ++k)
            turnedUp += hp->sound.calls[k].op == "volume" && hp->sound.calls[k].volume == -1000;
        EXPECT_EQ(turnedUp, *hitWave ? 0 : 1);
        // Raised again by a script, the monster is not hit.
        M(m).HitPoints = 8;
        // Cleared so that a rise from 4 to 8 taken for a hit would show as a new time.
        // LastHitPoints must follow the rise all the same.
        M(m).HitTime = 0;
        MonsterPassStep();
        EXPECT_EQ(M(m).HitTime, 0);
        EXPECT_EQ(M(m).LastHitPoints, 8);
        // The next round forgets the monster by setting MonsterCount to 0, which stops no sound,
        // so the loop is ended here by its handle.
        DeleteSound(M(m).SoundBuffer1);
    }
}

// With a range of 4 the monster at x 8.5 is heard from 6.5, two cells off, but not from 2.5 or
// 1.5.
TEST_F(DeathsTest, AMonsterOutOfHearingFallsSilentAndSoundsAgainWhenThePlayerComesNear) {
    Def.DetectionBaseRange = Shell.Turn.DetectionRange = 4;
    const int32_t m = Monster(8.5f, 5.5f);
    Run(0.6);
    EXPECT_EQ(M(m).SoundBuffer1, 0);  // six cells off
    World.PlayerX = 6.5f;
    Run(0.6);
    ASSERT_GT(M(m).SoundBuffer1, 0);
    ASSERT_TRUE(VoiceOf(M(m).SoundBuffer1)->looping);
    World.PlayerX = 1.5f;  // seven cells off: the monster pass silences it
    Run(0.6);
    EXPECT_EQ(M(m).SoundBuffer1, 0);
    // A wall between them keeps it from noticing the player however near.
    World.PlayerX = 6.5f;
    WallAt(7.5f, 5.5f);
    Run(0.6);
    EXPECT_EQ(M(m).SoundBuffer1, 0);
    // Clears the wall bit alone and leaves the cell's other bits as they were.
    Data.LevelMap(Column(7.5f), Column(5.5f)) &= ~kWallBit;
    Run(0.6);
    EXPECT_GT(M(m).SoundBuffer1, 0);
    // One start on the first approach and one after the wall goes; none while the player is out of
    // range or behind the wall.
    EXPECT_EQ(TimesStarted("loop.wav"), 2);
}

// The limit has to be exceeded, not just reached: two awake monsters with a limit of 2 leave the
// range at 20, while a third brings SoundingMonsters to 3 and the range down to 16.
TEST_F(DeathsTest, MonstersOverTheAudibleLimitStaySilentAndTheRangeShrinksThenRecovers) {
    Def.AudibleMonsterLimit = 2;
    const int32_t a = Monster(4.5f, 5.5f), b = Monster(5.5f, 5.5f), c = Monster(6.5f, 5.5f);
    // Asleep, it neither sounds nor pushes the count over the limit.
    M(c).Attributes = MonsterAttr::kAsleep;
    Run(0.6);
    EXPECT_GT(M(a).SoundBuffer1, 0);
    EXPECT_GT(M(b).SoundBuffer1, 0);
    EXPECT_EQ(M(c).SoundBuffer1, 0);  // asleep
    EXPECT_FLOAT_EQ(Shell.Turn.DetectionRange, 20);
    // The third awake monster counted ends the pass silent and the range shrinks.
    M(c).Attributes = 0;
    Run(0.5);
    EXPECT_EQ(M(c).SoundBuffer1, 0);
    EXPECT_EQ(World.SoundingMonsters, 3);
    EXPECT_FLOAT_EQ(Shell.Turn.DetectionRange, 16);
    // Once the count is under the limit the range climbs back to its ceiling.
    M(b).HitPoints = M(c).HitPoints = 0;
    Run(1.5);
    EXPECT_EQ(World.SoundingMonsters, 1);
    // The range stops at DetectionBaseRange and does not grow past it.
    EXPECT_FLOAT_EQ(Shell.Turn.DetectionRange, 20);
}

TEST_F(DeathsTest, WithMonstersOffNoneNoticesThePlayerWhileTheDetectionBeatAndRecoveryGoOn) {
    Shell.Game.MonstersActive = false;
    Shell.Turn.DetectionRange = 10;
    const int32_t m = Monster(4.5f, 5.5f);
    Run(1.2);
    EXPECT_EQ(M(m).SoundBuffer1, 0);
    EXPECT_FLOAT_EQ(Shell.Turn.DetectionRange, 20);  // grown back to its ceiling
    // The interval kept its beat, so switching monsters on waits for the next pass.
    for (int k = 0; k < 600 && Shell.Time.GameClock - Shell.Gates.LastDetectionTime > 0.4f; ++k)
        Run(0.001);
    // Shows that passes went on being stamped while monsters were off.
    EXPECT_LT(Shell.Time.GameClock - Shell.Gates.LastDetectionTime, 0.51f);
    Shell.Game.MonstersActive = true;
    // At most 0.45 s have now gone by since the last pass, short of the half-second interval, so
    // switching monsters on has had no effect yet.
    Run(0.05);
    EXPECT_EQ(M(m).SoundBuffer1, 0);
    Run(0.5);
    EXPECT_GT(M(m).SoundBuffer1, 0);
}

TEST_F(DeathsTest, NearSeenAndSoundDoneTriggersRunAsTheirMonsterIsMarked) {
    // The first monster is 0.7 cells from the player, inside the near value of 1; the other two
    // stand 4 and 6 cells away.
    Def.NearValue = 1;
    const int32_t near = Monster(3.2f, 5.5f, MonsterAttr::kTriggerWhenNear);
    const int32_t seen =
        Monster(6.5f, 5.5f, MonsterAttr::kTriggerwhenseen | MonsterAttr::kTriggerOnceOnly);
    const int32_t once = Monster(8.5f, 5.5f, MonsterAttr::kTriggerWhenSoundDone);
    M(near).TriggerNumber = 1;
    M(seen).TriggerNumber = 2;
    M(once).TriggerNumber = 3;
    Run(0.55);
    // Comparing the whole vector also checks the order and that the sound-done trigger has not
    // run: its one-second sound has had at most 0.55 s.
    EXPECT_EQ(g_runs, (std::vector<TriggerRunSeen>{
                          {1, kSourceMonster, near, MonsterAttr::kTriggerWhenNear},
                          {2, kSourceMonster, seen, MonsterAttr::kTriggerwhenseen}}));
    EXPECT_FALSE(VoiceOf(M(once).SoundBuffer1)->looping);  // played once
    g_runs.clear();
    // Its one-second sound over, the trigger runs and the sound starts anew.
    Run(1.7);
    EXPECT_EQ(
        std::count(g_runs.begin(), g_runs.end(),
                   TriggerRunSeen{3, kSourceMonster, once, MonsterAttr::kTriggerWhenSoundDone}),
        1);
    // Three first starts and one restart; the sounds of the other two monsters are not started
    // again.
    EXPECT_EQ(TimesStarted("loop.wav"), 4);
    // The near trigger goes on running; the once-only seen trigger does not.
    EXPECT_EQ(std::count(g_runs.begin(), g_runs.end(),
                         TriggerRunSeen{2, kSourceMonster, seen, MonsterAttr::kTriggerwhenseen}),
              0);
    EXPECT_GE(std::count(g_runs.begin(), g_runs.end(),
                         TriggerRunSeen{1, kSourceMonster, near, MonsterAttr::kTriggerWhenNear}),
              1);
}

// A charge is a pair of slots: TimedObject holds the object's row and TimedObjectTime the game
// clock at which it is due. With the fuses used here, coming due does not set it off; it then
// waits for the player.
TEST_F(DeathsTest, AProximityChargeCountsDownAloudAndGoesOffWhenThePlayerComesNear) {
    struct Case {
        int32_t fuse;
        const char* echo;
        bool wallGoes;
    };
    Def.TimedBlastSound = "bang.wav";
    Def.ObjectDestroyedSound = "boom.wav";
    Def.CreatureBlastSound = "crunch.wav";
    for (Case c : {Case{1, "boom.wav", true}, Case{3, "crunch.wav", false}}) {
        SCOPED_TRACE(c.fuse);
        Data.ObjectCount = Data.MonsterCount = 0;
        World.PlayerX = 2.5f;
        const int32_t o = AddObject(ObjectKind::kTimedExplosive, 8.5f, 5.5f);
        // Value1 decides the outcome: with 1 the wall goes and boom.wav follows the blast, with 3
        // the wall stays and crunch.wav follows it.
        O(o).Value1 = static_cast<float>(c.fuse);
        O(o).Size = 0.1f;
        O(o).NameWave = "charge.wav";
        WallAt(8.5f, 5.5f);
        const int32_t dead = Monster(8.6f, 5.5f);
        M(dead).HitPoints = 0;
        World.TimedObject[1] = o;
        // 3.2 s leave room for three, two and one to be counted aloud, and the five seconds run
        // below go well past the due time.
        World.TimedObjectTime[1] = Shell.Time.GameClock + 3.2f;
        Shell.Gates.LastEventTimerTime = 0;  // served in the next step
        const size_t from = hp->sound.calls.size();
        Run(5.0);
        EXPECT_EQ(TimesStarted("nm3.wav", from), 1);
        EXPECT_EQ(TimesStarted("nm2.wav", from), 1);
        EXPECT_EQ(TimesStarted("nm1.wav", from), 1);
        // Due, it waits: the dead monster beside it does not set it off.
        EXPECT_EQ(TimesStarted("bang.wav", from), 0);
        EXPECT_EQ(World.TimedObject[1], o);
        // The player 0.4 cells from its edge does, heard with a wall in between.
        World.PlayerX = 7.99f;
        // The gap is 8.5 - 7.99 - 0.1 = 0.41 cells, the 0.1 being the charge's size. The wall cell
        // begins at x 8, so at 7.99 the player is still in the open cell before it.
        Run(0.6);
        EXPECT_EQ(TimesStarted("bang.wav", from), 1);
        EXPECT_EQ(TimesStarted(c.echo, from), 1);
        EXPECT_EQ(LastStartVolume(c.echo), -2500);
        EXPECT_EQ(World.TimedObject[1], 0);
        // The spent charge keeps its row in the table but changes kind, can no longer be detected
        // and loses its name sound.
        EXPECT_EQ(O(o).ObjectType, ObjectKind::kSoundObject);
        EXPECT_EQ(O(o).Attributes, ObjectAttr::kNotDetectable);
        EXPECT_TRUE(O(o).NameWave.empty());
        EXPECT_EQ((Data.LevelMap(Column(8.5f), Column(5.5f)) & kWallBit) == 0, c.wallGoes);
        Data.LevelMap(Column(8.5f), Column(5.5f)) &= ~kWallBit;
    }
}

TEST_F(DeathsTest, AChargeOfAnotherKindCountsSilentlyAndOneWithoutFuseBitsGoesOffWhenDue) {
    Def.TimedBlastSound = "bang.wav";
    const int32_t o = AddObject(3, 8.5f, 5.5f);
    World.TimedObject[2] = o;
    World.TimedObjectTime[2] = Shell.Time.GameClock + 2.5f;
    const size_t from = hp->sound.calls.size();
    Run(2.0);
    EXPECT_EQ(TimesStarted("nm", from), 0);
    EXPECT_EQ(TimesStarted("bang.wav", from), 0);
    // The player stays six cells away, so it is the due time of 2.5 s, passed during this second,
    // that sets the charge off.
    Run(1.0);
    EXPECT_EQ(TimesStarted("bang.wav", from), 1);
    EXPECT_EQ(World.TimedObject[2], 0);
    // A slot naming a row beyond the object table is let go without harm.
    World.TimedObject[3] = 500;
    // A time of 0 is already past, so the slot is due at once. The table holds a single object
    // here, and the slot must be emptied without using row 500.
    World.TimedObjectTime[3] = 0;
    Run(0.6);
    EXPECT_EQ(World.TimedObject[3], 0);
}

// Health is the hit points as a percentage of the maximum. At 10 and 15 the heart beats every 2nd
// check, at 20 and 25 every 3rd, at 30 and 35 every 4th and at 50 every 6th, so twelve checks give
// 6, 4, 3 and 2 beats. At 50.1 it is silent, and a negative health gets the slowest and quietest
// beat.
TEST_F(DeathsTest, TheHeartBeatsFasterAndLouderAsHealthFalls) {
    struct Case {
        float health;
        int beats, volume;  // in twelve checks
    };
    Def.HeartbeatSound = "beat.wav";
    for (Case c : {Case{10, 6, -500}, Case{15, 6, -500}, Case{20, 4, -750}, Case{25, 4, -750},
                   Case{30, 3, -1000}, Case{35, 3, -1000}, Case{50, 2, -1500}, Case{50.1f, 0, 1},
                   Case{-10, 2, -1500}}) {
        SCOPED_TRACE(c.health);
        // The checks are counted across calls, so each case starts the count again.
        World.HeartbeatChecks = 0;
        World.MaxHitPoints = 200;
        // With a maximum of 200 the hit points are twice the percentage: 15 becomes 30.
        World.HitPoints = c.health * 2;
        const size_t from = hp->sound.calls.size();
        for (int k = 0; k < 12; ++k) HeartbeatStep();
        EXPECT_EQ(TimesStarted("beat.wav", from), c.beats);
        // LastStartVolume searches the whole log, so in a case without beats it would answer with
        // the volume of an earlier case.
        if (c.beats > 0) {
            EXPECT_EQ(LastStartVolume("beat"), c.volume);
        }
    }
    // The first beat comes with the second check; without a full health none comes.
    World.HeartbeatChecks = 0;
    // 10 of 200 is 5 percent, low enough for a beat on every second check.
    World.HitPoints = 10;
    HeartbeatStep();
    size_t from = hp->sound.calls.size();
    HeartbeatStep();
    EXPECT_EQ(TimesStarted("beat.wav", from), 1);
    World.MaxHitPoints = 0;
    from = hp->sound.calls.size();
    for (int k = 0; k < 12; ++k) HeartbeatStep();
    EXPECT_EQ(TimesStarted("beat.wav", from), 0);
}

TEST_F(DeathsTest, TheGameStepBeatsTheHeartOnlyWhileTheHeartbeatIsOn) {
    Def.HeartbeatSound = "beat.wav";
    World.HitPoints = 10;
    for (int32_t on : {0, -1}) {
        Def.HeartbeatOn = on;
        const size_t from = hp->sound.calls.size();
        Run(3.0);
        EXPECT_EQ(TimesStarted("beat.wav", from) > 0, on != 0) << on;
    }
}

// One fatal blow with three outcomes: the game ends; an invincible player hears the death sound
// but is put back to the full 100; or a death trigger takes over, with neither death sound nor
// game over.
TEST_F(DeathsTest, ThePlayersDeathEndsTheGameIsCheatedOrGoesToTheScript) {
    struct Case {
        bool invincible, label;
        bool deathSound, gameOver;
        float hitPoints;
    };
    Def.GameOverSound = "bang.wav";
    for (Case c : {Case{false, false, true, true, -1}, Case{true, false, true, false, 100},
                   Case{false, true, false, false, -1}}) {
        SCOPED_TRACE(c.invincible * 10 + c.label);
        g_runs.clear();
        Shell.Game.GameOver = false;
        Input.TotallyInvincible = c.invincible ? -1 : 0;
        Data.DeathTrigger = c.label ? 12 : 0;
        World.HitPoints = 30;
        // A step at 30 hit points lets the engine see that value, from which the blow is then
        // measured: 30 - (-20) = 50.
        Run(0.01);
        const size_t from = hp->sound.calls.size();
        const double before = hp->clock.now;
        World.HitPoints = -20;  // from 30 straight past 0 in one step
        // When the game ends, the step waits through the sounds itself: one second of death.wav
        // and three of silence make the 4.0 checked below, although only 0.2 s are asked for here.
        const LoopExit exit = Run(0.2);
        EXPECT_EQ(TimesStarted("death.wav", from), c.deathSound ? 1 : 0);
        EXPECT_FLOAT_EQ(Triggers.Result, 50);  // the whole fatal blow
        EXPECT_EQ(Shell.Game.GameOver, c.gameOver);
        EXPECT_EQ(World.HitPoints, c.hitPoints);
        if (c.gameOver) {
            // The death sound and three silent seconds pass before the game-over sound.
            EXPECT_GE(hp->clock.now - before, 4.0);
            EXPECT_EQ(exit, LoopExit::TitleMenu);
            EXPECT_EQ(TimesStarted("bang.wav", from), 1);
        } else {
            EXPECT_EQ(exit, LoopExit::Stay);
            EXPECT_LT(hp->clock.now - before, 2.0);
        }
        if (c.label) {
            EXPECT_EQ(g_runs, (std::vector<TriggerRunSeen>{{12, kSourcePlayer, 0, 0}}));
            // The hit points had already been raised from -20 to -1 when the chain ran.
            EXPECT_EQ(g_hitPointsAtRun, -1);
        } else {
            EXPECT_TRUE(g_runs.empty());
        }
        // Play is switched on again so that the next case does not depend on how this one ended.
        Shell.Game.GamePlayOn = true;
    }
}

TEST_F(DeathsTest, AnAttackedMonsterWakesMapWideAndBelowHalfHealthMayFlee) {
    struct Case {
        int32_t hitPoints, original, movement;
        bool mayFlee;
    };
    // Fleeing needs hit points strictly below half the original: 40 of 100 may flee, 50 of 100 may
    // not. An original of 0 or the kNoAutoFleeing flag rules it out.
    for (Case c : {Case{40, 100, 0, true}, Case{50, 100, 0, false},
                   Case{40, 100, MonsterMove::kNoAutoFleeing, false}, Case{40, 0, 0, false}}) {
        SCOPED_TRACE(c.hitPoints * 1000 + c.original);
        Data.MonsterCount = 0;
        const int32_t m = Monster(5.5f, 5.5f, MonsterAttr::kDefensiveOnly);
        M(m).HitPoints = c.hitPoints;
        M(m).OriginalHitPoints = c.original;
        M(m).MovementFlags = c.movement;
        int fled = 0;
        for (int k = 0; k < 200; ++k) {
            // Cleared before each attack so that every round is a separate draw and the flights
            // can be counted.
            M(m).Attributes &= ~MonsterAttr::kFleesFromYou;
            OnMonsterAttacked(m);
            fled += (M(m).Attributes & MonsterAttr::kFleesFromYou) != 0;
        }
        if (c.mayFlee) {
            // Whether a monster flees is left to chance, so the test accepts a wide band of 6 to
            // 39 flights in 200 attacks.
            EXPECT_GT(fled, 5);
            EXPECT_LT(fled, 40);
        } else {
            EXPECT_EQ(fled, 0);
        }
        EXPECT_EQ(M(m).Attributes & MonsterAttr::kDefensiveOnly, 0);
        // The detect distance becomes the diagonal of the 12 x 12 map, about 16.97, which reaches
        // from corner to corner.
        EXPECT_NEAR(M(m).DetectDistance, std::sqrt(12.f * 12 + 12 * 12), 1e-3);
    }
}

TEST_F(DeathsTest, AScoreWritesTheCheatListOnCrossingItsThresholdAndAnOverflowLeavesIt) {
    struct Case {
        int32_t before, add, after;
        bool logged, listWritten;
    };
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    Def.CheatCodePoints = 1000;
    // The list is written when the score goes from below 1000 to above it: 900 + 200 does so, 900
    // + 100 only reaches it, and 1000 + 50 already starts on it. A sum outside int32_t is dropped
    // whole and logged, while kMax - 5 + 5 lands exactly on the limit and is kept.
    for (Case c :
         {Case{900, 200, 1100, false, true}, Case{900, 100, 1000, false, false},
          Case{1000, 50, 1050, false, false}, Case{kMax - 5, 10, kMax - 5, true, false},
          Case{kMin + 5, -10, kMin + 5, true, false}, Case{kMax - 5, 5, kMax, false, false}}) {
        SCOPED_TRACE(c.before);
        // A fresh folder removes the log and the list left by the case before, either of which
        // would spoil the checks below.
        RemoveFolderTree(Shell.Folders.UserFolder);
        MakeFolders(Shell.Folders.UserFolder);
        World.Points = c.before;
        AddScore(c.add);
        EXPECT_EQ(World.Points, c.after);
        const std::string log = ReadAll(Shell.Folders.UserFolder + "error.log");
        EXPECT_EQ(log.find("AddScore") != std::string::npos, c.logged) << log;
        EXPECT_EQ(FileExists(Shell.Folders.UserFolder + "cheatcodes.txt"), c.listWritten);
    }
}

}  // namespace
}  // namespace vorrik
