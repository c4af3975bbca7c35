/*
 * Queues sounds, spoken texts and numbers, and checks their order and timing on a virtual clock.
 * Queued entries wait in a ring of 40, numbered from 1; the read index follows the write index,
 * and the two are equal when nothing waits. Queueing on an idle queue starts the sound at once,
 * and later ones start when the pump or a flush finds the current one ended. The fixture plays the
 * part of the game loop and gathers starts from the device's call log.
 */
#include "engine/audio/sound_queue.h"

#include "audio/wave_fixtures.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/sound_handles.h"
#include "engine/audio/sound_system.h"
#include "engine/audio/speech.h"
#include "engine/base/text.h"
#include "engine/data/definition.h"
#include "engine_test.h"

namespace vorrik {
namespace {

// The name is in lower case, and the time is in seconds since the end of SetUp.
struct Started {
    std::string name;
    double time;
};

class SoundQueueTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        DSInit();
        TTSSetup(3, false);
        t0 = hp->clock.now;  // setting up the device takes time of its own
    }
    double Since() const { return hp->clock.now - t0; }
    void Sound(const std::string& file, double seconds) {
        ASSERT_TRUE(testing::WriteToneFile(Shell.Folders.GameFolder + file, seconds));
    }
    // Sounds started on the device since the last call, with the virtual time of the call.
    std::vector<Started> NewPlays() {
        // The log is read from where the last call stopped, so a start is reported once. Its time
        // is that of this call, not of the start itself, which is why Run asks after each turn.
        std::vector<Started> out;
        for (; seen_ < hp->sound.calls.size(); ++seen_)
            if (hp->sound.calls[seen_].op == "play")
                out.push_back({LCase(hp->sound.calls[seen_].name), Since()});
        return out;
    }
    // Runs the queue's pump as the game loop does, a millisecond a turn.
    std::vector<Started> Run(double seconds) {
        // Sounds started before the pump runs, such as the first one queued, are collected here
        // before the clock moves.
        std::vector<Started> plays = NewPlays();
        for (double end = hp->clock.now + seconds; hp->clock.now < end;) {
            // The clock moves before the pump, so the end of a sound is noticed up to about a
            // millisecond late. The lag adds up over a chain of sounds, hence the small tolerances
            // in the tests.
            hp->clock.now += 0.001;
            PumpSoundQueue();
            for (auto& p : NewPlays()) plays.push_back(p);
        }
        return plays;
    }
    // Index of the first entry in the device's call log that NewPlays has not looked at.
    std::size_t seen_ = 0;
    double t0 = 0;
};

TEST_F(SoundQueueTest, SoundsPlayOneAfterAnotherAndSpeechHoldsNothingUp) {
    Sound("a.wav", 0.3);
    Sound("b.wav", 0.2);
    Sound("c.wav", 0.1);
    QueueSound("a.wav", -500, -1, 0);
    QueueSound("#Level one", 0, -1, 0);
    QueueSound("b.wav", 0, -1, 2000);
    QueueSound("c.wav", 0, -1, 0);
    std::vector<Started> plays = Run(1);
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[0].name, "a.wav");
    EXPECT_EQ(plays[0].time, 0);  // an idle queue starts its first sound at once
    EXPECT_EQ(plays[1].name, "b.wav");
    // Sound a fills 0 to 0.3. The text and b both come at 0.3, because speech takes a place in the
    // queue but no time, and c follows when b ends at 0.5.
    EXPECT_NEAR(plays[1].time, 0.3, 0.003);
    EXPECT_EQ(plays[2].name, "c.wav");
    EXPECT_NEAR(plays[2].time, 0.5, 0.004);
    ASSERT_EQ(hp->speech.spoken.size(), 1u);
    EXPECT_EQ(hp->speech.spoken[0].text, "Level one");
    EXPECT_NEAR(hp->speech.spoken[0].time - t0, 0.3, 0.003);
    EXPECT_EQ(hp->sound.CallsOf("play")[0].volume, -500);
    EXPECT_EQ(hp->sound.CallsOf("play")[1].pan, 2000);
    // The text counts as an entry too, so four were written and all four read.
    EXPECT_EQ(Audio.QueueReadIndex, 4);
    EXPECT_EQ(Audio.QueueWriteIndex, 4);
}

// Sounds taken back before they start are passed over: the next one left starts when the
// one playing ends. A sound that has started is not taken back, and a queue whose last
// sounds were taken back stands empty.
TEST_F(SoundQueueTest, SoundsTakenBackBeforeTheyStartArePassedOver) {
    Sound("a.wav", 0.3);
    Sound("b.wav", 0.2);
    Sound("c.wav", 0.1);
    QueueSound("a.wav", 0, -1, 0);
    // Serials rise by one with each queued entry: a, then b, c, b, c as a+1 to a+4. The ranges
    // below include both ends.
    const uint64_t a = LastQueuedSerial();
    for (const char* name : {"b.wav", "c.wav", "b.wav", "c.wav"}) QueueSound(name, 0, -1, 0);
    EXPECT_EQ(LastQueuedSerial(), a + 4);
    EXPECT_FALSE(QueuedSoundsWaiting(a, a)) << "a has started";
    EXPECT_TRUE(QueuedSoundsWaiting(a, a + 1));
    WithdrawQueuedSounds(a, a + 2);  // b and c; a plays on
    EXPECT_FALSE(QueuedSoundsWaiting(a, a + 2));
    EXPECT_TRUE(QueuedSoundsWaiting(a + 3, a + 3));
    WithdrawQueuedSounds(a + 4, a + 4);  // the last one
    std::vector<Started> plays = Run(1);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0].name, "a.wav");
    // This is the second b, serial a+3. The first was withdrawn, and its 0.2 seconds leave no gap.
    EXPECT_EQ(plays[1].name, "b.wav");
    EXPECT_NEAR(plays[1].time, 0.3, 0.003);
    // The withdrawn last entry is passed over as well; otherwise the queue would look as if
    // something still waited.
    EXPECT_EQ(Audio.QueueReadIndex, Audio.QueueWriteIndex);
    EXPECT_FALSE(QueuedSoundsWaiting(a, a + 4));
    QueueSound("c.wav", 0, -1, 0);  // an idle queue starts the next at once
    EXPECT_EQ(Run(0.2).size(), 1u);
}

TEST_F(SoundQueueTest, FullQueueWaitsForTheSoundPlayingAndWrapsToEntryOne) {
    Sound("long.wav", 1);
    Sound("tick.wav", 0.01);
    QueueSound("long.wav", 0, -1, 0);
    // The long sound has entry 1 and the ticks entries 2 to 40, which fills the ring without
    // waiting.
    for (int i = 2; i <= 40; ++i) QueueSound("tick.wav", 0, -1, 0);
    EXPECT_EQ(Audio.QueueWriteIndex, 40);
    EXPECT_EQ(Since(), 0);  // 39 wait behind the one that plays

    // The call itself blocks and keeps the queue moving. At 1 second the reader steps on to entry
    // 2, which frees entry 1 for the new name.
    QueueSound("last.wav", 0, -1, 0);  // no room until long.wav has ended
    EXPECT_NEAR(Since(), 1, 0.003);
    EXPECT_EQ(Audio.QueueWriteIndex, 1);
    EXPECT_EQ(Audio.QueueName[1], "last.wav");
    EXPECT_EQ(Audio.QueueReadIndex, 2);

    // The file is written only now, which works because a queued name is looked up when its turn
    // comes.
    Sound("last.wav", 0.01);
    FlushSoundQueue(false);
    EXPECT_EQ(Audio.QueueReadIndex, 1);
    EXPECT_EQ(Audio.QueueWriteIndex, 1);
    std::vector<Started> plays = NewPlays();
    // One long sound, 39 ticks and the last one make 41.
    EXPECT_EQ(plays.size(), 41u);
    EXPECT_EQ(plays.back().name, "last.wav");
    EXPECT_FALSE(IsPlaying(Audio.QueueHandle));
}

TEST_F(SoundQueueTest, InterruptibleFlushStopsAtAKey) {
    Sound("a.wav", 1);
    Sound("b.wav", 1);
    struct Case {
        const char* what;
        bool interruptible;
        double keyAt;  // -1: a key already pending
        double endsAt;
    } cases[] = {
        {"pending key", true, -1, 0},
        {"key during the first sound", true, 0.3, 0.3},
        {"key during the last sound", true, 1.5, 1.5},
        {"not interruptible", false, 0.3, 2},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.what);
        // Key presses left over from an earlier case would end this one too soon.
        hp->window.scheduled.clear();
        StopSoundQ();
        double start = hp->clock.now;
        // A key already pending is set directly, while a later one is scheduled at a time counted
        // from the start of the case.
        Shell.Keys.LastKey = c.keyAt < 0 ? 65 : 0;
        if (c.keyAt >= 0) hp->window.PressAt(start + c.keyAt, 65);
        QueueSound("a.wav", 0, -1, 0);
        QueueSound("b.wav", 0, -1, 0);
        // Once b starts, QueueHandle moves to its buffer, so the handle of a is kept to check that
        // both are silent.
        int32_t first = Audio.QueueHandle;
        FlushSoundQueue(c.interruptible);
        EXPECT_NEAR(hp->clock.now - start, c.endsAt, 0.01);
        EXPECT_FALSE(IsPlaying(Audio.QueueHandle));
        EXPECT_FALSE(IsPlaying(first));
        // An interrupted flush resets both indexes to 0. A flush that runs to the end, 1 + 1 = 2
        // seconds here, leaves them together at the last entry played.
        if (c.interruptible) {
            EXPECT_EQ(Audio.QueueReadIndex, 0);
            EXPECT_EQ(Audio.QueueWriteIndex, 0);
        } else {
            EXPECT_EQ(Audio.QueueReadIndex, Audio.QueueWriteIndex);
            EXPECT_NE(Audio.QueueReadIndex, 0);
        }
    }
}

TEST_F(SoundQueueTest, FlushWithNothingWaitingEndsWithTheCurrentSound) {
    StopSoundQ();  // nothing plays: only the indexes reset
    EXPECT_EQ(Audio.QueueReadIndex, 0);
    EXPECT_TRUE(hp->sound.CallsOf("stop").empty());
    FlushSoundQueue(false);
    EXPECT_EQ(Since(), 0);

    Sound("a.wav", 0.5);
    QueueSound("a.wav", 0, -1, 0);
    // Nothing waits behind a.wav, yet the flush returns only when the sound itself has ended.
    FlushSoundQueue(false);
    EXPECT_NEAR(Since(), 0.5, 0.003);
}

// Four-digit numbers are read by hundreds, as years are: 1905 is 19, 100, 5, and 1984 leaves out
// the hundred. 1000 and 9999 go by thousands instead. Millions come first and are read by the same
// rule: 2147000000 has 2147 of them, so 21, 100, 40, 7, then the million. Zero and negative
// numbers give the zero sound.
TEST_F(SoundQueueTest, NumbersQueueTheirWords) {
    Def.NumberSoundFolder = "nm";
    Def.ZeroSound = "zero.wav";
    struct Case {
        int32_t number;
        std::vector<std::string> words;
    } cases[] = {
        {0, {"zero.wav"}},
        {-5, {"zero.wav"}},
        {20, {"nm20.wav"}},
        {21, {"nm20.wav", "nm1.wav"}},
        {100, {"nm1.wav", "nm100.wav"}},
        {1000, {"nm1.wav", "nm1000.wav"}},
        {1001, {"nm10.wav", "nm100.wav", "nm1.wav"}},
        {1905, {"nm19.wav", "nm100.wav", "nm5.wav"}},
        {1984, {"nm19.wav", "nm80.wav", "nm4.wav"}},
        {2000, {"nm20.wav", "nm100.wav"}},
        {9999, {"nm9.wav", "nm1000.wav", "nm9.wav", "nm100.wav", "nm90.wav", "nm9.wav"}},
        {2000000, {"nm2.wav", "nm1000000.wav"}},
        {1000050, {"nm1.wav", "nm1000000.wav", "nm50.wav"}},
        {2147000000, {"nm21.wav", "nm100.wav", "nm40.wav", "nm7.wav", "nm1000000.wav"}},
    };
    for (const auto& c : cases) {
        // Resetting the indexes makes the next number start at entry 1. The longest row has six
        // words, so the ring neither fills nor wraps, and names stay readable after their turn has
        // passed.
        StopSoundQ();
        SayNumber(c.number, -300, 22050, 100);
        std::vector<std::string> queued;
        for (int32_t i = 1; i <= Audio.QueueWriteIndex; ++i) {
            queued.push_back(Audio.QueueName[i]);
            // One sum checks that volume, frequency and pan all reach each word: -300 + 22050 +
            // 100 = 21850.
            EXPECT_EQ(Audio.QueueVolume[i] + Audio.QueueFrequency[i] + Audio.QueuePan[i],
                      -300 + 22050 + 100);
        }
        EXPECT_EQ(queued, c.words) << c.number;
    }
    StopSoundQ();
    // The zero sound comes from SayNumber alone; the part for numbers below a thousand adds
    // nothing for 0.
    SayUpTo999(0, 0, -1, 0);
    EXPECT_EQ(Audio.QueueWriteIndex, 0);
}

TEST_F(SoundQueueTest, NumbersAreSpokenWhileTheWordListIsOn) {
    Def.ZeroSound = "zero.wav";
    Audio.WordListActive = true;
    SayNumber(1984, 0, -1, 0);
    EXPECT_EQ(Audio.QueueWriteIndex, 0);
    ASSERT_EQ(hp->speech.spoken.size(), 1u);
    EXPECT_EQ(hp->speech.spoken[0].text, "1984");
    // Zero keeps its recording even with the word list on. It lands in entry 1 because 1984 was
    // spoken without taking a place in the idle queue.
    SayNumber(0, 0, -1, 0);
    EXPECT_EQ(Audio.QueueName[1], "zero.wav");
}

// A number spoken as text waits for what was queued before it: after a recorded sound
// that plays and a silent gap that holds the queue, as a number's recordings would.
TEST_F(SoundQueueTest, ANumberSpokenAsTextKeepsItsPlaceInTheQueue) {
    Sound("gap.wav", 0.4);
    Audio.WordListActive = true;
    QueueSound("#Level", 0, -1, 0);
    SayNumber(1, 0, -1, 0);
    // At the lowest volume the gap is silent but still holds the queue for its 0.4 seconds.
    QueueSound("gap.wav", -10000, -1, 0);
    QueueSound("#Difficulty", 0, -1, 0);
    SayNumber(2, 0, -1, 0);
    QueueSound("#Normal", 0, -1, 0);
    Run(1);
    std::vector<std::string> said;
    for (const auto& s : hp->speech.spoken) said.push_back(s.text);
    EXPECT_EQ(said, (std::vector<std::string>{"Level", "1", "Difficulty", "2", "Normal"}));
    ASSERT_EQ(hp->speech.spoken.size(), 5u);
    // Index 3 is the text 2, a number queued after the gap. Spoken straight away it would have
    // come at 0, ahead of its heading.
    EXPECT_NEAR(hp->speech.spoken[3].time - t0, 0.4, 0.003) << "after the gap";
}

}  // namespace
}  // namespace vorrik
