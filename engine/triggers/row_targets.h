#pragma once
#include <cstdint>
#include <string>

#include "engine/data/world_tables.h"
#include "engine/triggers/run_trigger.h"

namespace vorrik {

// What the rows that act on a monster or an object act on: the run's triggering monster
// for a monster row (owner kind 1), its triggering object otherwise; null when the run has
// none. A row number beyond its table raises a subscript error.
MonsterRecord* ActingMonster(const TriggerRun& run, const TriggerRecord& row);
// `objectKind`: the owner kind that names an object; 0 takes every kind but 1.
ObjectRecord* ActingObject(const TriggerRun& run, const TriggerRecord& row, int32_t objectKind = 0);

// Gives a trigger label the current level's decoration, as the level loader keeps every
// label, and answers the row it names (0 or less for none). In designer mode a label that
// names no row shows `messageHead` and the source line of the row that set it.
int32_t DecorateTriggerLabel(std::string& label, const std::string& messageHead,
                             const TriggerRecord& row);

}  // namespace vorrik
