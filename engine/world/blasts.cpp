#include "engine/world/blasts.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_cues.h"
#include "engine/audio/sound_play.h"
#include "engine/base/numbers.h"
#include "engine/base/random.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/level_map.h"
#include "engine/data/world_tables.h"
#include "engine/input/input_state.h"
#include "engine/shell/shell.h"
#include "engine/shell/upcalls.h"
#include "engine/world/deaths.h"
#include "engine/world/difficulty.h"
#include "engine/world/geometry.h"
#include "engine/world/object_rows.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

// Target kinds of the weapon-hit rules that spare a target from a blast.
constexpr int32_t kRuleMonster = 1;
constexpr int32_t kRuleObject = 2;
constexpr int32_t kRulePlayer = 4;

// The share of the full damage at edge distance e: all of it within the radius, falling
// linearly to none at twice the radius.
double Falloff(float radius, float e) {
    return e <= radius ? 1.0 : (2.0 * radius - e) / radius;
}

void BlastPlayer(float radius, float x, float y, float z, double roll) {
    if (!Up.FindWeaponHitRule(kRulePlayer, 0)) return;
    const float e = Distance3D(World.PlayerX, World.PlayerY, x, y, World.PlayerZ, z);
    if (!(e < 2 * radius)) return;
    // A wall on the flat line between the blast and the player shields the player.
    const float toPlayer = BearingDegrees(World.PlayerX - x, World.PlayerY - y);
    if (LineOfSight(x, y, 0, 0, Def.SightStep, toPlayer, 0, e, false) < 0) return;
    SkipOnError([&] {
        World.HitPoints =
            ToSingle(World.HitPoints - Falloff(radius, e) * roll * DifficultyFactor());
    });
    World.BlastHitSomething = true;
    Up.SetResult(static_cast<float>(roll));
    if (Input.TotallyInvincible != 0) World.HitPoints = World.MaxHitPoints;
    if (World.HitPoints < 0) return;  // the game step takes the death
    if (Data.PlayerHitTrigger > 0) {
        Up.RunTrigger(Data.PlayerHitTrigger, kSourcePlayer, 0, 0);
    } else {
        PlayHurtSound();
    }
}

void BlastMonster(float radius, float x, float y, float z, double roll, int32_t m) {
    auto row = [m]() -> MonsterRecord& { return Data.MonsterTable[m]; };
    if (!Up.FindWeaponHitRule(kRuleMonster, row().MonsterId) || row().HitPoints <= 0) return;
    const float e =
        Distance3D(x, y, row().PositionX, row().PositionY, z, row().PositionZ) - row().Size;
    if (!(e < 2 * radius)) return;
    if (!(LineOfSight(x, y, z, m, Def.SightStep, -1, 0, 0, Def.Use3DDistances) > 0)) return;
    // A monster that shots cannot touch still feels the whole blast.
    const double share = Has(row().Attributes, MonsterAttr::kCantBeShot) ? 1.0 : Falloff(radius, e);
    SkipOnError([&] {
        const double loss = CheckedDivide(share * roll, DifficultyFactor());
        row().HitPoints = RoundToInt32(static_cast<double>(row().HitPoints) - loss);
    });
    World.BlastHitSomething = true;
    OnMonsterAttacked(m);
}

// A shootable object that the blast destroys, or whose shot trigger it runs.
void BlastDestroys(int32_t i) {
    auto row = [i]() -> ObjectRecord& { return Data.ObjectTable[i]; };
    if (Has(row().Attributes, ObjectAttr::kTriggerWhenShot) && row().TriggerNumber > 0) {
        RunObjectEvent(i, ObjectAttr::kTriggerWhenShot);
        return;
    }
    DestroyObject(i, 0);
}

void BlastObject(float radius, float x, float y, float z, int32_t i) {
    auto row = [i]() -> ObjectRecord& { return Data.ObjectTable[i]; };
    constexpr int32_t kTarget = ObjectAttr::kCanBeShot | ObjectAttr::kTriggerWhenShot;
    if (!Has(row().Attributes, kTarget) || row().ObjectType <= 0 || IsCarried(row().Attributes))
        return;
    if (!Up.FindWeaponHitRule(kRuleObject, row().ObjectId)) return;
    const bool positioned = Has(row().Attributes, ObjectAttr::k3DPositioned);
    const float e = Distance3D(x, y, row().PositionX, row().PositionY, positioned ? z : 0,
                               positioned ? row().PositionZ : 0) -
                    row().Size;
    bool inside = e <= radius;
    if (!inside && !(e < 2 * radius && Falloff(radius, e) > Rnd())) return;
    World.BlastHitSomething = true;
    if (row().ObjectType == ObjectKind::kDoor) {
        // A blasted door can no longer be opened; only a close blast takes it away.
        row().Value1 = static_cast<float>(RoundToInt32(Int(row().Value1)) | DoorFlag::kNotUsable);
        if (!inside) return;
    } else if (row().ObjectType == ObjectKind::kTimedExplosive) {
        for (long slot = 1; slot <= World.TimedObject.UpperBound(); ++slot)
            if (World.TimedObject[slot] == i) World.TimedObject[slot] = 0;
    }
    BlastDestroys(i);
}

}  // namespace

void BlastWallCells(float radius, float x, float y, int32_t bits) {
    World.BlastHitSomething = false;
    if (!std::isfinite(radius) || !std::isfinite(x) || !std::isfinite(y)) return;
    const double cx = Int(x + 1);
    const double cy = Int(y + 1);
    const double k = Int(radius + 1);
    // Cells outside the map are passed over, so the sweep keeps to it.
    const double width = std::min<double>(Data.MapWidth, Data.LevelMap.Columns());
    const double height = std::min<double>(Data.MapHeight, Data.LevelMap.Rows());
    if (!(width >= 1 && height >= 1)) return;
    auto within = [](double v, double top) {
        return static_cast<long>(std::clamp(v, 0.0, top + 1));
    };
    const long left = within(std::max(1.0, cx - k), width);
    const long right = within(std::min(width, cx + k), width);
    const long bottom = within(std::max(1.0, cy - k), height);
    const long top = within(std::min(height, cy + k), height);
    bool wallsFell = false;
    for (long c = left; c <= right; ++c) {
        for (long w = bottom; w <= top; ++w) {
            // The blast reaches a cell when the point it throws toward the cell's centre
            // lands in or beyond it.
            const float bearing =
                BearingDegrees(static_cast<float>(c - 0.5 - x), static_cast<float>(w - 0.5 - y));
            float px = x, py = y;
            MovePolar(px, py, bearing, radius);
            const float pc = static_cast<float>(Int(px + 1));
            const float pw = static_cast<float>(Int(py + 1));
            if (!IsBetween(static_cast<float>(cx), pc, static_cast<float>(c)) ||
                !IsBetween(static_cast<float>(cy), pw, static_cast<float>(w)))
                continue;
            int32_t& cell = Data.LevelMap(c, w);
            if ((cell & bits) == 0) continue;
            cell &= ~bits;
            if (bits & kWallBit) wallsFell = true;
        }
    }
    if (wallsFell) PlaySound(Def.WallBlastSound, 0, -1, 0, 0, 0);
}

void BlastCreatures(float radius, float x, float y, float z, float damage) {
    // One roll for the whole blast, between half and one and a half times the damage.
    const double roll = Rnd() * damage + damage / 2.0;
    // A chain that the blast sets off may load a level: the blast stays in the old one.
    const LevelLoadWatch watch;
    BlastPlayer(radius, x, y, z, roll);
    const int32_t count = Data.MonsterCount;
    for (int32_t m = 1; m <= count && !watch.LevelLoaded(); ++m)
        SkipOnError([&] { BlastMonster(radius, x, y, z, roll, m); });
}

void BlastObjects(float radius, float x, float y, float z) {
    // A trigger run by a blasted object may add rows; those are not in this blast.
    const LevelLoadWatch watch;
    const int32_t count = Data.ObjectCount;
    for (int32_t i = 1; i <= count && !watch.LevelLoaded(); ++i)
        SkipOnError([&] { BlastObject(radius, x, y, z, i); });
}

}  // namespace vorrik
