#include "engine/shell/shell.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <limits>

#include "engine/base/numbers.h"
#include "engine/base/text.h"
#include "engine/platform/files.h"
#include "engine/platform/platform.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell_state.h"
#include "engine/shell/upcalls.h"

namespace vorrik {

using platform::Control;
using platform::Plat;

double ClockSeconds() {
    double reading = Plat().clock->TimeOfDay() + Shell.Clock.ClockDays;
    if (reading < Shell.Clock.ClockMemory) {
        Shell.Clock.ClockDays += 86400;
        reading += 86400;
    }
    Shell.Clock.ClockMemory = reading;
    return reading;
}

void WaitPass(double seconds, void (*events)()) {
    // The sound side says how soon it needs a pass: a queued sound or speech waits for the
    // one before it to end, and streams keep only so much sound queued.
    double sleep = std::min(seconds, Up.SoundPassDue());
    if (sleep > 0) {
        if (events)
            Plat().window->WaitForInput(sleep);
        else
            Plat().clock->Sleep(std::min(sleep, kIdlePass));
    }
    if (events) {
        events();
    } else if (Plat().window && Plat().window->QuitWaiting()) {
        // A wait that runs no window event (one a level holds may never end) still gives
        // way to a request to end the program, at most a quarter second late.
        EndProgram(0);
    }
    Up.FeedSound();
}

void WaitSeconds(double seconds, bool interruptible) {
    double endTime = ClockSeconds() + seconds;
    if (interruptible) Shell.Keys.KeyInterrupt = true;
    Shell.Keys.InterruptKey = 0;
    for (;;) {
        if (interruptible) Shell.Keys.LastKey = 0;
        // The wait ends strictly after its end time.
        WaitPass(endTime - ClockSeconds() + 0.001, interruptible ? DoEvents : nullptr);
        if (interruptible && Shell.Keys.LastKey > 0) {
            Shell.Keys.KeyInterrupt = false;
            Shell.Keys.InterruptKey = Shell.Keys.LastKey;
            return;
        }
        if (ClockSeconds() > endTime) break;
    }
    Shell.Keys.KeyInterrupt = false;
}

void DoEvents() {
    Up.PumpEvents();
}

void EndProgram(int exitStatus) {
    // Until the exit; an engine that goes on after it (a test's) takes input again.
    struct ClosingGuard {
        ClosingGuard() { Shell.Closing = true; }
        ~ClosingGuard() { Shell.Closing = false; }
    } closing;
    try {
        Up.ShutdownForm1();
    } catch (const std::exception&) {
        // The release skips its own failing steps; whatever else fails may not stop the end.
    }
    platform::Plat().window->ExitProgram(exitStatus);
    std::abort();  // the window's exit does not come back
}

namespace {

void AppendErrorRecord(const std::string& lines) {
    AppendFileBytes(Shell.Folders.UserFolder + "error.log", "Error----\r\n" + lines);
}

// True when the box is one too many about the file being read: it goes to error.log.
bool HeldBack(const std::string& text, int style, const std::string& title) {
    ShellState::FileMessageGroup& m = Shell.FileMessages;
    constexpr int kButtonSet = 7;
    if (m.File.empty() || (style & kButtonSet) != platform::kMbOkOnly) return false;
    if (m.Shown < kBoxesPerFile) {
        ++m.Shown;
        return false;
    }
    ++m.Logged;
    AppendErrorRecord(Trim(title) + ": " + text + "\r\n");
    return true;
}

}  // namespace

int AskMsgBox(const std::string& prompt, int style, const std::string& title) {
    if (HeldBack(prompt, style, title)) return platform::kIdOk;
    return Plat().window->MessageBox(prompt, style, title);
}

void ErrorBox(const std::string& text) {
    constexpr int kStyle = platform::kMbOkOnly | platform::kMbExclamation;
    if (HeldBack(text, kStyle, "ERROR! ")) return;
    Plat().window->MessageBox(text, kStyle, "ERROR! ");
}

void ReadWithFileMessages(const std::string& file, const std::function<void()>& read) {
    ShellState::FileMessageGroup outer = Shell.FileMessages;
    Shell.FileMessages = {file, 0, 0};
    try {
        read();
    } catch (...) {
        Shell.FileMessages = outer;
        throw;
    }
    const int logged = Shell.FileMessages.Logged;
    Shell.FileMessages = outer;
    if (logged > 0)
        AskMsgBox("There were " + std::to_string(logged) + " more messages about " + file +
                      "; they are written to " + Shell.Folders.UserFolder + "error.log.",
                  platform::kMbOkOnly | platform::kMbExclamation, "ERROR! ");
}

void LogError(const std::string& context) {
    std::string record = context + "\r\n";
    if (Shell.Err.Number != 0) {
        std::string number = NumberText(Shell.Err.Number) + " ";
        if (number.size() < 14) number.append(14 - number.size(), ' ');
        record += number + Shell.Err.Description + "\r\n";
    }
    AppendErrorRecord(record);
    Up.PlayErrorSound();
}

void SetPendingError(const EngineError& error) {
    Shell.Err.Set(error);
}

void LogError(const std::string& context, const EngineError& error) {
    Shell.Err.Set(error);
    LogError(context);
}

void ReportUnreadableFile(const std::string& path) {
    AskMsgBox(ResolvePath(path) + " cannot be read: " + LastFileError() + ".",
              platform::kMbOkOnly | platform::kMbExclamation, "Error!");
}

bool ReadFileOrSayWhy(const std::string& path, std::size_t maxBytes, std::string& bytes) {
    if (ReadFileBytes(path, maxBytes, bytes)) return true;
    if (!NameIsFree(path)) ReportUnreadableFile(path);
    return false;
}

bool ReadSettingFile(const std::string& path, std::string& bytes) {
    return ReadFileOrSayWhy(path, kSettingFileBytes, bytes);
}

bool CopyFile(const std::string& source, const std::string& destination) {
    if (!FileExists(source)) return true;
    std::string bytes;
    if (!ReadFileBytes(source, kSettingFileBytes, bytes)) return true;
    // Copies land in the user folder as the player's settings: never leave half a file.
    return !ReplaceReadableFile(destination, bytes, kSettingFileBytes);
}

void TellNotSaved(const std::string& what, const std::string& file, const std::string& why,
                  const std::string& title) {
    AskMsgBox(what + " not saved. " + file + ": " + why + ".", platform::kMbOkOnly,
              title.empty() ? Settings.ProgramTitle : title);
}

bool InstallDefaultCopy(const std::string& source, const std::string& destination) {
    if (!CopyFile(source, destination)) return false;
    if (FileExists(source))
        AskMsgBox(destination + " could not be written from " + ResolvePath(source) + ": " +
                      LastFileError() + ".",
                  platform::kMbOkOnly, Settings.ProgramTitle);
    return true;
}

void MakeSetupMark(const std::string& path) {
    // Made anew at every start; one already there that cannot be replaced still marks.
    if (WriteFileBytes(path, "") || FileExists(path)) return;
    AskMsgBox(path + " could not be written: " + LastFileError() + ".", platform::kMbOkOnly,
              Settings.ProgramTitle);
}

int32_t WrapToInteger(int32_t value) {
    return value % 32768;
}

namespace {
void SetDisplay(bool map) {
    auto* w = Plat().window;
    w->Ctl(Control::LBLTitle1).visible = !map;
    w->Ctl(Control::LBLTitle2).visible = !map;
    w->Ctl(Control::LBLDirection).visible = map;
    w->Ctl(Control::SHPMan).visible = map;
    for (int i = 0; i < platform::kMonsterShapes; ++i)
        w->Ctl(Control::SHPMonster, i).visible = false;
    w->Refresh();
}

// Pads to the next print zone (zones start every 14 columns).
std::string ToNextZone(const std::string& text) {
    std::size_t width = (text.size() / 14 + 1) * 14;
    return text + std::string(width - text.size(), ' ');
}
}  // namespace

void ShowMapDisplay() {
    SetDisplay(true);
}
void ShowTitleDisplay() {
    SetDisplay(false);
}

bool WriteCheatCodesFile() {
    const EngineSettings& s = Settings;
    const std::pair<const std::string*, const char*> cheats[] = {
        {&s.CheatCodeInvincible, "Invincible to Monsters"},
        {&s.CheatCodeEndlessAmmo, "Endless Ammo"},
        {&s.CheatCodeEndlessBatteries, "Endless Batteries"},
        {&s.CheatCodeAllWeapons, "All Weapons"},
        {&s.CheatCodeTopArmour, "Top Armour"},
        {&s.CheatCodeUnlockAll, "Unlock all locks"},
        {&s.CheatCodeBlastWalls, "Blast Walls- use Alt-B"},
        {&s.CheatCodeWalkThroughWalls, "Walk through walls"},
        {&s.CheatCodeFastWalking, "Fast Walking"},
    };
    std::string out =
        "Cheat Codes\r\n\r\n"
        "The following cheat codes may be entered into the game\r\n"
        "by pressing Control-Z, entering the code, and then pressing Enter.\r\n"
        "You can turn off the cheat effect by entering the same code again.\r\n\r\n";
    for (const auto& [code, effect] : cheats) out += ToNextZone(*code) + effect + "\r\n";
    const std::string path = Shell.Folders.UserFolder + "CheatCodes.txt";
    if (WriteFileBytes(path, out)) return true;
    TellNotSaved("Cheat codes", path, LastFileError());
    return false;
}

}  // namespace vorrik
