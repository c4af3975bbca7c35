#pragma once
#include <string>

#include "engine/script/script_compiler.h"

namespace vorrik {

// Variable and condition statements: DEFINE, IFRANDOM, IF, CALCULATE and CALC.
void CompileVariableStatement(const ScriptWords& words, ScriptRow& row, std::string& error);

}  // namespace vorrik
