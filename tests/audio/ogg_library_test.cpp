/*
 * Tests the Ogg streams at two levels. Most tests call the library with the stream number
 * PlayOggFromDisc returns, where 0 means it could not start; the last one goes through the
 * engine's general sound handles instead. A playing stream lives on pieces queued ahead, so time
 * has to pass through Run, which calls UpdateOgg after each short sleep to queue more. Results are
 * read from the headless device's voices and call log.
 */
#include "engine/audio/ogg_library.h"

#include "audio/wave_fixtures.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/sound_handles.h"
#include "engine/audio/sound_system.h"
#include "engine_test.h"

namespace vorrik {
namespace {

class OggLibraryTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        DSInit();
    }
    std::string Ogg(const std::string& name, double seconds) {
        std::string path = Shell.Folders.GameFolder + name;
        // EXPECT rather than ASSERT, as ASSERT can't be used in a function that returns a value.
        EXPECT_TRUE(testing::WriteOggFile(path, seconds));
        return path;
    }
    // Runs the stream tick every 10 ms of virtual time.
    void Run(double seconds) {
        // The 1e-9 keeps rounding in t from adding a step beyond the wanted time.
        for (double t = 0; t < seconds - 1e-9; t += 0.01) {
            hp->clock.Sleep(0.01);
            UpdateOgg();
        }
    }
    const platform::HeadlessSound::Voice* StreamVoice() {
        for (auto& [id, v] : hp->sound.voices)
            if (v.stream) return &v;
        return nullptr;
    }
};

TEST_F(OggLibraryTest, AStreamPlaysToItsEndAPieceAtATime) {
    int32_t s = PlayOggFromDisc(Ogg("long.ogg", 3), 0);
    ASSERT_GT(s, 0);
    // Never the whole file at once: a second of sound queued ahead.
    EXPECT_EQ(hp->sound.CallsOf("queue").size(), 5u);
    EXPECT_NE(OggIsPlaying(s), 0);
    Run(2.5);
    EXPECT_NE(OggIsPlaying(s), 0);
    EXPECT_GT(hp->sound.CallsOf("queue").size(), 10u);
    Run(0.6);
    EXPECT_EQ(OggIsPlaying(s), 0);
    StopOgg(s);
    EXPECT_TRUE(hp->sound.voices.empty());
}

TEST_F(OggLibraryTest, LoopingPausingAndPosition) {
    int32_t s = PlayOggFromDisc(Ogg("loop.ogg", 0.5), 1);
    ASSERT_GT(s, 0);
    Run(2);
    EXPECT_NE(OggIsPlaying(s), 0);
    // PauseOgg is a switch: the second call resumes the stream.
    PauseOgg(s);
    EXPECT_EQ(OggIsPlaying(s), 0);
    PauseOgg(s);
    EXPECT_NE(OggIsPlaying(s), 0);

    int32_t once = PlayOggFromDisc(Ogg("once.ogg", 1), 0);
    // One second is 16000 bytes, so byte 8003 leaves just under 0.5 s: still playing after 0.45 s,
    // over after 0.55 s. The 3 puts the offset inside a frame.
    OggSetPosition(once, 8000 * 2 / 2 + 3);  // half way, 16-bit mono at 8000 Hz
    Run(0.45);
    EXPECT_NE(OggIsPlaying(once), 0);
    Run(0.1);
    EXPECT_EQ(OggIsPlaying(once), 0);
}

TEST_F(OggLibraryTest, VolumePanAndFrequency) {
    int32_t s = PlayOggFromDisc(Ogg("tune.ogg", 0.5), 0);
    struct Case {
        int32_t library, device;
    };
    // The library's 1 to 100 map in steps of 50, 1 giving (1 - 100) * 50 = -4950, but 0 jumps to
    // full silence and 150 counts as 100.
    for (Case c : {Case{100, 0}, Case{50, -2500}, Case{1, -4950}, Case{0, -10000}, Case{150, 0}}) {
        SetVolumeOfOgg(c.library, s);
        EXPECT_EQ(StreamVoice()->volume, c.device) << c.library;
    }
    // The engine's scale and the library's meet: a stream at -2500 sounds at -2500.
    SetVolumeOfOgg(OggVolume(-2500), s);
    EXPECT_EQ(StreamVoice()->volume, -2500);
    SetPanOfOgg(-50, s);
    EXPECT_EQ(StreamVoice()->pan, -5000);
    SetFrequencyOfOgg(16000, s);
    EXPECT_EQ(StreamVoice()->frequency, 16000);
    // 0 goes back to the file's own rate, 8000 Hz.
    SetFrequencyOfOgg(0, s);
    EXPECT_EQ(StreamVoice()->frequency, 8000);
}

TEST_F(OggLibraryTest, FilesThatCannotStream) {
    WriteAll(Shell.Folders.GameFolder + "text.ogg", "OggS but not really");
    EXPECT_EQ(PlayOggFromDisc(Shell.Folders.GameFolder + "text.ogg", 0), 0);
    EXPECT_EQ(PlayOggFromDisc(Shell.Folders.GameFolder + "missing.ogg", 0), 0);
    ASSERT_TRUE(testing::WriteToneFile(Shell.Folders.GameFolder + "wave.ogg", 0.5));
    EXPECT_EQ(PlayOggFromDisc(Shell.Folders.GameFolder + "wave.ogg", 0), 0);
    EXPECT_EQ(PlayOggFromDisc(Ogg("empty.ogg", 0), 0), 0);
    EXPECT_TRUE(hp->sound.voices.empty());
    ShutdownOgg();
    EXPECT_EQ(PlayOggFromDisc(Ogg("fine.ogg", 0.5), 0), 0);
}

TEST_F(OggLibraryTest, HandleOperationsSteerTheSlotsStream) {
    // Slot 2 answers to handle 102, that is 100 plus the slot.
    Audio.OggSlots[2].OggStream = PlayOggFromDisc(Ogg("tune.ogg", 1), 0);
    EXPECT_TRUE(IsPlaying(102));
    SetVolume(102, -2500);
    EXPECT_EQ(StreamVoice()->volume, -2500);
    int32_t pan = 9000;
    // The pan is taken by reference: the limit of 5000 is written back to the caller.
    SetPan(102, pan);
    EXPECT_EQ(pan, 5000);
    EXPECT_EQ(StreamVoice()->pan, 5000);
    StopPlay(102);
    EXPECT_TRUE(Audio.OggSlots[2].OggPaused);
    EXPECT_FALSE(IsPlaying(102));
    int32_t h = 102;
    DeleteSound(h);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(Audio.OggSlots[2].OggStream, 0);
    EXPECT_FALSE(Audio.OggSlots[2].OggPaused);
    EXPECT_TRUE(hp->sound.voices.empty());
}

}  // namespace
}  // namespace vorrik
