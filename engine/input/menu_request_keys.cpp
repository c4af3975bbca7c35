/*
 * Turns menu keys into request flags in Input and leaves serving them to the code that reads the
 * flags. Setting InMenu makes the key handler send later keys to the spoken menu. Saving differs:
 * it asks first, and with a single slot it writes the game on the spot.
 */
#include "engine/input/menu_request_keys.h"

#include "engine/audio/sound_play.h"
#include "engine/audio/sound_queue.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/save_slots.h"
#include "engine/input/activities.h"
#include "engine/input/input_state.h"
#include "engine/input/spoken_menu.h"
#include "engine/shell/shell_state.h"
#include "engine/shell/upcalls.h"
#include "engine/world/world_state.h"

namespace vorrik {
namespace {

void SaveKey() {
    if (Input.LevelBuildingMode || World.HitPoints < 0) return;
    StopSoundQ();
    WaitKeysReleased();
    QueueSound(Def.SaveQuestionSound, Def.AnnounceVolume, -1, 0);
    AskYesNo(1);
    if (Input.MenuCurrent == 2 || Input.MenuCancelled != 0) return;
    if (Def.SaveSlotCount == 1) {
        // The slot takes the game only once its saved game is written, and only then is the
        // save confirmed.
        Data.SaveFileName = "savegame1.dm";
        if (MayStoreSaveSlots() && Up.SaveLevel(Shell.Game.CurrentLevel, -1) && StoreSaveSlot(1))
            QueueSound(Def.CheatListWrittenSound, Def.AnnounceVolume, -1, 0);
        return;
    }
    // With any other slot count nothing is written here: the sound asks for a slot and the flags
    // request the choice.
    QueueSound(Def.ChooseSaveSlotSound, Def.AnnounceVolume, -1, 0);
    Input.InMenu = true;
    Input.SaveRequest = true;
}

}  // namespace

void MenuRequestActivity(int activity, KeyContext&) {
    switch (activity) {
        case kActivityOptions:
            PlaySound(Def.InventoryOpenSound, 0, -1, 0, 0, 0);
            Input.OptionsRequest = true;
            break;
        case kActivitySave:
            SaveKey();
            // SaveKey sets InMenu itself, only when a slot must be chosen; a break here would set
            // it after a refused or finished save too.
            return;
        case kActivitySoundHelp:
            Input.SoundHelpRequest = true;
            break;
        case kActivityHighScores:
            Input.HighScoresRequest = true;
            break;
        default:
            return;
    }
    Input.InMenu = true;
}

}  // namespace vorrik
