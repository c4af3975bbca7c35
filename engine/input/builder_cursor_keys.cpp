/*
 * Uses the player's position as an editing cursor on the level map and reports what the cell under
 * it holds. Positions are floats that start at 0 while map cells count from 1, and CellOf turns
 * one into the other. Steps store the new position first and then pass the old one to LeaveTrail;
 * edge jumps and typed coordinates set the position directly and leave no trail. Results are
 * spoken, except the cell status, which appears in a message box.
 */
#include "engine/input/builder_cursor_keys.h"

#include <string>

#include "engine/audio/number_speech.h"
#include "engine/audio/speech.h"
#include "engine/base/numbers.h"
#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/input/builder_region_keys.h"
#include "engine/input/input_state.h"
#include "engine/platform/platform.h"
#include "engine/shell/shell.h"
#include "engine/shell/upcalls.h"
#include "engine/world/geometry.h"
#include "engine/world/map_cells.h"
#include "engine/world/surroundings.h"
#include "engine/world/world_state.h"

namespace vorrik {

namespace {

constexpr int kKeyPageUp = 33, kKeyPageDown = 34, kKeyEnd = 35, kKeyHome = 36, kKeyLeft = 37,
              kKeyUp = 38, kKeyRight = 39, kKeyDown = 40;
constexpr int kAltOnly = 4;

// The whole part plus one: position 0.5 lies in cell 1, position 4.5 in cell 5.
long CellOf(float position) {
    return static_cast<long>(Int(position)) + 1;
}

// Both the level's stated size and the array's own bounds must admit the cell, so a true answer
// means Data.LevelMap has that element.
bool CellInMap(long column, long row) {
    return column >= 1 && column <= Data.MapWidth && row >= 1 && row <= Data.MapHeight &&
           Data.LevelMap.Contains(column, row);
}

// The trail of a step; a cursor that Alt+J put outside the map leaves none there.
void LeaveTrail(float oldX, float oldY) {
    if (CellInMap(CellOf(oldX), CellOf(oldY))) RecordPlayerTrail(oldX, oldY);
    // Called even when the trail was skipped, and only after the move, because it passes on the
    // new position.
    OnPlayerCellChanged(World.PlayerX, World.PlayerY);
}

}  // namespace

// A typed position equal to the map's width passes the range test of BuilderRelocate but lies past
// the last column: at width 30, position 30 is column 31. Code that reads the player's cell asks
// here first.
bool PlayerCellInMap() {
    return CellInMap(CellOf(World.PlayerX), CellOf(World.PlayerY));
}

std::string CellTypeText(int32_t cell, int32_t mask) {
    // A mask of -1 keeps every bit of the cell; a mask of 0 gives an empty text.
    const int32_t c = cell & mask;
    std::string text;
    if (c & kRestrictedBit) text += " Restricted Placement";
    if (c & kClosedToMonstersBit) text += " Exclusion Region";
    if (c & kWallBit) text += " wall";
    for (int32_t n = 1; n <= kRegionCount; ++n) {
        const RegionRecord& region = Data.RegionTable[n];
        if (EqualsNoCase(region.RegionName, "NOT USED")) continue;
        if (c & region.RegionBit) text += " " + region.RegionName;
    }
    return text;
}

void BuilderRowMove(const KeyContext& key) {
    const bool south = key.KeyCode == 'K';
    if (!south && key.KeyCode != 'I') return;
    // Tested before the move. With a height of 20, north from 18.5 reaches 19.5, which is row 20,
    // but from 19.5 it is refused; south from 0.5 is refused too.
    if (south ? World.PlayerY < 1 : World.PlayerY + 1 >= Data.MapHeight) return;
    const float oldX = World.PlayerX, oldY = World.PlayerY;
    World.PlayerY += south ? -1.0f : 1.0f;
    LeaveTrail(oldX, oldY);
    SayNumber(static_cast<int32_t>(CellOf(World.PlayerX)), Def.AnnounceVolume, -1, 0);
    SayNumber(static_cast<int32_t>(CellOf(World.PlayerY)), Def.AnnounceVolume, -1, 0);
}

BuilderEnd BuilderJumpToEdge(KeyContext& key) {
    switch (key.KeyCode) {
        case kKeyHome:
            World.PlayerX = 0.5f;
            break;
        case kKeyEnd:
            // Half a cell short of the edge is the middle of the last cell: width 30 gives 29.5,
            // column 30. The other coordinate stays as it was.
            World.PlayerX = Data.MapWidth - 0.5f;
            break;
        case kKeyPageUp:
            World.PlayerY = Data.MapHeight - 0.5f;
            break;
        case kKeyPageDown:
            World.PlayerY = 0.5f;
            break;
        default:
            return BuilderEnd::Common;
    }
    Up.SpeakCellCoordinates();
    return BuilderEnd::Common;
}

BuilderEnd BuilderRelocate(KeyContext&) {
    // A position is taken as typed when it lies on the map, the outer ring included; one
    // outside it is refused before the player moves. An empty Y keeps the new X alone.
    double x = 0, y = 0;
    if (!PromptNumber("Enter X Coordinate.", "Relocate Character", x,
                      ShortestText(World.PlayerX)) ||
        !InRangeOrRefused(x, 0, Data.MapWidth, "The X coordinate"))
        return BuilderEnd::Handler;
    const bool typedY =
        PromptNumber("Enter Y Coordinate.", "Relocate Character", y, ShortestText(World.PlayerY));
    // Checked before either coordinate is stored, so a Y out of range discards the new X as well.
    if (typedY && !InRangeOrRefused(y, 0, Data.MapHeight, "The Y coordinate"))
        return BuilderEnd::Handler;
    World.PlayerX = static_cast<float>(x);
    if (!typedY) return BuilderEnd::Handler;
    World.PlayerY = static_cast<float>(y);
    if (IsWall(World.PlayerX, World.PlayerY)) SpeakWindowText("You are in a walled cell.");
    Up.SpeakCellCoordinates();
    return BuilderEnd::Common;
}

BuilderEnd BuilderCellMoveSwitch(KeyContext& key) {
    if (key.Shift != kAltOnly) return BuilderSpokenRegionTypes(key);
    Input.CellMoveMode = !Input.CellMoveMode;
    if (!Input.CellMoveMode) {
        // Leaving the mode also drops the region marker; entering it turns the player to 90.
        Input.RegionMarkerSet = false;
        SpeakWindowText("cell move mode off.");
    } else {
        SpeakWindowText("cell move mode on.");
        World.DirectionFacing = 90;
    }
    return BuilderEnd::Common;
}

BuilderEnd BuilderCellStatus(KeyContext&) {
    if (!PlayerCellInMap()) {
        platform::Beep();
        return BuilderEnd::Common;
    }
    const long column = CellOf(World.PlayerX), row = CellOf(World.PlayerY);
    // The mask -1 shows every type here; SpokenRegionTypes limits only what a step speaks.
    std::string text = CellTypeText(Data.LevelMap(column, row), -1);
    if (!text.empty()) text += ".\r\n";
    for (int32_t i = 1; i <= Data.ObjectCount; ++i) {
        const ObjectRecord& o = Data.ObjectTable[i];
        // The cell numbers are compared, not the positions, so an object anywhere within the cell
        // is listed, with its table row as its number.
        if (o.ObjectType > 0 && CellOf(o.PositionX) == column && CellOf(o.PositionY) == row)
            text += "Object " + std::to_string(i) + " " + o.Name + ".\r\n";
    }
    for (int32_t i = 1; i <= Data.MonsterCount; ++i) {
        const MonsterRecord& m = Data.MonsterTable[i];
        if (m.HitPoints > 0 && CellOf(m.PositionX) == column && CellOf(m.PositionY) == row)
            text += "Monster " + std::to_string(i) + " " + m.Name + ".\r\n";
    }
    if (text.empty()) text = "Nothing set";
    AskMsgBox(text, platform::kMbOkCancel, "Cell Status.");
    return BuilderEnd::Common;
}

bool CellMoveKey(int keyCode) {
    switch (keyCode) {
        case kKeyUp:
        case 'I':
            cellMove(0, 1);
            return true;
        case kKeyDown:
        case 'K':
            cellMove(0, -1);
            return true;
        case kKeyRight:
        case 'L':
            cellMove(1, 0);
            return true;
        case kKeyLeft:
        case 'J':
            cellMove(-1, 0);
            return true;
        default:
            return false;
    }
}

void cellMove(int32_t dx, int32_t dy) {
    const float oldX = World.PlayerX, oldY = World.PlayerY;
    World.PlayerX += static_cast<float>(dx);
    World.PlayerY += static_cast<float>(dy);
    const long column = CellOf(World.PlayerX), row = CellOf(World.PlayerY);
    // Only the new cell is tested, and a refused step is undone before any trail or speech. A
    // cursor off the map at column 31 of 30 can therefore still step left onto column 30.
    if (!CellInMap(column, row)) {
        World.PlayerX = oldX;
        World.PlayerY = oldY;
        return;
    }
    LeaveTrail(oldX, oldY);
    StopWindowSpeech();
    const int32_t mask = Input.SpokenRegionTypes;
    SpeakWindowText(CellTypeText(Data.LevelMap(column, row), mask));
    Up.SpeakCellCoordinates();
    // Spoken only when the mask hid the wall bit from CellTypeText, so a wall is not told twice.
    if (IsWall(World.PlayerX, World.PlayerY) && !(mask & kWallBit)) SpeakWindowText("In wall.");
}

}  // namespace vorrik
