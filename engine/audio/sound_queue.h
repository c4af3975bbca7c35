#pragma once

namespace vorrik {

// Plays the queue's next sound when the current one has finished.
void PumpSoundQueue();

}  // namespace vorrik
