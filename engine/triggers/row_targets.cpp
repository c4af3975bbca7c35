/*
 * Resolves what a trigger row refers to: the record it acts on, from its owner kind and the run's
 * context, and the row behind a trigger label.
 */
#include "engine/triggers/row_targets.h"

#include "engine/data/level_load.h"
#include "engine/platform/platform.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell.h"
#include "engine/triggers/trigger_lookup.h"

namespace vorrik {

MonsterRecord* ActingMonster(const TriggerRun& run, const TriggerRecord& row) {
    // MonsterRow checks just the upper bound, so rows of 0 or less are stopped here.
    if (row.TriggerOwnerKind != 1 || run.TriggeringMonster <= 0) return nullptr;
    return &MonsterRow(run.TriggeringMonster);
}

ObjectRecord* ActingObject(const TriggerRun& run, const TriggerRecord& row, int32_t objectKind) {
    const bool forObject =
        objectKind == 0 ? row.TriggerOwnerKind != 1 : row.TriggerOwnerKind == objectKind;
    if (!forObject || run.TriggeringObject <= 0) return nullptr;
    return &ObjectRow(run.TriggeringObject);
}

int32_t DecorateTriggerLabel(std::string& label, const std::string& messageHead,
                             const TriggerRecord& row) {
    // The decoration comes before the search and stays in the caller's string, ready to be stored.
    label = LevelPrefixed(label);
    const int32_t found = FindTriggerByName(label);
    if (found <= 0 && Settings.DeveloperMode)
        AskMsgBox(messageHead + row.TriggerLine, platform::kMbOkOnly, "Error!");
    return found;
}

}  // namespace vorrik
