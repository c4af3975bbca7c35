#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace vorrik {

// A level script's own spoken menu. `text` lists the items: texts to speak separated by
// "##", sound names separated by ",", or a numbered pattern prefix*count.rest; an optional
// "/" and comma-separated hot keys follow. `start` is the item number to start on (as the
// result variable held it); `mask`, when given, selects item i by its bit i-1.
// Returns the chosen item number, 0 when the player cancelled or nothing was offered, or
// nothing at all for a pattern without "." (the result variable is then left alone).
std::optional<int32_t> RunScriptMenu(std::string text, int32_t start, std::optional<int64_t> mask);

}  // namespace vorrik
