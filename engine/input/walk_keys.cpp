/*
 * Translates movement keys into requests, mostly fields of World, leaving the player's position
 * and heading untouched. Walking and single steps share StepSize and StepAngleOffset, so the
 * latest key decides both. Quarter turns keep a target angle per side, and starting one drops the
 * other side's. In vehicle mode the turn keys look at the speed first, which may refuse the turn
 * or swap its side.
 */
#include "engine/input/walk_keys.h"

#include <cmath>
#include <string>

#include "engine/audio/sound_play.h"
#include "engine/audio/sound_queue.h"
#include "engine/base/numbers.h"
#include "engine/base/random.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/parse_number.h"
#include "engine/input/activities.h"
#include "engine/input/input_state.h"
#include "engine/shell/shell_state.h"
#include "engine/world/geometry.h"
#include "engine/world/world_state.h"

namespace vorrik {
namespace {

// Backward walking arrives as a negative step size with offset 0; a sideways walk as a positive
// size with offset -90 for left or 90 for right.
void StartWalking(float stepSize, float angleOffset) {
    World.Walking = true;
    World.StepSize = stepSize;
    World.StepAngleOffset = angleOffset;
}

// A single step also ends continuous walking.
void RequestSingleStep(float stepSize, float angleOffset) {
    World.SingleStepPending = true;
    World.StepSize = stepSize;
    World.StepAngleOffset = angleOffset;
    World.Walking = false;
    World.StepInterval = Def.SingleStepInterval;
    World.StepKeyFresh = true;
}

// A side step dodges: monsters beyond twice the touch distance fire up to 1.5 s later.
void DelayDistantAttacks() {
    for (long m = 1; m <= Data.MonsterCount; ++m) {
        MonsterRecord& r = Data.MonsterTable[m];
        // Measured to the monster's edge: with NearValue 1, a monster of Size 0.5 at distance 2.4
        // gives 1.9, which is not above 2, so its attack time stays.
        float d = Distance3D(World.PlayerX, World.PlayerY, r.PositionX, r.PositionY, World.PlayerZ,
                             r.PositionZ) -
                  r.Size;
        if (d > 2 * Def.NearValue) {
            // The old attack time is replaced, not added to, and each monster draws its own delay.
            r.NextAttackTime = static_cast<float>(Shell.Time.GameClock + Rnd() * 1.5);
        }
    }
}

void SideStep(float angleOffset) {
    RequestSingleStep(static_cast<float>(0.75 * Def.FStepSize), angleOffset);
    DelayDistantAttacks();
}

void PlayCannotTurn() {
    PlaySound(Def.VehicleCannotTurnSound, 0, -1, 0, 0, 0);
}

// Compares with exactly 0, which is why ChangeVehicleSpeed flattens tiny target speeds to 0.
bool VehicleCannotTurn(float speed) {
    return speed == 0 && Def.VehicleTurnNeedsSpeed != 0;
}

// While walking or driving with turns at openings on, the turn waits for the next
// opening on its side; otherwise it snaps at the next turn step.
void SnapTurnKey(bool left) {
    if (Def.TurnAtOpenings && (World.Walking || Def.VehicleMode)) {
        // Both flags are written, so a press for the other side replaces a turn still waiting for
        // its opening.
        World.TurnLeftAtOpening = left;
        World.TurnRightAtOpening = !left;
        return;
    }
    (left ? World.SnapLeftRequest : World.SnapRightRequest) = true;
    // An immediate snap also drops a turn still waiting for an opening, which would otherwise
    // follow later.
    World.TurnLeftAtOpening = false;
    World.TurnRightAtOpening = false;
}

// One turn step; a reversing vehicle turns the other way, as a car does.
void TurnStepKey(bool left) {
    // This looks at StepSize, whereas the quarter turn looks at VehicleTargetSpeed. With
    // NaturalTurn at 0 a reversing vehicle keeps the side of the key.
    if (Def.VehicleMode) {
        if (World.StepSize < 0 && Data.NaturalTurn != 0) {
            left = !left;
        } else if (VehicleCannotTurn(World.StepSize)) {
            PlayCannotTurn();
            return;
        }
    }
    (left ? World.TurningLeft : World.TurningRight) = true;
    // -1 means no target, so a single turn step abandons a quarter turn under way on either side.
    World.TurnLeftTarget = -1;
    World.TurnRightTarget = -1;
    Def.TurnInterval = ToSingle(NumberOfValue(Def.QuarterTurnRate));
}

void ProgressiveQuarterTurn(bool left) {
    if (Def.VehicleMode) {
        if (VehicleCannotTurn(World.VehicleTargetSpeed)) {
            PlayCannotTurn();
            return;
        }
        if (World.VehicleTargetSpeed < 0 && Data.NaturalTurn != 0) left = !left;
    }
    if (left) {
        QueueLeftQuarterTurn();
    } else {
        QueueRightQuarterTurn();
    }
}

// Direction is 1 or -1, and only the limit on that side is checked. With a maximum of 5 and an
// increment of 2, going faster from 4 gives 6, cut to 5.
void ChangeVehicleSpeed(int direction) {
    float old = World.VehicleTargetSpeed;
    float speed = old + direction * Def.VehicleIncrement;
    if (direction > 0 && speed > Def.VehicleMax) speed = Def.VehicleMax;
    if (direction < 0 && speed < Def.VehicleMin) speed = Def.VehicleMin;
    // Repeated float additions can miss 0 by a hair; without this the vehicle would not count as
    // standing still.
    if (std::fabs(speed) < 0.001f) speed = 0;
    World.VehicleTargetSpeed = speed;
    // At a limit nothing changes, so neither the gear sound nor the level is heard.
    if (speed == old) return;
    PlaySound(Def.VehicleGearSound, 0, -1, 0, 0, 0);
    if (Data.AnnounceSpeed == 0) return;
    // Queued sounds are dropped so that quick presses do not pile up outdated levels.
    StopSoundQ();
    // Without a speed step there is no level to name.
    if (Def.VehicleIncrement == 0) return;
    // The minimum speed is level 1: with a minimum of -2 and an increment of 1, speed 1 gives (1 +
    // 2) / 1 + 1 = 4. Rounding absorbs float error.
    int32_t level = RoundToInt32((speed - Def.VehicleMin) / Def.VehicleIncrement + 1);
    QueueSound(Def.VehicleSpeedSoundPrefix + std::to_string(level) + ".wav", 0, -1, 0);
}

}  // namespace

// A target of 0 or more means a left quarter turn is already running, so the press moves that
// target on; three quick presses aim two quarter turns past the first target.
void QueueLeftQuarterTurn() {
    if (World.TurnLeftTarget >= 0) {
        World.TurnLeftTarget = NormalizeAngle(World.TurnLeftTarget, 90);
    } else {
        World.TurnLeftTarget = NormalizeAngle(0, NextRightAngleLeft(World.DirectionFacing));
    }
    World.TurningLeft = true;
    World.TurningRight = false;
    World.TurnRightTarget = -1;
    Def.TurnInterval = ToSingle(NumberOfValue(Def.QuarterTurnRate));
}

// Mirrors QueueLeftQuarterTurn, except that a fresh target is stored just as NextRightAngleRight
// returns it.
void QueueRightQuarterTurn() {
    if (World.TurnRightTarget >= 0) {
        World.TurnRightTarget = NormalizeAngle(World.TurnRightTarget, -90);
    } else {
        World.TurnRightTarget = NextRightAngleRight(World.DirectionFacing);
    }
    World.TurningRight = true;
    World.TurningLeft = false;
    World.TurnLeftTarget = -1;
    Def.TurnInterval = ToSingle(NumberOfValue(Def.QuarterTurnRate));
}

bool RunWalkKeyActivity(int keyReference) {
    float forward = Def.FStepSize;
    // Sideways movement covers three quarters of a forward step: 1.5 for an FStepSize of 2.
    float sideways = static_cast<float>(0.75 * Def.FStepSize);
    switch (keyReference) {
        case kActivityWalkForward:
            StartWalking(forward, 0);
            break;
        case kActivityWalkBackward:
            StartWalking(-Def.BStepSize, 0);
            break;
        case kActivityWalkLeft:
            StartWalking(sideways, -90);
            break;
        case kActivityWalkRight:
            StartWalking(sideways, 90);
            break;
        case kActivityStopWalking:
            // Ends only the continuous walk; a single step already requested stays pending.
            World.Walking = false;
            break;
        case kActivityStepForward:
            RequestSingleStep(forward, 0);
            break;
        case kActivityStepBack:
            RequestSingleStep(-Def.BStepSize, 0);
            break;
        case kActivitySideStepLeft:
            SideStep(-90);
            break;
        case kActivitySideStepRight:
            SideStep(90);
            break;
        case kActivityAboutFace:
            World.AboutFaceRequest = true;
            break;
        case kActivitySnapTurnLeft:
            SnapTurnKey(true);
            break;
        case kActivitySnapTurnRight:
            SnapTurnKey(false);
            break;
        case kActivityTurnStepLeft:
            TurnStepKey(true);
            break;
        case kActivityTurnStepRight:
            TurnStepKey(false);
            break;
        case kActivityQuarterTurnLeft:
            ProgressiveQuarterTurn(true);
            break;
        case kActivityQuarterTurnRight:
            ProgressiveQuarterTurn(false);
            break;
        case kActivityVehicleFaster:
            ChangeVehicleSpeed(1);
            break;
        case kActivityVehicleSlower:
            ChangeVehicleSpeed(-1);
            break;
        default:
            return false;
    }
    return true;
}

}  // namespace vorrik
