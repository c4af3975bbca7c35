#pragma once
#include <memory>
#include <string>

#include "engine/platform/sound_device.h"
#include "engine/platform/stream_decoder.h"

namespace vorrik {

// One Ogg or MP3 file streamed to a voice of the sound device: the decoder stays a few
// pieces ahead of the player, and `Update` takes back the pieces that have played and
// queues new ones. A feed only talks to the device it was opened on; once the platform's
// device is another one, every call leaves it alone.
class StreamFeed {
  public:
    // Opens the file, queues its first pieces and starts playing. False, with nothing
    // kept, when the file cannot be streamed or the device makes no voice.
    bool Open(const std::string& path, platform::StreamFormat format, bool loop, int pieces);
    // Frees the voice; the feed is finished with.
    void Close();
    // Keeps the queue full; a voice that ran dry while the engine was busy goes on.
    void Update();
    // Halts where it is; Resume goes on from there.
    void Pause();
    void Resume();
    bool Paused() const { return paused_; }
    // Not paused and with sound left to play.
    bool Playing();
    // Not paused and with more of the file to queue: it wants an Update soon.
    bool NeedsFeeding() const { return decoder_ && !paused_ && !decoded_; }
    // Hundredths of a decibel, device pan units, samples per second (0: the file's own).
    void SetVolume(int volume);
    void SetPan(int pan);
    void SetFrequency(int hertz);
    // Goes to a frame counted from the start; the pieces already queued are dropped.
    void Seek(long frame);
    int Channels() const { return decoder_ ? decoder_->Channels() : 0; }
    int SampleRate() const { return decoder_ ? decoder_->SampleRate() : 0; }
    // How many pieces to keep queued.
    void SetQueueLength(int pieces);

  private:
    platform::SoundDevice* Device() const;
    void Fill();
    bool MakeVoice();
    long PieceFrames() const;

    std::unique_ptr<platform::StreamDecoder> decoder_;
    platform::SoundDevice* device_ = nullptr;
    std::string path_;
    int voice_ = 0;
    int pieces_ = 5;
    bool loop_ = false, paused_ = false, decoded_ = false;
    int volume_ = 0, pan_ = 0, frequency_ = 0;
};

}  // namespace vorrik
