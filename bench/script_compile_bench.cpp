/*
 * Times script handling at two scales: loading a generated 10,000-line level script, and compiling
 * a single line. The load benchmark writes the script once into a temporary user folder and
 * repeats only the load in its timed loop. The single-line one needs no folder and calls the
 * compiler directly. Both reset the global engine state and then set up the script tables before
 * timing starts.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/data/data_state.h"
#include "engine/input/input_state.h"
#include "engine/platform/files.h"
#include "engine/platform/headless.h"
#include "engine/script/script_compiler.h"
#include "engine/script/script_loader.h"
#include "engine/script/script_tables.h"
#include "engine/shell/shell_state.h"
#include "engine/start/engine_state.h"

namespace {

using namespace vorrik;

constexpr int kScriptLines = 10000;

// A 10,000-line script in groups of ten: a label, nested block IFs with ELSE parts, calls,
// jumps to far labels, comments and a blank line.
std::string GeneratedScript() {
    std::string text = "' generated\r\n";
    int lines = 1;
    // The opening comment is already counted, so 999 groups fit (g from 0 to 998) and lines ends
    // at 9,991. Eight RETURN lines and ENDSCRIPT then make exactly 10,000.
    for (int g = 0; lines + 10 <= kScriptLines - 1; ++g, lines += 10) {
        const std::string n = std::to_string(g);
        text += "Part" + n + ":\r\n";
        text += "IFTRIGGEREDBY TRIGGERINGMONSTER ASLEEP THEN\r\n";
        text += "  IFTRIGGEREDBY \"TRIGGERINGOBJECT\" THEN\r\n";
        // Halving g names a label at or before this group, so the target exists in the text: group
        // 998 calls Part499.
        text += "    CALL Part" + std::to_string(g / 2) + "\r\n";
        text += "  ELSE\r\n";
        text += "    DEBUG BREAK  ' trace point\r\n";
        text += "  ENDIF\r\n";
        text += "ENDIF\r\n";
        text += "IFTRIGGEREDBY TRIGGERINGMONSTER THEN Part" + std::to_string(g / 3) +
                " ELSE CONTINUE\r\n";
        text += "\r\n";
    }
    for (; lines < kScriptLines - 1; ++lines) text += "RETURN\r\n";
    text += "ENDSCRIPT\r\n";
    return text;
}

void BM_LoadGeneratedScript(benchmark::State& state) {
    ResetEngineState();
    platform::UseHeadless();
    // mkdtemp writes the chosen name over the X's, so the template must be a writable array.
    char tmpl[] = "/tmp/vorrik-script-bench-XXXXXX";
    const std::string root = std::string(::mkdtemp(tmpl)) + "/";
    Shell.Folders.GameFolder = root + "game/";
    Shell.Folders.UserFolder = root + "user/";
    MakeFolders(Shell.Folders.GameFolder);
    MakeFolders(Shell.Folders.UserFolder);
    InitScriptTables();
    Shell.Game.CurrentLevel = 1;
    Input.LevelBuildingMode = true;
    WriteFileBytes(Shell.Folders.UserFolder + "Script1.txt", GeneratedScript());
    for (auto _ : state) {
        LoadLevelScript();
        benchmark::DoNotOptimize(Data.TriggerCount);
    }
    state.counters["rows"] = Data.TriggerCount;
    RemoveFolderTree(root);
}
BENCHMARK(BM_LoadGeneratedScript)->Unit(benchmark::kMillisecond);

void BM_CompileOneLine(benchmark::State& state) {
    ResetEngineState();
    InitScriptTables();
    for (auto _ : state) {
        // Both are built anew in each pass, so that cost is part of the measured time.
        ScriptRow row;
        std::string error;
        CompileScriptLine("IFTRIGGEREDBY TRIGGERINGMONSTER ASLEEP THEN Part1 ELSE Part2", row,
                          error);
        benchmark::DoNotOptimize(row);
    }
}
BENCHMARK(BM_CompileOneLine);

}  // namespace
