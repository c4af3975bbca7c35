#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/mp3_graph.h"
#include "engine/base/table.h"

namespace vorrik {

struct OggLibrary;
class StreamFeed;

// The wave format of a loaded buffer, as its wave header gives it.
struct WaveFormat {
    int16_t FormatTag = 1;  // PCM
    int16_t Channels = 1;
    int32_t SamplesPerSec = 22050;
    int32_t AvgBytesPerSec = 44100;
    int16_t BlockAlign = 2;
    int16_t BitsPerSample = 16;
    int16_t Size = 24;
};

// Capability flags of a buffer description.
enum : int32_t {
    kBufferSoftware = 0x8,
    kBufferStatic = 0x2,
    kBufferCtrl3D = 0x10,
    kBufferCtrlFrequency = 0x20,
    kBufferCtrlPan = 0x40,
    kBufferCtrlVolume = 0x80,
};

struct BufferDescription {
    int32_t Flags = 0;
    int32_t BufferBytes = 0;
    WaveFormat Format;
    std::string Algorithm3D;
};

// One row of the buffer table; the handle is the row number.
struct SoundBufferRecord {
    int Buffer = 0;         // the device voice; 0 = no buffer object
    bool Buffer3D = false;  // the 3-D interface has been taken
    int32_t Category = 0;
    WaveFormat Format;
    BufferDescription Description;
    std::string SoundName;  // upper case; "" = empty
    int32_t BaseFrequency = 0;
};

struct OggSlot {
    int32_t OggStream = 0;  // the streaming library's handle; 0 = empty
    int32_t OggCategory = 0;
    bool OggPaused = false;
    bool OggPausedByAll = false;  // paused by PauseAllOGGSounds, for its resume to start
};

struct Mp3Slot {
    std::shared_ptr<Mp3Graph> Mp3Control;  // none = empty
    int32_t Mp3Category = 0;
    bool Mp3Paused = false;
    bool Mp3PausedByAll = false;  // halted by PauseAllMP3Sounds, for its resume to start
};

// Sound and speech output.
struct AudioState {
    // The background song's volume level, 0..10.
    int32_t SongVolumeLevel = 0;
    // -1 keeps the song going; any other value stops it (a script may change it).
    int32_t SongOn = -1;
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
    // Window texts looked for a screen reader of their own once, while no channel had one.
    bool WindowReaderTried = false;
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
    // Each sound queued is numbered, from 1, so that one still waiting can be taken back;
    // an entry taken back holds 0.
    Table<uint64_t> QueueSerial{40};
    uint64_t QueuedCount = 0;

    // ---- sound settings (sounds.ini)
    int32_t SoundBufferCount = 30;
    int32_t OggBufferCount = 20;
    int32_t Mp3BufferCount = 20;
    bool SoftwareBuffers = false;
    bool ModifyFrequency = false;
    bool MinimalSounds = false;
    bool HrtfSetting = false;
    // The player's surround choice (user options): 2 and 3 ask for head-related 3-D
    // sound, which the device then renders; 1 means no behind cues.
    int32_t SurroundSoundOption = 0;

    // ---- the sound device and its tables
    Table<SoundBufferRecord, 0> SoundBuffers{100};  // handles 1 .. SoundBufferCount
    Table<OggSlot> OggSlots;
    Table<Mp3Slot> Mp3Slots;
    int32_t CurrentBuffer = 0;
    std::string LastSoundName;
    bool Timer1Enabled = false;          // the Ogg streams are fed; also: the library started
    std::shared_ptr<OggLibrary> OggLib;  // the streaming library's own state
    // The MP3 streams, each shared with the graph of its slot; one whose graph is gone is
    // freed by the next stream tick, so that no voice is released while the program ends.
    std::vector<std::shared_ptr<StreamFeed>> Mp3Feeds;
    double StreamTickTime = 0;  // the platform clock at the last tick of the stream timer
    bool SoundInitDone = false;

    // Where the next 3-D sound plays: map x, map y and height, in cells.
    float SoundX = 0;
    float SoundY = 0;
    float SoundZ = 0;

    // Handles that scripts keep: the song (channel 0) and the script sound channels 1..20.
    int32_t SongHandle = 0;
    Table<int32_t> SoundChannels{20};

    // ---- the sound library (Sounds.dm)
    int32_t LibrarySoundCount = 0;
    Table<std::string, 0> LibraryNames{0};
    Table<int32_t, 0> LibraryPositions{0};
    Table<int32_t, 0> LibraryLengths{0};
    std::shared_ptr<std::FILE> LibraryFile;  // open from start-up to the quit command
};

extern AudioState Audio;

}  // namespace vorrik
