#include "engine/platform/openal_sound_device.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <fstream>
#include <string>
#include <utility>

namespace vorrik::platform {
namespace {

// Speed of sound in metres per second; the distance factor turns it into device units.
constexpr float kSpeedOfSound = 343.3f;

// The mixer's update period asked of the output: 256 frames (5.8 ms at 44.1 kHz) in place
// of OpenAL Soft's 1,024 (23 ms), with two periods queued in place of three, so that a
// sound started on a key is mixed within a period and heard a period later: about 13 ms in
// all, where OpenAL Soft's own setting takes up to 70 ms. A player whose output cannot keep
// up sets a longer period in alsoft.conf, which the engine keeps.
constexpr int kPeriodFrames = 256;
constexpr int kPeriods = 2;
constexpr int kRefreshHz = 44100 / kPeriodFrames;

// Whether an OpenAL Soft configuration file sets the mixer's period itself.
bool SetsPeriod(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::size_t at = line.find_first_not_of(" \t");
        for (std::string key : {"period_size", "periods"}) {
            if (at == std::string::npos || line.compare(at, key.size(), key) != 0) continue;
            std::size_t next = line.find_first_not_of(" \t", at + key.size());
            if (next != std::string::npos && line[next] == '=') return true;
        }
    }
    return false;
}

// OpenAL Soft's own configuration files, in the order it reads them on Linux.
std::vector<std::string> LibraryConfigFiles() {
    auto env = [](const char* name) {
        const char* v = std::getenv(name);
        return std::string(v ? v : "");
    };
    std::vector<std::string> files = {"/etc/openal/alsoft.conf"};
    std::string dirs = env("XDG_CONFIG_DIRS").empty() ? "/etc/xdg" : env("XDG_CONFIG_DIRS");
    for (std::size_t from = 0; from <= dirs.size();) {
        std::size_t colon = std::min(dirs.find(':', from), dirs.size());
        if (colon > from) files.push_back(dirs.substr(from, colon - from) + "/alsoft.conf");
        from = colon + 1;
    }
    const std::string home = env("HOME");
    if (!home.empty()) files.push_back(home + "/.alsoftrc");
    std::string config = env("XDG_CONFIG_HOME");
    if (config.empty() && !home.empty()) config = home + "/.config";
    if (!config.empty()) files.push_back(config + "/alsoft.conf");
    char exe[4096];
    ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe);
    if (n > 0 && n < static_cast<ssize_t>(sizeof exe)) {
        std::string program(exe, static_cast<std::size_t>(n));
        files.push_back(program.substr(0, program.rfind('/') + 1) + "alsoft.conf");
    }
    return files;
}

// OpenAL Soft 1.19 takes no period from the context's attributes, only from its
// configuration, which it reads once, at the first call into it (here always an open).
// Around that call the engine's period goes in through a configuration of its own, named
// in ALSOFT_CONF (read after the library's other files): a file in memory that goes with
// the process, so nothing is left on disk. A period the player has configured, or a
// configuration file the player names there, is kept.
class PeriodConfig {
  public:
    PeriodConfig() {
        static bool libraryConfigured = false;
        if (std::exchange(libraryConfigured, true)) return;
        const char* own = std::getenv("ALSOFT_CONF");
        if (own && *own) return;
        for (const std::string& file : LibraryConfigFiles())
            if (SetsPeriod(file)) return;
        fd_ = ::memfd_create("vorrik-alsoft.conf", MFD_CLOEXEC);
        if (fd_ < 0) return;
        const std::string text = "[general]\nperiod_size = " + std::to_string(kPeriodFrames) +
                                 "\nperiods = " + std::to_string(kPeriods) + "\n";
        const std::string path = "/proc/self/fd/" + std::to_string(fd_);
        if (::write(fd_, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
            ::setenv("ALSOFT_CONF", path.c_str(), 1) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~PeriodConfig() {
        if (fd_ < 0) return;
        ::unsetenv("ALSOFT_CONF");
        ::close(fd_);
    }
    PeriodConfig(const PeriodConfig&) = delete;
    PeriodConfig& operator=(const PeriodConfig&) = delete;

  private:
    int fd_ = -1;
};

ALCdevice* OpenOutput() {
    PeriodConfig config;
    return alcOpenDevice(nullptr);
}

ALCdevice* OpenLoopbackOutput() {
    PeriodConfig config;  // when it is the first, for the outputs opened after it
    return alcLoopbackOpenDeviceSOFT(nullptr);
}

ALfloat GainOf(int volume) {
    if (volume <= -10000) return 0.0f;
    return static_cast<ALfloat>(std::pow(10.0, volume / 2000.0));
}

// Pan is the level taken off the far side in hundredths of a decibel; the near side
// keeps its full level, so a centred sound plays at full level on both sides.
ALfloat SideGain(int volume, int farSidePan) {
    return GainOf(volume) * GainOf(-std::max(0, farSidePan));
}

// One side of a sound as a stereo buffer whose other side is silent: played as direct
// channels it reaches only that side's output. A mono sound feeds both sides.
std::vector<int16_t> OneSide(const PcmSound& pcm, int side) {
    long frames = pcm.Frames();
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 0);
    int from = pcm.channels == 2 ? side : 0;
    for (long i = 0; i < frames; ++i)
        out[static_cast<size_t>(i) * 2 + side] = pcm.samples[i * pcm.channels + from];
    return out;
}

// A new buffer holding the samples; 0 when the library refuses them.
ALuint NewBuffer(ALenum format, const std::vector<int16_t>& samples, int rate) {
    alGetError();
    ALuint b = 0;
    alGenBuffers(1, &b);
    if (alGetError() != AL_NO_ERROR) return 0;
    alBufferData(b, format, samples.data(), static_cast<ALsizei>(samples.size() * 2), rate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &b);
        return 0;
    }
    return b;
}

void SetVector(unsigned source, ALenum what, Vec3 v) {
    alSource3f(source, what, v.x, v.y, -v.z);
}

struct ContextGuard {
    explicit ContextGuard(ALCcontext* c) { alcMakeContextCurrent(c); }
};

}  // namespace

struct OpenAlSoundDevice::Buffer {
    ALuint id = 0, right = 0;  // a flat sound's left and right sides
    ~Buffer() {
        if (id) alDeleteBuffers(1, &id);
        if (right) alDeleteBuffers(1, &right);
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
                          // Flat voices take two stereo sources each.
                          ALC_MONO_SOURCES, 1000, ALC_STEREO_SOURCES, 1000};
    if (loopback_) {
        a.insert(a.end(), {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                           ALC_FLOAT_SOFT, ALC_FREQUENCY, loopbackRate_});
    } else {
        a.insert(a.end(), {ALC_REFRESH, kRefreshHz});  // for libraries that take it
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
    return Start(OpenOutput(), hrtf);
}

bool OpenAlSoundDevice::OpenLoopback(int sampleRate, bool hrtf) {
    Close();
    loopback_ = true;
    loopbackRate_ = sampleRate;
    return Start(OpenLoopbackOutput(), hrtf);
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
        for (auto& [id, v] : voices_) DeleteSources(v);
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
        // Straight to the output channels: never faded by distance, never filtered.
        alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
        alSourcei(s, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    }
    return s;
}

bool OpenAlSoundDevice::NewSources(Voice& v) {
    v.source = NewSource(v.positional);
    if (v.source && !v.positional) {
        v.right = NewSource(false);
        if (!v.right) {
            alDeleteSources(1, &v.source);
            v.source = 0;
        }
    }
    return v.source != 0;
}

void OpenAlSoundDevice::DeleteSources(Voice& v) {
    for (ALuint s : {v.source, v.right}) {
        if (!s) continue;
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, 0);
        alDeleteSources(1, &s);
    }
    for (auto* list : {&v.queued, &v.queuedRight})
        if (!list->empty()) alDeleteBuffers(static_cast<ALsizei>(list->size()), list->data());
    v.source = v.right = 0;
    v.queued.clear();
    v.queuedRight.clear();
}

int OpenAlSoundDevice::CreateVoice(const std::string& name, const PcmSound& pcm, bool positional) {
    if (!context_ || pcm.sampleRate <= 0 || pcm.samples.empty()) return 0;
    if (pcm.channels != 1 && pcm.channels != 2) return 0;
    if (positional && pcm.channels != 1) return 0;  // OpenAL places mono sounds only
    if (pcm.samples.size() > static_cast<size_t>(INT_MAX / 2)) return 0;
    alcMakeContextCurrent(context_);
    auto buffer = std::make_shared<Buffer>();
    if (positional) {
        buffer->id = NewBuffer(AL_FORMAT_MONO16, pcm.samples, pcm.sampleRate);
    } else {
        buffer->id = NewBuffer(AL_FORMAT_STEREO16, OneSide(pcm, 0), pcm.sampleRate);
        buffer->right = NewBuffer(AL_FORMAT_STEREO16, OneSide(pcm, 1), pcm.sampleRate);
        if (!buffer->right) return 0;
    }
    if (!buffer->id) return 0;
    Voice v;
    v.positional = positional;
    if (!NewSources(v)) return 0;
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer->id));
    if (v.right) alSourcei(v.right, AL_BUFFER, static_cast<ALint>(buffer->right));
    v.buffer = buffer;
    v.sampleRate = v.frequency = pcm.sampleRate;
    v.channels = pcm.channels;
    v.blockAlign = pcm.BlockAlign();
    v.frames = pcm.Frames();
    ApplyGains(v);
    return AddVoice(std::move(v));
}

int OpenAlSoundDevice::DuplicateVoice(int voice) {
    Voice* o = Get(voice);
    if (!o || o->stream) return 0;
    Voice v = *o;
    if (!NewSources(v)) return 0;
    v.hasPending = false;
    alSourcei(v.source, AL_BUFFER, static_cast<ALint>(v.buffer->id));
    if (v.right) alSourcei(v.right, AL_BUFFER, static_cast<ALint>(v.buffer->right));
    int id = AddVoice(v);
    Voice& d = voices_[id];
    ApplyGains(d);
    SetFrequency(id, d.frequency);
    return id;
}

void OpenAlSoundDevice::ReleaseVoice(int voice) {
    Voice* v = Get(voice);
    if (!v) return;
    DeleteSources(*v);
    voices_.erase(voice);
}

void OpenAlSoundDevice::Play(int voice, bool looping) {
    Voice* v = Get(voice);
    if (!v) return;
    ALint state = AL_INITIAL;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    // Both sides start in the same mixing pass, so they stay sample-aligned.
    const ALuint ids[2] = {v->source, v->right};
    ALsizei n = v->right ? 2 : 1;
    if (v->stream) {
        if (state == AL_PLAYING) return;
        // A stopped queue would play its finished chunks again; hand them back first.
        if (state == AL_STOPPED) Unqueue(*v);
        if (v->queued.empty()) return;
        alSourcePlayv(n, ids);
        return;
    }
    for (ALsizei i = 0; i < n; ++i) alSourcei(ids[i], AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
    // Playing a playing source would start it over; it only takes the looping mode.
    if (state != AL_PLAYING) alSourcePlayv(n, ids);
}

void OpenAlSoundDevice::Stop(int voice) {
    Voice* v = Get(voice);
    if (!v) return;
    ALint state = AL_INITIAL;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    const ALuint ids[2] = {v->source, v->right};
    if (state == AL_PLAYING) alSourcePausev(v->right ? 2 : 1, ids);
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
    ApplyGains(*v);
}

void OpenAlSoundDevice::ApplyGains(Voice& v) {
    auto set = [](ALuint source, ALfloat gain) {
        // A boost above full volume needs the source's ceiling raised with it.
        alSourcef(source, AL_MAX_GAIN, std::max(1.0f, gain));
        alSourcef(source, AL_GAIN, gain);
    };
    if (!v.right) {
        set(v.source, GainOf(v.volume));
        return;
    }
    set(v.source, SideGain(v.volume, v.pan));
    set(v.right, SideGain(v.volume, -v.pan));
}

void OpenAlSoundDevice::SetPan(int voice, int pan) {
    Voice* v = Get(voice);
    if (!v || v->positional) return;
    v->pan = std::clamp(pan, -10000, 10000);
    ApplyGains(*v);
}

void OpenAlSoundDevice::SetFrequency(int voice, int hertz) {
    Voice* v = Get(voice);
    if (!v || v->sampleRate <= 0) return;
    v->frequency = DeviceFrequency(hertz, v->sampleRate);
    for (ALuint s : {v->source, v->right})
        if (s) alSourcef(s, AL_PITCH, static_cast<float>(v->frequency) / v->sampleRate);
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
    for (ALuint s : {v->source, v->right})
        if (s) alSourcei(s, AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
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
    if (!NewSources(v)) return 0;
    ApplyGains(v);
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
    } else if (chunk.sampleRate != v->sampleRate || chunk.channels != v->channels) {
        return false;
    }
    ALuint left = NewBuffer(AL_FORMAT_STEREO16, OneSide(chunk, 0), chunk.sampleRate);
    ALuint right = left ? NewBuffer(AL_FORMAT_STEREO16, OneSide(chunk, 1), chunk.sampleRate) : 0;
    if (right) {
        alGetError();
        alSourceQueueBuffers(v->source, 1, &left);
        if (alGetError() == AL_NO_ERROR) {
            alSourceQueueBuffers(v->right, 1, &right);
            if (alGetError() == AL_NO_ERROR) {
                v->queued.push_back(left);
                v->queuedRight.push_back(right);
                return true;
            }
            // The left side alone would play on; take it back (it has not started).
            ALuint back = 0;
            alSourceUnqueueBuffers(v->source, 1, &back);
        }
    }
    if (left) alDeleteBuffers(1, &left);
    if (right) alDeleteBuffers(1, &right);
    return false;
}

void OpenAlSoundDevice::Unqueue(Voice& v) {
    // Both sides play in the same mixing passes; the right side, read second, has
    // finished at least as many chunks as the left.
    ALint done = 0;
    alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &done);
    for (ALint i = 0; i < done && !v.queued.empty(); ++i) {
        ALuint b = 0, r = 0;
        alSourceUnqueueBuffers(v.source, 1, &b);
        if (v.right) alSourceUnqueueBuffers(v.right, 1, &r);
        auto it = std::find(v.queued.begin(), v.queued.end(), b);
        if (it == v.queued.end()) break;
        alDeleteBuffers(1, &b);
        v.queued.erase(it);
        auto rit = std::find(v.queuedRight.begin(), v.queuedRight.end(), r);
        if (rit != v.queuedRight.end()) {
            alDeleteBuffers(1, &r);
            v.queuedRight.erase(rit);
        }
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
