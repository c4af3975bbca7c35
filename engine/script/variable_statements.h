#pragma once
#include <string>

#include "engine/script/script_compiler.h"

namespace vorrik {

// Variable and condition statements, one handler a keyword.
// DEFINE: no row, it names a variable
void CompileDefine(const ScriptWords& words, ScriptRow& row, std::string& error);
void CompileIf(const ScriptWords& words, ScriptRow& row, std::string& error);
void CompileIfRandom(const ScriptWords& words, ScriptRow& row, std::string& error);
// CALCULATE and CALC
void CompileCalculate(const ScriptWords& words, ScriptRow& row, std::string& error);

}  // namespace vorrik
