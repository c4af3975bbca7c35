#include "engine/world/announcements.h"

namespace vorrik {

// Placeholder: the direction announcement lands with its own issue.
void AnnounceDirection(float, float) {}

// Placeholder: the object announcement lands with its own issue.
void AnnounceFocusedObject(int32_t) {}

// Placeholder: the room announcement lands with its own issue.
void AnnouncePosition(int32_t, int32_t) {}

}  // namespace vorrik
