#include "engine/input/help_window.h"

#include <unistd.h>

#include <string>
#include <vector>

#include "engine/data/definition.h"
#include "engine_test.h"
#include "helpviewer/help_viewer.h"

namespace vorrik {
namespace {

constexpr int kTab = 9, kEnter = 13, kEscape = 27, kSpace = 32, kPageUp = 33, kPageDown = 34,
              kEnd = 35, kHome = 36, kLeft = 37, kUp = 38, kRight = 39, kDown = 40;

// Headings 1 and 12 (whose children must not mix), a topic with two blocks, and a heading
// with nothing below it.
const char* const kHelpFile =
    "+1 Basics\r\n"
    "not shown\r\n"
    "++1.1 Walking\r\n"
    "Walk with the arrows.\r\n"
    "+12 Advanced\r\n"
    "++12.1 Secrets\r\n"
    "Secret text\r\n"
    "++1.2 Running\r\n"
    "Run fast.\r\n"
    "+2 Empty\r\n"
    "+3 Deep\r\n"
    "+3.1 Deeper\r\n"
    "++3.1.1 Deepest\r\n"
    "Bottom.\r\n";

class HelpWindowTest : public testing::EngineTest {
  protected:
    // Runs the window over a help file with these keys, as the engine (stack kept) or as
    // the viewer does; returns whether it was shown.
    bool Run(const std::string& file, const std::vector<int>& keys, bool stack = true) {
        WriteAll(root + "HELP.TXT", file);
        HelpWindowOptions o;
        o.helpFile = root + "HELP.TXT";
        o.keepPositionStack = stack;
        o.speak = [this](const std::string& t, bool) { spoken.push_back(t); };
        o.showError = [this](const std::string& t) { errors.push_back(t); };
        o.reportIndexError = [this](const std::string& t) { indexErrors.push_back(t); };
        double t = 0.1;
        for (int key : keys) hp->window.PressAt(t += 0.1, key);
        return RunHelpWindow(o);
    }
    std::vector<std::string> Rows() const { return hp->window.help.rows; }
    std::vector<std::string> spoken, errors, indexErrors;
};

TEST_F(HelpWindowTest, DepthCountsTheDotsOfTheNumber) {
    EXPECT_EQ(HelpSectionDepth("1 A"), 0);
    EXPECT_EQ(HelpSectionDepth("1.2.3 A.b"), 2);
    EXPECT_EQ(HelpSectionDepth("1.2"), 0);  // no blank: no number to count in
}

TEST_F(HelpWindowTest, OpeningAHeadingListsOnlyItsOwnChildren) {
    EXPECT_TRUE(Run(kHelpFile, {kEnter, kEscape}));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1.1 Walking", "1.2 Running"}));
    EXPECT_EQ(spoken.at(0), "HELP");
    EXPECT_EQ(spoken.at(1), "1 Basics");  // the first row is read as it takes the focus
    EXPECT_EQ(spoken.back(), "1.1 Walking");
    EXPECT_FALSE(hp->window.helpShown);  // closed by Escape
    ASSERT_GE(hp->window.helpDrawings.size(), 1u);
    EXPECT_EQ(hp->window.helpDrawings.front().rows,
              (std::vector<std::string>{"1 Basics", "12 Advanced", "2 Empty", "3 Deep"}));
}

TEST_F(HelpWindowTest, ATopicStopsAtTheNextEntryAndIsReadAsItTakesTheFocus) {
    // 1 Basics -> 1.1 Walking: only the chosen entry opens, not the new list's first row too.
    Run(kHelpFile, {kRight, kDown, kSpace, kEscape});
    EXPECT_EQ(hp->window.help.text, (std::vector<std::string>{"Run fast. "}));
    EXPECT_EQ(hp->window.help.focus, 1);
    EXPECT_EQ(spoken.back(), "Run fast. \n");
}

TEST_F(HelpWindowTest, TopicsAreReadInBlocksOf21Lines) {
    std::string file = "++1 Long\r\n";
    for (int i = 1; i <= 50; ++i) file += "line " + std::to_string(i) + "\r\n";
    file += "+2 Next\r\n";
    Run(file, {kEnter, kPageDown, kPageDown, kPageDown, kPageUp, kEscape});
    ASSERT_EQ(hp->window.help.text.size(), 50u);
    EXPECT_EQ(hp->window.help.blockFirst, 21);
    std::vector<std::string> blocks;
    for (const auto& s : spoken)
        if (s.rfind("line", 0) == 0) blocks.push_back(s.substr(0, s.find(' ', 5)));
    EXPECT_EQ(blocks,
              (std::vector<std::string>{"line 1", "line 22", "line 43", "line 43", "line 22"}));
    EXPECT_EQ(hp->window.help.blockCount, 21);
}

// The topic is a text box that a screen reader reads as its caret moves: a line at a time
// with Up, Down, Home and End, a character at a time with Left and Right. After a block has
// been read the caret stands on its last line.
TEST_F(HelpWindowTest, TheCaretReadsTheTopicsLinesAndCharacters) {
    const std::string file = "++1 Keys\r\nUp walks.\r\n\r\nDown, back.\r\n+2 Next\r\n";
    struct Case {
        std::vector<int> keys;
        const char* heard;
    };
    const Case cases[] = {
        {{kUp}, "blank"},
        {{kUp, kUp}, "Up walks. "},
        {{kUp, kUp, kUp}, "Up walks. "},  // the first line: said again
        {{kDown}, "Down, back. "},        // the last line: said again
        {{kHome}, "Up walks. "},
        {{kHome, kDown, kDown}, "Down, back. "},
        {{kHome, kEnd}, "Down, back. "},
        {{kHome, kRight}, "p"},
        {{kHome, kLeft}, "U"},
        {{kEnd, kLeft}, "period"},        // End: on the blank that ends the last line
        {{kUp, kLeft}, "space"},          // back over the line break to the end of the first line
        {{kUp, kRight}, "D"},             // on over the line break
        {{kHome, kEnter}, "Up walks. "},  // Enter reads the caret's line again
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.keys));
        spoken.clear();
        std::vector<int> keys{kEnter};
        keys.insert(keys.end(), c.keys.begin(), c.keys.end());
        keys.push_back(kEscape);
        Run(file, keys);
        ASSERT_EQ(spoken.size(), 3 + c.keys.size());  // caption, row, block, one per key
        EXPECT_EQ(spoken.back(), c.heard);
    }
}

TEST_F(HelpWindowTest, ATopicWithoutLinesTakesTheCaretKeysInSilence) {
    // A long topic first, so that the empty one follows a block far down.
    std::string file = "++1 Long\r\n";
    for (int i = 1; i <= 30; ++i) file += "line " + std::to_string(i) + "\r\n";
    file += "++2 Empty\r\n";
    Run(file, {kEnter, kPageDown, kTab, kTab, kDown, kEnter, kUp, kDown, kHome, kEnd, kLeft, kRight,
               kEnter, kPageDown, kPageUp, kEscape});
    EXPECT_TRUE(hp->window.help.text.empty());
    EXPECT_EQ(hp->window.help.blockFirst, 0);
    EXPECT_EQ(hp->window.help.blockCount, 0);
    EXPECT_EQ(spoken.back().find_first_not_of(" \n"), std::string::npos);  // nothing to read
}

TEST_F(HelpWindowTest, ALineReachedIsShownAndPagingReadsOnFromIt) {
    std::string file = "++1 Long\r\n";
    for (int i = 1; i <= 50; ++i) file += "line " + std::to_string(i) + "\r\n";
    Run(file, {kEnter, kHome, kDown, kDown, kEscape});
    EXPECT_EQ(hp->window.help.blockFirst, 2);  // the caret's line is the one shown selected
    EXPECT_EQ(hp->window.help.blockCount, 1);
    spoken.clear();
    Run(file, {kEnter, kEnd, kUp, kPageUp, kPageDown, kEscape});
    std::vector<std::string> firstWords;
    for (const auto& s : spoken) firstWords.push_back(s.substr(0, s.find(' ', 5)));
    // The block before the line reached, then the one after that block.
    EXPECT_EQ(firstWords, (std::vector<std::string>{"HELP", "1 Long", "line 1", "line 50",
                                                    "line 49", "line 28", "line 49"}));
    EXPECT_EQ(hp->window.help.blockCount, 2);
}

TEST_F(HelpWindowTest, LeftGoesBackWithAndWithoutTheStack) {
    // 3 Deep is the fourth row; open it, then 3.1 Deeper, then go back twice.
    const std::vector<int> keys{kDown, kDown, kDown, kEnter, kEnter,
                                kLeft, kLeft, kTab,  kTab,   kEnter};
    Run(kHelpFile, keys, true);
    EXPECT_EQ(hp->window.help.rows.size(), 4u);
    EXPECT_EQ(hp->window.help.selected, 3);  // the remembered row
    spoken.clear();
    Run(kHelpFile, keys, false);
    EXPECT_EQ(hp->window.help.selected, 0);  // the viewer goes back to the first row
    EXPECT_EQ(spoken.back(), "Close button");
}

TEST_F(HelpWindowTest, LeftOnTheTopIndexBeeps) {
    Run(kHelpFile, {kLeft, kEscape});
    EXPECT_EQ(hp->window.beeps, 1);
    EXPECT_EQ(hp->window.help.rows.size(), 4u);
}

TEST_F(HelpWindowTest, TheStackDropsItsOldestRowBeyondTenLevels) {
    std::string file, number;
    for (int depth = 0; depth < 12; ++depth) {
        number += depth == 0 ? "1" : ".1";
        file += "+" + number + " Level" + std::to_string(depth) + "\r\n";
    }
    file += "++" + number + ".1 Leaf\r\nleaf\r\n";
    std::vector<int> keys(12, kEnter);
    for (int i = 0; i < 12; ++i) keys.push_back(kLeft);
    keys.push_back(kEscape);
    EXPECT_TRUE(Run(file, keys));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1 Level0"}));
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(indexErrors.empty());
}

TEST_F(HelpWindowTest, AHeadingWithNothingBelowReportsAndCloses) {
    EXPECT_TRUE(Run(kHelpFile, {kDown, kDown, kEnter, kDown}));  // no Escape needed
    EXPECT_EQ(indexErrors,
              (std::vector<std::string>{"Help file error loading indexes subordinate to 2"}));
    EXPECT_FALSE(hp->window.helpShown);
}

TEST_F(HelpWindowTest, FilesThatCannotBeShown) {
    std::string many;
    for (int i = 1; i <= 201; ++i) many += "++" + std::to_string(i) + " T\r\n";
    EXPECT_FALSE(Run(many, {}));
    EXPECT_EQ(errors, (std::vector<std::string>{"Error loading help.  Error number :9 file " +
                                                root + "HELP.TXT"}));
    errors.clear();
    // Nothing to place under the file: the file is named.
    EXPECT_FALSE(Run("no entries at all\r\n", {}));
    EXPECT_EQ(indexErrors,
              (std::vector<std::string>{"Help file error loading indexes subordinate to " + root +
                                        "HELP.TXT"}));
    std::string exactly;
    for (int i = 1; i <= 200; ++i) exactly += "++" + std::to_string(i) + " T\r\n";
    EXPECT_TRUE(Run(exactly, {kEscape}));
    EXPECT_EQ(hp->window.help.rows.size(), 200u);
}

// An index that cannot be built is said as well as logged with the error sound, and names
// the entry that could not be placed: the heading with nothing below it, or the first entry
// of a file without a top entry.
TEST_F(HelpWindowTest, TheEngineSaysAnIndexItCannotBuildAndNamesTheEntry) {
    Def.GameCode = "QEL";
    struct Case {
        const char* file;
        std::vector<int> keys;
        const char* entry;
    };
    const Case cases[] = {
        {"+1.1 Orphan\r\ntext\r\n++1.2 Other\r\n", {}, "1.1 Orphan"},
        {kHelpFile, {kDown, kDown, kEnter}, "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        const std::string message =
            std::string("Help file error loading indexes subordinate to ") + c.entry;
        WriteAll(Shell.Folders.GameFolder + "QEL.TXT", c.file);
        DeleteFile(Shell.Folders.UserFolder + "error.log");
        hp->speech.spoken.clear();
        double at = hp->clock.now;
        for (int k : c.keys) hp->window.PressAt(at += 0.2, k);
        ShowHelpWindow();
        EXPECT_NE(ReadAll(Shell.Folders.UserFolder + "error.log").find(message + "\r\n"),
                  std::string::npos);
        ASSERT_FALSE(hp->speech.spoken.empty());
        EXPECT_EQ(hp->speech.spoken.back().text, message);
        EXPECT_FALSE(hp->window.helpShown);
    }
}

TEST_F(HelpWindowTest, TheEngineReportsAMissingFileAndGoesOn) {
    Def.GameCode = "QEL";
    ShowHelpWindow();  // returns: the game goes on
    ASSERT_EQ(hp->window.boxes.size(), 1u);
    EXPECT_EQ(hp->window.boxes[0].title, "Error! ");
    EXPECT_NE(hp->window.boxes[0].text.find("Error loading help.  Error number :53 file "),
              std::string::npos);
    WriteAll(Shell.Folders.GameFolder + "qel.txt", kHelpFile);  // any case
    hp->window.PressAt(0.5, kEscape);
    ShowHelpWindow();
    EXPECT_EQ(hp->window.boxes.size(), 1u);
    EXPECT_EQ(hp->window.helpDrawings.back().rows.size(), 4u);
}

TEST_F(HelpWindowTest, AQuitFromOutsideWhileHelpIsOpenEndsTheProgram) {
    Def.GameCode = "QEL";
    WriteAll(Shell.Folders.GameFolder + "QEL.TXT", kHelpFile);
    platform::InputEvent quit;
    quit.type = platform::EventType::Quit;
    hp->window.At(0.5, quit);
    hp->window.PressAt(5, kEscape);  // would close the help had the quit been lost
    EXPECT_THROW(ShowHelpWindow(), platform::ProgramExit);
    EXPECT_EQ(hp->window.exitCode, 0);
    EXPECT_FALSE(hp->window.helpShown);
}

TEST_F(HelpWindowTest, TheViewerNamesItsHelpFileAfterItself) {
    struct Case {
        const char* program;
        const char* name;
        const char* folder;
    };
    const Case cases[] = {
        {"/games/qel/qelhelp", "QEL", "/games/qel/"},
        {"/games/qel/QelHelp2", "QEL", "/games/qel/"},
        {"/g/QelHelp.exe", "QEL", "/g/"},
        {"/xhelpyhelp", "X", "/"},
        {"/g/Help", "", "/g/"},
        {"/g/Viewer", "VIEWER", "/g/"},
        {"QelHelp", "QEL", "./"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        EXPECT_EQ(HelpNameFromProgram(c.program), c.name);
        EXPECT_EQ(HelpFolderFromProgram(c.program), c.folder);
    }
}

TEST_F(HelpWindowTest, TheViewerShowsItsFolderHelpAndEndsOnEscape) {
    WriteAll(root + "QEL.TXT", kHelpFile);
    hp->window.PressAt(0.5, kEscape);
    EXPECT_EQ(RunHelpViewer(root + "QelHelp2"), 0);
    EXPECT_EQ(hp->window.title, "HELP");
    EXPECT_FALSE(hp->window.open);
    EXPECT_EQ(hp->window.helpDrawings.front().rows.at(0), "1 Basics");
    std::vector<std::string> said = hp->speech.TextsOf("reader");
    ASSERT_GE(said.size(), 2u);
    EXPECT_EQ(said[1], "1 Basics");
    // No help file: the box, and the program ends.
    EXPECT_EQ(RunHelpViewer(root + "OtherHelp"), 1);
    EXPECT_EQ(hp->window.boxes.back().title, "Error! ");
}

TEST_F(HelpWindowTest, TheViewersPauseRunsItsTimeWhileKeysWait) {
    // Tab reads the first block between two pauses and PageDown the second: the keys
    // pressed during the pauses wait for them to end, and the pauses still take their time.
    WriteAll(root + "QEL.TXT", kHelpFile);
    hp->window.PressAt(0.5, kTab);
    hp->window.PressAt(0.55, kPageDown);
    hp->window.PressAt(0.6, kEscape);
    EXPECT_EQ(RunHelpViewer(root + "QelHelp"), 0);
    EXPECT_GE(hp->clock.now, 0.5 + 4 * 0.3);
}

TEST_F(HelpWindowTest, TheViewersMissingFileBoxIsHeardWhole) {
    EXPECT_EQ(RunHelpViewer(root + "OtherHelp"), 1);
    ASSERT_EQ(hp->window.boxes.size(), 1u);
    const auto& said = hp->speech.spoken;
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[0].text,
              "Error! . Error loading help.  Error number :53 file " + root + "OTHER.TXT");
    EXPECT_EQ(said[1].text, "OK");
    for (const auto& s : said) EXPECT_FALSE(s.cut) << s.text;
}

TEST_F(HelpWindowTest, ThePackedDemoHoldsTheViewerUnderItsGameCodeAndItShowsTheDemosHelp) {
    const std::string viewer = std::string(VORRIK_DEMO_DIR) + "/ECHOHelp";
    ASSERT_TRUE(FileExists(viewer));
    EXPECT_EQ(::access(viewer.c_str(), X_OK), 0) << "not a program";
    std::string help;
    ASSERT_TRUE(ReadFileBytes(std::string(VORRIK_DEMO_DIR) + "/ECHO.txt", kTextFileBytes, help));
    // The first entry of the file is a heading: its title is the top index's first row.
    ASSERT_TRUE(help.starts_with("+") && !help.starts_with("++"));
    const std::string firstTitle = help.substr(1, help.find_first_of("\r\n") - 1);
    hp->window.PressAt(0.5, kEscape);
    EXPECT_EQ(RunHelpViewer(viewer), 0);
    ASSERT_FALSE(hp->window.helpDrawings.empty());
    EXPECT_EQ(hp->window.helpDrawings.front().rows.at(0), firstTitle);
    std::vector<std::string> said;
    for (const auto& s : hp->speech.spoken) said.push_back(s.text);
    EXPECT_EQ(said, (std::vector<std::string>{"HELP", firstTitle}));
}

// The demo's first topic is the first thing a player reads: it tells the window's keys,
// Escape with them, since Escape leaves the whole help and not just the topic.
TEST_F(HelpWindowTest, TheDemosFirstTopicTellsTheWindowsKeys) {
    hp->window.PressAt(0.5, kEnter);
    hp->window.PressAt(1.0, kEnter);
    hp->window.PressAt(2.0, kEscape);
    EXPECT_EQ(RunHelpViewer(std::string(VORRIK_DEMO_DIR) + "/ECHOHelp"), 0);
    const std::vector<std::string> said = hp->speech.TextsOf("reader");
    ASSERT_FALSE(said.empty());
    const std::string& topic = said.back();
    for (const char* key : {"Up", "Down", "Home", "End", "Left", "Right", "Enter", "Page Down",
                            "Page Up", "Shift and Tab", "Escape closes the whole help"})
        EXPECT_NE(topic.find(key), std::string::npos) << key << " in: " << topic;
}

}  // namespace
}  // namespace vorrik
