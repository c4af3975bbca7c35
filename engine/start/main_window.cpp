#include "engine/start/main_window.h"

#include "engine/audio/audio_state.h"
#include "engine/audio/ogg_library.h"
#include "engine/audio/sound_handles.h"
#include "engine/audio/sound_queue.h"
#include "engine/audio/sound_system.h"
#include "engine/audio/speech.h"
#include "engine/data/data_state.h"
#include "engine/data/save_slots.h"
#include "engine/input/builder_level_keys.h"
#include "engine/input/joystick_input.h"
#include "engine/input/mouse_settings.h"
#include "engine/platform/platform.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"

namespace vorrik {
namespace {

void MainWindowLoad() {
    Shell.Startup.MouseSensitivity = 100;
    SkipOnError([] { DSInit(); });
    SkipOnError([] { DiInit(); });
    SkipOnError([] { LoadMouseSetupFile(); });
}

}  // namespace

void OpenMainWindow(const std::string& caption) {
    auto* w = platform::Plat().window;
    bool first = !w->IsOpen();
    w->Open(caption);
    if (!first) return;
    // The title labels show from the start, a line apart where the introduction leaves
    // them, so that a box during start-up does not show them on top of each other; the map
    // display is switched on later.
    w->Ctl(platform::Control::LBLTitle1).visible = true;
    w->Ctl(platform::Control::LBLTitle2).visible = true;
    w->Ctl(platform::Control::LBLTitle1).top = kTitle1Top;
    w->Ctl(platform::Control::LBLTitle2).top = kTitle2Top;
    MainWindowLoad();
    w->Refresh();
}

void InstallBoxSpeech() {
    auto* w = platform::Plat().window;
    AttachWindowSpeech(*w);
    w->WhileModal = [] {
        SkipOnError([] { PumpSoundQueue(); });
        SkipOnError([] { UpdateOgg(); });
    };
}

void ShutdownForm1() {
    SkipOnError([] { ShutdownOgg(); });
    for (int32_t h = 1; h <= Audio.SoundBufferCount; ++h)
        SkipOnError([h] {
            int32_t handle = h;
            DeleteSound(handle);
        });
    SkipOnError([] { ReleaseJoystick(); });
    SkipOnError([] { DoEvents(); });
    if (Data.SaveSlotsRead) SkipOnError([] { DeleteOrphanSaves(); });
}

void MainWindowClosed(bool fromOutside) {
    if (!fromOutside && !ConfirmQuitWithBuilderWork()) return;
    EndProgram(0);
}

}  // namespace vorrik
