#pragma once
#include <string>

namespace vorrik {

// "" when every label the level data names exists as a trigger row; otherwise a short
// description of the first one missing.
std::string CheckTriggerLabelReferences();

}  // namespace vorrik
