/*
 * Keeps the one set of backend pointers that the engine reaches through Plat, and works out
 * message box answers. A style becomes a list of answer codes, from which the default focus and
 * the closing answers are derived. Beep tries the window first, then a tone on the sound device.
 */
#include "engine/platform/platform.h"

#include "engine/base/engine_error.h"
#include "engine/platform/headless.h"
#include "engine/platform/sound_device.h"

#include <algorithm>
#include <cmath>

namespace vorrik::platform {
namespace {
Platform g_platform;
}

std::vector<int> MessageBoxButtons(int style) {
    // The low three bits choose the buttons, so kMbYesNo + kMbQuestion (36) gives 4; the unlisted
    // 6 and 7 get OK alone.
    switch (style & 7) {
        case kMbOkCancel:
            return {kIdOk, kIdCancel};
        case kMbAbortRetryIgnore:
            return {kIdAbort, kIdRetry, kIdIgnore};
        case kMbYesNoCancel:
            return {kIdYes, kIdNo, kIdCancel};
        case kMbYesNo:
            return {kIdYes, kIdNo};
        case kMbRetryCancel:
            return {kIdRetry, kIdCancel};
        default:
            return {kIdOk};
    }
}

const char* ButtonName(int id) {
    static const char* names[] = {"", "OK", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No"};
    return id >= 1 && id <= 7 ? names[id] : "";
}

int CloseAnswer(const std::vector<int>& buttons) {
    if (std::count(buttons.begin(), buttons.end(), kIdCancel)) return kIdCancel;
    return buttons.size() == 1 ? buttons[0] : 0;
}

int OutsideCloseAnswer(const std::vector<int>& buttons) {
    const int close = CloseAnswer(buttons);
    // The list must not be empty here: Yes and No have no close answer, so No is returned.
    return close ? close : buttons.back();
}

int DefaultButtonIndex(int style) {
    int count = static_cast<int>(MessageBoxButtons(style).size());
    // Button 3 wins if both bits are set; a two-button style asking for it falls back to index 0.
    int index = (style & kMbDefaultButton3) ? 2 : (style & kMbDefaultButton2) ? 1 : 0;
    return index < count ? index : 0;
}

ControlState& Window::Ctl(Control c, int index) {
    switch (c) {
        case Control::SHPMonster:
            if (index < 0 || index >= kMonsterShapes) ThrowSubscript();
            return monsters_[index];
        case Control::SHPMaze:
            if (index < 0 || index >= kMazeShapes) ThrowSubscript();
            return maze_[index];
        default:
            if (index != 0) ThrowSubscript();
            // The enum value is the array index, so the four single controls must stay first in
            // Control.
            return labelsAndMan_[static_cast<int>(c)];
    }
}

void Beep() {
    Platform& p = Plat();
    if (p.window && p.window->Beep()) return;
    if (!p.sound || !p.sound->IsOpen()) return;
    // A fresh voice each time: the device may have been reset since the last beep.
    static SoundDevice* device = nullptr;
    static int voice = 0;
    // A voice number belongs to the device that made it, so it is released only there.
    if (device == p.sound && voice != 0) p.sound->ReleaseVoice(voice);
    constexpr int kRate = 22050;
    PcmSound tone;
    tone.sampleRate = kRate;
    for (int i = 0; i < kRate / 8; ++i)
        tone.samples.push_back(
            static_cast<int16_t>(8000 * std::sin(i * 2 * 3.14159265 * 880 / kRate)));
    device = p.sound;
    voice = p.sound->CreateVoice("beep", tone, false);
    if (voice != 0) p.sound->Play(voice, false);
}

Platform& Plat() {
    // The clock alone marks a platform as installed.
    if (!g_platform.clock) UseHeadless();
    return g_platform;
}

void Install(const Platform& p) {
    g_platform = p;
}

}  // namespace vorrik::platform
