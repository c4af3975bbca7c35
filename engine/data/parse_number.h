#pragma once
#include <string_view>

#include "engine/base/numbers.h"  // ToSingle
#include "engine/base/variant.h"

namespace vorrik {

// The engine's reader of numbers in text from files and scripts: "." is the decimal
// point whatever the user's locale (Shell.Startup.DecimalComma). Text that is not a number, the
// empty text included, reads as 0.
double ParseNumber(std::string_view value);

// The platform's own text-to-number conversion, without ParseNumber's swap: optional
// blanks and sign, digits with the locale's decimal separator ("," under
// Shell.Startup.DecimalComma, else "."), an optional exponent. False when the text is no number.
bool TextToNumber(std::string_view text, double& number);
// A value kept as given (a definition line of the number kind) as a number: a number as
// it is, a text by TextToNumber's rules; a type-mismatch error for a text that is no
// number.
double NumberOfValue(const Variant& value);

// As TextToNumber, raising a type-mismatch error for text that is no number.
double TextToNumberOrError(std::string_view text);

}  // namespace vorrik
