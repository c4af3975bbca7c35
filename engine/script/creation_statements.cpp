/*
 * Compiles the statements that create a monster or object, or destroy things within a radius, into
 * script rows. CompileCreate collects its clauses in locals first and resolves them afterwards,
 * while the destroy handlers expect keywords at fixed places and pass the amounts between them
 * through ReadAmount. The word count is checked last, and only when nothing else has failed.
 */
#include "engine/script/creation_statements.h"

#include "engine/data/row_types.h"
#include "engine/script/script_resolvers.h"

namespace vorrik {

namespace {

constexpr float kMostRadius = 100;
constexpr float kMostDamage = 32767;

// A radius or damage: a literal within range, or minus a variable number.
void ReadAmount(const std::string& word, Variant& value, float most, std::string& error) {
    float amount = 0;
    NumberOrVariableInRange(word, amount, error, 0, most);
    // On failure the field keeps what it had. A literal 50 is stored as 50, variable 7 as -7.
    if (error.empty()) value = Variant(static_cast<double>(amount));
}

// The FROM or GIVING clause at word k: its keyword decides which text receives the word
// after it, which is read only for a known keyword.
bool ReadClause(const ScriptWords& words, int k, std::string& source, std::string& variable) {
    const std::string& keyword = words.Word(k);
    if (keyword == "FROM") {
        source = words.Operand(k + 1);
        return true;
    }
    if (keyword == "GIVING") {
        variable = words.Operand(k + 1);
        return true;
    }
    return false;
}

}  // namespace

// Value3 holds the kind to make, Value1 the variable of the GIVING clause. The source is either a
// live thing, in OwnerKind and OwnerId, or a template, in OwnerKind and Value2.
void CompileCreate(const ScriptWords& words, ScriptRow& row, std::string& error) {
    row.Type = RowType::kCreate;
    const std::string& made = words.Need(1);
    if (made == "MONSTER") {
        row.Value3 = Variant(1.0);
    } else if (made == "OBJECT") {
        row.Value3 = Variant(2.0);
    } else {
        error = "Second parameter must be the keywords Monster or Object";
        return;
    }
    // Every clause error is kept and a later one replaces it: the line reports the last.
    std::string recorded;
    std::string source, variable;
    // A clause is a keyword and its operand, so the keywords stand at words 2 and 4: `MONSTER FROM
    // a GIVING b` has five operands, and the clauses may change places.
    if (words.Last() >= 2 && !ReadClause(words, 2, source, variable))
        recorded = "Illegal parameter " + words.Word(2);
    if (words.Last() >= 4) {
        // Both tests run. An unknown keyword used twice is first recorded as a duplicate and then
        // reported as illegal.
        if (words.Word(4) == words.Word(2)) recorded = "Duplicate From or Giving clause.";
        if (!ReadClause(words, 4, source, variable)) recorded = "Illegal keyword " + words.Word(4);
    }
    if (!variable.empty()) {
        int32_t kind = 0;
        double number = 0;
        std::string operandError;
        ResolveOperand(variable, kind, number, operandError);
        // The kind alone decides: whatever does not resolve to a variable gets the Giving message,
        // and operandError is not passed on.
        if (kind == 2)
            row.Value1 = Variant(number);
        else
            recorded = "Literal value not allowed in the Giving phrase";
    }
    if (!source.empty()) {
        // A live monster or object is tried first and a template second. If both fail, the
        // template's error is the one recorded, since the first failure only means that the word
        // may be a template.
        std::string liveError;
        int32_t kind = 0;
        int32_t id = 0;
        ResolveMonsterOrObject(source, kind, id, liveError);
        if (liveError.empty()) {
            row.OwnerKind = kind;
            row.OwnerId = id;
        } else {
            std::string templateError;
            int32_t templateRow = 0;
            ResolveTemplateReference(source, kind, templateRow, templateError);
            if (templateError.empty()) {
                row.OwnerKind = kind;
                row.Value2 = Variant(static_cast<double>(templateRow));
            } else {
                recorded = templateError;
            }
        }
        // OwnerKind uses the codes of Value3, 1 for a monster and 2 for an object, so they compare
        // directly. An earlier fault is not replaced by this one.
        if (recorded.empty() && row.OwnerKind != static_cast<int32_t>(row.Value3.Number))
            recorded =
                "The monster or object in the From clause is different than the creation type.";
    }
    if (!recorded.empty()) {
        error = recorded;
        return;
    }
    if (words.Last() > 5) error = kWordCountError;
}

void CompileDestroyRegion(const ScriptWords& words, ScriptRow& row, std::string& error) {
    row.Type = RowType::kDestroyRegion;
    ExpectKeyword(words.Need(1), "WALL", error);
    ExpectKeyword(words.Need(2), "RADIUS", error);
    if (!error.empty()) return;
    ReadAmount(words.Operand(3), row.Value1, kMostRadius, error);
    if (error.empty() && words.Last() > 3) error = kWordCountError;
}

void CompileDestroyBio(const ScriptWords& words, ScriptRow& row, std::string& error) {
    row.Type = RowType::kDestroyBio;
    ExpectKeyword(words.Need(1), "RADIUS", error);
    // Both keywords are checked before either amount is read, so a misplaced keyword is reported
    // ahead of a bad radius.
    ExpectKeyword(words.Need(3), "DAMAGE", error);
    if (!error.empty()) return;
    ReadAmount(words.Operand(2), row.Value1, kMostRadius, error);
    if (!error.empty()) return;
    ReadAmount(words.Operand(4), row.Value2, kMostDamage, error);
    if (error.empty() && words.Last() > 4) error = kWordCountError;
}

void CompileDestroyAll(const ScriptWords& words, ScriptRow& row, std::string& error) {
    row.Type = RowType::kDestroyAll;
    ExpectKeyword(words.Need(1), "RADIUS", error);
    if (!error.empty()) return;
    ReadAmount(words.Operand(2), row.Value1, kMostRadius, error);
    if (!error.empty()) return;
    // The damage clause is optional; without it Value2 stays as it was.
    if (words.Last() >= 3) {
        // The keyword and the damage are both read before the text is looked at: a fault
        // of the damage replaces a wrong keyword's message.
        ExpectKeyword(words.Need(3), "DAMAGE", error);
        ReadAmount(words.Operand(4), row.Value2, kMostDamage, error);
    }
    if (error.empty() && words.Last() > 4) error = kWordCountError;
}

}  // namespace vorrik
