#pragma once
// Drives the level loader with arbitrary bytes as the plain text of a level file: the
// first byte picks the level mode (a level, a full saved game, a re-entry save), the level
// builder and the game code; the rest is the text, stored in the top-bit form that the
// loader unscrambles back into exactly these bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/level_load.h"
#include "engine/input/input_state.h"
#include "engine/platform/files.h"
#include "engine/platform/headless.h"
#include "engine/shell/shell_state.h"
#include "engine/start/engine_state.h"

namespace vorrik::fuzz {

// The headerless scrambled form: every byte of a line with its top bit flipped.
inline std::string TopBitForm(const std::string& plain) {
    std::string out;
    out.reserve(plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        bool lineEnd = plain[i] == '\r' && i + 1 < plain.size() && plain[i + 1] == '\n';
        if (lineEnd) {
            out += "\r\n";
            ++i;
        } else {
            out += static_cast<char>(plain[i] ^ 0x80);
        }
    }
    return out;
}

// `root` is a folder of the caller's, ending in "/". False when the load ended the program.
inline bool FeedLevelLoader(const uint8_t* data, size_t size, const std::string& root) {
    if (size == 0) return true;
    ResetEngineState();
    auto& hp = platform::UseHeadless();
    hp.window.interceptExit = true;
    Shell.Folders.GameFolder = root + "game/";
    Shell.Folders.UserFolder = root + "user/";
    Shell.Folders.TempFolder = root + "temp/";
    for (const std::string* folder :
         {&Shell.Folders.GameFolder, &Shell.Folders.UserFolder, &Shell.Folders.TempFolder})
        MakeFolders(*folder);
    const uint8_t choice = data[0];
    static const int32_t kModes[] = {0, -1, 99, 0};
    const int32_t mode = kModes[choice & 3];
    Input.LevelBuildingMode = (choice & 4) != 0;
    Def.GameCode = (choice & 8) ? "Qel" : "TST";
    Def.KeyBindingCount = 3;
    Def.AmmoTypeCount = 2;
    Def.MaxExperienceLevel = 3;
    Shell.Game.DifficultyChoiceCount = 3;
    Shell.Game.ExperienceLevel = 1 + (choice >> 4) % 3;
    Data.WeaponCount = 2;
    Data.SaveFileName = "fuzz.dm";
    Def.UserLevelList = ",1,";
    const std::string name = mode == 0 ? Def.GameCode + "level1.dm" : Data.SaveFileName;
    const std::string plain(reinterpret_cast<const char*>(data + 1), size - 1);
    WriteFileBytes(Shell.Folders.UserFolder + name, TopBitForm(plain));
    Shell.Game.CurrentLevel = 1;
    try {
        LoadLevel(Shell.Game.CurrentLevel, mode);
    } catch (const platform::ProgramExit&) {
        return false;  // a file read wrong twice ends the program: fine for bad input
    }
    return true;
}

}  // namespace vorrik::fuzz
