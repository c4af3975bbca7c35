#pragma once
#include <cstdint>
#include <string>

#include "engine/base/table.h"
#include "engine/data/level_map.h"
#include "engine/data/scrambler.h"
#include "engine/data/world_tables.h"

namespace vorrik {

// Weapons and regions live in fixed tables: rows 1 to 30 and 1 to 26.
constexpr int32_t kMaxWeapons = 30;
constexpr int32_t kRegionCount = 26;
// Levels 1 to 32 have a place for their re-entry save's number in a save slot.
constexpr long kSaveSlotLevels = 32;

// The re-entry save numbers of save slot rows 0..slots, each with levels 0..32, all 0.
inline Table<Table<int32_t, 0>, 0> SaveNumberRows(long slots) {
    Table<Table<int32_t, 0>, 0> rows(slots);
    for (auto& row : rows) row.Resize(kSaveSlotLevels);
    return rows;
}

// Game data and persistence: world tables, level map, files.
struct DataState {
    // The level map's cell words and the path grid's arrows, same bounds; the map's
    // width and height count the outer ring of cells.
    CellGrid LevelMap;
    CellGrid PathGrid;
    float MapWidth = 0;
    float MapHeight = 0;

    RowTable<MonsterRecord> MonsterTable{0};
    int32_t MonsterCount = 0;
    RowTable<ObjectRecord> ObjectTable{0};
    int32_t ObjectCount = 0;
    RowTable<TriggerRecord> TriggerTable{0};
    int32_t TriggerCount = 0;
    RowTable<WeaponRecord> WeaponTable{kMaxWeapons};
    int32_t WeaponCount = 0;
    RowTable<RegionRecord> RegionTable{kRegionCount};

    // Template stores filled from the template level.
    RowTable<MonsterRepositoryRow> MonsterRepository{0};
    int32_t MonsterTemplateCount = 0;
    RowTable<ObjectRepositoryRow> ObjectRepository{0};
    int32_t ObjectTemplateCount = 0;

    // Field 8 of every monster line read, written back into every monster line.
    int32_t MonsterSpareValue = 0;
    // The save slots, rows 0..SaveSlotCount; row 0 is the game in play. A slot's game id
    // (0 an empty slot), the level it reached, and for each level the number n of its
    // re-entry save "SG<id>-<n>.dm" in the user folder (0 none).
    Table<int32_t, 0> SaveSlotId{0};
    Table<int32_t, 0> SaveSlotLevel{0};
    Table<Table<int32_t, 0>, 0> SaveNumbers = SaveNumberRows(0);
    // The level header's trace flag: non-zero while trigger rows carry their source lines.
    int32_t TraceFlag = 0;

    // The key of the game's data files, built from the game identity at start-up.
    ScrambleKey DataKey;
    // Running sum of the scrambled codes of the lines scrambled or unscrambled so far.
    int32_t ScrambleCheckValue = 0;

    // The game definition reader: the line read ahead and not yet used (after its "]",
    // comment still attached), its number, the last raw line and the lines taken.
    std::string PendingDefinitionText;
    float PendingDefinitionNumber = 0;
    std::string LastDefinitionLine;
    int32_t DefinitionLineCount = 0;
    bool DefinitionWarnings = false;   // a warning went to game.log
    bool DefinitionScrambled = false;  // game.dm was read through its plain copy

    // The player's options kept in the user options file: navigation cues (0 none, 2
    // also on snap turns), mirrored turning of a reversing vehicle, spoken speed levels,
    // and the facing spoken as a bearing in degrees rather than a compass word.
    int32_t DescriptiveOption = 0;
    int32_t NaturalTurn = 0;
    int32_t AnnounceSpeed = 0;
    int32_t UseDegrees = 0;
};

extern DataState Data;

}  // namespace vorrik
