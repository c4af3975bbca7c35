#pragma once
#include <string>

#include "engine/script/script_compiler.h"

namespace vorrik {

// Map cell and path statements, one handler a keyword.
void CompileIfCellStatus(const ScriptWords& words, ScriptRow& row, std::string& error);
void CompileSetCellStatus(const ScriptWords& words, ScriptRow& row, std::string& error);
void CompileSetPath(const ScriptWords& words, ScriptRow& row, std::string& error);

}  // namespace vorrik
