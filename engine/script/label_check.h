#pragma once
#include <string>

namespace vorrik {

// "" when every label the level data names exists as a trigger row; otherwise a short
// description of the first one missing.
std::string CheckTriggerLabelReferences();

// Turns every label that the trigger rows and the level data name into the row that
// carries it (0 when none does): the rows' next and else links, the monsters', objects',
// keystroke entries' and regions' triggers, the level start and resume triggers and the
// reserved labels. It reports nothing.
void ResolveTriggerLabels();

}  // namespace vorrik
