#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vorrik::platform {

// Decoded sound: interleaved signed 16-bit samples.
struct PcmSound {
    int sampleRate = 0;
    int channels = 1;
    std::vector<int16_t> samples;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

// A voice is one loaded sound bound to its own source; 0 names no voice.
// Volumes are hundredths of a decibel (0 full, -10000 silent), pan -10000..10000.
class SoundDevice {
  public:
    virtual ~SoundDevice() = default;
    virtual bool Open(bool hrtf) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    virtual int CreateVoice(const std::string& name, const PcmSound& pcm, bool positional) = 0;
    virtual int DuplicateVoice(int voice) = 0;
    virtual void ReleaseVoice(int voice) = 0;
    virtual void Play(int voice, bool looping) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) = 0;
    virtual void SetVolume(int voice, int volume) = 0;
    virtual void SetPan(int voice, int pan) = 0;
    virtual void SetFrequency(int voice, int hertz) = 0;
    virtual void SetPlayPosition(int voice, int byteOffset) = 0;
    virtual void SetPosition(int voice, Vec3 position) = 0;
    virtual void SetListener(Vec3 position, Vec3 front, Vec3 top) = 0;
};

}  // namespace vorrik::platform
