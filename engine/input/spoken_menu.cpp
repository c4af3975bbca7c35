#include "engine/input/spoken_menu.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_cues.h"
#include "engine/audio/sound_queue.h"
#include "engine/audio/speech.h"
#include "engine/base/error_policy.h"
#include "engine/base/numbers.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/input/input_state.h"
#include "engine/input/inventory_helpers.h"
#include "engine/input/joystick_input.h"
#include "engine/input/weapon_keys.h"
#include "engine/shell/shell.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

constexpr int kKeyEnter = 13, kKeyEscape = 27, kKeySpace = 32, kKeyEnd = 35, kKeyHome = 36,
              kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40, kKeyI = 73, kKeyK = 75,
              kKeyL = 76;

// The items the menu holds: a count above the table (from a script or game.dm) offers the
// items held, so that every key, Escape above all, still answers.
int ItemsHeld() {
    return std::clamp(Input.MenuItemCount, 0, kMaxMenuItems);
}

// The item whose hot key is the character of this key code; 0 when none.
int HotKeyItem(int keyCode) {
    if (keyCode < 0 || keyCode > 255) return 0;
    const std::string character(1, static_cast<char>(keyCode));
    for (int i = 1; i <= ItemsHeld(); ++i)
        if (Input.MenuItemValue[i] == character) return i;
    return 0;
}

// The wait loop of a chooser: `onItemSpoken` adds to each announcement of an item.
// False when the player cancelled with Escape or Left.
bool RunChooserLoop(const std::function<void()>& onItemSpoken) {
    bool cancelled = false;
    RunMenuWaitLoop([&] {
        if (Input.MenuCancelled != 0) {
            cancelled = true;
            return false;
        }
        if (Input.MenuItemSpoken) {
            Input.MenuItemSpoken = false;
            onItemSpoken();
        }
        return true;
    });
    return !cancelled;
}

}  // namespace

void QueueMenuItem(int item) {
    QueueSound(Input.MenuItemSound[item], Def.AnnounceVolume, -1, 0);
}

void AnnounceMenuItem(int item, bool opening) {
    if (Input.MenuSpeaksItems) {
        // Items given as texts have no recording to play: they are heard in every mode.
        SpeakWindowText(Input.MenuItemSound[item], !opening);
        return;
    }
    if (!opening) StopSpeech();
    QueueMenuItem(item);
}

void SpokenMenuKeys(int& keyCode) {
    Input.MenuItemSpoken = false;
    Input.MenuKeyPressed = true;
    Input.MenuCancelled = 0;
    if (!Input.MenuSpeaksItems) StopSoundQ();

    if (int item = HotKeyItem(keyCode)) {
        Input.InMenu = false;
        keyCode = 0;
        Input.MenuCurrent = item;
        QueueMenuItem(item);
        return;
    }

    switch (keyCode) {
        case kKeyHome:
            Input.MenuCurrent = 1;
            break;
        case kKeyEnd:
            Input.MenuCurrent = ItemsHeld();
            break;
        case kKeyDown:
        case kKeyK:
            if (++Input.MenuCurrent > ItemsHeld()) {
                Input.MenuCurrent = 1;
                PlayMenuBeep();
            }
            break;
        case kKeyUp:
        case kKeyI:
            if (--Input.MenuCurrent <= 0) {
                Input.MenuCurrent = ItemsHeld();
                PlayMenuBeep();
            }
            break;
        case kKeyEscape:
        case kKeyEnter:
        case kKeyRight:
        case kKeyL:
        case kKeySpace:
            Input.MenuCancelled = 0;
            Input.MenuEndedBySpace = 0;
            Input.MenuEndedByEnter = 0;
            if (keyCode == kKeyEscape) Input.MenuCancelled = -1;
            if (keyCode == kKeySpace) Input.MenuEndedBySpace = -1;
            if (keyCode == kKeyEnter) Input.MenuEndedByEnter = -1;
            if (Input.MenuCurrent > 0) {
                Input.InMenu = false;
                keyCode = 0;
                return;
            }
            // Nothing was current yet: the key only brings the first item.
            PlayMenuBeep();
            Input.MenuCurrent = 1;
            break;
        case kKeyLeft:
            Input.MenuCancelled = 1;
            Input.InMenu = false;
            keyCode = 0;
            return;
        default:
            break;
    }

    if (Input.MenuCurrent >= 1 && Input.MenuCurrent <= ItemsHeld()) {
        AnnounceMenuItem(Input.MenuCurrent);
        Input.MenuItemSpoken = true;
    }
    keyCode = 0;
}

void RunMenuWaitLoop(const std::function<bool()>& checks) {
    for (;;) {
        DoEvents();
        PollJoystick();
        if (checks && !checks()) return;
        PumpSoundQueue();
        if (!Input.InMenu) return;
        // Asleep until a key or the next sound falls due; a joystick is looked at often.
        WaitPass(Input.JoystickOption ? 0.05 : kIdlePass, LeaveEventsToCaller);
    }
}

void WaitKeysReleased() {
    Input.KeyCaptureRequested = true;
    do {
        Input.CapturedKey = 0;
        WaitPass(0);
    } while (Input.CapturedKey > 0);
    Input.KeyCaptureRequested = false;
}

void AskYesNo(int startItem) {
    Input.MenuCurrent = startItem;
    // The caller's question is heard whole before the answers.
    FlushSoundQueue(false);
    Input.MenuItemCount = 2;
    Input.InMenu = true;
    Input.MenuItemSound[1] = Def.YesSound;
    Input.MenuItemValue[1] = "Y";
    Input.MenuItemSound[2] = Def.NoSound;
    Input.MenuItemValue[2] = "N";
    QueueMenuItem(Input.MenuCurrent);
    RunMenuWaitLoop();
}

static_assert(kMaxSaveSlots <= kMaxMenuItems, "every save slot has its item in the chooser");

int ChooseNumberedSlot(int count) {
    Input.InMenu = true;
    Input.MenuCancelled = 0;
    Input.MenuEndedBySpace = 0;
    Input.MenuItemCount = count;
    for (int i = 1; i <= count; ++i) {
        Input.MenuItemSound[i] = Def.NumberSoundFolder + std::to_string(i) + ".wav";
        Input.MenuItemValue[i] = std::to_string(i);
    }
    Input.MenuCurrent = 1;
    Input.MenuItemSpoken = true;
    QueueMenuItem(1);
    Input.MenuCancelled = 0;
    bool chosen = RunChooserLoop([] {
        // Saving and loading also say what each slot holds.
        if (!Input.SaveRequest && !Input.LoadRequest) return;
        int32_t level = Data.SaveSlotLevel[Input.MenuCurrent];
        if (level == 0) {
            QueueSound(Def.NoneSound, Def.AnnounceVolume, -1, 0);
        } else {
            QueueSound(Def.LevelSound, Def.AnnounceVolume, -1, 0);
            SayNumber(level, Def.AnnounceVolume, -1, 0);
        }
    });
    return chosen ? Input.MenuCurrent : 0;
}

void ChooseWeaponMenu() {
    Input.MenuCancelled = 0;
    Input.MenuItemCount = 0;
    // The weapon behind each item; every weapon of the table fits.
    Table<int> weapons{kMaxWeapons};
    for (int w = 1; w <= Data.WeaponCount; ++w) {
        int weapon = 0;
        std::string name = WeaponName(200 + w, weapon);
        if (weapon <= 0) continue;
        int item = ++Input.MenuItemCount;
        weapons[item] = weapon;
        Input.MenuItemSound[item] = name;
        Input.MenuItemValue[item] = std::to_string(item);
    }
    if (Input.MenuItemCount == 0) {
        // Nothing to choose: the menu does not open.
        Input.InMenu = false;
        PlayMenuBeep();
        return;
    }
    Input.MenuCurrent = 1;
    Input.MenuItemSpoken = true;
    QueueMenuItem(1);
    bool chosen = RunChooserLoop([&] {
        // A weapon with a bad ammunition type is named without its count.
        IgnoreErrors([&] {
            const WeaponRecord& r = Data.WeaponTable[weapons[Input.MenuCurrent]];
            int32_t count = World.AmmoCounts[RoundToInt32(r.AmmoType)];
            if (count >= 0) SayNumber(count, 0, -1, 0);
        });
    });
    if (chosen) ChooseWeapon(weapons[Input.MenuCurrent]);
}

}  // namespace vorrik
