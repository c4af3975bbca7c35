#include "engine/triggers/attribute_rows.h"

namespace vorrik {

// Placeholders until these rows are built: each counts as a bad row type.
void SetAttributeRow(TriggerRun& run, TriggerRecord& row) {
    RowNotBuilt(run);
}
void ClearAttributeRow(TriggerRun& run, TriggerRecord& row) {
    RowNotBuilt(run);
}
void RemoveRow(TriggerRun& run, TriggerRecord& row) {
    RowNotBuilt(run);
}

}  // namespace vorrik
