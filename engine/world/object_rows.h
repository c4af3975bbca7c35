#pragma once
#include <cstdint>

namespace vorrik {

// The most rows the object table holds.
constexpr int32_t kMaxObjectRows = 32767;

// A new object of the type at (x, y): the first free row (type 0), else a new last row.
// The row starts undetectable with no sounds, size or values and its row number as its
// identifier; its trigger rows look their owner up afresh. Returns 0, changing nothing,
// when the table is full.
int32_t CreateObject(int32_t type, float x, float y);
// Object `i` is destroyed: its row is freed (type 0) after what it leaves is created where
// it stood, remains with Type99ObjectsOn, else an object of type `otherwise` (0 nothing).
// Returns the row left, 0 none.
int32_t DestroyObject(int32_t i, int32_t otherwise);
// The first free timed-object slot 1..10; with all taken, the menu beep and 0.
int32_t FindFreeTimedObjectSlot();
// A closed door (a detectable type-2 object) stands in the level map cell.
bool FindObjectAtCell(int32_t column, int32_t row);
// The nearest free-standing ordinary object to the point, measured to its edge in the
// plane, nearer than 200; 0 when none.
float FindNearestObject(float x, float y);

// Runs object i's trigger for the event `bit`, started by the object; an object marked to
// trigger once forgets the event afterwards. False when the chain loaded another level,
// whose row i is another object: the caller then leaves the rows alone.
bool RunObjectEvent(int32_t i, int32_t bit);

// An object on a monster or in the player's inventory.
bool IsCarried(int32_t attributes);
// From the player to the object's edge, in the plane.
float FlatEdgeDistance(int32_t object);

}  // namespace vorrik
