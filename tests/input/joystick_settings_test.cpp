/*
 * Writes small joystick.ini files to the user folder, has them read, and checks the resulting
 * maps, settings, message boxes and return value. Most tests call the reader directly; the last
 * goes through DiInit to show how the reader's result decides whether the device is set up. All
 * results land in the shared Input.Joystick, which has to be cleared between readings for a case
 * to stand alone.
 */
#include "engine/input/joystick_settings.h"

#include <gtest/gtest.h>

#include "engine/input/input_state.h"
#include "engine/input/joystick_input.h"
#include "engine_test.h"

namespace vorrik {
namespace {

class JoystickSettingsTest : public testing::EngineTest {
  protected:
    // Clears the tables and boxes first, so that cases run in a loop do not see each other's
    // assignments. The file is written whole, replacing the one before.
    JoystickFileResult ReadFile(const std::string& content) {
        Input.Joystick = {};
        hp->window.boxes.clear();
        WriteAll(Shell.Folders.UserFolder + "joystick.ini", content);
        return ReadJoystickFile();
    }
    // Ends each text with a line break, so an empty string means no box, and a comparison with one
    // text also fails if a second box was shown.
    std::string Boxes() const {
        std::string all;
        for (const auto& b : hp->window.boxes) all += b.text + "\n";
        return all;
    }
    // Column 0 holds plain assignments; column n holds those made with button n in brackets.
    // Inputs 1 to 10 are buttons, and 11 to 14 are up, right, down and left.
    static int32_t Key(int column, int input) {
        return Input.Joystick.JoystickKeyMap[column][input];
    }
    // Shift counts 1 and Control 2, so [control-shift] gives 3.
    static int32_t Shift(int column, int input) {
        return Input.Joystick.JoystickShiftMap[column][input];
    }
};

TEST_F(JoystickSettingsTest, AssignmentLinesFillTheKeyAndShiftMaps) {
    // The fire field is the expected fire button, with 0 for none. For example, "[BUTTON2]UP =
    // [CONTROL]A" must put key 65 and shift 2 at column 2, input 11, and leave fire at 0.
    struct Case {
        const char* line;
        int column, input, key, shift, fire;
    } cases[] = {
        {"button1 = space", 0, 1, 32, 0, 1},
        {"[BUTTON2]BUTTON1 = SPACE", 2, 1, 32, 0, 1},  // the combination's input fires
        {"BUTTON3 = [SHIFT]F5", 0, 3, 116, 1, 0},
        {"[BUTTON2]UP = [CONTROL]A", 2, 11, 65, 2, 0},
        {"  right=[control-shift]home  ", 0, 12, 36, 3, 0},
        {"[BUTTON10]LEFT = []ENTER", 10, 14, 13, 0, 0},
        {"DOWN = 7 // seven", 0, 13, 55, 0, 0},
        {"BUTTON4 = Z ' last // key", 0, 4, 90, 0, 0},
        {"BUTTON2.5 = A", 0, 2, 65, 0, 0},  // button numbers round halves to even
        {"BUTTON0 = A", 0, 0, 65, 0, 0},
        {"BUTTON1 = [SHIFT]SPACE", 0, 1, 32, 1, 0},  // Shift+Space is no fire button
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadFile(std::string(c.line) + "\r\n"), JoystickFileResult::Read) << c.line;
        EXPECT_EQ(Boxes(), "") << c.line;
        EXPECT_EQ(Key(c.column, c.input), c.key) << c.line;
        EXPECT_EQ(Shift(c.column, c.input), c.shift) << c.line;
        EXPECT_EQ(Input.Joystick.JoystickFireButton, c.fire) << c.line;
    }
}

// A faulty line ends the reading whichever side is wrong, but the result differs: Read still lets
// DiInit set the device up, while Stopped does not.
TEST_F(JoystickSettingsTest, BadLinesShowTheirBoxAndStopOrEndTheReading) {
    const char* w = " while reading joystick.ini";
    struct Case {
        std::string line;
        std::string box;  // "" none
        JoystickFileResult result;
    } cases[] = {
        // A bad key side ends the reading but the device is set up.
        {"BUTTON3 = [ALT]F", std::string("Bad keystroke shift button  while reading joystick.ini"),
         JoystickFileResult::Read},
        {"BUTTON3 = ?", std::string("Bad keystroke name ?") + w, JoystickFileResult::Read},
        {"BUTTON3 = [SHIFT]", std::string("Bad keystroke name [SHIFT]") + w,
         JoystickFileResult::Read},
        {"BUTTON3 = [SHIFT", std::string("Unbalanced brackets in [SHIFT") + w,
         JoystickFileResult::Read},
        // A bad button side, a shifted list key or a line without "=" leave it unset.
        {"[BUTTON2 = A", std::string("Unbalanced brackets in [BUTTON2") + w,
         JoystickFileResult::Stopped},
        {"[KEY2]BUTTON1 = A", "Bad shift joystick button  while reading joystick.ini",
         JoystickFileResult::Stopped},
        {"[BUTTONX]BUTTON1 = A", std::string("Non-numeric button number") + w,
         JoystickFileResult::Stopped},
        {"TRIGGER = A", std::string("Bad button or joystick position nameTRIGGER") + w,
         JoystickFileResult::Stopped},
        {"BUTTON = A", std::string("Non-numeric portion of button name BUTTON") + w,
         JoystickFileResult::Stopped},
        {"[BUTTON1]BUTTONA = A",
         std::string("Non-numeric portion of button name [BUTTON1]BUTTONA") + w,
         JoystickFileResult::Stopped},
        {"[BUTTON-1]BUTTON1 = A", "", JoystickFileResult::Stopped},
        {"SCROLL UP = [BUTTON1]BUTTON2",
         "No shift allowed on list sections, line = SCROLL UP = [BUTTON1]BUTTON2, in joystick.ini",
         JoystickFileResult::Stopped},
        {"MENU ESCAPE = FOO", std::string("Bad button or joystick position nameFOO") + w,
         JoystickFileResult::Stopped},
        {"button1 space // no equals", std::string("Line BUTTON1 SPACE must have =") + w,
         JoystickFileResult::Stopped},
    };
    for (const Case& c : cases) {
        // The faulty line sits between two good ones, so 66 for button 9 and 0 for button 8 show
        // where the reading ended.
        std::string file = "BUTTON9 = B\r\n" + c.line + "\r\nBUTTON8 = C\r\n";
        EXPECT_EQ(ReadFile(file), c.result) << c.line;
        // The added line break matches the one Boxes() puts after each text.
        EXPECT_EQ(Boxes(), c.box.empty() ? "" : c.box + "\n") << c.line;
        EXPECT_EQ(Key(0, 9), 66) << c.line << ": lines before stay in force";
        EXPECT_EQ(Key(0, 8), 0) << c.line << ": lines after are not read";
    }
}

TEST_F(JoystickSettingsTest, SettingsListKeysAndOutOfRangeInputs) {
    EXPECT_EQ(ReadFile("SCROLL UP = BUTTON5\nscroll down = button6\nMAKE SELECTION = BUTTON1\n"
                       "MENU ESCAPE = UP\nINDEPENDENT AXIS = 2\n"),
              JoystickFileResult::Read);
    EXPECT_EQ(Input.Joystick.ScrollUpButton, 5);
    EXPECT_EQ(Input.Joystick.ScrollDownButton, 6);
    EXPECT_EQ(Input.Joystick.MakeSelectionButton, 1);
    // List keys take stick positions as well as buttons, stored under the same input numbers, so
    // UP becomes 11.
    EXPECT_EQ(Input.Joystick.MenuEscapeButton, 11);
    // A value of 2 does not count as on.
    EXPECT_FALSE(Input.Joystick.IndependentAxis);

    ReadFile("INDEPENDENT AXIS = 1\nINDEPENDENT AXIS = 0\n");
    EXPECT_TRUE(Input.Joystick.IndependentAxis) << "a later 0 does not clear an earlier 1";

    // Beyond the tables: ignored without a box. A later line replaces an earlier one and
    // the last Space line names the fire button.
    EXPECT_EQ(ReadFile("BUTTON15 = A\n[BUTTON11]BUTTON1 = A\nBUTTON99999999999 = A\n"
                       "BUTTON2 = SPACE\nBUTTON3 = SPACE\nBUTTON2 = B\n"),
              JoystickFileResult::Read);
    EXPECT_EQ(Boxes(), "");
    // Button 2 was given Space first and B later, and the later line wins.
    EXPECT_EQ(Key(0, 2), 66);
    // The first Space line named button 2 and the second button 3; giving button 2 another key
    // afterwards leaves the fire button at 3.
    EXPECT_EQ(Input.Joystick.JoystickFireButton, 3);
    // Goes through the whole map, column and input 0 included. Only buttons 2 and 3 in column 0
    // were validly assigned, so a nonzero key elsewhere would mean that an out-of-range line had
    // landed in the wrong cell.
    for (int column = 0; column <= kJoystickButtons; ++column)
        for (int input = 0; input <= kJoystickInputs; ++input)
            if (!(column == 0 && (input == 2 || input == 3))) {
                EXPECT_EQ(Key(column, input), 0) << column << "," << input;
            }

    // A file with nothing but comments and blank lines still counts as read.
    EXPECT_EQ(ReadFile("' only a comment\r\n\r\n   // another\r\n"), JoystickFileResult::Read);
    EXPECT_EQ(Boxes(), "");
}

TEST_F(JoystickSettingsTest, TheFileIsFoundWithoutRegardToCaseAndAMissingOneSwitchesOff) {
    Input.JoystickOption = -1;
    // Calls the reader directly because ReadFile would create the file that has to be missing
    // here.
    EXPECT_EQ(ReadJoystickFile(), JoystickFileResult::Missing);
    EXPECT_EQ(Input.JoystickOption, 0);
    WriteAll(Shell.Folders.UserFolder + "Joystick.INI", "BUTTON1 = A\n");
    EXPECT_EQ(ReadJoystickFile(), JoystickFileResult::Read);
    EXPECT_EQ(Key(0, 1), 65);
}

// DiInit reads the file only when a controller is attached, and sets the device up
// unless a line stopped the reading.
TEST_F(JoystickSettingsTest, DiInitSetsTheDeviceUpAfterTheFile) {
    // This line shows a box and stops the reading. The same file can therefore prove two things:
    // without a controller no box appears, and with one the device is left without setup.
    WriteAll(Shell.Folders.UserFolder + "joystick.ini", "no equals here\n");
    Input.JoystickOption = -1;
    DiInit();
    EXPECT_EQ(Input.JoystickOption, 0) << "no controller";
    EXPECT_FALSE(Input.Joystick.JoystickPresent);
    EXPECT_TRUE(hp->window.boxes.empty()) << "the file is not read";

    hp->input.joysticks = {"Pad"};
    DiInit();
    // Present means that a controller was found; whether its device was set up is a separate
    // matter, and here it was not.
    EXPECT_TRUE(Input.Joystick.JoystickPresent);
    EXPECT_EQ(hp->window.boxes.size(), 1u);
    EXPECT_FALSE(Input.Joystick.JoystickDevice.Exists());

    // The second line has a bad key side, which ends the reading with a box but with the result
    // Read, so the device is set up all the same.
    WriteAll(Shell.Folders.UserFolder + "joystick.ini", "BUTTON1 = A\nBUTTON2 = [ALT]B\n");
    DiInit();
    EXPECT_TRUE(Input.Joystick.JoystickDevice.Exists());
    EXPECT_EQ(hp->input.opened, 0);
    // The travel starts as 2500 to 7500, half of the full 0 to 10000, and widens as the stick is
    // seen to go further.
    EXPECT_EQ(Input.Joystick.StickXMin, 2500);
    EXPECT_EQ(Input.Joystick.StickYMax, 7500);
}

}  // namespace
}  // namespace vorrik
