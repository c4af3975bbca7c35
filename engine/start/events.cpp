#include "engine/audio/streams.h"
#include "engine/input/key_dispatch.h"
#include "engine/platform/platform.h"
#include "engine/start/main_window.h"
#include "engine/start/shell.h"

namespace vorrik {

void DoEvents() {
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
                Form_Unload();
                break;
            default:
                break;
        }
    }
    StreamTimerTick();
}

}  // namespace vorrik
