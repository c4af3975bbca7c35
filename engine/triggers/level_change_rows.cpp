#include "engine/triggers/level_change_rows.h"

#include <algorithm>
#include <cstdint>

#include "engine/audio/audio_state.h"
#include "engine/audio/monster_sounds.h"
#include "engine/audio/ogg_library.h"
#include "engine/audio/sound_handles.h"
#include "engine/base/error_policy.h"
#include "engine/base/numbers.h"
#include "engine/data/data_state.h"
#include "engine/data/level_load.h"
#include "engine/data/parse_number.h"
#include "engine/data/save_slots.h"
#include "engine/platform/files.h"
#include "engine/platform/platform.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"
#include "engine/shell/upcalls.h"
#include "engine/triggers/script_value.h"
#include "engine/triggers/script_variables.h"
#include "engine/world/surroundings.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

// The sound queue says what it has to say before the level goes.
void LetQueueFinish() {
    do {
        IgnoreErrors([] { UpdateOgg(); });
        WaitSeconds(0.1, false);
    } while (Audio.QueueHandle != 0 && IsPlaying(Audio.QueueHandle));
}

void ReleaseLevelSounds() {
    const long objects = std::min<long>(Data.ObjectCount, Data.ObjectTable.UpperBound());
    for (long i = 1; i <= objects; ++i)
        IgnoreErrors([&] { DeleteSound(Data.ObjectTable[i].SoundBuffer); });
    for (int32_t& channel : Audio.SoundChannels) IgnoreErrors([&] { DeleteSound(channel); });
    IgnoreErrors([] { DeleteSound(Audio.SongHandle); });
    for (int32_t i = 1; i <= Data.MonsterCount; ++i) IgnoreErrors([&] { StopMonsterSounds(i); });
}

void HideWallIndicators() {
    auto* window = platform::Plat().window;
    for (int k = 0; k < 5; ++k) window->Ctl(platform::Control::SHPMaze, k).visible = false;
    window->Refresh();
}

}  // namespace

void ChangeLevelRow(TriggerRun& run, TriggerRecord& row) {
    int32_t level = 0;
    if (!TriggerStep(run, [&] {
            level = ScriptNumber(row.TriggerValue1) == 0
                        ? Shell.Game.CurrentLevel + 1
                        : ScriptInt32(OperandValue(run, row.TriggerValue1));
        }))
        return;
    // A facing that is no single (written "1e300") is a failing step: the loaded one stays.
    float facing = -1;
    if (!row.TriggerText2.empty() &&
        TriggerStep(run, [&] { facing = ToSingle(ParseNumber(row.TriggerText2)); }) && facing < 0) {
        TriggerStep(run, [&] {
            GetScriptVariable(run, ScriptInt32(Variant(-static_cast<double>(facing))));
            facing = ScriptSingle(run.WorkValue);
        });
    }
    const bool reentry = row.TriggerText1 == "1";
    if (reentry) {
        // A level beyond the save record has no re-entry save.
        if (level < 1 || level > kSaveSlotLevels) return;
        Data.SaveFileName = ReentrySaveName(Data.SaveSlotId[0], Data.SaveNumbers[0][level]);
        // Only a missing save lets the chain go on; whatever else has its name is loaded and,
        // if it is no save to read, fails as a damaged one does.
        if (NameIsFree(ResolveInFolder(Shell.Folders.UserFolder, Data.SaveFileName))) return;
    }
    // The arrival point, read before the load replaces the trigger table.
    float arriveX = -1;
    float arriveY = -1;
    TriggerStep(run, [&] {
        const double pointField = ScriptNumber(row.TriggerValue2);
        if (pointField == 0) {
            arriveX = run.TriggeringX;
            arriveY = run.TriggeringY;
        } else if (pointField > 0) {
            const float x = ScriptSingle(row.TriggerValue2);
            arriveY = ScriptSingle(row.TriggerValue3);
            arriveX = x;
        }
    });

    LetQueueFinish();
    ReleaseLevelSounds();
    Shell.Game.TrainingMode = 0;
    if (!reentry) {
        Data.SaveFileName = "levelsave.dm";
        Up.SaveLevel(Shell.Game.CurrentLevel, -1);
    }
    HideWallIndicators();
    Shell.Game.CurrentLevel = level;
    Shell.Game.LevelChangeByTrigger = true;
    const uint64_t loadsBefore = Data.LevelLoads;
    LoadLevel(Shell.Game.CurrentLevel, reentry ? 99 : 0);

    // A level whose start chain loaded another one has sent the player on: the point and
    // facing were meant for the level loaded here, and the last one keeps its own.
    if (Data.LevelLoads == loadsBefore + 1) {
        if (arriveX != -1) {
            World.PlayerX = arriveX;
            World.PlayerY = arriveY;
        }
        if (facing > -1) World.DirectionFacing = facing;
    }
    IgnoreErrors([] { RefreshPlayerView(true); });
    run.Flow = RowFlow::End;
}

void EndGameRow(TriggerRun& run, TriggerRecord& row) {
    double how = -1;
    TriggerStep(run, [&] { how = ScriptNumber(row.TriggerValue1); });
    if (how == 0)
        Shell.Game.GameOver = true;
    else if (how == 1)
        Shell.Game.LevelDone = true;
    else if (how == 2)
        Shell.Game.QuitToMenu = true;
    else
        QuitProgram();
}

void SaveLevelRow(TriggerRun&, TriggerRecord&) {
    Up.SaveLevel(Shell.Game.CurrentLevel, 99);
}

}  // namespace vorrik
