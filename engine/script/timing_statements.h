#pragma once
#include <string>

#include "engine/script/script_compiler.h"

namespace vorrik {

// Timing statements, one handler a keyword.
void CompileWaitSeconds(const ScriptWords& words, ScriptRow& row, std::string& error);
// EVENTTIMERINSECONDS
void CompileEventTimer(const ScriptWords& words, ScriptRow& row, std::string& error);

}  // namespace vorrik
