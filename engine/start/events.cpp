#include "engine/start/events.h"

#include "engine/audio/streams.h"
#include "engine/input/key_dispatch.h"
#include "engine/platform/platform.h"
#include "engine/start/main_window.h"

namespace vorrik {

void PumpWindowEvents() {
    for (const auto& e : platform::Plat().window->PumpEvents()) {
        int code = e.keyCode, shift = e.shift;
        switch (e.type) {
            case platform::EventType::KeyDown:
                Form_KeyDown(code, shift);
                break;
            case platform::EventType::KeyUp:
                Form_KeyUp(code, shift);
                break;
            case platform::EventType::Quit:
                UnloadMainWindow();
                break;
            default:
                break;
        }
    }
    StreamTimerTick();
}

}  // namespace vorrik
