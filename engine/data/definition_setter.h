#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace vorrik {

// A value a level script hands over: a number or a text.
using ScriptSetting = std::variant<double, std::string>;

// Changes the setting of game.dm line `line` (rounded to 4 decimals) while a game runs;
// `part` picks the field of a line of several. An unknown or fixed line, or a part
// outside the line's fields, changes nothing. A value that does not convert to the
// setting's kind raises an EngineError and leaves the setting as it was.
void SetDefinitionValue(float line, const ScriptSetting& value, int32_t part);

}  // namespace vorrik
