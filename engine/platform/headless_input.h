#pragma once
#include <string>
#include <vector>

#include "engine/platform/platform.h"

namespace vorrik::platform {

class HeadlessClock;

// A scripted game controller: tests plug devices in and out and set the stick and the
// buttons, at once or at a virtual time.
class HeadlessInput : public InputDevices {
  public:
    explicit HeadlessInput(HeadlessClock& clock) : clock_(clock) {}
    int JoystickCount() override;
    std::string JoystickName(int index) override;
    bool OpenJoystick(int index) override;
    void CloseJoystick() override { opened = -1; }
    bool PollJoystick(JoystickState& s) override;

    // Scripting. Axis values are raw (-32768..32767); ButtonAt counts buttons from 1.
    void StateAt(double time, const JoystickState& s);
    void StickAt(double time, int x, int y);
    void ButtonAt(double time, int button, bool down);
    void UnplugAt(double time);  // every device; the opened one reads no more
    void PlugAt(double time, const std::string& name);

    std::vector<std::string> joysticks;
    int opened = -1;
    JoystickState state;
    int polls = 0;

  private:
    struct Change {
        double time;
        int kind;  // 0 state, 1 stick, 2 button, 3 unplug, 4 plug
        JoystickState state;
        int a = 0, b = 0;
        std::string name;
    };
    void ApplyDue();
    HeadlessClock& clock_;
    std::vector<Change> script_;
};

}  // namespace vorrik::platform
