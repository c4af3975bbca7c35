#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/variant.h"

namespace vorrik {

// The fields of one trigger row that a script line compiles into, as the compiler resets
// them: type 0 means the line makes no row (ELSE, ENDIF, DEFINE).
struct ScriptRow {
    int32_t Type = 0;
    int32_t OwnerKind = 0;
    int32_t OwnerId = 0;
    Variant Value1{0.0};
    Variant Value2{0.0};
    Variant Value3{0.0};
    std::string Text1;
    std::string NextLabel;
    std::string ElseLabel;
    std::string Text2;
    std::string Text3;

    bool operator==(const ScriptRow&) const = default;
};

// A line cut into words: word 0 is the keyword, words 1 to Last() its operands. A quoted
// operand reaches its handler without its quotes, its underscores read as blanks.
constexpr int kMaxOperandWords = 20;
struct ScriptWords {
    std::vector<std::string> Words;
    std::array<bool, kMaxOperandWords + 1> Quoted{};

    int Last() const { return static_cast<int>(Words.size()) - 1; }
    bool Has(int i) const { return i >= 0 && i <= Last(); }
    // The word, or "" past the end of the line.
    const std::string& Word(int i) const;
    // The word that a step reads: past the end of the line the statement fails there, and
    // the compiler rejects the line with its general syntax error.
    const std::string& Need(int i) const;
    // The same for an operand word: one written as "" names nothing and fails alike.
    const std::string& Operand(int i) const;
};

// Upper-cases the line, cuts its comment, drops its tabs and splits it into words; false
// with the error text set for unbalanced quotes or more than 21 words.
bool TokenizeScriptLine(const std::string& line, ScriptWords& words, std::string& error);

// Every keyword of the language, in no particular order.
std::vector<std::string_view> ScriptKeywords();

// Compiles one statement line into `row` (reset first). A rejected line leaves its message
// in `error`, which the caller passes empty; the compiler never clears it.
void CompileScriptLine(const std::string& line, ScriptRow& row, std::string& error);

// The THEN / ELSE tail of a condition statement whose last operand is word k.
void ConditionTail(const ScriptWords& words, int k, ScriptRow& row, std::string& error);

// Markers that the compiler leaves in the next label for the loader.
inline const std::string kBlockIfMarker = "XXT";
inline const std::string kElseMarker = "XXE";
inline const std::string kEndIfMarker = "XXN";

}  // namespace vorrik
