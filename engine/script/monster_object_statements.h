/*
 * Declares the handlers for statements that change or test a monster or object. CompileScriptLine
 * calls them through its keyword table, with the line already cut into words and the row reset; a
 * rejection is left in `error` or thrown.
 */
#pragma once
#include <string>

#include "engine/script/script_compiler.h"

namespace vorrik {

// Monster and object statements, one handler a keyword.
void CompileSetAttribute(const ScriptWords& words, ScriptRow& row, std::string& error);
void CompileIfAttribute(const ScriptWords& words, ScriptRow& row, std::string& error);
void CompileIfExists(const ScriptWords& words, ScriptRow& row, std::string& error);
void CompileRemove(const ScriptWords& words, ScriptRow& row, std::string& error);
void CompileSetTriggering(const ScriptWords& words, ScriptRow& row, std::string& error);
void CompileSetValue(const ScriptWords& words, ScriptRow& row, std::string& error);
void CompileIfCharacterProximity(const ScriptWords& words, ScriptRow& row, std::string& error);

}  // namespace vorrik
