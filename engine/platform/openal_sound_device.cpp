#include "engine/platform/openal_sound_device.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace vorrik::platform {
namespace {

constexpr float kPi = 3.14159265358979f;
// Speed of sound in metres per second; the distance factor turns it into device units.
constexpr float kSpeedOfSound = 343.3f;

ALfloat GainOf(int volume) {
    if (volume <= -10000) return 0.0f;
    return static_cast<ALfloat>(std::pow(10.0, volume / 2000.0));
}

// Pan is a level difference between the ears (hundredths of a decibel taken off the far
// side). A 2-D sound is placed on an arc around the listener at the azimuth whose
// level difference on OpenAL Soft's stereo panning comes closest to it.
float PanAzimuthDegrees(int pan) {
    static const float kTable[][2] = {{0, 0},     {390, 10},  {800, 20},
                                      {1270, 30}, {2250, 45}, {10000, 90}};
    float p = std::min(std::abs(static_cast<float>(pan)), 10000.0f);
    float a = 90;
    for (size_t i = 1; i < std::size(kTable); ++i) {
        if (p <= kTable[i][0]) {
            float t = (p - kTable[i - 1][0]) / (kTable[i][0] - kTable[i - 1][0]);
            a = kTable[i - 1][1] + t * (kTable[i][1] - kTable[i - 1][1]);
            break;
        }
    }
    return pan < 0 ? -a : a;
}

void SetVector(unsigned source, ALenum what, Vec3 v) {
    alSource3f(source, what, v.x, v.y, -v.z);
}

struct ContextGuard {
    explicit ContextGuard(ALCcontext* c) { alcMakeContextCurrent(c); }
};

}  // namespace

struct OpenAlSoundDevice::Buffer {
    ALuint id = 0;
    ~Buffer() {
        if (id) alDeleteBuffers(1, &id);
    }
};

OpenAlSoundDevice::~OpenAlSoundDevice() {
    Close();
}

std::vector<int> OpenAlSoundDevice::Attributes(bool hrtf) const {
    // The player's choice decides; OpenAL's own guess from the output (headphones or
    // not) is never left to decide alone.
    std::vector<int> a = {ALC_HRTF_SOFT, hrtf ? ALC_TRUE : ALC_FALSE,
                          // Room for every buffer, stream and speech voice at once.
                          ALC_MONO_SOURCES, 1000, ALC_STEREO_SOURCES, 64};
    if (loopback_) {
        a.insert(a.end(), {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                           ALC_FLOAT_SOFT, ALC_FREQUENCY, loopbackRate_});
    }
    a.push_back(0);
    return a;
}

bool OpenAlSoundDevice::Start(ALCdevice* device, bool hrtf) {
    if (!device) return false;
    device_ = device;
    wantHrtf_ = hrtf;
    auto attrs = Attributes(hrtf);
    context_ = alcCreateContext(device_, attrs.data());
    if (!context_ || !alcMakeContextCurrent(context_)) {
        Close();
        return false;
    }
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alSpeedOfSound(kSpeedOfSound);
    return true;
}

bool OpenAlSoundDevice::Open(bool hrtf) {
    Close();
    loopback_ = false;
    return Start(alcOpenDevice(nullptr), hrtf);
}

bool OpenAlSoundDevice::OpenLoopback(int sampleRate, bool hrtf) {
    Close();
    loopback_ = true;
    loopbackRate_ = sampleRate;
    return Start(alcLoopbackOpenDeviceSOFT(nullptr), hrtf);
}

std::vector<float> OpenAlSoundDevice::Render(int frames) {
    std::vector<float> out(static_cast<size_t>(std::max(frames, 0)) * 2);
    if (loopback_ && device_ && frames > 0) {
        ContextGuard g(context_);
        alcRenderSamplesSOFT(device_, out.data(), frames);
    }
    return out;
}

void OpenAlSoundDevice::Close() {
    if (context_) {
        alcMakeContextCurrent(context_);
        for (auto& [id, v] : voices_) {
            alSourceStop(v.source);
            alSourcei(v.source, AL_BUFFER, 0);
            alDeleteSources(1, &v.source);
            if (!v.queued.empty())
                alDeleteBuffers(static_cast<ALsizei>(v.queued.size()), v.queued.data());
        }
        voices_.clear();  // the buffers go with their last voice, while the context lives
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        context_ = nullptr;
    }
    voices_.clear();
    if (device_) alcCloseDevice(device_);
    device_ = nullptr;
}

bool OpenAlSoundDevice::SetHrtf(bool on) {
    if (!device_) return false;
    wantHrtf_ = on;
    if (HrtfActive() != on) {
        auto attrs = Attributes(on);
        alcResetDeviceSOFT(device_, attrs.data());
    }
    return HrtfActive() == on;
}

bool OpenAlSoundDevice::HrtfActive() const {
    if (!device_) return false;
    ALCint status = ALC_FALSE;
    alcGetIntegerv(device_, ALC_HRTF_SOFT, 1, &status);
    return status == ALC_TRUE;
}

OpenAlSoundDevice::Voice* OpenAlSoundDevice::Get(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return nullptr;
    alcMakeContextCurrent(context_);
    return &it->second;
}

int OpenAlSoundDevice::AddVoice(Voice v) {
    int id = next_++;
    voices_[id] = std::move(v);
    return id;
}

unsigned OpenAlSoundDevice::NewSource(bool positional) {
    alcMakeContextCurrent(context_);
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) return 0;
    if (positional) {
        alSourcei(s, AL_SOURCE_RELATIVE, AL_FALSE);
        alSourcef(s, AL_REFERENCE_DISTANCE, 1.0f);
        alSourcef(s, AL_ROLLOFF_FACTOR, rolloff_);
        SetVector(s, AL_DIRECTION, {0, 0, 1});
    } else {
        // Heard from a fixed direction around the listener, never faded by distance.
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
        SetVector(s, AL_POSITION, {0, 0, 1});
    }
    return s;
}

int OpenAlSoundDevice::CreateVoice(const std::string& name, const PcmSound& pcm, bool positional) {
    if (!context_ || pcm.sampleRate <= 0 || pcm.samples.empty()) return 0;
    if (pcm.channels != 1 && pcm.channels != 2) return 0;
    if (positional && pcm.channels != 1) return 0;  // OpenAL places mono sounds only
    if (pcm.samples.size() > static_cast<size_t>(INT_MAX / 2)) return 0;
    alcMakeContextCurrent(context_);
    alGetError();
    auto buffer = std::make_shared<Buffer>();
    alGenBuffers(1, &buffer->id);
    if (alGetError() != AL_NO_ERROR) {
        buffer->id = 0;
        return 0;
    }
    alBufferData(buffer->id, pcm.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                 pcm.samples.data(), static_cast<ALsizei>(pcm.samples.size() * 2), pcm.sampleRate);
    if (alGetError() != AL_NO_ERROR) return 0;
    Voice v;
    v.source = NewSource(positional);
    if (!v.source) return 0;
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer->id));
    v.buffer = buffer;
    v.positional = positional;
    v.sampleRate = v.frequency = pcm.sampleRate;
    v.channels = pcm.channels;
    v.blockAlign = pcm.BlockAlign();
    v.frames = pcm.Frames();
    if (!positional) ApplyPan(v);
    return AddVoice(std::move(v));
}

int OpenAlSoundDevice::DuplicateVoice(int voice) {
    Voice* o = Get(voice);
    if (!o || o->stream) return 0;
    Voice v = *o;
    v.source = NewSource(o->positional);
    if (!v.source) return 0;
    v.hasPending = false;
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(v.buffer->id));
    int id = AddVoice(v);
    Voice& d = voices_[id];
    SetVolume(id, d.volume);
    SetFrequency(id, d.frequency);
    if (!d.positional) ApplyPan(d);
    return id;
}

void OpenAlSoundDevice::ReleaseVoice(int voice) {
    Voice* v = Get(voice);
    if (!v) return;
    alSourceStop(v->source);
    alSourcei(v->source, AL_BUFFER, 0);
    alDeleteSources(1, &v->source);
    if (!v->queued.empty())
        alDeleteBuffers(static_cast<ALsizei>(v->queued.size()), v->queued.data());
    voices_.erase(voice);
}

void OpenAlSoundDevice::Play(int voice, bool looping) {
    Voice* v = Get(voice);
    if (!v) return;
    ALint state = AL_INITIAL;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    if (v->stream) {
        if (state == AL_PLAYING) return;
        // A stopped queue would play its finished chunks again; hand them back first.
        if (state == AL_STOPPED) Unqueue(*v);
        if (v->queued.empty()) return;
        alSourcePlay(v->source);
        return;
    }
    alSourcei(v->source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    // Playing a playing source would start it over; it only takes the looping mode.
    if (state != AL_PLAYING) alSourcePlay(v->source);
}

void OpenAlSoundDevice::Stop(int voice) {
    Voice* v = Get(voice);
    if (!v) return;
    ALint state = AL_INITIAL;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) alSourcePause(v->source);
}

bool OpenAlSoundDevice::IsPlaying(int voice) {
    Voice* v = Get(voice);
    if (!v) return false;
    ALint state = AL_INITIAL;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void OpenAlSoundDevice::SetVolume(int voice, int volume) {
    Voice* v = Get(voice);
    if (!v) return;
    v->volume = volume;
    ALfloat gain = GainOf(volume);
    // A boost above full volume needs the source's ceiling raised with it.
    alSourcef(v->source, AL_MAX_GAIN, std::max(1.0f, gain));
    alSourcef(v->source, AL_GAIN, gain);
}

void OpenAlSoundDevice::ApplyPan(Voice& v) {
    float a = PanAzimuthDegrees(v.pan) * kPi / 180;
    if (v.channels == 2) {
        // A stereo sound turns as a whole: both channels move by the pan's angle.
        float angles[2] = {std::clamp(kPi / 6 - a, -kPi / 2, kPi / 2),
                           std::clamp(-kPi / 6 - a, -kPi / 2, kPi / 2)};
        alSourcefv(v.source, AL_STEREO_ANGLES, angles);
    } else {
        SetVector(v.source, AL_POSITION, {std::sin(a), 0, std::cos(a)});
    }
}

void OpenAlSoundDevice::SetPan(int voice, int pan) {
    Voice* v = Get(voice);
    if (!v || v->positional) return;
    v->pan = std::clamp(pan, -10000, 10000);
    ApplyPan(*v);
}

void OpenAlSoundDevice::SetFrequency(int voice, int hertz) {
    Voice* v = Get(voice);
    if (!v || v->sampleRate <= 0) return;
    v->frequency = DeviceFrequency(hertz, v->sampleRate);
    alSourcef(v->source, AL_PITCH, static_cast<float>(v->frequency) / v->sampleRate);
}

int OpenAlSoundDevice::GetFrequency(int voice) {
    Voice* v = Get(voice);
    return v ? v->frequency : 0;
}

void OpenAlSoundDevice::SetPlayPosition(int voice, int byteOffset) {
    Voice* v = Get(voice);
    if (!v || v->stream || byteOffset < 0 || v->blockAlign <= 0) return;
    long frame = byteOffset / v->blockAlign;
    if (frame >= v->frames) return;
    alSourcei(v->source, AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
}

void OpenAlSoundDevice::SetMinDistance(int voice, float distance) {
    Voice* v = Get(voice);
    if (!v || !v->positional || !(distance > 0)) return;
    alSourcef(v->source, AL_REFERENCE_DISTANCE, distance);
}

void OpenAlSoundDevice::SetPosition(int voice, Vec3 position, bool deferred) {
    Voice* v = Get(voice);
    if (!v || !v->positional) return;
    v->hasPending = deferred;
    if (deferred)
        v->pendingPosition = position;
    else
        SetVector(v->source, AL_POSITION, position);
}

void OpenAlSoundDevice::SetVelocity(int voice, Vec3 velocity) {
    Voice* v = Get(voice);
    if (v && v->positional) SetVector(v->source, AL_VELOCITY, velocity);
}

void OpenAlSoundDevice::SetCone(int voice, int inside, int outside, int outsideVolume) {
    Voice* v = Get(voice);
    if (!v || !v->positional) return;
    alSourcef(v->source, AL_CONE_INNER_ANGLE, static_cast<float>(std::clamp(inside, 0, 360)));
    alSourcef(v->source, AL_CONE_OUTER_ANGLE, static_cast<float>(std::clamp(outside, 0, 360)));
    alSourcef(v->source, AL_CONE_OUTER_GAIN, std::min(1.0f, GainOf(outsideVolume)));
}

void OpenAlSoundDevice::SetConeOrientation(int voice, Vec3 direction) {
    Voice* v = Get(voice);
    if (v && v->positional) SetVector(v->source, AL_DIRECTION, direction);
}

void OpenAlSoundDevice::SetListenerPosition(Vec3 p) {
    if (!context_) return;
    alcMakeContextCurrent(context_);
    alListener3f(AL_POSITION, p.x, p.y, -p.z);
}

void OpenAlSoundDevice::SetListenerOrientation(Vec3 front, Vec3 top) {
    if (!context_) return;
    alcMakeContextCurrent(context_);
    ALfloat o[6] = {front.x, front.y, -front.z, top.x, top.y, -top.z};
    alListenerfv(AL_ORIENTATION, o);
}

void OpenAlSoundDevice::SetListenerVelocity(Vec3 v) {
    if (!context_) return;
    alcMakeContextCurrent(context_);
    alListener3f(AL_VELOCITY, v.x, v.y, -v.z);
}

void OpenAlSoundDevice::SetListenerFactors(float rolloff, float distanceFactor) {
    if (!context_) return;
    alcMakeContextCurrent(context_);
    rolloff_ = std::max(0.0f, rolloff);
    for (auto& [id, v] : voices_)
        if (v.positional) alSourcef(v.source, AL_ROLLOFF_FACTOR, rolloff_);
    if (distanceFactor > 0) alSpeedOfSound(kSpeedOfSound / distanceFactor);
}

void OpenAlSoundDevice::Commit() {
    if (!context_) return;
    alcMakeContextCurrent(context_);
    alDeferUpdatesSOFT();
    for (auto& [id, v] : voices_) {
        if (!v.hasPending) continue;
        SetVector(v.source, AL_POSITION, v.pendingPosition);
        v.hasPending = false;
    }
    alProcessUpdatesSOFT();
}

int OpenAlSoundDevice::CreateStreamVoice(const std::string& name) {
    if (!context_) return 0;
    Voice v;
    v.stream = true;
    v.source = NewSource(false);
    if (!v.source) return 0;
    return AddVoice(std::move(v));
}

bool OpenAlSoundDevice::QueuePcm(int voice, const PcmSound& chunk) {
    Voice* v = Get(voice);
    if (!v || !v->stream || chunk.sampleRate <= 0 || chunk.samples.empty()) return false;
    if (chunk.channels != 1 && chunk.channels != 2) return false;
    if (chunk.samples.size() > static_cast<size_t>(INT_MAX / 2)) return false;
    if (v->sampleRate == 0) {
        v->sampleRate = v->frequency = chunk.sampleRate;
        v->channels = chunk.channels;
        ApplyPan(*v);
    } else if (chunk.sampleRate != v->sampleRate || chunk.channels != v->channels) {
        return false;
    }
    alGetError();
    ALuint b = 0;
    alGenBuffers(1, &b);
    if (alGetError() != AL_NO_ERROR) return false;
    alBufferData(b, chunk.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                 chunk.samples.data(), static_cast<ALsizei>(chunk.samples.size() * 2),
                 chunk.sampleRate);
    alSourceQueueBuffers(v->source, 1, &b);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &b);
        return false;
    }
    v->queued.push_back(b);
    return true;
}

void OpenAlSoundDevice::Unqueue(Voice& v) {
    ALint done = 0;
    alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &done);
    for (ALint i = 0; i < done && !v.queued.empty(); ++i) {
        ALuint b = 0;
        alSourceUnqueueBuffers(v.source, 1, &b);
        auto it = std::find(v.queued.begin(), v.queued.end(), b);
        if (it == v.queued.end()) break;
        alDeleteBuffers(1, &b);
        v.queued.erase(it);
        ++v.processed;
    }
}

int OpenAlSoundDevice::TakeProcessedChunks(int voice) {
    Voice* v = Get(voice);
    if (!v || !v->stream) return 0;
    Unqueue(*v);
    int n = v->processed;
    v->processed = 0;
    return n;
}

int OpenAlSoundDevice::QueuedChunks(int voice) {
    Voice* v = Get(voice);
    if (!v || !v->stream) return 0;
    return static_cast<int>(v->queued.size()) + v->processed;
}

}  // namespace vorrik::platform
