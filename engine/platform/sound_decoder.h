#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/sound_device.h"

namespace vorrik::platform {

// The containers the engine plays: wave files (every variant libsndfile reads) and
// Ogg Vorbis. Sounds of more than two channels are refused.
enum class SoundFileKind { Wave, Ogg };

// Decodes a whole sound to 16-bit PCM. False for data that is not a sound of the kind,
// that holds no frames, or that would not fit a device buffer; `out` is then empty.
bool DecodeSound(std::string_view bytes, SoundFileKind kind, PcmSound& out);
bool DecodeSoundFile(const std::string& path, SoundFileKind kind, PcmSound& out);

// A sound file read a piece at a time, for streams.
class SoundFileReader {
  public:
    SoundFileReader();
    ~SoundFileReader();
    SoundFileReader(const SoundFileReader&) = delete;
    SoundFileReader& operator=(const SoundFileReader&) = delete;

    bool Open(const std::string& path, SoundFileKind kind);
    void Close();
    bool IsOpen() const;
    int SampleRate() const;
    int Channels() const;
    long Frames() const;
    // Up to `frames` frames into `out` (replacing its samples); false at the end.
    bool Read(long frames, PcmSound& out);
    bool Seek(long frame);

  private:
    struct File;
    std::unique_ptr<File> file_;
};

}  // namespace vorrik::platform
