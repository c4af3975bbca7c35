#include "engine/script/label_check.h"

namespace vorrik {

// Placeholder until the level-script tools land: reports no missing label.
std::string CheckTriggerLabelReferences() {
    return "";
}

}  // namespace vorrik
