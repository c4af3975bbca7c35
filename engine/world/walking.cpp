#include "engine/world/walking.h"

#include <cmath>
#include <string>

#include "engine/audio/audio_state.h"
#include "engine/audio/sound_handles.h"
#include "engine/audio/sound_play.h"
#include "engine/base/numbers.h"
#include "engine/base/random.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/input/input_state.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"
#include "engine/world/geometry.h"
#include "engine/world/listening.h"
#include "engine/world/map_cells.h"
#include "engine/world/sighted_display.h"
#include "engine/world/surroundings.h"
#include "engine/world/world_state.h"

namespace vorrik {
namespace {

bool IsBufferHandle(int32_t handle) {
    return handle >= 1 && handle <= 100;
}

// The vehicle's speed moves toward its target: quickly when braking against the
// current direction, slowly when speeding up; a reversal always passes through a stop.
void AccelerateVehicle() {
    float previous = World.StepSize;
    float target = World.VehicleTargetSpeed;
    if (target != World.StepSize) {
        if (std::fabs(target - World.StepSize) < Def.VehicleAcceleration) {
            World.StepSize = target;
        } else {
            float factor = 2;
            if (target * World.StepSize < 0) {
                factor = 4;
            } else if (std::fabs(World.StepSize) < std::fabs(target)) {
                factor = 1;
            }
            float change = Def.VehicleAcceleration * factor;
            World.StepSize += target > World.StepSize ? change : -change;
        }
    }
    if (World.StepSize * previous < 0) World.StepSize = 0;
    if (std::fabs(World.StepSize) < 0.001f) World.StepSize = 0;
    if ((previous == 0) != (World.StepSize == 0) || previous * World.StepSize < 0) {
        PlaySound(Def.VehicleStartStopSound, 0, -1, 0, 0, 0);
    }
}

// The engine loop is the step sound of the ground underneath, silent at a standstill,
// its pitch rising from half the base frequency at a crawl to the base at top speed.
void UpdateEngineSound() {
    if (World.StepSize == 0) {
        SetVolume(World.VehicleSoundHandle, -10000);
        return;
    }
    std::string name = RegionSoundForCell(GetCell(World.PlayerX, World.PlayerY), 0);
    if (name != World.VehicleSoundName || World.VehicleSoundHandle == 0) {
        World.VehicleSoundName = name;
        DeleteSound(World.VehicleSoundHandle);
        World.VehicleSoundHandle = PlaySound(name, -10000, -1, 0, 0, PlayLoop | PlayCategory1);
        World.VehicleBaseFrequency = GetFrequency(World.VehicleSoundHandle);
    }
    // Without a top speed there is no pitch to scale.
    if (Def.VehicleMax != 0) {
        SkipOnError([] {
            SetFrequency(World.VehicleSoundHandle,
                         RoundToInt32(World.VehicleBaseFrequency *
                                      (0.5 + 0.5 * std::fabs(World.StepSize) / Def.VehicleMax)));
        });
    }
    SetVolume(World.VehicleSoundHandle, -1200);
}

// A footstep (or the near-wall sound that takes its place) gets a random pitch between
// 100 Hz below the recorded rate and a sixth above that.
void VaryPitch(int32_t handle, double r) {
    if (!Def.StepPitchVariation || !IsBufferHandle(handle)) return;
    SkipOnError([&] {
        SetFrequency(handle,
                     RoundToInt32((1 + r) * (Audio.SoundBuffers[handle].BaseFrequency - 100)));
    });
}

int32_t CellWordAt(float x, float y) {
    return Data.LevelMap(static_cast<long>(Int(x)) + 1, static_cast<long>(Int(y)) + 1);
}

// Warns of a monster or object standing at the look-ahead point and plays the
// footstep, or the near-wall sound when a wall lies ahead.
void PlayStepSounds(float aheadX, float aheadY, float newX, float newY) {
    double r = Def.StepPitchVariation ? Rnd() / 6 : 0;
    if (!IsWall(aheadX, aheadY)) {
        if (!(Def.MonsterAheadSound.empty() && Def.ObjectAheadSound.empty()) &&
            IsPositionBlocked(aheadX, aheadY, World.PlayerZ, 0, 0)) {
            if (World.BlockerKind == 2) {
                PlaySound(Def.MonsterAheadSound, 0, -1, 0, 0, PlayNoOverlap);
            } else if (World.BlockerKind == 3) {
                PlaySound(Def.ObjectAheadSound, 0, -1, 0, 0, PlayNoOverlap);
            }
            if (World.VehicleTargetSpeed == 0) FindFreeSpotNear(aheadX, aheadY);
        }
        if (Def.StepOption != 0) {
            SkipOnError([&] {
                int32_t step = PlaySound(RegionSoundForCell(CellWordAt(newX, newY), 0), 0, -1, 0, 0,
                                         PlayCategory1);
                VaryPitch(step, r);
                World.StepEchoSound = Audio.LastSoundName;
            });
        }
        return;
    }
    if (World.StepSize == 0) return;
    SkipOnError([&] {
        std::string nearWall = RegionSoundForCell(CellWordAt(newX, newY), 1);
        if (Def.VehicleMode) {
            PlaySound(nearWall, 0, -1, 0, 0, PlayNoOverlap | PlayCategory1);
        } else if (Def.StepOption != 0) {
            VaryPitch(PlaySound(nearWall, 0, -1, 0, 0, PlayCategory1), r);
            World.StepEchoSound = Audio.LastSoundName;
        }
    });
}

// Continuous walking ends silently one step before a wall; walking on into the same
// wall finds the stop already made and bumps.
void StopWalkingBeforeWall(float heading) {
    if (!World.Walking) return;
    float x = World.PlayerX, y = World.PlayerY;
    MovePolar(x, y, heading, World.StepSize);
    if (IsWall(x, y) && !World.StoppedAtWall) {
        World.Walking = false;
        World.StoppedAtWall = true;
        World.StepAngleOffset = 0;
        World.StepInterval = Def.SingleStepInterval;
        World.StepSize = 0;
    } else {
        World.StoppedAtWall = false;
    }
}

bool OnOuterRing(float x, float y) {
    return !(x >= 1 && x < Data.MapWidth - 1 && y >= 1 && y < Data.MapHeight - 1);
}

void MoveOrBump(float newX, float newY, float newZ) {
    if (World.StepSize == 0) return;
    // Both tests always run, blockers first, so that a wall decides what was hit.
    bool blocked = IsPositionBlocked(newX, newY, World.PlayerZ, 0, 0);
    bool wall = IsWall(newX, newY);
    if (((blocked || wall) && !Input.WalkThroughWalls) || OnOuterRing(newX, newY)) {
        PlayerBumped();
        World.StepSize = 0;
        return;
    }
    World.PlayerX = newX;
    World.PlayerY = newY;
    World.PlayerZ = newZ;
}

void RefreshSurroundings() {
    SkipOnError([] { FindOpenDirections(World.DirectionFacing, World.PlayerX, World.PlayerY); });
    if (Int(World.StepStartX) != Int(World.PlayerX) ||
        Int(World.StepStartY) != Int(World.PlayerY)) {
        SkipOnError([] { RecordPlayerTrail(World.StepStartX, World.StepStartY); });
        SkipOnError([] { OnPlayerCellChanged(World.PlayerX, World.PlayerY); });
    }
    SkipOnError([] { ScheduleStepEchoes(); });
    SkipOnError([] { UpdateMapDisplay(false); });
}

}  // namespace

void WalkingStepGuard() {
    if (World.SingleStepPending && World.StepKeyFresh) {
        World.StepKeyFresh = false;
        World.StepInterval = Def.SingleStepInterval;
    }
    if (World.StepSize == 0) {
        World.SingleStepPending = false;
        World.Walking = false;
    }
    if (World.Walking) World.StepInterval = Def.CruiseSpeed;
    if (Input.FastWalker) World.StepInterval = 0.1f;
}

void PlayerWalkingStep() {
    if (!(Def.VehicleMode || World.SingleStepPending || World.Walking)) return;
    if (!(World.LastStepTime + World.StepInterval < Shell.Time.GameClock)) return;
    float heading = AngleDifference(World.DirectionFacing, World.StepAngleOffset);
    World.SingleStepPending = false;
    World.LastStepTime = static_cast<float>(Shell.Time.GameClock);
    if (Def.VehicleMode) {
        AccelerateVehicle();
        SkipOnError(UpdateEngineSound);
    }

    float aheadX = World.PlayerX, aheadY = World.PlayerY;
    MovePolar(aheadX, aheadY, heading,
              static_cast<float>(World.StepSize * (Def.WallLookAheadSteps + 1.0)));
    float newX = World.PlayerX, newY = World.PlayerY, newZ = World.PlayerZ;
    MovePolar(newX, newY, heading, World.StepSize);

    // Beyond the map's edge there is nothing to warn of and no ground to step on.
    if (aheadX >= 0 && aheadX < Data.MapWidth && aheadY >= 0 && aheadY < Data.MapHeight) {
        SkipOnError([&] { PlayStepSounds(aheadX, aheadY, newX, newY); });
    }
    SkipOnError([&] { StopWalkingBeforeWall(heading); });
    SkipOnError([&] { MoveOrBump(newX, newY, newZ); });
    RefreshSurroundings();
}

void PlayerBumped() {
    if (Def.BumpSoundsOn != 0) {
        std::string name;
        switch (World.BlockerKind) {
            case 1:
                name = Def.WallBumpSound;
                break;
            case 2:
                name = Def.MonsterBumpSound;
                break;
            case 3:
                name = Def.ObjectBumpSound;
                break;
        }
        World.TurnLeftTarget = -1;
        World.TurnRightTarget = -1;
        World.ScratchValue =
            name.empty() ? 0 : PlaySound(name, 0, -1, 0, 0, PlayRestart | PlayCategory1);
    }
    World.StepInterval = Def.SingleStepInterval;
    World.Walking = false;
    if (Def.VehicleMode) {
        World.VehicleTargetSpeed = 0;
        World.StepSize = 0;
    }
}

}  // namespace vorrik
