#pragma once
#include <cstdint>

namespace vorrik {

// What the object locator gathers during one objects pass: the nearest detectable object
// in hearing range with a clear line and its distance, the first object newly marked as a
// candidate, and whether anything was announced.
struct LocatorPass {
    float Nearest = 100;
    int32_t Object = 0;
    int32_t FirstCandidate = 0;
    bool NothingAnnounced = true;
};

// Offers object i, at flat edge distance d from the player, during the sweep.
void LocatorCandidate(LocatorPass& pass, int32_t i, float d);
// After the sweep: focuses the nearest object, plays its direction, arrival or new-object
// cue, speaks its name and distance, uses a door on arrival, and switches the locator on
// and off when it does not stay on.
void LocatorFocusStep(LocatorPass& pass);

}  // namespace vorrik
