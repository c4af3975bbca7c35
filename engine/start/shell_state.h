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
