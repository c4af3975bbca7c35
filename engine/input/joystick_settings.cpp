/*
 * Reads joystick.ini from the user folder into the tables in Input.Joystick that the joystick
 * handler works from. Each prepared line is split at its first "=", and ParseJSLine takes each
 * side apart into an optional bracketed modifier and a name. Errors are shown to the user and
 * travel upwards as -1, then as a LineEnd, then as the JoystickFileResult that decides whether the
 * device is set up. Entries stored before an error stay in the tables.
 */
#include "engine/input/joystick_settings.h"

#include "engine/base/numbers.h"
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

const char* const kWhile = " while reading joystick.ini";

// Numbers after "BUTTON": the platform's numeric test, then the engine's reading, to
// the nearest whole number. A number too large for any table just misses them all.
bool ButtonNumber(const std::string& text, int32_t& number) {
    double probe = 0;
    if (!TextToNumber(text, probe)) return false;
    number = RoundToInt32Clamped(ParseNumber(text));
    return true;
}

// The -1 is the failure mark: ReadLine tests the first result for a negative value after each
// parse.
void Report(const std::string& text, int32_t& first) {
    ErrorBox(text);
    first = -1;
}

int32_t* ListButton(const std::string& name) {
    JoystickTables& j = Input.Joystick;
    if (name == "SCROLL UP") return &j.ScrollUpButton;
    if (name == "SCROLL DOWN") return &j.ScrollDownButton;
    if (name == "MAKE SELECTION") return &j.MakeSelectionButton;
    if (name == "MENU ESCAPE") return &j.MenuEscapeButton;
    return nullptr;
}

// What a line leaves the reading to do.
enum class LineEnd { Next, Stop, StopAndSetUp };

// One prepared line that holds "=".
LineEnd ReadLine(const std::string& line, std::size_t equals) {
    JoystickTables& j = Input.Joystick;
    std::string name = Trim(line.substr(0, equals));
    std::string value = Trim(line.substr(equals + 1));
    if (name == "INDEPENDENT AXIS") {
        // Only the value 1 switches the setting on; any other value leaves it as it was.
        if (ParseNumber(value) == 1) j.IndependentAxis = true;
        return LineEnd::Next;
    }
    int32_t column = 0, input = 0;
    if (int32_t* list = ListButton(name)) {
        ParseJSLine(value, 1, column, input);
        if (column < 0) return LineEnd::Stop;
        // The menu handler looks at single buttons only, so a modifier in front of a list button
        // is refused.
        if (column > 0) {
            ErrorBox("No shift allowed on list sections, line = " + line + ", in joystick.ini");
            return LineEnd::Stop;
        }
        *list = input;
        return LineEnd::Next;
    }
    // For "[BUTTON2]UP=[SHIFT]X" this gives column 2 and the stick-up input; the value side then
    // gives shift 1 and the code of X, stored at [2][kStickUp]. Without brackets the column is 0.
    ParseJSLine(name, 1, column, input);
    if (column < 0) return LineEnd::Stop;
    int32_t shift = 0, code = 0;
    ParseJSLine(value, 2, shift, code);
    // A bad key side ends the reading, but what was read so far is set up.
    if (shift < 0) return LineEnd::StopAndSetUp;
    // Numbers outside the tables are passed over without a message, since ButtonNumber accepts any
    // size of number.
    if (column <= kJoystickButtons && input >= 0 && input <= kJoystickInputs) {
        j.JoystickKeyMap[column][input] = code;
        j.JoystickShiftMap[column][input] = shift;
    }
    // Whichever input carries an unshifted space becomes the fire button, and a later such line
    // replaces an earlier one.
    if (shift == 0 && code == 32) j.JoystickFireButton = input;
    return LineEnd::Next;
}

}  // namespace

// Mode 1 reads a joystick side, giving the modifier button and the input; mode 2 reads a key side,
// giving the shift state and the key code. An early error leaves second unchanged, so callers must
// look at first before using it.
void ParseJSLine(const std::string& text, int mode, int32_t& first, int32_t& second) {
    first = 0;
    std::string input = text;
    if (!text.empty() && text[0] == '[') {
        std::size_t close = text.find(']');
        if (close == std::string::npos) {
            Report("Unbalanced brackets in " + text + kWhile, first);
            return;
        }
        // Takes the text between the brackets: in "[SHIFT]X" the closing bracket is at 6, which
        // leaves the 5 letters of SHIFT.
        std::string inside = text.substr(1, close - 1);
        if (mode == 1) {
            if (inside.rfind("BUTTON", 0) != 0) {
                Report(std::string("Bad shift joystick button ") + kWhile, first);
                return;
            }
            if (!ButtonNumber(inside.substr(6), first)) {
                Report(std::string("Non-numeric button number") + kWhile, first);
                return;
            }
        } else if (inside.empty()) {
            first = 0;
        } else if (inside == "CONTROL") {
            // Shift states add up: 1 is shift, 2 is control and 3 is both.
            first = 2;
        } else if (inside == "SHIFT") {
            first = 1;
        } else if (inside == "CONTROL-SHIFT") {
            first = 3;
        } else {
            Report(std::string("Bad keystroke shift button ") + kWhile, first);
            return;
        }
        input = text.substr(close + 1);
    }
    if (mode == 2) {
        second = KeyNameToKeyCode(input);
        if (second < 0) Report("Bad keystroke name " + text + kWhile, first);
        return;
    }
    if (input == "UP") {
        second = kStickUp;
    } else if (input == "DOWN") {
        second = kStickDown;
    } else if (input == "LEFT") {
        second = kStickLeft;
    } else if (input == "RIGHT") {
        second = kStickRight;
    } else if (input.rfind("BUTTON", 0) != 0) {
        Report("Bad button or joystick position name" + text + kWhile, first);
    } else if (input.size() == 6 || !ButtonNumber(input.substr(6), second)) {
        Report("Non-numeric portion of button name " + text + kWhile, first);
    }
}

namespace {

JoystickFileResult ReadJoystickLines(const std::string& bytes) {
    for (const std::string& raw : SplitLines(bytes)) {
        std::string line = PrepareSettingLine(raw);
        if (line.empty()) continue;
        std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            ErrorBox("Line " + line + " must have =" + kWhile);
            // A line without "=" stops the reading as a failure, whereas StopAndSetUp below only
            // leaves the loop and still reports Read.
            return JoystickFileResult::Stopped;
        }
        LineEnd end = LineEnd::Next;
        // A step that fails on a line is passed over and the reading goes on.
        SkipOnError([&] { end = ReadLine(line, equals); });
        if (end == LineEnd::Stop) return JoystickFileResult::Stopped;
        if (end == LineEnd::StopAndSetUp) break;
    }
    return JoystickFileResult::Read;
}

}  // namespace

JoystickFileResult ReadJoystickFile() {
    const std::string path = Shell.Folders.UserFolder + "joystick.ini";
    std::string bytes;
    if (!ReadSettingFile(path, bytes)) {
        // Without a settings file the joystick is switched off as well, which keeps the handler
        // from acting.
        Input.JoystickOption = 0;
        return JoystickFileResult::Missing;
    }
    JoystickFileResult result = JoystickFileResult::Read;
    ReadWithFileMessages(path, [&] { result = ReadJoystickLines(bytes); });
    return result;
}

void InstallJoystickSettingsFile() {
    const std::string path = Shell.Folders.UserFolder + "joystick.ini";
    // Copies the default settings only while the name is free, so a file the user already has is
    // not overwritten.
    if (NameIsFree(path))
        InstallDefaultCopy(Shell.Folders.GameFolder + "JoystickDefault.ini",
                           Shell.Folders.UserFolder + "Joystick.ini");
}

}  // namespace vorrik
