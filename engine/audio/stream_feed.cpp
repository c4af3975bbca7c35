#include "engine/audio/stream_feed.h"

#include <algorithm>

#include "engine/platform/platform.h"

namespace vorrik {

platform::SoundDevice* StreamFeed::Device() const {
    return device_ && voice_ != 0 && device_ == platform::Plat().sound ? device_ : nullptr;
}

// About a fifth of a second per piece: small enough to start at once, large enough
// that five of them ride out a slow turn of the game loop.
long StreamFeed::PieceFrames() const {
    return std::max(1024, decoder_->SampleRate() / 5);
}

bool StreamFeed::Open(const std::string& path, platform::StreamFormat format, bool loop,
                      int pieces) {
    Close();
    decoder_ = platform::OpenStreamDecoder(path, format);
    device_ = platform::Plat().sound;
    path_ = path;
    loop_ = loop;
    paused_ = decoded_ = false;
    volume_ = pan_ = frequency_ = 0;
    SetQueueLength(pieces);
    if (!decoder_ || !device_ || !MakeVoice()) {
        Close();
        return false;
    }
    Fill();
    if (device_->QueuedChunks(voice_) == 0) {
        Close();
        return false;
    }
    device_->Play(voice_, false);
    return true;
}

bool StreamFeed::MakeVoice() {
    voice_ = device_->CreateStreamVoice(path_);
    return voice_ != 0;
}

void StreamFeed::Close() {
    if (auto* d = Device()) d->ReleaseVoice(voice_);
    voice_ = 0;
    decoder_.reset();
}

void StreamFeed::SetQueueLength(int pieces) {
    pieces_ = std::clamp(pieces, 2, 64);
}

void StreamFeed::Fill() {
    auto* d = Device();
    if (!d || !decoder_) return;
    platform::PcmSound piece;
    while (!decoded_ && d->QueuedChunks(voice_) < pieces_) {
        bool got = decoder_->Read(PieceFrames(), piece);
        // At the end a looping file starts over; one that gives nothing from its start
        // again ends instead of spinning.
        if (!got && loop_) got = decoder_->Seek(0) && decoder_->Read(PieceFrames(), piece);
        if (!got || !d->QueuePcm(voice_, piece)) decoded_ = true;
    }
}

void StreamFeed::Update() {
    auto* d = Device();
    if (!d) return;
    d->TakeProcessedChunks(voice_);
    if (paused_) return;
    Fill();
    if (!d->IsPlaying(voice_) && d->QueuedChunks(voice_) > 0) d->Play(voice_, false);
}

void StreamFeed::Pause() {
    paused_ = true;
    if (auto* d = Device()) d->Stop(voice_);
}

void StreamFeed::Resume() {
    paused_ = false;
    Fill();
    if (auto* d = Device()) d->Play(voice_, false);
}

bool StreamFeed::Playing() {
    auto* d = Device();
    if (paused_ || !d) return false;
    if (!decoded_) return true;
    d->TakeProcessedChunks(voice_);
    return d->QueuedChunks(voice_) > 0;
}

void StreamFeed::SetVolume(int volume) {
    volume_ = volume;
    if (auto* d = Device()) d->SetVolume(voice_, volume);
}

void StreamFeed::SetPan(int pan) {
    pan_ = pan;
    if (auto* d = Device()) d->SetPan(voice_, pan);
}

void StreamFeed::SetFrequency(int hertz) {
    frequency_ = hertz;
    if (auto* d = Device()) d->SetFrequency(voice_, hertz);
}

void StreamFeed::Seek(long frame) {
    auto* d = Device();
    if (!d || !decoder_ || frame < 0 || !decoder_->Seek(frame)) return;
    // The queued pieces belong to the old place: a fresh voice starts from the new one.
    d->ReleaseVoice(voice_);
    decoded_ = false;
    if (!MakeVoice()) return;
    Fill();
    // The rate is known only once a piece is queued.
    d->SetVolume(voice_, volume_);
    d->SetPan(voice_, pan_);
    d->SetFrequency(voice_, frequency_);
    if (!paused_) d->Play(voice_, false);
}

}  // namespace vorrik
