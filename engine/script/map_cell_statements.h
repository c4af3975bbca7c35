#pragma once
#include <string>

#include "engine/script/script_compiler.h"

namespace vorrik {

// Map cell and path statements: IFCELLSTATUS, SETCELLSTATUS and SETPATH.
void CompileMapCellStatement(const ScriptWords& words, ScriptRow& row, std::string& error);

}  // namespace vorrik
