#include <benchmark/benchmark.h>

#include "engine/input/input_state.h"
#include "engine/input/joystick_input.h"
#include "engine/input/mouse_settings.h"
#include "engine/platform/files.h"
#include "engine/platform/headless.h"
#include "engine/shell/shell_state.h"
#include "engine/start/engine_state.h"

namespace {

using namespace vorrik;

// One run of the joystick handler on the headless controller with the stick pushed,
// as the game loop's poll makes it every 0.05 seconds and every state change does.
void BM_JoystickHandlerRun(benchmark::State& state) {
    ResetEngineState();
    auto& hp = platform::UseHeadless();
    hp.input.joysticks = {"Pad"};
    std::string folder = MakePrivateTempFolder();
    Shell.Folders.UserFolder = folder;
    WriteFileBytes(folder + "joystick.ini", "BUTTON1 = A\n[BUTTON2]UP = B\nBUTTON3 = SPACE\n");
    DiInit();
    Input.JoystickOption = -1;
    PollJoystick2();
    hp.input.state.axes[0] = 20000;
    hp.input.state.axes[1] = -12000;
    for (auto _ : state) PollJoystick2();
    RemovePrivateTempFolder();
}
BENCHMARK(BM_JoystickHandlerRun);

// The notification check that every pass of the window events makes when nothing moved.
void BM_JoystickPollUnchanged(benchmark::State& state) {
    ResetEngineState();
    auto& hp = platform::UseHeadless();
    hp.input.joysticks = {"Pad"};
    std::string folder = MakePrivateTempFolder();
    Shell.Folders.UserFolder = folder;
    WriteFileBytes(folder + "joystick.ini", "BUTTON1 = A\n");
    DiInit();
    Input.JoystickOption = -1;
    PollJoystick2();
    for (auto _ : state) PollJoystick();
    RemovePrivateTempFolder();
}
BENCHMARK(BM_JoystickPollUnchanged);

// Reading a mouse.ini of 40 assignment rows.
void BM_LoadMouseSetupFile(benchmark::State& state) {
    ResetEngineState();
    platform::UseHeadless();
    std::string folder = MakePrivateTempFolder();
    Shell.Folders.UserFolder = folder;
    std::string ini = "MOUSE ENABLED = TRUE\r\nMOUSE SENSITIVITY = 80\r\n";
    const char* sides[] = {"LEFTBUTTON", "SHIFT-RIGHTBUTTON", "[CONTROL][MOUSEAHEAD]",
                           "ALT-CENTERBUTTON-MOUSELEFT"};
    for (int i = 0; i < 40; ++i)
        ini +=
            std::string(sides[i % 4]) + " = [SHIFT-F" + std::to_string(i % 9 + 1) + "] // row\r\n";
    WriteFileBytes(folder + "mouse.ini", ini);
    for (auto _ : state) LoadMouseSetupFile();
    RemovePrivateTempFolder();
}
BENCHMARK(BM_LoadMouseSetupFile);

}  // namespace
