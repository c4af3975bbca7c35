#include "engine/audio/sound_queue.h"

namespace vorrik {

void PumpSoundQueue() {}
void QueueSound(const std::string& name, int volume, int frequency, int pan) {}
void StopSoundQ() {}
void FlushSoundQueue(bool interruptible) {}
void SayNumber(long number, int volume, int frequency, int pan) {}

}  // namespace vorrik
