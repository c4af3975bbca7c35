/*
 * Checks the mouse from setup text to the keys it sends. A setup file is written and loaded into
 * Input.Mouse, then scripted mouse events are queued at virtual times and delivered by DoEvents.
 * The results show in World.VehicleTargetSpeed, because two bound keys raise and lower it by one,
 * or in Input.CapturedKey while a menu is open. A test that plays events loads its setup first,
 * then takes start_ from the clock, queues events and runs the clock past them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "bounded_child.h"
#include "engine/data/definition.h"
#include "engine/input/input_state.h"
#include "engine/input/mouse_settings.h"
#include "engine/shell/shell.h"
#include "engine/world/world_state.h"
#include "engine_test.h"

namespace vorrik {
namespace {

// These equal the key codes that [A] and [B] give in a setup file, so a bound activity runs when a
// mouse row sends that key.
constexpr int kKeyA = 65, kKeyB = 66;

// Fixture that turns key presses into a number: each A adds one to the target speed and each B
// takes one away, so Keys() gives presses of A minus presses of B since the test began.
class MouseTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Keys A and B speed the vehicle up and down by one: the target speed counts them.
        Def.VehicleIncrement = 1;
        // Limits far wider than the few presses a test makes, so the count does not run into them.
        Def.VehicleMax = 100;
        Def.VehicleMin = -100;
        Bind(kKeyA, 61);
        Bind(kKeyB, 62);
        Shell.Game.GamePlayOn = true;
    }
    static void Bind(int key, int activity) {
        // Binding rows start at 1: the count is raised before it is used as the index.
        long row = ++Def.KeyBindingCount;
        Def.KeyBindings[row].KeyBindingKeyCode = key;
        Def.KeyBindings[row].KeyBindingRef = activity;
    }
    // Clears the boxes of earlier loads first, so Boxes() afterwards holds just the messages of
    // this load. A second call replaces the file.
    void Load(const std::string& ini) {
        hp->window.boxes.clear();
        WriteAll(Shell.Folders.UserFolder + "mouse.ini", ini);
        LoadMouseSetupFile();
    }
    // Joins the box texts one per line, so a single comparison checks their number, order and
    // wording.
    std::string Boxes() const {
        std::string all;
        for (const auto& b : hp->window.boxes) all += b.text + "\n";
        return all;
    }
    // Scripted mouse events, delivered by the event pump at their virtual time.
    void Event(double at, platform::EventType type, int button, int shift, int x, int y) {
        platform::InputEvent e;
        e.type = type;
        e.button = button;
        e.shift = shift;
        e.x = x;
        e.y = y;
        // Times are relative to start_, which must be set before the first event is queued.
        hp->window.At(start_ + at, e);
    }
    void Down(double at, int button, int shift = 0) {
        Event(at, platform::EventType::MouseDown, button, shift, 0, 0);
    }
    // The position is an absolute point in the window, not a step from the last one; button is the
    // one held during the move.
    void Move(double at, int x, int y, int button = 0) {
        Event(at, platform::EventType::MouseMove, button, 0, x, y);
    }
    // The loop ends because DoEvents moves the virtual clock on. Events queued later than the
    // given time stay pending for the next call.
    void RunUntil(double until) {
        while (hp->clock.now - start_ < until) DoEvents();
    }
    static float Keys() { return World.VehicleTargetSpeed; }
    double start_ = 0;
};

TEST_F(MouseTest, MouseAndKeySidesParse) {
    struct Case {
        const char* text;
        // Mode 1 reads the mouse side and mode 2 the key side. The first result is the sum of the
        // modifiers (SHIFT 1, CONTROL 2, ALT 4) or -1 for bad text. In mode 1 the second is the
        // sum of the buttons, so RIGHTBUTTON 2 and CENTERBUTTON 4 give 6, and the third is the
        // movement; in mode 2 the third is the key code.
        int mode, first, second, third;
    } cases[] = {
        {"SHIFT-LEFTBUTTON", 1, 1, 1, 0},
        {"[SHIFT][LEFTBUTTON]", 1, 1, 1, 0},
        {"[SHIFT-LEFTBUTTON]", 1, 1, 1, 0},
        {"[LEFTBUTTON][SHIFT]", 1, 1, 1, 0},
        {" LEFT BUTTON ", 1, 0, 1, 0},
        {"CONTROL-ALT-RIGHTBUTTON-CENTERBUTTON-MOUSEAHEAD", 1, 6, 6, 1},
        {"[MOUSELEFT][MOUSERIGHT]", 1, 0, 0, 4},  // a later group's movement replaces
        {"SHIFT[MOUSEBACK]", 1, 1, 0, 2},
        {"[LEFTBUTTON-SHIFT]", 1, -1, 1, 0},
        {"SHIFT-SHIFT-LEFTBUTTON", 1, -1, 0, 0},
        {"[LEFTBUTTON][LEFTBUTTON]", 1, -1, 1, 0},
        {"MOUSELEFT-LEFTBUTTON", 1, -1, 0, 3},
        {"MOUSELEFT-MOUSERIGHT", 1, -1, 0, 3},
        {"LEFTBUTTON--MOUSEBACK", 1, -1, 1, 0},
        {"[SHIFT", 1, -1, 0, 0},
        {"", 1, -1, 0, 0},
        {"[SPACE]", 2, 0, 0, 32},
        {"[CONTROL-LEFT]", 2, 2, 0, 37},
        {"[ SHIFT - ALT - F5 ]", 2, 5, 0, 116},
        {"SPACE", 2, -1, 0, 0},
        {"[SHIFT-SHIFT-A]", 2, -1, 0, 0},
        {"[]", 2, -1, 0, 0},
        {"[?]", 2, -1, 0, 0},
        {"[A]X", 2, -1, 0, 0},
    };
    for (const Case& c : cases) {
        // No case expects 9, so a result the parser leaves unset in a good line is noticed.
        int32_t first = 9, second = 9, third = 9;
        ParseMouseLine(c.text, c.mode, first, second, third);
        EXPECT_EQ(first, c.first) << c.text;
        // After a failure just the -1 counts; the other two columns of those cases are not
        // compared.
        if (c.first >= 0) {
            EXPECT_EQ(second, c.second) << c.text;
            EXPECT_EQ(third, c.third) << c.text;
        }
    }
}

TEST_F(MouseTest, TheFileFillsSettingsAndRowsAndReportsBadLines) {
    Load(
        "' the player's mouse\r\n"
        "[SETTINGS SECTION]\r\n"
        "mouse enabled = true\r\n"
        "mouse sensitivity = 50 // pixels\r\n"
        "MOUSEDELAY = 0.25\r\n"
        "[MOUSE ASSIGNMENT SECTION]\r\n"
        "LEFTBUTTON = [A]\r\n"
        "LEFTBUTTON = SPACE\r\n"
        "[LEFTBUTTON-SHIFT] = [A]\r\n"
        "MOUSE SENSITIVITY = FAST\r\n"
        "MOUSEDELAY = SOON\r\n"
        "SHIFT-MOUSELEFT = [CONTROL-LEFT]\r\n"
        "[MENU CONTROL SECTION]\r\n"
        "MOUSEAHEAD = [UP]\r\n"
        "no equals\r\n"
        "RIGHTBUTTON = [B]\r\n");
    // The first three show; the others are in error.log, and one box says so.
    const std::string file = Shell.Folders.UserFolder + "mouse.ini";
    // Five lines are bad, counting the one without an equal sign, so the last box reports 5 - 3 =
    // 2 more.
    EXPECT_EQ(Boxes(),
              "mouse.ini: Line LEFTBUTTON = SPACE has syntax error in right side of equal sign\n"
              "mouse.ini: Line [LEFTBUTTON-SHIFT] = [A] has syntax error on left side of equal "
              "sign.\n"
              "mouse.ini: Line MOUSE SENSITIVITY = FAST  Non-numeric value on right of Equal "
              "sign\n"
              "There were 2 more messages about " +
                  file + "; they are written to " + Shell.Folders.UserFolder + "error.log.\n");
    const std::string log = ReadAll(Shell.Folders.UserFolder + "error.log");
    EXPECT_NE(log.find("mouse.ini: Line MOUSEDELAY = SOON  Non-numeric value after equal sign."),
              std::string::npos);
    // The message quotes the line in upper case although the file has it in lower case.
    EXPECT_NE(log.find("Line NO EQUALS must have = while reading mouse.ini"), std::string::npos);
    const MouseTables& m = Input.Mouse;
    EXPECT_TRUE(m.MouseEnabled);
    // The later FAST and SOON lines are reported but leave the good values 50 and 0.25 in place.
    // The text after the 50 in its line is ignored.
    EXPECT_FLOAT_EQ(Shell.Startup.MouseSensitivity, 50);
    EXPECT_FLOAT_EQ(m.MouseDelay, 0.25f);
    // Rows with a failed side are left out; reading stopped at the line without "=".
    ASSERT_EQ(m.MouseAssignment.size(), 3u);
    // The second row comes from SHIFT-MOUSELEFT = [CONTROL-LEFT]: shift 1, no button, movement 3,
    // key shift 2, key code 37. The third has InMenu 1 because it stands below the menu section
    // heading.
    const MouseAssignmentRow expect[] = {
        {0, 1, 0, 0, 65, 0}, {1, 0, 3, 2, 37, 0}, {0, 0, 1, 0, 38, 1}};
    for (int i = 0; i < 3; ++i) {
        const MouseAssignmentRow& r = m.MouseAssignment[i];
        EXPECT_EQ(r.Shift, expect[i].Shift) << i;
        EXPECT_EQ(r.Button, expect[i].Button) << i;
        EXPECT_EQ(r.Movement, expect[i].Movement) << i;
        EXPECT_EQ(r.KeyShift, expect[i].KeyShift) << i;
        EXPECT_EQ(r.KeyCode, expect[i].KeyCode) << i;
        EXPECT_EQ(r.InMenu, expect[i].InMenu) << i;
    }
    // YES does not count as TRUE, so this load also switches the mouse off.
    Load("MOUSE ENABLED = YES\n");
    EXPECT_FALSE(Input.Mouse.MouseEnabled);
    EXPECT_TRUE(Input.Mouse.MouseAssignment.empty()) << "the table is emptied first";
}

TEST_F(MouseTest, AMissingFileIsInstalledFromTheDefault) {
    // Starts as true so that the false below can come only from the load.
    Input.Mouse.MouseEnabled = true;
    LoadMouseSetupFile();
    EXPECT_FALSE(Input.Mouse.MouseEnabled) << "no file and no default";
    EXPECT_TRUE(hp->window.boxes.empty());
    // The next test writes this name as mouseDefault.ini; both spellings have to be found.
    WriteAll(Shell.Folders.GameFolder + "MOUSEDEFAULT.INI",
             "MOUSE ENABLED = TRUE\nLEFTBUTTON = [A]\n");
    LoadMouseSetupFile();
    EXPECT_TRUE(Input.Mouse.MouseEnabled);
    EXPECT_EQ(Input.Mouse.MouseAssignment.size(), 1u);
    EXPECT_EQ(ReadAll(Shell.Folders.UserFolder + "mouse.ini"),
              "MOUSE ENABLED = TRUE\nLEFTBUTTON = [A]\n");
}

TEST_F(MouseTest, AFileThePlayerMayNotReadIsKeptAndTheBoxSaysWhy) {
    const std::string file = Shell.Folders.UserFolder + "mouse.ini";
    WriteAll(Shell.Folders.GameFolder + "mouseDefault.ini", "MOUSE ENABLED = TRUE\n");
    WriteAll(file, "MOUSE ENABLED = FALSE\nLEFTBUTTON = [A]\n");
    ASSERT_EQ(::chmod(file.c_str(), 0), 0);
    // Mode 0 keeps out an ordinary user but not a superuser, so without this the result would
    // depend on who runs the tests.
    testing::RunAsPlayer(root, [&] {
        Input.Mouse.MouseEnabled = true;
        LoadMouseSetupFile();
        // The default says TRUE, so false also shows that it was not loaded in place of the
        // unreadable file.
        EXPECT_FALSE(Input.Mouse.MouseEnabled);
        ASSERT_EQ(hp->window.boxes.size(), 1u);
        EXPECT_NE(Boxes().find(file), std::string::npos) << Boxes();
        EXPECT_NE(Boxes().find("Permission denied"), std::string::npos) << Boxes();
    });
    ::chmod(file.c_str(), 0600);
    // Readable again, the file still has the player's text: the default was not copied over it.
    EXPECT_EQ(ReadAll(file), "MOUSE ENABLED = FALSE\nLEFTBUTTON = [A]\n");
}

TEST_F(MouseTest, ButtonsSendKeysWithTheirModifiersAtMostEveryTwentiethOfASecond) {
    // LEFTBUTTON has two rows in play. The counts below hold only if the first one wins, since [B]
    // would count down.
    Load(
        "MOUSE ENABLED = TRUE\nLEFTBUTTON = [A]\nSHIFT-LEFTBUTTON = [B]\nLEFTBUTTON = [B]\n"
        "[MENU CONTROL SECTION]\nRIGHTBUTTON = [A]\n");
    start_ = hp->clock.now;
    Down(0.100, 1);
    Down(0.130, 1);  // 0.03 s later: dropped
    Down(0.200, 1);
    Down(0.300, 1, 1);
    Down(0.400, 2);  // a menu row: nothing during play
    RunUntil(0.5);
    // The presses at 0.100 and 0.200 add one each and the shifted one at 0.300 sends B, which
    // takes one away.
    EXPECT_EQ(Keys(), 1 + 1 - 1);

    // In a menu only the menu rows act.
    Input.InMenu = true;
    Input.KeyCaptureRequested = true;  // the menu's key lands here
    Down(0.600, 1);
    Down(0.700, 2);
    RunUntil(0.65);
    // The left button at 0.600 has a row for play only, so no key reaches the menu.
    EXPECT_EQ(Input.CapturedKey, 0);
    RunUntil(0.75);
    EXPECT_EQ(Input.CapturedKey, kKeyA);

    // Off unless the game allows the mouse too.
    Input.KeyCaptureRequested = false;
    Input.InMenu = false;
    Def.MouseAllowed = false;
    Down(0.800, 1);
    RunUntil(0.9);
    // Still the 1 from before the menu: neither the menu's key nor the refused press reached the
    // vehicle.
    EXPECT_EQ(Keys(), 1);
}

TEST_F(MouseTest, MovesPastTheSensitivityBecomeKeysAndThePointerReturnsToTheMiddle) {
    Load(
        "MOUSE ENABLED = TRUE\nMOUSE SENSITIVITY = 100\nMOUSERIGHT = [A]\nMOUSEBACK = [B]\n"
        "LEFTBUTTON = [B]\n");
    start_ = hp->clock.now;
    Move(0.10, 60, 0);   // from the window's corner: below the distance
    Move(0.11, 99, 99);  // still below on both axes
    RunUntil(0.12);
    EXPECT_EQ(Keys(), 0);
    EXPECT_EQ(hp->window.pointerCentres, 0);
    // One pixel from the last event but 100 from the corner: distance is measured from the
    // reference point, which small moves leave alone.
    Move(0.13, 100, 99);  // exactly the distance to the right counts
    RunUntil(0.14);
    EXPECT_EQ(Keys(), 1);
    EXPECT_EQ(hp->window.pointerCentres, 1);
    // The move to the middle only sets the reference point.
    EXPECT_FLOAT_EQ(Input.Mouse.MouseRefX, 512);
    EXPECT_FLOAT_EQ(Input.Mouse.MouseRefY, 384);

    // From the middle this is 612 - 512 = 100 across and 484 - 384 = 100 down, and the tie sends
    // the key for a move to the right.
    Move(0.20, 612, 484);  // equal distances: horizontal
    RunUntil(0.21);
    EXPECT_EQ(Keys(), 2);
    Move(0.30, 520, 484);  // down by 100: back
    RunUntil(0.31);
    EXPECT_EQ(Keys(), 1);
    // No row for a move ahead: nothing sent, the pointer still returns.
    Move(0.40, 512, 200);
    RunUntil(0.41);
    EXPECT_EQ(Keys(), 1);
    EXPECT_EQ(hp->window.pointerCentres, 4);
    // With the left button held, the button's key instead.
    Move(0.50, 512, 200, 1);
    RunUntil(0.51);
    EXPECT_EQ(Keys(), 0);
    // A move with a button held returns the pointer to the middle as well.
    EXPECT_EQ(hp->window.pointerCentres, 5);
}

TEST_F(MouseTest, TheDelayIgnoresMovesAfterACountedOne) {
    Load("MOUSE ENABLED = TRUE\nMOUSEDELAY = 0.5\nMOUSERIGHT = [A]\n");
    start_ = hp->clock.now;
    Move(0.1, 200, 0);
    RunUntil(0.15);
    ASSERT_EQ(Keys(), 1);
    Move(0.3, 800, 384);  // within the delay: ignored, the reference stays
    RunUntil(0.35);
    EXPECT_EQ(Keys(), 1);
    EXPECT_FLOAT_EQ(Input.Mouse.MouseRefX, 512);
    // 0.6 s after the counted move, so past the delay, and 650 - 512 = 138 to the right. Had the
    // ignored move become the reference, this would be 150 to the left, which has no row.
    Move(0.7, 650, 384);
    RunUntil(0.75);
    EXPECT_EQ(Keys(), 2);
}

TEST_F(MouseTest, AnyButtonReleaseEndsAutomaticFire) {
    // No assignments are loaded, so the release must work without a row for its button.
    Load("MOUSE ENABLED = TRUE\n");
    start_ = hp->clock.now;
    Input.AutoFire = true;
    Input.FireKeyCode = 9999;  // a toggled weapon: no key release ends it
    Event(0.1, platform::EventType::MouseUp, 4, 0, 0, 0);
    RunUntil(0.2);
    EXPECT_FALSE(Input.AutoFire);
    EXPECT_TRUE(Input.FireReleased);
}

}  // namespace
}  // namespace vorrik
