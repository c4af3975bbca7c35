#include <cmath>

#include "engine/world/aiming_aid.h"
#include "world/object_fixture.h"

namespace vorrik {
namespace {

using testing::ObjectTest;

// A weapon that homes on monsters and an awake monster; the aid's tones are read back
// from the sound device.
class AimingAidTest : public ObjectTest {
  protected:
    void SetUp() override {
        ObjectTest::SetUp();
        testing::LayOutMap({"##########",  //
                            "#........#",  //
                            "#........#",  //
                            "#........#",  //
                            "#........#",  //
                            "#........#",  //
                            "#........#",  //
                            "#........#",  //
                            "#........#",  //
                            "##########"});
        Audio.ModifyFrequency = true;  // the player's sound settings allow pitch changes
        Def.AimingAidOn = 1;
        World.ScopeOn = true;
        World.BatteryCharge = 10;
        World.CurrentWeapon = 1;
        Data.WeaponTable[1].Flags = WeaponFlags::HomesOnMonster;
        Data.WeaponTable[1].Range = 20;
        Data.WeaponTable[1].AimError = 1;
        World.PlayerX = 4.5f;
        World.PlayerY = 4.5f;
        World.DirectionFacing = 90;  // north
        monster_ = AddMonster(4.5f, 4.5f);
        Data.MonsterTable[monster_].SoundBuffer1 = 1;  // it has noticed the player
    }
    // Puts the monster at the distance and at the angle right of the facing, runs a pass
    // and answers the proximity tone's volume and the frequency it was set to.
    std::pair<int, int> Tone(float distance, float angleRight) {
        float bearing = (90 - angleRight) * 3.14159265f / 180;
        MonsterRecord& m = Data.MonsterTable[monster_];
        m.PositionX = World.PlayerX + distance * std::cos(bearing);
        m.PositionY = World.PlayerY + distance * std::sin(bearing);
        size_t before = hp->sound.calls.size();
        AimingAidStep();
        int volume = 0, frequency = 0;
        for (size_t k = before; k < hp->sound.calls.size(); ++k) {
            const auto& c = hp->sound.calls[k];
            if (!EqualsNoCase(c.name, "proximity.wav")) continue;
            if (c.op == "play") volume = c.volume;
            if (c.op == "frequency") frequency = c.frequency;
        }
        return {volume, frequency};
    }
    int32_t monster_ = 0;
};

TEST_F(AimingAidTest, TheToneRisesAsTheTargetComesIntoLine) {
    auto wide = Tone(1.5f, 60);
    auto closer = Tone(1.5f, 30);
    auto inLine = Tone(1.5f, 1.5f);
    int base = World.ProximityBaseFrequency;
    ASSERT_GT(base, 0);
    EXPECT_NEAR(wide.second, base + 3000, 2);
    EXPECT_NEAR(closer.second, base + 6000, 2);
    EXPECT_NEAR(inLine.second, base + 8850, 2);
    EXPECT_EQ(wide.first, -300);  // within 90 degrees the tone is loud
    EXPECT_EQ(World.TargetMonster, monster_);
    EXPECT_EQ(World.AimTarget, monster_);
    EXPECT_NEAR(World.TargetDistance, 1.5f, 1e-3);
}

TEST_F(AimingAidTest, OffToTheSideTheVolumeFallsWithDistance) {
    auto one = Tone(1, 120);
    auto two = Tone(2, 120);
    auto four = Tone(4, 120);
    EXPECT_EQ(one.first, -500);
    EXPECT_EQ(two.first, -2000);
    EXPECT_EQ(four.first, -2500);
    EXPECT_EQ(one.second, World.ProximityBaseFrequency);
}

TEST_F(AimingAidTest, InTheSightsTheCueReplacesTheToneAndTheBatteryDrains) {
    Tone(3, 0);
    EXPECT_EQ(CallsFor("play", "ontarget.wav").size(), 1u);
    EXPECT_TRUE(CallsFor("play", "proximity.wav").empty());
    EXPECT_EQ(World.BatteryCharge, 9);
    EXPECT_NEAR(World.TargetDistance, 3, 1e-3);  // the in-sights mark is undone
    Shell.Game.TrainingMode = -1;
    Tone(3, 0);
    EXPECT_EQ(World.BatteryCharge, 9);
}

TEST_F(AimingAidTest, WithoutScopePowerNothingPlaysButTheTargetIsStillKept) {
    World.BatteryCharge = 0;
    Tone(2, 0);
    EXPECT_TRUE(hp->sound.CallsOf("play").empty());
    EXPECT_EQ(World.AimTarget, monster_);
    EXPECT_NEAR(World.TargetDistance, 2, 1e-3);
}

TEST_F(AimingAidTest, ALobbedWeaponTonesByHowFarTheRangeIsOff) {
    WeaponRecord& w = Data.WeaponTable[1];
    w.Flags = WeaponFlags::HomesOnMonster | WeaponFlags::Lobbed;
    w.AimError = 0.5f;
    w.Range = 5;
    Def.AimDistanceStart = 1;
    Def.AimDistanceStep = 1;  // four steps from the start to the range
    struct Case {
        float aim;
        int frequency;  // 0: the on-target cue
    } const cases[] = {{3, 0}, {2, 44100 - 8269}, {7, 11025}};
    for (const Case& c : cases) {
        World.AimDistance = c.aim;
        size_t cues = CallsFor("play", "ontarget.wav").size();
        size_t before = hp->sound.calls.size();
        Tone(3, 0);
        SCOPED_TRACE(c.aim);
        if (c.frequency == 0) {
            EXPECT_EQ(CallsFor("play", "ontarget.wav").size(), cues + 1);
            continue;
        }
        int played = 0;
        for (size_t k = before; k < hp->sound.calls.size(); ++k) {
            const auto& call = hp->sound.calls[k];
            if (call.op == "play" && EqualsNoCase(call.name, "range.wav")) played = call.frequency;
        }
        EXPECT_NEAR(played, c.frequency, 1);
    }
    World.AutoRange = 1;  // the aid sets the range itself, and the score is off the list
    Tone(2.5f, 0);
    EXPECT_FLOAT_EQ(World.AimDistance, 2.5f);
    EXPECT_EQ(Data.NoHighScore, -1);
}

}  // namespace
}  // namespace vorrik
