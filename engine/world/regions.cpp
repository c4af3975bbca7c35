#include "engine/audio/number_speech.h"
#include "engine/audio/sound_queue.h"
#include "engine/audio/sound_spec.h"
#include "engine/base/error_policy.h"
#include "engine/base/numbers.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/input/input_state.h"
#include "engine/shell/upcalls.h"
#include "engine/world/geometry.h"
#include "engine/world/map_cells.h"
#include "engine/world/surroundings.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

constexpr int32_t kCellSoundObject = 11;

void RunRegionTrigger(int32_t trigger, int32_t sourceKind, int32_t sourceRow) {
    if (trigger > 0 && !Input.LevelBuildingMode) Up.RunTrigger(trigger, sourceKind, sourceRow, 0);
}

// The cell's column or row as the level map numbers it.
double CellIndex(float v) {
    return Int(v) + 1;
}

void AnnounceMarkedLocation(double column, double row) {
    for (int32_t m = 1; m <= Data.MarkerCount && m <= kMaxMarkers; ++m) {
        if (Data.MarkerX[m] == column && Data.MarkerY[m] == row) {
            QueueSound(Def.MarkedLocationSound, Def.AnnounceVolume, -1, 0);
            SayNumber(m, Def.AnnounceVolume, -1, 0);
            return;
        }
    }
}

// Only the first cell-sound object lying in the cell plays; one that plays once is gone
// after it.
void PlayCellSoundObject(double column, double row) {
    if (Input.LevelBuildingMode) return;
    for (int32_t o = 1; o <= Data.ObjectCount; ++o) {
        ObjectRecord& object = Data.ObjectTable[o];
        if (object.ObjectType != kCellSoundObject || CellIndex(object.PositionX) != column ||
            CellIndex(object.PositionY) != row) {
            continue;
        }
        PlaySoundSpec(object.SoundWave, 0, -1, 0, 0x100, false, 0);
        if (object.Value1 == 1) object.ObjectType = 0;
        return;
    }
}

}  // namespace

void OnPlayerCellChanged(float x, float y) {
    IgnoreErrors([] { UpdateAmbientSounds(false); });
    double column = CellIndex(x), row = CellIndex(y);
    if (Data.DescriptiveOption > 0)
        IgnoreErrors([&] { AnnounceSurroundings(World.DirectionFacing, x, y, true); });
    if (GetCell(x, y) & kMarkedBit) IgnoreErrors([&] { AnnounceMarkedLocation(column, row); });
    IgnoreErrors([&] { PlayCellSoundObject(column, row); });
}

void CheckRegions(float oldX, float oldY, float newX, float newY, int32_t mover) {
    int32_t before = GetCell(oldX, oldY);
    int32_t after = GetCell(newX, newY);
    bool player = mover == 0;
    // A chain that loads another level ends the crossing: the regions are that level's.
    const LevelLoadWatch watch;
    if (before != after) {
        if (player) World.GroundHeight = 0;
        // Every exit runs before any entry, each in region order.
        for (int32_t r = 1; r <= kRegionCount && !watch.LevelLoaded(); ++r) {
            const RegionRecord& region = Data.RegionTable[r];
            if (!(before & region.RegionBit) || (after & region.RegionBit)) continue;
            if (player) {
                RunRegionTrigger(region.ExitTrigger, kSourcePlayer, 0);
            } else {
                RunRegionTrigger(region.MonsterExitTrigger, kSourceMonster, mover);
            }
        }
        for (int32_t r = 1; r <= kRegionCount && !watch.LevelLoaded(); ++r) {
            const RegionRecord& region = Data.RegionTable[r];
            if (!(after & region.RegionBit) || (before & region.RegionBit)) continue;
            if (player) {
                World.GroundHeight += region.RegionHeight;
                RunRegionTrigger(region.EntryTrigger, kSourcePlayer, 0);
            } else {
                RunRegionTrigger(region.MonsterEntryTrigger, kSourceMonster, mover);
            }
        }
    }
    if (!watch.LevelLoaded() && World.PlayerZ < World.GroundHeight)
        RunRegionTrigger(Data.AreaCollisionTrigger, kSourcePlayer, 0);
}

void RefreshPlayerView(bool force) {
    // The walls may have changed since the cue waiting in the queue was chosen.
    IgnoreErrors([] { WithdrawStaleCue(); });
    IgnoreErrors([] { FindOpenDirections(World.DirectionFacing, World.PlayerX, World.PlayerY); });
    IgnoreErrors([&] { UpdateAmbientSounds(force); });
    IgnoreErrors([&] { UpdateMapDisplay(force); });
}

}  // namespace vorrik
