#include "engine/input/aid_keys.h"

#include "engine/input/activities.h"
#include "engine/input/input_state.h"
#include "engine/shell/shell_state.h"

namespace vorrik {

void AidKeyActivity(int activity, KeyContext&) {
    if (activity == kActivityWideScan) Input.ScanRequest = 1;
    if (activity == kActivityNarrowScan) Input.ScanRequest = 2;
    if (activity == kActivityScanMenu) {
        Input.ScanRequest = 3;
        Shell.Game.GamePlayOn = false;
    }
}

}  // namespace vorrik
