#include "engine/base/number_grammar.h"

#include <charconv>
#include <limits>
#include <string>

namespace vorrik {

namespace {
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Roughly the power of ten of a checked plain number "ddd.ddde-nn": positive for a
// magnitude of 1 or more.
long DecimalMagnitude(const std::string& plain) {
    std::size_t ePos = plain.find('e');
    std::string_view mantissa(plain.data(), ePos == std::string::npos ? plain.size() : ePos);
    long exponent = 0;
    if (ePos != std::string::npos) {
        const char* first = plain.data() + ePos + 1;
        if (*first == '+') ++first;
        auto r = std::from_chars(first, plain.data() + plain.size(), exponent);
        if (r.ec != std::errc()) exponent = *first == '-' ? -100000 : 100000;
    }
    std::size_t point = mantissa.find('.');
    std::string_view whole = mantissa.substr(0, point);
    std::size_t lead = whole.find_first_not_of('0');
    if (lead != std::string_view::npos) return static_cast<long>(whole.size() - lead) + exponent;
    std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
    std::size_t zeros = fraction.find_first_not_of('0');
    if (zeros == std::string_view::npos) return -100000;  // zero itself
    return exponent - static_cast<long>(zeros);
}

}  // namespace

bool ReadDecimalNumber(std::string_view text, char separator, double& value) {
    std::size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b])) ++b;
    while (e > b && IsBlank(text[e - 1])) --e;
    const std::string_view t = text.substr(b, e - b);
    // Rebuilt with "." so that the conversion reads exactly what was checked, whatever the
    // separator and the process's locale.
    std::string plain;
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    std::size_t digits = 0;
    while (i < t.size() && IsDigit(t[i])) plain += t[i++], ++digits;
    if (i < t.size() && t[i] == separator) {
        plain += '.';
        ++i;
        while (i < t.size() && IsDigit(t[i])) plain += t[i++], ++digits;
    }
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) plain += t[i++];
        std::size_t expDigits = 0;
        while (i < t.size() && IsDigit(t[i])) plain += t[i++], ++expDigits;
        if (expDigits == 0) return false;
    }
    if (i != t.size()) return false;
    double v = 0;
    auto res = std::from_chars(plain.data(), plain.data() + plain.size(), v);
    if (res.ec == std::errc::result_out_of_range) {
        // Out of range either way: the decimal magnitude tells too small (zero) from too
        // large (infinity).
        v = DecimalMagnitude(plain) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (res.ec != std::errc() || res.ptr != plain.data() + plain.size()) {
        return false;
    }
    value = negative ? -v : v;
    return true;
}

}  // namespace vorrik
