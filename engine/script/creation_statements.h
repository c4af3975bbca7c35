#pragma once
#include <string>

#include "engine/script/script_compiler.h"

namespace vorrik {

// Creation and destruction statements: DESTROYREGION, DESTROYBIO, DESTROYALL and CREATE.
void CompileCreationStatement(const ScriptWords& words, ScriptRow& row, std::string& error);

}  // namespace vorrik
