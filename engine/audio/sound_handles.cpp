/*
 * Steers sounds through plain integer handles, sending each operation to the MP3 graph of a slot,
 * to the Ogg library or to a device voice in the buffer table. The handle's range picks the
 * branch, and the slot or row then says whether there is a sound to act on. Many operations run
 * inside IgnoreErrors, so a bad handle makes them do nothing; StopPlay and SetStartPosition let
 * the error reach their caller. Deleting a sound also runs ClearOtherHandles, because objects,
 * script channels and ambient slots keep copies of the number, which a later sound may reuse. The
 * 3-D functions act on the listener or on buffered sounds, not on streams.
 */
#include "engine/audio/sound_handles.h"

#include <algorithm>

#include "engine/audio/audio_state.h"
#include "engine/audio/ogg_library.h"
#include "engine/base/angles.h"
#include "engine/base/error_policy.h"
#include "engine/base/numbers.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/platform/platform.h"
#include "engine/platform/sound_device.h"
#include "engine/world/world_state.h"

namespace vorrik {
namespace {

// The result may be null, so it is tested before each use.
platform::SoundDevice* Device() {
    return platform::Plat().sound;
}

// The buffer row of a handle that is neither an Ogg nor an MP3 handle; a handle outside
// the table raises a subscript error for the caller's handling.
SoundBufferRecord& BufferOf(int32_t handle) {
    return Audio.SoundBuffers[handle];
}
// Handle 101 is slot 1 and handle 200 is slot 100.
OggSlot& OggOf(int32_t handle) {
    return Audio.OggSlots[handle - 100];
}
Mp3Slot& Mp3Of(int32_t handle) {
    return Audio.Mp3Slots[handle - 200];
}

// A failing step of the handle operations below is skipped and the next one runs.

platform::Vec3 DevicePoint(float x, float y, float z, float scale) {
    // The device's second axis is height, so y and z change places: cell (2, 3, 1) at scale 1000
    // becomes (2000, 1000, 3000).
    return {x * scale, z * scale, y * scale};
}

// The direction lies flat, with height 0: angle 0 gives (1, 0, 0) and angle 90 gives (0, 0, 1).
platform::Vec3 Direction(float angle) {
    float c = 0, s = 0;
    AngleToUnitVector(angle, c, s);
    return {c, 0, s};
}

// The buffer's voice when it has taken its 3-D interface, else 0.
int Voice3D(int32_t handle) {
    // Streams have no 3-D interface; the 0 makes the callers skip them.
    if (handle > 100) return 0;
    const SoundBufferRecord& b = BufferOf(handle);
    return b.Buffer3D ? b.Buffer : 0;
}

}  // namespace

void DeleteSound(int32_t& handle) {
    if (handle == kNoSound || handle == kUnplacedSound) return;
    IgnoreErrors([&] {
        if (IsMp3Handle(handle)) {
            Mp3Slot& s = Mp3Of(handle);
            if (s.Mp3Control) s.Mp3Control->Stop();
            // Dropping the graph empties the slot; the stream feed it shared is freed by the next
            // stream tick.
            s.Mp3Control.reset();
            s.Mp3PausedByAll = false;
        } else if (IsOggHandle(handle)) {
            OggSlot& s = OggOf(handle);
            if (s.OggStream != 0) {
                StopOgg(s.OggStream);
                s.OggPaused = false;
                // Both pause flags go with the stream, so the next one in this slot does not start
                // out marked as paused.
                s.OggPausedByAll = false;
                s.OggStream = 0;
            }
        } else {
            SoundBufferRecord& b = BufferOf(handle);
            if (b.Buffer != 0 && Device()) {
                Device()->Stop(b.Buffer);
                Device()->ReleaseVoice(b.Buffer);
            }
            // The row is emptied even when there is no device to release the voice on; the cleared
            // name marks it as free.
            b.Buffer = 0;
            b.Buffer3D = false;
            b.SoundName.clear();
            b.Category = kCategoryNormal;
        }
    });
    // This runs as a step of its own, so the copies are cleared even if the release above failed.
    // The caller's handle is zeroed last because its number is still needed here.
    IgnoreErrors([&] { ClearOtherHandles(handle); });
    handle = 0;
}

// A buffered sound has no lighter form of stopping and goes to DeleteSound whole. For streams the
// slot's OggStream or Mp3Control stays set, while the caller's handle and the other copies are
// cleared as usual.
void DeleteSound2(int32_t& handle) {
    if (handle == kNoSound || handle == kUnplacedSound) return;
    if (!IsOggHandle(handle) && !IsMp3Handle(handle)) {
        DeleteSound(handle);
        return;
    }
    if (IsOggHandle(handle)) {
        IgnoreErrors([&] {
            OggSlot& s = OggOf(handle);
            StopOgg(s.OggStream);
            s.OggPaused = false;
            s.OggPausedByAll = false;
        });
    } else if (IsMp3Handle(handle)) {
        // An MP3 slot is stopped in its own table, never looked up as an Ogg slot.
        IgnoreErrors([&] {
            Mp3Slot& s = Mp3Of(handle);
            if (s.Mp3Control) s.Mp3Control->Stop();
            s.Mp3Paused = false;
            s.Mp3PausedByAll = false;
        });
    }
    IgnoreErrors([&] { ClearOtherHandles(handle); });
    handle = 0;
}

// An error on the way leaves the answer false, so a handle outside the tables counts as not
// playing.
bool IsPlaying(int32_t handle) {
    bool playing = false;
    IgnoreErrors([&] {
        if (IsMp3Handle(handle)) {
            Mp3Slot& s = Mp3Of(handle);
            playing = s.Mp3Control && s.Mp3Control->IsPlaying();
        } else if (IsOggHandle(handle)) {
            OggSlot& s = OggOf(handle);
            playing = s.OggStream != 0 && OggIsPlaying(s.OggStream) != 0;
        } else {
            SoundBufferRecord& b = BufferOf(handle);
            playing = b.Buffer != 0 && Device() && Device()->IsPlaying(b.Buffer);
        }
    });
    return playing;
}

// Maps -5000..0 onto 0..100 in steps of 50: -3000 gives 40, which SetVolumeOfOgg turns back into
// -3000. Anything at or below -5000 ends as 0, which is silence there.
int32_t OggVolume(int32_t volume) {
    int32_t v = RoundToInt32Clamped((static_cast<double>(volume) + 5000) / 50);
    return std::clamp(v, 0, 100);
}

void SetVolume(int32_t handle, int32_t volume) {
    IgnoreErrors([&] {
        if (IsMp3Handle(handle)) {
            Mp3Slot& s = Mp3Of(handle);
            if (s.Mp3Control) s.Mp3Control->SetVolume(volume);
        } else if (IsOggHandle(handle)) {
            OggSlot& s = OggOf(handle);
            if (s.OggStream != 0) SetVolumeOfOgg(OggVolume(volume), s.OggStream);
        } else {
            SoundBufferRecord& b = BufferOf(handle);
            if (b.Buffer != 0 && Device())
                Device()->SetVolume(b.Buffer, std::clamp(volume, -10000, 0));
        }
    });
}

// The clamped value is written back to the caller even when the slot or row holds no sound.
// Streams take -5000 to 5000, buffers twice that range.
void SetPan(int32_t handle, int32_t& pan) {
    if (handle == 0) return;
    IgnoreErrors([&] {
        if (IsMp3Handle(handle)) {
            pan = std::clamp(pan, -5000, 5000);
            Mp3Slot& s = Mp3Of(handle);
            if (s.Mp3Control) s.Mp3Control->SetBalance(pan);
        } else if (IsOggHandle(handle)) {
            pan = std::clamp(pan, -5000, 5000);
            OggSlot& s = OggOf(handle);
            // The Ogg library takes whole steps of 100, so a pan of 1234 becomes 12 and sounds as
            // 1200.
            if (s.OggStream != 0) SetPanOfOgg(RoundToInt32Clamped(pan / 100.0), s.OggStream);
        } else {
            pan = std::clamp(pan, -10000, 10000);
            SoundBufferRecord& b = BufferOf(handle);
            // A 3-D buffer has no pan control.
            if (b.Buffer != 0 && (b.Description.Flags & kBufferCtrlPan) && Device())
                Device()->SetPan(b.Buffer, pan);
        }
    });
}

void SetFrequency(int32_t handle, int32_t frequency) {
    IgnoreErrors([&] {
        if (IsMp3Handle(handle)) {
            Mp3Slot& s = Mp3Of(handle);
            // An MP3 graph takes a speed factor, not a rate: 22050 gives 1.0 and 44100 gives 2.0,
            // whatever the file's own rate is.
            if (s.Mp3Control) s.Mp3Control->SetRate(frequency / 22050.0);
        } else if (IsOggHandle(handle)) {
            OggSlot& s = OggOf(handle);
            if (s.OggStream != 0) SetFrequencyOfOgg(frequency, s.OggStream);
        } else {
            SoundBufferRecord& b = BufferOf(handle);
            // Only a buffer made with frequency control takes a frequency.
            if (b.Buffer != 0 && (b.Description.Flags & kBufferCtrlFrequency) && Device())
                Device()->SetFrequency(b.Buffer, frequency);
        }
    });
}

// Streams report 0, the same answer as an empty row or a failed call.
int32_t GetFrequency(int32_t handle) {
    int32_t f = 0;
    if (IsMp3Handle(handle) || IsOggHandle(handle)) return 0;
    IgnoreErrors([&] {
        SoundBufferRecord& b = BufferOf(handle);
        if (b.Buffer != 0 && Device()) f = Device()->GetFrequency(b.Buffer);
    });
    return f;
}

// For streams the mark left by pausing all sounds is cleared as well, so that the general resume
// does not start a sound that was halted on its own.
void StopPlay(int32_t handle) {
    if (IsMp3Handle(handle)) {
        Mp3Slot& s = Mp3Of(handle);
        if (s.Mp3Control) {
            s.Mp3Control->Stop();
            s.Mp3Paused = true;
        }
        s.Mp3PausedByAll = false;
    } else if (IsOggHandle(handle)) {
        OggSlot& s = OggOf(handle);
        // The library's pause toggles: a stream already paused is left as it is.
        if (s.OggStream != 0) {
            if (!OggIsPaused(s.OggStream)) PauseOgg(s.OggStream);
            s.OggPaused = true;
        }
        s.OggPausedByAll = false;
    } else {
        SoundBufferRecord& b = BufferOf(handle);
        if (b.Buffer != 0 && Device()) Device()->Stop(b.Buffer);
    }
}

void PlayOpenedSound(int32_t handle, int32_t& position, int32_t flags) {
    IgnoreErrors([&] {
        // StopPlay can raise an error for a bad handle, so it has its own IgnoreErrors and the
        // position is still rounded afterwards.
        if (IsPlaying(handle)) StopPlay(handle);
    });
    // Four bytes are one 16-bit stereo sample, so a start at 10 moves back to 8 and does not split
    // one.
    position -= position % 4;
    IgnoreErrors([&] {
        if (IsMp3Handle(handle)) {
            Mp3Slot& s = Mp3Of(handle);
            if (s.Mp3Control) s.Mp3Control->SetPosition(position);
        } else if (IsOggHandle(handle)) {
            OggSetPosition(OggOf(handle).OggStream, position);
        } else if (handle >= 1) {
            // Only a buffer is started here, looping when bit 0x8 of the flags is set; for a
            // stream this step ends with the position. Handle 0 is kept out because the buffer
            // table has a row 0.
            SoundBufferRecord& b = BufferOf(handle);
            if (b.Buffer != 0 && Device()) {
                Device()->SetPlayPosition(b.Buffer, position);
                Device()->Play(b.Buffer, (flags & 0x8) != 0);
            }
        }
    });
}

void SetStartPosition(int32_t handle) {
    // Streams are left where they are; only a buffer goes back to its start, and it is not
    // started.
    if (IsMp3Handle(handle) || IsOggHandle(handle)) return;
    SoundBufferRecord& b = BufferOf(handle);
    if (b.Buffer != 0 && Device()) Device()->SetPlayPosition(b.Buffer, 0);
}

// Takes the handle by value, so it still compares with the right number when the caller's variable
// is itself one of the entries cleared here. The object search ends at the first match, while the
// script channels and ambient slots are gone through to the end.
void ClearOtherHandles(int32_t handle) {
    for (int32_t row = 1; row <= Data.ObjectCount; ++row) {
        ObjectRecord& o = Data.ObjectTable[row];
        if (o.SoundBuffer == handle) {
            o.SoundBuffer = 0;
            break;
        }
    }
    for (int32_t& channel : Audio.SoundChannels)
        if (channel == handle) channel = 0;
    // An ambient loop waits idle in its buffer while no direction hears it; once the buffer
    // is taken over, the slot forgets it and the ambience loads the loop again.
    for (int32_t k = 1; k <= kAmbientSlots; ++k) {
        if (Data.AmbientBuffer[k] != handle) continue;
        Data.AmbientBuffer[k] = 0;
        World.AmbientPlaying[static_cast<std::size_t>(k)] = false;
    }
}

void ListenerPosition(float x, float y, float z) {
    // The factor 1000 has to match the one in SetPosition, or the distances between listener and
    // sounds would be wrong.
    if (Device()) Device()->SetListenerPosition(DevicePoint(x, y, z, 1000));
}

void ListenerOrientation(float angle) {
    if (Device()) Device()->SetListenerOrientation(Direction(angle), {0, 1, 0});
}

void SetVelocity(float x, float y, float z, float scale) {
    IgnoreErrors([&] {
        if (Device()) Device()->SetListenerVelocity(DevicePoint(x, y, z, scale));
    });
}

// A sound without a 3-D voice is skipped. The minimum distance from the game definition is set
// again with each placement, before the position; with apply mode 1 the position waits for
// Commit3D.
void SetPosition(int32_t handle, float x, float y, float z, int32_t applyMode) {
    IgnoreErrors([&] {
        int v = Voice3D(handle);
        if (v == 0 || !Device()) return;
        Device()->SetMinDistance(v, Def.SoundMinDistance);
        Device()->SetPosition(v, DevicePoint(x, y, z, 1000), applyMode == 1);
    });
}

// Unlike SetPosition, the scale comes from the caller; DevicePoint applies it to all three parts
// and swaps the axes.
void setVelocityM(int32_t handle, float x, float y, float z, float scale) {
    IgnoreErrors([&] {
        int v = Voice3D(handle);
        if (v != 0 && Device()) Device()->SetVelocity(v, DevicePoint(x, y, z, scale));
    });
}

void SoundConeOrientation(int32_t handle, float angle) {
    IgnoreErrors([&] {
        int v = Voice3D(handle);
        if (v != 0 && Device()) Device()->SetConeOrientation(v, Direction(angle));
    });
}

// Applies the positions that SetPosition held back with apply mode 1, so several sounds can move
// together.
void Commit3D() {
    if (Device()) Device()->Commit();
}

}  // namespace vorrik
