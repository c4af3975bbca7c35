/*
 * Converts text to numbers through one routine, TextToNumber, whose callers decide what failure
 * means: an error in TextToNumberOrError and NumberOfValue, 0 in ParseNumber.
 */
#include "engine/data/parse_number.h"

#include <cmath>
#include <string>

#include "engine/base/engine_error.h"
#include "engine/base/number_grammar.h"
#include "engine/shell/shell_state.h"

namespace vorrik {

bool TextToNumber(std::string_view text, double& number) {
    double value = 0;
    // A result that is not finite is refused like bad text, and number keeps its old value on
    // failure.
    if (!ReadDecimalNumber(text, Shell.Startup.DecimalComma ? ',' : '.', value) ||
        !std::isfinite(value))
        return false;
    number = value;
    return true;
}

double TextToNumberOrError(std::string_view text) {
    double number = 0;
    if (!TextToNumber(text, number)) throw EngineError(kErrTypeMismatch, "Type mismatch");
    return number;
}

double NumberOfValue(const Variant& value) {
    return value.IsText() ? TextToNumberOrError(value.Text) : value.Number;
}

double ParseNumber(std::string_view value) {
    double number = 0;
    if (!Shell.Startup.DecimalComma) return TextToNumber(value, number) ? number : 0.0;
    std::string copy(value);
    for (char& c : copy)
        if (c == '.') c = ',';
    // A leading separator gets a zero in front: .5 has become ,5 by now and is read as 0,5.
    if (!copy.empty() && copy[0] == ',') copy.insert(copy.begin(), '0');
    return TextToNumber(copy, number) ? number : 0.0;
}

}  // namespace vorrik
