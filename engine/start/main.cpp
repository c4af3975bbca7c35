#include "engine/platform/platform.h"
#include "engine/start/engine_state.h"

int main(int argc, char** argv) {
    using namespace vorrik;
    ResetEngineState();
    platform::InstallFromEnvironment();
    auto& p = platform::Plat();
    if (!p.window->Open("VorrikEngineP")) return 1;
    p.window->PumpEvents();
    p.window->Close();
    return 0;
}
