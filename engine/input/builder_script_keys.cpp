#include "engine/input/builder_script_keys.h"

namespace vorrik {

// Placeholder: lands with the level builder's second issue.
BuilderEnd BuilderTraceRecording(KeyContext&) {
    return BuilderEnd::Common;
}

// Placeholder: lands with the level builder's second issue.
BuilderEnd BuilderEditScript(KeyContext&) {
    return BuilderEnd::Common;
}

// Placeholder: lands with the level builder's second issue.
BuilderEnd BuilderCompileScript(KeyContext&) {
    return BuilderEnd::Common;
}

// Placeholder: lands with the level builder's second issue.
BuilderEnd BuilderTraceLevel(KeyContext&) {
    return BuilderEnd::Common;
}

// Placeholder: lands with the level builder's second issue.
BuilderEnd BuilderRunTrigger(KeyContext&) {
    return BuilderEnd::Common;
}

// Placeholder: lands with the level builder's second issue.
BuilderEnd BuilderMonsterTracking(KeyContext&) {
    return BuilderEnd::Common;
}

// Placeholder: lands with the level builder's second issue.
BuilderEnd BuilderEventTimers(KeyContext&) {
    return BuilderEnd::Common;
}

}  // namespace vorrik
