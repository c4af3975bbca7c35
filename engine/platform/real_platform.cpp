// The platform on a real machine: SDL2 for the window and input devices, the
// system's monotonic clock, posix_spawn for outside programs.
#include <SDL.h>
#include <SDL_ttf.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>

#include "engine/base/text.h"
#include "engine/platform/headless.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl_keys.h"

extern char** environ;

namespace vorrik::platform {
namespace {

class SystemClock : public Clock {
public:
    SystemClock() {
        // Time of day is taken once and then carried by the monotonic clock, so a clock
        // set back during the day never steps the engine's time back.
        time_t t = ::time(nullptr);
        struct tm local;
        ::localtime_r(&t, &local);
        struct timespec ts;
        ::clock_gettime(CLOCK_REALTIME, &ts);
        startOfDay_ = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + ts.tv_nsec / 1e9;
        start_ = Raw();
    }
    double Monotonic() override { return Raw() - start_; }
    double TimeOfDay() override {
        double t = startOfDay_ + Monotonic();
        return t - 86400.0 * static_cast<long long>(t / 86400.0);
    }
    void Sleep(double seconds) override {
        if (seconds <= 0) return;
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }

private:
    static double Raw() {
        struct timespec ts;
        ::clock_gettime(CLOCK_MONOTONIC, &ts);
        return ts.tv_sec + ts.tv_nsec / 1e9;
    }
    double start_ = 0, startOfDay_ = 0;
};

class SdlWindow : public Window {
public:
    ~SdlWindow() override { Close(); }

    bool Open(const std::string& title) override {
        if (window_) return true;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
        window_ = SDL_CreateWindow(Win1252ToUtf8(title).c_str(), SDL_WINDOWPOS_UNDEFINED,
                                   SDL_WINDOWPOS_UNDEFINED, 1024, 768,
                                   SDL_WINDOW_FULLSCREEN_DESKTOP);
        if (!window_) return false;
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        if (TTF_WasInit() || TTF_Init() == 0)
            font_ = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 28);
        SDL_StartTextInput();
        Refresh();
        return true;
    }

    void Close() override {
        if (font_) TTF_CloseFont(font_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        font_ = nullptr;
        renderer_ = nullptr;
        window_ = nullptr;
    }

    bool IsOpen() const override { return window_ != nullptr; }

    std::vector<InputEvent> PumpEvents() override {
        std::vector<InputEvent> out;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            InputEvent ie;
            switch (e.type) {
                case SDL_QUIT:
                    ie.type = EventType::Quit;
                    out.push_back(ie);
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    ie.type = e.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
                    ie.keyCode = VirtualKeyFromSdl(e.key.keysym.sym);
                    ie.shift = ShiftBitsFromSdl(e.key.keysym.mod);
                    if (ie.keyCode) out.push_back(ie);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                    ie.type = e.type == SDL_MOUSEBUTTONDOWN ? EventType::MouseDown : EventType::MouseUp;
                    ie.button = e.button.button == SDL_BUTTON_LEFT    ? 1
                                : e.button.button == SDL_BUTTON_RIGHT ? 2
                                                                      : 4;
                    ie.x = e.button.x;
                    ie.y = e.button.y;
                    out.push_back(ie);
                    break;
                case SDL_MOUSEMOTION:
                    ie.type = EventType::MouseMove;
                    ie.x = e.motion.xrel;
                    ie.y = e.motion.yrel;
                    out.push_back(ie);
                    break;
                case SDL_MOUSEWHEEL:
                    ie.type = EventType::MouseWheel;
                    ie.wheel = e.wheel.y;
                    out.push_back(ie);
                    break;
                default:
                    break;
            }
        }
        return out;
    }

    int MessageBox(const std::string& text, int style, const std::string& title) override {
        std::vector<int> ids = MessageBoxButtons(style);
        static const char* names[] = {"", "OK", "Cancel", "Abort", "Retry", "Ignore", "Yes", "No"};
        std::vector<SDL_MessageBoxButtonData> buttons;
        int defaultIndex = (style & kMbDefaultButton3) ? 2 : (style & kMbDefaultButton2) ? 1 : 0;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            SDL_MessageBoxButtonData b{};
            b.buttonid = ids[i];
            b.text = names[ids[i]];
            if (static_cast<int>(i) == defaultIndex) b.flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
            if (ids[i] == kIdCancel || (ids.size() == 1)) b.flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
            buttons.push_back(b);
        }
        std::string t = Win1252ToUtf8(title), m = Win1252ToUtf8(text);
        SDL_MessageBoxData data{};
        int icon = style & 0x70;
        data.flags = icon == kMbCritical ? SDL_MESSAGEBOX_ERROR
                     : icon == kMbExclamation ? SDL_MESSAGEBOX_WARNING
                                              : SDL_MESSAGEBOX_INFORMATION;
        data.window = window_;
        data.title = t.c_str();
        data.message = m.c_str();
        data.numbuttons = static_cast<int>(buttons.size());
        data.buttons = buttons.data();
        int chosen = 0;
        if (SDL_ShowMessageBox(&data, &chosen) != 0 || chosen <= 0) return ids.back() == kIdCancel ? kIdCancel : ids.front();
        return chosen;
    }

    bool InputBox(const std::string& prompt, const std::string& title, const std::string& defaultText,
                  std::string& answer) override {
        // A modal text line over the main window: Enter accepts, Escape cancels.
        std::string text = Win1252ToUtf8(defaultText);
        bool done = false, accepted = false;
        while (!done) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                if (e.type == SDL_TEXTINPUT) {
                    text += e.text.text;
                } else if (e.type == SDL_KEYDOWN) {
                    auto k = e.key.keysym.sym;
                    if (k == SDLK_RETURN || k == SDLK_KP_ENTER) {
                        done = accepted = true;
                    } else if (k == SDLK_ESCAPE) {
                        done = true;
                    } else if (k == SDLK_BACKSPACE && !text.empty()) {
                        do text.pop_back();
                        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80);
                    }
                } else if (e.type == SDL_QUIT) {
                    done = true;
                }
            }
            DrawInput(Win1252ToUtf8(title), Win1252ToUtf8(prompt), text);
            SDL_Delay(10);
        }
        answer = accepted ? Utf8ToWin1252(text) : std::string();
        Refresh();
        return accepted;
    }

    std::string GetClipboard() override {
        char* t = SDL_GetClipboardText();
        std::string s = t ? Utf8ToWin1252(t) : std::string();
        SDL_free(t);
        return s;
    }
    void SetClipboard(const std::string& text) override {
        SDL_SetClipboardText(Win1252ToUtf8(text).c_str());
    }

    void Refresh() override {
        if (!renderer_) return;
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (int i = 0; i < kMazeShapes; ++i) DrawShape(Ctl(Control::SHPMaze, i));
        for (int i = 0; i < kMonsterShapes; ++i) DrawShape(Ctl(Control::SHPMonster, i));
        DrawShape(Ctl(Control::SHPMan));
        for (Control c : {Control::LBLTitle1, Control::LBLTitle2, Control::LBLDirection}) {
            const ControlState& s = Ctl(c);
            if (s.visible) DrawLabel(Win1252ToUtf8(s.text), s.left, s.top, s.color);
        }
        SDL_RenderPresent(renderer_);
    }

    [[noreturn]] void ExitProgram(int code) override {
        Close();
        SDL_Quit();
        std::exit(code);
    }

private:
    void DrawShape(const ControlState& s) {
        if (!s.visible || s.width <= 0 || s.height <= 0) return;
        SDL_SetRenderDrawColor(renderer_, (s.color >> 16) & 255, (s.color >> 8) & 255, s.color & 255, 255);
        SDL_Rect r{s.left, s.top, s.width, s.height};
        SDL_RenderFillRect(renderer_, &r);
    }

    void DrawLabel(const std::string& utf8, int x, int y, unsigned color) {
        if (!font_ || utf8.empty()) return;  // an empty text renders no surface
        SDL_Color c{Uint8((color >> 16) & 255), Uint8((color >> 8) & 255), Uint8(color & 255), 255};
        SDL_Surface* surf = TTF_RenderUTF8_Blended(font_, utf8.c_str(), c);
        if (!surf) return;
        SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surf);
        SDL_Rect r{x, y, surf->w, surf->h};
        SDL_RenderCopy(renderer_, tex, nullptr, &r);
        SDL_DestroyTexture(tex);
        SDL_FreeSurface(surf);
    }

    void DrawInput(const std::string& title, const std::string& prompt, const std::string& text) {
        if (!renderer_) return;
        SDL_SetRenderDrawColor(renderer_, 0, 0, 64, 255);
        SDL_RenderClear(renderer_);
        DrawLabel(title, 40, 40, 0xFFFFFF);
        DrawLabel(prompt, 40, 100, 0xFFFFFF);
        DrawLabel(text + "_", 40, 180, 0xFFFF00);
        SDL_RenderPresent(renderer_);
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    TTF_Font* font_ = nullptr;
};

class SdlInput : public InputDevices {
public:
    ~SdlInput() override { CloseJoystick(); }
    int JoystickCount() override {
        if (!Init()) return 0;
        return SDL_NumJoysticks();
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
        s = {};
        int axes = std::min<int>(SDL_JoystickNumAxes(joy_), static_cast<int>(s.axes.size()));
        for (int i = 0; i < axes; ++i) s.axes[i] = SDL_JoystickGetAxis(joy_, i);
        int buttons = std::min<int>(SDL_JoystickNumButtons(joy_), static_cast<int>(s.buttons.size()));
        for (int i = 0; i < buttons; ++i) s.buttons[i] = SDL_JoystickGetButton(joy_, i) != 0;
        if (SDL_JoystickNumHats(joy_) > 0) {
            switch (SDL_JoystickGetHat(joy_, 0)) {
                case SDL_HAT_UP: s.pov = 0; break;
                case SDL_HAT_RIGHTUP: s.pov = 4500; break;
                case SDL_HAT_RIGHT: s.pov = 9000; break;
                case SDL_HAT_RIGHTDOWN: s.pov = 13500; break;
                case SDL_HAT_DOWN: s.pov = 18000; break;
                case SDL_HAT_LEFTDOWN: s.pov = 22500; break;
                case SDL_HAT_LEFT: s.pov = 27000; break;
                case SDL_HAT_LEFTUP: s.pov = 31500; break;
                default: s.pov = -1;
            }
        }
        return true;
    }

private:
    bool Init() {
        if (!inited_) inited_ = SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) == 0;
        return inited_;
    }
    bool inited_ = false;
    SDL_Joystick* joy_ = nullptr;
};

class PosixPrograms : public Programs {
public:
    bool Start(const std::vector<std::string>& argv) override {
        if (argv.empty() || argv[0].empty()) return false;
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        pid_t pid;
        if (::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return false;
        // Reap finished children so they do not linger as zombies.
        while (::waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        return true;
    }
};

}  // namespace

// Filled by the sound and speech back ends; null until they exist on this machine.
SoundDevice* MakeRealSoundDevice();
SpeechOutput* MakeRealSpeechOutput();

void InstallFromEnvironment() {
    const char* h = std::getenv("VORRIK_HEADLESS");
    if (h && std::strcmp(h, "1") == 0) {
        auto& hp = UseHeadless();
        hp.window.interceptExit = false;
        return;
    }
    static SystemClock clock;
    static SdlWindow window;
    static SdlInput input;
    static PosixPrograms programs;
    Install({&clock, &window, MakeRealSoundDevice(), MakeRealSpeechOutput(), &input, &programs});
}

}  // namespace vorrik::platform
