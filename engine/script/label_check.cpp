#include "engine/script/label_check.h"

namespace vorrik {

// Placeholder: the level-script tools land with their own issue; no label is missing.
std::string CheckTriggerLabelReferences() {
    return "";
}

}  // namespace vorrik
