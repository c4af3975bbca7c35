#pragma once
#include <array>
#include <cstdint>

#include "engine/platform/game_controller.h"

namespace vorrik {

// Inputs 1..10 are the buttons, 11..14 the stick pushed up, right, down and left;
// modifier columns 1..10 are a button held, column 0 none.
constexpr int kJoystickInputs = 14;
constexpr int kJoystickButtons = 10;
constexpr int kStickUp = 11, kStickRight = 12, kStickDown = 13, kStickLeft = 14;

// The game controller, its calibration and the tables joystick.ini fills.
struct JoystickTables {
    platform::GameController JoystickDevice;
    bool JoystickPresent = false;
    platform::ControllerState JoystickState;  // the last state read

    // The stick's travel as seen so far; a centre of 0 means no reading yet.
    int32_t StickXMin = 2500;
    int32_t StickYMin = 2500;
    int32_t StickXMax = 7500;
    int32_t StickYMax = 7500;
    int32_t StickXCentre = 0;
    int32_t StickYCentre = 0;

    // 1: the input went down and its release has not been handled yet.
    std::array<int32_t, kJoystickInputs + 1> ButtonLatch{};

    // Key code (0 none) and shift state (1 Shift, 2 Ctrl, 3 both) of each assignment,
    // by modifier column and input.
    std::array<std::array<int32_t, kJoystickInputs + 1>, kJoystickButtons + 1> JoystickKeyMap{};
    std::array<std::array<int32_t, kJoystickInputs + 1>, kJoystickButtons + 1> JoystickShiftMap{};
    int32_t JoystickFireButton = 0;  // the input that fires; 0 none
    bool IndependentAxis = false;
    // The buttons that act as Up, Down, Enter and Escape in menus; 0 not set.
    int32_t ScrollUpButton = 0;
    int32_t ScrollDownButton = 0;
    int32_t MakeSelectionButton = 0;
    int32_t MenuEscapeButton = 0;
};

}  // namespace vorrik
