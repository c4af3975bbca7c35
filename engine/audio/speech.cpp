#include "engine/audio/speech.h"

#include "engine/audio/audio_state.h"
#include "engine/base/engine_error.h"
#include "engine/base/error_policy.h"
#include "engine/base/text.h"
#include "engine/platform/platform.h"
#include "engine/platform/speech_output.h"
#include "engine/shell/shell.h"

namespace vorrik {
namespace {

constexpr const char* kPrimaryBridge = "ScreenReaderAPI.Interface";
constexpr const char* kSecondaryBridge = "UniversalSpeech.Interface";

platform::SpeechOutput& Speech() {
    platform::SpeechOutput* s = platform::Plat().speech;
    if (!s) throw EngineError(kErrAutomation, "Automation error");
    return *s;
}

void Check(bool ok) {
    if (!ok) throw EngineError(kErrAutomation, "Automation error");
}

// Makes what a mode needs; on a failure falls back on the primary channel.
void CreateSpeechObjects(int32_t mode, const char* bridge) {
    bool ok = true;
    if (mode == 1 || mode == 2 || mode == 4) {
        ok = Speech().OpenScreenReader(bridge);
        if (ok) Audio.BridgeName = bridge;
    } else if (mode == 3 && !Audio.SynthCreated) {
        ok = Speech().OpenSynth();
        Audio.SynthCreated = ok;
    }
    if (ok) return;
    AskMsgBox("Error initializing screen reader or MS SAPI.", platform::kMbCritical, "Error! ");
    Audio.TTSPrimaryMode = Audio.TTSPrimaryMode == 3 ? 0 : 3;
    CreateSpeechObjects(Audio.TTSPrimaryMode, kPrimaryBridge);
}

}  // namespace

void TTSSetup(int32_t mode, bool secondary) {
    int32_t& inForce = secondary ? Audio.TTSSecondaryMode : Audio.TTSPrimaryMode;
    inForce = mode;
    if (mode == 0) return;
    CreateSpeechObjects(mode, secondary ? kSecondaryBridge : kPrimaryBridge);
}

void speak(const std::string& text, bool secondary) {
    if (Trim(text).empty()) return;
    int32_t mode = secondary ? Audio.TTSSecondaryMode : Audio.TTSPrimaryMode;
    switch (mode) {
        case 1:
            Check(Speech().ScreenReaderSay(Win1252ToUtf8(text), false, secondary));
            break;
        case 3:
            Check(Speech().SynthSpeak(Win1252ToUtf8(text), secondary));
            break;
        case 2:
        case 4:
            break;
        default:
            return;
    }
    Audio.LastThingSpoken = text;
}

void speak(const std::string& text, int option, bool secondary) {
    speak(text, secondary);
}

void StopSpeech(bool secondary) {
    switch (secondary ? Audio.TTSSecondaryMode : Audio.TTSPrimaryMode) {
        case 1:
            Check(Speech().ScreenReaderStop());
            break;
        case 3:
            Check(Speech().SynthStop());
            break;
        default:
            break;
    }
}

void PumpSpeech() {
    if (platform::SpeechOutput* s = platform::Plat().speech) s->Pump();
}

void SetSapiValues(int32_t voiceIndex, int32_t rate, int32_t volume, int32_t priority,
                   int32_t slot) {
    if (slot < 0) slot = 1;
    // Only the first voice slot is ever made, and only by setting up the synthesizer.
    if (slot != 1 || !Audio.SynthCreated) return;
    platform::SpeechOutput& s = Speech();
    if (!s.SynthSelectVoice(voiceIndex)) return;
    if (!s.SetSynthRate(rate)) return;
    if (!s.SetSynthVolume(volume)) return;
    // The synthesizer speaks one text after another and knows no priorities, so the
    // priority has nothing to change.
}

void RepeatLastThingSpoken() {
    speak(Audio.LastThingSpoken, false);
}

void StopSpeaking(int32_t slot) {
    IgnoreErrors([] { StopSpeech(false); });
}

void StopSpeakingAll() {
    for (int32_t slot = 1; slot <= 6; ++slot) StopSpeaking(slot);
}

}  // namespace vorrik
