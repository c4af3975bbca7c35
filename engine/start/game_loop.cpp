/*
 * Runs the game in play turn by turn until an end request sends control back to the title menu or
 * to a level start. A turn sleeps, handles events, serves echoes, sounds, scans and menus, and
 * then, unless play is paused or off, takes one game step. The step advances game time first,
 * because the gates that space out the slower passes compare against it. The sleep is reckoned
 * from those same gate times, so the two must be kept in step. Most calls are wrapped in
 * SkipOnError, so that one failing pass does not keep the later ones from running.
 */
#include "engine/start/game_loop.h"

#include <algorithm>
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
#include "engine/data/save_slots.h"
#include "engine/input/game_flow_keys.h"
#include "engine/input/high_score_menus.h"
#include "engine/input/input_state.h"
#include "engine/input/joystick_input.h"
#include "engine/input/options_menu.h"
#include "engine/input/sound_help_browser.h"
#include "engine/input/spoken_menu.h"
#include "engine/input/wire_puzzle.h"
#include "engine/platform/files.h"
#include "engine/platform/platform.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"
#include "engine/start/level_save.h"
#include "engine/triggers/event_timers.h"
#include "engine/triggers/run_trigger.h"
#include "engine/triggers/trigger_state.h"
#include "engine/world/aiming_aid.h"
#include "engine/world/ambience.h"
#include "engine/world/geometry.h"
#include "engine/world/monster_attacks.h"
#include "engine/world/monster_movement.h"
#include "engine/world/monster_sound_placement.h"
#include "engine/world/monsters.h"
#include "engine/world/objects.h"
#include "engine/world/player_firing.h"
#include "engine/world/player_health.h"
#include "engine/world/projectile_flight.h"
#include "engine/world/regions.h"
#include "engine/world/scans.h"
#include "engine/world/surroundings.h"
#include "engine/world/timed_charges.h"
#include "engine/world/turning.h"
#include "engine/world/walking.h"
#include "engine/world/world_state.h"

namespace vorrik {
namespace {

void PlayPlain(const std::string& name) {
    SkipOnError([&] { PlaySound(name, 0, -1, 0, 0, 0); });
}

// Due times here are readings of ClockSeconds, not of GameClock, so echoes are also served while
// the game is paused. Each is cleared before its sound is played, so a sound that fails is not
// tried again every turn.
void ServeStepEchoes() {
    float now = static_cast<float>(ClockSeconds());
    auto serve = [&](float& due, int side) {
        if (due > 0 && now > due) {
            due = 0;
            SkipOnError([&] { PlayStepEcho(side); });
        }
    };
    // Walking straight ahead, the wall ahead is what the echo tells; on any other heading
    // the side walls are.
    if (World.StepAngleOffset == 0) {
        serve(Shell.Turn.StepEchoDueAhead, 0);
    } else {
        serve(Shell.Turn.StepEchoDueLeft, -1);
        serve(Shell.Turn.StepEchoDueRight, 1);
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
    // Cleared for unknown numbers as well, or the request would come back every turn. Play is then
    // switched on, whatever state the scan left it in.
    Input.ScanRequest = 0;
    Shell.Game.GamePlayOn = true;
}

// Requests are served one after another in the order below, and InMenu is tested only once, at the
// top. Each flag is cleared outside the SkipOnError around its menu, so a menu that fails is not
// opened again at the next turn.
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
            if (n != 0) LoadGameFromSlot(n);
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
        // Silence comes first, since killing the sounds after the opening sound would cut that off
        // too. ResetSounds follows once the menu has closed.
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
                // Only x and y change. The previous position is left as it was, so if the cell
                // differs, the next game step runs the region test from the old place to the new
                // one. The view is refreshed last because it depends on the new position.
                World.PlayerX = Data.StoredPointX[n];
                World.PlayerY = Data.StoredPointY[n];
                PlayPlain(Def.TeleportSound);
                RefreshPlayerView(true);
            }
        });
        Input.TeleportRequest = false;
    }
}

// When several requests are pending, quitting to the menu wins over game over, and game over over
// a finished level. GameOver and LevelDone stay set here; ResetPlayerForNewGame clears them before
// the next game begins.
LoopExit EndRequests() {
    if (Shell.Game.QuitToMenu) {
        Shell.Game.CurrentLevel = 1;
        Shell.Game.QuitToMenu = false;
        SkipOnError([] { ClearAmbientSlotNames(); });
        SkipOnError([] { ResetSounds(); });
        return LoopExit::TitleMenu;
    }
    if (Shell.Game.GameOver) {
        Shell.Game.GamePlayOn = false;
        SkipOnError([] { QueueSound(Def.GameOverSound, 0, -1, 0); });
        SkipOnError([] { FlushSoundQueue(false); });
        SkipOnError([] { ClearAmbientSlotNames(); });
        SkipOnError([] { ResetSounds(); });
        return LoopExit::TitleMenu;
    }
    if (Shell.Game.LevelDone) {
        Shell.Game.GamePlayOn = false;
        SkipOnError([] { ResetSounds(); });
        // LevelStart takes the difficulty from this field, so the next start runs at difficulty 1.
        Input.MenuCurrent = 1;
        Input.InMenu = false;
        return LoopExit::LevelStart;
    }
    return LoopExit::Stay;
}

}  // namespace

// A gap above 0.07 s is left out whole, not just the part above the limit. With no offset yet, a
// last turn at 10.0 and a clock of 10.5 give an offset of 0.5, and GameClock stays at 10.0. A gap
// of 0.05 leaves the offset alone and moves GameClock on by 0.05.
void AdvanceGameClock() {
    Shell.Time.TurnClock = static_cast<float>(ClockSeconds());
    float gap = Shell.Time.TurnClock - Shell.Time.LastTurnClock;
    if (gap > 0.07f) Shell.Time.StallOffset += gap;
    Shell.Time.GameClock = Shell.Time.TurnClock - Shell.Time.StallOffset;
    // GameClock keeps its value for this step; the cleared offset counts from the next one.
    if (Shell.Time.GameClock < 0) Shell.Time.StallOffset = 0;
    Shell.Time.LastTurnClock = Shell.Time.TurnClock;
}

// Serves timers while play is off and no game step moves GameClock. Only a due time exactly equal
// to the standing clock counts, and at most one timer fires in a call, the one in the lowest
// matching slot.
void FireEventTimerAtGameClock() {
    for (long i = 1; i <= kEventTimerSlots; ++i) {
        const EventTimerSlot& t = Triggers.EventTimers[i];
        if (t.DueTime != Shell.Time.GameClock || t.Trigger <= 0) continue;
        SkipOnError([i] { FireEventTimer(i); });
        return;
    }
}

// True when more than the interval has passed, and then the mark moves to now, so missed passes
// are not made up. With a mark of 2.0 and an interval of 0.5, 2.5 is too early; 2.6 passes, and
// the next pass comes after 3.1. Asking changes the mark, so ask once per step.
bool GateDue(float& last, float interval) {
    if (!(Shell.Time.GameClock > last + interval)) return false;
    last = Shell.Time.GameClock;
    return true;
}

LoopExit GameStep() {
    AdvanceGameClock();
    // Region test on a change of cell.
    if (std::floor(World.PlayerX) != std::floor(Shell.Turn.PreviousX) ||
        std::floor(World.PlayerY) != std::floor(Shell.Turn.PreviousY))
        SkipOnError([] {
            CheckRegions(Shell.Turn.PreviousX, Shell.Turn.PreviousY, World.PlayerX, World.PlayerY,
                         0);
        });
    // The listener follows the player.
    SkipOnError([] {
        SetVelocity(World.PlayerX - Shell.Turn.PreviousX, World.PlayerY - Shell.Turn.PreviousY, 0,
                    Def.PlayerVelocity);
    });
    // Overwritten only now, because the region test and the velocity above need the old position.
    // Movement later in this step is seen by the next one.
    Shell.Turn.PreviousX = World.PlayerX;
    Shell.Turn.PreviousY = World.PlayerY;
    Shell.Turn.PreviousZ = World.PlayerZ;
    SkipOnError([] { ListenerPosition(World.PlayerX, World.PlayerY, World.PlayerZ); });
    if (World.PlayerZ < World.GroundHeight && Shell.Turn.AreaCollisionTrigger > 0)
        SkipOnError([] { RunTrigger(Shell.Turn.AreaCollisionTrigger, kSourcePlayer, 0, 0); });
    if (World.DirectionFacing != Shell.Turn.LastListenerFacing) {
        // Noted before the call, so a failing call is not repeated until the facing changes. A new
        // Orientation or OrientationFlag alone does not get past the test above.
        Shell.Turn.LastListenerFacing = World.DirectionFacing;
        SkipOnError([] {
            if (Shell.Turn.OrientationFlag == 0) {
                ListenerOrientation(World.DirectionFacing);
            } else if (Shell.Turn.OrientationFlag == 1) {
                ListenerOrientation(Shell.Turn.Orientation);
            } else {
                // Adding 360 keeps the difference from going negative before the remainder is
                // taken: facing 10 with Orientation 350 gives 20, and facing 350 with Orientation
                // 10 gives 700, then 340.
                int32_t a = RoundToInt32(World.DirectionFacing - Shell.Turn.Orientation + 360);
                ListenerOrientation(static_cast<float>(a % 360));
            }
        });
    }
    // Taken before the walking step, which may move the player.
    World.StepStartX = World.PlayerX;
    World.StepStartY = World.PlayerY;
    if (Audio.SongHandle > 0 && !IsPlaying(Audio.SongHandle))
        SkipOnError([] { DeleteSound(Audio.SongHandle); });
    SkipOnError([] { WalkingStepGuard(); });
    SkipOnError([] { PlayerWalkingStep(); });
    SkipOnError([] { PlayerTurningStep(); });
    if (!Input.LevelBuildingMode) {
        SkipOnError([] { PlayerFiringStep(); });
        // This value holds back the attacks alone; detection and movement of monsters go on below.
        // In the level builder neither firing nor attacks run.
        if (Input.WillNotBeTargeted != -1) SkipOnError([] { MonsterAttacksStep(); });
    }
    SkipOnError([] { ProjectilesStep(); });
    // The detection interval keeps its beat while monsters are switched off.
    if (GateDue(Shell.Gates.LastDetectionTime, Def.DetectionInterval) && Shell.Game.MonstersActive)
        SkipOnError([] { MonsterDetectionStep(); });
    SkipOnError([] { DetectionRangeRecovery(); });
    if (GateDue(Shell.Gates.LastObjectsPassTime, Def.ObjectsPassInterval))
        SkipOnError([] { UpdateObjects(); });
    if (GateDue(Shell.Gates.LastAimingPassTime, Def.AimingPassInterval))
        SkipOnError([] { AimingAidStep(); });
    if (GateDue(Shell.Gates.LastMonsterPassTime, Def.MonsterPassInterval))
        SkipOnError([] { MonsterPassStep(); });
    if (GateDue(Shell.Gates.LastMonsterMoveTime, Def.MonsterMoveInterval))
        SkipOnError([] { MoveMonsters(); });
    // Placed after the passes that move player, shots and monsters, so a request they raise ends
    // the step at once. One raised further down waits for the next step.
    if (LoopExit exit = EndRequests(); exit != LoopExit::Stay) return exit;
    if (GateDue(Shell.Gates.LastSoundPlacementTime, Def.SoundPlacementInterval))
        SkipOnError([] { UpdateMonsterSoundPlacement(); });
    if (GateDue(Shell.Gates.LastSongCheckTime, 0.5f)) SkipOnError([] { UpdateSong(); });
    SkipOnError([] { PlayerDeathTest(); });
    // HeartbeatOn is asked first, so the mark stands still while the heartbeat is off, and the
    // first beat after a long silence comes without waiting out an interval.
    if (HeartbeatOn() && GateDue(Shell.Gates.LastHeartbeatTime, Def.HeartbeatInterval))
        SkipOnError([] { HeartbeatStep(); });
    if (GateDue(Shell.Gates.LastEventTimerTime, Def.EventTimerInterval)) {
        SkipOnError([] { FireDueEventTimers(); });
        SkipOnError([] { TimedObjectsStep(); });
    }
    return LoopExit::Stay;
}

namespace {

// How long the loop may sleep before its next turn: a turn at once while the player
// moves or a shot flies; at rest until the next interval pass or step echo falls due,
// never so long that game time would leave the sleep out as a stall.
double NextTurnSeconds() {
    // The resting sleep must stay well below the 0.07 s at which AdvanceGameClock sees a stall;
    // 0.04 leaves 0.03 s for the turn's own work.
    constexpr double kMovingTurn = 0.001, kRestingTurn = 0.04;
    // A request raised by a key (a menu, a scan) is served at the next turn.
    if (Input.InMenu || Input.ScanRequest > 0) return kMovingTurn;
    double clock = ClockSeconds();
    double sleep = kRestingTurn;
    for (float due :
         {Shell.Turn.StepEchoDueAhead, Shell.Turn.StepEchoDueLeft, Shell.Turn.StepEchoDueRight})
        if (due > 0) sleep = std::min(sleep, due - clock);
    // No gate runs in this state, so only the echoes can shorten the sleep. An echo already
    // overdue makes it negative, which the lower limit turns into 0.001.
    if (Shell.Game.Paused || !Shell.Game.GamePlayOn) return std::max(sleep, kMovingTurn);
    // A turn target of 0 is a real direction, so the absence of a target is a negative number.
    bool moving = World.Walking || World.SingleStepPending || Def.VehicleMode ||
                  World.TurningLeft || World.TurningRight || World.TurnLeftTarget >= 0 ||
                  World.TurnRightTarget >= 0 || World.SnapLeftRequest || World.SnapRightRequest ||
                  World.AboutFaceRequest;
    // A projectile slot counts as in flight while its x is not 0; the search ends at the first one
    // found.
    for (long i = 1; i <= World.ProjectileX.UpperBound() && !moving; ++i)
        moving = World.ProjectileX[i] != 0;
    if (moving) return kMovingTurn;
    // Game time now, as the next step will read it; a gate runs strictly after its time.
    double game = clock - Shell.Time.StallOffset;
    // With a mark of 5.0, an interval of 0.2 and game time 5.18, the sleep becomes at most 0.021
    // s. The extra 0.001 carries the clock past the due time, since GateDue refuses an exact
    // match. Each gate of GameStep needs its line below, or its pass may start late by up to a
    // resting sleep.
    auto gate = [&](float last, float interval) {
        sleep = std::min(sleep, last + interval - game + 0.001);
    };
    if (Shell.Game.MonstersActive) gate(Shell.Gates.LastDetectionTime, Def.DetectionInterval);
    gate(Shell.Gates.LastObjectsPassTime, Def.ObjectsPassInterval);
    gate(Shell.Gates.LastAimingPassTime, Def.AimingPassInterval);
    gate(Shell.Gates.LastMonsterPassTime, Def.MonsterPassInterval);
    gate(Shell.Gates.LastMonsterMoveTime, Def.MonsterMoveInterval);
    gate(Shell.Gates.LastSoundPlacementTime, Def.SoundPlacementInterval);
    gate(Shell.Gates.LastSongCheckTime, 0.5f);
    // The condition must match the one in GameStep. The mark does not move while the heartbeat is
    // off, so it would soon be overdue and hold every sleep at the shortest length.
    if (HeartbeatOn()) gate(Shell.Gates.LastHeartbeatTime, Def.HeartbeatInterval);
    gate(Shell.Gates.LastEventTimerTime, Def.EventTimerInterval);
    return std::max(sleep, kMovingTurn);
}

}  // namespace

LoopExit GameLoopTurn() {
    SkipOnError([] { WaitPass(NextTurnSeconds(), LeaveEventsToCaller); });
    // Cleared after the wait but before DoEvents, so an interrupt noted while the events below are
    // handled is not lost here.
    Shell.Keys.KeyInterrupt = false;
    // The field holds the time of the last poll, and the interval is added here, which limits
    // polling to about 20 times a second.
    if (Input.JoystickOption && ClockSeconds() > Shell.Turn.NextJoystickPoll + 0.05) {
        Shell.Turn.NextJoystickPoll = static_cast<float>(ClockSeconds());
        SkipOnError([] { PollJoystick2(); });
    }
    SkipOnError([] { DoEvents(); });
    if (Shell.Keys.LastKey > 0) {
        SkipOnError([] { WaitKeysReleased(); });
        Shell.Keys.LastKey = 0;
    }
    ServeStepEchoes();
    SkipOnError([] { PumpSoundQueue(); });
    ServeScanRequest();
    // Served before the pause test below, so menus and saves also work while the game is paused or
    // play is off.
    ServeRequests();
    if (Shell.Game.Paused || !Shell.Game.GamePlayOn) {
        // Pausing alone fires no timers; with play off they are served even if the game is paused
        // as well.
        if (!Shell.Game.GamePlayOn) SkipOnError([] { FireEventTimerAtGameClock(); });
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
