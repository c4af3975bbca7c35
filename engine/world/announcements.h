#pragma once
#include <cstdint>

namespace vorrik {

// Spoken orientation: where a point lies from the player, what and where an object is, and
// the room the player stands in (its size in facing order and its exits).
void AnnounceDirection(float x, float y);
void AnnounceFocusedObject(int32_t object);
void AnnouncePosition(int32_t column, int32_t row);

}  // namespace vorrik
