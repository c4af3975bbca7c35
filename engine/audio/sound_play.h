#pragma once
#include <string>

namespace vorrik {

// Plays the named sound at once; returns its handle, 0 when nothing plays.
int PlaySound(const std::string& name, int volume, int frequency, int pan, int startPosition,
              int flags);

// Stops and releases the sound behind the handle and sets the handle to 0; the handles 0
// and 999 are left alone.
void DeleteSound(int& handle);

}  // namespace vorrik
