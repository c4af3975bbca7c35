#include "engine/start/main_window.h"

#include "engine/platform/platform.h"

namespace vorrik {

void Form_Unload() {
    platform::Plat().window->ExitProgram(0);
}

void ShutdownForm1() {}

}  // namespace vorrik
