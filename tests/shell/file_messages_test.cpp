// A damaged file read line by line shows its first few messages; the rest go to error.log,
// and one box says how many more there were.
#include <functional>
#include <string>

#include "engine/audio/sound_help_menu.h"
#include "engine/data/data_state.h"
#include "engine/data/definition.h"
#include "engine/data/definition_reader.h"
#include "engine/input/key_bindings.h"
#include "engine/platform/headless.h"
#include "engine/shell/shell.h"
#include "engine_test.h"

namespace vorrik {
namespace {

using FileMessagesTest = testing::EngineTest;

std::string Lines(int count, const std::string& line) {
    std::string text;
    for (int i = 0; i < count; ++i) text += line + "\r\n";
    return text;
}

TEST_F(FileMessagesTest, AFileShowsAFewBoxesAndLogsTheRest) {
    // The path is a function because SetUp runs again for each case; it has to be built from the
    // folders in force when the checks run.
    struct Case {
        const char* what;
        std::function<void()> read;
        int messages;  // how many the file brings
        std::function<std::string()> file;
        std::string firstText;
    } cases[] = {
        {"41 bad lines in the default key bindings",
         [&] {
             WriteAll(Shell.Folders.GameFolder + "keystrokesDefault.ini",
                      Lines(41, "5 = NOKEY // bad"));
             LoadKeystrokesFile();
         },
         41, [] { return Shell.Folders.UserFolder + "keystrokes.ini"; },
         "Bad keyboard definition line"},
        {"a sound help list that promises 201 entries",
         [&] {
             // The header promises 201 entries and none follow, so each missing entry brings its
             // own message.
             WriteAll(Shell.Folders.GameFolder + "SoundHelp.dm", "\"Sounds\",201,0\r\n");
             ReadSoundHelpFile();
         },
         201, [] { return Shell.Folders.GameFolder + "SoundHelp.dm"; },
         "Error reading help sounds."},
        {"a plain game.dm of 30 lines without a line number",
         [&] {
             WriteAll(Shell.Folders.GameFolder + "game.dm",
                      "plain\r\n[1.01] TST\r\n[1.025] 200\r\n" + Lines(30, "no number here"));
             // Reading this broken definition may end in ProgramExit. It is caught here so that
             // the boxes and the log can still be checked.
             try {
                 ReadGameDefinition("TST");
             } catch (const platform::ProgramExit&) {
             }
         },
         30, [] { return Shell.Folders.GameFolder + "game.dm"; }, "Bad Reference Line Number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture is already set up when the test body starts, so it is torn down first. Each
        // case then begins without the boxes and log records of the one before.
        TearDown();
        SetUp();
        c.read();
        const auto& boxes = hp->window.boxes;
        ASSERT_EQ(boxes.size(), static_cast<size_t>(kBoxesPerFile + 1));
        for (int i = 0; i < kBoxesPerFile; ++i)
            EXPECT_NE(boxes[i].text.find(c.firstText), std::string::npos) << boxes[i].text;
        const std::string& last = boxes.back().text;
        EXPECT_NE(last.find(std::to_string(c.messages - kBoxesPerFile) + " more"),
                  std::string::npos)
            << last;
        EXPECT_NE(last.find(c.file()), std::string::npos) << last;
        EXPECT_NE(last.find("error.log"), std::string::npos) << last;
        // Every message held back is in the log, once.
        const std::string log = ReadAll(Shell.Folders.UserFolder + "error.log");
        std::size_t records = 0;
        // The search resumes one character past the last hit, or it would find the same record
        // forever. Comparing the exact count catches a lost message as well as one logged twice.
        for (std::size_t at = log.find(c.firstText); at != std::string::npos;
             at = log.find(c.firstText, at + 1))
            ++records;
        EXPECT_EQ(records, static_cast<size_t>(c.messages - kBoxesPerFile)) << log;
    }
}

TEST_F(FileMessagesTest, QuestionsAndOtherFilesAreNotHeldBack) {
    int answered = 0;
    ReadWithFileMessages("a.ini", [&] {
        for (int i = 0; i < 5; ++i) ErrorBox("about a.ini");
        // The five errors have already used up the limit for a.ini, so this shows that a question
        // still appears and returns its real answer, No.
        hp->window.AnswerNextBox(platform::kIdNo);
        answered = AskMsgBox("Go on?", platform::kMbYesNo, "Question");
        // The inner reading has its own count: its single message shows although the outer file's
        // boxes are spent.
        ReadWithFileMessages("b.ini", [] { ErrorBox("about b.ini"); });
    });
    EXPECT_EQ(answered, platform::kIdNo);
    ASSERT_EQ(hp->window.boxes.size(), static_cast<size_t>(kBoxesPerFile + 3));
    EXPECT_EQ(hp->window.boxes[kBoxesPerFile].text, "Go on?");
    EXPECT_EQ(hp->window.boxes[kBoxesPerFile + 1].text, "about b.ini");
    // Five messages with 2 held back means three were shown. The question, the b.ini box and this
    // closing box make up the other three, and the closing box comes last because it waits for the
    // outer reading to end.
    EXPECT_NE(hp->window.boxes.back().text.find("2 more"), std::string::npos);
    // Outside a file's reading every box shows.
    for (int i = 0; i < 5; ++i) ErrorBox("loose");
    EXPECT_EQ(hp->window.boxes.size(), static_cast<size_t>(kBoxesPerFile + 8));
}

}  // namespace
}  // namespace vorrik
