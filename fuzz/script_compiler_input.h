#pragma once
// Drives the level-script compiler and loader with arbitrary bytes: the first byte picks
// the way in (each line through the compiler alone, or the whole text as a level script
// with an included file), designer mode and whether the name tables are filled; the rest
// is the script text. A text holding a byte 0 is split there: the part after it is the
// included file "part.txt".
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/input/input_state.h"
#include "engine/platform/files.h"
#include "engine/platform/headless.h"
#include "engine/script/script_compiler.h"
#include "engine/script/script_loader.h"
#include "engine/script/script_tables.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell_state.h"
#include "engine/start/engine_state.h"

namespace vorrik::fuzz {

// `root` is a folder of the caller's, ending in "/".
inline void FeedScriptCompiler(const uint8_t* data, size_t size, const std::string& root) {
    if (size == 0) return;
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
    Settings.DeveloperMode = (choice & 2) != 0;
    if (choice & 4) InitScriptTables();
    Shell.Game.CurrentLevel = 1;
    Input.LevelBuildingMode = true;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (choice & 1) {
        for (const std::string& line : SplitLines(text)) {
            ScriptRow row;
            std::string error;
            CompileScriptLine(line, row, error);
        }
        return;
    }
    const std::size_t cut = text.find('\0');
    WriteFileBytes(Shell.Folders.UserFolder + "Script1.txt", text.substr(0, cut));
    if (cut != std::string::npos)
        WriteFileBytes(Shell.Folders.UserFolder + "part.txt", text.substr(cut + 1));
    LoadLevelScript();
}

}  // namespace vorrik::fuzz
