#include "engine/input/joystick.h"

namespace vorrik {

// Placeholder: joystick input lands with its own issue.
void PollJoystick() {}

// Placeholder: joystick input lands with its own issue.
void PollJoystick2() {}

// Placeholder: joystick input lands with its own issue.
void DiInit() {}

// Placeholder: joystick input lands with its own issue.
void ReleaseJoystick() {}

}  // namespace vorrik
