#include "engine/world/turning.h"

#include <string>

#include "engine/audio/sound_handles.h"
#include "engine/audio/sound_play.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/shell/shell_state.h"
#include "engine/world/facing.h"
#include "engine/world/geometry.h"
#include "engine/world/navigation_cues.h"
#include "engine/world/surroundings.h"
#include "engine/world/world_state.h"

namespace vorrik {
namespace {

// Each block tests afresh, so that after one block has turned the later blocks of the
// same game step find the turn not yet due.
bool TurnDue() {
    return World.LastTurnTime + Def.TurnInterval < Shell.Time.GameClock;
}

struct TurnSide {
    bool left;
    bool& turning;
    float& target;
    const std::string& sound;
    int32_t& soundHandle;
    int32_t& otherSoundHandle;
    float step;  // degrees added to the facing: positive to the left
};

bool TargetReached(const TurnSide& side, float next) {
    float facing = World.DirectionFacing;
    if (side.left) {
        return IsBetween(facing, next, side.target) || next == side.target || next < facing;
    }
    // A right turn starting at exactly 0 passes 0 downward on its first step, which is
    // no sign that the target was passed.
    return (IsBetween(facing, next, side.target) || next == side.target || next > facing) &&
           facing != 0;
}

void TurnStepOf(TurnSide side) {
    if (!(TurnDue() && side.turning)) return;
    side.turning = false;
    if (Def.VehicleTurnNeedsSpeed == -1 && Def.VehicleMode && World.VehicleTargetSpeed == 0) {
        return;
    }
    bool announce = false;
    if (side.target >= 0) {
        float next = NormalizeAngle(World.DirectionFacing, side.step);
        if (TargetReached(side, next)) {
            World.SnapFacing = side.target;
            side.target = -1;
            announce = true;
        } else {
            side.turning = true;
        }
    }
    World.LastTurnTime = static_cast<float>(Shell.Time.GameClock);
    if (!side.sound.empty() && side.soundHandle == 0) {
        side.soundHandle = PlaySound(side.sound, 0, -1, 0, 0, PlayLoop);
        if (side.otherSoundHandle > 0) DeleteSound(side.otherSoundHandle);
    }
    World.DirectionFacing = NormalizeAngle(World.DirectionFacing, side.step);
    RefreshPlayerView(false);
    if (announce) AnnounceFacing(false);
}

// The loop sound of a side stops two intervals after its last step.
void EndTurnSound(int32_t& handle) {
    if (handle != 0 && World.LastTurnTime + 2 * Def.TurnInterval < Shell.Time.GameClock) {
        DeleteSound(handle);
    }
}

void AnnounceSnap() {
    if (Data.DescriptiveOption == 2) {
        AnnounceFacing(true);
        AnnounceSurroundings(World.DirectionFacing, World.PlayerX, World.PlayerY, true);
    } else {
        AnnounceFacing(false);
    }
}

template <class Turn>
void SnapOf(bool& request, Turn turn) {
    if (!(TurnDue() && request)) return;
    request = false;
    World.LastTurnTime = static_cast<float>(Shell.Time.GameClock);
    World.DirectionFacing = turn();
    World.SnapFacing = World.DirectionFacing;
    AnnounceSnap();
    if (World.DirectionFacing == 360) World.DirectionFacing = 0;
    RefreshPlayerView(false);
}

}  // namespace

void PlayerTurningStep() {
    TurnStepOf({true, World.TurningLeft, World.TurnLeftTarget, Def.TurnLeftSound,
                World.TurnLeftSoundHandle, World.TurnRightSoundHandle, Def.TurnStep});
    EndTurnSound(World.TurnLeftSoundHandle);
    TurnStepOf({false, World.TurningRight, World.TurnRightTarget, Def.TurnRightSound,
                World.TurnRightSoundHandle, World.TurnLeftSoundHandle, -Def.TurnStep});
    EndTurnSound(World.TurnRightSoundHandle);
    SnapOf(World.SnapLeftRequest, [] { return NextRightAngleLeft(World.DirectionFacing); });
    SnapOf(World.SnapRightRequest, [] { return NextRightAngleRight(World.DirectionFacing); });
    // From a right angle two quarter turns to the left make a half turn.
    SnapOf(World.AboutFaceRequest, [] {
        World.DirectionFacing = NextRightAngleLeft(World.DirectionFacing);
        return NextRightAngleLeft(World.DirectionFacing);
    });
    // A single step lives for one game step: one not yet due is dropped.
    if (!Def.VehicleMode && !World.Walking) World.StepSize = 0;
}

}  // namespace vorrik
