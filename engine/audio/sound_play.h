#pragma once
#include <cstdint>
#include <string>

#include "engine/audio/sound_handles.h"

namespace vorrik {

// Play flags.
constexpr int32_t PlayNewCopy = 0x1;    // an idle buffer of this sound is not reused
constexpr int32_t PlayCategory3 = 0x2;  // streams: never taken over while they hold a stream
constexpr int32_t PlayLoadOnly = 0x4;   // loaded and prepared, not started
constexpr int32_t PlayLoop = 0x8;
constexpr int32_t PlayRestart = 0x20;  // a buffer of this sound starts over even while playing
constexpr int32_t PlayCategory2 = 0x40;
constexpr int32_t PlayCategory1 = 0x80;
constexpr int32_t PlayCategoryLow = 0x100;  // category -1, taken over first
constexpr int32_t PlayNonStatic = 0x200;
constexpr int32_t Play3D = 0x400;         // placed at Audio.SoundX, SoundY, SoundZ
constexpr int32_t PlayNoOverlap = 0x800;  // nothing happens while this sound plays
constexpr int32_t PlayCone = 0x1000;      // with Play3D: a sound cone

// Plays the named sound at once; returns its handle, 0 when nothing plays. A name that
// begins with "#" is spoken; "*N" before the extension picks one of a numbered series.
int PlaySound(const std::string& name, int volume, int frequency, int pan, int startPosition,
              int flags);

}  // namespace vorrik
