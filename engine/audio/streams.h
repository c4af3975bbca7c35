#pragma once
#include <cstdint>
#include <string>

namespace vorrik {

// The stream timer: runs UpdateOgg when 10 ms have passed since its last tick. Called
// wherever window events run.
void StreamTimerTick();
// Feeds the MP3 streams and frees those whose slot has let them go.
void UpdateMp3Streams();
// True while a stream, Ogg or MP3, has more of its file to queue: the waits then come
// back in time to feed it.
bool StreamsNeedFeeding();

// Streams an Ogg or MP3 file from the game folder into a free slot; the slot's handle,
// 0 when nothing plays. The name is upper case; the flags are PlaySound's.
int32_t PlayOGGSound(const std::string& name, int32_t volume, int32_t frequency, int32_t pan,
                     int32_t flags);
int32_t PlayMP3Sound(const std::string& name, int32_t volume, int32_t frequency, int32_t pan,
                     int32_t flags);

// Around menus and pauses: halt every playing stream of a kind, and resume them after.
void PauseAllOGGSounds();
void UnPauseAllOGGSounds();
void PauseAllMP3Sounds();
void UnPauseAllMP3Sounds();
// Resumes one stream the engine paused (a load-only stream, say); other handles are
// left alone.
void UnpauseOneOGG(int32_t handle);
void UnpauseOneMP3(int32_t handle);

}  // namespace vorrik
