#include <gtest/gtest.h>

#include <cmath>

#include "audio/wave_fixtures.h"
#include "engine/audio/sound_system.h"
#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/input/input_state.h"
#include "engine/input/joystick_input.h"
#include "engine/shell/shell.h"
#include "engine/world/world_state.h"
#include "engine_test.h"

namespace vorrik {
namespace {

constexpr int kKeyA = 65, kKeyB = 66, kKeyC = 67;

// A headless controller set up through DiInit with the test's joystick.ini. Keys A and
// B speed the vehicle up and down by one, so the target speed counts the keys sent.
class JoystickTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        hp->input.joysticks = {"Pad"};
        Def.FStepSize = 0.25f;
        Def.BStepSize = 0.2f;
        Def.SingleStepInterval = 0.3f;
        Def.QuarterTurnRate = 0.1;
        Def.TurnInterval = 0.1f;
        Def.VehicleIncrement = 1;
        Def.VehicleMax = 100;
        Def.VehicleMin = -100;
        Bind(kKeyA, 61);
        Bind(kKeyB, 62);
        Shell.Game.GamePlayOn = true;
    }
    void Start(const std::string& ini) {
        WriteAll(Shell.Folders.UserFolder + "joystick.ini", ini);
        DiInit();
        ASSERT_TRUE(Input.Joystick.JoystickDevice.Exists());
        Input.JoystickOption = -1;
        Run();  // the first reading at rest is the centre
    }
    static void Bind(int key, int activity) {
        long row = ++Def.KeyBindingCount;
        Def.KeyBindings[row].KeyBindingKeyCode = key;
        Def.KeyBindings[row].KeyBindingRef = activity;
    }
    // The raw reading that the device's dead zone and saturation turn into `scaled`.
    static int Raw(int scaled) {
        double s = (scaled - 5000) / 5000.0;
        if (s == 0) return 0;
        double travel = (s > 0 ? 1 : -1) * (0.1 + std::fabs(s) * 0.85);
        return static_cast<int>(std::lround(travel * (s > 0 ? 32767 : 32768)));
    }
    void Stick(int x, int y) {
        hp->input.state.axes[0] = Raw(x);
        hp->input.state.axes[1] = Raw(y);
    }
    void Button(int b, bool down) { hp->input.state.buttons[b - 1] = down; }
    static void Run() { PollJoystick2(); }
    static float Keys() { return World.VehicleTargetSpeed; }
    static int32_t X() { return Input.Joystick.JoystickState.x; }
    static int32_t Y() { return Input.Joystick.JoystickState.y; }
};

TEST_F(JoystickTest, TheDeadBandLeavesTheStickAtRestAndCancelsUntargetedTurns) {
    Start("");
    EXPECT_EQ(Input.Joystick.StickXCentre, 5000);
    EXPECT_EQ(Input.Joystick.StickYCentre, 5000);
    // Within a twentieth of the travel to the end (125 either side): not moved.
    for (int x : {5000, 5100, 4900}) {
        World.TurningLeft = World.TurningRight = true;  // as the turn keys leave them
        World.SingleStepPending = true;
        Def.TurnInterval = 0.7f;
        World.StepInterval = 0.9f;
        Stick(x, 10000 - x);
        Run();
        EXPECT_FALSE(World.TurningLeft || World.TurningRight) << x;
        EXPECT_FALSE(World.SingleStepPending) << x;
        EXPECT_FLOAT_EQ(Def.TurnInterval, 0.1f) << x;
        EXPECT_FLOAT_EQ(World.StepInterval, 0.3f) << x;
    }
    // A targeted turn and a fresh step key are left alone.
    World.TurningLeft = true;
    World.TurnLeftTarget = 90;
    World.SingleStepPending = World.StepKeyFresh = true;
    Run();
    EXPECT_TRUE(World.TurningLeft);
    EXPECT_TRUE(World.SingleStepPending);
    // Just past the band the stick turns.
    Stick(5200, 5000);
    Run();
    ASSERT_GT(X(), 5125);
    EXPECT_TRUE(World.TurningRight);
}

TEST_F(JoystickTest, DeflectionSetsTheTurnAndStepIntervals) {
    Start("");
    struct Case {
        int x, y;
    } cases[] = {{7000, 5000},  {3000, 5000}, {5000, 3500}, {5000, 6500},
                 {10000, 5000}, {0, 5000},    {5000, 0},    {5000, 10000}};
    for (const Case& c : cases) {
        World = {};
        Stick(c.x, c.y);
        Run();
        const JoystickTables& j = Input.Joystick;
        if (c.x != 5000) {
            double expect = X() < 5000 ? (X() - j.StickXMin) / ((5000.0 - j.StickXMin) * 2) + 0.05
                                       : (j.StickXMax - X()) / ((j.StickXMax - 5000.0) * 2) + 0.05;
            EXPECT_EQ(World.TurningLeft, X() < 5000) << c.x;
            EXPECT_EQ(World.TurningRight, X() > 5000) << c.x;
            EXPECT_NEAR(Def.TurnInterval, expect, 1e-6) << c.x;
            EXPECT_FALSE(World.SingleStepPending) << c.x;
        } else {
            double expect = Y() < 5000 ? (Y() - j.StickYMin) / (5000.0 - j.StickYMin) + 0.3
                                       : (j.StickYMax - Y()) / (j.StickYMax - 5000.0) + 0.3;
            EXPECT_TRUE(World.SingleStepPending) << c.y;
            EXPECT_FALSE(World.Walking) << c.y;
            EXPECT_FLOAT_EQ(World.StepSize, Y() < 5000 ? 0.25f : -0.2f) << c.y;
            EXPECT_NEAR(World.StepInterval, expect, 1e-6) << c.y;
            EXPECT_FALSE(World.TurningLeft || World.TurningRight) << c.y;
        }
    }
    // Full deflection widened the travel to the ends and gives the shortest intervals.
    EXPECT_EQ(Input.Joystick.StickXMin, 0);
    EXPECT_EQ(Input.Joystick.StickXMax, 10000);
    EXPECT_EQ(Input.Joystick.StickYMax, 10000);
    EXPECT_FLOAT_EQ(World.StepInterval, 0.3f);
    Stick(10000, 5000);
    Run();
    EXPECT_FLOAT_EQ(Def.TurnInterval, 0.05f);
    Stick(7500, 5000);  // half way on the widened travel
    Run();
    EXPECT_NEAR(Def.TurnInterval, 0.05 + (10000 - X()) / 10000.0, 1e-6);
}

TEST_F(JoystickTest, IndependentAxesActOnTheLargerDeflectionAndYOnATie) {
    Start("INDEPENDENT AXIS = 1\n");
    Stick(8000, 2000);
    Run();
    EXPECT_TRUE(World.SingleStepPending);
    EXPECT_FALSE(World.TurningRight);
    Stick(9000, 3000);
    Run();
    EXPECT_TRUE(World.TurningRight);
    EXPECT_FALSE(World.SingleStepPending);
}

// A centre captured at or beyond an end of the travel seen so far leaves no travel on
// that side: the stick at rest stays at rest, and any push there is full deflection.
TEST_F(JoystickTest, ACentreAtAnEndIsFullDeflectionOnThatSide) {
    WriteAll(Shell.Folders.UserFolder + "joystick.ini", "");
    DiInit();
    Input.JoystickOption = -1;
    Stick(9000, 1000);
    for (int i = 0; i < 2; ++i) {
        Run();
        ASSERT_GT(Input.Joystick.StickXCentre, 7500);
        ASSERT_LT(Input.Joystick.StickYCentre, 2500);
        EXPECT_FALSE(World.TurningLeft || World.TurningRight) << i;
        EXPECT_FALSE(World.SingleStepPending) << i;
        EXPECT_TRUE(std::isfinite(Def.TurnInterval) && std::isfinite(World.StepInterval)) << i;
    }
    Stick(10000, 0);
    Run();
    EXPECT_TRUE(World.TurningRight);
    EXPECT_FLOAT_EQ(Def.TurnInterval, 0.05f);
    EXPECT_TRUE(World.SingleStepPending);
    EXPECT_FLOAT_EQ(World.StepInterval, 0.3f);
}

TEST_F(JoystickTest, ButtonsSendTheirKeysOnRelease) {
    Start("BUTTON1 = A\nBUTTON2 = B\nBUTTON3 = SPACE\n");
    Button(1, true);
    Run();
    EXPECT_EQ(Keys(), 0) << "nothing on the press";
    Run();
    Button(1, false);
    Run();
    EXPECT_EQ(Keys(), 1);
    Run();
    EXPECT_EQ(Keys(), 1) << "one key a press";
    // A Space button pressed with another held does not fire; its release ends
    // automatic fire and sends nothing.
    Button(2, true);
    Button(3, true);
    Run();
    EXPECT_FALSE(Input.AutoFire);
    Input.AutoFire = true;
    Input.LastKeyDownCode = 0;
    Button(3, false);
    Run();
    EXPECT_FALSE(Input.AutoFire);
    EXPECT_EQ(Input.LastKeyDownCode, 0);
    Button(2, false);
    Run();
    EXPECT_EQ(Keys(), 0) << "B";
    // An unassigned button releases key 0, which ends fire held by no key.
    Input.AutoFire = true;
    Button(4, true);
    Run();
    Button(4, false);
    Run();
    EXPECT_FALSE(Input.AutoFire);

    // A failing step shows its description and number; the run goes on.
    World.CurrentWeapon = 99;
    Button(1, true);
    Run();
    Button(1, false);
    Run();
    ASSERT_EQ(hp->window.boxes.size(), 2u);
    EXPECT_EQ(hp->window.boxes[0].text, "Subscript out of range : 9");
    EXPECT_EQ(hp->window.boxes[0].title, "VorrikEngineP");
    EXPECT_EQ(Keys(), 1);
}

TEST_F(JoystickTest, AModifierCombinationIsSentWhenBothButtonsAreUp) {
    Start("[BUTTON2]BUTTON1 = C\nBUTTON1 = A\nBUTTON2 = B\n[BUTTON2]RIGHT = A\n");
    Button(2, true);
    Run();
    Button(1, true);
    Run();
    Button(1, false);
    Run();
    EXPECT_EQ(Input.LastKeyDownCode, 0) << "button 1 waits for its modifier";
    Button(2, false);
    Run();
    EXPECT_EQ(Input.LastKeyDownCode, kKeyC);
    EXPECT_EQ(Keys(), 0) << "neither plain key";
    for (int i = 1; i <= kJoystickInputs; ++i) EXPECT_EQ(Input.Joystick.ButtonLatch[i], 0) << i;

    // Modifier released first: its own key, then the other's.
    Button(2, true);
    Run();
    Button(1, true);
    Run();
    Button(2, false);
    Run();
    EXPECT_EQ(Input.LastKeyDownCode, kKeyB);
    Button(1, false);
    Run();
    EXPECT_EQ(Input.LastKeyDownCode, kKeyA);

    // With a button held the stick is an input too, and does not move the player.
    Input.LastKeyDownCode = 0;
    Button(2, true);
    Stick(9000, 5000);
    Run();
    EXPECT_FALSE(World.TurningRight);
    Stick(5000, 5000);
    Button(2, false);
    Run();
    EXPECT_EQ(Input.LastKeyDownCode, kKeyA);
    EXPECT_EQ(Keys(), 1);
}

TEST_F(JoystickTest, TheFireButtonTogglesAutomaticFire) {
    Start("BUTTON1 = SPACE\n");
    Data.WeaponTable[0].Flags = 0;
    Button(1, true);
    Run();
    EXPECT_TRUE(Input.AutoFire);
    Run();
    EXPECT_FALSE(Input.AutoFire) << "each run while held toggles";
    Run();
    EXPECT_TRUE(Input.AutoFire);
    Button(1, false);
    Run();
    EXPECT_TRUE(Input.AutoFire) << "the release leaves the last toggle for the game loop";
    Input.AutoFire = false;  // as the game loop leaves it after the shot

    // Automatic weapons fire while the button is held.
    Data.WeaponTable[0].Flags = WeaponFlags::AutomaticFire;
    Button(1, true);
    for (int i = 0; i < 3; ++i) {
        Run();
        EXPECT_TRUE(Input.AutoFire) << i;
    }
    Button(1, false);
    Run();
    EXPECT_FALSE(Input.AutoFire);

    // With another button held the fire button does not fire.
    Data.WeaponTable[0].Flags = 0;
    Button(2, true);
    Button(1, true);
    Run();
    EXPECT_FALSE(Input.AutoFire);
}

TEST_F(JoystickTest, AChargedWeaponChargesOnOnePressAndFiresOnTheNext) {
    DSInit();
    ASSERT_TRUE(testing::WriteToneFile(Shell.Folders.GameFolder + "charge.wav", 0.5));
    ASSERT_TRUE(testing::WriteToneFile(Shell.Folders.GameFolder + "empty.wav", 0.1));
    Def.ChargeSound = "charge.wav";
    Def.ChargeSoundLoops = -1;
    Def.ChargeTime = 4;
    Def.NoAmmoSound = "empty.wav";
    WeaponRecord& w = Data.WeaponTable[0];
    w.Flags = WeaponFlags::ChargedShot;
    w.Range = 10;
    w.AmmoType = 2;
    World.AmmoCounts[2] = 5;
    Start("BUTTON1 = SPACE\n");
    auto plays = [&](const std::string& name) {
        int n = 0;
        for (const auto& call : hp->sound.CallsOf("play")) n += EqualsNoCase(call.name, name);
        return n;
    };

    Shell.Time.GameClock = 100;
    Button(1, true);
    Run();
    EXPECT_TRUE(Input.Charging);
    EXPECT_FALSE(Input.AutoFire);
    EXPECT_FALSE(Input.FireReleased);
    EXPECT_EQ(plays("charge.wav"), 1);
    EXPECT_NE(Input.ChargeSoundHandle, 0);
    EXPECT_TRUE(hp->sound.CallsOf("play").back().looping);
    Run();
    EXPECT_EQ(plays("charge.wav"), 1) << "held, not pressed again";
    Button(1, false);
    Run();
    EXPECT_TRUE(Input.Charging) << "the release leaves the charge running";

    Shell.Time.GameClock = 102;
    Button(1, true);
    Run();
    EXPECT_FALSE(Input.Charging);
    EXPECT_TRUE(Input.AutoFire);
    EXPECT_FLOAT_EQ(World.AimDistance, 5);
    EXPECT_EQ(Input.ChargeSoundHandle, 0);
    Button(1, false);
    Run();

    // Charged far too long: the aim stops at the range.
    Button(1, true);
    Run();
    Button(1, false);
    Run();
    Shell.Time.GameClock = 150;
    Button(1, true);
    Run();
    EXPECT_FLOAT_EQ(World.AimDistance, 10);
    Button(1, false);
    Run();

    World.AmmoCounts[2] = 0;
    Input.AutoFire = false;
    Button(1, true);
    Run();
    EXPECT_EQ(plays("empty.wav"), 1);
    EXPECT_FALSE(Input.Charging || Input.AutoFire);
}

TEST_F(JoystickTest, ListButtonsActAsMenuKeysOnRelease) {
    Start("SCROLL UP = BUTTON20\nSCROLL DOWN = BUTTON2\nMAKE SELECTION = BUTTON3\nBUTTON1 = A\n");
    Input.InMenu = true;
    Input.MenuItemCount = 3;
    Input.MenuCurrent = 1;
    for (int i = 1; i <= 3; ++i) Input.MenuItemSound[i] = "#item";
    Button(2, true);
    Run();
    EXPECT_EQ(Input.MenuCurrent, 1);
    Button(2, false);
    Run();
    EXPECT_EQ(Input.MenuCurrent, 2);
    // A button that is no list key waits for the menu to close.
    Button(1, true);
    Run();
    Button(1, false);
    Run();
    EXPECT_EQ(Keys(), 0);
    Button(3, true);
    Run();
    Button(3, false);
    Run();
    EXPECT_FALSE(Input.InMenu);
    EXPECT_EQ(Input.MenuEndedByEnter, -1);
    EXPECT_EQ(Input.MenuCurrent, 2);
    // List keys that are unset (Escape) or no button (Up) were skipped without a box on
    // every run.
    EXPECT_TRUE(hp->window.boxes.empty());
    Run();
    EXPECT_EQ(Keys(), 1) << "the held-over release is sent after the menu";
}

TEST_F(JoystickTest, NotificationsLostDevicesAndTheSwitch) {
    Start("BUTTON1 = A\n");
    // State changes reach the handler with the window's events.
    hp->input.ButtonAt(hp->clock.now + 0.010, 1, true);
    hp->input.ButtonAt(hp->clock.now + 0.020, 1, false);
    for (int i = 0; i < 30; ++i) DoEvents();
    EXPECT_EQ(Keys(), 1);

    // Unplugged: the next run looks for it again; plugged back, it reads on.
    hp->input.UnplugAt(hp->clock.now);
    Run();
    Run();
    EXPECT_EQ(hp->input.opened, -1);
    hp->input.PlugAt(hp->clock.now, "Pad again");
    Run();
    EXPECT_EQ(hp->input.opened, 0);
    Button(1, true);
    Run();
    Button(1, false);
    Run();
    EXPECT_EQ(Keys(), 2);

    // Only -1 switches the joystick on.
    Input.JoystickOption = 1;
    Button(1, true);
    Run();
    Button(1, false);
    Run();
    PollJoystick();
    EXPECT_EQ(Keys(), 2);
}

}  // namespace
}  // namespace vorrik
