/*
 * Starts, stops, deletes and draws the numbered monster paths. The commands share World.PathLayer,
 * which holds 1 to 6 while a path is being built and is set to 0 when building stops.
 * BuilderDeletePath borrows it during the wipe and then clears it, so it refuses to run while a
 * path is being built. Refused commands end with BuilderEnd::Handler, finished ones with Common.
 */
#include "engine/input/builder_path_keys.h"

#include <string>

#include "engine/audio/speech.h"
#include "engine/base/numbers.h"
#include "engine/data/data_state.h"
#include "engine/data/parse_number.h"
#include "engine/data/text_maps.h"
#include "engine/platform/files.h"
#include "engine/platform/platform.h"
#include "engine/shell/shell.h"
#include "engine/shell/text_editor.h"
#include "engine/world/map_cells.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

using platform::kMbOkOnly;

constexpr int32_t kFirstPath = 1, kLastPath = 6;

bool BuildingPath() {
    return World.PathLayer >= kFirstPath && World.PathLayer <= kLastPath;
}

// The path number a designer types, made whole; false after the refusal boxes for an
// answer that is no number from 1 to 6 (an empty one counts as 0).
bool AskPathNumber(const std::string& title, int32_t& path) {
    std::string answer;
    platform::Plat().window->InputBox("Enter path number (1 to 6):", title, "", answer);
    double number = 0;
    // An empty answer skips the parsing and leaves number at 0, which the range test refuses.
    const bool numeric = answer.empty() || TextToNumber(answer, number);
    // The range is tested before rounding: 0.9 and 6.2 are refused, while 3.4 passes and becomes
    // 3.
    if (numeric && number >= kFirstPath && number <= kLastPath) {
        path = RoundToInt32(number);
        return true;
    }
    BuilderBox("Invalid value.  The value must be numeric and be between 1 and 6.", kMbOkOnly);
    AskMsgBox("Invalid path number.  Must be 1 through 6.", kMbOkOnly, "Error. ");
    return false;
}

std::string Numbered(int32_t path) {
    return " " + std::to_string(path);
}

}  // namespace

BuilderEnd BuilderStartPath(KeyContext&) {
    WarnOutsideBuilder();
    if (BuildingPath()) {
        AskMsgBox("Already building path " + Numbered(World.PathLayer) + ".", kMbOkOnly, "Error. ");
        return BuilderEnd::Handler;
    }
    int32_t path = 0;
    if (!AskPathNumber("Path Number. ", path)) return BuilderEnd::Handler;
    World.PathLayer = path;
    SpeakWindowText("Building path " + std::to_string(path));
    return BuilderEnd::Common;
}

BuilderEnd BuilderStopPath(KeyContext&) {
    if (!BuildingPath()) {
        AskMsgBox("You are not currently building a path.", kMbOkOnly, "Error. ");
        return BuilderEnd::Handler;
    }
    // Spoken before the layer is cleared, since the text takes its number from it.
    SpeakWindowText("Path building stopped for path " + Numbered(World.PathLayer) + ".");
    World.PathLayer = 0;
    return BuilderEnd::Common;
}

BuilderEnd BuilderDeletePath(KeyContext&) {
    WarnOutsideBuilder();
    if (BuildingPath()) {
        AskMsgBox("Can't delete path while in path building mode. Path number is " +
                      Numbered(World.PathLayer) + ".",
                  kMbOkOnly, "Error. ");
        return BuilderEnd::Handler;
    }
    int32_t path = 0;
    if (!AskPathNumber("Delete Path Number. ", path)) return BuilderEnd::Handler;
    World.PathLayer = path;
    // Cells count from 1, and the loops stop at the smaller of map and grid: a map 50 wide over 40
    // grid columns is cleared up to column 40.
    for (long c = 1; c <= Data.MapWidth && c <= Data.PathGrid.Columns(); ++c)
        for (long r = 1; r <= Data.MapHeight && r <= Data.PathGrid.Rows(); ++r)
            SetPathArrow(path, static_cast<int32_t>(c), static_cast<int32_t>(r), -1);
    SpeakWindowText("Path " + Numbered(path) + " deleted.");
    World.PathLayer = 0;
    return BuilderEnd::Common;
}

BuilderEnd BuilderMapPath(KeyContext&) {
    WarnOutsideBuilder();
    int32_t path = 0;
    if (!AskPathNumber("Path Number. ", path)) return BuilderEnd::Handler;
    // The picture is written before the editor opens it. PathLayer is not tested or set here, so a
    // path can be drawn while it is being built.
    WritePathMap(path);
    const std::string file = ResolvePath(PathMapFile(path));
    RequireStarted(OpenInTextEditor(file), file);
    return BuilderEnd::Common;
}

}  // namespace vorrik
