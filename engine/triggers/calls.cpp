/*
 * Moves a trigger run to another row by call, return or a typed answer. CallRow and ReturnRow
 * share run.CallStack, with run.CallDepth as the index of its newest entry, and all jumps go
 * through ContinueAt.
 */
#include "engine/triggers/calls.h"

#include "engine/base/text.h"
#include "engine/data/level_load.h"
#include "engine/platform/platform.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell.h"
#include "engine/triggers/trigger_lookup.h"

namespace vorrik {

void CallRow(TriggerRun& run, TriggerRecord& row) {
    // Incremented before storing, so entries occupy 1 to kMaxCallDepth and depth 0 means no call
    // is open.
    ++run.CallDepth;
    if (run.CallDepth > kMaxCallDepth) {
        if (Settings.DeveloperMode)
            AskMsgBox("Out of Call/Return Trigger Stack Space on trigger # " + row.TriggerElseLabel,
                      platform::kMbCritical, "Error!");
        run.Flow = RowFlow::End;
        return;
    }
    run.CallStack[static_cast<std::size_t>(run.CallDepth)] = row.TriggerNext;
    ContinueAt(run, row.TriggerElse);
}

void ReturnRow(TriggerRun& run, TriggerRecord& row) {
    // A return without an open call ends the run.
    if (run.CallDepth <= 0) {
        run.Flow = RowFlow::End;
        return;
    }
    const int32_t back = run.CallStack[static_cast<std::size_t>(run.CallDepth)];
    --run.CallDepth;
    ContinueAt(run, back);  // a CALL with no following row ends the run here
}

void TriggerPromptRow(TriggerRun& run, TriggerRecord& row) {
    std::string answer;
    // A cancelled box counts as an empty answer, which looks up the bare label "TP".
    if (!platform::Plat().window->InputBox(row.TriggerText1, Settings.ProgramTitle, "", answer))
        answer.clear();
    // The answer "open door" becomes "TPOPEN-DOOR".
    std::string label = "TP" + UCase(answer);
    for (char& c : label)
        if (c == ' ') c = '-';
    // Rows loaded with a level carry the level's prefix; a freshly compiled table does not.
    int32_t target = FindTriggerByName(LevelPrefixed(label));
    if (target == 0) target = FindTriggerByName(label);
    // When neither form of the label is found, no jump is made.
    if (target > 0) ContinueAt(run, target);
}

}  // namespace vorrik
