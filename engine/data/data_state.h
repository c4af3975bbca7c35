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

// The script variables a full saved game holds.
constexpr long kSavedScriptVariables = 1000;

// Fixed sizes of the level's own tables.
constexpr long kMaxKeystrokeEntries = 80;
constexpr long kAmbientSlots = 8;
constexpr long kMaxMarkers = 30;
constexpr long kStoredPoints = 3;
constexpr long kScatterLevels = 8;
constexpr long kScatterGroups = 3;

struct LevelFileChoice;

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
    // How many level loads have begun: a trigger run or an event-timer pass that sees it
    // change knows that the tables it was reading were replaced under it.
    uint64_t LevelLoads = 0;
    // The file that LoadLevelFrom gives the load it starts, while that call lasts; the
    // load takes it, so a level that its start chain loads in turn reads its own file.
    const LevelFileChoice* ChosenLevelFile = nullptr;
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
    // The slots have been read: only then does a re-entry save that none refers to count
    // as left over.
    bool SaveSlotsRead = false;
    // Why the slots' file that stands in the user folder was refused on reading; "" when it
    // was read or is not there. While it was, no slot is stored over it.
    std::string SaveSlotsRefused;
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

    // ---- the level in play, as its level file or saved game set it up
    // The saved game in the user folder that full and re-entry loads and saves use.
    std::string SaveFileName;
    // The map size again, as whole cells, for the walked-cells map file.
    int32_t MapColumns = 0;
    int32_t MapRows = 0;
    // Where the player starts: the builder's start, or where the player stood when saved.
    float StartX = 0;
    float StartY = 0;
    float StartFacing = 0;
    std::string LevelStartLabel;
    std::string LevelResumeLabel;
    // The level script's own keys: a label and its resolved trigger row per entry.
    int32_t KeystrokeTriggerCount = 0;
    Table<std::string> KeystrokeTriggerLabel{kMaxKeystrokeEntries};
    Table<int32_t> KeystrokeTrigger{kMaxKeystrokeEntries};
    // The eight ambient loops, one per compass octant.
    Table<std::string> AmbientSound{kAmbientSlots};
    Table<int32_t> AmbientVolume{kAmbientSlots};
    Table<int32_t> AmbientArgument{kAmbientSlots};
    Table<int32_t> AmbientBuffer{kAmbientSlots};
    // Trigger rows the level names for weapon events (by weapon) and for fixed events.
    Table<int32_t, 0> WeaponHitsTrigger{kMaxWeapons};
    Table<int32_t, 0> WeaponFireTrigger{kMaxWeapons};
    int32_t DeathTrigger = 0;
    int32_t ResetSoundTrigger = 0;
    int32_t PlayerHitTrigger = 0;
    int32_t PlayerHitsTrigger = 0;
    int32_t PlayerShootsTrigger = 0;
    int32_t LevelStartTrigger = 0;
    int32_t LevelResumeTrigger = 0;
    // The row of the label "AreaCollision"; level files do not keep it.
    int32_t AreaCollisionTrigger = 0;
    // Marked locations (cells) and the three stored teleport points.
    int32_t MarkerCount = 0;
    Table<int32_t> MarkerX{kMaxMarkers};
    Table<int32_t> MarkerY{kMaxMarkers};
    Table<float> StoredPointX{kStoredPoints};
    Table<float> StoredPointY{kStoredPoints};

    // ---- game progress that a full saved game carries
    Table<int32_t> CollectedItemCounts{4};
    Table<std::string> ColourGroupNames{4};
    // The items scattered over levels 1..8 in groups 1..3, and each level's wire colour.
    Table<Table<int32_t, 0>, 0> ItemScatterTable = ScatterGrid();
    Table<int32_t, 0> WireColours{kScatterLevels};
    // What is still to be handed out on the current level, per group.
    Table<int32_t> LevelItemQuota{kScatterGroups};
    int32_t CurrentArmour = 0;
    int32_t LevelStartArmour = 0;  // the armour worn when the saved game was loaded
    int32_t NoHighScore = 0;       // -1: this game's score is kept out of the high scores

  private:
    static Table<Table<int32_t, 0>, 0> ScatterGrid() {
        Table<Table<int32_t, 0>, 0> grid(kScatterLevels);
        for (auto& level : grid) level.Resize(kScatterGroups);
        return grid;
    }
};

extern DataState Data;

// Notes how many level loads had begun when it was made. Code that runs a trigger chain
// and then goes on with the rows of its event asks it first: a chain that loaded a level
// put the new level's rows in their place.
class LevelLoadWatch {
  public:
    bool LevelLoaded() const { return Data.LevelLoads != loads_; }

  private:
    uint64_t loads_ = Data.LevelLoads;
};

}  // namespace vorrik
