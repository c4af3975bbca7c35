#pragma once
#include <memory>
#include <string>

#include "engine/platform/sound_device.h"

namespace vorrik::platform {

enum class StreamFormat { Ogg, Mp3 };

// A compressed sound file decoded a piece at a time, so that a long piece of music never
// sits whole in memory. Output is interleaved signed 16-bit, one or two channels, at
// the file's own rate.
class StreamDecoder {
  public:
    virtual ~StreamDecoder() = default;
    int SampleRate() const { return rate_; }
    int Channels() const { return channels_; }
    // Decodes up to `frames` frames into `out`, replacing its samples. False, with `out`
    // empty, at the end of the file, on damaged data the decoder cannot get past, or where
    // the file changes its rate or channels (the device cannot follow).
    virtual bool Read(long frames, PcmSound& out) = 0;
    // Goes to a frame counted from the start; false when the file cannot go there.
    virtual bool Seek(long frame) = 0;

  protected:
    int rate_ = 0, channels_ = 0;
};

// Opens a file for decoding. Null when the file is missing, is not of the format, has
// more than two channels or holds no sound at all; `error`, when given, then says why.
std::unique_ptr<StreamDecoder> OpenStreamDecoder(const std::string& path, StreamFormat format,
                                                 std::string* error = nullptr);

// True when both decoder libraries can be started.
bool StreamDecodersAvailable();

}  // namespace vorrik::platform
