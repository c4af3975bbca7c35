#pragma once
#include <cstdint>
#include <string>

#include "engine/base/engine_error.h"
#include "engine/base/table.h"

namespace vorrik {

// Start-up, game loop and shell.
struct ShellState {
    // Folders, each ending in "/".
    std::string GameFolder;
    std::string UserFolder;
    std::string TempFolder;

    // The level in play (0 the template level).
    int32_t CurrentLevel = 0;

    // The clock's memory: the last reading returned, and the days added for midnights.
    double ClockMemory = 0;
    double ClockDays = 0;

    // Key hand-over between the waits and the key handler.
    bool KeyInterrupt = false;
    int LastKey = 0;
    int InterruptKey = 0;

    // Game flow: a game is running; the game step is skipped while paused.
    bool GamePlayOn = false;
    bool Paused = false;
    // Game time: the clock without the gaps of menus, waits and pauses.
    float GameClock = 0;
    float StallOffset = 0;  // the gaps left out of game time
    // Monsters notice the player and, in the level builder, obstruct; a key toggles it.
    bool MonstersActive = true;
    // Set by an error handler; routines clear it before a risky step and test it after.
    bool ErrorFlag = false;

    // End requests served by the game step.
    bool GameOver = false;
    bool LevelDone = false;
    bool QuitToMenu = false;

    // Game time. TurnClock is ClockSeconds at the start of the game step; every gap of
    // more than 0.07 s between two game steps is added to StallOffset and so left out of
    // GameClock, which every interval gate and due time reads.
    float TurnClock = 0;
    float LastTurnClock = 0;
    float NextJoystickPoll = 0;
    // ClockSeconds at which a step echo is due (left, right, ahead); 0 none.
    float StepEchoDueLeft = 0;
    float StepEchoDueRight = 0;
    float StepEchoDueAhead = 0;
    float LastListenerFacing = -1;
    // The player's position in the previous game step.
    float PreviousX = 0;
    float PreviousY = 0;
    float PreviousZ = 0;
    // How the listener is oriented: 0 by the facing, 1 by Orientation, else by both.
    int32_t OrientationFlag = 0;
    float Orientation = 0;
    // The trigger run when the player sinks below the ground; 0 none.
    int32_t AreaCollisionTrigger = 0;
    // The GameClock of each timed stretch's last run.
    float LastDetectionTime = 0;
    float LastObjectsPassTime = 0;
    float LastAimingPassTime = 0;
    float LastMonsterPassTime = 0;
    float LastMonsterMoveTime = 0;
    float LastSoundPlacementTime = 0;
    float LastSongCheckTime = 0;
    float LastHeartbeatTime = 0;
    float LastEventTimerTime = 0;

    // The middle difficulty, against which difficulty factors are reckoned.
    int32_t NormalExperienceLevel = 1;
    // Start-up state: the trace level a level script starts with, the sighted display
    // asked for on the command line, the trigger rows the template level left, the
    // mouse's sensitivity.
    int32_t DefaultDebugLevel = 0;
    bool DisplayOption = false;
    int32_t TemplateTriggerCount = 0;
    float MouseSensitivity = 100;
    // The primary speech channel was set up to speak the window's boxes.
    bool BoxSpeechReady = false;
    // The aiming aid's automatic range is switched on.
    int32_t AutoRange = 0;

    // The platform's text-to-number conversion takes "," as the decimal separator.
    bool DecimalComma = false;

    // A trigger's change-level action is loading the next level.
    bool LevelChangeByTrigger = false;
    // The difficulty chosen, and how many the title menu offered (0: no choice).
    int32_t ExperienceLevel = 0;
    int32_t DifficultyChoiceCount = 0;
    // The main window's caption when it was first shown.
    std::string MainCaption;
    int32_t TrainingMode = 0;  // -1: monsters stand still and the scope never drains
    float DetectionRange = 0;  // the distance at which monsters notice the player now
    bool AllyOnLevel = false;  // a monster of the level fights on the player's side

    // ---- the player's weapons and scope
    Table<float, 0> LastShotTime{30};  // per weapon, the game time of its last shot
    float AimDistance = 0;             // where a lobbed shot lands
    bool ScopeOn = false;
    int32_t BatteryCharge = 0;
    // Shots in flight: a slot whose x is 0 is free.
    Table<float> ProjectileX{20};
    // Armed charges: the object row (0 = free slot) and the game time it goes off.
    Table<int32_t> TimedObject{10};
    Table<float> TimedObjectTime{10};

    // The error pending at the boundary that caught it.
    PendingError Err;
};

extern ShellState Shell;

}  // namespace vorrik
