#pragma once
#include <cstdint>

namespace vorrik {

// The category a buffer or stream slot holds, from its play flags: when no slot is free,
// an idle one of a lower category is taken over first.
constexpr int32_t kCategoryLow = -1;
constexpr int32_t kCategoryNormal = 0;
constexpr int32_t kCategory1 = 1;
constexpr int32_t kCategory2 = 2;
constexpr int32_t kCategory3 = 3;  // streams only

// A sound handle names a buffered sound (up to 100), an Ogg stream slot (101 to 200, slot
// handle - 100) or an MP3 stream slot (above 200, slot handle - 200). 0 names no sound;
// 999 marks a sound that is not to be placed or freed.
constexpr int32_t kNoSound = 0;
constexpr int32_t kUnplacedSound = 999;
inline bool IsMp3Handle(int32_t handle) {
    return handle > 200;
}
inline bool IsOggHandle(int32_t handle) {
    return handle > 100 && handle <= 200;
}

// Stops and frees the sound and sets the caller's handle to 0; 0 and 999 are ignored.
void DeleteSound(int32_t& handle);
inline void DeleteSound(int32_t&& handle) {
    DeleteSound(handle);
}
// As DeleteSound, but a stream slot keeps its stream, only stopped.
void DeleteSound2(int32_t& handle);
inline void DeleteSound2(int32_t&& handle) {
    DeleteSound2(handle);
}
bool IsPlaying(int32_t handle);
// Hundredths of a decibel.
void SetVolume(int32_t handle, int32_t volume);
// Clamps the caller's pan to the range the sound takes, then sets it; 0 is ignored.
void SetPan(int32_t handle, int32_t& pan);
inline void SetPan(int32_t handle, int32_t&& pan) {
    SetPan(handle, pan);
}
void SetFrequency(int32_t handle, int32_t frequency);
int32_t GetFrequency(int32_t handle);
// Halts the sound where it is (a stream's pause is a toggle).
void StopPlay(int32_t handle);
// Restarts a loaded sound at a byte position, brought down to a multiple of 4 in place.
void PlayOpenedSound(int32_t handle, int32_t& position, int32_t flags);
inline void PlayOpenedSound(int32_t handle, int32_t&& position, int32_t flags) {
    PlayOpenedSound(handle, position, flags);
}
void SetStartPosition(int32_t handle);
// Clears the references that objects, script sound channels and ambient slots hold to a
// freed handle.
void ClearOtherHandles(int32_t handle);

// The stream library's volume 0 to 100 for a volume in hundredths of a decibel.
int32_t OggVolume(int32_t volume);

// 3-D placement. Map cells (x east, y north, height z) become the device's (x, height,
// y), positions times 1000; angles are degrees, 0 east, 90 north.
void ListenerPosition(float x, float y, float z);
void ListenerOrientation(float angle);
// The listener's velocity, (x, y, z) times scale.
void SetVelocity(float x, float y, float z, float scale);
// Apply mode 0 places the sound at once, 1 when Commit3D runs.
void SetPosition(int32_t handle, float x, float y, float z, int32_t applyMode);
void setVelocityM(int32_t handle, float x, float y, float z, float scale);
void SoundConeOrientation(int32_t handle, float angle);
void Commit3D();

}  // namespace vorrik
