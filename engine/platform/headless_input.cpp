// The headless backend's game controller.
#include "engine/platform/headless_input.h"

#include <algorithm>

#include "engine/platform/headless.h"

namespace vorrik::platform {

void HeadlessInput::StateAt(double time, const JoystickState& s) {
    script_.push_back({time, 0, s});
}

void HeadlessInput::StickAt(double time, int x, int y) {
    // The stick's x and y travel in a and b, which ApplyDue copies to axes 0 and 1.
    script_.push_back({time, 1, {}, x, y});
}

void HeadlessInput::ButtonAt(double time, int button, bool down) {
    script_.push_back({time, 2, {}, button, down ? 1 : 0});
}

void HeadlessInput::UnplugAt(double time) {
    script_.push_back({time, 3, {}});
}

void HeadlessInput::PlugAt(double time, const std::string& name) {
    script_.push_back({time, 4, {}, 0, 0, name});
}

// Changes due by now take effect in the order they were scheduled for the same time.
void HeadlessInput::ApplyDue() {
    // Changes may be scheduled in any order of time, and the loop below stops at the first one not
    // yet due.
    std::stable_sort(script_.begin(), script_.end(),
                     [](const Change& a, const Change& b) { return a.time < b.time; });
    auto it = script_.begin();
    // The margin absorbs rounding in the clock: ten steps of 0.1 add up to just under 1.0, yet a
    // change set for 1.0 still applies.
    for (; it != script_.end() && it->time <= clock_.now + 1e-9; ++it) {
        switch (it->kind) {
            case 0:
                state = it->state;
                break;
            case 1:
                state.axes[0] = it->a;
                state.axes[1] = it->b;
                break;
            case 2:
                // Button 1 is buttons[0]; a number outside the array is ignored.
                if (it->a >= 1 && it->a <= static_cast<int>(state.buttons.size()))
                    state.buttons[it->a - 1] = it->b != 0;
                break;
            case 3:
                // The stick and button state stays, so a device plugged in and opened later reads
                // the last values.
                joysticks.clear();
                opened = -1;
                break;
            case 4:
                joysticks.push_back(it->name);
                break;
        }
    }
    // Applied changes are dropped so that none takes effect twice.
    script_.erase(script_.begin(), it);
}

int HeadlessInput::JoystickCount() {
    ApplyDue();
    return static_cast<int>(joysticks.size());
}

std::string HeadlessInput::JoystickName(int index) {
    // JoystickCount applies due changes first, so the index is checked against the current list.
    return index >= 0 && index < JoystickCount() ? joysticks[index] : std::string();
}

bool HeadlessInput::OpenJoystick(int index) {
    if (index < 0 || index >= JoystickCount()) return false;
    opened = index;
    return true;
}

bool HeadlessInput::PollJoystick(JoystickState& s) {
    ++polls;
    ApplyDue();
    // An unplug due now already fails this poll, leaving s untouched.
    if (opened < 0) return false;
    s = state;
    return true;
}

}  // namespace vorrik::platform
