#pragma once
#include <cstdint>
#include <string>

#include "engine/platform/sound_device.h"

namespace vorrik {

// The Ogg streaming library: plays Ogg Vorbis files as streams on the sound device,
// decoding a piece at a time, and decodes whole files for buffers. Streams are numbers
// above 0; 0 means none.

// Not 0 when the library started.
int32_t InitOgg();
// How many pieces of decoded sound each stream keeps queued ahead of the player.
void SetOggBufferSize(int32_t size);
// Keeps every stream fed, Ogg and MP3 (UpdateMp3Streams first); the stream timer and the
// waits call it.
void UpdateOgg();
// Stops every stream and releases the library.
void ShutdownOgg();
// True while an Ogg stream has more of its file to queue.
bool OggStreamsNeedFeeding();
// A stream that plays at once, looping when `loop` is 1; 0 on failure.
int32_t PlayOggFromDisc(const std::string& path, int32_t loop);
// The stream stops and is finished with.
void StopOgg(int32_t stream);
// Toggles between paused and playing.
void PauseOgg(int32_t stream);
// True while the stream is paused; a stream that is not there is not.
bool OggIsPaused(int32_t stream);
// Not 0 while the stream plays.
int32_t OggIsPlaying(int32_t stream);
// 0 silent .. 100 full volume.
void SetVolumeOfOgg(int32_t volume, int32_t stream);
// -50 (left) .. 50 (right).
void SetPanOfOgg(int32_t pan, int32_t stream);
// Samples per second; 0 plays at the file's own rate.
void SetFrequencyOfOgg(int32_t frequency, int32_t stream);
// A byte offset into the decoded 16-bit sound.
void OggSetPosition(int32_t stream, int32_t position);
// Decodes a whole Ogg Vorbis file to 16-bit PCM; false when it cannot.
bool DecodeOggFileToBuffer(const std::string& path, platform::PcmSound& out);

}  // namespace vorrik
