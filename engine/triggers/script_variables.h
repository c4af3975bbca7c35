#pragma once
#include <cstdint>

#include "engine/base/variant.h"
#include "engine/triggers/run_trigger.h"

namespace vorrik {

// Script variable numbers: 1 to 249 and 300 to 1000 are the script's own, 250 to 281 are
// bound to engine state (256 is not), every other number is bound to nothing.
constexpr int32_t kFirstSystemVariable = 250;
constexpr int32_t kLastSystemVariable = 281;
bool IsUserVariable(int32_t n);

// WorkValue := variable n (its slot, or the bound value with its own type). An unbound n
// leaves WorkValue as it was.
void GetScriptVariable(TriggerRun& run, int32_t n);
// Variable n := WorkValue, converted to a system variable's type, with its follow-up.
// Read-only and unbound numbers store nothing; a failed conversion is a failing step.
void SetScriptVariable(TriggerRun& run, int32_t n);

// A value field that holds a literal, or minus the number of the variable it stands for:
// the literal itself, or WorkValue after reading that variable.
Variant OperandValue(TriggerRun& run, const Variant& field);

// The vehicle's target speed for a new step size: the first speed step from VehicleMin by
// VehicleIncrement up to VehicleMax that is not below it; above every step it stays.
float VehicleSpeedForStep(float stepSize);

}  // namespace vorrik
