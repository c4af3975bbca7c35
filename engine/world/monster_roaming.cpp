#include "engine/world/monster_roaming.h"

#include <array>

#include "engine/audio/sound_play.h"
#include "engine/base/numbers.h"
#include "engine/base/random.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/world/geometry.h"
#include "engine/world/map_cells.h"
#include "engine/world/monster_movement.h"
#include "engine/world/world_state.h"

namespace vorrik {
namespace {

constexpr std::array<int32_t, 6> kFollowPath = {
    MonsterMove::kFollowPath1, MonsterMove::kFollowPath2, MonsterMove::kFollowPath3,
    MonsterMove::kFollowPath4, MonsterMove::kFollowPath5, MonsterMove::kFollowPath6};
constexpr int32_t kAnyPath = MonsterMove::kFollowPath1 | MonsterMove::kFollowPath2 |
                             MonsterMove::kFollowPath3 | MonsterMove::kFollowPath4 |
                             MonsterMove::kFollowPath5 | MonsterMove::kFollowPath6;
// The four arrows of the player's trail in a path grid word.
constexpr int32_t kTrailArrows = 0xF;

// The heading the movement word asks for; `onPath` tells that a path arrow gave it.
float WordHeading(const MonsterRecord& r, bool& onPath) {
    float h = r.Direction;
    const int32_t word = r.MovementFlags;
    if (word & kAnyPath) {
        for (int32_t k = 1; k <= 6; ++k) {
            if ((word & kFollowPath[k - 1]) && FindPathArrow(k, r.PositionX, r.PositionY, h)) {
                onPath = true;
                break;
            }
        }
    } else if (word & MonsterMove::kMoveHorizontally) {
        h = r.Direction > 90 && r.Direction < 270 ? 180.0f : 0.0f;
    } else if (word & MonsterMove::kMoveVertically) {
        h = r.Direction >= 0 && r.Direction <= 180 ? 90.0f : 270.0f;
    } else if (word & MonsterMove::kNorth) {
        h = 90;
    } else if (word & MonsterMove::kSouth) {
        h = 270;
    } else if (word & MonsterMove::kEast) {
        h = 0;
    } else if (word & MonsterMove::kWest) {
        h = 180;
    }
    return h;
}

// A monster standing on the player's trail follows it, unless it flees, is passive or
// cannot track around corners.
void FollowTrail(const MonsterRecord& r, bool passive, float& h) {
    if ((r.Attributes & (MonsterAttr::kFleesFromYou | MonsterAttr::kCanNotTrackAroundCorners)) ||
        passive || !(GetPathWord(r.PositionX, r.PositionY) & kTrailArrows)) {
        return;
    }
    FindPathArrow(0, r.PositionX, r.PositionY, h);
}

// Whether the point one cell from (x, y) along the angle is free for the monster.
bool FreeOneCellAway(int32_t m, float x, float y, float angle) {
    MovePolar(x, y, angle, 1);
    return IsFreeForMonster(m, x, y);
}

// At a cell boundary, sometimes turns at a right angle into a free side passage; the
// new heading counts from the next tick.
void MaybeTurnAtRandom(int32_t m, MonsterRecord& r, float nx, float ny) {
    if (Int(nx) == Int(r.PositionX) && Int(ny) == Int(r.PositionY)) return;
    if (r.MovementFlags & MonsterMove::kNoRandomMovement) return;
    if (Rnd() < 0.25) {
        float t = NextRightAngleLeft(r.Direction);
        if (FreeOneCellAway(m, nx, ny, t)) r.Direction = t;
    } else if (Rnd() < 0.26) {
        float t = NextRightAngleRight(r.Direction);
        if (FreeOneCellAway(m, nx, ny, t)) r.Direction = t;
    }
}

// A thief next to the player takes, half of the time, the first object of the inventory.
void MaybeSteal(int32_t m, const MonsterRecord& r) {
    bool lucky = Rnd() < 0.5;  // drawn for every monster that gets this far
    if (!(r.Attributes & MonsterAttr::kStealsInventory) || !lucky) return;
    if (!(Distance3D(World.PlayerX, World.PlayerY, r.PositionX, r.PositionY, 0, 0) - r.Size < 0.5))
        return;
    for (int32_t j = 1; j <= Data.ObjectCount && Data.ObjectTable.Contains(j); ++j) {
        ObjectRecord& o = Data.ObjectTable[j];
        if (!(o.Attributes & ObjectAttr::kInInventory) || o.ObjectType <= 0) continue;
        o.Attributes = (o.Attributes & ~ObjectAttr::kInInventory) | ObjectAttr::kOnMonster;
        o.MonsterNumber = m;
        PlaySound(Def.StealSound, 0, -1, 0, 0, 0);
        return;
    }
}

}  // namespace

void RoamingStep(int32_t m, float step, bool passive) {
    MonsterRecord& r = Data.MonsterTable[m];
    bool onPath = false;
    float h = WordHeading(r, onPath);
    FollowTrail(r, passive, h);
    // A monster first turns to the heading, and moves only once it faces it.
    r.Direction = TurnTowards(r.Direction, h, r.TurnRate);
    if (r.Direction != h) return;

    float nx = r.PositionX, ny = r.PositionY;
    MovePolar(nx, ny, r.Direction, step);
    bool searched = false;
    if (IsFreeForMonster(m, nx, ny)) {
        if (onPath) {
            MoveMonsterTo(m, nx, ny);
            MaybeSteal(m, r);
            return;
        }
    } else if (r.MovementFlags & MonsterMove::kReverseWhenObstructed) {
        r.Direction = NormalizeAngle(r.Direction, 180);
    } else if (!(r.MovementFlags & MonsterMove::kNoObstructionAvoidance)) {
        // Looks for a free cell east, north, west and south and turns toward the first;
        // the move waits for a later tick.
        for (float a : {0.0f, 90.0f, 180.0f, 270.0f}) {
            if (FreeOneCellAway(m, r.PositionX, r.PositionY, a)) {
                r.Direction = TurnTowards(r.Direction, a, r.TurnRate);
                searched = true;
                break;
            }
        }
    }
    if (!searched) {
        MaybeTurnAtRandom(m, r, nx, ny);
        // The inner bounds hold for every monster, those that walk through walls too.
        if (nx > 1 && nx < Data.MapWidth - 1 && ny > 1 && ny < Data.MapHeight - 1 &&
            IsFreeForMonster(m, nx, ny)) {
            MoveMonsterTo(m, nx, ny);
        }
    }
    MaybeSteal(m, r);
}

}  // namespace vorrik
