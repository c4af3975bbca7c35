// Game controllers on SDL2: the joystick interface, so that any pad or stick the system
// knows works, whether or not SDL has a game-controller mapping for it.
#include "engine/platform/sdl_joystick.h"

#include <SDL.h>

#include <algorithm>

#include "engine/base/text.h"
#include "engine/platform/platform.h"

namespace vorrik::platform {
namespace {

int PovFromHat(Uint8 hat) {
    switch (hat) {
        case SDL_HAT_UP:
            return 0;
        case SDL_HAT_RIGHTUP:
            return 4500;
        case SDL_HAT_RIGHT:
            return 9000;
        case SDL_HAT_RIGHTDOWN:
            return 13500;
        case SDL_HAT_DOWN:
            return 18000;
        case SDL_HAT_LEFTDOWN:
            return 22500;
        case SDL_HAT_LEFT:
            return 27000;
        case SDL_HAT_LEFTUP:
            return 31500;
        default:
            return -1;
    }
}

class SdlInput : public InputDevices {
  public:
    ~SdlInput() override { CloseJoystick(); }
    int JoystickCount() override {
        if (!Init()) return 0;
        // Detection of plugged and unplugged devices runs in the update, which the
        // window's event pump may not have reached yet.
        SDL_JoystickUpdate();
        return std::max(0, SDL_NumJoysticks());
    }
    std::string JoystickName(int index) override {
        if (!Init()) return {};
        const char* n = SDL_JoystickNameForIndex(index);
        return n ? Utf8ToWin1252(n) : std::string();
    }
    bool OpenJoystick(int index) override {
        CloseJoystick();
        if (!Init()) return false;
        joy_ = SDL_JoystickOpen(index);
        return joy_ != nullptr;
    }
    void CloseJoystick() override {
        if (joy_) SDL_JoystickClose(joy_);
        joy_ = nullptr;
    }
    bool PollJoystick(JoystickState& s) override {
        if (!joy_) return false;
        SDL_JoystickUpdate();
        // An unplugged device keeps its handle but reads as attached no more.
        if (!SDL_JoystickGetAttached(joy_)) return false;
        s = {};
        int axes = std::min<int>(SDL_JoystickNumAxes(joy_), static_cast<int>(s.axes.size()));
        for (int i = 0; i < axes; ++i) s.axes[i] = SDL_JoystickGetAxis(joy_, i);
        int buttons =
            std::min<int>(SDL_JoystickNumButtons(joy_), static_cast<int>(s.buttons.size()));
        for (int i = 0; i < buttons; ++i) s.buttons[i] = SDL_JoystickGetButton(joy_, i) != 0;
        if (SDL_JoystickNumHats(joy_) > 0) s.pov = PovFromHat(SDL_JoystickGetHat(joy_, 0));
        return true;
    }

  private:
    bool Init() {
        // The controller is read in the background too, as the engine sets its device
        // up: SDL would otherwise drop its input while the window lacks the focus.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        if (!inited_) inited_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) == 0;
        return inited_;
    }
    bool inited_ = false;
    SDL_Joystick* joy_ = nullptr;
};

}  // namespace

InputDevices* MakeSdlInput() {
    return new SdlInput();
}

}  // namespace vorrik::platform
