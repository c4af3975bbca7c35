#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/table.h"
#include "engine/input/joystick_state.h"
#include "engine/input/mouse_state.h"

namespace vorrik {

constexpr int kMaxMenuItems = 200;

// One row of the builder's list box: its text and the code a choice answers.
struct ListBoxRow {
    std::string Text;
    int32_t Code = 0;
};

// Player input and menus.
struct InputState {
    // ---- the key handler's own record of the last key
    int32_t LastShift = 0;
    int LastKeyDownCode = 0;  // read by the key-up handler to recognise a lone Ctrl
    int LastKeyDownShift = 0;
    // Key capture of WaitKeysReleased: while set, a key only lands in CapturedKey.
    bool KeyCaptureRequested = false;
    int32_t CapturedKey = 0;

    // ---- modes that route keys to a layer of the handler
    bool InventoryMode = false;
    int32_t InventoryItem = 0;  // the object row of the inventory's current entry, 0 none yet
    bool LevelBuildingMode = false;
    // The level file the builder last wrote or read for the level in hand, as a save
    // writes it (empty for a new level): a quit asks about the work when the level no
    // longer matches it.
    std::string BuilderSavedText;
    bool CellMoveMode = false;
    // The builder: the cell bits that a move-by-cell step names (0 none, -1 all), and
    // whether the region marker is set.
    int32_t SpokenRegionTypes = 0;
    bool RegionMarkerSet = false;
    int32_t RegionMarkerColumn = 0;  // the marker's cell
    int32_t RegionMarkerRow = 0;
    bool MarkerStartedCellMove = false;  // the marker switched move-by-cell mode on; never cleared
    // The cell bits that the Space key toggles: 0 none chosen yet, -1 all but walls.
    int32_t SpacebarRegionType = 0;

    // ---- the builder's list box on the main window
    bool ListOpen = false;
    std::string ListChoice;
    std::vector<ListBoxRow> List1;
    int ListIndex = -1;  // selected row from 0; -1 none

    // ---- the spoken menu (items 1..MenuItemCount)
    bool InMenu = false;
    int32_t MenuItemCount = 0;
    Table<std::string, 0> MenuItemSound{kMaxMenuItems};  // sound name, or text to speak
    Table<std::string, 0> MenuItemValue{kMaxMenuItems};  // hot key: one character, or ""
    bool MenuSpeaksItems = false;
    int32_t MenuCurrent = 0;
    bool MenuItemSpoken = false;
    bool MenuKeyPressed = false;
    int32_t MenuCancelled = 0;  // -1 Escape, 1 Left, 0 otherwise
    int32_t MenuEndedBySpace = 0;
    int32_t MenuEndedByEnter = 0;
    // The scan menu's finds: where each lies, and 0 a region, minus a monster row, an object row.
    Table<float, 0> MenuItemX{kMaxMenuItems};
    Table<float, 0> MenuItemY{kMaxMenuItems};
    Table<float, 0> MenuItemZ{kMaxMenuItems};
    Table<int32_t, 0> MenuItemNumber{kMaxMenuItems};

    // ---- menu requests that keys raise and the game loop serves on its next turn
    bool SaveRequest = false;
    bool LoadRequest = false;
    bool WeaponMenuRequest = false;
    bool SoundHelpRequest = false;
    bool HighScoresRequest = false;
    bool OptionsRequest = false;
    bool WirePuzzleRequest = false;
    bool TeleportRequest = false;
    int32_t ScanRequest = 0;  // 1 wide sweep, 2 narrow sweep, 3 scan menu

    // ---- fire state shared with the key-up handler and the game step's firing
    bool AutoFire = false;
    int32_t FireKeyCode = 0;  // the key whose release ends AutoFire; 9999 matches no key
    bool Charging = false;
    bool FireReleased = false;
    float ChargeStartTime = 0;      // GameClock when the charge began
    int32_t ChargeSoundHandle = 0;  // the charge sound playing

    // The blast-walls cheat: Alt+B removes the wall ahead, in play too.
    int32_t BlastWallsCheat = 0;
    // ---- cheat switches that the walking reads (-1 on, as the cheats set them; a script
    // may store any value)
    int32_t WalkThroughWalls = 0;  // not 0: walls, monsters and objects do not stop the player
    int32_t FastWalker = 0;        // not 0: a step every 0.1 s
    // ---- cheat switches that the monsters read
    int32_t WillNotBeTargeted = 0;  // -1: monsters do not attack
    int32_t Invisibility = 0;
    // Weapons fire without using up their ammunition.
    int32_t EndlessAmmo = 0;
    // The other cheat switches (-1 on): monsters cannot hurt the player, locked doors and
    // objects open, the builder's blast command works, the scope never runs out of power.
    int32_t TotallyInvincible = 0;
    int32_t OpenAllLocks = 0;
    int32_t BlastWalls = 0;
    int32_t UnlimitedBatteries = 0;

    // Joystick input on: the joystick acts only while this holds -1 (true in the options
    // file); any other non-zero value still makes the game loop poll it, to no effect.
    int32_t JoystickOption = 0;
    JoystickTables Joystick;
    MouseTables Mouse;
};

extern InputState Input;

}  // namespace vorrik
