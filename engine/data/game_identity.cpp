/*
 * Reads the identity code from game.id, derives the data key from it and keeps the key in
 * Data.DataKey. LoadGameIdentity runs the whole path at start-up, so it must come before anything
 * that reads files under that key, the high scores among them. A failed read hands its reason up
 * to a message box, and the program ends.
 */
#include "engine/data/game_identity.h"

#include <vector>

#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/platform/files.h"
#include "engine/platform/platform.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"

namespace vorrik {

namespace {

bool Refused(std::string* why, const std::string& reason) {
    if (why) *why = reason;
    return false;
}

}  // namespace

bool ReadGameIdentityCode(const std::string& gameFolder, std::string& code, std::string* why) {
    std::string bytes;
    // The name is appended directly, so gameFolder must end with its separator.
    if (!ReadFileBytes(gameFolder + "game.id", kSettingFileBytes, bytes))
        return Refused(why, "it cannot be read (" + LastFileError() + ")");
    // The second line is scrambled and may hold a lone CR or LF; a file written with
    // CR LF ends its lines only there.
    const std::string end = bytes.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    std::size_t first = bytes.find(end);
    if (first == std::string::npos) return Refused(why, "it has no second line");
    std::size_t start = first + end.size();
    std::size_t stop = bytes.find(end, start);
    std::string line =
        bytes.substr(start, stop == std::string::npos ? std::string::npos : stop - start);
    // Only a file that stops right after its first line end is refused here; an empty second line
    // closed by a line end goes on to be unscrambled.
    if (line.empty() && stop == std::string::npos) return Refused(why, "it has no second line");
    std::string text = UnscrambleLine(line, kScrambleKeyed, Settings.GameIdKeyLow,
                                      Settings.GameIdKeyMiddle, Settings.GameIdKeyHigh);
    std::size_t blank = text.find(' ');
    // "HERO 2" gives "HERO"; text that starts with a blank is kept whole.
    std::string read = blank == std::string::npos || blank == 0 ? text : text.substr(0, blank);
    // A game's code is a word of the game's own; control codes show a damaged file.
    for (unsigned char c : read)
        if (c < 32 || c == 127)
            return Refused(why, "its second line is not the identity of a game");
    // Set last, so a refusal leaves the caller's code unchanged.
    code = read;
    return true;
}

ScrambleKey MakeDataKey(const std::string& identityCode) {
    return SplitScrambleKey(ScrambleKeyFromText(identityCode + Settings.DataKeySuffix));
}

std::string LoadGameIdentity() {
    std::string code, why;
    if (!ReadGameIdentityCode(Shell.Folders.GameFolder, code, &why)) {
        platform::Plat().window->MessageBox(
            "Error finding/reading game.id file.  This file must be valid before playing "
            "this game.\r\n" +
                ResolvePath(Shell.Folders.GameFolder + "game.id") + ": " + why + ".",
            platform::kMbOkOnly, "Fatal Error! ");
        EndProgram(1);
    }
    Data.DataKey = MakeDataKey(code);
    return code;
}

}  // namespace vorrik
