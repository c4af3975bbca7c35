#pragma once
#include <string_view>

#include "engine/base/numbers.h"  // ToSingle

namespace vorrik {

// The engine's reader of numbers in text from files and scripts: "." is the decimal
// point whatever the user's locale (Shell.DecimalComma). Text that is not a number, the
// empty text included, reads as 0.
double ParseNumber(std::string_view value);

// The platform's own text-to-number conversion, without ParseNumber's swap: optional
// blanks and sign, digits with the locale's decimal separator ("," under
// Shell.DecimalComma, else "."), an optional exponent. False when the text is no number.
bool TextToNumber(std::string_view text, double& number);
// As TextToNumber, raising a type-mismatch error for text that is no number.
double TextToNumberOrError(std::string_view text);

}  // namespace vorrik
