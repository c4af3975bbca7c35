#pragma once
#include <cstdint>
#include <string>

#include "engine/base/variant.h"
#include "engine/data/world_tables.h"
#include "engine/triggers/run_trigger.h"

namespace vorrik {

// The trigger trace, debug.dat in the user folder: lines end in CRLF. Triggers.DebugLevel
// is 1 or more only while the trace is open.
bool OpenTrace(bool append);  // false when the file could not be opened; the trace stays off
void CloseTrace();
// Writes one line; raises an EngineError when the write fails (a failing step).
void TraceLine(const std::string& line);

// Number text of the trace: a blank before a number that is not negative, and no 0 before
// the point (" 5", "-2.5", " .25").
std::string TraceNumberText(double value);
// A value in the text form of calculation lines: numbers in plain decimals without a blank
// (never in exponent form), texts as they stand, empty as nothing.
std::string TraceValueText(const Variant& value);
// A value as the formatted text output prints it: a number as its number text with the
// user's decimal separator and a blank after it, a text as it stands, empty as nothing.
std::string TracePrintedValue(const Variant& value);

// The lines the chain engine writes: at the start of a run, for each row (its name, its
// values) and after a failed condition.
void TraceRunStart(const TriggerRun& run);
void TraceRowHead(TriggerRun& run, const TriggerRecord& row);
void TraceFailure();

// DEBUG (36): CLOSE, NEW, APPEND or BREAK of the trace, in designer mode only.
void DebugRow(TriggerRun& run, TriggerRecord& row);

}  // namespace vorrik
