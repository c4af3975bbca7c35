// What a screen reader would have read from the engine's windows is spoken by the engine
// itself, in every speech mode, with and without a speech server: each window's texts reach
// the speech output in order, and none is cut off by the next.
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_state.h"
#include "engine/audio/speech.h"
#include "engine/data/definition.h"
#include "engine/input/help_window.h"
#include "engine/input/input_state.h"
#include "engine/input/list_box.h"
#include "engine/input/script_menu.h"
#include "engine/shell/shell.h"
#include "engine/start/main_window.h"
#include "engine_test.h"

namespace vorrik {
namespace {

constexpr int kEnter = 13, kEscape = 27, kUp = 38, kDown = 40;
// Keys come this far apart: what one key brought is heard whole before the next.
constexpr double kKeyGap = 5;

class WindowSpeechTest : public testing::EngineTest {
  protected:
    // Presses the keys one after another from a second on.
    void Keys(const std::vector<int>& keys) {
        double t = hp->clock.now + 1;
        for (int key : keys) hp->window.PressAt(t += kKeyGap, key);
    }
    // Runs one window; afterwards its expected texts must stand in the speech output, in
    // this order and uncut, among what was said while it ran.
    void Expect(const char* window, const std::function<void()>& run,
                const std::vector<std::string>& texts) {
        SCOPED_TRACE(window);
        const std::size_t from = hp->speech.spoken.size();
        run();
        hp->clock.Sleep(30);  // all is said before the next window opens
        std::string heard;
        for (std::size_t i = from; i < hp->speech.spoken.size(); ++i)
            heard += "[" + hp->speech.spoken[i].route + "] " + hp->speech.spoken[i].text +
                     (hp->speech.spoken[i].cut ? " (cut)" : "") + "\n";
        std::size_t at = from;
        for (const std::string& text : texts) {
            while (at < hp->speech.spoken.size() && hp->speech.spoken[at].text != text) ++at;
            ASSERT_LT(at, hp->speech.spoken.size()) << "not heard in order: " << text << "\n"
                                                    << heard;
            EXPECT_FALSE(hp->speech.spoken[at].cut) << "cut off: " << text << "\n" << heard;
            ++at;
        }
    }
};

TEST_F(WindowSpeechTest, EveryWindowIsHeardInEverySpeechModeWithAndWithoutASpeechServer) {
    for (int mode : {0, 1, 2, 3, 4}) {
        for (bool server : {true, false}) {
            SCOPED_TRACE("speech mode " + std::to_string(mode) +
                         (server ? " with a speech server" : " without a speech server"));
            const auto folders = Shell.Folders;
            ResetEngineState();
            Shell.Folders = folders;
            hp = &platform::UseHeadless();
            hp->speech.screenReaderAvailable = server;
            InstallBoxSpeech();
            Def.GameCode = "QEL";
            WriteAll(Shell.Folders.GameFolder + "QEL.TXT",
                     "+1 Basics\r\n++1.1 Walking\r\nWalk with the arrows.\r\n+2 More\r\n"
                     "++2.1 Running\r\nRun.\r\n");
            Audio.SpeechMode = mode;
            TTSSetup(mode, false);
            hp->clock.Sleep(30);
            // The primary channel speaks the engine's own messages in the modes that speak.
            const bool messagesSpoken = Audio.TTSPrimaryMode == 1 || Audio.TTSPrimaryMode == 3;

            Expect("the help window",
                   [&] {
                       Keys({kDown, kUp, kEnter, kEnter, kEscape});
                       ShowHelpWindow();
                   },
                   {"HELP", "1 Basics", "2 More", "1 Basics", "1.1 Walking",
                    "Walk with the arrows. \n"});
            Expect("a message box", [] { AskMsgBox("Really quit?", platform::kMbYesNo, "Quit"); },
                   {"Quit. Really quit?", "Yes"});
            Expect("a box without a title", [] { AskMsgBox("Saved.", platform::kMbOkOnly, ""); },
                   {"Saved.", "OK"});
            Expect("an input box",
                   [&] {
                       std::string answer;
                       hp->window.AnswerNextInput(std::string("3"));
                       hp->window.InputBox("How hard?", "Difficulty", "2.5", answer);
                   },
                   {"Difficulty. How hard?", "2.5"});
            std::vector<std::string> list{"Alpha", "Beta"};
            if (messagesSpoken) list.insert(list.begin(), "Select a region.");
            Expect(
                "a list box",
                [&] {
                    speak("Select a region.");
                    OpenListBox();
                    AddListRow("Alpha", 1);
                    AddListRow("Beta", 2);
                    Keys({kDown, kEnter});
                    EXPECT_EQ(AcceptListBox(), 2);
                },
                list);
            std::vector<std::string> menu{"North", "South"};
            if (messagesSpoken) menu.insert(menu.begin(), "Which way?");
            Expect(
                "a spoken menu",
                [&] {
                    speak("Which way?");
                    Input.InMenu = true;
                    Keys({kDown, kEnter});
                    EXPECT_EQ(RunScriptMenu("##North##South", 0, std::nullopt), 2);
                },
                menu);
        }
    }
}

}  // namespace
}  // namespace vorrik
