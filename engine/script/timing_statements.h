#pragma once
#include <string>

#include "engine/script/script_compiler.h"

namespace vorrik {

// Timing statements: WAITSECONDS and EVENTTIMERINSECONDS.
void CompileTimingStatement(const ScriptWords& words, ScriptRow& row, std::string& error);

}  // namespace vorrik
