/*
 * Feeds keystroke definition lines, key names and whole keystroke files to the binding code and
 * checks the resulting table. ResetBindings puts four unassigned default rows into the global Def,
 * empties the recorded message boxes and clears the user folder; a test then calls
 * ParseKeystrokeDefinition or LoadKeystrokesFile, and Rows copies the table out for comparison.
 * Refusals are recorded in hp->window.boxes, so an empty list there means the input was accepted.
 * Def is shared state, so a second scenario in the same test needs another ResetBindings, or it
 * works on rows that earlier lines have already assigned.
 */
#include "engine/input/key_bindings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "bounded_child.h"
#include "engine/data/definition.h"
#include "engine_test.h"
#include "file_size_limit.h"

namespace vorrik {
namespace {

class KeyBindingsTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetBindings();
    }
    // The game definition's defaults: activity 3 has one row, activity 5 two.
    void ResetBindings() {
        Def.KeyBindingCount = 0;
        // Clears the assigned flags along with the keys. A flag left over from an earlier case
        // would make the parser pass over that row and take or add another.
        for (auto& row : Def.KeyBindings) row = KeyBindingRow{};
        AddDefault(3, 0, 'Q');
        AddDefault(5, 0, 'W');
        AddDefault(5, 2, 'W');
        AddDefault(7, 1, 'A');
        hp->window.boxes.clear();
        // Removes keystrokes.ini and its marker check2.ini, whatever their spelling, so that the
        // next load starts as on a first run. The game folder is not touched here; tests that need
        // its default file gone must delete it themselves.
        for (const std::string& name : ListFolder(Shell.Folders.UserFolder))
            DeleteFile(Shell.Folders.UserFolder + name);
    }
    static void AddDefault(int ref, int shift, int code) {
        // Rows count from 1: the increment comes first, so the first default lands in
        // KeyBindings[1] and the count is also the index of the last row. There is no bounds
        // check, so callers must stay within the table.
        KeyBindingRow& r = Def.KeyBindings[++Def.KeyBindingCount];
        r.KeyBindingRef = ref;
        r.KeyBindingShift = shift;
        r.KeyBindingKeyCode = code;
    }
    // Rows are written as brace lists, so the member order matters: {5, 2, 'W', false} is activity
    // 5, shift 2, key W, not yet assigned by a line.
    struct Row {
        int ref, shift, code;
        bool assigned;
        bool operator==(const Row&) const = default;
    };
    // The copy counts from 0 while the table counts from 1, so Rows()[0] is Def.KeyBindings[1].
    // Being a copy, it can also serve as a before picture that later parsing does not alter.
    static std::vector<Row> Rows() {
        std::vector<Row> rows;
        for (long i = 1; i <= Def.KeyBindingCount; ++i) {
            const KeyBindingRow& b = Def.KeyBindings[i];
            rows.push_back(
                {b.KeyBindingRef, b.KeyBindingShift, b.KeyBindingKeyCode, b.KeyBindingAssigned});
        }
        return rows;
    }
};

TEST_F(KeyBindingsTest, GoodLinesBindTheFirstUnassignedRowOfTheirActivity) {
    struct Case {
        const char* line;
        int shift, code;
    };
    // The modifiers add up: SHIFT is 1 and CONTROL is 2, so CONTROL-SHIFT gives 3. Letter case and
    // spaces around the parts make no difference, and 3.0 counts as the whole number 3.
    const Case cases[] = {
        {"3=A", 0, 'A'},
        {"3 = a", 0, 'A'},
        {"  3 = [shift]A  ", 1, 'A'},
        {"3=[CONTROL]Z", 2, 'Z'},
        {"3=[CONTROL-SHIFT]5", 3, '5'},
        {"3 = F12", 0, 123},
        {"3 = ALT", 0, 'A'},
        {"3.0=ENTER", 0, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Needed for each line, because the previous one has assigned activity 3's single row;
        // without the reset the next line would add a fifth row and leave the first as it was.
        ResetBindings();
        ParseKeystrokeDefinition(c.line);
        EXPECT_TRUE(hp->window.boxes.empty());
        EXPECT_EQ(Rows()[0], (Row{3, c.shift, c.code, true}));
        EXPECT_EQ(Def.KeyBindingCount, 4);
    }
}

TEST_F(KeyBindingsTest, BadLinesShowTheirReasonAndChangeNothing) {
    struct Case {
        const char* line;
        const char* reason;
    };
    // An empty reason still has a space on both sides in the message, so the expected text then
    // has two spaces before "The line is".
    const Case cases[] = {
        {"3 = [SHIFT] A", "Unrecognized keystroke key."},
        {"3 = A[SHIFT]", "Shift part of keystroke must directly follow equal sign."},
        {"3 = [SHIFT A", "unmatching braces."},
        {"3 = [ALT]A", "bad shift key name inside brackets."},
        {"=A", ""},
        {"3 =", ""},
        {"X = A", ""},
        {"3 A", ""},
        {"0 = A", "Invalid Keystroke reference value."},
        {"4 = A", "Invalid Keystroke reference value."},
        {"3.5 = A", "Invalid Keystroke reference value."},
        {"3 = F13", "Unrecognized keystroke key."},
        {"3 = [SHIFT]", "Unrecognized keystroke key."},
        {"3 = +", "Unrecognized keystroke key."},
    };
    // One snapshot serves the whole table of cases: a refused line must leave the rows alone, so
    // no reset is needed between lines, and a change made by one case would also show in those
    // after it.
    const auto before = Rows();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        hp->window.boxes.clear();
        ParseKeystrokeDefinition(c.line);
        ASSERT_EQ(hp->window.boxes.size(), 1u);
        const auto& box = hp->window.boxes[0];
        EXPECT_EQ(box.title, "Error in Keystroke Line ");
        EXPECT_EQ(box.buttons, std::vector<int>{platform::kIdOk});
        // The message quotes the line in upper case, so "3 = [SHIFT A" comes back unchanged while
        // lower-case input would not.
        std::string upper = c.line;
        for (char& ch : upper) ch = static_cast<char>(std::toupper(ch));
        std::string start = "Bad keyboard definition line in keystroke.ini. " +
                            std::string(c.reason) + " The line is (" + upper +
                            ").  The format should be: \r\nKeyReference = Keystroke";
        // Compares the beginning of the text, which leaves whatever follows the format hint free
        // to change.
        EXPECT_EQ(box.text.substr(0, start.size()), start);
        EXPECT_EQ(Rows(), before);
    }
}

TEST_F(KeyBindingsTest, FurtherLinesForAnActivityRebindItsRowsInOrderThenAddRows) {
    ParseKeystrokeDefinition("5 = B");
    ParseKeystrokeDefinition("5 = C");
    ParseKeystrokeDefinition("5 = [SHIFT]D");
    // B takes row 2. C takes row 3 and replaces its modifier 2 with 0 as well as its key. Then
    // activity 5 has no unassigned row left, so D is appended as row 5, already marked assigned.
    EXPECT_EQ(Rows(), (std::vector<Row>{{3, 0, 'Q', false},
                                        {5, 0, 'B', true},
                                        {5, 0, 'C', true},
                                        {7, 1, 'A', false},
                                        {5, 1, 'D', true}}));
}

TEST_F(KeyBindingsTest, ARebindTakesTheKeyFromItsHolderWithTheSameModifiersOnly) {
    ParseKeystrokeDefinition("3 = W");  // held by activity 5's first row
    // Row 2 held W without modifiers and loses just its key code, which becomes 0. Row 3 holds W
    // with shift 2, a different keystroke, and keeps it.
    EXPECT_EQ(Rows(),
              (std::vector<Row>{
                  {3, 0, 'W', true}, {5, 0, 0, false}, {5, 2, 'W', false}, {7, 1, 'A', false}}));
    // The row that lost its key is still the first unassigned row of activity 5.
    ParseKeystrokeDefinition("5 = E");
    EXPECT_EQ(Rows()[1], (Row{5, 0, 'E', true}));
}

TEST_F(KeyBindingsTest, ALineThatNeedsARowPastTheTwoHundredthIsRefused) {
    while (Def.KeyBindingCount < 199) AddDefault(9, 0, 0);
    ParseKeystrokeDefinition("7 = C");         // rebinds activity 7's own row
    ParseKeystrokeDefinition("7 = [SHIFT]D");  // adds row 200, the last there is
    ASSERT_TRUE(hp->window.boxes.empty());
    ASSERT_EQ(Def.KeyBindingCount, 200);
    // Taken after the table has filled up, so that the refused line below can be compared with the
    // state just before it.
    const auto full = Rows();
    EXPECT_EQ(full.back(), (Row{7, 1, 'D', true}));
    // Would take D from row 200 and then need row 201: refused whole.
    ParseKeystrokeDefinition("7 = [SHIFT]D");
    ASSERT_EQ(hp->window.boxes.size(), 1u);
    EXPECT_EQ(hp->window.boxes[0].title, "Error in Keystroke Line ");
    // Fails if the parser clears the old holder of the key before it finds that there is no room:
    // row 200 would then have lost its D although the line was refused.
    EXPECT_EQ(Rows(), full);
    // A line that rebinds an existing row still works in a full table.
    ParseKeystrokeDefinition("9 = E");
    // Index 4 is row 5, the first of the filler rows after the four defaults. It is still
    // unassigned, so the line needs no new row.
    EXPECT_EQ(Rows()[4], (Row{9, 0, 'E', true}));
}

TEST(KeyNameToKeyCodeTest, NamesAndRanges) {
    struct Case {
        const char* name;
        int code;
    };
    // F1 to F12 give 111 plus their number, so F12 is 123. Longer names that pass as a letter or
    // digit give the code of their first character: ALT gives 65 and 5X gives 53, while ZA and 9A,
    // which sort after Z and 9, give -1. Lower case is refused here although the parser accepts it
    // in a line.
    const Case cases[] = {
        {"ENTER", 13},  {"TAB", 9},     {"SPACE", 32},    {"BACKSPACE", 8}, {"ESCAPE", 27},
        {"CAPS", 20},   {"PAGEUP", 33}, {"PAGEDOWN", 34}, {"END", 35},      {"HOME", 36},
        {"LEFT", 37},   {"RIGHT", 39},  {"UP", 38},       {"DOWN", 40},     {"DELETE", 46},
        {"INSERT", 45}, {"F1", 112},    {"F9", 120},      {"F10", 121},     {"F12", 123},
        {"F13", -1},    {"F1X", 111},   {"F", 70},        {"FX", 70},       {"F19999999999", -1},
        {"0", 48},      {"9", 57},      {"5X", 53},       {"9A", -1},       {"A", 65},
        {"Z", 90},      {"ALT", 65},    {"ZA", -1},       {"enter", -1},    {"", -1},
        {" A", -1},     {"+", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(KeyNameToKeyCode(c.name), c.code) << c.name;
}

TEST_F(KeyBindingsTest, KeystrokesFileIsInstalledFromTheGamesDefaultAndApplied) {
    // The upper-case name checks that the file is found whatever its case. The content mixes both
    // comment marks, ' and //, with and without a space before them, an empty line and one of
    // spaces, none of which may raise a message.
    WriteAll(Shell.Folders.GameFolder + "KEYSTROKESDEFAULT.INI",
             "' the player's keys\r\n"
             "3 = A // inventory\r\n"
             "\r\n"
             "   \r\n"
             "5 = B ' walk\r\n"
             "5 = [ALT]C\r\n"
             "7 = D//drop\r\n");
    LoadKeystrokesFile();
    EXPECT_TRUE(FileExists(Shell.Folders.UserFolder + "keystrokes.ini"));
    EXPECT_TRUE(FileExists(Shell.Folders.UserFolder + "check2.ini"));
    // The bad line names the file and itself, and the lines after it still apply.
    ASSERT_EQ(hp->window.boxes.size(), 1u);
    EXPECT_NE(hp->window.boxes[0].text.find("keystroke.ini. bad shift key name inside "
                                            "brackets. The line is (5 = [ALT]C)"),
              std::string::npos);
    // Row 3 keeps its default because the second line for activity 5 was the bad one. Row 4 goes
    // from shift 1 to 0, since a line without brackets replaces the modifiers too.
    EXPECT_EQ(Rows(),
              (std::vector<Row>{
                  {3, 0, 'A', true}, {5, 0, 'B', true}, {5, 2, 'W', false}, {7, 0, 'D', true}}));
}

TEST_F(KeyBindingsTest, KeystrokesFileInstallCases) {
    // The player's own file is kept while the marker exists ...
    WriteAll(Shell.Folders.GameFolder + "keystrokesDefault.ini", "3 = A\r\n");
    WriteAll(Shell.Folders.UserFolder + "Keystrokes.INI", "3 = B\r\n");
    WriteAll(Shell.Folders.UserFolder + "CHECK2.INI", "left by hand");
    LoadKeystrokesFile();
    EXPECT_EQ(Rows()[0].code, 'B');
    EXPECT_EQ(ReadAll(Shell.Folders.UserFolder + "keystrokes.ini"), "3 = B\r\n");
    // The marker is made anew, empty, at every start.
    EXPECT_EQ(ReadAll(Shell.Folders.UserFolder + "CHECK2.INI"), "");

    // ... and replaced by the game's default when the marker is missing.
    ResetBindings();
    // ResetBindings has emptied the user folder, marker included, so writing the player's file
    // alone gives the state in which the default must replace it.
    WriteAll(Shell.Folders.GameFolder + "keystrokesDefault.ini", "3 = A\r\n");
    WriteAll(Shell.Folders.UserFolder + "Keystrokes.INI", "3 = B\r\n");
    LoadKeystrokesFile();
    EXPECT_EQ(Rows()[0].code, 'A');
    // The default's content went into the existing file under its old spelling; a second
    // keystrokes.ini beside it would show up in this list.
    EXPECT_EQ(ListFolder(Shell.Folders.UserFolder),
              (std::vector<std::string>{"Keystrokes.INI", "check2.ini"}));

    // Neither file: one message, the defaults stay, and no marker.
    ResetBindings();
    // Still there from the step before, since ResetBindings clears just the user folder.
    DeleteFile(Shell.Folders.GameFolder + "keystrokesDefault.ini");
    LoadKeystrokesFile();
    ASSERT_EQ(hp->window.boxes.size(), 1u);
    EXPECT_EQ(hp->window.boxes[0].text, Shell.Folders.UserFolder + "keystrokes.ini not found.");
    EXPECT_FALSE(FileExists(Shell.Folders.UserFolder + "check2.ini"));
    EXPECT_EQ(Rows()[0].code, 'Q');

    // The default is there but a full disk keeps it from being installed: the message
    // names the file that could not be written and why, and does not call it missing.
    ResetBindings();
    hp->window.boxes.clear();
    WriteAll(Shell.Folders.GameFolder + "keystrokesDefault.ini",
             "3 = A // inventory, with a comment long enough to fill the disk\r\n");
    {
        // The default line is far longer than 20 bytes, so the copy fails partway. The inner block
        // confines the limit to the load.
        testing::FileSizeLimit diskFull(20);
        LoadKeystrokesFile();
    }
    ASSERT_EQ(hp->window.boxes.size(), 1u);
    const std::string text = hp->window.boxes[0].text;
    // Searching backwards from position 0 can match just at the start, so this checks that the
    // message begins with the path.
    EXPECT_EQ(text.rfind(Shell.Folders.UserFolder + "keystrokes.ini", 0), 0u) << text;
    EXPECT_NE(text.find("File too large"), std::string::npos) << text;
    EXPECT_EQ(text.find("not found"), std::string::npos) << text;
    EXPECT_EQ(Rows()[0].code, 'Q');
}

TEST_F(KeyBindingsTest, AFileThePlayerMayNotReadIsKeptAndTheBoxSaysWhy) {
    const std::string file = Shell.Folders.UserFolder + "keystrokes.ini";
    // With the marker the file would be read, without it the file would be overwritten by the
    // default. Both paths must stop at a file that gives no access.
    for (bool marker : {true, false}) {
        SCOPED_TRACE(marker ? "with check2.ini" : "without check2.ini");
        ResetBindings();
        WriteAll(Shell.Folders.GameFolder + "keystrokesDefault.ini", "3 = A\r\n");
        WriteAll(file, "3 = B\r\n");
        DeleteFile(Shell.Folders.UserFolder + "check2.ini");
        if (marker) WriteAll(Shell.Folders.UserFolder + "check2.ini", "");
        ASSERT_EQ(::chmod(file.c_str(), 0), 0);
        // Root ignores permission bits, so the load runs through RunAsPlayer. The checks on boxes
        // and rows stay in the same callback as the load they describe.
        testing::RunAsPlayer(root, [&] {
            LoadKeystrokesFile();
            ASSERT_EQ(hp->window.boxes.size(), 1u);
            const std::string text = hp->window.boxes[0].text;
            EXPECT_NE(text.find(file), std::string::npos) << text;
            EXPECT_NE(text.find("Permission denied"), std::string::npos) << text;
            EXPECT_EQ(text.find("not found"), std::string::npos) << text;
            // Q rather than A: the game's default is not used in place of the unreadable file.
            EXPECT_EQ(Rows()[0].code, 'Q');
        });
        ::chmod(file.c_str(), 0600);
        // The mode had to be restored first for this read to work. The unchanged content shows
        // that the default was not copied over the player's file.
        EXPECT_EQ(ReadAll(file), "3 = B\r\n");
    }
}

}  // namespace
}  // namespace vorrik
