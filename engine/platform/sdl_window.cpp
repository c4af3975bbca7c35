// The main window on SDL2: full screen, the title and direction labels, the shapes of
// the sighted map display, and modal boxes drawn inside the window so that each can be
// spoken as it opens and as its buttons take the focus.
#include "engine/platform/sdl_window.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "engine/base/text.h"
#include "engine/platform/platform.h"
#include "engine/platform/quit_requests.h"
#include "engine/platform/sdl_keys.h"
#include "engine/platform/sdl_mouse.h"

namespace vorrik::platform {
namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// Control positions are kept in twips, as the game's layout gives them.
constexpr int kTwipsPerPixel = 15;

// The displays the environment names, as "DISPLAY=:0" and so on, for a message.
std::string NamedDisplays() {
    std::string named;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        if (!named.empty()) named += ", ";
        named += std::string(name) + "=" + value;
    }
    return named;
}

// True when the environment names a display, X or Wayland, that the window could go to.
bool DisplayNamed() {
    return !NamedDisplays().empty();
}

// True when SDL chose a driver other than X or Wayland without SDL_VIDEODRIVER asking for
// it: one of its fallbacks that draw off screen, where no key can reach the window. It
// takes them when no display is named, and when the one named does not answer (a stale
// DISPLAY after ssh or a restart of X).
bool DrawsNowhere() {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (asked && *asked) return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return !driver || (std::strcmp(driver, "x11") != 0 && std::strcmp(driver, "wayland") != 0);
}

// Starts SDL's video. A busy X server may turn a new connection away for a moment, so a
// refusal from a named display (or SDL's falling back past it) is tried again for five
// seconds before the window is given up; with no display named there is nothing to wait
// for. The last reason goes to the error output. Once given up, a later window (a box
// after it) tries once.
bool StartVideo() {
    static bool unreachable = false;
    for (int attempt = 0;; ++attempt) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
            if (!DrawsNowhere()) {
                unreachable = false;
                return true;
            }
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
            if (DisplayNamed())
                SDL_SetError("the display named does not answer (%s)", NamedDisplays().c_str());
            else
                SDL_SetError("no display is named (DISPLAY or WAYLAND_DISPLAY)");
        }
        if (unreachable || attempt == 50 || !DisplayNamed()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    if (!unreachable)
        std::fprintf(stderr, "The window system could not be reached: %s\n", SDL_GetError());
    unreachable = true;
    return false;
}

class SdlWindow : public Window {
  public:
    ~SdlWindow() override { Close(); }

    bool Open(const std::string& title) override {
        if (window_) {
            SDL_SetWindowTitle(window_, Win1252ToUtf8(title).c_str());
            return true;
        }
        if (!StartVideo()) return false;
        // Created at the desktop's size: a window resized to full screen afterwards can
        // keep a stale drawable on some X servers.
        SDL_DisplayMode mode{};
        int w = 1024, h = 768;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0) {
            w = mode.w;
            h = mode.h;
        }
        window_ = SDL_CreateWindow(Win1252ToUtf8(title).c_str(), 0, 0, w, h,
                                   SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_HIDDEN);
        if (!window_) return false;
        renderer_ = SDL_CreateRenderer(window_, -1, 0);
        OpenFonts();
        return true;
    }

    void Show() override {
        if (!window_) return;
        SDL_ShowWindow(window_);
        SDL_RaiseWindow(window_);
        SDL_SetWindowInputFocus(window_);
        WatchDisplayLoss(window_);
        const char* driver = SDL_GetCurrentVideoDriver();
        nativeWait_ =
            driver && (std::strcmp(driver, "x11") == 0 || std::strcmp(driver, "wayland") == 0);

        Refresh();
    }

    bool IsShown() const override {
        return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN);
    }

    void Close() override {
        for (TTF_Font** f : {&font_, &smallFont_}) {
            if (*f) TTF_CloseFont(*f);
            *f = nullptr;
        }
        // A lost display takes the window with it; touching it again ends the process.
        if (!DisplayLost()) {
            if (renderer_) SDL_DestroyRenderer(renderer_);
            if (window_) SDL_DestroyWindow(window_);
        }
        renderer_ = nullptr;
        window_ = nullptr;
    }

    bool IsOpen() const override { return window_ != nullptr; }

    std::vector<InputEvent> PumpEvents() override {
        std::vector<InputEvent> out;
        SDL_Event e;
        while (!DisplayLost() && SDL_PollEvent(&e)) {
            InputEvent ie;
            switch (e.type) {
                case SDL_QUIT:
                    ie.type = EventType::Quit;
                    out.push_back(ie);
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    ie.type = e.type == SDL_KEYDOWN ? EventType::KeyDown : EventType::KeyUp;
                    ie.keyCode = VirtualKeyFromSdl(e.key.keysym.sym, e.key.keysym.scancode,
                                                   e.key.keysym.mod);
                    ie.shift = ShiftBitsFromSdl(e.key.keysym.mod);
                    if (ie.keyCode) out.push_back(ie);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                case SDL_MOUSEBUTTONUP:
                case SDL_MOUSEMOTION:
                    if (MouseEventFromSdl(e, ie)) out.push_back(ie);
                    break;
                case SDL_MOUSEWHEEL:
                    ie.type = EventType::MouseWheel;
                    ie.wheel = e.wheel.y;
                    out.push_back(ie);
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_EXPOSED) Refresh();
                    break;
                default:
                    break;
            }
        }
        // A signal or the display's loss closes the window: once for the loss, and again
        // for every further signal, so that a quit that went astray is asked for anew.
        if (QuitUnreported()) {
            reportedSignals_ = QuitSignalCount();
            lossReported_ = DisplayLost();
            InputEvent quit;
            quit.type = EventType::Quit;
            quit.fromOutside = true;
            out.push_back(quit);
        }
        return out;
    }

    bool WaitForInput(double seconds) override {
        using Clock = std::chrono::steady_clock;
        auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(std::max(0.0, seconds)));
        bool events = !DisplayLost() && SDL_WasInit(SDL_INIT_EVENTS);
        if (events) SDL_PumpEvents();
        if (nativeWait_ && events && !OutsideQuit()) {
            if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return true;
            int ms = static_cast<int>(std::ceil(std::max(0.0, seconds) * 1000));
            if (ms > 0) SDL_WaitEventTimeout(nullptr, ms);
        } else {
            // Drivers without a wait of their own are looked at in short slices: few
            // wake-ups, and input is still seen within a few milliseconds.
            constexpr auto kSlice = std::chrono::milliseconds(4);
            for (;;) {
                if (QuitUnreported()) return true;
                if (events && SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return true;
                auto now = Clock::now();
                if (now >= end) return false;
                std::this_thread::sleep_for(std::min<Clock::duration>(end - now, kSlice));
                if (events && !DisplayLost()) SDL_PumpEvents();
            }
        }
        return QuitUnreported() || (!DisplayLost() && SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT));
    }

    bool QuitWaiting() override {
        if (QuitUnreported()) return true;
        if (DisplayLost() || !SDL_WasInit(SDL_INIT_EVENTS)) return false;
        // Fetching the events costs more than a look at a flag: at most every 50 ms, as a
        // long trigger chain asks often.
        const auto now = std::chrono::steady_clock::now();
        if (now - lastQuitLook_ < std::chrono::milliseconds(50)) return false;
        lastQuitLook_ = now;
        SDL_PumpEvents();
        return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0;
    }

    int MessageBox(const std::string& text, int style, const std::string& title) override {
        std::vector<int> ids = MessageBoxButtons(style);
        int focus = DefaultButtonIndex(style);
        SayBox(title, text);
        Say(ButtonName(ids[focus]));
        const int cancelId = CloseAnswer(ids);
        if (OutsideQuit()) return OutsideCloseAnswer(ids);
        BoxSurface surface(*this, title);
        if (!renderer_) return ids[focus];
        for (;;) {
            // Ended from outside: answered as closing the box; the window closes after.
            if (OutsideQuit()) {
                Refresh();
                return OutsideCloseAnswer(ids);
            }
            DrawBox(title, text, ids, focus);
            SDL_Event e;
            if (WhileModal) WhileModal();
            if (!SDL_WaitEventTimeout(&e, 20)) continue;
            if (e.type == SDL_QUIT) {
                SDL_PushEvent(&e);  // the window's own handler closes the program after the box
                Refresh();
                return OutsideCloseAnswer(ids);
            }
            if (e.type != SDL_KEYDOWN) continue;
            SDL_Keycode k = e.key.keysym.sym;
            int n = static_cast<int>(ids.size());
            if (k == SDLK_TAB || k == SDLK_RIGHT || k == SDLK_DOWN || k == SDLK_LEFT ||
                k == SDLK_UP) {
                bool back = k == SDLK_LEFT || k == SDLK_UP ||
                            (k == SDLK_TAB && (e.key.keysym.mod & KMOD_SHIFT));
                focus = (focus + (back ? n - 1 : 1)) % n;
                SayChange(ButtonName(ids[focus]));
            } else if (k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_SPACE) {
                Refresh();
                return ids[focus];
            } else if (k == SDLK_ESCAPE && cancelId) {
                Refresh();
                return cancelId;
            } else {
                // A button's first letter chooses it, as in the platform's own boxes.
                for (int id : ids) {
                    if (k < 128 && std::toupper(static_cast<int>(k)) == ButtonName(id)[0]) {
                        Refresh();
                        return id;
                    }
                }
            }
        }
    }

    bool InputBox(const std::string& prompt, const std::string& title,
                  const std::string& defaultText, std::string& answer) override {
        SayBox(title, prompt);
        if (!defaultText.empty()) Say(defaultText);
        answer.clear();
        if (OutsideQuit()) return false;
        BoxSurface surface(*this, title);
        std::string text = Win1252ToUtf8(defaultText);
        // The offered answer stands selected, as in the platform's own input boxes: what is
        // typed replaces it, and Backspace erases it whole.
        bool offered = !text.empty();
        auto type = [&](const std::string& utf8) {
            if (offered) text.clear();
            offered = false;
            text += utf8;
            SayChange(Utf8ToWin1252(utf8));
        };
        if (!renderer_) return false;
        bool accepted = false;
        SDL_StartTextInput();
        for (bool done = false; !done;) {
            if (OutsideQuit()) break;
            DrawBox(title, prompt, {kIdOk, kIdCancel}, -1, &text, offered);
            SDL_Event e;
            if (WhileModal) WhileModal();
            if (!SDL_WaitEventTimeout(&e, 20)) continue;
            if (e.type == SDL_TEXTINPUT) {
                type(e.text.text);
            } else if (e.type == SDL_KEYDOWN) {
                SDL_Keycode k = e.key.keysym.sym;
                if (k == SDLK_RETURN || k == SDLK_KP_ENTER) {
                    done = accepted = true;
                } else if (k == SDLK_ESCAPE) {
                    done = true;
                } else if (k == SDLK_BACKSPACE && !text.empty()) {
                    std::size_t cut = offered ? 0 : text.size() - 1;
                    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
                    const std::string erased = text.substr(cut);
                    text.erase(cut);
                    offered = false;
                    SayChange(Utf8ToWin1252(erased));
                } else if (k == SDLK_UP || k == SDLK_DOWN) {
                    SayChange(Utf8ToWin1252(text));  // the answer so far, heard again
                } else if (k == SDLK_v && (e.key.keysym.mod & KMOD_CTRL)) {
                    if (char* c = SDL_GetClipboardText()) {
                        type(c);
                        SDL_free(c);
                    }
                }
            } else if (e.type == SDL_QUIT) {
                SDL_PushEvent(&e);
                done = true;
            }
        }
        if (DisplayLost()) return false;
        SDL_StopTextInput();
        // Text typed while the box was open must not reach the key handler as keys.
        SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
        answer = accepted ? Utf8ToWin1252(text) : std::string();
        Refresh();
        return accepted;
    }

    std::string GetClipboard() override {
        if (DisplayLost()) return {};
        char* t = SDL_GetClipboardText();
        std::string s = t ? Utf8ToWin1252(t) : std::string();
        SDL_free(t);
        return s;
    }

    void SetClipboard(const std::string& text) override {
        if (DisplayLost()) return;
        SDL_SetClipboardText(Win1252ToUtf8(text).c_str());
    }

    void Refresh() override {
        if (!renderer_ || DisplayLost()) return;
        DrawControls();
        SDL_RenderPresent(renderer_);
    }

    bool ReadPixels(std::vector<unsigned>& pixels, int& width, int& height) override {
        if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return false;
        // Read before presenting: the back buffer is undefined once presented.
        DrawControls();
        pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
        bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                         pixels.data(), width * 4) == 0;
        SDL_RenderPresent(renderer_);
        return read;
    }
    bool CenterPointer() override { return CenterPointerIn(window_); }

    void ShowList(const std::vector<std::string>& rows, int selected) override {
        listRows_ = rows;
        listSelected_ = selected;
        listShown_ = true;
        Refresh();
    }

    void HideList() override {
        listShown_ = false;
        listRows_.clear();
        Refresh();
    }

    void ShowHelpPanel(const HelpPanel& panel) override {
        help_ = panel;
        helpShown_ = true;
        Refresh();
    }

    void HideHelpPanel() override {
        helpShown_ = false;
        help_ = {};
        Refresh();
    }

    [[noreturn]] void ExitProgram(int code) override {
        Close();
        if (!DisplayLost()) SDL_Quit();
        std::exit(code);
    }

  private:
    static bool OutsideQuit() { return QuitSignalled() || DisplayLost(); }
    bool QuitUnreported() const {
        return QuitSignalCount() != reportedSignals_ || (DisplayLost() && !lossReported_);
    }

    // A box before the main window exists (a start-up prompt or a fatal message) gets a
    // small window of its own, closed again after the answer.
    struct BoxSurface {
        SdlWindow& w;
        bool own = false;
        bool shownForBox = false;
        explicit BoxSurface(SdlWindow& window, const std::string& title) : w(window) {
            if (w.window_ && !w.IsShown()) {
                // The main window is still hidden during start-up: it shows for the box
                // alone, so that the box can be seen and take keys.
                w.Show();
                shownForBox = true;
            }
            if (w.window_) return;
            if (!StartVideo()) return;
            w.window_ = SDL_CreateWindow(Win1252ToUtf8(title).c_str(), SDL_WINDOWPOS_CENTERED,
                                         SDL_WINDOWPOS_CENTERED, 900, 500, 0);
            if (!w.window_) return;
            own = true;
            w.renderer_ = SDL_CreateRenderer(w.window_, -1, 0);
            w.OpenFonts();
            SDL_RaiseWindow(w.window_);
            SDL_SetWindowInputFocus(w.window_);
        }
        ~BoxSurface() {
            if (own) w.Close();
            if (shownForBox && w.window_) SDL_HideWindow(w.window_);
        }
    };

    void OpenFonts() {
        if (font_ || !(TTF_WasInit() || TTF_Init() == 0)) return;
        font_ = TTF_OpenFont(kFontPath, 28);
        smallFont_ = TTF_OpenFont(kFontPath, 22);
    }

    void DrawControls() {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (int i = 0; i < kMazeShapes; ++i) DrawShape(Ctl(Control::SHPMaze, i));
        for (int i = 0; i < kMonsterShapes; ++i) DrawShape(Ctl(Control::SHPMonster, i));
        DrawShape(Ctl(Control::SHPMan));
        for (Control c : {Control::LBLTitle1, Control::LBLTitle2, Control::LBLDirection}) {
            const ControlState& s = Ctl(c);
            if (s.visible)
                DrawText(font_, Win1252ToUtf8(s.text), s.left / kTwipsPerPixel,
                         s.top / kTwipsPerPixel, s.color, true);
        }
        if (listShown_) DrawList();
        if (helpShown_) DrawHelp();
    }

    // The help window: the index on the left, the topic on the right with its selected
    // block marked, the Close button below; the control with the focus is framed.
    void DrawHelp() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        SDL_Rect panel{w / 16, h / 16, w * 7 / 8, h * 7 / 8};
        SDL_SetRenderDrawColor(renderer_, 24, 24, 24, 255);
        SDL_RenderFillRect(renderer_, &panel);
        DrawText(smallFont_, Win1252ToUtf8(help_.caption), panel.x + 8, panel.y + 4, 0xFFFFFF,
                 false);
        constexpr int kRowHeight = 24;
        SDL_Rect index{panel.x + 8, panel.y + 32, panel.w / 3, panel.h - 88};
        SDL_Rect text{index.x + index.w + 8, index.y, panel.w - index.w - 24, index.h};
        SDL_Rect button{panel.x + panel.w - 128, panel.y + panel.h - 48, 120, 40};
        const SDL_Rect* frames[] = {&index, &text, &button};
        for (int i = 0; i < 3; ++i) {
            bool focused = help_.focus == i;
            SDL_SetRenderDrawColor(renderer_, 255, focused ? 255 : 128, focused ? 0 : 128, 255);
            SDL_RenderDrawRect(renderer_, frames[i]);
        }
        DrawText(smallFont_, "Close", button.x + 30, button.y + 8, 0xFFFFFF, false);
        const int visible = std::max(1, (index.h - 8) / kRowHeight);
        const int count = static_cast<int>(help_.rows.size());
        const int first = std::clamp(help_.selected - visible + 1, 0, std::max(0, count - visible));
        // Rows and lines longer than their pane are cut at its edge.
        ClipTo(index);
        for (int i = first; i < count && i < first + visible; ++i) {
            SDL_Rect row{index.x + 4, index.y + 4 + (i - first) * kRowHeight, index.w - 8,
                         kRowHeight};
            bool selected = i == help_.selected;
            if (selected) {
                SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
                SDL_RenderFillRect(renderer_, &row);
            }
            DrawText(smallFont_, Win1252ToUtf8(help_.rows[static_cast<std::size_t>(i)]), row.x + 4,
                     row.y, selected ? 0x000000 : 0xFFFFFF, false);
        }
        const int lines = static_cast<int>(help_.text.size());
        const int top = std::max(0, help_.blockFirst);
        ClipTo(text);
        for (int i = top; i < lines && i < top + visible; ++i) {
            bool inBlock = i < help_.blockFirst + help_.blockCount;
            DrawText(smallFont_, Win1252ToUtf8(help_.text[static_cast<std::size_t>(i)]), text.x + 4,
                     text.y + 4 + (i - top) * kRowHeight, inBlock ? 0xFFFF80 : 0xC0C0C0, false);
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
    }

    // Drawing keeps inside the frame of a pane.
    void ClipTo(const SDL_Rect& frame) {
        SDL_Rect inside{frame.x + 1, frame.y + 1, frame.w - 2, frame.h - 2};
        SDL_RenderSetClipRect(renderer_, &inside);
    }

    // The builder's list box: a panel in the middle, the selected row highlighted and
    // kept in view.
    void DrawList() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        SDL_Rect panel{w / 4, h / 8, w / 2, h * 3 / 4};
        SDL_SetRenderDrawColor(renderer_, 16, 16, 64, 255);
        SDL_RenderFillRect(renderer_, &panel);
        SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
        SDL_RenderDrawRect(renderer_, &panel);
        constexpr int kRowHeight = 32;
        const int visible = std::max(1, (panel.h - 16) / kRowHeight);
        const int count = static_cast<int>(listRows_.size());
        const int first = std::clamp(listSelected_ - visible + 1, 0, std::max(0, count - visible));
        ClipTo(panel);
        for (int i = first; i < count && i < first + visible; ++i) {
            SDL_Rect row{panel.x + 8, panel.y + 8 + (i - first) * kRowHeight, panel.w - 16,
                         kRowHeight};
            bool selected = i == listSelected_;
            if (selected) {
                SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
                SDL_RenderFillRect(renderer_, &row);
            }
            DrawText(smallFont_, Win1252ToUtf8(listRows_[static_cast<std::size_t>(i)]), row.x + 8,
                     row.y + 3, selected ? 0x000000 : 0xFFFFFF, false);
        }
        SDL_RenderSetClipRect(renderer_, nullptr);
    }

    void DrawShape(const ControlState& s) {
        if (!s.visible || s.width <= 0 || s.height <= 0) return;
        SDL_SetRenderDrawColor(renderer_, (s.color >> 16) & 255, (s.color >> 8) & 255,
                               s.color & 255, 255);
        SDL_Rect r{s.left / kTwipsPerPixel, s.top / kTwipsPerPixel, s.width / kTwipsPerPixel,
                   s.height / kTwipsPerPixel};
        SDL_RenderFillRect(renderer_, &r);
    }

    // Draws one line; centred on the window when `centre` is set. Returns its height.
    int DrawText(TTF_Font* font, const std::string& utf8, int x, int y, unsigned color,
                 bool centre) {
        if (!font || utf8.empty()) return 0;  // an empty text renders no surface
        SDL_Color c{Uint8((color >> 16) & 255), Uint8((color >> 8) & 255), Uint8(color & 255), 255};
        SDL_Surface* surf = TTF_RenderUTF8_Blended(font, utf8.c_str(), c);
        if (!surf) return 0;
        SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, surf);
        if (centre) {
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(renderer_, &w, &h);
            x = (w - surf->w) / 2;
        }
        SDL_Rect r{x, y, surf->w, surf->h};
        SDL_RenderCopy(renderer_, tex, nullptr, &r);
        SDL_DestroyTexture(tex);
        int height = surf->h;
        SDL_FreeSurface(surf);
        return height;
    }

    std::vector<std::string> Wrap(const std::string& utf8, int width) {
        std::vector<std::string> lines;
        for (const std::string& para : SplitLines(utf8)) {
            std::string line;
            std::size_t pos = 0;
            while (pos <= para.size()) {
                std::size_t sp = para.find(' ', pos);
                if (sp == std::string::npos) sp = para.size();
                std::string word = para.substr(pos, sp - pos);
                std::string tryLine = line.empty() ? word : line + " " + word;
                int w = 0, h = 0;
                if (smallFont_) TTF_SizeUTF8(smallFont_, tryLine.c_str(), &w, &h);
                if (w > width && !line.empty()) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = tryLine;
                }
                pos = sp + 1;
            }
            lines.push_back(line);
        }
        return lines;
    }

    void DrawBox(const std::string& title, const std::string& text, const std::vector<int>& ids,
                 int focus, const std::string* edit = nullptr, bool editSelected = false) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        DrawControls();
        SDL_Rect box{w / 8, h / 4, w * 3 / 4, h / 2};
        SDL_SetRenderDrawColor(renderer_, 32, 32, 96, 255);
        SDL_RenderFillRect(renderer_, &box);
        SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
        SDL_RenderDrawRect(renderer_, &box);
        int y = box.y + 16;
        y += DrawText(font_, Win1252ToUtf8(title), box.x + 20, y, 0xFFFF80, false) + 12;
        for (const auto& line : Wrap(Win1252ToUtf8(text), box.w - 40))
            y += DrawText(smallFont_, line, box.x + 20, y, 0xFFFFFF, false) + 4;
        if (edit) {
            SDL_Rect field{box.x + 20, y + 8, box.w - 40, 40};
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderFillRect(renderer_, &field);
            ClipTo(field);
            int selectedWidth = 0, lineHeight = 0;
            if (editSelected && smallFont_)
                TTF_SizeUTF8(smallFont_, edit->c_str(), &selectedWidth, &lineHeight);
            if (selectedWidth > 0) {
                SDL_Rect selection{field.x + 6, field.y + 6, selectedWidth, lineHeight};
                SDL_SetRenderDrawColor(renderer_, 40, 80, 200, 255);
                SDL_RenderFillRect(renderer_, &selection);
            }
            DrawText(smallFont_, *edit + "_", field.x + 6, field.y + 6, 0xFFFF00, false);
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
        int bx = box.x + 20, by = box.y + box.h - 60;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            SDL_Rect b{bx, by, 140, 44};
            bool focused = static_cast<int>(i) == focus;
            SDL_SetRenderDrawColor(renderer_, focused ? 255 : 90, focused ? 255 : 90,
                                   focused ? 255 : 90, 255);
            SDL_RenderFillRect(renderer_, &b);
            DrawText(smallFont_, ButtonName(ids[i]), b.x + 12, b.y + 8,
                     focused ? 0x000000 : 0xFFFFFF, false);
            bx += 160;
        }
        SDL_RenderPresent(renderer_);
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool nativeWait_ = false;  // the video driver sleeps until input arrives
    // The outside requests to quit handed out: the signals so far, the display's loss.
    int reportedSignals_ = 0;
    bool lossReported_ = false;
    std::chrono::steady_clock::time_point lastQuitLook_{};  // the events' last look for a close
    TTF_Font* font_ = nullptr;
    TTF_Font* smallFont_ = nullptr;
    bool listShown_ = false;
    std::vector<std::string> listRows_;
    int listSelected_ = -1;
    bool helpShown_ = false;
    HelpPanel help_;
};

}  // namespace

Window* MakeSdlWindow() {
    return new SdlWindow();
}

}  // namespace vorrik::platform
