#pragma once
#include "engine/input/builder_keys.h"

namespace vorrik {

// The builder's script, debug and trace commands.

// Alt+Enter: trace recording on or off; Ctrl shows the trace.
BuilderEnd BuilderTraceRecording(KeyContext& key);
// Alt+F7: edits the level script.
BuilderEnd BuilderEditScript(KeyContext& key);
// Alt+F8: compiles the level script.
BuilderEnd BuilderCompileScript(KeyContext& key);
// Alt+D: chooses the trace level.
BuilderEnd BuilderTraceLevel(KeyContext& key);
// Alt+F11: runs a trigger by name.
BuilderEnd BuilderRunTrigger(KeyContext& key);
// Alt+Z: monster tracking on or off.
BuilderEnd BuilderMonsterTracking(KeyContext& key);
// Alt+T: lists the running event timers.
BuilderEnd BuilderEventTimers(KeyContext& key);

}  // namespace vorrik
