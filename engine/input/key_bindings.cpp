#include "engine/input/key_bindings.h"

#include <array>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/base/numbers.h"
#include "engine/base/text.h"
#include "engine/data/definition.h"
#include "engine/data/parse_number.h"
#include "engine/platform/files.h"
#include "engine/platform/platform.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"

namespace vorrik {

namespace {

// The key and modifiers a good line binds; a bad line carries its reason instead.
struct ParsedLine {
    bool ok = false;
    std::string reason;
    double reference = 0;
    int shift = 0;
    int keyCode = 0;
};

ParsedLine Bad(std::string reason = "") {
    ParsedLine p;
    p.reason = std::move(reason);
    return p;
}

bool IsDefaultReference(double reference) {
    if (reference < 1) return false;
    for (long row = 1; row <= Def.KeyBindingCount; ++row)
        if (Def.KeyBindings[row].KeyBindingRef == reference) return true;
    return false;
}

// Every check comes before any change, so a bad line leaves the table as it was.
ParsedLine ParseLine(const std::string& s) {
    std::size_t equals = s.find('=');
    if (equals == std::string::npos || equals == 0) return Bad();
    std::string before = s.substr(0, equals);
    double number = 0;
    if (!TextToNumber(before, number)) return Bad();
    ParsedLine p;
    p.reference = ParseNumber(before);
    if (!IsDefaultReference(p.reference)) return Bad("Invalid Keystroke reference value.");
    if (equals + 1 == s.size()) return Bad();

    std::string k = Trim(s.substr(equals + 1));
    std::size_t keyStart = 0;
    std::size_t open = k.find('[');
    if (open != std::string::npos) {
        if (open > 0) return Bad("Shift part of keystroke must directly follow equal sign.");
        std::size_t close = k.find(']');
        if (close == std::string::npos) return Bad("unmatching braces.");
        std::string name = k.substr(1, close - 1);
        if (name == "SHIFT") {
            p.shift = 1;
        } else if (name == "CONTROL") {
            p.shift = 2;
        } else if (name == "CONTROL-SHIFT") {
            p.shift = 3;
        } else {
            return Bad("bad shift key name inside brackets.");
        }
        keyStart = close + 1;
    }
    p.keyCode = KeyNameToKeyCode(k.substr(keyStart));
    if (p.keyCode < 0) return Bad("Unrecognized keystroke key.");
    p.ok = true;
    return p;
}

// The first row of the reference that no line of this start has bound yet; 0 if none.
long FreeRowOf(double reference) {
    for (long row = 1; row <= Def.KeyBindingCount; ++row) {
        const KeyBindingRow& b = Def.KeyBindings[row];
        if (!b.KeyBindingAssigned && b.KeyBindingRef == reference) return row;
    }
    return 0;
}

void ShowBadLine(const std::string& s, const std::string& reason) {
    std::string text = "Bad keyboard definition line in keystroke.ini. " + reason +
                       " The line is (" + s + ").  The format should be: \r\n" +
                       "KeyReference = Keystroke // description\r\n" +
                       "where KeyReference is a number between 1 and 999 and refers to the "
                       "activity the key performs, and KeyStroke is the keystroke the user will "
                       "enter. Keystroke can contain a simple keystroke such as the letters a to "
                       "Z, the numbers 0 thru 9, Tab, End, Enter, and so on.  The comment is "
                       "preceded by a double slash and describes the keystroke activity for the "
                       "user's benefit.";
    AskMsgBox(text, platform::kMbOkOnly, "Error in Keystroke Line ");
}

// The line with its comment cut off: at the first "//", or at the first apostrophe when
// that comes earlier.
std::string WithoutComment(const std::string& line) {
    std::size_t cut = std::min(line.find("//"), line.find('\''));
    return cut == std::string::npos ? line : line.substr(0, cut);
}

}  // namespace

void ParseKeystrokeDefinition(const std::string& line) {
    std::string s = UCase(Trim(line));
    ParsedLine p = ParseLine(s);
    long row = p.ok ? FreeRowOf(p.reference) : 0;
    // The table has 200 rows; a line that would need another is refused whole.
    if (p.ok && row == 0 && Def.KeyBindingCount >= kMaxKeyBindings)
        p = Bad("No room for another keystroke.");
    if (!p.ok) {
        ShowBadLine(s, p.reason);
        return;
    }
    // A key belongs to one row: whoever held it with these modifiers loses it.
    for (long r = 1; r <= Def.KeyBindingCount; ++r) {
        KeyBindingRow& b = Def.KeyBindings[r];
        if (b.KeyBindingKeyCode == p.keyCode && b.KeyBindingShift == p.shift) {
            b.KeyBindingKeyCode = 0;
            b.KeyBindingShift = 0;
        }
    }
    if (row == 0) {
        row = ++Def.KeyBindingCount;
        Def.KeyBindings[row] = KeyBindingRow{};
        Def.KeyBindings[row].KeyBindingRef = RoundToInt32(p.reference);
    }
    KeyBindingRow& b = Def.KeyBindings[row];
    b.KeyBindingKeyCode = p.keyCode;
    b.KeyBindingShift = p.shift;
    b.KeyBindingAssigned = true;
}

int KeyNameToKeyCode(const std::string& name) {
    static const std::array<std::pair<const char*, int>, 16> kNamed{{
        {"ENTER", 13},
        {"TAB", 9},
        {"SPACE", 32},
        {"BACKSPACE", 8},
        {"ESCAPE", 27},
        {"CAPS", 20},
        {"PAGEUP", 33},
        {"PAGEDOWN", 34},
        {"END", 35},
        {"HOME", 36},
        {"LEFT", 37},
        {"RIGHT", 39},
        {"UP", 38},
        {"DOWN", 40},
        {"DELETE", 46},
        {"INSERT", 45},
    }};
    for (const auto& [text, code] : kNamed)
        if (name == text) return code;
    // Ranges compare whole texts in binary order, so "F10" sorts between "F1" and "F9"
    // and a word such as "ALT" sorts between "A" and "Z".
    if (name >= "F1" && name <= "F9") {
        double value = 111 + ParseNumber(name.substr(1));
        if (!(value <= 124)) return -1;  // also keeps a huge number from overflowing
        int code = RoundToInt32(value);
        return code > 123 ? -1 : code;
    }
    if ((name >= "0" && name <= "9") || (name >= "A" && name <= "Z"))
        return static_cast<unsigned char>(name[0]);
    return -1;
}

void LoadKeystrokesFile() {
    const std::string userFile = Shell.Folders.UserFolder + "keystrokes.ini";
    const std::string marker = Shell.Folders.UserFolder + "check2.ini";
    Shell.ErrorFlag = false;
    std::string bytes;
    bool found = ReadSettingFile(userFile, bytes);
    // There but not to be read (and said): the player's own bindings are kept, not replaced
    // by the game's default.
    if (!found && !NameIsFree(userFile)) return;
    if (!found || !FileExists(marker)) {
        const std::string source = Shell.Folders.GameFolder + "keystrokesDefault.ini";
        found = !InstallDefaultCopy(source, userFile);
        // A default that is there but could not be copied has been said: it is not missing.
        if (!found && FileExists(source)) return;
        if (found) found = ReadSettingFile(userFile, bytes);
    }
    if (!found) {
        AskMsgBox(Shell.Folders.UserFolder + "keystrokes.ini not found.", platform::kMbOkOnly,
                  "VorrikEngineP");
        return;
    }
    MakeSetupMark(marker);
    ReadWithFileMessages(userFile, [&] {
        for (const std::string& line : SplitLines(bytes)) {
            std::string kept = WithoutComment(line);
            if (!Trim(kept).empty()) ParseKeystrokeDefinition(kept);
        }
    });
}

}  // namespace vorrik
