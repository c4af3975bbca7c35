#pragma once

#include "engine/data/world_tables.h"
#include "engine/triggers/run_trigger.h"

namespace vorrik {

// Speech, keystroke and menu rows.
void ExecuteKeystrokeRow(TriggerRun& run, TriggerRecord& row);  // 10 EXECUTEKEYSTROKE
void SayVariableRow(TriggerRun& run, TriggerRecord& row);       // 11 SAYVARIABLE
void UserMenuRow(TriggerRun& run, TriggerRecord& row);          // 30 USERMENU
void TextSpeechRow(TriggerRun& run, TriggerRecord& row);        // 41 TEXTSPEECH

}  // namespace vorrik
