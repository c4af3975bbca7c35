#include "engine/script/builder_map_tools.h"

#include "engine/audio/monster_sounds.h"
#include "engine/data/data_state.h"
#include "engine/data/table_ops.h"
#include "engine/input/input_state.h"
#include "engine/world/world_state.h"

namespace vorrik {

void NewEmptyLevel() {
    Data.MapWidth = 1;
    Data.MapHeight = 1;
    Data.MapColumns = 1;
    Data.MapRows = 1;
    Data.LevelMap.Allocate(1, 1);
    Data.PathGrid.Allocate(1, 1);
    World.PlayerX = 0.5f;
    World.PlayerY = 0.5f;
    Input.LevelBuildingMode = true;
    for (int32_t row = 1; row <= Data.MonsterCount; ++row) StopMonsterSounds(row);
    Data.MonsterCount = 0;
    Data.ObjectCount = 0;
    ResizeObjectTable(0);
    Data.TriggerCount = 0;
    Data.LevelStartLabel.clear();
    Data.LevelResumeLabel.clear();
    for (int32_t i = 1; i <= Data.KeystrokeTriggerCount && i <= kMaxKeystrokeEntries; ++i)
        Data.KeystrokeTriggerLabel[i].clear();
}

}  // namespace vorrik
