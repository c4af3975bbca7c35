/*
 * Declares the handlers for playing, ambient, step and owner-bound sounds and for control of sound
 * channels. CompileStopSoundHandle and CompileSoundRoutine give the same row type; an operation
 * number in Text3 marks the latter.
 */
#pragma once
#include <string>

#include "engine/script/script_compiler.h"

namespace vorrik {

// Sound statements, one handler a keyword.
void CompilePlaySound(const ScriptWords& words, ScriptRow& row, std::string& error);
void CompileSetAmbient(const ScriptWords& words, ScriptRow& row, std::string& error);
void CompileStopSoundHandle(const ScriptWords& words, ScriptRow& row, std::string& error);
void CompileSoundRoutine(const ScriptWords& words, ScriptRow& row, std::string& error);
void CompileSetStepSounds(const ScriptWords& words, ScriptRow& row, std::string& error);
void CompileSetSound(const ScriptWords& words, ScriptRow& row, std::string& error);

}  // namespace vorrik
