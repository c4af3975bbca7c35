#include "engine/base/number_grammar.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/base/text.h"

namespace vorrik {

namespace {
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Roughly the power of ten of a checked plain number "ddd.ddde-nn": positive for a
// magnitude of 1 or more.
long DecimalMagnitude(std::string_view plain) {
    std::size_t ePos = plain.find_first_of("eE");
    std::string_view mantissa = plain.substr(0, ePos);
    long exponent = 0;
    if (ePos != std::string_view::npos) {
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

// A checked number of at most 15 significant digits and 22 decimals, without exponent,
// by exact arithmetic: its digits as a whole number, divided by a power of ten; both are
// exact in a double, so the one rounding of the division is that of the full conversion.
// False for any other number.
bool ReadShortDecimal(std::string_view body, char separator, double& value) {
    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (body.size() > 23) return false;
    int64_t digits = 0;
    int count = 0;
    int decimals = -1;  // -1 before the separator
    for (char c : body) {
        if (c == separator && decimals < 0) {
            decimals = 0;
            continue;
        }
        if (!IsDigit(c)) return false;
        digits = digits * 10 + (c - '0');
        if (digits != 0 && ++count > 15) return false;
        if (decimals >= 0) ++decimals;
    }
    if (decimals > 22) return false;
    value = decimals > 0 ? static_cast<double>(digits) / kPowersOfTen[decimals]
                         : static_cast<double>(digits);
    return true;
}

}  // namespace

bool ReadDecimalNumber(std::string_view text, char separator, double& value) {
    const std::string_view t = TrimmedView(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    const std::size_t start = i;
    std::size_t digits = 0;
    while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
    if (i < t.size() && t[i] == separator) {
        ++i;
        while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < t.size() && IsDigit(t[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    if (i != t.size()) return false;
    const std::string_view body = t.substr(start);
    if (double exact = 0; ReadShortDecimal(body, separator, exact)) {
        value = negative ? -exact : exact;
        return true;
    }
    // The checked number without its sign, with "." for the separator, so that the
    // conversion reads exactly what was checked, whatever the process's locale.
    std::string_view plain = t.substr(start);
    std::string rebuilt;
    if (separator != '.' && plain.find(separator) != std::string_view::npos) {
        rebuilt.assign(plain);
        rebuilt[rebuilt.find(separator)] = '.';
        plain = rebuilt;
    }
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
