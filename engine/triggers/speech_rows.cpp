#include "engine/triggers/speech_rows.h"

namespace vorrik {

// Placeholders until these rows are built: each counts as a bad row type.
void ExecuteKeystrokeRow(TriggerRun& run, TriggerRecord& row) {
    RowNotBuilt(run);
}
void SayVariableRow(TriggerRun& run, TriggerRecord& row) {
    RowNotBuilt(run);
}
void UserMenuRow(TriggerRun& run, TriggerRecord& row) {
    RowNotBuilt(run);
}
void TextSpeechRow(TriggerRun& run, TriggerRecord& row) {
    RowNotBuilt(run);
}

}  // namespace vorrik
