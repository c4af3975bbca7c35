#include "engine/input/sound_help_browser.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_state.h"
#include "engine/audio/sound_help_menu.h"
#include "engine/audio/sound_queue.h"
#include "engine/audio/speech.h"
#include "engine/data/definition.h"
#include "engine/input/input_state.h"
#include "engine/input/spoken_menu.h"

namespace vorrik {
namespace {

// The title and the descriptions: spoken when the menu speaks its items, else sounds.
void Announce(const std::string& text) {
    if (Input.MenuSpeaksItems) {
        SpeakWindowText(text);
    } else {
        QueueSound(text, Def.AnnounceVolume, -1, 0);
    }
}

}  // namespace

void SoundHelpMenu() {
    const SoundHelpList list = ReadSoundHelpFile();
    // The file's speak flag holds for this menu alone: the menus opened after it (the
    // yes/no question, the slot chooser, the weapon and scan menus) play their sounds.
    struct KeepSpeakFlag {
        bool kept = Input.MenuSpeaksItems;
        ~KeepSpeakFlag() { Input.MenuSpeaksItems = kept; }
    } keepSpeakFlag;
    if (list.Speak) Input.MenuSpeaksItems = true;
    const int count = std::min<int>(static_cast<int>(list.Entries.size()), kMaxMenuItems);
    Input.InMenu = true;
    Announce(list.Title);
    Input.MenuCancelled = 0;
    Input.MenuItemCount = count;
    for (int i = 1; i <= count; ++i) {
        Input.MenuItemSound[i] = list.Entries[i - 1].Description;
        Input.MenuItemValue[i] = std::to_string(i);
    }
    Input.MenuCurrent = 1;
    if (count > 0) Announce(Input.MenuItemSound[1]);
    Input.MenuItemSpoken = true;

    auto queueEntrySound = [&] {
        if (Input.MenuCurrent < 1 || Input.MenuCurrent > count) return;
        const SoundHelpEntry& e = list.Entries[Input.MenuCurrent - 1];
        QueueSound(e.Sound, e.Volume, e.Frequency, e.Pan);
    };
    RunMenuWaitLoop([&] {
        if (Input.MenuCancelled != 0) return false;
        if (!Input.InMenu && Input.MenuEndedByEnter) {
            StopSoundQ();
            queueEntrySound();
            Input.InMenu = true;
        }
        if (Input.MenuItemSpoken) {
            Input.MenuItemSpoken = false;
            if (Audio.WordListActive) StopSoundQ();
            queueEntrySound();
        }
        return true;
    });
}

}  // namespace vorrik
