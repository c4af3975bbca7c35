#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/base/variant.h"

namespace vorrik {

// The player's choices as the user options file "<GameCode>.ini" holds them, fifteen lines.
struct UserOptionValues {
    int32_t DescriptiveOption = 0, AmbientOption = 0, SongOn = 0, StepOption = 0,
            StepEchoOption = 0;
    bool WordListActive = false;
    int32_t JoystickOption = 0, SongVolumeLevel = 0;
    bool DisplayOption = false;
    int32_t NaturalTurn = 0, AnnounceSpeed = 0, AutoRange = 0, UseDegrees = 0;
    std::array<Variant, 10> KeptVariables;  // script variables 1 to 10
    int32_t SpeechMode = 0, SapiVoiceIndex = 0, SapiRate = 0, SapiVolume = 0;
    int32_t SurroundSoundOption = 0;
    int32_t SecondarySpeechMode = 0;
    bool SecondarySpeechModeRead = false;  // the file names the second voice (older ones do not)
};

// The user options file "<GameCode>.ini" in the user folder.
std::string UserOptionsPath();

// Sets up a missing user options file from the game's default copy, then marks it set up
// (Check.ini). False when there is neither file: the options then keep their values.
bool InstallUserOptionsFile();

// Reads the file over `values`: each line that cannot be read leaves its options as they
// were. Clamps a negative surround option and an unknown secondary speech mode to 1, and
// tells whether the file named the secondary speech mode.
void ReadUserOptionsFile(UserOptionValues& values);

// Writes the fifteen lines, replacing the file only once the new one is whole. A file that
// stands there and cannot be read is kept: it may hold the player's options and the values
// the scripts keep. False, LastFileError saying why, when the file was not written.
bool WriteUserOptionsFile(const UserOptionValues& values);

}  // namespace vorrik
