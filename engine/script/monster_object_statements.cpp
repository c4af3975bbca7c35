/*
 * Compiles the statements that change or test a monster or an object. A handler normally resolves
 * the target into OwnerKind and OwnerId first, then reads its own operands into the value fields,
 * and a condition ends with ConditionTail for its labels. OwnerKind is 1 for a monster and 2 for
 * an object. Attributes of the movement word have a kind of their own while a line is compiled,
 * which MarkMovementWord turns into a monster row with a mark in Value3.
 */
#include "engine/script/monster_object_statements.h"

#include "engine/data/row_types.h"
#include "engine/script/script_resolvers.h"

namespace vorrik {

namespace {

constexpr int32_t kMovementWordKind = 3;

// Resolves the target, word 1.
bool ReadTarget(const ScriptWords& words, ScriptRow& row, std::string& error) {
    // A missing or empty target word leaves by exception, so false stands for a message from the
    // resolver.
    ResolveMonsterOrObject(words.Operand(1), row.OwnerKind, row.OwnerId, error);
    return error.empty();
}

// A movement-word attribute is stored on a monster with value 3 set.
void MarkMovementWord(int32_t kind, ScriptRow& row) {
    // Other kinds leave the row untouched, so a caller may pass whatever kind the attribute lookup
    // ended with.
    if (kind != kMovementWordKind) return;
    row.OwnerKind = 1;
    row.Value3 = Variant(-1.0);
}

// `most` is the number of the last operand allowed, with the keyword not counted.
bool TooManyOperands(const ScriptWords& words, int most, std::string& error) {
    if (words.Last() <= most) return false;
    error = kWordCountError;
    return true;
}

}  // namespace

// Gathers the bits of a list joined by plus signs in Value1, or sets Value2 to 1 for ALL. The row
// type is chosen last, by ON or OFF, so a line rejected before that still has type 0 and makes no
// row.
void CompileSetAttribute(const ScriptWords& words, ScriptRow& row, std::string& error) {
    if (!ReadTarget(words, row, error)) return;
    const std::string& list = words.Need(2);
    if (list == "ALL") {
        row.Value2 = Variant(1.0);
    } else {
        int32_t bits = 0;
        bool movementSeen = false;
        bool firstWordSeen = false;
        std::size_t at = 0;
        while (true) {
            const std::size_t plus = list.find('+', at);
            const std::string member =
                list.substr(at, plus == std::string::npos ? std::string::npos : plus - at);
            // A leading, trailing or doubled plus gives an empty member. After a trailing plus
            // `at` equals the length of the list, which substr still accepts.
            if (member.empty()) {
                error = kIllegalSyntax;
                return;
            }
            // After the first movement attribute, later names are looked up in the movement word
            // directly. Before that the lookup starts from the target's own kind, and `kind` is
            // tested again after the call because AttributeBit may change it.
            int32_t kind = movementSeen ? kMovementWordKind : row.OwnerKind;
            int32_t bit = 0;
            AttributeBit(kind, member, bit, error);
            // One row sets bits in one word only: a list that switches from the first word to
            // the movement word would put first-word bits into the movement word.
            if (error.empty() && kind == kMovementWordKind && firstWordSeen)
                error = "Invalid monster or object attribute - " + member;
            if (!error.empty()) return;
            if (kind == kMovementWordKind)
                movementSeen = true;
            else
                firstWordSeen = true;
            // Bits 4 and 8 make 12, and naming one of them twice changes nothing.
            bits |= bit;
            if (plus == std::string::npos) break;
            at = plus + 1;
        }
        row.Value1 = Variant(static_cast<double>(bits));
        // Done after the loop, because it overwrites the OwnerKind that the lookups start from.
        if (movementSeen) MarkMovementWord(kMovementWordKind, row);
    }
    const std::string& onOrOff = words.Need(3);
    if (onOrOff == "ON") {
        row.Type = RowType::kSetAttribute;
    } else if (onOrOff == "OFF") {
        row.Type = RowType::kSetAttributeOff;
    } else {
        error = "Parameter 4 must be either On or OFF";
        return;
    }
    TooManyOperands(words, 3, error);
}

void CompileIfAttribute(const ScriptWords& words, ScriptRow& row, std::string& error) {
    row.Type = RowType::kIfAttribute;
    if (!ReadTarget(words, row, error)) return;
    ExpectKeyword(words.Need(2), "IS", error);
    if (!error.empty()) return;
    // A copy, so that the row keeps its resolved owner until MarkMovementWord decides.
    int32_t kind = row.OwnerKind;
    int32_t bit = 0;
    AttributeBit(kind, words.Need(3), bit, error);
    if (!error.empty()) return;
    row.Value1 = Variant(static_cast<double>(bit));
    MarkMovementWord(kind, row);
    // Seven is the attribute at word 3 plus the longest tail of four words: THEN, label, ELSE,
    // label.
    if (TooManyOperands(words, 7, error)) return;
    ConditionTail(words, 3, row, error);
}

void CompileIfExists(const ScriptWords& words, ScriptRow& row, std::string& error) {
    row.Type = RowType::kIfExists;
    if (!ReadTarget(words, row, error)) return;
    if (TooManyOperands(words, 5, error)) return;
    ConditionTail(words, 1, row, error);
}

void CompileRemove(const ScriptWords& words, ScriptRow& row, std::string& error) {
    row.Type = RowType::kRemove;
    if (!ReadTarget(words, row, error)) return;
    TooManyOperands(words, 1, error);
}

// OWNINGMONSTER and OWNEDOBJECT set only the kind and leave OwnerId 0, and CHARACTER leaves both
// at 0. Other words must resolve as a target.
void CompileSetTriggering(const ScriptWords& words, ScriptRow& row, std::string& error) {
    row.Type = RowType::kSetTriggering;
    const std::string& source = words.Need(1);
    if (source == "OWNINGMONSTER")
        row.OwnerKind = 1;
    else if (source == "OWNEDOBJECT")
        row.OwnerKind = 2;
    else if (source != "CHARACTER" && !ReadTarget(words, row, error))
        return;
    TooManyOperands(words, 1, error);
}

// Puts the field number in Value1 and the other side where its form can be told: a text in Text1,
// a literal in Value2, an operand of kind 2 in Value3. The sign of Value3 gives the direction, so
// operand number 5 is stored as 5 for FROM or TO and as -5 for INTO.
void CompileSetValue(const ScriptWords& words, ScriptRow& row, std::string& error) {
    row.Type = RowType::kSetValue;
    if (!ReadTarget(words, row, error)) return;
    int32_t field = 0;
    ResolveValueName(row.OwnerKind, words.Need(2), field, error);
    if (!error.empty()) return;
    row.Value1 = Variant(static_cast<double>(field));
    // A quoted word 4 is a text; the flag is read before the word itself.
    if (words.Quoted[4]) {
        const std::string& direction = words.Need(3);
        if (direction != "FROM" && direction != "TO") {
            error = "Parameter 3 must be either From or TO when using a string.";
            return;
        }
        // An empty text would reach the row as no text at all, and the row would use 0.
        row.Text1 = words.Operand(4);
    } else {
        int32_t kind = 0;
        double value = 0;
        // The operand is read before the direction word is checked, yet a wrong direction word
        // replaces the operand's message. The INTO message for a literal gives way to an earlier
        // one.
        ResolveOperand(words.Operand(4), kind, value, error);
        const std::string& direction = words.Need(3);
        if (direction == "FROM" || direction == "TO") {
            double single = 0;
            // The row takes the value that LiteralToSingle hands back, not the one parsed. When it
            // fails, Value2 stays 0 and the error check below ends the statement.
            if (kind == 1 && LiteralToSingle(value, single, error)) row.Value2 = Variant(single);
            if (kind == 2) row.Value3 = Variant(value);
        } else if (direction == "INTO") {
            if (kind == 1 && error.empty()) error = "Literal value not allowed with INTO keyword";
            if (kind == 2) row.Value3 = Variant(-value);
        } else {
            error = "Missing FROM or INTO keyword";
        }
        if (!error.empty()) return;
    }
    TooManyOperands(words, 4, error);
}

// Stores a distance from 0 to 100 in Value1. The distance is word 3, so the tail looks for THEN at
// word 4 and a full line ends at word 7.
void CompileIfCharacterProximity(const ScriptWords& words, ScriptRow& row, std::string& error) {
    row.Type = RowType::kIfCharacterProximity;
    if (!ReadTarget(words, row, error)) return;
    ExpectKeyword(words.Need(2), "WITHINDISTANCE", error);
    if (!error.empty()) return;
    float distance = 0;
    NumberOrVariableInRange(words.Operand(3), distance, error, 0, 100);
    if (!error.empty()) return;
    row.Value1 = Variant(static_cast<double>(distance));
    if (TooManyOperands(words, 7, error)) return;
    ConditionTail(words, 3, row, error);
}

}  // namespace vorrik
