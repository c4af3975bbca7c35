#include "engine/data/parse_number.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/base/engine_error.h"
#include "engine/shell/shell_state.h"

namespace vorrik {

namespace {
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
}  // namespace

bool TextToNumber(std::string_view text, double& number) {
    const char separator = Shell.Startup.DecimalComma ? ',' : '.';
    std::size_t i = 0, n = text.size();
    while (i < n && IsBlank(text[i])) ++i;
    // Rebuilt in the C locale's form so that strtod reads exactly what was checked.
    std::string plain;
    if (i < n && (text[i] == '+' || text[i] == '-')) plain += text[i++];
    std::size_t digits = 0;
    while (i < n && IsDigit(text[i])) plain += text[i++], ++digits;
    if (i < n && text[i] == separator) {
        plain += '.';
        ++i;
        while (i < n && IsDigit(text[i])) plain += text[i++], ++digits;
    }
    if (digits == 0) return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) plain += text[i++];
        std::size_t expDigits = 0;
        while (i < n && IsDigit(text[i])) plain += text[i++], ++expDigits;
        if (expDigits == 0) return false;
    }
    while (i < n && IsBlank(text[i])) ++i;
    if (i != n) return false;
    double value = std::strtod(plain.c_str(), nullptr);
    if (!std::isfinite(value)) return false;
    number = value;
    return true;
}

double TextToNumberOrError(std::string_view text) {
    double number = 0;
    if (!TextToNumber(text, number)) throw EngineError(kErrTypeMismatch, "Type mismatch");
    return number;
}

double ParseNumber(std::string_view value) {
    std::string copy(value);
    if (Shell.Startup.DecimalComma) {
        for (char& c : copy)
            if (c == '.') c = ',';
        if (!copy.empty() && copy[0] == ',') copy.insert(copy.begin(), '0');
    }
    double number = 0;
    return TextToNumber(copy, number) ? number : 0.0;
}

float ToSingle(double value) {
    if (std::isnan(value) || std::fabs(value) > static_cast<double>(FLT_MAX)) ThrowOverflow();
    return static_cast<float>(value);
}

}  // namespace vorrik
