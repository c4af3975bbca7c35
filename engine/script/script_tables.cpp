#include "engine/script/script_tables.h"

#include "engine/script/script_state.h"

namespace vorrik {

// Placeholder until the level-script compiler lands: there are no tables to fill yet, so
// it only records that they were asked for.
void InitScriptTables() {
    Script.NameTablesFilled = true;
}

}  // namespace vorrik
