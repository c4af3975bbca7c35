#pragma once
#include <functional>

namespace vorrik {

// A spoken menu is the state in Input (MenuItemCount, MenuItemSound, MenuItemValue,
// MenuCurrent ...): the routine that opens it fills the items, sets InMenu, announces
// the current item and waits in RunMenuWaitLoop; the key handler's menu layer moves,
// announces and closes it.

// The key handler's menu layer: one key of the open menu. Always consumes the key.
void SpokenMenuKeys(int& keyCode);

// Announces an item: spoken when the items are texts (as window texts are, in every
// speech mode), otherwise its sound queued at the announcement volume. Speech is stopped
// first, except for the item a menu opens on, which follows the menu's prompt.
void AnnounceMenuItem(int item, bool opening = false);

// Queues an item's sound at the announcement volume.
void QueueMenuItem(int item);

// Lets window events run, polls the joystick, runs `checks` (answering false leaves the
// loop at once) and feeds the sound queue, pass after pass until the menu closes.
void RunMenuWaitLoop(const std::function<bool()>& checks = {});

// Swallows the keys still pending (a held key repeating) before a question.
void WaitKeysReleased();

// The yes/no question, starting on item 1 (yes) or 2 (no). Afterwards MenuCurrent holds
// the answer and MenuCancelled tells whether Escape (-1) or Left (1) closed it.
void AskYesNo(int startItem);

// A menu of the numbers 1..count (save and load slots, stored points): the chosen number,
// or 0 when the player cancelled.
int ChooseNumberedSlot(int count);

// The weapon menu: the weapons the player can choose; a choice makes one current.
void ChooseWeaponMenu();

}  // namespace vorrik
