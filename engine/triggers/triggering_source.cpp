#include "engine/triggers/triggering_source.h"

#include <algorithm>

#include "engine/data/data_state.h"
#include "engine/data/table_ops.h"
#include "engine/shell/upcalls.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

// A live row of the table, as far as both the count and the allocation reach; a number a
// script stored elsewhere is never read past the table.
template <class Rows>
bool InTable(const Rows& table, int32_t count, int32_t row) {
    return row >= 1 && row <= count && table.Contains(row);
}

void PlaceAt(TriggerRun& run, float x, float y, float z) {
    run.TriggeringX = x;
    run.TriggeringY = y;
    run.TriggeringZ = z;
}

// OWNINGMONSTER: the carrier of the triggering object; 0 when there is no such object or
// its carrier lies beyond the monster table.
int32_t CarrierOfTriggeringObject(const TriggerRun& run) {
    if (!InTable(Data.ObjectTable, Data.ObjectCount, run.TriggeringObject)) return 0;
    const int32_t m = Data.ObjectTable[run.TriggeringObject].MonsterNumber;
    return InTable(Data.MonsterTable, Data.MonsterCount, m) ? m : 0;
}

// OWNEDOBJECT: the first live object that the triggering monster carries; 0 for none.
int32_t FirstCarriedObject(const TriggerRun& run) {
    const int32_t last =
        std::min<int32_t>(Data.ObjectCount, static_cast<int32_t>(Data.ObjectTable.UpperBound()));
    for (int32_t i = 1; i <= last; ++i) {
        const ObjectRecord& o = Data.ObjectTable[i];
        if (o.ObjectType > 0 && o.MonsterNumber == run.TriggeringMonster) return i;
    }
    return 0;
}

void TakeMonster(TriggerRun& run, int32_t m) {
    run.TriggeringMonster = m;
    run.TriggeringSoundSource = -m;
    run.SourceKind = kSourceMonster;
    // With no monster row the position stays where the run had it.
    if (InTable(Data.MonsterTable, Data.MonsterCount, m)) {
        const MonsterRecord& r = Data.MonsterTable[m];
        PlaceAt(run, r.PositionX, r.PositionY, r.PositionZ);
    }
}

void TakeObject(TriggerRun& run, int32_t o) {
    run.TriggeringObject = o;
    run.TriggeringSoundSource = o;
    run.SourceKind = kSourceObject;
    if (InTable(Data.ObjectTable, Data.ObjectCount, o)) {
        const ObjectRecord& r = Data.ObjectTable[o];
        PlaceAt(run, r.PositionX, r.PositionY, r.PositionZ);
    }
}

}  // namespace

void SetTriggeringRow(TriggerRun& run, TriggerRecord& row) {
    switch (row.TriggerOwnerKind) {
        case 1:
            TakeMonster(run, row.TriggerOwnerId > 0 ? FindMonsterById(row.TriggerOwnerId)
                                                    : CarrierOfTriggeringObject(run));
            break;
        case 2:
            if (row.TriggerOwnerId > 0) {
                TakeObject(run, FindObjectById(row.TriggerOwnerId));
            } else if (const int32_t o = FirstCarriedObject(run); o > 0) {
                TakeObject(run, o);
            }
            break;
        default:
            run.TriggeringSoundSource = 0;
            PlaceAt(run, World.PlayerX, World.PlayerY, World.PlayerZ);
            run.SourceKind = kSourcePlayer;
            break;
    }
}

}  // namespace vorrik
