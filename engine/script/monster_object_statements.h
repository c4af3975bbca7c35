#pragma once
#include <string>

#include "engine/script/script_compiler.h"

namespace vorrik {

// Monster and object statements: SETATTRIBUTE, IFATTRIBUTE, IFEXISTS, REMOVE, IFCHARACTERPROXIMITY,
// SETTRIGGERING and SETVALUE.
void CompileMonsterObjectStatement(const ScriptWords& words, ScriptRow& row, std::string& error);

}  // namespace vorrik
