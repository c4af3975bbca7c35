#pragma once
#include <string>

namespace vorrik {

// Reads sounds.ini (installing it from soundsDefault.ini first) and sets up the sound
// device, the stream slot tables and the Ogg streaming library.
void DSInit();
// Stops and frees every sound of every kind; the device stays.
void KillAllSounds();
// Frees everything and builds the sound output again, then restarts what the player
// hears around them.
void ResetSounds();
// Reads the settings of a sounds.ini file into Audio.
void ReadSoundSettings(const std::string& path);
// Head-related 3-D sound follows the player's surround choice (2 and 3 ask for it).
void ApplySurroundSetting();

}  // namespace vorrik
