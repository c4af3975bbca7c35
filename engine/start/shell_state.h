#pragma once
#include <cstdint>
#include <string>

#include "engine/base/engine_error.h"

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
    // Monsters notice the player and, in the level builder, obstruct; a key toggles it.
    bool MonstersActive = true;
    // Set by an error handler; routines clear it before a risky step and test it after.
    bool ErrorFlag = false;

    // The platform's text-to-number conversion takes "," as the decimal separator.
    bool DecimalComma = false;

    // The error pending at the boundary that caught it.
    PendingError Err;
};

extern ShellState Shell;

}  // namespace vorrik
