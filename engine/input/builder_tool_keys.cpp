#include "engine/input/builder_tool_keys.h"

namespace vorrik {

// Placeholder: lands with the level builder's second issue.
BuilderEnd BuilderStartProgram(KeyContext&) {
    return BuilderEnd::Common;
}

// Placeholder: lands with the level builder's second issue.
BuilderEnd BuilderBuildSoundLibrary(KeyContext&) {
    return BuilderEnd::Common;
}

// Placeholder: lands with the level builder's second issue.
BuilderEnd BuilderMonsterSoundsSwitch(KeyContext&) {
    return BuilderEnd::Common;
}

// Placeholder: lands with the level builder's second issue.
BuilderEnd BuilderImportRecords(KeyContext&) {
    return BuilderEnd::Common;
}

// Placeholder: lands with the level builder's second issue.
BuilderEnd BuilderExportRecords(KeyContext&) {
    return BuilderEnd::Common;
}

// Placeholder: lands with the level builder's second issue.
BuilderEnd BuilderWalkThroughWalls(KeyContext&) {
    return BuilderEnd::Common;
}

// Placeholder: lands with the level builder's second issue.
BuilderEnd BuilderDocumentation(KeyContext&) {
    return BuilderEnd::Common;
}

}  // namespace vorrik
