#pragma once
#include <string>
#include <vector>

namespace vorrik::platform {

// The two speech back ends: a screen reader (speech-dispatcher on Linux) and the
// in-process synthesizer, whose speech plays through the engine's sound device. Texts
// arrive here as UTF-8. No call waits on a speech server longer than a short bound, and
// speaking never waits for the speech to be heard.
//
// `secondary` names the engine channel a text was asked for; both channels share one
// screen-reader connection and one synthesizer.
class SpeechOutput {
  public:
    virtual ~SpeechOutput() = default;

    // ---- screen reader
    // Connects under the given client name in place of the connection open before, which
    // stays when no screen reader can be reached within the bound (the result is false).
    virtual bool OpenScreenReader(const std::string& name) = 0;
    // Hands the text over and returns at once; false when there is no working connection.
    virtual bool ScreenReaderSay(const std::string& utf8, bool interrupt, bool secondary) = 0;
    virtual bool ScreenReaderStop() = 0;

    // ---- synthesizer
    // Starts the synthesizer once; false when it cannot start.
    virtual bool OpenSynth() = 0;
    // Queues the text behind what is being said; false when the synthesizer is not open.
    virtual bool SynthSpeak(const std::string& utf8, bool secondary) = 0;
    // Silences the synthesizer and drops what waits to be said.
    virtual bool SynthStop() = 0;
    virtual std::vector<std::string> SynthVoices() = 0;
    // Selects voice number index (from 0) of the list; false past its end, the voice in
    // force then stays.
    virtual bool SynthSelectVoice(int index) = 0;
    // Rate in the engine's steps: 0 normal, -10 slowest, 10 fastest; values beyond that
    // are kept but speak at the nearest end.
    virtual int SynthRate() = 0;
    virtual bool SetSynthRate(int rate) = 0;
    // Volume 0 (silent) to 100 (full); false outside that range.
    virtual int SynthVolume() = 0;
    virtual bool SetSynthVolume(int volume) = 0;

    // Starts the synthesizer's finished speech on the sound device. The engine calls it
    // on every pass of its loops, on its own thread.
    virtual void Pump() = 0;
    // True while speech waits, renders or plays: the engine's waits look in again soon.
    virtual bool Speaking() = 0;
};

}  // namespace vorrik::platform
