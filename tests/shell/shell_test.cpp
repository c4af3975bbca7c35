#include "engine/shell/shell.h"

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "bounded_child.h"
#include "engine/base/text.h"
#include "engine/platform/files.h"
#include "engine/shell/engine_settings.h"
#include "engine_test.h"
#include "file_size_limit.h"

namespace vorrik {
namespace {

using platform::Control;
using ShellTest = testing::EngineTest;

TEST_F(ShellTest, InterruptibleWaitEndsAtTheFirstKey) {
    hp->window.PressAt(1.0, 'A');
    hp->window.PressAt(1.5, 'B');
    double start = hp->clock.now;
    WaitSeconds(5, true);
    EXPECT_NEAR(hp->clock.now - start, 1.0, 0.01);
    EXPECT_EQ(Shell.Keys.InterruptKey, 'A');
    EXPECT_EQ(Shell.Keys.LastKey, 'A');
    EXPECT_FALSE(Shell.Keys.KeyInterrupt);
}

TEST_F(ShellTest, InterruptibleWaitThatRunsOutClearsTheKeys) {
    Shell.Keys.LastKey = 99;
    double start = hp->clock.now;
    WaitSeconds(0.5, true);
    EXPECT_GE(hp->clock.now - start, 0.5);
    EXPECT_LT(hp->clock.now - start, 0.52);
    EXPECT_EQ(Shell.Keys.InterruptKey, 0);
    EXPECT_EQ(Shell.Keys.LastKey, 0);
    EXPECT_FALSE(Shell.Keys.KeyInterrupt);
}

TEST_F(ShellTest, NonInterruptibleWaitRunsNoEvent) {
    hp->window.PressAt(0.2, 'A');
    Shell.Keys.LastKey = 7;
    int pumps = hp->window.pumps;
    WaitSeconds(1, false);
    EXPECT_EQ(hp->window.pumps, pumps);
    EXPECT_EQ(Shell.Keys.InterruptKey, 0);
    EXPECT_EQ(Shell.Keys.LastKey, 7);
    EXPECT_FALSE(Shell.Keys.KeyInterrupt);
    // The key is still queued and reaches the key handler afterwards.
    ASSERT_EQ(hp->window.scheduled.size(), 2u);
    DoEvents();
    EXPECT_EQ(Shell.Keys.LastKey, 'A');
}

// A wait that lets no window event run (a script waiting for a looping sound may never
// end) still gives way to a request from outside to end the program.
TEST_F(ShellTest, NonInterruptibleWaitGivesWayToAQuitRequest) {
    platform::InputEvent quit;
    quit.type = platform::EventType::Quit;
    hp->window.At(1.0, quit);
    EXPECT_THROW(WaitSeconds(3600, false), platform::ProgramExit);
    EXPECT_EQ(hp->window.exitCode, 0);
    EXPECT_LT(hp->clock.now, 2.0);
}

TEST_F(ShellTest, ZeroWaitLastsUntilTheClockMoves) {
    double start = ClockSeconds();
    WaitSeconds(0, false);
    EXPECT_GT(ClockSeconds(), start);
}

TEST_F(ShellTest, ClockStaysMonotonicOverTwoMidnights) {
    hp->clock.startTimeOfDay = 86399.9;
    double last = ClockSeconds();
    EXPECT_NEAR(last, 86399.9, 1e-6);
    hp->clock.Sleep(0.3);  // past the first midnight
    double after = ClockSeconds();
    EXPECT_NEAR(after, 86400.2, 1e-6);
    last = after;
    for (int step = 0; step < 200; ++step) {  // on past the second midnight
        hp->clock.Sleep(500);
        double now = ClockSeconds();
        EXPECT_GT(now, last);
        last = now;
    }
    EXPECT_NEAR(last, 86400.2 + 200 * 500, 1e-3);
}

TEST_F(ShellTest, MessageBoxAnswerIsScriptedAndRecorded) {
    std::vector<std::string> heard;
    hp->window.Announce = [&](const std::string& t) { heard.push_back(t); };
    hp->window.AnswerNextBox(platform::kIdNo);
    int answer = AskMsgBox("Really quit?", platform::kMbYesNo + platform::kMbQuestion, "Quit");
    EXPECT_EQ(answer, platform::kIdNo);
    ErrorBox("Sound missing");
    ASSERT_EQ(hp->window.boxes.size(), 2u);
    EXPECT_EQ(hp->window.boxes[0].text, "Really quit?");
    EXPECT_EQ(hp->window.boxes[0].title, "Quit");
    EXPECT_EQ(hp->window.boxes[0].buttons, (std::vector<int>{platform::kIdYes, platform::kIdNo}));
    EXPECT_EQ(hp->window.boxes[1].title, "ERROR! ");
    EXPECT_EQ(hp->window.boxes[1].style, platform::kMbExclamation);
    EXPECT_EQ(hp->window.boxes[1].answer, platform::kIdOk);
    // A blind player hears each box: its title and text, then the focused button.
    EXPECT_EQ(heard, (std::vector<std::string>{"Quit. Really quit?", "Yes",
                                               "ERROR! . Sound missing", "OK"}));
}

TEST_F(ShellTest, ErrorLogHoldsTheExactLines) {
    LogError("Reading level 3");
    LogError("In trigger 12", EngineError(53, "File not found"));
    Shell.Err = {-5, "Odd"};
    LogError("Negative");
    EXPECT_EQ(ReadAll(Shell.Folders.UserFolder + "error.log"),
              "Error----\r\nReading level 3\r\n"
              "Error----\r\nIn trigger 12\r\n 53           File not found\r\n"
              "Error----\r\nNegative\r\n-5            Odd\r\n");
    // Logging leaves the error pending.
    EXPECT_EQ(Shell.Err.Number, -5);
}

// On a full disk the error log takes a whole record or nothing: no empty error.log is left
// where there was none, and one that was there keeps its bytes without half a record.
TEST_F(ShellTest, AFullDiskLeavesTheErrorLogAsItWas) {
    const std::string log = Shell.Folders.UserFolder + "error.log";
    const std::string kept = "Error----\r\nEarlier\r\n";
    for (const bool before : {false, true}) {
        SCOPED_TRACE(before ? "a log there before" : "no log before");
        DeleteFile(log);
        if (before) WriteAll(log, kept);
        {
            testing::FileSizeLimit diskFull(before ? kept.size() + 8 : 0);
            LogError("Reading level 3");
        }
        EXPECT_EQ(FileExists(log), before);
        if (before) {
            EXPECT_EQ(ReadAll(log), kept);
        }
        // With room again, the next record is written whole.
        LogError("Reading level 4");
        EXPECT_EQ(ReadAll(log), (before ? kept : "") + "Error----\r\nReading level 4\r\n");
    }
}

TEST_F(ShellTest, CopyFileMakesTheDestinationEqualToTheSource) {
    std::string src = Shell.Folders.GameFolder + "a.ini", dst = Shell.Folders.UserFolder + "b.ini";
    EXPECT_TRUE(CopyFile(src, dst));
    EXPECT_FALSE(FileExists(dst));
    WriteAll(src, std::string(100, 'x'));
    WriteAll(dst, std::string(300, 'y'));
    EXPECT_FALSE(CopyFile(src, dst));
    EXPECT_EQ(ReadAll(dst), std::string(100, 'x'));
    EXPECT_TRUE(CopyFile(src, Shell.Folders.UserFolder + "no/such/folder/b.ini"));
}

TEST_F(ShellTest, WrapToIntegerIsATruncatingRemainder) {
    struct Case {
        int32_t in, out;
    } cases[] = {{40000, 7232}, {-40000, -7232}, {32768, 0}, {-32768, 0},
                 {-1, -1},      {32767, 32767},  {65537, 1}, {INT32_MIN, 0}};
    for (auto c : cases) EXPECT_EQ(WrapToInteger(c.in), c.out) << c.in;
}

TEST_F(ShellTest, DisplaySwitchesSetTheControls) {
    auto& w = hp->window;
    for (int i = 0; i < platform::kMonsterShapes; ++i) w.Ctl(Control::SHPMonster, i).visible = true;
    ShowMapDisplay();
    EXPECT_FALSE(w.Ctl(Control::LBLTitle1).visible);
    EXPECT_TRUE(w.Ctl(Control::LBLDirection).visible);
    EXPECT_TRUE(w.Ctl(Control::SHPMan).visible);
    ShowTitleDisplay();
    EXPECT_TRUE(w.Ctl(Control::LBLTitle1).visible);
    EXPECT_TRUE(w.Ctl(Control::LBLTitle2).visible);
    EXPECT_FALSE(w.Ctl(Control::LBLDirection).visible);
    EXPECT_FALSE(w.Ctl(Control::SHPMan).visible);
    for (int i = 0; i < platform::kMonsterShapes; ++i)
        EXPECT_FALSE(w.Ctl(Control::SHPMonster, i).visible);
    EXPECT_THROW(w.Ctl(Control::SHPMonster, 4), EngineError);
}

TEST_F(ShellTest, CheatCodeListIsRewrittenWhole) {
    Settings.CheatCodeInvincible = "ABCDEFGHIJKLMNO";  // longer than one print zone
    WriteCheatCodesFile();
    WriteCheatCodesFile();
    std::string text = ReadAll(Shell.Folders.UserFolder + "CheatCodes.txt");
    auto lines = SplitLines(text);
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[0], "Cheat Codes");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[6], "ABCDEFGHIJKLMNO             Invincible to Monsters");
    EXPECT_EQ(lines[7], Settings.CheatCodeEndlessAmmo +
                            std::string(14 - Settings.CheatCodeEndlessAmmo.size(), ' ') +
                            "Endless Ammo");
    EXPECT_EQ(lines[14].substr(14), "Fast Walking");
}

// A FIFO or a device in the place of a file the engine writes takes nothing: the write fails
// at once, the program goes on, and where a failed write is told to the player, the reason
// is told.
TEST_F(ShellTest, AWriteIntoWhatIsNoFileFailsAtOnce) {
    struct Writer {
        const char* file;
        std::function<void()> write;
        const char* told;  // the start of the box; "" for a write that is only attempted
    } writers[] = {
        {"error.log", [] { LogError("Reading level 3"); }, ""},
        {"CheatCodes.txt", [] { WriteCheatCodesFile(); }, "Cheat codes not saved. "},
    };
    struct Stand {
        const char* name;
        std::function<int(const std::string&)> make;
        const char* why;
    } stands[] = {
        {"a FIFO", [](const std::string& p) { return ::mkfifo(p.c_str(), 0600); },
         "Not a regular file (a named pipe)"},
        {"a link to /dev/null",
         [](const std::string& p) { return ::symlink("/dev/null", p.c_str()); },
         "Not a regular file (a device)"},
    };
    for (const Writer& w : writers) {
        for (const Stand& s : stands) {
            SCOPED_TRACE(std::string(w.file) + " as " + s.name);
            const std::string path = Shell.Folders.UserFolder + w.file;
            RemoveFolderTree(path);
            ASSERT_EQ(s.make(path), 0);
            hp->window.boxes.clear();
            const testing::ChildRun run = testing::RunBounded(
                [&] {
                    w.write();
                    std::string said;
                    for (const auto& box : hp->window.boxes) said += box.text;
                    return said;
                },
                256, 10);
            EXPECT_EQ(run.stopped, "");
            EXPECT_EQ(run.report, *w.told ? w.told + path + ": " + s.why + "." : "");
        }
    }
}

}  // namespace
}  // namespace vorrik
