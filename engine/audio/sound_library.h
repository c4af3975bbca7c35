#pragma once
#include <cstdint>
#include <string>

namespace vorrik {

// The sound library file: recorded sounds packed into one binary file, Sounds.dm in the
// game folder, with a scrambled name index and masked sample data.

// Reads the library's index into Audio.Library*; a missing or unreadable library gives
// an empty index.
void LoadSoundIndex();
// Opens and closes the library for reading the stored sounds (Audio.LibraryFile).
void OpenSoundLibrary();
void CloseSoundLibrary();
// The builder's tool: asks for a destination and a source folder and packs the source's
// wave files into the destination's Sounds.dm.
void CreateWaveLibrary();

// The first index row holding the name (upper case, with extension), 0 when none.
int32_t FindLibrarySound(const std::string& name);
// The stored bytes of an index row with the mask removed: the sound's original file.
// False when the row points outside the library.
bool ReadLibrarySound(int32_t row, std::string& bytes);

}  // namespace vorrik
