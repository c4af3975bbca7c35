/*
 * Lets the designer debug a level from the keyboard. The functions here ask, check and speak the
 * outcome, while the trace, the script and the triggers are worked through the Up calls. Two
 * choices outlast a key press: Shell.Startup.DefaultDebugLevel, set here for a later trace, and
 * World.TracedMonster, which doubles as the on switch of monster tracking.
 */
#include "engine/input/builder_script_keys.h"

#include <cstdint>
#include <string>

#include "engine/audio/speech.h"
#include "engine/base/numbers.h"
#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/platform/files.h"
#include "engine/platform/platform.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"
#include "engine/shell/text_editor.h"
#include "engine/shell/upcalls.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

using platform::kIdCancel;
using platform::kIdNo;
using platform::kIdYes;
using platform::kMbCritical;
using platform::kMbOkOnly;
using platform::kMbYesNoCancel;

// Tested as a mask, so Ctrl counts whatever else is held: Alt with Ctrl is 6, and 6 & 2 is 2.
constexpr int kCtrlBit = 2;
constexpr int32_t kFullTrace = 3, kTraceWithCalculations = 2, kBasicTrace = 1;

std::string TracePath() {
    return Shell.Folders.UserFolder + "debug.dat";
}

}  // namespace

BuilderEnd BuilderTraceRecording(KeyContext& key) {
    if (key.Shift & kCtrlBit) {
        // Every trace line goes straight through to the file, so the editor sees all that
        // was recorded and recording goes on appending behind it.
        RequireStarted(OpenInTextEditor(TracePath()), TracePath());
        return BuilderEnd::Common;
    }
    // The running trace itself is asked, so no flag here can fall out of step with it; level 0
    // means that none is running.
    if (Up.TraceLevel() == 0) {
        // Failure leaves before the speech below, so "Debug on" is spoken only for a trace that
        // opened.
        if (!Up.OpenTrace(false)) {
            BuilderBox("Cannot open " + TracePath() + ".", kMbOkOnly);
            return BuilderEnd::Handler;
        }
        SpeakWindowText("Debug on. Level " + std::to_string(Shell.Startup.DefaultDebugLevel));
    } else {
        Up.CloseTrace();
        SpeakWindowText("debug off.");
    }
    return BuilderEnd::Common;
}

BuilderEnd BuilderEditScript(KeyContext&) {
    std::string path;
    RequireStarted(Up.EditScriptFile("", &path), path);
    // Speaks the file name alone: "levels/one.txt" gives "one.txt". Without a slash, npos + 1
    // wraps to 0 and the whole path is spoken.
    SpeakWindowText("Editor started with " + path.substr(path.find_last_of('/') + 1) + ".");
    return BuilderEnd::Common;
}

BuilderEnd BuilderCompileScript(KeyContext&) {
    Up.ReloadScriptCommand();
    return BuilderEnd::Common;
}

BuilderEnd BuilderTraceLevel(KeyContext&) {
    // A trace already running keeps its level; the choice applies when it next starts.
    int answer = AskMsgBox("Would you like full debug?", kMbYesNoCancel, "Debug Level");
    if (answer == kIdCancel) return BuilderEnd::Handler;
    // Yes settles the level at once; the second question only divides the two lower levels, and
    // cancelling either question keeps the old one.
    if (answer == kIdYes) {
        Shell.Startup.DefaultDebugLevel = kFullTrace;
        return BuilderEnd::Handler;
    }
    answer = AskMsgBox(
        "Would you like to see the results of the Calculate script commands displayed in the "
        "debug file?",
        kMbYesNoCancel, "Debug Level");
    if (answer == kIdCancel) return BuilderEnd::Handler;
    Shell.Startup.DefaultDebugLevel = answer == kIdNo ? kBasicTrace : kTraceWithCalculations;
    return BuilderEnd::Common;
}

BuilderEnd BuilderRunTrigger(KeyContext&) {
    std::string name;
    platform::Plat().window->InputBox("Enter Trigger Name", "Trigger Name", "", name);
    // The level loader labels a level's triggers with the level number before the name;
    // a table the builder compiled itself holds the plain labels.
    const std::string label = NumberText(Shell.Game.CurrentLevel) + " " + UCase(name);
    // Rows count from 1, so zero or less means not found. For level 3 and the entry "door" the
    // first try is "3 DOOR" and the second "DOOR"; the level's own label wins when both exist.
    int32_t row = Up.FindTriggerByName(label);
    if (row <= 0) row = Up.FindTriggerByName(UCase(name));
    if (row > 0)
        Up.RunTrigger(row, kSourcePlayer, 0, 0);
    else
        AskMsgBox("Trigger not found!", kMbCritical, "Error ");
    return BuilderEnd::Common;
}

BuilderEnd BuilderMonsterTracking(KeyContext&) {
    // A nonzero number means tracking is on, so the same key ends it without asking for a monster.
    if (World.TracedMonster != 0) {
        BuilderBox("Monster tracking for monster " + NumberText(World.TracedMonster) +
                       " is turned off. Trail is saved in clipboard.",
                   kMbOkOnly);
        World.TracedMonster = 0;
        return BuilderEnd::Handler;
    }
    double number = 0;
    if (!PromptNumber("Enter the number of the monster to start tracking. Note, the clipboard "
                      "wil be cleared and the trail will be added there.",
                      "", number))
        return BuilderEnd::Handler;
    // Clamped before the range check, so an entry too large for 32 bits is refused as an invalid
    // number instead of overflowing.
    const int32_t monster = RoundToInt32Clamped(number);
    // Must come before the table read below: the valid rows are 1 to MonsterCount.
    if (monster < 1 || monster > Data.MonsterCount) {
        AskMsgBox("Invalid monster number.", kMbOkOnly, "Error. ");
        return BuilderEnd::Handler;
    }
    if (Data.MonsterTable[monster].HitPoints <= 0) {
        BuilderBox("Monster is dead or unused.", kMbOkOnly);
        return BuilderEnd::Handler;
    }
    // Emptied only once the number has passed every check, so a refused entry leaves the clipboard
    // as it was.
    platform::Plat().window->SetClipboard("");
    World.TracedMonster = monster;
    SpeakWindowText("now tracking monster " + std::to_string(monster) + " to clipboard.");
    return BuilderEnd::Common;
}

BuilderEnd BuilderEventTimers(KeyContext&) {
    RunWithStreamsPaused(Up.DumpEventTimers);
    return BuilderEnd::Common;
}

}  // namespace vorrik
