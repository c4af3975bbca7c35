#pragma once

namespace vorrik {

// The menu loops' joystick poll: turns the device's state into key events when a
// joystick is set up and switched on.
void PollJoystick();
// The game loop's joystick poll.
void PollJoystick2();
// Sets up the joystick when the window loads, and releases it at shutdown.
void DiInit();
void ReleaseJoystick();

}  // namespace vorrik
