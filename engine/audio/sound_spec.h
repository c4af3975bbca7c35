#pragma once
#include <cstdint>
#include <string>

namespace vorrik {

// Plays a sound specification text: a sound name followed by words (LOOP, NOPLAY, Q, 3D)
// and options (V: volume, K: category, P: pan, F: frequency, H: script sound channel,
// each letter and a number), or "#" and a text to speak. Volume, frequency and pan not
// given come from the caller; a 3-D sound is placed at the source (an object row above
// 0, the player at 0, the monster row -source below 0).
// Returns 0, or -1 for a text that is not valid. When only checking, nothing plays and a
// sound file missing from the game folder also gives -1.
int32_t PlaySoundSpec(const std::string& specification, int32_t volume, int32_t frequency,
                      int32_t pan, int32_t flags, bool checkOnly, int32_t source);

}  // namespace vorrik
