#pragma once

namespace vorrik {

// The menu loops' joystick poll: turns the device's state into key events when a
// joystick is set up and switched on.
void PollJoystick();

}  // namespace vorrik
