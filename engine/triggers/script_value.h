#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/variant.h"

namespace vorrik {

// The longest text a script value holds: a join that would make a longer one fails, so
// that a chain doubling a text cannot take all memory.
constexpr std::size_t kMaxScriptTextLength = 65535;

// a followed by b; an out-of-string-space error when that is longer than a script text may
// be.
std::string JoinScriptTexts(const std::string& a, const std::string& b);

// Conversions of script values. Each raises an EngineError where a trigger step fails: a
// text that is no number gives a type mismatch, a value outside the target's range an
// overflow. Empty reads as 0; true as -1.
double ScriptNumber(const Variant& v);
int32_t ScriptInt32(const Variant& v);  // the nearest whole number, halves to even
int16_t ScriptInt16(const Variant& v);
float ScriptSingle(const Variant& v);
bool ScriptBoolean(const Variant& v);  // any number but 0 is true

// The decimal text of a value: whole numbers without a fraction or blank, a single by its
// shortest float text, a text as it stands, empty as nothing, true as -1.
std::string ScriptText(const Variant& v);

// A trigger row's literal number as the single it stands for.
Variant LiteralValue(const Variant& field);

// -1, 0 or 1: numbers by value, texts byte by byte, any number below any text; empty is 0
// against a number and "" against a text. Never fails.
int CompareScriptValues(const Variant& a, const Variant& b);

}  // namespace vorrik
