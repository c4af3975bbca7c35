#include "engine/triggers/destruction_rows.h"

#include "engine/data/level_map.h"
#include "engine/triggers/script_value.h"
#include "engine/triggers/script_variables.h"
#include "engine/world/blasts.h"

namespace vorrik {

namespace {

float Operand(TriggerRun& run, const Variant& field) {
    return ScriptSingle(OperandValue(run, field));
}

}  // namespace

void DestroyRegionRow(TriggerRun& run, TriggerRecord& row) {
    TriggerStep(run, [&] {
        BlastWallCells(Operand(run, row.TriggerValue1), run.TriggeringX, run.TriggeringY, kWallBit);
    });
}

void DestroyBioRow(TriggerRun& run, TriggerRecord& row) {
    TriggerStep(run, [&] {
        const float damage = Operand(run, row.TriggerValue2);
        BlastCreatures(Operand(run, row.TriggerValue1), run.TriggeringX, run.TriggeringY,
                       run.TriggeringZ, damage);
    });
}

void DestroyAllRow(TriggerRun& run, TriggerRecord& row) {
    DestroyBioRow(run, row);
    TriggerStep(run, [&] {
        BlastObjects(Operand(run, row.TriggerValue1), run.TriggeringX, run.TriggeringY,
                     run.TriggeringZ);
    });
}

}  // namespace vorrik
