#include "engine/start/level_save.h"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/sound_queue.h"
#include "engine/base/engine_error.h"
#include "engine/base/numbers.h"
#include "engine/base/random.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/level_file.h"
#include "engine/data/level_write.h"
#include "engine/data/save_slots.h"
#include "engine/input/input_state.h"
#include "engine/platform/files.h"
#include "engine/platform/platform.h"
#include "engine/script/resolve_trigger_labels.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"
#include "engine/world/map_cells.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

// Re-entry save numbers run from 1 to 32000.
constexpr int32_t kReentryNumbers = 32000;

// A level saved from the builder keeps neither what the player walked and marked nor
// the player's trail, in the map itself as in the file.
void ClearPlayerTraces() {
    const long width = std::lround(Data.MapWidth);
    const long height = std::lround(Data.MapHeight);
    for (long y = height; y >= 1; --y)
        for (long x = 1; x <= width; ++x) Data.LevelMap(x, y) &= ~(kVisitedBit | kMarkedBit);
    for (long x = 1; x <= width; ++x)
        for (long y = 1; y <= height; ++y)
            SetPathArrow(0, static_cast<int32_t>(x), static_cast<int32_t>(y), -1);
}

// The plain form of the save, with the changes a save makes in the world. An object tied
// to a monster it neither rides nor is dragged by loses the tie for good; in a re-entry
// save the carried objects are written as free rows, since they travel with the player.
std::string PlainLevelText(int32_t level, int32_t mode) {
    if (mode == 0) {
        ResolveTriggerLabels();
    } else {
        Data.StartX = World.PlayerX;
        Data.StartY = World.PlayerY;
        Data.StartFacing = World.DirectionFacing;
    }
    if (!Settings.DeveloperMode) Data.TraceFlag = 0;
    if (mode == 0) ClearPlayerTraces();

    std::vector<std::pair<int32_t, int32_t>> carried;  // row and its kind
    for (int32_t i = 1; i <= Data.ObjectCount; ++i) {
        ObjectRecord& o = Data.ObjectTable[i];
        if (o.MonsterNumber > 0 &&
            !(o.Attributes & (ObjectAttr::kOnMonster | ObjectAttr::kDraggedByMonster)))
            o.MonsterNumber = 0;
        if (mode > 0 && (o.Attributes & ObjectAttr::kInInventory)) {
            carried.emplace_back(i, o.ObjectType);
            o.ObjectType = 0;
        }
    }
    auto restoreKinds = [&] {
        for (auto [row, kind] : carried) Data.ObjectTable[row].ObjectType = kind;
    };
    LevelWriter writer;
    try {
        WriteLevelSections(writer, level, mode);
    } catch (...) {
        restoreKinds();
        throw;
    }
    restoreKinds();
    return writer.Text();
}

// The level file a builder save of the level in hand would write now, the world left as it
// stands: what the save changes first (labels resolved, the player's traces cleared ...) is
// done to the level's data and then taken back. False when the file could not be written.
bool BuilderLevelText(std::string& text) {
    struct PutBack {
        DataState data = Data;
        ~PutBack() { Data = std::move(data); }
    } putBack;
    try {
        text = PlainLevelText(Shell.Game.CurrentLevel, 0);
    } catch (const EngineError&) {
        return false;
    }
    return true;
}

// A free re-entry save number of the game in play; 0 when every number is taken. A name
// that anything has (a folder, a FIFO, a link) is taken: the save could not be written there,
// or would be read back as something else.
int32_t FreeReentryNumber() {
    for (int tries = 0; tries < 10 * kReentryNumbers; ++tries) {
        int32_t r = static_cast<int32_t>(Int(Rnd() * kReentryNumbers)) + 1;
        if (NameIsFree(Shell.Folders.UserFolder + ReentrySaveName(Data.SaveSlotId[0], r))) return r;
    }
    return 0;
}

}  // namespace

bool SaveLevel(int32_t level, int32_t mode) {
    if (level == 0) mode = 0;
    std::string plain;
    try {
        plain = PlainLevelText(level, mode);
    } catch (const EngineError& e) {
        AskMsgBox("Error in Save level routine. " + e.Description +
                      ", number: " + std::to_string(e.Number),
                  platform::kMbOkOnly, "Error!");
        const std::string name = mode > 0    ? "the re-entry save of level " + std::to_string(level)
                                 : mode == 0 ? "Level" + std::to_string(level) + ".dm"
                                             : Data.SaveFileName;
        TellNotSaved("Level", Shell.Folders.UserFolder + name, e.Description, "Save Level.");
        return false;
    }

    int32_t reentryNumber = 0;
    std::string name;
    if (mode > 0) {
        reentryNumber = FreeReentryNumber();
        if (reentryNumber != 0) name = ReentrySaveName(Data.SaveSlotId[0], reentryNumber);
    } else if (mode == 0) {
        name = "Level" + std::to_string(level) + ".dm";
    } else {
        name = Data.SaveFileName;
    }
    const std::string target = name.empty() ? "" : ResolveInFolder(Shell.Folders.UserFolder, name);
    std::string why;
    // Scrambled in memory: no plain copy of the player's game is ever on disk.
    if (name.empty())
        why = "every re-entry save number is taken";
    else if (target.empty())
        why = "the name leaves the user folder";
    else
        ScrambleText(plain, target, Settings.UserLevelKey, &why);
    if (!why.empty()) {
        TellNotSaved("Level", target.empty() ? Shell.Folders.UserFolder + name : target, why,
                     "Save Level.");
        return false;
    }

    // Recorded only now, so that the game in play never names a re-entry save that is not
    // there; levels above 32 have no place in the record.
    if (mode > 0 && Data.SaveNumbers[0].Contains(Shell.Game.CurrentLevel))
        Data.SaveNumbers[0][Shell.Game.CurrentLevel] = reentryNumber;
    if (mode == 0) QueueSound("#Level Saved.", Def.AnnounceVolume, -1, 0);
    if (mode == 0 && level == Shell.Game.CurrentLevel) Input.BuilderSavedText = std::move(plain);
    return true;
}

bool BuilderWorkUnsaved() {
    if (!Input.LevelBuildingMode) return false;
    std::string text;
    return !BuilderLevelText(text) || text != Input.BuilderSavedText;
}

void NoteBuilderLevelUnchanged() {
    std::string text;
    if (!BuilderLevelText(text)) text.clear();
    Input.BuilderSavedText = std::move(text);
}

bool SaveGameInSlot(int32_t slot) {
    if (slot < 1 || !Data.SaveSlotId.Contains(slot)) ThrowSubscript();
    if (!MayStoreSaveSlots()) return false;
    Data.SaveFileName = "savegame" + std::to_string(slot) + ".dm";
    if (!SaveLevel(Shell.Game.CurrentLevel, -1)) return false;
    return StoreSaveSlot(slot);
}

}  // namespace vorrik
