#include "engine/triggers/path_rows.h"

namespace vorrik {

// Placeholders until these rows are built: each counts as a bad row type.
void SetPathRow(TriggerRun& run, TriggerRecord& row) {
    RowNotBuilt(run);
}
void SetWeaponHitRow(TriggerRun& run, TriggerRecord& row) {
    RowNotBuilt(run);
}

}  // namespace vorrik
