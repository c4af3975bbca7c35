/*
 * Feeds script statements through tables of cases and compares what each one yields with an
 * expected row or message text. A case holds the statement, the row it should produce and the text
 * it should report; a refused statement pairs an empty row with its text, while an accepted DEFINE
 * leaves both empty. Check works down the list with the script state carried along, so a name made
 * by one line is known to the lines below it. Rows name just the fields that matter and leave the
 * others at their defaults.
 */
#include <string>
#include <vector>

#include "statement_cases.h"

namespace vorrik::testing {
namespace {

using VariableStatementsTest = StatementTest;
using MonsterObjectStatementsTest = StatementTest;

// The order of these cases is part of the test. COUNTER resolves to 7 because the line above
// defined it, and the same CALC fails two lines later because TALLY has taken over VAR7. Moving,
// removing or inserting a DEFINE can therefore change what later lines should give. LATE likewise
// needs the refused DEFINE just before it.
TEST_F(VariableStatementsTest, LinesGiveTheirRowsOrTheirTexts) {
    // In the type 27 rows v1 is the variable assigned to, a literal operand goes to v2, a variable
    // operand to v3 and a quoted string, in capitals, to text1. text2 joins the operator to the
    // right-hand operand, so VAR3 * 2.5 gives "*2.5"; in the type 24 rows it joins it to the
    // left-hand word, so VAR2 <> 3 gives "<>VAR2". THEN with nothing after it gives next "XXT" and
    // no otherwise, while THEN A without ELSE gives "CONTINUE". IFRANDOM keeps both kinds of
    // operand in v1: 0.25 stays 0.25, and VAR4 becomes -4.
    Check({
        {"DEFINE COUNTER AS VAR7", {}, ""},
        {"CALC COUNTER + 1", {.type = 27, .v1 = N(7), .v2 = N(1), .text2 = "+1"}, ""},
        {"DEFINE COUNTER AS VAR8", {}, "Duplicate name"},
        {"DEFINE TALLY AS VAR7", {}, ""},  // replaces COUNTER
        {"CALC COUNTER + 1", {}, "Variable not found or value not numeric"},
        {"DEFINE X AS VAR250", {}, "Invalid numeric portion of variable name"},
        {"DEFINE X AS VAR1000", {}, "Invalid numeric portion of variable name"},
        {"DEFINE X AS VAR0", {}, "Invalid numeric portion of variable name"},
        {"DEFINE X AS VARA",
         {},
         "variable must be numeric in the form VARn where n is the variable number"},
        {"DEFINE X AS VAR",
         {},
         "Invalid variable name--must be in the format VARn where n is the variable number"},
        {"DEFINE X IS VAR3", {}, "The keyword AS is missing or incorrectly placed"},
        {"DEFINE 12 AS VAR3", {}, "New Variable name can not be numeric"},
        {"DEFINE X", {}, kIllegal},
        // A fifth word is an error, yet the alias is recorded.
        {"DEFINE LATE AS VAR9 NOW", {}, kCount},
        {"IF LATE = 1 THEN A",
         {.type = 24,
          .v1 = N(9),
          .v2 = N(1),
          .next = "A",
          .otherwise = "CONTINUE",
          .text2 = "=_LATE"},
         ""},
        // CALCULATE.
        {"CALCULATE VAR3 = VAR4", {.type = 27, .v1 = N(3), .v3 = N(4), .text2 = "=VAR4"}, ""},
        {"CALCULATE VAR3 * 2.5", {.type = 27, .v1 = N(3), .v2 = N(2.5), .text2 = "*2.5"}, ""},
        {"CALCULATE VAR3 = \"hello you\"",
         {.type = 27, .v1 = N(3), .text1 = "HELLO YOU", .text2 = "=HELLO YOU"},
         ""},
        {"CALCULATE VAR3 \\ \"x\"", {.type = 27, .v1 = N(3), .text1 = "X", .text2 = "\\X"}, ""},
        {"CALCULATE VAR3 + \"x\"", {}, "Strings may only use the + and \\ operators."},
        {"CALCULATE 5 + \"x\"", {}, "Literal value not allowed in assignment variable"},
        {"CALCULATE 5 + 1", {}, "Literal value not allowed in assignment variable"},
        {"CALCULATE NOBODY + 1", {}, "Variable not found or value not numeric"},
        {"CALCULATE VAR3 + NOBODY", {}, "Variable not found or value not numeric"},
        {"CALCULATE VAR3 & 1", {}, "Invalid math or string operator"},
        {"CALCULATE VAR3 +- 1", {}, "Invalid math or string operator"},
        {"CALCULATE VAR3 +", {}, kIllegal},
        {"VAR1 + 1", {.type = 27, .v1 = N(1), .v2 = N(1), .text2 = "+1"}, ""},
        {"VAR1 = VAR1 + 1", {}, kCount},
        // IF.
        {"IF VAR2 <= VAR5 THEN",
         {.type = 24, .v1 = N(2), .v3 = N(5), .next = "XXT", .text2 = "<=VAR2"},
         ""},
        {"IF VAR2 <> 3 THEN A ELSE B",
         {.type = 24, .v1 = N(2), .v2 = N(3), .next = "A", .otherwise = "B", .text2 = "<>VAR2"},
         ""},
        {"IF VAR2 =< 3 THEN A", {}, "Invalid comparison operator"},
        {"IF VAR2 <-> 3 THEN A", {}, "Invalid comparison operator"},
        {"IF 3 = VAR2 THEN A", {}, "Literal value not allowed in second comparison"},
        {"IF VAR2 = 3 THEN A ELSE B C", {}, kCount},
        {"IF VAR2 = 3", {}, kIllegal},
        // IFRANDOM.
        {"IFRANDOM < 0.25 THEN A",
         {.type = 15, .v1 = N(0.25), .next = "A", .otherwise = "CONTINUE"},
         ""},
        {"IFRANDOM < 0 THEN A", {.type = 15, .next = "A", .otherwise = "CONTINUE"}, ""},
        {"IFRANDOM < 1 THEN", {.type = 15, .v1 = N(1), .next = "XXT"}, ""},
        {"IFRANDOM < VAR4 THEN A",
         {.type = 15, .v1 = N(-4), .next = "A", .otherwise = "CONTINUE"},
         ""},
        {"IFRANDOM < 1.5 THEN A", {}, "value is out of range.  Must be between 0 and 1"},
        {"IFRANDOM < 1.5 THAN A", {}, "The keyword THEN is missing or incorrectly placed"},
        {"IFRANDOM > 0.5 THEN A", {}, "The keyword < is missing or incorrectly placed"},
        {"IFRANDOM < 0.5 THEN A ELSE B C", {}, kCount},
    });
}

// The numeric part of a variable word rounds as the engine rounds: halves to even.
TEST_F(VariableStatementsTest, DefineRoundsTheVariableNumberHalfToEven) {
    // The CALC lines show the rounded number through v1: 2.5 goes down to 2 and 3.5 goes up to 4,
    // where rounding halves upward would give 3 for the first. The range is checked after
    // rounding: 999.5 becomes 1000, which is refused just as VAR1000 is.
    Check({
        {"DEFINE LOW AS VAR2.5", {}, ""},
        {"DEFINE HIGH AS VAR3.5", {}, ""},
        {"CALC LOW = 1", {.type = 27, .v1 = N(2), .v2 = N(1), .text2 = "=1"}, ""},
        {"CALC HIGH = 1", {.type = 27, .v1 = N(4), .v2 = N(1), .text2 = "=1"}, ""},
        {"DEFINE EDGE AS VAR999.5", {}, "Invalid numeric portion of variable name"},
    });
}

// Without designer mode the name tables are empty and no word of theirs is found, not even
// an empty one; names made by DEFINE, numbers and monster names still resolve.
TEST_F(VariableStatementsTest, WithTheNameTablesEmptyNoTableWordIsFound) {
    // This must come before Check, since it replaces the whole script state, name tables included,
    // with a default one. Without it the words below would resolve as they do in the other tests.
    Script = ScriptState{};
    // The sound file is put in place so that the SETAMBIENT lines have a sound to name and their
    // expected failure is about the direction word.
    WriteAll(Shell.Folders.GameFolder + "wind.wav", "RIFF");
    // Even VAR1 is looked up as a table word, so CALC VAR1 = 1 fails here although VAR1 + 1 gives
    // a row when the tables are filled. DEFINE still reads the 3 out of VAR3 by itself, and
    // COUNTER then works as a variable. The quoted empty direction guards against a lookup that
    // would match an empty table entry.
    Check({
        {"SETAMBIENT WIND.WAV FOR \"\"", {}, "Invalid named direction"},
        {"SETAMBIENT WIND.WAV FOR EAST", {}, "Invalid named direction"},
        {"CALC VAR1 = 1", {}, "Variable not found or value not numeric"},
        {"SETATTRIBUTE @GUARD ASLEEP ON", {}, "Invalid monster or object attribute - ASLEEP"},
        {"SETCHARACTER INVISIBILITY ON", {}, "Invalid character attribute"},
        {"SETVALUE @GUARD SPEED TO 1", {}, "Invalid monster or object value name "},
        {"DEFINE COUNTER AS VAR3", {}, ""},
        {"CALC COUNTER = 1", {.type = 27, .v1 = N(3), .v2 = N(1), .text2 = "=1"}, ""},
        {"REMOVE @GUARD", {.type = 13, .kind = 1, .id = 2003}, ""},
    });
}

// Several cases hold two mistakes or a near miss, to pin which check speaks first. SPEED WITH
// NOBODY reports the keyword and not the unknown variable, and ROM is refused although it is a
// part of FROM. Reordering the checks in the parser would change these texts.
TEST_F(MonsterObjectStatementsTest, LinesGiveTheirRowsOrTheirTexts) {
    // Kind 1 with id 2003 stands for @GUARD and kind 2 with id 2001 for #DOOR; words such as
    // OWNEDOBJECT set the kind and leave the id at its default. ON gives type 2 and OFF type 3.
    // ASLEEP+ASLEEP stays 2 instead of adding up to 4, so repeating a word changes nothing.
    // FOLLOWPATH1 also sets v3 to -1, which marks it apart from ASLEEP. With SETVALUE the sign of
    // v3 tells the direction: TO VAR7 gives 7 and INTO VAR7 gives -7. The distance in v1 uses a
    // sign too: 2.5 is a literal, -12 means VAR12.
    Check({
        {"SETATTRIBUTE @GUARD ASLEEP ON", {.type = 2, .kind = 1, .id = 2003, .v1 = N(2)}, ""},
        {"SETATTRIBUTE @GUARD FOLLOWPATH1 OFF",
         {.type = 3, .kind = 1, .id = 2003, .v1 = N(128), .v3 = N(-1)},
         ""},
        {"SETATTRIBUTE @GUARD ASLEEP+ASLEEP ON",
         {.type = 2, .kind = 1, .id = 2003, .v1 = N(2)},
         ""},
        {"SETATTRIBUTE @GUARD FOLLOWPATH1+ASLEEP ON",
         {},
         "Invalid monster or object attribute - ASLEEP"},
        // A list may not switch from the first word to the movement word either.
        {"SETATTRIBUTE @GUARD ASLEEP+FOLLOWPATH1 ON",
         {},
         "Invalid monster or object attribute - FOLLOWPATH1"},
        {"SETATTRIBUTE @GUARD ASLEEP+ ON", {}, kIllegal},
        {"SETATTRIBUTE @GUARD +ASLEEP ON", {}, kIllegal},
        {"SETATTRIBUTE @GUARD ASLEEP++ASLEEP ON", {}, kIllegal},
        {"SETATTRIBUTE #DOOR ALL OFF", {.type = 3, .kind = 2, .id = 2001, .v2 = N(1)}, ""},
        {"SETATTRIBUTE #DOOR LOCKED", {}, kIllegal},
        {"SETATTRIBUTE #DOOR LOCKED ON NOW", {}, kCount},
        {"SETATTRIBUTE #DOOR LOCKED UP", {}, "Parameter 4 must be either On or OFF"},
        {"SETATTRIBUTE @NOBODY ASLEEP ON", {}, "Monster not found"},
        {"IFATTRIBUTE @GUARD IS FOLLOWPATH1 THEN CHASE",
         {.type = 4,
          .kind = 1,
          .id = 2003,
          .v1 = N(128),
          .v3 = N(-1),
          .next = "CHASE",
          .otherwise = "CONTINUE"},
         ""},
        {"IFATTRIBUTE @GUARD IS ALL THEN X", {}, "Invalid monster or object attribute - ALL"},
        {"IFATTRIBUTE @GUARD IS ASLEEP+ROAMING THEN X",
         {},
         "Invalid monster or object attribute - ASLEEP+ROAMING"},
        {"IFATTRIBUTE @GUARD HAS ASLEEP THEN X",
         {},
         "The keyword IS is missing or incorrectly placed"},
        {"IFATTRIBUTE @GUARD IS ASLEEP THEN A ELSE B C", {}, kCount},
        {"IFEXISTS TRIGGERINGOBJECT THEN A ELSE B",
         {.type = 6, .kind = 2, .next = "A", .otherwise = "B"},
         ""},
        {"IFEXISTS TRIGGERINGOBJECT THEN A ELSE B C", {}, kCount},
        {"IFEXISTS", {}, kIllegal},
        {"REMOVE @GUARD", {.type = 13, .kind = 1, .id = 2003}, ""},
        {"REMOVE @GUARD NOW", {}, kCount},
        {"SETTRIGGERING CHARACTER", {.type = 31}, ""},
        {"SETTRIGGERING OWNINGMONSTER", {.type = 31, .kind = 1}, ""},
        {"SETTRIGGERING TRIGGERINGMONSTER", {.type = 31, .kind = 1}, ""},
        {"SETTRIGGERING OWNEDOBJECT", {.type = 31, .kind = 2}, ""},
        {"SETTRIGGERING #DOOR", {.type = 31, .kind = 2, .id = 2001}, ""},
        {"SETTRIGGERING CHARACTER NOW", {}, kCount},
        {"SETVALUE @GUARD NAME FROM \"big guard\"",
         {.type = 32, .kind = 1, .id = 2003, .v1 = N(19), .text1 = "BIG GUARD"},
         ""},
        {"SETVALUE @GUARD NAME INTO \"big guard\"",
         {},
         "Parameter 3 must be either From or TO when using a string."},
        {"SETVALUE @GUARD NAME ROM \"big guard\"",
         {},
         "Parameter 3 must be either From or TO when using a string."},
        {"SETVALUE @GUARD SPEED TO 12.5",
         {.type = 32, .kind = 1, .id = 2003, .v1 = N(1), .v2 = N(12.5)},
         ""},
        {"SETVALUE @GUARD SPEED TO VAR7",
         {.type = 32, .kind = 1, .id = 2003, .v1 = N(1), .v3 = N(7)},
         ""},
        {"SETVALUE @GUARD SPEED INTO VAR7",
         {.type = 32, .kind = 1, .id = 2003, .v1 = N(1), .v3 = N(-7)},
         ""},
        {"SETVALUE @GUARD SPEED INTO 5", {}, "Literal value not allowed with INTO keyword"},
        {"SETVALUE @GUARD SPEED WITH 5", {}, "Missing FROM or INTO keyword"},
        {"SETVALUE @GUARD SPEED WITH NOBODY", {}, "Missing FROM or INTO keyword"},
        {"SETVALUE @GUARD SPEED TO NOBODY", {}, "Variable not found or value not numeric"},
        {"SETVALUE #DOOR SPEED TO 1", {}, "Invalid monster or object value name "},
        {"SETVALUE @GUARD SPEED TO 1 2", {}, kCount},
        {"IFCHARACTERPROXIMITY @GUARD WITHINDISTANCE 2.5 THEN NEAR",
         {.type = 20, .kind = 1, .id = 2003, .v1 = N(2.5), .next = "NEAR", .otherwise = "CONTINUE"},
         ""},
        {"IFCHARACTERPROXIMITY @GUARD WITHINDISTANCE VAR12 THEN NEAR",
         {.type = 20, .kind = 1, .id = 2003, .v1 = N(-12), .next = "NEAR", .otherwise = "CONTINUE"},
         ""},
        {"IFCHARACTERPROXIMITY @GUARD WITHINDISTANCE 101 THEN NEAR",
         {},
         "value is out of range.  Must be between 0 and 100"},
        // An empty quoted operand names nothing.
        {"REMOVE \"\"", {}, kIllegal},
        {"SETATTRIBUTE \"\" ASLEEP ON", {}, kIllegal},
        {"IFCHARACTERPROXIMITY @GUARD WITHINDISTANCE \"\" THEN NEAR", {}, kIllegal},
        {"IFCHARACTERPROXIMITY @GUARD NEAR 2 THEN NEAR",
         {},
         "The keyword WITHINDISTANCE is missing or incorrectly placed"},
    });
}

}  // namespace
}  // namespace vorrik::testing
