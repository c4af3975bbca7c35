#include "engine/input/builder_menu_keys.h"

namespace vorrik {

// Placeholder: lands with the level builder's second issue.
BuilderEnd BuilderLevelFileMenu(KeyContext&) {
    return BuilderEnd::Common;
}

// Placeholder: lands with the level builder's second issue.
BuilderEnd BuilderMainMenu(KeyContext&) {
    return BuilderEnd::Common;
}

}  // namespace vorrik
