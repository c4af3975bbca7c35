// The OpenAL backend on OpenAL Soft's loopback device: rendered samples, no sound card.
#include "engine/platform/openal_sound_device.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alc.h>
#include <AL/alext.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

namespace vorrik::platform {
namespace {

// Rate of the loopback device and default rate of the test tones. One rendered frame is 1 / 44100
// s, so kRate / 2 frames are half a second.
constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979;

// Mono 16-bit tone. The default amplitude peaks near 8191, an RMS of about 0.18 of full scale,
// well above the 0.05 that the tests take as audible. At 440 Hz the lengths used here hold whole
// cycles (0.05 s is 22), so a loop joins end to start without a jump.
PcmSound Sine(double hertz, double seconds, int rate = kRate, double amplitude = 0.25) {
    PcmSound p;
    p.sampleRate = rate;
    p.channels = 1;
    long n = static_cast<long>(seconds * rate);
    for (long i = 0; i < n; ++i)
        p.samples.push_back(
            static_cast<int16_t>(amplitude * 32767 * std::sin(2 * kPi * hertz * i / rate)));
    return p;
}

// RMS level of each channel, on the scale where full output is 1.
struct Levels {
    double left = 0, right = 0;
    // Left against right in decibels: positive is louder left, and twice the level is about 6. The
    // tiny term keeps the logarithm finite when a channel is silent, and two silent channels give
    // 0.
    double Db() const { return 20 * std::log10((left + 1e-9) / (right + 1e-9)); }
};

// Expects interleaved stereo, left sample first, with at least one frame, since the sums are
// divided by the frame count.
Levels Rms(const std::vector<float>& s) {
    Levels l;
    size_t frames = s.size() / 2;
    for (size_t i = 0; i < frames; ++i) {
        l.left += s[2 * i] * s[2 * i];
        l.right += s[2 * i + 1] * s[2 * i + 1];
    }
    l.left = std::sqrt(l.left / frames);
    l.right = std::sqrt(l.right / frames);
    return l;
}

// Frequency from the rising zero crossings of the left channel.
double Hertz(const std::vector<float>& s) {
    int crossings = 0;
    long first = -1, last = -1;
    for (size_t i = 1; i < s.size() / 2; ++i) {
        // A crossing is a step from below zero to zero or above, so a sample of exactly zero is
        // counted once and not again on the next one.
        if (s[2 * (i - 1)] < 0 && s[2 * i] >= 0) {
            if (first < 0) first = static_cast<long>(i);
            last = static_cast<long>(i);
            ++crossings;
        }
    }
    // n crossings enclose n - 1 periods: 5 crossings with 400 frames from first to last give 4 *
    // 44100 / 400 = 441 Hz. Fewer than two enclose none, and 0 is returned instead of dividing by
    // zero.
    return crossings > 1 ? (crossings - 1) * double(kRate) / (last - first) : 0;
}

// Each test gets a fresh device. A loopback device mixes only when Render is called, so a test
// decides exactly how much sound time passes between two changes.
class LoopbackTest : public ::testing::Test {
  protected:
    // A failed ASSERT in a helper leaves only the helper; the test that called it runs on.
    void Open(bool hrtf = false) { ASSERT_TRUE(dev.OpenLoopback(kRate, hrtf)); }
    // Renders past the device's fade of a change, then measures a stretch.
    std::vector<float> Settle(int frames = 8192) {
        // These 2048 frames, about 46 ms, are thrown away so that the level before a change does
        // not colour the measurement. The default stretch after them is about 186 ms, some 80
        // cycles of 440 Hz.
        dev.Render(2048);
        return dev.Render(frames);
    }
    OpenAlSoundDevice dev;
};

TEST_F(LoopbackTest, APlacedSoundIsLouderOnItsOwnSide) {
    // Listener facing north (device +z) or east (device +x); the source one unit away at
    // a bearing measured from the facing, clockwise positive: positive ends right.
    struct Case {
        Vec3 front;
        double azimuth;
        // Also the sign the measured decibels are multiplied by, so one comparison serves both
        // sides.
        int side;  // +1 louder left, -1 louder right, 0 equal
    };
    const Case cases[] = {
        {{0, 0, 1}, -90, +1}, {{0, 0, 1}, -30, +1}, {{0, 0, 1}, -10, +1}, {{0, 0, 1}, 0, 0},
        {{0, 0, 1}, 10, -1},  {{0, 0, 1}, 30, -1},  {{0, 0, 1}, 90, -1},  {{0, 0, 1}, 180, 0},
        {{1, 0, 0}, -45, +1}, {{1, 0, 0}, 45, -1},
    };
    // Once with plain panning and once with HRTF filtering. The device is closed after each pass,
    // so the next Open starts anew and the voice is created again.
    for (bool hrtf : {false, true}) {
        Open(hrtf);
        EXPECT_EQ(dev.HrtfActive(), hrtf);
        int v = dev.CreateVoice("tone", Sine(440, 1), true);
        ASSERT_NE(v, 0);
        dev.Play(v, true);
        for (const Case& c : cases) {
            dev.SetListenerOrientation(c.front, {0, 1, 0});
            // The facing's own bearing plus the case's turn, in the device's x-z plane.
            double facing = std::atan2(c.front.x, c.front.z);
            // atan2(x, z) gives 0 for a facing of +z and 90 degrees for +x. Facing +x with an
            // azimuth of -45, a is 45 degrees and the source lies at about (0.71, 0, 0.71), to the
            // left of the facing.
            double a = facing + c.azimuth * kPi / 180;
            dev.SetPosition(v, {float(std::sin(a)), 0, float(std::cos(a))}, false);
            double db = Rms(Settle()).Db();
            SCOPED_TRACE(::testing::Message() << "hrtf " << hrtf << " front " << c.front.x << ","
                                              << c.front.z << " azimuth " << c.azimuth);
            // Straight ahead and straight behind must both balance within 1 dB. Any turn, even 10
            // degrees, must make its own side more than 1 dB louder.
            if (c.side == 0)
                EXPECT_NEAR(db, 0, 1.0);
            else
                EXPECT_GT(db * c.side, 1.0);
        }
        dev.Close();
    }
}

TEST_F(LoopbackTest, SidewaysDifferenceGrowsWithTheAngle) {
    for (bool hrtf : {false, true}) {
        Open(hrtf);
        int v = dev.CreateVoice("tone", Sine(440, 1), true);
        dev.Play(v, true);
        // Starting from 0 also demands that the first angle is louder on the left; after that each
        // angle must beat the one before.
        double previous = 0;
        for (double deg : {10, 20, 30, 45}) {
            // Negative bearings put the source on the left, where Db() is positive and can be
            // compared as it is.
            double a = -deg * kPi / 180;
            dev.SetPosition(v, {float(std::sin(a)), 0, float(std::cos(a))}, false);
            double db = Rms(Settle()).Db();
            EXPECT_GT(db, previous) << "hrtf " << hrtf << " at " << deg;
            previous = db;
        }
        dev.Close();
    }
}

TEST_F(LoopbackTest, PanOfAFlatSoundOrdersFromLeftToRight) {
    Open();
    // The last argument makes this a flat voice, which is placed by pan instead of by position.
    int v = dev.CreateVoice("tone", Sine(440, 1), false);
    dev.Play(v, true);
    // Higher than any measured difference, so the first pan passes the falling check below.
    double previous = 1e9;
    // Ordered from full left to full right, so the decibels must fall at every step. That includes
    // 4000 to 10000: the far ends may not flatten out into one value.
    for (int pan : {-10000, -4000, -3000, -1000, -300, 0, 300, 1000, 3000, 4000, 10000}) {
        dev.SetPan(v, pan);
        double db = Rms(Settle()).Db();
        int side = pan < 0 ? 1 : pan > 0 ? -1 : 0;
        if (side == 0) {
            EXPECT_NEAR(db, 0, 0.5);
        } else {
            EXPECT_GT(db * side, 0.5) << pan;
        }
        EXPECT_LT(db, previous) << pan;
        previous = db;
    }
}

TEST_F(LoopbackTest, VolumeFollowsHundredthsOfADecibel) {
    Open();
    int v = dev.CreateVoice("tone", Sine(440, 1), false);
    dev.Play(v, true);
    double full = Rms(Settle()).left;
    // Guards the ratios below: a silent render would make the division meaningless.
    ASSERT_GT(full, 0.05);
    struct Case {
        int volume;
        double ratio;
    };
    // The ratio is 10^(volume / 2000): -600 gives 10^-0.3 = 0.501, and +600 gives 1.995, so a
    // volume above 0 does amplify. The quiet tone leaves room for that, peaking near 0.5 when
    // doubled. At -10000 the ratio is 0.00001, here taken as 0.
    for (Case c : {Case{-600, 0.501}, Case{-2000, 0.1}, Case{600, 1.995}, Case{-10000, 0}}) {
        dev.SetVolume(v, c.volume);
        EXPECT_NEAR(Rms(Settle()).left / full, c.ratio, 0.01) << c.volume;
    }
}

TEST_F(LoopbackTest, PitchFollowsFrequencyWithinTheDeviceRange) {
    Open();
    // A 440 Hz tone recorded at 22050 samples per second.
    int v = dev.CreateVoice("tone", Sine(440, 1, 22050), false);
    dev.Play(v, true);
    struct Case {
        int hertz, expectFrequency;
        double expectTone;
    };
    // Frequencies are held between 100 and 200000, and 0 brings back the sound's own 22050. The
    // tone scales with them: 440 * 200000 / 22050 is about 3991 Hz. At 100 it would be about 2 Hz.
    const Case cases[] = {
        {22050, 22050, 440},     {44100, 44100, 880}, {11025, 11025, 220}, {0, 22050, 440},
        {1000000, 200000, 3991}, {-50, 100, 0},       {50, 100, 0},
    };
    for (const Case& c : cases) {
        dev.SetFrequency(v, c.hertz);
        EXPECT_EQ(dev.GetFrequency(v), c.expectFrequency) << c.hertz;
        // A 2 Hz tone fits about once into the half second rendered here, too little to measure,
        // so those cases check the reported frequency only.
        if (c.expectTone > 0) {
            EXPECT_NEAR(Hertz(Settle(22050)), c.expectTone, c.expectTone * 0.02) << c.hertz;
        }
    }
}

TEST_F(LoopbackTest, LoopsUntilStoppedAndOneShotsEnd) {
    Open();
    int loop = dev.CreateVoice("loop", Sine(440, 0.05), false);
    int once = dev.CreateVoice("once", Sine(440, 0.05), false);
    dev.Play(loop, true);
    dev.Play(once, false);
    // Half a second is ten times the length of either sound: the one-shot has long ended and the
    // loop has gone round repeatedly.
    dev.Render(kRate / 2);
    EXPECT_TRUE(dev.IsPlaying(loop));
    EXPECT_FALSE(dev.IsPlaying(once));
    EXPECT_GT(Rms(dev.Render(4096)).left, 0.05);
    dev.Stop(loop);
    EXPECT_FALSE(dev.IsPlaying(loop));
    // IsPlaying turns false at once, while the output may still be fading; Settle skips that part
    // before silence is demanded.
    EXPECT_LT(Rms(Settle()).left, 1e-4);
}

TEST_F(LoopbackTest, PlayPositionCountsTheSoundsOwnBytes) {
    Open();
    // Half a second of silence, then a tone; frames of 8-bit mono in the source file.
    PcmSound p = Sine(440, 1);
    std::fill(p.samples.begin(), p.samples.begin() + kRate / 2, int16_t{0});
    // One byte per frame, as in the source, although the samples held here take two. Play
    // positions are counted in these source bytes.
    p.sourceBlockAlign = 1;
    int v = dev.CreateVoice("late", p, false);
    // Byte 22050 is frame 22050, the first of the tone. Counted in two-byte samples it would be
    // frame 11025, and the 4096 frames rendered next would still be silent.
    dev.SetPlayPosition(v, kRate / 2);
    dev.Play(v, false);
    EXPECT_GT(Rms(dev.Render(4096)).left, 0.05);
    // A stopped sound goes on from where it stopped.
    dev.Stop(v);
    dev.Play(v, false);
    // Starting over from the beginning would fall into the silence and fail here.
    EXPECT_GT(Rms(dev.Render(4096)).left, 0.05);
}

TEST_F(LoopbackTest, ADuplicateKeepsTheVolumeAndOutlivesItsOriginal) {
    Open();
    int v = dev.CreateVoice("tone", Sine(440, 1), false);
    dev.SetVolume(v, -600);
    dev.Play(v, true);
    double original = Rms(Settle()).left;
    dev.Stop(v);
    int d = dev.DuplicateVoice(v);
    ASSERT_NE(d, 0);
    // The original is gone before the duplicate first plays, so the duplicate must hold on to the
    // sound data and the volume of -600 by itself.
    dev.ReleaseVoice(v);
    dev.Play(d, true);
    EXPECT_NEAR(Rms(Settle()).left, original, original * 0.02);
}

TEST_F(LoopbackTest, DeferredPositionsWaitForTheCommit) {
    Open();
    int v = dev.CreateVoice("tone", Sine(440, 1), true);
    // Not deferred, so it holds at once: +x is heard on the right, a negative Db().
    dev.SetPosition(v, {1, 0, 0}, false);
    dev.Play(v, true);
    EXPECT_LT(Rms(Settle()).Db(), -1);
    dev.SetPosition(v, {-1, 0, 0}, true);
    // The move to the left has been asked for but not committed, so the sound must still come from
    // the right.
    EXPECT_LT(Rms(Settle()).Db(), -1);
    dev.Commit();
    EXPECT_GT(Rms(Settle()).Db(), 1);
}

TEST_F(LoopbackTest, StereoAndMonoRulesOfPositionalVoices) {
    Open();
    PcmSound stereo;
    stereo.sampleRate = kRate;
    stereo.channels = 2;
    stereo.samples.assign(2000, 1000);
    // A refused voice is reported as 0, so 0 is not the number of a usable voice. Positional
    // voices must be mono, and a sound without samples is refused even when flat.
    EXPECT_EQ(dev.CreateVoice("s", stereo, true), 0);
    EXPECT_NE(dev.CreateVoice("s", stereo, false), 0);
    EXPECT_EQ(dev.CreateVoice("empty", PcmSound{kRate, 1, {}}, false), 0);
}

TEST_F(LoopbackTest, StreamChunksPlayInTurnAndComeBack) {
    Open();
    int s = dev.CreateStreamVoice("music");
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(dev.QueuePcm(s, Sine(440, 0.1)));
    // The chunks already queued fix the stream's rate. A refused chunk leaves the queue as it was,
    // still 3.
    EXPECT_FALSE(dev.QueuePcm(s, Sine(440, 0.1, 22050)));  // another rate
    EXPECT_EQ(dev.QueuedChunks(s), 3);
    dev.Play(s, false);
    EXPECT_GT(Rms(dev.Render(kRate / 5)).left, 0.05);
    // The chunks last 0.3 s together and the two renders 0.4 s, so the stream runs dry in the
    // second one and stops by itself.
    dev.Render(kRate / 5);
    EXPECT_EQ(dev.TakeProcessedChunks(s), 3);
    EXPECT_FALSE(dev.IsPlaying(s));
    // After running dry it plays what comes next, not the old chunks again.
    ASSERT_TRUE(dev.QueuePcm(s, Sine(440, 0.1)));
    // A stream that ran dry does not start again just because a chunk is queued; the test plays it
    // anew.
    dev.Play(s, false);
    dev.Render(kRate / 5);
    EXPECT_EQ(dev.TakeProcessedChunks(s), 1);
    EXPECT_EQ(dev.QueuedChunks(s), 0);
}

TEST(OpenAlOutputTest, OpensTheDefaultOutputWithTheChosenFiltering) {
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    // Runs only where OpenAL Soft has been told to use its null output, which needs no sound
    // hardware; elsewhere the default device could be real or absent.
    if (!drivers || std::string(drivers) != "null") GTEST_SKIP() << "needs ALSOFT_DRIVERS=null";
    OpenAlSoundDevice dev;
    ASSERT_TRUE(dev.Open(true));
    EXPECT_TRUE(dev.HrtfActive());
    // HRTF is switched on the open device without closing it, and voices can be created and played
    // afterwards.
    EXPECT_TRUE(dev.SetHrtf(false));
    EXPECT_FALSE(dev.HrtfActive());
    int v = dev.CreateVoice("tone", Sine(440, 0.2), true);
    ASSERT_NE(v, 0);
    dev.Play(v, false);
    EXPECT_TRUE(dev.IsPlaying(v));
    dev.Close();
    EXPECT_FALSE(dev.IsOpen());
}

TEST(OpenAlOutputTest, TheDefaultOutputMixesInShortPeriods) {
    const char* drivers = std::getenv("ALSOFT_DRIVERS");
    if (!drivers || std::string(drivers) != "null") GTEST_SKIP() << "needs ALSOFT_DRIVERS=null";
    // A configuration named there may set its own period, and then the limits below would measure
    // the player's choice.
    if (std::getenv("ALSOFT_CONF")) GTEST_SKIP() << "OpenAL's configuration is the player's own";
    OpenAlSoundDevice dev;
    ASSERT_TRUE(dev.Open(false));
    // The wrapper is not asked for its device; it is found through the context that Open made
    // current.
    ALCdevice* device = alcGetContextsDevice(alcGetCurrentContext());
    ASSERT_NE(device, nullptr);
    ALCint refresh = 0;
    alcGetIntegerv(device, ALC_REFRESH, 1, &refresh);
    ASSERT_GT(refresh, 0);
    // Like refresh at 0, this starts at a value the check after the query rejects, so a query that
    // writes nothing fails the test.
    ALCint64SOFT latency = -1;
    alcGetInteger64vSOFT(device, ALC_DEVICE_LATENCY_SOFT, 1, &latency);
    ASSERT_GE(latency, 0);
    // A sound started now is mixed within a period and heard after the device's latency.
    const double periodMs = 1000.0 / refresh;
    // Refresh counts periods per second and latency is in nanoseconds: a refresh of 200 is a 5 ms
    // period, and with a latency of 8000000 ns, or 8 ms, the sum of 13 ms passes.
    EXPECT_LT(periodMs, 7.0);
    EXPECT_LT(periodMs + latency / 1e6, 15.0);
}

}  // namespace
}  // namespace vorrik::platform
