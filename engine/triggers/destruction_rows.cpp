#include "engine/triggers/destruction_rows.h"

namespace vorrik {

// Placeholders until these rows are built: each counts as a bad row type.
void DestroyRegionRow(TriggerRun& run, TriggerRecord& row) {
    RowNotBuilt(run);
}
void DestroyBioRow(TriggerRun& run, TriggerRecord& row) {
    RowNotBuilt(run);
}
void DestroyAllRow(TriggerRun& run, TriggerRecord& row) {
    RowNotBuilt(run);
}

}  // namespace vorrik
