#pragma once
#include <cstdint>
#include <string>

namespace vorrik {

struct ObjectRecord;

// The spoken answers of the report keys: a sound or a number queued at the announcement
// volume, in the centre.
void QueueAnnounced(const std::string& name);
void SayAnnounced(int32_t number);

// The rounds held of the ammunition the weapon in hand uses; false when it uses none, or a
// type the ammunition table does not hold.
bool AmmunitionInHand(int32_t& rounds);

// The object the locator has in focus while its row holds an object; nullptr otherwise.
const ObjectRecord* FocusedObjectRow();

}  // namespace vorrik
