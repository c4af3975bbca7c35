#include "engine/input/key_dispatch.h"

#include <initializer_list>

#include "engine/audio/audio_cues.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/sound_queue.h"
#include "engine/audio/speech.h"
#include "engine/base/numbers.h"
#include "engine/data/definition.h"
#include "engine/input/activities.h"
#include "engine/input/input_state.h"
#include "engine/input/list_box.h"
#include "engine/input/spoken_menu.h"
#include "engine/input/walk_keys.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"

namespace vorrik {

namespace {

constexpr int kAltBit = 4;
constexpr int kKeyEnter = 13, kKeyCtrl = 17, kKeyAlt = 18, kKeyEscape = 27, kKeySpace = 32,
              kKeyDelete = 46, kKeyF4 = 115;
constexpr int kActivityFire = 6, kActivityStepForward = 14, kActivityPause = 40;

// Shift 100 carries an activity number, not modifier bits, even though its binary form
// holds the Alt bit.
bool HasAlt(int shift) {
    return shift != kShiftActivity && (shift & kAltBit) != 0;
}

void RunWalkKey(int activity, KeyContext&) {
    RunWalkKeyActivity(activity);
}

using ActivityHandler = void (*)(int activity, KeyContext& key);
struct ActivityRoute {
    int first, last;
    ActivityHandler run;
};

// Which group of activities each KeyReference belongs to.
constexpr ActivityRoute kActivityRoutes[] = {
    {201, 299, WeaponKeyActivity}, {6, 6, WeaponKeyActivity},
    {10, 10, RunWalkKey},          {12, 12, RunWalkKey},
    {14, 14, RunWalkKey},          {16, 16, RunWalkKey},
    {18, 18, RunWalkKey},          {20, 20, RunWalkKey},
    {22, 29, RunWalkKey},          {61, 64, RunWalkKey},
    {51, 51, MenuRequestActivity}, {54, 54, MenuRequestActivity},
    {65, 66, MenuRequestActivity}, {53, 53, AidKeyActivity},
    {67, 67, AidKeyActivity},      {69, 76, AidKeyActivity},
    {30, 36, InformationActivity}, {44, 45, InformationActivity},
    {47, 47, InformationActivity}, {49, 49, InformationActivity},
    {57, 58, InformationActivity}, {999, 999, InformationActivity},
    {2, 3, UseActivity},           {80, 80, UseActivity},
    {100, 179, UseActivity},       {37, 39, OrientationActivity},
    {41, 41, OrientationActivity}, {43, 43, OrientationActivity},
    {46, 46, OrientationActivity}, {48, 48, OrientationActivity},
    {4, 4, GameFlowActivity},      {7, 8, GameFlowActivity},
    {40, 40, GameFlowActivity},    {42, 42, GameFlowActivity},
    {52, 52, GameFlowActivity},    {55, 56, GameFlowActivity},
    {59, 59, GameFlowActivity},    {68, 68, GameFlowActivity},
    {77, 79, GameFlowActivity},    {50, 50, CheatActivity},
    {60, 60, CheatActivity},
};

// The layers in their order; returning ends the handler.
void KeyDownLayers(int& keyCode, int& shift) {
    if (HasAlt(shift) && keyCode == kKeyF4) QuitProgram();

    if (Input.ListOpen) {
        if (keyCode == kKeyEnter || keyCode == kKeySpace) {
            List1_DblClick();
        } else if (keyCode == kKeyEscape) {
            Input.ListChoice = "999";
            CloseListBox();
        } else if (keyCode == kKeyDelete) {
            Input.ListChoice = "-";
            List1_DblClick();
        }
        return;
    }

    Shell.LastKey = keyCode;
    Input.LastShift = shift;
    Input.LastKeyDownCode = keyCode;
    Input.LastKeyDownShift = shift;

    if (Shell.KeyInterrupt) {
        Shell.KeyInterrupt = false;
        return;
    }

    KeyContext key{keyCode, shift};
    int activity = 0;
    if (shift == kShiftActivity) {
        activity = keyCode;
        keyCode = 0;
        shift = 0;
        key.DirectActivity = true;
    } else {
        for (long row = 1; row <= Def.KeyBindingCount; ++row) {
            const KeyBindingRow& b = Def.KeyBindings[row];
            if (b.KeyBindingShift != shift || b.KeyBindingKeyCode != keyCode) continue;
            if (b.KeyBindingDisabled != 0 && !Input.LevelBuildingMode) {
                keyCode = 0;
                return;
            }
            activity = b.KeyBindingRef;
            break;
        }
    }

    if (Shell.Paused && (activity == kActivityPause || activity == kActivityFire ||
                         activity == kActivityStepForward)) {
        Shell.Paused = false;
        SetSongVolume(Audio.SongVolumeLevel);
        DeleteSound(Audio.PauseSoundHandle);
        if (activity == kActivityPause) return;
    }

    if (HasAlt(shift) && keyCode == kKeyAlt) {
        StopSoundQ();
        keyCode = 0;
        StopSpeech();
        return;
    }

    if (Input.KeyCaptureRequested) {
        Input.CapturedKey = keyCode;
        Shell.LastKey = 0;
        return;
    }

    if (Input.InMenu) {
        SpokenMenuKeys(keyCode);
        return;
    }

    if (!HasAlt(shift) && !Shell.GamePlayOn && !key.DirectActivity) return;

    if (Input.InventoryMode) {
        InventoryKeys(key);
        return;
    }

    if (HasAlt(shift) && keyCode != kKeyAlt && !BuilderAltCommand(key)) return;

    if (Input.LevelBuildingMode && !BuilderMapKeys(key)) return;

    if (activity == 0) return;
    DispatchActivity(activity, key);
}

}  // namespace

void DispatchActivity(int activity, KeyContext& key) {
    for (const ActivityRoute& route : kActivityRoutes) {
        if (activity >= route.first && activity <= route.last) {
            route.run(activity, key);
            return;
        }
    }
}

void Form_KeyDown(int& keyCode, int& shift) {
    try {
        KeyDownLayers(keyCode, shift);
    } catch (const EngineError& e) {
        // A failing step ends this key; the game goes on with the next one.
        Shell.ErrorFlag = true;
        LogError("Key handler", e);
    }
}

void Form_KeyUp(int& keyCode, int& shift) {
    if (keyCode == Input.FireKeyCode) Input.AutoFire = false;
    // Ctrl released with nothing pressed since Ctrl went down.
    if (keyCode == kKeyCtrl && shift == 0 && Input.LastKeyDownCode == kKeyCtrl &&
        Input.LastKeyDownShift == 2) {
        StopSpeech();
        StopSoundQ();
    }
    if (Input.Charging) Input.FireReleased = true;
}

void AutoKeyPress(long code, long shift) {
    int c = RoundToInt16(static_cast<double>(code));
    int s = RoundToInt16(static_cast<double>(shift));
    if (c > 0) {
        Form_KeyDown(c, s);
    } else {
        c = -c;
        Form_KeyUp(c, s);
    }
}

}  // namespace vorrik
