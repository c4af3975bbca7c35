#include "engine/input/game_flow_keys.h"

#include "engine/input/activities.h"
#include "engine/input/input_state.h"
#include "engine/input/spoken_menu.h"
#include "engine/platform/files.h"
#include "engine/shell/shell_state.h"

namespace vorrik {

void GameFlowActivity(int activity, KeyContext&) {
    if (activity == kActivityLoadGame) {
        Input.InMenu = true;
        Input.LoadRequest = true;
    } else if (activity == kActivityWeaponMenu) {
        Input.InMenu = true;
        Input.WeaponMenuRequest = true;
    } else if (activity == kActivityQuit) {
        DeleteFile(Shell.Folders.UserFolder + "levelsave.dm");
        QuitProgram();
    }
}

}  // namespace vorrik
