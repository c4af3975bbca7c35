/*
 * Turns key events, real or made, into game activities. Form_KeyDown passes a key down a fixed
 * series of layers, and the first that claims it ends it: quitting, the open list box, a pending
 * interrupt, a disabled binding, Alt as a silencer, key capture, menus, inventory and the builder.
 * What is left goes to DispatchActivity, which finds the handler by number in kActivityRoutes. The
 * layers share Input, Shell and the binding table in Def, and Form_KeyUp relies on the last key
 * and shift that key-down stored.
 */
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
#include "engine/input/aid_keys.h"
#include "engine/input/builder_keys.h"
#include "engine/input/builder_level_keys.h"
#include "engine/input/cheat_keys.h"
#include "engine/input/game_flow_keys.h"
#include "engine/input/information_keys.h"
#include "engine/input/input_state.h"
#include "engine/input/inventory_keys.h"
#include "engine/input/list_box.h"
#include "engine/input/menu_request_keys.h"
#include "engine/input/orientation_keys.h"
#include "engine/input/spoken_menu.h"
#include "engine/input/use_keys.h"
#include "engine/input/walk_keys.h"
#include "engine/input/weapon_keys.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"

namespace vorrik {

namespace {

constexpr int kAltBit = 4;
constexpr int kKeyEnter = 13, kKeyCtrl = 17, kKeyAlt = 18, kKeyEscape = 27, kKeySpace = 32,
              kKeyDelete = 46, kKeyF4 = 115;

// Shift 100 carries an activity number, not modifier bits, even though its binary form
// holds the Alt bit.
bool HasAlt(int shift) {
    return shift != kShiftActivity && (shift & kAltBit) != 0;
}

// Gives the walking handler the signature the table needs. MovesOrFires recognises walking routes
// by this function's address, so a walking route with another wrapper would not be dropped while
// paused.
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
    {kActivityWeaponFirst, kActivityWeaponLast, WeaponKeyActivity},
    {kActivityFire, kActivityFire, WeaponKeyActivity},
    {kActivityTurnStepLeft, kActivityTurnStepLeft, RunWalkKey},
    {kActivityTurnStepRight, kActivityTurnStepRight, RunWalkKey},
    {kActivityStepForward, kActivityStepForward, RunWalkKey},
    {kActivityStepBack, kActivityStepBack, RunWalkKey},
    {kActivitySnapTurnLeft, kActivitySnapTurnLeft, RunWalkKey},
    {kActivitySnapTurnRight, kActivitySnapTurnRight, RunWalkKey},
    {kActivityAboutFace, kActivityWalkBackward, RunWalkKey},
    {kActivityVehicleFaster, kActivityQuarterTurnRight, RunWalkKey},
    {kActivityOptions, kActivityOptions, MenuRequestActivity},
    {kActivitySave, kActivitySave, MenuRequestActivity},
    {kActivitySoundHelp, kActivityHighScores, MenuRequestActivity},
    {kActivityStatusReport, kActivityStatusReport, AidKeyActivity},
    {kActivityNextLocatorObject, kActivityNextLocatorObject, AidKeyActivity},
    {kActivityWideScan, kActivityScanMenu, AidKeyActivity},
    {kActivityAmmunition, kActivitySurroundings, InformationActivity},
    {kActivityScopePower, kActivityVisitedCell, InformationActivity},
    {kActivityCellCoordinates, kActivityCellCoordinates, InformationActivity},
    {kActivityPositionDescription, kActivityPositionDescription, InformationActivity},
    {kActivityWafers, kActivityScore, InformationActivity},
    {kActivityPreciseCoordinates, kActivityPreciseCoordinates, InformationActivity},
    {kActivityOpenInventory, kActivityUse, UseActivity},
    {kActivityExamine, kActivityExamine, UseActivity},
    {kActivityScriptKeyFirst, kActivityScriptKeyLast, UseActivity},
    {kActivityLookAhead, kActivityListHeardObjects, OrientationActivity},
    {kActivityFaceLastSquareDirection, kActivityFaceLastSquareDirection, OrientationActivity},
    {kActivityScopeSwitch, kActivityScopeSwitch, OrientationActivity},
    {kActivityMarkLocation, kActivityMarkLocation, OrientationActivity},
    {kActivityWalkedCellsMap, kActivityWalkedCellsMap, OrientationActivity},
    {kActivityExitProgram, kActivityExitProgram, GameFlowActivity},
    {kActivitySongLouder, kActivitySongSofter, GameFlowActivity},
    {kActivityPause, kActivityPause, GameFlowActivity},
    {kActivityResetSound, kActivityResetSound, GameFlowActivity},
    {kActivityHelp, kActivityHelp, GameFlowActivity},
    {kActivityLoadGame, kActivityWeaponMenu, GameFlowActivity},
    {kActivityQuit, kActivityQuit, GameFlowActivity},
    {kActivityLeaveLevel, kActivityLeaveLevel, GameFlowActivity},
    {kActivitySpeechVoice, kActivitySpeechVolume, GameFlowActivity},
    {kActivityEnterCheatCode, kActivityEnterCheatCode, CheatActivity},
    {kActivityCheatCodeList, kActivityCheatCodeList, CheatActivity},
};

// The walking, turning, step and vehicle activities and the weapon and fire keys; stopping
// moves nothing.
bool MovesOrFires(int activity) {
    if (activity == kActivityStopWalking) return false;
    for (const ActivityRoute& route : kActivityRoutes)
        if (activity >= route.first && activity <= route.last)
            return route.run == RunWalkKey || route.run == WeaponKeyActivity;
    return false;
}

// The layers in their order; returning ends the handler.
void KeyDownLayers(int& keyCode, int& shift) {
    // Stands before the list and the menus, so Alt+F4 is answered there too; a refused quit still
    // uses up the key.
    if (HasAlt(shift) && keyCode == kKeyF4) {
        if (ConfirmQuitWithBuilderWork()) QuitProgram();
        return;
    }

    if (Input.ListOpen) {
        // An empty list has no row to answer with; Escape still closes it.
        if (keyCode == kKeyEnter || keyCode == kKeySpace) {
            List1_DblClick();
        } else if (keyCode == kKeyEscape) {
            Input.ListChoice = "999";
            CloseListBox();
        } else if (keyCode == kKeyDelete) {
            // With no rows, a lone minus sign would count as an answer and end AcceptListBox's
            // wait.
            if (Input.List1.empty()) return;
            // List1_DblClick appends the row's code, so code 7 is answered as "-7".
            Input.ListChoice = "-";
            List1_DblClick();
        } else {
            ListBoxKey(keyCode);
        }
        return;
    }

    // Stored before the binding lookup can end the key, as Form_KeyUp needs them to tell whether
    // Ctrl was the last key pressed.
    Shell.Keys.LastKey = keyCode;
    Input.LastShift = shift;
    Input.LastKeyDownCode = keyCode;
    Input.LastKeyDownShift = shift;

    if (Shell.Keys.KeyInterrupt) {
        Shell.Keys.KeyInterrupt = false;
        return;
    }

    // Holds references, so the zeroing below shows in key too, and in the caller's variables.
    KeyContext key{keyCode, shift};
    int activity = 0;
    // Code 54 with shift 100 becomes activity 54 with no key and no modifiers, so the Alt layers
    // and the disabled flag of a binding do not apply to it.
    if (shift == kShiftActivity) {
        activity = keyCode;
        keyCode = 0;
        shift = 0;
        key.DirectActivity = true;
    } else {
        for (long row = 1; row <= Def.KeyBindingCount; ++row) {
            const KeyBindingRow& b = Def.KeyBindings[row];
            if (b.KeyBindingShift != shift || b.KeyBindingKeyCode != keyCode) continue;
            // A disabled binding ends the key even when a later row would match, and before a menu
            // could see it; level building ignores the flag.
            if (b.KeyBindingDisabled != 0 && !Input.LevelBuildingMode) {
                keyCode = 0;
                return;
            }
            activity = b.KeyBindingRef;
            break;
        }
    }

    // These three end a pause. Fire and step forward then carry on and act, since Paused is
    // already false at the check further down; Pause itself stops here so that it is not
    // dispatched as well.
    if (Shell.Game.Paused && (activity == kActivityPause || activity == kActivityFire ||
                              activity == kActivityStepForward)) {
        Shell.Game.Paused = false;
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

    // The code is handed over in CapturedKey and its activity is not run. A disabled binding or
    // Alt itself does not get this far.
    if (Input.KeyCaptureRequested) {
        Input.CapturedKey = keyCode;
        Shell.Keys.LastKey = 0;
        return;
    }

    if (Input.InMenu) {
        SpokenMenuKeys(keyCode);
        return;
    }

    // Outside play only Alt combinations and activities sent by number go on. Menus were served
    // above, so they need no running game.
    if (!HasAlt(shift) && !Shell.Game.GamePlayOn && !key.DirectActivity) return;

    if (Input.InventoryMode) {
        InventoryKeys(key);
        return;
    }

    // False from BuilderAltCommand means the key is used up; true lets it go on to its binding, as
    // with BuilderMapKeys below.
    if (HasAlt(shift) && keyCode != kKeyAlt && !BuilderAltCommand(key)) return;

    // While paused a key that would move the player or fire is dropped: it would start what
    // it asks for (a walk, a turn, a shot) the moment the game goes on. The others answer.
    if (Shell.Game.Paused && MovesOrFires(activity)) return;

    if (Input.LevelBuildingMode && !BuilderMapKeys(key)) return;

    if (activity == 0) return;
    DispatchActivity(activity, key);
}

}  // namespace

// Runs the route without the pause, menu and inventory checks of KeyDownLayers; a number that
// should pass those goes through Form_KeyDown with shift 100.
void DispatchActivity(int activity, KeyContext& key) {
    for (const ActivityRoute& route : kActivityRoutes) {
        if (activity >= route.first && activity <= route.last) {
            route.run(activity, key);
            return;
        }
    }
}

// Only EngineError is caught. Changes a layer made to keyCode or shift before the failure stay
// visible to the caller.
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

// The rounding happens outside Form_KeyDown's try block, which is why an overflow reaches the
// caller. The handlers change only the local copies c and s, so the caller does not see that a key
// was used up.
void AutoKeyPress(long code, long shift) {
    int c = RoundToInt16(static_cast<double>(code));
    int s = RoundToInt16(static_cast<double>(shift));
    if (c > 0) {
        Form_KeyDown(c, s);
    } else {
        // A code of -65 releases key 65; 0 also comes this way, as a release of code 0.
        c = -c;
        Form_KeyUp(c, s);
    }
}

}  // namespace vorrik
