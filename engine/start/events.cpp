/*
 * Hands the window's pending events, in order, to the key, mouse and closing handlers, then polls
 * the controller and ticks the stream timer. Events of other types are dropped.
 */
#include "engine/start/events.h"

#include "engine/audio/streams.h"
#include "engine/input/joystick_input.h"
#include "engine/input/key_dispatch.h"
#include "engine/input/mouse_input.h"
#include "engine/platform/platform.h"
#include "engine/shell/shell_state.h"
#include "engine/start/main_window.h"

namespace vorrik {

void PumpWindowEvents() {
    for (const auto& e : platform::Plat().window->PumpEvents()) {
        // Tested for each event, not once for the batch, because a handler may set Closing halfway
        // through. The remaining events are then taken and dropped, while the joystick poll and
        // the stream tick below still run.
        if (Shell.Closing) continue;
        int code = e.keyCode, shift = e.shift;
        switch (e.type) {
            case platform::EventType::KeyDown:
                Form_KeyDown(code, shift);
                break;
            case platform::EventType::KeyUp:
                Form_KeyUp(code, shift);
                break;
            case platform::EventType::Quit:
                MainWindowClosed(e.fromOutside);
                break;
            case platform::EventType::MouseDown:
                Form_MouseDown(e.button, shift, e.x, e.y);
                break;
            case platform::EventType::MouseUp:
                Form_MouseUp(e.button, shift, e.x, e.y);
                break;
            case platform::EventType::MouseMove:
                Form_MouseMove(e.button, shift, e.x, e.y);
                break;
            default:
                break;
        }
    }
    // The controller's state changes arrive with the window's other events.
    PollJoystick();
    StreamTimerTick();
}

}  // namespace vorrik
