#include "engine/input/builder_region_keys.h"

namespace vorrik {

// Placeholder: lands with the level builder's second issue.
bool BuilderSpaceKey(KeyContext&) {
    return true;
}

// Placeholder: lands with the level builder's second issue.
BuilderEnd BuilderSetRegionMarker(KeyContext&) {
    return BuilderEnd::Common;
}

// Placeholder: lands with the level builder's second issue.
BuilderEnd BuilderRegionCommand(KeyContext&) {
    return BuilderEnd::Common;
}

// Placeholder: lands with the level builder's second issue.
BuilderEnd BuilderEnclosedRegion(KeyContext&) {
    return BuilderEnd::Common;
}

// Placeholder: lands with the level builder's second issue.
BuilderEnd BuilderSpokenRegionTypes(KeyContext&) {
    return BuilderEnd::Common;
}

// Placeholder: lands with the level builder's second issue.
BuilderEnd BuilderWriteRegionMap(KeyContext&) {
    return BuilderEnd::Common;
}

// Placeholder: lands with the level builder's second issue.
BuilderEnd BuilderReadRegionMap(KeyContext&) {
    return BuilderEnd::Common;
}

}  // namespace vorrik
