/*
 * Defines these menus, scans and game-step stretches as functions with empty bodies, so the loop
 * can call them in their fixed order and nothing in the world, the sound or the input state
 * changes.
 */
#include "engine/start/game_step_stretches.h"

namespace vorrik {

// Placeholders: these subsystems land with their own issues.
void RunOptionsMenu() {}
void RunWirePuzzle() {}
void ScanSweep(float startAngle, int rays, float spacing) {}
void ScanMenu() {}
void CheckRegions(float oldX, float oldY, float newX, float newY, int32_t mover) {}
void UpdateAmbientSounds(bool force) {}
void ClearAmbientSlotNames() {}
void ReviewHighScores() {}
void SoundHelpMenu() {}
void LoadUserOptions() {}
void PlayerFiringStep() {}
void MonsterAttacksStep() {}
void ProjectilesStep() {}
void FreeProjectileSlots() {}
void MonsterDetectionStep() {}
void DetectionRangeRecovery() {}
void UpdateObjects() {}
void AimingAidStep() {}
void MonsterPassStep() {}
void MoveMonsters() {}
void UpdateMonsterSoundPlacement() {}
void PlayerDeathTest() {}
// The one function here with a result: it answers false on every call, whatever the state of the
// game.
bool HeartbeatOn() {
    return false;
}
void HeartbeatStep() {}
void FireDueEventTimers() {}
void TimedObjectsStep() {}

}  // namespace vorrik
