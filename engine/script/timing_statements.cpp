#include "engine/script/timing_statements.h"

#include "engine/data/row_types.h"
#include "engine/script/script_resolvers.h"

namespace vorrik {

namespace {

constexpr float kMostSeconds = 30000;

// The seconds of a wait or timer: a literal within range, or minus a variable number.
void ReadSeconds(const std::string& word, ScriptRow& row, std::string& error) {
    int32_t kind = 0;
    double number = 0;
    ResolveOperand(word, kind, number, error);
    if (!error.empty()) return;
    if (kind == 2) {
        row.Value1 = Variant(static_cast<double>(static_cast<float>(-number)));
        return;
    }
    Variant seconds(word);
    if (!IsNumberInRange(seconds, 0, kMostSeconds)) {
        error = "Invalid second value";
        return;
    }
    row.Value1 = Variant(static_cast<double>(static_cast<float>(number)));
}

// The row of a wait or timer up to its seconds; `kind` 1 a wait, 0 a timer.
bool ReadTimingStart(const ScriptWords& words, double kind, ScriptRow& row, std::string& error) {
    row.Type = RowType::kWaitSeconds;
    row.Value2 = Variant(kind);
    ReadSeconds(words.Operand(1), row, error);
    return error.empty();
}

}  // namespace

void CompileWaitSeconds(const ScriptWords& words, ScriptRow& row, std::string& error) {
    if (!ReadTimingStart(words, 1.0, row, error)) return;
    if (words.Last() == 2) {
        ExpectKeyword(words.Word(2), "KEYINTERRUPT", error);
        if (!error.empty()) return;
        row.Value2 = Variant(2.0);
    }
    if (words.Last() > 2) error = kWordCountError;
}

void CompileEventTimer(const ScriptWords& words, ScriptRow& row, std::string& error) {
    if (!ReadTimingStart(words, 0.0, row, error)) return;
    ExpectKeyword(words.Need(2), "EXECUTETRIGGER", error);
    if (!error.empty()) return;
    CheckLabelName(words.Operand(3), row.ElseLabel, error);
    if (!error.empty()) return;
    if (words.Last() > 3) error = kWordCountError;
}

}  // namespace vorrik
