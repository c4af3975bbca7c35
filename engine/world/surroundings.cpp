#include "engine/world/surroundings.h"

#include "engine/audio/number_speech.h"
#include "engine/audio/sound_queue.h"
#include "engine/audio/sound_spec.h"
#include "engine/base/error_policy.h"
#include "engine/base/numbers.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/input/input_state.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"
#include "engine/world/ambience.h"
#include "engine/world/geometry.h"
#include "engine/world/listening.h"
#include "engine/world/map_cells.h"
#include "engine/world/navigation_cues.h"
#include "engine/world/sighted_display.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

constexpr int32_t kCellSoundObject = 11;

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

void RefreshPlayerView(bool force) {
    // The walls may have changed since the cue waiting in the queue was chosen.
    IgnoreErrors([] { WithdrawStaleCue(); });
    IgnoreErrors([] { FindOpenDirections(World.DirectionFacing, World.PlayerX, World.PlayerY); });
    IgnoreErrors([&] { UpdateAmbientSounds(force); });
    IgnoreErrors([&] { UpdateMapDisplay(force); });
}

// Echoes come back from the open sides and from ahead; the game loop plays each when
// it is due on the wall clock. A closed side leaves an echo still pending as it was.
void ScheduleStepEchoes() {
    if (Def.StepEchoVolume < -5000 || Def.StepEchoOption != -1) return;
    float now = static_cast<float>(ClockSeconds());
    if (World.SlotOpenDirection[1] > 0) Shell.Turn.StepEchoDueLeft = now + 0.05f;
    if (World.SlotOpenDirection[5] > 0) Shell.Turn.StepEchoDueRight = now + 0.1f;
    if (World.SlotOpenDirection[3] > 0) Shell.Turn.StepEchoDueAhead = now + 0.05f;
}

}  // namespace vorrik
