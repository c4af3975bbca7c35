#include "engine/triggers/triggering_source.h"

namespace vorrik {

// Placeholders until these rows are built: each counts as a bad row type.
void SetTriggeringRow(TriggerRun& run, TriggerRecord& row) {
    RowNotBuilt(run);
}

}  // namespace vorrik
