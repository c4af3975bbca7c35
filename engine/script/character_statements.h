#pragma once
#include <string>

#include "engine/script/script_compiler.h"

namespace vorrik {

// Character, system and level-flow statements, one handler a keyword.
// SETCHARACTER and SETSYSTEM
void CompileSetCharacter(const ScriptWords& words, ScriptRow& row, std::string& error);
void CompileTeleportCharacter(const ScriptWords& words, ScriptRow& row, std::string& error);
void CompileTeleport(const ScriptWords& words, ScriptRow& row, std::string& error);
void CompileChangeLevel(const ScriptWords& words, ScriptRow& row, std::string& error);
void CompileEndGame(const ScriptWords& words, ScriptRow& row, std::string& error);
void CompileSaveLevel(const ScriptWords& words, ScriptRow& row, std::string& error);

}  // namespace vorrik
