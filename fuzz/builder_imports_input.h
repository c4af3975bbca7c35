#pragma once
// Drives the level builder's imports with arbitrary bytes: a file of monster, object or
// trigger record lines, and an edited picture of a region. The first byte chooses what
// the designer answers and what the level holds; the rest is the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/data/level_map.h"
#include "engine/data/record_files.h"
#include "engine/data/table_ops.h"
#include "engine/data/text_maps.h"
#include "engine/input/input_state.h"
#include "fuzz/file_readers_input.h"

namespace vorrik::fuzz {

// Two monster, object and trigger rows each, the second monster and object rows free
// for reuse, as a level being built holds them.
inline void SmallWorldTables() {
    ResizeMonsterTable(2);
    ResizeObjectTable(2);
    ResizeTriggerTable(2);
    Data.MonsterCount = Data.ObjectCount = Data.TriggerCount = 2;
    Data.MonsterTable[1].HitPoints = 10;
    Data.MonsterTable[2].HitPoints = -1;
    Data.ObjectTable[1].ObjectType = 3;
    Data.ObjectTable[2].ObjectType = 0;
}

// The builder's record import. Of the first byte, the low two bits give the kind answered
// (0 an answer the import refuses, else monsters, objects, triggers), the next two the
// merge (0 a refused one, else reload, reuse free rows, append), bit 4 whether the tables
// start empty; then the tables are exported again as the builder's export writes them.
inline void FeedRecordImport(const uint8_t* data, size_t size, const std::string& root) {
    if (size == 0) return;
    auto& hp = StartFresh(root);
    Input.LevelBuildingMode = true;
    if (!(data[0] & 16)) SmallWorldTables();
    WriteFileBytes(Shell.Folders.UserFolder + "records.txt", FileOf(data, size));
    const int kind = data[0] & 3, merge = (data[0] >> 2) & 3;
    hp.window.AnswerNextInput("Records.TXT");
    hp.window.AnswerNextInput(kind ? std::to_string(kind) : "4");
    hp.window.AnswerNextInput(merge ? std::to_string(merge) : "x");
    Skipping([] { ImportRecords(); });
    Skipping([&] { RecordFileText(kind); });
}

// The level sizes a region picture is read into: the smallest, small, the builder's
// usual, one whose stated width passes its map, and a large one.
inline constexpr struct {
    long columns, rows;
    float width, height;
} kRegionMapLevels[8] = {{1, 1, 1, 1},       {3, 2, 3, 2}, {14, 14, 14, 14}, {14, 14, 40, 3},
                         {120, 90, 120, 90}, {5, 9, 5, 9}, {2, 30, 2, 30},   {30, 2, 30, 2}};
// The bits a picture gives its cells: the restricted area, two regions, the top region
// bit, the wall and none.
inline constexpr int32_t kRegionMapBits[8] = {kRestrictedBit, 32, 64,       1 << 29,
                                              kWallBit,       0,  kRoomBit, kClosedToMonstersBit};

// The builder's region map import: the picture as the designer saved it, read into a level
// whose size the low three bits choose, for the bits the next three choose; then the
// picture of the region as it now lies is drawn again.
inline void FeedRegionMap(const uint8_t* data, size_t size, const std::string& root) {
    if (size == 0) return;
    StartFresh(root);
    const auto& level = kRegionMapLevels[data[0] & 7];
    const int32_t bits = kRegionMapBits[(data[0] >> 3) & 7];
    Data.MapWidth = level.width;
    Data.MapHeight = level.height;
    Data.LevelMap.Allocate(level.columns, level.rows);
    Data.PathGrid.Allocate(level.columns, level.rows);
    for (long c = 1; c <= level.columns; ++c)
        for (long r = 1; r <= level.rows; ++r)
            if (c == 1 || r == 1 || c == level.columns || r == level.rows)
                Data.LevelMap(c, r) = kWallBit;
    // The builder reads the picture's file whole and hands its bytes on.
    const std::string picture = FileOf(data, size);
    Skipping([&] {
        ReadRegionMap(bits, picture);
        RegionMapText(bits, "Cave");
    });
}

}  // namespace vorrik::fuzz
