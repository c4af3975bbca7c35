#pragma once
#include <cstdint>
#include <string>

namespace vorrik {

// Fills the name tables the level-script compiler looks words up in (attribute,
// direction, variable, engine parameter and value names) and lets the trigger trace name
// attributes. Start-up calls it once, in designer mode only.
void InitScriptTables();

// The attribute name of a bit for a source kind (1 a monster, 2 an object); "" when the
// tables hold none.
std::string AttributeNameOfBit(int32_t sourceKind, int32_t bit);

}  // namespace vorrik
