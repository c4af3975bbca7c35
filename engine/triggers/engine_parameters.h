#pragma once

#include <cstdint>

#include "engine/base/variant.h"
#include "engine/data/world_tables.h"
#include "engine/triggers/run_trigger.h"

namespace vorrik {

// Engine parameters and run-time definition values.
void SetCharacterRow(TriggerRun& run, TriggerRecord& row);  // 22 SETCHARACTER, SETSYSTEM

// The engine parameters a script sets by number, 1 to 38.
constexpr int32_t kEngineParameterCount = 38;

// The name of parameter p (empty outside 1 to 38).
const char* EngineParameterName(int32_t p);

// Stores a value in parameter p with its conversion; a value the conversion refuses raises
// an EngineError and changes nothing. Follow-ups are not run here.
void StoreEngineParameter(int32_t p, const Variant& value);

}  // namespace vorrik
