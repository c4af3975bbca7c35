#include "engine/triggers/engine_parameters.h"

namespace vorrik {

// Placeholders until these rows are built: each counts as a bad row type.
void SetCharacterRow(TriggerRun& run, TriggerRecord& row) {
    RowNotBuilt(run);
}

}  // namespace vorrik
