#include "engine/start/main_window.h"

#include "engine/audio/audio_state.h"
#include "engine/audio/ogg_library.h"
#include "engine/audio/sound_handles.h"
#include "engine/audio/sound_queue.h"
#include "engine/audio/sound_system.h"
#include "engine/audio/speech.h"
#include "engine/audio/streams.h"
#include "engine/data/save_slots.h"
#include "engine/input/joystick.h"
#include "engine/input/mouse_input.h"
#include "engine/platform/platform.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"

namespace vorrik {
namespace {

// Every box the window shows is also spoken on the primary channel. A box can open
// before start-up has chosen a speech mode (the development-folder prompt): it then
// speaks through the screen reader, the mode start-up begins with.
void AnnounceBoxText(const std::string& text) {
    SkipOnError([&] {
        if (!Shell.Startup.BoxSpeechReady && Audio.TTSPrimaryMode == 0) {
            TTSSetup(Audio.SpeechMode != 0 ? Audio.SpeechMode : 1, false);
            Shell.Startup.BoxSpeechReady = Audio.TTSPrimaryMode != 0;
        }
        speak(text, 0, false);
    });
}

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
    // The title labels show from the start; the map display is switched on later.
    w->Ctl(platform::Control::LBLTitle1).visible = true;
    w->Ctl(platform::Control::LBLTitle2).visible = true;
    MainWindowLoad();
    w->Refresh();
}

void InstallBoxSpeech() {
    auto* w = platform::Plat().window;
    w->Announce = AnnounceBoxText;
    w->WhileModal = [] {
        SkipOnError([] { PumpSoundQueue(); });
        SkipOnError([] { UpdateOgg(); });
    };
}

void ReleaseMainWindow() {
    SkipOnError([] { ShutdownOgg(); });
    for (int32_t h = 1; h <= Audio.SoundBufferCount; ++h)
        SkipOnError([h] {
            int32_t handle = h;
            DeleteSound(handle);
        });
    SkipOnError([] { ReleaseJoystick(); });
    SkipOnError([] { DoEvents(); });
    SkipOnError([] { DeleteOrphanSaves(); });
}

void UnloadMainWindow(int exitStatus) {
    ReleaseMainWindow();
    platform::Plat().window->ExitProgram(exitStatus);
}

}  // namespace vorrik
