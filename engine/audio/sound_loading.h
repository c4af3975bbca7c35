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

}  // namespace vorrik
