#include "engine/input/builder_setup_keys.h"

#include <cstdint>
#include <string>

#include "engine/audio/sound_system.h"
#include "engine/data/data_state.h"
#include "engine/data/level_load.h"
#include "engine/data/table_ops.h"
#include "engine/input/builder_level_keys.h"
#include "engine/input/input_state.h"
#include "engine/platform/platform.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"
#include "engine/shell/upcalls.h"

namespace vorrik {

namespace {

using platform::kIdCancel;
using platform::kIdYes;

constexpr int kAltOnly = 4, kAltShift = 5;

enum class Repository { None, Monsters, Objects };

// False when the designer cancelled at the warning.
bool WarnSetupOutsideBuilder() {
    if (Input.LevelBuildingMode) return true;
    return AskMsgBox(
               "Warning. You are not in Level Building mode.  You will not be able to "
               "permanently save any changes.",
               platform::kMbOkCancel, "Setup") != kIdCancel;
}

void RunSetupWithStreamsPaused() {
    RunWithStreamsPaused(Up.RunSetupModule);
}

void KeepTemplatesAsRepositories() {
    FillRepositories();
    SaveBuiltLevel(0);
}

// The set-up of a repository on the template level, and the way back to the level the
// designer came from.
BuilderEnd RepositorySetup(Repository which) {
    const int32_t level = Shell.Game.CurrentLevel;
    const bool wasBuilding = Input.LevelBuildingMode;
    if (wasBuilding && !OfferSave(kLeaveQuestion)) return BuilderEnd::Handler;
    // Both levels the command opens must have a file before the level in hand is given up.
    LevelFileChoice file;
    if (!BuilderFileToLoad(level, file) || !BuilderFileToLoad(0, file)) return BuilderEnd::Handler;
    ZeroLevelCounts();
    Shell.Game.CurrentLevel = 0;
    Input.LevelBuildingMode = true;
    LoadForBuilder(Shell.Game.CurrentLevel, file);

    RunSetupWithStreamsPaused();

    const std::string question =
        which == Repository::Monsters
            ? "Would you like to save any changes you have made to the Repository monsters?"
            : "Would you like to save any changes you have made to the Repository Objects?";
    if (AskMsgBox(question, platform::kMbYesNo, "Save Changes") == kIdYes)
        KeepTemplatesAsRepositories();
    Shell.Game.CurrentLevel = level;
    // Found again: keeping the templates may have saved the level the designer came from.
    file = BuilderLevelFile(level);
    if (wasBuilding && AskMsgBox("Would you like to return to Level Building mode for level " +
                                     std::to_string(level) + "?",
                                 platform::kMbYesNo, "Level Building") == kIdYes) {
        Input.LevelBuildingMode = true;
        LoadForBuilder(Shell.Game.CurrentLevel, file);
        ResetSounds();
        return BuilderEnd::Handler;
    }
    ZeroLevelCounts();
    Input.LevelBuildingMode = false;
    LoadForBuilder(Shell.Game.CurrentLevel, file);
    return BuilderEnd::Common;
}

BuilderEnd Setup(bool warn) {
    if (warn && !WarnSetupOutsideBuilder()) return BuilderEnd::Handler;
    RunSetupWithStreamsPaused();
    return BuilderEnd::Common;
}

// Alt alone warns, Alt with Shift works on the repository, and Ctrl held runs the set-up
// with neither.
BuilderEnd TableSetup(const KeyContext& key, Repository which) {
    if (key.Shift == kAltShift) return RepositorySetup(which);
    return Setup(key.Shift == kAltOnly);
}

}  // namespace

BuilderEnd BuilderLevelSetup(KeyContext&) {
    return Setup(true);
}

BuilderEnd BuilderMonsterSetup(KeyContext& key) {
    return TableSetup(key, Repository::Monsters);
}

BuilderEnd BuilderClosestMonsterSetup(KeyContext&) {
    return Setup(true);
}

BuilderEnd BuilderWeaponSetup(KeyContext&) {
    return Setup(false);
}

BuilderEnd BuilderObjectSetup(KeyContext& key) {
    return TableSetup(key, Repository::Objects);
}

BuilderEnd BuilderClosestObjectSetup(KeyContext&) {
    return Setup(true);
}

}  // namespace vorrik
