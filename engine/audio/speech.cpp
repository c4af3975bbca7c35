#include "engine/audio/speech.h"

#include "engine/audio/audio_state.h"
#include "engine/audio/speech_keys.h"
#include "engine/base/engine_error.h"
#include "engine/base/error_policy.h"
#include "engine/base/text.h"
#include "engine/platform/platform.h"
#include "engine/platform/sound_device.h"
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
    AskMsgBox("Error initializing the screen reader or the speech synthesizer.",
              platform::kMbCritical, "Error! ");
    Audio.TTSPrimaryMode = Audio.TTSPrimaryMode == 3 ? 0 : 3;
    CreateSpeechObjects(Audio.TTSPrimaryMode, kPrimaryBridge);
}

enum class WindowRoute { None, Reader, Synth };

bool OpenSynthForWindows(platform::SpeechOutput& s) {
    if (!Audio.SynthCreated) Audio.SynthCreated = s.OpenSynth();
    // The synthesizer is heard through the sound device, which a box early in start-up
    // (or in the help viewer) finds not yet open.
    platform::SoundDevice* device = platform::Plat().sound;
    if (Audio.SynthCreated && device && !device->IsOpen()) device->Open(false);
    return Audio.SynthCreated;
}

// Window texts follow the primary channel where it speaks, so that they queue behind the
// engine's own speech; otherwise the screen reader, looked for once, else the synthesizer.
WindowRoute ChooseWindowRoute(platform::SpeechOutput& s) {
    if (Audio.TTSPrimaryMode == 3 && Audio.SynthCreated) return WindowRoute::Synth;
    if (Audio.BridgeName.empty() && !Audio.WindowReaderTried) {
        Audio.WindowReaderTried = true;
        if (s.OpenScreenReader(kPrimaryBridge)) Audio.BridgeName = kPrimaryBridge;
    }
    if (!Audio.BridgeName.empty()) return WindowRoute::Reader;
    return OpenSynthForWindows(s) ? WindowRoute::Synth : WindowRoute::None;
}

}  // namespace

void SpeakWindowText(const std::string& text, bool interrupt) {
    platform::SpeechOutput* s = platform::Plat().speech;
    if (!s || Trim(text).empty()) return;
    const std::string utf8 = Win1252ToUtf8(text);
    const WindowRoute route = ChooseWindowRoute(*s);
    bool said = route == WindowRoute::Reader && s->ScreenReaderSay(utf8, interrupt, false);
    // The synthesizer also stands in for a screen reader that stopped answering.
    if (!said && route != WindowRoute::None && OpenSynthForWindows(*s)) {
        if (interrupt) s->SynthStop();
        said = s->SynthSpeak(utf8, false);
    }
    if (said) Audio.LastThingSpoken = text;
}

void StopWindowSpeech() {
    platform::SpeechOutput* s = platform::Plat().speech;
    if (!s) return;
    if (!Audio.BridgeName.empty()) s->ScreenReaderStop();
    if (Audio.SynthCreated) s->SynthStop();
}

void SpeakWindowChange(const std::string& text) {
    if (text.empty()) {
        SpeakWindowText("blank", true);
    } else {
        SpeakWindowText(text.size() == 1 ? SpokenCharacter(text[0]) : text, true);
    }
}

void AttachWindowSpeech(platform::Window& window) {
    window.Announce = [](const std::string& text) { SpeakWindowText(text); };
    window.AnnounceChange = SpeakWindowChange;
}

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
