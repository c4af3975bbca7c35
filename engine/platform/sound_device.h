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
    // Bytes per frame in the sound's own file format; callers count play positions in
    // those bytes. 0 means 16-bit frames (2 bytes per channel).
    int sourceBlockAlign = 0;

    long Frames() const { return channels > 0 ? static_cast<long>(samples.size()) / channels : 0; }
    int BlockAlign() const { return sourceBlockAlign > 0 ? sourceBlockAlign : 2 * channels; }
};

// A vector in the device's axes: x to the right, y up, z forward (left-handed), one
// unit = one device distance unit.
struct Vec3 {
    float x = 0, y = 0, z = 0;
};

// The range of playback rates a voice accepts; 0 asks for the sound's own rate.
constexpr int kMinFrequency = 100;
constexpr int kMaxFrequency = 200000;
inline int DeviceFrequency(int hertz, int ownRate) {
    if (hertz == 0) return ownRate;
    return hertz < kMinFrequency ? kMinFrequency : hertz > kMaxFrequency ? kMaxFrequency : hertz;
}

// The sound device behind the engine's buffers and streams.
//
// A voice is one sound bound to its own source; 0 names no voice. A positional voice is
// placed in 3-D around the listener; any other voice is heard from a pan.
// Volumes are hundredths of a decibel (0 full; above 0 a boost), pan -10000 (left) to
// 10000 (right), frequencies in samples per second.
//
// A call on a voice that does not exist, or that the voice's kind does not support
// (3-D settings on a non-positional voice), does nothing.
class SoundDevice {
  public:
    virtual ~SoundDevice() = default;
    // Opens the output with head-related filtering on or off; false when there is no
    // device to play on.
    virtual bool Open(bool hrtf) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Switches head-related filtering of the open device; true when it is now as asked.
    virtual bool SetHrtf(bool on) = 0;
    virtual bool HrtfActive() const = 0;

    // ---- voices filled once with a whole sound
    // 0 when the device refuses the sound (no device, an empty or unusable format, a
    // positional voice from a sound that is not mono).
    virtual int CreateVoice(const std::string& name, const PcmSound& pcm, bool positional) = 0;
    // A new voice sharing the sound data, with the original's volume, pan and frequency.
    virtual int DuplicateVoice(int voice) = 0;
    virtual void ReleaseVoice(int voice) = 0;
    // Starts the voice at its play position; a voice already playing goes on and only
    // takes the looping mode.
    virtual void Play(int voice, bool looping) = 0;
    // Halts the voice where it is; the next Play goes on from there.
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) = 0;
    virtual void SetVolume(int voice, int volume) = 0;
    virtual void SetPan(int voice, int pan) = 0;
    // 0 restores the sound's own rate; the device keeps the rate within its range.
    virtual void SetFrequency(int voice, int hertz) = 0;
    virtual int GetFrequency(int voice) = 0;
    // A byte offset counted in the sound's own frames (PcmSound::BlockAlign).
    virtual void SetPlayPosition(int voice, int byteOffset) = 0;

    // ---- 3-D
    virtual void SetMinDistance(int voice, float distance) = 0;
    // A deferred position waits for Commit; an immediate one replaces a waiting one.
    virtual void SetPosition(int voice, Vec3 position, bool deferred) = 0;
    virtual void SetVelocity(int voice, Vec3 velocity) = 0;
    // Angles in degrees; the volume outside the outer cone in hundredths of a decibel.
    virtual void SetCone(int voice, int insideAngle, int outsideAngle, int outsideVolume) = 0;
    virtual void SetConeOrientation(int voice, Vec3 direction) = 0;
    virtual void SetListenerPosition(Vec3 position) = 0;
    virtual void SetListenerOrientation(Vec3 front, Vec3 top) = 0;
    virtual void SetListenerVelocity(Vec3 velocity) = 0;
    // Distance attenuation scale and the metres that one device unit stands for (Doppler).
    virtual void SetListenerFactors(float rolloff, float distanceFactor) = 0;
    // Applies every deferred setting at once.
    virtual void Commit() = 0;

    // ---- streams: a voice fed with chunks of sound that play one after another
    virtual int CreateStreamVoice(const std::string& name) = 0;
    // Appends a chunk; all chunks of a stream have the same rate and channels.
    virtual bool QueuePcm(int voice, const PcmSound& chunk) = 0;
    // Forgets the chunks that have finished playing and returns how many they were.
    virtual int TakeProcessedChunks(int voice) = 0;
    // Chunks queued and not yet taken back, the playing one included.
    virtual int QueuedChunks(int voice) = 0;
};

}  // namespace vorrik::platform
