#pragma once
#include <string>

#include "engine/script/script_compiler.h"

namespace vorrik {

// Speech, menu and keystroke statements: EXECUTEKEYSTROKE, SAYVARIABLE, USERMENU, TRIGGERPROMPT and
// TEXTSPEECH.
void CompileSpeechMenuStatement(const ScriptWords& words, ScriptRow& row, std::string& error);

}  // namespace vorrik
