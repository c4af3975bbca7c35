// Where the monsters are heard: their loops placed and muffled by walls, the behind cue,
// the hit sounds, the nearest-monster alert and the monster markers of the display.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/data/definition.h"
#include "engine/input/input_state.h"
#include "engine/platform/platform.h"
#include "engine/world/monster_sound_placement.h"
#include "world/monster_fixture.h"

namespace vorrik {
namespace {

using platform::Control;

// Places the player in the middle of the open level facing north, so a smaller y is behind and a
// larger y ahead. The clock starts at 100 because a HitTime of 0 means no hit, and a hit at the
// present moment has to differ from that.
class MonsterSoundTest : public testing::MonsterTest {
  protected:
    void SetUp() override {
        MonsterTest::SetUp();
        // This needs the base SetUp first: it opens the device and writes the tones into the game
        // folder.
        OpenSounds({"growl.wav", "behind.wav", "hitcue.wav", "ouch.wav", "die.wav", "alert.wav",
                    "alertback.wav"});
        Def.MonsterBehindSound = "behind.wav";
        Def.MonsterHitSound = "hitcue.wav";
        Def.MonsterAlertSounds[1] = "alert.wav";
        Def.MonsterAlertSounds[2] = "alertback.wav";
        World.PlayerX = 5.5f;
        World.PlayerY = 5.5f;
        World.DirectionFacing = 90;
        Shell.Time.GameClock = 100;
    }
    // A monster with its loop running.
    int32_t Growler(float x, float y) {
        // With speed 0 and no attributes, the monster stands wherever a test puts it, and the
        // placement pass alone changes its sound.
        int32_t m = AddMonster(x, y, 0, 0, 0);
        StartLoop(m, "growl.wav");
        return m;
    }
    // Works only while the loop has a voice, since VoiceOf returns null otherwise. A volume of 0
    // is full and -10000 is silence.
    int LoopVolume(int32_t m) const { return VoiceOf(M(m).SoundBuffer1)->volume; }
};

TEST_F(MonsterSoundTest, MonsterBehindThePlayerGetsTheBehindCueUntilItComesAround) {
    int32_t m = Growler(5.5f, 3.5f);
    size_t from = hp->sound.calls.size();
    UpdateMonsterSoundPlacement();
    ASSERT_GT(M(m).SoundBuffer2, 0);
    const auto* cue = VoiceOf(M(m).SoundBuffer2);
    ASSERT_NE(cue, nullptr);
    EXPECT_EQ(TimesStarted("behind.wav", from), 1);
    EXPECT_TRUE(cue->playing);
    EXPECT_TRUE(cue->looping);
    // The loop's deferred position took effect at the pass's one commit.
    const auto* loop = VoiceOf(M(m).SoundBuffer1);
    // One cell is 1000 device units and the map's y becomes the device's z, so (5.5, 3.5) is heard
    // at x 5500, z 3500.
    EXPECT_FLOAT_EQ(loop->position.x, 5500);
    EXPECT_FLOAT_EQ(loop->position.z, 3500);
    EXPECT_FALSE(loop->hasPending);
    int commits = 0;
    for (size_t i = from; i < hp->sound.calls.size(); ++i)
        commits += hp->sound.calls[i].op == "commit";
    EXPECT_EQ(commits, 1);

    // Still behind: the cue follows the monster.
    M(m).PositionX = 4.5f;
    // The same handle after the pass, with the new position, shows that the running cue was moved
    // and not started again.
    int32_t cueHandle = M(m).SoundBuffer2;
    UpdateMonsterSoundPlacement();
    EXPECT_EQ(M(m).SoundBuffer2, cueHandle);
    EXPECT_FLOAT_EQ(VoiceOf(cueHandle)->position.x, 4500);

    // The device voice is noted before the monster comes around, because the pass clears the
    // handle when it deletes the cue.
    int cueVoice = Audio.SoundBuffers[cueHandle].Buffer;
    M(m).PositionY = 7.5f;
    UpdateMonsterSoundPlacement();
    EXPECT_EQ(M(m).SoundBuffer2, 0);
    EXPECT_EQ(hp->sound.Find(cueVoice), nullptr);
    EXPECT_EQ(TimesStarted("behind"), 1);
}

// Behind means more than 90 degrees off the player's facing. At two cells to the side, a y lower
// by 0.00035 makes 90.01 degrees, which is just enough.
TEST_F(MonsterSoundTest, WhoIsHeardBehind) {
    struct Case {
        float x, y;
        int32_t surround, movement;
        bool moved, behind;
    } cases[] = {
        {7.5f, 5.5f, 0, 0, false, false},       // exactly 90 degrees to the side
        {7.5f, 5.4996509f, 0, 0, false, true},  // 90.01 degrees
        {5.5f, 3.5f, 1, 0, false, false},       // no behind cues in surround mode 1
        {5.5f, 3.5f, 0, MonsterMove::kQuietWhenStopped, false, false},
        {5.5f, 3.5f, 0, MonsterMove::kQuietWhenStopped, true, true},
    };
    for (const auto& c : cases) {
        Audio.SurroundSoundOption = c.surround;
        Data.MonsterCount = 0;
        int32_t m = Growler(c.x, c.y);
        M(m).MovementFlags = c.movement;
        M(m).Moved = c.moved;
        UpdateMonsterSoundPlacement();
        EXPECT_EQ(M(m).SoundBuffer2 > 0, c.behind) << c.x << " " << c.y << " " << c.surround;
        // Resetting MonsterCount forgets the rows but not their voices, so both sounds are freed
        // here; the second handle is 0 in the cases without a cue.
        DeleteSound(M(m).SoundBuffer1);
        DeleteSound(M(m).SoundBuffer2);
    }
}

// Stopping treats the two sounds differently: the cue is deleted, while the loop keeps its voice
// and is turned down to -10000, ready to be heard again when the monster moves.
TEST_F(MonsterSoundTest, QuietMonsterStandingStillIsSilentAndLosesItsCue) {
    int32_t m = Growler(5.5f, 3.5f);
    M(m).MovementFlags = MonsterMove::kQuietWhenStopped;
    M(m).Moved = true;
    UpdateMonsterSoundPlacement();
    ASSERT_GT(M(m).SoundBuffer2, 0);
    EXPECT_EQ(LoopVolume(m), 0);
    M(m).Moved = false;
    UpdateMonsterSoundPlacement();
    EXPECT_EQ(M(m).SoundBuffer2, 0);
    EXPECT_EQ(LoopVolume(m), -10000);
}

// The wall test is repeated in every pass: once the level is open again, the next pass brings both
// loops and the cue back to 0.
TEST_F(MonsterSoundTest, WallBetweenDropsTheLoopAndTheCueToTheMonsterVolume) {
    // A value other than the -1500 that applies when a test sets nothing shows that the setting is
    // what is used.
    Def.MonsterVolume = -1800;
    int32_t ahead = Growler(5.5f, 8.5f);
    int32_t behind = Growler(5.5f, 2.5f);
    WallAt(5.5f, 7.5f);
    WallAt(5.5f, 3.5f);
    UpdateMonsterSoundPlacement();
    EXPECT_EQ(LoopVolume(ahead), -1800);
    EXPECT_EQ(LoopVolume(behind), -1800);
    EXPECT_EQ(VoiceOf(M(behind).SoundBuffer2)->volume, -1800);

    OpenLevel(12, 12);
    UpdateMonsterSoundPlacement();
    EXPECT_EQ(LoopVolume(ahead), 0);
    EXPECT_EQ(LoopVolume(behind), 0);
    EXPECT_EQ(VoiceOf(M(behind).SoundBuffer2)->volume, 0);
}

TEST_F(MonsterSoundTest, AsleepOrInvisibleLoopsPlayFullWhereTheyWere) {
    int32_t sleeper = Growler(5.5f, 2.5f);
    WallAt(5.5f, 3.5f);
    UpdateMonsterSoundPlacement();
    int32_t cue = M(sleeper).SoundBuffer2;
    ASSERT_GT(cue, 0);
    M(sleeper).Attributes = MonsterAttr::kAsleep;
    // The new place gives the pass something to send if it still placed a sleeper's sounds, so the
    // absence of a position call below has meaning.
    M(sleeper).PositionX = 8.5f;
    size_t from = hp->sound.calls.size();
    UpdateMonsterSoundPlacement();
    EXPECT_EQ(LoopVolume(sleeper), 0);
    EXPECT_EQ(M(sleeper).SoundBuffer2, cue);  // neither moved nor deleted
    for (size_t i = from; i < hp->sound.calls.size(); ++i)
        EXPECT_NE(hp->sound.calls[i].op, "position");
}

// The hit sounds start only in the pass whose clock equals HitTime. The time itself outlives that
// pass: it is still set 0.5 later and is cleared by 1.6 later.
TEST_F(MonsterSoundTest, HitPlaysTheCueAndTheHitSoundInItsPassOnly) {
    int32_t m = Growler(5.5f, 8.5f);
    M(m).HitWave = "ouch.wav";
    M(m).HitTime = 100;
    UpdateMonsterSoundPlacement();
    EXPECT_EQ(TimesStarted("hitcue"), 1);
    EXPECT_EQ(TimesStarted("ouch"), 1);
    EXPECT_EQ(LoopVolume(m), -10000);  // the hit sound is heard alone
    Shell.Time.GameClock = 100.5f;
    UpdateMonsterSoundPlacement();
    EXPECT_EQ(TimesStarted("hitcue"), 1);
    EXPECT_EQ(TimesStarted("ouch"), 1);
    EXPECT_EQ(LoopVolume(m), 0);
    EXPECT_EQ(M(m).HitTime, 100);
    Shell.Time.GameClock = 101.6f;
    UpdateMonsterSoundPlacement();
    EXPECT_EQ(M(m).HitTime, 0);
}

// The general cue is for living monsters that are not allies. The monster's own hit sound plays in
// all cases but one, where a death sound takes its place.
TEST_F(MonsterSoundTest, WhoHearsWhatOfAHit) {
    struct Case {
        int32_t hitPoints, attributes;
        const char* deathWave;
        int cues, hitSounds;
    } cases[] = {
        {10, 0, "", 1, 1},
        {10, MonsterAttr::kActsAsAlly, "", 0, 1},
        {0, 0, "", 0, 1},         // dead without a death sound: the hit sound still plays
        {0, 0, "die.wav", 0, 0},  // its death sound is what is heard
    };
    for (const auto& c : cases) {
        Data.MonsterCount = 0;
        int32_t m = Growler(5.5f, 8.5f);
        M(m).HitPoints = c.hitPoints;
        M(m).Attributes = c.attributes;
        M(m).DeathWave = c.deathWave;
        M(m).HitWave = "ouch.wav";
        M(m).HitTime = 100;
        // The device's call log runs on through all cases, so each counts from its own starting
        // point.
        size_t from = hp->sound.calls.size();
        UpdateMonsterSoundPlacement();
        EXPECT_EQ(TimesStarted("hitcue", from), c.cues) << c.hitPoints << c.attributes;
        EXPECT_EQ(TimesStarted("ouch", from), c.hitSounds) << c.hitPoints << c.deathWave;
        DeleteSound(M(m).SoundBuffer1);
    }
}

// For a short while after a hit the wall between is ignored and the loop plays at 0 instead of
// -1500, so the player can hear the monster that was hit.
TEST_F(MonsterSoundTest, WithoutAHitSoundTheLoopIsHeardThroughWallsAfterAHit) {
    int32_t m = Growler(5.5f, 8.5f);
    WallAt(5.5f, 7.5f);
    M(m).HitTime = 100;
    Shell.Time.GameClock = 100.5f;
    UpdateMonsterSoundPlacement();
    EXPECT_EQ(LoopVolume(m), 0);
    Shell.Time.GameClock = 101.6f;
    UpdateMonsterSoundPlacement();
    EXPECT_EQ(LoopVolume(m), -1500);
    EXPECT_EQ(M(m).HitTime, 0);
    // A monster never hit stays muffled in a level's first moments too.
    Shell.Time.GameClock = 0.5f;
    // Here clock minus HitTime is 0.5, the same as just after the hit above. Only taking HitTime 0
    // as no hit keeps the loop muffled.
    UpdateMonsterSoundPlacement();
    EXPECT_EQ(LoopVolume(m), -1500);
}

// The distance is counted to the monster's edge and must be below the limit: 3.25 less a size of
// 0.25 is exactly 3 and stays silent. These monsters have no loop, so the alert does not depend on
// one.
TEST_F(MonsterSoundTest, NearestMonsterInRangeSoundsTheAlertAheadOrBehind) {
    Def.NearestMonsterAlert = true;
    Def.MonsterAlertDistance = 3;
    AddMonster(5.5f, 7.5f, 0, 0, 0);  // 1.9 away, ahead
    AddMonster(5.5f, 4.5f, 0, 0, 0);  // 0.9 away, behind: the nearest
    int32_t edge = AddMonster(5.5f, 8.75f, 0, 0, 0);
    M(edge).Size = 0.25f;  // exactly at the alert distance: out of range
    UpdateMonsterSoundPlacement();
    EXPECT_EQ(TimesStarted("alertback"), 1);
    // The names are matched as substrings, so the dot is needed here: a bare "alert" would count
    // alertback.wav as well, which is what the last check of this test wants.
    EXPECT_EQ(TimesStarted("alert.wav"), 0);

    Data.MonsterCount = 0;
    AddMonster(5.5f, 7.5f, 0, 0, 0);
    int32_t far = AddMonster(5.5f, 8.75f, 0, 0, 0);
    M(far).Size = 0.25f;
    UpdateMonsterSoundPlacement();
    EXPECT_EQ(TimesStarted("alert.wav"), 1);

    Data.MonsterCount = 0;
    AddMonster(5.5f, 8.75f, 0, 0, 0);
    Data.MonsterTable[1].Size = 0.25f;
    size_t from = hp->sound.calls.size();
    UpdateMonsterSoundPlacement();
    EXPECT_EQ(TimesStarted("alert", from), 0);
}

// Facing north, x 1.5 gives a left edge of 1.5 * 2500 + 700 = 4450. The other compass words shift
// the marker by whole multiples of 2500.
TEST_F(MonsterSoundTest, AtMostFourMarkersForMonstersInClearView) {
    Shell.Startup.DisplayOption = true;
    World.DisplayMinX = World.DisplayMinY = 0;
    World.DisplayMaxX = World.DisplayMaxY = 10;
    struct Case {
        const char* compass;
        int left, top;
    } cases[] = {
        {"North", 4450, 50}, {"East", 1950, 2550}, {"West", 6950, 5050}, {"South", 4450, 7550}};
    int32_t m = Growler(1.5f, 2.5f);
    auto& window = *platform::Plat().window;
    for (const auto& c : cases) {
        World.CompassWord = c.compass;
        UpdateMonsterSoundPlacement();
        const auto& marker = window.Ctl(Control::SHPMonster, 0);
        EXPECT_TRUE(marker.visible) << c.compass;
        EXPECT_EQ(marker.left, c.left) << c.compass;
        EXPECT_EQ(marker.top, c.top) << c.compass;
        EXPECT_FALSE(window.Ctl(Control::SHPMonster, 1).visible);
    }
    World.CompassWord = "North";
    // With the first monster these make five in view for four markers. Markers go out in row
    // order, so the fourth belongs to x 4.5 and the one at 6.5 gets none.
    for (float x : {2.5f, 3.5f, 4.5f, 6.5f}) Growler(x, 8.5f);
    UpdateMonsterSoundPlacement();
    for (int k = 0; k < 4; ++k) EXPECT_TRUE(window.Ctl(Control::SHPMonster, k).visible) << k;
    EXPECT_EQ(window.Ctl(Control::SHPMonster, 3).left, 4.5 * 2500 + 700);  // not the fifth

    // Behind a wall or out of the window, none is shown.
    for (int32_t i = 1; i <= Data.MonsterCount; ++i) M(i).PositionY = 10.5f;
    M(m).PositionY = 2.5f;
    // The line from the player to the monster at (1.5, 2.5) passes through (2.83, 3.5), inside
    // this wall cell. The other monsters, at 10.5, are past the window's limit of 10.
    WallAt(2.5f, 3.5f);
    WallAt(5.5f, 4.5f);
    UpdateMonsterSoundPlacement();
    for (int k = 0; k < 4; ++k) EXPECT_FALSE(window.Ctl(Control::SHPMonster, k).visible) << k;
}

TEST_F(MonsterSoundTest, BuilderWithMonsterSoundsOffLeavesEverythingAlone) {
    int32_t m = Growler(5.5f, 3.5f);
    Input.LevelBuildingMode = true;
    Shell.Game.MonstersActive = false;
    auto& marker = platform::Plat().window->Ctl(Control::SHPMonster, 2);
    // Set by hand so that a pass that did any work would be noticed, as it would hide a marker
    // that has no monster.
    marker.visible = true;
    size_t from = hp->sound.calls.size();
    UpdateMonsterSoundPlacement();
    EXPECT_EQ(hp->sound.calls.size(), from);
    EXPECT_EQ(M(m).SoundBuffer2, 0);
    EXPECT_TRUE(marker.visible);
    // Monster sounds switched off in play do not stop the pass.
    Input.LevelBuildingMode = false;
    UpdateMonsterSoundPlacement();
    EXPECT_GT(M(m).SoundBuffer2, 0);
    EXPECT_FALSE(marker.visible);
}

}  // namespace
}  // namespace vorrik
