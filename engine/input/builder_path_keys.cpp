#include "engine/input/builder_path_keys.h"

namespace vorrik {

// Placeholder: lands with the level builder's second issue.
BuilderEnd BuilderStartPath(KeyContext&) {
    return BuilderEnd::Common;
}

// Placeholder: lands with the level builder's second issue.
BuilderEnd BuilderStopPath(KeyContext&) {
    return BuilderEnd::Common;
}

// Placeholder: lands with the level builder's second issue.
BuilderEnd BuilderDeletePath(KeyContext&) {
    return BuilderEnd::Common;
}

// Placeholder: lands with the level builder's second issue.
BuilderEnd BuilderMapPath(KeyContext&) {
    return BuilderEnd::Common;
}

}  // namespace vorrik
