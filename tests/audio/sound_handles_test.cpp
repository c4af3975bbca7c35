/*
 * Tests the operations that take a sound handle and must pick the right table for it: up to 100 a
 * sound buffer, from 101 an Ogg slot, from 201 an MP3 slot. Buffers are played on the headless
 * device, while MP3 slots get a FakeGraph whose fields show what reached them. The tests take
 * handles through play, volume, pan, position and deletion and check both the engine's tables and
 * the device, including handles that fit no table.
 */
#include "engine/audio/sound_handles.h"

#include "audio/wave_fixtures.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/sound_system.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine_test.h"

namespace vorrik {
namespace {

// An MP3 slot's player that only remembers what it was told.
struct FakeGraph : Mp3Graph {
    void Run() override { running = true; }
    void Stop() override { running = false; }
    bool IsPlaying() override { return running; }
    void SetVolume(int v) override { volume = v; }
    void SetBalance(int b) override { balance = b; }
    void SetRate(double r) override { rate = r; }
    void SetPosition(double p) override { position = p; }
    // True from the start, so a slot that holds a new graph counts as playing without a call to
    // Run.
    bool running = true;
    int volume = 0, balance = 0;
    double rate = 1, position = 0;
};

class SoundHandlesTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        DSInit();
        ASSERT_TRUE(testing::WriteToneFile(Shell.Folders.GameFolder + "hum.wav", 1));
    }
    const platform::HeadlessSound::Voice* DeviceVoice(int h) {
        return hp->sound.Find(Audio.SoundBuffers[h].Buffer);
    }
};

TEST_F(SoundHandlesTest, DeleteSound) {
    // 0 and 999 are left as they are, while other numbers that fit no table, such as 5000 below,
    // are set to 0.
    for (int32_t keep : {0, 999}) {
        int32_t h = keep;
        DeleteSound(h);
        EXPECT_EQ(h, keep);
    }
    int32_t h = PlaySound("hum.wav", 0, -1, 0, 0, PlayLoop);
    int32_t held = h;
    Data.ObjectTable.Resize(3);
    Data.ObjectCount = 3;
    Data.ObjectTable[2].SoundBuffer = held;
    Data.ObjectTable[3].SoundBuffer = held;
    Audio.SoundChannels[4] = held;
    Audio.SongHandle = held;
    DeleteSound(h);
    EXPECT_EQ(h, 0);
    EXPECT_FALSE(IsPlaying(held));
    EXPECT_EQ(Audio.SoundBuffers[held].SoundName, "");
    EXPECT_TRUE(hp->sound.voices.empty());
    // Only the first object that holds it lets go; the song channel is not a script one.
    EXPECT_EQ(Data.ObjectTable[2].SoundBuffer, 0);
    EXPECT_EQ(Data.ObjectTable[3].SoundBuffer, held);
    EXPECT_EQ(Audio.SoundChannels[4], 0);
    EXPECT_EQ(Audio.SongHandle, held);

    // An object count past its table fails the clean-up, not the deletion.
    Data.ObjectCount = 10;
    int32_t again = PlaySound("hum.wav", 0, -1, 0, 0, 0);
    EXPECT_NO_THROW(DeleteSound(again));
    EXPECT_EQ(again, 0);
    Data.ObjectCount = 3;

    // Handles outside every table are harmless and still cleared.
    for (int32_t odd : {-4, 55, 150, 260, 5000}) {
        int32_t x = odd;
        DeleteSound(x);
        EXPECT_EQ(x, 0) << odd;
        EXPECT_FALSE(IsPlaying(odd));
    }
}

TEST_F(SoundHandlesTest, AStreamHandleNeverReachesTheWrongTable) {
    auto mp3 = std::make_shared<FakeGraph>();
    Audio.Mp3Slots[3].Mp3Control = mp3;
    Audio.Mp3Slots[3].Mp3Paused = true;
    // The Ogg slot with the same index is empty, so a mix-up of the tables would show as a sound
    // that isn't playing.
    Audio.OggSlots[3].OggStream = 0;
    int32_t h = 203;
    EXPECT_TRUE(IsPlaying(h));
    // DeleteSound2 stops the graph and clears the pause mark but leaves the graph in its slot;
    // DeleteSound, at the end, empties the slot too.
    DeleteSound2(h);
    EXPECT_EQ(h, 0);
    EXPECT_FALSE(mp3->running);
    EXPECT_FALSE(Audio.Mp3Slots[3].Mp3Paused);
    EXPECT_EQ(Audio.Mp3Slots[3].Mp3Control, mp3);  // stopped, still in its slot
    // Far past the Ogg table too.
    Audio.Mp3Slots.Resize(60);
    Audio.Mp3Slots[55].Mp3Control = std::make_shared<FakeGraph>();
    int32_t far = 255;
    DeleteSound2(far);
    EXPECT_FALSE(IsPlaying(255));
    int32_t gone = 255;
    DeleteSound(gone);
    EXPECT_EQ(Audio.Mp3Slots[55].Mp3Control, nullptr);
}

TEST_F(SoundHandlesTest, VolumeAndPanPerKind) {
    struct Case {
        int32_t volume, library;
    };
    // The result is volume / 50 + 100 held to 0..100, with halves going to the even number: -2475
    // gives 50.5 and so 50, -2425 gives 51.5 and so 52.
    for (Case c : {Case{-10000, 0}, Case{0, 100}, Case{-2500, 50}, Case{500, 100}, Case{-2475, 50},
                   Case{-2425, 52}, Case{-20000, 0}})
        EXPECT_EQ(OggVolume(c.volume), c.library) << c.volume;

    int32_t b = PlaySound("hum.wav", 0, -1, 0, 0, 0);
    SetVolume(b, 300);
    EXPECT_EQ(DeviceVoice(b)->volume, 0);
    SetVolume(b, -12000);
    EXPECT_EQ(DeviceVoice(b)->volume, -10000);
    // The limit depends on the kind: 10000 either way for a buffer, 5000 for the graph below. In
    // both cases the held value is written back to the caller.
    int32_t pan = 15000;
    SetPan(b, pan);
    EXPECT_EQ(pan, 10000);
    EXPECT_EQ(DeviceVoice(b)->pan, 10000);

    auto mp3 = std::make_shared<FakeGraph>();
    Audio.Mp3Slots[1].Mp3Control = mp3;
    SetVolume(201, -12000);
    EXPECT_EQ(mp3->volume, -12000);  // the graph takes it as given
    pan = -7000;
    SetPan(201, pan);
    EXPECT_EQ(pan, -5000);
    EXPECT_EQ(mp3->balance, -5000);
    SetFrequency(201, 44100);
    // The rate is relative to 22050 Hz: 44100 / 22050 = 2.
    EXPECT_DOUBLE_EQ(mp3->rate, 2.0);
    StopPlay(201);
    EXPECT_TRUE(Audio.Mp3Slots[1].Mp3Paused);
}

TEST_F(SoundHandlesTest, PlayOpenedSoundRestartsAtAWholeFrame) {
    int32_t h = PlaySound("hum.wav", 0, -1, 0, 0, PlayLoadOnly);
    int32_t position = 1002;
    PlayOpenedSound(h, position, PlayLoop);
    EXPECT_EQ(position, 1000);
    EXPECT_EQ(hp->sound.CallsOf("seek").back().byteOffset, 1000);
    EXPECT_TRUE(IsPlaying(h));
    EXPECT_TRUE(DeviceVoice(h)->looping);
    StopPlay(h);
    EXPECT_FALSE(IsPlaying(h));

    // Handle 100 is a buffer like any other.
    Audio.SoundBufferCount = 100;
    KillAllSounds();
    // PlayNewCopy asks for a buffer of its own each time; numbering starts at 1, so the last of
    // the hundred copies is handle 100, just below the Ogg range.
    for (int i = 0; i < 100; ++i) PlaySound("hum.wav", 0, -1, 0, 0, PlayNewCopy | PlayLoadOnly);
    ASSERT_EQ(Audio.SoundBuffers[100].SoundName, "HUM.WAV");
    PlayOpenedSound(100, 0, 0);
    EXPECT_TRUE(IsPlaying(100));
}

TEST_F(SoundHandlesTest, ListenerAndSourcesUseTheDeviceAxes) {
    // Values grow a thousandfold, and the engine's height, its third value, becomes the device's y
    // while its second becomes z.
    ListenerPosition(2, 5, 1);
    EXPECT_FLOAT_EQ(hp->sound.listenerPosition.x, 2000);
    EXPECT_FLOAT_EQ(hp->sound.listenerPosition.y, 1000);
    EXPECT_FLOAT_EQ(hp->sound.listenerPosition.z, 5000);
    ListenerOrientation(90);  // north
    EXPECT_NEAR(hp->sound.listenerFront.x, 0, 1e-6);
    EXPECT_NEAR(hp->sound.listenerFront.z, 1, 1e-6);
    EXPECT_FLOAT_EQ(hp->sound.listenerTop.y, 1);
    // The last argument is a factor: 3 * 10 = 30. setVelocityM below works the same way, 3 * 2 = 6
    // for the height.
    SetVelocity(0, 3, 0, 10);  // moving north
    EXPECT_FLOAT_EQ(hp->sound.listenerVelocity.z, 30);
    EXPECT_FLOAT_EQ(hp->sound.listenerVelocity.y, 0);

    int32_t h = PlaySound("hum.wav", 0, -1, 0, 0, Play3D);
    Def.SoundMinDistance = 250;
    SetPosition(h, 3, 4, 0.5f, 1);
    EXPECT_FLOAT_EQ(DeviceVoice(h)->minDistance, 250);
    EXPECT_FLOAT_EQ(DeviceVoice(h)->position.x, 0);  // deferred
    Commit3D();
    EXPECT_FLOAT_EQ(DeviceVoice(h)->position.x, 3000);
    EXPECT_FLOAT_EQ(DeviceVoice(h)->position.y, 500);
    EXPECT_FLOAT_EQ(DeviceVoice(h)->position.z, 4000);
    setVelocityM(h, 1, 2, 3, 2);
    EXPECT_FLOAT_EQ(DeviceVoice(h)->velocity.y, 6);
    EXPECT_FLOAT_EQ(DeviceVoice(h)->velocity.z, 4);
    SoundConeOrientation(h, 180);
    EXPECT_NEAR(DeviceVoice(h)->coneOrientation.x, -1, 1e-6);

    // A flat sound is not placed.
    int32_t flat = PlaySound("hum.wav", 0, -1, 0, 0, 0);
    // Neither the flat buffer nor the Ogg handle 150 may cause a device call of any kind.
    size_t before = hp->sound.calls.size();
    SetPosition(flat, 1, 1, 1, 0);
    SetPosition(150, 1, 1, 1, 0);
    EXPECT_EQ(hp->sound.calls.size(), before);
}

}  // namespace
}  // namespace vorrik
