#pragma once
#include <string>
#include <vector>

namespace vorrik::platform {

// The two speech back ends: a screen reader (speech-dispatcher on Linux) and the
// in-process synthesizer. Texts arrive here as UTF-8.
class SpeechOutput {
  public:
    virtual ~SpeechOutput() = default;
    virtual bool ScreenReaderSay(const std::string& utf8, bool interrupt) = 0;
    virtual void ScreenReaderStop() = 0;
    virtual bool SynthSpeak(const std::string& utf8) = 0;
    virtual void SynthStop() = 0;
};

}  // namespace vorrik::platform
