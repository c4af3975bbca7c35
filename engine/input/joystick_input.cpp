// The joystick handler: turns the game controller's buttons and stick into what the
// keyboard would have done, plus direct walking, turning and firing.
#include "engine/input/joystick_input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "engine/audio/sound_handles.h"
#include "engine/audio/sound_play.h"
#include "engine/base/numbers.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/parse_number.h"
#include "engine/input/input_state.h"
#include "engine/input/joystick_settings.h"
#include "engine/input/key_dispatch.h"
#include "engine/input/weapon_keys.h"
#include "engine/platform/platform.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"
#include "engine/world/world_state.h"

namespace vorrik {
namespace {

constexpr int32_t kKeyEnter = 13, kKeyEscape = 27, kKeySpace = 32, kKeyUp = 38, kKeyDown = 40;
constexpr int kDeadZone = 1000, kSaturation = 9500, kRangeMax = 10000;

using Inputs = std::array<int32_t, kJoystickInputs + 1>;

// JoystickOption holds -1 for on; DiInit and a missing settings file set it to 0. The handler
// tests this itself on each run, so its callers need not.
bool Active() {
    const JoystickTables& j = Input.Joystick;
    return j.JoystickDevice.Exists() && j.JoystickPresent && Input.JoystickOption == -1;
}

// A failing step of a run shows its description and number and the run goes on.
template <class F>
void Step(F&& step) {
    // Only EngineError is caught. Wrapping turning, stepping and each key separately means that a
    // failed turn, for example, does not keep the button passes from running.
    try {
        step();
    } catch (const EngineError& e) {
        AskMsgBox(e.Description + " : " + std::to_string(e.Number), platform::kMbOkOnly,
                  Settings.ProgramTitle);
    }
}

const WeaponRecord& Weapon() {
    return Data.WeaponTable[World.CurrentWeapon];
}

// How far the stick still is from full deflection, as a fraction of the travel from the
// centre to that end. A centre at or beyond the end leaves no travel: full deflection.
double Remaining(double distanceToEnd, double travel) {
    if (!(travel > 0)) return 0;
    // With the left end at 0 and the centre at 5000, a reading of 1000 gives 1000 / 5000 = 0.2.
    // The clamp keeps the result between 0 and 1 for readings outside the travel.
    return std::clamp(distanceToEnd / travel, 0.0, 1.0);
}

// The stick counts as moved beyond a twentieth of the travel from the centre to the end
// on its side.
bool Moved(int32_t value, int32_t centre, int32_t lo, int32_t hi) {
    // For a centre of 5000 in a range of 2500 to 7500 both margins are 125, so readings from 4875
    // to 5125 count as rest. A centre outside the range gives a margin of 0 on that side, not a
    // negative one.
    double below = std::max(0.0, (static_cast<double>(centre) - lo) / 20);
    double above = std::max(0.0, (static_cast<double>(hi) - centre) / 20);
    return !(centre - below <= value && value <= centre + above);
}

// The known ends start at 2500 and 7500 and only move outwards, so full deflection adapts to what
// the stick really delivers.
void Widen(int32_t value, int32_t& lo, int32_t& hi) {
    if (value > hi) hi = value;
    if (value < lo) lo = value;
}

void SendKey(int32_t code, int32_t shift) {
    AutoKeyPress(code, shift);
}

// Buttons act as the list keys on release while a menu or the inventory is open.
void MenuRun(const Inputs& down) {
    JoystickTables& j = Input.Joystick;
    // A press is only noted here; the key goes out on a later run that finds the button up.
    // Holding a button therefore sends one key, not a stream.
    for (int b = 1; b <= kJoystickButtons; ++b)
        if (down[b] && j.ButtonLatch[b] == 0) j.ButtonLatch[b] = 1;
    const std::pair<int32_t, int32_t> lists[] = {{j.ScrollUpButton, kKeyUp},
                                                 {j.ScrollDownButton, kKeyDown},
                                                 {j.MenuEscapeButton, kKeyEscape},
                                                 {j.MakeSelectionButton, kKeyEnter}};
    for (const auto& [button, key] : lists) {
        // Only buttons are latched in a menu; a list key left unset acts never.
        if (button < 1 || button > kJoystickButtons) continue;
        if (!down[button] && j.ButtonLatch[button] == 1) {
            // Step catches an EngineError from the key's handling, so the latch is still cleared
            // and the same release is not sent again.
            Step([code = key] { SendKey(code, 0); });
            j.ButtonLatch[button] = 0;
        }
    }
}

void TurnBy(int32_t x) {
    JoystickTables& j = Input.Joystick;
    Widen(x, j.StickXMin, j.StickXMax);
    double interval;
    if (x < j.StickXCentre) {
        interval = Remaining(static_cast<double>(x) - j.StickXMin,
                             (static_cast<double>(j.StickXCentre) - j.StickXMin)) /
                       2 +
                   0.05;
        World.TurningLeft = true;
    } else {
        interval = Remaining(static_cast<double>(j.StickXMax) - x,
                             static_cast<double>(j.StickXMax) - j.StickXCentre) /
                       2 +
                   0.05;
        World.TurningRight = true;
    }
    Def.TurnInterval = static_cast<float>(interval);
}

// Readings below the centre step forwards and those above it step backwards, through a negative
// StepSize. The remaining travel is added to SingleStepInterval, so full deflection steps at that
// interval and half deflection waits 0.5 longer. Widening comes first so that a new extreme counts
// as full deflection.
void StepBy(int32_t y) {
    JoystickTables& j = Input.Joystick;
    Widen(y, j.StickYMin, j.StickYMax);
    World.SingleStepPending = true;
    World.StepAngleOffset = 0;
    World.Walking = false;
    double interval;
    if (y < j.StickYCentre) {
        interval = Remaining(static_cast<double>(y) - j.StickYMin,
                             static_cast<double>(j.StickYCentre) - j.StickYMin);
        World.StepSize = Def.FStepSize;
    } else {
        interval = Remaining(static_cast<double>(j.StickYMax) - y,
                             static_cast<double>(j.StickYMax) - j.StickYCentre);
        World.StepSize = -Def.BStepSize;
    }
    World.StepInterval = static_cast<float>(interval + Def.SingleStepInterval);
}

// The stick walks and turns the player directly; its speed follows the deflection.
void MovementRun(int32_t x, int32_t y, bool xMoved, bool yMoved) {
    const JoystickTables& j = Input.Joystick;
    // With IndependentAxis set only the axis further from its centre acts; when both are equally
    // far, y is kept.
    if (xMoved && yMoved && j.IndependentAxis) {
        if (std::abs(static_cast<double>(x) - j.StickXCentre) >
            std::abs(static_cast<double>(y) - j.StickYCentre)) {
            yMoved = false;
        } else {
            xMoved = false;
        }
    }
    Step([&] {
        if (xMoved) {
            TurnBy(x);
        } else if (World.TurnLeftTarget < 0 && World.TurnRightTarget < 0) {
            World.TurningLeft = false;
            World.TurningRight = false;
            Def.TurnInterval = ToSingle(NumberOfValue(Def.QuarterTurnRate));
        }
    });
    Step([&] {
        if (yMoved) {
            StepBy(y);
        } else {
            // A step marked fresh stays pending, so a centred stick does not cancel a step asked
            // for elsewhere.
            if (!World.StepKeyFresh) World.SingleStepPending = false;
            World.StepInterval = Def.SingleStepInterval;
        }
    });
}

// Any nonzero count passes, a negative one included. AmmoType is stored as a number that must be
// rounded before it can serve as an index.
bool HasAmmo(const WeaponRecord& w) {
    return World.AmmoCounts[RoundToInt32(w.AmmoType)] != 0 || Input.EndlessAmmo != 0;
}

// A charged weapon takes two presses: the first starts the charge, and the second fires with an
// aim distance taken from the time between them. For other weapons the press toggles AutoFire.
void FireButtonPressed(int32_t fireInput) {
    const WeaponRecord& w = Weapon();
    if (!(w.Flags & WeaponFlags::ChargedShot)) {
        // Each run that finds the button down toggles again.
        Input.AutoFire = !Input.AutoFire;
        Input.Joystick.ButtonLatch[fireInput] = 0;
        return;
    }
    if (!HasAmmo(w)) {
        PlaySound(Def.NoAmmoSound, 0, -1, 0, 0, 0);
        return;
    }
    if (Input.Charging) {
        Input.Charging = false;
        Input.AutoFire = true;
        double charged = Shell.Time.GameClock - Input.ChargeStartTime;
        // With a ChargeTime of 2, a Range of 40 and half a second of charging, the aim is 0.5 / 2
        // * 40 = 10. Longer charges are capped at Range on the next line, and a ChargeTime of 0 or
        // less gives the full Range at once.
        double aim = Def.ChargeTime > 0 ? charged / Def.ChargeTime * w.Range : w.Range;
        World.AimDistance = static_cast<float>(std::min<double>(aim, w.Range));
        DeleteSound(Input.ChargeSoundHandle);
        return;
    }
    StartWeaponCharge();
}

// Latches every input that has just gone down. Only the fire button acts on the press; the others
// wait for the release passes, which look for latched inputs that are up again.
void PressPass(const Inputs& down) {
    JoystickTables& j = Input.Joystick;
    for (int i = 1; i <= kJoystickInputs; ++i) {
        if (!down[i] || j.ButtonLatch[i] != 0) continue;
        j.ButtonLatch[i] = 1;
        if (i != j.JoystickFireButton) continue;
        // Any other input held down blocks firing. Stick directions are among the inputs only
        // while a non-fire button is held, so walking with the stick does not block it.
        bool alone = true;
        for (int k = 1; k <= kJoystickInputs; ++k)
            if (k != i && down[k]) alone = false;
        if (alone) Step([&] { FireButtonPressed(i); });
    }
}

// A combination is sent once both the input and its modifier button are up.
void CombinationReleasePass(const Inputs& down) {
    JoystickTables& j = Input.Joystick;
    for (int i = 1; i <= kJoystickInputs; ++i) {
        if (j.ButtonLatch[i] != 1 || down[i]) continue;
        for (int m = 1; m <= kJoystickButtons; ++m) {
            if (m == i || j.JoystickKeyMap[m][i] <= 0 || j.ButtonLatch[m] != 1 || down[m]) continue;
            // Clearing both latches before sending keeps PlainReleasePass from also sending the
            // plain keys of the two inputs.
            j.ButtonLatch[i] = 0;
            j.ButtonLatch[m] = 0;
            Step([&] { SendKey(j.JoystickKeyMap[m][i], j.JoystickShiftMap[m][i]); });
        }
    }
}

// Handles releases without a modifier, whose keys stand in column 0 of the key map. It has to
// follow the combination pass, which first claims the pairs that are complete.
void PlainReleasePass(const Inputs& down) {
    JoystickTables& j = Input.Joystick;
    for (int i = 1; i <= kJoystickInputs; ++i) {
        if (j.ButtonLatch[i] != 1 || down[i]) continue;
        // An input released while its modifier is still latched stays latched too, so the
        // combination can be sent once the modifier comes up.
        bool waiting = false;
        for (int m = 1; m <= kJoystickButtons; ++m)
            if (m != i && j.JoystickKeyMap[m][i] > 0 && j.ButtonLatch[m] > 0) waiting = true;
        if (waiting) continue;
        j.ButtonLatch[i] = 0;
        // Space is the fire key, and releasing it ends automatic fire instead of sending a key.
        if (j.JoystickKeyMap[0][i] == kKeySpace) {
            Input.AutoFire = false;
        } else {
            // A button with no key still releases key 0.
            Step([&] { SendKey(j.JoystickKeyMap[0][i], j.JoystickShiftMap[0][i]); });
        }
    }
}

}  // namespace

void DiInit() {
    JoystickTables& j = Input.Joystick;
    j.JoystickPresent = false;
    if (platform::GameController::AttachedCount() <= 0) {
        Input.JoystickOption = 0;
        return;
    }
    j.JoystickPresent = true;
    j.StickXMin = j.StickYMin = 2500;
    j.StickXMax = j.StickYMax = 7500;
    // A file that is missing or that stopped on a bad line leaves the device without setup.
    if (ReadJoystickFile() == JoystickFileResult::Read) InitJoystickDevice();
}

void InitJoystickDevice() {
    platform::GameController& device = Input.Joystick.JoystickDevice;
    if (!device.Create()) return;
    for (int axis = 0; axis < 2; ++axis) {
        device.SetDeadZone(axis, kDeadZone);
        device.SetSaturation(axis, kSaturation);
    }
    SetProp();
    device.Acquire();
    // Outside menus this first reading also supplies the stick's centre, so the stick should be at
    // rest here.
    DirectXEvent8_DXCallback(0);
}

void SetProp() {
    Input.Joystick.JoystickDevice.SetRange(0, kRangeMax);
}

void PollJoystick() {
    if (Active() && Input.Joystick.JoystickDevice.Poll()) DirectXEvent8_DXCallback(0);
}

void PollJoystick2() {
    DirectXEvent8_DXCallback(0);
}

void ReleaseJoystick() {
    Input.Joystick.JoystickDevice.Release();
}

void DirectXEvent8_DXCallback(int) {
    if (!Active()) return;
    JoystickTables& j = Input.Joystick;
    // Reads into a copy, so a failed read leaves the last good state in place.
    platform::ControllerState state = j.JoystickState;
    platform::ReadResult read = j.JoystickDevice.Read(state);
    if (read != platform::ReadResult::Ok) {
        // A lost device is looked for again; the next run reads it.
        j.JoystickDevice.Acquire();
        return;
    }
    j.JoystickState = state;

    // AutoFire is dropped on each run before the buttons are looked at. For an automatic weapon
    // without a charge, FireButtonPressed switches it back on while the fire button is held alone,
    // so firing ends with the first run that finds the button up.
    Step([] {
        if (Weapon().Flags & WeaponFlags::AutomaticFire) Input.AutoFire = false;
    });
    Inputs down{};
    // Buttons count from 0 in the device state but from 1 in the tables here, where index 0 stands
    // for no button.
    for (int b = 1; b <= kJoystickButtons; ++b) down[b] = state.buttons[b - 1] != 0 ? 1 : 0;

    if (Input.InMenu || Input.InventoryMode) {
        MenuRun(down);
        return;
    }

    bool combination = false;
    for (int b = 1; b <= kJoystickButtons; ++b)
        if (down[b] && b != j.JoystickFireButton) combination = true;

    // A centre of 0 means not yet known; the first reading outside a menu is taken as the rest
    // position.
    if (j.StickXCentre == 0) j.StickXCentre = state.x;
    if (j.StickYCentre == 0) j.StickYCentre = state.y;
    bool xMoved = Moved(state.x, j.StickXCentre, j.StickXMin, j.StickXMax);
    bool yMoved = Moved(state.y, j.StickYCentre, j.StickYMin, j.StickYMax);

    if (combination) {
        // The stick acts as four more inputs; x has priority.
        if (xMoved) {
            // While a non-fire button is held the stick selects a combination and MovementRun is
            // skipped, so the same push does not also walk or turn the player.
            down[state.x > j.StickXCentre ? kStickRight : kStickLeft] = 1;
        } else if (yMoved) {
            down[state.y > j.StickYCentre ? kStickDown : kStickUp] = 1;
        }
    } else {
        MovementRun(state.x, state.y, xMoved, yMoved);
    }

    // The order matters: new presses are latched first, then finished combinations are sent, and
    // only then are the remaining releases treated as plain ones.
    PressPass(down);
    CombinationReleasePass(down);
    PlainReleasePass(down);
}

}  // namespace vorrik
