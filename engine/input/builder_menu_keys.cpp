/*
 * Shows the level builder's command lists and turns the chosen row into a key press.
 * BuilderMainMenu asks for a topic; RunSubMenu takes that topic's table from MenuOf, builds and
 * shows its rows, and MenuHandOnKey turns the answer into a key code and modifiers, which go back
 * in the KeyContext with BuilderEnd::HandOn. BuilderLevelFileMenu goes straight to RunSubMenu with
 * its own table. The speech settings are the exception and act on the spot.
 */
#include "engine/input/builder_menu_keys.h"

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_state.h"
#include "engine/audio/speech.h"
#include "engine/audio/speech_keys.h"
#include "engine/base/numbers.h"
#include "engine/data/parse_number.h"
#include "engine/input/input_state.h"
#include "engine/input/list_box.h"
#include "engine/platform/platform.h"
#include "engine/shell/shell_state.h"
#include "engine/shell/upcalls.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

// Modifiers add up: Alt is 4, Shift adds 1 and Ctrl adds 2.
constexpr int kAlt = 4, kAltShift = 5, kAltCtrl = 6;
// The modifier rule of a menu that leaves the key's own modifiers as they came.
constexpr int kUnchanged = -1;
// The list box's answer for Escape; a row with this code could not be told from leaving the menu.
constexpr int32_t kEscapeAnswer = 999;
constexpr int kKeyEnter = 13, kKeySpace = 32, kKeyF12 = 123;

// One line of a list and the code it answers with. In a sub-menu that is a key code ('L', or 116
// for F5), a command code handed on in a key's place (801), or a number that the menu's
// translations replace. The last kind lets one key have two rows: 'L' is Alt+L, so Alt+Shift+L
// gets 2.
struct MenuRow {
    std::string text;
    int32_t code;
};

// A row code that stands for a key with other modifiers than the menu's rule gives.
struct Translation {
    int32_t code;
    int key;
    int shift;
};

// How one list is filled and how its answer becomes a key. The rows are a function because MenuOf
// builds each SubMenu only once, while words such as On and Off must be read again at each
// opening.
struct SubMenu {
    std::vector<MenuRow> (*rows)();
    int shift;  // kAlt or kUnchanged
    std::vector<Translation> translations;
    int escapeKey;  // the key that Escape hands on
};

std::string OnOff(bool on, const char* onWord, const char* offWord) {
    return on ? onWord : offWord;
}

std::vector<MenuRow> LevelFileRows() {
    return {
        {"Open a level and enter Level Building Mode. Alt-L", 'L'},
        {"Open a level and play it. Alt-Shift-L", 2},
        {"Save the level while in Level Building Mode. Alt-S", 'S'},
        {"Exit the level and optionally save the level. Alt-E", 'E'},
        {"Create a new empty level. Alt-C", 'C'},
        {"Change level number for this level.", 801},
    };
}

// Built on LevelFileRows, so a row added there shows in both menus; if its code needs a
// translation, kLevelFile and kFileMenu must both have it.
std::vector<MenuRow> FileMenuRows() {
    std::vector<MenuRow> rows = LevelFileRows();
    rows.push_back({"Repository Monster Setup. Alt-Shift-m", 201});
    rows.push_back({"Repository Object Setup. Alt-Shift-O", 202});
    return rows;
}

std::vector<MenuRow> SetupRows() {
    return {
        {"Monster Setup. Alt-m", 'M'},
        {"Monster Setup - closest monster. Alt-F", 'F'},
        {"Repository Monster Setup. Alt-Shift-m", 201},
        {"Object Setup. Alt-O", 'O'},
        {"Object Setup - closest object. Alt-G", 'G'},
        {"Repository Object Setup. Alt-Shift-O", 202},
        {"General Level Setup. Alt-P", 'P'},
        {"Weapon Setup. Alt-W", 'W'},
    };
}

// 33 to 36 are the key codes of PageUp, PageDown, End and Home. 100 and 800 are no keys and depend
// on their translations in kMovement.
std::vector<MenuRow> MovementRows() {
    return {
        {"Blast through and remove wall ahead. Alt-B", 'B'},
        {"remove wall in current cell. Alt-Ctrl-B", 100},
        {"Add wall ahead Alt-V", 'V'},
        {"Toggle Move-by-cell mode. Alt-F12 " + OnOff(Input.CellMoveMode, "On", "Off"), kKeyF12},
        {"Speak Region Names in Move-By-Cell mode. Alt-Ctrl-F12 " +
             OnOff(Input.SpokenRegionTypes != 0, "On", "Off"),
         800},
        {"Jump directly to map location. Alt-J", 'J'},
        {"Go to first cell in row. Alt-Home", 36},
        {"Go to last cell in row. Alt-End", 35},
        {"Go to first cell in column. Alt-PageUp", 33},
        {"Go to last cell in column. Alt-PageDown", 34},
    };
}

std::vector<MenuRow> RegionRows() {
    return {
        {"Add/Remove a Region. Alt-R", 'R'},
        {"Add/Remove Region from enclosed area. Alt-A", 'A'},
        {"Set starting point for region assignment/removal. Alt-Space " +
             OnOff(Input.RegionMarkerSet, "on", "OFF"),
         kKeySpace},
        {"Set/Unset selected region type. Spacebar", 700},
        {"Select Region Type for Spacebar assignment. Alt-Ctrl-R", 701},
        {"Draw region map", 802},
        {"Import region map", 803},
    };
}

std::vector<MenuRow> PathRows() {
    return {
        {"Start building a path. ", 811},
        {"Stop building a path.", 812},
        {"Delete a path.", 813},
        {"Create a map of path", 814},
    };
}

// A trace level or monster number of 0 shows as OFF; monster 7 shows as "Monster 7".
std::vector<MenuRow> DebugRows() {
    const int32_t level = Up.TraceLevel();
    const int32_t traced = World.TracedMonster;
    return {
        {"Set Debug Mode. Alt-D", 'D'},
        {std::string("Toggle the recording of  trigger execution info. Alt-Enter ") +
             (level != 0 ? "Level " + std::to_string(level) : "OFF"),
         kKeyEnter},
        {"Display the debug information in Notepad. Alt-Control-Enter", 3},
        {std::string("Toggle the tracking and recording of a monster's movement. Alt-Z ") +
             (traced != 0 ? "Monster " + std::to_string(traced) : "OFF"),
         'Z'},
        {"Display the info on any running game timers. Alt-T", 'T'},
        {"Execute any trigger on the running level. Alt-F11", 122},
    };
}

std::vector<MenuRow> ScriptRows() {
    return {
        {"Edit Level Script File  Alt-F7", 118},
        {"Load the ScriptFile  Alt-F8", 119},
    };
}

std::vector<MenuRow> MiscellaneousRows() {
    return {
        {"Query the regions, monsters, and objects in the current cell. Alt-Q", 'Q'},
        {"Silence the monsters. Alt-F5 " + OnOff(Shell.Game.MonstersActive, "on", "OFF"), 116},
        {"Toggle Walk Through Wall ability. Alt-F10 " + OnOff(Input.WalkThroughWalls, "on", "OFF"),
         121},
        {"Review the Documentation in Notepad. Alt-N", 'N'},
        {"Compile the Wave files into one Sounds.dm file. Alt-F3", 114},
    };
}

// The sub-menus by topic code, and the file menu by its command code. Escape in a
// sub-menu opens the main menu again; in the file menu it runs the cell query.
const SubMenu& MenuOf(int32_t topic) {
    // Static tables are built on first use and last until the program ends, so the returned
    // reference stays valid.
    static const SubMenu kLevelFile{LevelFileRows, kAlt, {{2, 'L', kAltShift}}, 'U'};
    static const SubMenu kSetup{
        SetupRows, kAlt, {{201, 'M', kAltShift}, {202, 'O', kAltShift}}, 'U'};
    static const SubMenu kMovement{
        MovementRows, kAlt, {{100, 'B', kAltCtrl}, {800, kKeyF12, kAltCtrl}}, 'U'};
    // 700 is the plain Space key, which marks the chosen region type in the cell.
    static const SubMenu kRegion{
        RegionRows, kAlt, {{700, kKeySpace, 0}, {701, 'R', kAltCtrl}}, 'U'};
    // The kUnchanged tables rely on the modifiers that opened the main menu: after Alt+U, row 'N'
    // goes on as Alt+N and Escape as Alt+U.
    static const SubMenu kPath{PathRows, kUnchanged, {}, 'U'};
    static const SubMenu kDebug{DebugRows, kUnchanged, {{3, kKeyEnter, kAltCtrl}}, 'U'};
    static const SubMenu kMiscellaneous{MiscellaneousRows, kUnchanged, {}, 'U'};
    static const SubMenu kScript{ScriptRows, kUnchanged, {}, 'U'};
    static const SubMenu kFileMenu{
        FileMenuRows,
        kAlt,
        {{2, 'L', kAltShift}, {201, 'M', kAltShift}, {202, 'O', kAltShift}},
        'Q'};
    switch (topic) {
        case 1:
            return kLevelFile;
        case 2:
            return kSetup;
        case 3:
            return kMovement;
        case 4:
            return kRegion;
        case 5:
            return kPath;
        case 6:
            return kDebug;
        case 7:
            return kMiscellaneous;
        case kFileMenuCode:
            return kFileMenu;
        // Topic 9 lands here, as would any number without a case, so callers must sort out other
        // topics first.
        default:
            return kScript;
    }
}

int32_t AskListMenu(const std::vector<MenuRow>& rows) {
    OpenListBox();
    for (const MenuRow& row : rows) AddListRow(row.text, row.code);
    return AcceptListBox();
}

BuilderEnd RunSubMenu(int32_t topic, KeyContext& key) {
    // key.Shift is read here before it is overwritten below, because a kUnchanged menu hands the
    // same modifiers on.
    const HandedKey handed = MenuHandOnKey(topic, AskListMenu(MenuOf(topic).rows()), key.Shift);
    key.KeyCode = handed.keyCode;
    key.Shift = handed.shift;
    return BuilderEnd::HandOn;
}

const char* SpeechModeWord(int32_t mode) {
    switch (mode) {
        case 0:
            return "None";
        case 1:
        case 2:
        case 4:
            return "Screen Reader";
        case 3:
            return "MS SAPI";
        default:
            return "";
    }
}

// The speech settings act themselves; after any row but Escape the key ends.
BuilderEnd SpeechSettingsMenu(KeyContext& key) {
    const int32_t answer = AskListMenu({
        {std::string("Select Speech Type ") + SpeechModeWord(Audio.SpeechMode), 1},
        {"Select SAPI Voice", 2},
        {"Select SAPI Rate", 3},
        {"Select SAPI Volume", 4},
        {"Save Options", 5},
    });
    switch (answer) {
        case kEscapeAnswer:
            // Only the key code changes; key.Shift still holds the Alt of Alt+U, so the main menu
            // opens again.
            key.KeyCode = 'U';
            return BuilderEnd::HandOn;
        case 1: {
            std::string text;
            platform::Plat().window->InputBox(
                "Enter 0 for none, 1 for Screen Reader, and 3 for MS Sapi: ", "", "0", text);
            // The typed text becomes a whole number and is stored before TTSSetup is called with
            // it.
            Audio.SpeechMode = RoundToInt32Clamped(ParseNumber(text));
            TTSSetup(Audio.SpeechMode, false);
            break;
        }
        case 2:
            AdjustVoice(Audio.SapiVoiceIndex);
            break;
        case 3:
            AdjustRate(Audio.SapiRate);
            break;
        case 4:
            AdjustVolume(Audio.SapiVolume);
            break;
        case 5:
            Up.SaveUserOptions();
            break;
        default:
            break;
    }
    return BuilderEnd::Handler;
}

}  // namespace

// Shows no list and changes no state; the result depends on the arguments and the fixed tables.
// Topic 1 with answer 2 gives L with Alt+Shift (5), with 'S' it gives S with Alt (4), and topic 5
// with 811 gives 811 with the modifiers passed in.
HandedKey MenuHandOnKey(int32_t topic, int32_t answer, int shift) {
    const SubMenu& menu = MenuOf(topic);
    HandedKey handed{answer == kEscapeAnswer ? menu.escapeKey : answer,
                     menu.shift == kUnchanged ? shift : menu.shift};
    // A translation replaces both key and modifiers, so it must follow the general rule: in the
    // region menu 700 starts as 700 with Alt and ends as Space with no modifiers.
    for (const Translation& t : menu.translations)
        if (t.code == answer) handed = {t.key, t.shift};
    return handed;
}

BuilderEnd BuilderLevelFileMenu(KeyContext& key) {
    return RunSubMenu(kFileMenuCode, key);
}

BuilderEnd BuilderMainMenu(KeyContext& key) {
    // The topics are chosen by their code, which does not follow the rows.
    const int32_t topic = AskListMenu({
        {"Level File Maintenance", 1},
        {"Setup Modules", 2},
        {"Movement in Map and Map Modification", 3},
        {"Region Setup", 4},
        {"Monster Path Setup", 5},
        {"Script Commands", 9},
        {"Debug Tools", 6},
        {"Text Speech", 8},
        {"miscellaneous", 7},
    });
    // Tested before the range because 999 lies outside 1 to 9 too, but has to end as Handler and
    // not as Common.
    if (topic == kEscapeAnswer) return BuilderEnd::Handler;
    if (topic < 1 || topic > 9) return BuilderEnd::Common;
    // Speech has no table: in RunSubMenu, topic 8 would fall to MenuOf's default and show the
    // script rows.
    if (topic == 8) return SpeechSettingsMenu(key);
    return RunSubMenu(topic, key);
}

}  // namespace vorrik
