/*
 * Joins two ways of speaking behind one interface: a screen reader reached through a client, and a
 * synthesizer whose rendered speech is played as voices on the sound device. Synth text goes out
 * through SynthSpeak, and Pump must then be called repeatedly to fetch each rendering and play it,
 * one at a time. The screen reader calls need neither Pump nor the sound device.
 */
#include "engine/platform/real_speech_output.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/platform/espeak_synth.h"
#include "engine/platform/platform.h"
#include "engine/platform/sound_device.h"

namespace vorrik::platform {
namespace {

constexpr double kSynthStartSeconds = 5.0;
constexpr double kReaderTimeoutSeconds = 2.0;

class RealSpeechOutput : public SpeechOutput {
  public:
    explicit RealSpeechOutput(const SpeechDispatcherClient::Options& o) : reader_(o) {}

    bool OpenScreenReader(const std::string& name) override { return reader_.Open(name); }
    // The result is that of Say alone: a failed Cancel does not hold the text back. `secondary`
    // changes nothing here.
    bool ScreenReaderSay(const std::string& utf8, bool interrupt, bool secondary) override {
        if (interrupt) reader_.Cancel();
        return reader_.Say(utf8);
    }
    bool ScreenReaderStop() override { return reader_.Cancel(); }

    bool OpenSynth() override {
        if (synth_.Started()) return true;
        if (!synth_.Start(kSynthStartSeconds)) return false;
        // The setters refuse to work before the synth has started, so the remembered rate and
        // volume are handed over here.
        synth_.SetRate(SynthWordsPerMinute(rate_));
        synth_.SetVolume(volume_);
        return true;
    }
    bool SynthSpeak(const std::string& utf8, bool secondary) override {
        if (!synth_.Started()) return false;
        synth_.Speak(utf8);
        return true;
    }
    bool SynthStop() override {
        if (!synth_.Started()) return false;
        synth_.Cancel();
        // Cancelling the synth does not reach a clip already on the sound device, so its voice is
        // released as well.
        if (voice_) {
            if (SoundDevice* dev = Plat().sound) dev->ReleaseVoice(voice_);
            voice_ = 0;
        }
        return true;
    }
    std::vector<std::string> SynthVoices() override { return synth_.Voices(); }
    bool SynthSelectVoice(int index) override { return synth_.SelectVoice(index); }
    int SynthRate() override { return rate_; }
    bool SetSynthRate(int rate) override {
        if (!synth_.Started()) return false;
        rate_ = rate;
        synth_.SetRate(SynthWordsPerMinute(rate));
        return true;
    }
    int SynthVolume() override { return volume_; }
    bool SetSynthVolume(int volume) override {
        if (!synth_.Started() || volume < 0 || volume > 100) return false;
        volume_ = volume;
        // espeak-ng's normal volume is 100, as full volume is here.
        synth_.SetVolume(volume);
        return true;
    }

    // A clip that has played out still counts as speaking until Pump or SynthStop clears `voice_`.
    bool Speaking() override { return voice_ != 0 || synth_.Busy(); }
    void Pump() override {
        SoundDevice* dev = Plat().sound;
        if (!dev || !dev->IsOpen()) {
            // Nothing can be heard: do not let renderings pile up.
            while (synth_.TakeRendered()) {
            }
            return;
        }
        if (voice_ && dev->IsPlaying(voice_)) return;
        // The finished voice is given back before the next is made, so speech holds at most one
        // voice.
        if (voice_) dev->ReleaseVoice(voice_);
        voice_ = 0;
        if (auto pcm = synth_.TakeRendered()) {
            voice_ = dev->CreateVoice("speech", *pcm, false);
            if (voice_) dev->Play(voice_, false);
        }
    }

  private:
    SpeechDispatcherClient reader_;
    EspeakSynth synth_;
    int rate_ = 0, volume_ = 100;
    int voice_ = 0;  // the sound device's voice now speaking
};

}  // namespace

int SynthWordsPerMinute(int rate) {
    // Rate 0 gives 175, 5 gives 303 and -5 gives 101; from 9 up the result stays at 450, from -8
    // down at 80.
    double wpm = 175.0 * std::pow(3.0, std::clamp(rate, -100, 100) / 10.0);
    return static_cast<int>(std::lround(std::clamp(wpm, 80.0, 450.0)));
}

std::unique_ptr<SpeechOutput> MakeSpeechOutput(const SpeechDispatcherClient::Options& reader) {
    return std::make_unique<RealSpeechOutput>(reader);
}

SpeechOutput* MakeRealSpeechOutput() {
    static std::unique_ptr<SpeechOutput> output;
    SpeechDispatcherClient::Options o;
    // Starting a speech server is the player's choice, never the engine's.
    const char* spawn = std::getenv("VORRIK_SPEECHD_AUTOSPAWN");
    o.autospawn = spawn && std::strcmp(spawn, "1") == 0;
    o.timeoutSeconds = kReaderTimeoutSeconds;
    // Each call replaces the output made before and destroys it, so a pointer from an earlier call
    // is then dead.
    output = MakeSpeechOutput(o);
    return output.get();
}

}  // namespace vorrik::platform
