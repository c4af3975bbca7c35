/*
 * Turns some activity numbers into flags in Input and leaves the other handlers empty. Menu keys
 * do not open a menu here: they raise a request for the game loop to serve and set InMenu with it.
 * Only the quit activity acts at once.
 */
#include "engine/input/activities.h"
#include "engine/input/input_state.h"
#include "engine/input/spoken_menu.h"
#include "engine/platform/files.h"
#include "engine/start/shell_state.h"

namespace vorrik {

// Placeholders until the activity groups, the inventory and the builder land: each does the least
// its neighbours rely on, and its issue replaces it.

void WeaponKeyActivity(int, KeyContext&) {}

void MenuRequestActivity(int activity, KeyContext&) {
    switch (activity) {
        case 51:
            Input.OptionsRequest = true;
            break;
        case 54:
            Input.SaveRequest = true;
            break;
        case 65:
            Input.SoundHelpRequest = true;
            break;
        case 66:
            Input.HighScoresRequest = true;
            break;
        default:
            // Returning here keeps InMenu unset for other numbers; otherwise the keys would be
            // held for a menu that nobody requested.
            return;
    }
    Input.InMenu = true;
}

void AidKeyActivity(int activity, KeyContext&) {
    if (activity == 69) Input.ScanRequest = 1;
    if (activity == 75) Input.ScanRequest = 2;
    if (activity == 76) {
        // Only the scan menu stops play; the wide and narrow sweeps leave GamePlayOn alone.
        Input.ScanRequest = 3;
        Shell.GamePlayOn = false;
    }
}

void InformationActivity(int, KeyContext&) {}
void UseActivity(int, KeyContext&) {}
void OrientationActivity(int, KeyContext&) {}

void GameFlowActivity(int activity, KeyContext&) {
    if (activity == 55) {
        Input.InMenu = true;
        Input.LoadRequest = true;
    } else if (activity == 56) {
        Input.InMenu = true;
        Input.WeaponMenuRequest = true;
    } else if (activity == 59) {
        // The level save is deleted before the program is told to quit.
        DeleteFile(Shell.UserFolder + "levelsave.dm");
        QuitProgram();
    }
}

void CheatActivity(int, KeyContext&) {}
void InventoryKeys(KeyContext&) {}
// Answers true for any key and does nothing else.
bool BuilderAltCommand(KeyContext&) {
    return true;
}
bool BuilderMapKeys(KeyContext&) {
    return true;
}

}  // namespace vorrik
