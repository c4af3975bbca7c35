/*
 * Turns raw joystick readings into positions on a range the caller sets, and tracks whether the
 * stick may be read. Create opens the first joystick and Acquire makes it readable; Poll and Read
 * both sample it through Fetch. A failed sample drops the acquired state, so Read gives nothing
 * more until Acquire succeeds again. Read keeps the state it returned, and Poll compares the next
 * sample with it.
 */
#include "engine/platform/game_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/platform.h"

namespace vorrik::platform {

int32_t ScaleAxis(int raw, int deadZone, int saturation, int32_t lo, int32_t hi) {
    // Both ends of the raw range are full travel, so a stick at rest on either stop
    // reads exactly lo or hi.
    double travel = raw < 0 ? raw / 32768.0 : raw / 32767.0;
    double dead = std::clamp(deadZone, 0, 10000) / 10000.0;
    double full = std::clamp(saturation, 0, 10000) / 10000.0;
    double size = std::fabs(travel);
    double scaled;
    if (size <= dead) {
        scaled = 0;
    } else if (size >= full || full <= dead) {
        // With the saturation at or below the dead zone no travel is left to spread, and the
        // division below would have a zero or negative divisor.
        scaled = 1;
    } else {
        scaled = (size - dead) / (full - dead);
    }
    if (travel < 0) scaled = -scaled;
    double centre = (static_cast<double>(lo) + hi) / 2;
    // On 0..65535 the centre is 32767.5: raw -32768 gives 0, raw 32767 gives 65535, and a stick at
    // rest gives 32768 after rounding.
    double value = centre + scaled * (static_cast<double>(hi) - lo) / 2;
    return static_cast<int32_t>(std::lround(value));
}

int GameController::AttachedCount() {
    InputDevices* in = Plat().input;
    return in ? in->JoystickCount() : 0;
}

bool GameController::Create() {
    Release();
    InputDevices* in = Plat().input;
    if (!in || in->JoystickCount() <= 0 || !in->OpenJoystick(0)) return false;
    created_ = true;
    return true;
}

void GameController::Release() {
    if (created_ && Plat().input) Plat().input->CloseJoystick();
    created_ = false;
    acquired_ = false;
    last_ = {};
}

void GameController::SetDeadZone(int axis, int value) {
    if (axis == 0 || axis == 1) deadZone_[axis] = value;
}

void GameController::SetSaturation(int axis, int value) {
    if (axis == 0 || axis == 1) saturation_[axis] = value;
}

void GameController::SetRange(int32_t lo, int32_t hi) {
    lo_ = lo;
    hi_ = hi;
}

bool GameController::Fetch(ControllerState& out) {
    JoystickState raw;
    if (!Plat().input || !Plat().input->PollJoystick(raw)) return false;
    out.x = ScaleAxis(raw.axes[0], deadZone_[0], saturation_[0], lo_, hi_);
    out.y = ScaleAxis(raw.axes[1], deadZone_[1], saturation_[1], lo_, hi_);
    for (std::size_t i = 0; i < out.buttons.size(); ++i) out.buttons[i] = raw.buttons[i] ? 0x80 : 0;
    return true;
}

bool GameController::Acquire() {
    if (!created_) return false;
    ControllerState probe;
    if (Fetch(probe)) {
        acquired_ = true;
        return true;
    }
    InputDevices* in = Plat().input;
    if (!in) return false;
    // The old handle is closed first, so that joystick 0 is opened afresh as whatever is attached
    // now.
    in->CloseJoystick();
    acquired_ = in->JoystickCount() > 0 && in->OpenJoystick(0);
    return acquired_;
}

bool GameController::Poll() {
    if (!created_) return false;
    // Reports a change, so that the caller goes on to Read and gets NotAcquired there.
    if (!acquired_) return true;
    ControllerState now;
    if (!Fetch(now)) {
        acquired_ = false;
        return true;
    }
    return !(now == last_);
}

ReadResult GameController::Read(ControllerState& out) {
    if (!created_ || !acquired_) return ReadResult::NotAcquired;
    if (!Fetch(out)) {
        acquired_ = false;
        return ReadResult::InputLost;
    }
    last_ = out;
    return ReadResult::Ok;
}

}  // namespace vorrik::platform
