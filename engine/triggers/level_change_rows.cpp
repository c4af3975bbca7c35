#include "engine/triggers/level_change_rows.h"

namespace vorrik {

// Placeholders until these rows are built: each counts as a bad row type.
void ChangeLevelRow(TriggerRun& run, TriggerRecord& row) {
    RowNotBuilt(run);
}
void EndGameRow(TriggerRun& run, TriggerRecord& row) {
    RowNotBuilt(run);
}
void SaveLevelRow(TriggerRun& run, TriggerRecord& row) {
    RowNotBuilt(run);
}

}  // namespace vorrik
