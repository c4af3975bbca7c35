#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/row_types.h"
#include "engine/triggers/run_trigger.h"
#include "statement_cases.h"

namespace vorrik::testing {
namespace {

// The keywords whose lines make no row.
const std::set<std::string_view> kNoRowKeywords = {"DEFINE", "ELSE", "ENDIF"};

// One statement of each keyword (two where the keyword makes two row types).
const std::vector<std::string> kStatements = {
    "DEFINE COUNTER AS VAR7",
    "ELSE",
    "ENDIF",
    "PLAYSOUND \"#hello\"",
    "SETATTRIBUTE @GUARD ASLEEP ON",
    "SETATTRIBUTE @GUARD ASLEEP OFF",
    "IFATTRIBUTE @GUARD IS ASLEEP THEN CHASE",
    "IFCELLSTATUS 12,7 IS WALL THEN BLOCKED",
    "IFEXISTS @GUARD THEN A",
    "SETAMBIENT DOOR.WAV FOR EAST",
    "TELEPORTCHARACTER RANDOM DIRECTIONFACING 90",
    "CHANGELEVEL NEXT",
    "EXECUTEKEYSTROKE 5",
    "SAYVARIABLE VAR5",
    "SETCELLSTATUS 3,4 TO 10,8 ADD ROOM",
    "REMOVE @GUARD",
    "WAITSECONDS 2",
    "EVENTTIMERINSECONDS 10 EXECUTETRIGGER DOORSHUT",
    "IFRANDOM < 0.25 THEN A",
    "ENDGAME RESTART",
    "DESTROYREGION WALL RADIUS 3",
    "DESTROYBIO RADIUS 2 DAMAGE 5",
    "DESTROYALL RADIUS 5",
    "IFCHARACTERPROXIMITY @GUARD WITHINDISTANCE 2.5 THEN NEAR",
    "TELEPORT @GUARD 5.5,3.5",
    "SETCHARACTER INVISIBILITY 1",
    "SETSYSTEM INVISIBILITY 1",
    "STOPSOUNDHANDLE 1",
    "SOUNDROUTINE STOP 1",
    "IF VAR1 = 1 THEN A",
    "CALCULATE VAR3 = VAR4",
    "CALC VAR1 + 1",
    "SETSTEPSOUNDS ROOM STEP DOOR.WAV",
    "SETSOUND @GUARD SOUND DOOR.WAV",
    "USERMENU A,B,C RESULTIN VAR1",
    "SETTRIGGERING CHARACTER",
    "SETVALUE @GUARD SPEED TO 1",
    "IFTRIGGEREDBY @GUARD THEN A",
    "SETPATH 2,2 TO 2,9 ADD 3",
    "SETWEAPONHIT 2 WALL TO DOOR.WAV",
    "DEBUG NEW",
    "CALL SUB",
    "RETURN",
    "TRIGGERPROMPT \"which door\"",
    "EXECUTEFUNCTION SAVEOPTIONS",
    "TEXTSPEECH SAYTEXT \"hello\"",
    "SAVELEVEL REENTRY",
    "CREATE MONSTER",
    "GOTO START",
    "EXIT",
};

class KeywordRowTypesTest : public ActionStatementsTest {};

// The keywords a row type's name gives: the first word of each of its statements.
std::vector<std::string> KeywordsNamed(std::string_view name) {
    std::vector<std::string> keywords;
    while (!name.empty()) {
        const std::size_t end = name.find(", ");
        const std::string_view statement = name.substr(0, end);
        keywords.emplace_back(statement.substr(0, statement.find(' ')));
        name = end == std::string_view::npos ? std::string_view{} : name.substr(end + 2);
    }
    return keywords;
}

// The compiler, the interpreter and the row type names agree: every keyword compiles to a
// row type that the interpreter runs and whose name is that keyword's.
TEST_F(KeywordRowTypesTest, EveryKeywordCompilesToARowTypeThatRunsAndIsNamedForIt) {
    for (std::string_view keyword : ScriptKeywords()) {
        const auto tried = std::count_if(
            kStatements.begin(), kStatements.end(),
            [&](const std::string& line) { return line.substr(0, line.find(' ')) == keyword; });
        EXPECT_GT(tried, 0) << keyword << " has no statement here";
    }
    for (const std::string& line : kStatements) {
        const std::string keyword = line.substr(0, line.find(' '));
        ScriptRow row;
        std::string error;
        CompileScriptLine(line, row, error);
        EXPECT_EQ(error, "") << line;
        if (!error.empty()) continue;
        if (kNoRowKeywords.contains(keyword)) {
            EXPECT_EQ(row.Type, 0) << line;
            continue;
        }
        EXPECT_NE(RowBehaviourOf(row.Type), nullptr) << line << " makes type " << row.Type;
        const std::vector<std::string> named = KeywordsNamed(RowTypeName(row.Type));
        EXPECT_NE(std::find(named.begin(), named.end(), keyword), named.end())
            << line << " makes type " << row.Type << ", named \"" << RowTypeName(row.Type) << "\"";
    }
}

// A number is a row type, named, exactly when the interpreter has a behaviour for it; the
// rest (a deleted row, the gap below GOTO, beyond it) are bad types.
TEST(RowTypes, HaveABehaviourExactlyWhenTheyHaveAName) {
    for (int32_t type = -1; type <= RowType::kLast + 1; ++type)
        EXPECT_EQ(RowBehaviourOf(type) != nullptr, !RowTypeName(type).empty()) << type;
    for (int32_t bad : {RowType::kDeleted, RowType::kCreate + 1, RowType::kGoto - 1})
        EXPECT_EQ(RowBehaviourOf(bad), nullptr) << bad;
}

}  // namespace
}  // namespace vorrik::testing
