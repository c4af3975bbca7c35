#include "engine/input/builder_level_keys.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/audio/monster_sounds.h"
#include "engine/audio/sound_handles.h"
#include "engine/audio/sound_system.h"
#include "engine/base/error_policy.h"
#include "engine/base/numbers.h"
#include "engine/data/data_state.h"
#include "engine/data/level_load.h"
#include "engine/data/parse_number.h"
#include "engine/data/save_slots.h"
#include "engine/data/table_ops.h"
#include "engine/input/input_state.h"
#include "engine/platform/platform.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"
#include "engine/shell/upcalls.h"
#include "engine/world/map_cells.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

using platform::kIdCancel;
using platform::kIdYes;
using platform::kMbExclamation;
using platform::kMbOkOnly;
using platform::kMbYesNo;
using platform::kMbYesNoCancel;

constexpr int32_t kMaxLevelSize = 200;
// A map of one row or column has no cell for the player to start in.
constexpr int32_t kMinLevelSize = 2;

constexpr const char* kLeaveTitle = "Exit Level Builder";

int32_t& CurrentLevel() {
    return Shell.Game.CurrentLevel;
}

// The largest level number whose row identifiers (level × 1000 + row, rows up to 32767)
// still fit a 32-bit number.
constexpr int32_t kMaxLevelNumber = 2147450;

// Asks the starting position of a map of `columns` by `rows` until it lies inside the
// map's outer ring. False when the designer cancelled a prompt.
bool AskStartPosition(int32_t columns, int32_t rows, float& x, float& y) {
    for (;;) {
        std::string typedX, typedY;
        platform::Window* w = platform::Plat().window;
        if (!w->InputBox("Enter X coordinate of starting position.", "Starting Position", "",
                         typedX) ||
            !w->InputBox("Enter Y coordinate of starting position.", "Starting Position", "",
                         typedY))
            return false;
        const double px = ParseNumber(typedX), py = ParseNumber(typedY);
        const double cx = Int(px), cy = Int(py);
        if (cx >= 1 && cx < columns && cy >= 1 && cy < rows) {
            x = ToSingle(px);
            y = ToSingle(py);
            return true;
        }
        BuilderBox("Starting position must be 1 through maximum rows or columns minus one.",
                   kMbOkOnly);
    }
}

// The map of a new level: every cell a wall, or only the outer ring when `hollow`.
void BuildWalledMap(int32_t columns, int32_t rows) {
    Data.MapWidth = static_cast<float>(columns);
    Data.MapHeight = static_cast<float>(rows);
    Data.MapColumns = columns;
    Data.MapRows = rows;
    Data.LevelMap.Allocate(columns, rows);
    Data.PathGrid.Allocate(columns, rows);
    for (long c = 1; c <= columns; ++c)
        for (long r = 1; r <= rows; ++r) Data.LevelMap(c, r) = kWallBit;
}

// The loops of the level in hand stop before its rows are given up: a load stops only the
// sounds of the rows it finds counted.
void StopLevelLoops() {
    const int32_t monsters = std::min<int32_t>(Data.MonsterCount, Data.MonsterTable.UpperBound());
    for (int32_t row = 1; row <= monsters; ++row) IgnoreErrors([&] { StopMonsterSounds(row); });
    const int32_t objects = std::min<int32_t>(Data.ObjectCount, Data.ObjectTable.UpperBound());
    for (int32_t row = 1; row <= objects; ++row)
        IgnoreErrors([&] { DeleteSound(Data.ObjectTable[row].SoundBuffer); });
}

}  // namespace

void ZeroLevelCounts() {
    StopLevelLoops();
    Data.TriggerCount = 0;
    Data.MonsterCount = 0;
    Data.ObjectCount = 0;
}

bool OfferSave(const std::string& question) {
    const int answer = AskMsgBox(question, kMbYesNoCancel, kLeaveTitle);
    if (answer == kIdCancel) return false;
    // A save that fails keeps the designer in the builder, and the work with it.
    return answer != kIdYes || SaveBuiltLevel(CurrentLevel());
}

void ClearLevelContents() {
    StopLevelLoops();
    Data.MonsterCount = 0;
    Data.ObjectCount = 0;
    ResizeObjectTable(0);
    Data.TriggerCount = 0;
    Data.LevelStartLabel.clear();
    Data.LevelResumeLabel.clear();
    for (int32_t i = 1; i <= Data.KeystrokeTriggerCount && i <= kMaxKeystrokeEntries; ++i)
        Data.KeystrokeTriggerLabel[i].clear();
    // The regions keep their names, bits and sounds for the new level; the trigger rows
    // their events named are gone with the old level.
    for (RegionRecord& g : Data.RegionTable) {
        for (std::string* label :
             {&g.EntryLabel, &g.ExitLabel, &g.MonsterEntryLabel, &g.MonsterExitLabel})
            label->clear();
        g.EntryTrigger = g.ExitTrigger = g.MonsterEntryTrigger = g.MonsterExitTrigger = 0;
    }
}

BuilderEnd BuilderNewLevel(KeyContext&) {
    if (Input.LevelBuildingMode) {
        BuilderBox("Exit Level Building mode before opening a new level! ", kMbOkOnly);
        return BuilderEnd::Handler;
    }
    // Every answer is asked and checked before anything changes: a refusal or a cancelled
    // prompt leaves the level in hand as it was.
    double level = 0, columns = 0, rows = 0;
    if (!PromptNumber("Enter the level number ", "Level Number ", level) ||
        !InRangeOrRefused(std::nearbyint(level), 0, kMaxLevelNumber, "The level number"))
        return BuilderEnd::Handler;
    if (!PromptNumber("Enter the number of columns.", "Build Empty Level", columns) ||
        std::nearbyint(columns) == 0)
        return BuilderEnd::Handler;
    PromptNumber("Enter the number of rows.", "Build Empty Level", rows);
    columns = std::nearbyint(columns);
    rows = std::nearbyint(rows);
    if (columns > kMaxLevelSize || rows > kMaxLevelSize) {
        BuilderBox("Maximum columns and rows is" + NumberText(kMaxLevelSize) + " and " +
                       NumberText(kMaxLevelSize) + ".",
                   kMbOkOnly);
        return BuilderEnd::Handler;
    }
    if (!(columns >= kMinLevelSize && rows >= kMinLevelSize)) {
        BuilderBox("Minimum columns and rows is" + NumberText(kMinLevelSize) + ".", kMbOkOnly);
        return BuilderEnd::Handler;
    }
    const auto width = static_cast<int32_t>(columns);
    const auto height = static_cast<int32_t>(rows);
    const bool hollow = AskMsgBox(
                            "Would you like to start creating the level with all walls "
                            "removed? Otherwise, the level will be completely filled "
                            "with walls.",
                            kMbYesNo, "Creat New Level") == kIdYes;
    float startX = 0, startY = 0;
    if (!AskStartPosition(width, height, startX, startY)) return BuilderEnd::Handler;

    CurrentLevel() = static_cast<int32_t>(std::nearbyint(level));
    BuildWalledMap(width, height);
    if (hollow) {
        for (long c = 2; c <= width - 1; ++c)
            for (long r = 2; r <= height - 1; ++r) Data.LevelMap(c, r) = 0;
    }
    World.PlayerX = startX;
    World.PlayerY = startY;
    // The level's own start, which its file keeps: where the player stands, facing as now.
    Data.StartX = startX;
    Data.StartY = startY;
    Data.StartFacing = World.DirectionFacing;
    Data.LevelMap(static_cast<long>(Int(startX)) + 1, static_cast<long>(Int(startY)) + 1) = 0;
    Input.LevelBuildingMode = true;
    Input.BuilderSavedText.clear();  // a new level has no file yet
    AskMsgBox("Entering Level Building mode.", kMbOkOnly, "Level Builder");
    ClearLevelContents();
    return BuilderEnd::Common;
}

BuilderEnd BuilderOpenLevel(KeyContext& key) {
    const bool wasBuilding = Input.LevelBuildingMode;
    if (wasBuilding) {
        if (!OfferSave("Exiting level building mode for Level " + std::to_string(CurrentLevel()) +
                       ".  Would you like to save your work?"))
            return BuilderEnd::Handler;
        Input.LevelBuildingMode = false;
    }
    double level = 0;
    if (!PromptNumber("Enter level.", "Level Builder", level)) {
        Up.SpeakCellCoordinates();
        return BuilderEnd::Common;
    }
    // A refused number or a missing file keeps the level in hand, in the builder if it was.
    if (level < 1) {
        AskMsgBox("Levels must be greater than zero.", kMbOkOnly | kMbExclamation, "Error");
        Input.LevelBuildingMode = wasBuilding;
        return BuilderEnd::Handler;
    }
    LevelFileChoice file;
    if (!InRangeOrRefused(std::nearbyint(level), 1, kMaxLevelNumber, "The level number") ||
        !BuilderFileToLoad(static_cast<int32_t>(std::nearbyint(level)), file)) {
        Input.LevelBuildingMode = wasBuilding;
        return BuilderEnd::Handler;
    }
    CurrentLevel() = static_cast<int32_t>(std::nearbyint(level));
    if ((key.Shift & 1) == 0) {
        NewSaveRecord();
        Input.LevelBuildingMode = true;
    }
    Data.ObjectCount = 0;
    EraseObjectTable();
    Data.MonsterCount = 0;
    EraseMonsterTable();
    Data.TriggerCount = 0;
    LoadForBuilder(CurrentLevel(), file);
    ResetSounds();
    Up.SpeakCellCoordinates();
    return BuilderEnd::Common;
}

BuilderEnd BuilderSaveLevel(KeyContext&) {
    if (!Input.LevelBuildingMode) {
        BuilderBox("You must be in Level Building mode to save.  Use Alt-L to enter mode.",
                   kMbOkOnly);
    } else {
        SaveBuiltLevel(CurrentLevel());
    }
    return BuilderEnd::Common;
}

BuilderEnd BuilderLeaveLevel(KeyContext&) {
    if (!Input.LevelBuildingMode) {
        BuilderBox("You are not in Level Building mode.", kMbOkOnly);
        return BuilderEnd::Common;
    }
    if (!OfferSave(kLeaveQuestion)) return BuilderEnd::Handler;
    // A level never saved has no file to play: the builder keeps it in hand.
    LevelFileChoice file;
    if (!BuilderFileToLoad(CurrentLevel(), file)) return BuilderEnd::Handler;
    Input.LevelBuildingMode = false;
    ZeroLevelCounts();
    LoadForBuilder(CurrentLevel(), file);
    return BuilderEnd::Common;
}

BuilderEnd BuilderRenumberLevel(KeyContext&) {
    WarnOutsideBuilder();
    const int32_t oldLevel = CurrentLevel();
    double level = 0;
    if (!PromptNumber("Enter the new level number: ", "Level Number Changer", level) || level < 1)
        return BuilderEnd::Handler;
    // Every new identifier (level × 1000 + row) must fit before anything is renumbered.
    const double rows = std::max(Data.TriggerCount, Data.ObjectCount);
    const double highest = std::min<double>(kMaxLevelNumber, std::floor((INT32_MAX - rows) / 1000));
    if (!InRangeOrRefused(std::nearbyint(level), 1, highest, "The level number"))
        return BuilderEnd::Handler;
    const auto newLevel = static_cast<int32_t>(std::nearbyint(level));
    CurrentLevel() = newLevel;
    const int32_t base = newLevel * 1000;
    for (int32_t i = 1; i <= Data.TriggerCount; ++i) {
        TriggerRecord& t = Data.TriggerTable[i];
        t.TriggerName = std::to_string(base + i);
        if (Int(t.TriggerOwnerId / 1000.0) == oldLevel)
            t.TriggerOwnerId = t.TriggerOwnerId % 1000 + base;
    }
    for (int32_t i = 1; i <= Data.ObjectCount; ++i) Data.ObjectTable[i].ObjectId = base + i;
    return BuilderEnd::Common;
}

bool ConfirmQuitWithBuilderWork() {
    return !Input.LevelBuildingMode || !Up.BuilderWorkUnsaved() || OfferSave(kLeaveQuestion);
}

}  // namespace vorrik
