/*
 * Routes the level builder's key commands and holds the prompts, checks, load and save steps that
 * those commands share. BuilderAltCommand finds the handler for a key in a table, and the
 * BuilderEnd it returns decides whether the key handler goes on, stops, or has a rewritten key
 * routed again. BuilderMapKeys deals with marking and stepping outside that table. Both return
 * true to let the key handler go on and false to end it. A load takes two calls in order:
 * BuilderFileToLoad chooses and checks the file, then LoadForBuilder reads it.
 */
#include "engine/input/builder_keys.h"

#include <cstdint>

#include "engine/audio/speech.h"
#include "engine/audio/streams.h"
#include "engine/base/engine_error.h"
#include "engine/base/error_policy.h"
#include "engine/base/numbers.h"
#include "engine/data/level_load.h"
#include "engine/data/parse_number.h"
#include "engine/input/builder_cursor_keys.h"
#include "engine/input/builder_level_keys.h"
#include "engine/input/builder_menu_keys.h"
#include "engine/input/builder_path_keys.h"
#include "engine/input/builder_region_keys.h"
#include "engine/input/builder_script_keys.h"
#include "engine/input/builder_setup_keys.h"
#include "engine/input/builder_tool_keys.h"
#include "engine/input/builder_wall_keys.h"
#include "engine/input/input_state.h"
#include "engine/platform/files.h"
#include "engine/platform/platform.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell.h"
#include "engine/shell/upcalls.h"

namespace vorrik {

namespace {

constexpr int kKeyEnter = 13, kKeySpace = 32, kKeyPageUp = 33, kKeyPageDown = 34, kKeyEnd = 35,
              kKeyHome = 36, kKeyF3 = 114, kKeyF5 = 116, kKeyF7 = 118, kKeyF8 = 119, kKeyF10 = 121,
              kKeyF11 = 122, kKeyF12 = 123;

struct AltRoute {
    int code;
    BuilderCommand run;
};

// The Alt commands by key code; codes above 255 come from the builder's list menus and
// the game's own menus, never from a key.
constexpr AltRoute kAltRoutes[] = {
    {'1', BuilderStartProgram},
    {'2', BuilderStartProgram},
    {'3', BuilderStartProgram},
    {'4', BuilderStartProgram},
    {'5', BuilderStartProgram},
    {'6', BuilderStartProgram},
    {'7', BuilderStartProgram},
    {'8', BuilderStartProgram},
    {'9', BuilderStartProgram},
    {kKeyF3, BuilderBuildSoundLibrary},
    {kKeyF5, BuilderMonsterSoundsSwitch},
    {1228, BuilderImportRecords},
    {1229, BuilderExportRecords},
    {kKeySpace, BuilderSetRegionMarker},
    {'R', BuilderRegionCommand},
    {kKeyEnter, BuilderTraceRecording},
    {kKeyF12, BuilderCellMoveSwitch},
    {'A', BuilderEnclosedRegion},
    {'B', BuilderBlastWall},
    {'V', BuilderAddWall},
    {'C', BuilderNewLevel},
    {kKeyHome, BuilderJumpToEdge},
    {kKeyEnd, BuilderJumpToEdge},
    {kKeyPageUp, BuilderJumpToEdge},
    {kKeyPageDown, BuilderJumpToEdge},
    {'J', BuilderRelocate},
    {'L', BuilderOpenLevel},
    {'Q', BuilderCellStatus},
    {'S', BuilderSaveLevel},
    {'E', BuilderLeaveLevel},
    {'P', BuilderLevelSetup},
    {377, BuilderLevelFileMenu},
    {'U', BuilderMainMenu},
    {801, BuilderRenumberLevel},
    {811, BuilderStartPath},
    {812, BuilderStopPath},
    {813, BuilderDeletePath},
    {814, BuilderMapPath},
    {kKeyF7, BuilderEditScript},
    {kKeyF8, BuilderCompileScript},
    {'D', BuilderTraceLevel},
    {802, BuilderWriteRegionMap},
    {803, BuilderReadRegionMap},
    {kKeyF10, BuilderWalkThroughWalls},
    {kKeyF11, BuilderRunTrigger},
    {'Z', BuilderMonsterTracking},
    {'F', BuilderClosestMonsterSetup},
    {'M', BuilderMonsterSetup},
    {'W', BuilderWeaponSetup},
    {'G', BuilderClosestObjectSetup},
    {'N', BuilderDocumentation},
    {'O', BuilderObjectSetup},
    {'T', BuilderEventTimers},
};

}  // namespace

bool PromptNumber(const std::string& prompt, const std::string& title, double& value,
                  const std::string& defaultText) {
    std::string answer;
    if (!platform::Plat().window->InputBox(prompt, title, defaultText, answer)) return false;
    // A number in either decimal form counts, as ParseNumber reads both.
    std::string swapped = answer;
    // Exchanges points and commas, so "2,5" is also tried as "2.5" and an answer counts if either
    // spelling converts.
    for (char& c : swapped) c = c == '.' ? ',' : c == ',' ? '.' : c;
    double number = 0;
    if (!TextToNumber(answer, number) && !TextToNumber(swapped, number)) return false;
    // The value is written only here, so a refused answer leaves the caller's number as it was.
    value = ParseNumber(answer);
    return true;
}

int BuilderBox(const std::string& text, int style) {
    return AskMsgBox(text, style, Settings.ProgramTitle);
}

bool InRangeOrRefused(double value, double low, double high, const std::string& what) {
    // Both ends belong to the range. A value that is not a number fails both comparisons and is
    // refused as well.
    if (value >= low && value <= high) return true;
    BuilderBox(what + " must be " + ShortestText(low) + " through " + ShortestText(high) + ".",
               platform::kMbOkOnly);
    return false;
}

bool SaveBuiltLevel(int32_t level) {
    // The success message is spoken only after the save has worked; a failure returns without
    // speaking here.
    if (!Up.SaveLevel(level, 0)) return false;
    SpeakWindowText("Level saved as Level" + std::to_string(level) + ".dm.");
    return true;
}

void RequireStarted(bool started, const std::string& what) {
    // The exception leaves the calling command at once, so nothing after a failed start runs
    // unless a caller catches it.
    if (!started) throw EngineError(kErrFileNotFound, "File not found: " + what);
}

bool BuilderFileToLoad(int32_t level, LevelFileChoice& file) {
    // The choice is stored before it is checked, so the caller's file is overwritten even when the
    // answer is false.
    file = BuilderLevelFile(level);
    if (!file.path.empty() && FileExists(file.path)) return true;
    AskMsgBox("Level file not found: " + (file.path.empty() ? file.name : file.path) +
                  ". The level in hand stays as it is.",
              platform::kMbOkOnly | platform::kMbExclamation, "Error");
    return false;
}

void LoadForBuilder(int32_t& level, const LevelFileChoice& file) {
    // The load comes before the announcement, so a load that throws announces nothing.
    LoadLevelFrom(level, file);
    // Heard whatever the speech mode: a game that speaks through recorded words alone
    // still tells its designer which file was opened.
    SpeakWindowText((file.builderSave ? "Opened your saved " : "Opened the game's ") + file.name +
                    ".");
}

void WarnOutsideBuilder() {
    if (!Input.LevelBuildingMode)
        AskMsgBox("You should be in level building mode to use the utility functions.",
                  platform::kMbOkOnly, "Warning!");
}

bool BuilderAltCommand(KeyContext& key) {
    constexpr int kAltBit = 4, kKeyAlt = 18;
    // A list menu hands its chosen command on by rewriting the key; the new key passes the
    // whole layer again, and one without Alt goes on untouched to the later layers.
    for (;;) {
        // The Alt key pressed by itself goes on too, since it carries no command yet.
        if ((key.Shift & kAltBit) == 0 || key.KeyCode == kKeyAlt) return true;
        // Must stand before the designer mode test to work in play. While the cheat is on, Alt+B
        // never reaches BuilderBlastWall in the table.
        if (key.KeyCode == 'B' && Input.BlastWallsCheat != 0) {
            Up.BlastWallAhead();
            return false;
        }
        if (!Settings.DeveloperMode) {
            platform::Beep();
            key.KeyCode = 0;
            return false;
        }
        BuilderRowMove(key);
        // Both sides are cut to 16 bits before they are compared; a menu code such as 1228 fits
        // unchanged.
        const auto code = static_cast<int16_t>(key.KeyCode);
        // A code without a route keeps this value: its key is cleared and the handler goes on.
        BuilderEnd end = BuilderEnd::Common;
        for (const AltRoute& route : kAltRoutes) {
            if (static_cast<int16_t>(route.code) != code) continue;
            end = route.run(key);
            break;
        }
        if (end == BuilderEnd::Handler) return false;
        // Continues the outer loop, so the rewritten key meets the Alt and designer mode tests
        // again. A command that returns HandOn without changing the key would run a second time.
        if (end == BuilderEnd::HandOn) continue;
        key.KeyCode = 0;
        return true;
    }
}

void RunWithStreamsPaused(void (*run)()) {
    // The streams come back even when the command fails on the way.
    struct Paused {
        Paused() {
            PauseAllOGGSounds();
            PauseAllMP3Sounds();
        }
        ~Paused() {
            // A destructor that lets an exception out ends the program, so errors from resuming
            // the streams are held here. An error from the command itself still reaches the
            // caller.
            IgnoreErrors([] {
                UnPauseAllOGGSounds();
                UnPauseAllMP3Sounds();
            });
        }
    } paused;
    run();
}

bool BuilderMapKeys(KeyContext& key) {
    // Only a plain Space marks; with a modifier held it passes on to the tests below.
    if (key.KeyCode == kKeySpace && key.Shift == 0) {
        // The Space key marks the player's own cell, which Alt+J may have put off the map.
        if (!PlayerCellInMap()) {
            platform::Beep();
            return false;
        }
        // A false answer from the Space command ends the key handler; a true one lets the key go
        // on.
        if (!BuilderSpaceKey(key)) return false;
    }
    // CellMoveKey moves the player as it tests the key, so the mode has to be checked first. With
    // the mode off, the arrows and letters go on to their usual activity.
    if (Input.CellMoveMode && CellMoveKey(key.KeyCode)) return false;
    return true;
}

}  // namespace vorrik
