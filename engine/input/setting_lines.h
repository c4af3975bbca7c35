#pragma once
#include <string>

namespace vorrik {

// A line of a device setting file as it is looked at: trimmed and upper-cased, the
// comment from the earlier of "//" and "'" cut off, and trimmed again.
std::string PrepareSettingLine(const std::string& line);

}  // namespace vorrik
