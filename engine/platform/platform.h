#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vorrik::platform {

class SoundDevice;
class SpeechOutput;

// ---------------------------------------------------------------- clock
class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds since an arbitrary start; never goes back.
    virtual double Monotonic() = 0;
    // Local time of day in seconds since midnight, with its fraction.
    virtual double TimeOfDay() = 0;
    virtual void Sleep(double seconds) = 0;
};

// ---------------------------------------------------------------- window
// The help window as drawn: the index list with its selected row, the topic text box with
// its selected block of lines, and which of the list (0), text box (1) and Close button
// (2) has the focus. Texts are Windows-1252.
struct HelpPanel {
    std::string caption;
    std::vector<std::string> rows;
    int selected = -1;
    std::vector<std::string> text;
    int blockFirst = 0, blockCount = 0;
    int focus = 0;
};

enum class EventType { KeyDown, KeyUp, MouseDown, MouseUp, MouseMove, MouseWheel, Quit };

// Key codes are the Windows virtual-key numbers that the game's setting files use;
// shift holds the bits 1 Shift, 2 Ctrl, 4 Alt.
struct InputEvent {
    EventType type = EventType::KeyDown;
    int keyCode = 0;
    int shift = 0;
    int button = 0;  // mouse: 1 left, 2 right, 4 middle; a move gives every button held
    int x = 0, y = 0;
    int wheel = 0;
    // Quit: asked for from outside the window (a signal, the display lost), not by its
    // player, and so ended at once whatever the game has in hand.
    bool fromOutside = false;
};

// Message box styles and answers, as the engine's data and scripts give them.
enum : int {
    kMbOkOnly = 0,
    kMbOkCancel = 1,
    kMbAbortRetryIgnore = 2,
    kMbYesNoCancel = 3,
    kMbYesNo = 4,
    kMbRetryCancel = 5,
    kMbCritical = 16,
    kMbQuestion = 32,
    kMbExclamation = 48,
    kMbInformation = 64,
    kMbDefaultButton2 = 256,
    kMbDefaultButton3 = 512,
};
enum : int {
    kIdOk = 1,
    kIdCancel = 2,
    kIdAbort = 3,
    kIdRetry = 4,
    kIdIgnore = 5,
    kIdYes = 6,
    kIdNo = 7
};

// The buttons of a style, in the order shown, as answer codes.
std::vector<int> MessageBoxButtons(int style);
// "OK", "Cancel", "Yes" ... for an answer code.
const char* ButtonName(int id);
// The index of the button that has the focus when a box of this style opens.
int DefaultButtonIndex(int style);
// The answer of closing a box with these buttons (Escape, the window's close): Cancel, or
// its only button; 0 when it has neither, and only a button answers it.
int CloseAnswer(const std::vector<int>& buttons);
// The answer of a box the program's end closes from outside: its close answer, else its last
// button.
int OutsideCloseAnswer(const std::vector<int>& buttons);

// The main window's controls that engine code sets.
enum class Control { LBLTitle1, LBLTitle2, LBLDirection, SHPMan, SHPMonster, SHPMaze };
constexpr int kMonsterShapes = 4;  // SHPMonster(0..3)
constexpr int kMazeShapes = 6;     // SHPMaze(0..5)

struct ControlState {
    std::string text;  // Windows-1252
    bool visible = false;
    int left = 0, top = 0, width = 0, height = 0;
    unsigned color = 0xFFFFFF;  // 0xRRGGBB
};

// Thrown by a backend that intercepts program exit (tests), so the exit can be observed.
struct ProgramExit {
    int code;
};

class Window {
  public:
    virtual ~Window() = default;
    // The first call creates the window hidden; later calls change its caption.
    virtual bool Open(const std::string& title) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Start-up shows the window once it is ready; it then takes the keyboard focus.
    virtual void Show() = 0;
    virtual bool IsShown() const = 0;
    // One pass of the event pump: every event pending now.
    virtual std::vector<InputEvent> PumpEvents() = 0;
    // Sleeps until input is waiting or `seconds` have passed, whichever comes first; the
    // input stays for the next PumpEvents. True when input is waiting.
    virtual bool WaitForInput(double seconds) = 0;
    // True when a request to end the program (a signal, the display lost, the window's
    // close) waits for the next PumpEvents; the other input stays where it is.
    virtual bool QuitWaiting() { return false; }
    // Modal boxes; texts are Windows-1252. InputBox returns false when cancelled.
    virtual int MessageBox(const std::string& text, int style, const std::string& title) = 0;
    virtual bool InputBox(const std::string& prompt, const std::string& title,
                          const std::string& defaultText, std::string& answer) = 0;
    virtual std::string GetClipboard() = 0;
    virtual void SetClipboard(const std::string& text) = 0;
    // Draws the controls as they stand.
    virtual void Refresh() = 0;
    // Draws the controls and reads the picture back as 0xAARRGGBB pixels, row by row;
    // false where the backend draws nothing.
    virtual bool ReadPixels(std::vector<unsigned>& pixels, int& width, int& height) {
        return false;
    }
    // Puts the mouse pointer in the middle of the window; the move it makes arrives as a
    // mouse move like any other. False when the pointer could not be moved.
    virtual bool CenterPointer() { return false; }
    [[noreturn]] virtual void ExitProgram(int code) = 0;

    // The builder's list box, drawn over the controls: its rows (Windows-1252) and the
    // selected one (from 0, -1 none). ShowList draws it as given, again after every
    // change; HideList takes it away.
    virtual void ShowList(const std::vector<std::string>& rows, int selected) = 0;
    virtual void HideList() = 0;
    // The system beep of a refused command. False where the window has no beep of its
    // own, and the caller sounds one through the sound device.
    virtual bool Beep() { return false; }
    // The help window, drawn over the controls as given, again after every change.
    virtual void ShowHelpPanel(const HelpPanel& panel) {}
    virtual void HideHelpPanel() {}

    // Raises a subscript error for an index outside the control array.
    ControlState& Ctl(Control c, int index = 0);

    // Every box is spoken as well as shown (Windows-1252 text): the window hands its title
    // and text to Announce when it opens, then the focused button or the offered answer,
    // each to be said after what came before. Later changes go to AnnounceChange, to be
    // said at once: the newly focused button, each character typed or erased (a text of one
    // character), the answer asked for again (empty when there is none yet). Without it
    // they go to Announce.
    std::function<void(const std::string&)> Announce;
    std::function<void(const std::string&)> AnnounceChange;
    // Runs on every pass of a box's own event loop, so that speech and streams go on
    // while the box waits for its answer.
    std::function<void()> WhileModal;

  protected:
    void Say(const std::string& text) {
        if (Announce) Announce(text);
    }
    // A box's title and text, as one opens; a box without a title says its text alone.
    void SayBox(const std::string& title, const std::string& text) {
        Say(title.find_first_not_of(' ') == std::string::npos ? text : title + ". " + text);
    }
    void SayChange(const std::string& text) {
        if (AnnounceChange) {
            AnnounceChange(text);
        } else {
            Say(text);
        }
    }

  private:
    std::array<ControlState, 4> labelsAndMan_{};
    std::array<ControlState, kMonsterShapes> monsters_{};
    std::array<ControlState, kMazeShapes> maze_{};
};

// ---------------------------------------------------------------- input devices
struct JoystickState {
    std::array<int, 8> axes{};  // -32768..32767
    std::array<bool, 32> buttons{};
    int pov = -1;  // hundredths of a degree clockwise from north, -1 centred
};

class InputDevices {
  public:
    virtual ~InputDevices() = default;
    virtual int JoystickCount() = 0;
    virtual std::string JoystickName(int index) = 0;
    virtual bool OpenJoystick(int index) = 0;
    virtual void CloseJoystick() = 0;
    virtual bool PollJoystick(JoystickState& state) = 0;
};

// ---------------------------------------------------------------- outside programs
class Programs {
  public:
    virtual ~Programs() = default;
    // Starts a program without a shell, arguments as given; false when it cannot start.
    virtual bool Start(const std::vector<std::string>& argv) = 0;
    // Runs a program without a shell and waits for the first line of its output, running
    // `whileWaiting` meanwhile (see RunProgramForFirstLine); false when it cannot start or
    // does not answer in time.
    virtual bool Ask(const std::vector<std::string>& argv, double timeoutSeconds,
                     std::string& firstLine, const std::function<void()>& whileWaiting) = 0;
};

// ---------------------------------------------------------------- the set in use
struct Platform {
    Clock* clock = nullptr;
    Window* window = nullptr;
    SoundDevice* sound = nullptr;
    SpeechOutput* speech = nullptr;
    InputDevices* input = nullptr;
    Programs* programs = nullptr;
};

// The platform the engine talks to. Installs the headless backend when none is set.
Platform& Plat();
void Install(const Platform& p);

// The system beep: the window's own, or a short tone on the sound device.
void Beep();

}  // namespace vorrik::platform
