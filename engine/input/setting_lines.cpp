/*
 * Reduces a setting line to bare upper-case text; a line holding only a comment becomes empty.
 */
#include "engine/input/setting_lines.h"

#include <algorithm>

#include "engine/base/text.h"

namespace vorrik {

std::string PrepareSettingLine(const std::string& line) {
    std::string s = UCase(Trim(line));
    // A missing marker gives npos, the largest value, so min picks the other one.
    std::size_t cut = std::min(s.find("//"), s.find('\''));
    if (cut != std::string::npos) s.erase(cut);
    return Trim(s);
}

}  // namespace vorrik
