/*
 * Compiles variable definitions, calculations and conditions. CompileDefine records an alias in
 * the shared `Script` state and leaves the row alone. CompileCalculate and CompileIf share two
 * readers that put the target variable into Value1, a literal into Value2 and a second variable's
 * number into Value3. CompileIf and CompileIfRandom read their own condition, then hand the rest
 * of the line to ConditionTail.
 */
#include "engine/script/variable_statements.h"

#include <cmath>
#include <string_view>

#include "engine/data/row_types.h"
#include "engine/script/script_resolvers.h"
#include "engine/script/script_state.h"

namespace vorrik {

namespace {

// This and the two limits below count the keyword too: a calculation is the keyword and three
// operands. Both IF limits leave four words for the tail, 8 less 1 and 3, and 7 less 1 and 2.
constexpr int kCalculateWords = 4;
constexpr int kMostIfWords = 8;
constexpr int kMostIfRandomWords = 7;
const std::string kNotFound = "Variable not found or value not numeric";

// A value the rows hold in single precision.
Variant Single(double value) {
    // Rounds to float and widens again, so 0.1 becomes about 0.1000000015.
    return Variant(static_cast<double>(static_cast<float>(value)));
}

// Reads an operand that may be a literal (into value 2) or a variable (into value 3).
void ReadSecondOperand(const std::string& word, ScriptRow& row, std::string& error) {
    int32_t kind = 0;
    double value = 0;
    ResolveOperand(word, kind, value, error);
    double single = 0;
    if (kind == 1) {
        if (LiteralToSingle(value, single, error)) row.Value2 = Variant(single);
    } else if (kind == 2) {
        row.Value3 = Single(value);
    } else if (error.empty()) {
        // Set only when the resolver left no message of its own, which would say more.
        error = kNotFound;
    }
}

// Reads the variable an assignment or a comparison works on into value 1.
void ReadTargetVariable(const std::string& word, const std::string& literalMessage, ScriptRow& row,
                        std::string& error) {
    int32_t kind = 0;
    double value = 0;
    ResolveOperand(word, kind, value, error);
    if (!error.empty()) return;
    if (kind == 0) {
        error = kNotFound;
    } else if (kind == 1) {
        error = literalMessage;
    } else {
        row.Value1 = Single(value);
    }
}

}  // namespace

void CompileDefine(const ScriptWords& words, ScriptRow& /*row*/, std::string& error) {
    ExpectKeyword(words.Need(2), "AS", error);
    if (!error.empty()) return;
    const std::string& variable = words.Need(3);
    // Asks for VAR and at least one more character, so the text cut out by substr(3) below is not
    // empty.
    if (variable.size() < 4 || variable.rfind("VAR", 0) != 0) {
        error = "Invalid variable name--must be in the format VARn where n is the variable number";
        return;
    }
    double number = 0;
    if (!IsScriptNumber(variable.substr(3), number)) {
        error = "variable must be numeric in the form VARn where n is the variable number";
        return;
    }
    // Halves go to the even neighbour, as every whole number the engine rounds.
    const double n = std::nearbyint(number);
    // Tested after rounding: VAR12.5 gives slot 12, while VAR249.6 becomes 250 and is refused.
    // InitScriptTables puts the engine's own names in from 250 on, hence the gap.
    if (n < 1 || n > 999 || (n >= 250 && n <= 299)) {
        error = "Invalid numeric portion of variable name";
        return;
    }
    const std::string& name = words.Operand(1);
    for (int i = 1; i <= kVariableNameSlots; ++i) {
        if (Script.VariableAliases[static_cast<std::size_t>(i)] == name) {
            error = "Duplicate name";
            return;
        }
    }
    // `number` is only scratch from here on; the slot is already in n.
    if (IsScriptNumber(name, number)) {
        error = "New Variable name can not be numeric";
        return;
    }
    // A slot holds one alias, so another name for the same number replaces the earlier one.
    Script.VariableAliases[static_cast<std::size_t>(n)] = name;
    if (words.Last() >= kCalculateWords) error = kWordCountError;
}

void CompileCalculate(const ScriptWords& words, ScriptRow& row, std::string& error) {
    row.Type = RowType::kCalculate;
    // Only one of the listed operator characters is an operator; runs such as "+-" are not.
    static constexpr std::string_view kOperators = "+-*/?^#=%\\";
    const std::string& op = words.Need(2);
    if (op.size() != 1 || kOperators.find(op[0]) == std::string_view::npos) {
        error = "Invalid math or string operator";
        return;
    }
    // An empty text would reach the row as no text at all, and the row would use 0.
    const std::string& operand = words.Operand(3);
    if (words.Quoted[3]) {
        if (op == "=" || op == "\\")
            row.Text1 = operand;
        else
            error = "Strings may only use the + and \\ operators.";
    } else {
        ReadSecondOperand(operand, row, error);
        if (!error.empty()) return;
    }
    // Kept apart from `error`, which may already hold the message about a quoted operand; a bad
    // target then takes precedence.
    std::string targetError;
    ReadTargetVariable(words.Operand(1), "Literal value not allowed in assignment variable", row,
                       targetError);
    if (!targetError.empty()) {
        error = targetError;
        return;
    }
    if (!error.empty()) return;
    // The operator is one character, so the operand word starts at the second. Variable 5 with +
    // and 10 gives Value1 5, Value2 10 and Text2 "+10".
    row.Text2 = op + words.Word(3);
    if (words.Last() >= kCalculateWords) error = kWordCountError;
}

void CompileIf(const ScriptWords& words, ScriptRow& row, std::string& error) {
    row.Type = RowType::kIf;
    static constexpr std::string_view kComparisons[] = {"<", ">", "=", "<=", ">=", "<>"};
    std::string op = words.Need(2);
    bool known = false;
    for (std::string_view c : kComparisons) known = known || op == c;
    if (!known) {
        error = "Invalid comparison operator";
        return;
    }
    // Pads the operator to two characters, so the variable's word after it starts at a fixed
    // place: VAR5 < 10 gives "<_VAR5" and VAR5 >= 10 gives ">=VAR5".
    if (op.size() == 1) op += '_';
    ReadSecondOperand(words.Operand(3), row, error);
    if (!error.empty()) return;
    ReadTargetVariable(words.Operand(1), "Literal value not allowed in second comparison", row,
                       error);
    if (!error.empty()) return;
    row.Text2 = op + words.Word(1);
    if (words.Last() + 1 > kMostIfWords) {
        error = kWordCountError;
        return;
    }
    // Words 1 to 3 have been read here, and the tail follows them.
    ConditionTail(words, 3, row, error);
}

void CompileIfRandom(const ScriptWords& words, ScriptRow& row, std::string& error) {
    row.Type = RowType::kIfRandom;
    ExpectKeyword(words.Need(1), "<", error);
    if (!error.empty()) return;
    float chance = 0;
    // Keeps a bad chance out of `error` while the rest of the line is read; Value1 is then left
    // unset.
    std::string chanceError;
    NumberOrVariableInRange(words.Operand(2), chance, chanceError, 0, 1);
    if (chanceError.empty()) row.Value1 = Variant(static_cast<double>(chance));
    // A later failure of the line replaces the message about the chance.
    if (words.Last() + 1 > kMostIfRandomWords) {
        error = kWordCountError;
        return;
    }
    ConditionTail(words, 2, row, error);
    if (error.empty()) error = chanceError;
}

}  // namespace vorrik
