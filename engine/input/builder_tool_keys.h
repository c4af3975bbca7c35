#pragma once
#include "engine/input/builder_keys.h"

namespace vorrik {

// The builder's tools and outside programs.

// Alt+1 to Alt+9: starts the numbered outside program.
BuilderEnd BuilderStartProgram(KeyContext& key);
// Alt+F3: builds the sound library from the wave files.
BuilderEnd BuilderBuildSoundLibrary(KeyContext& key);
// Alt+F5: monster sounds on or off.
BuilderEnd BuilderMonsterSoundsSwitch(KeyContext& key);
// Code 1228: imports monster, object or trigger records.
BuilderEnd BuilderImportRecords(KeyContext& key);
// Code 1229: exports monster or object records.
BuilderEnd BuilderExportRecords(KeyContext& key);
// Alt+F10: walking through walls on or off.
BuilderEnd BuilderWalkThroughWalls(KeyContext& key);
// Alt+N: opens the builder's documentation.
BuilderEnd BuilderDocumentation(KeyContext& key);

}  // namespace vorrik
