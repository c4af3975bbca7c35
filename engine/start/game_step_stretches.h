#pragma once
#include <cstdint>

namespace vorrik {

// Stretches of the game step and services of the turn whose subsystems are not built
// yet. Each does the least its callers rely on until its own code replaces it.

// Input devices and menus.
void PollJoystick2();
void DiInit();
void ReleaseJoystick();
void LoadMouseSetupFile();
void RunOptionsMenu();
void RunWirePuzzle();

// Scans.
void ScanSweep(float startAngle, int rays, float spacing);
void ScanMenu();

// Data and sound menus.
void ReviewHighScores();
void SoundHelpMenu();
void LoadUserOptions();

// The game step's stretches after walking and turning.
void PlayerFiringStep();
void MonsterAttacksStep();
void ProjectilesStep();
void FreeProjectileSlots();
void MonsterDetectionStep();
void DetectionRangeRecovery();
void UpdateObjects();
void AimingAidStep();
void MonsterPassStep();
void MoveMonsters();
void UpdateMonsterSoundPlacement();
void PlayerDeathTest();
bool HeartbeatOn();
void HeartbeatStep();
void FireDueEventTimers();
void TimedObjectsStep();

}  // namespace vorrik
