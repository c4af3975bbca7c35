/*
 * Carries out the keys that interrupt or end play: pause, song volume, loading, quitting, leaving,
 * help and speech settings. GameFlowActivity picks the action, and the grave ones pass through
 * Confirm first. Some actions only raise a flag in Input or Shell.Game, such as InMenu or
 * QuitToMenu, and the work is done after the key has ended.
 */
#include "engine/input/game_flow_keys.h"

#include <string>

#include "engine/audio/audio_cues.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/monster_sounds.h"
#include "engine/audio/sound_handles.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/sound_queue.h"
#include "engine/audio/sound_system.h"
#include "engine/audio/speech_keys.h"
#include "engine/audio/streams.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/level_load.h"
#include "engine/data/save_slots.h"
#include "engine/input/activities.h"
#include "engine/input/builder_level_keys.h"
#include "engine/input/help_window.h"
#include "engine/input/input_state.h"
#include "engine/input/spoken_menu.h"
#include "engine/platform/files.h"
#include "engine/platform/platform.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell.h"
#include "engine/world/world_state.h"

namespace vorrik {
namespace {

void Announce(const std::string& sound) {
    QueueSound(sound, Def.AnnounceVolume, -1, 0);
}

// A grave question: the queue cut short, held keys swallowed, the prompt, then yes/no.
// True when the player chose yes; Escape always refuses, Left only when `leftRefuses`.
bool Confirm(const std::string& prompt, int startItem, bool leftRefuses) {
    // Cleared first, so that a cancel left from an earlier menu cannot refuse this question.
    Input.MenuCancelled = 0;
    StopSoundQ();
    Announce(prompt);
    WaitKeysReleased();
    AskYesNo(startItem);
    // -1 refuses in every case; any other nonzero value refuses only with leftRefuses. After that,
    // item 1 is yes.
    if (Input.MenuCancelled == -1 || (leftRefuses && Input.MenuCancelled != 0)) return false;
    return Input.MenuCurrent == 1;
}

void Pause() {
    Shell.Game.Paused = true;
    Audio.PauseSoundHandle = PlaySound(Def.BackgroundSound, 0, -1, 0, 0, 10);
    // The volume is silenced without touching Audio.SongVolumeLevel, so the player's chosen level
    // is still there to go back to.
    SetSongVolume(0);
    for (int32_t i = 1; i <= Data.MonsterCount; ++i) StopMonsterSounds(i);
}

void LoadGameKey(const KeyContext& key) {
    if (Input.LevelBuildingMode) return;
    // A direct activity skips the question; otherwise anything but yes leaves the game in play
    // alone.
    if (!key.DirectActivity && !Confirm(Def.LoadGamePromptSound, 1, true)) return;
    // With a single slot there is nothing to choose, so it loads at once; otherwise the flags
    // below ask for the slot menu.
    if (Def.SaveSlotCount == 1) {
        LoadGameFromSlot(1);
        return;
    }
    Announce(Def.ChooseLoadSlotSound);
    Input.InMenu = true;
    Input.LoadRequest = true;
}

void Quit() {
    if (!ConfirmQuitWithBuilderWork()) return;
    QueueSound(Def.GoodbyeSound, 0, -1, 0);
    // Gives the goodbye sound a second and a half to be heard before the program ends.
    WaitSeconds(1.5, false);
    QuitProgram();
}

bool RefusedWhileBuilding() {
    if (!Input.LevelBuildingMode) return false;
    AskMsgBox("you must leave Level Building mode before you can exit the program or level.",
              platform::kMbOkOnly, Settings.ProgramTitle);
    return true;
}

[[noreturn]] void ExitProgram() {
    // The reset must come before the exit sound is played, or it would cut that sound off.
    ResetSounds();
    WaitSeconds(0.5, false);
    World.ScratchValue = PlaySound(Def.LeaveLevelSound, 0, -1, 0, 0, 0);
    // Any key cuts the exit sound short.
    do {
        // Set again on each pass, with LastKey cleared, so that only a key pressed during this
        // pass deletes the sound. The loop ends once the sound no longer plays, whether it ran out
        // or was cut.
        Shell.Keys.KeyInterrupt = true;
        Shell.Keys.LastKey = 0;
        WaitPass(kWatchPass);
        if (Shell.Keys.LastKey > 0) DeleteSound(World.ScratchValue);
    } while (IsPlaying(World.ScratchValue));
    Shell.Keys.KeyInterrupt = false;
    DeleteFile(Shell.Folders.UserFolder + "levelsave.dm");
    EndProgram(0);
}

void LeaveLevel() {
    Shell.Game.QuitToMenu = true;
    // Clears the whole table, not just the rows in use, so no object of the level is left with a
    // type.
    for (ObjectRecord& o : Data.ObjectTable) o.ObjectType = 0;
}

void ShowHelp() {
    Announce(Def.HelpOpeningSound);
    FlushSoundQueue(false);
    // The streams stay paused for as long as the help is open, since ShowHelpWindow runs its own
    // event loop and returns only when the window has closed.
    PauseAllOGGSounds();
    PauseAllMP3Sounds();
    ShowHelpWindow();
    UnPauseAllOGGSounds();
    UnPauseAllMP3Sounds();
}

void SpeechAdjuster(int activity) {
    // The adjusters work only in speech mode 3 with the word list active; otherwise the key does
    // nothing.
    if (!Audio.WordListActive || Audio.SpeechMode != 3) return;
    if (activity == kActivitySpeechVoice) AdjustVoice(Audio.SapiVoiceIndex);
    if (activity == kActivitySpeechRate) AdjustRate(Audio.SapiRate);
    if (activity == kActivitySpeechVolume) AdjustVolume(Audio.SapiVolume);
}

}  // namespace

bool LoadGameFromSlot(int32_t slot) {
    // Slot 2 gives "savegame2.dm". The name stays in Data.SaveFileName even when the load is
    // refused below.
    Data.SaveFileName = "savegame" + std::to_string(slot) + ".dm";
    if (NameIsFree(Shell.Folders.UserFolder + Data.SaveFileName)) {
        PlayMenuBeep();
        return false;
    }
    // The saved game's level becomes the level in play; a damaged one, or one that cannot
    // be read (a folder, a device), is refused with its reason and the game in play goes
    // on.
    if (!LoadLevel(Shell.Game.CurrentLevel, -1)) return false;
    // Runs only after the level has loaded, so a refused file never reaches the slot's own data.
    LoadSaveSlot(slot);
    ResetSounds();
    // Queued before the reset, the announcement would start at once and be cut off by it.
    Announce(Def.GameLoadedSound);
    return true;
}

void GameFlowActivity(int activity, KeyContext& key) {
    switch (activity) {
        case kActivityPause:
            Pause();
            break;
        case kActivitySongLouder:
            // Held within 0 to 10: at 10 the step gives 11, which is put back to 10.
            if (++Audio.SongVolumeLevel > 10) Audio.SongVolumeLevel = 10;
            SetSongVolume(Audio.SongVolumeLevel);
            break;
        case kActivitySongSofter:
            if (--Audio.SongVolumeLevel < 0) Audio.SongVolumeLevel = 0;
            SetSongVolume(Audio.SongVolumeLevel);
            break;
        case kActivityResetSound:
            ResetSounds();
            break;
        case kActivityLoadGame:
            LoadGameKey(key);
            break;
        case kActivityWeaponMenu:
            Input.InMenu = true;
            Input.WeaponMenuRequest = true;
            break;
        case kActivityQuit:
            if (Confirm(Def.QuitPromptSound, 1, false)) Quit();
            break;
        case kActivityExitProgram:
        case kActivityLeaveLevel:
            // The order matters: while a level is being built, the refusal box ends the key and
            // the quit question is never asked. Item 2 is passed as the start here, not yes, which
            // is item 1.
            if (RefusedWhileBuilding() || !Confirm(Def.QuitPromptSound, 2, false)) break;
            // ExitProgram does not return, so LeaveLevel below is reached only by the other
            // activity.
            if (activity == kActivityExitProgram) ExitProgram();
            LeaveLevel();
            break;
        case kActivityHelp:
            ShowHelp();
            break;
        case kActivitySpeechVoice:
        case kActivitySpeechRate:
        case kActivitySpeechVolume:
            SpeechAdjuster(activity);
            break;
        default:
            break;
    }
}

}  // namespace vorrik
