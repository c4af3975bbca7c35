/*
 * Runs two nested spoken menus and carries out the chosen item. RunOptionsMenu fills the shared
 * Input.Menu fields first with the top menus, then with the items of the chosen one, and waits in
 * RunMenuWaitLoop each time. Items marked kShiftOption go from the wait callback to OptionStep,
 * which announces a state when the player lands on it and changes it when the player chooses it;
 * other items become key presses after the wait. Speech choices collect in one PendingSpeech per
 * run and reach the audio state only through ApplySpeech.
 */
#include "engine/input/options_menu.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_cues.h"
#include "engine/audio/audio_state.h"
#include "engine/audio/sound_handles.h"
#include "engine/audio/sound_play.h"
#include "engine/audio/sound_queue.h"
#include "engine/audio/speech.h"
#include "engine/audio/word_list.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/input/input_state.h"
#include "engine/input/key_dispatch.h"
#include "engine/input/spoken_menu.h"
#include "engine/shell/shell.h"
#include "engine/shell/upcalls.h"
#include "engine/world/ambience.h"
#include "engine/world/listening.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

// Two special values in the shift column of the item table: 100 means that the key column holds a
// KeyBindingRef, 99 that it holds an option number for OptionStep.
constexpr int kShiftReference = 100;
constexpr int kShiftOption = 99;
constexpr int kFirstScriptOption = 101, kLastScriptOption = 149;

// The speech choices made in one run of the menu; only option 8 applies them.
struct PendingSpeech {
    // 1 switches the word list off, 2 stands for SpeechMode 1 and 3 for SpeechMode 3.
    int primary = 2;
    // Numbered differently from primary: 1 stands for mode 1, 2 for mode 3, and 3 for no secondary
    // speech, mode 0.
    int secondary = 3;
};

void Queue(const std::string& sound) {
    QueueSound(sound, Def.AnnounceVolume, -1, 0);
}

void OnOff(int32_t value) {
    Queue(value != 0 ? Def.OnSound : Def.OffSound);
}

// Works as a switch for 0 and -1 only, the engine's off and on: ~0 is -1 and ~-1 is 0. A 1 would
// become -2, which OnOff still announces as on.
int32_t Toggle(int32_t value) {
    return ~value;
}

bool TrainingChangeAllowed() {
    return Shell.Game.CurrentLevel <= 1 && Shell.Game.ExperienceLevel <= 1;
}

// Translates the menu's numbering into the speech modes and sets up each voice in use. The second
// argument of TTSSetup tells the secondary voice from the primary one. Choosing 1 as primary only
// clears WordListActive and leaves SpeechMode as it was.
void ApplySpeech(const PendingSpeech& pending) {
    if (pending.primary == 1) {
        Audio.WordListActive = false;
    } else {
        Audio.WordListActive = LoadSpeechWordList("english.txt");
        Audio.SpeechMode = pending.primary == 2 ? 1 : 3;
        TTSSetup(Audio.SpeechMode, false);
    }
    if (pending.secondary == 3) {
        Audio.SecondarySpeechMode = 0;
    } else {
        Audio.SecondarySpeechMode = pending.secondary == 1 ? 1 : 3;
        TTSSetup(Audio.SecondarySpeechMode, true);
    }
}

// Announces a voice choice. Chosen with a key that closes the menu, the choice would
// otherwise be lost: it is used before it is announced, so that the new voice says its own
// name, and then saved, as option 8 does. Space keeps the menu open and the choice pending.
void AnnounceVoice(const std::string& sound, bool change, const PendingSpeech& pending) {
    const bool use = change && Input.MenuEndedBySpace == 0;
    if (use) ApplySpeech(pending);
    Queue(sound);
    if (use) Up.SaveUserOptions();
}

// Option `n`: changed first when `change` is set, then its state announced.
void OptionStep(int n, bool change, PendingSpeech& pending) {
    if (n >= kFirstScriptOption && n <= kLastScriptOption) {
        // Options 101 to 149 stand for script variables 1 to 49. The returned state is turned into
        // -1 or 0 for OnOff.
        OnOff(Up.SwitchScriptVariable(n - 100, change) ? -1 : 0);
        return;
    }
    switch (n) {
        case 1: {
            int32_t& v = Data.DescriptiveOption;
            // Steps through 0, 1, 2 and back to 0.
            if (change && ++v > 2) v = 0;
            if (v == 0) Queue(Def.OffSound);
            if (v == 1) Queue(Def.CueLevel1Sound);
            if (v == 2) Queue(Def.CueLevel2Sound);
            break;
        }
        case 2:
            if (change) {
                Def.AmbientOption = Toggle(Def.AmbientOption);
                if (Def.AmbientOption != 0) {
                    // The open directions are found afresh for the player's present cell and
                    // facing before the ambient sounds are updated.
                    FindOpenDirections(World.DirectionFacing, World.PlayerX, World.PlayerY);
                    UpdateAmbientSounds(true);
                } else {
                    for (int k = 1; k <= 8; ++k) {
                        if (!World.AmbientPlaying[static_cast<std::size_t>(k)]) continue;
                        // A failing stop is ignored, so that this slot's flag is still cleared and
                        // the remaining slots are still stopped.
                        IgnoreErrors([k] { StopPlay(Data.AmbientBuffer[k]); });
                        World.AmbientPlaying[static_cast<std::size_t>(k)] = false;
                    }
                }
            }
            OnOff(Def.AmbientOption);
            break;
        case 3:
            if (change) Audio.SongOn = Toggle(Audio.SongOn);
            OnOff(Audio.SongOn);
            // Runs on a mere announcement too: whenever the song option is found off, the song's
            // sound is deleted.
            if (Audio.SongOn == 0) DeleteSound(Audio.SongHandle);
            break;
        case 4:
            if (change) Def.StepOption = Toggle(Def.StepOption);
            OnOff(Def.StepOption);
            break;
        case 5:
            if (change) Def.StepEchoOption = Toggle(Def.StepEchoOption);
            OnOff(Def.StepEchoOption);
            break;
        case 6:
            // Past the first level or experience level the mode stays as it is: an attempt to
            // change it beeps, and landing on the item plays the refusal sound.
            if (!TrainingChangeAllowed()) {
                if (change)
                    PlayMenuBeep();
                else
                    Queue(Def.OptionRefusedSound);
                break;
            }
            if (change) Shell.Game.TrainingMode = Toggle(Shell.Game.TrainingMode);
            OnOff(Shell.Game.TrainingMode);
            break;
        case 7:
            if (change) Input.JoystickOption = Toggle(Input.JoystickOption);
            OnOff(Input.JoystickOption);
            break;
        case 8:
            // Landing on this item announces no state; only choosing it applies and saves the
            // pending voices.
            if (change) {
                ApplySpeech(pending);
                Up.SaveUserOptions();
            }
            break;
        case 9:
            if (change) {
                Shell.Startup.DisplayOption = !Shell.Startup.DisplayOption;
                if (Shell.Startup.DisplayOption)
                    ShowMapDisplay();
                else
                    ShowTitleDisplay();
            }
            OnOff(Shell.Startup.DisplayOption ? -1 : 0);
            break;
        case 10:
            if (change) Data.NaturalTurn = Toggle(Data.NaturalTurn);
            OnOff(Data.NaturalTurn);
            break;
        case 11:
            if (change) Data.AnnounceSpeed = Toggle(Data.AnnounceSpeed);
            OnOff(Data.AnnounceSpeed);
            break;
        case 12:
            if (change) World.AutoRange = Toggle(World.AutoRange);
            OnOff(World.AutoRange);
            // With automatic range off, the aim distance returns to its start value, even when the
            // item is only announced.
            if (World.AutoRange == 0) World.AimDistance = Def.AimDistanceStart;
            break;
        case 13:
            if (change) Data.UseDegrees = Toggle(Data.UseDegrees);
            OnOff(Data.UseDegrees);
            break;
        case 14: {
            int32_t& v = Audio.SurroundSoundOption;
            if (change) ++v;
            // The check also runs without a change, so a stored value out of range is brought back
            // to 0 before it serves as an index. The sounds start at entry 1: value 0 uses
            // OptionsMenuSounds[1], value 3 uses entry 4.
            if (v > 3 || v < 0) v = 0;
            Queue(Def.OptionsMenuSounds[v + 1]);
            break;
        }
        case 15:
            // Steps through 1, 2, 3 and back to 1. Without a change the number stays, and only its
            // name is announced.
            if (change && ++pending.primary > 3) pending.primary = 1;
            AnnounceVoice(pending.primary == 1   ? "wbuiltin.wav"
                          : pending.primary == 2 ? "wscreenreader.wav"
                                                 : "wmssapi.wav",
                          change, pending);
            break;
        case 16:
            if (change && ++pending.secondary > 3) pending.secondary = 1;
            AnnounceVoice(pending.secondary == 1   ? "wscreenreader.wav"
                          : pending.secondary == 2 ? "wmssapi.wav"
                                                   : "wNothing.wav",
                          change, pending);
            break;
        default:
            break;
    }
}

void PerformItem(int32_t shift, int32_t key) {
    // OptionStep has already served such an item inside the wait loop.
    if (shift == kShiftOption) return;
    if (shift != kShiftReference) {
        AutoKeyPress(key, shift);
        return;
    }
    // The first row with this reference decides: a disabled binding beeps, an enabled one is
    // pressed by reference. A reference without a row does nothing.
    for (int r = 1; r <= Def.KeyBindingCount; ++r) {
        const KeyBindingRow& row = Def.KeyBindings[r];
        if (row.KeyBindingRef != key) continue;
        if (row.KeyBindingDisabled != 0)
            PlaySound(Def.MenuBeepSound, 0, -1, 0, 0, 0);
        else
            AutoKeyPress(key, kShiftReference);
        return;
    }
}

}  // namespace

void RunOptionsMenu() {
    PendingSpeech pending;
    // Translates the speech in use back into the menu's numbers, the reverse of ApplySpeech, so
    // that stepping starts from the present voices. An unknown secondary mode counts as none.
    pending.primary = !Audio.WordListActive ? 1 : Audio.SpeechMode == 3 ? 3 : 2;
    pending.secondary = Audio.SecondarySpeechMode == 0   ? 3
                        : Audio.SecondarySpeechMode == 1 ? 1
                        : Audio.SecondarySpeechMode == 3 ? 2
                                                         : 3;
    // Kept outside the loop, so that going back from a submenu returns to the menu it was opened
    // from.
    int top = 1;
    Queue(Def.OptionsGreetingSound);
    const std::string& ext = Def.MenuSoundExtension;
    for (;;) {
        Input.InMenu = true;
        Input.MenuCancelled = 0;
        Input.MenuSpeaksItems = false;
        // Menus beyond the table's last have neither names nor items.
        Input.MenuItemCount = std::clamp(Def.OptionsMenuItemCount[0], 0, kMaxOptionsMenus);
        for (int i = 1; i <= Input.MenuItemCount; ++i) {
            Input.MenuItemSound[i] = "menu" + std::to_string(i) + "." + ext;
            Input.MenuItemValue[i] = Def.OptionsMenuName[i];
        }
        Input.MenuCurrent = top;
        QueueMenuItem(top);
        bool left = false;
        RunMenuWaitLoop([&] {
            // At the top level any cancel value leaves the options menu.
            left = Input.MenuCancelled != 0;
            return !left;
        });
        if (left) return;
        // Saved now, because the same Input.Menu fields are filled again for the submenu.
        top = Input.MenuCurrent;

        const int m = top;
        Input.InMenu = true;
        Input.MenuCancelled = 0;
        Input.MenuItemCount = std::clamp(Def.OptionsMenuItemCount[m], 0, kMaxOptionsItems);
        for (int j = 1; j <= Input.MenuItemCount; ++j) {
            // With a menu named "Sound" and the extension "wav", item 2 is "SoundMenu2.wav".
            Input.MenuItemSound[j] =
                Def.OptionsMenuName[m] + "Menu" + std::to_string(j) + "." + ext;
            Input.MenuItemValue[j] = std::to_string(j);
        }
        Input.MenuCurrent = 1;
        // Marks the first item as spoken, so that the callback announces its state without waiting
        // for a move.
        Input.MenuItemSpoken = true;
        QueueMenuItem(1);
        Input.MenuEndedBySpace = 0;
        bool escaped = false;
        RunMenuWaitLoop([&] {
            // In a submenu -1 leaves the whole menu, while 1 goes back to the top level after the
            // wait.
            if (Input.MenuCancelled == -1) {
                escaped = true;
                return false;
            }
            const int item = Input.MenuCurrent;
            // An option is served in two cases: its item has just been spoken, or a choice has
            // closed the menu and InMenu is false. The second case is the one that changes the
            // option.
            if (item >= 1 && Input.MenuCancelled == 0 &&
                Def.OptionsItemShift[m][item] == kShiftOption &&
                (Input.MenuItemSpoken || !Input.InMenu)) {
                // Cleared at once, or each later pass of the wait would announce the same state
                // again.
                Input.MenuItemSpoken = false;
                OptionStep(Def.OptionsItemKey[m][item], !Input.InMenu, pending);
                if (Input.MenuEndedBySpace != 0) {
                    // Space changes an option without ending the menu: setting InMenu again keeps
                    // the wait going, and clearing the mark lets the next key be judged afresh.
                    Input.InMenu = true;
                    Input.MenuEndedBySpace = 0;
                }
            }
            return true;
        });
        if (escaped) return;
        if (Input.MenuCancelled == 1) continue;
        const int item = Input.MenuCurrent;
        if (item >= 1) PerformItem(Def.OptionsItemShift[m][item], Def.OptionsItemKey[m][item]);
        return;
    }
}

}  // namespace vorrik
