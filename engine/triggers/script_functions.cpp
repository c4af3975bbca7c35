#include "engine/triggers/script_functions.h"

namespace vorrik {

// Placeholders until these rows are built: each counts as a bad row type.
void ExecuteFunctionRow(TriggerRun& run, TriggerRecord& row) {
    RowNotBuilt(run);
}

}  // namespace vorrik
