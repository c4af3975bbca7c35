#pragma once
#include <sndfile.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/platform/files.h"

namespace vorrik::testing {

// Frame i of the tone that the fixtures below hold on every channel.
inline short ToneSample(long i) {
    return static_cast<short>(8000 * std::sin(i * 0.3));
}

// Writes a small sound file made on the spot: a quiet tone of the given length.
// `format` is a libsndfile format (major | subtype).
inline bool WriteToneFile(const std::string& path, double seconds, int rate = 8000,
                          int channels = 1, int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* f = sf_open(ResolvePath(path).c_str(), SFM_WRITE, &info);
    if (!f) return false;
    long frames = static_cast<long>(seconds * rate);
    // Through the int writer: libsndfile's short writer for MP3 fills only half of each
    // stereo block and leaves the rest to chance.
    std::vector<int> samples(static_cast<size_t>(frames * channels));
    for (long i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) samples[i * channels + c] = ToneSample(i) * 65536;
    sf_count_t written = sf_writef_int(f, samples.data(), frames);
    sf_close(f);
    return written == frames;
}

inline bool WriteOggFile(const std::string& path, double seconds, int rate = 8000,
                         int channels = 1) {
    return WriteToneFile(path, seconds, rate, channels, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
}

// The encoder writes the gapless tag, so the file decodes to exactly the frames written.
inline bool WriteMp3File(const std::string& path, double seconds, int rate = 8000,
                         int channels = 1) {
    return WriteToneFile(path, seconds, rate, channels, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III);
}

}  // namespace vorrik::testing
