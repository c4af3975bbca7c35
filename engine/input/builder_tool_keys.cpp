/*
 * Gives the builder keys for work outside the map: starting programs, building the sound library,
 * moving records in and out, two switches and the documentation. Failures to start a program go
 * through RequireStarted, and a failed export is thrown as an EngineError.
 */
#include "engine/input/builder_tool_keys.h"

#include <cstdint>
#include <string>

#include "engine/audio/monster_sounds.h"
#include "engine/audio/sound_library.h"
#include "engine/audio/speech.h"
#include "engine/base/engine_error.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/record_files.h"
#include "engine/input/input_state.h"
#include "engine/platform/command_line.h"
#include "engine/platform/files.h"
#include "engine/platform/platform.h"
#include "engine/shell/shell_state.h"
#include "engine/shell/text_editor.h"

namespace vorrik {

BuilderEnd BuilderStartProgram(KeyContext& key) {
    // The digit is the slot number itself: key '3' gives 3 and reads ShellProgram[3], so slot 0 is
    // not used.
    const int n = key.KeyCode - '0';
    // Both upper bounds are needed: the count comes from the game definition and may exceed the
    // table's size.
    if (n < 1 || n > Def.ShellProgramCount || n > kMaxShellPrograms) return BuilderEnd::Common;
    // The designer's own command line, run as written but never through a shell.
    const std::string& commandLine = Def.ShellProgram[n];
    const auto argv = platform::CommandLineArguments(commandLine);
    // A command line with no arguments counts as not started, and Start is not called for it.
    RequireStarted(!argv.empty() && platform::Plat().programs->Start(argv), commandLine);
    return BuilderEnd::Common;
}

BuilderEnd BuilderBuildSoundLibrary(KeyContext&) {
    CreateWaveLibrary();
    return BuilderEnd::Common;
}

BuilderEnd BuilderMonsterSoundsSwitch(KeyContext&) {
    bool& on = Shell.Game.MonstersActive;
    on = !on;
    if (on) {
        SpeakWindowText("Monster sounds on.");
    } else {
        SpeakWindowText("Monster sounds off.");
        // Switching off must also silence what is already sounding; switching on starts nothing
        // here.
        for (int32_t row = 1; row <= Data.MonsterCount; ++row) StopMonsterSounds(row);
    }
    return BuilderEnd::Common;
}

BuilderEnd BuilderImportRecords(KeyContext&) {
    ImportRecords();
    return BuilderEnd::Common;
}

BuilderEnd BuilderExportRecords(KeyContext&) {
    std::string path;
    if (!AskRecordFile("Output File Name: ", path)) return BuilderEnd::Handler;
    // A kind of 0 ends the command before anything is written.
    const int32_t kind = AskRecordKind("Enter Export Type");
    if (kind == 0) return BuilderEnd::Handler;
    // An empty path fails before the record text is built, and ends in the same error as a failed
    // write.
    if (path.empty() || !WriteFileAtomic(path, RecordFileText(kind)))
        throw EngineError(kErrPathNotFound, "Path not found");
    BuilderBox("Done.", platform::kMbOkOnly);
    return BuilderEnd::Common;
}

BuilderEnd BuilderWalkThroughWalls(KeyContext&) {
    // The walk-through-walls cheat flips this same flag between 0 and -1, so either one can undo
    // the other.
    Input.WalkThroughWalls = Input.WalkThroughWalls ? 0 : -1;
    SpeakWindowText(Input.WalkThroughWalls ? "you can walk through walls."
                                           : "You can not walk through walls.");
    return BuilderEnd::Common;
}

BuilderEnd BuilderDocumentation(KeyContext&) {
    const std::string path =
        ResolveInFolder(Shell.Folders.ProgramFolder, "level builder summary.txt");
    RequireStarted(OpenInTextEditor(path), path);
    return BuilderEnd::Common;
}

}  // namespace vorrik
