#include "engine/world/turning.h"

#include <cmath>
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
    bool& turning;
    float& target;
    const std::string& sound;
    int32_t& soundHandle;
    int32_t& otherSoundHandle;
    float step;  // degrees added to the facing: positive to the left
};

// The turn ends on the step whose arc, from the facing to the facing one step on, holds
// the target, wherever the turn started: a turn extended past east goes on through it.
bool TargetReached(const TurnSide& side) {
    float step = std::fabs(side.step);
    if (step >= 360) return true;
    // How far the target lies ahead of the facing, in the direction of the step.
    float ahead =
        side.step >= 0 ? side.target - World.DirectionFacing : World.DirectionFacing - side.target;
    ahead = std::fmod(ahead, 360.0f);
    if (ahead < 0) ahead += 360;
    return ahead <= step;
}

void TurnStepOf(TurnSide side) {
    if (!(TurnDue() && side.turning)) return;
    side.turning = false;
    if (Def.VehicleTurnNeedsSpeed == -1 && Def.VehicleMode && World.VehicleTargetSpeed == 0) {
        return;
    }
    bool announce = false;
    if (side.target >= 0) {
        if (TargetReached(side)) {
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
    TurnStepOf({World.TurningLeft, World.TurnLeftTarget, Def.TurnLeftSound,
                World.TurnLeftSoundHandle, World.TurnRightSoundHandle, Def.TurnStep});
    EndTurnSound(World.TurnLeftSoundHandle);
    TurnStepOf({World.TurningRight, World.TurnRightTarget, Def.TurnRightSound,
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
