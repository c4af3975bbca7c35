#include "engine/world/map_file.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/sound_queue.h"
#include "engine/base/numbers.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/platform/files.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"
#include "engine/world/map_cells.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

constexpr char kTrailCell = 'a';
constexpr char kWallNearTrail = 'g';
constexpr char kPlayerCell = 'X';

// The picture of the walked cells: rows[row - 1][column - 1] for each cell of the map.
std::vector<std::string> DrawWalkedCells(long width, long height) {
    std::vector<std::string> rows(static_cast<size_t>(height), std::string(width, ' '));
    auto at = [&](long column, long row) -> char& { return rows[row - 1][column - 1]; };
    float heading = 0;
    std::vector<std::pair<long, long>> trail;
    for (long x = 1; x <= width; ++x)
        for (long y = 1; y <= height; ++y)
            if (FindPathArrow(0, static_cast<float>(x - 1), static_cast<float>(y - 1), heading)) {
                at(x, y) = kTrailCell;
                trail.push_back({x, y});
            }
    // The walls are those touching the trail as walked, its own cells walled since then
    // included; the picture as it fills decides nothing, so the order of the cells does not.
    for (auto [x, y] : trail) {
        // Only the picture's own cells are looked at: beyond the map is drawn as nothing.
        for (long xx = x - 1; xx <= x + 1; ++xx)
            for (long yy = y - 1; yy <= y + 1; ++yy)
                if (xx >= 1 && yy >= 1 && xx <= width && yy <= height &&
                    (Data.LevelMap(xx, yy) & kWallBit))
                    at(xx, yy) = kWallNearTrail;
    }
    long px = static_cast<long>(Int(World.PlayerX)) + 1;
    long py = static_cast<long>(Int(World.PlayerY)) + 1;
    if (px >= 1 && py >= 1 && px <= width && py <= height) at(px, py) = kPlayerCell;
    return rows;
}

}  // namespace

void WriteMapFile() {
    long width = static_cast<long>(Data.MapWidth);
    long height = static_cast<long>(Data.MapHeight);
    std::vector<std::string> rows = DrawWalkedCells(width, height);
    std::string text;
    for (long y = height; y >= 1; --y) {
        std::string number = std::to_string(y);
        number.resize(3, ' ');
        text += number + rows[y - 1] + "\r\n";
    }
    std::string path =
        Shell.Folders.UserFolder + "Map" + std::to_string(Shell.Game.CurrentLevel) + ".dat";
    // The player's own file: a failed write leaves the previous map whole.
    if (!WriteFileAtomic(path, text)) {
        const std::string why = LastFileError();
        LogError("The map file " + path + " could not be written.");
        TellNotSaved("Map", path, why);
        return;
    }
    QueueSound(Def.CheatListWrittenSound, Def.AnnounceVolume, -1, 0);
}

}  // namespace vorrik
