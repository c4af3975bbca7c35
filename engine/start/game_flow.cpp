/*
 * Leads from the title menu through the level start into the game loop and round again, without
 * end. The title menu leaves its choice in Input.MenuCurrent, which the level start copies before
 * a later question reuses that field. The level start then resets the player, loads level 1 and
 * readies sounds and clock for the first step. The loop's result decides whether the next round
 * passes through the title menu.
 */
#include "engine/start/game_flow.h"

#include <algorithm>

#include "engine/audio/audio_cues.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/sound_handles.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/sound_queue.h"
#include "engine/audio/streams.h"
#include "engine/base/numbers.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/level_load.h"
#include "engine/data/parse_number.h"
#include "engine/data/save_slots.h"
#include "engine/input/input_state.h"
#include "engine/input/joystick_input.h"
#include "engine/input/spoken_menu.h"
#include "engine/platform/platform.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"
#include "engine/start/game_loop.h"
#include "engine/world/ambience.h"
#include "engine/world/combat.h"
#include "engine/world/surroundings.h"
#include "engine/world/world_state.h"

namespace vorrik {
namespace {

// Plays a menu sound and keeps the streams fed while it plays; no window event runs.
void PlayAndWait(const std::string& name) {
    int32_t h = PlaySound(name, Def.AnnounceVolume, -1, 0, 0, 0);
    while (IsPlaying(h)) WaitPass(kWatchPass, nullptr);
}

// The player's state for a new game, before level 1 is loaded.
void ResetPlayerForNewGame() {
    // No facing of 0 or more equals -1, so the game step's comparison finds a change and orients
    // the listener.
    Shell.Turn.LastListenerFacing = -1;
    Data.ObjectCount = 0;
    World.Points = 0;
    Shell.Turn.PreviousX = Shell.Turn.PreviousY = Shell.Turn.PreviousZ = 0;
    World.AimDistance = Def.AimDistanceStart;
    // Line 4.07 holds what a script gave it; a text that is no number is passed over.
    SkipOnError([] { World.ObjectLocatorOn = RoundToInt32(NumberOfValue(Def.StartLocatorOn)); });
    World.CurrentWeapon = Def.StartWeapon;
    Data.CurrentArmour = Def.StartArmour;
    Data.LevelStartArmour = 0;
    const char* colours[] = {"Green", "Blue", "Yellow", "White"};
    for (int i = 1; i <= 4; ++i) {
        Data.CollectedItemCounts[i] = 0;
        Data.ColourGroupNames[i] = colours[i - 1];
    }
    for (int32_t i = 1; i <= Def.AmmoTypeCount; ++i)
        SkipOnError([i] { World.AmmoCounts[i] = Def.AmmoStartAmount[i]; });
    // Row 0 is the entry named "None"; the loop above starts at 1 and leaves it alone.
    World.AmmoCounts[0] = -1;
    Def.AmmoName[0] = "None";
    World.BatteryCharge = 1000;
    World.ScopeOn = true;
    // Bit 32 of a weapon's flags puts it in the player's hands from the start; carried is stored
    // as -1, not 1.
    for (int32_t w = 1; w <= Data.WeaponCount; ++w)
        SkipOnError([w] { World.WeaponCarried[w] = (Data.WeaponTable[w].Flags & 32) ? -1 : 0; });
    for (auto& binding : Def.KeyBindings) binding.KeyBindingDisabled = 0;
    Shell.Game.GameOver = false;
    Shell.Game.LevelDone = false;
    Audio.QueueWriteIndex = 0;
    Audio.QueueReadIndex = 0;
    World.HitPoints = 100;
    Shell.Turn.OrientationFlag = 0;
    World.MaxHitPoints = 100;
    Input.Invisibility = 0;
}

// Half the count, rounded down, plus one: 3 gives 1 + 1 = 2, 4 gives 3, and 0 still gives 1.
int32_t MiddleDifficulty() {
    return static_cast<int32_t>(Int(Def.MaxExperienceLevel / 2.0)) + 1;
}

}  // namespace

void TitleMenu() {
    SkipOnError([] { WaitKeysReleased(); });
    // Cleared before the loop below, which would take a cancel left from an earlier menu as a wish
    // to quit.
    Input.MenuCancelled = 0;
    if (Shell.Game.DifficultyChoiceCount == 0) return;
    // A count above the menu's table offers the difficulties it holds.
    const int count = std::clamp(Def.MaxExperienceLevel, 0, kMaxMenuItems);
    Input.MenuCurrent = std::min(MiddleDifficulty(), count);
    Shell.Game.NormalExperienceLevel = Input.MenuCurrent;
    Input.InMenu = true;
    Input.MenuSpeaksItems = false;
    Input.MenuItemCount = count;
    for (int i = 1; i <= count; ++i) {
        // Sound and value share the row number: with the prefix "d", row 2 plays "d2.wav" and
        // stands for "2".
        SkipOnError([i] {
            Input.MenuItemSound[i] = Def.DifficultySoundPrefix + std::to_string(i) + ".wav";
            Input.MenuItemValue[i] = std::to_string(i);
        });
    }
    SkipOnError([] { PlayAndWait(Def.TitleMenuSound); });
    SkipOnError([] { WaitKeysReleased(); });
    SkipOnError([] {
        PlayAndWait(Def.DifficultySoundPrefix + std::to_string(Shell.Game.NormalExperienceLevel) +
                    ".wav");
    });
    // Back to the middle entry, whatever the calls since the set-up did to the field, so that it
    // matches the sound just played.
    Input.MenuCurrent = Shell.Game.NormalExperienceLevel;
    do {
        SkipOnError([] { PollJoystick2(); });
        SkipOnError([] { DoEvents(); });
        if (Input.MenuCancelled != 0) QuitProgram();
        SkipOnError([] { PumpSoundQueue(); });
        // Asleep until a key or the next sound falls due; a joystick is looked at often.
        SkipOnError([] { WaitPass(Input.JoystickOption ? 0.05 : kIdlePass, LeaveEventsToCaller); });
    } while (Input.InMenu);
}

void LevelStart() {
    // The title menu's choice, or the 1 that EndRequests stores when a level is done.
    Shell.Game.ExperienceLevel = Input.MenuCurrent;
    if (Def.MaxExperienceLevel == 0) Def.MaxExperienceLevel = 1;
    if (Shell.Game.DifficultyChoiceCount == 0) Shell.Game.ExperienceLevel = 1;
    bool training = false;
    if (Shell.Game.ExperienceLevel == 1 && Def.OfferTrainingMode != 0) {
        SkipOnError([] { QueueSound(Def.TrainingQuestionSound, 0, -1, 0); });
        SkipOnError([] { WaitKeysReleased(); });
        SkipOnError([] { AskYesNo(2); });
        // The answer arrives in MenuCurrent, overwriting the difficulty there, which is why that
        // was copied first.
        if (Input.MenuCurrent == 1) {
            Data.DescriptiveOption = 1;
            training = true;
        }
    }
    Shell.Game.CurrentLevel = 1;
    SkipOnError([] { NewSaveRecord(); });
    ResetPlayerForNewGame();
    SkipOnError([] { LoadLevel(Shell.Game.CurrentLevel, 0); });
    // Set only after the load, so that nothing the load does to the game's state can undo the
    // answer.
    if (training) Shell.Game.TrainingMode = -1;
    // Reckoned here too, because a start without a difficulty choice, or straight after a finished
    // level, has not set it in the title menu.
    Shell.Game.NormalExperienceLevel = MiddleDifficulty();
    SkipOnError([] { FreeProjectileSlots(); });
    SkipOnError([] { UpdateAmbientSounds(false); });
    SkipOnError([] { SetSongVolume(Audio.SongVolumeLevel); });
    if (Shell.Startup.DisplayOption) SkipOnError([] { ShowMapDisplay(); });
    for (int32_t row = 1; row <= Data.MonsterCount; ++row)
        SkipOnError(
            [row] { Data.MonsterTable[row].LastHitPoints = Data.MonsterTable[row].HitPoints; });
    SkipOnError([] { RefreshPlayerView(true); });
    // The first game step measures its gap from here; with an older reading, the time spent
    // loading would go into StallOffset.
    Shell.Time.LastTurnClock = static_cast<float>(ClockSeconds());
}

void RunGameFlow(FlowStage stage) {
    for (;;) {
        if (stage == FlowStage::TitleMenu) TitleMenu();
        LevelStart();
        stage =
            RunGameLoop() == LoopExit::LevelStart ? FlowStage::LevelStart : FlowStage::TitleMenu;
    }
}

}  // namespace vorrik
