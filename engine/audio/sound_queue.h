#pragma once
#include <string>

namespace vorrik {

// Plays the queue's next sound when the current one has finished.
void PumpSoundQueue();

// Appends a sound to the queue; the queue's sounds play one after another.
void QueueSound(const std::string& name, int volume, int frequency, int pan);
// Stops the queue's current sound and empties the queue.
void StopSoundQ();
// Plays the queue to its end; an interruptible flush ends at a key.
void FlushSoundQueue(bool interruptible);
// Queues the spoken form of a whole number.
void SayNumber(long number, int volume, int frequency, int pan);

}  // namespace vorrik
