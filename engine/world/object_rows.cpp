/*
 * Manages the rows of the object table, which count from 1 and are free when ObjectType is 0.
 * Creating an object reuses the first free row or grows the table, and destroying one only frees
 * its row, so row numbers stay put and scans must skip the free ones. The remaining functions run
 * an object's trigger, find a slot for a timed object and search by cell or distance.
 */
#include "engine/world/object_rows.h"

#include "engine/audio/sound_play.h"
#include "engine/base/numbers.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/table_ops.h"
#include "engine/shell/upcalls.h"
#include "engine/world/geometry.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {
constexpr int32_t kTimedObjectSlots = 10;
}  // namespace

bool RunObjectEvent(int32_t i, int32_t bit) {
    const LevelLoadWatch watch;
    Up.RunTrigger(Data.ObjectTable[i].TriggerNumber, kSourceObject, i, bit);
    // After a level load row i belongs to another object, so its attributes must not be touched.
    if (watch.LevelLoaded()) return false;
    // Looked up only now, because the trigger may have changed the table.
    ObjectRecord& after = Data.ObjectTable[i];
    if (Has(after.Attributes, ObjectAttr::kTriggerOnceOnly)) after.Attributes &= ~bit;
    return true;
}

bool IsCarried(int32_t attributes) {
    return (attributes & (ObjectAttr::kOnMonster | ObjectAttr::kInInventory)) != 0;
}

// Heights are ignored. The result is negative inside the object's radius: 0.3 from the centre of
// an object of size 0.5 gives -0.2.
float FlatEdgeDistance(int32_t object) {
    const ObjectRecord& o = Data.ObjectTable[object];
    return Distance3D(World.PlayerX, World.PlayerY, o.PositionX, o.PositionY, 0, 0) - o.Size;
}

int32_t CreateObject(int32_t type, float x, float y) {
    int32_t row = 0;
    for (int32_t i = 1; i <= Data.ObjectCount && row == 0; ++i)
        if (Data.ObjectTable[i].ObjectType == 0) row = i;
    if (row == 0) {
        // Callers get 0 when the table is full and nothing was created.
        if (Data.ObjectCount >= kMaxObjectRows) return 0;
        ResizeObjectTable(Data.ObjectCount + 1);
        row = ++Data.ObjectCount;
    }
    // Taken after the resize, so that it refers to the table as it now is.
    ObjectRecord& o = Data.ObjectTable[row];
    o.ObjectType = type;
    // Trigger rows that cached the row's previous occupant must find their owner again.
    for (int32_t t = 1; t <= Data.TriggerCount; ++t) {
        TriggerRecord& r = Data.TriggerTable[t];
        // Has to run while the row still holds its old ObjectId, which is overwritten at the end.
        if (r.TriggerOwnerId == o.ObjectId) r.TriggerOwnerIndex = 0;
    }
    o.PositionX = x;
    o.PositionY = y;
    o.PositionZ = 0;
    // Replaces the old occupant's attributes as a whole; the locator ignores the new object while
    // this bit is set.
    o.Attributes = ObjectAttr::kNotDetectable;
    o.MonsterNumber = 0;
    o.SoundWave.clear();
    o.NameWave.clear();
    o.ContactSoundPlayed = 0;
    o.Size = 0;
    o.Value1 = 0;
    o.Value2 = 0;
    o.ObjectId = row;
    return row;
}

int32_t FindFreeTimedObjectSlot() {
    for (int32_t s = 1; s <= kTimedObjectSlots; ++s)
        if (World.TimedObject[s] == 0) return s;
    PlaySound(Def.MenuBeepSound, 0, -1, 0, 0, 0);
    return 0;
}

// Matches only detectable doors. Cells count from 1, so a door at x 3.4 is in column 4.
bool FindObjectAtCell(int32_t column, int32_t row) {
    for (int32_t i = 1; i <= Data.ObjectCount; ++i) {
        const ObjectRecord& o = Data.ObjectTable[i];
        if (o.ObjectType == ObjectKind::kDoor && !(o.Attributes & ObjectAttr::kNotDetectable) &&
            Int(o.PositionX) + 1 == column && Int(o.PositionY) + 1 == row)
            return true;
    }
    return false;
}

// Answers the row number as a float, or 0 when no object's edge is nearer than 200. Carried
// objects and types from kRemains upwards are left out.
float FindNearestObject(float x, float y) {
    float best = 200;
    int32_t result = 0;
    for (int32_t i = 1; i <= Data.ObjectCount; ++i) {
        const ObjectRecord& o = Data.ObjectTable[i];
        if (IsCarried(o.Attributes) || o.ObjectType <= 0 || o.ObjectType >= ObjectKind::kRemains)
            continue;
        float d = Distance3D(x, y, o.PositionX, o.PositionY, 0, 0) - o.Size;
        if (d < best) {
            best = d;
            result = i;
        }
    }
    return static_cast<float>(result);
}

int32_t DestroyObject(int32_t i, int32_t otherwise) {
    const int32_t type = Def.Type99ObjectsOn != 0 ? ObjectKind::kRemains : otherwise;
    // The remains are created before row i is freed. In the other order CreateObject could hand
    // out row i itself, and the line that frees it would wipe the remains.
    const int32_t left =
        type != 0 ? CreateObject(type, Data.ObjectTable[i].PositionX, Data.ObjectTable[i].PositionY)
                  : 0;
    Data.ObjectTable[i].ObjectType = 0;
    return left;
}

}  // namespace vorrik
