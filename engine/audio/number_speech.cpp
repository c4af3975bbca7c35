/*
 * Turns a number into entries of the sound queue, one recorded word each, or into text while the
 * speech word list is in force. SayNumber chooses the wording and splits off millions, thousands
 * or the hundreds of a year, and SayUpTo999 breaks each part into hundreds, tens and a last word.
 * The larger parts have to be queued first, since the order of queueing is the order of speaking.
 */
#include "engine/audio/number_speech.h"

#include <string>

#include "engine/audio/audio_state.h"
#include "engine/audio/sound_handles.h"
#include "engine/audio/sound_queue.h"
#include "engine/audio/speech.h"
#include "engine/data/definition.h"
#include "engine/shell/shell.h"

namespace vorrik {
namespace {

constexpr int64_t kHundred = 100, kThousand = 1000, kMillion = 1000000;

void QueueNumberWord(int64_t n, int32_t volume, int32_t frequency, int32_t pan) {
    QueueSound(Def.NumberSoundFolder + std::to_string(n) + ".wav", volume, frequency, pan);
}

}  // namespace

void SayUpTo999(int64_t n, int32_t volume, int32_t frequency, int32_t pan) {
    if (n >= kHundred) {
        int64_t hundreds = n / kHundred;
        n -= kHundred * hundreds;
        DoEvents();
        QueueNumberWord(hundreds, volume, frequency, pan);
        DoEvents();
        QueueNumberWord(kHundred, volume, frequency, pan);
    }
    // 20 is a single word and skips this split: 120 gives 1, 100, 20, while 121 gives 1, 100, 20,
    // 1.
    if (n > 20) {
        int64_t tens = n / 10;
        n -= 10 * tens;
        DoEvents();
        QueueNumberWord(10 * tens, volume, frequency, pan);
    }
    if (n > 0) {
        DoEvents();
        QueueNumberWord(n, volume, frequency, pan);
    }
}

void SayNumber(int64_t n, int32_t volume, int32_t frequency, int32_t pan) {
    if (n <= 0) {
        QueueSound(Def.ZeroSound, volume, frequency, pan);
        return;
    }
    if (Audio.WordListActive) {
        // Equal indexes mean that the last entry written has been started; its sound may still be
        // playing, hence the second test.
        PumpSoundQueue();
        // Behind what the queue still holds (a sound playing, a silent gap, words waiting)
        // the number waits its turn as text, so that a report keeps its order.
        if (Audio.QueueReadIndex != Audio.QueueWriteIndex || IsPlaying(Audio.QueueHandle)) {
            QueueSound("#" + std::to_string(n), volume, frequency, pan);
            return;
        }
        speak(std::to_string(n), false);
        return;
    }
    if (n >= 1001 && n <= 9998) {
        // Read like a year: 1984 is nineteen, eighty, four; 1905 nineteen, hundred, five.
        int64_t hundreds = n / kHundred, rest = n - kHundred * hundreds;
        SayUpTo999(hundreds, volume, frequency, pan);
        if (rest < 10) QueueNumberWord(kHundred, volume, frequency, pan);
        if (rest > 0) SayUpTo999(rest, volume, frequency, pan);
        return;
    }
    // The year reading was decided on the whole number, so 2005000 gives 2, 1000000, 5, 1000; the
    // rest of 0 adds no word.
    if (n >= kMillion) {
        int64_t millions = n / kMillion;
        n -= kMillion * millions;
        SayUpTo999(millions, volume, frequency, pan);
        QueueNumberWord(kMillion, volume, frequency, pan);
    }
    if (n < kThousand) {
        SayUpTo999(n, volume, frequency, pan);
        return;
    }
    int64_t thousands = n / kThousand, rest = n - kThousand * thousands;
    SayUpTo999(thousands, volume, frequency, pan);
    QueueNumberWord(kThousand, volume, frequency, pan);
    SayUpTo999(rest, volume, frequency, pan);
}

}  // namespace vorrik
