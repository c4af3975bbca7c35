#pragma once
#include <cstdint>

namespace vorrik {

// Queues the way-finding cue of a spot and facing (dead end, openings left, ahead, right
// ...), after a distance when the descriptive option is above 2, and answers the open-slot
// code. An automatic cue needs the descriptive option, and the same cue at the same facing
// is not given twice in a row unless the option is 2.
int32_t AnnounceSurroundings(float facing, float x, float y, bool automatic);
// Takes the cue last queued out of the sound queue when it has not started and the walls
// around the spot it was chosen for have changed since; the next automatic cue is then
// chosen afresh.
void WithdrawStaleCue();

}  // namespace vorrik
