#pragma once
#include <cstdint>
#include <string>

#include "engine/base/engine_error.h"

namespace vorrik {

// Start-up, game loop and shell, grouped by topic. The groups above the line live for the
// whole run of the program; those below it belong to the game in play and its level, and
// the title menu and the level start set them again. Resetting a group is one assignment
// (Shell.Gates = {}).
struct ShellState {
    // Folders, each ending in "/".
    struct FolderGroup {
        std::string GameFolder;
        std::string UserFolder;
        std::string TempFolder;
        std::string ProgramFolder;  // holds the program and the builder's documentation
    } Folders;

    // The clock's memory: the last reading returned, and the days added for midnights.
    struct ClockGroup {
        double ClockMemory = 0;
        double ClockDays = 0;
    } Clock;

    // Key hand-over between the waits and the key handler.
    struct KeyGroup {
        bool KeyInterrupt = false;
        int LastKey = 0;
        int InterruptKey = 0;
    } Keys;

    // Start-up state: the trace level a level script starts with, the sighted display
    // asked for on the command line, the trigger rows the template level left, the
    // mouse's sensitivity, the main window's first caption and its spoken boxes, and the
    // platform's decimal separator.
    struct StartupGroup {
        int32_t DefaultDebugLevel = 0;
        bool DisplayOption = false;
        int32_t TemplateTriggerCount = 0;
        float MouseSensitivity = 100;
        // The main window's caption when it was first shown.
        std::string MainCaption;
        // The platform's text-to-number conversion takes "," as the decimal separator.
        bool DecimalComma = false;
    } Startup;

    // The program is on its way out (EndProgram): the window's events that still run then
    // take no key, button or request to close, since nothing would end what they started.
    bool Closing = false;

    // Set by an error handler; routines clear it before a risky step and test it after.
    bool ErrorFlag = false;
    // The error pending at the boundary that caught it.
    PendingError Err;

    // The file whose reading is under way (see ReadWithFileMessages): the boxes its
    // messages have shown, and those written to error.log instead.
    struct FileMessageGroup {
        std::string File;
        int Shown = 0;
        int Logged = 0;
    } FileMessages;

    // ------------------------------------------------------------------------------------
    // The game in play: its level (0 the template level), its flow and its difficulty.
    struct GameGroup {
        int32_t CurrentLevel = 0;
        // A game is running; the game step is skipped while paused.
        bool GamePlayOn = false;
        bool Paused = false;
        // Monsters notice the player and, in the level builder, obstruct; a key toggles it.
        bool MonstersActive = true;
        // End requests served by the game step.
        bool GameOver = false;
        bool LevelDone = false;
        bool QuitToMenu = false;
        // A trigger's change-level action is loading the next level.
        bool LevelChangeByTrigger = false;
        // The difficulty chosen, how many the title menu offered (0: no choice), and the
        // middle one, against which difficulty factors are reckoned.
        int32_t ExperienceLevel = 0;
        int32_t DifficultyChoiceCount = 0;
        int32_t NormalExperienceLevel = 1;
        int32_t TrainingMode = 0;  // -1: monsters stand still and the scope never drains
    } Game;

    // Game time: the clock without the gaps of menus, waits and pauses. TurnClock is
    // ClockSeconds at the start of the game step; every gap of more than 0.07 s between
    // two game steps is added to StallOffset and so left out of GameClock, which every
    // interval gate and due time reads.
    struct GameTimeGroup {
        float GameClock = 0;
        float StallOffset = 0;
        float TurnClock = 0;
        float LastTurnClock = 0;
    } Time;

    // The game step's memory from one turn to the next in the level in play.
    struct TurnGroup {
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
        float DetectionRange = 0;  // the distance at which monsters notice the player now
        bool AllyOnLevel = false;  // a monster of the level fights on the player's side
    } Turn;

    // The GameClock of each timed stretch's last run; all 0 at a level's start, so that
    // every stretch runs in its first game step.
    struct GateGroup {
        float LastDetectionTime = 0;
        float LastObjectsPassTime = 0;
        float LastAimingPassTime = 0;
        float LastMonsterPassTime = 0;
        float LastMonsterMoveTime = 0;
        float LastSoundPlacementTime = 0;
        float LastSongCheckTime = 0;
        float LastHeartbeatTime = 0;
        float LastEventTimerTime = 0;
        float LastHurtCueTime = 0;  // the hurt sound a shot last played
    } Gates;
};

extern ShellState Shell;

}  // namespace vorrik
