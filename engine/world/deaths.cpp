#include "engine/world/deaths.h"

#include <algorithm>
#include <cmath>

#include "engine/base/engine_error.h"
#include "engine/base/random.h"
#include "engine/data/data_state.h"
#include "engine/input/input_state.h"
#include "engine/shell/shell.h"
#include "engine/shell/upcalls.h"
#include "engine/world/monsters.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

// Row 0 holds no monster: an object carried by "monster 0" is one carried by nobody.
MonsterRecord& LiveMonsterRow(int32_t m) {
    if (m < 1) ThrowSubscript();
    return Data.MonsterTable[m];
}

}  // namespace

void OnMonsterAttacked(int32_t m) {
    // The monster now notices the player anywhere on the map.
    SkipOnError([&] {
        LiveMonsterRow(m).DetectDistance =
            std::sqrt(Data.MapWidth * Data.MapWidth + Data.MapHeight * Data.MapHeight);
    });
    SkipOnError([&] { LiveMonsterRow(m).Attributes &= ~MonsterAttr::kDefensiveOnly; });
    // Below half its health a monster may take flight; one without a known full health
    // never does.
    SkipOnError([&] {
        MonsterRecord& r = LiveMonsterRow(m);
        if (r.OriginalHitPoints == 0) return;
        if (static_cast<double>(r.HitPoints) / r.OriginalHitPoints < 0.5 && Rnd() < 0.1 &&
            !(r.MovementFlags & MonsterMove::kNoAutoFleeing))
            r.Attributes |= MonsterAttr::kFleesFromYou;
    });
    SkipOnError([&] {
        const MonsterRecord& r = LiveMonsterRow(m);
        if (!(r.Attributes & MonsterAttr::kTriggerWhenAttacked) || r.TriggerNumber <= 0 ||
            Input.LevelBuildingMode)
            return;
        RunMonsterEvent(m, MonsterAttr::kTriggerWhenAttacked);
    });
}

void MonsterKilled(int32_t m, bool runTrigger) {
    const MonsterRecord monster = LiveMonsterRow(m);
    // The first object dropped stays linked to the monster until the death chain has run,
    // so that the chain can still find what the monster carried.
    int32_t first = 0;
    const long objects = std::min<long>(Data.ObjectCount, Data.ObjectTable.UpperBound());
    for (long i = 1; i <= objects; ++i) {
        ObjectRecord& o = Data.ObjectTable[i];
        if (o.MonsterNumber != m) continue;
        o.PositionX = monster.PositionX;
        o.PositionY = monster.PositionY;
        o.Attributes &= ~(ObjectAttr::kOnMonster | ObjectAttr::kDraggedByMonster);
        if (first == 0) {
            first = static_cast<int32_t>(i);
        } else {
            o.MonsterNumber = 0;
        }
    }
    if (runTrigger && (monster.Attributes & MonsterAttr::kTriggerWhenDead) &&
        monster.TriggerNumber > 0 && !Input.LevelBuildingMode) {
        const LevelLoadWatch watch;
        Up.RunTrigger(monster.TriggerNumber, kSourceMonster, m, MonsterAttr::kTriggerWhenDead);
        // After a load rows m and `first` hold the new level's monster and object.
        if (watch.LevelLoaded()) return;
        // A death chain runs once, whether or not it was marked to run once only.
        LiveMonsterRow(m).Attributes &= ~MonsterAttr::kTriggerWhenDead;
    }
    if (first > 0 && Data.ObjectTable.Contains(first)) Data.ObjectTable[first].MonsterNumber = 0;
}

void PlayerDied() {
    if (Input.TotallyInvincible != 0) {
        World.HitPoints = World.MaxHitPoints;
        return;
    }
    World.HitPoints = -1;
    if (Data.DeathTrigger > 0) {
        // The level's script decides what follows.
        Up.RunTrigger(Data.DeathTrigger, kSourcePlayer, 0, 0);
        return;
    }
    WaitSeconds(3, false);
    Shell.Game.GameOver = true;
}

}  // namespace vorrik
