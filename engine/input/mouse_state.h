#pragma once
#include <cstdint>
#include <vector>

namespace vorrik {

// One assignment of mouse.ini: a button event (Movement 0) or a movement made with
// exactly these buttons held, and the key it sends.
struct MouseAssignmentRow {
    int32_t Shift = 0;     // 1 Shift, 2 Ctrl, 4 Alt
    int32_t Button = 0;    // 1 left, 2 right, 4 centre
    int32_t Movement = 0;  // 0 none, 1 ahead, 2 back, 3 left, 4 right
    int32_t KeyShift = 0;
    int32_t KeyCode = 0;
    int32_t InMenu = 0;  // 1: acts while a spoken menu or the inventory is open
};

// The mouse settings and the state of its handlers. The sensitivity lives with the
// shell (Shell.Startup.MouseSensitivity), which sets it when the main window is created.
struct MouseTables {
    bool MouseEnabled = false;
    float MouseDelay = 0;  // seconds after a counted movement before the next is looked at
    // Where the last counted movement left the pointer, in window pixels.
    float MouseRefX = 0;
    float MouseRefY = 0;
    bool MouseRecentred = false;
    double LastMouseStepTime = 0;    // ClockSeconds of the last counted movement
    double LastMouseButtonTime = 0;  // ClockSeconds of the last button event looked up
    std::vector<MouseAssignmentRow> MouseAssignment;  // in file order; the first match acts
};

}  // namespace vorrik
