#pragma once

namespace vorrik {

// Tells the player which way they face: a three-digit compass bearing or the nearest
// compass word panned by the offset. Queued or played at once (the bearing is always
// queued).
void AnnounceFacing(bool queued);

}  // namespace vorrik
