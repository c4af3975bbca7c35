#include "engine/triggers/cell_rows.h"

namespace vorrik {

// Placeholders until these rows are built: each counts as a bad row type.
void TeleportCharacterRow(TriggerRun& run, TriggerRecord& row) {
    RowNotBuilt(run);
}
void SetCellStatusRow(TriggerRun& run, TriggerRecord& row) {
    RowNotBuilt(run);
}
void TeleportRow(TriggerRun& run, TriggerRecord& row) {
    RowNotBuilt(run);
}

}  // namespace vorrik
