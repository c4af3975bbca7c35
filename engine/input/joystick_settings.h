#pragma once
#include <cstdint>
#include <string>

namespace vorrik {

// Parses one side of a joystick.ini line. Mode 1, a button side ("[BUTTON2]UP"): first
// = the modifier column, second = the input. Mode 2, a key side ("[SHIFT]F5"): first =
// the shift state, second = the key code. first is -1 after an error, whose box has
// been shown; a negative modifier number also leaves it negative, without a box.
void ParseJSLine(const std::string& text, int mode, int32_t& first, int32_t& second);

enum class JoystickFileResult {
    Missing,  // no joystick.ini, or one that cannot be read: the joystick is switched off
    Stopped,  // a line ended the reading: the device is not set up for this run
    Read,     // read to its end, or to a bad key side: set the device up
};

// Reads joystick.ini in the user folder into the joystick's tables.
JoystickFileResult ReadJoystickFile();
// Installs joystick.ini from the game's JoystickDefault.ini when the player has none. Only a
// missing file is installed: whatever stands under its name may be the player's own.
void InstallJoystickSettingsFile();

}  // namespace vorrik
