#pragma once
#include <cstdint>
#include <string>

namespace vorrik {

// Fills buffer `handle` (emptied by the caller) with the named sound: the name is upper
// case, and a suffix after "/" names the same file. Sounds come from the sound library,
// or as loose files from the game folder in designer mode and when the game does not use
// the library. 0 when the sound was not found; 1 otherwise, even when the device refused
// it (the buffer then holds no voice).
int32_t OpenSound(int32_t handle, const std::string& name, int32_t flags);

// The box for a loose sound file (`path` in the game folder, "" for a name that leaves it)
// that is not there to play, unless the game keeps missing sounds quiet: that it does not
// exist, or, when something that is no file to read stands under its name (a folder, a
// FIFO, a device), that it cannot be read and why.
void ReportMissingSoundFile(const std::string& name, const std::string& path);

}  // namespace vorrik
