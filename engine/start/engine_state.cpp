/*
 * Defines the engine's shared state objects in one place and puts them back to their start values.
 * Each is reset by assignment from {}, so the defaults in its struct are the start values and a
 * new field needs no line here.
 */
#include "engine/start/engine_state.h"

#include "engine/audio/audio_state.h"
#include "engine/base/random.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/input/input_state.h"
#include "engine/platform/files.h"
#include "engine/platform/folder_listings.h"
#include "engine/script/script_state.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell_state.h"
#include "engine/start/install_upcalls.h"
#include "engine/triggers/trigger_state.h"
#include "engine/world/world_state.h"

namespace vorrik {

ShellState Shell;
EngineSettings Settings;
DataState Data;
Definition Def;
AudioState Audio;
WorldState World;
InputState Input;
TriggerState Triggers;
ScriptState Script;

void ResetEngineState() {
    Shell = {};
    Settings = {};
    Data = {};
    Def = {};
    Audio = {};
    World = {};
    Input = {};
    Triggers = {};
    Script = {};
    SeedRandom(kStartSeed);
    ForgetLastFileError();
    ResetFolderCache();
    // Up is not among the objects assigned above; its pointers are set by this call.
    InstallUpcalls();
}

}  // namespace vorrik
