/*
 * Compiles statements that change the character, move things or drive the level flow into script
 * rows. Each handler sets the row's type first and then stores numbers in Value1 to Value3 and
 * texts in Text1 and Text2; what a field means depends on that type. A non-empty error means the
 * line failed, and the row may then be partly filled. The two teleport handlers share
 * ReadTeleportTarget, so both take a region as well as a position.
 */
#include "engine/script/character_statements.h"

#include <cmath>

#include "engine/base/numbers.h"
#include "engine/data/row_types.h"
#include "engine/script/script_resolvers.h"

namespace vorrik {

namespace {

// Value 1 of a teleport row that names a region; stored level files rely on it.
constexpr double kRegionMarker = -100;
// A line number is stored multiplied by this: 1 becomes 10000 and 7 becomes 70000, the two ends of
// the accepted range.
constexpr double kDefinitionLineScale = 10000;

// Operands count from 1, so `most` is the number of operands allowed. A surplus replaces an error
// found earlier.
void CountCheck(const ScriptWords& words, int most, std::string& error) {
    if (words.Last() > most) error = kWordCountError;
}

// A region, RANDOM or a position inside the maze into values 1 and 2.
void ReadTeleportTarget(const std::string& word, ScriptRow& row, std::string& error) {
    int32_t bit = 0;
    // The region lookup gets its own error text, because a word that names no region is not yet a
    // fault: it is read as a cell next. A region therefore wins over a position.
    std::string regionError;
    ResolveRegionName(word, bit, regionError);
    if (regionError.empty()) {
        row.Value1 = Variant(kRegionMarker);
        row.Value2 = Variant(static_cast<double>(bit));
        return;
    }
    double x = 0;
    double y = 0;
    ParseCellReference(2, word, "RANDOM", x, y, error, true);
    if (!error.empty()) return;
    row.Value1 = Variant(x);
    row.Value2 = Variant(y);
}

}  // namespace

void CompileSetCharacter(const ScriptWords& words, ScriptRow& row, std::string& error) {
    row.Type = RowType::kSetCharacter;
    // The optional TO is dropped so that the value is always word 2.
    ScriptWords w = words;
    int count = words.Last();
    // Without TO there are 2 or 4 operands, so 3 or 5 mean that TO must stand at word 2. `1 TO 5
    // PART 2` becomes `1 5 PART 2`, and count falls from 5 to 4.
    if (count == 3 || count == 5) {
        ExpectKeyword(w.Words[2], "TO", error);
        if (!error.empty()) return;
        // The quoted flags have to move down with the words, or the value's flag would stay one
        // place behind it. The last pass reads Quoted[kMaxOperandWords].
        w.Words.erase(w.Words.begin() + 2);
        for (int i = 2; i < kMaxOperandWords; ++i)
            w.Quoted[static_cast<std::size_t>(i)] = w.Quoted[static_cast<std::size_t>(i) + 1];
        --count;
    }
    double line = 0;
    // A number addresses a definition line and may take a PART clause; any other word must be an
    // attribute's name and takes none.
    if (IsScriptNumber(w.Need(1), line)) {
        // A number far beyond the definition's lines is refused before single arithmetic
        // could overflow.
        if (std::fabs(line) > kDefinitionLineScale) {
            error = "Incorrect game.dm index in arg 2";
            return;
        }
        // Rounded to single before the multiplication and again after it. The range is tested on
        // the scaled value, so fractions pass as well: 2.5 gives 25000.
        const double scaled = static_cast<float>(static_cast<float>(line) * kDefinitionLineScale);
        row.Value2 = Variant(scaled);
        if (scaled < kDefinitionLineScale || scaled > 7 * kDefinitionLineScale) {
            error = "Incorrect game.dm index in arg 2";
            return;
        }
        // Part 1 holds unless a PART clause replaces it below.
        row.Text2 = "1";
        if (count >= 3 && w.Need(3) != "PART") {
            error = "Second last argument must be the word Part";
            return;
        }
        if (count >= 4) {
            double part = 0;
            if (!IsScriptNumber(w.Need(4), part)) {
                error = "last argument must be numeric";
                return;
            }
            // Parts round half to even, as stored scripts were written against.
            const double p = std::nearbyint(part);
            if (std::fabs(p) > 32767) {
                error = kIllegalSyntax;
                return;
            }
            // No return here: the value is still read, and a fault found there replaces this
            // message. With halves going to even, 2.5 is part 2, while 0.5 becomes 0 and 5.5
            // becomes 6, both refused.
            if (p < 1 || p > 5) error = "Part value must be 1 thru 5";
            row.Text2 = LevelNumberText(p);
        }
    } else {
        if (count > 3) {
            error = kWordCountError;
            return;
        }
        int32_t index = 0;
        CharacterAttributeIndex(w.Need(1), index, error);
        if (!error.empty()) return;
        row.Value2 = Variant(static_cast<double>(index));
    }
    // A quoted value is a text, stored as written; an empty one is a text too.
    const std::string& value = w.Need(2);
    // The fields filled tell the forms apart: a switch or literal number sets Value1, a quoted
    // text sets Text1 with -1 in Value3, and a variable puts its number in Value3. The -1 is what
    // marks an empty quoted text as a text.
    if (value == "ON" || value == "TRUE") {
        row.Value1 = Variant(-1.0);
    } else if (value == "OFF" || value == "FALSE") {
        row.Value1 = Variant(0.0);
    } else if (w.Quoted[2]) {
        row.Text1 = value;
        row.Value3 = Variant(-1.0);
    } else {
        int32_t kind = 0;
        double number = 0;
        std::string operandError;
        ResolveOperand(value, kind, number, operandError);
        if (!operandError.empty()) {
            error = operandError;
            return;
        }
        double single = 0;
        if (kind == 1 && !LiteralToSingle(number, single, error)) return;
        if (kind == 1) row.Value1 = Variant(single);
        if (kind == 2) row.Value3 = Variant(number);
    }
    if (count > 4) error = kWordCountError;
}

void CompileTeleportCharacter(const ScriptWords& words, ScriptRow& row, std::string& error) {
    row.Type = RowType::kTeleportCharacter;
    ReadTeleportTarget(words.Operand(1), row, error);
    if (!error.empty()) return;
    ExpectKeyword(words.Need(2), "DIRECTIONFACING", error);
    if (!error.empty()) return;
    Variant degrees(words.Need(3));
    double number = 0;
    // The first test checks the range, the second yields the number to store. No variable is
    // resolved here, unlike the facing in CompileChangeLevel.
    if (!IsNumberInRange(degrees, 0, 360) || !IsScriptNumber(words.Word(3), number)) {
        error = "Invalid degrees value";
        return;
    }
    row.Value3 = Variant(number);
    CountCheck(words, 3, error);
}

void CompileTeleport(const ScriptWords& words, ScriptRow& row, std::string& error) {
    row.Type = RowType::kTeleport;
    ResolveMonsterOrObject(words.Operand(1), row.OwnerKind, row.OwnerId, error);
    if (!error.empty()) return;
    ReadTeleportTarget(words.Operand(2), row, error);
    if (!error.empty()) return;
    // Value2 still at 0 is taken as RANDOM. That target needs the distance clause, and the others
    // refuse it.
    const bool random = row.Value2.Number == 0;
    if ((!random && words.Last() > 2) || (random && words.Last() < 3)) {
        error = "WithInDistance statement improperly designated";
        return;
    }
    if (words.Last() > 2) {
        ExpectKeyword(words.Need(3), "WITHINDISTANCE", error);
        if (!error.empty()) return;
        float distance = 0;
        NumberOrVariableInRange(words.Operand(4), distance, error, 0, 300);
        if (!error.empty()) return;
        // Minus 100 marks a region target: variable 100 as a distance would read as one.
        if (distance == static_cast<float>(kRegionMarker)) {
            error = "WithInDistance statement improperly designated";
            return;
        }
        // RANDOM has no x to keep, so Value1 carries the distance: 20 is stored as 20, variable 7
        // as -7.
        row.Value1 = Variant(static_cast<double>(distance));
    }
    CountCheck(words, 4, error);
}

void CompileChangeLevel(const ScriptWords& words, ScriptRow& row, std::string& error) {
    row.Type = RowType::kChangeLevel;
    // NEXT leaves Value1 untouched; otherwise it gets a level from 1 to 32 or minus a variable
    // number.
    if (words.Operand(1) != "NEXT") {
        float level = 0;
        NumberOrVariableInRange(words.Word(1), level, error, 1, 32);
        if (!error.empty()) return;
        row.Value1 = Variant(static_cast<double>(level));
    }
    // The options may come in any order. Each fills its own field, and a field already filled
    // reveals a repeat: Value2 for ORIGINAL or a position, Text1 for REENTRY, Text2 for the
    // facing.
    for (int i = 2; i <= words.Last(); ++i) {
        const std::string& word = words.Word(i);
        if (word == "ORIGINAL") {
            if (row.Value2.Number != 0) error = "illegal Syntax";
            row.Value2 = Variant(-1.0);
        } else if (word == "REENTRY") {
            if (!row.Text1.empty()) error = "Illegal Syntax";
            row.Text1 = "1";
        } else if (word == "DIRECTIONFACING") {
            if (!row.Text2.empty()) error = "Illegal Syntax";
            if (!words.Has(i + 1)) {
                error = "Too few parameters";
                continue;
            }
            // Steps over the degrees, which the loop would otherwise read as a position.
            ++i;
            float degrees = 0;
            NumberOrVariableInRange(words.Operand(i), degrees, error, 0, 360);
            row.Text2 = LevelNumberText(degrees);
        } else {
            if (row.Value2.Number != 0) error = "illegal Syntax";
            double x = 0;
            double y = 0;
            // Kept apart from `error`, so that a repeat recorded earlier is not mistaken for a
            // fault of this position. A bad position ends the statement at once; a repeat does
            // not.
            std::string positionError;
            ParseCellReference(2, words.Operand(i), "DEFAULT", x, y, positionError, false);
            if (!positionError.empty()) {
                error = positionError;
                return;
            }
            row.Value2 = Variant(x);
            row.Value3 = Variant(y);
        }
    }
    // The longest form has five operands: level, start, REENTRY, DIRECTIONFACING and the degrees.
    CountCheck(words, 5, error);
}

void CompileEndGame(const ScriptWords& words, ScriptRow& row, std::string& error) {
    row.Type = RowType::kEndGame;
    const std::string& word = words.Need(1);
    if (word == "WIN") {
        row.Value1 = Variant(1.0);
    } else if (word == "LOSE") {
        row.Value1 = Variant(0.0);
    } else if (word == "FINISH") {
        row.Value1 = Variant(-1.0);
    } else if (word == "RESTART") {
        row.Value1 = Variant(2.0);
    } else {
        error = "Invalid keyword, must be Win, Lose, or Finish";
        return;
    }
    CountCheck(words, 1, error);
}

void CompileSaveLevel(const ScriptWords& words, ScriptRow& row, std::string& error) {
    row.Type = RowType::kSaveLevel;
    if (words.Need(1) != "REENTRY") error = "Parameter 1 must be the word ReEntry.";
    // Runs after a wrong keyword too, so a surplus word decides the message.
    CountCheck(words, 1, error);
}

}  // namespace vorrik
