#include "engine/platform/sound_decoder.h"

#include <sndfile.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "engine/platform/files.h"

namespace vorrik::platform {
namespace {

// A device buffer holds at most this many samples (its byte size is a 32-bit number).
constexpr long long kMaxSamples = INT_MAX / 2;
constexpr long kReadFrames = 65536;

struct MemoryFile {
    std::string_view bytes;
    sf_count_t at = 0;
};

sf_count_t MemLength(void* user) {
    return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size());
}

sf_count_t MemSeek(sf_count_t offset, int whence, void* user) {
    auto* m = static_cast<MemoryFile*>(user);
    sf_count_t size = static_cast<sf_count_t>(m->bytes.size());
    sf_count_t base = whence == SEEK_CUR ? m->at : whence == SEEK_END ? size : 0;
    m->at = std::clamp<sf_count_t>(base + offset, 0, size);
    return m->at;
}

sf_count_t MemRead(void* ptr, sf_count_t count, void* user) {
    auto* m = static_cast<MemoryFile*>(user);
    sf_count_t left = static_cast<sf_count_t>(m->bytes.size()) - m->at;
    sf_count_t n = std::clamp<sf_count_t>(count, 0, left);
    if (n > 0) std::memcpy(ptr, m->bytes.data() + m->at, static_cast<size_t>(n));
    m->at += n;
    return n;
}

sf_count_t MemWrite(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t MemTell(void* user) {
    return static_cast<MemoryFile*>(user)->at;
}

bool IsWave(const SF_INFO& info) {
    int major = info.format & SF_FORMAT_TYPEMASK;
    return major == SF_FORMAT_WAV || major == SF_FORMAT_WAVEX;
}

// Bytes per sample of the file's own encoding, so play positions counted in the
// file's bytes land on the right frame; compressed encodings count decoded 16-bit.
int SourceBytesPerSample(const SF_INFO& info) {
    switch (info.format & SF_FORMAT_SUBMASK) {
        case SF_FORMAT_PCM_S8:
        case SF_FORMAT_PCM_U8:
        case SF_FORMAT_ULAW:
        case SF_FORMAT_ALAW:
            return 1;
        case SF_FORMAT_PCM_24:
            return 3;
        case SF_FORMAT_PCM_32:
        case SF_FORMAT_FLOAT:
            return 4;
        case SF_FORMAT_DOUBLE:
            return 8;
        default:
            return 2;
    }
}

// Encodings whose samples the library decodes as whole numbers, with no float step.
bool HoldsWholeNumbers(const SF_INFO& info) {
    switch (info.format & SF_FORMAT_SUBMASK) {
        case SF_FORMAT_PCM_S8:
        case SF_FORMAT_PCM_U8:
        case SF_FORMAT_PCM_16:
        case SF_FORMAT_PCM_24:
        case SF_FORMAT_PCM_32:
        case SF_FORMAT_ULAW:
        case SF_FORMAT_ALAW:
        case SF_FORMAT_IMA_ADPCM:
        case SF_FORMAT_MS_ADPCM:
            return true;
        default:
            return false;
    }
}

bool Usable(SNDFILE* f, const SF_INFO& info) {
    if (!f || !IsWave(info)) return false;
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0) return false;
    // Float samples are scaled to the 16-bit range rather than clipped to it. Setting the
    // scale makes the library read the whole sound once to find its peak, so encodings of
    // whole-number samples, which it leaves as they are, are spared it.
    if (!HoldsWholeNumbers(info)) sf_command(f, SFC_SET_SCALE_FLOAT_INT_READ, nullptr, SF_TRUE);
    return true;
}

bool ReadWhole(SNDFILE* f, const SF_INFO& info, PcmSound& out) {
    out = PcmSound{};
    if (!Usable(f, info)) return false;
    out.sampleRate = info.samplerate;
    out.channels = info.channels;
    out.sourceBlockAlign = SourceBytesPerSample(info) * info.channels;
    // Most sounds are short: a piece of the sound's own length (held between 4,096 and
    // 65,536 frames) spares clearing a large buffer for every one.
    const sf_count_t pieceFrames = std::clamp<sf_count_t>(info.frames, 4096, kReadFrames);
    std::vector<int16_t> piece(static_cast<size_t>(pieceFrames * info.channels));
    for (;;) {
        sf_count_t got = sf_readf_short(f, piece.data(), pieceFrames);
        if (got <= 0) break;
        size_t n = static_cast<size_t>(got * info.channels);
        if (static_cast<long long>(out.samples.size() + n) > kMaxSamples) {
            out = PcmSound{};
            return false;
        }
        out.samples.insert(out.samples.end(), piece.begin(), piece.begin() + n);
    }
    if (out.samples.empty()) {
        out = PcmSound{};
        return false;
    }
    return true;
}

}  // namespace

bool DecodeWave(std::string_view bytes, PcmSound& out) {
    MemoryFile mem{bytes, 0};
    SF_VIRTUAL_IO io{MemLength, MemSeek, MemRead, MemWrite, MemTell};
    SF_INFO info{};
    SNDFILE* f = sf_open_virtual(&io, SFM_READ, &info, &mem);
    bool ok = ReadWhole(f, info, out);
    if (f) sf_close(f);
    if (!ok) out = PcmSound{};
    return ok;
}

bool DecodeWaveFile(const std::string& path, PcmSound& out) {
    SF_INFO info{};
    // A regular file only: the library would wait on a FIFO and read a device forever.
    const int fd = OpenRegularFile(path);
    SNDFILE* f = fd < 0 ? nullptr : sf_open_fd(fd, SFM_READ, &info, SF_TRUE);
    bool ok = ReadWhole(f, info, out);
    if (f) sf_close(f);
    if (!ok) out = PcmSound{};
    return ok;
}

}  // namespace vorrik::platform
