#pragma once

namespace vorrik {

// The game controller of the main window. Nothing here acts unless a controller was
// found, joystick.ini set it up and JoystickOption holds -1.

// At window creation: finds the first controller, reads joystick.ini and sets the
// device up. Without a controller the joystick is switched off (JoystickOption 0).
void DiInit();
// Takes the first controller with the engine's dead zone, saturation and range, and
// reads it once.
void InitJoystickDevice();
// The stick's range: 0 to 10000 on both axes.
void SetProp();

// The menu loops' poll, also run whenever window events run: asks the device to poll
// itself and runs the handler when its state changed (the device's notification).
void PollJoystick();
// The game loop's poll: runs the handler once.
void PollJoystick2();
// Reads the device and turns its state into key events, movement and fire requests.
void DirectXEvent8_DXCallback(int eventId);
// At shutdown.
void ReleaseJoystick();

}  // namespace vorrik
