#include "engine/world/monster_chase.h"

#include <cmath>

#include "engine/base/random.h"
#include "engine/data/data_state.h"
#include "engine/shell/shell_state.h"
#include "engine/world/geometry.h"
#include "engine/world/monster_movement.h"
#include "engine/world/world_state.h"

namespace vorrik {
namespace {

// A chase's own bounds: wider than roaming's, up to the map's last cells.
bool InsideChaseBounds(float x, float y) {
    return x > 1 && x < Data.MapWidth && y > 1 && y < Data.MapHeight;
}

bool FreeOneCellAway(int32_t m, const MonsterRecord& r, float angle) {
    float x = r.PositionX, y = r.PositionY;
    MovePolar(x, y, angle, 1);
    return IsFreeForMonster(m, x, y);
}

// A monster that finds no way turns counter-clockwise by at most 45 degrees.
void TurnAside(MonsterRecord& r) {
    r.Direction = NormalizeAngle(r.Direction, MinSingle(45, r.TurnRate));
}

// Steps by `step` along the side heading b that a probe found free, turning toward it.
void SideStep(int32_t m, MonsterRecord& r, float b, float step) {
    float nx = r.PositionX, ny = r.PositionY;
    MovePolar(nx, ny, b, step);
    if (IsFreeForMonster(m, nx, ny) && InsideChaseBounds(nx, ny)) {
        MoveMonsterTo(m, nx, ny);
        r.Direction = TurnTowards(r.Direction, b, r.TurnRate);
    } else {
        TurnAside(r);
    }
}

// Which right angle beside heading b a blocked monster tries, or none (-1) when it
// stays where it is this tick.
float SideOfFlight(int32_t m, MonsterRecord& r, float b, bool stillTurning) {
    float right = NextRightAngleRight(b);
    float left = NextRightAngleLeft(b);
    // The right angle nearer the heading goes first; the right-hand one on a tie.
    bool rightFirst = std::fabs(AngleDifference(b, right)) <= std::fabs(AngleDifference(b, left));
    float first = rightFirst ? right : left;
    float second = rightFirst ? left : right;
    if (FreeOneCellAway(m, r, first)) return first;
    if (FreeOneCellAway(m, r, second)) return second;
    if (!stillTurning) TurnAside(r);
    return -1;
}

float SideOfApproach(int32_t m, MonsterRecord& r, float b, float d, bool stillTurning) {
    if (stillTurning) return -1;
    float left = NextRightAngleLeft(b);
    if (FreeOneCellAway(m, r, left) && d > 0) return left;
    float right = NextRightAngleRight(b);
    if (FreeOneCellAway(m, r, right)) return right;
    TurnAside(r);
    return -1;
}

}  // namespace

void ChaseStep(int32_t m, float step) {
    MonsterRecord& r = Data.MonsterTable[m];
    // A monster that chased once keeps roaming after it loses sight of the player.
    r.Attributes |= MonsterAttr::kRoaming;
    const bool flees = r.Attributes & MonsterAttr::kFleesFromYou;
    float s = step;
    float d = Distance3D(World.PlayerX, World.PlayerY, r.PositionX, r.PositionY, 0, 0) - r.Size;
    if (s > d) s = d - 0.1f;  // it stops just short of touching
    if (d <= 0) s = 0;

    float b = BearingDegrees(World.PlayerX - r.PositionX, World.PlayerY - r.PositionY);
    if (flees) b = NormalizeAngle(b, 180);
    r.Direction = TurnTowards(r.Direction, b, r.TurnRate);
    const bool stillTurning = b != r.Direction;
    // It moves along its own heading, not straight at the player.
    b = r.Direction;
    if ((r.MovementFlags & MonsterMove::kDoNotApproachTooClose) && d < 3) return;

    float nx = r.PositionX, ny = r.PositionY;
    if (d > 0.2f) {
        // The sidestep's chance grows by 0.05 with each difficulty level above the middle.
        int32_t e = Shell.Game.ExperienceLevel - Shell.Game.NormalExperienceLevel;
        double chance = (e / 2.0 + 1) * 0.1;
        if (Rnd() < chance) b = NormalizeAngle(b, Rnd() < 0.5 ? -90.0f : 90.0f);
        MovePolar(nx, ny, b, s);
    }
    if (IsFreeForMonster(m, nx, ny) && InsideChaseBounds(nx, ny)) {
        MoveMonsterTo(m, nx, ny);
        return;
    }
    float side =
        flees ? SideOfFlight(m, r, b, stillTurning) : SideOfApproach(m, r, b, d, stillTurning);
    if (side >= 0) SideStep(m, r, side, s);
}

}  // namespace vorrik
