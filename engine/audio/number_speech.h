#pragma once
#include <cstdint>

namespace vorrik {

// Queues the recorded words of a number (the number files of NumberSoundFolder), each at
// the volume, frequency and pan given; 0 and below say the zero sound. While the speech
// word list is in force the number is spoken as text instead: at once when the queue is
// idle, else queued as text behind what it holds. Returns once queued.
void SayNumber(int64_t number, int32_t volume, int32_t frequency, int32_t pan);
// Queues the words of a number below 1000; nothing for 0.
void SayUpTo999(int64_t number, int32_t volume, int32_t frequency, int32_t pan);

}  // namespace vorrik
