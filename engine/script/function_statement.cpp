/*
 * Compiles the statement that calls a built-in function by name. The table kFunctions gives each
 * name a code, an operand form and a word limit; CompileExecuteFunction looks the name up and
 * stores the code in Value1, and ReadOperands fills the other fields as the form demands. A new
 * function with an existing form needs just a table entry here.
 */
#include "engine/script/function_statement.h"

#include <array>
#include <string_view>

#include "engine/data/row_types.h"
#include "engine/script/script_resolvers.h"

namespace vorrik {

namespace {

// How a function reads its operands.
enum class Operands { None, Score, StoreValue, ReadValue, Key, Target, Monster };

struct Function {
    std::string_view name;
    // Stored in the row, so changing a code changes what rows compiled earlier mean.
    int32_t code;
    Operands operands;
    // Highest word index allowed, with the function's name as word 1: 1 without operands, 3 for a
    // key and a value.
    int mostWords;
};

// The size must grow with the entries: one too many does not compile, and a size too large leaves
// entries with an empty name.
constexpr std::array<Function, 15> kFunctions = {{
    {"POSTHIGHSCORE", 1, Operands::Score, 2},
    {"INTERNALPOSTHIGHSCORE", 2, Operands::None, 1},
    {"INTERNALREVIEWHIGHSCORE", 3, Operands::None, 1},
    {"SAVEOPTIONS", 4, Operands::None, 1},
    {"READOPTIONS", 5, Operands::None, 1},
    {"SAVEREGISTRY", 6, Operands::StoreValue, 3},
    {"READREGISTRY", 7, Operands::ReadValue, 3},
    {"DELETEREGISTRY", 8, Operands::Key, 2},
    {"DISTANCEFROMPLAYER", 9, Operands::Target, 2},
    {"DROPALLOBJECTS", 10, Operands::Monster, 2},
    {"ANGLETO", 11, Operands::Target, 2},
    {"RELATIVEANGLETO", 12, Operands::Target, 2},
    {"CLEARALLUSERVARIABLES", 13, Operands::None, 1},
    {"CLEARALLEVENTTIMERS", 14, Operands::None, 1},
    {"INITQEL", 50, Operands::None, 1},
}};

// Reads the operands in word order; errors do not end the statement, a later one replaces
// them, and a missing word fails it.
void ReadOperands(const Function& f, const ScriptWords& words, ScriptRow& row, std::string& error) {
    int32_t kind = 0;
    double number = 0;
    switch (f.operands) {
        case Operands::None:
            break;
        case Operands::Score: {
            float score = 0;
            NumberOrVariableInRange(words.Operand(2), score, error, 0, 1000000);
            // Stored even after a range error; the error text is what fails the line.
            row.Value2 = Variant(static_cast<double>(score));
            break;
        }
        case Operands::StoreValue:
            row.Text1 = words.Need(2);
            // Value2 gets the number for a literal and a variable alike. Value3 is filled for a
            // variable only, which tells the two apart.
            ResolveOperand(words.Operand(3), kind, number, error);
            row.Value2 = Variant(number);
            if (kind == 2) row.Value3 = Variant(number);
            break;
        case Operands::ReadValue:
            row.Text1 = words.Need(2);
            ResolveOperand(words.Operand(3), kind, number, error);
            row.Value2 = Variant(number);
            // The function needs somewhere to put its result, so a literal (kind 1) is refused.
            if (kind == 1) error = "Last argument must be a variable";
            break;
        case Operands::Key:
            row.Text1 = words.Need(2);
            break;
        case Operands::Target:
        case Operands::Monster:
            // Both forms share the lookup; Monster then turns objects (kind 2) away, replacing any
            // message the lookup left.
            ResolveMonsterOrObject(words.Operand(2), row.OwnerKind, row.OwnerId, error);
            if (f.operands == Operands::Monster && row.OwnerKind == 2)
                error = "Objects not allowed in this function.";
            break;
    }
}

}  // namespace

void CompileExecuteFunction(const ScriptWords& words, ScriptRow& row, std::string& error) {
    row.Type = RowType::kExecuteFunction;
    const std::string& name = words.Need(1);
    const Function* found = nullptr;
    for (const Function& f : kFunctions)
        if (name == f.name) found = &f;
    if (found == nullptr) {
        error = "Invalid function name";
        return;
    }
    row.Value1 = Variant(static_cast<double>(found->code));
    ReadOperands(*found, words, row, error);
    // Checked last, so surplus words outrank an operand's error.
    if (words.Last() > found->mostWords) error = kWordCountError;
}

}  // namespace vorrik
