// Packs a game for play: writes game.id from the definition's game code, scrambles the
// definition, the weapon table and the levels under the game's keys, and copies the rest.
//   vorrik_pack <source folder> <game folder> [<help viewer>]
// In the source folder the levels are plain texts named level<n>.txt; they become
// <game code>level<n>.dm. The help viewer, when given, is installed as <game code>Help: the
// viewer shows the help file named after itself, the game's <game code>.txt.
#include <cstdio>
#include <set>
#include <string>

#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/game_identity.h"
#include "engine/data/level_load.h"
#include "engine/data/scrambler.h"
#include "engine/platform/files.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell_state.h"
#include "engine/start/engine_state.h"

using namespace vorrik;

namespace {

// The value of the definition line [1.01] of a plain game.dm.
std::string GameCodeOf(const std::string& definition) {
    for (const std::string& line : SplitLines(definition)) {
        auto open = line.find("[1.01]");
        if (open == std::string::npos) continue;
        std::string value = line.substr(open + 6);
        if (auto comment = value.find("//"); comment != std::string::npos) value.resize(comment);
        return Trim(value);
    }
    return {};
}

bool Fail(const std::string& what) {
    std::fprintf(stderr, "vorrik_pack: %s\n", what.c_str());
    return false;
}

bool Pack(std::string source, std::string target, const std::string& viewer) {
    if (source.back() != '/') source += '/';
    if (target.back() != '/') target += '/';
    std::string definition;
    if (!ReadFileBytes(source + "game.dm", kTextFileBytes, definition))
        return Fail("no game.dm in " + source);
    std::string code = GameCodeOf(definition);
    if (code.empty()) return Fail("game.dm has no game code [1.01]");
    if (!MakeFolders(target)) return Fail("cannot make " + target);
    Shell.Folders.TempFolder = MakePrivateTempFolder();
    Data.DataKey = MakeDataKey(code);

    std::string idLine = ScrambleLine(code, kScrambleKeyed, Settings.GameIdKeyLow,
                                      Settings.GameIdKeyMiddle, Settings.GameIdKeyHigh);
    if (!WriteFileBytes(target + "game.id", "Game identity\r\n" + idLine + "\r\n"))
        return Fail("cannot write game.id");
    std::string readBack;
    if (!ReadGameIdentityCode(target, readBack) || !EqualsNoCase(readBack, code))
        return Fail("game.id does not read back");

    std::set<std::string> packed;  // the level numbers packed so far
    // The packed file of level `number` from the source file `name`; "" after the message
    // when the level already came from another source.
    auto levelTarget = [&](const std::string& number, const std::string& name) {
        const std::string file = target + code + "level" + number + ".dm";
        if (packed.insert(LCase(number)).second) return file;
        Fail("two sources for " + file + ", one of them " + name);
        return std::string();
    };
    for (const std::string& name : ListFolder(source)) {
        std::string from = source + name;
        if (EqualsNoCase(name, "game.dm") || EqualsNoCase(name, "guns.dm")) {
            if (!ScrambleFile(from, target + LCase(name), Data.DataKey.Key))
                return Fail("cannot scramble " + name);
        } else if (StartsWithNoCase(name, "level") && EndsWithNoCase(name, ".txt")) {
            const std::string level = levelTarget(name.substr(5, name.size() - 9), name);
            if (level.empty()) return false;
            if (!ScrambleFile(from, level, ShippedLevelKey()))
                return Fail("cannot scramble " + name);
        } else if (StartsWithNoCase(name, "level") && EndsWithNoCase(name, ".dm") &&
                   name.size() > 8 && name.find_first_not_of("0123456789", 5) == name.size() - 3) {
            // A level the level builder saved (Level<n>.dm from the user folder), under
            // the user's key: packed as the plain levels are.
            const std::string level = levelTarget(name.substr(5, name.size() - 8), name);
            if (level.empty()) return false;
            // Unscrambled and scrambled again in memory, as the engine's own saves are.
            std::string plain;
            if (!UnscrambleText(from, Settings.UserLevelKey, kLevelFileBytes, plain) ||
                !ScrambleText(plain, level, ShippedLevelKey()))
                return Fail("cannot repack " + name);
        } else if (EndsWithNoCase(name, ".sh") || FolderExists(from)) {
            continue;  // the recipes stay with the sources
        } else {
            std::string bytes;
            if (!ReadFileBytes(from, kSoundFileBytes, bytes) ||
                !WriteFileBytes(target + name, bytes))
                return Fail("cannot copy " + name);
        }
    }
    if (!viewer.empty()) {
        std::string bytes, installed = ResolveInFolder(target, code + "Help");
        if (installed.empty() || !ReadFileBytes(viewer, kSoundFileBytes, bytes) ||
            !WriteFileAtomic(installed, bytes, 0755))
            return Fail("cannot install the help viewer as " + code + "Help");
    }
    RemovePrivateTempFolder();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: vorrik_pack <source folder> <game folder> [<help viewer>]\n");
        return 2;
    }
    ResetEngineState();
    return Pack(argv[1], argv[2], argc == 4 ? argv[3] : "") ? 0 : 1;
}
