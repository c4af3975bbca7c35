/*
 * Compiles single script lines and compares both outputs, the row and the error text, with the
 * expected ones. Most of the behaviour sits in one table of line, row and error, whose rows are
 * put together by small builders. The other tests compare a bare assignment with its CALCULATE
 * form, show that an error text already present survives a compile, and look at the tokenizer's
 * words and quote flags directly. The script tables are set up again before each test.
 */
#include "engine/script/script_compiler.h"

#include <string>
#include <vector>

#include "engine/script/script_tables.h"
#include "engine_test.h"

namespace vorrik {
namespace {

const char* const kIllegal = "Unknown error -- Illegal syntax in line";
const char* const kCount = "Too few parameters or Excess data at end of line";

class ScriptCompilerTest : public testing::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        InitScriptTables();
    }
};

// A refused line has an expected row too, because the compiler keeps what it filled in before the
// error: EXIT NOW gives type 100 and next label EXIT along with the count error.
struct LineCase {
    std::string line;
    ScriptRow row;      // the fields expected
    std::string error;  // "" when the line compiles
};

// Fields not given here keep the defaults of ScriptRow, so the comparison also catches a field
// that the compiler set unexpectedly.
ScriptRow Row(int32_t type, std::string next = "", std::string otherwise = "") {
    ScriptRow r;
    r.Type = type;
    r.NextLabel = std::move(next);
    r.ElseLabel = std::move(otherwise);
    return r;
}

// Wraps a row made by Row. In the expected rows an owner kind of 1 goes with TRIGGERINGMONSTER and
// 2 with TRIGGERINGOBJECT.
ScriptRow WithValue(ScriptRow r, double value1, int32_t kind = 0, int32_t id = 0) {
    r.Value1 = Variant(value1);
    r.OwnerKind = kind;
    r.OwnerId = id;
    return r;
}

// The count includes the keyword: Words(3) gives "GOTO W1 W2".
std::string Words(int count) {
    std::string line = "GOTO";
    for (int i = 1; i < count; ++i) line += " W" + std::to_string(i);
    return line;
}

TEST_F(ScriptCompilerTest, LinesGiveTheirRowsOrTheirTexts) {
    // Block statements get reserved labels: XXT for a THEN with no label after it, XXE for ELSE
    // and XXN for ENDIF. A THEN with a label but no ELSE gets the else label CONTINUE. An
    // attribute arrives in Value1 as a single bit, such as 2 for ASLEEP or 1 << 14 for CANBESHOT.
    // A condition with too many words is refused before its labels are read, so that row has none,
    // while a wrong word in place of ELSE leaves L1 stored.
    const std::vector<LineCase> cases = {
        // Case, comment and runs of blanks vanish.
        {"goto  Door1 ' back", Row(100, "DOOR1"), ""},
        // The apostrophe cuts the line even inside quotes.
        {"TEXTSPEECH 3 \"don't go\"", Row(0), "Unbalanced quotes"},
        // A tab joins two words; before the keyword it is just dropped.
        {"GOTO\tA", Row(0), kIllegal},
        {"\t\tGOTO A", Row(100, "A"), ""},
        {"\t' only a comment", Row(0), kIllegal},
        {"", Row(0), kIllegal},
        // 21 words reach the handler, 22 never do.
        {Words(21), Row(100, "W1"), ""},
        {Words(22), Row(0), kIllegal},
        // A one-word line that is no keyword, and one whose second word is no operator.
        {"X=5", Row(0), kIllegal},
        {"SHOUT LOUD", Row(0), "Invalid command SHOUT"},
        // Flow statements.
        {"GOTO DOOR1 EXTRA", Row(100, "DOOR1"), ""},
        {"GOTO 12", Row(100, "12"), ""},
        {"GOTO", Row(100), kIllegal},
        {"GOTO \"\"", Row(100), kIllegal},
        {"GOTO EXIT", Row(100, "EXIT"), ""},
        {"EXIT", Row(100, "EXIT"), ""},
        {"EXIT NOW", Row(100, "EXIT"), kCount},
        {"ELSE", Row(0, "XXE"), ""},
        {"ELSE X", Row(0, "XXE"), kCount},
        {"ENDIF", Row(0, "XXN"), ""},
        {"ENDIF X", Row(0, "XXN"), kCount},
        {"CALL SUB1", Row(37, "", "SUB1"), ""},
        {"CALL 12", Row(37), "Numeric labels not allowed"},
        {"CALL SUB1 SUB2", Row(37, "", "SUB1"), kCount},
        {"CALL", Row(37), kIllegal},
        {"RETURN", Row(38), ""},
        {"RETURN X", Row(38), kCount},
        {"DEBUG new", WithValue(Row(36), 1), ""},
        {"DEBUG CLOSE", WithValue(Row(36), 0), ""},
        {"DEBUG BREAK", WithValue(Row(36), 3), ""},
        {"DEBUG NEW FILE", WithValue(Row(36), 1), kCount},
        {"DEBUG OPEN", Row(36), "Invalid debug option"},
        {"DEBUG", Row(36), kIllegal},
        // The condition tail.
        {"IFTRIGGEREDBY TRIGGERINGMONSTER THEN", WithValue(Row(33, "XXT"), 0, 1, 0), ""},
        {"IFTRIGGEREDBY TRIGGERINGOBJECT THEN", WithValue(Row(33, "XXT"), 0, 2, 0), ""},
        {"IFTRIGGEREDBY TRIGGERINGMONSTER THEN L1", WithValue(Row(33, "L1", "CONTINUE"), 0, 1), ""},
        {"IFTRIGGEREDBY TRIGGERINGMONSTER THEN L1 ELSE L2", WithValue(Row(33, "L1", "L2"), 0, 1),
         ""},
        {"IFTRIGGEREDBY TRIGGERINGMONSTER THEN L1 ELSE", WithValue(Row(33, "L1"), 0, 1), kIllegal},
        {"IFTRIGGEREDBY TRIGGERINGMONSTER THEN L1 OR L2", WithValue(Row(33, "L1"), 0, 1),
         "The keyword ELSE is missing or incorrectly placed"},
        {"IFTRIGGEREDBY TRIGGERINGMONSTER", WithValue(Row(33), 0, 1), kIllegal},
        {"IFTRIGGEREDBY", Row(33), kIllegal},
        {"IFTRIGGEREDBY NOBODY THEN", Row(33), "Invalid monster or object name syntax"},
        // An attribute: seven words at most; without one a seventh word goes unread.
        {"IFTRIGGEREDBY TRIGGERINGOBJECT CANBESHOT THEN L1 ELSE L2",
         WithValue(Row(33, "L1", "L2"), 1 << 14, 2), ""},
        {"IFTRIGGEREDBY TRIGGERINGOBJECT CANBESHOT THEN L1 ELSE L2 X",
         WithValue(Row(33), 1 << 14, 2), kCount},
        {"IFTRIGGEREDBY TRIGGERINGMONSTER THEN L1 ELSE L2 X", WithValue(Row(33, "L1", "L2"), 0, 1),
         ""},
        {"IFTRIGGEREDBY TRIGGERINGMONSTER THEN L1 ELSE L2 X Y", WithValue(Row(33), 0, 1), kCount},
        {"IFTRIGGEREDBY TRIGGERINGOBJECT ASLEEP THEN", WithValue(Row(33), 0, 2),
         "Invalid monster or object attribute - ASLEEP"},
        // A monster's second-word attribute keeps the monster as owner.
        {"IFTRIGGEREDBY TRIGGERINGMONSTER \"no doppler\" THEN",
         WithValue(Row(33, "XXT"), 1 << 18, 1), ""},
        {"IFTRIGGEREDBY TRIGGERINGMONSTER ASLEEP THAN", WithValue(Row(33), 2, 1),
         "The keyword THEN is missing or incorrectly placed"},
        // A statement handler's row and text reach the caller.
        {"PLAYSOUND BOOM.WAV", Row(1), "Numeric literal not allowed."},
    };
    for (const LineCase& c : cases) {
        ScriptRow row;
        row.Type = 77;  // the compiler resets every output
        row.Text1 = "stale";
        // A new string for each line, because a text left from the line before would stay in it.
        std::string error;
        CompileScriptLine(c.line, row, error);
        EXPECT_EQ(error, c.error) << c.line;
        // Refused lines are compared as well, which pins how far the compiler got before it gave
        // up.
        EXPECT_EQ(row, c.row) << c.line;
    }
}

TEST_F(ScriptCompilerTest, BareAssignmentsCompileAsCalculate) {
    // An empty quoted second word also sends the line to CALCULATE instead of having it refused as
    // an unknown command.
    for (const char* line : {"X = 5", "x + 1", "VAR1 \"\" 5"}) {
        ScriptRow bare, full;
        std::string bareError, fullError;
        CompileScriptLine(line, bare, bareError);
        CompileScriptLine(std::string("CALCULATE ") + line, full, fullError);
        EXPECT_EQ(bare, full) << line;
        // The two forms need only agree, whether or not they compile; the check after this one
        // rules out that they agree merely on an unknown command.
        EXPECT_EQ(bareError, fullError) << line;
        EXPECT_NE(bareError.rfind("Invalid command", 0), 0u) << line;
    }
}

// A caller has to pass an empty string if it wants to read the text as success or failure. The row
// is filled as usual whatever the string held.
TEST_F(ScriptCompilerTest, TheErrorTextIsNeverCleared) {
    ScriptRow row;
    std::string error = "earlier";
    CompileScriptLine("GOTO A", row, error);
    EXPECT_EQ(error, "earlier");
    EXPECT_EQ(row.NextLabel, "A");
}

TEST_F(ScriptCompilerTest, QuotedWordsKeepTheirBlanksAndReadUnderscoresAsBlanks) {
    ScriptWords words;
    std::string error;
    ASSERT_TRUE(TokenizeScriptLine("playsound my_sound.wav \"my  big_sound.wav\" \"\" a\"b\"",
                                   words, error));
    // Only the quoted word has its underscore turned into a blank; MY_SOUND.WAV keeps its own. A
    // quote mark opens a quoted word only at the word's start, so a"b" stays one plain word with
    // its marks in it, and "" still counts as a word.
    ASSERT_EQ(words.Words, (std::vector<std::string>{"PLAYSOUND", "MY_SOUND.WAV",
                                                     "MY  BIG SOUND.WAV", "", "A\"B\""}));
    EXPECT_FALSE(words.Quoted[1]);
    EXPECT_TRUE(words.Quoted[2]);
    EXPECT_TRUE(words.Quoted[3]);
    EXPECT_FALSE(words.Quoted[4]);
    EXPECT_EQ(error, "");
}

}  // namespace
}  // namespace vorrik
