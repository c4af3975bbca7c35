/*
 * Checks how AnnounceFacing tells the player's direction, either as a three-digit bearing or as a
 * compass word. Each test sets World.DirectionFacing, calls it, and lets PlayUntil move playback
 * on so that the sounds show up in heard. Playback time runs on through a test, so each PlayUntil
 * names a later moment.
 */
#include <string>
#include <vector>

#include "engine/world/player_movement.h"
#include "world/play_fixture.h"

namespace vorrik {
namespace {

using namespace testing;

using FacingTest = RoomPlayTest;

// The bearing is 90 minus the facing, wrapped and rounded: 5 gives 085, and 359.6 gives 90.4, so
// 090.
TEST_F(FacingTest, BearingInDegreesIsQueuedDigitByDigit) {
    Data.UseDegrees = 1;
    struct Case {
        float facing;
        std::vector<std::string> sounds;
    } cases[] = {
        {90, {"wzero.wav", "wzero.wav", "wzero.wav"}},  // north: 000
        {0, {"wzero.wav", "nm9.wav", "wzero.wav"}},     // east: 090
        {359.6f, {"wzero.wav", "nm9.wav", "wzero.wav"}},
        {5, {"wzero.wav", "nm8.wav", "nm5.wav"}},
    };
    double t = 0;
    for (const Case& c : cases) {
        World.DirectionFacing = c.facing;
        World.ScratchValue = 7;
        heard.clear();
        AnnounceFacing(false);
        EXPECT_EQ(World.ScratchValue, 0);
        t += 1;
        PlayUntil(t);
        EXPECT_EQ(Names(), c.sounds) << c.facing;
        for (size_t i = 1; i < heard.size(); ++i) {
            EXPECT_GT(heard[i].time - heard[i - 1].time, 0.045) << "one after another";
        }
    }
}

TEST_F(FacingTest, CompassWordIsPannedAndSpokenWordsGetTheCue) {
    ASSERT_TRUE(WriteToneFile(Shell.GameFolder + "cue.wav", 0.05));
    Def.FacingOffsetSound = "cue.wav";
    World.DirectionFacing = 90;
    AnnounceFacing(false);
    EXPECT_NE(World.ScratchValue, 0);
    World.DirectionFacing = 100;
    AnnounceFacing(true);
    PlayUntil(0.5);
    ASSERT_EQ(Names(), (std::vector<std::string>{"n.wav", "n.wav"}));
    EXPECT_EQ(heard[0].pan, 0);
    EXPECT_EQ(heard[1].pan, 333);

    Audio.WordListActive = true;  // the word is spoken, which has no pan
    heard.clear();
    World.DirectionFacing = 90;
    AnnounceFacing(false);
    World.DirectionFacing = 100;
    AnnounceFacing(false);
    PlayUntil(1);
    // Facing 90 is exactly north and gets no cue; facing 100 gets one, carrying the pan of 333.
    ASSERT_EQ(Names(), (std::vector<std::string>{"n.wav", "n.wav", "cue.wav"}));
    EXPECT_EQ(heard[2].pan, 333);
}

}  // namespace
}  // namespace vorrik
