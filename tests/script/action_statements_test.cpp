/*
 * Checks how action statements compile: a source line goes in, and out comes either a row of
 * fields or the message that refuses it. The tests share the fixture's small level and hand Check
 * a table of lines, each with its expected row and message; the message is empty where the line is
 * accepted, and a refused line pairs with an empty row. Fields left out of an expected row stand
 * for zero or empty text, so WAITSECONDS 0 lists no v1. Where a line has several faults, the table
 * also fixes which one is reported.
 */
#include <limits>
#include <string>
#include <vector>

#include "statement_cases.h"

namespace vorrik::testing {
namespace {

// Adds a region ROOM, a 50 by 40 map, three weapons, templates and sound files in the game
// folder, written in mixed case.
class ActionStatementsTest : public StatementTest {
  protected:
    // The base class sets up first, because the lines below add to its Data and write into its
    // game folder.
    void SetUp() override {
        StatementTest::SetUp();
        // Rows name a region by its bit, not by its index 1 in this table: SETCELLSTATUS with ADD
        // ROOM gives 4 and with REMOVE ROOM gives -4. WALL, which is not added here, gives 1. The
        // name is stored as Room while the statements say ROOM, so the lookup has to ignore case.
        Data.RegionTable[1] = {.RegionBit = 4, .RegionName = "Room"};
        // These bounds decide the TELEPORTCHARACTER cases: 5.5,6.5 lies on the map, while an X of
        // 60.5 lies beyond 50 and is refused. CHANGELEVEL accepts 80.5,2.5 all the same, so its
        // position is not held to this map.
        Data.MapWidth = 50;
        Data.MapHeight = 40;
        // SETWEAPONHIT accepts weapons from 1 up to this count: 3 passes, while 0 and 4 are
        // refused.
        Data.WeaponCount = 3;
        // Templates are counted from 1, so the repository must be resized before entry 2, its
        // last, is written.
        ResizeMonsterRepository(2);
        Data.MonsterTemplateCount = 2;
        // GUARD also names a monster with id 2003, and that one is taken first: CREATE MONSTER
        // FROM @GUARD yields id 2003, just as TELEPORT @GUARD does, and no template number in v2.
        Data.MonsterRepository[2] = {{.Name = "Guard", .HitPoints = 3}};
        ResizeObjectRepository(4);
        Data.ObjectTemplateCount = 4;
        // CHEST is found through its template: CREATE OBJECT FROM #CHEST puts this index, 4, in v2
        // and leaves the id at zero. It also serves the case where a monster is to be made from an
        // object, which is refused.
        Data.ObjectRepository[4] = {.Name = "Chest", .ObjectType = 5};
        // Statements that name a sound look for its file, and the upper-case names must match the
        // mixed case on disk: DOOR.WAV finds Door.wav. Four bytes are enough as content, because
        // compiling a line tests that the file is there, not what it holds. GONE.WAV is not among
        // them, so lines that name it are refused.
        for (const char* f : {"Door.wav", "wind.WAV", "Clang.Wav", "growl.wav", "GUARD.WAV",
                              "x.wav", "my step.wav", "Menu.wav"})
            WriteAll(Shell.Folders.GameFolder + f, "RIFF");
    }
};

// In a CREATE row v3 tells a monster (1) from an object (2), and v1 holds the variable of the
// GIVING clause. FROM and GIVING may come in either order, but each may appear once. In the
// DESTROY rows a damage taken from a variable is stored as the negated variable number, so DAMAGE
// VAR9 gives -9; literal damage must lie between 0 and 32767 and so cannot be mistaken for one.
TEST_F(ActionStatementsTest, CreationAndDestruction) {
    // An unknown name after GIVING gets the same message as a literal, since neither is a
    // variable. The word WITH gets one of two messages, depending on its place: Illegal parameter
    // directly after MONSTER, Illegal keyword after a complete clause. When both words of
    // DESTROYREGION are wrong, as in ROOM AREA 3, the message about RADIUS is the one given.
    Check({
        {"CREATE MONSTER", {.type = 43, .v3 = N(1)}, ""},
        {"CREATE OBJECT FROM #CHEST GIVING VAR5",
         {.type = 43, .kind = 2, .v1 = N(5), .v2 = N(4), .v3 = N(2)},
         ""},
        {"CREATE MONSTER GIVING VAR5 FROM @GUARD",
         {.type = 43, .kind = 1, .id = 2003, .v1 = N(5), .v3 = N(1)},
         ""},
        {"CREATE MONSTER FROM #CHEST",
         {},
         "The monster or object in the From clause is different than the creation type."},
        {"CREATE MONSTER FROM @A FROM @GUARD", {}, "Duplicate From or Giving clause."},
        {"CREATE MONSTER GIVING 5", {}, "Literal value not allowed in the Giving phrase"},
        {"CREATE MONSTER GIVING NOSUCHNAME", {}, "Literal value not allowed in the Giving phrase"},
        {"CREATE DRAGON", {}, "Second parameter must be the keywords Monster or Object"},
        {"CREATE MONSTER WITH @GUARD", {}, "Illegal parameter WITH"},
        {"CREATE MONSTER FROM @GUARD WITH VAR1", {}, "Illegal keyword WITH"},
        {"CREATE MONSTER FROM @NOBODY", {}, "Monster not found"},
        {"CREATE MONSTER FROM", {}, kIllegal},
        {"CREATE MONSTER FROM @GUARD GIVING VAR5 X", {}, kCount},
        {"DESTROYREGION WALL RADIUS 3", {.type = 17, .v1 = N(3)}, ""},
        {"DESTROYREGION ROOM RADIUS 3", {}, "The keyword WALL is missing or incorrectly placed"},
        {"DESTROYREGION ROOM AREA 3", {}, "The keyword RADIUS is missing or incorrectly placed"},
        {"DESTROYREGION WALL RADIUS 150", {}, "value is out of range.  Must be between 0 and 100"},
        {"DESTROYBIO RADIUS 2 DAMAGE VAR9", {.type = 18, .v1 = N(2), .v2 = N(-9)}, ""},
        {"DESTROYBIO RADIUS 2 DAMAGE 40000",
         {},
         "value is out of range.  Must be between 0 and 32767"},
        {"DESTROYBIO RADIUS 2", {}, kIllegal},
        {"DESTROYALL RADIUS 5", {.type = 19, .v1 = N(5)}, ""},
        {"DESTROYALL RADIUS 5 DAMAGE 40", {.type = 19, .v1 = N(5), .v2 = N(40)}, ""},
        {"DESTROYALL RADIUS 5 DAMAGE", {}, kIllegal},
        {"DESTROYALL RADIUS 5 DAMAGE 40 NOW", {}, kCount},
        {"DESTROYALL RADIUS \"\"", {}, kIllegal},
        // The DAMAGE word and the damage are both read before the text is looked at: the
        // damage's message replaces the keyword's.
        {"DESTROYALL RADIUS 5 HURT 40000",
         {},
         "value is out of range.  Must be between 0 and 32767"},
        {"DESTROYALL RADIUS 5 HURT NOBODY", {}, "Variable not found or value not numeric"},
        {"DESTROYALL RADIUS 5 HURT 40", {}, "The keyword DAMAGE is missing or incorrectly placed"},
        {"DESTROYALL RADIUS 5 HURT", {}, kIllegal},
    });
}

// A handler reads its words in order, and the first step that fails names the line's
// fault: a wrong earlier word is reported even when a later word is missing.
TEST_F(ActionStatementsTest, TheFirstFailingStepGivesTheMessage) {
    const std::string decimal = "Cell commands must not have decimal position in X Y parameters";
    // These lines end early or go wrong in a second place, yet the earlier bad word is reported.
    // DESTROYBIO RADIUS 2 HURT lacks its damage value, but HURT is read first and named as the
    // fault; DESTROYBIO RADIUS 2, where no word is wrong, gives kIllegal in the test above. In the
    // same way 60.5 is refused as an X value before the missing degrees are noticed. A length
    // check placed ahead of the handlers' steps would break these cases.
    Check({
        {"DEFINE X IS", {}, "The keyword AS is missing or incorrectly placed"},
        {"CALC VAR1 &", {}, "Invalid math or string operator"},
        {"IF VAR1 !", {}, "Invalid comparison operator"},
        {"IFRANDOM >", {}, "The keyword < is missing or incorrectly placed"},
        {"SETATTRIBUTE @NOBODY", {}, "Monster not found"},
        {"IFATTRIBUTE @GUARD HAS", {}, "The keyword IS is missing or incorrectly placed"},
        {"SETVALUE @GUARD WEIGHT", {}, "Invalid monster or object value name "},
        {"IFCHARACTERPROXIMITY @GUARD NEAR",
         {},
         "The keyword WITHINDISTANCE is missing or incorrectly placed"},
        {"CREATE MONSTER WITH", {}, "Illegal parameter WITH"},
        {"CREATE MONSTER FROM @GUARD WITH", {}, "Illegal keyword WITH"},
        {"DESTROYREGION ROOM RADIUS", {}, "The keyword WALL is missing or incorrectly placed"},
        {"DESTROYBIO RADIUS 2 HURT", {}, "The keyword DAMAGE is missing or incorrectly placed"},
        {"DESTROYALL AREA", {}, "The keyword RADIUS is missing or incorrectly placed"},
        {"SETSYSTEM 0.5", {}, "Incorrect game.dm index in arg 2"},
        {"SETCHARACTER FLYING", {}, "Invalid character attribute"},
        {"TELEPORTCHARACTER 60.5,6.5 DIRECTIONFACING", {}, "X value out of maze bounds"},
        {"TELEPORTCHARACTER RANDOM FACING",
         {},
         "The keyword DIRECTIONFACING is missing or incorrectly placed"},
        {"TELEPORT @NOBODY", {}, "Monster not found"},
        {"TELEPORT @GUARD RANDOM WITHIN",
         {},
         "The keyword WITHINDISTANCE is missing or incorrectly placed"},
        {"EVENTTIMERINSECONDS SOON", {}, "Variable not found or value not numeric"},
        {"EVENTTIMERINSECONDS 10 DOORSHUT",
         {},
         "The keyword EXECUTETRIGGER is missing or incorrectly placed"},
        {"SETAMBIENT WIND.WAV FOR EAST X",
         {},
         "The keyword VOLUME is missing or incorrectly placed"},
        {"USERMENU A,B RESULTS", {}, "The keyword RESULTIN is missing or incorrectly placed"},
        {"IFCELLSTATUS 12,7 AT", {}, "The keyword IS is missing or incorrectly placed"},
        {"IFCELLSTATUS 12.5,7 IS", {}, decimal},
        {"SETCELLSTATUS 3.5,4", {}, decimal},
        {"SETCELLSTATUS 3,4 TO 3.5,4", {}, decimal},
        {"SETPATH 2.5,2 TO", {}, decimal},
        {"SETWEAPONHIT 2 @NOBODY", {}, "Invalid Monster, Object, or Region name"},
        {"SETWEAPONHIT 2 WALL HIT", {}, "Parameter 4 must be the keywords ExecuteTrigger or TO"},
    });
}

// An operand written as "" names nothing: every operand that a number, variable, target,
// cell, region or label resolves is refused at its step, where the line compiled a 0 or
// a row without its operand. A word that a range test alone reads keeps "" as 0, and a
// text keeps "" as its text.
TEST_F(ActionStatementsTest, AnEmptyQuotedOperandIsASyntaxError) {
    // The lines that expect kIllegal come first, with the empty text in turn at each kind of
    // operand; the exceptions follow at the end. Among those, an empty VOLUME is accepted and
    // stays an empty text in v2, and an empty STEP leaves a row equal to that of SETSTEPSOUNDS
    // ROOM alone. SETSYSTEM 3.05 TO with an empty text is a valid assignment of text: v3 is -1,
    // the mark of a text value, and text1 is empty.
    Check({
        {"WAITSECONDS \"\"", {}, kIllegal},
        {"EVENTTIMERINSECONDS \"\" EXECUTETRIGGER A", {}, kIllegal},
        {"EVENTTIMERINSECONDS 5 EXECUTETRIGGER \"\"", {}, kIllegal},
        {"TELEPORTCHARACTER \"\" DIRECTIONFACING 90", {}, kIllegal},
        {"TELEPORT \"\" RANDOM WITHINDISTANCE 2", {}, kIllegal},
        {"TELEPORT @GUARD \"\"", {}, kIllegal},
        {"TELEPORT @GUARD RANDOM WITHINDISTANCE \"\"", {}, kIllegal},
        {"CHANGELEVEL 2 DIRECTIONFACING \"\"", {}, kIllegal},
        {"CHANGELEVEL 2 \"\"", {}, kIllegal},
        {"IFCELLSTATUS \"\" IS ROOM THEN A", {}, kIllegal},
        {"IFCELLSTATUS 1,1 IS \"\" THEN A", {}, kIllegal},
        {"SETCELLSTATUS \"\" ADD ROOM", {}, kIllegal},
        {"SETCELLSTATUS 3,4 TO \"\" ADD ROOM", {}, kIllegal},
        {"SETCELLSTATUS 3,4 ADD \"\"", {}, kIllegal},
        {"SETPATH \"\" TO 2,9 ADD 3", {}, kIllegal},
        {"SETPATH 2,2 TO \"\" ADD 3", {}, kIllegal},
        {"SETWEAPONHIT 2 \"\" TO NOSOUND", {}, kIllegal},
        {"SETWEAPONHIT 2 WALL EXECUTETRIGGER \"\"", {}, kIllegal},
        {"USERMENU A,B RESULTIN \"\"", {}, kIllegal},
        {"USERMENU A,B RESULTIN VAR1 INCLUDES \"\"", {}, kIllegal},
        {"SAYVARIABLE \"\"", {}, kIllegal},
        {"SOUNDROUTINE PAN 3 \"\"", {}, kIllegal},
        {"SETSTEPSOUNDS \"\" STEP X.WAV", {}, kIllegal},
        {"SETSOUND \"\" NAME X.WAV", {}, kIllegal},
        {"TEXTSPEECH TYPE \"\"", {}, kIllegal},
        {"TEXTSPEECH SAYVALUE \"\"", {}, kIllegal},
        {"TEXTSPEECH SAYVALUE VAR1 ROUND \"\"", {}, kIllegal},
        {"EXECUTEFUNCTION POSTHIGHSCORE \"\"", {}, kIllegal},
        {"EXECUTEFUNCTION SAVEREGISTRY BEST \"\"", {}, kIllegal},
        {"EXECUTEFUNCTION READREGISTRY BEST \"\"", {}, kIllegal},
        {"EXECUTEFUNCTION ANGLETO \"\"", {}, kIllegal},
        {"CREATE MONSTER FROM \"\"", {}, kIllegal},
        {"CREATE MONSTER GIVING \"\"", {}, kIllegal},
        {"DESTROYREGION WALL RADIUS \"\"", {}, kIllegal},
        {"DESTROYBIO RADIUS \"\" DAMAGE 3", {}, kIllegal},
        {"DESTROYALL RADIUS 5 DAMAGE \"\"", {}, kIllegal},
        {"CALC VAR1 = \"\"", {}, kIllegal},
        {"CALC VAR1 \\ \"\"", {}, kIllegal},
        {"CALC \"\" = 1", {}, kIllegal},
        {"IF \"\" = 1 THEN A", {}, kIllegal},
        {"IF VAR1 = \"\" THEN A", {}, kIllegal},
        {"IFRANDOM < \"\" THEN A", {}, kIllegal},
        {"DEFINE \"\" AS VAR3", {}, kIllegal},
        {"SETVALUE @GUARD SPEED TO \"\"", {}, kIllegal},
        // A text word without FROM or TO is refused for that before its text is taken.
        {"SETVALUE @GUARD SPEED INTO \"\"",
         {},
         "Parameter 3 must be either From or TO when using a string."},
        // A name-table word gets its table's message, a range-tested word reads "" as 0,
        // and a text is stored as written.
        {"IFATTRIBUTE @GUARD IS \"\" THEN A", {}, "Invalid monster or object attribute - "},
        {"SETAMBIENT WIND.WAV FOR \"\"", {}, "Invalid named direction"},
        {"SETAMBIENT WIND.WAV FOR EAST VOLUME \"\"",
         {.type = 7, .v1 = N(1), .v2 = T(""), .text1 = "WIND.WAV"},
         ""},
        {"SETSTEPSOUNDS ROOM STEP \"\"", {.type = 28, .v1 = N(4)}, ""},
        {"SETSYSTEM 3.05 TO \"\"", {.type = 22, .v2 = N(30500), .v3 = N(-1), .text2 = "1"}, ""},
    });
}

// A literal beyond the single range has no row value: it is refused, never stored as
// infinity.
TEST_F(ActionStatementsTest, LiteralsBeyondTheSingleRangeAreRefused) {
    // The bounds are printed with the shortest digits that read back as the largest single, not
    // with its exact value.
    const std::string range =
        "value is out of range.  Must be between -3.4028235E+38 and 3.4028235E+38";
    // As a double, 3.4028235E+38 lies slightly above the exact largest single, about
    // 3.40282347E+38, and rounds to it. The literal must therefore be judged as a single: compared
    // as a double it would be refused, though it is the very bound the message prints.
    const double largest = std::numeric_limits<float>::max();
    // Operands with a narrower rule keep their own message: 1E39 as a direction is outside 0 to
    // 360, and as the first operand of SETSYSTEM it is a wrong index. At the small end nothing is
    // refused: 1E-50 is below the smallest single and becomes 0, so v2 is left out, while text2
    // still keeps the operator and the number as written.
    Check({
        {"CALC VAR1 = 1E39", {}, range},
        {"CALC VAR1 + -1E39", {}, range},
        {"VAR1 * 1E300", {}, range},
        {"IF VAR1 < 1E39 THEN A", {}, range},
        {"SETSYSTEM 3.05 TO 1E39", {}, range},
        {"SETCHARACTER INVISIBILITY 1E39", {}, range},
        {"SETVALUE @GUARD SPEED TO 1E39", {}, range},
        {"SOUNDROUTINE FREQUENCY 3 1E39", {}, range},
        {"SETSYSTEM 1E39 5", {}, "Incorrect game.dm index in arg 2"},
        {"SETSYSTEM -1E39 5", {}, "Incorrect game.dm index in arg 2"},
        {"CHANGELEVEL 2 DIRECTIONFACING 1E39",
         {},
         "value is out of range.  Must be between 0 and 360"},
        // The largest single, as written, and a literal too small for a single.
        {"CALC VAR1 = 3.4028235E+38",
         {.type = 27, .v1 = N(1), .v2 = N(largest), .text2 = "=3.4028235E+38"},
         ""},
        {"CALC VAR1 = 1E-50", {.type = 27, .v1 = N(1), .text2 = "=1E-50"}, ""},
    });
}

// Numbers that a row keeps as text are written as level files write numbers: whole numbers
// with all their digits, others in the shortest form that reads back, with a capital E.
TEST_F(ActionStatementsTest, NumbersInRowTextsFollowTheLevelFileForm) {
    // Directions of CHANGELEVEL and digits of ROUND are stored in text fields, so the single range
    // does not bind them. ROUND 1E39 is accepted and becomes 1E+39, and 123456789012 keeps all
    // twelve digits, which a single could not hold. The exponent has a sign and at least two
    // digits: 0.00000001 becomes 1E-08.
    Check({
        {"CHANGELEVEL 2 DIRECTIONFACING 0.00000001", {.type = 9, .v1 = N(2), .text2 = "1E-08"}, ""},
        {"CHANGELEVEL 2 DIRECTIONFACING 22.5", {.type = 9, .v1 = N(2), .text2 = "22.5"}, ""},
        {"TEXTSPEECH SAYVALUE VAR5 ROUND 1E39",
         {.type = 41, .v1 = N(2), .v2 = N(5), .v3 = N(5), .text1 = "1E+39"},
         ""},
        {"TEXTSPEECH SAYVALUE VAR5 ROUND 123456789012",
         {.type = 41, .v1 = N(2), .v2 = N(5), .v3 = N(5), .text1 = "123456789012"},
         ""},
        {"TEXTSPEECH SAYVALUE VAR5 ROUND 0.00000001",
         {.type = 41, .v1 = N(2), .v2 = N(5), .v3 = N(5), .text1 = "1E-08"},
         ""},
    });
}

// The game.dm index is stored in v2 multiplied by 10000, so 3.05 becomes 30500; indexes 0.5 and
// 7.01 fall outside and are refused. The part goes to text2, is 1 when not given, and is rounded
// with halves to the even number: 2.5 gives 2 and 3.5 gives 4. The kind of value shows in v3: zero
// for a number, which is in v1, -1 for a text, which is in text1, and 4 for VAR4. The word on
// counts as the number -1.
TEST_F(ActionStatementsTest, CharacterSystemAndLevelFlow) {
    // In both teleports v1 = -100 marks a region whose bit is in v2, and RANDOM leaves the
    // position at zero. For TELEPORT a position of 5.5,0.0 is handled like RANDOM: it needs
    // WITHINDISTANCE, and the row keeps the distance in v1 instead of the position. CHANGELEVEL
    // puts the level in v1, negated for a variable, a position in v2 and v3, or -1 in v2 for
    // REENTRY, the direction in text2 and the ORIGINAL flag in text1. Its options may come in
    // varying order but not twice.
    Check({
        {"SETSYSTEM 3.05 TO 7", {.type = 22, .v1 = N(7), .v2 = N(30500), .text2 = "1"}, ""},
        {"SETSYSTEM 3.05 7", {.type = 22, .v1 = N(7), .v2 = N(30500), .text2 = "1"}, ""},
        {"SETSYSTEM 3.19 TO 5 PART 2", {.type = 22, .v1 = N(5), .v2 = N(31900), .text2 = "2"}, ""},
        {"SETSYSTEM 3.19 5 PART 2.5", {.type = 22, .v1 = N(5), .v2 = N(31900), .text2 = "2"}, ""},
        {"SETSYSTEM 3.19 5 PART 3.5", {.type = 22, .v1 = N(5), .v2 = N(31900), .text2 = "4"}, ""},
        {"SETSYSTEM 3.19 5 PART 0", {}, "Part value must be 1 thru 5"},
        {"SETSYSTEM 3.19 5 PART 6", {}, "Part value must be 1 thru 5"},
        {"SETSYSTEM 3.19 5 PIECE 2", {}, "Second last argument must be the word Part"},
        {"SETSYSTEM 3.19 5 PART X", {}, "last argument must be numeric"},
        {"SETSYSTEM 1 5", {.type = 22, .v1 = N(5), .v2 = N(10000), .text2 = "1"}, ""},
        {"SETSYSTEM 7 5", {.type = 22, .v1 = N(5), .v2 = N(70000), .text2 = "1"}, ""},
        {"SETSYSTEM 0.5 5", {}, "Incorrect game.dm index in arg 2"},
        {"SETSYSTEM 7.01 5", {}, "Incorrect game.dm index in arg 2"},
        {"SETSYSTEM 3.05 AS 7", {}, "The keyword TO is missing or incorrectly placed"},
        {"SETCHARACTER DEBUGMODE 1 PART 2", {}, kCount},
        {"SETCHARACTER 3.05 \"on\"", {.type = 22, .v1 = N(-1), .v2 = N(30500), .text2 = "1"}, ""},
        {"SETCHARACTER 3.05 \"hello\"",
         {.type = 22, .v2 = N(30500), .v3 = N(-1), .text1 = "HELLO", .text2 = "1"},
         ""},
        {"SETCHARACTER 3.05 VAR4", {.type = 22, .v2 = N(30500), .v3 = N(4), .text2 = "1"}, ""},
        {"TELEPORTCHARACTER RANDOM DIRECTIONFACING 90", {.type = 8, .v3 = N(90)}, ""},
        {"TELEPORTCHARACTER ROOM DIRECTIONFACING 0", {.type = 8, .v1 = N(-100), .v2 = N(4)}, ""},
        {"TELEPORTCHARACTER 5.5,6.5 DIRECTIONFACING 360",
         {.type = 8, .v1 = N(5.5), .v2 = N(6.5), .v3 = N(360)},
         ""},
        {"TELEPORTCHARACTER RANDOM DIRECTIONFACING 361", {}, "Invalid degrees value"},
        {"TELEPORTCHARACTER RANDOM DIRECTIONFACING -1", {}, "Invalid degrees value"},
        {"TELEPORTCHARACTER RANDOM DIRECTIONFACING VAR2", {}, "Invalid degrees value"},
        {"TELEPORTCHARACTER 60.5,6.5 DIRECTIONFACING 0", {}, "X value out of maze bounds"},
        {"TELEPORT @GUARD RANDOM", {}, "WithInDistance statement improperly designated"},
        {"TELEPORT @GUARD ROOM WITHINDISTANCE 3",
         {},
         "WithInDistance statement improperly designated"},
        {"TELEPORT @GUARD 5.5,0.0", {}, "WithInDistance statement improperly designated"},
        {"TELEPORT @GUARD 5.5,0.0 WITHINDISTANCE 3",
         {.type = 21, .kind = 1, .id = 2003, .v1 = N(3)},
         ""},
        {"TELEPORT @GUARD RANDOM WITHINDISTANCE 0", {.type = 21, .kind = 1, .id = 2003}, ""},
        {"TELEPORT @GUARD RANDOM WITHINDISTANCE VAR8",
         {.type = 21, .kind = 1, .id = 2003, .v1 = N(-8)},
         ""},
        // Minus 100 would read as the region marker.
        {"TELEPORT @GUARD RANDOM WITHINDISTANCE VAR100",
         {},
         "WithInDistance statement improperly designated"},
        {"TELEPORT #DOOR ROOM", {.type = 21, .kind = 2, .id = 2001, .v1 = N(-100), .v2 = N(4)}, ""},
        {"CHANGELEVEL NEXT", {.type = 9}, ""},
        {"CHANGELEVEL 2 DEFAULT", {.type = 9, .v1 = N(2)}, ""},
        {"CHANGELEVEL 2 REENTRY DIRECTIONFACING 90 ORIGINAL",
         {.type = 9, .v1 = N(2), .v2 = N(-1), .text1 = "1", .text2 = "90"},
         ""},
        {"CHANGELEVEL VAR3 80.5,2.5 DIRECTIONFACING VAR4",
         {.type = 9, .v1 = N(-3), .v2 = N(80.5), .v3 = N(2.5), .text2 = "-4"},
         ""},
        {"CHANGELEVEL 2 ORIGINAL 5.5,5.5", {}, "illegal Syntax"},
        {"CHANGELEVEL 2 REENTRY REENTRY", {}, "Illegal Syntax"},
        {"CHANGELEVEL 2 DIRECTIONFACING", {}, "Too few parameters"},
        {"CHANGELEVEL \"\"", {}, kIllegal},
        {"CHANGELEVEL 33", {}, "value is out of range.  Must be between 1 and 32"},
        {"ENDGAME RESTART", {.type = 16, .v1 = N(2)}, ""},
        {"ENDGAME FINISH", {.type = 16, .v1 = N(-1)}, ""},
        {"ENDGAME QUIT", {}, "Invalid keyword, must be Win, Lose, or Finish"},
        {"ENDGAME WIN NOW", {}, kCount},
        {"SAVELEVEL REENTRY", {.type = 42}, ""},
        {"SAVELEVEL", {}, kIllegal},
        {"SAVELEVEL NOW", {}, "Parameter 1 must be the word ReEntry."},
        {"SAVELEVEL REENTRY NOW", {}, kCount},
    });
}

// Waits and timers share row type 14, and v2 tells them apart: 1 for a plain wait, 2 for one that
// a key may interrupt, and 0 for a timer, whose trigger label goes to otherwise. The seconds in v1
// run from 0 to 30000 and may have a fraction. A variable is stored negated, VAR7 as -7, which is
// why a literal -1 has to be refused: it would read as VAR1. A timer's label may be a word such as
// EXIT, but not a number.
TEST_F(ActionStatementsTest, Timing) {
    Check({
        {"WAITSECONDS 0", {.type = 14, .v2 = N(1)}, ""},
        {"WAITSECONDS 30000", {.type = 14, .v1 = N(30000), .v2 = N(1)}, ""},
        {"WAITSECONDS 2.5", {.type = 14, .v1 = N(2.5), .v2 = N(1)}, ""},
        {"WAITSECONDS 30001", {}, "Invalid second value"},
        {"WAITSECONDS -1", {}, "Invalid second value"},
        {"WAITSECONDS VAR7", {.type = 14, .v1 = N(-7), .v2 = N(1)}, ""},
        {"WAITSECONDS SOON", {}, "Variable not found or value not numeric"},
        {"WAITSECONDS 5 KEYINTERRUPT", {.type = 14, .v1 = N(5), .v2 = N(2)}, ""},
        {"WAITSECONDS 5 NOW", {}, "The keyword KEYINTERRUPT is missing or incorrectly placed"},
        {"WAITSECONDS 5 KEYINTERRUPT NOW", {}, kCount},
        {"EVENTTIMERINSECONDS 10 EXECUTETRIGGER DOORSHUT",
         {.type = 14, .v1 = N(10), .otherwise = "DOORSHUT"},
         ""},
        {"EVENTTIMERINSECONDS 10 EXECUTETRIGGER EXIT",
         {.type = 14, .v1 = N(10), .otherwise = "EXIT"},
         ""},
        {"EVENTTIMERINSECONDS 10 EXECUTETRIGGER 12", {}, "Numeric labels not allowed"},
        {"EVENTTIMERINSECONDS 10 DOORSHUT",
         {},
         "The keyword EXECUTETRIGGER is missing or incorrectly placed"},
        {"EVENTTIMERINSECONDS 10 RUN DOORSHUT",
         {},
         "The keyword EXECUTETRIGGER is missing or incorrectly placed"},
        {"EVENTTIMERINSECONDS 10 EXECUTETRIGGER", {}, kIllegal},
        {"EVENTTIMERINSECONDS 10 EXECUTETRIGGER A B", {}, kCount},
    });
}

// PLAYSOUND takes a quoted text or a variable; a bare DOOR.WAV is refused although the file
// exists. In a quoted text the file name is looked up without the words after it, so door.wav loop
// passes, and a text that begins with # passes without any such file. The missing file is reported
// ahead of a surplus word. SETAMBIENT numbers its directions, with east 1, northeast 2 and
// southeast 8, and keeps the volume, -10000 to 0, as text in v2.
TEST_F(ActionStatementsTest, SoundsCheckTheirFilesInTheGameFolder) {
    // STOPSOUNDHANDLE and SOUNDROUTINE share row type 23. SOUNDROUTINE puts the number of its
    // operation in text3 as text, such as 7 for VOLUME, while STOPSOUNDHANDLE leaves it empty. A
    // literal volume goes to v2 and a variable's number to v3, so neither needs a sign to be told
    // apart. SETSTEPSOUNDS accepts up to three pairs of keyword and file, SETSOUND two; one more
    // gives kCount. A file name with a blank keeps its quotes in the row, as MY STEP.WAV does.
    Check({
        {"PLAYSOUND \"door.wav\"", {.type = 1, .text1 = "DOOR.WAV"}, ""},
        {"PLAYSOUND \"door.wav loop\"", {.type = 1, .text1 = "DOOR.WAV LOOP"}, ""},
        {"PLAYSOUND \"gone.wav\"", {}, "Bad sound file name or parameters."},
        {"PLAYSOUND \"#hello there\"", {.type = 1, .text1 = "#HELLO THERE"}, ""},
        {"PLAYSOUND DOOR.WAV", {}, "Numeric literal not allowed."},
        {"PLAYSOUND 7", {}, "Numeric literal not allowed."},
        {"PLAYSOUND VAR12", {.type = 1, .v1 = N(12)}, ""},
        {"PLAYSOUND \"a.wav\" B", {}, "Bad sound file name or parameters."},
        {"PLAYSOUND \"door.wav\" B", {}, kCount},
        {"PLAYSOUND", {}, kIllegal},
        {"SETAMBIENT WIND.WAV FOR northeast", {.type = 7, .v1 = N(2), .text1 = "WIND.WAV"}, ""},
        {"SETAMBIENT WIND.WAV FOR NORTHEAST VOLUME -2500",
         {.type = 7, .v1 = N(2), .v2 = T("-2500"), .text1 = "WIND.WAV"},
         ""},
        {"SETAMBIENT WIND.WAV FOR SOUTHEAST VOLUME -10000",
         {.type = 7, .v1 = N(8), .v2 = T("-10000"), .text1 = "WIND.WAV"},
         ""},
        {"SETAMBIENT WIND.WAV FOR EAST VOLUME 0",
         {.type = 7, .v1 = N(1), .v2 = T("0"), .text1 = "WIND.WAV"},
         ""},
        {"SETAMBIENT WIND.WAV FOR EAST VOLUME 10", {}, "non-numeric or out of range volume value"},
        {"SETAMBIENT WIND.WAV FOR EAST VOLUME", {}, kIllegal},
        {"SETAMBIENT WIND.WAV NORTH", {}, "The keyword FOR is missing or incorrectly placed"},
        {"SETAMBIENT WIND.WAV FOR", {}, kIllegal},
        {"SETAMBIENT WIND.WAV TO NORTH", {}, "The keyword FOR is missing or incorrectly placed"},
        {"SETAMBIENT WIND.WAV FOR UP", {}, "Invalid named direction"},
        {"SETAMBIENT GONE.WAV FOR UP", {}, "File not found in parameter 2"},
        {"STOPSOUNDHANDLE 0", {}, "Invalid handle number"},
        {"STOPSOUNDHANDLE 11", {}, "Invalid handle number"},
        {"STOPSOUNDHANDLE VAR1", {}, "Invalid handle number"},
        {"STOPSOUNDHANDLE 10", {.type = 23, .v1 = N(10)}, ""},
        {"STOPSOUNDHANDLE 10 NOW", {}, kCount},
        {"SOUNDROUTINE STOP 0", {.type = 23, .text3 = "2"}, ""},
        {"SOUNDROUTINE PAN 3", {}, kCount},
        {"SOUNDROUTINE STOPSOUNDQUEUE 1", {}, kCount},
        {"SOUNDROUTINE FINISHQUEUE", {.type = 23, .text3 = "5"}, ""},
        {"SOUNDROUTINE VOLUME 3 -2000", {.type = 23, .v1 = N(3), .v2 = N(-2000), .text3 = "7"}, ""},
        {"SOUNDROUTINE VOLUME 3 VAR6", {.type = 23, .v1 = N(3), .v3 = N(6), .text3 = "7"}, ""},
        {"SOUNDROUTINE WAIT 21", {}, "Invalid handle number"},
        {"SOUNDROUTINE ALLSOUNDS INIT", {.type = 23, .v1 = N(1), .text3 = "10"}, ""},
        {"SOUNDROUTINE ALLSOUNDS 5", {}, "Second argument must be Stop or Init"},
        {"SOUNDROUTINE PLAY 1", {}, "bad sound operator"},
        {"SETSTEPSOUNDS ROOM", {.type = 28, .v1 = N(4)}, ""},
        {"SETSTEPSOUNDS WALL NEARWALL X.WAV", {.type = 28, .v1 = N(1), .text3 = "X.WAV"}, ""},
        {"SETSTEPSOUNDS ROOM STEP \"my step.wav\" REGIONNAME GROWL.WAV",
         {.type = 28, .v1 = N(4), .text1 = "GROWL.WAV", .text2 = "\"MY STEP.WAV\""},
         ""},
        {"SETSTEPSOUNDS ROOM LOUD X.WAV", {}, "Invalid keyword LOUD"},
        {"SETSTEPSOUNDS ROOM STEP", {}, kIllegal},
        {"SETSTEPSOUNDS ROOM STEP GONE.WAV", {}, "Step file name not found"},
        {"SETSTEPSOUNDS ROOM NEARWALL GONE.WAV", {}, "near wall file name not found"},
        {"SETSTEPSOUNDS ROOM REGIONNAME GONE.WAV", {}, "Region name file name not found"},
        {"SETSTEPSOUNDS ROOM STEP X.WAV STEP X.WAV STEP X.WAV STEP X.WAV", {}, kCount},
        {"SETSTEPSOUNDS ATTIC", {}, "Region name ATTIC not found"},
        {"SETSOUND @GUARD SOUND GROWL.WAV NAME GUARD.WAV",
         {.type = 29, .kind = 1, .id = 2003, .text2 = "GUARD.WAV", .text3 = "GROWL.WAV"},
         ""},
        {"SETSOUND @GUARD VOICE X.WAV", {}, "Invalid keyword"},
        {"SETSOUND @GUARD NAME GONE.WAV", {}, "Name wave file name not found"},
        {"SETSOUND @GUARD SOUND GONE.WAV", {}, "Sound wave file name not found"},
        {"SETSOUND @GUARD NAME X.WAV NAME X.WAV NAME X.WAV", {}, kCount},
    });
}

// TEXTSPEECH rows carry the command in v1: 1 for TYPE, 2 for SAYVALUE, 3 for SAYTEXT and
// SAYSTRING, 4 for STOP. SAYVALUE VAR5 stores 5 in both v2 and v3, while the literal 3.5 leaves v3
// at zero; without v3 a literal 5 and VAR5 would give the same row. A missing ROUND is stored as
// -1, so that it differs from ROUND 0. DEBUG sets text2 to 1 and may stand before or after ROUND.
TEST_F(ActionStatementsTest, SpeechMenusAndKeystrokes) {
    // A USERMENU operand is either the list of choices itself, as in A,B,C, or a wave file with a
    // name after the slash; a file must exist, and its absence is reported before the wrong word
    // RESULTS. The result and the INCLUDES operand both have to be variables. SAYVARIABLE takes
    // volumes from -10000 to 0, and the row for 0 shows no v2. EXECUTEKEYSTROKE takes 1 to 999,
    // with v2 = 1 for ENABLE and 2 for DISABLE.
    Check({
        {"TEXTSPEECH", {}, kIllegal},
        {"TEXTSPEECH SPEAK \"HI\"", {}, "Invalid TextSpeech command."},
        {"TEXTSPEECH SAYVALUE VAR5",
         {.type = 41, .v1 = N(2), .v2 = N(5), .v3 = N(5), .text1 = "-1"},
         ""},
        {"TEXTSPEECH SAYVALUE 3.5 ROUND 0 DEBUG",
         {.type = 41, .v1 = N(2), .v2 = N(3.5), .text1 = "0", .text2 = "1"},
         ""},
        {"TEXTSPEECH SAYVALUE VAR5 DEBUG ROUND 2",
         {.type = 41, .v1 = N(2), .v2 = N(5), .v3 = N(5), .text1 = "-1", .text2 = "1"},
         ""},
        {"TEXTSPEECH SAYVALUE VAR5 ROUND VAR6", {}, "Numeric value must follow Round keyword."},
        {"TEXTSPEECH SAYVALUE VAR5 ROUND", {}, kIllegal},
        {"TEXTSPEECH SAYVALUE VAR5 ROUND 2 DEBUG EXTRA", {}, kCount},
        {"TEXTSPEECH SAYTEXT \"Hello there\" DEBUG",
         {.type = 41, .v1 = N(3), .text1 = "HELLO THERE", .text2 = "1"},
         ""},
        {"TEXTSPEECH SAYSTRING VAR8", {.type = 41, .v1 = N(3), .v2 = N(8)}, ""},
        {"TEXTSPEECH SAYSTRING 12", {}, "Numeric value not allowed."},
        {"TEXTSPEECH SAYTEXT HELLO", {}, "Variable not found or value not numeric"},
        {"TEXTSPEECH TYPE 3", {.type = 41, .v1 = N(1), .v2 = N(3)}, ""},
        {"TEXTSPEECH TYPE VAR7", {.type = 41, .v1 = N(1), .v2 = N(-7)}, ""},
        {"TEXTSPEECH STOP", {.type = 41, .v1 = N(4)}, ""},
        {"TEXTSPEECH STOP NOW", {}, kCount},
        {"SAYVARIABLE 5", {}, "Literal value not allowed"},
        {"SAYVARIABLE NOSUCHNAME", {}, "Literal value not allowed"},
        {"SAYVARIABLE VAR1 VOLUME 0", {.type = 11, .v1 = N(1)}, ""},
        {"SAYVARIABLE VAR1 VOLUME -10000", {.type = 11, .v1 = N(1), .v2 = N(-10000)}, ""},
        {"SAYVARIABLE VAR1 VOLUME -10001", {}, "non-numeric or out of range volume value"},
        {"SAYVARIABLE VAR1 VOLUME LOUD", {}, "non-numeric or out of range volume value"},
        {"SAYVARIABLE VAR1 LEVEL -100", {}, "The keyword VOLUME is missing or incorrectly placed"},
        {"SAYVARIABLE VAR1 VOLUME", {}, kIllegal},
        {"USERMENU A,B,C RESULTIN VAR1", {.type = 30, .v1 = N(1), .text2 = "A,B,C"}, ""},
        {"USERMENU menu.wav/intro RESULTIN VAR1",
         {.type = 30, .v1 = N(1), .text2 = "MENU.WAV/INTRO"},
         ""},
        {"USERMENU GONE.WAV RESULTS VAR1", {}, "File not found or bad format"},
        {"USERMENU A,B RESULTIN 3", {}, "Literal value not allowed for menu result"},
        {"USERMENU A,B RESULTIN VAR1 Includes VAR2",
         {.type = 30, .v1 = N(1), .v2 = N(2), .text2 = "A,B"},
         ""},
        {"USERMENU A,B RESULTIN VAR1 INCLUDES 2",
         {},
         "Literal value not allowed for Includes value"},
        {"TRIGGERPROMPT \"Which door\"", {.type = 39, .text1 = "WHICH DOOR"}, ""},
        {"TRIGGERPROMPT WHICH DOOR", {}, kCount},
        {"EXECUTEKEYSTROKE 0", {}, "Invalid keystroke reference"},
        {"EXECUTEKEYSTROKE 1000", {}, "Invalid keystroke reference"},
        {"EXECUTEKEYSTROKE 999", {.type = 10, .v1 = N(999)}, ""},
        {"EXECUTEKEYSTROKE 12 DISABLE", {.type = 10, .v1 = N(12), .v2 = N(2)}, ""},
        {"EXECUTEKEYSTROKE 12 ENABLE", {.type = 10, .v1 = N(12), .v2 = N(1)}, ""},
        {"EXECUTEKEYSTROKE 12 PAUSE", {}, "Optional Keyword must be either Disable or Enable"},
        {"EXECUTEKEYSTROKE 12 ENABLE NOW", {}, kCount},
    });
}

// The number of the function goes to v1, and the other fields depend on it. Variables are marked
// in two ways: POSTHIGHSCORE negates the number, VAR9 giving -9, which its literal range of 0 to
// 1000000 leaves free. SAVEREGISTRY repeats it in v3, so VAR9 gives 9 and 9 while a literal 7
// leaves v3 at zero. Whoever changes one form must keep the two apart.
TEST_F(ActionStatementsTest, ScriptFunctions) {
    // READREGISTRY needs a variable to read into, but with a surplus word the count is reported
    // first. A triggering monster sets the kind and no id, since the line names no particular one;
    // #DOOR gives kind 2 and its id 2001.
    Check({
        {"EXECUTEFUNCTION", {}, kIllegal},
        {"EXECUTEFUNCTION HIGHSCORE", {}, "Invalid function name"},
        {"EXECUTEFUNCTION SAVEOPTIONS", {.type = 40, .v1 = N(4)}, ""},
        {"EXECUTEFUNCTION SAVEOPTIONS NOW", {}, kCount},
        {"EXECUTEFUNCTION POSTHIGHSCORE 500", {.type = 40, .v1 = N(1), .v2 = N(500)}, ""},
        {"EXECUTEFUNCTION POSTHIGHSCORE VAR9", {.type = 40, .v1 = N(1), .v2 = N(-9)}, ""},
        {"EXECUTEFUNCTION POSTHIGHSCORE 2000000",
         {},
         "value is out of range.  Must be between 0 and 1000000"},
        {"EXECUTEFUNCTION SAVEREGISTRY BEST VAR9",
         {.type = 40, .v1 = N(6), .v2 = N(9), .v3 = N(9), .text1 = "BEST"},
         ""},
        {"EXECUTEFUNCTION SAVEREGISTRY BEST 7",
         {.type = 40, .v1 = N(6), .v2 = N(7), .text1 = "BEST"},
         ""},
        {"EXECUTEFUNCTION READREGISTRY BEST 7", {}, "Last argument must be a variable"},
        {"EXECUTEFUNCTION READREGISTRY BEST 7 EXTRA", {}, kCount},
        {"EXECUTEFUNCTION DELETEREGISTRY BEST", {.type = 40, .v1 = N(8), .text1 = "BEST"}, ""},
        {"EXECUTEFUNCTION DELETEREGISTRY", {}, kIllegal},
        {"EXECUTEFUNCTION ANGLETO TRIGGERINGMONSTER", {.type = 40, .kind = 1, .v1 = N(11)}, ""},
        {"EXECUTEFUNCTION DISTANCEFROMPLAYER #DOOR",
         {.type = 40, .kind = 2, .id = 2001, .v1 = N(9)},
         ""},
        {"EXECUTEFUNCTION DROPALLOBJECTS TRIGGERINGOBJECT",
         {},
         "Objects not allowed in this function."},
        {"EXECUTEFUNCTION INITQEL", {.type = 40, .v1 = N(50)}, ""},
    });
}

// IFCELLSTATUS keeps column and row plainly in v2 and v3. SETCELLSTATUS and SETPATH pack both ends
// of a range, last times 100 plus first, with the columns in v2 and the rows in v3: 3,4 TO 10,8
// gives 10 * 100 + 3 = 1003 and 8 * 100 + 4 = 804. The ends stay in the order written, so 10,8 TO
// 3,4 gives 310 and 408. A single cell has no last end and is stored as it is, and TRIGGEREDCELL
// leaves both fields at zero.
TEST_F(ActionStatementsTest, MapCellsAndPaths) {
    // REMOVE negates v1, the region bit or the path value. A path is added along one row or one
    // column, but may be removed from a whole rectangle, as 2,2 TO 5,9 shows. SETPATH reports a
    // malformed second cell ahead of a wrong word in place of TO, and SETCELLSTATUS reports an
    // unknown region ahead of a missing ADD or REMOVE. A THEN with no label after it gives XXT as
    // next.
    Check({
        {"IFCELLSTATUS 12,7 IS WALL THEN BLOCKED",
         {.type = 5,
          .v1 = N(1),
          .v2 = N(12),
          .v3 = N(7),
          .next = "BLOCKED",
          .otherwise = "CONTINUE"},
         ""},
        {"IFCELLSTATUS TRIGGEREDCELL IS ROOM THEN", {.type = 5, .v1 = N(4), .next = "XXT"}, ""},
        {"IFCELLSTATUS 12,7 AT ATTIC THEN L",
         {},
         "The keyword IS is missing or incorrectly placed"},
        {"IFCELLSTATUS 12.5,7 IS ROOM THEN L",
         {},
         "Cell commands must not have decimal position in X Y parameters"},
        {"IFCELLSTATUS 12,7 IS ROOM THEN A ELSE B C", {}, kCount},
        {"SETCELLSTATUS 3,4 TO 10,8 ADD ROOM",
         {.type = 12, .v1 = N(4), .v2 = N(1003), .v3 = N(804)},
         ""},
        {"SETCELLSTATUS 10,8 TO 3,4 REMOVE ROOM",
         {.type = 12, .v1 = N(-4), .v2 = N(310), .v3 = N(408)},
         ""},
        {"SETCELLSTATUS 3,4 ADD WALL", {.type = 12, .v1 = N(1), .v2 = N(3), .v3 = N(4)}, ""},
        {"SETCELLSTATUS TRIGGEREDCELL ADD ROOM", {.type = 12, .v1 = N(4)}, ""},
        {"SETCELLSTATUS TRIGGEREDCELL TO 3,4 ADD ROOM",
         {},
         "TRIGGEREDCELL cannot start a range of cells"},
        {"SETCELLSTATUS 3,4 PUT ATTIC", {}, "Region name ATTIC not found"},
        {"SETCELLSTATUS 3,4 PUT ROOM", {}, "Missing Add or Remove keyword"},
        {"SETCELLSTATUS 3,4 TO 5,5 ADD ROOM NOW", {}, kCount},
        {"SETPATH 2,2 TO 2,9 ADD 3", {.type = 34, .v1 = N(3), .v2 = N(202), .v3 = N(902)}, ""},
        {"SETPATH 2,2 TO 5,9 ADD 3",
         {},
         "When adding a path, you can only specify a single row or single column"},
        {"SETPATH 2,2 TO 5,9 REMOVE 3", {.type = 34, .v1 = N(-3), .v2 = N(502), .v3 = N(902)}, ""},
        {"SETPATH 2,2 TO 2,9 ADD 7", {}, "non-numeric or out of range Path value"},
        {"SETPATH 2,2 TO 2,9 ADD NORTH", {}, "non-numeric or out of range Path value"},
        {"SETPATH 2,2 TO 2,9 PUT 3", {}, "Missing Add or Remove keyword"},
        {"SETPATH 2,2 FROM 2,9 ADD 3", {}, "The keyword TO is missing or incorrectly placed"},
        {"SETPATH 2,2 UNTIL X ADD 3", {}, "Missing comma from X Y parameter"},
        {"SETPATH 2,2 TO 2,9 ADD 2.5", {.type = 34, .v1 = N(2.5), .v2 = N(202), .v3 = N(902)}, ""},
        {"SETPATH 2,2 TO 2,9 ADD", {}, kIllegal},
    });
}

// A map wider than 99 cells: a first cell of column or row 100 cannot be packed.
TEST_F(ActionStatementsTest, CellsBeyondThePackingAreRefused) {
    // Both sides are larger than the largest cell number used below, 140, so these cells lie on
    // the map and the packing alone decides.
    Data.MapWidth = 150;
    Data.MapHeight = 150;
    const std::string packing = "Cell numbers of 100 or more cannot be used here";
    // The last cell may have three digits, the first may not: 99 TO 120 packs to 120 * 100 + 99 =
    // 12099 and can be split again, but 100 TO 120 would give 12100, which reads as 0 TO 121. A
    // single cell of 100 is refused as well, since it would read as 0 TO 1. The order written
    // counts, not the size: in 2,120 TO 2,100 the first row is 120.
    Check({
        {"SETCELLSTATUS 99,99 TO 120,130 ADD ROOM",
         {.type = 12, .v1 = N(4), .v2 = N(12099), .v3 = N(13099)},
         ""},
        {"SETCELLSTATUS 100,4 ADD ROOM", {}, packing},
        {"SETCELLSTATUS 4,100 TO 5,120 ADD ROOM", {}, packing},
        {"SETPATH 100,2 TO 100,9 ADD 3", {}, packing},
        {"SETPATH 2,120 TO 2,100 REMOVE 3", {}, packing},
        {"SETPATH 2,20 TO 2,140 ADD 3", {.type = 34, .v1 = N(3), .v2 = N(202), .v3 = N(14020)}, ""},
    });
}

// What is hit goes to v2 as a region bit, with 1 for WALL and -1 for CHARACTER, or to kind and id
// for a monster. After TO the row keeps a sound in text1, where NOSOUND is stored as a word and
// DEFAULT as empty text; after EXECUTETRIGGER it keeps a label in otherwise, which may not be a
// number. NODAMAGE sets v3 to -1 and DEFAULTDAMAGE leaves it at zero.
TEST_F(ActionStatementsTest, WeaponHits) {
    // The weapon number is tested for its range but not for being whole, so 1.5 is accepted and
    // stored unrounded.
    Check({
        {"SETWEAPONHIT 2 WALL TO CLANG.WAV",
         {.type = 35, .v1 = N(2), .v2 = N(1), .text1 = "CLANG.WAV"},
         ""},
        {"SETWEAPONHIT 1 CHARACTER TO NOSOUND NODAMAGE",
         {.type = 35, .v1 = N(1), .v2 = N(-1), .v3 = N(-1), .text1 = "NOSOUND"},
         ""},
        {"SETWEAPONHIT 1 ROOM TO DEFAULT DEFAULTDAMAGE", {.type = 35, .v1 = N(1), .v2 = N(4)}, ""},
        {"SETWEAPONHIT 3 @GUARD EXECUTETRIGGER HITGUARD",
         {.type = 35, .kind = 1, .id = 2003, .v1 = N(3), .otherwise = "HITGUARD"},
         ""},
        {"SETWEAPONHIT 3 @NOBODY TO NOSOUND", {}, "Invalid Monster, Object, or Region name"},
        {"SETWEAPONHIT 0 WALL TO NOSOUND", {}, "non-numeric or out of range weapon value"},
        {"SETWEAPONHIT 4 WALL TO NOSOUND", {}, "non-numeric or out of range weapon value"},
        {"SETWEAPONHIT 1.5 WALL TO NOSOUND",
         {.type = 35, .v1 = N(1.5), .v2 = N(1), .text1 = "NOSOUND"},
         ""},
        {"SETWEAPONHIT 2 WALL TO NOSOUND MAYBE", {}, "Invalid keyword in parameter 6"},
        {"SETWEAPONHIT 2 WALL HIT NOSOUND",
         {},
         "Parameter 4 must be the keywords ExecuteTrigger or TO"},
        {"SETWEAPONHIT 2 WALL EXECUTETRIGGER 15", {}, "Numeric labels not allowed"},
        {"SETWEAPONHIT 2 WALL TO GONE.WAV", {}, "Wave File not found"},
        {"SETWEAPONHIT 2 WALL TO", {}, kIllegal},
        {"SETWEAPONHIT 2 WALL TO NOSOUND NODAMAGE X", {}, kCount},
    });
}

}  // namespace
}  // namespace vorrik::testing
