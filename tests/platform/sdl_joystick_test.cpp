/*
 * Checks the way of SDL controller and mouse input into the game. The axis scaling is tested
 * alone, as plain arithmetic. For the rest a fixture attaches a virtual controller, puts SDL's
 * input and window into the installed platform and binds the A key to the vehicle's speed. The
 * tests then change the controller or push an SDL event, let Events() pump it through, and read
 * the effect from the game's state.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/data/definition.h"
#include "engine/input/input_state.h"
#include "engine/input/joystick_input.h"
#include "engine/platform/game_controller.h"
#include "engine/platform/sdl_joystick.h"
#include "engine/platform/sdl_mouse.h"
#include "engine/platform/sdl_window.h"
#include "engine/shell/shell.h"
#include "engine/world/world_state.h"
#include "engine_test.h"

namespace vorrik {
namespace {

TEST(GameControllerTest, AxesScaleWithDeadZoneAndSaturation) {
    struct Case {
        // dead and saturation are ten-thousandths of the travel from the middle to one end; lo and
        // hi are the ends of the result, with the resting stick midway. Raw 17203 is 52.5 % of
        // 32767, or 5250, and (5250 - 1000) / (9500 - 1000) is one half, so the result lies
        // halfway from 5000 to 10000, at 7500.
        int raw, dead, saturation, lo, hi, expect;
    } cases[] = {
        {0, 1000, 9500, 0, 10000, 5000},      {3276, 1000, 9500, 0, 10000, 5000},
        {-3276, 1000, 9500, 0, 10000, 5000},  {17203, 1000, 9500, 0, 10000, 7500},
        {-17203, 1000, 9500, 0, 10000, 2500}, {31130, 1000, 9500, 0, 10000, 10000},
        {32767, 1000, 9500, 0, 10000, 10000}, {-32768, 1000, 9500, 0, 10000, 0},
        {16384, 0, 10000, 0, 10000, 7500},    {-32768, 0, 10000, -100, 100, -100},
        {20000, 5000, 5000, 0, 10000, 10000},  // no travel between: any push is full
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::ScaleAxis(c.raw, c.dead, c.saturation, c.lo, c.hi), c.expect)
            << c.raw << " dead " << c.dead << " saturation " << c.saturation;
}

// The real SDL path under the dummy video driver: a virtual controller attached to SDL,
// read through the SDL input devices while the SDL window pumps the events.
class SdlJoystickTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Whatever the runner's environment: never a real display.
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_RENDER_DRIVER", "software", 1);
        // The driver variables have to be set before this, since SDL chooses its video driver
        // while it initialises.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_JOYSTICK), 0)
            << SDL_GetError();
        // Needs the joystick subsystem started above, and comes before the input devices are made
        // so that they find a controller.
        Attach();
        input.reset(platform::MakeSdlInput());
        window.reset(platform::MakeSdlWindow());
        ASSERT_TRUE(window->Open("Joystick test")) << SDL_GetError();
        // A copy of the platform in use, so whatever is not replaced here stays as the base
        // fixture set it up. The installed pointers do not own; the unique_ptr members do.
        platform::Platform p = platform::Plat();
        p.input = input.get();
        p.window = window.get();
        platform::Install(p);

        Def.FStepSize = 0.25f;
        Def.SingleStepInterval = 0.3f;
        Def.VehicleIncrement = 1;
        Def.VehicleMax = 100;
        // The raised count is itself the index of the new row, so this binding goes after the
        // existing ones.
        long row = ++Def.KeyBindingCount;
        Def.KeyBindings[row].KeyBindingKeyCode = 65;  // A speeds the vehicle up
        Def.KeyBindings[row].KeyBindingRef = 61;
        Shell.Game.GamePlayOn = true;
    }
    void TearDown() override {
        input.reset();
        Detach();
        window.reset();
        // Replaces the installed platform, whose input and window pointers refer to objects just
        // destroyed, before the base fixture's own teardown runs.
        platform::UseHeadless();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_JOYSTICK);
        EngineTest::TearDown();
    }
    void Attach() {
        // Six axes, fifteen buttons and one hat. The result is a device index, which can shift as
        // devices come and go, so the instance id is kept to find the controller again.
        int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 1);
        ASSERT_GE(index, 0) << SDL_GetError();
        pad = SDL_JoystickOpen(index);
        ASSERT_NE(pad, nullptr) << SDL_GetError();
        instance = SDL_JoystickInstanceID(pad);
    }
    void Detach() {
        // A test may have detached the controller itself, and TearDown then calls this a second
        // time.
        if (!pad) return;
        SDL_JoystickClose(pad);
        pad = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == instance) SDL_JoystickDetachVirtual(i);
    }
    static void Events() {
        for (int i = 0; i < 3; ++i) DoEvents();
    }
    // Counts the presses of A that reached the game: each raises the target speed by
    // VehicleIncrement, which is 1.
    static float Keys() { return World.VehicleTargetSpeed; }

    std::unique_ptr<platform::InputDevices> input;
    std::unique_ptr<platform::Window> window;
    SDL_Joystick* pad = nullptr;
    SDL_JoystickID instance = -1;
};

TEST_F(SdlJoystickTest, AVirtualControllerPlaysThroughTheSdlPath) {
    // Written before DiInit so that the assignment is there when the joystick is set up. BUTTON1
    // is SDL's button 0.
    WriteAll(Shell.Folders.UserFolder + "joystick.ini", "BUTTON1 = A\n");
    DiInit();
    ASSERT_TRUE(Input.Joystick.JoystickDevice.Exists());
    Input.JoystickOption = -1;
    // The stick is at rest during these first rounds, and the centre is taken from it: 5000, the
    // middle of 0 to 10000.
    Events();  // the centre
    EXPECT_EQ(Input.Joystick.StickXCentre, 5000);

    SDL_JoystickSetVirtualButton(pad, 0, 1);
    // Events run between press and release; otherwise the button would be up again before it was
    // ever read as down.
    Events();
    SDL_JoystickSetVirtualButton(pad, 0, 0);
    Events();
    EXPECT_EQ(Keys(), 1);

    SDL_JoystickSetVirtualAxis(pad, 0, 32767);
    SDL_JoystickSetVirtualAxis(pad, 1, -32768);
    Events();
    EXPECT_EQ(Input.Joystick.JoystickState.x, 10000);
    EXPECT_TRUE(World.TurningRight);
    EXPECT_FLOAT_EQ(Def.TurnInterval, 0.05f);
    // Pushing the second axis to its negative end asks for a step, with the size and interval
    // given to Def in SetUp.
    EXPECT_TRUE(World.SingleStepPending);
    EXPECT_FLOAT_EQ(World.StepSize, 0.25f);
    EXPECT_FLOAT_EQ(World.StepInterval, 0.3f);
    SDL_JoystickSetVirtualAxis(pad, 0, 0);
    SDL_JoystickSetVirtualAxis(pad, 1, 0);
    Events();
    EXPECT_FALSE(World.TurningRight || World.SingleStepPending);

    // Unplugged and plugged in again: the game reads the new device.
    Detach();
    // Polled once with the controller gone and once with it back, so that both the loss and the
    // return are noticed.
    PollJoystick2();
    Attach();
    PollJoystick2();
    Events();
    SDL_JoystickSetVirtualButton(pad, 0, 1);
    Events();
    SDL_JoystickSetVirtualButton(pad, 0, 0);
    Events();
    // One from the first press, one from the press on the new device: the button assignment has
    // outlived the replugging.
    EXPECT_EQ(Keys(), 2);
}

TEST_F(SdlJoystickTest, MouseButtonsReachTheHandlerThroughTheSdlWindow) {
    Input.Mouse.MouseEnabled = true;
    // 65 is the key code of A, so the click must show up as one step of speed, just as a key press
    // would.
    Input.Mouse.MouseAssignment.push_back({0, 1, 0, 0, 65, 0});
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    Events();
    EXPECT_EQ(Keys(), 1);

    platform::InputEvent out;
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 30;
    move.motion.y = 40;
    move.motion.state = SDL_BUTTON_LMASK | SDL_BUTTON_MMASK;
    ASSERT_TRUE(platform::MouseEventFromSdl(move, out));
    EXPECT_EQ(out.type, platform::EventType::MouseMove);
    // SDL's mask has left as 1 and middle as 2, while the event's bits have left as 1 and middle
    // as 4, hence 1 + 4 = 5.
    EXPECT_EQ(out.button, 5);
    EXPECT_EQ(out.x, 30);
    EXPECT_EQ(out.y, 40);
    EXPECT_TRUE(window->CenterPointer());
}

}  // namespace
}  // namespace vorrik
