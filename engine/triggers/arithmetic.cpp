/*
 * Evaluates the trigger rows that compare, set and calculate script variables. Operands travel
 * through the shared run.WorkValue: loading a variable or literal overwrites it, so a first
 * operand has to be copied out before the second is loaded. Comparison rows turn the pair into
 * run.ConditionResult, while set and calculate rows leave their result in WorkValue for
 * SetScriptVariable to store. The arithmetic itself works in double, and NumberResult then picks
 * the kind of the answer from the operands' precision. Failures are raised as EngineError, and
 * CalculateRow runs the operation inside TriggerStep so that the row still completes.
 */
#include "engine/triggers/arithmetic.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/numbers.h"
#include "engine/base/random.h"
#include "engine/triggers/script_value.h"
#include "engine/triggers/script_variables.h"
#include "engine/triggers/trace.h"
#include "engine/triggers/trigger_state.h"

namespace vorrik {

namespace {

// How precise an operand is: whole numbers (empty, Boolean, integer), single, or double
// (also a text read as a number). A result takes the most precise operand's kind.
enum Precision { kWhole = 0, kSinglePrecision = 1, kDoublePrecision = 2 };

Precision PrecisionOf(const Variant& v) {
    switch (v.Kind) {
        case VariantKind::Single:
            return kSinglePrecision;
        case VariantKind::Double:
        case VariantKind::Text:
            return kDoublePrecision;
        default:
            return kWhole;
    }
}

// Relies on the enum values rising with precision: an integer with a single gives
// kSinglePrecision.
Precision Wider(const Variant& a, const Variant& b) {
    return std::max(PrecisionOf(a), PrecisionOf(b));
}

[[noreturn]] void ThrowInvalidCall() {
    throw EngineError(kErrInvalidCall, "Invalid procedure call or argument");
}

// A result of the given precision; a value beyond every number kind fails.
Variant NumberResult(double r, Precision precision) {
    // A power such as (-8) ^ 0.5 arrives here as NaN.
    if (std::isnan(r)) ThrowInvalidCall();
    if (std::isinf(r)) ThrowOverflow();
    if (precision == kWhole) {
        // The range test must precede the cast, which is undefined outside int32. 2147483647 + 1
        // therefore comes back as the double 2147483648 instead of wrapping.
        if (r == std::floor(r) && r >= std::numeric_limits<int32_t>::min() &&
            r <= std::numeric_limits<int32_t>::max())
            return Variant::Integer(static_cast<int32_t>(r));
        return Variant(r);
    }
    // A product such as 3e38 * 10 is too large for a single, so it falls through and is returned
    // as a double.
    if (precision == kSinglePrecision) {
        const float single = static_cast<float>(r);
        if (!std::isinf(single)) return Variant::Single(single);
    }
    return Variant(r);
}

// The variable number a field names (a positive number); 0, which names no variable,
// when the field does not convert.
int32_t VariableNumber(TriggerRun& run, const Variant& field) {
    int32_t n = 0;
    TriggerStep(run, [&] { n = ScriptInt32(field); });
    return n;
}

// WorkValue := the second operand of a comparison or a set: the literal of TriggerValue2
// when TriggerValue3 is 0, else variable TriggerValue3.
void LoadSecondOperand(TriggerRun& run, const TriggerRecord& row) {
    // Only a non-text 0 selects the literal; a text here is converted to a variable number.
    if (row.TriggerValue3.Number == 0 && !row.TriggerValue3.IsText())
        run.WorkValue = LiteralValue(row.TriggerValue2);
    else
        GetScriptVariable(run, VariableNumber(run, row.TriggerValue3));
}

// Reads the two operands of a comparison row: variable TriggerValue1, then the second.
void CompareOperands(TriggerRun& run, const TriggerRecord& row, Variant& a, Variant& b) {
    GetScriptVariable(run, VariableNumber(run, row.TriggerValue1));
    a = run.WorkValue;
    LoadSecondOperand(run, row);
    b = run.WorkValue;
}

// An empty operand is neutral: the other is returned with its kind unchanged, and two empties give
// integer 0. Two texts are joined, but a text with a number is added numerically, so "5" and 3
// give the double 8.
Variant Add(const Variant& a, const Variant& b) {
    if (a.IsEmpty() && b.IsEmpty()) return Variant::Integer(0);
    if (a.IsEmpty()) return b;
    if (b.IsEmpty()) return a;
    if (a.IsText() && b.IsText()) return Variant(JoinScriptTexts(a.Text, b.Text));
    return NumberResult(ScriptNumber(a) + ScriptNumber(b), Wider(a, b));
}

}  // namespace

bool CompareHolds(const std::string& text, const Variant& a, const Variant& b) {
    std::string op = text.substr(0, 2);
    // An empty text or a lone "<" is read as "<_", less than.
    if (op.empty() || (op.back() != '>' && op.back() != '=' && op.back() != '_')) op = "<_";
    const int c = CompareScriptValues(a, b);
    if (op == "<_") return c < 0;
    if (op == ">_") return c > 0;
    if (op == "=_") return c == 0;
    if (op == "<=") return c <= 0;
    if (op == ">=") return c >= 0;
    if (op == "<>") return c != 0;
    return false;
}

Variant Calculate(char op, const Variant& a, const Variant& b) {
    switch (op) {
        case '*':
            return NumberResult(ScriptNumber(a) * ScriptNumber(b), Wider(a, b));
        case '/': {
            const double x = ScriptNumber(a);
            const double y = ScriptNumber(b);
            // Tested before dividing, because a double division would yield infinity or NaN
            // without raising anything. 0 / 0 reports overflow, 5 / 0 division by zero.
            if (y == 0) {
                if (x == 0) ThrowOverflow();
                throw EngineError(kErrDivisionByZero, "Division by zero");
            }
            const Precision p = Wider(a, b);
            // Whole operands divide as doubles, so 7 / 2 keeps its fraction as 3.5.
            return NumberResult(x / y, p == kWhole ? kDoublePrecision : p);
        }
        case '-':
            return NumberResult(ScriptNumber(a) - ScriptNumber(b), Wider(a, b));
        case '^':
            return NumberResult(std::pow(ScriptNumber(a), ScriptNumber(b)), kDoublePrecision);
        case '%': {
            // Both operands are rounded to integers first. The 64-bit type keeps the lowest int32
            // % -1 from overflowing, and the result takes the sign of a: -7 % 3 is -1.
            const int64_t x = RoundToInt32(ScriptNumber(a));
            const int64_t y = RoundToInt32(ScriptNumber(b));
            if (y == 0) throw EngineError(kErrDivisionByZero, "Division by zero");
            return Variant::Integer(static_cast<int32_t>(x % y));
        }
        case '?': {
            // The cast to float can round a value just below 1 up to 1. Capping it at the largest
            // float below 1 keeps a roll with b = 6 within 1 to 6 instead of reaching 7; a plays
            // no part.
            const float r = static_cast<float>(Rnd());
            return NumberResult(Int(ScriptNumber(b) * (r < 1.0f ? r : 0.99999994f)) + 1, kWhole);
        }
        case '=':
            return b;
        case '#':
            return NumberResult(Int(ScriptNumber(b)), kWhole);
        case '\\':
            return Variant(JoinScriptTexts(ScriptText(a), ScriptText(b)));
        default:
            // Addition also serves a row without an operator, which arrives as '\0'.
            return Add(a, b);
    }
}

void CompareRow(TriggerRun& run, TriggerRecord& row) {
    Variant a;
    Variant b;
    CompareOperands(run, row, a, b);
    // 1 records that the condition holds, 2 that it does not.
    run.ConditionResult = CompareHolds(row.TriggerText2, a, b) ? 1 : 2;
}

void CompareEqualRow(TriggerRun& run, TriggerRecord& row) {
    Variant a;
    Variant b;
    CompareOperands(run, row, a, b);
    run.ConditionResult = CompareScriptValues(a, b) == 0 ? 1 : 2;
}

void SetVariableRow(TriggerRun& run, TriggerRecord& row) {
    LoadSecondOperand(run, row);
    SetScriptVariable(run, VariableNumber(run, row.TriggerValue1));
}

void CalculateRow(TriggerRun& run, TriggerRecord& row) {
    // TriggerValue1 names both the first operand and the destination, so a row with 5, "+" and a
    // literal 3 adds 3 to variable 5.
    const int32_t target = VariableNumber(run, row.TriggerValue1);
    GetScriptVariable(run, target);
    const Variant a = run.WorkValue;
    // A non-empty TriggerText1 takes precedence over both value fields.
    if (!row.TriggerText1.empty())
        run.WorkValue = row.TriggerText1;
    else
        LoadSecondOperand(run, row);
    const Variant b = run.WorkValue;
    const char op = row.TriggerText2.empty() ? '\0' : row.TriggerText2[0];
    // A failing operation leaves b in WorkValue, and b is what the target receives.
    TriggerStep(run, [&] { run.WorkValue = Calculate(op, a, b); });
    if (Triggers.DebugLevel >= 2) {
        const std::string opText = op ? std::string(1, op) : std::string();
        std::string line = "*Calc: " + TraceValueText(run.WorkValue);
        // These operators ignore a, so the trace leaves it out.
        if (op == '#' || op == '=' || op == '?')
            line += " " + opText + " " + TraceValueText(b);
        else
            line += " = " + TraceValueText(a) + " " + opText + " " + TraceValueText(b);
        // Runs as its own step so that a failing trace does not prevent the store below.
        TriggerStep(run, [&] { TraceLine(line); });
    }
    SetScriptVariable(run, target);
}

}  // namespace vorrik
