/*
 * Tests the sounds the engine plays by itself: hurt, menu beep, step echo, death, the level's song
 * and the ambient loops. A test writes sound files into the game folder, names them in Def, Data
 * or World, calls the cue and then looks from two sides: at the handles kept in Audio, World and
 * Data, and at the voices and call log of the headless sound device. Waiting moves the headless
 * clock, so the length of a sound can be checked closely.
 */
#include "engine/audio/audio_cues.h"

#include <functional>

#include "audio/wave_fixtures.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/sound_handles.h"
#include "engine/audio/sound_system.h"
#include "engine/audio/streams.h"
#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/shell/shell.h"
#include "engine/world/world_state.h"
#include "engine_test.h"

namespace vorrik {
namespace {

class AudioCuesTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        DSInit();
    }
    // A failed ASSERT here returns from the helper alone; the test goes on with the failure
    // recorded.
    void Wave(const std::string& name) {
        ASSERT_TRUE(testing::WriteToneFile(Shell.Folders.GameFolder + name, 1));
    }
    void Ogg(const std::string& name, double seconds = 1) {
        ASSERT_TRUE(testing::WriteOggFile(Shell.Folders.GameFolder + name, seconds));
    }
    // Goes from the engine's handle to its buffer record and from there to the device's voice. The
    // handle indexes the table directly, so it must be a buffer handle, not a stream's, which lies
    // above 100.
    const platform::HeadlessSound::Voice* BufferVoice(int32_t h) {
        return hp->sound.Find(Audio.SoundBuffers[h].Buffer);
    }
    // The file the song's stream plays, "" when none.
    std::string SongFile() {
        // A name without a slash survives whole: rfind gives npos, and npos + 1 wraps to 0.
        for (auto& [id, v] : hp->sound.voices)
            if (v.stream && hp->sound.IsPlaying(id)) return v.name.substr(v.name.rfind('/') + 1);
        return "";
    }
    // Takes the first stream it meets, playing or not, so a test must delete an old song before it
    // asks about a new one. Callers dereference the result, so a song must have been started.
    const platform::HeadlessSound::Voice* SongVoice() {
        for (auto& [id, v] : hp->sound.voices)
            if (v.stream) return &v;
        return nullptr;
    }
    void LoopingSong(const std::string& name, int16_t count) {
        Def.SongName = name;
        Def.SongCount = count;
        Def.SongLoops = true;
        Audio.SongVolumeLevel = 5;
    }
};

TEST_F(AudioCuesTest, CuesPlayAtTheirVolumesAndPans) {
    for (const char* f : {"hurt.wav", "beep.wav", "step.wav"}) Wave(f);
    Def.HurtSound = "hurt.wav";
    Def.MenuBeepSound = "beep.wav";
    World.StepEchoSound = "step.wav";
    Def.StepEchoVolume = -1200;
    struct Case {
        const char* what;
        std::function<void()> play;
        const char* sound;
        int volume, pan, category;
    } cases[] = {
        {"hurt", PlayHurtSound, "HURT.WAV", 0, 0, 0},
        {"beep", PlayMenuBeep, "BEEP.WAV", 0, 0, 0},
        {"echo left", [] { PlayStepEcho(-1); }, "STEP.WAV", -1200, -4000, 1},
        {"echo ahead", [] { PlayStepEcho(0); }, "STEP.WAV", -1200, 0, 1},
        {"echo right", [] { PlayStepEcho(1); }, "STEP.WAV", -1200, 4000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KillAllSounds();
        c.play();
        int32_t h = Audio.CurrentBuffer;
        ASSERT_GT(h, 0);
        EXPECT_EQ(Audio.SoundBuffers[h].SoundName, c.sound);
        EXPECT_EQ(Audio.SoundBuffers[h].Category, c.category);
        ASSERT_NE(BufferVoice(h), nullptr);
        EXPECT_EQ(BufferVoice(h)->volume, c.volume);
        EXPECT_EQ(BufferVoice(h)->pan, c.pan);
        EXPECT_TRUE(BufferVoice(h)->playing);
    }
}

TEST_F(AudioCuesTest, TheHurtSoundStartsOverInItsOwnBuffer) {
    Wave("hurt.wav");
    Def.HurtSound = "hurt.wav";
    PlayHurtSound();
    int32_t first = World.ScratchValue;
    ASSERT_GT(first, 0);
    // The file lasts 1 s. Started again at 0.5 s it ends at 1.5 s; the check at 1.2 s would fail
    // if the first start had simply run out at 1.0 s.
    hp->clock.Sleep(0.5);
    PlayHurtSound();
    EXPECT_EQ(World.ScratchValue, first);
    EXPECT_EQ(hp->sound.CallsOf("create").size(), 1u);
    hp->clock.Sleep(0.7);  // restarted half-way: still playing past the first one's end
    EXPECT_TRUE(IsPlaying(first));
}

TEST_F(AudioCuesTest, SongVolumeFollowsTheLevel) {
    SetSongVolume(5);  // no song: nothing to set
    EXPECT_TRUE(hp->sound.CallsOf("volume").empty());
    Ogg("theme.ogg");
    LoopingSong("theme.ogg", 1);
    UpdateSong();
    ASSERT_GT(Audio.SongHandle, 100);
    // Each level below 10 takes off 300: level 7 gives (7 - 10) * 300 = -900, and level 0 gives
    // -3000, which is quiet but not the -10000 of silence.
    for (auto [level, volume] : {std::pair{5, -1500}, {10, 0}, {0, -3000}, {7, -900}}) {
        SetSongVolume(level);
        EXPECT_EQ(SongVoice()->volume, volume) << level;
    }
}

TEST_F(AudioCuesTest, TheSongStartsSilentAndRisesUnlessPaused) {
    Ogg("theme.ogg");
    LoopingSong("theme.ogg", 1);
    Shell.Game.Paused = true;
    UpdateSong();
    EXPECT_EQ(SongVoice()->volume, -10000);
    // UpdateSong leaves a playing song alone, so the silent one has to go before an unpaused start
    // can be seen. The two starts make the two create-stream calls counted below.
    DeleteSound(Audio.SongHandle);
    Shell.Game.Paused = false;
    UpdateSong();
    EXPECT_EQ(SongVoice()->volume, -1500);
    // It loops: still there long after its length.
    WaitSeconds(2.5, false);
    EXPECT_TRUE(IsPlaying(Audio.SongHandle));
    UpdateSong();  // a song that plays is left alone
    EXPECT_EQ(hp->sound.CallsOf("create-stream").size(), 2u);
}

TEST_F(AudioCuesTest, ASongSwitchedOffStopsAndAQuietOneNeverStarts) {
    Ogg("theme.ogg");
    LoopingSong("theme.ogg", 1);
    UpdateSong();
    // Copied because UpdateSong sets SongHandle to 0 when it stops the song.
    int32_t song = Audio.SongHandle;
    ASSERT_GT(song, 0);
    Audio.SongOn = 1;
    UpdateSong();
    EXPECT_EQ(Audio.SongHandle, 0);
    EXPECT_FALSE(IsPlaying(song));
    Audio.SongOn = -1;
    Audio.SongVolumeLevel = 0;
    UpdateSong();
    EXPECT_EQ(Audio.SongHandle, 0);
    // Back to an audible level, so that the silence that follows can't be put down to level 0.
    Audio.SongVolumeLevel = 5;
    Def.SongCount = 0;
    UpdateSong();
    EXPECT_EQ(Audio.SongHandle, 0);
}

// The songs go round with the levels: the number is (level - 1) % count + 1, so level 5 with two
// songs gives 4 % 2 + 1 = 1.
TEST_F(AudioCuesTest, EachLevelHasItsSong) {
    for (const char* f : {"music1.ogg", "music2.ogg", "theme.ogg"}) Ogg(f);
    struct Case {
        const char* name;
        int16_t count;
        int32_t level;
        const char* file;
    } cases[] = {
        {"music*.ogg", 2, 1, "music1.ogg"},
        {"music*.ogg", 2, 2, "music2.ogg"},
        {"music*.ogg", 2, 3, "music1.ogg"},
        {"music*.ogg", 2, 4, "music2.ogg"},
        {"music*.ogg", 2, 5, "music1.ogg"},
        // Song 12 puts only its first digit in place of the "*".
        {"music*.ogg", 12, 12, "music1.ogg"},
        {"theme.ogg", 1, 3, "theme.ogg"},
    };
    for (const Case& c : cases) {
        LoopingSong(c.name, c.count);
        Shell.Game.CurrentLevel = c.level;
        UpdateSong();
        EXPECT_EQ(SongFile(), c.file) << c.name << " level " << c.level;
        // Without this the next UpdateSong would find a song playing and keep it.
        DeleteSound(Audio.SongHandle);
    }
}

TEST_F(AudioCuesTest, ASongThatDoesNotLoopStartsNowAndThenAndPlaysOnce) {
    Ogg("tune.ogg", 0.5);
    LoopingSong("tune.ogg", 1);
    Def.SongLoops = false;
    // The fixed seed makes the number of starts repeatable. At one chance in fifty the standard
    // deviation over 5000 updates is about 10, so the limits 60 and 140 lie four of them away from
    // 100.
    SeedRandom(11);
    int starts = 0;
    for (int update = 0; update < 5000; ++update) {
        UpdateSong();
        if (Audio.SongHandle == 0) continue;
        ++starts;
        DeleteSound(Audio.SongHandle);
    }
    EXPECT_GT(starts, 60);  // one in fifty: 100 expected
    EXPECT_LT(starts, 140);
    do UpdateSong();
    while (Audio.SongHandle == 0);
    WaitSeconds(0.6, false);
    EXPECT_FALSE(IsPlaying(Audio.SongHandle));
}

TEST_F(AudioCuesTest, TheDeathSoundIsWaitedOutUnlessTheLevelHandlesDeath) {
    Wave("death.wav");
    Def.DeathSound = "death.wav";
    Data.DeathTrigger = 4;
    double start = hp->clock.now;
    PlayDeathSound();
    EXPECT_TRUE(hp->sound.CallsOf("create").empty());
    EXPECT_EQ(hp->clock.now, start);
    Data.DeathTrigger = 0;
    PlayDeathSound();
    ASSERT_GT(World.ScratchValue, 0);
    EXPECT_EQ(Audio.SoundBuffers[World.ScratchValue].Category, -1);
    EXPECT_NEAR(hp->clock.now - start, 1.0, 0.01);
    EXPECT_FALSE(IsPlaying(World.ScratchValue));
}

TEST_F(AudioCuesTest, RestartLoopSoundsForgetsOldHandlesAndLoadsTheLoops) {
    for (const char* f : {"wind.wav", "river.wav", "pause.wav"}) Wave(f);
    Data.ObjectTable.Resize(2);
    Data.ObjectCount = 2;
    // Stale handles for sounds that were never loaded; left in place, they could later steer
    // whatever sound gets the number.
    Data.ObjectTable[1].SoundBuffer = 7;
    Data.ObjectTable[2].SoundBuffer = 8;
    Audio.QueueHandle = 9;
    Audio.SoundChannels[20] = 11;
    Data.AmbientSound[1] = "wind.wav";
    Data.AmbientSound[8] = "river.wav";
    Def.BackgroundSound = "pause.wav";
    for (bool paused : {false, true}) {
        SCOPED_TRACE(paused);
        Shell.Game.Paused = paused;
        // Cleared for each pass, so that a handle above 0 afterwards comes from this call.
        Audio.PauseSoundHandle = 0;
        double start = hp->clock.now;
        RestartLoopSounds();
        EXPECT_NEAR(hp->clock.now - start, 0.2, 0.005);
        EXPECT_EQ(Data.ObjectTable[1].SoundBuffer + Data.ObjectTable[2].SoundBuffer, 0);
        EXPECT_EQ(Audio.QueueHandle, 0);
        EXPECT_EQ(Audio.SoundChannels[20], 0);
        for (int slot : {1, 8}) {
            int32_t h = Data.AmbientBuffer[slot];
            ASSERT_GT(h, 0);
            EXPECT_FALSE(IsPlaying(h));  // loaded, for the world to start
        }
        EXPECT_EQ(Data.AmbientBuffer[2], 0);
        EXPECT_EQ(Audio.PauseSoundHandle > 0, paused);
        if (paused) {
            EXPECT_TRUE(IsPlaying(Audio.PauseSoundHandle));
            EXPECT_TRUE(BufferVoice(Audio.PauseSoundHandle)->looping);
        }
        KillAllSounds();
    }
}

}  // namespace
}  // namespace vorrik
