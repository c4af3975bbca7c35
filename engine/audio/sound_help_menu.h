#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vorrik {

// One entry of the sound help list: what the player hears first, and the sound it names.
struct SoundHelpEntry {
    std::string Description;  // a sound name, or a text to speak
    std::string Sound;
    int32_t Volume = 0;
    int32_t Pan = 0;
    int32_t Frequency = 0;
};

// The sound help list of the game folder's SoundHelp.dm.
struct SoundHelpList {
    std::string Title;
    bool Speak = false;  // title and descriptions are texts to speak
    std::vector<SoundHelpEntry> Entries;
};

// Reads SoundHelp.dm. Every failure (a missing file, a short record, more entries than a
// menu holds) shows the box "Error reading help sounds. Error: " with its description,
// and reading goes on with what it has.
SoundHelpList ReadSoundHelpFile();

}  // namespace vorrik
