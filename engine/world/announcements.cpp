#include "engine/world/announcements.h"

#include <array>
#include <string>
#include <utility>

#include "engine/audio/sound_queue.h"
#include "engine/base/numbers.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/world/geometry.h"
#include "engine/world/object_rows.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

// Compass sides of a room, as the exits list marks them.
constexpr int32_t kEastSide = 1, kWestSide = 2, kSouthSide = 4, kNorthSide = 8;
// Sides relative to the facing, in the order they are said.
constexpr int32_t kAhead = 1, kBehind = 2, kLeft = 4, kRight = 8;

void Say(const std::string& name) {
    QueueSound(name, Def.AnnounceVolume, -1, 0);
}

void SayAmount(int32_t n) {
    SayNumber(n, Def.AnnounceVolume, -1, 0);
}

// A room cell inside the map; cells beyond its edges are no part of any room.
bool IsRoomCell(long column, long row) {
    if (column < 1 || row < 1 || column > Data.MapWidth || row > Data.MapHeight) return false;
    return (Data.LevelMap(column, row) & kRoomBit) != 0;
}

// A way out through the cell: open floor or a closed door. Cells beyond the map's edges
// count as wall.
bool IsExitCell(long column, long row) {
    if (column < 1 || row < 1 || column > Data.MapWidth || row > Data.MapHeight) return false;
    if (!(Data.LevelMap(column, row) & kWallBit)) return true;
    return FindObjectAtCell(static_cast<int32_t>(column), static_cast<int32_t>(row));
}

// East or west: the room's width is said first.
bool FacingAlongRows(float facing) {
    return (facing >= 0 && facing <= 45) || (facing >= 135 && facing <= 225) ||
           (facing >= 315 && facing <= 360);
}

// The compass sides marked in `sides` as sides relative to the facing.
int32_t RelativeSides(int32_t sides, float facing) {
    // For each facing quadrant, what north, south, east and west are.
    struct Quadrant {
        float from, to;
        int32_t north, south, east, west;
    };
    static constexpr std::array<Quadrant, 3> quadrants{{
        {45, 135, kAhead, kBehind, kRight, kLeft},
        {135, 225, kRight, kLeft, kBehind, kAhead},
        {225, 315, kBehind, kAhead, kLeft, kRight},
    }};
    Quadrant q{0, 0, kLeft, kRight, kAhead, kBehind};
    for (const Quadrant& candidate : quadrants) {
        if (facing >= candidate.from && facing <= candidate.to) {
            q = candidate;
            break;
        }
    }
    int32_t relative = 0;
    if (sides & kNorthSide) relative |= q.north;
    if (sides & kSouthSide) relative |= q.south;
    if (sides & kEastSide) relative |= q.east;
    if (sides & kWestSide) relative |= q.west;
    return relative;
}

}  // namespace

void AnnounceDirection(float x, float y) {
    float rel = AngleDifference(World.DirectionFacing,
                                BearingDegrees(x - World.PlayerX, y - World.PlayerY));
    if (rel >= -45 && rel <= 45) {
        Say(Def.DirectionAheadSound);
    } else if (rel <= -135 || rel >= 135) {
        Say(Def.DirectionBehindSound);
    } else if (rel < 0) {
        Say(Def.DirectionLeftSound);
    } else {
        Say(Def.DirectionRightSound);
    }
}

void AnnounceFocusedObject(int32_t object) {
    const ObjectRecord& o = Data.ObjectTable[object];
    Say(o.NameWave);
    AnnounceDirection(o.PositionX, o.PositionY);
    float d = Distance3D(o.PositionX, o.PositionY, World.PlayerX, World.PlayerY, 0, 0) - o.Size;
    SayAmount(RoundToInt32(static_cast<double>(d) * Def.CellSize));
    Say(Def.DistanceUnitSound);
}

void AnnouncePosition(int32_t column, int32_t row) {
    long c = column;
    while (IsRoomCell(c - 1, row)) --c;
    long r = row;
    while (IsRoomCell(c, r - 1)) --r;
    // The width runs along the south row; the height is that of the last column counted.
    long width = 0, height = 0;
    for (long cc = c; cc <= Data.MapWidth && IsRoomCell(cc, r); ++cc) {
        for (long rr = r; rr <= Data.MapHeight && IsRoomCell(cc, rr); ++rr) {
            width = cc - c + 1;
            height = rr - r + 1;
        }
    }

    long first = width, second = height;
    if (!FacingAlongRows(World.DirectionFacing)) std::swap(first, second);
    SayAmount(static_cast<int32_t>(first * Def.CellSize));
    Say(Def.DimensionJoinSound);
    SayAmount(static_cast<int32_t>(second * Def.CellSize));
    Say(Def.DistanceUnitSound);
    FlushSoundQueue(false);

    int32_t sides = 0;
    for (long cc = c; cc < c + width; ++cc) {
        if (IsExitCell(cc, r - 1)) sides |= kSouthSide;
        if (IsExitCell(cc, r + height)) sides |= kNorthSide;
    }
    for (long rr = r; rr < r + height; ++rr) {
        if (IsExitCell(c - 1, rr)) sides |= kWestSide;
        if (IsExitCell(c + width, rr)) sides |= kEastSide;
    }
    if (sides == 0) return;
    Say(Def.ExitsIntroSound);

    int32_t relative = RelativeSides(sides, World.DirectionFacing);
    const std::array<std::pair<int32_t, const std::string*>, 4> words{{
        {kAhead, &Def.DirectionAheadSound},
        {kBehind, &Def.DirectionBehindSound},
        {kLeft, &Def.DirectionLeftSound},
        {kRight, &Def.DirectionRightSound},
    }};
    int count = 0;
    for (const auto& [side, word] : words) count += (relative & side) ? 1 : 0;
    int said = 0;
    for (const auto& [side, word] : words) {
        if (!(relative & side)) continue;
        if (++said == count && count >= 2) Say(Def.NavigationJoinSound);
        Say(*word);
    }
}

}  // namespace vorrik
