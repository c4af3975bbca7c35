#pragma once

namespace vorrik {

// Fills the name tables the level-script compiler looks words up in (attribute, trigger
// type, direction, variable, engine parameter and value names). Start-up calls it once,
// in designer mode only.
void InitScriptTables();

}  // namespace vorrik
