#include "engine/start/game_loop.h"

#include <cmath>

#include "engine/audio/audio_cues.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/sound_handles.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/sound_queue.h"
#include "engine/audio/sound_system.h"
#include "engine/base/numbers.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/level_load.h"
#include "engine/data/level_save.h"
#include "engine/data/save_slots.h"
#include "engine/input/input_state.h"
#include "engine/input/spoken_menu.h"
#include "engine/platform/files.h"
#include "engine/platform/platform.h"
#include "engine/start/game_step_stretches.h"
#include "engine/start/shell.h"
#include "engine/start/shell_state.h"
#include "engine/triggers/run_trigger.h"
#include "engine/triggers/trigger_state.h"
#include "engine/world/geometry.h"
#include "engine/world/player_movement.h"
#include "engine/world/surroundings.h"
#include "engine/world/world_state.h"

namespace vorrik {
namespace {

void PlayPlain(const std::string& name) {
    SkipOnError([&] { PlaySound(name, 0, -1, 0, 0, 0); });
}

void ServeStepEchoes() {
    float now = static_cast<float>(ClockSeconds());
    auto serve = [&](float& due, int side) {
        if (due > 0 && now > due) {
            due = 0;
            SkipOnError([&] { PlayStepEcho(side); });
        }
    };
    if (World.StepAngleOffset != 0) {
        serve(Shell.StepEchoDueAhead, 0);
    } else {
        serve(Shell.StepEchoDueLeft, -1);
        serve(Shell.StepEchoDueRight, 1);
    }
}

void ServeScanRequest() {
    if (Input.ScanRequest <= 0) return;
    switch (Input.ScanRequest) {
        case 1:
            SkipOnError([] { ScanSweep(NormalizeAngle(World.DirectionFacing, 90), 60, 3); });
            break;
        case 2:
            SkipOnError([] { ScanSweep(NormalizeAngle(World.DirectionFacing, 10), 1, 10); });
            break;
        case 3:
            SkipOnError([] { ScanMenu(); });
            break;
        default:
            break;
    }
    Input.ScanRequest = 0;
    Shell.GamePlayOn = true;
}

void ServeRequests() {
    if (!Input.InMenu) return;
    if (Input.SaveRequest) {
        SkipOnError([] {
            int n = ChooseNumberedSlot(Def.SaveSlotCount);
            // The slot takes the game only once its saved game is written, and only then
            // is the save confirmed.
            if (n > 0 && SaveGameInSlot(n))
                QueueSound(Def.CheatListWrittenSound, Def.AnnounceVolume, -1, 0);
        });
        Input.SaveRequest = false;
    }
    if (Input.LoadRequest) {
        SkipOnError([] {
            int n = ChooseNumberedSlot(Def.SaveSlotCount);
            if (n != 0) {
                Data.SaveFileName = "savegame" + std::to_string(n) + ".dm";
                if (!FileExists(Shell.UserFolder + Data.SaveFileName)) {
                    PlayMenuBeep();
                } else {
                    // The saved game's level becomes the level in play.
                    LoadLevel(Shell.CurrentLevel, -1);
                    QueueSound(Def.GameLoadedSound, Def.AnnounceVolume, -1, 0);
                    LoadSaveSlot(n);
                    ResetSounds();
                }
            }
        });
        Input.LoadRequest = false;
    }
    if (Input.WeaponMenuRequest) {
        PlayPlain(Def.InventoryOpenSound);
        SkipOnError([] { ChooseWeaponMenu(); });
        Input.WeaponMenuRequest = false;
        PlayPlain(Def.InventoryCloseSound);
    }
    if (Input.SoundHelpRequest) {
        SkipOnError([] { KillAllSounds(); });
        PlayPlain(Def.InventoryOpenSound);
        SkipOnError([] { SoundHelpMenu(); });
        Input.SoundHelpRequest = false;
        PlayPlain(Def.InventoryCloseSound);
        SkipOnError([] { ResetSounds(); });
    }
    if (Input.HighScoresRequest) {
        SkipOnError([] { ReviewHighScores(); });
        Input.HighScoresRequest = false;
    }
    if (Input.OptionsRequest) {
        SkipOnError([] { RunOptionsMenu(); });
        SkipOnError([] { QueueSound(Def.InventoryCloseSound, 0, -1, 0); });
        Input.OptionsRequest = false;
    }
    if (Input.WirePuzzleRequest) {
        SkipOnError([] { RunWirePuzzle(); });
        Input.WirePuzzleRequest = false;
    }
    if (Input.TeleportRequest) {
        SkipOnError([] {
            int n = ChooseNumberedSlot(3);
            if (n != 0) {
                World.PlayerX = Data.StoredPointX[n];
                World.PlayerY = Data.StoredPointY[n];
                PlayPlain(Def.TeleportSound);
                RefreshPlayerView(true);
            }
        });
        Input.TeleportRequest = false;
    }
}

LoopExit EndRequests() {
    if (Shell.QuitToMenu) {
        Shell.CurrentLevel = 1;
        Shell.QuitToMenu = false;
        SkipOnError([] { ClearAmbientSlotNames(); });
        SkipOnError([] { ResetSounds(); });
        return LoopExit::TitleMenu;
    }
    if (Shell.GameOver) {
        Shell.GamePlayOn = false;
        SkipOnError([] { QueueSound(Def.GameOverSound, 0, -1, 0); });
        SkipOnError([] { FlushSoundQueue(false); });
        SkipOnError([] { ClearAmbientSlotNames(); });
        SkipOnError([] { ResetSounds(); });
        return LoopExit::TitleMenu;
    }
    if (Shell.LevelDone) {
        Shell.GamePlayOn = false;
        SkipOnError([] { ResetSounds(); });
        Input.MenuCurrent = 1;
        Input.InMenu = false;
        return LoopExit::LevelStart;
    }
    return LoopExit::Stay;
}

}  // namespace

void AdvanceGameClock() {
    Shell.TurnClock = static_cast<float>(ClockSeconds());
    float gap = Shell.TurnClock - Shell.LastTurnClock;
    if (gap > 0.07f) Shell.StallOffset += gap;
    Shell.GameClock = Shell.TurnClock - Shell.StallOffset;
    if (Shell.GameClock < 0) Shell.StallOffset = 0;
    Shell.LastTurnClock = Shell.TurnClock;
}

void FireEventTimerAtGameClock() {
    for (long i = 1; i <= kEventTimerSlots; ++i) {
        EventTimerSlot& t = Triggers.EventTimers[i];
        if (t.DueTime != Shell.GameClock || t.Trigger <= 0) continue;
        Triggers.CurrentMonster = t.Monster;
        Triggers.CurrentObject = t.Object;
        int32_t trigger = t.Trigger;
        int32_t source = t.SourceKind == kSourceMonster ? t.Monster : t.Object;
        SkipOnError([&] { RunTrigger(trigger, t.SourceKind, source, t.Attribute); });
        Triggers.CurrentMonster = 0;
        Triggers.CurrentObject = 0;
        t.DueTime = 1000000.0f;
        t.Trigger = 0;
        return;
    }
}

bool GateDue(float& last, float interval) {
    if (!(Shell.GameClock > last + interval)) return false;
    last = Shell.GameClock;
    return true;
}

LoopExit GameStep() {
    AdvanceGameClock();
    // Region test on a change of cell.
    if (std::floor(World.PlayerX) != std::floor(Shell.PreviousX) ||
        std::floor(World.PlayerY) != std::floor(Shell.PreviousY))
        SkipOnError([] {
            CheckRegions(Shell.PreviousX, Shell.PreviousY, World.PlayerX, World.PlayerY, 0);
        });
    // The listener follows the player.
    SkipOnError([] {
        SetVelocity(World.PlayerX - Shell.PreviousX, World.PlayerY - Shell.PreviousY, 0,
                    Def.PlayerVelocity);
    });
    Shell.PreviousX = World.PlayerX;
    Shell.PreviousY = World.PlayerY;
    Shell.PreviousZ = World.PlayerZ;
    SkipOnError([] { ListenerPosition(World.PlayerX, World.PlayerY, World.PlayerZ); });
    if (World.PlayerZ < World.GroundHeight && Shell.AreaCollisionTrigger > 0)
        SkipOnError([] { RunTrigger(Shell.AreaCollisionTrigger, 5, 0, 0); });
    if (World.DirectionFacing != Shell.LastListenerFacing) {
        Shell.LastListenerFacing = World.DirectionFacing;
        SkipOnError([] {
            if (Shell.OrientationFlag == 0) {
                ListenerOrientation(World.DirectionFacing);
            } else if (Shell.OrientationFlag == 1) {
                ListenerOrientation(Shell.Orientation);
            } else {
                int32_t a = RoundToInt32(World.DirectionFacing - Shell.Orientation + 360);
                ListenerOrientation(static_cast<float>(a % 360));
            }
        });
    }
    World.StepStartX = World.PlayerX;
    World.StepStartY = World.PlayerY;
    if (Audio.SongHandle > 0 && !IsPlaying(Audio.SongHandle))
        SkipOnError([] { DeleteSound(Audio.SongHandle); });
    SkipOnError([] { WalkingStepGuard(); });
    SkipOnError([] { PlayerWalkingStep(); });
    SkipOnError([] { PlayerTurningStep(); });
    if (!Input.LevelBuildingMode) {
        SkipOnError([] { PlayerFiringStep(); });
        if (!Input.WillNotBeTargeted) SkipOnError([] { MonsterAttacksStep(); });
    }
    SkipOnError([] { ProjectilesStep(); });
    if (Shell.MonstersActive && GateDue(Shell.LastDetectionTime, Def.DetectionInterval))
        SkipOnError([] { MonsterDetectionStep(); });
    SkipOnError([] { DetectionRangeRecovery(); });
    if (GateDue(Shell.LastObjectsPassTime, Def.ObjectsPassInterval))
        SkipOnError([] { UpdateObjects(); });
    if (GateDue(Shell.LastAimingPassTime, Def.AimingPassInterval))
        SkipOnError([] { AimingAidStep(); });
    if (GateDue(Shell.LastMonsterPassTime, Def.MonsterPassInterval))
        SkipOnError([] { MonsterPassStep(); });
    if (GateDue(Shell.LastMonsterMoveTime, Def.MonsterMoveInterval))
        SkipOnError([] { MoveMonsters(); });
    if (LoopExit exit = EndRequests(); exit != LoopExit::Stay) return exit;
    if (GateDue(Shell.LastSoundPlacementTime, Def.SoundPlacementInterval))
        SkipOnError([] { UpdateMonsterSoundPlacement(); });
    if (GateDue(Shell.LastSongCheckTime, 0.5f)) SkipOnError([] { UpdateSong(); });
    SkipOnError([] { PlayerDeathTest(); });
    if (HeartbeatOn() && GateDue(Shell.LastHeartbeatTime, Def.HeartbeatInterval))
        SkipOnError([] { HeartbeatStep(); });
    if (GateDue(Shell.LastEventTimerTime, Def.EventTimerInterval)) {
        SkipOnError([] { FireDueEventTimers(); });
        SkipOnError([] { TimedObjectsStep(); });
    }
    return LoopExit::Stay;
}

LoopExit GameLoopTurn() {
    platform::Plat().clock->Sleep(0.001);
    Shell.KeyInterrupt = false;
    if (Input.JoystickOption && ClockSeconds() > Shell.NextJoystickPoll + 0.05) {
        Shell.NextJoystickPoll = static_cast<float>(ClockSeconds());
        SkipOnError([] { PollJoystick2(); });
    }
    SkipOnError([] { DoEvents(); });
    if (Shell.LastKey > 0) {
        SkipOnError([] { WaitKeysReleased(); });
        Shell.LastKey = 0;
    }
    ServeStepEchoes();
    SkipOnError([] { PumpSoundQueue(); });
    ServeScanRequest();
    ServeRequests();
    if (Shell.Paused || !Shell.GamePlayOn) {
        if (!Shell.GamePlayOn) SkipOnError([] { FireEventTimerAtGameClock(); });
        return LoopExit::Stay;
    }
    return GameStep();
}

LoopExit RunGameLoop() {
    for (;;) {
        LoopExit exit = GameLoopTurn();
        if (exit != LoopExit::Stay) return exit;
    }
}

}  // namespace vorrik
