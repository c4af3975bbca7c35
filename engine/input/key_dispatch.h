#pragma once

namespace vorrik {

// The modifier value that passes an activity number (KeyReference) in the key code.
constexpr int kShiftActivity = 100;

// The key as the handler's layers and the activities see it. Both values may be
// changed, and the caller of Form_KeyDown sees the change.
struct KeyContext {
    int& KeyCode;
    int& Shift;
    bool DirectActivity = false;  // the activity number came in with shift 100
};

// The main window's key-down handler: every key, and every key that the joystick, the
// mouse, the menus and the scripts make, enters the engine here. Shift holds the bits
// 1 Shift, 2 Ctrl, 4 Alt, or 100 with an activity number in keyCode.
void Form_KeyDown(int& keyCode, int& shift);

// The main window's key-up handler: ends held fire, and a lone Ctrl press silences
// speech and the sound queue.
void Form_KeyUp(int& keyCode, int& shift);

// Makes a key event as if the player had pressed (code above 0) or released (code 0 or
// below, negated) a key. Values outside 16 bits raise an overflow error to the caller.
void AutoKeyPress(long code, long shift);

// Runs the activity with this number; a number that no activity carries does nothing.
void DispatchActivity(int activity, KeyContext& key);

}  // namespace vorrik
