// Makes a playable level file from a level source and its level script, the way a designer
// does in the builder: lays out the map, the regions, the ambience, the monsters and the
// objects, compiles the script with the engine's own script loader and writes the plain
// level with the engine's own writer.
//   vorrik_make_level <game folder> <level source> <level file to write>
//
// The level source is a text of directives, one a line ("'" starts a comment line):
//   LEVEL n                      the level's number (its script is Script<n>.txt)
//   START x, y, facing           where the player starts
//   MAP ... END                  the map's rows from north to south: "#" wall, "." floor,
//                                a letter a to y a cell of region row 2 to 26, the capital
//                                letter the same cell in a room (the room bit: the room
//                                cues and the room's description)
//   REGION c: <region line>      region row of letter c ("." for row 1), in the level
//                                file's region line layout
//   AMBIENT slot, "sound", volume   an ambient loop, slot 1 (east) to 8 (south-east)
//   MONSTER <record line>        a monster, in the level file's monster record layout
//   OBJECT <record line>         an object, in the level file's object record layout
//   KEY n, label                 keystroke entry n runs the label
//   STARTLABEL label / RESUMELABEL label
//   SCRIPT file                  the level script, beside the level source
#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/engine_error.h"
#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/level_file.h"
#include "engine/data/level_map.h"
#include "engine/data/level_write.h"
#include "engine/data/record_lines.h"
#include "engine/data/table_ops.h"
#include "engine/data/weapon_table.h"
#include "engine/input/input_state.h"
#include "engine/platform/files.h"
#include "engine/platform/headless.h"
#include "engine/script/resolve_trigger_labels.h"
#include "engine/script/script_loader.h"
#include "engine/script/script_tables.h"
#include "engine/shell/shell_state.h"
#include "engine/start/engine_state.h"

using namespace vorrik;

namespace {

bool Fail(const std::string& what) {
    std::fprintf(stderr, "vorrik_make_level: %s\n", what.c_str());
    return false;
}

std::string FolderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "./" : path.substr(0, slash + 1);
}

// The text after the directive's first word.
std::string Rest(const std::string& line) {
    auto blank = line.find(' ');
    return blank == std::string::npos ? "" : Trim(line.substr(blank + 1));
}

struct LevelSource {
    int32_t level = 0;
    std::vector<std::string> map;
    std::vector<std::string> monsters, objects;
    std::string script;
};

// Region rows by map letter: "." row 1, "a" row 2 ... "y" row 26; 0 for any other.
long RegionRowOf(char c) {
    if (c == '.') return 1;
    if (c >= 'a' && c <= 'y') return c - 'a' + 2;
    return 0;
}

int32_t RegionBitOf(long row) {
    return row < 2 ? 0 : (int32_t{1} << (row + 3));
}

bool ReadRegion(const std::string& rest, long number) {
    auto colon = rest.find(':');
    if (colon != 1) return Fail("line " + std::to_string(number) + ": REGION c: ...");
    long row = RegionRowOf(rest[0]);
    if (row == 0) return Fail("line " + std::to_string(number) + ": no region letter");
    std::string line = Trim(rest.substr(2));
    FieldReader f(line, number);
    RegionRecord& g = Data.RegionTable[row];
    g.EntryLabel = f.Text("");
    g.ExitLabel = f.Text("");
    g.RegionName = f.Text(g.RegionName);
    g.StepSound = f.Text("");
    g.NearWallSound = f.Text("");
    g.RegionNameSound = f.Text("");
    g.MonsterEntryLabel = f.Text("");
    g.MonsterExitLabel = f.Text("");
    return true;
}

bool ReadSource(const std::string& path, LevelSource& s) {
    std::string bytes;
    if (!ReadFileBytes(path, kTextFileBytes, bytes)) return Fail("cannot read " + path);
    std::vector<std::string> lines = SplitLines(bytes);
    bool inMap = false;
    long number = 0;
    for (const std::string& raw : lines) {
        ++number;
        std::string line = Trim(raw);
        if (inMap) {
            if (line == "END") {
                inMap = false;
            } else {
                s.map.push_back(line);
            }
            continue;
        }
        if (line.empty() || line[0] == '\'') continue;
        std::string word = UCase(line.substr(0, line.find(' ')));
        std::string rest = Rest(line);
        if (word == "LEVEL") {
            s.level = std::stoi(rest);
        } else if (word == "START") {
            FieldReader f(rest, number);
            Data.StartX = f.Single("");
            Data.StartY = f.Single("");
            Data.StartFacing = f.Single("0");
        } else if (word == "MAP") {
            inMap = true;
        } else if (word == "REGION") {
            if (!ReadRegion(rest, number)) return false;
        } else if (word == "AMBIENT") {
            FieldReader f(rest, number);
            int32_t slot = f.Long("");
            if (slot < 1 || slot > kAmbientSlots)
                return Fail("ambient slot " + std::to_string(slot));
            Data.AmbientSound[slot] = f.Text("");
            Data.AmbientVolume[slot] = f.Long("0");
        } else if (word == "MONSTER") {
            s.monsters.push_back(rest);
        } else if (word == "OBJECT") {
            s.objects.push_back(rest);
        } else if (word == "KEY") {
            FieldReader f(rest, number);
            int32_t entry = f.Long("");
            if (entry < 1 || entry > kMaxKeystrokeEntries) return Fail("key entry out of range");
            Data.KeystrokeTriggerLabel[entry] = f.Text("");
        } else if (word == "STARTLABEL") {
            Data.LevelStartLabel = rest;
        } else if (word == "RESUMELABEL") {
            Data.LevelResumeLabel = rest;
        } else if (word == "SCRIPT") {
            s.script = FolderOf(path) + rest;
        } else {
            return Fail(path + " line " + std::to_string(number) + ": unknown " + word);
        }
    }
    if (s.level < 1) return Fail("no LEVEL in " + path);
    if (s.map.empty()) return Fail("no MAP in " + path);
    return true;
}

bool LayMap(const std::vector<std::string>& rows) {
    const long height = static_cast<long>(rows.size());
    const long width = static_cast<long>(rows[0].size());
    Data.MapWidth = static_cast<float>(width);
    Data.MapHeight = static_cast<float>(height);
    Data.MapColumns = static_cast<int32_t>(width);
    Data.MapRows = static_cast<int32_t>(height);
    Data.LevelMap.Allocate(width, height);
    Data.PathGrid.Allocate(width, height);
    for (long r = 0; r < height; ++r) {
        const std::string& text = rows[static_cast<std::size_t>(r)];
        if (static_cast<long>(text.size()) != width) return Fail("map rows differ in length");
        const long y = height - r;  // the first row written is the northern edge
        for (long x = 1; x <= width; ++x) {
            const char c = text[static_cast<std::size_t>(x - 1)];
            const bool edge = x == 1 || y == 1 || x == width || y == height;
            const bool room = c >= 'A' && c <= 'Y';
            if (c == '#') {
                Data.LevelMap(x, y) = kWallBit;
            } else if (long row = RegionRowOf(room ? static_cast<char>(c - 'A' + 'a') : c);
                       row > 0 && !edge) {
                Data.LevelMap(x, y) = RegionBitOf(row) | (room ? kRoomBit : 0);
            } else {
                return Fail(std::string("bad map cell '") + c + "' at column " + std::to_string(x) +
                            ", row " + std::to_string(y));
            }
        }
    }
    return true;
}

void PlaceRecords(const LevelSource& s) {
    Data.MonsterCount = static_cast<int32_t>(s.monsters.size());
    ResizeMonsterTable(Data.MonsterCount);
    for (std::size_t i = 0; i < s.monsters.size(); ++i) {
        const auto row = static_cast<int32_t>(i + 1);
        ParseMonsterLine(row, s.monsters[i], row);
        Data.MonsterTable[row].MonsterId = s.level * 1000 + row;
    }
    Data.ObjectCount = static_cast<int32_t>(s.objects.size());
    ResizeObjectTable(Data.ObjectCount);
    for (std::size_t i = 0; i < s.objects.size(); ++i) {
        const auto row = static_cast<int32_t>(i + 1);
        ParseObjectLine(row, s.objects[i], row);
        Data.ObjectTable[row].ObjectId = s.level * 1000 + row;
    }
}

bool Make(const std::string& gameFolder, const std::string& sourcePath, const std::string& out) {
    ResetEngineState();
    platform::UseHeadless();
    const std::string root = MakePrivateTempFolder();
    // The compiler looks for the script's sounds among the game's loose files.
    Shell.Folders.GameFolder = gameFolder.back() == '/' ? gameFolder : gameFolder + "/";
    Shell.Folders.UserFolder = root + "user/";
    Shell.Folders.TempFolder = root;
    MakeFolders(Shell.Folders.UserFolder);
    InitScriptTables();
    Data.RegionTable[1].RegionName = "DEFAULT";
    for (long r = 2; r <= kRegionCount; ++r) {
        Data.RegionTable[r].RegionName = "Region " + std::to_string(r);
        Data.RegionTable[r].RegionBit = RegionBitOf(r);
    }
    for (long s = 1; s <= kAmbientSlots; ++s)
        Data.AmbientArgument[s] = static_cast<int32_t>(s * 100000);
    Data.KeystrokeTriggerCount = kMaxKeystrokeEntries;

    // The level file holds a line per weapon of the game: the table comes first.
    ReadWeaponTable();
    if (Data.WeaponCount == 0) return Fail("no weapons in " + Shell.Folders.GameFolder + "guns.dm");

    LevelSource s;
    if (!ReadSource(sourcePath, s) || !LayMap(s.map)) return false;
    Shell.Game.CurrentLevel = s.level;
    PlaceRecords(s);

    std::string script;
    if (s.script.empty() || !ReadFileBytes(s.script, kTextFileBytes, script))
        return Fail("no script for the level");
    WriteFileBytes(Shell.Folders.UserFolder + "Script" + std::to_string(s.level) + ".txt", script);
    Input.LevelBuildingMode = true;
    const std::string listing =
        Shell.Folders.GameFolder + "Script" + std::to_string(s.level) + ".LST";
    LoadLevelScript();
    std::string listed;
    ReadFileBytes(listing, kTextFileBytes, listed);
    DeleteFile(listing);
    if (listed.find("Error: ") != std::string::npos || Data.TriggerCount == 0) {
        std::fprintf(stderr, "%s", listed.c_str());
        return Fail("the script did not compile");
    }
    ResolveTriggerLabels();

    LevelWriter w;
    w.RawLine(": Level " + std::to_string(s.level) +
              ", written by vorrik_make_level: edit its level source and script instead");
    WriteLevelSections(w, s.level, 0);
    if (!WriteFileBytes(out, w.Text())) return Fail("cannot write " + out);
    RemovePrivateTempFolder();
    std::printf("%s: %d monsters, %d objects, %d trigger rows\n", out.c_str(), Data.MonsterCount,
                Data.ObjectCount, Data.TriggerCount);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: vorrik_make_level <game folder> <level source> <level file>\n");
        return 2;
    }
    try {
        return Make(argv[1], argv[2], argv[3]) ? 0 : 1;
    } catch (const EngineError& e) {
        return Fail("error " + std::to_string(e.Number) + ": " + e.Description) ? 0 : 1;
    }
}
