// An ambient loop waits in its buffer, idle, while no listening direction points its way.
// Once other sounds have filled every other buffer, that idle buffer is taken over too:
// the loop must never play as the sound that took its buffer, and is heard again when its
// direction is.
#include <gtest/gtest.h>

#include <string>

#include "audio/wave_fixtures.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/sound_system.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/shell/shell_state.h"
#include "engine/world/surroundings.h"
#include "engine/world/world_state.h"
#include "engine_test.h"
#include "world/map_fixture.h"

namespace vorrik {
namespace {

class AmbienceTakeoverTest : public testing::EngineTest {
  protected:
    // The loops named `name` that are playing now.
    int PlayingNamed(const std::string& name) {
        int n = 0;
        for (const auto& [voice, v] : hp->sound.voices)
            if (v.playing && v.name == name) ++n;
        return n;
    }
};

TEST_F(AmbienceTakeoverTest, ALoopWhoseIdleBufferWasTakenOverIsLoadedAgain) {
    testing::LayOutMap({"#####", "#...#", "#...#", "#...#", "#####"});
    World.PlayerX = 2.5f;
    World.PlayerY = 2.5f;
    World.DirectionFacing = 90;  // north: the south loop waits unheard behind the player
    DSInit();
    Def.AmbientOption = -1;
    ASSERT_TRUE(testing::WriteToneFile(Shell.Folders.GameFolder + "south.wav", 1));
    constexpr int32_t kSouth = 7;
    Data.AmbientSound[kSouth] = "south.wav";
    Data.AmbientArgument[kSouth] = 0;
    Data.AmbientBuffer[kSouth] =
        PlaySound("south.wav", 0, -1, 0, 0, PlayNewCopy | PlayCategory3 | PlayLoadOnly | PlayLoop);
    ASSERT_GT(Data.AmbientBuffer[kSouth], 0);
    RefreshPlayerView(true);
    ASSERT_EQ(PlayingNamed("SOUTH.WAV"), 0);

    // A hundred other sounds, all still playing, take every buffer.
    for (int i = 1; i <= 100; ++i) {
        const std::string name = "other" + std::to_string(i) + ".wav";
        ASSERT_TRUE(testing::WriteToneFile(Shell.Folders.GameFolder + name, 5));
        PlaySound(name, 0, -1, 0, 0, 0);
    }
    const int32_t held = Data.AmbientBuffer[kSouth];
    EXPECT_TRUE(held == 0 || Audio.SoundBuffers[held].SoundName == "SOUTH.WAV")
        << "the south loop's handle names " << Audio.SoundBuffers[held].SoundName;

    // Facing south, the loop is heard as itself, and no other sound is started for it.
    for (auto& [voice, v] : hp->sound.voices) v.playing = false;
    World.DirectionFacing = 270;
    RefreshPlayerView(false);
    EXPECT_EQ(PlayingNamed("SOUTH.WAV"), 1);
    std::string others;
    for (const auto& [voice, v] : hp->sound.voices)
        if (v.playing && v.name != "SOUTH.WAV") others += v.name + " ";
    EXPECT_EQ(others, "") << "played for the south loop";
}

}  // namespace
}  // namespace vorrik
