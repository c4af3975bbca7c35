#include "engine/triggers/creation_rows.h"

namespace vorrik {

// Placeholders until these rows are built: each counts as a bad row type.
void CreateRow(TriggerRun& run, TriggerRecord& row) {
    RowNotBuilt(run);
}

}  // namespace vorrik
