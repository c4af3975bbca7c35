/*
 * Drives StreamFeed against the headless device, with sound files written on the spot. Open puts
 * the first pieces of a file in a queue on a device voice, and Update must then be called again
 * and again to refill it as virtual time passes. Time moves only when a test moves the clock, so
 * playing lengths can be measured to within a tick or so.
 */
#include "engine/audio/stream_feed.h"

#include "audio/wave_fixtures.h"
#include "engine_test.h"

namespace vorrik {
namespace {

using platform::StreamFormat;

class StreamFeedTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(hp->sound.Open(false));
    }
    std::string File(StreamFormat format, double seconds) {
        std::string path = root + (format == StreamFormat::Ogg ? "tone.ogg" : "tone.mp3");
        bool made = format == StreamFormat::Ogg ? testing::WriteOggFile(path, seconds)
                                                : testing::WriteMp3File(path, seconds);
        // EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(made);
        return path;
    }
    // The one stream voice on the device.
    int VoiceId() {
        // Looked up afresh on each call because Seek gives the feed a new voice; 0 means there is
        // none.
        for (auto& [id, v] : hp->sound.voices)
            if (v.stream) return id;
        return 0;
    }
    const platform::HeadlessSound::Voice* Voice() { return hp->sound.Find(VoiceId()); }
    bool DevicePlaying() { return hp->sound.IsPlaying(VoiceId()); }
    // Runs virtual time in 10 ms ticks, updating the feed; returns the seconds until it
    // stopped playing (or `limit`), and the most pieces queued at once.
    double RunFor(StreamFeed& feed, double limit, size_t* mostQueued = nullptr) {
        double start = hp->clock.now;
        while (hp->clock.now - start < limit) {
            // Time moves before the update and the check comes after it, so even a stopped feed
            // costs one tick and the result can run over by that much.
            hp->clock.now += 0.01;
            feed.Update();
            if (mostQueued && Voice()) *mostQueued = std::max(*mostQueued, Voice()->chunks.size());
            if (!feed.Playing()) break;
        }
        return hp->clock.now - start;
    }
};

TEST_F(StreamFeedTest, AFilePlaysThroughOnceKeepingOnlyAFewPiecesQueued) {
    for (StreamFormat format : {StreamFormat::Ogg, StreamFormat::Mp3}) {
        std::string path = File(format, 3.0);
        SCOPED_TRACE(path);
        StreamFeed feed;
        ASSERT_TRUE(feed.Open(path, format, false, 5));
        size_t most = 0;
        double played = RunFor(feed, 10, &most);
        EXPECT_NEAR(played, 3.0, 0.02);
        EXPECT_LE(most, 5u);
        EXPECT_FALSE(feed.Playing());
        feed.Close();
        EXPECT_EQ(Voice(), nullptr);
    }
}

TEST_F(StreamFeedTest, ALoopingFilePlaysOnWithoutRunningDry) {
    StreamFeed feed;
    ASSERT_TRUE(feed.Open(File(StreamFormat::Ogg, 1.0), StreamFormat::Ogg, true, 5));
    // 350 ticks of 10 ms carry the one-second file over three loop points. The device is asked,
    // because the feed counts as playing even when its queue has run out.
    for (int tick = 0; tick < 350; ++tick) {
        hp->clock.now += 0.01;
        feed.Update();
        ASSERT_TRUE(DevicePlaying()) << "ran dry at tick " << tick;
    }
    EXPECT_TRUE(feed.Playing());
}

TEST_F(StreamFeedTest, PauseHoldsThePlaceAndResumeGoesOn) {
    StreamFeed feed;
    ASSERT_TRUE(feed.Open(File(StreamFormat::Ogg, 1.0), StreamFormat::Ogg, false, 5));
    RunFor(feed, 0.4);
    feed.Pause();
    EXPECT_FALSE(feed.Playing());
    RunFor(feed, 5);  // ends at once: paused
    hp->clock.now += 5;
    feed.Update();
    EXPECT_FALSE(DevicePlaying());
    feed.Resume();
    EXPECT_TRUE(feed.Playing());
    // 0.4 s were heard before the pause, so 0.6 s are left however long it lasted.
    EXPECT_NEAR(RunFor(feed, 5), 0.6, 0.02);
}

TEST_F(StreamFeedTest, AVoiceThatRanDryWhileTheEngineWasBusyGoesOn) {
    StreamFeed feed;
    ASSERT_TRUE(feed.Open(File(StreamFormat::Mp3, 3.0), StreamFormat::Mp3, false, 5));
    hp->clock.now += 1.5;  // longer than the five queued pieces last
    EXPECT_FALSE(DevicePlaying());
    EXPECT_TRUE(feed.Playing());  // sound is left: it has not ended
    feed.Update();
    EXPECT_TRUE(DevicePlaying());
    // The rest of the file still plays: nothing was skipped over.
    EXPECT_NEAR(RunFor(feed, 5), 2.0, 0.02);
}

TEST_F(StreamFeedTest, SeekDropsWhatWasQueuedAndKeepsTheSettings) {
    StreamFeed feed;
    ASSERT_TRUE(feed.Open(File(StreamFormat::Ogg, 3.0), StreamFormat::Ogg, false, 5));
    feed.SetVolume(-2500);
    feed.SetPan(3000);
    feed.SetFrequency(4000);
    RunFor(feed, 0.5);
    feed.Seek(8000 * 2);  // two seconds in
    // Seek releases the old voice with its queue, so volume, pan and frequency have to be set
    // again on the new one.
    ASSERT_EQ(hp->sound.CallsOf("release").size(), 1u);
    const auto* v = Voice();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->volume, -2500);
    EXPECT_EQ(v->pan, 3000);
    EXPECT_EQ(v->frequency, 4000);
    // One second of sound left, at half speed.
    EXPECT_NEAR(RunFor(feed, 5), 2.0, 0.03);
}

TEST_F(StreamFeedTest, NothingIsKeptForAFileThatCannotStream) {
    WriteAll(root + "bad.ogg", "not a sound");
    StreamFeed feed;
    EXPECT_FALSE(feed.Open(root + "bad.ogg", StreamFormat::Ogg, true, 5));
    EXPECT_FALSE(feed.Open(root + "missing.mp3", StreamFormat::Mp3, false, 5));
    EXPECT_FALSE(feed.Playing());
    EXPECT_TRUE(hp->sound.voices.empty());
    hp->sound.Close();
    // With the device closed, even a good file is refused.
    EXPECT_FALSE(feed.Open(File(StreamFormat::Ogg, 1.0), StreamFormat::Ogg, false, 5));
}

}  // namespace
}  // namespace vorrik
