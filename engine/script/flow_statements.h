#pragma once
#include <string>

#include "engine/script/script_compiler.h"

namespace vorrik {

// Flow-control statements: they shape the path of a trigger chain.
void CompileGoto(const ScriptWords& words, ScriptRow& row, std::string& error);
void CompileExit(const ScriptWords& words, ScriptRow& row, std::string& error);
// ELSE and ENDIF: no row, a marker for the loader's block IFs.
void CompileElse(const ScriptWords& words, ScriptRow& row, std::string& error);
void CompileEndIf(const ScriptWords& words, ScriptRow& row, std::string& error);
void CompileCall(const ScriptWords& words, ScriptRow& row, std::string& error);
void CompileReturn(const ScriptWords& words, ScriptRow& row, std::string& error);
void CompileDebug(const ScriptWords& words, ScriptRow& row, std::string& error);
void CompileIfTriggeredBy(const ScriptWords& words, ScriptRow& row, std::string& error);

}  // namespace vorrik
