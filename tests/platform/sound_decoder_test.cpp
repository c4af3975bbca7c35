// Waves decode to 16-bit samples: float samples scaled to their peak, whole-number
// encodings as they were written.
#include <gtest/gtest.h>

#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "audio/wave_fixtures.h"
#include "engine/platform/sound_decoder.h"
#include "engine_test.h"

namespace vorrik {
namespace {

using WaveDecodingTest = testing::EngineTest;

TEST_F(WaveDecodingTest, FloatSamplesAreScaledToTheirPeakAndWholeNumbersKeptAsWritten) {
    // Float samples beyond full scale: scaled down as a whole rather than clipped, so the
    // quiet one stays an eighth of the loud ones.
    const std::string floats = Shell.Folders.TempFolder + "float.wav";
    SF_INFO info{};
    info.samplerate = 8000;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* f = sf_open(floats.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr);
    const std::vector<float> written = {0.25f, 2.0f, -2.0f};
    ASSERT_EQ(sf_writef_float(f, written.data(), 3), 3);
    sf_close(f);
    platform::PcmSound pcm;
    ASSERT_TRUE(platform::DecodeWaveFile(floats, pcm));
    ASSERT_EQ(pcm.samples.size(), 3u);
    EXPECT_GT(pcm.samples[1], 32000);
    EXPECT_LT(pcm.samples[2], -32000);
    EXPECT_LE(std::abs(pcm.samples[0] * 8 - pcm.samples[1]), 16);

    // Whole-number encodings give back the samples written.
    for (int format : {SF_FORMAT_PCM_16, SF_FORMAT_PCM_24, SF_FORMAT_PCM_32}) {
        const std::string tone = Shell.Folders.TempFolder + "tone.wav";
        ASSERT_TRUE(testing::WriteToneFile(tone, 0.1, 8000, 1, SF_FORMAT_WAV | format));
        ASSERT_TRUE(platform::DecodeWaveFile(tone, pcm)) << format;
        ASSERT_EQ(pcm.samples.size(), 800u) << format;
        for (long i = 0; i < 800; ++i)
            ASSERT_EQ(pcm.samples[static_cast<std::size_t>(i)], testing::ToneSample(i))
                << format << " frame " << i;
    }
}

TEST_F(WaveDecodingTest, WhatIsNoRegularFileDecodesToNothingAtOnce) {
    // A FIFO without a writer would hold an open for ever; a device would be read without
    // end.
    const std::string fifo = Shell.Folders.TempFolder + "fifo.wav";
    const std::string zero = Shell.Folders.TempFolder + "zero.wav";
    const std::string folder = Shell.Folders.TempFolder + "folder.wav";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/zero", zero.c_str()), 0);
    MakeFolders(folder);
    for (const std::string& path : {fifo, zero, folder}) {
        platform::PcmSound pcm;
        EXPECT_FALSE(platform::DecodeWaveFile(path, pcm)) << path;
        EXPECT_TRUE(pcm.samples.empty()) << path;
    }
}

}  // namespace
}  // namespace vorrik
