/*
 * Turns loosely typed script values into C++ types and texts, compares them and joins texts. The
 * number conversions share ScriptNumber, so a text is parsed or rejected in one place before any
 * rounding or narrowing. Nothing here keeps state; failures are thrown, and a TriggerStep around
 * the call makes them a failing step.
 */
#include "engine/triggers/script_value.h"

#include <cmath>

#include "engine/base/engine_error.h"
#include "engine/base/numbers.h"
#include "engine/data/parse_number.h"

namespace vorrik {

double ScriptNumber(const Variant& v) {
    if (v.IsText()) return TextToNumberOrError(v.Text);
    return v.Number;
}

int32_t ScriptInt32(const Variant& v) {
    return RoundToInt32(ScriptNumber(v));
}

int16_t ScriptInt16(const Variant& v) {
    return RoundToInt16(ScriptNumber(v));
}

float ScriptSingle(const Variant& v) {
    return ToSingle(ScriptNumber(v));
}

bool ScriptBoolean(const Variant& v) {
    return ScriptNumber(v) != 0;
}

std::string ScriptText(const Variant& v) {
    switch (v.Kind) {
        case VariantKind::Empty:
            return {};
        case VariantKind::Text:
            return v.Text;
        case VariantKind::Single:
            // Narrowed first so that a single 0.1 gives "0.1" and not the longer digits of its
            // double form.
            return ShortestText(static_cast<float>(v.Number));
        case VariantKind::Boolean:
        case VariantKind::Integer:
        case VariantKind::Double:
            break;
    }
    return ShortestText(v.Number);
}

Variant LiteralValue(const Variant& field) {
    // Narrowing lets a literal 0.1 equal a variable holding the single 0.1; as doubles the two
    // would differ.
    if (field.Kind != VariantKind::Double) return field;
    const float single = static_cast<float>(field.Number);
    // A field beyond a single's range keeps its double rather than turning infinite.
    if (std::isinf(single) && !std::isinf(field.Number)) return field;
    return Variant::Single(single);
}

std::string JoinScriptTexts(const std::string& a, const std::string& b) {
    if (a.size() + b.size() > kMaxScriptTextLength)
        throw EngineError(kErrOutOfStringSpace, "Out of string space");
    return a + b;
}

int CompareScriptValues(const Variant& a, const Variant& b) {
    // Empty takes the side of its partner: it equals "" and also equals 0. Two empties are
    // compared as numbers.
    const bool aText = a.IsText() || (a.IsEmpty() && b.IsText());
    const bool bText = b.IsText() || (b.IsEmpty() && a.IsText());
    if (aText && bText) {
        const int c = a.Text.compare(b.Text);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
    if (aText) return 1;  // a number is less than any text
    if (bText) return -1;
    return a.Number < b.Number ? -1 : a.Number > b.Number ? 1 : 0;
}

}  // namespace vorrik
