#pragma once

namespace vorrik {

// Refills the buffers of the playing streams.
void UpdateOgg();

// Sets the background song's volume from a level 0..10.
void SetSongVolume(int level);

}  // namespace vorrik
