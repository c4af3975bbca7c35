#include "engine/input/builder_region_keys.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/speech.h"
#include "engine/base/engine_error.h"
#include "engine/base/numbers.h"
#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/parse_number.h"
#include "engine/data/record_files.h"
#include "engine/data/text_maps.h"
#include "engine/input/builder_cursor_keys.h"
#include "engine/input/input_state.h"
#include "engine/input/list_box.h"
#include "engine/platform/files.h"
#include "engine/platform/platform.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"
#include "engine/shell/text_editor.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

using platform::kIdYes;
using platform::kMbOkOnly;
using platform::kMbYesNo;

constexpr int kAltOnly = 4, kAltCtrl = 6;

// Chooser values with a fixed meaning; a region row answers its own row number.
constexpr int32_t kRestricted = 1, kFirstRegion = 2, kNoTypes = 51, kAllTypes = 52,
                  kRestrictedHere = 53, kExclusion = 98, kWall = 99, kAllButWalls = 100,
                  kEscaped = 999;

// The region type chooser: the caller's first rows, the level's regions, the exclusion
// area and walls, and on request "Clear All except walls". Nothing when the designer
// left it with Escape.
std::optional<int32_t> ChooseRegionType(const std::vector<ListBoxRow>& firstRows, bool clearAll) {
    OpenListBox();
    for (const ListBoxRow& row : firstRows) AddListRow(row.Text, row.Code);
    for (int32_t n = kFirstRegion; n <= kRegionCount; ++n) {
        const std::string& name = Data.RegionTable[n].RegionName;
        if (!EqualsNoCase(name, "NOT USED")) AddListRow(name, n);
    }
    AddListRow("Exclusion Area ", kExclusion);
    AddListRow("Wall", kWall);
    if (clearAll) AddListRow("Clear All except walls", kAllButWalls);
    const int32_t answer = AcceptListBox();
    if (answer == kEscaped) return std::nullopt;
    return answer;
}

bool IsRegionRow(int32_t answer) {
    return answer >= kFirstRegion && answer <= kRegionCount;
}

// The cell bits of a chooser answer taken with Enter, where `restricted` is the value of
// the caller's "Restricted Area" row; nothing for any other answer.
std::optional<int32_t> AnswerBits(int32_t answer, int32_t restricted) {
    if (answer == restricted) return kRestrictedBit;
    if (answer == kExclusion) return kClosedToMonstersBit;
    if (answer == kWall) return kWallBit;
    if (IsRegionRow(answer)) return Data.RegionTable[answer].RegionBit;
    return std::nullopt;
}

void BadSelection(int32_t answer) {
    BuilderBox("Bad menu selection: " + std::to_string(answer), kMbOkOnly);
}

// Sets or clears a chooser answer's type in a cell: a negative answer (Delete) clears.
void ApplyRegionAnswer(int32_t& cell, int32_t answer) {
    const int32_t type = answer < 0 ? -answer : answer;
    if (type == kAllButWalls) {
        cell &= kWallBit;
        return;
    }
    const std::optional<int32_t> bits = AnswerBits(type, kRestricted);
    if (!bits) return;
    if (answer < 0)
        cell &= ~*bits;
    else
        cell |= *bits;
}

long PlayerColumn() {
    return static_cast<long>(Int(World.PlayerX)) + 1;
}
long PlayerRow() {
    return static_cast<long>(Int(World.PlayerY)) + 1;
}

bool WallAt(long column, long row) {
    return (Data.LevelMap(column, row) & kWallBit) != 0;
}

struct Rectangle {
    long x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int stepX = 1, stepY = 1;
    bool InMap() const {
        auto inside = [](long v, float size) { return v >= 1 && v <= size; };
        return inside(x1, Data.MapWidth) && inside(x2, Data.MapWidth) &&
               inside(y1, Data.MapHeight) && inside(y2, Data.MapHeight) &&
               Data.LevelMap.Contains(std::max(x1, x2), std::max(y1, y2));
    }
};

// A typed corner "x,y" as whole cell numbers; an EngineError when it holds no comma or
// a number beyond the 32-bit range.
void ReadCorner(const std::string& answer, long& x, long& y) {
    const std::size_t comma = answer.find(',');
    if (comma == std::string::npos) throw EngineError(kErrTypeMismatch, "Type mismatch");
    x = RoundToInt32(ParseNumber(answer.substr(0, comma)));
    y = RoundToInt32(ParseNumber(answer.substr(comma + 1)));
}

std::string Ask(const std::string& prompt, const std::string& title) {
    std::string answer;
    platform::Plat().window->InputBox(prompt, title, "", answer);
    return answer;
}

// The typed forms of Alt+R: two corners, or counts of cells east and south of the
// player. False when the designer gave up or the input was refused (with its box).
bool TypedRectangle(Rectangle& r) {
    try {
        const std::string first =
            Ask("Enter cell coordinates for any corner of region (example: 3,4)", "Cell Position");
        if (first.empty()) return false;
        if (first.find(',') != std::string::npos) {
            ReadCorner(first, r.x1, r.y1);
            ReadCorner(Ask("Enter cell number for opposite corner of region (example: 3,4)",
                           "Cell Position"),
                       r.x2, r.y2);
            if (r.x1 > r.x2) r.stepX = -1;
            if (r.y1 > r.y2) r.stepY = -1;
        } else {
            const int32_t east = RoundToInt32(ParseNumber(first));
            const std::string south =
                Ask("Enter the number of cells to the south you would like changed: ",
                    "Cells to the south ");
            if (south.empty()) return false;
            r.x1 = PlayerColumn();
            r.y1 = PlayerRow();
            r.x2 = r.x1 + east;
            r.y2 = r.y1 - RoundToInt32(ParseNumber(south));
            r.stepY = -1;
        }
    } catch (const EngineError&) {
        AskMsgBox("Error in specified input data.", kMbOkOnly, "Error! ");
        return false;
    }
    return true;
}

int32_t FillRectangle(const Rectangle& r, int32_t answer) {
    int32_t count = 0;
    for (long x = r.x1; r.stepX > 0 ? x <= r.x2 : x >= r.x2; x += r.stepX)
        for (long y = r.y1; r.stepY > 0 ? y <= r.y2 : y >= r.y2; y += r.stepY) {
            ApplyRegionAnswer(Data.LevelMap(x, y), answer);
            ++count;
        }
    return count;
}

// Walks west along row `fixed` (or south along column `fixed`) from `from` to the first
// wall and answers the cell after it; the walk stops at the map's first column or row
// when no wall comes first.
long WalkToWall(long from, bool alongRow, long fixed) {
    long v = from;
    while (v > 1) {
        --v;
        if (alongRow ? WallAt(v, fixed) : WallAt(fixed, v)) return v + 1;
    }
    return v;
}

}  // namespace

bool BuilderSpaceKey(KeyContext&) {
    const int32_t type = Input.SpacebarRegionType;
    if (type == 0) {
        SpeakWindowText("No Region type has been set. Use Alt-Control-R first.");
        return false;
    }
    int32_t& cell = Data.LevelMap(PlayerColumn(), PlayerRow());
    if (type == -1) {
        cell &= kWallBit;
        SpeakWindowText("all regions cleared.");
    } else if (cell & type) {
        cell &= ~type;
        SpeakWindowText("region removed.");
    } else {
        cell |= type;
        SpeakWindowText("Region set.");
    }
    return true;
}

BuilderEnd BuilderSetRegionMarker(KeyContext&) {
    Input.RegionMarkerSet = true;
    SpeakWindowText("Starting region marker set.");
    if (!Input.CellMoveMode) {
        SpeakWindowText("Cell Move mode.");
        World.DirectionFacing = 90;
        Input.CellMoveMode = true;
        Input.MarkerStartedCellMove = true;
    }
    Input.RegionMarkerColumn = static_cast<int32_t>(PlayerColumn());
    Input.RegionMarkerRow = static_cast<int32_t>(PlayerRow());
    return BuilderEnd::Common;
}

BuilderEnd BuilderRegionCommand(KeyContext& key) {
    if (key.Shift == kAltCtrl) {
        SpeakWindowText("Select the region type for setting or unsetting with the spacebar.");
        const std::optional<int32_t> answer =
            ChooseRegionType({{"Restricted Area", kRestrictedHere}}, true);
        if (!answer) return BuilderEnd::Handler;
        if (*answer == kAllButWalls)
            Input.SpacebarRegionType = -1;
        else if (const std::optional<int32_t> bits = AnswerBits(*answer, kRestrictedHere))
            Input.SpacebarRegionType = *bits;
        else
            BadSelection(*answer);
        SpeakWindowText("Region type selected.");
        return BuilderEnd::Handler;
    }
    if (key.Shift != kAltOnly) return BuilderEnd::Common;

    for (;;) {
        SpeakWindowText("Select the Region type to set.  Use the delete key to remove a region");
        const std::optional<int32_t> answer =
            ChooseRegionType({{"Restricted Area", kRestricted}}, true);
        if (!answer) return BuilderEnd::Handler;
        Rectangle r;
        if (Input.RegionMarkerSet) {
            r = {std::min<long>(Input.RegionMarkerColumn, PlayerColumn()),
                 std::min<long>(Input.RegionMarkerRow, PlayerRow()),
                 std::max<long>(Input.RegionMarkerColumn, PlayerColumn()),
                 std::max<long>(Input.RegionMarkerRow, PlayerRow())};
        } else if (!TypedRectangle(r)) {
            return BuilderEnd::Handler;
        }
        // The marker's corners are tested too: Alt+J can take the player off the map.
        if (!r.InMap()) {
            AskMsgBox("Bad coordinates entered, or range past edge of map.", kMbOkOnly, "Error! ");
            return BuilderEnd::Handler;
        }
        const int32_t count = FillRectangle(r, *answer);
        AskMsgBox(" " + std::to_string(count) + " cells have had their status changed or set.",
                  kMbOkOnly, "Done ");
        if (Input.RegionMarkerSet &&
            AskMsgBox("Would you like to assign or remove another region type from the selected "
                      "area?",
                      kMbYesNo, "Region Set") != kIdYes) {
            Input.RegionMarkerSet = false;
            if (Input.MarkerStartedCellMove) Input.CellMoveMode = false;
        }
        if (!Input.RegionMarkerSet) return BuilderEnd::Handler;
    }
}

BuilderEnd BuilderEnclosedRegion(KeyContext&) {
    // Alt+J can take the player off the map, where there is no area to find.
    if (!PlayerCellInMap()) {
        platform::Beep();
        return BuilderEnd::Common;
    }
    SpeakWindowText("Select region of enclose area. Press delete to remove region.");
    const std::optional<int32_t> answer =
        ChooseRegionType({{"Restricted Area", kRestricted}}, true);
    if (!answer) return BuilderEnd::Handler;
    const long x = WalkToWall(PlayerColumn(), true, PlayerRow());
    const long y = WalkToWall(PlayerRow(), false, x);
    const long columns = std::min<long>(RoundToInt32(Data.MapWidth), Data.LevelMap.Columns());
    const long rows = std::min<long>(RoundToInt32(Data.MapHeight), Data.LevelMap.Rows());
    // Each cell is tested before it changes, so walls that the fill sets do not shorten it.
    for (long c = x; c <= columns && !WallAt(c, y); ++c)
        for (long r = y; r <= rows && !WallAt(c, r); ++r)
            ApplyRegionAnswer(Data.LevelMap(c, r), *answer);
    BuilderBox("Done.", kMbOkOnly);
    return BuilderEnd::Common;
}

BuilderEnd BuilderSpokenRegionTypes(KeyContext&) {
    SpeakWindowText("Select the region type you would like to have spoken in move-by-cell mode.");
    const std::optional<int32_t> answer =
        ChooseRegionType({{"Dont speak any region types", kNoTypes},
                          {"Speak all region types", kAllTypes},
                          {"Restricted Area", kRestrictedHere}},
                         false);
    if (!answer) return BuilderEnd::Handler;
    if (*answer == kNoTypes)
        Input.SpokenRegionTypes = 0;
    else if (*answer == kAllTypes)
        Input.SpokenRegionTypes = -1;
    else if (const std::optional<int32_t> bits = AnswerBits(*answer, kRestrictedHere))
        Input.SpokenRegionTypes = *bits;
    else
        BadSelection(*answer);
    SpeakWindowText("Region type selected.");
    return BuilderEnd::Handler;
}

BuilderEnd BuilderWriteRegionMap(KeyContext&) {
    WarnOutsideBuilder();
    SpeakWindowText("Select the region you wish to provide a map for.");
    const std::optional<int32_t> answer =
        ChooseRegionType({{"Restricted Area", kRestricted}}, false);
    if (!answer) return BuilderEnd::Handler;
    const std::optional<int32_t> bits = AnswerBits(*answer, kRestricted);
    if (!bits) {
        BadSelection(*answer);
        return BuilderEnd::Handler;
    }
    std::string name = *answer == kRestricted  ? "Restricted"
                       : *answer == kExclusion ? "Exclusive"
                       : *answer == kWall      ? "Wall"
                                               : Data.RegionTable[*answer].RegionName;
    WriteRegionMap(*bits, name);
    const std::string file = ResolvePath(RegionMapFile());
    RequireStarted(OpenInTextEditor(file), file);
    return BuilderEnd::Handler;
}

BuilderEnd BuilderReadRegionMap(KeyContext&) {
    WarnOutsideBuilder();
    SpeakWindowText("Select Region for import.");
    const std::optional<int32_t> answer =
        ChooseRegionType({{"Restricted Area", kRestricted}}, false);
    if (!answer) return BuilderEnd::Handler;
    // A bare name is a file of the user folder; a path is taken as typed, in either form.
    const std::string path = DesignerFilePath(Ask("Enter the map's file name: ", "Import Map"));
    // The picture is read whole, so no file stays open whatever the answer names.
    Shell.ErrorFlag = false;
    std::string picture;
    bool refused = false;
    if (!ReadImportFile(path, picture, refused)) {
        Shell.ErrorFlag = true;
        if (!refused) BuilderBox("Error: file not found.", kMbOkOnly);
        return BuilderEnd::Handler;
    }
    if (const std::optional<int32_t> bits = AnswerBits(*answer, kRestricted)) {
        ReadRegionMap(*bits, picture);
        BuilderBox("Done.", kMbOkOnly);
    } else {
        BadSelection(*answer);
    }
    return BuilderEnd::Handler;
}

}  // namespace vorrik
