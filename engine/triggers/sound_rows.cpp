#include "engine/triggers/sound_rows.h"

namespace vorrik {

// Placeholders until these rows are built: each counts as a bad row type.
void PlaySoundRow(TriggerRun& run, TriggerRecord& row) {
    RowNotBuilt(run);
}
void SetAmbientRow(TriggerRun& run, TriggerRecord& row) {
    RowNotBuilt(run);
}
void SoundRoutineRow(TriggerRun& run, TriggerRecord& row) {
    RowNotBuilt(run);
}
void SetStepSoundsRow(TriggerRun& run, TriggerRecord& row) {
    RowNotBuilt(run);
}
void SetSoundRow(TriggerRun& run, TriggerRecord& row) {
    RowNotBuilt(run);
}

}  // namespace vorrik
