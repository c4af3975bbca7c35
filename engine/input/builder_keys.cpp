#include "engine/input/builder_keys.h"

namespace vorrik {

// Placeholder: the builder's Alt commands land with their own issue.
bool BuilderAltCommand(KeyContext&) {
    return true;
}

// Placeholder: the builder's cursor keys land with their own issue.
bool BuilderMapKeys(KeyContext&) {
    return true;
}

}  // namespace vorrik
