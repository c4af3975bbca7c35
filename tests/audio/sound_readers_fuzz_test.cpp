// The fuzz target's inputs that once mattered, run on every build: damaged waves and
// sound libraries end in silence, never in a crash.
#include <gtest/gtest.h>

#include <random>

#include "engine/audio/sound_system.h"
#include "engine_test.h"
#include "fuzz/sound_readers_input.h"

namespace vorrik {
namespace {

void Put32(std::string& s, size_t at, uint32_t v) {
    if (s.size() < at + 4) s.resize(at + 4, '\0');
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
}

std::string Wave(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits, uint32_t dataSize,
                 size_t dataBytes) {
    std::string w = "RIFF....WAVEfmt ";
    Put32(w, 4, 36 + dataSize);
    Put32(w, 16, 16);
    w.resize(36);
    w[20] = static_cast<char>(tag);
    w[22] = static_cast<char>(channels);
    Put32(w, 24, rate);
    Put32(w, 28, rate * channels * bits / 8);
    w[32] = static_cast<char>(channels * bits / 8);
    w[34] = static_cast<char>(bits);
    w += "data";
    Put32(w, 40, dataSize);
    return w + std::string(dataBytes, '\x11');
}

class SoundReadersFuzzTest : public testing::EngineTest {
  protected:
    void Feed(char mode, const std::string& input) {
        std::string bytes = std::string(1, mode) + input;
        fuzz::FeedSoundReaders(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(),
                               Shell.Folders.GameFolder);
    }
};

TEST_F(SoundReadersFuzzTest, DamagedWavesDecodeToNothing) {
    std::mt19937 random(7);
    std::string noise(3000, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    std::string good = Wave(1, 1, 8000, 16, 200, 200);
    const std::string cases[] = {
        "",
        noise,
        "plain text, not a sound at all",
        good.substr(0, 30),                 // cut inside the format chunk
        Wave(1, 0, 8000, 16, 200, 200),     // no channels
        Wave(1, 9, 8000, 16, 200, 200),     // more channels than the device takes
        Wave(1, 1, 0, 16, 200, 200),        // no rate
        Wave(1, 1, 8000, 0, 200, 200),      // no bits
        Wave(0x55, 1, 8000, 16, 200, 200),  // an MP3 format tag
        Wave(1, 1, 8000, 16, 0, 0),         // no frames
        "OggS" + noise,
    };
    for (const std::string& input : cases) {
        platform::PcmSound pcm;
        EXPECT_FALSE(platform::DecodeWave(input, pcm)) << input.size();
        EXPECT_TRUE(pcm.samples.empty());
        Feed(0, input);
    }
    platform::PcmSound pcm;
    ASSERT_TRUE(platform::DecodeWave(good, pcm));
    EXPECT_EQ(pcm.Frames(), 100);
    // Data said to run far past the end: what is there plays.
    ASSERT_TRUE(platform::DecodeWave(Wave(1, 1, 8000, 16, 0xFFFFFFF0, 64), pcm));
    EXPECT_EQ(pcm.Frames(), 32);
}

TEST_F(SoundReadersFuzzTest, DamagedLibrariesLoadNothingTheyCannotHold) {
    std::mt19937 random(11);
    for (int round = 0; round < 40; ++round) {
        std::string input(static_cast<size_t>(random() % 400), '\0');
        for (char& c : input) c = static_cast<char>(random());
        // Counts near the edges of what the index holds.
        if (round % 4 == 0 && input.size() > 8) Put32(input, input.size() / 2, 2357 + round % 3);
        const std::string folder = Shell.Folders.GameFolder;
        Feed(1, input);
        EXPECT_GE(Audio.LibrarySoundCount, 0);
        EXPECT_LE(Audio.LibrarySoundCount, 2357);
        // The library is written into the game folder it was given, which the test removes.
        ASSERT_EQ(Shell.Folders.GameFolder, folder);
        EXPECT_TRUE(FileExists(folder + "Sounds.dm"));
    }
}

TEST_F(SoundReadersFuzzTest, ADamagedRatePlaysWithItsByteRateHeldInRange) {
    DSInit();
    platform::PcmSound pcm;
    ASSERT_TRUE(platform::DecodeWave(Wave(1, 1, 1073763874, 16, 200, 200), pcm));
    EXPECT_EQ(pcm.sampleRate, 1073763874);
    WriteAll(Shell.Folders.GameFolder + "fast.wav", Wave(1, 1, 1073763874, 16, 200, 200));
    int32_t handle = PlaySound("fast.wav", 0, -1, 0, 0, 0);
    ASSERT_NE(handle, 0);
    EXPECT_EQ(Audio.SoundBuffers[handle].Description.Format.SamplesPerSec, 1073763874);
    EXPECT_EQ(Audio.SoundBuffers[handle].Description.Format.AvgBytesPerSec, INT32_MAX);
}

}  // namespace
}  // namespace vorrik
