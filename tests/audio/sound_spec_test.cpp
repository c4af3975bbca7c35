/*
 * Runs PlaySoundSpec on one-line sound texts, a file name followed by options, and checks its
 * result and its effects. The fixture starts the sound engine, puts the primary speech channel in
 * mode 3 and writes a half-second door.wav, so a text can end as a played sound, a queue entry or
 * speech. Played sounds are read from the headless device's call log, the rest from the shared
 * Audio and Data state.
 */
#include "engine/audio/sound_spec.h"

#include "audio/wave_fixtures.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/sound_handles.h"
#include "engine/audio/sound_system.h"
#include "engine/audio/speech.h"
#include "engine/data/data_state.h"
#include "engine/world/world_state.h"
#include "engine_test.h"

namespace vorrik {
namespace {

class SoundSpecTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        DSInit();
        TTSSetup(3, false);
        ASSERT_TRUE(testing::WriteToneFile(Shell.Folders.GameFolder + "door.wav", 0.5));
    }
    std::vector<platform::SoundCall> Plays() { return hp->sound.CallsOf("play"); }
};

// The caller's volume -100 and pan 300 hold until the text names its own, so VOLUME:-2000 with
// LOOP plays at -2000 and pan 300. One value out of range refuses the whole text: F:1001 plays,
// while F:1000 and F:44101 give -1 and no sound.
TEST_F(SoundSpecTest, WordsAndOptions) {
    struct Case {
        const char* spec;
        int32_t result;
        bool plays;
        int volume, pan;
        bool looping;
    } cases[] = {
        {"door.wav v:-3000 p:2000", 0, true, -3000, 2000, false},
        {"door.wav", 0, true, -100, 300, false},  // the caller's volume and pan
        {"door.wav  VOLUME:-2000   LOOP", 0, true, -2000, 300, true},
        {"door.wav F:1001", 0, true, -100, 300, false},
        {"door.wav K:-1 P:-10000", 0, true, -100, -10000, false},
        {"door.wav NOPLAY", 0, false},
        {"door.wav V:500", -1, false},
        {"door.wav V:-10001", -1, false},
        {"door.wav F:1000", -1, false},
        {"door.wav F:44101", -1, false},
        {"door.wav P:10001", -1, false},
        {"door.wav K:3", -1, false},
        {"door.wav H:21", -1, false},
        {"door.wav LOUD", -1, false},
        {"door.wav V:LOUD", -1, false},
        {"door.wav X:5", -1, false},
        {"door.wav V:1e20", -1, false},
        {"door.wav Q LOOP", -1, false},
        {"door.wav 3D Q", -1, false},
        {"   ", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.spec);
        std::size_t before = Plays().size();
        EXPECT_EQ(PlaySoundSpec(c.spec, -100, -1, 300, 0, false, 0), c.result);
        auto plays = Plays();
        ASSERT_EQ(plays.size(), before + (c.plays ? 1 : 0));
        if (c.plays) {
            EXPECT_EQ(plays.back().volume, c.volume);
            EXPECT_EQ(plays.back().pan, c.pan);
            EXPECT_EQ(plays.back().looping, c.looping);
        }
        // Frees the handles so that a looping sound of one row does not play on into the next. The
        // braces pass a temporary, so the call cannot change h.
        for (int32_t h = 1; h <= 100; ++h) DeleteSound(int32_t{h});
    }
}

TEST_F(SoundSpecTest, QueuedAndSpokenTexts) {
    EXPECT_EQ(PlaySoundSpec("door.wav Q v:-700", 0, -1, 0, 0, false, 0), 0);
    // The entry is found at the write index after the call, so that index names the last entry
    // written, not the next free one.
    EXPECT_EQ(Audio.QueueName[Audio.QueueWriteIndex], "DOOR.WAV");
    EXPECT_EQ(Audio.QueueVolume[Audio.QueueWriteIndex], -700);
    // After a leading # the rest is spoken as it stands: LOUD and Q 3D, refused as options
    // elsewhere, are plain words here.
    EXPECT_EQ(PlaySoundSpec("#Door.wav LOUD Q 3D", 0, -1, 0, 0, false, 0), 0);
    ASSERT_EQ(hp->speech.spoken.size(), 1u);
    EXPECT_EQ(hp->speech.spoken[0].text, "Door.wav LOUD Q 3D");
}

TEST_F(SoundSpecTest, CheckingPlaysNothing) {
    struct Case {
        const char* spec;
        int32_t result;
    } cases[] = {
        {"door.wav v:-3000", 0}, {"DOOR.WAV", 0},       {"missing.wav", -1},
        {"missing.wav Q", -1},   {"door.wav Q 3D", -1}, {"#Hello", 0},
    };
    // The sixth argument asks for a check only. Bad options and missing files still give -1, and
    // DOOR.WAV finds door.wav.
    for (auto c : cases) EXPECT_EQ(PlaySoundSpec(c.spec, 0, -1, 0, 0, true, 0), c.result) << c.spec;
    EXPECT_TRUE(Plays().empty());
    EXPECT_EQ(Audio.QueueWriteIndex, 0);
    EXPECT_TRUE(hp->speech.spoken.empty());
}

TEST_F(SoundSpecTest, BusyChannelPlaysNothing) {
    EXPECT_EQ(PlaySoundSpec("door.wav H:3", 0, -1, 0, 0, false, 0), 0);
    int32_t held = Audio.SoundChannels[3];
    ASSERT_GT(held, 0);
    EXPECT_TRUE(IsPlaying(held));
    // The channel still holds a playing sound, so the call returns 0 but leaves the first sound
    // and its handle in place.
    EXPECT_EQ(PlaySoundSpec("door.wav H:3", 0, -1, 0, 0, false, 0), 0);
    EXPECT_EQ(Plays().size(), 1u);
    EXPECT_EQ(Audio.SoundChannels[3], held);

    hp->clock.now += 0.6;  // the sound has ended: the channel plays the next one
    EXPECT_EQ(PlaySoundSpec("door.wav H:3", 0, -1, 0, 0, false, 0), 0);
    EXPECT_EQ(Plays().size(), 2u);
    EXPECT_GT(Audio.SoundChannels[3], 0);

    EXPECT_EQ(PlaySoundSpec("door.wav H:0 LOOP", 0, -1, 0, 0, false, 0), 0);
    EXPECT_GT(Audio.SongHandle, 0);
    EXPECT_TRUE(IsPlaying(Audio.SongHandle));
}

// The last argument picks the place of a 3D sound: 1 is object row 1, -2 is monster row 2 and 0 is
// the player.
TEST_F(SoundSpecTest, PlacedLoopsAreKeptByTheirObject) {
    Data.ObjectTable.Resize(2);
    Data.ObjectCount = 2;
    Data.ObjectTable[1].PositionX = 3.5f;
    Data.ObjectTable[1].PositionY = 7.5f;
    Data.ObjectTable[1].PositionZ = 1;
    // Row 2 has the attribute beforehand, so its loop is recorded in SoundBuffer but LoopSoundOn
    // stays false.
    Data.ObjectTable[2].Attributes = ObjectAttr::kSoundSignature;
    Data.MonsterTable.Resize(2);
    Data.MonsterTable[2].PositionX = 9;
    World.PlayerX = 4;

    EXPECT_EQ(PlaySoundSpec("door.wav 3D LOOP", 0, -1, 0, 0, false, 1), 0);
    EXPECT_EQ(Audio.SoundX, 3.5f);
    EXPECT_EQ(Audio.SoundY, 7.5f);
    EXPECT_EQ(Audio.SoundZ, 1.0f);
    const ObjectRecord& one = Data.ObjectTable[1];
    EXPECT_GT(one.SoundBuffer, 0);
    EXPECT_TRUE(one.LoopSoundOn);
    EXPECT_TRUE(one.Attributes & ObjectAttr::kSoundSignature);
    int32_t kept = one.SoundBuffer;
    EXPECT_EQ(PlaySoundSpec("door.wav 3D LOOP", 0, -1, 0, 0, false, 1), 0);
    EXPECT_EQ(one.SoundBuffer, kept);  // the second loop plays on unrecorded
    EXPECT_EQ(Plays().size(), 2u);

    EXPECT_EQ(PlaySoundSpec("door.wav 3D LOOP", 0, -1, 0, 0, false, 2), 0);
    EXPECT_GT(Data.ObjectTable[2].SoundBuffer, 0);
    EXPECT_FALSE(Data.ObjectTable[2].LoopSoundOn);

    EXPECT_EQ(PlaySoundSpec("door.wav 3D", 0, -1, 0, 0, false, -2), 0);
    EXPECT_EQ(Audio.SoundX, 9.0f);
    EXPECT_EQ(PlaySoundSpec("door.wav 3D", 0, -1, 0, 0, false, 0), 0);
    EXPECT_EQ(Audio.SoundX, 4.0f);
    // A row that does not exist is passed over; the sound still plays.
    EXPECT_EQ(PlaySoundSpec("door.wav 3D LOOP", 0, -1, 0, 0, false, 99), 0);
    EXPECT_EQ(Audio.SoundX, 4.0f);
    EXPECT_EQ(Plays().size(), 6u);
}

}  // namespace
}  // namespace vorrik
