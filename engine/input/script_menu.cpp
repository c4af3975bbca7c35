/*
 * Turns a script's menu text into a spoken menu and waits for the player's choice. RunScriptMenu
 * strips the "##" mark and the hot keys, builds the item list, filters it by the mask and fills
 * the shared Input.Menu fields. It returns the chosen item's number in the unfiltered list, 0 for
 * a cancelled or empty menu, and no value for a "*" pattern without a dot.
 */
#include "engine/input/script_menu.h"

#include <algorithm>
#include <vector>

#include "engine/base/numbers.h"
#include "engine/base/table.h"
#include "engine/base/text.h"
#include "engine/data/parse_number.h"
#include "engine/input/input_state.h"
#include "engine/input/spoken_menu.h"

namespace vorrik {

namespace {

// The bits of a mask reach items 1 to 31 only.
constexpr int32_t kMaskedItems = 31;

// Empty parts are kept: "a,,b" gives three, and an empty text gives one empty part.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        const size_t at = text.find(separator, from);
        if (at == std::string::npos) break;
        parts.push_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    parts.push_back(text.substr(from));
    return parts;
}

// Closes the menu state that an early return would otherwise leave open.
int32_t CloseEmpty() {
    Input.InMenu = false;
    Input.MenuSpeaksItems = false;
    return 0;
}

}  // namespace

std::optional<int32_t> RunScriptMenu(std::string text, int32_t start, std::optional<int64_t> mask) {
    std::string separator = ",";
    if (text.find("##") != std::string::npos) {
        Input.MenuSpeaksItems = true;
        // Only a leading mark is removed, the others separate: "##Yes##No" gives "Yes" and "No".
        if (text.starts_with("##")) text.erase(0, 2);
        separator = "##";
    }
    std::vector<std::string> hotKeys;
    // Cut off before the items are split, so that in "a.wav,b.wav/y,n" the keys do not become
    // items.
    if (const size_t slash = text.find('/'); slash != std::string::npos) {
        hotKeys = Split(text.substr(slash + 1), ",");
        text.erase(slash);
    }

    // The items as item number -> sound or text.
    std::vector<std::string> items;
    const size_t star = text.find('*');
    if (star != std::string::npos && !Input.MenuSpeaksItems) {
        const size_t dot = text.find('.');
        if (dot == std::string::npos) {
            CloseEmpty();
            return std::nullopt;
        }
        // A "." before the "*" gives no count, and so no items.
        if (dot > star) {
            // "door*3.wav" has the count 3 and gives door1.wav, door2.wav and door3.wav.
            const int32_t count =
                RoundToInt32Clamped(ParseNumber(text.substr(star + 1, dot - star - 1)));
            const std::string prefix = text.substr(0, star);
            const std::string rest = text.substr(dot);
            for (int32_t i = 1; i <= std::min(count, kMaxMenuItems); ++i)
                items.push_back(prefix + std::to_string(i) + rest);
        }
    } else {
        items = Split(text, separator);
    }

    Input.MenuCancelled = 0;
    Input.MenuItemCount = 0;
    Table<int32_t> itemNumbers{kMaxMenuItems};
    const int32_t n = static_cast<int32_t>(items.size());
    for (int32_t i = 1; i <= n && Input.MenuItemCount < kMaxMenuItems; ++i) {
        // Bit i - 1 stands for item i: a mask of 5 shows items 1 and 3.
        if (mask && (i > kMaskedItems || ((*mask >> (i - 1)) & 1) == 0)) continue;
        const int32_t shown = ++Input.MenuItemCount;
        // Hot keys go by the unfiltered number, so a hidden item does not shift the keys of those
        // after it. An item without one gets its number as its value.
        Input.MenuItemValue[shown] =
            static_cast<size_t>(i) <= hotKeys.size() ? UCase(hotKeys[i - 1]) : std::to_string(i);
        Input.MenuItemSound[shown] = items[i - 1];
        // Leads back from the shown place to the script's number: with a mask of 5, the second
        // shown item returns 3.
        itemNumbers[shown] = i;
    }
    if (Input.MenuItemCount == 0) return CloseEmpty();

    Input.InMenu = true;
    // The start counts shown items, not the script's numbers; one out of range falls back to the
    // first.
    Input.MenuCurrent = start < 1 || start > Input.MenuItemCount ? 1 : start;
    AnnounceMenuItem(Input.MenuCurrent, /*opening=*/true);
    bool cancelled = false;
    RunMenuWaitLoop([&] {
        cancelled = Input.MenuCancelled != 0;
        return !cancelled;
    });
    const int32_t chosen = cancelled ? 0 : itemNumbers[Input.MenuCurrent];
    Input.MenuSpeaksItems = false;
    if (cancelled) Input.InMenu = false;
    return chosen;
}

}  // namespace vorrik
