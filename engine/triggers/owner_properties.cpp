#include "engine/triggers/owner_properties.h"

namespace vorrik {

// Placeholders until these rows are built: each counts as a bad row type.
void SetValueRow(TriggerRun& run, TriggerRecord& row) {
    RowNotBuilt(run);
}

}  // namespace vorrik
