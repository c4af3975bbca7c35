/*
 * Keeps the open Ogg streams in a map from stream number to StreamFeed, inside an object that
 * Audio.OggLib holds and Lib makes on first use. InitOgg has to succeed before PlayOggFromDisc
 * opens a stream, and UpdateOgg must then be called repeatedly to keep the feeds supplied. A
 * number that is not in the map is ignored or answered with 0 or false. DecodeOggFileToBuffer
 * works apart from the map, with a decoder of its own.
 */
#include "engine/audio/ogg_library.h"

#include <algorithm>
#include <climits>
#include <map>
#include <memory>

#include "engine/audio/audio_state.h"
#include "engine/audio/stream_feed.h"
#include "engine/audio/streams.h"
#include "engine/platform/stream_decoder.h"

namespace vorrik {

struct OggLibrary {
    bool running = false;
    int bufferSize = 5;
    std::map<int32_t, std::unique_ptr<StreamFeed>> streams;
    int32_t next = 1;
};

namespace {

OggLibrary& Lib() {
    if (!Audio.OggLib) Audio.OggLib = std::make_shared<OggLibrary>();
    return *Audio.OggLib;
}

StreamFeed* Find(int32_t stream) {
    auto& streams = Lib().streams;
    auto it = streams.find(stream);
    return it == streams.end() ? nullptr : it->second.get();
}

}  // namespace

int32_t InitOgg() {
    Lib().running = platform::StreamDecodersAvailable();
    return Lib().running ? 1 : 0;
}

void SetOggBufferSize(int32_t size) {
    OggLibrary& lib = Lib();
    // The size is stored for streams opened later and passed on to those already open.
    lib.bufferSize = size;
    for (auto& [id, feed] : lib.streams) feed->SetQueueLength(size);
}

void UpdateOgg() {
    // The MP3 streams come before the running test, so they are fed even when the Ogg library has
    // not started or was shut down.
    UpdateMp3Streams();
    OggLibrary& lib = Lib();
    if (!lib.running) return;
    for (auto& [id, feed] : lib.streams) feed->Update();
}

bool OggStreamsNeedFeeding() {
    for (auto& [id, feed] : Lib().streams)
        if (feed->NeedsFeeding()) return true;
    return false;
}

// The library object stays, with its buffer size and number counter, so InitOgg can start it
// again.
void ShutdownOgg() {
    OggLibrary& lib = Lib();
    for (auto& [id, feed] : lib.streams) feed->Close();
    lib.streams.clear();
    lib.running = false;
}

int32_t PlayOggFromDisc(const std::string& path, int32_t loop) {
    OggLibrary& lib = Lib();
    if (!lib.running) return 0;
    auto feed = std::make_unique<StreamFeed>();
    if (!feed->Open(path, platform::StreamFormat::Ogg, loop == 1, lib.bufferSize)) return 0;
    // The counter only goes up, even across a shutdown, so a stale number in a slot does not come
    // to name a newer stream. A file that fails to open uses up no number.
    int32_t id = lib.next++;
    lib.streams[id] = std::move(feed);
    return id;
}

void StopOgg(int32_t stream) {
    auto& streams = Lib().streams;
    auto it = streams.find(stream);
    if (it == streams.end()) return;
    it->second->Close();
    streams.erase(it);
}

void PauseOgg(int32_t stream) {
    if (StreamFeed* f = Find(stream)) {
        if (f->Paused())
            f->Resume();
        else
            f->Pause();
    }
}

bool OggIsPaused(int32_t stream) {
    StreamFeed* f = Find(stream);
    return f && f->Paused();
}

int32_t OggIsPlaying(int32_t stream) {
    StreamFeed* f = Find(stream);
    return f && f->Playing() ? 1 : 0;
}

void SetVolumeOfOgg(int32_t volume, int32_t stream) {
    // The inverse of the handle operations' scale, so a stream sounds at the level the
    // engine asked for: 100 is full volume, each step down 0.5 dB, 0 silence.
    if (StreamFeed* f = Find(stream))
        f->SetVolume(volume <= 0 ? -10000 : (std::min(volume, 100) - 100) * 50);
}

void SetPanOfOgg(int32_t pan, int32_t stream) {
    if (StreamFeed* f = Find(stream)) f->SetPan(std::clamp(pan, -50, 50) * 100);
}

void SetFrequencyOfOgg(int32_t frequency, int32_t stream) {
    StreamFeed* f = Find(stream);
    if (f && frequency >= 0) f->SetFrequency(frequency);
}

void OggSetPosition(int32_t stream, int32_t position) {
    StreamFeed* f = Find(stream);
    // One sample takes 2 bytes per channel, so byte 4000 of a stereo stream is sample 1000. The
    // channel test keeps the division from a zero divisor.
    if (f && position >= 0 && f->Channels() > 0) f->Seek(position / (2 * f->Channels()));
}

bool DecodeOggFileToBuffer(const std::string& path, platform::PcmSound& out) {
    out = platform::PcmSound{};
    auto decoder = platform::OpenStreamDecoder(path, platform::StreamFormat::Ogg);
    if (!decoder) return false;
    platform::PcmSound piece;
    while (decoder->Read(65536, piece)) {
        // A device buffer's size is a 32-bit count of bytes.
        if (out.samples.size() + piece.samples.size() > static_cast<size_t>(INT_MAX / 2)) {
            // The limit counts 16-bit samples: 1073741823 of them make 2147483646 bytes. The part
            // already decoded is dropped, so a false result leaves the output empty.
            out = platform::PcmSound{};
            return false;
        }
        out.samples.insert(out.samples.end(), piece.samples.begin(), piece.samples.end());
    }
    out.sampleRate = decoder->SampleRate();
    out.channels = decoder->Channels();
    // A file that opens but yields no samples counts as a failure, and its rate and channels are
    // reset too.
    if (out.samples.empty()) out = platform::PcmSound{};
    return !out.samples.empty();
}

}  // namespace vorrik
