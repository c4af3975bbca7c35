#include "engine/shell/shell.h"

#include <algorithm>
#include <limits>

#include "engine/base/numbers.h"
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
            Plat().clock->Sleep(sleep);
    }
    if (events) events();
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

int AskMsgBox(const std::string& prompt, int style, const std::string& title) {
    return Plat().window->MessageBox(prompt, style, title);
}

void ErrorBox(const std::string& text) {
    Plat().window->MessageBox(text, platform::kMbOkOnly | platform::kMbExclamation, "ERROR! ");
}

void LogError(const std::string& context) {
    std::string record = "Error----\r\n" + context + "\r\n";
    if (Shell.Err.Number != 0) {
        std::string number = NumberText(Shell.Err.Number) + " ";
        if (number.size() < 14) number.append(14 - number.size(), ' ');
        record += number + Shell.Err.Description + "\r\n";
    }
    AppendFileBytes(Shell.Folders.UserFolder + "error.log", record);
    Up.PlayErrorSound();
}

void SetPendingError(const EngineError& error) {
    Shell.Err.Set(error);
}

void LogError(const std::string& context, const EngineError& error) {
    Shell.Err.Set(error);
    LogError(context);
}

bool CopyFile(const std::string& source, const std::string& destination) {
    if (!FileExists(source)) return true;
    std::string bytes;
    if (!ReadFileBytes(source, bytes)) return true;
    // Copies land in the user folder as the player's settings: never leave half a file.
    return !WriteFileAtomic(destination, bytes);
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

void WriteCheatCodesFile() {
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
    WriteFileBytes(Shell.Folders.UserFolder + "CheatCodes.txt", out);
}

}  // namespace vorrik
