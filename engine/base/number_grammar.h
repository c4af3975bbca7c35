#pragma once
#include <string_view>

namespace vorrik {

// The one grammar of numbers in the engine's text, shared by the level files' items and
// the platform-style conversion of game.dm values and script texts: optional blanks and
// tabs, an optional sign, digits with an optional `separator` and fraction (a leading
// separator allowed, one digit at least), an optional exponent, optional blanks and tabs.
// False for anything else ("inf", "nan", hexadecimal, thousands separators). A magnitude
// beyond a double reads as infinity, for the caller to refuse or clamp.
bool ReadDecimalNumber(std::string_view text, char separator, double& value);

}  // namespace vorrik
