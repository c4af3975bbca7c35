#include "engine/world/monster_movement.h"

#include <cmath>
#include <string>

#include "engine/audio/sound_handles.h"
#include "engine/base/numbers.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/input/input_state.h"
#include "engine/platform/platform.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"
#include "engine/world/geometry.h"
#include "engine/world/map_cells.h"
#include "engine/world/monster_chase.h"
#include "engine/world/monster_roaming.h"
#include "engine/world/obstruction_index.h"
#include "engine/world/regions.h"
#include "engine/world/world_state.h"

namespace vorrik {
namespace {

// A row the table no longer holds (a script removed it during the pass) raises a
// subscript error here, which skips the step that asked.
MonsterRecord& Row(int32_t m) {
    return Data.MonsterTable[m];
}

// Falls while heights count; a positive vertical speed moves down, with no floor.
void Fall(MonsterRecord& r) {
    if (!Def.Use3DDistances || (r.VerticalAcceleration == 0 && r.VerticalSpeed == 0)) return;
    r.VerticalSpeed += r.VerticalAcceleration;
    if (r.TerminalVelocity != 0 && r.VerticalSpeed > r.TerminalVelocity)
        r.VerticalSpeed = r.TerminalVelocity;
    r.PositionZ -= r.VerticalSpeed;
}

bool IsPassive(const MonsterRecord& r) {
    return (r.Attributes & (MonsterAttr::kTotallyPassive | MonsterAttr::kDefensiveOnly)) ||
           (r.MovementFlags & MonsterMove::kDoNotApproachWhenDetected);
}

// A monster that has noticed the player (its loop is running) chases while it sees the
// player's body within its detection distance, unless it is passive or the player is
// invisible.
bool SeesPlayerToChase(int32_t m, const MonsterRecord& r, bool passive) {
    if (r.SoundBuffer1 <= 0 || passive || Input.Invisibility != 0) return false;
    float v = LineOfSight(World.PlayerX, World.PlayerY, World.PlayerZ, m, Def.SightStep, -1, 0, 0,
                          Def.Use3DDistances);
    return v > 0 && v < r.DetectDistance;
}

void MoveOneMonster(int32_t m) {
    float oldX = 0, oldY = 0, oldDirection = 0;
    bool awake = false, passive = false;
    float step = 0;
    SkipOnError([&] {
        MonsterRecord& r = Row(m);
        oldX = r.PositionX;
        oldY = r.PositionY;
        oldDirection = r.Direction;
    });
    SkipOnError([&] { Fall(Row(m)); });
    SkipOnError([&] {
        const MonsterRecord& r = Row(m);
        awake = !(r.Attributes & MonsterAttr::kAsleep) && r.HitPoints > 0;
        passive = IsPassive(r);
        // Each difficulty level above the middle one adds a quarter of the speed.
        int32_t e = Shell.Game.ExperienceLevel - Shell.Game.NormalExperienceLevel;
        step = (static_cast<float>(e) / 4 + 1) * r.Speed;
    });
    if (awake) {
        bool chased = false;
        SkipOnError([&] {
            if (SeesPlayerToChase(m, Row(m), passive)) {
                chased = true;
                ChaseStep(m, step);
            }
        });
        if (!chased) {
            SkipOnError([&] {
                if (Row(m).Attributes & MonsterAttr::kRoaming) RoamingStep(m, step, passive);
            });
        }
    }
    const LevelLoadWatch watch;
    SkipOnError([&] {
        const MonsterRecord& r = Row(m);
        if (Int(r.PositionX) == Int(oldX) && Int(r.PositionY) == Int(oldY)) return;
        CheckRegions(oldX, oldY, r.PositionX, r.PositionY, m);
    });
    // After a load row m is another level's monster.
    if (watch.LevelLoaded()) return;
    // The region triggers may have changed the row; it is read again from here on.
    SkipOnError([&] {
        const MonsterRecord& r = Row(m);
        if (Def.NonPlayerVelocity > 0 && r.SoundBuffer1 > 0 && r.SoundBuffer1 < kUnplacedSound &&
            !(r.MovementFlags & MonsterMove::kNoDoppler)) {
            setVelocityM(r.SoundBuffer1, r.PositionX - oldX, r.PositionY - oldY, 0,
                         Def.NonPlayerVelocity);
        }
    });
    SkipOnError([&] {
        const MonsterRecord& r = Row(m);
        if (r.Direction != oldDirection && r.SoundBuffer1 > 0 &&
            (r.Attributes & MonsterAttr::kSoundCone)) {
            SoundConeOrientation(r.SoundBuffer1, r.Direction);
        }
    });
    SkipOnError([&] {
        MonsterRecord& r = Row(m);
        r.Moved = r.PositionX != oldX || r.PositionY != oldY;
    });
}

// A coordinate as the trace writes it: rounded to tenths, halves to even.
double Tenths(float v) {
    return std::nearbyint(static_cast<double>(v) * 10) / 10;
}

// Appends the traced monster's position and heading to the clipboard, one line a pass,
// so that a designer can paste the path it took.
void AppendTraceLine() {
    const MonsterRecord& r = Row(World.TracedMonster);
    std::string line = "\r\n" + NumberText(Tenths(r.PositionX)) + ", " +
                       NumberText(Tenths(r.PositionY)) + "," +
                       std::to_string(RoundToInt32(r.Direction));
    auto* window = platform::Plat().window;
    if (!window) return;
    window->SetClipboard(window->GetClipboard() + line);
}

}  // namespace

void MoveMonsterTo(int32_t m, float x, float y) {
    MonsterRecord& r = Row(m);
    r.PositionX = x;
    r.PositionY = y;
    NoteMonsterMoved(m);
}

bool IsFreeForMonster(int32_t m, float x, float y) {
    const MonsterRecord& r = Row(m);
    if (!(r.MovementFlags & MonsterMove::kMoveThroughWalls) && IsWall(x, y)) return false;
    if (GetCell(x, y) & kClosedToMonstersBit) return false;
    return !IsPositionBlocked(x, y, r.PositionZ, m, r.Size);
}

void MoveMonsters() {
    if (Input.LevelBuildingMode || Shell.Game.TrainingMode != 0) return;
    // Rows that a trigger adds during the pass wait for the next one.
    const int32_t count = Data.MonsterCount;
    ObstructionIndexScope index;
    const LevelLoadWatch watch;
    for (int32_t m = 1; m <= count && !watch.LevelLoaded(); ++m) {
        if (!Data.MonsterTable.Contains(m)) break;
        MoveOneMonster(m);
    }
    if (World.TracedMonster > 0) SkipOnError([] { AppendTraceLine(); });
}

}  // namespace vorrik
