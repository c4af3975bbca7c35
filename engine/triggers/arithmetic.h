#pragma once

#include "engine/base/variant.h"
#include "engine/data/world_tables.h"
#include "engine/triggers/run_trigger.h"

namespace vorrik {

// Variable comparison and arithmetic rows.
void CompareRow(TriggerRun& run, TriggerRecord& row);       // 24 IF
void CompareEqualRow(TriggerRun& run, TriggerRecord& row);  // 25 compare for equality
void SetVariableRow(TriggerRun& run, TriggerRecord& row);   // 26 set
void CalculateRow(TriggerRun& run, TriggerRecord& row);     // 27 CALCULATE

// The comparison of an IF row by the first two characters of its operator text; an
// operator outside the six never holds.
bool CompareHolds(const std::string& op, const Variant& a, const Variant& b);

// a <op> b for a CALCULATE operator character; raises an EngineError where the operation
// fails (division by 0, a text that is no number, a result beyond every number kind).
Variant Calculate(char op, const Variant& a, const Variant& b);

}  // namespace vorrik
