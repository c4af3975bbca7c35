#pragma once

namespace vorrik {

// Turns every label that the trigger rows and the level data name into the row that
// carries it (0 when none does): the rows' next and else links, the monsters', objects',
// keystroke entries' and regions' triggers, the level start and resume triggers and the
// reserved labels. It reports nothing.
void ResolveTriggerLabels();

}  // namespace vorrik
