#pragma once
#include <string>

#include "engine/script/script_compiler.h"

namespace vorrik {

// Speech, menu and keystroke statements, one handler a keyword.
void CompileTextSpeech(const ScriptWords& words, ScriptRow& row, std::string& error);
void CompileSayVariable(const ScriptWords& words, ScriptRow& row, std::string& error);
void CompileUserMenu(const ScriptWords& words, ScriptRow& row, std::string& error);
void CompileTriggerPrompt(const ScriptWords& words, ScriptRow& row, std::string& error);
void CompileExecuteKeystroke(const ScriptWords& words, ScriptRow& row, std::string& error);

}  // namespace vorrik
