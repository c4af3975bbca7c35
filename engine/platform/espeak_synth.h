#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/sound_device.h"

namespace vorrik::platform {

// espeak-ng rendering into PCM on a thread of its own, so that a long text never holds
// up the caller. espeak-ng keeps one synthesizer per process, started once and kept to
// the end (it cannot be shut down and started again); one EspeakSynth at a time holds it.
class EspeakSynth {
  public:
    EspeakSynth();
    ~EspeakSynth();
    EspeakSynth(const EspeakSynth&) = delete;
    EspeakSynth& operator=(const EspeakSynth&) = delete;

    // Takes the synthesizer, with its English voice and normal rate and volume; false
    // when it cannot start within the bound or another EspeakSynth holds it.
    bool Start(double timeoutSeconds);
    bool Started() const;

    // The installed voices' names, in espeak-ng's order.
    std::vector<std::string> Voices() const;
    // Later texts speak with voice number index; false when there is none such.
    bool SelectVoice(int index);
    // Words per minute and espeak-ng's volume (100 normal), for the texts that follow.
    void SetRate(int wordsPerMinute);
    void SetVolume(int volume);

    // Queues a text to render.
    void Speak(const std::string& utf8);
    // Drops the texts waiting and the renderings not taken, and cuts short the one
    // being rendered.
    void Cancel();
    // The next finished rendering, in the order the texts were queued.
    std::optional<PcmSound> TakeRendered();
    // True while a text waits, renders or has a rendering not yet taken.
    bool Busy() const;

  private:
    struct Shared;
    Shared* shared_;  // the process's synthesizer
    bool owner_ = false;
};

}  // namespace vorrik::platform
