/*
 * Exercises the headless window, clock and sound that the fixture offers as hp. Time here is
 * virtual: PumpEvents and Sleep move hp->clock, and whether a key is due or a voice has ended
 * depends on that clock alone, so the limits can be checked to a hundredth of a second without
 * waiting. Calls into the window and the sound are recorded, and the tests read those records
 * back.
 */
#include "engine/platform/headless.h"

#include "engine_test.h"

namespace vorrik {
namespace {

using HeadlessTest = testing::EngineTest;

TEST_F(HeadlessTest, EventsArriveWhenDueAndEachPumpAdvancesTheClock) {
    auto& w = hp->window;
    // Due between the second pump (0.002) and the third (0.003), so the event has to be held back
    // twice and then come out late rather than early.
    w.KeyDownAt(0.0025, 'X', 1);
    EXPECT_TRUE(w.PumpEvents().empty());  // 0.001
    EXPECT_TRUE(w.PumpEvents().empty());  // 0.002
    auto due = w.PumpEvents();            // 0.003
    ASSERT_EQ(due.size(), 1u);
    EXPECT_EQ(due[0].keyCode, 'X');
    EXPECT_EQ(due[0].shift, 1);
    // Compared with a tolerance because 0.001 has no exact binary form and three steps may not add
    // up to exactly 0.003.
    EXPECT_NEAR(hp->clock.now, 0.003, 1e-12);
}

// Requests to end the program from outside (the shipped program's signals) reach the
// engine as they do through a window: each new one once as a Quit from outside, a wait
// ends at it, and a box open then is closed rather than answered with its first button.
TEST_F(HeadlessTest, EachQuitFromOutsideIsHandedOutOnceAndClosesABox) {
    // Static so that the lambda below can read it without a capture; it is set to 0 again on the
    // next line because a static keeps its value if the test is repeated in one process.
    static int requests = 0;
    requests = 0;
    auto& w = hp->window;
    // The hook returns a running total, not a flag. The window hands out a Quit when the total has
    // grown past what it has already delivered.
    w.outsideQuits = [] { return requests; };
    EXPECT_TRUE(w.PumpEvents().empty());
    EXPECT_FALSE(w.QuitWaiting());
    // With no request made, the box answers with its first button, here Yes.
    EXPECT_EQ(w.MessageBox("Save?", platform::kMbYesNoCancel, "Quit"), platform::kIdYes);
    requests = 1;
    const double before = hp->clock.now;
    // The request is already there, so the wait of 5 returns at once and the virtual clock stays
    // where it was.
    EXPECT_TRUE(w.WaitForInput(5));
    EXPECT_EQ(hp->clock.now, before);
    EXPECT_TRUE(w.QuitWaiting());
    // The first pass adds 0 and takes the request made above; the second raises the total to 2,
    // which must give one more Quit and not two.
    for (int again : {0, 1}) {
        SCOPED_TRACE(again ? "a second request" : "the first request");
        requests += again;
        auto due = w.PumpEvents();
        ASSERT_EQ(due.size(), 1u);
        EXPECT_EQ(due[0].type, platform::EventType::Quit);
        EXPECT_TRUE(due[0].fromOutside);
        EXPECT_TRUE(w.PumpEvents().empty());
        EXPECT_FALSE(w.QuitWaiting());
    }
    // Both requests have been handed out and QuitWaiting is false by now, yet boxes are still
    // closed: Cancel where there is such a button, OK where that is the only one.
    EXPECT_EQ(w.MessageBox("Save?", platform::kMbYesNoCancel, "Quit"), platform::kIdCancel);
    EXPECT_EQ(w.MessageBox("Saved.", platform::kMbOkOnly, "Quit"), platform::kIdOk);
    w.outsideQuits = nullptr;
}

TEST_F(HeadlessTest, InputBoxAnswersAndCancels) {
    auto& w = hp->window;
    w.AnswerNextInput(std::string("level2"));
    std::string answer;
    EXPECT_TRUE(w.InputBox("Level name?", "Load", "level1", answer));
    EXPECT_EQ(answer, "level2");
    // The queued answer served one box only. Without another the box counts as cancelled, returns
    // false and empties the caller's string.
    EXPECT_FALSE(w.InputBox("Again?", "Load", "", answer));
    EXPECT_EQ(answer, "");
    ASSERT_EQ(w.inputBoxes.size(), 2u);
    EXPECT_EQ(w.inputBoxes[0].defaultText, "level1");
    EXPECT_TRUE(w.inputBoxes[1].cancelled);
}

TEST_F(HeadlessTest, ProgramExitIsIntercepted) {
    try {
        hp->window.ExitProgram(3);
        // Reached only if ExitProgram returns; it has to throw ProgramExit instead, so that the
        // test process lives on.
        FAIL();
    } catch (const platform::ProgramExit& e) {
        EXPECT_EQ(e.code, 3);
    }
    EXPECT_EQ(hp->window.exitCode, 3);
}

TEST_F(HeadlessTest, SoundCallsAreRecordedAndVoicesEndInVirtualTime) {
    auto& s = hp->sound;
    ASSERT_TRUE(s.Open(false));
    platform::PcmSound pcm{1000, 1, std::vector<int16_t>(500)};  // half a second
    int v = s.CreateVoice("step.wav", pcm, true);
    s.SetVolume(v, -600);
    s.SetPosition(v, {1, 2, 3}, false);
    s.Play(v, false);
    EXPECT_TRUE(s.IsPlaying(v));
    // The sound lasts 500 / 1000 = 0.5 s: still playing at 0.49, over at 0.51.
    hp->clock.Sleep(0.49);
    EXPECT_TRUE(s.IsPlaying(v));
    hp->clock.Sleep(0.02);
    EXPECT_FALSE(s.IsPlaying(v));
    auto plays = s.CallsOf("play");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].name, "step.wav");
    // The record of a play carries the volume and position the voice had at that moment, so both
    // are set before Play.
    EXPECT_EQ(plays[0].volume, -600);
    EXPECT_EQ(plays[0].position.z, 3);
    EXPECT_FALSE(plays[0].looping);
}

TEST_F(HeadlessTest, StoppedVoicesResumeAndFrequencyChangesTheLength) {
    auto& s = hp->sound;
    ASSERT_TRUE(s.Open(false));
    int v = s.CreateVoice("one-second", {1000, 1, std::vector<int16_t>(1000)}, false);
    s.Play(v, false);
    hp->clock.Sleep(0.4);
    s.Stop(v);
    // Time spent stopped uses up none of the sound: 0.4 s were played, and 0.6 s remain however
    // long the pause.
    hp->clock.Sleep(5);
    s.Play(v, false);  // 0.6 s left, at double speed 0.3 s
    s.SetFrequency(v, 2000);
    hp->clock.Sleep(0.29);
    EXPECT_TRUE(s.IsPlaying(v));
    hp->clock.Sleep(0.02);
    EXPECT_FALSE(s.IsPlaying(v));
    // Zero is not a rate but brings back the sound's own, 1000.
    s.SetFrequency(v, 0);
    EXPECT_EQ(s.GetFrequency(v), 1000);
}

TEST_F(HeadlessTest, StreamsPlayTheirChunksInVirtualTime) {
    auto& s = hp->sound;
    ASSERT_TRUE(s.Open(false));
    int v = s.CreateStreamVoice("music");
    platform::PcmSound chunk{1000, 2, std::vector<int16_t>(200)};  // 0.1 s of stereo
    ASSERT_TRUE(s.QueuePcm(v, chunk));
    ASSERT_TRUE(s.QueuePcm(v, chunk));
    s.Play(v, false);
    // At 0.15 s the first chunk is finished and the second half played; at 0.25 s both are over,
    // as together they last 0.2 s.
    hp->clock.Sleep(0.15);
    EXPECT_EQ(s.TakeProcessedChunks(v), 1);
    EXPECT_TRUE(s.IsPlaying(v));
    hp->clock.Sleep(0.1);
    EXPECT_FALSE(s.IsPlaying(v));
    // Taking a finished chunk removes it from the queue, so this counts just the one that ended
    // since the last call.
    EXPECT_EQ(s.TakeProcessedChunks(v), 1);
    EXPECT_EQ(s.QueuedChunks(v), 0);
}

}  // namespace
}  // namespace vorrik
