#pragma once
#include <string>

#include "engine/script/script_compiler.h"

namespace vorrik {

// Sound statements: PLAYSOUND, SETAMBIENT, STOPSOUNDHANDLE, SOUNDROUTINE, SETSTEPSOUNDS and
// SETSOUND.
void CompileSoundStatement(const ScriptWords& words, ScriptRow& row, std::string& error);

}  // namespace vorrik
