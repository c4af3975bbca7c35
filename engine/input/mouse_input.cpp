// The mouse as a key source: buttons with their modifiers stand for keys, and a move of
// the sensitivity's distance in one of four directions stands for a key; the pointer is
// put back in the middle after every counted move, so it never leaves the window.
#include "engine/input/mouse_input.h"

#include <cmath>

#include "engine/data/definition.h"
#include "engine/input/input_state.h"
#include "engine/input/key_dispatch.h"
#include "engine/platform/platform.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"

namespace vorrik {
namespace {

constexpr double kButtonRepeat = 0.05;

bool MouseOn() {
    return Input.Mouse.MouseEnabled && Def.MouseAllowed;
}

int32_t MenuState() {
    return Input.InMenu || Input.InventoryMode ? 1 : 0;
}

const MouseAssignmentRow* FindRow(int button, int shift, int movement) {
    int32_t menu = MenuState();
    for (const MouseAssignmentRow& row : Input.Mouse.MouseAssignment)
        if (row.Shift == shift && row.Button == button && row.Movement == movement &&
            row.InMenu == menu)
            return &row;
    return nullptr;
}

// A copy: the key may open a menu whose events look the table up again.
void SendRow(MouseAssignmentRow row) {
    int code = row.KeyCode, shift = row.KeyShift;
    Form_KeyDown(code, shift);
}

// 1 ahead, 2 back, 3 left, 4 right; equal distances count as horizontal.
int MovementOf(float dx, float dy) {
    if (std::fabs(dx) < std::fabs(dy)) return dy > 0 ? 1 : 2;
    return dx > 0 ? 4 : 3;
}

}  // namespace

void MouseEntry(int button, int shift) {
    if (button == 0) return;
    MouseTables& m = Input.Mouse;
    double now = ClockSeconds();
    if (now - m.LastMouseButtonTime < kButtonRepeat) return;
    m.LastMouseButtonTime = now;
    if (const MouseAssignmentRow* row = FindRow(button, shift, 0)) SendRow(*row);
}

void Form_MouseDown(int button, int shift, float, float) {
    if (MouseOn()) MouseEntry(button, shift);
}

void Form_MouseUp(int, int, float, float) {
    if (!MouseOn()) return;
    Input.AutoFire = false;
    Input.FireReleased = true;
}

void Form_MouseMove(int button, int shift, float x, float y) {
    if (!MouseOn()) return;
    MouseTables& m = Input.Mouse;
    if (m.MouseRecentred) {
        m.MouseRecentred = false;
        m.MouseRefX = x;
        m.MouseRefY = y;
        return;
    }
    double now = ClockSeconds();
    if (now - m.LastMouseStepTime < m.MouseDelay) return;
    float dx = x - m.MouseRefX;
    float dy = m.MouseRefY - y;
    float sensitivity = Shell.Startup.MouseSensitivity;
    if (std::fabs(dx) < sensitivity && std::fabs(dy) < sensitivity) {
        // Small moves add up: the reference point stays until one reaches the distance.
        MouseEntry(button, shift);
        return;
    }
    m.LastMouseStepTime = now;
    if (const MouseAssignmentRow* row = FindRow(button, shift, MovementOf(dx, dy))) {
        SendRow(*row);
    } else {
        MouseEntry(button, shift);
    }
    platform::Plat().window->CenterPointer();
    m.MouseRecentred = true;
}

}  // namespace vorrik
