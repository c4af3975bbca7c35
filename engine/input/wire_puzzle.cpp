/*
 * Runs the wire puzzle as a loop of two spoken menus: first a position still open, then a colour
 * with wires left. Each pair of choices spends one wire from World's counts and compares its
 * colour with the slot's. A wrong colour ends the call with a shock, the last right one runs a
 * trigger, and closing either menu leaves. Filled positions are remembered for this call alone,
 * while spent wires stay spent.
 */
#include "engine/input/wire_puzzle.h"

#include <array>
#include <string>

#include "engine/audio/sound_play.h"
#include "engine/audio/sound_queue.h"
#include "engine/data/definition.h"
#include "engine/data/parse_number.h"
#include "engine/input/input_state.h"
#include "engine/input/spoken_menu.h"
#include "engine/shell/shell_state.h"
#include "engine/shell/upcalls.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

constexpr int kPositions = 8, kColours = 4;

void Play(const std::string& name) {
    PlaySound(name, 0, -1, 0, 0, 0);
}

// Opens the menu filled by the caller with its prompt and first item, heard whole; false
// when Escape or Left closed it.
bool RunPuzzleMenu(const std::string& prompt) {
    Input.InMenu = true;
    Input.MenuSpeaksItems = false;
    Input.MenuCancelled = 0;
    QueueSound(prompt, Def.AnnounceVolume, -1, 0);
    QueueMenuItem(1);
    Input.MenuCurrent = 1;
    FlushSoundQueue(false);
    RunMenuWaitLoop();
    return Input.MenuCancelled == 0;
}

}  // namespace

void RunWirePuzzle() {
    static const std::array<const char*, kColours> kNames{"Green", "Blue", "Yellow", "White"};
    // Fills only the empty names, so one already set is kept. The colour menu builds its sound
    // file and item value from the name: "Green" gives "wGreen.wav" and "G".
    for (int c = 1; c <= kColours; ++c)
        if (World.WireColourName[c].empty())
            World.WireColourName[c] = kNames[static_cast<std::size_t>(c - 1)];
    std::array<bool, kPositions + 1> done{};
    Input.MenuCancelled = 0;
    FlushSoundQueue(false);
    Play(Def.InventoryOpenSound);
    for (;;) {
        Input.MenuItemCount = 0;
        for (int p = 1; p <= kPositions; ++p) {
            if (done[static_cast<std::size_t>(p)]) continue;
            // Items are numbered without gaps, so an item's number can differ from its position:
            // with position 1 filled, item 1 stands for position 2. The value carries the position
            // for that reason.
            int item = ++Input.MenuItemCount;
            Input.MenuItemSound[item] = Def.NumberSoundFolder + std::to_string(p) + ".wav";
            Input.MenuItemValue[item] = std::to_string(p);
        }
        if (!RunPuzzleMenu("pdwpos.wav")) {
            Play(Def.InventoryCloseSound);
            Play(Def.InventoryCloseSound);
            return;
        }
        const int position = static_cast<int>(ParseNumber(Input.MenuItemValue[Input.MenuCurrent]));

        // The colour behind each item of the colour menu.
        std::array<int, kColours + 1> colourOf{};
        Input.MenuItemCount = 0;
        for (int c = 1; c <= kColours; ++c) {
            if (World.WireColourCount[c] <= 0) continue;
            int item = ++Input.MenuItemCount;
            // With no Green left, Blue becomes item 1 and colourOf[1] is 2.
            colourOf[static_cast<std::size_t>(item)] = c;
            Input.MenuItemSound[item] = "w" + World.WireColourName[c] + ".wav";
            Input.MenuItemValue[item] = World.WireColourName[c].substr(0, 1);
        }
        // A position is still open here, so running out of wires loses the game.
        if (Input.MenuItemCount == 0) {
            Shell.Game.GameOver = true;
            return;
        }
        if (!RunPuzzleMenu("pdwcolour.wav")) return;
        const int colour = colourOf[static_cast<std::size_t>(Input.MenuCurrent)];
        // Taken off before the colour is checked: a wrong wire is used up too.
        --World.WireColourCount[colour];
        done[static_cast<std::size_t>(position)] = true;
        if (World.WireSlotColour[position] != colour) {
            Play("shock.wav");
            return;
        }
        bool solved = true;
        for (int p = 1; p <= kPositions; ++p) solved = solved && done[static_cast<std::size_t>(p)];
        if (solved) {
            Up.RunTrigger(Up.FindTriggerByName("9 Shutdown"), kSourceNone, 0, 0);
            return;
        }
    }
}

}  // namespace vorrik
