/*
 * Keeps one looping sound per octant playing while an open slot around the player points into that
 * octant. UpdateAmbientSounds first stops every loop if forced or if the player moved between room
 * and non-room cells, then lets PlaceAmbientLoops start, pan or stop each one.
 * World.AmbientPlaying remembers which loops run, so an update does not restart them. Errors are
 * swallowed per octant, so one bad sound does not silence the others.
 */
#include <array>

#include "engine/audio/sound_handles.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/streams.h"
#include "engine/base/error_policy.h"
#include "engine/base/numbers.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/world/geometry.h"
#include "engine/world/map_cells.h"
#include "engine/world/world_state.h"

namespace vorrik {
namespace {

bool PlayerInRoomCell() {
    return (GetCell(World.PlayerX, World.PlayerY) & kRoomBit) != 0;
}

void StartAmbientLoop(int32_t octant, bool room) {
    int32_t handle = Data.AmbientBuffer[octant];
    IgnoreErrors([&] {
        // The handle's number tells its kind: 1 to 100 is an opened sound buffer, and the rest are
        // told apart as MP3 or OGG streams, which are unpaused instead of played.
        if (handle >= 1 && handle <= 100) {
            int32_t start = Data.AmbientArgument[octant];
            PlayOpenedSound(handle, start, PlayLoop);
        } else if (IsMp3Handle(handle)) {
            UnpauseOneMP3(handle);
        } else {
            UnpauseOneOGG(handle);
        }
    });
    IgnoreErrors([&] {
        double volume = Data.AmbientVolume[octant] + (room ? Def.RoomAmbientVolumeOffset : 0.0);
        SetVolume(handle, RoundToInt32(volume));
    });
    // Set even if starting failed, so the start is not tried again on every update.
    World.AmbientPlaying[octant] = true;
}

// A loop whose idle buffer another sound took over is loaded again once it is heard.
int32_t AmbientLoop(int32_t octant) {
    // Held by reference, so the handle of a reloaded sound is written back to the table.
    int32_t& handle = Data.AmbientBuffer[octant];
    if (handle <= 0 && !Data.AmbientSound[octant].empty())
        handle = PlaySound(Data.AmbientSound[octant], 0, -1, 0, 0,
                           PlayNewCopy | PlayCategory3 | PlayLoadOnly | PlayLoop);
    return handle;
}

bool HeardThroughASlot(int32_t octant) {
    for (int32_t j = 1; j <= 5; ++j)
        if (World.SlotOpenDirection[j] == octant) return true;
    return false;
}

// Each octant's loop is heard through the slot that points into it, panned to that slot.
void PlaceAmbientLoops(bool room) {
    for (int32_t k = 1; k <= kAmbientSlots; ++k) {
        IgnoreErrors([&] {
            // An octant that no slot points to is not reloaded; its present handle serves only to
            // stop it.
            int32_t handle = HeardThroughASlot(k) ? AmbientLoop(k) : Data.AmbientBuffer[k];
            if (handle <= 0) return;
            bool heard = false;
            for (int32_t j = 1; j <= 5; ++j) {
                if (World.SlotOpenDirection[j] != k) continue;
                if (!World.AmbientPlaying[k]) StartAmbientLoop(k, room);
                // If two slots point into the same octant, the later slot's pan stands.
                IgnoreErrors([&] { SetPan(handle, int32_t{World.SlotPan[j]}); });
                heard = true;
            }
            if (!heard && World.AmbientPlaying[k]) {
                IgnoreErrors([&] { StopPlay(handle); });
                World.AmbientPlaying[k] = false;
            }
        });
    }
}

}  // namespace

void UpdateAmbientSounds(bool force) {
    bool room = PlayerInRoomCell();
    if (force || room != World.AmbientRoomCell) {
        // Volume is set only when a loop starts, so the loops must stop here to take up the room
        // offset or drop it.
        for (int32_t k = 1; k <= kAmbientSlots; ++k) {
            IgnoreErrors([&] { StopPlay(Data.AmbientBuffer[k]); });
            World.AmbientPlaying[k] = false;
        }
        World.AmbientRoomCell = room;
    }
    if (Def.AmbientOption != -1) return;
    // With front muting the way ahead is heard either through the two front diagonals
    // (when it is open) or not at all.
    std::array<int32_t, 6> kept = World.SlotOpenDirection;
    // Slot 3 is the way ahead, 2 and 4 the diagonals beside it. The entries are changed only while
    // the loops are placed, then restored from the copy.
    if (Def.AmbientFrontMuting) {
        if (World.SlotOpenDirection[3] == 0) {
            World.SlotOpenDirection[2] = 0;
            World.SlotOpenDirection[4] = 0;
        } else {
            World.SlotOpenDirection[3] = 0;
        }
    }
    PlaceAmbientLoops(room);
    if (Def.AmbientFrontMuting) World.SlotOpenDirection = kept;
}

// Only the names go: handles and playing flags stay. Without a name AmbientLoop cannot reload a
// lost buffer.
void ClearAmbientSlotNames() {
    for (int32_t k = 1; k <= kAmbientSlots; ++k) Data.AmbientSound[k].clear();
}

}  // namespace vorrik
