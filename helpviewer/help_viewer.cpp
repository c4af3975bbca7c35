#include "helpviewer/help_viewer.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/audio/speech.h"
#include "engine/input/help_window.h"
#include "engine/platform/files.h"
#include "engine/platform/platform.h"

namespace vorrik {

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
        PumpSpeech();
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
    // The program has no sound of its own: it reads out what a screen reader would read,
    // through the screen reader when one answers, else the speech synthesizer.
    AttachWindowSpeech(*w);
    w->WhileModal = PumpSpeech;
    w->Show();
    HelpWindowOptions options;
    const std::string folder = HelpFolderFromProgram(programPath);
    options.helpFile = ResolveInFolder(folder, HelpNameFromProgram(programPath) + ".TXT");
    if (options.helpFile.empty())
        options.helpFile = folder + HelpNameFromProgram(programPath) + ".TXT";
    options.keepPositionStack = false;
    options.speak = SpeakWindowText;
    options.showError = ShowError;
    options.reportIndexError = ShowError;
    options.pause = PauseSeconds;
    options.idle = [] {
        PumpSpeech();
        platform::Plat().window->WaitForInput(0.05);
    };
    bool shown = RunHelpWindow(options);
    w->Close();
    return shown ? 0 : 1;
}

}  // namespace vorrik
