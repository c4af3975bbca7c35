/*
 * Compiles the statements that steer a trigger chain. GOTO and EXIT keep their target as a label
 * in NextLabel, while ELSE and ENDIF leave a marker there on a row typed as deleted.
 * CompileIfTriggeredBy reads its subject itself and hands the rest of the line to ConditionTail.
 */
#include "engine/script/flow_statements.h"

#include <array>
#include <string_view>

#include "engine/data/row_types.h"
#include "engine/script/script_resolvers.h"

namespace vorrik {

namespace {

constexpr int kMostConditionWords = 7;

// A statement that takes no operand at all.
void NoOperands(const ScriptWords& words, std::string& error) {
    if (words.Last() > 0) error = kWordCountError;
}

// No row, a marker for the loader's block IFs.
void BlockMarker(const ScriptWords& words, const std::string& marker, ScriptRow& row,
                 std::string& error) {
    row.Type = RowType::kDeleted;
    row.NextLabel = marker;
    NoOperands(words, error);
}

}  // namespace

void CompileGoto(const ScriptWords& words, ScriptRow& row, std::string& error) {
    row.Type = RowType::kGoto;
    row.NextLabel = words.Operand(1);
}

void CompileExit(const ScriptWords& words, ScriptRow& row, std::string& error) {
    // EXIT is a GOTO with a fixed label, so both give the same row type.
    row.Type = RowType::kGoto;
    row.NextLabel = "EXIT";
    NoOperands(words, error);
}

void CompileElse(const ScriptWords& words, ScriptRow& row, std::string& error) {
    BlockMarker(words, kElseMarker, row, error);
}

void CompileEndIf(const ScriptWords& words, ScriptRow& row, std::string& error) {
    BlockMarker(words, kEndIfMarker, row, error);
}

void CompileCall(const ScriptWords& words, ScriptRow& row, std::string& error) {
    row.Type = RowType::kCall;
    // The called label goes to ElseLabel, not to NextLabel, where GOTO keeps its target.
    CheckLabelName(words.Operand(1), row.ElseLabel, error);
    if (error.empty() && words.Last() > 1) error = kWordCountError;
}

void CompileReturn(const ScriptWords& words, ScriptRow& row, std::string& error) {
    row.Type = RowType::kReturn;
    NoOperands(words, error);
}

void CompileDebug(const ScriptWords& words, ScriptRow& row, std::string& error) {
    static constexpr std::array<std::string_view, 4> kOptions = {"CLOSE", "NEW", "APPEND", "BREAK"};
    row.Type = RowType::kDebug;
    const std::string& option = words.Operand(1);
    bool known = false;
    // The position in kOptions is the stored value, from CLOSE as 0 to BREAK as 3, so reordering
    // the list would change what a compiled row means.
    for (std::size_t i = 0; i < kOptions.size(); ++i) {
        if (option != kOptions[i]) continue;
        row.Value1 = Variant(static_cast<double>(i));
        known = true;
    }
    if (!known) {
        error = "Invalid debug option";
        return;
    }
    if (words.Last() > 1) error = kWordCountError;
}

void CompileIfTriggeredBy(const ScriptWords& words, ScriptRow& row, std::string& error) {
    row.Type = RowType::kIfTriggeredBy;
    ResolveMonsterOrObject(words.Operand(1), row.OwnerKind, row.OwnerId, error);
    if (!error.empty()) return;
    // Index of the last word already read, from which ConditionTail goes on: 1 when THEN follows
    // the subject directly, 2 after an attribute.
    int k = 1;
    if (words.Has(2) && words.Word(2) != "THEN") {
        // A monster's second-word attribute keeps the monster as owner: the run-time test
        // knows kind 1 as a monster and compares the bit whatever word it came from.
        int32_t kind = row.OwnerKind;
        int32_t bit = 0;
        AttributeBit(kind, words.Word(2), bit, error);
        if (!error.empty()) return;
        row.Value1 = Variant(static_cast<double>(bit));
        k = 2;
    }
    // Operands count from 1, so adding 1 counts the statement's keyword too: seven words in all,
    // or six operands.
    if (words.Last() + 1 > kMostConditionWords) {
        error = kWordCountError;
        return;
    }
    ConditionTail(words, k, row, error);
}

}  // namespace vorrik
