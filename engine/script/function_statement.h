#pragma once
#include <string>

#include "engine/script/script_compiler.h"

namespace vorrik {

// Script function statements: EXECUTEFUNCTION.
void CompileExecuteFunction(const ScriptWords& words, ScriptRow& row, std::string& error);

}  // namespace vorrik
