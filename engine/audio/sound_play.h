#pragma once
#include <string>

namespace vorrik {

// Plays the named sound at once; returns its handle, 0 when nothing plays.
int PlaySound(const std::string& name, int volume, int frequency, int pan, int startPosition,
              int flags);

}  // namespace vorrik
