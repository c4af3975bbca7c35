#pragma once
#include <string>

#include "engine/script/script_compiler.h"

namespace vorrik {

// Creation and destruction statements, one handler a keyword.
void CompileCreate(const ScriptWords& words, ScriptRow& row, std::string& error);
void CompileDestroyRegion(const ScriptWords& words, ScriptRow& row, std::string& error);
void CompileDestroyBio(const ScriptWords& words, ScriptRow& row, std::string& error);
void CompileDestroyAll(const ScriptWords& words, ScriptRow& row, std::string& error);

}  // namespace vorrik
