#pragma once
#include <cstdint>
#include <string>

// Number speech is queued through here, and its callers reach it with the queue.
#include "engine/audio/number_speech.h"

namespace vorrik {

// The sound queue: a ring of 40 sounds played one after another, each starting when the
// one before has finished. Any name PlaySound takes may be queued, "#" texts included.

// Starts the next sound when the current one has finished; cheap when there is nothing
// to do. The game loop, the timed wait and every loop that waits on speech call it.
void PumpSoundQueue();
// Appends a sound; while the queue is full it waits, pumping, for a place.
void QueueSound(const std::string& name, int32_t volume, int32_t frequency, int32_t pan);
// The number of the sound queued last; sounds are numbered from 1 as they are queued.
uint64_t LastQueuedSerial();
// True while a sound numbered `first` to `last` waits in the queue, not yet started.
bool QueuedSoundsWaiting(uint64_t first, uint64_t last);
// Takes the sounds numbered `first` to `last` that have not started out of the queue; the
// queue passes over them.
void WithdrawQueuedSounds(uint64_t first, uint64_t last);
// Stops the queue's current sound and empties the queue.
void StopSoundQ();
// Plays the queue to its end and returns when the last sound has finished; when
// interruptible, a key (Shell.Keys.LastKey) stops and empties the queue and returns at once.
void FlushSoundQueue(bool interruptible);

}  // namespace vorrik
