#pragma once
#include <cstdint>
#include <string>

#include "engine/base/variant.h"

namespace vorrik {

// The operand resolvers of the level-script compiler. Each takes one operand word (in
// capitals, without its quotes) and writes its results and, when it rejects the word, a
// message into `error`, which it never clears. An empty word is rejected by none of them
// unless said so: the statement handlers reject a missing required operand themselves.

// Reduces every run of blanks to one blank.
void CollapseBlanks(std::string& text);

// The text reads as a decimal number, as ParseNumber reads it; `value` gets the number.
bool IsScriptNumber(const std::string& text, double& value);

// TRIGGERINGMONSTER, TRIGGERINGOBJECT, MONSTER-<id>, OBJECT-<id>, @<monster name>,
// #<object name>: owner kind (1 monster, 2 object) and identifier (level x 1000 + row; 0
// the triggering one).
void ResolveMonsterOrObject(const std::string& text, int32_t& kind, int32_t& id,
                            std::string& error);
// @<monster template name> or #<object template name>: kind and repository row.
void ResolveTemplateReference(const std::string& text, int32_t& kind, int32_t& row,
                              std::string& error);
// The attribute bit of a name for owner kind 1 or 2; a monster's second-word attribute
// turns the kind into 3.
void AttributeBit(int32_t& kind, const std::string& text, int32_t& bit, std::string& error);
void CharacterAttributeIndex(const std::string& text, int32_t& index, std::string& error);
void ExpectKeyword(const std::string& word, const std::string& expected, std::string& error);
// Mode 1 reads a cell "x,y" of whole numbers, mode 2 a position of decimal numbers; the
// special word gives 0 and 0.
void ParseCellReference(int32_t mode, const std::string& text, const std::string& special,
                        double& x, double& y, std::string& error, bool checkBounds);
void ResolveRegionName(const std::string& text, int32_t& code, std::string& error);
// Operand kind 1 a literal number, 2 a script variable (value: its number), 0 neither.
void ResolveOperand(const std::string& text, int32_t& kind, double& value, std::string& error);
std::string QuoteIfBlank(const Variant& value);
void ResolveValueName(int32_t ownerKind, const std::string& text, int32_t& index,
                      std::string& error);
void CheckLabelName(const std::string& word, std::string& label, std::string& error);
// A literal as the single a row holds it in; a literal beyond the single range is refused
// with the range message naming the single's bounds, and `single` is left as it was.
bool LiteralToSingle(double number, double& single, std::string& error);
// A literal within low..high as itself, a variable as minus its number.
void NumberOrVariableInRange(const std::string& text, float& value, std::string& error, float low,
                             float high);
// An empty text becomes the number 0 first; true for a number within low..high.
bool IsNumberInRange(Variant& value, float low, float high);
// The same, telling the designer in a box when the value is refused.
bool ValidateNumberInRange(Variant& value, float low, float high);

// Error texts several statements share.
inline const std::string kIllegalSyntax = "Unknown error -- Illegal syntax in line";
inline const std::string kWordCountError = "Too few parameters or Excess data at end of line";

}  // namespace vorrik
