/*
 * Writes small scripts to the user folder, loads them and checks what is left behind: the listing
 * in the game folder, the message box, and the trigger rows with their resolved links. The tests
 * go from refused loads, through errors in lines, labels and blocks, to good loads whose links are
 * followed row by row. Data.TriggerCount tells the outcomes apart: it is 0 after a compile with
 * errors, while a load stopped by a missing file leaves both the count and the table as they were.
 */
#include "engine/script/script_loader.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/base/text.h"
#include "engine/data/data_state.h"
#include "engine/data/table_ops.h"
#include "engine/input/input_state.h"
#include "engine/platform/files.h"
#include "engine/script/script_state.h"
#include "engine/script/script_tables.h"
#include "engine/shell/engine_settings.h"
#include "engine/shell/shell_state.h"
#include "engine/triggers/run_trigger.h"
#include "engine_test.h"

namespace vorrik {
namespace {

class ScriptLoaderTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        InitScriptTables();
        // The level number picks the file names, here Script1.txt and Script1.LST.
        Shell.Game.CurrentLevel = 1;
        // ReloadScriptCommand refuses to work outside this mode.
        Input.LevelBuildingMode = true;
        unsetenv("VISUAL");
        unsetenv("EDITOR");
    }
    void WriteScript(const std::vector<std::string>& lines,
                     const std::string& name = "Script1.txt") {
        std::string text;
        for (const std::string& l : lines) text += l + "\r\n";
        WriteAll(Shell.Folders.UserFolder + name, text);
    }
    std::string Listing() { return ReadAll(Shell.Folders.GameFolder + "Script1.LST"); }
    const TriggerRecord& Row(int32_t i) { return Data.TriggerTable[i]; }
    // Gives an empty text when no box came up, so a missing message fails the comparison instead
    // of reading from an empty vector.
    std::string LastBox() { return hp->window.boxes.empty() ? "" : hp->window.boxes.back().text; }
};

TEST_F(ScriptLoaderTest, AFailedLoadListsItsErrorsAndLeavesNoTriggers) {
    WriteScript({"' A comment", "/* notes", "GOTO NOWHERE", "*/", "Start:", "  GOTO START  ", "",
                 "SHOUT LOUD", "GOTO MISSING", "ENDSCRIPT"});
    setenv("VISUAL", "vim", 1);
    // The answer is queued first because the question is asked during the reload itself.
    hp->window.boxAnswers.push_back(platform::kIdYes);
    ReloadScriptCommand();
    EXPECT_EQ(
        Listing(),
        "0001 ' A comment\r\n"
        "0002 /* notes\r\n"
        "0003** GOTO NOWHERE\r\n"
        "0004** */\r\n"
        "0005 Start:\r\n"
        "0006 GOTO START\r\n"
        "0007 \r\n"
        "0008 SHOUT LOUD\r\n"
        "Error: Invalid command SHOUT. Line:  8.\r\n"
        "0009 GOTO MISSING\r\n"
        "0010 ENDSCRIPT\r\n"
        "Error: Label MISSING not found on line  9. Line:  10.\r\n"
        "Error: Label not found in triggers for Trigger Next MISSING trigger. Line:  10.\r\n");
    EXPECT_EQ(Data.TriggerCount, 0);
    ASSERT_EQ(hp->window.boxes.size(), 1u);
    EXPECT_EQ(LastBox(),
              "Errors found:  3. Incomplete compile. No triggers loaded. Would you like to view "
              "the List file?");
    EXPECT_EQ(hp->window.boxes[0].title, " Errors in compile. ");
    EXPECT_EQ(hp->window.boxes[0].style, platform::kMbYesNo | platform::kMbCritical);
    // Yes opens the listing in the editor at the first error line.
    ASSERT_EQ(hp->programs.started.size(), 1u);
    EXPECT_EQ(
        hp->programs.started[0],
        (std::vector<std::string>{"vim", "+/\\Verror:", Shell.Folders.GameFolder + "Script1.LST"}));
    // The temporary copy still has the comment line; 13 is the length of that line with its line
    // end.
    EXPECT_EQ(ReadAll(Shell.Folders.UserFolder + "script.tmp").substr(0, 13), "' A comment\r\n");
}

TEST_F(ScriptLoaderTest, AfterAFailedLoadNoStaleRowRuns) {
    Settings.DeveloperMode = true;
    WriteScript({"DEBUG NEW", "GOTO NOWHERE", "ENDSCRIPT"});
    LoadLevelScript();
    ASSERT_EQ(Data.TriggerCount, 0);
    EXPECT_EQ(Data.TriggerTable[1].TriggerType, 36);  // the rows stay in the table
    Input.LevelBuildingMode = false;
    // The file debug.dat is the visible trace of the DEBUG NEW row, so its absence shows that row
    // 1 did not run.
    RunTrigger(1, 0, 0, 0);
    EXPECT_FALSE(FileExists(Shell.Folders.UserFolder + "debug.dat"));
    Data.TriggerCount = 1;  // the same row within the count does run
    RunTrigger(1, 0, 0, 0);
    EXPECT_TRUE(FileExists(Shell.Folders.UserFolder + "debug.dat"));
}

TEST_F(ScriptLoaderTest, AGoodLoadReportsItsCountsAndResolvesLabels) {
    Data.LevelStartLabel = "intro";
    // Six lines make three rows, since labels and the end marker make none. CALL keeps its target
    // in the else link, row 3, and its next link leads to the row after it. Labels match in any
    // case, and the end marker is accepted in mixed case with text behind it.
    WriteScript({"Intro:", "CALL SUB", "GOTO intro", "Sub:", "RETURN", "EndScript here"});
    ReloadScriptCommand();
    EXPECT_EQ(LastBox(), "Script loaded successfully. Line Count = 6. Trigger Count =  3.");
    EXPECT_EQ(hp->window.boxes.back().title, "");
    ASSERT_EQ(Data.TriggerCount, 3);
    EXPECT_EQ(Row(1).TriggerName, "Intro");
    EXPECT_EQ(Row(1).TriggerNextLabel, "2");
    EXPECT_EQ(Row(1).TriggerElse, 3);
    EXPECT_EQ(Row(2).TriggerNext, 1);
    EXPECT_EQ(Row(3).TriggerNextLabel, "");
    EXPECT_EQ(Data.LevelStartTrigger, 1);
    EXPECT_EQ(Row(1).TriggerLine, "");  // outside designer mode no source line is kept
    EXPECT_EQ(hp->programs.started.size(), 0u);
}

TEST_F(ScriptLoaderTest, OnlyScriptEndMarkerLoadsNothing) {
    WriteScript({"ENDSCRIPT"});
    ReloadScriptCommand();
    EXPECT_EQ(LastBox(), "Script loaded successfully. Line Count = 1. Trigger Count =  0.");
}

TEST_F(ScriptLoaderTest, OutsideBuildingModeNothingCompiles) {
    Input.LevelBuildingMode = false;
    // A count that no load here would produce, so that finding it again proves the rows were left
    // alone.
    Data.TriggerCount = 4;
    WriteScript({"ENDSCRIPT"});
    ReloadScriptCommand();
    EXPECT_EQ(LastBox(), "You must be in Level Building mode to perform this function");
    EXPECT_EQ(hp->window.boxes.back().title, "Error. ");
    EXPECT_EQ(Data.TriggerCount, 4);
}

TEST_F(ScriptLoaderTest, MissingFilesStopTheLoadBeforeTheTable) {
    Data.TriggerCount = 4;
    // Sized to match the count, so that the checks below can tell whether a stopped load touched
    // the table.
    ResizeTriggerTable(4);
    Script.VariableAliases[5] = "DOORS";
    LoadLevelScript();
    EXPECT_EQ(LastBox(),
              "Script file not found.  Must be in the form 'SCRIPTn.TXT' where n is the level "
              "number.");
    EXPECT_EQ(hp->window.boxes.back().title, "Error!");
    EXPECT_EQ(Script.VariableAliases[5], "");  // the aliases go first
    // The file part.txt exists in both rounds, yet the name with a folder in it is refused with
    // the same message as the missing file.
    for (const char* include : {"CopyFile  Missing.txt ", "COPYFILE ../user/part.txt"}) {
        WriteAll(Shell.Folders.UserFolder + "part.txt", "RETURN\r\n");
        WriteScript({"GOTO A", include, "ENDSCRIPT"});
        LoadLevelScript();
        // COPYFILE has 8 characters. The message keeps the script's spelling of the name but drops
        // the blanks around it.
        const std::string name = Trim(std::string(include).substr(8));
        EXPECT_EQ(LastBox(), "Error opening " + name + ", found in CopyFile statement.");
        EXPECT_EQ(Data.TriggerCount, 4);
        EXPECT_EQ(Data.TriggerTable.UpperBound(), 4);
    }
}

TEST_F(ScriptLoaderTest, IncludesAreCopiedOneLevelDeepAndCountInTheListing) {
    // Stored in capitals and asked for in small letters, so the name has to be found without
    // regard to case.
    WriteAll(Shell.Folders.UserFolder + "PART.TXT",
             "  Sub:  \r\nRETURN\r\nCOPYFILE deeper.txt\r\n");
    WriteScript({"CALL SUB", "copyfile part.txt", "GOTO NOPE", "ENDSCRIPT"});
    LoadLevelScript();
    EXPECT_EQ(Listing(),
              "0001 CALL SUB\r\n"
              "0002 Sub:\r\n"
              "0003 RETURN\r\n"
              "0004 COPYFILE deeper.txt\r\n"
              "Error: Invalid command COPYFILE. Line:  4.\r\n"
              "0005 GOTO NOPE\r\n"
              "0006 ENDSCRIPT\r\n"
              "Error: Label NOPE not found on line  5. Line:  6.\r\n"
              "Error: Label not found in triggers for Trigger Next NOPE trigger. Line:  6.\r\n");
}

TEST_F(ScriptLoaderTest, CommentsLabelsAndLinesAfterTheEndMarker) {
    WriteScript({"NOTES about the level", "'a comment", "A:", "", "B:", "Door 1:", "RETURN",
                 "/* x */ GOTO Q", "GOTO Q", "*/ closes", "ENDSCRIPT", "b:", "RETURN", "Last:"});
    LoadLevelScript();
    const std::string listing = Listing();
    // A label may not contain a blank, so "Door 1:" is compiled as a statement and refused.
    EXPECT_NE(listing.find("0006 Door 1:\r\nError: Invalid command DOOR. Line:  6.\r\n"),
              std::string::npos);
    // The blank line between A: and B: does not separate them; only a row would.
    EXPECT_NE(listing.find("0005 B:\r\nError: Two labels used together.. Line:  5.\r\n"),
              std::string::npos);
    EXPECT_NE(listing.find("0009** GOTO Q\r\n0010** */ closes\r\n"), std::string::npos);
    // The label after the end marker names a row, a duplicate of B's in any case.
    EXPECT_NE(listing.find("Error: Duplicate label found: B. Line:  14.\r\n"), std::string::npos);
    EXPECT_EQ(listing.find("Duplicate label found: Last"), std::string::npos);
}

// n rows with one label make n(n-1)/2 reports: the listing shows the first thousand and
// says how many more there were, and the count of errors stays whole.
TEST_F(ScriptLoaderTest, DuplicateLabelReportsAreCappedInTheListing) {
    std::vector<std::string> lines;
    // Sixty rows named A make 60 * 59 / 2 = 1770 pairs, of which 1000 are listed and 770 only
    // counted. Two lines for each row and the end marker make 121 lines.
    for (int i = 0; i < 60; ++i) {
        lines.push_back("A:");
        lines.push_back("RETURN");
    }
    lines.push_back("ENDSCRIPT");
    WriteScript(lines);
    LoadLevelScript();
    const std::string listing = Listing();
    const std::string report = "Error: Duplicate label found: A. Line:  121.\r\n";
    std::size_t reports = 0;
    for (std::size_t at = listing.find(report); at != std::string::npos;
         at = listing.find(report, at + 1))
        ++reports;
    EXPECT_EQ(reports, 1000u);
    EXPECT_TRUE(listing.ends_with(
        report + "Error: Further duplicate label reports not listed: 770. Line:  121.\r\n"));
    EXPECT_EQ(LastBox(),
              "Errors found:  1770. Incomplete compile. No triggers loaded. Would you like to "
              "view the List file?");
    EXPECT_EQ(Data.TriggerCount, 0);
}

TEST_F(ScriptLoaderTest, ListingNumbersWrapAtTenThousand) {
    std::vector<std::string> lines(9999, "");
    lines.push_back("ENDSCRIPT");
    lines.push_back("RETURN");
    WriteScript(lines);
    LoadLevelScript();
    const std::string listing = Listing();
    // The last two lines are 16 and 13 characters long with their line ends, 29 together.
    EXPECT_EQ(listing.substr(listing.size() - 29), "0000 ENDSCRIPT\r\n0001 RETURN\r\n");
    EXPECT_EQ(LastBox(), "Script loaded successfully. Line Count = 10001. Trigger Count =  1.");
}

TEST_F(ScriptLoaderTest, ExitRowsGoAndChainsToThemEnd) {
    // Source lines are kept in the rows only in this mode, and the checks on TriggerLine need
    // them.
    Settings.DeveloperMode = true;
    // Six rows are compiled, and the third (EXIT) and fifth (GOTO EXIT) are then removed. Old rows
    // 4 and 6 become rows 3 and 4, and links have to follow them.
    WriteScript({"GOTO LEAVE", "IFTRIGGEREDBY TRIGGERINGMONSTER THEN Next ELSE exit",
                 "Leave:", "EXIT", "Next:", "RETURN", "GOTO EXIT", "DEBUG BREAK", "ENDSCRIPT"});
    LoadLevelScript();
    EXPECT_EQ(LastBox(), "Script loaded successfully. Line Count = 9. Trigger Count =  4.");
    ASSERT_EQ(Data.TriggerCount, 4);
    EXPECT_EQ(Row(1).TriggerNextLabel, "");  // GOTO LEAVE ends the chain
    EXPECT_EQ(Row(1).TriggerNext, 0);
    EXPECT_EQ(Row(2).TriggerElseLabel, "");
    // The label Next stood on row 4 before the removal, so the link must have been renumbered or
    // worked out afterwards.
    EXPECT_EQ(Row(2).TriggerNext, 3);
    EXPECT_EQ(Row(3).TriggerName, "Next");
    EXPECT_EQ(Row(3).TriggerType, 38);
    EXPECT_EQ(Row(3).TriggerNextLabel, "");  // ran on into the GOTO EXIT row
    // Each row keeps its own source line after the gaps close.
    EXPECT_EQ(Row(3).TriggerLine, "RETURN");
    EXPECT_EQ(Row(4).TriggerLine, "DEBUG BREAK");
    EXPECT_EQ(Row(4).TriggerName, "6");  // labelled before the gaps closed
}

TEST_F(ScriptLoaderTest, TheBlockIfExampleAndItsErrors) {
    WriteScript({"IFTRIGGEREDBY TRIGGERINGMONSTER THEN", "DEBUG NEW", "DEBUG APPEND", "ELSE",
                 "DEBUG CLOSE", "ENDIF", "RETURN", "ENDSCRIPT"});
    LoadLevelScript();
    // ELSE and ENDIF leave no rows, so the five rows are the IF, the two of the THEN part, the one
    // of the ELSE part and RETURN. Row 3 ends the THEN part and has to jump over row 4 to row 5.
    ASSERT_EQ(Data.TriggerCount, 5);
    EXPECT_EQ(Row(1).TriggerNext, 2);
    EXPECT_EQ(Row(1).TriggerElse, 4);
    EXPECT_EQ(Row(3).TriggerNext, 5);
    EXPECT_EQ(Row(4).TriggerNext, 5);

    struct Case {
        std::vector<std::string> lines;
        std::string errors;
    };
    const std::vector<Case> cases = {
        {{"RETURN", "ENDIF", "RETURN", "ENDSCRIPT"},
         "Error: EndIf without If on line  3. Line:  4.\r\n"},
        {{"RETURN", "ELSE", "RETURN", "ENDSCRIPT"},
         "Error: Else without If on Line  3. Line:  4.\r\n"},
        {{"IFTRIGGEREDBY TRIGGERINGMONSTER THEN", "RETURN", "ENDSCRIPT"},
         "Error: Insufficient EndIf commands.. Line:  3.\r\n"},
    };
    for (const Case& c : cases) {
        WriteScript(c.lines);
        LoadLevelScript();
        const std::string listing = Listing();
        // Everything from the first error to the end is compared, so an extra error would fail the
        // case too.
        EXPECT_EQ(listing.substr(listing.find("Error")), c.errors) << c.lines[1];
        EXPECT_EQ(Data.TriggerCount, 0);
    }
}

TEST_F(ScriptLoaderTest, ThirtyBlocksNestButNotThirtyOne) {
    for (int depth : {30, 31}) {
        std::vector<std::string> lines;
        for (int i = 0; i < depth; ++i) lines.push_back("IFTRIGGEREDBY TRIGGERINGMONSTER THEN");
        lines.push_back("RETURN");
        for (int i = 0; i < depth; ++i) lines.push_back("ENDIF");
        lines.push_back("ENDSCRIPT");
        WriteScript(lines);
        LoadLevelScript();
        const std::string listing = Listing();
        if (depth == 30) {
            EXPECT_EQ(listing.find("Error"), std::string::npos);
            EXPECT_EQ(Data.TriggerCount, 31);
        } else {
            EXPECT_EQ(listing.substr(listing.find("Error")),
                      "Error: Too many nested If Then else statements.  Line  31. Line:  64.\r\n"
                      "Error: Insufficient EndIf commands.. Line:  64.\r\n");
        }
    }
}

// A random nesting of block IFs and plain rows, written as a script with a label before
// every statement, and the labels a run passes when each condition comes out as given.
struct Node {
    // Unique within one script, and the number in the row's label.
    int id = 0;
    // True for a block IF, false for a plain row; the other fields below matter only for a block
    // IF.
    bool condition = false;
    // Tells an ELSE with nothing in it from no ELSE at all, which are written differently but must
    // run alike.
    bool hasElse = false;
    std::vector<std::unique_ptr<Node>> thenPart, elsePart;
};
using Part = std::vector<std::unique_ptr<Node>>;

// Make builds a random tree, Write turns it into script lines, and Walk works out from the same
// tree which labels a run should pass. The one generator also supplies the outcomes of the
// conditions, so a seed alone is enough to repeat a failure.
class Nesting {
  public:
    explicit Nesting(unsigned seed) : random_(seed) {}

    // Conditions are made only at depths 0 to 4, so starting from 0 at most five blocks nest, well
    // under the loader's limit of thirty.
    Part Make(int depth) {
        Part part;
        const int n = static_cast<int>(random_() % 4);  // parts are often empty
        for (int i = 0; i < n; ++i) {
            auto node = std::make_unique<Node>();
            // Taken before the parts are made, so the numbers rise in the order in which the
            // labels are written.
            node->id = ++count_;
            node->condition = depth < 5 && random_() % 2 == 0;
            if (node->condition) {
                node->thenPart = Make(depth + 1);
                node->hasElse = random_() % 2 == 0;
                if (node->hasElse) node->elsePart = Make(depth + 1);
            }
            part.push_back(std::move(node));
        }
        return part;
    }
    // Every statement that makes a row gets a label, and ELSE and ENDIF get none because they make
    // no row. A condition 1 holding a plain row 2 is written as C1:, the IF, A2:, DEBUG BREAK,
    // ENDIF.
    static void Write(const Part& part, std::vector<std::string>& lines) {
        for (const auto& node : part) {
            lines.push_back((node->condition ? "C" : "A") + std::to_string(node->id) + ":");
            if (!node->condition) {
                lines.push_back("DEBUG BREAK");
                continue;
            }
            lines.push_back("IFTRIGGEREDBY TRIGGERINGMONSTER THEN");
            Write(node->thenPart, lines);
            if (node->hasElse) {
                lines.push_back("ELSE");
                Write(node->elsePart, lines);
            }
            lines.push_back("ENDIF");
        }
    }
    // Follows the tree and not the compiled links, which makes it an independent answer to compare
    // RunRows with.
    static void Walk(const Part& part, const std::map<std::string, bool>& outcome,
                     std::vector<std::string>& passed) {
        for (const auto& node : part) {
            const std::string label = (node->condition ? "C" : "A") + std::to_string(node->id);
            passed.push_back(label);
            if (!node->condition) continue;
            // Without an ELSE the else part is empty, so a failed condition simply goes on to the
            // next node.
            Walk(outcome.at(label) ? node->thenPart : node->elsePart, outcome, passed);
        }
    }
    int Count() const { return count_; }
    std::mt19937& Random() { return random_; }

  private:
    std::mt19937 random_;
    int count_ = 0;
};

// The labels the compiled rows pass from row 1, by their resolved links.
std::vector<std::string> RunRows(const std::map<std::string, bool>& outcome) {
    std::vector<std::string> passed;
    // An empty tree compiles to no rows, and the run then passes no labels.
    int32_t row = Data.TriggerCount > 0 ? 1 : 0;
    // The limit ends a run whose links go round in a circle, so that the comparison fails instead
    // of the test hanging.
    while (row > 0 && passed.size() < 1000) {
        const TriggerRecord& t = Data.TriggerTable[row];
        passed.push_back(t.TriggerName);
        // Type 33 is the row of IFTRIGGEREDBY, the only condition these scripts use. The other
        // rows take their next link, and a link of 0 ends the run.
        const bool holds = t.TriggerType != 33 || outcome.at(t.TriggerName);
        row = holds ? t.TriggerNext : t.TriggerElse;
    }
    return passed;
}

TEST_F(ScriptLoaderTest, GeneratedNestingsRunAsWritten) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        Nesting nesting(seed);
        const Part script = nesting.Make(0);
        std::vector<std::string> lines;
        Nesting::Write(script, lines);
        // The end marker first, so that a script may end in ENDIF or ELSE lines.
        lines.insert(lines.begin(), "ENDSCRIPT");
        WriteScript(lines);
        // Each load adds a box, and hundreds of loads share this one test.
        hp->window.boxes.clear();
        LoadLevelScript();
        ASSERT_EQ(Listing().find("Error"), std::string::npos) << "seed " << seed;
        // One compiled script is run with eight sets of outcomes, so that different branches of it
        // are taken.
        for (int trial = 0; trial < 8; ++trial) {
            std::map<std::string, bool> outcome;
            // Outcomes are drawn for every number, including those of plain rows, whose entries
            // are never looked up.
            for (int id = 1; id <= nesting.Count(); ++id)
                outcome["C" + std::to_string(id)] = nesting.Random()() % 2 == 0;
            std::vector<std::string> expected;
            Nesting::Walk(script, outcome, expected);
            ASSERT_EQ(RunRows(outcome), expected) << "seed " << seed;
        }
    }
}

TEST_F(ScriptLoaderTest, PartsEndingRightBeforeAnElseLeadToTheEnclosingEnd) {
    // An inner block closed right before the outer ELSE, and an empty inner ELSE part.
    WriteScript({"IFTRIGGEREDBY TRIGGERINGMONSTER THEN", "IFTRIGGEREDBY TRIGGERINGOBJECT THEN",
                 "DEBUG NEW", "ELSE", "ENDIF", "ELSE", "DEBUG CLOSE", "ENDIF", "RETURN",
                 "ENDSCRIPT"});
    LoadLevelScript();
    ASSERT_EQ(Data.TriggerCount, 5);
    EXPECT_EQ(Row(1).TriggerElse, 4);  // outer ELSE part
    EXPECT_EQ(Row(2).TriggerElse, 5);  // inner fails: past the outer block, not into its ELSE
    // Row 3 ends the inner and the outer THEN part at once, so it has to pass over both ELSE parts
    // to the RETURN.
    EXPECT_EQ(Row(3).TriggerNext, 5);
    EXPECT_EQ(Row(4).TriggerNext, 5);
}

}  // namespace
}  // namespace vorrik
