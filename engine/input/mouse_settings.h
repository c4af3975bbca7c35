#pragma once
#include <cstdint>
#include <string>

namespace vorrik {

// Reads mouse.ini from the user folder, installing it from the game's mouseDefault.ini
// when it is missing, into the mouse settings and assignment table.
void LoadMouseSetupFile();

// Parses one side of a mouse.ini line. Mode 1, the mouse side: first = modifier bits,
// second = button bits, third = movement. Mode 2, the key side: first = modifier bits,
// third = key code. first is -1 after an error; nothing is reported here.
void ParseMouseLine(const std::string& text, int mode, int32_t& first, int32_t& second,
                    int32_t& third);

}  // namespace vorrik
