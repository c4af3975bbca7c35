#include "engine/audio/ogg_library.h"

#include <algorithm>
#include <map>
#include <memory>

#include "engine/audio/audio_state.h"
#include "engine/audio/streams.h"
#include "engine/platform/platform.h"
#include "engine/platform/sound_decoder.h"

namespace vorrik {

struct OggStreamState {
    platform::SoundFileReader reader;
    std::string path;
    platform::SoundDevice* device = nullptr;  // the device the voice lives on
    int voice = 0;
    bool loop = false, paused = false, ended = false;
    int volume = 0, pan = 0, frequency = 0;
};

struct OggLibrary {
    bool running = false;
    int bufferSize = 5;
    std::map<int32_t, std::unique_ptr<OggStreamState>> streams;
    int32_t next = 1;
};

namespace {

OggLibrary& Lib() {
    if (!Audio.OggLib) Audio.OggLib = std::make_shared<OggLibrary>();
    return *Audio.OggLib;
}

// The stream, when it lives on the device in use.
OggStreamState* Find(int32_t stream) {
    auto& streams = Lib().streams;
    auto it = streams.find(stream);
    if (it == streams.end()) return nullptr;
    OggStreamState* s = it->second.get();
    return s->device && s->device == platform::Plat().sound ? s : nullptr;
}

// About a fifth of a second of sound per piece.
long PieceFrames(const OggStreamState& s) {
    return std::max(1024, s.reader.SampleRate() / 5);
}

// Keeps the stream's queue topped up; at the file's end a looping stream starts over.
void Fill(OggStreamState& s) {
    platform::PcmSound piece;
    while (!s.ended && s.device->QueuedChunks(s.voice) < Lib().bufferSize) {
        if (s.reader.Read(PieceFrames(s), piece)) {
            if (!s.device->QueuePcm(s.voice, piece)) s.ended = true;
            continue;
        }
        bool restarted = s.loop && s.reader.Seek(0) && s.reader.Read(PieceFrames(s), piece);
        if (restarted && s.device->QueuePcm(s.voice, piece)) continue;
        s.ended = true;
    }
}

void ApplySettings(OggStreamState& s) {
    s.device->SetVolume(s.voice, s.volume);
    s.device->SetPan(s.voice, s.pan);
    s.device->SetFrequency(s.voice, s.frequency);
}

}  // namespace

int32_t InitOgg() {
    Lib().running = true;
    return 1;
}

void SetOggBufferSize(int32_t size) {
    Lib().bufferSize = std::clamp(size, 2, 64);
}

void UpdateOgg() {
    OggLibrary& lib = Lib();
    if (!lib.running) return;
    for (auto& [id, owned] : lib.streams) {
        OggStreamState* s = Find(id);
        if (!s || s->paused) continue;
        s->device->TakeProcessedChunks(s->voice);
        Fill(*s);
        // A stream that ran dry while the engine was busy goes on where it stopped.
        if (!s->device->IsPlaying(s->voice) && s->device->QueuedChunks(s->voice) > 0)
            s->device->Play(s->voice, false);
    }
}

void ShutdownOgg() {
    OggLibrary& lib = Lib();
    std::vector<int32_t> ids;
    for (auto& [id, s] : lib.streams) ids.push_back(id);
    for (int32_t id : ids) StopOgg(id);
    lib.streams.clear();
    lib.running = false;
}

int32_t PlayOggFromDisc(const std::string& path, int32_t loop) {
    OggLibrary& lib = Lib();
    platform::SoundDevice* device = platform::Plat().sound;
    if (!lib.running || !device) return 0;
    auto s = std::make_unique<OggStreamState>();
    if (!s->reader.Open(path, platform::SoundFileKind::Ogg)) return 0;
    s->device = device;
    s->path = path;
    s->loop = loop == 1;
    s->voice = device->CreateStreamVoice(path);
    if (s->voice == 0) return 0;
    Fill(*s);
    if (device->QueuedChunks(s->voice) == 0) {
        device->ReleaseVoice(s->voice);
        return 0;
    }
    device->Play(s->voice, false);
    int32_t id = lib.next++;
    lib.streams[id] = std::move(s);
    return id;
}

void StopOgg(int32_t stream) {
    auto& streams = Lib().streams;
    auto it = streams.find(stream);
    if (it == streams.end()) return;
    if (OggStreamState* s = Find(stream)) s->device->ReleaseVoice(s->voice);
    streams.erase(it);
}

void PauseOgg(int32_t stream) {
    OggStreamState* s = Find(stream);
    if (!s) return;
    s->paused = !s->paused;
    if (s->paused)
        s->device->Stop(s->voice);
    else
        s->device->Play(s->voice, false);
}

int32_t OggIsPlaying(int32_t stream) {
    OggStreamState* s = Find(stream);
    if (!s || s->paused) return 0;
    return !s->ended || s->device->IsPlaying(s->voice) ? 1 : 0;
}

void SetVolumeOfOgg(int32_t volume, int32_t stream) {
    OggStreamState* s = Find(stream);
    if (!s) return;
    // The inverse of the handle operations' scale, so a stream sounds at the level the
    // engine asked for: 100 is full volume, each step 0.5 dB, 0 silence.
    s->volume = volume <= 0 ? -10000 : (std::min(volume, 100) - 100) * 50;
    s->device->SetVolume(s->voice, s->volume);
}

void SetPanOfOgg(int32_t pan, int32_t stream) {
    OggStreamState* s = Find(stream);
    if (!s) return;
    s->pan = std::clamp(pan, -50, 50) * 100;
    s->device->SetPan(s->voice, s->pan);
}

void SetFrequencyOfOgg(int32_t frequency, int32_t stream) {
    OggStreamState* s = Find(stream);
    if (!s || frequency < 0) return;
    s->frequency = frequency;
    s->device->SetFrequency(s->voice, frequency);
}

void OggSetPosition(int32_t stream, int32_t position) {
    OggStreamState* s = Find(stream);
    if (!s || position < 0) return;
    if (!s->reader.Seek(position / (2 * s->reader.Channels()))) return;
    // The queued pieces belong to the old place: start a fresh voice from the new one.
    bool wasPlaying = s->device->IsPlaying(s->voice);
    s->device->ReleaseVoice(s->voice);
    s->voice = s->device->CreateStreamVoice(s->path);
    s->ended = s->voice == 0;
    if (s->voice == 0) return;
    Fill(*s);
    ApplySettings(*s);
    if (wasPlaying && !s->paused) s->device->Play(s->voice, false);
}

bool DecodeOggFileToBuffer(const std::string& path, platform::PcmSound& out) {
    return platform::DecodeSoundFile(path, platform::SoundFileKind::Ogg, out);
}

}  // namespace vorrik
