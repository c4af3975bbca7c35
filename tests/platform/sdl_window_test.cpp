// The SDL main window on the dummy video driver: its visibility, and keys pushed as SDL
// events coming out of its event pump.
#include <SDL.h>
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/platform/sdl_window.h"

namespace vorrik::platform {
namespace {

// Opens a real SDL window for each test without showing it. Tests that need input push it into
// SDL's own queue, where the window looks for it.
class SdlWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        window.reset(MakeSdlWindow());
        // If this fails, the test body is skipped, so the tests can take an open window for
        // granted.
        ASSERT_TRUE(window->Open("Echo Caverns")) << SDL_GetError();
    }
    void TearDown() override {
        // Closed before the subsystems it draws with are shut down; the object itself lives until
        // the fixture is destroyed.
        window->Close();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    std::unique_ptr<Window> window;
};

TEST_F(SdlWindowTest, TheWindowIsCreatedHiddenAndShownOnRequest) {
    EXPECT_TRUE(window->IsOpen());
    EXPECT_FALSE(window->IsShown());
    // Opening a window that is already open must leave its visibility alone, so a change of
    // caption cannot bring it up early.
    window->Open("Echo Caverns - level 1");  // a new caption does not show it either
    EXPECT_FALSE(window->IsShown());
    window->Show();
    EXPECT_TRUE(window->IsShown());
}

TEST_F(SdlWindowTest, KeysOfOtherLayoutsComeOutOfTheEventPump) {
    struct Case {
        SDL_Keycode key;
        SDL_Scancode position;
        Uint16 mod;
        int code, shift;
    } cases[] = {
        {SDLK_AMPERSAND, SDL_SCANCODE_1, KMOD_NONE, '1', 0},         // AZERTY
        {0xFC, SDL_SCANCODE_LEFTBRACKET, KMOD_NONE, 0xDB, 0},        // German u umlaut
        {SDLK_PLUS, SDL_SCANCODE_RIGHTBRACKET, KMOD_NONE, 0xDD, 0},  // German plus
        {0x439, SDL_SCANCODE_Q, KMOD_NONE, 'Q', 0},                  // Cyrillic
        {SDLK_MODE, SDL_SCANCODE_RALT, KMOD_MODE, 0x12, 4},          // AltGr
    };
    // Pumping first fetches what the driver still holds, such as the events of opening the window,
    // into the queue; the flush then drops it all. Flushing alone could let those turn up among
    // the keys pushed below.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = c.key;
        e.key.keysym.scancode = c.position;
        e.key.keysym.mod = c.mod;
        // SDL copies the event into its queue, so the local one may go out of scope before the
        // pump.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    // The pump may return events of other kinds too, so only the key presses are kept, in the
    // order they were pushed.
    std::vector<InputEvent> keys;
    for (const InputEvent& e : window->PumpEvents())
        if (e.type == EventType::KeyDown) keys.push_back(e);
    // An ASSERT, because the loop below uses one index for both lists and needs them equally long.
    ASSERT_EQ(keys.size(), std::size(cases));
    for (std::size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(keys[i].keyCode, cases[i].code) << i;
        EXPECT_EQ(keys[i].shift, cases[i].shift) << i;
    }
}

TEST_F(SdlWindowTest, TheListBoxIsDrawnWithItsSelectedRowUntilHidden) {
    window->Show();
    std::vector<unsigned> pixels;
    int w = 0, h = 0;
    // Pixels lie row after row, w to a row. The mask drops the top byte and leaves the three
    // colour bytes.
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y * w + x)] & 0xFFFFFF; };
    window->ShowList({"Alpha", "Beta", "Gamma"}, 1);
    if (!window->ReadPixels(pixels, w, h)) GTEST_SKIP() << "the renderer reads nothing back";
    // Rows of 32 pixels inside a panel a quarter in and an eighth down; a spot left of
    // each row's text.
    const int x = w / 4 + 10, first = h / 8 + 8 + 1;
    // At 640 by 480 the panel starts at (160, 60), so x is 170 and first is 69: ten pixels in from
    // the left, clear of the text, and just inside the first row. The next rows are read at 101
    // and 133.
    EXPECT_EQ(at(x, first), 0x101040u) << "an unselected row";
    EXPECT_EQ(at(x, first + 32), 0xFFFFFFu) << "the selected row";
    EXPECT_EQ(at(x, first + 64), 0x101040u);
    window->ShowList({"Alpha", "Beta", "Gamma"}, 2);
    ASSERT_TRUE(window->ReadPixels(pixels, w, h));
    // A new ShowList replaces the old list: the row that was selected has to be repainted as an
    // ordinary one.
    EXPECT_EQ(at(x, first + 32), 0x101040u);
    EXPECT_EQ(at(x, first + 64), 0xFFFFFFu) << "the selection moved";
    window->HideList();
    ASSERT_TRUE(window->ReadPixels(pixels, w, h));
    // The row selected last would be white here if the list were still on the screen. Black is the
    // bare window.
    EXPECT_EQ(at(x, first + 64), 0u) << "gone";
}

// Events as a keyboard brings them into a box: the text of each typed character, and the
// key of each other key.
void PushText(const char* utf8) {
    // Zeroed so that the fields not set below have known values.
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Copies at most what the event's fixed array holds and ends it with a zero, so a longer text
    // would be cut short.
    SDL_strlcpy(e.text.text, utf8, sizeof e.text.text);
    SDL_PushEvent(&e);
}

// Sets the symbol only and leaves the position at 0, the unknown one, so the box must recognise
// these keys by symbol.
void PushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

TEST_F(SdlWindowTest, TypingReplacesTheOfferedAnswerAndEveryCharacterIsSpoken) {
    struct Case {
        const char* what;
        const char* offered;
        // One entry for each key stroke, turned into SDL events in the loop below.
        std::vector<const char*> typed;  // "\b" Backspace, "^" Up
        std::string answer;
        // First the title with the question, then the offered answer if there is one. A typed or
        // erased character is spoken alone, and Up speaks the whole answer: after 7, 8 and
        // Backspace that is "7".
        std::vector<std::string> heard;
    } cases[] = {
        {"a typed character replaces the offered answer, Backspace erases, Up repeats",
         "2.5",
         {"7", "8", "\b", "^"},
         "7",
         {"Difficulty. How hard?", "2.5", "7", "8", "8", "7"}},
        {"Backspace on the offered answer erases it whole",
         "abc",
         {"\b", "x", "^"},
         "x",
         {"Difficulty. How hard?", "abc", "abc", "x", "x"}},
        {"nothing offered", "", {"1", "2"}, "12", {"Difficulty. How hard?", "1", "2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> heard;
        // Holds a reference to this pass's list, so it is set anew for every case.
        window->Announce = [&](const std::string& t) { heard.push_back(t); };
        SDL_PumpEvents();
        // Nothing left over from opening the window or from the case before may be taken as
        // typing.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        for (const char* t : c.typed) {
            if (std::string(t) == "\b") {
                PushKey(SDLK_BACKSPACE);
            } else if (std::string(t) == "^") {
                PushKey(SDLK_UP);
            } else {
                // A keyboard sends the key press and then the text. Pushing both shows that the
                // box takes the character once, from the text.
                PushKey(static_cast<SDL_Keycode>(t[0]));  // the key itself brings no text
                PushText(t);
            }
        }
        // InputBox does not return until it is answered, so the closing Return, like the rest of
        // the typing, has to be in the queue before the call.
        PushKey(SDLK_RETURN);
        std::string answer;
        EXPECT_TRUE(window->InputBox("How hard?", "Difficulty", c.offered, answer));
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(heard, c.heard);
    }
}

TEST_F(SdlWindowTest, MovingToAnotherButtonSpeaksIt) {
    // The box speaks through two hooks: its text and first button go to Announce, later moves to
    // AnnounceChange. Separate lists show which one was used.
    std::vector<std::string> heard, moves;
    window->Announce = [&](const std::string& t) { heard.push_back(t); };
    window->AnnounceChange = [&](const std::string& t) { moves.push_back(t); };
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    PushKey(SDLK_RIGHT);
    PushKey(SDLK_TAB);
    PushKey(SDLK_LEFT);
    PushKey(SDLK_RETURN);
    // The focus starts on Yes; Right moves to No, Tab to Cancel and Left back to No, which Return
    // then chooses.
    EXPECT_EQ(window->MessageBox("Save first?", kMbYesNoCancel, "Quit"), kIdNo);
    EXPECT_EQ(heard, (std::vector<std::string>{"Quit. Save first?", "Yes"}));
    EXPECT_EQ(moves, (std::vector<std::string>{"No", "Cancel", "No"}));
}

TEST_F(SdlWindowTest, TheHelpWindowKeepsItsTextsInsideTheirPanes) {
    window->Show();
    HelpPanel panel;
    panel.caption = "HELP";
    // Far wider than the panes, so without clipping these lines would run over the gap and out of
    // the panel, where the pixels are read.
    panel.rows = {std::string(400, 'W'), "2 Short"};
    panel.selected = 1;
    panel.text = {std::string(600, 'M'), "short"};
    panel.blockCount = 2;
    panel.focus = 1;
    window->ShowHelpPanel(panel);
    std::vector<unsigned> pixels;
    int w = 0, h = 0;
    if (!window->ReadPixels(pixels, w, h)) GTEST_SKIP() << "the renderer reads nothing back";
    auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y * w + x)] & 0xFFFFFF; };
    // The panel's layout: the index on the left third, the text right of it, 8 pixels apart,
    // and 8 pixels of the panel right of the text; both hold their first line at the top.
    const int panelX = w / 16, panelY = h / 16, panelW = w * 7 / 8;
    // At 640 by 480 the panel runs from x 40 to 600. The index takes 48 to 234, the text 242 to
    // 592, which leaves the gaps 234 to 242 and 592 to 600 to be checked.
    const int indexX = panelX + 8, indexW = panelW / 3, top = panelY + 32;
    const int textRight = indexX + indexW + 8 + (panelW - indexW - 24);
    // Covers the height of the first line only, where both long texts stand.
    for (int y = top + 4; y < top + 28; ++y) {
        // Keeps one pixel off either pane, so that their edges do not count; what lies between
        // must be the plain panel colour.
        for (int x = indexX + indexW + 1; x < indexX + indexW + 7; ++x)
            ASSERT_EQ(at(x, y), 0x181818u) << "between the panes at " << x << "," << y;
        for (int x = textRight + 1; x < panelX + panelW; ++x)
            ASSERT_EQ(at(x, y), 0x181818u) << "right of the text at " << x << "," << y;
        // Two pixels beyond the panel's right edge the window must still be black, so the long
        // text has not run out of the panel either.
        ASSERT_EQ(at(panelX + panelW + 2, y), 0u) << "outside the panel";
    }
    window->HideHelpPanel();
}

}  // namespace
}  // namespace vorrik::platform
