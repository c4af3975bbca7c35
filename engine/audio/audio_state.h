#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/table.h"

namespace vorrik {

// Sound and speech output.
struct AudioState {
    // The background song's volume level, 0..10.
    int32_t SongVolumeLevel = 0;
    // The background loop that plays while the game is paused.
    int32_t PauseSoundHandle = 0;

    // ---- speech output: the player's choices, kept in the user options file
    int32_t SpeechMode = 0;  // primary channel: 0 off, 1 screen reader, 3 synthesizer
    int32_t SecondarySpeechMode = 0;
    int32_t SapiVoiceIndex = 0;
    int32_t SapiRate = 0;
    int32_t SapiVolume = 0;
    // ---- the speech window: the modes in force on its two channels, what it has made
    int32_t TTSPrimaryMode = 0;
    int32_t TTSSecondaryMode = 0;
    std::string BridgeName;  // the screen-reader connection serving both channels
    bool SynthCreated = false;
    std::string LastThingSpoken;
    int32_t SpeechLastKey = 0;  // keys the speech window received while it waits for one
    int32_t SpeechLastShift = 0;

    // ---- the speech word list (rows 1..WordListCount)
    bool WordListActive = false;
    int16_t WordListCount = 0;
    std::vector<std::string> WordListNames, WordListTexts;  // row r at index r - 1

    // ---- the sound queue: a ring of 40 entries, 1..40
    Table<std::string> QueueName{40};
    Table<int32_t> QueueVolume{40};
    Table<int32_t> QueueFrequency{40};
    Table<int32_t> QueuePan{40};
    int32_t QueueWriteIndex = 0;  // the entry last written
    int32_t QueueReadIndex = 0;   // the entry last started
    int32_t QueueHandle = 0;      // the sound of the entry now playing
};

extern AudioState Audio;

}  // namespace vorrik
