#include "helpviewer/help_viewer.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/base/text.h"
#include "engine/input/help_window.h"
#include "engine/platform/files.h"
#include "engine/platform/platform.h"
#include "engine/platform/sound_device.h"
#include "engine/platform/speech_output.h"

namespace vorrik {

namespace {

// The program has no sound of its own: it reads out through the screen reader, or the
// speech synthesizer when no screen reader answers.
int route = -1;  // -1 not set up, 0 none, 1 the screen reader, 2 the synthesizer

void SpeakText(const std::string& text) {
    platform::SpeechOutput* speech = platform::Plat().speech;
    if (!speech) return;
    if (route < 0) {
        route = speech->OpenScreenReader("QelHelp") ? 1 : speech->OpenSynth() ? 2 : 0;
        // The synthesizer is heard through the sound device.
        platform::SoundDevice* sound = platform::Plat().sound;
        if (route == 2 && sound && !sound->IsOpen()) sound->Open(false);
    }
    const std::string utf8 = Win1252ToUtf8(text);
    if (route == 1) speech->ScreenReaderSay(utf8, true, false);
    if (route == 2) {
        speech->SynthStop();
        speech->SynthSpeak(utf8, false);
    }
}

}  // namespace

std::string HelpNameFromProgram(const std::string& programPath) {
    std::string name = programPath;
    std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos) name = name.substr(slash + 1);
    std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name = name.substr(0, dot);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    std::size_t help = name.find("HELP");
    return help == std::string::npos ? name : name.substr(0, help);
}

std::string HelpFolderFromProgram(const std::string& programPath) {
    std::size_t slash = programPath.find_last_of("/\\");
    if (slash == std::string::npos) return "./";
    std::string folder = programPath.substr(0, slash + 1);
    if (folder.back() == '\\') folder.back() = '/';
    return folder;
}

void PauseSeconds(double seconds) {
    platform::Platform& p = platform::Plat();
    const double end = p.clock->Monotonic() + seconds;
    do {
        if (p.speech) p.speech->Pump();
        const double slice = std::max(0.0, std::min(end - p.clock->Monotonic(), 0.05));
        // A key already waiting is left for the window to take after the pause; the pause
        // sleeps on rather than spin round it.
        if (!p.window || p.window->WaitForInput(slice)) p.clock->Sleep(slice);
    } while (p.clock->Monotonic() < end);
}

void ShowError(const std::string& text) {
    if (platform::Window* w = platform::Plat().window)
        w->MessageBox(text, platform::kMbOkOnly, "Error! ");
}

int RunHelpViewer(const std::string& programPath) {
    platform::Window* w = platform::Plat().window;
    if (!w || !w->Open("HELP")) return 1;
    route = -1;  // chosen on the speech output of this run
    w->Announce = SpeakText;
    w->Show();
    HelpWindowOptions options;
    const std::string folder = HelpFolderFromProgram(programPath);
    options.helpFile = ResolveInFolder(folder, HelpNameFromProgram(programPath) + ".TXT");
    if (options.helpFile.empty())
        options.helpFile = folder + HelpNameFromProgram(programPath) + ".TXT";
    options.keepPositionStack = false;
    options.speak = SpeakText;
    options.showError = ShowError;
    options.reportIndexError = ShowError;
    options.pause = PauseSeconds;
    options.idle = [] {
        platform::Platform& p = platform::Plat();
        if (p.speech) p.speech->Pump();
        p.window->WaitForInput(0.05);
    };
    bool shown = RunHelpWindow(options);
    w->Close();
    return shown ? 0 : 1;
}

}  // namespace vorrik
