#pragma once

#include "engine/data/world_tables.h"
#include "engine/triggers/run_trigger.h"

namespace vorrik {

// Sound rows: playing sounds and ambient loops, sound routines on the script channels, step and
// monster sounds.
void PlaySoundRow(TriggerRun& run, TriggerRecord& row);      // 1 PLAYSOUND
void SetAmbientRow(TriggerRun& run, TriggerRecord& row);     // 7 SETAMBIENT
void SoundRoutineRow(TriggerRun& run, TriggerRecord& row);   // 23 STOPSOUNDHANDLE, SOUNDROUTINE
void SetStepSoundsRow(TriggerRun& run, TriggerRecord& row);  // 28 SETSTEPSOUNDS
void SetSoundRow(TriggerRun& run, TriggerRecord& row);       // 29 SETSOUND

}  // namespace vorrik
