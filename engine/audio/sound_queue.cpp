#include "engine/audio/sound_queue.h"

#include "engine/audio/audio_state.h"
#include "engine/audio/ogg_library.h"
#include "engine/audio/sound_handles.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/speech.h"
#include "engine/base/engine_error.h"
#include "engine/base/error_policy.h"
#include "engine/platform/platform.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"

namespace vorrik {
namespace {

constexpr int32_t kQueueLength = 40;

int32_t After(int32_t entry) {
    return entry >= kQueueLength ? 1 : entry + 1;
}

// The waits below look at the sound device between passes of the engine's wait. An
// interruptible one wakes at input, which its next look at the keys then takes.
void Breathe(bool interruptible) {
    WaitPass(kWatchPass, interruptible ? LeaveEventsToCaller : nullptr);
}

// Calls `visit` with the entry of every sound that waits, not yet started.
template <class Visit>
void EachWaitingEntry(Visit visit) {
    for (int32_t entry = Audio.QueueReadIndex; entry != Audio.QueueWriteIndex;) {
        entry = After(entry);
        visit(entry);
    }
}

// A key pressed during an interruptible wait stops the queue.
bool KeyStopsFlush(bool interruptible) {
    if (!interruptible) return false;
    DoEvents();
    if (Shell.Keys.LastKey == 0) return false;
    StopSoundQ();
    return true;
}

}  // namespace

void PumpSoundQueue() {
    PumpSpeech();
    if (Audio.QueueWriteIndex == Audio.QueueReadIndex) return;
    // A sound that fails is passed over; the next pump goes on with the next entry.
    IgnoreErrors([] {
        // A handle of 0 (a spoken entry, or a sound that could not play) is not playing.
        if (IsPlaying(Audio.QueueHandle)) return;
        int32_t entry = After(Audio.QueueReadIndex);
        Audio.QueueReadIndex = entry;
        // Entries taken back are passed over.
        while (Audio.QueueSerial[entry] == 0) {
            if (entry == Audio.QueueWriteIndex) return;
            entry = After(entry);
            Audio.QueueReadIndex = entry;
        }
        DeleteSound(Audio.QueueHandle);
        Audio.QueueHandle =
            PlaySound(Audio.QueueName[entry], Audio.QueueVolume[entry], Audio.QueueFrequency[entry],
                      Audio.QueuePan[entry], 0, PlayNonStatic | PlayCategory3);
    });
}

void QueueSound(const std::string& name, int32_t volume, int32_t frequency, int32_t pan) {
    for (;;) {
        // The entry before the one last started; -1 while the queue is reset.
        int32_t beforeRead = Audio.QueueReadIndex == 1 ? kQueueLength : Audio.QueueReadIndex - 1;
        PumpSoundQueue();
        if (Audio.QueueWriteIndex != beforeRead) break;
        Breathe(false);
    }
    bool wraps = Audio.QueueWriteIndex >= kQueueLength;
    int32_t entry = After(Audio.QueueWriteIndex);
    Audio.QueueWriteIndex = entry;
    if (wraps) DoEvents();
    Audio.QueueName[entry] = name;
    Audio.QueueVolume[entry] = volume;
    Audio.QueueFrequency[entry] = frequency;
    Audio.QueuePan[entry] = pan;
    Audio.QueueSerial[entry] = ++Audio.QueuedCount;
    PumpSoundQueue();
}

uint64_t LastQueuedSerial() {
    return Audio.QueuedCount;
}

bool QueuedSoundsWaiting(uint64_t first, uint64_t last) {
    bool waiting = false;
    EachWaitingEntry([&](int32_t entry) {
        const uint64_t serial = Audio.QueueSerial[entry];
        waiting = waiting || (serial >= first && serial <= last);
    });
    return waiting;
}

void WithdrawQueuedSounds(uint64_t first, uint64_t last) {
    EachWaitingEntry([&](int32_t entry) {
        uint64_t& serial = Audio.QueueSerial[entry];
        if (serial >= first && serial <= last) serial = 0;
    });
}

void StopSoundQ() {
    if (IsPlaying(Audio.QueueHandle)) StopPlay(Audio.QueueHandle);
    Audio.QueueReadIndex = 0;
    Audio.QueueWriteIndex = 0;
}

void FlushSoundQueue(bool interruptible) {
    for (;;) {
        if (KeyStopsFlush(interruptible)) return;
        PumpSoundQueue();
        UpdateOgg();
        if (Audio.QueueReadIndex == Audio.QueueWriteIndex) break;
        Breathe(interruptible);
    }
    for (;;) {
        if (KeyStopsFlush(interruptible)) return;
        if (!IsPlaying(Audio.QueueHandle)) return;
        PumpSpeech();
        Breathe(interruptible);
    }
}

}  // namespace vorrik
