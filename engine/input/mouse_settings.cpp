/*
 * Fills the mouse settings and the assignment table in Input.Mouse from the text of mouse.ini.
 * LoadMouseSetupFile clears the table, gets the bytes and hands them to ReadMouseLines, which
 * sorts each line into a setting or an assignment; ParseMouseLine turns each side of an assignment
 * into bit sets and codes. Rows are appended in file order, because the first match acts. A value
 * that is no number or a faulty assignment is reported and passed over, while a line without an
 * equal sign ends the reading.
 */
#include "engine/input/mouse_settings.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/base/text.h"
#include "engine/data/parse_number.h"
#include "engine/input/input_state.h"
#include "engine/input/key_bindings.h"
#include "engine/input/setting_lines.h"
#include "engine/platform/files.h"
#include "engine/shell/shell.h"
#include "engine/shell/shell_state.h"

namespace vorrik {
namespace {

constexpr int kModifierShift = 1, kModifierControl = 2, kModifierAlt = 4;
// Before the messages about a line that do not name the file themselves.
const std::string kFileName = "mouse.ini: ";

// Returns 0 for a word that is no modifier, so the callers can try the next kind of word or refuse
// the line. The comparison is exact: only capitals match.
int ModifierBit(const std::string& word) {
    if (word == "SHIFT") return kModifierShift;
    if (word == "CONTROL") return kModifierControl;
    if (word == "ALT") return kModifierAlt;
    return 0;
}

int ButtonBit(const std::string& word) {
    if (word == "LEFTBUTTON") return 1;
    if (word == "RIGHTBUTTON") return 2;
    if (word == "CENTERBUTTON") return 4;
    return 0;
}

int MovementOf(const std::string& word) {
    if (word == "MOUSEAHEAD") return 1;
    if (word == "MOUSEBACK") return 2;
    if (word == "MOUSELEFT") return 3;
    if (word == "MOUSERIGHT") return 4;
    return 0;
}

// Cuts at each dash and keeps empty pieces, so "SHIFT-LEFTBUTTON" gives two words and "SHIFT-"
// gives "SHIFT" and an empty word. The result has at least one word, which lets ParseKeySide call
// back() on it.
std::vector<std::string> Words(const std::string& group) {
    std::vector<std::string> words;
    std::size_t start = 0;
    for (;;) {
        std::size_t dash = group.find('-', start);
        // Without a further dash the count is far too large, and substr cuts it to the end of the
        // text.
        words.push_back(group.substr(start, dash - start));
        if (dash == std::string::npos) return words;
        start = dash + 1;
    }
}

// The groups of a mouse side: bracketed ones, and runs of text between brackets.
bool SplitGroups(const std::string& text, std::vector<std::string>& groups) {
    std::size_t pos = 0;
    // An empty side becomes one empty group, whose empty word ParseMouseSide refuses; with no
    // groups at all the side would pass as valid.
    if (text.empty()) groups.push_back("");
    while (pos < text.size()) {
        if (text[pos] == '[') {
            std::size_t close = text.find(']', pos);
            if (close == std::string::npos) return false;
            groups.push_back(text.substr(pos + 1, close - pos - 1));
            pos = close + 1;
        } else {
            // Text outside brackets is a group too: "[SHIFT]LEFTBUTTON" gives "SHIFT" and
            // "LEFTBUTTON".
            std::size_t open = text.find('[', pos);
            if (open == std::string::npos) open = text.size();
            groups.push_back(text.substr(pos, open - pos));
            pos = open;
        }
    }
    return true;
}

// Within a group the modifiers come first, then the buttons, then one movement.
bool ParseMouseSide(const std::string& text, int32_t& shift, int32_t& buttons, int32_t& movement) {
    std::vector<std::string> groups;
    if (!SplitGroups(text, groups)) return false;
    for (const std::string& group : groups) {
        // The order is checked within each group, while the bits add up over all groups.
        // "[LEFTBUTTON][SHIFT]" therefore passes, "[LEFTBUTTON-SHIFT]" fails, and a modifier or
        // button repeated in a second group fails as well.
        int stage = 0;  // 0 modifiers, 1 buttons, 2 the movement
        for (const std::string& word : Words(group)) {
            if (int bit = ModifierBit(word)) {
                if (stage > 0 || (shift & bit)) return false;
                shift |= bit;
            } else if (int bit = ButtonBit(word)) {
                if (stage > 1 || (buttons & bit)) return false;
                buttons |= bit;
                stage = 1;
            } else if (int move = MovementOf(word)) {
                if (stage > 1) return false;
                movement = move;
                stage = 2;
            } else {
                return false;
            }
        }
    }
    return true;
}

// The whole side must be one bracketed group in which every word but the last is a different
// modifier. "[SHIFT-CONTROL-X]" gives shift 1 + 2 = 3 and the key code of "X".
bool ParseKeySide(const std::string& text, int32_t& shift, int32_t& code) {
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') return false;
    std::vector<std::string> words = Words(text.substr(1, text.size() - 2));
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        int bit = ModifierBit(words[i]);
        if (bit == 0 || (shift & bit)) return false;
        shift |= bit;
    }
    code = KeyNameToKeyCode(words.back());
    return code > 0;
}

// A number setting; false when the value is no number.
bool ReadNumber(std::string value, float& setting) {
    if (Shell.Startup.DecimalComma) std::replace(value.begin(), value.end(), '.', ',');
    double probe = 0;
    if (!TextToNumber(value, probe)) return false;
    try {
        // The setting is written only after the conversion has succeeded, so a refused value
        // leaves the earlier one in force.
        setting = ToSingle(ParseNumber(value));
    } catch (const EngineError&) {
        return false;  // beyond single precision: as good as no number
    }
    return true;
}

void ReadAssignment(const std::string& line, const std::string& name, const std::string& value,
                    bool menuRows) {
    MouseAssignmentRow row;
    int32_t unused = 0;
    // Both sides are parsed before either is judged, so a line with two errors gets two messages.
    // "[SHIFT-LEFTBUTTON]=[CONTROL-X]" gives Shift 1, Button 1, Movement 0 and KeyShift 2.
    ParseMouseLine(name, 1, row.Shift, row.Button, row.Movement);
    ParseMouseLine(value, 2, row.KeyShift, unused, row.KeyCode);
    if (row.Shift < 0)
        ErrorBox(kFileName + "Line " + line + " has syntax error on left side of equal sign.");
    if (row.KeyShift < 0)
        ErrorBox(kFileName + "Line " + line + " has syntax error in right side of equal sign");
    // A row with a failed side could never match, or would send a key with no valid
    // modifiers: it is left out.
    if (row.Shift < 0 || row.KeyShift < 0) return;
    row.InMenu = menuRows ? 1 : 0;
    Input.Mouse.MouseAssignment.push_back(row);
}

void ReadMouseLines(const std::string& bytes) {
    MouseTables& m = Input.Mouse;
    bool menuRows = false;
    for (const std::string& raw : SplitLines(bytes)) {
        std::string line = PrepareSettingLine(raw);
        if (line.empty() || line == "[MOUSE ASSIGNMENT SECTION]" || line == "[SETTINGS SECTION]")
            continue;
        if (line == "[MENU CONTROL SECTION]") {
            // Stays set to the end of the file: the other two headings do not clear it.
            menuRows = true;
            continue;
        }
        std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            // Ends the reading here; the settings and rows of the lines before it stay in force.
            ErrorBox("Line " + line + " must have =" + " while reading mouse.ini");
            return;
        }
        std::string name = Trim(line.substr(0, equals));
        std::string value = Trim(line.substr(equals + 1));
        if (name == "MOUSE ENABLED") {
            // Any value but TRUE switches the mouse off.
            m.MouseEnabled = value == "TRUE";
        } else if (name == "MOUSE SENSITIVITY") {
            if (!ReadNumber(value, Shell.Startup.MouseSensitivity))
                ErrorBox(kFileName + "Line " + line + "  Non-numeric value on right of Equal sign");
        } else if (name == "MOUSEDELAY") {
            if (!ReadNumber(value, m.MouseDelay))
                ErrorBox(kFileName + "Line " + line + "  Non-numeric value after equal sign.");
        } else {
            ReadAssignment(line, name, value, menuRows);
        }
    }
}

}  // namespace

void ParseMouseLine(const std::string& text, int mode, int32_t& first, int32_t& second,
                    int32_t& third) {
    // The parsers add bits to what they are given, so all three must start at 0.
    first = second = third = 0;
    std::string s;
    for (char c : text)
        if (c != ' ' && c != '\t') s += c;
    bool ok = mode == 1 ? ParseMouseSide(s, first, second, third) : ParseKeySide(s, first, third);
    // After an error the other two results may hold bits of the words read before it, so a caller
    // must test first before using them.
    if (!ok) first = -1;
}

void LoadMouseSetupFile() {
    MouseTables& m = Input.Mouse;
    // Cleared before the file is read, so that a second load does not append to the old rows and a
    // failed one leaves none.
    m.MouseAssignment.clear();
    const std::string userFile = Shell.Folders.UserFolder + "mouse.ini";
    std::string bytes;
    bool read = ReadSettingFile(userFile, bytes);
    // Only a missing file is installed from the default: whatever else stands under its
    // name (a file the player may not read, a folder) may be the player's own.
    if (!read && NameIsFree(userFile)) {
        InstallDefaultCopy(Shell.Folders.GameFolder + "mouseDefault.ini", userFile);
        read = ReadSettingFile(userFile, bytes);
    }
    if (!read) {
        m.MouseEnabled = false;
        return;
    }
    ReadWithFileMessages(userFile, [&] { ReadMouseLines(bytes); });
}

}  // namespace vorrik
