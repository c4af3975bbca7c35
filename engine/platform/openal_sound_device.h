#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/platform/sound_device.h"

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace vorrik::platform {

// The sound device on OpenAL Soft. The engine's device axes are left-handed (z forward);
// OpenAL's are right-handed (z backward), so every vector crosses with its z negated.
class OpenAlSoundDevice : public SoundDevice {
  public:
    OpenAlSoundDevice() = default;
    ~OpenAlSoundDevice() override;
    OpenAlSoundDevice(const OpenAlSoundDevice&) = delete;
    OpenAlSoundDevice& operator=(const OpenAlSoundDevice&) = delete;

    bool Open(bool hrtf) override;
    // Opens a loopback device that renders stereo float samples on request instead of
    // playing them: deterministic output for tests, no sound card needed.
    bool OpenLoopback(int sampleRate, bool hrtf);
    // Renders the next frames of a loopback device, interleaved left and right.
    std::vector<float> Render(int frames);
    void Close() override;
    bool IsOpen() const override { return context_ != nullptr; }
    bool SetHrtf(bool on) override;
    bool HrtfActive() const override;

    int CreateVoice(const std::string& name, const PcmSound& pcm, bool positional) override;
    int DuplicateVoice(int voice) override;
    void ReleaseVoice(int voice) override;
    void Play(int voice, bool looping) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) override;
    void SetVolume(int voice, int volume) override;
    void SetPan(int voice, int pan) override;
    void SetFrequency(int voice, int hertz) override;
    int GetFrequency(int voice) override;
    void SetPlayPosition(int voice, int byteOffset) override;
    void SetMinDistance(int voice, float distance) override;
    void SetPosition(int voice, Vec3 position, bool deferred) override;
    void SetVelocity(int voice, Vec3 velocity) override;
    void SetCone(int voice, int insideAngle, int outsideAngle, int outsideVolume) override;
    void SetConeOrientation(int voice, Vec3 direction) override;
    void SetListenerPosition(Vec3 position) override;
    void SetListenerOrientation(Vec3 front, Vec3 top) override;
    void SetListenerVelocity(Vec3 velocity) override;
    void SetListenerFactors(float rolloff, float distanceFactor) override;
    void Commit() override;
    int CreateStreamVoice(const std::string& name) override;
    bool QueuePcm(int voice, const PcmSound& chunk) override;
    int TakeProcessedChunks(int voice) override;
    int QueuedChunks(int voice) override;

  private:
    struct Buffer;
    // A flat voice plays on two sources started together, each with one side of a
    // direct-channel stereo buffer, so that each side has a gain of its own and no
    // head-related filter touches it; a positional voice has one mono source.
    struct Voice {
        unsigned source = 0;
        unsigned right = 0;              // the right side's source of a flat voice
        std::shared_ptr<Buffer> buffer;  // shared by duplicates
        bool positional = false, stream = false;
        int sampleRate = 0, channels = 0, blockAlign = 0;
        long frames = 0;
        int volume = 0, pan = 0, frequency = 0;
        bool hasPending = false;
        Vec3 pendingPosition;
        std::vector<unsigned> queued;       // stream chunks, oldest first
        std::vector<unsigned> queuedRight;  // their right sides
        int processed = 0;                  // stream chunks finished and already unqueued
    };
    bool Start(ALCdevice_struct* device, bool hrtf);
    std::vector<int> Attributes(bool hrtf) const;
    Voice* Get(int voice);
    int AddVoice(Voice v);
    unsigned NewSource(bool positional);
    bool NewSources(Voice& v);
    void DeleteSources(Voice& v);
    void ApplyGains(Voice& v);
    void Unqueue(Voice& v);

    ALCdevice_struct* device_ = nullptr;
    ALCcontext_struct* context_ = nullptr;
    bool loopback_ = false;
    int loopbackRate_ = 0;
    bool wantHrtf_ = false;
    float rolloff_ = 1;
    std::map<int, Voice> voices_;
    int next_ = 1;
};

}  // namespace vorrik::platform
