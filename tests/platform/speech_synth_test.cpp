/*
 * Runs the espeak-ng synthesizer for real, first alone and then behind the speech output, playing
 * to the headless sound device and to an OpenAL loopback. Texts are rendered on the synthesizer's
 * own thread, so the tests poll for results in real time and give up after a limit of seconds.
 * Played time is another matter: on the headless device it moves with a clock that the test sets
 * forward. The checks measure length and loudness rather than exact samples.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/platform/espeak_synth.h"
#include "engine/platform/headless.h"
#include "engine/platform/openal_sound_device.h"
#include "engine/platform/real_speech_output.h"

namespace vorrik::platform {
namespace {

using Clock = std::chrono::steady_clock;

// Waits in real time for the synthesizer's thread; renderings take milliseconds.
PcmSound Rendered(EspeakSynth& synth) {
    // Asks once a millisecond for up to ten seconds. On a timeout the test is marked as failed but
    // goes on, and the caller gets an empty sound, which Rms and Seconds must be able to take.
    for (auto start = Clock::now(); Clock::now() - start < std::chrono::seconds(10);) {
        if (auto pcm = synth.TakeRendered()) return *pcm;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ADD_FAILURE() << "no rendering arrived";
    return {};
}

// Root mean square over the samples of all channels, as a share of full scale: a steady 16384
// gives 0.5. An empty sound gives 0 instead of a division by zero.
double Rms(const PcmSound& pcm) {
    double sum = 0;
    for (int16_t s : pcm.samples) sum += double(s) * s;
    return pcm.samples.empty() ? 0 : std::sqrt(sum / pcm.samples.size()) / 32768.0;
}

// Samples of the channels are counted together, hence the division by both: 44100 samples in 2
// channels at 22050 Hz last one second. A rate of 0 gives 0.
double Seconds(const PcmSound& pcm) {
    return pcm.sampleRate ? double(pcm.samples.size()) / pcm.channels / pcm.sampleRate : 0;
}

TEST(EspeakSynth, RendersSpeechThatFollowsRateVolumeAndVoice) {
    EspeakSynth synth;
    ASSERT_TRUE(synth.Start(5));
    EspeakSynth second;
    // The first synthesizer must still be alive here, since its hold on the library is what makes
    // the second start fail.
    EXPECT_FALSE(second.Start(1)) << "espeak-ng serves one synthesizer per process";

    synth.Speak("Here is the new rate.");
    PcmSound normal = Rendered(synth);
    EXPECT_EQ(normal.sampleRate, 22050);
    EXPECT_EQ(normal.channels, 1);
    EXPECT_GT(Seconds(normal), 0.5);
    EXPECT_GT(Rms(normal), 0.01);

    // Step 10 means 450 words a minute against 175 at step 0, so the speech should shrink to about
    // 0.39 of its length; 0.6 leaves room for pauses. The rate goes back to 0 before the volume
    // checks, which compare with the same normal rendering.
    synth.SetRate(SynthWordsPerMinute(10));
    synth.Speak("Here is the new rate.");
    EXPECT_LT(Seconds(Rendered(synth)), Seconds(normal) * 0.6);
    synth.SetRate(SynthWordsPerMinute(0));

    synth.SetVolume(50);
    synth.Speak("Here is the new rate.");
    double half = Rms(Rendered(synth));
    EXPECT_GT(half, Rms(normal) * 0.3);
    EXPECT_LT(half, Rms(normal) * 0.7);
    synth.SetVolume(0);
    synth.Speak("Here is the new rate.");
    EXPECT_EQ(Rms(Rendered(synth)), 0);
    synth.SetVolume(100);

    auto voices = synth.Voices();
    ASSERT_GT(voices.size(), 10u);
    // Voices are numbered from 0, so the count itself is the first number past the end.
    EXPECT_FALSE(synth.SelectVoice(static_cast<int>(voices.size())));
    EXPECT_FALSE(synth.SelectVoice(-1));
    EXPECT_TRUE(synth.SelectVoice(0));
}

TEST(EspeakSynth, CancelDropsWhatWaitsAndWhatIsUntaken) {
    EspeakSynth synth;
    ASSERT_TRUE(synth.Start(5));
    for (int i = 0; i < 20; ++i)
        synth.Speak("A long sentence that takes its time to render, again and again.");
    synth.Cancel();
    // A rendering already under way may need a moment to stop after Cancel, so idleness is awaited
    // for up to five seconds before anything is checked.
    for (auto start = Clock::now(); synth.Busy() && Clock::now() - start < std::chrono::seconds(5);)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(synth.Busy());
    EXPECT_FALSE(synth.TakeRendered().has_value());
    // The queue must still work after a cancel: a new text is rendered as usual.
    synth.Speak("after");
    EXPECT_GT(Seconds(Rendered(synth)), 0.1);
}

TEST(SynthWordsPerMinute, MapsRateStepsIntoEspeakRange) {
    struct Case {
        int rate, wpm;
    } cases[] = {{0, 175}, {-10, 80}, {-3, 126}, {5, 303}, {10, 450}, {21, 450}, {-100000, 80}};
    // The expected values fit 175 * 3^(rate / 10), rounded and held between 80 and 450: step 5
    // gives 303.1, step -3 gives 125.9, and step 10 would give 525 but stops at 450.
    for (auto c : cases) EXPECT_EQ(SynthWordsPerMinute(c.rate), c.wpm) << c.rate;
}

// The synthesizer's speech reaches the sound device as one voice per text, one after
// another, and a stop silences it.
TEST(RealSpeechOutput, PlaysSynthesizedSpeechOnTheSoundDevice) {
    HeadlessPlatform& hp = UseHeadless();
    hp.sound.Open(false);
    SpeechDispatcherClient::Options reader;
    reader.socketPath = "/nonexistent/speechd.sock";
    auto speech = MakeSpeechOutput(reader);
    EXPECT_FALSE(speech->OpenScreenReader("ScreenReaderAPI.Interface"));
    EXPECT_FALSE(speech->SynthSpeak("too early", false));
    ASSERT_TRUE(speech->OpenSynth());
    EXPECT_FALSE(speech->SetSynthVolume(101));
    EXPECT_TRUE(speech->SetSynthVolume(80));
    EXPECT_EQ(speech->SynthVolume(), 80);

    ASSERT_TRUE(speech->SynthSpeak("one", false));
    ASSERT_TRUE(speech->SynthSpeak("two", true));
    // Pump has to be called again and again, because the rendering arrives from another thread and
    // becomes a voice on the device only through pumping.
    auto pumpUntil = [&](std::size_t creates) {
        for (auto start = Clock::now(); Clock::now() - start < std::chrono::seconds(10);) {
            speech->Pump();
            if (hp.sound.CallsOf("create").size() >= creates) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    };
    ASSERT_TRUE(pumpUntil(1));
    int first = hp.sound.CallsOf("create")[0].voice;
    ASSERT_NE(hp.sound.Find(first), nullptr);
    EXPECT_TRUE(hp.sound.Find(first)->playing);
    double length = hp.sound.Find(first)->seconds;
    EXPECT_GT(length, 0.1);

    // The second text waits while the first is heard.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    speech->Pump();
    EXPECT_EQ(hp.sound.CallsOf("create").size(), 1u);
    // Moving the headless clock on by the voice's length ends the first text without waiting for
    // it in real time.
    hp.clock.now += length;
    ASSERT_TRUE(pumpUntil(2));
    EXPECT_EQ(hp.sound.Find(first), nullptr);
    int second = hp.sound.CallsOf("create")[1].voice;

    EXPECT_TRUE(speech->SynthStop());
    EXPECT_EQ(hp.sound.Find(second), nullptr);
    UseHeadless();
}

TEST(RealSpeechOutput, SynthesizedWordIsHeardThroughOpenAl) {
    UseHeadless();
    OpenAlSoundDevice device;
    ASSERT_TRUE(device.OpenLoopback(44100, false));
    // Copies the installed platform and swaps the sound device alone, so the other headless parts
    // stay in use.
    Platform p = Plat();
    p.sound = &device;
    Install(p);
    SpeechDispatcherClient::Options reader;
    reader.socketPath = "/nonexistent/speechd.sock";
    auto speech = MakeSpeechOutput(reader);
    ASSERT_TRUE(speech->OpenSynth());
    ASSERT_TRUE(speech->SynthSpeak("hello", false));

    float loudest = 0;
    for (auto start = Clock::now();
         loudest < 0.05f && Clock::now() - start < std::chrono::seconds(10);) {
        speech->Pump();
        // The loopback device produces sound only when asked; 2205 is a twentieth of the 44100 Hz
        // rate. The loop ends at the first peak of 0.05.
        for (float s : device.Render(2205)) loudest = std::max(loudest, std::abs(s));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_GE(loudest, 0.05f);
    // The speech output goes while its device is still installed, and the headless platform
    // returns before the local device that p.sound points to is destroyed.
    speech.reset();
    UseHeadless();
}

}  // namespace
}  // namespace vorrik::platform
