/*
 * Turns destruction rows into blasts centred on the run's triggering position, against wall cells,
 * creatures, or creatures and then objects. Each blast shares a TriggerStep with the reading of
 * its operands, so an unreadable radius or damage means no blast.
 */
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
    // The creatures' blast runs their chains, which may load a level: the radius is kept.
    const Variant radius = row.TriggerValue1;
    DestroyBioRow(run, row);
    // The triggering position belongs to the level the run started on, so a newly loaded level is
    // spared. A creature blast that merely failed does not stop the objects' blast.
    if (LevelLoadedDuringRow(run)) return;
    TriggerStep(run, [&] {
        BlastObjects(Operand(run, radius), run.TriggeringX, run.TriggeringY, run.TriggeringZ);
    });
}

}  // namespace vorrik
